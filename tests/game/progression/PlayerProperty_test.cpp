/*
 * Checks upgradeable stats from formula to stored value. A PropertyChild line turns its level into
 * a bonus and a next price, and its parent PlayerProperty combines the bonuses over a base value,
 * writes the result to the store and signals the change. Tests build assets with the fixture
 * helpers, call Init to load levels and compute values, then call Upgrade and compare numbers.
 * Later tests replace formulas and base values from remote documents, and cover the black-market
 * line, the player's set of stats and number formatting. With the helpers' default curves the
 * bonus is scale times level and the price of level n is 20 * n.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Log.h"
#include "game/progression/PlayerDataClassInGame.h"
#include "game/progression/ProgressionAnalytics.h"
#include "game/progression/PropertyValuesData.h"
#include "game/progression/ProgressionFixture.h"

namespace gloop {
namespace {

using testing::AddLine;
using testing::AddProperty;

// Log output to stderr is switched off for the length of a test and back on afterwards; tests that
// care about messages use LogCapture.
class PlayerPropertyTest : public ::testing::Test {
 protected:
  PlayerPropertyTest() { Log::SetStderr(false); }
  ~PlayerPropertyTest() override { Log::SetStderr(true); }
  Engine engine;
  // Bound once, when the fixture is built, to the engine's own store. A test that calls SetStore
  // should use its own engine, as the restart test does, or this reference would still name the
  // earlier store.
  KeyValueStore& store = engine.Store();
};

TEST_F(PlayerPropertyTest, FreshInstallWritesLevelZeroEverywhereAndValuesEqualBase) {
  PlayerProperty& damage = AddProperty(engine, "Damage", 12.0f);
  PropertyChild& a = AddLine(engine, damage, "DamageUp", 3.0f);
  PropertyChild& b = AddLine(engine, damage, "DamagePercent", 10.0f, true);
  int changes = 0;
  // Subscribed before Init so that the first computation is counted. The test asks for at least
  // one signal and does not fix how many.
  Connection c = damage.OnChanged.Subscribe([&] { ++changes; });
  damage.Init(engine);
  for (PropertyChild* line : {&a, &b}) {
    SCOPED_TRACE(line->Id);
    EXPECT_EQ(line->GetLevel(), 0);
    EXPECT_EQ(line->GetCurrentValue(), 0.0f);
    EXPECT_TRUE(store.HasKey(line->Id));
    // The default of -1 proves that a 0 was really written.
    EXPECT_EQ(store.GetInt(line->Id, -1), 0);
    EXPECT_EQ(line->GetNextLevelCost().CostByValues, (std::vector<Transaction>{{CurrencyType::Brain, 20}}));
  }
  // Both bonuses are 0 at level 0, the percentage one included, so the base of 12 comes through
  // unchanged.
  EXPECT_EQ(damage.PropertyValue, 12.0f);
  EXPECT_EQ(store.GetFloat("Damage", -1.0f), 12.0f);
  EXPECT_GE(changes, 1);
  EXPECT_TRUE(damage.Validate());
}

TEST_F(PlayerPropertyTest, AdditiveAndPercentageLinesCombineOverTheBase) {
  PlayerProperty& p = AddProperty(engine, "Speed", 10.0f);
  PropertyChild& add = AddLine(engine, p, "SpeedAdd", 5.0f);
  PropertyChild& pct = AddLine(engine, p, "SpeedPct", 20.0f, true);
  // Power 0 makes L^0 equal 1, which gives a flat bonus from level 1 on.
  testing::SetLinear(add, 5.0f, 0.0f);  // bonus 5 at every level from 1
  testing::SetLinear(pct, 20.0f, 0.0f);
  p.Init(engine);
  add.Upgrade(engine);
  pct.Upgrade(engine);
  // The second number is in percent, not a fraction: (10 + 5) * (1 + 20 / 100) = 18.
  EXPECT_EQ(p.GetAdditiveValueAndMultipliers(), (std::pair<float, float>{5.0f, 20.0f}));
  EXPECT_FLOAT_EQ(p.PropertyValue, 18.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("Speed"), 18.0f);
  EXPECT_FLOAT_EQ(p.GetPropertyValue(true), 18.0f);
}

TEST_F(PlayerPropertyTest, AFormulaGivesTheWholeBonusAtALevelNotAnIncrement) {
  PlayerProperty& p = AddProperty(engine, "HitPoints", 100.0f);
  PropertyChild& line = AddLine(engine, p, "HitPointsUp", 2.0f);
  p.Init(engine);
  for (int i = 0; i < 3; ++i) line.Upgrade(engine);
  EXPECT_EQ(line.GetLevel(), 3);
  // At level 3 the formula gives 3 * 2 = 6. Adding up the bonuses of levels 1 to 3 would give 2 +
  // 4 + 6 = 12 instead.
  EXPECT_FLOAT_EQ(line.GetCurrentValue(), 6.0f);
  EXPECT_FLOAT_EQ(line.GetNextValue(), 8.0f);
  EXPECT_FLOAT_EQ(p.PropertyValue, 106.0f);
  EXPECT_EQ(store.GetInt("HitPointsUp"), 3);
  // The interface counts from 1, so a line at level 3 is shown as 4.
  EXPECT_EQ(line.GetLevelForUI(), 4);
  EXPECT_FLOAT_EQ(line.UIValue(false), 106.0f);
  // Despite its name this is the whole stat after the next upgrade, 100 + 8, not the bonus alone.
  EXPECT_FLOAT_EQ(line.FutureAdditive(), 108.0f);
}

TEST_F(PlayerPropertyTest, TheFirstUsedFormulaWinsAndAllEmptyGivesNothing) {
  PlayerProperty& p = AddProperty(engine, "Radius", 1.0f);
  PropertyChild& v2 = AddLine(engine, p, "ByV2");
  v2.IncrementFormulaValue.IsEmpty = true;
  v2.IncrementFormulaValueV2 = {.C_coef = 1.0f, .I_coef = 1.0f, .K_coef = 1e9f, .R_coef = 0.0f, .IsEmpty = false};
  // Also filled in, to prove the order: at level 4 this formula would give 100 / 4 = 25, while the
  // V2 formula before it gives 8.
  v2.IncrementFormulaValueV3 = {.C_coef = 100.0f, .I_coef = 1.0f, .IsEmpty = false};
  PropertyChild& v3 = AddLine(engine, p, "ByV3");
  v3.IncrementFormulaValue.IsEmpty = true;
  v3.IncrementFormulaValueV3 = {.C_coef = 100.0f, .I_coef = 1.0f, .IsEmpty = false};
  PropertyChild& none = AddLine(engine, p, "Nothing");
  none.IncrementFormulaValue.IsEmpty = true;
  p.Init(engine);
  for (int i = 0; i < 4; ++i) {
    v2.Upgrade(engine);
    v3.Upgrade(engine);
    none.Upgrade(engine);
    EXPECT_EQ(none.GetCurrentValue(), 0.0f) << "level " << i + 1;
  }
  EXPECT_FLOAT_EQ(v2.GetCurrentValue(), 8.0f);  // (4 + 4) * 1
  EXPECT_FLOAT_EQ(v3.GetCurrentValue(), 25.0f);  // 100 / 4
  // A line without a usable formula still gains levels; it just adds nothing to the stat.
  EXPECT_EQ(none.GetLevel(), 4);
  // The base of 1 plus 8 from V2, 25 from V3 and 0 from the empty line.
  EXPECT_FLOAT_EQ(p.PropertyValue, 34.0f);
}

TEST_F(PlayerPropertyTest, EveryFifthLevelSendsUpgradeBoughtAndNothingPassesTheMaximum) {
  PlayerProperty& p = AddProperty(engine, "Damage", 1.0f);
  PropertyChild& line = AddLine(engine, p, "DamageUp");
  // A multiple of five on purpose: the last allowed level must report itself once, and the five
  // refused calls after it must not repeat the report.
  line.MaxUpgradeLevel = 15;
  p.Init(engine);
  std::vector<Json> sent;
  Connection c = engine.Service<ProgressionAnalytics>().OnEvent.Subscribe([&](const std::string& name, const Json& params) {
    // Fails on an analytics event of another name, so the test also shows that buying sends
    // nothing else.
    EXPECT_EQ(name, "upgrade_bought");
    sent.push_back(params);
  });
  int bought = 0;
  // Counts successful purchases, since a refused Upgrade does not signal: 20 calls, 15 signals.
  Connection b = line.OnValueChanged.Subscribe([&] { ++bought; });
  for (int i = 0; i < 20; ++i) line.Upgrade(engine);
  EXPECT_EQ(sent, (std::vector<Json>{{{"name", "DamageUp"}, {"level", 5}},
                                     {{"name", "DamageUp"}, {"level", 10}},
                                     {{"name", "DamageUp"}, {"level", 15}}}));
  EXPECT_EQ(bought, 15);
  EXPECT_EQ(line.GetLevel(), 15);
  EXPECT_EQ(store.GetInt("DamageUp"), 15);
  EXPECT_TRUE(line.IsAtMaximum());
}

TEST_F(PlayerPropertyTest, NextPriceTakesTheFirstNonZeroExtraOfEachList) {
  PlayerProperty& p = AddProperty(engine, "Cargo", 50.0f);
  PropertyChild& line = AddLine(engine, p, "CargoUp");
  line.upgradeType = CurrencyType::TestTube;
  line.CostValue.MainCurrency = CurrencyType::Crystal;  // carried only; the main cost is in upgradeType
  // Builds an extra price read from a list instead of a formula. The entry used is values[level -
  // from], where level is the one being priced.
  auto fixed = [](CurrencyType type, int from, int to, std::vector<uint64_t> values) {
    return TypeCurrencySelect{.Type = type, .FromLevel = from, .ToLevel = to, .isEmptyFormula = true, .values = std::move(values)};
  };
  // Level 1: the first list has only zeros (a formula line yields 0 at its first level, the other is out
  // of range), the second list still adds its extra.
  line.FirstSubCurrency = {
      TypeCurrencySelect{.Type = CurrencyType::GreenDNA, .C_coef = 5.0f, .I_coef = 1.0f, .FromLevel = 1, .ToLevel = 10, .isEmptyFormula = false, .values = {}},
      fixed(CurrencyType::WhiteDNA, 5, 9, {7})};
  // For level 1 PinkDNA reads index 1 and gives 3, which ends the search; RedDNA would otherwise
  // add an entry of its own. Its leading 0 belongs to level 0 and is never priced here.
  line.SecondSubCurrency = {fixed(CurrencyType::PinkDNA, 0, 2, {0, 3, 9}), fixed(CurrencyType::RedDNA, 0, 100, {4})};
  p.Init(engine);
  EXPECT_EQ(line.GetNextLevelCost().CostByValues,
            (std::vector<Transaction>{{CurrencyType::TestTube, 20}, {CurrencyType::PinkDNA, 3}}));
  line.Upgrade(engine);  // level 2 priced: GreenDNA n = 1 gives 5; PinkDNA n = 2 gives 9
  EXPECT_EQ(line.GetNextLevelCost().CostByValues,
            (std::vector<Transaction>{{CurrencyType::TestTube, 40}, {CurrencyType::GreenDNA, 5}, {CurrencyType::PinkDNA, 9}}));
  // GreenDNA is now at n = 2 and gives 5 * 2 = 10. RedDNA has a single value and is asked for
  // index 3, so it falls back to 1.
  line.Upgrade(engine);  // level 3: PinkDNA is out of range, RedDNA past its list costs 1
  EXPECT_EQ(line.GetNextLevelCost().CostByValues,
            (std::vector<Transaction>{{CurrencyType::TestTube, 60}, {CurrencyType::GreenDNA, 10}, {CurrencyType::RedDNA, 1}}));
}

TEST_F(PlayerPropertyTest, RestartWithASavedValueLoadsEveryLinesLevel) {
  // The mended start: a property that already has a saved value still loads its lines' levels.
  MemoryKeyValueStore saved;
  {
    // This engine and its assets are gone at the end of the block, so the second run can learn the
    // level from the store alone.
    Engine first;
    first.SetStore(&saved);
    PlayerProperty& p = AddProperty(first, "Damage", 10.0f);
    PropertyChild& line = AddLine(first, p, "DamageUp", 2.0f);
    p.Init(first);
    for (int i = 0; i < 3; ++i) line.Upgrade(first);
    ASSERT_FLOAT_EQ(p.PropertyValue, 16.0f);
  }
  Engine second;
  second.SetStore(&saved);
  PlayerProperty& p = AddProperty(second, "Damage", 10.0f);
  PropertyChild& line = AddLine(second, p, "DamageUp", 2.0f);
  p.Init(second);
  EXPECT_EQ(line.GetLevel(), 3);
  EXPECT_FLOAT_EQ(p.PropertyValue, 16.0f);
  // The price is recomputed from the loaded level as well: level 4 costs 20 * 4 = 80.
  EXPECT_EQ(line.GetNextLevelCost().CostByValues, (std::vector<Transaction>{{CurrencyType::Brain, 80}}));
}

TEST_F(PlayerPropertyTest, ADamagedSavedLevelKeepsTheLineWhereItWas) {
  PlayerProperty& p = AddProperty(engine, "Damage", 10.0f);
  PropertyChild& line = AddLine(engine, p, "DamageUp", 2.0f);
  // A negative level cannot come from play. It is refused with a warning that names the key, and
  // the line stays at the 0 it was built with.
  store.SetInt("DamageUp", -4);
  LogCapture log;
  p.Init(engine);
  EXPECT_EQ(line.GetLevel(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'DamageUp'"));
  EXPECT_FLOAT_EQ(p.PropertyValue, 10.0f);
}

// SetScales matches records to lines by Key. A record without a line is passed over silently,
// while a line without a record is named in a warning and left alone.
TEST_F(PlayerPropertyTest, RemoteUpgradeDataReplacesFormulasOfMatchingLinesOnly) {
  PlayerProperty& p = AddProperty(engine, "Damage", 10.0f);
  PropertyChild& listed = AddLine(engine, p, "DamageUp", 1.0f);
  PropertyChild& missing = AddLine(engine, p, "DamageMore", 1.0f);
  // The property is not initialised in this test, so level 2 can reach the line only through
  // SetScales.
  store.SetInt("DamageUp", 2);
  // The record sets upgradeType to 2 and MainCurrency to 0. The resulting price is in Crystal,
  // which shows that upgradeType decides the currency.
  Json doc = Json::parse(R"({"UpgradeableParts": [
    {"Key": "Nobody", "MaxUpgradeLevel": 1},
    {"Key": "DamageUp", "MaxUpgradeLevel": 7, "upgradeType": 2,
     "CostValue": {"C_coef": 1, "I_coef": 1, "R_coef": 0, "K_coef": 1e9, "MainCurrency": 0},
     "IncrementFormulaValue": {"C_coef": 3, "I_coef": 1, "IsEmpty": false},
     "IncrementFormulaValueV2": {"IsEmpty": true}, "IncrementFormulaValueV3": {"IsEmpty": true},
     "FirstSubCurrency": [], "SecondSubCurrency": []}]})");
  PropertyValuesData data;
  ASSERT_TRUE(ParseRemoteUpgrades(doc, "Upgrades", data));
  LogCapture log;
  data.SetScales(engine, engine.Assets().LoadAll<PropertyChild>("Player"));
  EXPECT_EQ(listed.MaxUpgradeLevel, 7);
  EXPECT_EQ(listed.upgradeType, CurrencyType::Crystal);
  EXPECT_EQ(listed.GetLevel(), 2) << "the record is applied, then the saved level loaded";
  // The new formula at the saved level gives 3 * 2 = 6.
  EXPECT_FLOAT_EQ(listed.GetCurrentValue(), 6.0f);
  // Cost coefficient 1 gives about 2 * n, so level 3 costs 6 where the authored curve would ask
  // 60.
  EXPECT_EQ(listed.GetNextLevelCost().CostByValues, (std::vector<Transaction>{{CurrencyType::Crystal, 6}}));
  EXPECT_EQ(missing.MaxUpgradeLevel, 100) << "a line without a record keeps its authored data";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "DamageMore doesnot exist in RemoteConfig"));
  EXPECT_FALSE(log.Contains("Nobody"));
  // The base of 10 plus 6 from the listed line; the other line is at level 0 and adds nothing.
  EXPECT_FLOAT_EQ(p.PropertyValue, 16.0f) << "the parent is recomputed";
}

// An empty list means there is no remote data, not that every line is missing from it: no warning
// is logged, no level is loaded and no base value changes.
TEST_F(PlayerPropertyTest, EmptyRemoteListsLeaveEveryAssetAsAuthored) {
  PlayerProperty& p = AddProperty(engine, "Damage", 10.0f);
  PropertyChild& line = AddLine(engine, p, "DamageUp");
  LogCapture log;
  PropertyValuesData{}.SetScales(engine, {&line});
  PlayerPropertyBaseValues{}.SetScales({&p});
  EXPECT_FALSE(store.HasKey("DamageUp")) << "no level was loaded";
  EXPECT_EQ(p.BaseValue, 10.0f);
  EXPECT_TRUE(log.Lines().empty());
}

// Applying remote base values changes BaseValue alone. PropertyValue keeps its old number until
// something recomputes it, here an upgrade that gives 40 + 1 = 41.
TEST_F(PlayerPropertyTest, RemoteBaseValuesWaitForTheNextRecomputation) {
  PlayerProperty& p = AddProperty(engine, "Damage", 10.0f);
  PlayerProperty& other = AddProperty(engine, "Speed", 3.0f);
  PropertyChild& line = AddLine(engine, p, "DamageUp");
  p.Init(engine);
  PlayerPropertyBaseValues remote;
  ASSERT_TRUE(ParseRemoteBaseValues(Json::parse(R"({"BaseProperties": [{"Name": "Damage", "BaseValue": 40}]})"),
                                    "UpgradeBaseValues", remote));
  remote.SetScales(engine.Assets().LoadAll<PlayerProperty>("Player"));
  EXPECT_EQ(p.BaseValue, 40.0f);
  EXPECT_EQ(p.PropertyValue, 10.0f);
  // A property the document does not list keeps its authored base.
  EXPECT_EQ(other.BaseValue, 3.0f);
  line.Upgrade(engine);
  EXPECT_FLOAT_EQ(p.PropertyValue, 41.0f);
}

// A document is taken as a whole or not at all. On failure the parser returns false and the
// caller's earlier data stays as it was.
TEST_F(PlayerPropertyTest, DamagedRemoteDocumentsAreRefusedWhole) {
  PropertyValuesData data;
  data.UpgradeableParts.emplace_back();
  // A marker record: if a parser cleared or part-filled the list before finding the error, this
  // key would be lost.
  data.UpgradeableParts[0].Key = "Kept";
  LogCapture log;
  // In turn: an array at the top, a numeric key, a fraction where a whole number belongs, and text
  // for a coefficient. The last two carry a valid Key, so an error deeper in a record must still
  // reject it.
  for (const char* text : {R"([1, 2])", R"({"UpgradeableParts": [{"Key": 5}]})",
                           R"({"UpgradeableParts": [{"Key": "A", "MaxUpgradeLevel": 1.5}]})",
                           R"({"UpgradeableParts": [{"Key": "A", "CostValue": {"C_coef": "x"}}]})"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseRemoteUpgrades(Json::parse(text), "Upgrades", data));
    // An assertion, because the next line indexes the list.
    ASSERT_EQ(data.UpgradeableParts.size(), 1u);
    EXPECT_EQ(data.UpgradeableParts[0].Key, "Kept");
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Upgrades'"));
}

TEST_F(PlayerPropertyTest, BlackMarketLinesShowTheirOwnBonusAndStopAtTheirCap) {
  PlayerProperty& p = AddProperty(engine, "Damage", 10.0f);
  auto& line = AddLine<BlackMarketPropertyChild>(engine, p, "BlackDamage", 2.0f);
  // A second limit beside MaxUpgradeLevel, which AddLine sets to 100. Whichever is lower stops the
  // line: 2 here, then 3 once the cap is raised to 10.
  line.MaxLevel = 2;
  p.Init(engine);
  for (int i = 0; i < 5; ++i) line.Upgrade(engine);
  EXPECT_EQ(line.GetLevel(), 2);
  // Unlike a plain line, which shows its level plus one, this one shows the level as it is.
  EXPECT_EQ(line.GetLevelForUI(), 2);
  // The line's own bonus of 2 * 2, without the base of 10 that a plain line would include.
  EXPECT_FLOAT_EQ(line.UIValue(true), 4.0f);
  // The bonus of level 3, computed even though the cap forbids buying it.
  EXPECT_FLOAT_EQ(line.FutureAdditive(), 6.0f);
  EXPECT_FLOAT_EQ(p.PropertyValue, 14.0f);
  line.MaxLevel = 10;
  line.MaxUpgradeLevel = 3;
  for (int i = 0; i < 5; ++i) line.Upgrade(engine);
  EXPECT_EQ(line.GetLevel(), 3) << "its own maximum still holds under the cap";
}

TEST_F(PlayerPropertyTest, ThePlayerSetInitialisesThirteenSlotsAndTruncatesWholeGetters) {
  PlayerDataClassInGame set;
  std::vector<PlayerProperty*> made;
  auto slot = [&](AssetRef<PlayerProperty>& ref, const std::string& name, float base) {
    ref.asset = &AddProperty(engine, name, base);
    // Overwrites the value AddProperty copied from the base. A slot that Init reaches goes back to
    // its base, and one it skips keeps -1.
    ref->PropertyValue = -1.0f;
    made.push_back(ref.asset);
  };
  slot(set.Damage, "Damage", 1.5f);
  slot(set.TentaclesAmount, "TentaclesAmount", 3.9f);
  slot(set.Armor, "Armor", -2.7f);
  slot(set.CritChance, "CritChance", 9.0f);
  slot(set.SlowEnemy, "SlowEnemy", 4.0f);
  set.Init(engine);
  EXPECT_EQ(set.GetDamage(), 1.5f);
  EXPECT_EQ(set.GetAmountOfTentacles(), 3);
  // Truncation goes toward zero, so -2.7 becomes -2 where rounding down would give -3.
  EXPECT_EQ(set.GetArmor(), -2);
  EXPECT_EQ(set.GetCritChance(), -1) << "not initialised by the set";
  EXPECT_EQ(set.SlowEnemy->PropertyValue, -1.0f);
  EXPECT_EQ(set.GetSpeed(), 0.0f) << "an empty slot reads 0";
}

TEST(FormatStatValue, WholeAndTwoDecimalForms) {
  struct Case {
    float value;
    TypeOfValue type;
    const char* text;
  };
  // The less obvious rows: -0.5 must not print as "-0". 2.125 and 2.375 are exact in binary, so
  // they are true ties and go to the even digit, 2.12 and 2.38. Trailing zeros are dropped, which
  // turns 18.00 into "18" and 0.004 into "0".
  for (const Case& c : std::vector<Case>{{7.9f, TypeOfValue::Int, "7"},
                                         {-7.9f, TypeOfValue::Int, "-7"},
                                         {-0.5f, TypeOfValue::Int, "0"},
                                         {2.125f, TypeOfValue::Float, "2.12"},
                                         {2.375f, TypeOfValue::Float, "2.38"},
                                         {2.1f, TypeOfValue::Float, "2.1"},
                                         {18.0f, TypeOfValue::Float, "18"},
                                         {0.004f, TypeOfValue::Float, "0"},
                                         {1234.567f, TypeOfValue::Float, "1234.57"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatStatValue(c.value, c.type), c.text);
  }
}

}  // namespace
}  // namespace gloop
