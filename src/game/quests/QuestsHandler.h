// The quest list window: every taken quest as a card, rebuilt each time the window opens.
#pragma once

#include "game/quests/QuestWindow.h"

namespace gloop {

class QuestInitializer;

class QuestsHandler : public QuestWindow {
  GLOOP_COMPONENT(QuestsHandler)
 public:
  ObjectRef QuestMenu;
  Ref<gloop::QuestInitializer> QuestInitializer;

  void VisitFields(FieldVisitor& v) override;
  GameObject* WindowObject() const override { return QuestMenu.Get(scene()); }
  // Builds the list, then closes.
  void Initialize() override;

 protected:
  void OnShown() override;
};

}  // namespace gloop
