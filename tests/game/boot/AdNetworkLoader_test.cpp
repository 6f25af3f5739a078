/*
 * Checks the boot step that brings up the ad network: it starts the ads controller once, stores
 * the install time once, and lets loading go on when the network stays silent. Most checks run the
 * clock to just before and just after a deadline and watch whether the following step, `after`,
 * has loaded.
 */
#include <gtest/gtest.h>

#include "BootStepsFixture.h"
#include "engine/GameObject.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Scene.h"
#include "game/ads/AdsController.h"
#include "game/boot/AdNetworkLoader.h"
#include "game/persistence/SavedKeys.h"
#include "services/DeploymentSettings.h"
#include "services/LocalAdNetwork.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

using AdNetworkLoaderTest = testing_support::BootStepsFixture;

TEST_F(AdNetworkLoaderTest, StartsTheAdsControllerOnceAfterTheNetworkIsUp) {
  Boot<AdNetworkLoader>();
  AdNetwork& ads = engine.Service<OutsideServices>().Ads();
  RunSeconds(0.8);  // 0.5 s pause, then the network takes its 0.5 s to come up
  EXPECT_FALSE(AdsController::Of(engine).IsInitialized());
  EXPECT_EQ(after->loads, 0);
  // 1.2 s in all, past the 0.5 + 0.5 = 1.0 s that the start needs.
  RunSeconds(0.4);
  EXPECT_TRUE(AdsController::Of(engine).IsInitialized());
  EXPECT_EQ(after->loads, 1);
  EXPECT_FALSE(manager->IsHeld());
  // A second "initialised" must not subscribe the controller twice.
  ads.Initialized.Raise();
  EXPECT_EQ(ads.Callbacks.RewardedVideoFinished.SubscriberCount(), 1u);
}

TEST_F(AdNetworkLoaderTest, InstallTimeIsWrittenOnceAndASecondStartKeepsIt) {
  // Declared outside the loop so that both engines share it, as two starts on one device would.
  MemoryKeyValueStore store;
  std::string first;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EngineDef def;
    // The second start is a day later, so a rewritten install time would differ from the first.
    def.startUtc = def.startUtc + TimeSpan(run * TimeSpan::TicksPerDay);
    Engine e(def);
    e.SetStore(&store);
    GameObject& boot = e.GetScene().CreateObject("Boot");
    boot.AddComponent<LoadingManager>();
    boot.AddComponent<AdNetworkLoader>();
    for (int i = 0; i < 40; ++i) e.Frame(0.02);
    ASSERT_TRUE(store.HasKey(SavedKeys::GameInstallTime));
    if (run == 0) first = store.GetString(SavedKeys::GameInstallTime);
    EXPECT_EQ(store.GetString(SavedKeys::GameInstallTime), first);
  }
}

TEST_F(AdNetworkLoaderTest, NetworkThatNeverAnswersIsANonCriticalFailureAfterTheTimeOut) {
  OutsideServices& services = engine.Service<OutsideServices>();
  services.Settings().adNetwork.androidKey = "not a key";
  services.Settings().adNetwork.initTimeoutSeconds = 3.0;
  Boot<AdNetworkLoader>();
  // The 0.5 s pause and the 3 s limit end at 3.5 s, so 3.4 s is just before and 3.6 s just after.
  RunSeconds(3.4);
  EXPECT_EQ(after->loads, 0);
  RunSeconds(0.2);
  EXPECT_EQ(after->loads, 1);
  EXPECT_TRUE(log.Contains("[Loading] Failed to load non-critical component. Error: Failed to load Adlume"));
  EXPECT_FALSE(AdsController::Of(engine).IsInitialized());
}

}  // namespace
}  // namespace gloop
