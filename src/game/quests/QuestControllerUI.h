// A pair of buttons' actions for one quest: take it, or give it up.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class BasicQuestSO;

class QuestControllerUI : public Component {
  GLOOP_COMPONENT(QuestControllerUI)
 public:
  AssetRef<BasicQuestSO> questSo;

  void VisitFields(FieldVisitor& v) override { v("questSo", questSo); }

  void TakeQuest();
  void DeleteQuest();
};

}  // namespace gloop
