/*
 * Checks the compass that leads the player back to a base: when its marker shows, what distance it
 * reads, which way the arrow turns and where it sits on the canvas. CompassRun turns a Layout into
 * a loaded scene and runs one frame, so a test can read the result straight after construction.
 * After changing a position, property or target, a test runs another frame before reading again.
 * The camera looks straight down, so ground offsets map to canvas pixels by a single factor, and
 * the expected positions follow from that.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/quests/ITutorialCompass.h"
#include "game/world/Compass.h"
#include "game/world/WorldFixture.h"

namespace gloop {
namespace {

using testing::WorldRun;

// At this height a metre covers about 166 pixels, so a 3 m offset is about 499 pixels from the
// centre.
constexpr float kEyeHeight = 10.0f;
// Pixels per metre on the ground for the eye straight above: half the canvas height over
// tan(30 degrees) times the height.
const float kPixelsPerMetre = 960.0f / (kEyeHeight * std::tan(glm::radians(30.0f)));
// Half of the 1080 by 1920 canvas, which is where the world origin appears, as the eye stands
// right above it.
constexpr glm::vec2 kCentre{540.0f, 960.0f};

// Cases name only the fields that differ from these defaults. Designated initializers must follow
// declaration order, so reordering the fields breaks the cases that set several of them.
struct Layout {
  glm::vec3 slime{0, 0, 0};
  glm::vec3 base{10, 0, 0};
  float baseRadius = 1.0f;
  float baseScale = 1.0f;
  float catchRadius = 3.0f;
};

// The slime, its base (a trigger sphere), an eye straight above the origin looking down with north
// (+Z) up the screen and east (+X) to the right, and the compass on the arrow of a portrait canvas.
struct CompassRun {
  // The properties are added before Load because the slime's document refers to one by its asset
  // path. The pointer kept in catchRadius lets a test change the radius while the scene is
  // running.
  explicit CompassRun(const Layout& at) {
    run.AddSlimeProperties();
    catchRadius = &testing::AddProperty(run.engine, "CatchRadius", at.catchRadius);
    Json slime = testing::SlimeObject(at.slime);
    // Only the controller component carries PlayerData, so it is looked up by type and pointed at
    // the shared property before the document is loaded.
    for (Json& c : slime["components"])
      if (c["type"] == "SlimePlayerController") c["fields"]["PlayerData"]["CatchRadius"] = "Player/CatchRadiusProperty";
    Json base = {{"name", "Base"},
                 {"position", {at.base.x, at.base.y, at.base.z}},
                 {"scale", {at.baseScale, at.baseScale, at.baseScale}},
                 {"components", {{{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", at.baseRadius}}}}}}};
    Json eye = {{"name", "Eye"}, {"position", {0, kEyeHeight, 0}}, {"rotation", {90, 0, 0}}, {"components", {{{"type", "Camera"}}}}};
    Json element = {{"type", "RectTransform"}};
    // The component sits on the very object it moves and turns, Canvas/Arrow, while the icon and
    // the distance text are children that can be hidden separately.
    Json compass = {{"type", "Compass"},
                    {"fields",
                     {{"playerBase", "Base"},
                      {"camera", "Eye"},
                      {"compassTransform", "Canvas/Arrow"},
                      {"arrowIcon", "Canvas/Arrow/Icon"},
                      {"baseIconTransform", "Canvas/BaseIcon"},
                      {"meterText", "Canvas/Arrow/Meter"}}}};
    Json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}, {"fields", {{"size", {1080, 1920}}}}}}},
        {"children",
         {{{"name", "Arrow"},
           {"components", {element, compass}},
           {"children",
            {{{"name", "Icon"}, {"components", {element}}},
             {{"name", "Meter"}, {"components", {element, {{"type", "Text"}}}}}}}},
          {{"name", "BaseIcon"}, {"components", {element}}}}}};
    // All objects go into one load, as the compass refers to the base and the eye by name. The
    // frame afterwards gives the compass its first update.
    run.Load(Json::array({slime, base, eye, canvas}));
    run.Frames(1);
  }

  // Reads the object's own flag, so a hidden parent would not change the answer.
  bool Shown(const std::string& path) { return run.Object(path).ActiveSelf(); }
  std::string Meter() { return run.Get<Text>("Canvas/Arrow/Meter").GetText(); }
  glm::vec2 ArrowAt() { return run.Get<RectTransform>("Canvas/Arrow").CanvasPosition(); }
  // Where the arrow's tip points on screen.
  glm::vec2 ArrowPoints() { return glm::vec2(run.Object("Canvas/Arrow").transform().Rotation() * glm::vec3(0, 1, 0)); }

  WorldRun run;
  PlayerProperty* catchRadius = nullptr;
};

// The reading is the ground distance rounded to whole metres, minus the base radius times its
// scale; at zero or below the marker hides. Rounding comes before the subtraction: 8 - 2.5 gives
// "5.5 m", which rounding last could not produce. With scale 4, a radius of 2.5 becomes 10, and
// 9.6 m rounds to 10, leaving 0. Halves go to the even neighbour, so 6.5 reads 6 and 7.5 reads 8.
TEST(CompassTest, TheMarkerHidesAtTheBaseAndReadsTheWholeMetresLeft) {
  struct Case {
    const char* name;
    Layout at;
    const char* meter;  // null: hidden
  };
  for (const Case& k : {
           Case{"within the radius once rounded", {.base = {5.4f, 0, 0}, .baseRadius = 5}, nullptr},
           Case{"just past it", {.base = {5.6f, 0, 0}, .baseRadius = 5}, "1 m"},
           Case{"half rounds to the even 6", {.base = {0, 0, 6.5f}, .baseRadius = 0}, "6 m"},
           Case{"half rounds to the even 8", {.base = {0, 0, -7.5f}, .baseRadius = 0}, "8 m"},
           Case{"height does not count", {.base = {3, 40, 4}, .baseRadius = 0}, "5 m"},
           Case{"a fractional radius leaves a fraction", {.base = {8, 0, 0}, .baseRadius = 2.5f}, "5.5 m"},
           Case{"the radius grows with the base's scale", {.base = {9.6f, 0, 0}, .baseRadius = 2.5f, .baseScale = 4}, nullptr},
           Case{"measured from where the slime is", {.slime = {-3, 0, 0}, .base = {7.2f, 0, 0}, .baseRadius = 5}, "5 m"},
       }) {
    SCOPED_TRACE(k.name);
    CompassRun c(k.at);
    bool shown = k.meter != nullptr;
    EXPECT_EQ(c.Shown("Canvas/Arrow/Icon"), shown);
    EXPECT_EQ(c.Shown("Canvas/BaseIcon"), shown);
    EXPECT_EQ(c.Shown("Canvas/Arrow/Meter"), shown);
    // The Compass component lives on this object, so hiding the marker must switch off the
    // children and leave the holder active.
    EXPECT_TRUE(c.Shown("Canvas/Arrow")) << "the arrow's holder stays";
    if (shown) {
      EXPECT_EQ(c.Meter(), k.meter);
    }
  }
}

TEST(CompassTest, TheMarkerComesBackWhenTheSlimeLeavesTheBase) {
  CompassRun c({.base = {10, 0, 0}, .baseRadius = 5});
  ASSERT_EQ(c.Meter(), "5 m");
  // At x 8 the slime is 2 m from the base centre, well inside the radius of 5, so the remainder is
  // negative, not just zero. Going back to the origin restores 10 - 5 = 5 m.
  c.run.Object("Slime").transform().SetPosition({8, 0, 0});
  c.run.Frames(1);
  EXPECT_FALSE(c.Shown("Canvas/Arrow/Icon"));
  c.run.Object("Slime").transform().SetPosition({0, 0, 0});
  c.run.Frames(1);
  EXPECT_TRUE(c.Shown("Canvas/Arrow/Icon"));
  EXPECT_TRUE(c.Shown("Canvas/Arrow/Meter"));
  EXPECT_EQ(c.Meter(), "5 m");
}

TEST(CompassTest, TheArrowTurnsTowardTheBase) {
  // Seen from above with north up, the arrow's tip points the way the base lies.
  for (glm::vec3 base : {glm::vec3(20, 0, 0), glm::vec3(-20, 0, 0), glm::vec3(0, 0, 20), glm::vec3(14, 0, 14),
                         glm::vec3(-14, 0, -14), glm::vec3(0, 0, -20)}) {
    SCOPED_TRACE(::testing::Message() << "base at " << base.x << ", " << base.z);
    CompassRun c({.base = base});
    // World x runs to the right and world z up the screen, so the base's (x, z) is already the
    // screen direction.
    glm::vec2 expected = glm::normalize(glm::vec2(base.x, base.z));
    glm::vec2 tip = c.ArrowPoints();
    EXPECT_NEAR(tip.x, expected.x, 1e-3f);
    EXPECT_NEAR(tip.y, expected.y, 1e-3f);
    glm::quat meter = c.run.Object("Canvas/Arrow/Meter").transform().Rotation();
    // The text is a child of the turning arrow, so its own rotation has to cancel the parent's. A
    // quaternion and its negative are the same rotation, hence the absolute value: 1 means no
    // rotation at all.
    EXPECT_NEAR(std::abs(meter.w), 1.0f, 1e-5f) << "the distance stays upright";
  }
}

TEST(CompassTest, TheArrowRidesTheCatchRadiusTowardTheBase) {
  CompassRun c({.base = {10, 0, 0}, .catchRadius = 3});
  glm::vec2 at = c.ArrowAt();
  EXPECT_NEAR(at.x, kCentre.x + 3 * kPixelsPerMetre, 0.05f);
  EXPECT_NEAR(at.y, kCentre.y, 0.05f);

  // The new BaseValue is followed by SetPropertyValue, then a frame so that the compass picks it
  // up. Six metres is about 998 pixels, beyond the right edge of the canvas, so the arrow is not
  // clamped to the screen.
  c.catchRadius->BaseValue = 6;
  c.catchRadius->SetPropertyValue(c.run.engine);
  c.run.Frames(1);
  EXPECT_NEAR(c.ArrowAt().x, kCentre.x + 6 * kPixelsPerMetre, 0.05f) << "the new radius is followed";

  c.catchRadius->BaseValue = 25;
  c.catchRadius->SetPropertyValue(c.run.engine);
  c.run.Frames(1);
  // The limit is the base's centre at 10 m; the base radius of 1 is not taken off here, unlike in
  // the distance reading.
  EXPECT_NEAR(c.ArrowAt().x, kCentre.x + 10 * kPixelsPerMetre, 0.05f) << "never past the base itself";

  c.catchRadius->BaseValue = -4;
  c.catchRadius->SetPropertyValue(c.run.engine);
  c.run.Frames(1);
  EXPECT_NEAR(c.ArrowAt().x, kCentre.x, 0.05f) << "a negative radius puts it on the slime";
}

TEST(CompassTest, TheTutorialRedirectsTheCompassAndBringsItBack) {
  CompassRun c({.base = {10, 0, 0}, .baseRadius = 1});
  auto* tutorial = c.run.Object("Canvas/Arrow").GetComponent<ITutorialCompass>();
  ASSERT_NE(tutorial, nullptr) << "the tutorial finds the compass through its interface";
  // Kept so the compass can be sent back to the same object at the end.
  GameObject* home = tutorial->GetPlayerBase();
  EXPECT_EQ(home, &c.run.Object("Base"));

  GameObject& zone = c.run.engine.GetScene().CreateObject("Zone");
  zone.transform().SetPosition({0, 0, -12});
  // The zone has no collider to take a radius from, so it is given separately, and the later
  // SetPlayerBase must leave it alone: 12 m away minus 2 reads 10 m.
  tutorial->SetBaseRadius(2.0f);
  tutorial->SetPlayerBase(&zone);
  c.run.Frames(1);
  EXPECT_EQ(c.Meter(), "10 m");
  EXPECT_NEAR(c.ArrowPoints().y, -1.0f, 1e-3f) << "now pointing south";
  EXPECT_NEAR(c.ArrowAt().y, kCentre.y - 3 * kPixelsPerMetre, 0.05f);

  // Sets target and radius in one call. The radius has to be restored too: 10 - 1 reads 9 m, while
  // the zone's 2 would read 8 m.
  c.run.Get<Compass>("Canvas/Arrow").SetTarget(home, 1.0f);
  c.run.Frames(1);
  EXPECT_EQ(c.Meter(), "9 m");
  EXPECT_NEAR(c.ArrowPoints().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace gloop
