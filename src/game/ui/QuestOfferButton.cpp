/*
 * Shows the offer button while the scene's quest holder lists a waiting offer, and opens the first
 * one on a press. Update and the press handler share the same search, so both follow the holder's
 * order.
 */
#include "game/ui/QuestOfferButton.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/quests/QuestHolder.h"
#include "game/quests/QuestMissionInitializer.h"

namespace gloop {

void QuestOfferButton::VisitFields(FieldVisitor& v) { v("OfferButton", OfferButton); }

void QuestOfferButton::Start() {
  _holder = RefTo(scene().FindComponent<QuestHolder>(true));
  if (Button* button = OfferButton.Get())
    _pressed = button->OnClick.Subscribe([this] {
      // The offer is looked up at the press, since the one that made the button appear may be gone
      // by then.
      if (QuestMissionInitializer* offer = FirstWaitingOffer()) offer->Offer();
    });
}

QuestMissionInitializer* QuestOfferButton::FirstWaitingOffer() const {
  QuestHolder* holder = _holder.Get();
  // No holder counts as no offers, which hides the button.
  if (!holder) return nullptr;
  for (const Ref<QuestMissionInitializer>& ref : holder->_buttonsMissions)
    if (QuestMissionInitializer* offer = ref.Get(); offer && offer->IsWaiting()) return offer;
  return nullptr;
}

void QuestOfferButton::Update() {
  Button* button = OfferButton.Get();
  if (!button) return;
  int shown = FirstWaitingOffer() ? 1 : 0;
  if (shown == _shown) return;
  _shown = shown;
  button->gameObject().SetActive(shown == 1);
}

}  // namespace gloop
