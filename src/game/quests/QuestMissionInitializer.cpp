/*
 * Turns a press on an offer button into a filled card and an open window. Start subscribes the
 * button, and Offer builds the card through Initialize before it opens the window. The card is
 * handed this object and its companion objects, so that accepting the quest can remove them.
 * RemoveOffer does that removal without a card, which QuestHolder uses for quests already taken.
 */
#include "game/quests/QuestMissionInitializer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestGiverContentFiller.h"
#include "game/quests/QuestMenuHandler.h"

namespace gloop {

void QuestMissionInitializer::VisitFields(FieldVisitor& v) {
  v("BasicQuestSO", BasicQuestSO);
  v("ContentMissionMenuTemplate", ContentMissionMenuTemplate);
  v("ParentContentMissionMenu", ParentContentMissionMenu);
  v("QuestMissionHandler", QuestMissionHandler);
  v("ObjectsDeletingActivateQuest", ObjectsDeletingActivateQuest);
}

void QuestMissionInitializer::Start() {
  if (auto* button = gameObject().GetComponent<Button>())
    _pressed = button->OnClick.Subscribe([this] { Offer(); });
}

void QuestMissionInitializer::Offer() {
  Initialize();
  if (QuestMenuHandler* window = QuestMissionHandler.Get()) window->OpenWindow();
}

bool QuestMissionInitializer::IsWaiting() const {
  return BasicQuestSO && BasicQuestSO->state == QuestState::NotUse && !gameObject().IsDestroyQueued();
}

void QuestMissionInitializer::Initialize() {
  if (!BasicQuestSO) return;
  GameObject* parent = ParentContentMissionMenu.Get(scene());
  GameObject* card = ContentMissionMenuTemplate.IsNull() ? nullptr : engine().Instantiate(ContentMissionMenuTemplate, parent);
  // A missing template is made up for with a bare object, and a missing filler is added, so Init
  // below has a filler to run on in either case.
  if (!card) card = &scene().CreateObject("QuestOffer", parent);
  auto* filler = card->GetComponent<QuestGiverContentFiller>();
  if (!filler) filler = card->AddComponent<QuestGiverContentFiller>();
  filler->Init(*BasicQuestSO.Get(), QuestMissionHandler.Get(), ObjectsDeletingActivateQuest, gameObject());
}

void QuestMissionInitializer::RemoveOffer() {
  for (const ObjectRef& ref : ObjectsDeletingActivateQuest)
    if (GameObject* object = ref.Get(scene())) scene().Destroy(*object);
  scene().Destroy(gameObject());
}

}  // namespace gloop
