/*
 * Tests the damage shop as a player meets it: a ShopFiller builds cards from the shipped template,
 * and the tests press buttons by path and read texts, colours and visibility. The fixture prepares
 * the property, line and shop but leaves shop->Init() to the tests, so they can first change the
 * line or add a lock. From then on the cards follow the inventory and the line by themselves. A
 * purchase runs from the button through the price check and payment to the line's new level, and
 * back to the card's texts.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/ContentFiller.h"
#include "game/progression/ScreenFixture.h"
#include "game/progression/ShopFiller.h"
#include "game/progression/UpgradeBlocker.h"
#include "game/resources/CurrencyHandler.h"

namespace gloop {
namespace {

// A card's object is named after its line's id, which is how tests address one card among several.
constexpr const char* kCard = "Canvas/Shop/Card DamageUp";

// A damage shop built from the game's card template: "DamageUp" adds 1 per level over a base of 10
// and costs 20 Brain per level, plus 5 TestTube for its first level only.
class UpgradeCardTest : public testing::ScreenTest {
 protected:
  UpgradeCardTest() {
    damage = &testing::AddProperty(engine, "Damage", 10.0f);
    line = &testing::AddLine(engine, *damage, "DamageUp");
    Describe(*line);
    // Has to be set before damage->Init(), which computes the first price. At level 1 the list is
    // read at index 1 - 1 = 0, giving 5.
    line->FirstSubCurrency = {{.Type = CurrencyType::TestTube, .FromLevel = 1, .ToLevel = 1, .isEmptyFormula = true, .values = {5}}};
    damage->Init(engine);
    GameObject& shopObject = scene.CreateObject("Shop", canvas);
    shop = shopObject.AddComponent<ShopFiller>();
    shop->ItemTemplate = {"Shop/UpgradeCard"};
    shop->UpgradeFields = {{line}};
    shop->AvailableUpgradeMarker = {scene.CreateObject("Marker", canvas).Id()};
  }
  std::string Card(const std::string& part) { return std::string(kCard) + "/" + part; }
  // The texts of the extra price slots that are shown, in order.
  std::vector<std::string> ExtraSlots() {
    std::vector<std::string> shown;
    // Looks at the slot's own switch, so the list does not depend on whether the Price object
    // above it is visible.
    for (GameObject* slot : At(Card("Price")).Children())
      if (slot->ActiveSelf()) shown.push_back(slot->GetComponent<CurrencyHandler>()->TextCurrency->GetText());
    return shown;
  }

  PlayerProperty* damage;
  PropertyChild* line;
  ShopFiller* shop;
};

TEST_F(UpgradeCardTest, TheCardShowsItsLineAndItsPriceAndFollowsTheInventory) {
  {
    LogCapture log;
    shop->Init();
    // Turns each captured message into a failure of its own that shows the text, which a bare
    // count would not.
    for (const LogLine& l : log.Lines()) ADD_FAILURE() << "the shipped templates load cleanly: " << l.text;
  }
  EXPECT_EQ(TextAt(Card("Title")), "Damage");
  EXPECT_EQ(TextAt(Card("Description")), "Bite 10 -> 11");
  EXPECT_EQ(TextAt(Card("Level")), "1");
  EXPECT_EQ(TextAt(Card("Buy/MainSlot/Amount")), "20") << "the entry in the shop's main resource sits on the button";
  EXPECT_EQ(ExtraSlots(), std::vector<std::string>{"5"});
  EXPECT_EQ(At(Card("Price")).Children()[0]->GetComponent<CurrencyHandler>()->Shown().Type, CurrencyType::TestTube);

  EXPECT_EQ(ColorAt(Card("Buy")), ContentFiller::kDisabledColor);
  EXPECT_FALSE(Shown("Canvas/Marker"));
  // A press on a button the player cannot afford reports false.
  EXPECT_FALSE(Press(Card("Buy")));
  // No Init or frame comes between the gifts and the checks, so the card has to react to the
  // inventory change itself.
  Give(CurrencyType::Brain, 20);
  EXPECT_EQ(ColorAt(Card("Buy")), ContentFiller::kDisabledColor) << "the TestTube entry is not covered yet";
  Give(CurrencyType::TestTube, 5);
  EXPECT_EQ(ColorAt(Card("Buy")), ContentFiller::kEnabledColor);
  EXPECT_TRUE(Shown("Canvas/Marker")) << "the shop's mark follows the buy tests";
}

// A line priced in another resource than the shop's (a black-market line paid in another DNA)
// shows that price on the button, not beside an empty button.
TEST_F(UpgradeCardTest, APriceWithoutTheShopsResourceSitsOnTheButton) {
  line->upgradeType = CurrencyType::TestTube;
  line->FirstSubCurrency = {{.Type = CurrencyType::Crystal, .FromLevel = 1, .ToLevel = 1, .isEmptyFormula = true, .values = {3}}};
  // The fixture already computed a price in Brain. Setting the level again recomputes it with the
  // changed currencies.
  line->SetLevel(engine);
  shop->Init();
  EXPECT_TRUE(Shown(Card("Buy/MainSlot")));
  EXPECT_EQ(TextAt(Card("Buy/MainSlot/Amount")), "20");
  // No entry is in the shop's Brain, so the line's main entry of 20 TestTube takes the button and
  // the 3 Crystal stay an extra.
  EXPECT_EQ(At(Card("Buy/MainSlot")).GetComponent<CurrencyHandler>()->Shown().Type, CurrencyType::TestTube);
  EXPECT_EQ(ExtraSlots(), std::vector<std::string>{"3"});
}

TEST_F(UpgradeCardTest, APressPaysEachEntryBuysTheLevelAndCoversTheButtonForOneFrame) {
  shop->Init();
  Give(CurrencyType::Brain, 50);
  Give(CurrencyType::TestTube, 5);
  ASSERT_TRUE(Press(Card("Buy")));
  // 50 - 20 Brain leaves 30, and the 5 TestTube are used up.
  EXPECT_EQ(Has(CurrencyType::Brain), 30u);
  EXPECT_EQ(Has(CurrencyType::TestTube), 0u);
  EXPECT_EQ(line->GetLevel(), 1);
  EXPECT_EQ(TextAt(Card("Level")), "2");
  EXPECT_EQ(TextAt(Card("Description")), "Bite 11 -> 12");
  EXPECT_EQ(TextAt(Card("Buy/MainSlot/Amount")), "40");
  EXPECT_TRUE(ExtraSlots().empty()) << "the second level has no TestTube entry; its slot is switched off";
  EXPECT_EQ(ColorAt(Card("Buy")), ContentFiller::kDisabledColor) << "30 Brain do not cover 40";
  // Still the frame of the press: the cover lies over the button until the next frame runs.
  EXPECT_TRUE(Shown(Card("BuyCover")));

  Frame();
  EXPECT_FALSE(Shown(Card("BuyCover"))) << "the cover goes once the zero-length delay completes";
  auto& buy = *At(Card("Buy")).GetComponent<RectTransform>();
  // The resting height is 20, so a larger y proves that the hop has begun.
  EXPECT_GT(buy.AnchoredPosition().y, 20.0f) << "the button hops up from its place";
  engine.RunFor(1.0);
  EXPECT_EQ(buy.AnchoredPosition(), glm::vec2(-24, 20)) << "and lands back where the card put it";
}

TEST_F(UpgradeCardTest, AtTheMaximumTheCardShowsMaxAndCannotBeBought) {
  line->valueType = TypeOfValue::Int;
  line->MaxUpgradeLevel = 1;
  // A fractional bonus makes the rounding visible: 10 + 0.75 is cut to 10 while levels remain, but
  // shown as 11 at the maximum.
  testing::SetLinear(*line, 0.75f);
  // Recomputes the line after its formula and maximum were changed behind its back.
  line->SetLevel(engine);
  shop->Init();
  EXPECT_EQ(TextAt(Card("Description")), "Bite 10 -> 10") << "whole numbers, truncated";
  Give(CurrencyType::Brain, 100);
  Give(CurrencyType::TestTube, 100);
  ASSERT_TRUE(Press(Card("Buy")));
  Frame();
  EXPECT_EQ(TextAt(Card("Level")), "Max");
  EXPECT_EQ(TextAt(Card("Description")), "Bite 11 -> Max") << "10.75 rounded up at the maximum";
  EXPECT_FALSE(Shown(Card("Buy")));
  EXPECT_FALSE(Shown(Card("Price")));
  EXPECT_FALSE(Shown(Card("BuyShadow")));
  EXPECT_TRUE(Shown(Card("BuyCover"))) << "the maximum keeps the cover after the purchase's frame";
  EXPECT_FALSE(Press(Card("Buy")));
  // Calls the handler directly, past the hidden button, to show that it refuses by itself. One
  // purchase was paid, so 100 - 20 = 80 Brain remain.
  shop->Cards()[0]->OnClickUpgrade();
  EXPECT_EQ(Has(CurrencyType::Brain), 80u) << "nothing is paid for a level that cannot be bought";
}

TEST_F(UpgradeCardTest, ALockedCardIsGreyUntilItsGateIsBought) {
  PlayerProperty& minions = testing::AddProperty(engine, "Minions", 1.0f);
  PropertyChild& gate = testing::AddLine(engine, minions, "MinionsUp");
  minions.Init(engine);
  shop->UpgradeFields = {{&gate}, {line}};
  auto* blocker = shop->gameObject().AddComponent<MinionsUpgradeBlocker>();
  ItemAccesable rule;
  rule.DeniedProperty.asset = &gate;
  // The card for line stays locked until the gate line has been bought once.
  rule.ItemsToUnlock = {{line}};
  blocker->Settings.push_back(std::move(rule));
  // The shop needs its blocker before Init, as that is where the cards first show their state.
  shop->Blocker = Ref<UpgradeBlocker>(&scene, blocker->Id(), blocker);
  // Exactly enough for both purchases at 20 Brain each. The card is affordable from the start, so
  // the lock alone can explain the grey button.
  Give(CurrencyType::Brain, 40);
  Give(CurrencyType::TestTube, 5);

  shop->Init();
  EXPECT_EQ(ColorAt(Card("Buy")), ContentFiller::kDisabledColor) << "affordable, but locked";
  EXPECT_FALSE(Press(Card("Buy")));
  // Index 1 because cards follow the order of UpgradeFields, where the gate comes first. The
  // handler must refuse a locked card even without the button.
  shop->Cards()[1]->OnClickUpgrade();
  EXPECT_EQ(line->GetLevel(), 0);
  EXPECT_EQ(Has(CurrencyType::Brain), 40u);

  ASSERT_TRUE(Press("Canvas/Shop/Card MinionsUp/Buy"));
  EXPECT_EQ(ColorAt(Card("Buy")), ContentFiller::kEnabledColor) << "opened by the gate's first level, buy test at once";
  // Pressed in the same frame as the gate's purchase, so that purchase must not block this other
  // card.
  EXPECT_TRUE(Press(Card("Buy")));
  EXPECT_EQ(line->GetLevel(), 1);
}

}  // namespace
}  // namespace gloop
