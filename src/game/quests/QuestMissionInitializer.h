// A quest offer button in the world: pressing it puts the quest's offer card into the offer window
// and opens the window. Offers exist only for quests not taken yet.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class BasicQuestSO;
class QuestMenuHandler;

class QuestMissionInitializer : public Component {
  GLOOP_COMPONENT(QuestMissionInitializer)
 public:
  AssetRef<gloop::BasicQuestSO> BasicQuestSO;
  TemplateRef ContentMissionMenuTemplate;
  ObjectRef ParentContentMissionMenu;
  Ref<QuestMenuHandler> QuestMissionHandler;
  // Scene objects that go with the offer (a sign, a marker), removed once the quest is taken.
  std::vector<ObjectRef> ObjectsDeletingActivateQuest;

  void VisitFields(FieldVisitor& v) override;

  // Wires a button on this object: a press runs Initialize and opens the offer window.
  void Start() override;
  void OnDestroy() override { _pressed.Reset(); }

  // What a press does: the offer card, then the offer window.
  void Offer();
  // The quest is still on offer here: not taken, and its button not removed.
  bool IsWaiting() const;
  // Creates the offer card under ParentContentMissionMenu and fills it with this offer.
  void Initialize();
  // Removes the offer's objects and the button itself.
  void RemoveOffer();

 private:
  Connection _pressed;
};

}  // namespace gloop
