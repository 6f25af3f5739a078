// The offer card in the offer window: the quest's name, description, count and reward, and the
// accept button that takes the quest.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class BasicQuestSO;
class Button;
class QuestMenuHandler;
class Text;

class QuestGiverContentFiller : public Component {
  GLOOP_COMPONENT(QuestGiverContentFiller)
 public:
  Ref<Text> NameQuestText;
  Ref<Text> DiscriptionQuestText;
  Ref<Text> CountQuestText;
  TemplateRef CurrencyTemplate;
  ObjectRef RewardPanel;
  Ref<Button> AcceptQuestButton;

  void VisitFields(FieldVisitor& v) override;

  void Init(BasicQuestSO& quest, QuestMenuHandler* window, std::vector<ObjectRef> objectsToRemove, GameObject& offerButton);
  // The accept button: takes the quest, closes the window, removes the offer from the world.
  void TakeQuest();

  BasicQuestSO* Quest() const { return _quest; }
  // The reward lines shown, in reward order.
  std::vector<GameObject*> RewardDisplays() const;

  void OnDestroy() override { _accept.Reset(); }

 private:
  BasicQuestSO* _quest = nullptr;
  Ref<QuestMenuHandler> _window;
  std::vector<ObjectRef> _objectsToRemove;
  ObjectRef _offerButton;
  std::vector<ObjectRef> _currencies;
  Connection _accept;
};

}  // namespace gloop
