// A scene list of quests that can tell which of them wait for their reward to be claimed.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class BasicQuestSO;

class CompleteAllQuests : public Component {
  GLOOP_COMPONENT(CompleteAllQuests)
 public:
  std::vector<AssetRef<BasicQuestSO>> questsList;

  void VisitFields(FieldVisitor& v) override { v("questsList", questsList); }

  std::vector<BasicQuestSO*> GetCompletedQuests() const;
};

}  // namespace gloop
