/*
 * Tests the remote configuration step from a fetched document down to the numbers on upgrade
 * lines, player properties and other subsystems' appliers. Most tests swap in a service that
 * answers from memory, call Begin on the loader with a callback and run the engine past the step's
 * wait. The last two use a real HTTP client against a loopback server, one for the cache across
 * two runs and one for a time-out under the loading manager. Across these cases the step reports
 * success, whether or not the answer could be used.
 */
#include "game/boot/remote/RemoteConfigLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/boot/BootScene.h"
#include "game/boot/FakeStep.h"
#include "game/boot/LoadingManager.h"
#include "game/boot/remote/RemoteConfigManager.h"
#include "game/core/RemoteRecords.h"
#include "game/progression/ProgressionFixture.h"
#include "platform/desktop/CurlHttpClient.h"
#include "services/OutsideServices.h"
#include "services/remote/RemoteConfigHost.h"
#include "services/remote/RemoteConfigService.h"
#include "support/Pump.h"
#include "support/ScriptedHttpServer.h"

namespace gloop {
namespace {

using testing::AddLine;
using testing::AddProperty;
using testing_support::FakeStep;
using testing_support::PumpUntil;
using testing_support::ScriptedHttpServer;

// Answers from memory, at once, with the origin and documents a test chooses.
class FakeRemoteConfig final : public IRemoteConfigService {
 public:
  Json configs = Json::object();
  ConfigOrigin answer = ConfigOrigin::Remote;
  std::string environment;
  int fetches = 0;

  void SetEnvironmentID(const std::string& id) override { environment = id; }
  // Completion is raised from inside the call, so a listener has to be subscribed before it
  // fetches.
  void FetchConfigs(const Json&, const Json&) override {
    ++fetches;
    FetchCompleted.Raise(answer);
  }
  std::string GetJson(const std::string& key, const std::string& defaultValue) const override {
    auto it = configs.find(key);
    if (it == configs.end()) return defaultValue;
    // Text is handed over bare and other values as their JSON dump, so a damaged text such as
    // {oops reaches the reader unchanged, without added quotes.
    return it->is_string() ? it->get<std::string>() : it->dump();
  }
  ConfigOrigin Origin() const override { return answer; }
  bool IsFetching() const override { return false; }
  void Poll() override {}
};

// A retune of the line "DamageUp": a steeper bonus, a lower cap, paid in crystals.
const Json kRetune = Json::parse(R"({
  "Upgrades": {"UpgradeableParts": [{"Key": "DamageUp", "MaxUpgradeLevel": 7, "upgradeType": 2,
               "IncrementFormulaValue": {"C_coef": 3, "I_coef": 1, "IsEmpty": false}}]},
  "UpgradeBaseValues": {"BaseProperties": [{"Name": "Damage", "BaseValue": 40}, {"Name": "Nobody", "BaseValue": 1}]},
  "Enemies": {"enemyTypes": [{"Key": "Guard", "Speed": 9}]},
  "TimedRewards": [{"currencyType": 2, "levelRequirement": 3}]})");

// Gives each test one property of base value 10 with two upgrade lines, and a loader whose reports
// are collected without a loading manager.
class RemoteConfigLoaderTest : public ::testing::Test {
 protected:
  RemoteConfigLoaderTest() {
    Log::SetStderr(false);
    auto fake = std::make_unique<FakeRemoteConfig>();
    service = fake.get();
    // Ownership passes to the host here; the plain pointer taken just before stays usable for
    // steering the fake.
    engine.Service<RemoteConfigHost>().SetService(std::move(fake));
    loader = engine.GetScene().CreateObject("Boot").AddComponent<RemoteConfigLoader>();
  }
  ~RemoteConfigLoaderTest() override { Log::SetStderr(true); }

  // Runs the step for `seconds` of game time; the reports it made.
  std::vector<bool> Run(double seconds = 1.0) {
    // The callback adds to the fixture's list, so a second run on the same fixture would return
    // the earlier reports as well.
    loader->Begin([this](bool ok) { reports.push_back(ok); });
    engine.RunFor(seconds);
    return reports;
  }

  // Has to be declared before the property and the lines below, because members are initialized in
  // order of declaration and theirs use the engine.
  Engine engine;
  FakeRemoteConfig* service = nullptr;
  RemoteConfigLoader* loader = nullptr;
  std::vector<bool> reports;
  PlayerProperty& damage = AddProperty(engine, "Damage", 10.0f);
  PropertyChild& damageUp = AddLine(engine, damage, "DamageUp", 1.0f);
  PropertyChild& damageMore = AddLine(engine, damage, "DamageMore", 1.0f);
};

// The document changes DamageUp and leaves out DamageMore, so one run shows both a retuned line
// and an untouched one.
TEST_F(RemoteConfigLoaderTest, ANetworkAnswerRetunesLinesThenEnemiesThenBaseValues) {
  service->configs = kRetune;
  // A level saved by an earlier session, stored under the line's key. It must be in the store
  // before the run for the loader to pick it up.
  engine.Store().SetInt("DamageUp", 2);
  std::vector<std::string> order;
  // The applier stands in for the enemy subsystem. Its apply callback looks at the line and the
  // property while the loader is still working, which catches an order that the final values could
  // not show.
  engine.Service<RemoteConfigManager>().RegisterApplier(kRemoteEnemiesKey, {
      .read = [&](const std::string& text) { order.push_back("read " + Json::parse(text)["enemyTypes"][0]["Key"].get<std::string>()); },
      .apply = [&] {
        order.push_back("apply");
        EXPECT_EQ(damageUp.MaxUpgradeLevel, 7) << "the upgrade lines come first";
        EXPECT_EQ(damage.BaseValue, 10.0f) << "the base values come after the enemy kinds";
      },
  });
  LogCapture log;
  loader->Begin([this](bool ok) { reports.push_back(ok); });
  engine.RunFor(0.45);
  EXPECT_TRUE(reports.empty()) << "the step waits half a second before it fetches";
  // 0.45 s and 0.2 s add up to 0.65 s, past the half-second wait; the fake answers at once, so the
  // report follows within this run.
  engine.RunFor(0.2);

  EXPECT_EQ(reports, std::vector<bool>{true});
  // The text is read before the apply turn, and each happens once.
  EXPECT_EQ(order, (std::vector<std::string>{"read Guard", "apply"}));
  EXPECT_EQ(service->environment, engine.Service<OutsideServices>().Settings().remoteConfig.productionEnvironment);
  EXPECT_EQ(damageUp.MaxUpgradeLevel, 7);
  // The document gives the currency as the number 2, which is the crystal currency.
  EXPECT_EQ(damageUp.upgradeType, CurrencyType::Crystal);
  EXPECT_EQ(damageUp.GetLevel(), 2) << "the saved level is loaded over the new formula";
  // The saved level 2 under the retuned C_coef of 3 gives 6; the coefficient the line was authored
  // with was 1.
  EXPECT_FLOAT_EQ(damageUp.GetCurrentValue(), 6.0f);
  EXPECT_FLOAT_EQ(damageUp.CostValue.C_coef, 10.0f) << "fields the record leaves out keep their authored numbers";
  EXPECT_EQ(damageMore.MaxUpgradeLevel, 100);
  // A line without a record keeps its cap of 100 but leaves a warning, so a mistyped key can be
  // found in the log.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "DamageMore doesnot exist in RemoteConfig"));
  EXPECT_EQ(damage.BaseValue, 40.0f);
  EXPECT_FALSE(log.Contains("Nobody")) << "a base value for no property is ignored";
  // The loader does not apply the timed rewards itself; the manager keeps the parsed document for
  // whoever asks for it by key.
  EXPECT_EQ(engine.Service<RemoteConfigManager>().RemoteDocument(kRemoteTimedRewardsKey)[0]["levelRequirement"], 3);
}

TEST_F(RemoteConfigLoaderTest, TheDevelopmentBuildFetchesTheDevelopmentEnvironment) {
  // Must be set before the run, since the environment is handed to the service ahead of the fetch.
  RemoteConfigLoader::isProduction(engine) = false;
  Run();
  EXPECT_EQ(service->environment, engine.Service<OutsideServices>().Settings().remoteConfig.developmentEnvironment);
}

TEST_F(RemoteConfigLoaderTest, CachedAndDefaultAnswersLeaveTheAuthoredNumbers) {
  for (ConfigOrigin origin : {ConfigOrigin::Cached, ConfigOrigin::Default}) {
    SCOPED_TRACE(std::string(ConfigOriginName(origin)));
    Engine fresh;
    Log::SetStderr(false);
    auto fake = std::make_unique<FakeRemoteConfig>();
    // The fake carries the full retune even here, so unchanged numbers prove that the origin of
    // the answer decides, not a lack of documents.
    fake->configs = kRetune;
    fake->answer = origin;
    fresh.Service<RemoteConfigHost>().SetService(std::move(fake));
    fresh.Service<BootSettings>().dataRoot = "/nonexistent";  // no shipped default documents either
    PlayerProperty& p = AddProperty(fresh, "Damage", 10.0f);
    PropertyChild& line = AddLine(fresh, p, "DamageUp", 1.0f);
    int reads = 0, applies = 0;
    // Reads and applies are counted apart because they differ here: there is no remote text to
    // read, yet the apply turn still comes.
    fresh.Service<RemoteConfigManager>().RegisterApplier(kRemoteEnemiesKey, {.read = [&](const std::string&) { ++reads; },
                                                                            .apply = [&] { ++applies; }});
    std::vector<bool> got;
    fresh.GetScene().CreateObject("Boot").AddComponent<RemoteConfigLoader>()->Begin([&](bool ok) { got.push_back(ok); });
    fresh.RunFor(1.0);

    EXPECT_EQ(got, std::vector<bool>{true}) << "no network is no failure";
    EXPECT_EQ(line.MaxUpgradeLevel, 100);
    EXPECT_FALSE(fresh.Store().HasKey("DamageUp")) << "with nothing to apply no level is loaded";
    EXPECT_EQ(p.BaseValue, 10.0f);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(applies, 1) << "the enemy kinds still get their (empty) turn";
    EXPECT_TRUE(fresh.Service<RemoteConfigManager>().RemoteDocument(kRemoteTimedRewardsKey).empty());
    // The origin is recorded although nothing was applied, so others can tell a cached answer from
    // a default one.
    EXPECT_EQ(fresh.Service<RemoteConfigManager>().LastOrigin(), origin);
  }
}

TEST_F(RemoteConfigLoaderTest, DamagedValuesAreRefusedOneByOneAndTheRestIsApplied) {
  // Gives the line an authored list, so that the refused remote list has something to leave in
  // place.
  damageUp.FirstSubCurrency = {{.Type = CurrencyType::Crystal, .FromLevel = 1, .ToLevel = 9, .isEmptyFormula = true, .values = {5, 6}}};
  service->configs = Json::parse(R"({
    "Upgrades": {"UpgradeableParts": [
      {"Key": "DamageUp", "MaxUpgradeLevel": 7, "upgradeType": 42,
       "CostValue": {"C_coef": -5, "I_coef": 2},
       "IncrementFormulaValue": {"C_coef": "three", "I_coef": 2},
       "FirstSubCurrency": [{"Type": 1, "values": [3, -4]}]},
      {"MaxUpgradeLevel": 1},
      "not a record"]},
    "UpgradeBaseValues": {"BaseProperties": [{"Name": "Damage", "BaseValue": -1}]},
    "Enemies": "{oops",
    "TimedRewards": [{"currencyType": 2, "k": -1, "i": 2.5}, -3]})");
  // The reader copies the text without parsing it. The apply callback is left empty, which the
  // manager has to accept.
  std::string enemiesText;
  engine.Service<RemoteConfigManager>().RegisterApplier(kRemoteEnemiesKey, {.read = [&](const std::string& text) { enemiesText = text; }, .apply = {}});
  LogCapture log;
  EXPECT_EQ(Run(), std::vector<bool>{true}) << "outside input never stops the boot";

  // The cap stands in the same record as the refused fields, so a bad field does not discard its
  // record.
  EXPECT_EQ(damageUp.MaxUpgradeLevel, 7);
  EXPECT_FLOAT_EQ(damageUp.CostValue.I_coef, 2.0f);
  // I_coef is taken although C_coef beside it is text where a number belongs: formulas are checked
  // field by field as well.
  EXPECT_FLOAT_EQ(damageUp.IncrementFormulaValue.I_coef, 2.0f);
  // 42 is not a currency, so the line keeps the one it was authored with.
  EXPECT_EQ(damageUp.upgradeType, CurrencyType::Brain);
  EXPECT_FLOAT_EQ(damageUp.CostValue.C_coef, 10.0f);
  EXPECT_FLOAT_EQ(damageUp.IncrementFormulaValue.C_coef, 1.0f);
  ASSERT_EQ(damageUp.FirstSubCurrency.size(), 1u);
  EXPECT_EQ(damageUp.FirstSubCurrency[0].values, (std::vector<uint64_t>{5, 6})) << "a list with a bad item stays whole";
  EXPECT_EQ(damage.BaseValue, 10.0f);
  EXPECT_EQ(enemiesText, "{oops") << "the enemy kinds read their own text, damaged or not";
  // A warning names the record by its key when it has one and by its place in the list otherwise:
  // record 1 lacks a key, and record 2 is a plain string.
  for (const char* warning : {"Upgrades 'DamageUp'.upgradeType", "Upgrades 'DamageUp'.CostValue.C_coef",
                              "Upgrades 'DamageUp'.IncrementFormulaValue.C_coef", "Upgrades 'DamageUp'.FirstSubCurrency",
                              "Upgrades[1]", "Upgrades[2]", "UpgradeBaseValues 'Damage'.BaseValue",
                              "TimedRewards[0].k", "TimedRewards[1]"}) {
    SCOPED_TRACE(warning);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, warning));
  }
  const Json& rewards = engine.Service<RemoteConfigManager>().RemoteDocument(kRemoteTimedRewardsKey);
  // The negative k is taken out of the first reward while its 2.5 stays, and the bare -3 is
  // dropped as a whole.
  EXPECT_EQ(rewards, Json::parse(R"([{"currencyType": 2, "i": 2.5}])"));
}

TEST_F(RemoteConfigLoaderTest, ATextValueHoldingADeeplyNestedDocumentIsRefusedNamingItsKey) {
  // 50000 levels of brackets lie far beyond the limit of 64 named in the warning below. The
  // brackets are balanced, so depth is the one thing wrong with the text.
  std::string deep = std::string(50000, '[') + std::string(50000, ']');
  // The nested document travels as a text value, so it is parsed on its own, apart from the
  // document around it.
  service->configs = {{"TimedRewards", deep}, {"UpgradeBaseValues", kRetune["UpgradeBaseValues"]}};
  LogCapture log;
  EXPECT_EQ(Run(), std::vector<bool>{true});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote configuration 'TimedRewards' is not valid JSON (nested deeper than 64 levels)"));
  EXPECT_TRUE(engine.Service<RemoteConfigManager>().RemoteDocument(kRemoteTimedRewardsKey).empty()) << "the authored rewards serve";
  EXPECT_EQ(damage.BaseValue, 40.0f) << "the other keys are still applied";
}

TEST_F(RemoteConfigLoaderTest, AnUnusableUpgradesDocumentKeepsEveryLineAsAuthored) {
  Json oversized = Json::object({{"UpgradeableParts", Json::array()}});
  // The loop runs up to and including the limit, which makes the list one record too long. Each
  // record is valid by itself and would set the cap to 1.
  for (size_t i = 0; i <= kMaxRemoteListLength; ++i) oversized["UpgradeableParts"].push_back({{"Key", "DamageUp"}, {"MaxUpgradeLevel", 1}});
  // Four ways to be unusable: text cut off in the middle, a list at the top, a number where the
  // list belongs, and the overlong list.
  for (const Json& upgrades : {Json("{\"UpgradeableParts\": ["), Json::parse("[1, 2]"), Json::parse(R"({"UpgradeableParts": 5})"), oversized}) {
    // The trace is cut to 60 characters because the overlong document would flood a failure
    // message.
    SCOPED_TRACE(upgrades.dump().substr(0, 60));
    Engine fresh;
    Log::SetStderr(false);
    auto fake = std::make_unique<FakeRemoteConfig>();
    fake->configs = {{"Upgrades", upgrades}, {"UpgradeBaseValues", kRetune["UpgradeBaseValues"]}};
    fresh.Service<RemoteConfigHost>().SetService(std::move(fake));
    fresh.Service<BootSettings>().dataRoot = "/nonexistent";  // no shipped default documents either
    PlayerProperty& p = AddProperty(fresh, "Damage", 10.0f);
    PropertyChild& line = AddLine(fresh, p, "DamageUp", 1.0f);
    LogCapture log;
    std::vector<bool> got;
    fresh.GetScene().CreateObject("Boot").AddComponent<RemoteConfigLoader>()->Begin([&](bool ok) { got.push_back(ok); });
    fresh.RunFor(1.0);
    EXPECT_EQ(got, std::vector<bool>{true});
    // For the overlong list, 100 also shows that it is refused as a whole: applying just its first
    // records would have left a cap of 1.
    EXPECT_EQ(line.MaxUpgradeLevel, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Upgrades"));
    EXPECT_EQ(p.BaseValue, 40.0f) << "the other keys are still applied";
  }
}

// The whole way: a configuration server on loopback, the HTTP client, the cache, two runs.
TEST(RemoteConfigEndToEndTest, ALoopbackServerRetunesAnUpgradeLineAndTheNextRunFallsBackToTheCache) {
  Log::SetStderr(false);
  TempFolder folder{"gloop-remote"};
  ScriptedHttpServer server({.body = kRetune.dump()});
  // Both runs go through this with their own engine but the same data folder, which is how the
  // second one finds the answer stored by the first.
  auto runBoot = [&](Engine& engine) {
    engine.SetPersistentDataPath(folder.path);
    OutsideServices& outside = engine.Service<OutsideServices>();
    outside.Settings().remoteConfig.url = server.Url("/config/{environment}.json");
    outside.SetHttp(MakeOwned<CurlHttpClient>());
    PlayerProperty& p = AddProperty(engine, "Damage", 10.0f);
    PropertyChild& line = AddLine(engine, p, "DamageUp", 1.0f);
    std::vector<bool> got;
    engine.GetScene().CreateObject("Boot").AddComponent<RemoteConfigLoader>()->Begin([&](bool ok) { got.push_back(ok); });
    // The answer comes over a real socket, so frames are pumped until the step reports instead of
    // for a fixed game time.
    EXPECT_TRUE(PumpUntil([&] { return !got.empty(); }, [&] { engine.Frame(1.0 / 60.0); }));
    EXPECT_EQ(got, std::vector<bool>{true});
    return std::pair{line.MaxUpgradeLevel, p.BaseValue};
  };

  Engine first;
  EXPECT_EQ(runBoot(first), std::pair(7, 40.0f));
  EXPECT_EQ(first.Service<RemoteConfigManager>().LastOrigin(), ConfigOrigin::Remote);
  const std::string& production = first.Service<OutsideServices>().Settings().remoteConfig.productionEnvironment;
  // One request in total, with the placeholder in the address replaced by the production
  // environment.
  EXPECT_EQ(server.Targets(), std::vector<std::string>{"/config/" + production + ".json"});

  // The server stays reachable but answers with an error, so the second run has to treat a failed
  // status like a missing answer.
  server.SetAnswer({.status = 500});
  Engine second;
  EXPECT_EQ(runBoot(second), std::pair(100, 10.0f)) << "a cached answer is not applied";
  EXPECT_EQ(second.Service<RemoteConfigManager>().LastOrigin(), ConfigOrigin::Cached);
  Log::SetStderr(true);
}

// A server that never answers must not hold the boot: after the time-out the step reports success
// with the authored numbers and the loading screen moves on to the next step.
TEST(RemoteConfigPipelineTest, ASilentServerTimesOutAndTheLoadingScreenGoesOn) {
  Log::SetStderr(false);
  ScriptedHttpServer server({.body = kRetune.dump(), .hold = true});
  CurlHttpClient http;
  // A clock moved by hand for the time-out. It and the HTTP client are declared before the engine,
  // which owns the service that refers to them, so both outlive it.
  double now = 0.0;
  Engine engine;
  RemoteConfigSettings settings;
  settings.url = server.Url();
  settings.timeoutSeconds = 5.0;
  auto service = std::make_unique<RemoteConfigService>(
      RemoteConfigServiceDef{.settings = settings, .http = &http, .cacheFile = "", .maxAnswerBytes = size_t{1} << 20, .monotonicSeconds = [&] { return now; }});
  // The reference is taken before ownership moves to the host, so the test can still ask the
  // service for its state.
  RemoteConfigService& remote = *service;
  engine.Service<RemoteConfigHost>().SetService(std::move(service));
  PlayerProperty& p = AddProperty(engine, "Damage", 10.0f);
  PropertyChild& line = AddLine(engine, p, "DamageUp", 1.0f);

  GameObject& boot = engine.GetScene().CreateObject("Boot");
  LoadingManager* manager = boot.AddComponent<LoadingManager>();
  boot.AddComponent<RemoteConfigLoader>();
  FakeStep* next = boot.AddComponent<FakeStep>();
  // Puts the marker behind the configuration step, so its load count tells whether the list has
  // moved on.
  next->priority = 15;
  LogCapture log;
  // Waits until the request has really arrived; moving the clock earlier would not test a fetch
  // that is under way.
  ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 1; }, [&] { engine.Frame(0.02); }));
  EXPECT_EQ(manager->Description(), "Fetching new Game Data...");
  // A second of game time does not touch the service's own clock, so the fetch cannot time out
  // here.
  engine.RunFor(1.0);
  EXPECT_EQ(next->loads, 0) << "the step waits for the answer";

  // 5.5 s is past the limit of 5 s, and the single frame after it is enough for the step to notice
  // and report.
  now += 5.5;
  engine.Frame(0.02);
  EXPECT_FALSE(remote.IsFetching());
  EXPECT_EQ(remote.Origin(), ConfigOrigin::Default);
  EXPECT_EQ(next->loads, 1);
  EXPECT_FALSE(manager->IsHeld());
  EXPECT_EQ(line.MaxUpgradeLevel, 100);
  EXPECT_TRUE(log.Contains("Loaded component"));
  server.Release();
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
