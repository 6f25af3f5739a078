#include "game/quests/tutorial/Tutorial.h"

#include "game/ui/ScreenTweens.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/quests/ITutorialCompass.h"
#include "game/resources/Cargo.h"

namespace gloop {

void Tutorial::VisitFields(FieldVisitor& v) {
  v("target", target);
  v("duration", duration);
  v("distane", distane);
  v("clickImage", clickImage);
  v("compass", compass);
  v("spawner", spawner);
}

ITutorialCompass* Tutorial::Compass() const {
  GameObject* object = compass.Get(scene());
  return object ? object->GetComponent<ITutorialCompass>() : nullptr;
}

void Tutorial::Start() {
  if (engine().Store().HasKey(TutorailUpgrade) && ExperienceSystem(engine()).Level() <= 0) {
    scene().Destroy(*this);
    return;
  }
  if (auto* button = gameObject().GetComponent<Button>()) _tapped = button->OnClick.Subscribe([this] { OnPointerClick(); });
  ITutorialCompass* arrow = Compass();
  GameObject* base = arrow ? arrow->GetPlayerBase() : nullptr;
  playerBase = base ? ObjectRef{base->Id()} : ObjectRef{};
  _levelUp = ExperienceSystem(engine()).OnLevelUp.Subscribe([this] { RestoreCompass(); });
  if (arrow) {
    arrow->SetBaseRadius(kZoneRadius);
    arrow->SetPlayerBase(spawner.Get(scene()));
  }
}

void Tutorial::RestoreCompass() {
  if (ITutorialCompass* arrow = Compass()) {
    GameObject* base = playerBase.Get(scene());
    arrow->SetPlayerBase(base);
    if (auto* sphere = base ? base->GetComponent<SphereCollider>() : nullptr) arrow->SetBaseRadius(sphere->radius);
  }
  _levelUp.Reset();
  _unloaded = GameManager::Registry(engine()).PlayerCargo->RemoveCargoEvent.Subscribe([this] { HintStep(); });
}

void Tutorial::HintStep() {
  if (auto* own = gameObject().GetComponent<Image>()) own->SetEnabled(true);
  if (GameObject* hint = clickImage.Get(scene())) hint->SetActive(true);
  _unloaded.Reset();
  engine().Store().SetInt(TutorailUpgrade, 1);
  StartBob();
}

void Tutorial::StartBob() { _bob = ::gloop::StartBob(engine(), gameObject(), distane, duration); }

void Tutorial::OnPointerClick() {
  if (!engine().Store().HasKey(TutorailUpgrade)) return;
  // The press goes out first: the hint's object is only queued for removal at the frame's end.
  Button* upgrade = target.Get();
  scene().Destroy(gameObject());
  if (upgrade) upgrade->Press();
}

void Tutorial::OnDisable() {
  _levelUp.Reset();
  _unloaded.Reset();
}

void Tutorial::OnDestroy() {
  _levelUp.Reset();
  _unloaded.Reset();
  _tapped.Reset();
  engine().Tweens().Kill(_bob);
}

}  // namespace gloop
