/*
 * Checks how the remote configuration service fetches, caches and falls back, using a real HTTP
 * client against a loopback server. Make builds a service on the fixture's shared client, cache
 * file and hand-moved clock; Fetch starts a request, polls until it ends and returns the origins
 * reported. Because services made in one test share the cache file, building another one stands
 * for the next run of the game. The outcomes are Remote after a good answer, Cached when a fetch
 * fails but a usable cache exists, and Default otherwise. The last test goes through the engine's
 * host instead of polling by hand.
 */
#include "services/remote/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TempFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/desktop/CurlHttpClient.h"
#include "services/OutsideServices.h"
#include "services/remote/RemoteConfigHost.h"
#include "support/Pump.h"
#include "support/ScriptedHttpServer.h"

namespace gloop {
namespace {

using testing_support::PumpUntil;
using testing_support::ScriptedAnswer;
using testing_support::ScriptedHttpServer;

constexpr const char* kProduction = "11111111-2222-4333-8444-555555555555";
constexpr const char* kDevelopment = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee";
// Holds one value as an object and one as a string that itself contains JSON, because GetJson
// treats the two differently.
constexpr const char* kGoodBody = R"({"Upgrades": {"UpgradeableParts": [{"Key": "DamageUp", "MaxUpgradeLevel": 7}]},
                                     "TimedRewards": "[{\"currencyType\": 2}]"})";

class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  RemoteConfigServiceTest() { Log::SetStderr(false); }
  ~RemoteConfigServiceTest() override { Log::SetStderr(true); }
  // The environment is set before the service is handed out, so a fetch cannot start without one.
  // The default limit is 1,048,576 bytes, far above the ordinary bodies used here.
  std::unique_ptr<RemoteConfigService> Make(const std::string& url, std::string environment = kProduction,
                                            size_t maxAnswerBytes = size_t{1} << 20) {
    RemoteConfigSettings settings;
    settings.url = url;
    settings.timeoutSeconds = 5.0;
    auto service = std::make_unique<RemoteConfigService>(RemoteConfigServiceDef{
        .settings = settings,
        .http = &http,
        .cacheFile = CacheFile(),
        .maxAnswerBytes = maxAnswerBytes,
        .monotonicSeconds = [this] { return now; },
    });
    service->SetEnvironmentID(environment);
    return service;
  }
  std::string CacheFile() const { return folder / "RemoteConfigCache.json"; }

  // Fetches and waits (without sleeping) until the service has reported; the reported origins.
  std::vector<ConfigOrigin> Fetch(RemoteConfigService& service) {
    std::vector<ConfigOrigin> reports;
    // Subscribed before the fetch starts, because without an address the report comes inside
    // FetchConfigs itself.
    Connection c = service.FetchCompleted.Subscribe([&](ConfigOrigin o) { reports.push_back(o); });
    service.FetchConfigs(Json::object(), Json::object());
    EXPECT_TRUE(PumpUntil([&] { return !service.IsFetching(); }, [&] { service.Poll(); }));
    return reports;
  }
  // Tests compare this text before and after a fetch to show that the file was left alone.
  std::string CacheText() const {
    std::string text, error;
    ReadFile(CacheFile(), &text, &error);
    return text;
  }

  TempFolder folder{"gloop-remote"};
  CurlHttpClient http;
  // The service's clock, in seconds. It moves only when a test changes it, so time-outs can be
  // tested without waiting, and a slow machine does not use up the 5 seconds during Fetch.
  double now = 100.0;
};

TEST_F(RemoteConfigServiceTest, AnAnswerFromTheServerIsRemoteReadByKeyAndCached) {
  ScriptedHttpServer server({.body = kGoodBody});
  auto service = Make(server.Url("/config/{environment}"), kDevelopment);
  EXPECT_EQ(service->Origin(), ConfigOrigin::Default) << "nothing has been fetched yet";

  EXPECT_EQ(Fetch(*service), std::vector<ConfigOrigin>{ConfigOrigin::Remote});
  // The {environment} slot in the address is replaced by the id given to Make.
  EXPECT_EQ(server.Targets(), std::vector<std::string>{std::string("/config/") + kDevelopment});
  EXPECT_EQ(service->Origin(), ConfigOrigin::Remote);
  EXPECT_EQ(Json::parse(service->GetJson("Upgrades", "{}"))["UpgradeableParts"][0]["MaxUpgradeLevel"], 7);
  EXPECT_EQ(service->GetJson("TimedRewards", "{}"), R"([{"currencyType": 2}])") << "a text value is handed over as it is";
  // A key that the answer lacks gives back the caller's fallback.
  EXPECT_EQ(service->GetJson("Enemies", "{}"), "{}");
  EXPECT_TRUE(FileExists(CacheFile()));

  // An address without the slot still names the environment.
  auto plain = Make(server.Url("/config?v=1"));
  // The address already has a query, so the environment is joined with "&" instead of "?".
  EXPECT_EQ(plain->RequestUrl(), server.Url("/config?v=1&environment=") + kProduction);
}

TEST_F(RemoteConfigServiceTest, WithoutAnAddressTheAnswerIsDefaultAtOnce) {
  auto service = Make("");
  int reports = 0;
  Connection c = service->FetchCompleted.Subscribe([&](ConfigOrigin o) {
    EXPECT_EQ(o, ConfigOrigin::Default);
    ++reports;
  });
  service->FetchConfigs(Json::object(), Json::object());
  EXPECT_EQ(reports, 1) << "reported inside the call, no frame needed";
  EXPECT_FALSE(service->IsFetching());
  EXPECT_EQ(service->GetJson("Upgrades", "{}"), "{}");
}

TEST_F(RemoteConfigServiceTest, FailedFetchesFallBackToTheCacheOrTheDefaults) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool refused;
    const char* reason;
  };
  // The server error carries a good body, so the status alone must get it refused. The oversized
  // body is 9 + 4096 + 2 = 4107 bytes of valid JSON, so only the limit of 1024 passed to Make
  // below can refuse it.
  const std::vector<Case> cases = {
      {"not found", 404, "{}", false, "HTTP 404"},
      {"server error", 500, kGoodBody, false, "HTTP 500"},
      {"connection refused", 200, "", true, "not fetched"},
      {"malformed JSON", 200, R"({"Upgrades": {)", false, "not valid JSON"},
      {"not an object", 200, "[1, 2]", false, "not a JSON object"},
      {"empty body", 200, "", false, "not valid JSON"},
      {"oversized body", 200, "{\"pad\": \"" + std::string(4096, 'x') + "\"}", false, "larger than"},
  };
  for (const Case& c : cases) {
    // Each failure runs twice: without a cache it must end in the defaults, with one in the cached
    // values.
    for (bool earlierRun : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (earlierRun ? ", with a cache" : ", first run"));
      // Removes what the preceding round left, or a first run would find a cache.
      std::filesystem::remove(CacheFile());
      if (earlierRun) {
        // A successful fetch writes the cache just as an earlier run would have.
        ScriptedHttpServer good({.body = kGoodBody});
        ASSERT_EQ(Fetch(*Make(good.Url())), std::vector<ConfigOrigin>{ConfigOrigin::Remote});
      }
      std::string cacheBefore = CacheText();

      ScriptedHttpServer server({.status = c.status, .body = c.body});
      // In the refused case the running server is bypassed and the address names a port where
      // nothing listens.
      std::string url = c.refused ? "http://127.0.0.1:" + std::to_string(ScriptedHttpServer::UnusedPort()) + "/" : server.Url();
      auto service = Make(url, kProduction, 1024);
      // Capturing starts before the fetch, since the warning is logged while it runs.
      LogCapture log;
      ConfigOrigin expected = earlierRun ? ConfigOrigin::Cached : ConfigOrigin::Default;
      EXPECT_EQ(Fetch(*service), std::vector<ConfigOrigin>{expected});
      EXPECT_EQ(service->Origin(), expected);
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
      // The fallback "none" is not JSON, so it cannot be mistaken for a configured value.
      std::string upgrades = service->GetJson("Upgrades", "none");
      if (earlierRun)
        EXPECT_EQ(Json::parse(upgrades)["UpgradeableParts"][0]["Key"], "DamageUp");
      else
        EXPECT_EQ(upgrades, "none");
      EXPECT_EQ(CacheText(), cacheBefore) << "a failed fetch never touches the kept configuration";
    }
  }
}

TEST_F(RemoteConfigServiceTest, ASlowServerTimesOutAndItsLateAnswerIsIgnored) {
  ScriptedHttpServer server({.body = kGoodBody, .hold = true});
  auto service = Make(server.Url());
  std::vector<ConfigOrigin> reports;
  Connection c = service->FetchCompleted.Subscribe([&](ConfigOrigin o) { reports.push_back(o); });
  service->FetchConfigs(Json::object(), Json::object());
  // Waits until the request has reached the server while the clock stands still, so what follows
  // tests a missing answer and not a missing connection.
  ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 1; }, [&] { service->Poll(); }));

  // The fetch began at 100.0 with a time-out of 5.0: at 104.9 it is still waiting, and the next
  // step to 105.1 passes the limit.
  now += 4.9;
  service->Poll();
  EXPECT_TRUE(service->IsFetching()) << "still inside the time-out";
  now += 0.2;
  LogCapture log;
  service->Poll();
  EXPECT_FALSE(service->IsFetching());
  EXPECT_EQ(reports, std::vector<ConfigOrigin>{ConfigOrigin::Default});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no answer within"));

  server.Release();
  // The released answer may now arrive; repeated polling gives the service the chance to take it
  // up wrongly.
  for (int i = 0; i < 50; ++i) service->Poll();
  EXPECT_EQ(reports.size(), 1u) << "the abandoned transfer reports nothing";
  EXPECT_EQ(service->GetJson("Upgrades", "none"), "none");

  // Replaces the held answer, which would make the next request wait as well. The Release above
  // matters here too: the server handles one client at a time.
  server.SetAnswer({.body = kGoodBody});
  EXPECT_EQ(Fetch(*service), std::vector<ConfigOrigin>{ConfigOrigin::Remote}) << "a later fetch starts afresh";
}

TEST_F(RemoteConfigServiceTest, TheCacheServesTheNextRunOfTheSameEnvironmentOnly) {
  {
    // This server is gone before the next run starts, so the values checked below can come only
    // from the file.
    ScriptedHttpServer server({.body = kGoodBody});
    ASSERT_EQ(Fetch(*Make(server.Url())), std::vector<ConfigOrigin>{ConfigOrigin::Remote});
  }
  ScriptedHttpServer down({.status = 500});
  auto nextRun = Make(down.Url());
  EXPECT_EQ(Fetch(*nextRun), std::vector<ConfigOrigin>{ConfigOrigin::Cached});
  EXPECT_EQ(Json::parse(nextRun->GetJson("Upgrades", "{}"))["UpgradeableParts"][0]["MaxUpgradeLevel"], 7);

  // The same file is read under another environment id, so it must be passed over although its
  // contents are sound.
  EXPECT_EQ(Fetch(*Make(down.Url(), kDevelopment)), std::vector<ConfigOrigin>{ConfigOrigin::Default})
      << "production numbers never serve the development environment";

  // Three kinds of damage: text cut off, valid JSON that is not an object, and an environment that
  // is a number instead of a string.
  for (const char* damaged : {"{\"environment\": ", "[]", R"({"environment": 5, "configs": {}})"}) {
    SCOPED_TRACE(damaged);
    folder.Write("RemoteConfigCache.json", damaged);
    LogCapture log;
    EXPECT_EQ(Fetch(*Make(down.Url())), std::vector<ConfigOrigin>{ConfigOrigin::Default});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged"));
    EXPECT_EQ(CacheText(), damaged) << "a damaged cache is left as found";
  }
}

TEST_F(RemoteConfigServiceTest, DeeplyNestedAnswersAndCachesAreRefusedAndTheLastGoodConfigurationServes) {
  // About 100 KiB of nested lists: a hostile or broken answer that would recurse through every level.
  const std::string deep = R"({"Upgrades": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
  {
    ScriptedHttpServer good({.body = kGoodBody});
    ASSERT_EQ(Fetch(*Make(good.Url())), std::vector<ConfigOrigin>{ConfigOrigin::Remote});
  }
  // The good cache as written, to be compared after the refused answer.
  std::string goodCache = CacheText();
  {
    ScriptedHttpServer hostile({.body = deep});
    LogCapture log;
    auto service = Make(hostile.Url());
    EXPECT_EQ(Fetch(*service), std::vector<ConfigOrigin>{ConfigOrigin::Cached});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nested deeper than 64 levels"));
    EXPECT_EQ(Json::parse(service->GetJson("Upgrades", "{}"))["UpgradeableParts"][0]["MaxUpgradeLevel"], 7);
    EXPECT_EQ(CacheText(), goodCache) << "the refused answer is never cached";
  }
  // A cache kept by an older build that took such an answer: refused at every offline start.
  std::string hostileCache = std::string(R"({"environment": ")") + kProduction + R"(", "configs": )" + deep + "}";
  folder.Write("RemoteConfigCache.json", hostileCache);
  ScriptedHttpServer down({.status = 500});
  LogCapture log;
  // With the server failing and the cache refused, only the defaults remain.
  EXPECT_EQ(Fetch(*Make(down.Url())), std::vector<ConfigOrigin>{ConfigOrigin::Default});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged (nested deeper than 64 levels)"));
  EXPECT_EQ(CacheText(), hostileCache) << "left as found";
}

TEST(RemoteConfigHostTest, TheRunsLoopMovesTheFetchAndTheCacheLivesInTheDataFolder) {
  // This test has no fixture, so it switches the log's stderr output off and on again itself.
  Log::SetStderr(false);
  TempFolder folder{"gloop-remote"};
  ScriptedHttpServer server({.body = kGoodBody});
  Engine engine;
  // Data folder, address and client are in place before RemoteConfigHost is first asked for.
  engine.SetPersistentDataPath(folder.path);
  OutsideServices& outside = engine.Service<OutsideServices>();
  outside.Settings().remoteConfig.url = server.Url("/{environment}");
  outside.SetHttp(MakeOwned<CurlHttpClient>());

  IRemoteConfigService& service = engine.Service<RemoteConfigHost>().Service();
  service.FetchConfigs(Json::object(), Json::object());
  // The test never calls Poll: engine frames alone must bring the fetch to its end.
  ASSERT_TRUE(PumpUntil([&] { return !service.IsFetching(); }, [&] { engine.Frame(0.02); }));
  EXPECT_EQ(service.Origin(), ConfigOrigin::Remote);
  EXPECT_EQ(server.Targets(), std::vector<std::string>{"/" + outside.Settings().remoteConfig.productionEnvironment})
      << "the production environment unless the boot chooses another";
  EXPECT_TRUE(FileExists(folder / kRemoteConfigCacheFile));
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
