/*
 * Drives a two-card shop from inventory to purchase: a change in the player's inventory makes a
 * card test its price again, a press spends Brain and raises the line's level, and the gate's
 * first purchase opens the second card. The fixture builds the lines, the blocker's rule and the
 * shop, but leaves `shop->Init()` to each test, because the cards and the rule's list of locked
 * cards come from that call. Tests feed the inventory with `Give` and read what is left with
 * `Brains`.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/progression/ContentFiller.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/ProgressionFixture.h"
#include "game/progression/ShopFiller.h"
#include "game/progression/UpgradeBlocker.h"
#include "game/resources/InventoryData.h"
#include "game/resources/ResourcesTypes.h"

namespace gloop {
namespace {

// A minions shop: "MinionsAmount" gates "MinionDamage"; every price is 20 Brain at level 1.
class UpgradeShopTest : public ::testing::Test {
 protected:
  UpgradeShopTest() {
    Log::SetStderr(false);
    RegisterResourcesTypes(engine);
    PlayerProperty& amount = testing::AddProperty(engine, "MinionsAmount", 1.0f);
    PlayerProperty& damage = testing::AddProperty(engine, "MinionDamage", 5.0f);
    gate = &testing::AddLine(engine, amount, "MinionsAmountUp");
    locked = &testing::AddLine(engine, damage, "MinionDamageUp", 0.5f);
    // A single purchase takes this line to its top level, so one press reaches the "Max" texts.
    // With a step of 0.5 the value then goes from 5 to 5.5.
    locked->MaxUpgradeLevel = 1;
    amount.Init(engine);
    damage.Init(engine);
    GameObject& shopObject = engine.GetScene().CreateObject("Minions shop");
    shop = shopObject.AddComponent<ShopFiller>();
    auto* blocker = shopObject.AddComponent<MinionsUpgradeBlocker>();
    ItemAccesable rule;
    rule.DeniedProperty.asset = gate;
    rule.ItemsToUnlock = {{locked}};
    blocker->Settings.push_back(std::move(rule));
    // The order here is the order of `Cards()`: index 0 is the gate's card, index 1 the locked
    // one.
    shop->UpgradeFields = {{gate}, {locked}};
    shop->Blocker = Ref<UpgradeBlocker>(&engine.GetScene(), blocker->Id(), blocker);
  }
  ~UpgradeShopTest() override { Log::SetStderr(true); }
  // `Add` takes a range of transactions, so the single one is passed as a pointer with a length of
  // 1.
  void Give(uint64_t brains) {
    Transaction t{CurrencyType::Brain, brains};
    PlayerInventory(engine).Add({&t, 1});
  }
  uint64_t Brains() { return PlayerInventory(engine).GetValue(CurrencyType::Brain); }

  Engine engine;
  PropertyChild* gate;
  PropertyChild* locked;
  ShopFiller* shop;
};

TEST_F(UpgradeShopTest, CardsFollowTheInventoryAndAPressPaysAndBuys) {
  shop->Init();
  ASSERT_EQ(shop->Cards().size(), 2u);
  ContentFiller& card = *shop->Cards()[0];
  EXPECT_EQ(card.Line(), gate);
  EXPECT_FALSE(card.ButtonInteractable());
  EXPECT_EQ(card.ButtonColor(), ContentFiller::kDisabledColor);
  EXPECT_FALSE(shop->UpgradeAvailable());
  // 25 covers the price of 20 and leaves 5, so the checks below can tell a payment from an emptied
  // inventory.
  Give(25);
  EXPECT_TRUE(card.ButtonInteractable()) << "the inventory's change event reruns the buy test";
  EXPECT_EQ(card.ButtonColor(), ContentFiller::kEnabledColor);
  EXPECT_TRUE(shop->UpgradeAvailable());
  EXPECT_EQ(card.LevelText(), "1");
  EXPECT_EQ(card.CurrentValueText(), "1");
  EXPECT_EQ(card.NextValueText(), "2");
  card.OnClickUpgrade();
  EXPECT_EQ(Brains(), 5u);
  // The stored level counts from 0 and the card shows one more, so level 1 reads as "2".
  EXPECT_EQ(gate->GetLevel(), 1);
  EXPECT_EQ(card.LevelText(), "2");
  EXPECT_FALSE(card.ButtonInteractable()) << "the next level costs 40";
  card.OnClickUpgrade();
  EXPECT_EQ(Brains(), 5u) << "an uncovered press takes nothing";
  EXPECT_EQ(gate->GetLevel(), 1);
}

TEST_F(UpgradeShopTest, ALockedCardStopsFollowingTheInventoryUntilTheGateIsBought) {
  shop->Init();
  ContentFiller& gateCard = *shop->Cards()[0];
  ContentFiller& lockedCard = *shop->Cards()[1];
  EXPECT_FALSE(lockedCard.CanOpen);
  Give(20);
  EXPECT_FALSE(lockedCard.ButtonInteractable()) << "a locked card stays grey whatever the inventory holds";
  EXPECT_TRUE(shop->UpgradeAvailable()) << "the marker counts locked cards too";
  gateCard.OnClickUpgrade();
  EXPECT_TRUE(lockedCard.CanOpen) << "unlocked by the gating line's first purchase";
  // The gate's purchase used up the first 20, so the second card needs 20 of its own.
  Give(20);
  EXPECT_TRUE(lockedCard.ButtonInteractable());
  lockedCard.OnClickUpgrade();
  EXPECT_EQ(locked->GetLevel(), 1);
  EXPECT_TRUE(lockedCard.IsMaxState());
  EXPECT_EQ(lockedCard.LevelText(), "Max");
  EXPECT_EQ(lockedCard.NextValueText(), "Max");
  EXPECT_EQ(lockedCard.CurrentValueText(), "5.5");
  EXPECT_FALSE(lockedCard.ButtonInteractable());
}

TEST_F(UpgradeShopTest, ARuleNamingALineWithoutACardIsReportedAndSkipped) {
  auto& stray = testing::AddLine(engine, *gate->GetParent(), "Nowhere");
  auto* blocker = static_cast<MinionsUpgradeBlocker*>(shop->Blocker.Get());
  // The rule must be extended before `Init`, which matches rules to cards. The stray line is not
  // in `UpgradeFields`, so it gets no card.
  blocker->Settings[0].ItemsToUnlock.push_back({&stray});
  LogCapture log;
  shop->Init();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere doenot exist"));
  EXPECT_EQ(blocker->Settings[0].LockedCards.size(), 1u);
}

}  // namespace
}  // namespace gloop
