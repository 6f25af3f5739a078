/*
 * Tests how gains reach the screen: the counting currency box, the icon that flies to it, and the
 * cargo panel with its bar and warning. The inventory or the cargo changes first and the display
 * catches up afterwards, by frames or by time. The tests therefore compare the text on screen with
 * the real amount at chosen moments.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "game/resources/CurrencyHandler.h"
#include "game/ui/CurrencyBoxHandler.h"
#include "game/ui/HandlerInventory.h"
#include "game/ui/TakeCurrencyAnimation.h"

namespace gloop::testing {
namespace {

// One box for currency 0, the brains, listed in the HUD's own component so that a flying icon can
// find it. Landing is the layer that takes the icon in.
constexpr const char* kBoxes = R"({"name": "HUD", "components": [
    {"type": "RectTransform"}, {"type": "CurrencyCanvasPosition", "fields": {"Currencys": ["Canvas/HUD/Brain"]}}],
  "children": [{"name": "Brain", "components": [{"type": "RectTransform"},
      {"type": "CurrencyBoxHandler", "fields": {"TextCurrency": "Canvas/HUD/Brain/Amount", "CurrencyType": 0,
        "DuplicateCurrencyUnderLayer": "Canvas/HUD/Brain/Landing"}}],
    "children": [{"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                 {"name": "Landing", "components": [{"type": "RectTransform"}]}]}]})";

class ResourceHudTest : public UiTest {};

TEST_F(ResourceHudTest, ACountUpTakesOneUnitAFrameBelowAHundredAndAHundredthAbove) {
  Build(kBoxes);
  auto& box = Get<CurrencyBoxHandler>("Canvas/HUD/Brain");
  struct Case { uint64_t gain; const char* firstFrame; int frames; };
  // A gain of 50 moves one unit per frame and takes 50 frames; a gain of 1000 moves a hundredth,
  // 10 units, and takes 100.
  for (Case c : {Case{50, "1", 50}, Case{1000, "10", 100}}) {
    SCOPED_TRACE(c.gain);
    uint64_t before = Inventory().GetValue(CurrencyType::Brain);
    Give(CurrencyType::Brain, c.gain);
    box.StartCountUp({CurrencyType::Brain, c.gain});
    Frame();
    // The expected first text assumes a count from zero. The second case starts at the 50 of the
    // first, so its first frame is not compared.
    if (before == 0) {
      EXPECT_EQ(TextAt("Canvas/HUD/Brain/Amount"), c.firstFrame);
    }
    int frames = 1;
    // The limit of 500 frames ends the loop if the animation does not finish, and the count below
    // then fails.
    while (box.AnimationUpdateCurrency && frames < 500) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(TextAt("Canvas/HUD/Brain/Amount"), Inventory().GetStringValue(CurrencyType::Brain));
  }
}

TEST_F(ResourceHudTest, AFlyingIconShowsTheOldAmountLandsOnItsBoxAndStartsTheCountUp) {
  Build(kBoxes);
  GameObject& icon = Build(R"({"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "TakeCurrencyAnimation"}]})");
  // The icon is destroyed during the test, which leaves the reference dangling; the id can still
  // be looked up and then gives null.
  ObjectId id = icon.Id();
  // The gain is booked before the icon starts. The box must therefore show the new total less the
  // gain, 40 - 40 = 0, until the icon has landed.
  Give(CurrencyType::Brain, 40);
  icon.GetComponent<TakeCurrencyAnimation>()->Init({CurrencyType::Brain, 40});
  EXPECT_EQ(TextAt("Canvas/HUD/Brain/Amount"), "0") << "the amount before the gain";
  engine.RunFor(0.6);
  ASSERT_NE(scene.Resolve(id), nullptr);
  EXPECT_EQ(scene.Resolve(id)->Parent(), &At("Canvas/HUD/Brain/Landing"));
  engine.RunFor(0.7);
  EXPECT_EQ(scene.Resolve(id), nullptr) << "removed once landed";
  EXPECT_TRUE(Get<CurrencyBoxHandler>("Canvas/HUD/Brain").AnimationUpdateCurrency);
  engine.RunFor(1.0);
  EXPECT_EQ(TextAt("Canvas/HUD/Brain/Amount"), "40");
}

constexpr const char* kCargoPanel = R"({"name": "Cargo", "components": [{"type": "RectTransform"},
    {"type": "HandlerInventory", "fields": {"CargoText": "Canvas/Cargo/Text", "SliderCargo": "Canvas/Cargo/Bar",
      "BackWordSlider": "Canvas/Cargo/Warning", "ResourcesParent": "Canvas/Cargo/Slots"}}],
  "children": [{"name": "Text", "components": [{"type": "Text"}]}, {"name": "Bar", "components": [{"type": "Slider"}]},
    {"name": "Warning"}, {"name": "Slots"}]})";

TEST_F(ResourceHudTest, TheCargoPanelWarnsFromNinetyFivePercentShowsOnlyBrainsAndEmptiesAtTheStation) {
  // The limit comes from a callback, and it is set before the panel reads it for its first text.
  PlayerCargo().SetMaxLoadSource([] { return 100.0f; });
  Build(kCargoPanel);
  auto& panel = Get<HandlerInventory>("Canvas/Cargo");
  panel.Initialize();
  EXPECT_EQ(TextAt("Canvas/Cargo/Text"), "(0/100)");
  EXPECT_FALSE(At("Canvas/Cargo/Warning").ActiveSelf());

  // The brain stands second on purpose: a panel that looked at the first line alone would show no
  // slot.
  std::vector<Transaction> loot{{CurrencyType::TestTube, 3}, {CurrencyType::Brain, 2}};
  // The load is passed separately from the loot, so 94 units go in with just five items, one unit
  // below the warning.
  ASSERT_TRUE(PlayerCargo().AddValueToCargo(loot, 94, 0, 0, 0));
  EXPECT_EQ(TextAt("Canvas/Cargo/Text"), "(94/100)");
  EXPECT_FALSE(At("Canvas/Cargo/Warning").ActiveSelf());
  ASSERT_EQ(panel.InventoryCurrencys.size(), 1u) << "the brain is the second line and still gets its slot";
  EXPECT_EQ(panel.InventoryCurrencys[0]->Shown(), (Transaction{CurrencyType::Brain, 2}));

  // 94 + 1 = 95 is exactly the threshold, which already counts as a warning. The same loot adds 2
  // more brains to the existing slot, making 4.
  ASSERT_TRUE(PlayerCargo().AddValueToCargo(loot, 1, 0, 0, 0));
  EXPECT_TRUE(At("Canvas/Cargo/Warning").ActiveSelf()) << "95 % full";
  EXPECT_EQ(panel.InventoryCurrencys[0]->Shown().Value, 4u);
  // The text and the warning change at once, but the bar moves over time, hence the long wait and
  // the tolerance.
  engine.RunFor(10.0);
  EXPECT_NEAR(Get<Slider>("Canvas/Cargo/Bar").Value(), 95.0f, 0.5f) << "the bar glides to the load";

  // Emptying the cargo must undo all of it: text, warning and slots immediately, the bar again by
  // gliding.
  PlayerCargo().UnloadingToInventory();
  EXPECT_EQ(TextAt("Canvas/Cargo/Text"), "(0/100)");
  EXPECT_FALSE(At("Canvas/Cargo/Warning").ActiveSelf());
  EXPECT_TRUE(panel.InventoryCurrencys.empty());
  engine.RunFor(10.0);
  EXPECT_NEAR(Get<Slider>("Canvas/Cargo/Bar").Value(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace gloop::testing
