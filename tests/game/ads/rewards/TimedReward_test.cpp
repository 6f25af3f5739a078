/*
 * Checks the timed reward offer from its formula and remote list to the payment in the inventory.
 * Build assembles a scripted ad network, a fake remote configuration and a small scene around the
 * controller; the tests then move time with Run. An offer stays hidden for a minute and shows for
 * fifteen seconds. The panel's button opens the window, whose button requests the advert, and the
 * raised callbacks decide whether the next frame pays. During an advert the slime is disabled and
 * the mixer muted, so the tests also follow how both come back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/audio/AudioSystemHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/rewards/ITimedRewardPlayer.h"
#include "game/ads/rewards/RewardRequirements.h"
#include "game/ads/rewards/TimedRewardContainer.h"
#include "game/ads/rewards/TimedRewardController.h"
#include "game/ads/rewards/UIAdTreasure.h"
#include "game/TempDataFolder.h"
#include "game/boot/BootScene.h"
#include "game/boot/remote/RemoteConfigManager.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/resources/InventoryData.h"
#include "game/resources/ResourcesTypes.h"
#include "game/settings/MusicChangerController.h"
#include "game/settings/SettingsState.h"
#include "game/settings/SoundChangerHandler.h"
#include "game/settings/VolumeSliderHandler.h"
#include "game/widgets/WindowUIHandler.h"
#include "services/AdNetwork.h"
#include "services/EventParameters.h"
#include "services/OutsideServices.h"
#include "services/remote/IRemoteConfigService.h"
#include "services/remote/RemoteConfigHost.h"

namespace gloop {
namespace {

// An ad network whose readiness the test sets and whose callbacks the test raises.
struct ScriptedAds final : AdNetwork {
  bool rewardedReady = false;
  int shows = 0;
  void Initialize(const std::string&, int32_t) override {}
  bool IsInitialized() const override { return true; }
  void Cache(int32_t) override {}
  // Just the rewarded kind can become ready; the other kinds are refused whatever the flag says.
  bool CanShow(int32_t t) const override { return t == AdCodes::RewardedVideo && rewardedReady; }
  void Show(int32_t) override { ++shows; }
  double GetPredictedEcpm(int32_t) const override { return 0.0; }
  void LogEvent(const std::string&, const EventParameters&) override {}
};

// Answers at once with the documents a test chooses.
struct FakeRemoteConfig final : IRemoteConfigService {
  Json configs = Json::object();
  void SetEnvironmentID(const std::string&) override {}
  // Completion is raised inside the call itself, so a listener has to be subscribed before it
  // fetches.
  void FetchConfigs(const Json&, const Json&) override { FetchCompleted.Raise(ConfigOrigin::Remote); }
  std::string GetJson(const std::string& key, const std::string& defaultValue) const override {
    auto it = configs.find(key);
    // A missing key returns the caller's default, which is how Build(nullptr) stands for a
    // configuration that never named the rewards.
    return it == configs.end() ? defaultValue : it->dump();
  }
  ConfigOrigin Origin() const override { return ConfigOrigin::Remote; }
  bool IsFetching() const override { return false; }
  void Poll() override {}
};

// The slime as the offer sees it: a capacity and whether it may move.
class FakeSlime final : public Component, public ITimedRewardPlayer {
  GLOOP_COMPONENT(FakeSlime)
 public:
  // Feeds the amount formula through GetCargoValue, so changing it between offers changes what
  // they pay.
  float capacity = 10.0f;
  bool enabled = true;
  void DisablePlayer() override { enabled = false; }
  void EnablePlayer() override { enabled = true; }
  float GetCargoValue() const override { return capacity; }
};

class FakeWindow final : public WindowUIHandler {
  GLOOP_COMPONENT(FakeWindow)
 public:
  // Counts requests without opening anything, so a test can tell that a button reached the window.
  int opens = 0, closes = 0;
  void OpenWindow() override { ++opens; }
  void CloseWindow() override { ++closes; }
};

// Naming T explicitly gives a reference typed by the base class, as in RefOf<Component>(slime) or
// RefOf<WindowUIHandler>(window).
template <class T>
Ref<T> RefOf(T* component) {
  return RefTo(component);
}

class TimedRewardTest : public ::testing::Test {
 protected:
  TimedRewardTest() {
    Log::SetStderr(false);
    RegisterResourcesTypes(engine);
    // A data folder of its own, without the shipped remote defaults: run from the repository's
    // root, the default "data" would hand every test the shipped list of gifts.
    engine.Service<BootSettings>().dataRoot = dataFolder.Path();
  }
  ~TimedRewardTest() override { Log::SetStderr(true); }

  // Declared before `engine`, so it is destroyed after it: the folder is still there while the
  // engine shuts down.
  testing_support::TempDataFolder dataFolder;

  // The scene's offer with its panel, window and volume controls; `timedRewards` is the remote
  // document, or absent when the configuration never named the key.
  void Build(const Json* timedRewards) {
    auto ads = MakeOwned<ScriptedAds>();
    network = ads.get();
    engine.Service<OutsideServices>().SetAds(std::move(ads));
    // Called after SetAds, so the controller subscribes to the scripted network's callbacks.
    AdsController::Of(engine).Init();
    auto remote = std::make_unique<FakeRemoteConfig>();
    if (timedRewards) remote->configs[kRemoteTimedRewardsKey] = *timedRewards;
    engine.Service<RemoteConfigHost>().SetService(std::move(remote));
    // Applied before the controller component is created below, so the list of rewards is already
    // in place when it starts.
    engine.Service<RemoteConfigManager>().ApplyRemoteSettings(ConfigOrigin::Remote);

    Scene& scene = engine.GetScene();
    GameObject& audio = scene.CreateObject("Audio");
    // The mixer needs its music and sound parameters before the volume handlers created below
    // apply the stored volumes to them.
    AddSettingsMixerParameters(audio.AddComponent<AudioSystemHost>()->System().Mixer());
    // The player's volumes, which the handlers apply when the scene starts.
    engine.Store().SetInt(MusicChangerController::kStoreKey, 50);
    engine.Store().SetInt(SoundChangerHandler::kStoreKey, 30);
    music = scene.CreateObject("Music").AddComponent<MusicChangerController>();
    sound = scene.CreateObject("Sound").AddComponent<SoundChangerHandler>();

    slime = scene.CreateObject("Slime").AddComponent<FakeSlime>();
    // The registry holds a plain Component. The same object also implements ITimedRewardPlayer,
    // which is the side of it that the offer works with.
    GameManager::Registry(engine).SlimePlayerController = RefOf<Component>(slime);

    GameObject& hud = scene.CreateObject("Hud");
    panel = &scene.CreateObject("Panel", &hud);
    panelButton = panel->AddComponent<Button>();
    valueText = scene.CreateObject("Value", panel).AddComponent<Text>();
    timer = scene.CreateObject("Timer", panel).AddComponent<Slider>();
    window = scene.CreateObject("RewardWindow", &hud).AddComponent<FakeWindow>();
    treasure = scene.CreateObject("Treasure", &hud).AddComponent<UIAdTreasure>();
    treasure->CurrencyAmount = RefOf(scene.CreateObject("Amount", &treasure->gameObject()).AddComponent<Text>());
    treasure->adButton = RefOf(scene.CreateObject("Watch", &treasure->gameObject()).AddComponent<Button>());
    container = hud.AddComponent<TimedRewardContainer>();
    container->panel = ObjectRef{panel->Id()};
    container->valueText = RefOf(valueText);
    container->_timerSlider = RefOf(timer);
    container->WindowRewardHandler = RefOf<WindowUIHandler>(window);
    // The same object as the container's panel, so what is shown and hidden is also what pulses;
    // the tests read the pulse from the panel's scale.
    container->scalingLoopRewardedAnimation = ObjectRef{panel->Id()};
    container->ParentForAnimation = ObjectRef{hud.Id()};
    container->AnimationTemplate = TemplateRef{"FlyingResource"};
    // A template with nothing but a name is enough, because FlyingResources counts the children of
    // Hud by that name.
    engine.Templates().Add("FlyingResource", Json::parse(R"({"name": "FlyingResource"})"));

    controller = scene.CreateObject("TimedReward").AddComponent<TimedRewardController>();
    controller->container = RefOf(container);
    controller->adTreasureUI = RefOf(treasure);
    controller->MusicChanger = RefOf(music);
    controller->SoundChanger = RefOf(sound);
    // One frame for the components to start. The tests count their times from here, with 0.25 s
    // already gone.
    Run(0.25);
  }

  void Run(double seconds) {
    // Advances in whole quarter-second frames, and a duration in between is rounded up: Run(0.3)
    // makes two frames, 0.5 s. The tiny margin keeps a rounding error from adding a frame.
    for (double t = 0; t < seconds - 1e-9; t += 0.25) engine.Frame(0.25);
  }
  // Waits out the hidden phase; the offer comes just after its 60 seconds.
  void UntilOffer() { Run(60.5); }
  float Decibels(const char* parameter) {
    // An impossible volume to begin with, so a parameter that was not read cannot pass for a real
    // level.
    float db = 1234.0f;
    EXPECT_TRUE(AudioSystemHost::Find(engine.GetScene())->System().Mixer().GetFloat(parameter, &db));
    return db;
  }
  uint64_t Owned(CurrencyType type) { return GameManager::Registry(engine).PlayerInventoryData->GetValue(type); }
  int FlyingResources() {
    int count = 0;
    // The comparison counts as 0 or 1. Direct children suffice, since Build makes Hud the parent
    // for the animation.
    for (GameObject* child : engine.GetScene().Find("Hud")->Children()) count += child->Name() == "FlyingResource";
    return count;
  }
  void ExpectSoundAsSet() {
    // 50 and 30 are the volumes that Build stored for the player, converted by the same function
    // that the game's own scale uses.
    EXPECT_NEAR(Decibels("MusicVolume"), VolumeToDecibels(50.0f), 1e-4f);
    EXPECT_NEAR(Decibels("SoundVolume"), VolumeToDecibels(30.0f), 1e-4f);
  }
  void ExpectMuted() {
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Decibels("SoundVolume"), -80.0f);
  }

  Engine engine;
  // This pointer and those below are borrowed from the engine's services and scene, and are null
  // until Build has run.
  ScriptedAds* network = nullptr;
  MusicChangerController* music = nullptr;
  SoundChangerHandler* sound = nullptr;
  FakeSlime* slime = nullptr;
  GameObject* panel = nullptr;
  Button* panelButton = nullptr;
  Text* valueText = nullptr;
  Slider* timer = nullptr;
  FakeWindow* window = nullptr;
  UIAdTreasure* treasure = nullptr;
  TimedRewardContainer* container = nullptr;
  TimedRewardController* controller = nullptr;
};

// One reward with every other field at its default, including the level, so a new player at level
// 0 is offered it.
const Json kCrystals = Json::parse(R"([{"currencyType": 2}])");

TEST(TimedRewardAmount, GrowsWithTheCargoCapacityAndItsRandomNudge) {
  struct Case {
    float capacity;
    int u;
    int32_t amount;
  };
  // The nudge moves the amount by about 24 either way at both capacities: 376, 401, 425 and 615,
  // 639, 663. Doubling the capacity from 10 to 20 raises the middle amount from 401 to 639, so the
  // growth is less than proportional.
  for (Case c : {Case{10, -1, 376}, Case{10, 0, 401}, Case{10, 1, 425}, Case{20, -1, 615}, Case{20, 0, 639}, Case{20, 1, 663}}) {
    SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.u));
    EXPECT_EQ(TimedRewardAmount(c.capacity, c.u, RewardRequirements{}), c.amount);
  }
}

TEST(TimedRewardAmount, ACapacityBelowOneOrHostileCoefficientsNeverPayAHugeAmount) {
  RewardRequirements flat;
  flat.k = 0.0f;  // b / k is infinite
  RewardRequirements negative;
  negative.r = -50.0f;
  struct Case {
    float capacity;
    int u;
    RewardRequirements reward;
    int32_t amount;
  };
  // The result has to stay within int32_t. No capacity pays 0, a zero k makes the formula infinite
  // and gives the largest int32_t, and a strongly negative r gives 0 rather than a negative sum.
  for (const Case& c : {Case{0, -1, {}, 0}, Case{0, 0, {}, 0}, Case{10, 0, flat, std::numeric_limits<int32_t>::max()},
                        Case{10, 0, negative, 0}}) {
    SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.u));
    EXPECT_EQ(TimedRewardAmount(c.capacity, c.u, c.reward), c.amount);
  }
}

TEST(RewardRequirementsReading, OnlyAListGivesRewardsAndBadItemsGoAlone) {
  // The last text is a JSON string that merely contains brackets. It is no list and gives no
  // rewards, just like an object, null or a number.
  for (const char* text : {"{}", "null", "3", "\"[]\""}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ReadRewardRequirements(Json::parse(text)).empty());
  }
  LogCapture log;
  // The second item is no object and the third names an unknown currency, so both are dropped. The
  // fourth has one bad field and is kept, which makes it read[1].
  std::vector<RewardRequirements> read = ReadRewardRequirements(Json::parse(R"([
    {"currencyType": 4, "levelRequirement": 3, "r": 10},
    "not a reward",
    {"currencyType": 42},
    {"currencyType": 1, "k": "steep"}])"));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].currencyType, CurrencyType::GreenDNA);
  EXPECT_EQ(read[0].levelRequirement, 3);
  EXPECT_FLOAT_EQ(read[0].r, 10.0f);
  EXPECT_FLOAT_EQ(read[0].k, 100.0f) << "absent fields keep their defaults";
  EXPECT_FLOAT_EQ(read[0].i, 2.7f);
  EXPECT_EQ(read[1].currencyType, CurrencyType::TestTube);
  EXPECT_FLOAT_EQ(read[1].k, 100.0f) << "a field of the wrong kind keeps its default";
  // Warnings carry the position in the document, not in the result: the bad k of read[1] is
  // reported as TimedRewards[3].k.
  for (const char* warning : {"TimedRewards[1]", "TimedRewards[2].currencyType", "TimedRewards[3].k"}) {
    SCOPED_TRACE(warning);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, warning));
  }
}

TEST_F(TimedRewardTest, SeededOffersPayOneOfTheThreeAmountsOfTheCapacity) {
  Build(&kCrystals);
  for (auto [capacity, amounts] : {std::pair{10.0f, std::set<uint64_t>{376, 401, 425}}, std::pair{20.0f, std::set<uint64_t>{615, 639, 663}}}) {
    SCOPED_TRACE(capacity);
    slime->capacity = capacity;
    std::set<uint64_t> seen;
    // Thirty seeds leave ample room for three possible amounts. Comparing whole sets fails on an
    // amount that never came up as well as on a foreign one.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      engine.GetRandom().Seed(seed);
      seen.insert(uint64_t(controller->GetValueByFormula(controller->rewardsRequirements[0])));
    }
    EXPECT_EQ(seen, amounts);
  }
  engine.GetRandom().Seed(7);
  // Called directly, which skips the minute of waiting. The capacity is still 20 from the last
  // round of the loop, hence the higher three amounts.
  controller->ShowButton();
  const Transaction first = controller->rewardTransaction;
  EXPECT_TRUE(std::set<uint64_t>({615, 639, 663}).contains(first.Value)) << first.Value;
  controller->HideButton();
  // Seeded again because the first offer has used up random draws; without it the second offer
  // would continue the sequence and could differ.
  engine.GetRandom().Seed(7);
  controller->ShowButton();
  EXPECT_EQ(controller->rewardTransaction, first) << "the same seed, the same offer";
}

TEST_F(TimedRewardTest, OfferComesAfterAMinuteStaysFifteenSecondsAndComesAgain) {
  Build(&kCrystals);  // 0.25 s in
  EXPECT_FALSE(panel->ActiveSelf());
  // 59.75 s in all with the frame run by Build, so the minute is not over yet.
  Run(59.5);
  EXPECT_FALSE(controller->state);
  Run(0.25);  // 60.0 s: the minute is over only after it
  EXPECT_FALSE(controller->state);
  Run(0.25);
  ASSERT_TRUE(controller->state);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(valueText->GetText(), std::to_string(controller->rewardTransaction.Value));
  Run(5.0);
  EXPECT_FLOAT_EQ(timer->MaxValue(), 15.0f);
  EXPECT_NEAR(timer->Value(), 10.0f, 1e-3f) << "the countdown shows the seconds left";
  EXPECT_NE(panel->transform().LocalScale(), glm::vec3(1.0f)) << "the panel pulses while shown";
  // Exactly 15 s after the offer appeared it is still up. Like the minute, the shown phase ends on
  // the first frame past its limit, which is the quarter second below.
  Run(10.0);
  EXPECT_TRUE(controller->state);
  Run(0.25);
  EXPECT_FALSE(controller->state);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(timer->Value(), 15.0f);
  EXPECT_EQ(panel->transform().LocalScale(), glm::vec3(1.0f)) << "the pulse stops at the panel's own size";
  // The offer ended 75.5 s into the run, so the next one is due at 135.75 s, one frame after its
  // sixtieth second.
  Run(60.0);
  EXPECT_FALSE(controller->state) << "the cooldown counts from the end of the shown phase";
  Run(0.25);
  EXPECT_TRUE(controller->state);
}

TEST_F(TimedRewardTest, OnlyRewardsAllowedAtThePlayersLevelAreOffered) {
  const Json rewards = Json::parse(R"([{"currencyType": 0}, {"currencyType": 5, "levelRequirement": 1}])");
  Build(&rewards);
  std::set<CurrencyType> offered;
  auto offerTwelveTimes = [&] {
    for (int i = 0; i < 12; ++i) {
      UntilOffer();
      // A failed ASSERT here returns from the lambda and not from the test, so the set comparison
      // after the call still runs.
      ASSERT_TRUE(controller->state);
      offered.insert(controller->rewardTransaction.Type);
      // A round lasts 76 s while the offer's cycle takes 75.5 s (60.25 hidden, 15.25 shown), so
      // the check slips half a second later into the offer each time. In the 24th round it falls
      // 12 s in, still within the fifteen.
      Run(15.5);
    }
  };
  offerTwelveTimes();
  EXPECT_EQ(offered, std::set<CurrencyType>{CurrencyType::Brain}) << "level 0";
  ExperienceSystem(engine).AddExpirience(PlayerExperience::kTutorialExperience);
  ASSERT_EQ(ExperienceSystem(engine).Level(), 1);
  offerTwelveTimes();
  // The set is not emptied in between, so Brain is there from the first twelve offers. What this
  // round must add is OrangeDNA, now that the player has reached level 1.
  EXPECT_EQ(offered, (std::set<CurrencyType>{CurrencyType::Brain, CurrencyType::OrangeDNA}));
}

class TimedRewardWithoutOffer : public TimedRewardTest {
 protected:
  void ExpectNoOfferEver(const Json* document) {
    // Capturing starts before Build, so warnings from reading the configuration count too. Having
    // nothing to offer is a normal state and may log information at most.
    LogCapture log;
    Build(document);
    // Long enough for four offers to begin if there were any: at 60.25, 135.75, 211.25 and 286.75
    // s.
    Run(300.0);
    EXPECT_FALSE(controller->state);
    EXPECT_FALSE(panel->ActiveSelf());
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  }
};

TEST_F(TimedRewardWithoutOffer, NoTimedRewardsDocument) { ExpectNoOfferEver(nullptr); }

TEST_F(TimedRewardWithoutOffer, NoRewardAllowedAtThePlayersLevel) {
  const Json tooYoung = Json::parse(R"([{"currencyType": 3, "levelRequirement": 2}])");
  ExpectNoOfferEver(&tooYoung);
}

TEST_F(TimedRewardTest, AWatchedAdvertPaysOnTheNextFrameAndGivesBackSlimeAndSound) {
  Build(&kCrystals);
  network->rewardedReady = true;
  UntilOffer();
  // A copy, because the payment is compared with it after the controller has withdrawn the offer.
  const Transaction offered = controller->rewardTransaction;
  ASSERT_GT(offered.Value, 0u);

  ASSERT_TRUE(panelButton->Press());
  EXPECT_EQ(window->opens, 1);
  EXPECT_EQ(treasure->CurrencyAmount->GetText(), std::to_string(offered.Value));
  // This one press both requests the advert and closes the window. Slime and sound are taken away
  // in the same call, so they can be checked without running a frame.
  ASSERT_TRUE(treasure->adButton->Press());
  EXPECT_EQ(network->shows, 1);
  EXPECT_EQ(window->closes, 1);
  EXPECT_FALSE(slime->enabled) << "the slime waits while the advert plays";
  ExpectMuted();

  // The finish settles the reward, and the close that follows must not turn it into an early exit.
  // Both arrive before the next frame, so the payment still waits.
  network->Callbacks.RewardedVideoFinished.Raise();
  network->Callbacks.RewardedVideoClosed.Raise();
  EXPECT_TRUE(slime->enabled);
  ExpectSoundAsSet();
  EXPECT_EQ(Owned(CurrencyType::Crystal), 0u) << "paid on the game's own loop, not inside the advert's callback";
  Run(0.25);
  EXPECT_EQ(Owned(CurrencyType::Crystal), offered.Value);
  EXPECT_EQ(FlyingResources(), TimedRewardContainer::kFlyingResources);
  EXPECT_FALSE(controller->state) << "a paid offer is withdrawn at once";
  // The reward window can still be opened from the HUD, but with no offer its advert pays nothing.
  treasure->adButton->Press();
  EXPECT_EQ(network->shows, 1) << "no advert without an offer";
  EXPECT_TRUE(slime->enabled);
  Run(60.0);
  EXPECT_EQ(Owned(CurrencyType::Crystal), offered.Value) << "paid once";
}

TEST_F(TimedRewardTest, NoAdvertReadyPaysNothingAndKeepsTheOfferUntilItsEnd) {
  Build(&kCrystals);
  UntilOffer();
  // Asks the controller directly, without the window. With nothing ready the failure comes back
  // inside this call, so slime and sound must be as before by the time it returns.
  controller->ShowAd();
  EXPECT_TRUE(slime->enabled);
  ExpectSoundAsSet();
  // UntilOffer stops half a second into the offer. Five more seconds stay inside its fifteen, and
  // the ten after that bring it to 15.5 s, past the end.
  Run(5.0);
  EXPECT_TRUE(controller->state);
  Run(10.0);
  EXPECT_FALSE(controller->state);
  EXPECT_EQ(Owned(CurrencyType::Crystal), 0u);
}

TEST_F(TimedRewardTest, ARefusedRequestLeavesSlimeAndSoundAsTheyWere) {
  Build(&kCrystals);
  network->rewardedReady = true;
  UntilOffer();
  int otherOutcomes = 0;
  // Another part of the game occupies the AdsController first. The offer's request is then refused
  // and the pending command dropped with it, so the finish below reaches neither: nothing is paid
  // and `otherOutcomes` stays 0.
  ASSERT_TRUE(AdsController::Of(engine).ShowAd(std::make_shared<AdWatchCommand>(
      AdWatchType::Rewarded, [&] { ++otherOutcomes; }, [&](AdWatchError) { ++otherOutcomes; })));
  controller->ShowAd();
  EXPECT_TRUE(slime->enabled);
  ExpectSoundAsSet();
  network->Callbacks.RewardedVideoFinished.Raise();
  Run(0.25);
  EXPECT_EQ(Owned(CurrencyType::Crystal), 0u);
  EXPECT_EQ(otherOutcomes, 0);
}

TEST_F(TimedRewardTest, AVideoClosedBeforeItsEndGivesBackSoundAndSlimeWithoutPaying) {
  Build(&kCrystals);
  network->rewardedReady = true;
  UntilOffer();
  controller->ShowAd();
  ExpectMuted();
  // A close without a finish leaves the command pending in the AdsController, so slime and sound
  // have to come back through the close itself and cannot wait for an outcome.
  network->Callbacks.RewardedVideoClosed.Raise();
  EXPECT_TRUE(slime->enabled);
  ExpectSoundAsSet();
  // The player turns the music down afterwards; a late failure of that advert must not undo it.
  music->DisablerSound(10.0f);
  // The command is still pending, so this failure does reach it. Giving the sound back a second
  // time would replace the player's 10 with the earlier 50.
  network->Callbacks.RewardedVideoExpired.Raise();
  EXPECT_NEAR(Decibels("MusicVolume"), VolumeToDecibels(10.0f), 1e-4f);
  Run(0.25);
  EXPECT_EQ(Owned(CurrencyType::Crystal), 0u);
}

TEST_F(TimedRewardTest, AnAdvertStillPlayingWhenTheOfferEndsStillPays) {
  Build(&kCrystals);
  network->rewardedReady = true;
  UntilOffer();
  const Transaction offered = controller->rewardTransaction;
  controller->ShowAd();
  // Takes the offer from half a second to 20.5 s, well past its end, while the advert's command
  // stays pending.
  Run(20.0);
  ASSERT_FALSE(controller->state);
  network->Callbacks.RewardedVideoFinished.Raise();
  Run(0.25);
  // The amount is the one fixed when the offer was made, although that offer has already left the
  // screen.
  EXPECT_EQ(Owned(CurrencyType::Crystal), offered.Value);
  // No close was raised in this test, so the finish alone must restore the sound.
  ExpectSoundAsSet();
}

}  // namespace
}  // namespace gloop
