// The interface as the UI pass draws it, built on the CPU: rounded panels with soft shadows,
// buttons with a pressed-in bottom edge, text from the font atlas, the resource icons made of
// round shapes, sliders and toggles. One vertex list; a new draw where a mask changes the clip, and
// where a star, diamond or triangle must stay under what comes after it (those few shapes have a
// shader of their own, so the many boxes and glyphs do not pay for their distance sums).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace gloop {

class Font;
class GameObject;
class Scene;
struct UiSpace;
struct GroupState;
struct WorldBatches;

// Shapes the UI shader knows, by their signed distance.
enum class UiShape : int { RoundedBox = 0, Glyph = 1, Ring = 2, Shadow = 3, Diamond = 4, Triangle = 5, Star = 6 };

struct UiVertex {
  glm::vec2 position;  // screen pixels, origin bottom-left
  glm::vec2 local;     // pixels from the shape's centre (glyphs: atlas coordinates)
  glm::vec2 half;      // the shape's half size in pixels
  glm::vec4 color;
  glm::vec4 shape;  // radius, shape, softness, ring width
};

struct UiDrawRange {
  int first = 0;
  int count = 0;
  bool clip = false;
  UiRect clipRect;  // screen pixels
  bool rich = false;  // stars, diamonds and triangles: the full shader; the rest the lean one
};

// Whether a shape needs the interface's full shader.
inline bool IsRichShape(UiShape shape) {
  return shape == UiShape::Diamond || shape == UiShape::Triangle || shape == UiShape::Star;
}

class UiBatch {
 public:
  void Clear();
  // Everything next is clipped to `rect` (screen pixels) until the matching PopClip.
  void PushClip(const UiRect& rect);
  void PopClip();

  // A shape over `rect` (screen pixels), turned by `degrees` about its centre.
  void Shape(const UiRect& rect, glm::vec4 color, UiShape shape, float radius, float softness = 0.0f, float ring = 0.0f,
             float degrees = 0.0f);
  void Panel(const UiRect& rect, glm::vec4 color, float radius, float shadow);
  // A line of text in `rect`, `align` 0..8 as the Text component's alignment; returns its width.
  float Text(const Font& font, std::string_view text, const UiRect& rect, float size, glm::vec4 color, int align);
  // The eleven resources and the game's other pictures, drawn from shapes. False for an id it
  // does not know (the caller then draws a plain plate).
  bool Icon(std::string_view sprite, const UiRect& rect, float alpha, float degrees = 0.0f);

  glm::vec2 ScreenSize() const { return _screen; }
  void SetScreenSize(glm::vec2 screen) { _screen = screen; }

  // In the order they were added until Ranges() puts them in drawing order.
  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  // The draws of the frame. Within a clip, the lean shapes of a layer go first and its rich ones
  // after; a lean shape that would cover an earlier rich one starts a new layer, so the picture is
  // the one painted in order.
  const std::vector<UiDrawRange>& Ranges();

 private:
  void Close();
  // Every quad (six vertices) is announced with its screen bounds before its vertices go in.
  void BeginQuad(glm::vec2 lo, glm::vec2 hi, bool rich);
  std::vector<UiVertex> _vertices, _sorted;
  std::vector<UiDrawRange> _ranges;  // runs of one clip, in painting order
  std::vector<UiDrawRange> _draws;
  std::vector<uint8_t> _richQuads;
  std::vector<int> _layerStarts;     // quads where a new layer begins
  std::vector<UiRect> _richInLayer;  // the rich quads of the layer being filled
  std::vector<UiRect> _clips;
  glm::vec2 _screen{1e9f};
};

// Sizes every top-level canvas to the screen at the interface's scale: the layout's 1080x1920
// reference meets the screen halfway between matching its width and its height, so a phone in
// portrait sees the layout as drawn and a landscape window gets a wider canvas.
// Screen pixels per canvas pixel: the shorter side of the screen is the phone's 1080 pixels, the
// same rule the desktop's pointer mapping uses, so what is drawn is where a click lands.
float UiScaleFor(glm::vec2 screen);

// A sprite's name as the pictures know it: lower case, the folder dropped and the "Button"/"icon_"
// words around it taken off, so "UI/ButtonQuests", "icon_quests" and "Quests" name one picture.
std::string SpriteKey(std::string_view sprite);

// The button colour under a window button's symbol ("UI/ButtonQuests", "icon_quests"); none for
// pictures that are not symbols on a plate.
std::optional<glm::vec4> IconPlate(std::string_view sprite);
void FitCanvasesToScreen(Scene& scene, glm::vec2 screen);

// The world's words and stars first (signs, door levels, a critical hit's star, pinned over the
// 3D picture through its camera), then every shown element of every canvas in drawing order,
// then the on-screen stick where the finger holds it.
void BuildUi(Scene& scene, const Font& font, glm::vec2 screen, UiBatch& out, const WorldBatches* world = nullptr);

}  // namespace gloop
