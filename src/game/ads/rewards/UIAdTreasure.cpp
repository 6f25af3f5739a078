/*
 * Fills the reward window with an offer and turns its button press into an advert request.
 * TimedRewardContainer calls PrepareForAd when the window is opened from the HUD; the press goes
 * to the linked TimedRewardController.
 */
#include "game/ads/rewards/UIAdTreasure.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/rewards/TimedRewardContainer.h"
#include "game/ads/rewards/TimedRewardController.h"
#include "game/core/FormattedString.h"
#include "game/quests/QuestRewardDisplay.h"
#include "game/widgets/WindowUIHandler.h"

namespace gloop {

void UIAdTreasure::VisitFields(FieldVisitor& v) {
  v("CurrencyAmount", CurrencyAmount);
  v("CurrencyImage", CurrencyImage);
  v("adButton", adButton);
}

void UIAdTreasure::Start() {
  // The handler captures this, so OnDestroy resets the connection.
  if (Button* button = adButton.Get()) _adPressed = button->OnClick.Subscribe([this] { OnAdButtonPress(); });
}

void UIAdTreasure::OnDestroy() { _adPressed.Reset(); }

// Display only: the sum paid comes from the controller's rewardTransaction, not from these
// widgets.
void UIAdTreasure::PrepareForAd(const Transaction& reward) {
  if (Text* text = CurrencyAmount.Get()) text->SetText(FormattedString::GetString(reward.Value));
  if (Image* image = CurrencyImage.Get()) image->SetSprite(CurrencyIconSprite(engine(), reward.Type));
}

// If the offer runs out while the window is open, a press does nothing and the window stays open.
void UIAdTreasure::OnAdButtonPress() {
  TimedRewardController* owner = controller.Get();
  // The window also opens from its HUD button between offers: the advert then would pay the last
  // offer's reward again.
  if (!owner || !owner->state) return;
  owner->ShowAd();
  TimedRewardContainer* panel = owner->container.Get();
  if (WindowUIHandler* window = panel ? panel->WindowRewardHandler.Get() : nullptr) window->CloseWindow();
}

}  // namespace gloop
