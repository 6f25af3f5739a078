/*
 * Checks income that builds up while nobody plays. The first tests read rates, capacities and
 * prices by level from the farm assets; the next group drives PassiveIncomeBackend, which credits
 * the wall-clock time since a moment kept in the settings store; the last covers AfkTimer, which
 * reports minutes of absence. Seed writes the stored values that Backend().Init() reads, so it has
 * to come first. After that Wait moves the clock without a frame, and Step gives the backend its
 * chance to accrue.
 */
#include <gtest/gtest.h>

#include <string>

#include "IncomeFixture.h"
#include "engine/AssetDatabase.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "game/core/TimeSystem.h"
#include "game/income/AfkFarmBuildingWithFormula.h"
#include "game/income/AfkTimer.h"
#include "game/income/PassiveIncomeBackend.h"

namespace gloop::testing {
namespace {

TEST(AfkFarmBuilding, TablesEndWithTheirPriceListsAndHoldTheirLastValue) {
  AfkFarmBuilding farm;
  farm.TickByLevel = {6, 12};
  farm.ValuesAmount = {100};
  farm.UpgradeCostsForTick = {{CurrencyType::Crystal, 10}, {CurrencyType::Crystal, 40}};
  // Past its end a value table repeats its last entry, while a price list returns nothing, meaning
  // no further upgrade. Level 9 therefore gives rate 12 and no price, and level -3 reads as level
  // 0 with rate 6 and one price.
  struct Case {
    int level;
    float tick, amount;
    size_t tickPrices;
  } cases[] = {{0, 6, 100, 1}, {1, 12, 100, 1}, {2, 12, 100, 0}, {9, 12, 100, 0}, {-3, 6, 100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(farm.GetTicksValue(c.level), c.tick);
    EXPECT_EQ(farm.GetMaxAmountValue(c.level), c.amount);
    EXPECT_EQ(farm.GetUpgradeCostTick(c.level).size(), c.tickPrices);
    EXPECT_TRUE(farm.GetUpgradeCostMaxAmount(c.level).empty());
  }
  EXPECT_EQ(farm.GetUpgradeCostTick(1), (std::vector<Transaction>{{CurrencyType::Crystal, 40}}));
  AfkFarmBuilding empty;
  EXPECT_EQ(empty.GetTicksValue(3), 0.0f) << "no table, no production";
}

TEST(AfkFarmBuildingWithFormula, LevelZeroIsTheUnbuiltFarmAndPricesFollowTheCostFormula) {
  AfkFarmBuildingWithFormula farm;
  farm.ValueTicks = {.C_coef = 60, .I_coef = 1, .K_coef = 1e9f, .R_coef = 0, .IsEmpty = false};
  farm.ValueAmount = {.C_coef = 50, .I_coef = 1, .K_coef = 1e9f, .R_coef = 0, .IsEmpty = false};
  farm.UpgradeTicksCost = {.C_coef = 10, .I_coef = 1, .R_coef = 0, .K_coef = 1e9f};
  farm.CurrencyTypeToUpgrade = CurrencyType::GreenDNA;
  EXPECT_EQ(farm.GetTicksValue(0), 0.0f);
  EXPECT_EQ(farm.GetMaxAmountValue(0), 0.0f);
  // The formula's value is divided by 60 for the rate but taken as it is for the capacity. Level 0
  // bypasses both formulas and gives 0.
  EXPECT_NEAR(farm.GetTicksValue(3), farm.ValueTicks.GetNextUpgradeIncrement(3) / 60.0f, 1e-4f);
  EXPECT_NEAR(farm.GetMaxAmountValue(3), farm.ValueAmount.GetNextUpgradeIncrement(3), 1e-3f);
  std::vector<Transaction> price = farm.GetUpgradeCostTick(4);
  ASSERT_EQ(price.size(), 1u);
  EXPECT_EQ(price[0].Type, CurrencyType::GreenDNA);
  EXPECT_EQ(price[0], farm.UpgradeTicksCost.GetNextUpgradeCost(4, CurrencyType::GreenDNA).CostByValues[0]);
  EXPECT_EQ(farm.GetUpgradeCostMaxAmount(1000).size(), 1u) << "formula farms never run out of levels";
}

// The farm belongs to the engine's assets and the backend to its scene, so both pointers go stale
// when StartRun replaces the engine.
class AfkFarmTest : public IncomeRunTest {
 protected:
  void SetUp() override {
    StartRun();
    farm = &AddTableFarm();
  }
  // A farm that produced at `rate` a minute up to `capacity`, last accrued `secondsAgo` back.
  void Seed(float rate, float capacity, double secondsAgo, float collected = 0.0f) {
    store->SetFloat(farm->StoreKeyForValueTick, rate);
    store->SetFloat(farm->StoreKeyForValueAmount, capacity);
    store->SetFloat(farm->CollectedCurrencyPrefKey, collected);
    // A tick is 100 ns, so 50 s is 500,000,000 ticks. A negative secondsAgo puts the last accrual
    // in the future.
    store->SetString(farm->Key, std::to_string(NowTicks() - int64_t(secondsAgo * 1e7)));
  }
  PassiveIncomeBackend& Backend() {
    if (!backend) {
      backend = engine->GetScene().CreateObject("Farm").AddComponent<PassiveIncomeBackend>();
      backend->SetFarm(farm);
      // Subscribed before the caller runs Init, so the accrual made by Init is counted too.
      changes = backend->OnChangeStateFarmEvent.Subscribe([this] { ++accruals; });
    }
    return *backend;
  }
  AfkFarmBuilding* farm = nullptr;
  PassiveIncomeBackend* backend = nullptr;
  Connection changes;
  int accruals = 0;
};

TEST_F(AfkFarmTest, InitPaysForTheTimeSinceTheLastAccrual) {
  Seed(6, 100, 50);
  Backend().Init();
  EXPECT_FLOAT_EQ(backend->CollectedCurrency, 5.0f) << "rate 6 a minute for 50 s";
  EXPECT_TRUE(backend->IsOpened);
  EXPECT_EQ(accruals, 1);
  EXPECT_EQ(store->GetString(farm->Key), std::to_string(NowTicks()));
  EXPECT_FLOAT_EQ(store->GetFloat(farm->CollectedCurrencyPrefKey), 5.0f);
}

TEST_F(AfkFarmTest, AccruesOnceAMomentPassesASecondAndDropsTheRest) {
  Seed(60, 100, 0);
  // Init itself counts as the first accrual even though no time has passed and nothing is
  // credited.
  Backend().Init();
  ASSERT_EQ(backend->CollectedCurrency, 0.0f);
  Wait(1.0);
  Step();
  EXPECT_EQ(accruals, 1) << "exactly one second is not more than one";
  Wait(0.9);
  Step();
  // At 60 a minute one second is worth 1. The 1.9 s are cut to one whole second and the clock
  // restarts from now.
  EXPECT_FLOAT_EQ(backend->CollectedCurrency, 1.0f) << "1.9 s credit one second";
  EXPECT_EQ(accruals, 2);
  Wait(0.2);
  Step();
  // Had the 0.9 s been carried, 0.9 + 0.2 = 1.1 s would have triggered an accrual here. Counted
  // from the last one it is 0.2 s, and the next 0.9 s bring it to 1.1.
  EXPECT_EQ(accruals, 2) << "the 0.9 s were dropped, not carried";
  Wait(0.9);
  Step();
  EXPECT_FLOAT_EQ(backend->CollectedCurrency, 2.0f);
}

TEST_F(AfkFarmTest, ALongAbsenceFillsTheFarmToItsCapacity) {
  // Three days at 6 a minute would add 25,920 to the 40 already there; the capacity cuts the sum
  // to 100.
  Seed(6, 100, 3 * 24 * 3600.0, 40);
  Backend().Init();
  EXPECT_EQ(backend->CollectedCurrency, 100.0f);
}

TEST_F(AfkFarmTest, TheTimeTheGameWasClosedIsPaidAfterARestart) {
  Seed(6, 100, 0);
  Backend().Init();
  Wait(20.0);
  Step();
  ASSERT_FLOAT_EQ(backend->CollectedCurrency, 2.0f);
  // Cleared so that Backend() builds a new one in the new scene.
  backend = nullptr;
  // StartRun counts from the start of the previous run, so the 20 s already played are added to
  // the 300 s closed.
  StartRun(/*secondsLater=*/20.0 + 300.0);
  farm = &AddTableFarm();
  Backend().Init();
  EXPECT_FLOAT_EQ(backend->CollectedCurrency, 32.0f) << "2 gathered before, 30 for five minutes closed";
}

TEST_F(AfkFarmTest, AFirstRunStartsTheClockAndAnUnbuiltFarmGathersNothing) {
  // Nothing is seeded: Init must write the current time itself, or the first visit would have no
  // moment to count from.
  Backend().Init();
  EXPECT_EQ(store->GetString(farm->Key), std::to_string(NowTicks()));
  EXPECT_TRUE(store->HasKey(farm->StoreKeyForValueTick));
  EXPECT_TRUE(store->HasKey(farm->StoreKeyForValueAmount));
  Wait(600);
  Step();
  EXPECT_EQ(backend->CollectedCurrency, 0.0f);
}

TEST_F(AfkFarmTest, AStoredRateOfZeroFallsBackToTheRateAtTheStoredLevel) {
  Seed(0, 100, 60);
  // Index 2 of the rate table is 30. Despite its name, CurrentTicksPerSecond is used as a rate per
  // minute, so 60 s yield 30.
  store->SetInt(farm->StoreKeyForTicks, 2);
  Backend().Init();
  EXPECT_FLOAT_EQ(backend->CurrentTicksPerSecond, 30.0f);
  EXPECT_FLOAT_EQ(backend->CollectedCurrency, 30.0f);
}

TEST_F(AfkFarmTest, AnUnreadableAccrualTimeCountsAsNowWithAWarning) {
  Seed(6, 100, 0, 7);
  // Replaces the valid time that Seed has just written.
  store->SetString(farm->Key, "yesterday");
  LogCapture log;
  Backend().Init();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'farmTime'"));
  EXPECT_FLOAT_EQ(backend->CollectedCurrency, 7.0f) << "nothing paid, nothing lost";
  EXPECT_EQ(store->GetString(farm->Key), std::to_string(NowTicks()));
}

TEST_F(AfkFarmTest, AClockSetBackPaysNothingAndTakesNothing) {
  // The last accrual lies an hour ahead. Init moves it to now, so the next 10 s pay 6 * 10 / 60 =
  // 1 without first waiting out the hour.
  Seed(6, 100, -3600.0, 7);
  Backend().Init();
  EXPECT_FLOAT_EQ(backend->CollectedCurrency, 7.0f);
  Wait(10);
  Step();
  EXPECT_FLOAT_EQ(backend->CollectedCurrency, 8.0f) << "counting goes on from the new time";
}

class AfkTimerTest : public IncomeRunTest {
 protected:
  std::vector<int32_t> StartTimer() {
    std::vector<int32_t> reported;
    // Subscribed before the component exists, because the report comes during its first frame.
    Connection c = AfkTimer::OpenGameEvent(*engine).Subscribe([&](int32_t m) { reported.push_back(m); });
    engine->GetScene().CreateObject("AfkTimer").AddComponent<AfkTimer>();
    Step();
    return reported;
  }
};

TEST_F(AfkTimerTest, ReportsTheMinutesAwayAndKeepsTheExitTimeCurrent) {
  StartRun();
  EXPECT_EQ(StartTimer(), (std::vector<int32_t>{0})) << "first start";
  EXPECT_EQ(store->GetString("ExitTime"), engine->Time().Now().ToRoundTripString());
  engine->RunFor(12.0);
  EXPECT_EQ(TimeSystem::GetTimeOfAbsence(store->GetString("ExitTime"), engine->Time()), 0);
  std::optional<DateTime> written = DateTime::ParseRoundTrip(store->GetString("ExitTime"));
  ASSERT_TRUE(written);
  // The last write falls at 10 s of the 12 s run, which leaves it 2 s old.
  EXPECT_NEAR((engine->Time().Now() - *written).TotalSeconds(), 2.0, 0.05) << "written every 5 s";

  // The 10 s reach that last write, so the absence comes to exactly 90 minutes.
  StartRun(/*secondsLater=*/10.0 + 90 * 60.0);
  EXPECT_EQ(StartTimer(), (std::vector<int32_t>{90}));
}

TEST_F(AfkTimerTest, ADamagedExitTimeCountsAsNoAbsence) {
  StartRun();
  // A plausible date, but not in the round-trip form that the timer parses.
  store->SetString("ExitTime", "3/10/2026 9:00 AM");
  LogCapture log;
  EXPECT_EQ(StartTimer(), (std::vector<int32_t>{0}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Exit time"));
}

}  // namespace
}  // namespace gloop::testing
