/*
 * Connects the window's life to its filler: pictures are built at initialization and only
 * refreshed on showing.
 */
#include "game/quests/MainQuestGiverHandler.h"

#include "game/quests/MainQuestGiverFiller.h"

namespace gloop {

void MainQuestGiverHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  v("MainQuestGiverMenuPlayerObject", MainQuestGiverMenuPlayerObject);
  v("MainQuestGiverFiller", MainQuestGiverFiller);
}


void MainQuestGiverHandler::Initialize() {
  // The member shares its type's name, so the type needs the namespace prefix. OnShown only lights
  // pictures this call has built.
  if (gloop::MainQuestGiverFiller* filler = MainQuestGiverFiller.Get()) filler->ReimportImages();
  QuestWindow::Initialize();
}

void MainQuestGiverHandler::OnShown() {
  if (gloop::MainQuestGiverFiller* filler = MainQuestGiverFiller.Get()) filler->SetCurrentProgress();
}

}  // namespace gloop
