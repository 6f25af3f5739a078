/*
 * Draws text, shapes and icons into UiBatch objects and checks the result by reading back their
 * vertices and ranges. A batch is cleared before its first drawing call; later calls append
 * vertices, and Ranges() tells how they are split into draws by clip and by rich or lean shape.
 * The icon tests feed it names, some collected from the shipped JSON and some written out here,
 * and take the result of Icon() as proof that a drawing exists. The last test leaves batches aside
 * and compares the fitted canvas with the size the pointer mapping uses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/AssetDatabase.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/core/CurrencyType.h"
#include "game/world/WorldFixture.h"
#include "platform/desktop/InputMapper.h"
#include "render/Font.h"
#include "render/UiBatch.h"

namespace gloop {
namespace {

// The font is loaded afresh for each test. A failed load is a fatal assertion in SetUp, so the
// test body does not run with an unusable font.
struct UiBatchTest : ::testing::Test {
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(font.Load(FindGameFont(), 48.0f, &error)) << error;
  }
  // The box around every glyph vertex drawn.
  static UiRect Bounds(const UiBatch& batch) {
    // The box starts inside out, so the first vertex replaces both corners. With no vertices it
    // stays that way and the size comes out hugely negative, so call this on a batch that has
    // drawn something.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : batch.Vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return UiRect{lo, hi - lo};
  }
  Font font;
};

// Y grows upwards here: the rect spans y 200 to 320, and top-aligned text has to end near 320.
TEST_F(UiBatchTest, TextSitsInItsRectWhereTheAlignmentSays) {
  const UiRect rect{{100, 200}, {400, 120}};
  struct Case {
    int align;
    int column;  // -1 left, 0 centre, 1 right
    int row;     // 1 top, 0 middle, -1 bottom
  };
  // The align numbers run left to right, then top to bottom: align = 3 * (1 - row) + (column + 1).
  // The middle right, row 0 and column 1, is 3 + 2 = 5.
  for (Case c : {Case{0, -1, 1}, {1, 0, 1}, {2, 1, 1}, {3, -1, 0}, {4, 0, 0}, {5, 1, 0}, {6, -1, -1}, {7, 0, -1}, {8, 1, -1}}) {
    SCOPED_TRACE(c.align);
    UiBatch batch;
    batch.Clear();
    float width = batch.Text(font, "123", rect, 40.0f, glm::vec4(0, 0, 0, 1), c.align);
    UiRect b = Bounds(batch);
    EXPECT_GT(width, 40.0f);
    // The text has to stay inside the rect on all four sides for each alignment, with two units of
    // slack for glyph boxes that reach slightly over.
    EXPECT_GE(b.min.x, rect.min.x - 2);
    EXPECT_LE(b.Max().x, rect.Max().x + 2);
    EXPECT_GE(b.min.y, rect.min.y - 2);
    EXPECT_LE(b.Max().y, rect.Max().y + 2);
    // The gap is taken at the edge the alignment names, or between the centres for the middle
    // ones. For align 2 it is 500 minus the right end of the text, so text left at the start of
    // the rect would give a gap of hundreds.
    float x = c.column < 0 ? b.min.x - rect.min.x : c.column > 0 ? rect.Max().x - b.Max().x : b.Center().x - rect.Center().x;
    float y = c.row > 0 ? rect.Max().y - b.Max().y : c.row < 0 ? b.min.y - rect.min.y : b.Center().y - rect.Center().y;
    EXPECT_NEAR(x, 0.0f, 8.0f) << "horizontal edge";
    EXPECT_NEAR(y, 0.0f, 12.0f) << "vertical edge";
  }
}

TEST_F(UiBatchTest, LongTextWrapsInsideItsWidthAndLineBreaksBreak) {
  UiBatch batch;
  batch.Clear();
  const UiRect rect{{0, 0}, {220, 400}};
  batch.Text(font, "the slime eats every scientist in the lab", rect, 30.0f, glm::vec4(1), 0);
  EXPECT_LE(Bounds(batch).Max().x, 222.0f);
  // Sixty is twice the text size of 30, more than one row of glyphs covers.
  EXPECT_GT(Bounds(batch).size.y, 60.0f) << "more than one line";
  UiBatch two;
  two.Clear();
  // At 1000 units wide both letters would fit on one line, so a height over 40 has to come from
  // the line break and not from wrapping.
  two.Text(font, "a\nb", UiRect{{0, 0}, {1000, 400}}, 30.0f, glm::vec4(0, 0, 0, 1), 0);
  EXPECT_GT(Bounds(two).size.y, 40.0f);
}

TEST_F(UiBatchTest, StarsDrawApartFromBoxesButStayUnderWhatCoversThem) {
  UiBatch batch;
  batch.Clear();
  const glm::vec4 white(1);
  batch.Shape(UiRect{{0, 0}, {10, 10}}, white, UiShape::RoundedBox, 2);   // A
  batch.Shape(UiRect{{50, 50}, {20, 20}}, white, UiShape::Star, 0);       // S
  batch.Shape(UiRect{{0, 30}, {10, 10}}, white, UiShape::RoundedBox, 2);  // B, clear of S
  batch.Text(font, "1", UiRect{{0, 60}, {30, 30}}, 20.0f, white, 0);      // clear of S
  batch.Shape(UiRect{{55, 55}, {10, 10}}, white, UiShape::RoundedBox, 2);  // C, on S
  // Five drawing calls have to end as three ranges. B and the glyph come after the star but do not
  // touch its box, 50 to 70 on both axes, so they may join A in front of it. C spans 55 to 65,
  // inside the star, and joining A would put it underneath.
  const auto& ranges = batch.Ranges();
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_FALSE(ranges[0].rich) << "A, B and the glyph share one lean draw";
  // A shape takes six vertices, so two boxes and at least one glyph box make 18 or more.
  EXPECT_GE(ranges[0].count, 18);
  EXPECT_TRUE(ranges[1].rich);
  EXPECT_EQ(ranges[1].count, 6);
  EXPECT_FALSE(ranges[2].rich) << "C covers the star, so it is drawn after it";
  EXPECT_EQ(ranges[2].count, 6);
  // C is centred on x = 60 and its corners lie 5 away; the star below has the same centre with
  // corners 10 away. The tolerances leave a little room for a margin around the shape, and the
  // pair of checks shows that each range points at its own vertices.
  EXPECT_NEAR(batch.Vertices()[size_t(ranges[2].first)].position.x, 60.0f, 8.0f);
  EXPECT_NEAR(batch.Vertices()[size_t(ranges[1].first)].position.x, 60.0f, 14.0f);
}

TEST_F(UiBatchTest, MasksClipTheirBranchOnlyAndEveryResourceHasItsDrawing) {
  UiBatch batch;
  batch.Clear();
  batch.Shape(UiRect{{0, 0}, {10, 10}}, glm::vec4(1), UiShape::RoundedBox, 2);
  batch.PushClip(UiRect{{5, 5}, {50, 50}});
  batch.Shape(UiRect{{0, 0}, {100, 100}}, glm::vec4(1), UiShape::RoundedBox, 2);
  batch.PushClip(UiRect{{20, 20}, {100, 100}});
  batch.Shape(UiRect{{0, 0}, {100, 100}}, glm::vec4(1), UiShape::RoundedBox, 2);
  // Each push needs its own pop. With one missing, the last shape would still be clipped by the
  // outer mask and the final range would not be free.
  batch.PopClip();
  batch.PopClip();
  batch.Shape(UiRect{{0, 0}, {10, 10}}, glm::vec4(0), UiShape::RoundedBox, 2);  // transparent: nothing
  batch.Shape(UiRect{{0, 0}, {10, 10}}, glm::vec4(1), UiShape::RoundedBox, 2);
  const auto& ranges = batch.Ranges();
  // The clip changes three times, from none to outer, inner and none again, and each change starts
  // a new range even though the shapes are of one kind.
  ASSERT_EQ(ranges.size(), 4u);
  EXPECT_FALSE(ranges[0].clip);
  EXPECT_TRUE(ranges[1].clip);
  // The outer mask covers 5 to 55 and the inner one 20 to 120, so their overlap runs from 20 to
  // 55, which is 35 wide.
  EXPECT_EQ(ranges[2].clipRect, (UiRect{{20, 20}, {35, 35}})) << "a mask inside a mask clips to both";
  EXPECT_FALSE(ranges[3].clip);
  // Six vertices are one shape; the transparent one would have made it twelve.
  EXPECT_EQ(ranges[3].count, 6);

  for (CurrencyType t : AllCurrencyTypes()) {
    UiBatch icon;
    icon.Clear();
    EXPECT_TRUE(icon.Icon("Sprite Currency/" + std::string(CurrencyName(t)), UiRect{{0, 0}, {64, 64}}, 1.0f))
        << CurrencyName(t);
    // Twelve vertices are two shapes, so a single flat plate is not enough for a currency.
    EXPECT_GE(icon.Vertices().size(), 12u);
  }
  EXPECT_FALSE(batch.Icon("Sprite Currency/Gold", UiRect{{0, 0}, {64, 64}}, 1.0f));
}

// Every picture the shipped interface names (window buttons, switches, hints, the boot logo, the
// stalls' signs) has its own drawing, not the plain plate of an unknown name.
TEST(UiIconsTest, EverySpriteTheShippedDataNamesIsDrawn) {
  std::set<std::string> names;
  // A std::function, because the lambda has to call itself for nested values.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      for (auto& [key, value] : j.items()) {
        // Leaving out the first letter lets "prite" match both "Sprite" and "sprite". A key such
        // as ImageSource passes by its "Image" part.
        bool named = key == "label" || key.find("Image") != std::string::npos || key.find("prite") != std::string::npos;
        std::string text = value.is_string() ? value.get<std::string>() : "";
        bool picture = text.starts_with("UI/") || text.starts_with("Sprite ") || text.starts_with("Currency/");
        // A template's name ("UI/FlyingCurrency") is not a picture.
        bool templ = std::filesystem::exists(std::filesystem::path(GLOOP_SOURCE_DIR) / "data/templates" / (text + ".json"));
        if (named && picture && !templ) names.insert(text);
        collect(value);
      }
    } else if (j.is_array()) {
      // List items have no key, so a plain string in a list is passed over and names come from the
      // objects nested in it.
      for (const auto& item : j) collect(item);
    }
  };
  const std::filesystem::path data = std::filesystem::path(GLOOP_SOURCE_DIR) / "data";
  for (auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, malformed JSON gives a discarded value, which the next line
    // skips.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) continue;
    collect(j);
    // An upgrade line's card shows its picture; a line without one leaves an empty box on the card.
    const std::string type = j.is_object() ? j.value("type", "") : "";
    if (type == "PropertyChild" || type == "BlackMarketPropertyChild") {
      EXPECT_FALSE(j["fields"].value("ImageSource", "").empty()) << entry.path().filename() << " has no ImageSource";
    }
  }
  // Without this the loop below would pass on an empty set, for example if the data folder held no
  // readable files.
  ASSERT_GT(names.size(), 20u);
  std::set<std::string> panels = {"windowback", "hintback", "offer", "cargoback"};  // drawn as the cards they are
  for (const std::string& name : names) {
    if (panels.count(SpriteKey(name))) continue;
    UiBatch batch;
    batch.Clear();
    EXPECT_TRUE(batch.Icon(name, UiRect{{0, 0}, {100, 100}}, 1.0f)) << name;
  }
}

TEST(UiIconsTest, AButtonSymbolIsFoundUnderEveryWayOfNamingIt) {
  struct Case {
    const char* a;
    const char* b;
  } cases[] = {{"UI/ButtonQuests", "icon_quests"}, {"UI/ButtonSettings", "Icons/icon_settings"}, {"UI/ButtonDNAMenu", "icon_dnamenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(SpriteKey(c.a), SpriteKey(c.b));
    ASSERT_TRUE(IconPlate(c.a).has_value());
    UiBatch one, two;
    one.Clear(), two.Clear();
    ASSERT_TRUE(one.Icon(c.a, UiRect{{0, 0}, {100, 100}}, 1.0f));
    ASSERT_TRUE(two.Icon(c.b, UiRect{{0, 0}, {100, 100}}, 1.0f));
    // The vertex count serves as a cheap fingerprint of a drawing. The reverse check below depends
    // on the two symbols having different counts, so redrawing one to the other's count would fail
    // it even if they look different.
    EXPECT_EQ(one.Vertices().size(), two.Vertices().size());
  }
  // Two different windows do not share one symbol.
  UiBatch quests, stats;
  quests.Clear(), stats.Clear();
  quests.Icon("UI/ButtonQuests", UiRect{{0, 0}, {100, 100}}, 1.0f);
  stats.Icon("UI/ButtonStats", UiRect{{0, 0}, {100, 100}}, 1.0f);
  EXPECT_NE(quests.Vertices().size(), stats.Vertices().size());
  EXPECT_FALSE(IconPlate("UI/Close").has_value()) << "the close cross is its own round button";
}

// The canvas drawn is the canvas the pointer lands on, for any window shape (a square or wide
// window once drew a different canvas from the one clicks were mapped into).
TEST(UiScaleTest, TheDrawnCanvasIsTheOneClicksLandOn) {
  for (glm::vec2 screen : {glm::vec2{1080, 1920}, {540, 960}, {1280, 720}, {800, 800}, {1000, 1200}, {2400, 1080}}) {
    SCOPED_TRACE(screen.x);
    testing::WorldRun run;
    run.Load(Json::array({{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}}}));
    FitCanvasesToScreen(run.engine.GetScene(), screen);
    glm::vec2 size = run.engine.GetScene().Find("Canvas")->GetComponent<Canvas>()->Size();
    glm::vec2 mapped = ScreenMapping{screen}.CanvasSize();
    EXPECT_NEAR(size.x, mapped.x, 1.0f);
    EXPECT_NEAR(size.y, mapped.y, 1.0f);
    // The shorter side becomes 1080 units whichever way the window lies: a 540 by 960 screen is
    // scaled by 2 and a 1280 by 720 one by 1.5.
    EXPECT_NEAR(std::min(size.x, size.y), 1080.0f, 1.0f);
  }
}

}  // namespace
}  // namespace gloop
