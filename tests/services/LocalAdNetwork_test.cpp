/*
 * Drives the local advert network on simulated time and checks which callbacks it raises and in
 * what order. A typical test adjusts the settings, calls Start to build the network and wait until
 * it is initialized, then mixes calls such as Cache and Show with Run, which moves the engine
 * forward and ticks the network. The subscribed CallbackLog gathers the names, and the test
 * compares the whole list, so a surplus or misplaced callback fails it too. Settings belong before
 * Start, since the network is built from them there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/DeploymentSettings.h"
#include "services/EventLog.h"
#include "services/LocalAdNetwork.h"

namespace gloop {
namespace {

// Records the callbacks in the order they come, by the names the ads controller logs.
struct CallbackLog {
  std::vector<std::string> seen;
  std::vector<Connection> connections;
  explicit CallbackLog(AdCallbacks& c) {
    // The handler keeps this and the name pointer, so the log must stay at one address and the
    // names must outlive it, as string literals do.
    auto on = [this](Event<>& e, const char* name) { connections.push_back(e.Subscribe([this, name] { seen.push_back(name); })); };
    on(c.RewardedVideoLoaded, "rv loaded");
    on(c.RewardedVideoFailedToLoad, "rv load failed");
    on(c.RewardedVideoShowFailed, "rv show failed");
    on(c.RewardedVideoShown, "rv shown");
    on(c.RewardedVideoClosed, "rv closed");
    on(c.RewardedVideoFinished, "rv finished");
    on(c.RewardedVideoClicked, "rv clicked");
    on(c.RewardedVideoExpired, "rv expired");
    on(c.InterstitialLoaded, "i loaded");
    on(c.InterstitialFailedToLoad, "i load failed");
    on(c.InterstitialShowFailed, "i show failed");
    on(c.InterstitialShown, "i shown");
    on(c.InterstitialClosed, "i closed");
    on(c.InterstitialClicked, "i clicked");
    on(c.InterstitialExpired, "i expired");
  }
};

struct LocalAdNetworkTest : ::testing::Test {
  Engine engine;
  AdNetworkSettings settings;
  EventLog events;
  // Declared after the engine, settings and events it is built from, so it is destroyed before
  // them.
  std::unique_ptr<LocalAdNetwork> ads;
  std::unique_ptr<CallbackLog> log;

  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }
  // May be called again within one test: it replaces both the network and the log, so the recorded
  // list starts empty.
  void Start() {
    ads = std::make_unique<LocalAdNetwork>(engine, settings, events);
    log = std::make_unique<CallbackLog>(ads->Callbacks);
    ads->Initialize(settings.androidKey, 15);
    // One step more than the delay, so rounding in the summed steps cannot stop the run just short
    // of it.
    Run(settings.initSeconds + 0.05);
    ASSERT_TRUE(ads->IsInitialized());
  }
  // Moves time in steps of 0.05 s, with the frame before the tick; Run(0.1) makes two such steps.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
      engine.Frame(0.05);
      ads->Tick();
    }
  }
};

TEST_F(LocalAdNetworkTest, RewardedVideoLoadsShowsFinishesAndCloses) {
  Start();
  ads->Cache(AdCodes::RewardedVideo);
  EXPECT_FALSE(ads->CanShow(AdCodes::RewardedVideo));
  Run(settings.loadSeconds + 0.05);
  ASSERT_TRUE(ads->CanShow(AdCodes::RewardedVideo));
  ads->Show(AdCodes::ShowRewardedVideo);
  ASSERT_TRUE(ads->Showing());
  // No frame has run since Show, so nearly the full length must be left; 0.1 s is slack.
  EXPECT_GT(ads->Showing()->secondsLeft, settings.rewardedSeconds - 0.1);
  EXPECT_FALSE(ads->CanShow(AdCodes::RewardedVideo)) << "a shown advert is used up";
  Run(settings.rewardedSeconds + 0.1);
  EXPECT_FALSE(ads->Showing());
  EXPECT_EQ(log->seen, (std::vector<std::string>{"rv loaded", "rv shown", "rv finished", "rv closed"}));
}

TEST_F(LocalAdNetworkTest, EachFailureSettingGivesItsCallback) {
  struct Case {
    const char* name;
    void (*set)(AdNetworkSettings&);
    bool show;
    double wait;
    std::vector<std::string> expected;
  };
  std::vector<Case> cases = {
      {"no fill", [](AdNetworkSettings& s) { s.fillRate = 0.0; }, false, 0, {"i load failed"}},
      {"load failure", [](AdNetworkSettings& s) { s.loadFailureRate = 1.0; }, false, 0, {"i load failed"}},
      {"show failure", [](AdNetworkSettings& s) { s.showFailureRate = 1.0; }, true, 0, {"i loaded", "i show failed"}},
      {"expiry", [](AdNetworkSettings& s) { s.expirySeconds = 2.0; }, false, 2.1, {"i loaded", "i expired"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the defaults, so that a rate set by the preceding case does not carry over.
    settings = {};
    c.set(settings);
    Start();
    ads->Cache(AdCodes::Interstitial);
    // For the expiry case this runs loadSeconds + 2.15, enough for the load and then the 2.0 s of
    // shelf life.
    Run(settings.loadSeconds + 0.05 + c.wait);
    if (c.show) ads->Show(AdCodes::ShowInterstitial);
    EXPECT_EQ(log->seen, c.expected);
    EXPECT_FALSE(ads->Showing());
  }
}

TEST_F(LocalAdNetworkTest, ClosingARewardedVideoEarlyGivesNoFinish) {
  settings.finishOnItsOwn = false;
  Start();
  ads->Cache(AdCodes::RewardedVideo);
  Run(settings.loadSeconds + 0.05);
  ads->Show(AdCodes::ShowRewardedVideo);
  ads->ClickAdvert();
  // Only half the length passes, so the close comes before the advert could count as finished.
  Run(settings.rewardedSeconds / 2);
  ads->CloseAdvert();
  EXPECT_EQ(log->seen, (std::vector<std::string>{"rv loaded", "rv shown", "rv clicked", "rv closed"}));
  ads->Show(AdCodes::ShowRewardedVideo);  // nothing loaded any more
  EXPECT_EQ(log->seen.back(), "rv show failed");
}

TEST_F(LocalAdNetworkTest, WithoutFinishingOnItsOwnAnAdvertWaitsForThePlayer) {
  settings.finishOnItsOwn = false;
  Start();
  ads->Cache(AdCodes::Interstitial);
  Run(settings.loadSeconds + 0.05);
  ads->Show(AdCodes::ShowInterstitial);
  Run(settings.interstitialSeconds * 3);
  ASSERT_TRUE(ads->Showing());
  // The countdown stops at exactly zero instead of going negative, even after three times the
  // length.
  EXPECT_EQ(ads->Showing()->secondsLeft, 0.0);
  ads->FinishAdvert();
  EXPECT_EQ(log->seen, (std::vector<std::string>{"i loaded", "i shown", "i closed"}));
}

TEST_F(LocalAdNetworkTest, BadKeyKeepsTheNetworkDown) {
  LogCapture capture;
  // Built by hand because Start asserts that initialization succeeds; log stays null in this test.
  ads = std::make_unique<LocalAdNetwork>(engine, settings, events);
  ads->Initialize("short", 15);
  Run(5.0);
  EXPECT_FALSE(ads->IsInitialized());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "application key"));
}

}  // namespace
}  // namespace gloop
