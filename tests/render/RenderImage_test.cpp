// The renderer on the offscreen GL ES context: pictures are read back and checked where the game
// and its layout say things are, not only that something was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "platform/desktop/DesktopWindow.h"
#include "render/GameRenderer.h"

namespace gloop {
namespace {

struct Picture {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;  // top row first
  // Canvas-style coordinates: origin bottom-left.
  glm::ivec3 At(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(size.y - 1 - y) * size_t(size.x) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  template <class Pred>
  int Count(const UiRect& r, Pred pred) const {
    int n = 0;
    for (int y = std::max(0, int(r.min.y)); y < std::min(size.y, int(r.Max().y)); ++y)
      for (int x = std::max(0, int(r.min.x)); x < std::min(size.x, int(r.Max().x)); ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }
};

class RenderImageTest : public ::testing::Test {
 protected:
  void Open(glm::ivec2 size) {
    std::string error;
    DriverSetupScope driver;
    window = DesktopWindow::Open(DesktopWindowDef{.offscreen = true, .size = size}, &error);
    ASSERT_NE(window, nullptr) << error;
    renderer = std::make_unique<GameRenderer>();
    ASSERT_TRUE(renderer->Init(&error)) << error;
  }
  void TearDown() override {
    if (renderer) renderer->Shutdown();
    renderer.reset();
    window.reset();
  }
  Picture Draw(Scene& scene) {
    // The software rasteriser builds its shader variants on first use and keeps them for the process.
    DriverSetupScope driver;
    Picture p;
    glm::ivec2 size = window->DrawableSize();
    renderer->Render(scene, size.x, size.y);
    p.rgba = window->ReadPixels(&p.size);
    EXPECT_EQ(p.size, size);
    return p;
  }
  // Canvas pixels of an element to screen pixels, as the renderer scales the canvas.
  static UiRect OnScreen(const RectTransform& element, glm::vec2 screen) {
    float scale = screen.y / element.GetCanvas()->Size().y;
    UiRect r = element.Rect();
    return UiRect{r.min * scale, r.size * scale};
  }

  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<GameRenderer> renderer;
};

bool JellyGreen(glm::ivec3 c) { return c.y > 140 && c.y > c.x + 40 && c.y > c.z + 60 && c.z < c.x + 8; }
bool BrainPink(glm::ivec3 c) { return c.x > 200 && c.y > 120 && c.y < 200 && c.z > 150 && c.z < 225 && c.x > c.z; }
bool Whiteish(glm::ivec3 c) { return c.x > 232 && c.y > 232 && c.z > 232; }
bool Inky(glm::ivec3 c) { return c.x < 110 && c.y < 110 && c.z < 130; }

TEST_F(RenderImageTest, TheShippedGameShowsTheSlimeInTheMiddleAndTheResourceBoxesWhereTheLayoutPutsThem) {
  Open({540, 960});
  Log::SetStderr(false);
  Engine engine;
  RegisterGameTypes(engine);
  std::string data = std::string(GLOOP_SOURCE_DIR) + "/data";
  engine.Assets().LoadFolder(data + "/assets");
  engine.Templates().SetRoot(data + "/templates");
  engine.Localization().LoadFolder(data + "/locales");
  engine.LoadSceneFile(data + "/scenes/Game.json");
  for (int i = 0; i < 90; ++i) engine.Frame(1.0 / 60.0);
  Scene& scene = engine.GetScene();
  Draw(scene);  // the first frame sizes the canvases to the screen
  // The upgrade card list sits over the top row in this layout; the boxes are what is checked here.
  if (GameObject* shop = scene.Find("Canvas/Shop")) shop->SetActive(false);
  Picture p = Draw(scene);
  Log::SetStderr(true);
  glm::vec2 screen(p.size);

  std::set<int> colours;
  for (int y = 0; y < p.size.y; y += 4)
    for (int x = 0; x < p.size.x; x += 4) {
      glm::ivec3 c = p.At(x, y) / 16;
      colours.insert(c.x * 256 + c.y * 16 + c.z);
    }
  EXPECT_GT(colours.size(), 40u) << "a lit world and an interface, not a cleared screen";

  // The slime: its green, gathered about the middle of the screen. The world alone, and only the
  // screen's middle half across: the interface's buttons and the base's green stalls are green too.
  GameObject* hud = scene.Find("Canvas/Interface");
  if (hud) hud->SetActive(false);
  Picture world = Draw(scene);
  if (hud) hud->SetActive(true);
  glm::dvec2 sum(0.0);
  int green = 0;
  for (int y = 0; y < world.size.y; ++y)
    for (int x = world.size.x / 4; x < world.size.x * 3 / 4; ++x)
      if (JellyGreen(world.At(x, y))) sum += glm::dvec2(x, y), ++green;
  ASSERT_GT(green, 1500) << "the slime is drawn big enough to play";
  glm::vec2 centre = glm::vec2(sum / double(green)) / screen;
  EXPECT_NEAR(centre.x, 0.5f, 0.12f);
  EXPECT_NEAR(centre.y, 0.5f, 0.15f);

  // Each resource box: its icon's colour inside the icon's rectangle, its digits inside the amount's.
  GameObject* resources = scene.FindByName("Resources");
  GameObject* brain = resources ? resources->FindChild("Brain") : nullptr;
  ASSERT_NE(brain, nullptr) << "the HUD has its resource boxes";
  auto* icon = brain->FindChild("Icon")->GetComponent<RectTransform>();
  auto* amount = brain->FindChild("Amount")->GetComponent<RectTransform>();
  ASSERT_TRUE(icon && amount);
  UiRect iconRect = OnScreen(*icon, screen), amountRect = OnScreen(*amount, screen);
  ASSERT_GT(iconRect.size.x, 8.0f);
  EXPECT_GT(p.Count(iconRect, BrainPink), int(iconRect.size.x * iconRect.size.y * 0.15f)) << "the brain is drawn in its box";
  UiRect right = UiRect{{iconRect.Max().x + 2, amountRect.min.y}, {amountRect.Max().x - iconRect.Max().x - 2, amountRect.size.y}};
  EXPECT_LE(p.Count(right, BrainPink), 3) << "and only there (an edge pixel may blend over)";
  std::string digits = amount->gameObject().GetComponent<Text>()->GetText();
  ASSERT_FALSE(digits.empty());
  EXPECT_GT(p.Count(amountRect, Whiteish), 15) << "the amount '" << digits << "' is written in its box";
  UiRect below{{amountRect.min.x, amountRect.min.y - amountRect.size.y * 2}, {amountRect.size.x, amountRect.size.y}};
  EXPECT_LT(p.Count(below, Whiteish), p.Count(amountRect, Whiteish) / 3) << "not somewhere under it";

  // The counter counts what was drawn: a lit room, its props and people and the whole HUD.
  EXPECT_GT(renderer->Stats().drawCalls, 10);
  EXPECT_LE(renderer->Stats().drawCalls, 150);
}

// The stick appears where the finger holds it, its knob under the finger, and is gone once let go.
TEST_F(RenderImageTest, TheStickIsDrawnWhereTheFingerHoldsIt) {
  Open({540, 960});
  Log::SetStderr(false);
  Engine engine;
  GameObject& canvasObject = engine.GetScene().CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  engine.Frame(1.0 / 60.0);
  Log::SetStderr(true);
  auto knobGreen = [](glm::ivec3 c) { return c.y > 180 && c.x < 160 && c.z < 130; };
  struct Case {
    glm::vec2 centre, knob;  // canvas pixels (1080 x 1920 on this screen)
  } cases[] = {{{300, 500}, {300, 500}}, {{700, 900}, {820, 900}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob.x);
    engine.GetInput().SetStick(TouchStick{true, c.centre, c.knob, 140.0f});
    Picture p = Draw(engine.GetScene());
    glm::vec2 at = c.knob * 0.5f;
    EXPECT_GT(p.Count(UiRect{at - 12.0f, glm::vec2(24)}, knobGreen), 300) << "the knob under the finger";
    glm::vec2 elsewhere = glm::vec2(540, 960) - at;  // the same point mirrored through the screen's middle
    EXPECT_EQ(p.Count(UiRect{elsewhere - 12.0f, glm::vec2(24)}, knobGreen), 0) << "and nowhere else";
  }
  engine.GetInput().SetStick(TouchStick{});
  Picture released = Draw(engine.GetScene());
  EXPECT_EQ(released.Count(UiRect{{0, 0}, glm::vec2(released.size)}, knobGreen), 0) << "let go, the stick is gone";
}

TEST_F(RenderImageTest, RussianTextDrawsCyrillicLetters) {
  Open({640, 200});
  Log::SetStderr(false);
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& label = scene.CreateObject("Label", &canvasObject);
  auto* rect = label.AddComponent<RectTransform>();
  rect->Stretch();
  auto* text = label.AddComponent<Text>();
  text->SetColor(glm::vec4(0.17f, 0.17f, 0.23f, 1.0f));
  text->SetFontSize(300);
  text->SetAlignment(Text::Alignment::MiddleCenter);
  engine.Frame(1.0 / 60.0);
  Log::SetStderr(true);

  auto ink = [&](const std::string& words) {
    text->SetText(words);
    Picture p = Draw(scene);
    std::vector<bool> mask(p.rgba.size() / 4);
    for (int y = 0; y < p.size.y; ++y)
      for (int x = 0; x < p.size.x; ++x) mask[size_t(y * p.size.x + x)] = Inky(p.At(x, y));
    return mask;
  };
  auto differ = [](const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  };
  auto count = [](const std::vector<bool>& m) { return int(std::count(m.begin(), m.end(), true)); };
  std::vector<bool> russian = ink("ЖЁЛТЫЙ"), fallback = ink("??????"), other = ink("ЯЩИКИ!");
  EXPECT_GT(count(russian), 2000) << "the words are drawn";
  EXPECT_GT(count(fallback), 500);
  EXPECT_GT(differ(russian, fallback), count(russian) / 2) << "Cyrillic letters, not the missing-letter sign";
  EXPECT_GT(differ(russian, other), count(russian) / 3) << "each letter its own shape";
}

}  // namespace
}  // namespace gloop
