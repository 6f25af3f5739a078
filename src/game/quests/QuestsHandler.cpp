/*
 * Rebuilds the quest cards at initialization and at each showing, so they follow the quests'
 * current states.
 */
#include "game/quests/QuestsHandler.h"

#include "game/quests/QuestInitializer.h"

namespace gloop {

void QuestsHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  v("QuestMenu", QuestMenu);
  v("QuestInitializer", QuestInitializer);
}


void QuestsHandler::Initialize() {
  // The gloop:: prefix is needed because the member QuestInitializer hides the class of that name.
  if (gloop::QuestInitializer* list = QuestInitializer.Get()) list->Initialize();
  QuestWindow::Initialize();
}

void QuestsHandler::OnShown() {
  if (gloop::QuestInitializer* list = QuestInitializer.Get()) list->Initialize();
}

}  // namespace gloop
