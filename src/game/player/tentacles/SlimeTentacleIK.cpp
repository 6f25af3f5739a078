/*
 * Runs one tentacle by handing each physics step to the current state, which calls back into the
 * helpers here to aim the root, stretch the bone, fade the material and move the follow point.
 * SetTarget stores a prey and switches to Reach; the states request the later switches through
 * SetState. Prey, owner and body parts are looked up again on use, so one that has gone shows up
 * as null and the helpers then skip the work or use a default.
 */
#include "game/player/tentacles/SlimeTentacleIK.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render_model/Renderer.h"
#include "game/enemies/AIController.h"
#include "game/player/tentacles/TentaclePrey.h"
#include "game/player/tentacles/states/IdleState.h"
#include "game/player/tentacles/states/ReachState.h"

namespace gloop {

namespace {
constexpr const char* kDissolve = "_Disolve";
constexpr const char* kLookSeed = "_test";
}  // namespace

// Starting with an Idle object gives GetState something to read, as it uses the current state
// without a null check.
SlimeTentacleIK::SlimeTentacleIK() : currentState(MakeOwned<IdleState>()) {}
SlimeTentacleIK::~SlimeTentacleIK() = default;

void SlimeTentacleIK::VisitFields(FieldVisitor& v) {
  v("followPoint", followPoint);
  v("tentacleTip", tentacleTip);
  v("boneToScale", boneToScale);
  v("boneToScale_DefaultLength", boneToScale_DefaultLength);
  v("showDebugLogs", showDebugLogs);
  v("checkRangeToRetract", checkRangeToRetract);
  v("currentDissolveValue", currentDissolveValue);
  if (v.Dumping()) {
    std::string state(TentacleStateName(GetState()));
    v("currentState", state);
  }
}

void SlimeTentacleIK::Awake() {
  Renderer* found = gameObject().GetComponentInChildren<Renderer>(true);
  // SetDissolve writes through this reference later, so a tentacle without a renderer still keeps
  // its dissolve value but shows no change.
  renderer = RefTo(found);
  if (!found) return;
  if (Material* material = found->material()) {
    material->SetFloat(kLookSeed, engine().GetRandom().Value());
    // The idle tentacle is invisible from the first frame, before any state has written the dissolve.
    material->SetFloat(kDissolve, currentDissolveValue);
  }
}

void SlimeTentacleIK::FixedUpdate() { currentState.Step(); }

void SlimeTentacleIK::SetTarget(AIController& newTarget) {
  // The target must be stored before the switch, because ReachState reads it on entering to mark
  // the prey.
  target = RefTo(&newTarget);
  newTarget.RegenerateHealth();
  newTarget.ActivateBars();
  SetState(MakeOwned<ReachState>());
}

void SlimeTentacleIK::SetState(Owned<TentacleState> state) {
  currentState.Switch(*this, std::move(state), [this](TentacleState& next) {
    if (showDebugLogs) Log::Info("NewState: " + std::string(TentacleStateName(next.GetState())));
  });
}

TentacleStateEnum SlimeTentacleIK::GetState() const { return currentState.Current()->GetState(); }

bool SlimeTentacleIK::MoveTowardsDissolve(float value) {
  if (currentDissolveValue == value) return true;
  ITentacleController* owner = TentacleController();
  float maxDelta = (owner ? owner->GetDissolveSpeed() : 0.0f) * engine().Time().DeltaTime();
  float gap = value - currentDissolveValue;
  // The last step assigns the value itself, so the exact comparison above can succeed. With a step
  // of 0.25, a dissolve of 1 goes to 0.75, 0.5, 0.25 and 0, and the fifth call returns true.
  SetDissolve(std::abs(gap) <= maxDelta ? value : currentDissolveValue + std::copysign(maxDelta, gap));
  return false;
}

void SlimeTentacleIK::SetDissolve(float value) {
  currentDissolveValue = value;
  if (Renderer* r = renderer.Get())
    if (Material* material = r->material()) material->SetFloat(kDissolve, value);
}

float SlimeTentacleIK::CalculateScale() const {
  AIController* prey = Target();
  if (!prey || boneToScale_DefaultLength == 0.0f) return 1.0f;
  // With the default length of 3.5, a prey 7 units away gives a scale of 2.
  return glm::distance(transform().Position(), prey->transform().Position()) / boneToScale_DefaultLength;
}

bool SlimeTentacleIK::MoveTowardsScale(float value) {
  // The stretch is applied at once along the bone's local z axis, with no gradual step.
  if (Transform* bone = BoneToScale()) bone->SetLocalScale({1.0f, 1.0f, value});
  return true;
}

void SlimeTentacleIK::SetRadialPosition() {
  if (AIController* prey = Target()) transform().LookAt(TargetBodyCenter(*prey));
}

AIController* SlimeTentacleIK::Target() const { return target.Get(); }

void SlimeTentacleIK::ClearTarget() { target = {}; }

void SlimeTentacleIK::MoveFollowPointTowards(const glm::vec3& point) {
  Transform* follow = FollowPoint();
  ITentacleController* owner = TentacleController();
  if (!follow || !owner) return;
  float maxDistance = owner->GetFollowSpeed() * engine().Time().DeltaTime();
  glm::vec3 from = follow->Position();
  glm::vec3 gap = point - from;
  float distance = glm::length(gap);
  // A point within reach is taken exactly, which prevents overshoot. At speed 12 and a 0.02 s step
  // the follow point covers at most 0.24 units.
  follow->SetPosition(distance <= maxDistance || distance == 0.0f ? point : from + gap / distance * maxDistance);
}

Transform* SlimeTentacleIK::Part(const ObjectRef& ref) const {
  GameObject* object = ref.Get(scene());
  return object ? &object->transform() : nullptr;
}

Transform* SlimeTentacleIK::FollowPoint() const { return Part(followPoint); }
Transform* SlimeTentacleIK::TentacleTip() const { return Part(tentacleTip); }
Transform* SlimeTentacleIK::BoneToScale() const { return Part(boneToScale); }

}  // namespace gloop
