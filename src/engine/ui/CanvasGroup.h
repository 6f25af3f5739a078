// Fades, disables and lets taps through a whole branch of the UI at once (windows opening and closing).
#pragma once

#include "engine/Component.h"

namespace gloop {

class GameObject;

class CanvasGroup : public Component {
  GLOOP_COMPONENT(CanvasGroup)
 public:
  float Alpha() const { return _alpha; }
  // Held in [0, 1]; a value that is not a number is ignored.
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  // Off: nothing in the branch takes taps, so they reach whatever lies below.
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
  // On: groups above this one stop counting for its branch.
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

  void VisitFields(FieldVisitor& v) override;

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

// What the groups on an object and above it add up to. Only active and enabled groups count.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Folds in the groups on `object` itself, below the state of its parents.
  GroupState Under(const GameObject& object) const;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace gloop
