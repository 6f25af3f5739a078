/*
 * Checks how lists of enemy records, built in memory or read from JSON text, overwrite the numbers
 * of enemy kinds held in the asset database. Records pair with kinds by `Key`, and both SetScales
 * and ApplyRemoteEnemies return how many kinds were tuned. Kinds are changed in place, so the
 * references `scientist` and `football` show the result at once. Rejected input has to leave the
 * earlier numbers standing, whether a field, a record or the whole document is refused.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/Transform.h"
#include "game/enemies/EnemyTypesValues.h"
#include "game/enemies/EnemyFixture.h"

namespace gloop {
namespace {

using testing_support::EnemyFixture;
using testing_support::KindDef;

class EnemyTypesValuesTest : public EnemyFixture {
 protected:
  // The base fixture is complete by now, so the kinds can be added in the initialiser list. Their
  // speeds differ, 3 and 4, so a mix-up between the kinds would show.
  EnemyTypesValuesTest()
      : scientist(AddKind({.key = "Scientist", .speed = 3.0f})), football(AddKind({.key = "FootballMan", .speed = 4.0f})) {}

  std::vector<EnemySO*> Kinds() { return engine.Assets().LoadAll<EnemySO>("Enemies"); }

  EnemySO& scientist;
  EnemySO& football;
};

TEST_F(EnemyTypesValuesTest, RecordsReplaceEveryNumberOfTheirKindButKeyAndTemplate) {
  EnemyTypesValues values;
  EnemyTypeData record;
  record.Key = "Scientist";
  record.Damage = 1;
  record.Speed = 2;
  record.MaxHealth = 3;
  record.ExpGain = 4;
  record.Weight = 5;
  record.CountEnemies = 6;
  record.SpawnTime = 7;
  record.ExpiringAll = true;
  record.LazyRunaway = true;
  record.Transactions = {{CurrencyType::GreenDNA, 9}};
  values.enemyTypes.push_back(record);
  // The same record again with a lowercase key and a speed of 99. Were case ignored, this later
  // record could reach the Scientist too.
  record.Key = "scientist";
  record.Speed = 99;
  values.enemyTypes.push_back(record);

  std::vector<EnemySO*> kinds = Kinds();
  EXPECT_EQ(values.SetScales(kinds), 1) << "keys match case-sensitively; FootballMan has no record";
  EXPECT_EQ(scientist.Key, "Scientist");
  EXPECT_EQ(scientist.EnemyTemplate.path, "Enemies/Scientist");
  // Reading the asset back into a record and comparing the dumps checks all dumped fields at once,
  // the key included.
  EnemyTypeData after(scientist);
  EXPECT_EQ(DumpStruct(after), DumpStruct(values.enemyTypes[0]));
  EXPECT_EQ(football.Speed, 4.0f);

  // An empty list tunes nothing and doesn't restore anything either: the speed stays at the 2 set
  // above.
  EnemyTypesValues none;
  EXPECT_EQ(none.SetScales(kinds), 0);
  EXPECT_EQ(scientist.Speed, 2.0f);
}

TEST_F(EnemyTypesValuesTest, MapItemsWritesADocumentThatTunesTheSameKindsBack) {
  EnemyTypesValues out;
  out.MapItems(Kinds());
  ASSERT_EQ(out.enemyTypes.size(), 2u);
  EXPECT_EQ(out.enemyTypes[0].Key, "FootballMan") << "assets come in id order";
  Json text = DumpStruct(out);
  // Index 1 is the Scientist, since "FootballMan" sorts first. The count below is still 2, because
  // the unchanged FootballMan record is applied as well.
  text["enemyTypes"][1]["Speed"] = 8.5;
  EXPECT_EQ(ApplyRemoteEnemies(engine, text.dump()), 2);
  EXPECT_EQ(scientist.Speed, 8.5f);
  EXPECT_EQ(football.Speed, 4.0f);
}

TEST_F(EnemyTypesValuesTest, ADocumentWithoutAKindTunesTheOthersOnly) {
  std::string text = R"({"enemyTypes": [{"Key": "FootballMan", "Damage": 20, "Speed": 6, "MaxHealth": 80,
      "ExpGain": 15, "Weight": 4, "CountEnemies": 5, "SpawnTime": 12, "ExpiringAll": true, "LazyRunaway": false,
      "Transactions": [{"Type": 1, "Value": 3}, {"Type": 2, "Value": 1}]}]})";
  EXPECT_EQ(ApplyRemoteEnemies(engine, text), 1);
  EXPECT_EQ(football.Speed, 6.0f);
  EXPECT_EQ(football.SpawnTime, 12.0f);
  EXPECT_TRUE(football.ExpiringAll);
  EXPECT_EQ(football.Transactions, (std::vector<Transaction>{{CurrencyType::TestTube, 3}, {CurrencyType::Crystal, 1}}));
  EXPECT_EQ(scientist.Speed, 3.0f);
  EXPECT_EQ(scientist.Transactions, (std::vector<Transaction>{{CurrencyType::Brain, 2}}));
}

TEST_F(EnemyTypesValuesTest, BadFieldsKeepTheAuthoredNumbersWithAWarningNamingThem) {
  LogCapture log;
  // Wrong in several ways: a negative, a string, zeros, a huge count, a number for a flag and a
  // null. The record still counts as applied, since fields are judged one by one. The list of
  // transactions is judged as a unit, so the good first item falls with the bad second one.
  std::string text = R"({"enemyTypes": [{"Key": "Scientist", "Damage": -1, "Speed": "fast", "MaxHealth": 0,
      "SpawnTime": 0, "CountEnemies": 1000000, "ExpiringAll": 1, "Weight": null, "ExpGain": 25,
      "Transactions": [{"Type": 2, "Value": 5}, {"Type": 11, "Value": 1}]}]})";
  EXPECT_EQ(ApplyRemoteEnemies(engine, text), 1);
  EXPECT_EQ(scientist.ExpGain, 25.0f) << "the good field of the record is taken";
  EXPECT_EQ(scientist.Damage, 10.0f);
  EXPECT_EQ(scientist.Speed, 3.0f);
  EXPECT_EQ(scientist.MaxHealth, 60.0f);
  EXPECT_EQ(scientist.SpawnTime, 30.0f);
  EXPECT_EQ(scientist.CountEnemies, 1.0f);
  EXPECT_EQ(scientist.Weight, 3.0f);
  EXPECT_FALSE(scientist.ExpiringAll);
  EXPECT_EQ(scientist.Transactions, (std::vector<Transaction>{{CurrencyType::Brain, 2}})) << "a bad item rejects the list";
  for (const char* field : {"Damage", "Speed", "MaxHealth", "SpawnTime", "CountEnemies", "ExpiringAll", "Weight", "Transactions"}) {
    SCOPED_TRACE(field);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Enemies 'Scientist'.") + field));
  }
}

TEST_F(EnemyTypesValuesTest, UnusableDocumentsChangeNothingAndRepeatedKindsKeepTheFirst) {
  LogCapture log;
  // From no text at all to a proper list whose entries are a record without a key and a bare
  // number.
  for (const char* text : {"", "not json", "[1, 2]", R"({"enemyTypes": {"Key": "Scientist"}})", "{}",
                           R"({"enemyTypes": [{"Speed": 9}, 7]})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ApplyRemoteEnemies(engine, text), 0);
    EXPECT_EQ(scientist.Speed, 3.0f);
  }
  std::string many = R"({"enemyTypes": [)";
  // The loop includes the limit itself, so it writes kMaxRemoteEnemyKinds + 1 records, one too
  // many. The comma goes before each record but the first.
  for (size_t n = 0; n <= kMaxRemoteEnemyKinds; ++n) many += std::string(n ? "," : "") + R"({"Key": "Scientist", "Speed": 9})";
  EXPECT_EQ(ApplyRemoteEnemies(engine, many + "]}"), 0) << "an oversized list is refused whole";
  EXPECT_EQ(scientist.Speed, 3.0f);

  // The first record sets the speed to 9; the second is skipped with a warning, so the count is 1
  // rather than 2.
  EXPECT_EQ(ApplyRemoteEnemies(engine, R"({"enemyTypes": [{"Key": "Scientist", "Speed": 9}, {"Key": "Scientist", "Speed": 1}]})"), 1);
  EXPECT_EQ(scientist.Speed, 9.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "listed before"));
}

}  // namespace
}  // namespace gloop
