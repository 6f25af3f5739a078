// The offer window: shows the offer card of the pressed quest button; closing it removes the cards.
#pragma once

#include "game/quests/QuestWindow.h"

namespace gloop {

class QuestMenuHandler : public QuestWindow {
  GLOOP_COMPONENT(QuestMenuHandler)
 public:
  ObjectRef QuestMissionMenu;
  // Parent of the offer cards.
  ObjectRef ParentContent;

  void VisitFields(FieldVisitor& v) override {
    VisitWindowFields(v);
    v("QuestMissionMenu", QuestMissionMenu);
    v("ParentContent", ParentContent);
  }
  GameObject* WindowObject() const override { return QuestMissionMenu.Get(scene()); }

 protected:
  void OnClosing() override;
};

}  // namespace gloop
