/*
 * Runs the tutorial as a chain of one-shot subscriptions, each step storing its key and connecting
 * the next: level-up, then cargo removal, then a tap. Start picks the entry point from the stored
 * keys, and a run that finds SecondEnterGame skips the chain. The quest button follows its own
 * separate subscription, which can keep the component alive after the rest has ended.
 */
#include "game/quests/GameTutorial.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/quests/QuestEvents.h"
#include "game/resources/Cargo.h"

namespace gloop {

void GameTutorial::VisitFields(FieldVisitor& v) {
  v("images", images);
  v("text", text);
  v("ugradeButton", ugradeButton);
  v("shopButton", shopButton);
  v("questButton", questButton);
  v("listButtons", listButtons);
  TutorialGuide::VisitFields(v);
}

bool GameTutorial::Has(std::string_view key) const { return engine().Store().HasKey(key); }
void GameTutorial::Store(std::string_view key) { engine().Store().SetInt(key, 1); }

void GameTutorial::SetShown(const ObjectRef& object, bool shown) {
  if (GameObject* o = object.Get(scene())) o->SetActive(shown);
}

void GameTutorial::SetCompassAlpha(float alpha) {
  for (const Ref<Image>& image : images)
    if (Image* i = image.Get()) i->SetAlpha(alpha);
  if (Text* t = text.Get()) t->SetAlpha(alpha);
}

void GameTutorial::Start() {
  ListenForTaps();
  if (!Has(TutorialQuest)) {
    SetShown(questButton, false);
    // Must be connected before the branches below, because RemoveTutorial looks at this connection
    // to decide whether the component stays.
    _questStep = engine().Service<QuestEvents>().AdvancementEvent.Subscribe([this] { QuestStep(); });
  }
  if (Has(SecondEnterGame)) {
    GiveButtonsBack();
    RemoveTutorial();
  } else if (Has(TutorialKill) && Has(TutorialUpgrade) && Has(TutorialLast)) {
    RemoveTutorial();
  } else {
    SetShown(ugradeButton, false);
    for (const ObjectRef& button : listButtons) SetShown(button, false);
    if (!Has(TutorialKill))
      BeginKillStep();
    else if (Has(TutorialUpgrade))
      GiveButtonsBack();
    else
      UpgradeStep();
  }
  // Written last, so the checks above still see a first run; the next Start then gives the buttons
  // back at once.
  Store(SecondEnterGame);
}

void GameTutorial::BeginKillStep() {
  LendCompass();
  PlayerExperience& experience = ExperienceSystem(engine());
  _showCompass = experience.OnLevelUp.Subscribe([this] { SetCompassAlpha(1.0f); });
  _endKillStep = experience.OnLevelUp.Subscribe([this] { EndKillStep(); });
  // The kill event makes the compass transparent and a level-up makes it opaque again. EndKillStep
  // drops only its own level-up handler, so these two alpha handlers stay connected after it.
  _hideCompass = engine().Service<QuestEvents>().FirstEnemyKillForTutorial.Subscribe([this] { SetCompassAlpha(0.0f); });
}

void GameTutorial::EndKillStep() {
  // Dropped first, so a later level-up cannot end the step again.
  _endKillStep.Reset();
  ReturnCompass();
  Store(TutorialKill);
  _upgradeStep = GameManager::Registry(engine()).PlayerCargo->RemoveCargoEvent.Subscribe([this] { UpgradeStep(); });
}

void GameTutorial::UpgradeStep() {
  SetShown(ugradeButton, true);
  ShowHint();
  _upgradeStep.Reset();
  Store(TutorialUpgrade);
}

void GameTutorial::OnPointerClick() {
  // The component can outlive the tutorial while the quest step waits, hence the _removed check.
  if (_removed || !Has(TutorialUpgrade)) return;
  if (Button* upgrade = target.Get()) upgrade->Press();
  _giveBack = GameManager::Registry(engine()).PlayerCargo->RemoveCargoEvent.Subscribe([this] { GiveButtonsBack(); });
  if (auto* own = gameObject().GetComponent<Image>()) own->SetEnabled(false);
  SetShown(clickImage, false);
  GiveButtonsBack();
}

void GameTutorial::GiveButtonsBack() {
  for (const ObjectRef& button : listButtons) SetShown(button, true);
  Store(TutorialLast);
  if (!Has(SecondEnterGame)) _giveBack.Reset();
}

void GameTutorial::QuestStep() {
  Store(TutorialQuest);
  SetShown(questButton, true);
  _questStep.Reset();
  // If the tutorial ended earlier, this step was all that kept the component, so it goes now.
  if (_removed) scene().Destroy(*this);
}

void GameTutorial::RemoveTutorial() {
  _removed = true;
  StopHint();
  // With TutorialQuest not yet stored, a second run arrives here connected, returns early and
  // waits for QuestStep.
  if (_questStep.Connected()) {
    // Only the quest step is left: the rest of the tutorial stops here.
    _showCompass.Reset();
    _endKillStep.Reset();
    _hideCompass.Reset();
    _upgradeStep.Reset();
    _tapped.Reset();
    return;
  }
  scene().Destroy(*this);
}

void GameTutorial::OnDisable() {
  _giveBack.Reset();
  _endKillStep.Reset();
  _questStep.Reset();
}

void GameTutorial::OnDestroy() {
  _questStep.Reset();
  _showCompass.Reset();
  _endKillStep.Reset();
  _hideCompass.Reset();
  _upgradeStep.Reset();
  _giveBack.Reset();
  _tapped.Reset();
}

}  // namespace gloop
