/*
 * Runs AdsController against a scripted ad network and checks what a request does to the pending
 * command, the network and the analytics events. The fixture hands the network to OutsideServices
 * before it initialises the controller, so the controller's subscriptions land on the callbacks
 * the tests raise. A test marks a kind as ready, calls ShowAd with a command from the fixture and
 * then raises callbacks by hand. The outcomes collect in `successes` and `failures`, which the
 * commands' lambdas write.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/ads/AdsController.h"
#include "services/AdNetwork.h"
#include "services/EventParameters.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

// An ad network whose readiness and callbacks the test sets, so each controller rule is seen alone.
struct ScriptedAds final : AdNetwork {
  // Indexed by ad code. Index 0 is never showable, because CanShow needs a code above zero.
  bool ready[8] = {};
  std::vector<int32_t> cached, shown;
  std::vector<std::pair<std::string, EventParameters>> events;
  void Initialize(const std::string&, int32_t) override {}
  bool IsInitialized() const override { return true; }
  void Cache(int32_t t) override { cached.push_back(t); }
  bool CanShow(int32_t t) const override { return t > 0 && t < 8 && ready[t]; }
  void Show(int32_t style) override { shown.push_back(style); }
  // A different figure per code, so the value in an impression event tells which code the
  // controller asked about: 4000 for the rewarded video becomes 4.0 in the event.
  double GetPredictedEcpm(int32_t t) const override { return t * 1000.0; }
  void LogEvent(const std::string& name, const EventParameters& p) override { events.emplace_back(name, p); }
};

struct AdsControllerTest : ::testing::Test {
  Engine engine;
  ScriptedAds* ads = nullptr;
  AdsController* controller = nullptr;
  int successes = 0;
  std::vector<AdWatchError> failures;

  void SetUp() override {
    Log::SetStderr(false);
    auto a = MakeOwned<ScriptedAds>();
    // Taken before the move below, after which `a` no longer gives access to the network. The
    // pointer is borrowed, and the tests use it to script readiness and raise callbacks.
    ads = a.get();
    engine.Service<OutsideServices>().SetAds(std::move(a));
    controller = &AdsController::Of(engine);
    controller->Init();
  }
  void TearDown() override { Log::SetStderr(true); }
  // Both outcomes write to the fixture, so with two commands in play a test sees how many outcomes
  // ran but not whose they were.
  std::shared_ptr<AdWatchCommand> Command(AdWatchType type) {
    return std::make_shared<AdWatchCommand>(type, [this] { ++successes; }, [this](AdWatchError e) { failures.push_back(e); });
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (auto& [n, p] : ads->events) names.push_back(n);
    return names;
  }
};

TEST_F(AdsControllerTest, NoAdvertReadyFailsAtOnceAndPreloadsThatKind) {
  for (auto [type, code] : {std::pair{AdWatchType::Rewarded, AdCodes::RewardedVideo}, std::pair{AdWatchType::Interstitial, AdCodes::Interstitial},
                            std::pair{AdWatchType::Banner, AdCodes::Banner}}) {
    SCOPED_TRACE(int(type));
    failures.clear();
    // Init has already cached two codes and earlier rounds add more, so clearing makes back()
    // speak of this request alone.
    ads->cached.clear();
    // True although nothing can be shown: the request was taken and answered with a failure inside
    // the call. False is for a request made while another is pending, as in the next test.
    EXPECT_TRUE(controller->ShowAd(Command(type)));
    EXPECT_EQ(failures, std::vector<AdWatchError>{AdWatchError::NoAd});
    EXPECT_EQ(controller->CurrentCommand(), nullptr);
    EXPECT_EQ(ads->cached.back(), code);
  }
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(ads->events.empty()) << "a failed advert sends no analytics";
}

TEST_F(AdsControllerTest, SecondRequestWhilePlayingDropsBothAndTheFirstFinishRunsNothing) {
  ads->ready[AdCodes::RewardedVideo] = true;
  EXPECT_TRUE(controller->ShowAd(Command(AdWatchType::Rewarded)));
  EXPECT_EQ(ads->shown, std::vector<int32_t>{AdCodes::ShowRewardedVideo});
  // The refusal also drops the command that was already playing. The finish raised below therefore
  // finds nothing pending, and neither command's success or failure runs.
  EXPECT_FALSE(controller->ShowAd(Command(AdWatchType::Rewarded)));
  EXPECT_EQ(controller->CurrentCommand(), nullptr);
  ads->Callbacks.RewardedVideoFinished.Raise();
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(failures.empty());
}

TEST_F(AdsControllerTest, FinishedRewardedVideoSucceedsWithBothEventsInOrder) {
  ads->ready[AdCodes::RewardedVideo] = true;
  controller->ShowAd(Command(AdWatchType::Rewarded));
  ads->Callbacks.RewardedVideoShown.Raise();
  ads->Callbacks.RewardedVideoClosed.Raise();
  EXPECT_EQ(successes, 0) << "shown and closed leave the command pending";
  ads->Callbacks.RewardedVideoFinished.Raise();
  EXPECT_EQ(successes, 1);
  ASSERT_EQ(EventNames(), (std::vector<std::string>{"interstitial_watched", "ad_impression"}));
  EXPECT_EQ(ads->events[0].second, (EventParameters{{"adType", 1}}));
  const EventParameters& impression = ads->events[1].second;
  std::vector<std::string> keys;
  for (auto& [k, v] : impression) keys.push_back(k);
  // Comparing the keys as a list checks their order too, which the index reads below rely on: 4 is
  // the currency and 5 the value.
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_format", "ad_unit_name", "currency", "value"}));
  EXPECT_EQ(impression[4].second, "USD");
  EXPECT_DOUBLE_EQ(impression[5].second.get<double>(), 4.0) << "the rewarded eCPM of 4000 divided by 1000";
}

TEST_F(AdsControllerTest, ShowableBannerSucceedsAtOnce) {
  ads->ready[AdCodes::Banner] = true;
  EXPECT_TRUE(controller->ShowAd(Command(AdWatchType::Banner)));
  EXPECT_EQ(ads->shown, std::vector<int32_t>{AdCodes::ShowBanner});
  // No callback is raised here: for a banner, ShowAd itself completes the command, sends both
  // events and leaves nothing pending before it returns.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(controller->CurrentCommand(), nullptr);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"interstitial_watched", "ad_impression"}));
}

TEST_F(AdsControllerTest, AnyFailureCallbackFailsWhateverKindIsPending) {
  // The command below is always a rewarded one, yet the three interstitial failures must end it as
  // well: the controller does not match the failure's kind against the pending command.
  std::vector<std::pair<const char*, Event<>*>> failing = {
      {"interstitial load", &ads->Callbacks.InterstitialFailedToLoad}, {"interstitial show", &ads->Callbacks.InterstitialShowFailed},
      {"interstitial expired", &ads->Callbacks.InterstitialExpired},   {"rewarded load", &ads->Callbacks.RewardedVideoFailedToLoad},
      {"rewarded show", &ads->Callbacks.RewardedVideoShowFailed},      {"rewarded expired", &ads->Callbacks.RewardedVideoExpired}};
  ads->ready[AdCodes::RewardedVideo] = true;
  for (auto& [name, event] : failing) {
    SCOPED_TRACE(name);
    failures.clear();
    // Also proves that the round before cleared its command, since a leftover one would make this
    // call return false.
    ASSERT_TRUE(controller->ShowAd(Command(AdWatchType::Rewarded)));
    event->Raise();
    EXPECT_EQ(failures, std::vector<AdWatchError>{AdWatchError::NoAd});
    EXPECT_EQ(controller->CurrentCommand(), nullptr);
    event->Raise();  // nothing pending: nothing more runs
    EXPECT_EQ(failures.size(), 1u);
  }
}

TEST_F(AdsControllerTest, InitSubscribesOnceAndPreloadsBothKinds) {
  // SetUp has already called Init once. A second round of subscribing would give two subscribers,
  // and a second round of preloading four cached codes instead of two.
  controller->Init();
  EXPECT_EQ(ads->Callbacks.InterstitialShown.SubscriberCount(), 1u);
  EXPECT_EQ(ads->cached, (std::vector<int32_t>{AdCodes::RewardedVideo, AdCodes::Interstitial}));
}

}  // namespace
}  // namespace gloop
