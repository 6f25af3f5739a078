// The quest list's content: one card per quest that is active or waiting for its claim.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class QuestContentFiller;
class QuestMissionInitializer;

class QuestInitializer : public Component {
  GLOOP_COMPONENT(QuestInitializer)
 public:
  // Parent of the cards; this object when not set.
  ObjectRef ParentContent;
  TemplateRef QuestContentFillerTemplate;
  std::vector<Ref<QuestMissionInitializer>> _buttonsMissions;

  void VisitFields(FieldVisitor& v) override;

  // Removes the old cards and builds one per Active or Done quest, in quest-list order.
  void Initialize();
  // The cards of the last build that still exist.
  std::vector<QuestContentFiller*> Cards() const;

 private:
  std::vector<Ref<QuestContentFiller>> _cards;
};

}  // namespace gloop
