// One tentacle: a six-state machine that reaches for the prey its owner picks, drains it, pulls it
// along an arc into the owner's mouth and eats it.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/StateMachine.h"
#include "game/player/tentacles/ITentacleController.h"
#include "game/player/tentacles/TentacleState.h"

namespace gloop {

class AIController;
class Renderer;

class SlimeTentacleIK : public Component {
  GLOOP_COMPONENT(SlimeTentacleIK)
 public:
  SlimeTentacleIK();
  ~SlimeTentacleIK() override;

  void VisitFields(FieldVisitor& v) override;
  // Finds the renderer and gives the material its random look.
  void Awake() override;
  // The current state's logic, once per physics step.
  void FixedUpdate() override;

  // The owner's choice: full health and bars for the prey, then Reach.
  void SetTarget(AIController& newTarget);
  // Ends the current state, logs "NewState: {0}", then enters `state`; a switch made inside that
  // enter wins.
  void SetState(Owned<TentacleState> state);
  TentacleStateEnum GetState() const;
  TentacleState* CurrentState() const { return currentState.Current(); }

  // True when the dissolve already equals `value`; otherwise one step toward it and false, so it
  // reports success one step after the value is reached.
  bool MoveTowardsDissolve(float value);
  void SetDissolve(float value);
  // Root-to-prey distance over the length the bone covers at scale 1.
  float CalculateScale() const;
  bool MoveTowardsScale(float value);
  // Turns the root toward the prey's body centre.
  void SetRadialPosition();

  // The prey, or null when there is none or it was destroyed.
  AIController* Target() const;
  // Also true while the prey given is destroyed: the state that holds it still has to let go.
  bool HasTarget() const { return !target.Id().IsNull(); }
  void ClearTarget();

  // Moves the follow point straight toward `point` by at most the owner's follow speed this step.
  void MoveFollowPointTowards(const glm::vec3& point);
  // Null while the part is not set or gone.
  Transform* FollowPoint() const;
  Transform* TentacleTip() const;
  Transform* BoneToScale() const;
  ITentacleController* TentacleController() const { return tentacleController.Get(); }
  void SetTentacleController(Ref<ITentacleController> owner) { tentacleController = owner; }

  // Authored on the template.
  ObjectRef followPoint;
  ObjectRef tentacleTip;
  ObjectRef boneToScale;
  float boneToScale_DefaultLength = 3.5f;
  bool showDebugLogs = true;
  bool checkRangeToRetract = true;
  // 1 is invisible, 0 fully shown.
  float currentDissolveValue = 1.0f;

 private:
  Transform* Part(const ObjectRef& ref) const;

  Ref<ITentacleController> tentacleController;
  StateMachine<TentacleState, SlimeTentacleIK> currentState;
  Ref<Renderer> renderer;
  Ref<AIController> target;
};

}  // namespace gloop
