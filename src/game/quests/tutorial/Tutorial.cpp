/*
 * Walks the player through a chain in which each step arms the next. Start lends the compass and
 * waits for a level-up; that level-up returns the compass and waits for a cargo unload; the unload
 * shows the hint and stores the key. Taps are ignored while the key is absent.
 */
#include "game/quests/tutorial/Tutorial.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/resources/Cargo.h"

namespace gloop {

void Tutorial::VisitFields(FieldVisitor& v) {
  TutorialGuide::VisitFields(v);
}

void Tutorial::Start() {
  if (engine().Store().HasKey(TutorailUpgrade) && ExperienceSystem(engine()).Level() <= 0) {
    scene().Destroy(*this);
    return;
  }
  ListenForTaps();
  LendCompass();
  _levelUp = ExperienceSystem(engine()).OnLevelUp.Subscribe([this] { RestoreCompass(); });
}

void Tutorial::RestoreCompass() {
  ReturnCompass();
  // Dropping the subscription here makes this a one-time step: a second level-up would otherwise
  // move the compass again and wait for another unload.
  _levelUp.Reset();
  _unloaded = GameManager::Registry(engine()).PlayerCargo->RemoveCargoEvent.Subscribe([this] { HintStep(); });
}

void Tutorial::HintStep() {
  ShowHint();
  _unloaded.Reset();
  // Stored when the hint appears, not when it is tapped, because OnPointerClick tests this key.
  engine().Store().SetInt(TutorailUpgrade, 1);
}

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
  StopHint();
}

}  // namespace gloop
