/*
 * Follows a timed income item built from a JSON scene. It adds 20 to a stored count at each 30 s
 * interval until the count reaches 100, and a press on Collect moves the count into the inventory.
 * The time of the last addition is stored as well, so Initialize can pay for the intervals that
 * passed in between. Tests therefore call Build, put the count and time they want into the store,
 * and then call Initialize.
 */
#include <gtest/gtest.h>

#include <string>

#include "IncomeFixture.h"
#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/income/IncamTimerItem.h"

namespace gloop::testing {
namespace {

// Adds 20 test tubes every 30 s up to 100.
const char* kItem = R"({"name": "Income", "components": [{"type": "Canvas"}], "children": [
  {"name": "Timed", "components": [{"type": "IncamTimerItem", "fields": {
    "IncamTime": 30, "farmPerMinute": 20, "maxCargoFarming": 100, "FarmCurrency": {"Type": 1, "Value": 0},
    "CurrencyTemplateIncome": "Income/Currency", "ParentSpawnCurrency": "Income/Timed/Amount",
    "CurrencyTemplateAnimate": "Income/Fly", "ParentSpawnAnimateCurrency": "Income/Timed/Flying",
    "CollectButton": "Income/Timed/Collect", "TimerProgressBar": "Income/Timed/Bar"}}],
   "children": [{"name": "Amount"}, {"name": "Flying"}, {"name": "Collect", "components": [{"type": "Button"}]},
     {"name": "Bar", "components": [{"type": "Slider"}]}]}]})";

class IncamTimerItemTest : public IncomeRunTest {
 protected:
  void SetUp() override { StartRun(); }
  // Leaves Initialize to the test, so that stored values can be planted first. The templates go in
  // before the document because the item's fields refer to them by name.
  void Build() {
    engine->Templates().Add("Income/Currency", Json::parse(R"({"name": "Currency", "components": [{"type": "Text"}]})"));
    engine->Templates().Add("Income/Fly", Json::parse(R"({"name": "Fly"})"));
    ASSERT_TRUE(InstantiateDocument(*engine, Json::parse(kItem), nullptr, "test"));
    Step();
    item = engine->GetScene().Find("Income/Timed")->GetComponent<IncamTimerItem>();
  }
  // Runs whole seconds of frames, so the once-a-second routine sees every second.
  void Run(double seconds) { engine->RunFor(seconds); }
  // The -1 default tells a missing key from a stored 0.
  int32_t Count() { return store->GetInt("passs", -1); }
  std::string Shown() {
    return engine->GetScene().Find("Income/Timed/Amount")->Children().at(0)->GetComponent<Text>()->GetText();
  }
  // Written from the UTC clock; negative seconds give a claim in the future.
  void ClaimedSecondsAgo(double seconds) {
    store->SetString("lastClaimedTimeTimed", engine->Time().UtcNow().AddSeconds(-seconds).ToRoundTripString());
  }
  IncamTimerItem* item = nullptr;
};

TEST_F(IncamTimerItemTest, AddsAtOnceThenEveryIntervalUpToTheCapAndResumesAfterACollection) {
  Build();
  item->Initialize();
  EXPECT_EQ(Count(), 20) << "no earlier claim: the first addition comes at once";
  EXPECT_EQ(Shown(), "20");
  Run(29.5);
  EXPECT_EQ(Count(), 20);
  Run(1.0);
  EXPECT_EQ(Count(), 40);
  // Three more intervals take 40 to 100, and the other two find the count at its cap.
  Run(5 * 30.0);
  EXPECT_EQ(Count(), 100) << "stops at the cap";
  auto* bar = engine->GetScene().Find("Income/Timed/Bar")->GetComponent<Slider>();
  EXPECT_EQ(bar->MaxValue(), 100.0f);
  EXPECT_EQ(bar->Value(), 100.0f);

  ASSERT_TRUE(PressByPath(engine->GetScene(), "Income/Timed/Collect"));
  EXPECT_EQ(Inventory().GetValue(CurrencyType::TestTube), 100u);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Shown(), "0");
  EXPECT_EQ(bar->Value(), 0.0f);
  // The animation spawns ten objects for the 100 collected, not one for each.
  EXPECT_EQ(engine->GetScene().Find("Income/Timed/Flying")->Children().size(), 10u);
  // The time spent waiting at the cap earns nothing: after the collection a full 30 s must pass.
  Run(29.0);
  EXPECT_EQ(Count(), 0) << "a collection starts a new interval";
  Run(2.0);
  EXPECT_EQ(Count(), 20);
}

TEST_F(IncamTimerItemTest, TheCatchUpCountsWholeIntervalsOnceAndKeepsTheStartedOne) {
  Build();
  // 102 s hold three intervals, worth 60, and 12 s of a fourth. The next addition is due 18 s
  // later, between the checks at 17 s and 19 s.
  ClaimedSecondsAgo(3 * 30.0 + 12.0);
  item->Initialize();
  EXPECT_EQ(Count(), 60) << "three whole intervals of 30 s, not minutes";
  EXPECT_EQ(Shown(), "60");
  item->Initialize();
  EXPECT_EQ(Count(), 60) << "set up again, the same time is not paid twice";
  Run(17.0);
  EXPECT_EQ(Count(), 60);
  Run(2.0);
  EXPECT_EQ(Count(), 80) << "the 12 s already waited counted toward the next addition";
}

TEST_F(IncamTimerItemTest, TheCatchUpStopsAtTheCap) {
  Build();
  store->SetInt("passs", 50);
  // A day holds 2,880 intervals; the 50 already stored leaves room for 50 more.
  ClaimedSecondsAgo(24 * 3600.0);
  item->Initialize();
  EXPECT_EQ(Count(), 100);
  Run(60.0);
  EXPECT_EQ(Count(), 100);

  // One whole interval would give 90 + 20 = 110. Initialize reads the store afresh, so planting
  // values under a live item works.
  store->SetInt("passs", 90);
  ClaimedSecondsAgo(31.0);
  item->Initialize();
  EXPECT_EQ(Count(), 100) << "the last addition is cut to the cap";
}

TEST_F(IncamTimerItemTest, DamagedOrBackdatedStoreValuesPayNothingStrange) {
  Build();
  // Both values are damaged at once: the count restarts from 0, and the missing claim brings the
  // immediate first 20.
  store->SetInt("passs", -500);
  store->SetString("lastClaimedTimeTimed", "Tuesday");
  LogCapture log;
  item->Initialize();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'lastClaimedTimeTimed'"));
  EXPECT_EQ(Count(), 20) << "a negative amount reads as 0; an unreadable time as no claim";

  // A claim a day ahead must not postpone the next addition. Initialize pays nothing for it, and
  // 31 s later one interval has passed.
  ClaimedSecondsAgo(-86400.0);  // the clock was put back by a day
  item->Initialize();
  Run(31.0);
  EXPECT_EQ(Count(), 40) << "the interval restarts from now instead of waiting a day";
  item->SetState(ObjectState::Freezed);
  EXPECT_EQ(item->GetState(), ObjectState::Freezed);
}

}  // namespace
}  // namespace gloop::testing
