// The main quest giver's window: the main quest's progress as a row of pictures.
#pragma once

#include "game/quests/QuestWindow.h"

namespace gloop {

class MainQuestGiverFiller;

class MainQuestGiverHandler : public QuestWindow {
  GLOOP_COMPONENT(MainQuestGiverHandler)
 public:
  ObjectRef MainQuestGiverMenuPlayerObject;
  Ref<gloop::MainQuestGiverFiller> MainQuestGiverFiller;

  void VisitFields(FieldVisitor& v) override;
  GameObject* WindowObject() const override { return MainQuestGiverMenuPlayerObject.Get(scene()); }
  // Builds the pictures (which may claim a finished main quest), then closes.
  void Initialize() override;

 protected:
  void OnShown() override;
};

}  // namespace gloop
