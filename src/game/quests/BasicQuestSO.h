// A quest as designers author it: its texts, goal, count and reward, and the four-state life every
// quest kind shares (taken, counted to its aim, claimed, or cancelled).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/localization/LocalizedString.h"
#include "game/core/Transaction.h"
#include "game/quests/QuestState.h"

namespace gloop {

class Engine;
struct QuestEvents;

class BasicQuestSO : public Asset {
  GLOOP_ASSET(BasicQuestSO)
 public:
  // Sprite ids of the quest's card; empty keeps the card's own pictures.
  std::string BackgroundQuestSprite;
  std::string ForegroundQuestSprite;
  LocalizedString questName;
  // Formatted with {0} = amount and {1} = aim.
  LocalizedString questDescription;
  LocalizedString descriptionAbbreviation;
  // Runtime; restored from the save file when the game scene starts.
  QuestState state = QuestState::NotUse;
  // The key of the saved progress.
  int32_t id = 0;
  int32_t amount = 0;
  int32_t aim = 1;
  std::vector<Transaction> reward;

  void VisitFields(FieldVisitor& v) override;

  // The run whose events, inventory and save folder this quest uses; the quest holder binds every
  // quest it loads. An unbound quest logs an error and changes nothing.
  void Bind(Engine& engine) { _engine = &engine; }
  Engine* BoundEngine() const { return _engine; }

  // At scene start, after the progress is restored: the kinds listen again for what they count.
  virtual void SubscriptionEvent() {}
  virtual void TakeQuestTask();
  virtual void CompleteTask();
  // Pays the reward and archives the quest. An archived quest pays nothing again.
  virtual void TakeReward();
  // Back to not taken; the count is kept, so a retaken quest continues where it stopped.
  virtual void CancelTask();
  // After each counted step: raises AdvancementEvent.
  void CompletingQuest();

  // The title in the language of the moment, as analytics report it.
  std::string LocalizedTitle() const;

 protected:
  bool Bound(const char* operation) const;
  QuestEvents& Events() const;
  // Saves the progress of every quest of the run.
  void SaveAll() const;
  // One more counted step, stopping at the largest count rather than wrapping.
  void AddOne();

  Engine* _engine = nullptr;
};

}  // namespace gloop
