/*
 * Checks that SaveAreaSetter turns a canvas's safe area into a panel's anchors, each edge as a
 * fraction of the canvas size. Each test first calls Start, which loads a small scene from JSON
 * and runs it until the setter has acted. Later changes are made on the live Canvas and take a
 * further frame to show in the panel's anchors.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/SaveAreaSetter.h"
#include "game/world/WorldFixture.h"

namespace gloop {
namespace {

using testing::WorldRun;

// A portrait canvas with a notch: 80 pixels lost at the top, 60 at the bottom.
struct SafeAreaRun : ::testing::Test {
  void Start(Json setterFields = {{"panel", "Canvas/Panel"}}) {
    Json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}, {"fields", {{"size", {1080, 1920}}, {"safeArea", {0, 60, 1080, 1780}}}}}}},
                   {"children", {{{"name", "Panel"}, {"components", {{{"type", "RectTransform"}}}}}}}};
    Json setter = {{"name", "SafeArea"}, {"components", {{{"type", "SaveAreaSetter"}, {"fields", setterFields}}}}};
    // "Loose" sits at the root of the scene: a RectTransform with no canvas above it, for the last
    // test.
    run.Load(Json::array({canvas, setter, {{"name", "Loose"}, {"components", {{{"type", "RectTransform"}}}}}}));
    // Load only swaps the scene in at the end of its own frame; components start in this one.
    run.Frames(1);
  }
  Canvas& TheCanvas() { return run.Get<Canvas>("Canvas"); }
  RectTransform& Panel() { return run.Get<RectTransform>("Canvas/Panel"); }
  void ExpectAnchors(glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(Panel().AnchorMin().x, min.x, 1e-6f);
    EXPECT_NEAR(Panel().AnchorMin().y, min.y, 1e-6f);
    EXPECT_NEAR(Panel().AnchorMax().x, max.x, 1e-6f);
    EXPECT_NEAR(Panel().AnchorMax().y, max.y, 1e-6f);
  }

  WorldRun run;
};

TEST_F(SafeAreaRun, ThePanelCoversExactlyTheSafeArea) {
  Start();
  // The area is a corner and a size, so its top edge is 60 + 1780 = 1840 of 1920.
  ExpectAnchors({0, 60.0f / 1920}, {1, 1840.0f / 1920});
  Panel().SetSizeDelta({0, 0});
  UiRect rect = Panel().Rect();
  EXPECT_NEAR(rect.min.y, 60.0f, 1e-3f);
  EXPECT_NEAR(rect.Max().y, 1840.0f, 1e-3f);
}

TEST_F(SafeAreaRun, AChangedSafeAreaIsAppliedOnTheNextFrame) {
  Start();
  TheCanvas().SetSafeArea(UiRect{{40, 0}, {1000, 1900}});
  run.Frames(1);
  ExpectAnchors({40.0f / 1080, 0}, {1040.0f / 1080, 1900.0f / 1920});
  TheCanvas().SetSafeArea(UiRect{});  // unset: the whole screen
  run.Frames(1);
  ExpectAnchors({0, 0}, {1, 1});
}

TEST_F(SafeAreaRun, TurningTheScreenReappliesEvenWhenTheSafeAreaStays) {
  Start();
  TheCanvas().SetSafeArea(UiRect{{100, 100}, {800, 800}});
  run.Frames(1);
  // The right edge stays at 100 + 800 = 900 but is now divided by 1920, not 1080, so comparing
  // safe areas alone would miss the change.
  TheCanvas().SetSize({1920, 1080});  // landscape; the area still fits, so it is unchanged
  ASSERT_EQ(TheCanvas().SafeArea(), (UiRect{{100, 100}, {800, 800}}));
  run.Frames(1);
  ExpectAnchors({100.0f / 1920, 100.0f / 1080}, {900.0f / 1920, 900.0f / 1080});
}

TEST_F(SafeAreaRun, WithoutAPanelOnACanvasNothingHappens) {
  // First no panel is named at all, then one outside the canvas; each pass loads the scene afresh.
  for (Json fields : {Json::object(), Json{{"panel", "Loose"}}}) {
    SCOPED_TRACE(fields.dump());
    Start(fields);
    run.Frames(2);
    EXPECT_EQ(Panel().AnchorMin(), glm::vec2(0.5f));
    EXPECT_EQ(run.Get<RectTransform>("Loose").AnchorMax(), glm::vec2(0.5f));
  }
}

}  // namespace
}  // namespace gloop
