/*
 * Plays the shipped game's farm window from purchase to payout. The inventory is stocked first,
 * then the window is opened by pressing its button, both cards of each farm are bought, and one
 * 300 second run lets the two farms accrue together. The last loop collects from each farm and
 * compares the inventory with the amount read just before the press. Every step relies on the
 * state left by the one before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ShippedGame.h"
#include "game/core/GameManager.h"
#include "game/income/AfkFarmAbstractSO.h"
#include "game/income/PassiveIncomeBackend.h"
#include "game/income/PassiveIncomeContentFiller.h"
#include "game/income/PassiveIncomeInitializer.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

constexpr const char* kFarms = "Canvas/Interface/PassiveIncome/";

// The shipped farms window on a returning player's fresh save: both farms get their panel and cards,
// and after a bought first level each accrues and pays out through its collect button.
class ShippedFarmsTest : public testing_support::ShippedGameTest {
 protected:
  void BeforeScene() override { PastTheTutorial(); }
  Scene& scene() { return engine->GetScene(); }
  InventoryData& Inventory() { return *GameManager::Registry(*engine).PlayerInventoryData; }
  std::string Section(const std::string& farm) { return std::string(kFarms) + "Window/List/Content/" + farm; }
};

TEST_F(ShippedFarmsTest, EachFarmAccruesOnceItsWindowIsOpenAndCollectPaysTheWholeAmount) {
  struct Farm {
    const char* section;
    const char* building;
  } farms[] = {{"BrainVats", "FarmBuilding"}, {"CrystalGrowers", "CrystalGrowers"}};

  // Enough to buy the first production and storage level of both farms.
  std::vector<Transaction> stock;
  for (CurrencyType type : AllCurrencyTypes()) stock.push_back({type, 1000});
  Inventory().Add(stock);
  engine->RunFor(1.0);
  // A full inventory alone must not open a farm, so this is the baseline for the IsOpened check
  // after the purchases.
  for (const Farm& f : farms)
    EXPECT_FALSE(scene().Find(f.building)->GetComponent<PassiveIncomeBackend>()->IsOpened) << f.section;

  ASSERT_TRUE(PressByPath(scene(), std::string(kFarms) + "Open"));
  engine->RunFor(1.0);
  for (const Farm& f : farms) {
    SCOPED_TRACE(f.section);
    auto* initializer = scene().Find(Section(f.section))->GetComponent<PassiveIncomeInitializer>();
    ASSERT_NE(initializer, nullptr);
    ASSERT_EQ(initializer->Cards().size(), 2u);
    for (PassiveIncomeContentFiller* card : initializer->Cards())
      ASSERT_TRUE(card->gameObject().Find("Buy")->GetComponent<Button>()->Press());
  }
  engine->RunFor(300.0);

  for (const Farm& f : farms) {
    SCOPED_TRACE(f.section);
    auto* backend = scene().Find(f.building)->GetComponent<PassiveIncomeBackend>();
    EXPECT_TRUE(backend->IsOpened);
    // Below 1 the truncated payout would be 0, and the inventory comparison would hold even if
    // collecting did nothing.
    ASSERT_GE(backend->CollectedCurrency, 1.0f) << "five minutes at the first production level";
    CurrencyType type = backend->Farm()->IncomeType;
    uint64_t before = Inventory().GetValue(type);
    // Read before the press, because collecting resets the counter. Only whole units are paid:
    // with 7.8 collected the inventory rises by 7 and the counter still goes to exactly 0, so the
    // 0.8 is not carried over.
    auto whole = uint64_t(std::trunc(backend->CollectedCurrency));
    ASSERT_TRUE(PressByPath(scene(), Section(f.section) + "/Panel/Collect"));
    EXPECT_EQ(Inventory().GetValue(type), before + whole);
    EXPECT_EQ(backend->CollectedCurrency, 0.0f);
  }
}

}  // namespace
}  // namespace gloop
