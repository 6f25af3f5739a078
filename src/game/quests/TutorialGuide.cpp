#include "game/quests/TutorialGuide.h"

#include "game/ui/ScreenTweens.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "game/quests/ITutorialCompass.h"

namespace gloop {

ITutorialCompass* TutorialGuide::FindCompass(const Component& tutorial, const ObjectRef& compass) {
  GameObject* object = compass.Get(tutorial.scene());
  return object ? object->GetComponent<ITutorialCompass>() : nullptr;
}

void TutorialGuide::LendCompass(const Component& tutorial, const ObjectRef& compass, const ObjectRef& zone) {
  ITutorialCompass* arrow = FindCompass(tutorial, compass);
  GameObject* base = arrow ? arrow->GetPlayerBase() : nullptr;
  _playerBase = base ? ObjectRef{base->Id()} : ObjectRef{};
  if (!arrow) return;
  arrow->SetBaseRadius(kZoneRadius);
  arrow->SetPlayerBase(zone.Get(tutorial.scene()));
}

void TutorialGuide::ReturnCompass(const Component& tutorial, const ObjectRef& compass) const {
  ITutorialCompass* arrow = FindCompass(tutorial, compass);
  if (!arrow) return;
  GameObject* base = _playerBase.Get(tutorial.scene());
  arrow->SetPlayerBase(base);
  if (auto* sphere = base ? base->GetComponent<SphereCollider>() : nullptr) arrow->SetBaseRadius(sphere->WorldRadius());
}

void TutorialGuide::ShowHint(Component& tutorial, const ObjectRef& clickImage, float distance, float duration) {
  if (auto* own = tutorial.gameObject().GetComponent<Image>()) own->SetEnabled(true);
  if (GameObject* hint = clickImage.Get(tutorial.scene())) hint->SetActive(true);
  _bob = StartBob(tutorial.engine(), tutorial.gameObject(), distance, duration);
}

void TutorialGuide::StopHint(Component& tutorial) const { tutorial.engine().Tweens().Kill(_bob); }

}  // namespace gloop
