/*
 * Checks that the advert panel appears with its countdown, hides when closed early and leaves both
 * the reward and the failure callback unrun. Engine time is stepped with RunFor, so the network's
 * start-up, the preloads and the countdown need no real waiting. The overlay is created first,
 * then the network is started, and the controller must report itself initialised before the advert
 * is requested.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdvertOverlay.h"
#include "game/boot/AdNetworkLoader.h"
#include "services/DeploymentSettings.h"
#include "services/LocalAdNetwork.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

// A rewarded video through the whole chain: controller, local network, overlay, and the player
// pressing close before the end.
TEST(AdvertOverlay, ShowsTheCountdownAndClosingEarlyGivesNoReward) {
  Log::SetStderr(false);
  LogCapture log;
  Engine engine;
  OutsideServices& services = engine.Service<OutsideServices>();
  // Changed before InitAdNetwork, so the network is started with this setting in place.
  services.Settings().adNetwork.finishOnItsOwn = false;
  GameObject& overlay = AdvertOverlay::Ensure(engine);
  EXPECT_EQ(&AdvertOverlay::Ensure(engine), &overlay) << "one overlay per run";
  AdNetworkLoader::InitAdNetwork(engine);
  engine.RunFor(2.0);  // up after 0.5 s, preloads done after 1 s more
  ASSERT_TRUE(AdsController::Of(engine).IsInitialized());

  int rewards = 0, failures = 0;
  auto command = std::make_shared<AdWatchCommand>(AdWatchType::Rewarded, [&] { ++rewards; }, [&](AdWatchError) { ++failures; });
  ASSERT_TRUE(AdsController::Of(engine).ShowAd(command));
  engine.RunFor(0.1);
  Scene& scene = engine.GetScene();
  ASSERT_TRUE(scene.Find("AdvertOverlay/Panel")->ActiveSelf());
  // A tenth of a second into the video the countdown must still show the full number of whole
  // seconds.
  EXPECT_EQ(scene.Find("AdvertOverlay/Panel/Countdown")->GetComponent<Text>()->GetText(),
            std::to_string(int(services.Settings().adNetwork.rewardedSeconds)));
  engine.RunFor(3.0);
  EXPECT_TRUE(PressByPath(scene, "AdvertOverlay/Panel/Close"));
  engine.RunFor(0.1);
  EXPECT_FALSE(scene.Find("AdvertOverlay/Panel")->ActiveSelf());
  // Closing early is neither outcome for the command, so both counters stay at zero.
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(log.Contains("RewardedVideo closed"));
  EXPECT_FALSE(log.Contains("RewardedVideo finished"));
  EXPECT_NE(AdsController::Of(engine).CurrentCommand(), nullptr) << "a closed video leaves its command pending";
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
