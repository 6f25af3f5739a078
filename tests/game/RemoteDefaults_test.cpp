/*
 * Compares the game's numbers before and after the remote configuration step, and checks the timed
 * reward list when the server sends it, omits it or is not there at all. The fixture loads the
 * shipped assets into a fresh engine; a test then points OutsideServices at a scripted loopback
 * server, or leaves it alone, and calls Fetch. The step changes the loaded assets in place, so
 * reference values have to be taken before Fetch. LastOrigin tells whether an answer was really
 * used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameTypes.h"
#include "game/ads/rewards/RewardRequirements.h"
#include "game/boot/BootScene.h"
#include "game/boot/remote/RemoteConfigLoader.h"
#include "game/boot/remote/RemoteConfigManager.h"
#include "game/enemies/EnemySO.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"
#include "platform/desktop/CurlHttpClient.h"
#include "services/DeploymentSettings.h"
#include "services/OutsideServices.h"
#include "support/Pump.h"
#include "support/ScriptedHttpServer.h"

namespace gloop {
namespace {

using testing_support::PumpUntil;
using testing_support::ScriptedHttpServer;

const std::string kData = std::string(GLOOP_SOURCE_DIR) + "/data";

std::string Read(const std::string& path) {
  std::string text, error;
  EXPECT_TRUE(ReadFile(path, &text, &error)) << path << ": " << error;
  return text;
}

// What the shipped numbers make of the game: every line's prices and bonuses level by level, every
// kind's numbers and every statistic's base value.
std::string Numbers(Engine& engine) {
  // The result is compared as one string, so both calls must visit the assets in the same order; a
  // number left out here is a number the comparison cannot protect.
  std::ostringstream out;
  for (PropertyChild* line : engine.Assets().LoadAll<PropertyChild>("Player")) {
    out << line->Id << " max " << line->MaxUpgradeLevel << " in " << int(line->upgradeType) << ":";
    // Twelve levels are sampled for every line whatever its MaxUpgradeLevel, so a formula that
    // differs only at higher levels shows up even on a line with a low maximum.
    for (int level = 1; level <= 12; ++level) {
      // The two IsEmpty flags are written beside the increment, so a document that fills in a
      // formula the asset leaves empty is noticed even when the increment itself is equal.
      out << " " << line->CostValue.GetNextUpgradeCost(level, line->upgradeType).CostByValues.at(0).Value << "/"
          << line->IncrementFormulaValue.GetNextUpgradeIncrement(level) << "/" << line->IncrementFormulaValueV2.IsEmpty
          << line->IncrementFormulaValueV3.IsEmpty;
      for (const auto* list : {&line->FirstSubCurrency, &line->SecondSubCurrency})
        for (const TypeCurrencySelect& extra : *list) out << "+" << extra.AddToOrder(level).Value;
    }
    out << "\n";
  }
  for (EnemySO* kind : engine.Assets().LoadAll<EnemySO>("Enemies")) {
    out << kind->Key << " " << kind->Damage << " " << kind->MaxHealth << " " << kind->Speed << " " << kind->ExpGain << " "
        << kind->Weight << " " << kind->CountEnemies << " " << kind->SpawnTime << " " << kind->ExpiringAll << kind->LazyRunaway;
    for (const Transaction& t : kind->Transactions) out << " " << int(t.Type) << "x" << t.Value;
    out << "\n";
  }
  for (PlayerProperty* property : engine.Assets().LoadAll<PlayerProperty>("Player"))
    out << property->Name << " " << property->BaseValue << "\n";
  return out.str();
}

class RemoteDefaultsTest : public ::testing::Test {
 protected:
  RemoteDefaultsTest() {
    Log::SetStderr(false);
    engine.SetPersistentDataPath(folder.path);
    RegisterGameTypes(engine);
    engine.Assets().LoadFolder(kData + "/assets");
    engine.Service<BootSettings>().dataRoot = kData;
  }
  ~RemoteDefaultsTest() override { Log::SetStderr(true); }
  // Runs the remote configuration step against whatever the outside services are set up with.
  void Fetch() {
    // A vector rather than a flag, so a second report during the pumped frames fails the
    // comparison. True is expected without a network too: falling back to the defaults counts as
    // success.
    std::vector<bool> reports;
    engine.GetScene().CreateObject("Boot").AddComponent<RemoteConfigLoader>()->Begin([&](bool ok) { reports.push_back(ok); });
    ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }, [&] { engine.Frame(1.0 / 60.0); }));
    EXPECT_EQ(reports, std::vector<bool>{true});
  }
  std::vector<RewardRequirements> TimedRewards() {
    return ReadRewardRequirements(engine.Service<RemoteConfigManager>().RemoteDocument("TimedRewards"));
  }
  // Declared before the engine and therefore destroyed after it, so the folder outlives whatever
  // the engine still does with its files.
  TempFolder folder{"gloop-remote-defaults"};
  Engine engine;
};

// A server that answers with the game's default documents plays exactly the shipped game: the
// documents were made from the assets and must move with them (tools/remote_defaults.py).
TEST_F(RemoteDefaultsTest, AServerAnsweringWithTheDefaultDocumentsChangesNoNumber) {
  const std::string authored = Numbers(engine);
  // The brace alone has size 1, so the first key gets no comma and each later one does:
  // {"Upgrades": ...,"Enemies": ... and so on.
  std::string body = "{";
  for (const char* key : {"Upgrades", "Enemies", "UpgradeBaseValues", "TimedRewards"})
    body += std::string(body.size() > 1 ? "," : "") + "\"" + key + "\": " + Read(kData + "/remote/" + key + ".json");
  body += "}";
  ScriptedHttpServer server({.body = body});
  OutsideServices& outside = engine.Service<OutsideServices>();
  outside.Settings().remoteConfig.url = server.Url("/config/{environment}.json");
  outside.SetHttp(MakeOwned<CurlHttpClient>());
  // Capturing starts before Fetch, since the warning looked for below would be logged during that
  // step.
  LogCapture log;
  Fetch();
  // A failed fetch would leave the numbers untouched and let the comparison below pass for the
  // wrong reason, so the origin is settled first.
  ASSERT_EQ(engine.Service<RemoteConfigManager>().LastOrigin(), ConfigOrigin::Remote);
  EXPECT_EQ(Numbers(engine), authored);
  // The text is matched as it is spelled in the log message; rewording that message would leave
  // this check passing without testing anything.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "doesnot exist in RemoteConfig")) << "every line has its record";
  EXPECT_EQ(TimedRewards().size(), 6u);
}

// Without a network, or with an answer that carries no "TimedRewards", the timed advert reward still
// has its list: the shipped default, with a reward a fresh player (level 0) can be offered.
void ExpectTheShippedTimedRewards(const std::vector<RewardRequirements>& rewards) {
  // Stops here on a wrong size, because the lines below index the first entry.
  ASSERT_EQ(rewards.size(), 6u);
  EXPECT_EQ(rewards[0].levelRequirement, 0);
  EXPECT_EQ(rewards[0].currencyType, CurrencyType::Brain);
}

TEST_F(RemoteDefaultsTest, WithoutANetworkTheTimedRewardsAreTheShippedDefault) {
  // Neither an address nor an HTTP client has been set up at this point, so the step has only the
  // shipped documents to go by.
  Fetch();
  ASSERT_NE(engine.Service<RemoteConfigManager>().LastOrigin(), ConfigOrigin::Remote);
  ExpectTheShippedTimedRewards(TimedRewards());
}

TEST_F(RemoteDefaultsTest, AnAnswerWithoutTimedRewardsKeepsTheShippedDefault) {
  // A valid answer still counts as Remote with one document in it, so the default has to be chosen
  // document by document and not for the answer as a whole.
  ScriptedHttpServer server({.body = R"({"Enemies": {"enemyTypes": []}})"});
  OutsideServices& outside = engine.Service<OutsideServices>();
  outside.Settings().remoteConfig.url = server.Url("/config/{environment}.json");
  outside.SetHttp(MakeOwned<CurlHttpClient>());
  Fetch();
  ASSERT_EQ(engine.Service<RemoteConfigManager>().LastOrigin(), ConfigOrigin::Remote);
  ExpectTheShippedTimedRewards(TimedRewards());
}

}  // namespace
}  // namespace gloop
