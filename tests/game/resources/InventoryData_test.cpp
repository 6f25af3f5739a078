/*
 * Puts the inventory through adding, purchasing, exchanging and loading, and compares the amounts
 * in memory with those in its save files. The shared counter tracks how often the change event
 * fires; tests set it back to 0 after stocking up, so that it covers just the call being checked.
 * Later tests cover the order of notification and saving, resource values outside the enum, and a
 * save folder with one damaged file.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/core/Amount.h"
#include "game/resources/ResourcesFixture.h"

namespace gloop {
namespace {

using B = CurrencyType;

class InventoryDataTest : public testing_support::ResourcesFixture {
 protected:
  int events = 0;
  // Declared after the counter so that the connection is destroyed before the value its callback
  // increments.
  Connection counting = inventory.ChangerCurrencyEvent.Subscribe([this] { ++events; });
};

TEST_F(InventoryDataTest, PurchaseTakesAllOrNothing) {
  inventory.Add(std::vector<Transaction>{{B::Brain, 10}, {B::Crystal, 2}});
  events = 0;
  // Brain suffices but Crystal is one short, so a purchase that deducted line by line would
  // already have taken 5 Brain before it failed.
  const std::vector<Transaction> price = {{B::Brain, 5}, {B::Crystal, 3}};
  EXPECT_FALSE(inventory.Purchase(price));
  EXPECT_EQ(inventory.GetValue(B::Brain), 10u);
  EXPECT_EQ(inventory.GetValue(B::Crystal), 2u);
  EXPECT_EQ(events, 0);
  // Each 6 fits into the 10 Brain on its own, but together they cost 12.
  EXPECT_FALSE(inventory.Purchase(std::vector<Transaction>{{B::Brain, 6}, {B::Brain, 6}}))
      << "a resource named twice is tested against its total";

  inventory.Add(std::vector<Transaction>{{B::Crystal, 1}});
  events = 0;
  EXPECT_TRUE(inventory.Purchase(price));
  EXPECT_EQ(inventory.GetValue(B::Brain), 5u);
  EXPECT_EQ(inventory.GetValue(B::Crystal), 0u);
  // One purchase raises one event, however many resources it takes; here it is two.
  EXPECT_EQ(events, 1);
  EXPECT_EQ(InvFile(B::Brain), 5u);
  EXPECT_EQ(InvFile(B::Crystal), 0u);
  EXPECT_EQ(inventory.GetStringValue(B::Brain), "5");
}

TEST_F(InventoryDataTest, ExchangerRaisesNothingWhenItCannotPayAndTwiceWhenItCan) {
  const std::vector<Transaction> give = {{B::GreenDNA, 4}};
  const std::vector<Transaction> get = {{B::RedDNA, 1}};
  EXPECT_FALSE(inventory.Exchanger(give, get));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(inventory.GetValue(B::RedDNA), 0u);
  inventory.Add(std::vector<Transaction>{{B::GreenDNA, 4}});
  events = 0;
  EXPECT_TRUE(inventory.Exchanger(give, get));
  // Two fits one event for the payment, as in Purchase, and one for the goods received. A listener
  // can therefore run when the price is gone and the goods are not there yet.
  EXPECT_EQ(events, 2);
  EXPECT_EQ(inventory.GetValue(B::GreenDNA), 0u);
  EXPECT_EQ(inventory.GetValue(B::RedDNA), 1u);
}

TEST_F(InventoryDataTest, AddAppliesWholeBonusFactorsAndIgnoresUnknownResources) {
  struct Case {
    float m1, m2, m3;
    uint64_t added;
  };
  // The factors follow the same rounding as in the cargo. 250 gives 3.5, so 4; 150 gives 2.5, so
  // 2; together 7 * 4 * 2 = 56.
  const Case cases[] = {{0, 0, 0, 7}, {20, 0, 0, 7}, {50, 0, 0, 14}, {50, 50, 0, 28}, {250, 0, 150, 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m1 << " " << c.m2 << " " << c.m3);
    // Amounts pile up from case to case, so the difference is tested.
    uint64_t before = inventory.GetValue(B::Brain);
    // 11 and -1 lie just outside the known resources; their lines are skipped without disturbing
    // the Brain line beside them.
    inventory.Add(std::vector<Transaction>{{B::Brain, 7}, {CurrencyType(11), 5}, {CurrencyType(-1), 5}}, c.m1, c.m2, c.m3);
    EXPECT_EQ(inventory.GetValue(B::Brain) - before, c.added);
    EXPECT_EQ(InvFile(B::Brain), inventory.GetValue(B::Brain));
  }
  // The inventory already holds 112 Brain, and the bonus of 100 doubles the addition. Both the
  // product and the sum must stop at the limit instead of wrapping round.
  inventory.Add(std::vector<Transaction>{{B::Brain, kMaxAmount}}, 100, 0, 0);
  EXPECT_EQ(inventory.GetValue(B::Brain), kMaxAmount) << "a fortune stops at the largest amount";
  EXPECT_EQ(InvFile(B::Brain), kMaxAmount);
}

TEST_F(InventoryDataTest, ListenersSeeTheNewAmountBeforeTheFileIsWritten) {
  uint64_t seenAmount = 0, seenFile = 0;
  // Subscribed after the locals it captures by reference, so it is also destroyed before them.
  Connection probe = inventory.ChangerCurrencyEvent.Subscribe([&] {
    seenAmount = inventory.GetValue(B::Crystal);
    seenFile = InvFile(B::Crystal);
  });
  inventory.Add(std::vector<Transaction>{{B::Crystal, 3}});
  EXPECT_EQ(seenAmount, 3u);
  // The file still holds its old 0 during the callback, so a listener must take the new amount
  // from the inventory and not from disk.
  EXPECT_EQ(seenFile, 0u);
  EXPECT_EQ(InvFile(B::Crystal), 3u);
}

TEST_F(InventoryDataTest, UnknownResourcesAreProgrammingErrorsOrPlaceholders) {
  for (int bad : {-1, 11, 99}) {
    SCOPED_TRACE(bad);
    CurrencyType type = CurrencyType(bad);
    std::string expected = "Unexpected enum value: " + std::to_string(bad);
    // A new capture for each value lets the counts below start from zero.
    LogCapture log;
    // Logged and refused, never thrown: the web build has no exceptions.
    EXPECT_FALSE(inventory.CheckEnoughValue({type, 1}));
    EXPECT_EQ(log.Count(expected), 1u);
    EXPECT_EQ(inventory.GetSprite(type), nullptr);
    // CheckEnoughValue and GetSprite each log the message once, hence the second entry.
    EXPECT_EQ(log.Count(expected), 2u);
    EXPECT_EQ(inventory.GetStringValue(type), "Currency dont exist");
    EXPECT_EQ(inventory.GetValue(type), 0u);
  }
  EXPECT_TRUE(inventory.Purchase(std::vector<Transaction>{{CurrencyType(12), 1000}})) << "unknown lines cost nothing";
}

TEST_F(InventoryDataTest, ADamagedFileLoadsNothingAndIsNotOverwritten) {
  // Leaves a sound Brain file of 40 beside the damaged one, so a load that kept what it could read
  // would show up.
  inventory.Add(std::vector<Transaction>{{B::Brain, 40}});
  ASSERT_TRUE(WriteFileAtomic(folder.SaveFolder() + "inv_TestTube", "garbage", nullptr));
  // A second engine on the same folder plays the part of a restart.
  Engine next;
  next.SetPersistentDataPath(folder.Path());
  ASSERT_TRUE(next.Service<BinarySerializer>().Init());
  InventoryData loaded(next);
  std::string error;
  EXPECT_FALSE(loaded.LoadData(&error));
  EXPECT_NE(error.find("inv_TestTube"), std::string::npos) << error;
  EXPECT_EQ(loaded.GetValue(B::Brain), 0u) << "nothing is half loaded";
  // An Add normally rewrites the resource's file. After the failed load it must not, or the
  // damaged bytes would be lost.
  loaded.Add(std::vector<Transaction>{{B::TestTube, 1}});
  std::string bytes;
  ReadFile(folder.SaveFolder() + "inv_TestTube", &bytes, &error);
  EXPECT_EQ(bytes, "garbage");
}

}  // namespace
}  // namespace gloop
