/*
 * Covers two ways of trading currencies: exchange cards that swap fixed amounts, and the formula
 * that sets the gain of a shop offer. The card test builds a list from data, presses a card's
 * button and follows the payment through the inventory, the button state and the flying icons. The
 * formula is tested by plain calls, without a scene.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/SceneBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/ExchangerContentFiller.h"
#include "game/ui/ExchangerInitializer.h"
#include "game/ui/ShopExchanger.h"

namespace gloop::testing {
namespace {

class MarketsTest : public UiTest {
 protected:
  MarketsTest() { engine.Templates().SetRoot(GLOOP_SOURCE_DIR "/data/templates"); }
};

TEST_F(MarketsTest, AnExchangePaysAllItTakesGivesAllItGivesAndGreysOutWhenShort) {
  Build(R"({"name": "Exchanger", "components": [{"type": "RectTransform"},
    {"type": "ExchangerInfoHandler", "fields": {"exchangeUIFilling": [
      {"FromCurrency": [{"Type": 2, "Value": 10}], "ToCurrency": [{"Type": 0, "Value": 100}]},
      {"FromCurrency": [{"Type": 2, "Value": 1}, {"Type": 1, "Value": 1}], "ToCurrency": [{"Type": 3, "Value": 1}]}]}},
    {"type": "ExchangerInitializer", "fields": {"ContentObject": "Canvas/Exchanger/List", "ExchangerItemTemplate": "UI/ExchangeCard"}}],
    "children": [{"name": "List", "components": [{"type": "RectTransform"}]}]})");
  // Exactly the price of the first card. The second also asks for a test tube, so it stays locked
  // although its crystal is there.
  Give(CurrencyType::Crystal, 10);
  Get<ExchangerInitializer>("Canvas/Exchanger").Initialize();
  Frame();
  const char* button = "Canvas/Exchanger/List/Exchange 0/Buy";
  EXPECT_TRUE(Get<Button>(button).Interactable());
  EXPECT_FALSE(Get<Button>("Canvas/Exchanger/List/Exchange 1/Buy").Interactable()) << "no test tube";
  EXPECT_EQ(At("Canvas/Exchanger/List/Exchange 0/From").Children().size(), 1u);
  EXPECT_EQ(At("Canvas/Exchanger/List/Exchange 1/From").Children().size(), 2u);

  ASSERT_TRUE(PressByPath(scene, button));
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Crystal), 0u);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 100u);
  // The purchase used up the last crystal, so the card locks at once, with no frame in between.
  EXPECT_FALSE(Get<Button>(button).Interactable());
  EXPECT_EQ(Get<Image>(button).Color(), glm::vec4(0.59f, 0.59f, 0.59f, 1.0f));
  // The number of icons does not follow the amount: 100 brains are shown by ten.
  EXPECT_EQ(At("Canvas/Exchanger/List/Exchange 0/Icons").Children().size(), 10u) << "ten icons fly to the brain box";
}

TEST(ShopOffer, TheGainFollowsItsFormulaAndNeverRunsAway) {
  EXPECT_EQ(ShopExchanger::Gain(100.0f, 1.0f, 100.0f, 0.0f, 0.0f), 200u) << "c·(x + x^(0 + 1))";
  EXPECT_EQ(ShopExchanger::Gain(2.0f, 0.0f, 1.0f, 0.0f, 1.0f), 5u) << "r·2^(1.5 + 1) = 5.66, truncated";
  EXPECT_EQ(ShopExchanger::Gain(0.0f, 1.0f, 1.0f, 1.0f, 1.0f), 0u) << "no capacity: nothing, not a division by zero";
  // 1e20 is above the largest 64-bit amount, about 1.8e19. Converting such a float to an integer
  // is undefined in C++, so the limit has to be applied before the conversion.
  EXPECT_EQ(ShopExchanger::Gain(1.0f, 0.0f, 1.0f, 0.0f, 1e20f), UINT64_MAX) << "more than an amount holds: the most it holds";
  // Even the square of 1e30 exceeds what a float can hold, about 3.4e38. The answer is then 0,
  // unlike the case above, where a finite result is capped at the maximum.
  EXPECT_EQ(ShopExchanger::Gain(1e30f, 1.0f, 1.0f, 1.0f, 1.0f), 0u) << "past single precision: nothing";
}

}  // namespace
}  // namespace gloop::testing
