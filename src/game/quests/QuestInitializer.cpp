/*
 * Rebuilds the quest list from nothing on each Initialize: the parent's children are destroyed,
 * then the shared quest list is walked to make new cards. Each card's QuestContentFiller receives
 * its quest and position, and a reference to it is kept for Cards.
 */
#include "game/quests/QuestInitializer.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestContentFiller.h"
#include "game/quests/QuestHolder.h"
#include "game/quests/QuestMissionInitializer.h"

namespace gloop {

void QuestInitializer::VisitFields(FieldVisitor& v) {
  v("ParentContent", ParentContent);
  v("QuestContentFillerTemplate", QuestContentFillerTemplate);
  v("_buttonsMissions", _buttonsMissions);
}


void QuestInitializer::Initialize() {
  Engine& run = engine();
  GameObject* parent = ParentContent.Get(scene());
  if (!parent) parent = &gameObject();
  // The loop walks a copy of the child list, so destroying cards cannot disturb it.
  std::vector<GameObject*> old = parent->Children();
  for (GameObject* card : old) scene().Destroy(*card);
  _cards.clear();
  int position = 0;
  for (BasicQuestSO* quest : QuestHolder::listAllQuest(run)) {
    if (quest->state != QuestState::Active && quest->state != QuestState::Done) continue;
    GameObject* card = QuestContentFillerTemplate.IsNull() ? nullptr : run.Instantiate(QuestContentFillerTemplate, parent);
    if (!card) card = &scene().CreateObject("QuestCard", parent);
    // Taps reach each card by its own path, so two cards may not share a name.
    card->SetName("Quest " + std::to_string(quest->id));
    auto* filler = card->GetComponent<QuestContentFiller>();
    if (!filler) filler = card->AddComponent<QuestContentFiller>();
    // The position counts cards, not quests: with states Active, NotUse and Done, the two cards
    // get 0 and 1.
    filler->Init(*quest, position++);
    _cards.emplace_back(&scene(), filler->Id(), filler);
  }
}

std::vector<QuestContentFiller*> QuestInitializer::Cards() const {
  std::vector<QuestContentFiller*> live;
  // A card queued for destruction may still resolve, so the queue flag is checked besides the
  // reference.
  for (const Ref<QuestContentFiller>& card : _cards)
    if (QuestContentFiller* filler = card.Get(); filler && !filler->gameObject().IsDestroyQueued()) live.push_back(filler);
  return live;
}

}  // namespace gloop
