// The HUD's quest-offer button: shown while a quest board in the base still offers a quest, and a
// press opens the offer window with the first such offer, as taking it at its board would. A
// button that opened an empty window would only tell the player to walk home to the boards.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Button;
class QuestHolder;
class QuestMissionInitializer;

class QuestOfferButton : public Component {
  GLOOP_COMPONENT(QuestOfferButton)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override { _pressed.Reset(); }
  // Follows the boards: the button shows when an offer starts waiting and hides when the last is
  // taken. Only a change moves it, so the HUD's hide switch keeps its say in between.
  void Update() override;

  // The first offer still waiting, in the order the scene's quest holder lists the boards' buttons.
  QuestMissionInitializer* FirstWaitingOffer() const;

  Ref<Button> OfferButton;

 private:
  Connection _pressed;
  Ref<QuestHolder> _holder;  // the scene's, whose list orders the boards' offer buttons
  int _shown = -1;  // unknown until the first frame
};

}  // namespace gloop
