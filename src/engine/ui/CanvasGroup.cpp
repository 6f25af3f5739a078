/*
 * Works out the opacity and input flags an object gets from its own groups and those of its
 * ancestors. GroupStateOf climbs to the root first, then folds in each object's groups on the way
 * back down: alphas multiply, and a flag stays on only while every counted group leaves it on.
 * Nothing is cached, so each query walks the whole parent chain and sees the latest values.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace gloop {

void CanvasGroup::SetAlpha(float alpha) {
  // std::clamp would let NaN through, because every comparison with it is false.
  if (std::isnan(alpha)) return;
  _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
  v("alpha", _alpha);
  _alpha = std::clamp(_alpha, 0.0f, 1.0f);
  v("interactable", _interactable);
  v("blocksRaycasts", _blocksRaycasts);
  v("ignoreParentGroups", _ignoreParentGroups);
}

GroupState GroupState::Under(const GameObject& object) const {
  auto liveGroup = [](const Owned<Component>& c) {
    auto* group = dynamic_cast<CanvasGroup*>(c.get());
    return group && group->IsActiveAndEnabled() ? group : nullptr;
  };
  GroupState out = *this;
  // The reset gets its own pass so that it cannot wipe out a group already folded in. With 0.5
  // from above and groups of 0.8 and 0.5 here, one of them ignoring parents, the result is 0.4 in
  // either component order.
  for (auto& c : object.Components())
    if (CanvasGroup* group = liveGroup(c); group && group->IgnoreParentGroups()) out = GroupState{};
  for (auto& c : object.Components())
    if (CanvasGroup* group = liveGroup(c)) {
      out.alpha *= group->Alpha();
      out.interactable = out.interactable && group->Interactable();
      out.blocksRaycasts = out.blocksRaycasts && group->BlocksRaycasts();
    }
  return out;
}

GroupState GroupStateOf(const GameObject& object) {
  GroupState above = object.Parent() ? GroupStateOf(*object.Parent()) : GroupState{};
  return above.Under(object);
}

}  // namespace gloop
