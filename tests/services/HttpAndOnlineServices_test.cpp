/*
 * Runs the curl HTTP client and the local online services against a scripted server on real
 * sockets. Requests and operations finish later, so the tests pump until they are done or the pump
 * gives up, then look at the outcome. The services borrow the fixture's engine, settings and
 * client, and the player id outlives a services object only through the engine's store.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Log.h"
#include "platform/desktop/CurlHttpClient.h"
#include "services/DeploymentSettings.h"
#include "services/LocalOnlineServices.h"
#include "support/Pump.h"
#include "support/ScriptedHttpServer.h"

namespace gloop {
namespace {

using testing_support::PumpUntil;
using testing_support::ScriptedAnswer;
using testing_support::ScriptedHttpServer;

// Real sockets take real time; the loop polls without blocking, as the game's frames would.
HttpResponse Fetch(HttpClient& http, const HttpRequest& request) {
  auto transfer = http.Get(request);
  bool done = false;
  // Giving up counts as a failure but does not end the test, so the caller still gets whatever
  // response the transfer holds.
  EXPECT_TRUE(PumpUntil([&] { return done; }, [&] { done = transfer->Poll(); })) << "no answer to " << request.url;
  return transfer->Response();
}

TEST(CurlHttpClient, AnswersErrorsTimeOutsAndOversizedBodies) {
  ScriptedHttpServer server;
  server.SetAnswer("/ok", {.status = 200, .body = R"({"Enemies": "{}"})"});
  server.SetAnswer("/broken", {.status = 500, .body = "oops"});
  server.SetAnswer("/slow", {.never = true});
  server.SetAnswer("/big", {.body = std::string(5000, 'x')});
  CurlHttpClient http;

  HttpResponse ok = Fetch(http, {.url = server.Url("/ok")});
  EXPECT_TRUE(ok.Ok()) << ok.error;
  EXPECT_EQ(ok.body, R"({"Enemies": "{}"})");

  HttpResponse broken = Fetch(http, {.url = server.Url("/broken")});
  EXPECT_FALSE(broken.Ok());
  EXPECT_EQ(broken.statusCode, 500);
  // The error text is for requests that brought no usable answer. A 500 is not Ok, yet it has a
  // status and no error, while the time-out below has an error and status 0.
  EXPECT_TRUE(broken.error.empty()) << "an HTTP answer arrived whole";

  HttpResponse slow = Fetch(http, {.url = server.Url("/slow"), .timeoutSeconds = 0.2});
  EXPECT_FALSE(slow.Ok());
  EXPECT_EQ(slow.statusCode, 0);
  EXPECT_FALSE(slow.error.empty());

  HttpResponse big = Fetch(http, {.url = server.Url("/big"), .maxResponseBytes = 1000});
  EXPECT_FALSE(big.Ok());
  // A body over the limit is dropped as a whole, not cut to its first 1000 bytes, so callers do
  // not mistake a part for the full answer.
  EXPECT_TRUE(big.body.empty());
  EXPECT_NE(big.error.find("larger than"), std::string::npos);

  HttpResponse other = Fetch(http, {.url = "file:///etc/passwd"});
  EXPECT_FALSE(other.Ok()) << "only http and https are followed";
}

struct OnlineServicesTest : ::testing::Test {
  Engine engine;
  OnlineServicesSettings settings;
  CurlHttpClient http;
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }
  template <class T>
  static void Await(const Async<T>& op) {
    // Done covers failure as well as success, so the tests check Succeeded() themselves
    // afterwards.
    EXPECT_TRUE(PumpUntil([&] { return op.IsDone(); }, [] {})) << "the operation never finished";
  }
};

TEST_F(OnlineServicesTest, InternetCheckProbesTheConfiguredAddress) {
  // Paths without an answer of their own get this 404. The "/missing" case uses it to show that a
  // bad status still proves the connection works.
  ScriptedHttpServer server(ScriptedAnswer{.status = 404});
  server.SetAnswer("/ping", {.status = 204});
  server.SetAnswer("/hang", {.never = true});
  struct Case {
    const char* name;
    std::string url;
    bool withHttp;
    bool reachable;
  };
  for (const Case& c : {Case{"answers", server.Url("/ping"), true, true}, Case{"any status counts", server.Url("/missing"), true, true},
                        Case{"never answers", server.Url("/hang"), true, false}, Case{"no address", "", true, false},
                        Case{"no client", server.Url("/ping"), false, false}}) {
    SCOPED_TRACE(c.name);
    settings.reachabilityUrl = c.url;
    settings.reachabilityTimeoutSeconds = 0.2;
    LocalOnlineServices online(engine, settings, c.withHttp ? &http : nullptr);
    Async<bool> check = online.CheckForInternetConnection();
    Await(check);
    // Being unreachable is a normal result: the check succeeds with the value false, also without
    // an address or a client.
    ASSERT_TRUE(check.Succeeded());
    EXPECT_EQ(check.Value(), c.reachable);
  }
}

TEST_F(OnlineServicesTest, SignInMakesThePlayerIdOnceAndKeepsItInTheStore) {
  MemoryKeyValueStore store;
  engine.SetStore(&store);
  std::string first;
  // Each round builds new services, as a restarted game would. The store is what they have in
  // common, so the second round has to find the id made in the first.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    LocalOnlineServices online(engine, settings, nullptr);
    // Signing in fails until InitializeAsync has finished, and the same call succeeds further
    // down.
    EXPECT_FALSE(online.SignInAnonymouslyAsync().Succeeded()) << "not before the core is up";
    AsyncDone start = online.InitializeAsync();
    Await(start);
    ASSERT_EQ(online.State(), ServicesInitializationState::Initialized);
    ASSERT_TRUE(online.SignInAnonymouslyAsync().Succeeded());
    EXPECT_TRUE(IsUuidText(online.PlayerId()));
    if (run == 0) first = online.PlayerId();
    EXPECT_EQ(online.PlayerId(), first);
  }
}

TEST_F(OnlineServicesTest, CoreWithoutAProjectEndsItsStartUninitialized) {
  settings.projectId = "";
  settings.startSeconds = 1.0;
  LocalOnlineServices online(engine, settings, nullptr);
  AsyncDone start = online.InitializeAsync();
  // The start takes one second of engine time, so it is still pending here, and running the engine
  // for 1.1 seconds carries it past its end.
  EXPECT_FALSE(start.IsDone());
  EXPECT_EQ(online.State(), ServicesInitializationState::Initializing);
  engine.RunFor(1.1);
  ASSERT_TRUE(start.IsDone());
  // A failed start goes back to Uninitialized instead of staying in Initializing.
  EXPECT_FALSE(start.Succeeded());
  EXPECT_EQ(online.State(), ServicesInitializationState::Uninitialized);
}

}  // namespace
}  // namespace gloop
