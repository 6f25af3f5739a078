/*
 * Checks how a run's loot is loaded, multiplied by bonuses and emptied again by a courier, a
 * station unload or death. Each test drives the fixture's cargo, then compares what it reports
 * with the inventory and, in most tests, with the save files. The line list, counters, files and
 * stored capacity are separate views of one load, so ExpectInStep compares them after changes.
 * Events are recorded as words in order, and tests clear that record just before the action whose
 * notifications they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "game/persistence/SavedKeys.h"
#include "game/resources/ResourcesFixture.h"

namespace gloop {
namespace {

using B = CurrencyType;

class CargoTest : public testing_support::ResourcesFixture {
 protected:
  CargoTest() {
    // The lambda reads the field when it is called, so a test can move the limit later just by
    // assigning maxLoad.
    cargo.SetMaxLoadSource([this] { return maxLoad; });
  }

  // The counters, the line list, the files and the key describe the same cargo.
  void ExpectInStep() {
    // Summing over the lines also covers a resource that has no line: its sum is 0, and the
    // counter and the file must then read 0 too.
    for (CurrencyType t : AllCurrencyTypes()) {
      SCOPED_TRACE(CurrencyName(t));
      uint64_t inLines = 0;
      for (const Transaction& line : cargo.CurrencyTransactions())
        if (line.Type == t) inLines += line.Value;
      EXPECT_EQ(inLines, cargo.GetValue(t));
      // A file that cannot be decoded reads as the largest uint64, so this also requires a file
      // for resources whose amount is 0.
      EXPECT_EQ(CargoFile(t), cargo.GetValue(t));
    }
    // The fallback of -1 keeps a missing key from passing as an empty load, which must be stored
    // as 0.
    EXPECT_EQ(engine.Store().GetInt(SavedKeys::CapacityCargo, -1), cargo.Capacity());
  }

  // Declared before the two connections, because members are destroyed in reverse order and the
  // callbacks write to this list.
  std::vector<std::string> events;
  Connection grew = cargo.ChangerCargoEvent.Subscribe([this] { events.push_back("changed"); });
  Connection shrank = cargo.RemoveCargoEvent.Subscribe([this] { events.push_back("removed"); });
  float maxLoad = 10.0f;
};

TEST_F(CargoTest, LootFitsUpToTheMaximumLoadExactly) {
  ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{B::Brain, 1}}, 7, 0, 0, 0));
  // With 7 of 10 loaded, 4 more would make 11 and is refused; the later 3 makes exactly 10 and
  // fits.
  EXPECT_FALSE(cargo.AddValueToCargo(std::vector<Transaction>{{B::Brain, 1}}, 4, 0, 0, 0));
  EXPECT_EQ(cargo.Capacity(), 7);
  EXPECT_EQ(cargo.GetValue(B::Brain), 1u);
  EXPECT_EQ(cargo.AbsorbedEat().size(), 1u) << "refused loot leaves no record";
  EXPECT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{B::Brain, 1}}, 3, 0, 0, 0));
  EXPECT_EQ(cargo.Capacity(), 10);
  ExpectInStep();
}

TEST_F(CargoTest, BonusesBecomeWholeFactorsAndLinesMerge) {
  maxLoad = 1000;
  struct Case {
    float m1, m2, m3;
    uint64_t factor;
  };
  // The factors fit 1 + bonus / 100, rounded half to even for each bonus and then multiplied. 50
  // gives 1.5, so 2; 350 gives 4.5, so 4; 150 with 50 gives 2.5 and 1.5, so 2 * 2 = 4.
  const Case cases[] = {{20, 0, 0, 1}, {50, 0, 0, 2}, {250, 0, 0, 4}, {150, 50, 0, 4}, {0, 0, 350, 4}};
  // Running totals, because the cargo is not emptied between cases. The factors add up to 15, so
  // the loop ends at 75 Brain and 45 Crystal.
  uint64_t brain = 0, crystal = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m1 << " " << c.m2 << " " << c.m3);
    events.clear();
    ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{B::Crystal, 3}, {B::Brain, 5}}, 1, c.m1, c.m2, c.m3));
    brain += 5 * c.factor;
    crystal += 3 * c.factor;
    EXPECT_EQ(cargo.GetValue(B::Brain), brain);
    EXPECT_EQ(cargo.GetValue(B::Crystal), crystal);
    // One call raises one event, although it changes two resources.
    EXPECT_EQ(events, std::vector<std::string>{"changed"});
    ExpectInStep();
  }
  ASSERT_EQ(cargo.CurrencyTransactions().size(), 2u);
  EXPECT_EQ(cargo.CurrencyTransactions()[0].Type, B::Crystal) << "lines keep the order they were first added in";
  // The last case stored 5 * 4 = 20 Brain, while its record still says 5.
  EXPECT_EQ(cargo.AbsorbedEat().back().money[1], Transaction(B::Brain, 5)) << "records keep the loot before bonuses";
}

TEST_F(CargoTest, CourierTakesItsShareInResourceOrder) {
  // TestTube is passed first on purpose: the courier must follow the resource order, not the order
  // of the lines.
  ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{B::TestTube, 10}, {B::Brain, 30}}, 10, 0, 0, 0));
  events.clear();
  // The courier carries 5 of a load of 10, which is half, so it takes half of the 40 units. Those
  // 20 come out of the 30 Brain, and TestTube is not reached.
  cargo.UnloadFromCourier(5);
  EXPECT_EQ(inventory.GetValue(B::Brain), 20u);
  EXPECT_EQ(inventory.GetValue(B::TestTube), 0u);
  EXPECT_EQ(cargo.GetValue(B::Brain), 10u);
  EXPECT_EQ(cargo.GetValue(B::TestTube), 10u);
  EXPECT_EQ(cargo.Capacity(), 5);
  EXPECT_EQ(cargo.CurrencyTransactions().size(), 11u) << "after a courier every resource has a line";
  // ListCurrencies leaves out the lines whose amount is 0, so two of the eleven remain.
  EXPECT_EQ(cargo.ListCurrencies(), (std::vector<Transaction>{{B::Brain, 10}, {B::TestTube, 10}}));
  EXPECT_EQ(events, (std::vector<std::string>{"removed", "changed"}));
  // Unlike a station unload, a courier leaves the records of eaten creatures in place.
  EXPECT_EQ(cargo.AbsorbedEat().size(), 1u);
  EXPECT_EQ(InvFile(B::Brain), 20u);
  ExpectInStep();

  // 50 exceeds the 5 still loaded, so the remaining 10 Brain and 10 TestTube follow and the
  // inventory ends at 30 and 10.
  cargo.UnloadFromCourier(50);
  EXPECT_EQ(cargo.Capacity(), 0) << "a courier that can carry the whole load takes everything";
  EXPECT_TRUE(cargo.ListCurrencies().empty());
  EXPECT_EQ(inventory.GetValue(B::Brain), 30u);
  EXPECT_EQ(inventory.GetValue(B::TestTube), 10u);
  ExpectInStep();

  events.clear();
  cargo.UnloadFromCourier(5);
  EXPECT_TRUE(events.empty()) << "an empty load gives the courier nothing to do";
}

TEST_F(CargoTest, CourierOnALoadWithoutUnitsDoesNotDivideByZero) {
  // Creatures can weigh something and yield nothing. The first load has no lines and the second a
  // line of 0, which gives a load of 6 with 0 units to share out.
  ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{}, 4, 0, 0, 0));
  ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{B::Brain, 0}}, 2, 0, 0, 0));
  cargo.UnloadFromCourier(3);
  // The courier carries 3 of the 6, yet the load drops to 0, because there are no units by which
  // to split it.
  EXPECT_EQ(cargo.Capacity(), 0);
  EXPECT_EQ(inventory.GetValue(B::Brain), 0u);
  ExpectInStep();
}

TEST_F(CargoTest, StationMovesEverythingAndDeathLosesEverything) {
  maxLoad = 100;
  ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{B::PinkDNA, 1500}}, 6, 0, 0, 0));
  EXPECT_EQ(cargo.ListCurrencies(), (std::vector<Transaction>{{B::PinkDNA, 1500}}));
  events.clear();
  cargo.UnloadingToInventory();
  EXPECT_EQ(inventory.GetValue(B::PinkDNA), 1500u);
  EXPECT_EQ(cargo.GetValue(B::PinkDNA), 0u);
  EXPECT_EQ(cargo.Capacity(), 0);
  // The station clears the records and the lines as well as the amounts, and raises no "changed"
  // after "removed" as the courier does.
  EXPECT_TRUE(cargo.AbsorbedEat().empty());
  EXPECT_EQ(cargo.CurrencyTransactions().size(), 0u);
  EXPECT_EQ(events, std::vector<std::string>{"removed"});
  EXPECT_EQ(const_cast<Currency&>(cargo.Counter(B::PinkDNA)).GetFormattedString(), "1.50 K")
      << "the emptied counter keeps its text until it changes again";
  ExpectInStep();

  ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{B::RedDNA, 9}}, 5, 0, 0, 0));
  // Death empties the cargo without passing anything to the inventory.
  cargo.RemoveCargo();
  EXPECT_EQ(cargo.GetValue(B::RedDNA), 0u);
  EXPECT_EQ(inventory.GetValue(B::RedDNA), 0u);
  // The single record is the RedDNA one; the PinkDNA record went with the station unload above.
  EXPECT_EQ(cargo.AbsorbedEat().size(), 1u) << "records of eaten creatures survive death";
  ExpectInStep();
}

TEST_F(CargoTest, WithoutAMaximumLoadNothingFits) {
  // Replaces the source set by the fixture. Without one even a load of 1 is refused with a
  // warning, rather than treated as unlimited.
  cargo.SetMaxLoadSource(nullptr);
  LogCapture log;
  EXPECT_FALSE(cargo.AddValueToCargo(std::vector<Transaction>{{B::Brain, 1}}, 1, 0, 0, 0));
  EXPECT_EQ(cargo.GetValue(B::Brain), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no maximum load"));
}

}  // namespace
}  // namespace gloop
