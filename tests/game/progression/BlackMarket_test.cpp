/*
 * Drives the black-market window through its buttons and texts and compares what it shows with the
 * saved values, the property lines and the evolution asset behind it. The constructor builds the
 * assets, and Open then initialises the properties and lets the window build one item for the
 * evolution and one card per line. Buying levels on a card raises the evolution's purchase count;
 * enough purchases uncover the evolution item, and evolving raises the stage, the damage line and
 * the level caps. Tests that need another stage write it to the store before calling Open, because
 * the saved state is read during that set-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/GameObject.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "game/progression/BlackMarketContentFiller.h"
#include "game/progression/BlackMarketUpgradeBlocker.h"
#include "game/progression/EvolutionUpgrade.h"
#include "game/progression/PlayerEvolution.h"
#include "game/progression/ScreenFixture.h"

namespace gloop {
namespace {

constexpr const char* kMarket = "Canvas/BlackMarket";

// A black market from the game's templates: "BMSpeed" opens at stage 0, "BMArmor" at stage 2; both
// cost 20 Brain per level. Evolving needs 2, 5, 9... purchases and costs 100 Brain (plus 3 Crystal
// from stage 0); each evolution adds a level to "EvoDamage", whose bonus is 2 per level.
class BlackMarketTest : public testing::ScreenTest {
 protected:
  // Only assets are made here. Nothing is initialised before Open, so a test can still change
  // saved values or a line's limits first.
  BlackMarketTest() {
    engine.SetStore(&saved);
    PlayerProperty& damage = testing::AddProperty(engine, "Damage", 10.0f);
    evoDamage = &testing::AddLine(engine, damage, "EvoDamage", 2.0f);
    evoDamage->LocalizedDescription = {.table = "Upgrades", .entry = "EvoDescription", .arguments = {}};
    PlayerProperty& speed = testing::AddProperty(engine, "Speed", 1.0f);
    speedLine = &testing::AddLine<BlackMarketPropertyChild>(engine, speed, "BMSpeed");
    armorLine = &testing::AddLine<BlackMarketPropertyChild>(engine, speed, "BMArmor");
    armorLine->RequiredEvoLevel = 2;
    evolution = &static_cast<PlayerEvolution&>(engine.Assets().Add("Player/Evolution", std::make_unique<PlayerEvolution>()));
    evolution->KeyForLevelEvo = "EvoLevel";
    evolution->KeyForUpgradesEvo = "EvoUpgrades";
    evolution->Description = "Grow";
    // Six thresholds but five orders: stages 0 to 4 each have a price for leaving them, while
    // stage 5 is the last and has nothing left to buy.
    evolution->NeededUpgradesByLevel = {2, 5, 9, 14, 20, 27};
    for (int stage = 0; stage < 5; ++stage) evolution->Orders.push_back({{{CurrencyType::Brain, 100}}});
    evolution->Orders[0].CostByValues.push_back({CurrencyType::Crystal, 3});
  }
  // The scene's set-up: properties take their saved levels, then the window builds its list.
  BlackMarketUpgradeBlocker& Open() {
    for (auto* p : engine.Assets().LoadAll<PlayerProperty>("Player")) p->Init(engine);
    GameObject& object = scene.CreateObject("BlackMarket", canvas);
    // The fields are filled in between AddComponent and Init, since Init builds the list from
    // them.
    auto* market = object.AddComponent<BlackMarketUpgradeBlocker>();
    market->ItemTemplate = {"Shop/BlackMarketCard"};
    market->EvolutionItemPlace = {"Shop/EvolutionItem"};
    market->UpgradeFields = {{speedLine}, {armorLine}};
    market->Evolution.asset = evolution;
    market->EvolutionDamage.asset = evoDamage;
    market->Init();
    return *market;
  }
  std::string In(const std::string& part) { return std::string(kMarket) + "/" + part; }
  // Names come in child order, so comparing the result checks the order of the list as well as its
  // content.
  std::vector<std::string> ListNames() {
    std::vector<std::string> names;
    for (GameObject* child : At(kMarket).Children()) names.push_back(child->Name());
    return names;
  }
  // Counts each child's own active flag, so the result does not depend on whether the panel or its
  // parents are shown.
  int ShownChildren(const std::string& panel) {
    int shown = 0;
    for (GameObject* child : At(In(panel)).Children()) shown += child->ActiveSelf() ? 1 : 0;
    return shown;
  }
  int LitStars(const std::string& panel) { return ShownChildren(panel); }
  // Counts presses the button accepted. The limit of 100 ends the loop if a button never refuses.
  int BuyUntilRefused(const std::string& card) {
    int bought = 0;
    while (bought < 100 && Press(In(card + "/Buy"))) ++bought;
    return bought;
  }

  // Outlives a single window: a test that calls Open twice finds the earlier values here unless it
  // overwrites or deletes them.
  MemoryKeyValueStore saved;
  PropertyChild* evoDamage;
  BlackMarketPropertyChild* speedLine;
  BlackMarketPropertyChild* armorLine;
  PlayerEvolution* evolution;
};

TEST_F(BlackMarketTest, TheListShowsTheEvolutionItemOnTopAndCapsAndLocksByStage) {
  struct Case {
    int stage;
    int speedCap, armorCap, evolutionStars;
  };
  // Each stage adds ten levels. BMSpeed, open from stage 0, is one step ahead: 10, then 20.
  // BMArmor has 0, then 10, the same as the market's own MaxLevel. At stage 1 BMArmor therefore
  // has room for levels but is still locked, as it needs stage 2.
  for (Case c : {Case{0, 10, 0, 0}, Case{1, 20, 10, 1}}) {
    SCOPED_TRACE(c.stage);
    saved.SetInt("EvoLevel", c.stage);
    saved.SetInt("EvoUpgrades", 0);
    // Destroying takes effect with the next frame. Without the Frame call the old window could
    // still be found under the same path as the new one.
    if (GameObject* old = scene.Find(kMarket)) scene.Destroy(*old);
    Frame();
    BlackMarketUpgradeBlocker& market = Open();
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Evolution", "Card BMSpeed", "Card BMArmor"}));
    EXPECT_EQ(speedLine->MaxLevel, c.speedCap);
    EXPECT_EQ(armorLine->MaxLevel, c.armorCap);
    EXPECT_EQ(market.MaxLevel, c.stage * 10);
    EXPECT_EQ(LitStars("Evolution/Stars"), c.evolutionStars);

    EXPECT_FALSE(Shown(In("Card BMSpeed/LockedCover")));
    EXPECT_FALSE(Shown(In("Card BMSpeed/RequiredStage")));
    EXPECT_EQ(TextAt(In("Card BMSpeed/Level")), "0") << "black-market levels count from 0";
    EXPECT_TRUE(Shown(In("Card BMArmor/LockedCover")));
    EXPECT_TRUE(Shown(In("Card BMArmor/RequiredStage")));
    EXPECT_EQ(LitStars("Card BMArmor/RequiredStage"), 2);

    // Far more than the 20 Brain a first level costs, so a refusal below comes from the lock and
    // not from the price.
    Give(CurrencyType::Brain, 1000);
    EXPECT_EQ(ColorAt(In("Card BMSpeed/Buy")), ContentFiller::kEnabledColor);
    // Items() follows UpgradeFields and leaves out the evolution item, so index 1 is BMArmor
    // although its card is third in the list.
    EXPECT_FALSE(market.Items()[1]->CanOpen);
    if (c.armorCap > 0) {
      EXPECT_EQ(ColorAt(In("Card BMArmor/Buy")), ContentFiller::kDisabledColor) << "locked: not bought whatever the inventory";
      EXPECT_FALSE(Press(In("Card BMArmor/Buy")));
      // Calls the handler directly, past the button, to check that the handler itself refuses a
      // locked line.
      market.Items()[1]->OnClickUpgrade();
      EXPECT_EQ(armorLine->GetLevel(), 0);
    }
  }
}

TEST_F(BlackMarketTest, TheEvolutionItemShowsProgressDamageAndPrice) {
  Open();
  EXPECT_EQ(TextAt(In("Evolution/Title")), "Evolution");
  EXPECT_EQ(TextAt(In("Evolution/Description")), "Grow");
  EXPECT_EQ(TextAt(In("Evolution/Progress/Count")), "0 / 2");
  EXPECT_EQ(At(In("Evolution/Progress")).GetComponent<Slider>()->MaxValue(), 2.0f);
  // The damage line is at level 0, so the text shows the bonus of the next level: 1 * 2 = 2.
  EXPECT_EQ(TextAt(In("Evolution/Damage")), "Next bite 2");
  EXPECT_EQ(TextAt(In("Evolution/Buy/MainSlot/Amount")), "100");
  EXPECT_EQ(TextAt(In("Evolution/Price/CurrencySlot/Amount")), "3");
  // Cover and button colour follow different things: the cover waits for purchases, 0 of 2 here,
  // while the colour depends on the price. That is why the button below turns enabled with no
  // purchase made.
  EXPECT_TRUE(Shown(In("Evolution/Cover")));
  EXPECT_EQ(ColorAt(In("Evolution/Buy")), EvolutionUpgrade::kDisabledColor);
  Give(CurrencyType::Brain, 100);
  Give(CurrencyType::Crystal, 3);
  EXPECT_EQ(ColorAt(In("Evolution/Buy")), EvolutionUpgrade::kEnabledColor);
}

TEST_F(BlackMarketTest, EveryBoughtLevelCountsTowardEvolutionUpToTheCap) {
  struct Case {
    int maxUpgradeLevel, bought;
  };
  // The lower limit wins. At stage 0 the cap is 10, so a line allowing 100 levels stops at 10, and
  // one allowing 4 stops at 4.
  for (Case c : {Case{100, 10}, Case{4, 4}}) {
    SCOPED_TRACE(c.maxUpgradeLevel);
    // Clears the levels and purchases of the previous case, which would otherwise be loaded again
    // by Open.
    saved.DeleteAll();
    speedLine->MaxUpgradeLevel = c.maxUpgradeLevel;
    if (GameObject* old = scene.Find(kMarket)) scene.Destroy(*old);
    Frame();
    Open();
    Give(CurrencyType::Brain, 10000);
    // Read after Give, so Brain left over from the previous case is included and the differences
    // below count only this case's spending.
    uint64_t before = Has(CurrencyType::Brain);
    EXPECT_EQ(BuyUntilRefused("Card BMSpeed"), c.bought);
    EXPECT_EQ(speedLine->GetLevel(), c.bought);
    EXPECT_EQ(evolution->CurrentUpgrades, c.bought);
    EXPECT_EQ(saved.GetInt("EvoUpgrades"), c.bought);
    EXPECT_FALSE(Shown(In("Evolution/Cover"))) << "the threshold of 2 was reached";
    EXPECT_EQ(TextAt(In("Card BMSpeed/Level")), "Max");
    EXPECT_FALSE(Shown(In("Card BMSpeed/Buy")));
    EXPECT_FALSE(Shown(In("Card BMSpeed/BuyBack")));
    uint64_t spent = before - Has(CurrencyType::Brain);
    // The Buy button is hidden by now, so the handler is called directly.
    scene.Find(In("Card BMSpeed"))->GetComponent<BlackMarketContentFiller>()->OnClickUpgrade();
    EXPECT_EQ(before - Has(CurrencyType::Brain), spent) << "a press at the cap takes nothing";
  }
}

// Goes through one whole evolution: a press made too early, the purchases, the payment, and the
// window rebuilt for stage 1.
TEST_F(BlackMarketTest, EvolvingPaysRaisesTheDamageLineAndRebuildsTheList) {
  Open();
  Give(CurrencyType::Brain, 5000);
  Give(CurrencyType::Crystal, 3);
  EXPECT_TRUE(Press(In("Evolution/Buy"))) << "the price is covered, so the button takes the press";
  EXPECT_EQ(evolution->Level, 0) << "but the purchases the cover waits for are not made";
  EXPECT_EQ(Has(CurrencyType::Brain), 5000u);

  EXPECT_EQ(BuyUntilRefused("Card BMSpeed"), 10);
  // Taken after the card purchases, so the difference below is the evolution's price alone.
  uint64_t brains = Has(CurrencyType::Brain);
  ASSERT_TRUE(Press(In("Evolution/Buy")));
  EXPECT_EQ(Has(CurrencyType::Brain), brains - 100);
  EXPECT_EQ(evolution->Level, 1);
  EXPECT_EQ(saved.GetInt("EvoLevel"), 1);
  EXPECT_EQ(Has(CurrencyType::Crystal), 0u);
  EXPECT_EQ(evoDamage->GetLevel(), 1);
  // Lets the items of the old list go, so that the names below are those of the new list only.
  Frame();

  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Evolution", "Card BMSpeed", "Card BMArmor"}));
  EXPECT_EQ(speedLine->MaxLevel, 20);
  EXPECT_EQ(LitStars("Evolution/Stars"), 1);
  // Evolving does not reset the purchases: the 10 made at stage 0 stay and are now measured
  // against stage 1's threshold of 5.
  EXPECT_EQ(TextAt(In("Evolution/Progress/Count")), "10 / 5");
  // The line is now at level 1, so the next level's bonus is 2 * 2 = 4.
  EXPECT_EQ(TextAt(In("Evolution/Damage")), "Next bite 4") << "the damage line was bought after the rebuild";
  EXPECT_FALSE(Shown(In("Evolution/Cover"))) << "made after the threshold was passed";
  EXPECT_EQ(ShownChildren("Evolution/Price"), 0) << "stage 1 costs Brain only: the Crystal slot is off";
  EXPECT_TRUE(Press(In("Card BMSpeed/Buy")));
  // One purchase takes the count from 10 to 11. An old card still listening to the line would have
  // counted it a second time.
  EXPECT_EQ(evolution->CurrentUpgrades, 11) << "counted once: the old cards let go of the line";
}

TEST_F(BlackMarketTest, AtTheLastStageTheItemShowsMaxAndStopsFollowingTheInventory) {
  // Stage 5 is the last one, and 30 purchases lie beyond its threshold of 27.
  saved.SetInt("EvoLevel", 5);
  saved.SetInt("EvoUpgrades", 30);
  Open();
  Frame();
  EXPECT_EQ(TextAt(In("Evolution/Damage")), "Next bite Max");
  EXPECT_FALSE(Shown(In("Evolution/Price")));
  EXPECT_FALSE(Shown(In("Evolution/Buy")));
  EXPECT_TRUE(Shown(In("Evolution/Max")));
  EXPECT_TRUE(Shown(In("Evolution/MaxBlocker")));
  // The object is removed and not just hidden, which is why a frame runs between Open and this
  // check.
  EXPECT_EQ(scene.Find(In("Evolution/Cover")), nullptr) << "the cover goes for good";
  EXPECT_EQ(LitStars("Evolution/Stars"), 5);
  Give(CurrencyType::Brain, 1000);
  EvolutionUpgrade* item = scene.Find(In("Evolution"))->GetComponent<EvolutionUpgrade>();
  EXPECT_FALSE(item->ButtonInteractable());
  // Even a direct call with enough Brain for any earlier stage's Brain price must change neither
  // the stage nor the inventory.
  item->OnClickButtonUpgrade();
  EXPECT_EQ(evolution->Level, 5);
  EXPECT_EQ(Has(CurrencyType::Brain), 1000u);
}

TEST_F(BlackMarketTest, ALineThatIsNotABlackMarketLineIsReportedAndLeftOut) {
  PropertyChild& plain = testing::AddLine(engine, *speedLine->GetParent(), "Plain");
  LogCapture log;
  BlackMarketUpgradeBlocker& market = Open();
  // Open has already built a correct list. The plain line is put in front and the list filled
  // again, so the check also shows that refilling replaces the old cards and that the lines after
  // the rejected one are still added.
  market.UpgradeFields.insert(market.UpgradeFields.begin(), {&plain});
  market.FillItems();
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Plain', which is not a black-market line"));
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Evolution", "Card BMSpeed", "Card BMArmor"}));
  EXPECT_EQ(market.Items().size(), 2u);
}

}  // namespace
}  // namespace gloop
