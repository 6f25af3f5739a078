/*
 * Supplies the steps a tutorial puts together: redirecting the compass, giving it back, and
 * starting or killing the hint's bob. LendCompass must run before ReturnCompass, because the
 * lending step records the base that the return step restores. Scene references are looked up at
 * each use, and a compass that is not found makes both steps do nothing to it.
 */
#include "game/quests/TutorialGuide.h"

#include "game/widgets/ScreenTweens.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/quests/ITutorialCompass.h"

namespace gloop {

namespace {

ITutorialCompass* FindCompass(const Component& tutorial, const ObjectRef& compass) {
  GameObject* object = compass.Get(tutorial.scene());
  return object ? object->GetComponent<ITutorialCompass>() : nullptr;
}

}  // namespace

void TutorialGuide::VisitFields(FieldVisitor& v) {
  v("target", target);
  v("duration", duration);
  v("distane", distane);
  v("clickImage", clickImage);
  v("compass", compass);
  v("spawner", spawner);
}

void TutorialGuide::ListenForTaps() {
  if (auto* button = gameObject().GetComponent<Button>()) _tapped = button->OnClick.Subscribe([this] { OnPointerClick(); });
}

void TutorialGuide::LendCompass() {
  ITutorialCompass* arrow = FindCompass(*this, compass);
  GameObject* base = arrow ? arrow->GetPlayerBase() : nullptr;
  // The old base is read before SetPlayerBase below replaces it; later there would be nothing to
  // restore.
  _playerBase = base ? ObjectRef{base->Id()} : ObjectRef{};
  if (!arrow) return;
  arrow->SetBaseRadius(kZoneRadius);
  arrow->SetPlayerBase(spawner.Get(scene()));
}

void TutorialGuide::ReturnCompass() {
  ITutorialCompass* arrow = FindCompass(*this, compass);
  if (!arrow) return;
  GameObject* base = _playerBase.Get(scene());
  arrow->SetPlayerBase(base);
  // With no base, or a base without a sphere, the radius stays at the lent zone value.
  if (auto* sphere = base ? base->GetComponent<SphereCollider>() : nullptr) arrow->SetBaseRadius(sphere->WorldRadius());
}

void TutorialGuide::ShowHint() {
  if (auto* own = gameObject().GetComponent<Image>()) own->SetEnabled(true);
  if (GameObject* hint = clickImage.Get(scene())) hint->SetActive(true);
  _bob = StartBob(engine(), gameObject(), distane, duration);
}

void TutorialGuide::StopHint() { engine().Tweens().Kill(_bob); }

}  // namespace gloop
