/*
 * Fills an offer card from a quest and carries out its acceptance. Init has to run first, since it
 * stores the quest, the window and the offer's objects that TakeQuest works on, and subscribes the
 * accept button. TakeQuest then changes the quest, closes the window and destroys the offer's
 * objects in the world.
 */
#include "game/quests/QuestGiverContentFiller.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestMenuHandler.h"
#include "game/quests/QuestRewardDisplay.h"
#include "game/quests/QuestText.h"

namespace gloop {

void QuestGiverContentFiller::VisitFields(FieldVisitor& v) {
  v("NameQuestText", NameQuestText);
  v("DiscriptionQuestText", DiscriptionQuestText);
  v("CountQuestText", CountQuestText);
  v("CurrencyTemplate", CurrencyTemplate);
  v("RewardPanel", RewardPanel);
  v("AcceptQuestButton", AcceptQuestButton);
}

void QuestGiverContentFiller::Init(BasicQuestSO& quest, QuestMenuHandler* window, std::vector<ObjectRef> objectsToRemove,
                                   GameObject& offerButton) {
  Engine& run = engine();
  _quest = &quest;
  _window = RefTo(window);
  _objectsToRemove = std::move(objectsToRemove);
  _offerButton = ObjectRef{offerButton.Id()};
  // Both texts receive the count first and the aim second: a quest with amount 0 and aim 5 passes
  // "0" and "5".
  std::vector<std::string> numbers{std::to_string(quest.amount), std::to_string(quest.aim)};
  SetQuestText(run, NameQuestText.Get(), quest.questName);
  SetQuestText(run, DiscriptionQuestText.Get(), quest.questDescription, numbers);
  SetQuestText(run, CountQuestText.Get(), quest.descriptionAbbreviation, numbers);
  // Reward lines go under the card itself when RewardPanel does not resolve. A line with an
  // unknown currency gives a null display and is left out of _currencies.
  GameObject* panel = RewardPanel.Get(scene());
  for (const Transaction& line : quest.reward)
    if (GameObject* display = CreateCurrencyDisplay(run, CurrencyTemplate, panel ? panel : &gameObject(), line))
      _currencies.push_back(ObjectRef{display->Id()});
  if (Button* accept = AcceptQuestButton.Get()) _accept = accept->OnClick.Subscribe([this] { TakeQuest(); });
}

std::vector<GameObject*> QuestGiverContentFiller::RewardDisplays() const {
  std::vector<GameObject*> live;
  for (const ObjectRef& ref : _currencies)
    if (GameObject* display = ref.Get(scene())) live.push_back(display);
  return live;
}

void QuestGiverContentFiller::TakeQuest() {
  // A second press before the card is gone would take the quest twice.
  if (!_quest || _quest->state != QuestState::NotUse) return;
  _quest->TakeQuestTask();
  if (QuestMenuHandler* window = _window.Get()) window->CloseWindow();
  // The references are resolved only now, at the press, so an object that no longer resolves is
  // skipped.
  for (const ObjectRef& ref : _objectsToRemove)
    if (GameObject* object = ref.Get(scene())) scene().Destroy(*object);
  if (GameObject* button = _offerButton.Get(scene())) scene().Destroy(*button);
}

}  // namespace gloop
