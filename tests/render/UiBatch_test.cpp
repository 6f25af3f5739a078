#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/core/CurrencyType.h"
#include "game/world/WorldFixture.h"
#include "render/Font.h"
#include "render/UiBatch.h"

namespace gloop {
namespace {

struct UiBatchTest : ::testing::Test {
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(font.Load(FindGameFont(), 48.0f, &error)) << error;
  }
  // The box around every glyph vertex drawn.
  static UiRect Bounds(const UiBatch& batch) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : batch.Vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return UiRect{lo, hi - lo};
  }
  Font font;
};

TEST_F(UiBatchTest, TextSitsInItsRectWhereTheAlignmentSays) {
  const UiRect rect{{100, 200}, {400, 120}};
  struct Case {
    int align;
    int column;  // -1 left, 0 centre, 1 right
    int row;     // 1 top, 0 middle, -1 bottom
  };
  for (Case c : {Case{0, -1, 1}, {1, 0, 1}, {2, 1, 1}, {3, -1, 0}, {4, 0, 0}, {5, 1, 0}, {6, -1, -1}, {7, 0, -1}, {8, 1, -1}}) {
    SCOPED_TRACE(c.align);
    UiBatch batch;
    batch.Clear();
    float width = batch.Text(font, "123", rect, 40.0f, glm::vec4(0, 0, 0, 1), c.align);
    UiRect b = Bounds(batch);
    EXPECT_GT(width, 40.0f);
    EXPECT_GE(b.min.x, rect.min.x - 2);
    EXPECT_LE(b.Max().x, rect.Max().x + 2);
    EXPECT_GE(b.min.y, rect.min.y - 2);
    EXPECT_LE(b.Max().y, rect.Max().y + 2);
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
  EXPECT_GT(Bounds(batch).size.y, 60.0f) << "more than one line";
  UiBatch two;
  two.Clear();
  two.Text(font, "a\nb", UiRect{{0, 0}, {1000, 400}}, 30.0f, glm::vec4(0, 0, 0, 1), 0);
  EXPECT_GT(Bounds(two).size.y, 40.0f);
}

TEST_F(UiBatchTest, MasksClipTheirBranchOnlyAndEveryResourceHasItsDrawing) {
  UiBatch batch;
  batch.Clear();
  batch.Shape(UiRect{{0, 0}, {10, 10}}, glm::vec4(1), UiShape::RoundedBox, 2);
  batch.PushClip(UiRect{{5, 5}, {50, 50}});
  batch.Shape(UiRect{{0, 0}, {100, 100}}, glm::vec4(1), UiShape::RoundedBox, 2);
  batch.PushClip(UiRect{{20, 20}, {100, 100}});
  batch.Shape(UiRect{{0, 0}, {100, 100}}, glm::vec4(1), UiShape::RoundedBox, 2);
  batch.PopClip();
  batch.PopClip();
  batch.Shape(UiRect{{0, 0}, {10, 10}}, glm::vec4(0), UiShape::RoundedBox, 2);  // transparent: nothing
  batch.Shape(UiRect{{0, 0}, {10, 10}}, glm::vec4(1), UiShape::RoundedBox, 2);
  const auto& ranges = batch.Ranges();
  ASSERT_EQ(ranges.size(), 4u);
  EXPECT_FALSE(ranges[0].clip);
  EXPECT_TRUE(ranges[1].clip);
  EXPECT_EQ(ranges[2].clipRect, (UiRect{{20, 20}, {35, 35}})) << "a mask inside a mask clips to both";
  EXPECT_FALSE(ranges[3].clip);
  EXPECT_EQ(ranges[3].count, 6);

  for (CurrencyType t : AllCurrencyTypes()) {
    UiBatch icon;
    icon.Clear();
    EXPECT_TRUE(icon.Icon("Sprite Currency/" + std::string(CurrencyName(t)), UiRect{{0, 0}, {64, 64}}, 1.0f))
        << CurrencyName(t);
    EXPECT_GE(icon.Vertices().size(), 12u);
  }
  EXPECT_FALSE(batch.Icon("Sprite Currency/Gold", UiRect{{0, 0}, {64, 64}}, 1.0f));
}

TEST(UiScaleTest, CanvasesMeetTheScreenHalfwayBetweenWidthAndHeight) {
  struct Case {
    glm::vec2 screen;
    glm::vec2 canvas;
  };
  for (Case c : {Case{{1080, 1920}, {1080, 1920}}, {{540, 960}, {1080, 1920}}, {{1280, 720}, {1920, 1080}}}) {
    SCOPED_TRACE(c.screen.x);
    testing::WorldRun run;
    run.Load(Json::array({{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}}}));
    FitCanvasesToScreen(run.engine.GetScene(), c.screen);
    glm::vec2 size = run.engine.GetScene().Find("Canvas")->GetComponent<Canvas>()->Size();
    EXPECT_NEAR(size.x, c.canvas.x, 1.0f);
    EXPECT_NEAR(size.y, c.canvas.y, 1.0f);
  }
}

}  // namespace
}  // namespace gloop
