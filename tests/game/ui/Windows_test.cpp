/*
 * Checks how windows, their decorations and small HUD animations behave over simulated time.
 * WindowsTest builds a two-window interface from JSON and initializes it, then each test opens or
 * closes windows through their handlers and runs the engine to moments just before or after a
 * configured delay. Those delays live in the JSON, so the times in the tests must change together
 * with it. The last test needs no engine and checks only how a statistic is formatted.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/PlayerProperty.h"
#include "game/ui/BlackMarketHandler.h"
#include "game/ui/DNAMenuHandler.h"
#include "game/ui/ScalingLoopObjectAnimation.h"
#include "game/ui/StatsContentFiller.h"
#include "game/ui/UIInitializer.h"
#include "game/ui/UpgradeMenuPlayerHandler.h"
#include "game/widgets/PunchingAnimation.h"

namespace gloop::testing {
namespace {

// Two windows under one initializer. Upgrades lists DNA among the windows it disables, so opening
// it closes DNA first. Its Title rests at y 400 and flies to y 100 in 0.5 s, followed by a 0.2 s
// shake. References are full paths from the canvas because Build parents the document there;
// renaming an object means changing each path through it.
constexpr const char* kWindows = R"({"name": "UI", "components": [{"type": "RectTransform"},
    {"type": "UIInitializer", "fields": {"UpgradeMenuPlayerHandler": "Canvas/UI/Upgrades", "DNAMenuHandler": "Canvas/UI/DNA"}}],
  "children": [
    {"name": "Upgrades", "components": [{"type": "RectTransform"},
      {"type": "UpgradeMenuPlayerHandler", "fields": {"UpgradeMenuPlayerObject": "Canvas/UI/Upgrades/Menu",
        "CloseWindowButton": "Canvas/UI/Upgrades/Menu/Close", "PlayerAnimationHandler": "Canvas/UI/Upgrades/Menu",
        "DelayPreOpen": 0.2, "DelayPreClose": 0.3, "_anotherWindowsForDisable": ["Canvas/UI/DNA"]}}],
      "children": [{"name": "Menu", "components": [{"type": "RectTransform"},
          {"type": "PlayerAnimationHandler", "fields": {"_shakeObjectAnimations": ["Canvas/UI/Upgrades/Menu/Title"]}}],
        "children": [
          {"name": "Title", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 400]}},
            {"type": "ShakeObjectAnimation", "fields": {"_typeAnim": 3, "_targetMove": [0, 100], "_duration": 0.5, "_durationShake": 0.2}}]},
          {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}]},
    {"name": "DNA", "components": [{"type": "RectTransform"},
      {"type": "DNAMenuHandler", "fields": {"DNAPanel": "Canvas/UI/DNA/Panel", "handleButton": "Canvas/UI/DNA/Handle",
        "DelayPreClose": 0.5}}],
      "children": [{"name": "Panel"}, {"name": "Handle", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}]})";

class WindowsTest : public UiTest {
 protected:
  // Initialize is called by hand once the whole tree exists, since the initializer's fields point
  // at the handlers below it. The tests rely on the upgrades menu being hidden afterwards.
  void SetUp() override {
    Build(kWindows);
    Get<UIInitializer>("Canvas/UI").Initialize();
  }
  glm::vec2 TitleAt() { return Get<RectTransform>("Canvas/UI/Upgrades/Menu/Title").AnchoredPosition(); }
};

TEST_F(WindowsTest, DecorationsFlyInWhenShownAndBackWhenClosed) {
  EXPECT_FALSE(At("Canvas/UI/Upgrades/Menu").ActiveSelf());
  Get<UpgradeMenuPlayerHandler>("Canvas/UI/Upgrades").OpenWindow();
  Frame();
  EXPECT_TRUE(At("Canvas/UI/Upgrades/Menu").ActiveSelf());
  // 0.6 s lies between the end of the 0.5 s move and the end of the shake at 0.7 s, hence the
  // tolerance of 15. The next 0.3 s passes the shake, so the position must then be exact.
  engine.RunFor(0.6);
  EXPECT_NEAR(TitleAt().y, 100.0f, 15.0f) << "moved to its place, shaking around it";
  engine.RunFor(0.3);
  EXPECT_EQ(TitleAt(), glm::vec2(0, 100));
  Get<UpgradeMenuPlayerHandler>("Canvas/UI/Upgrades").CloseWindow();
  // Still inside the window's 0.3 s DelayPreClose: the title has to be home before that delay runs
  // out.
  engine.RunFor(0.25);
  EXPECT_EQ(TitleAt(), glm::vec2(0, 400)) << "back where it rests";
}

TEST_F(WindowsTest, TheDnaHandleRestsWhileTheMenuIsOpenAndTheUpgradesWaitForItToClose) {
  auto& dna = Get<DNAMenuHandler>("Canvas/UI/DNA");
  dna.OpenWindow();
  Frame();
  EXPECT_FALSE(Get<Button>("Canvas/UI/DNA/Handle").Interactable());
  Get<UpgradeMenuPlayerHandler>("Canvas/UI/Upgrades").OpenWindow();
  // No frame runs between the two calls, so opening the upgrades must release the DNA handle at
  // once, not when the DNA menu has finished closing.
  EXPECT_TRUE(Get<Button>("Canvas/UI/DNA/Handle").Interactable());
  // The checks at 0.45 s and 0.55 s bracket DNA's 0.5 s DelayPreClose. The upgrades' own 0.2 s
  // DelayPreOpen is not added on top, or the menu would appear only at 0.7 s.
  engine.RunFor(0.45);
  EXPECT_FALSE(At("Canvas/UI/Upgrades/Menu").ActiveSelf()) << "the DNA menu takes 0.5 s to close";
  engine.RunFor(0.1);
  EXPECT_TRUE(At("Canvas/UI/Upgrades/Menu").ActiveSelf());
  EXPECT_FALSE(At("Canvas/UI/DNA/Panel").ActiveSelf());
}

TEST_F(WindowsTest, ClosingEveryWindowWaitsForTheSlowest) {
  Get<DNAMenuHandler>("Canvas/UI/DNA").OpenWindow();
  Frame();
  // The result is the time to wait until the closing is done, here DNA's DelayPreClose. A window
  // stops counting as open immediately, so the second call returns 0 although no time has passed.
  EXPECT_FLOAT_EQ(WindowUIHandler::CloseAllWindows(scene), 0.5f);
  EXPECT_FALSE(Get<DNAMenuHandler>("Canvas/UI/DNA").IsOpen());
  EXPECT_FLOAT_EQ(WindowUIHandler::CloseAllWindows(scene), 0.0f) << "nothing left open";
}

TEST_F(WindowsTest, TheBlackMarketsSetUpBuildsItsList) {
  Build(R"({"name": "Black", "components": [{"type": "RectTransform"},
    {"type": "BlackMarketHandler", "fields": {"BlackMarketPlayerObject": "Canvas/Black/Menu", "BlackMarketUpgradeBlocker": "Canvas/Black/Menu"}}],
    "children": [{"name": "Menu", "components": [{"type": "BlackMarketUpgradeBlocker"}]}]})");
  // The capture has to exist before Initialize runs. The market has no evolution here, so the
  // warning about it is the evidence that list building was attempted.
  LogCapture log;
  Get<BlackMarketHandler>("Canvas/Black").Initialize();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no evolution to build its list from")) << "the market was asked to build";
  EXPECT_FALSE(At("Canvas/Black/Menu").ActiveSelf());
}

TEST_F(WindowsTest, ButtonsPunchOutAndBackAndTheRewardBreathesUntilStopped) {
  GameObject& button = Build(R"({"name": "Buy", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [10, 0]}},
    {"type": "PunchingAnimation", "fields": {"DurationPunching": 0.1, "DurationPunchingEnd": 0.2, "_directionMove": [10, 30]}}]})");
  auto& punch = *button.GetComponent<PunchingAnimation>();
  auto& rect = *button.GetComponent<RectTransform>();
  punch.PlayAnimation();
  engine.RunFor(0.1);
  EXPECT_GT(rect.AnchoredPosition().y, 20.0f) << "out towards its punch point";
  // The button is away from (10, 0) at this moment. Taking the current position as the new resting
  // place would leave it displaced for good, so the exact comparison below guards the original
  // one. The 0.4 s wait covers a full punch of 0.1 s out and 0.2 s back.
  punch.PlayAnimation();  // a second purchase mid-way still comes home
  engine.RunFor(0.4);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10, 0));

  GameObject& chest = Build(R"({"name": "Chest", "components": [{"type": "RectTransform"},
    {"type": "ScalingLoopObjectAnimation", "fields": {"MaxScale": [2, 2, 2], "MinScale": [1, 1, 1], "DurationMaxScale": 0.5,
      "DurationMinScale": 0.5, "loop": 2}}]})");
  auto& loop = *chest.GetComponent<ScalingLoopObjectAnimation>();
  loop.Play();
  // One loop is 0.5 s up and 0.5 s down, so this is the peak of the first. Another 1.7 s brings
  // the total to 2.2 s, past the end of both loops at 2 s.
  engine.RunFor(0.5);
  EXPECT_NEAR(chest.transform().LocalScale().x, 2.0f, 0.1f);
  engine.RunFor(1.7);
  EXPECT_FALSE(loop.IsPlaying()) << "two loops, then it rests";
  EXPECT_EQ(chest.transform().LocalScale(), glm::vec3(1.0f));
  loop.loop = -1;
  loop.Play();
  // 10.25 s ends a quarter second into a growing phase, so the scale is not 1 when Stop is called
  // and Stop itself has to restore it.
  engine.RunFor(10.25);
  EXPECT_TRUE(loop.IsPlaying()) << "endless";
  loop.Stop();
  EXPECT_EQ(chest.transform().LocalScale(), glm::vec3(1.0f));
}

TEST(StatsRow, IntStatisticsAreTruncatedAndFloatOnesRoundedUp) {
  struct Case { TypeOfValue type; float value; const char* shown; };
  for (Case c : {Case{TypeOfValue::Int, 7.9f, "7"}, Case{TypeOfValue::Float, 7.1f, "8"}, Case{TypeOfValue::Float, 7.0f, "7"},
                 Case{TypeOfValue::Int, -2.5f, "-2"}}) {
    PlayerProperty property;
    property.valueType = c.type;
    property.PropertyValue = c.value;
    EXPECT_EQ(StatsContentFiller::FormatValue(property), c.shown) << c.value;
  }
}

}  // namespace
}  // namespace gloop::testing
