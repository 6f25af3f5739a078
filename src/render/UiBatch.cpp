/*
 * Turns the scene's canvases into one list of coloured triangles plus the draw ranges to paint
 * them with. BuildUi clears the batch, lays world labels down first, walks the canvases, and puts
 * the touch stick on top. The walk turns each element into Shape, Icon, Text and clip calls on the
 * shared UiBatch, so later calls paint over earlier ones. Ranges() then regroups the quads into
 * plain and rich draws without changing what covers what. Coordinates are screen pixels with y
 * pointing up.
 */
#include "render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render_model/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CurrencyType.h"
#include "game/ui/CurrencyBoxHandler.h"
#include "render/Font.h"
#include "render/WorldBatches.h"

namespace gloop {

namespace {

using namespace palette;

// A negative amount grows the rectangle, which is how rims are made. The size stops at zero:
// insetting a 10 wide box by 6 gives width 0, not -2, and Shape then skips it.
UiRect Inset(const UiRect& r, float by) { return UiRect{r.min + by, glm::max(r.size - 2.0f * by, glm::vec2(0.0f))}; }
// Alpha is ignored, so a half-faded white still counts. Callers treat white as "no colour chosen"
// and put a palette colour in its place.
bool IsWhite(glm::vec4 c) { return c.x > 0.99f && c.y > 0.99f && c.z > 0.99f; }

}  // namespace

void UiBatch::Clear() {
  _vertices.clear();
  // One open, unclipped range must exist from the start, because quads are added without opening
  // one.
  _ranges.assign(1, UiDrawRange{});
  _clips.clear();
  _richQuads.clear();
  _layerStarts.clear();
  _richInLayer.clear();
}

// Must run once for every quad, just before its six vertices, since a quad's number here is also
// its vertex position divided by six. Inside a layer the plain quads are drawn before the rich
// ones. That would put a plain quad under a rich one it should cover, so such an overlap starts a
// new layer at this quad. A rich quad over a plain one needs no split.
void UiBatch::BeginQuad(glm::vec2 lo, glm::vec2 hi, bool rich) {
  if (rich) {
    _richInLayer.push_back(UiRect{lo, hi - lo});
  } else {
    for (const UiRect& r : _richInLayer)
      if (lo.x < r.Max().x && r.min.x < hi.x && lo.y < r.Max().y && r.min.y < hi.y) {
        // The quad is not recorded yet, so the current size is its own index and it becomes the
        // first of the new layer.
        _layerStarts.push_back(int(_richQuads.size()));
        _richInLayer.clear();
        break;
      }
  }
  _richQuads.push_back(rich ? 1 : 0);
}

// Fixes the length of the last range from the vertices added since it began. The list can be empty
// after Ranges() has erased its empty entries, hence the refill.
void UiBatch::Close() {
  if (_ranges.empty()) _ranges.push_back({});
  _ranges.back().count = int(_vertices.size()) - _ranges.back().first;
}

// Nested clips can only shrink: the new rectangle is cut by the one below it on the stack. Each
// push needs a matching PopClip, or everything drawn later stays clipped.
void UiBatch::PushClip(const UiRect& rect) {
  UiRect clip = _clips.empty() ? rect : UiRect::Intersect(_clips.back(), rect);
  _clips.push_back(clip);
  Close();
  _ranges.push_back({int(_vertices.size()), 0, true, clip});
  // A range boundary already keeps later quads after earlier ones, so overlaps with quads from
  // before it no longer matter.
  _richInLayer.clear();
}

void UiBatch::PopClip() {
  if (_clips.empty()) return;
  _clips.pop_back();
  Close();
  // Drawing goes on under the enclosing clip, or unclipped once the stack is empty.
  UiDrawRange next{int(_vertices.size()), 0, !_clips.empty(), _clips.empty() ? UiRect{} : _clips.back()};
  _ranges.push_back(next);
  _richInLayer.clear();
}

// Reorders the quads so that each layer within a clip range has its plain quads first and its rich
// ones after, with the order inside both groups kept. For example, plain 0, rich 1, plain 2 with
// no overlap becomes 0, 2, 1: a plain draw of 12 vertices, then a rich one of 6. The returned
// reference is to a member that the next call rebuilds.
const std::vector<UiDrawRange>& UiBatch::Ranges() {
  Close();
  std::erase_if(_ranges, [](const UiDrawRange& r) { return r.count == 0; });
  _draws.clear();
  _sorted.clear();
  std::vector<uint8_t> richSorted;
  richSorted.reserve(_richQuads.size());
  size_t nextStart = 0;
  for (const UiDrawRange& run : _ranges) {
    int layer = run.first / 6, end = (run.first + run.count) / 6;
    // A clip range may hold several layers and a layer may run across ranges, so each step handles
    // the piece common to both. Starts at or before the current quad are already behind us and are
    // skipped.
    while (layer < end) {
      while (nextStart < _layerStarts.size() && _layerStarts[nextStart] <= layer) ++nextStart;
      int layerEnd = nextStart < _layerStarts.size() ? std::min(_layerStarts[nextStart], end) : end;
      for (uint8_t rich : {uint8_t(0), uint8_t(1)}) {
        int first = int(_sorted.size());
        for (int q = layer; q < layerEnd; ++q)
          if (_richQuads[size_t(q)] == rich) {
            _sorted.insert(_sorted.end(), _vertices.begin() + q * 6, _vertices.begin() + q * 6 + 6);
            richSorted.push_back(rich);
          }
        int count = int(_sorted.size()) - first;
        if (!count) continue;
        if (!_draws.empty()) {
          UiDrawRange& last = _draws.back();
          // Vertices are appended without gaps, so a draw with the same kind and clip as the
          // previous one just extends it. This saves a draw call when a layer holds only one kind.
          if (last.rich == bool(rich) && last.clip == run.clip && last.clipRect == run.clipRect) {
            last.count += count;
            continue;
          }
        }
        _draws.push_back({first, count, run.clip, run.clipRect, bool(rich)});
      }
      layer = layerEnd;
    }
  }
  // The quads keep their layers, so asking again gives the same draws.
  _vertices.swap(_sorted);
  // The flags must move together with the vertices, since both are indexed by quad.
  _richQuads.swap(richSorted);
  return _draws;
}

// Emits one quad that carries the shape's measurements, with positions local to its centre, for
// the edge to be worked out per pixel. Nothing is added for an empty rectangle or a nearly
// invisible colour.
void UiBatch::Shape(const UiRect& rect, glm::vec4 color, UiShape shape, float radius, float softness, float ring,
                    float degrees) {
  if (color.w <= 0.002f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  glm::vec2 half = rect.size * 0.5f;
  glm::vec2 center = rect.Center();
  // The quad reaches past the shape to leave room for the soft edge and for smoothing.
  glm::vec2 grow = glm::vec2(softness + 1.5f);
  float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  // The radius is capped at half the short side, so callers can pass a full side length to get a
  // circle or a pill.
  glm::vec4 params(std::min(radius, std::min(half.x, half.y)), float(int(shape)), softness, ring);
  glm::vec2 reach = half + grow;
  // Half size of the upright box around the turned quad, needed by the overlap test in BeginQuad.
  // A reach of (10, 4) turned by 90 degrees gives (4, 10).
  glm::vec2 extent{std::abs(c) * reach.x + std::abs(s) * reach.y, std::abs(s) * reach.x + std::abs(c) * reach.y};
  BeginQuad(center - extent, center + extent, IsRichShape(shape));
  auto corner = [&](float x, float y) {
    glm::vec2 local = glm::vec2(x, y) * (half + grow);
    // Only the position is turned; the local coordinates stay upright, so the shape is measured as
    // if it had no rotation.
    glm::vec2 turned{c * local.x - s * local.y, s * local.x + c * local.y};
    _vertices.push_back({center + turned, local, half, color, params});
  };
  corner(-1, -1), corner(1, -1), corner(1, 1);
  corner(-1, -1), corner(1, 1), corner(-1, 1);
}

void UiBatch::Panel(const UiRect& rect, glm::vec4 color, float radius, float shadow) {
  // The shadow goes first so the panel covers it. It is shifted down by 0.4 of its softness and
  // fades with the panel's own alpha.
  if (shadow > 0.0f)
    Shape(UiRect{rect.min + glm::vec2(0, -shadow * 0.4f), rect.size}, glm::vec4(0.1f, 0.08f, 0.2f, 0.28f * color.w),
          UiShape::Shadow, radius, shadow);
  Shape(rect, color, UiShape::RoundedBox, radius);
}

// Returns the width of the widest line in pixels, or 0 when nothing is drawn. The alignment counts
// 0 to 8 by rows from the top left, so 4 is the middle and 8 the bottom right.
float UiBatch::Text(const Font& font, std::string_view text, const UiRect& rect, float size, glm::vec4 color, int align) {
  if (!font.Loaded() || text.empty() || color.w <= 0.002f) return 0.0f;
  float k = size / font.BakedHeight();
  float ascent = font.Ascent() * k, descent = font.Descent() * k;
  float lineHeight = (ascent + descent) * 1.1f;
  // Greedy word wrap inside the element's width; explicit line breaks always break.
  std::vector<std::string> lines;
  std::string current;
  auto flush = [&] {
    lines.push_back(current);
    current.clear();
  };
  size_t start = 0;
  // The bound includes the text's end, so one last, possibly empty word is read after a trailing
  // separator. An empty line between two breaks is kept, but a single trailing break adds no line.
  while (start <= text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(start, end - start));
    std::string trial = current.empty() ? word : current + " " + word;
    // A word wider than the box is not split; it gets a line of its own and sticks out. A box
    // without width turns wrapping off.
    if (!current.empty() && rect.size.x > 0 && font.Measure(trial, size) > rect.size.x)
      flush(), current = word;
    else
      current = trial;
    if (end < text.size() && text[end] == '\n') flush();
    start = end + 1;
  }
  if (!current.empty() || lines.empty()) flush();

  int row = align / 3, col = align % 3;
  // The gap factor applies between lines only. With ascent 8 and descent 2 the line height is 11,
  // so three lines take 2 * 11 + 10 = 32.
  float block = lineHeight * float(lines.size() - 1) + ascent + descent;
  float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + block * 0.5f : rect.min.y + block;
  float widest = 0.0f;
  std::vector<GlyphQuad> quads;
  // White words on bright panels need a soft dark edge under them to stay readable.
  bool light = color.x + color.y + color.z > 2.4f;
  for (size_t i = 0; i < lines.size(); ++i) {
    quads.clear();
    float width = font.Layout(lines[i], size, &quads);
    widest = std::max(widest, width);
    float x = col == 0 ? rect.min.x : col == 1 ? rect.Center().x - width * 0.5f : rect.Max().x - width;
    float baseline = top - ascent - lineHeight * float(i);
    // Pass 0 is the dark edge, moved slightly down, and pass 1 the words themselves. Text that is
    // not light starts at pass 1.
    for (int pass = light ? 0 : 1; pass < 2; ++pass) {
      glm::vec2 shift = pass == 0 ? glm::vec2(0, -std::max(1.5f, size * 0.06f)) : glm::vec2(0);
      glm::vec4 tint = pass == 0 ? glm::vec4(0.12f, 0.1f, 0.2f, color.w * 0.45f) : color;
      for (const GlyphQuad& q : quads) {
        glm::vec2 lo = glm::vec2(x, baseline) + q.min + shift, hi = glm::vec2(x, baseline) + q.max + shift;
        glm::vec4 params(0, float(int(UiShape::Glyph)), 0, 0);
        // The corners are sorted first because the overlap test expects low before high, whichever
        // way round the glyph's corners come.
        BeginQuad(glm::min(lo, hi), glm::max(lo, hi), false);
        auto v = [&](float px, float py, float u, float w) {
          // Glyphs reuse the shape vertex: the local slot carries the texture coordinates and the
          // half size stays zero.
          _vertices.push_back({{px, py}, {u, w}, glm::vec2(0), tint, params});
        };
        v(lo.x, lo.y, q.uvMin.x, q.uvMin.y), v(hi.x, lo.y, q.uvMax.x, q.uvMin.y), v(hi.x, hi.y, q.uvMax.x, q.uvMax.y);
        v(lo.x, lo.y, q.uvMin.x, q.uvMin.y), v(hi.x, hi.y, q.uvMax.x, q.uvMax.y), v(lo.x, hi.y, q.uvMin.x, q.uvMax.y);
      }
    }
  }
  return widest;
}

// Pixels per layout unit, where the screen's short side counts as 1080 units: 540 by 960 gives
// 0.5, in either orientation. An empty screen gives 1, so callers may divide by the result.
float UiScaleFor(glm::vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return 1.0f;
  return std::min(screen.x, screen.y) / 1080.0f;
}

void FitCanvasesToScreen(Scene& scene, glm::vec2 screen) {
  float scale = UiScaleFor(screen);
  // The short side comes out as 1080 units and the long side follows the screen's shape: 2160 by
  // 1440 becomes 1620 by 1080.
  for (Canvas* canvas : scene.FindComponents<Canvas>(true))
    if (canvas->IsRootCanvas()) canvas->SetSize(screen / scale);
}

namespace {

// Walks one canvas depth first and draws parents before children. Windows are set aside and drawn
// after the rest. BuildUi fills it by position, so the order of the fields matters.
struct UiWalk {
  const Font& font;
  UiBatch& out;
  float scale;  // screen pixels per canvas pixel
  bool stickHeld = false;

  UiRect ToScreen(const UiRect& r) const { return UiRect{r.min * scale, r.size * scale}; }

  // Returns whether the image is a light surface, so default-white words on it turn dark.
  bool DrawImage(GameObject& object, Image& image, const UiRect& rect, bool onLight) {
    glm::vec4 color = image.Color();
    color.w = image.EffectiveAlpha();
    // Filling shrinks only the drawn rectangle, from the left or from the bottom. The size tests
    // further down use the full rectangle, so a panel keeps its style while it fills.
    UiRect shown = rect;
    if (image.GetType() == Image::Type::Filled) {
      float f = image.FillAmount();
      if (image.GetFillMethod() == Image::FillMethod::Horizontal)
        shown.size.x *= f;
      else
        shown.size.y *= f;
    }
    float degrees = object.transform().EulerAngles().z;
    std::string sprite = image.Sprite();
    // A resource box whose picture was not handed over yet still shows its resource.
    if (GameObject* parent = object.Parent(); sprite.empty() && parent)
      if (auto* box = parent->GetComponent<CurrencyBoxHandler>(); box && box->ImageCurrency.Get() == &image)
        sprite = "Sprite Currency/" + std::string(CurrencyName(box->CurrencyType));
    std::string key = SpriteKey(sprite);
    float shortSide = std::min(shown.size.x, shown.size.y);
    // Backgrounds named as sprites: the windows, the tutorial's bubble, the exchanger's offer.
    if (key == "windowback") {
      // A soft dark rim under the cream card, so the window stands off the busy world behind it.
      out.Panel(Inset(shown, -5.0f * scale), glm::vec4(glm::vec3(kInk), 0.35f * color.w), 45.0f * scale, 28.0f * scale);
      out.Shape(shown, glm::vec4(glm::vec3(kCream), color.w), UiShape::RoundedBox, 40.0f * scale);
      return true;
    }
    if (key == "hintback" || key == "offer") {
      glm::vec4 plate = key == "offer" ? Hex(0xFFEBB0, color.w) : glm::vec4(glm::vec3(kCream), color.w * 0.96f);
      // The darker plate shows only as a strip along the bottom, because the lighter face over it
      // starts 5 units higher. That gives the card its thickness; the buttons below use the same
      // trick.
      out.Panel(shown, Darker(plate, 0.8f), 26.0f * scale, 14.0f * scale);
      out.Shape(UiRect{shown.min + glm::vec2(0, 5.0f * scale), shown.size - glm::vec2(0, 5.0f * scale)}, plate, UiShape::RoundedBox,
                26.0f * scale);
      if (key == "hintback")
        out.Shape(UiRect::Around({shown.Center().x, shown.min.y - 10.0f * scale}, glm::vec2(34.0f, 24.0f) * scale), plate, UiShape::Triangle, 0, 0,
                  0, 180.0f);
      return true;
    }
    if (key == "cargoback") {
      out.Panel(shown, glm::vec4(glm::vec3(kInk), 0.55f * color.w), shown.size.y * 0.5f, 10.0f * scale);
      return false;
    }
    // The resting stick hides while a finger holds the real one.
    if (key == "joystickring" && stickHeld) return false;
    // The cast also yields null when there is no Selectable at all, so a plain picture with the
    // same sprite gets no plate.
    auto* button = dynamic_cast<Button*>(object.GetComponent<Selectable>());
    if (std::optional<glm::vec4> plate = button ? IconPlate(sprite) : std::nullopt) {
      // A window button: a chunky plate in its colour that presses in, its symbol on top.
      glm::vec4 face = glm::vec4(glm::vec3(*plate), color.w);
      if (!button->IsInteractable()) face = glm::vec4(glm::vec3(kDisabled), face.w);
      float radius = shortSide * 0.28f, edge = shortSide * 0.09f;
      out.Panel(shown, Darker(face, 0.7f), radius, 8.0f * scale);
      UiRect top{shown.min + glm::vec2(0, edge), shown.size - glm::vec2(0, edge)};
      out.Shape(top, face, UiShape::RoundedBox, radius);
      out.Shape(UiRect{top.min + glm::vec2(top.size.x * 0.12f, top.size.y * 0.62f), {top.size.x * 0.76f, top.size.y * 0.3f}},
                glm::vec4(1, 1, 1, 0.16f * color.w), UiShape::RoundedBox, radius * 0.7f);
      out.Icon(sprite, Inset(top, shortSide * 0.14f), color.w, degrees);
      return false;
    }
    // When Icon draws nothing, the element falls through to the generic looks below.
    if (!sprite.empty() && out.Icon(sprite, shown, color.w, degrees)) return false;
    if (auto* control = object.GetComponent<Selectable>(); control && dynamic_cast<Button*>(control)) {
      glm::vec4 face = IsWhite(color) ? kButton : color;
      if (!control->IsInteractable()) face = glm::vec4(glm::vec3(kDisabled), face.w);
      float radius = std::min(shortSide * 0.35f, 28.0f * scale);
      float edge = std::min(8.0f * scale, shortSide * 0.12f);
      out.Panel(shown, Darker(face, 0.72f), radius, 10.0f * scale);
      out.Shape(UiRect{shown.min + glm::vec2(0, edge), shown.size - glm::vec2(0, edge)}, face, UiShape::RoundedBox, radius);
      return false;
    }
    bool bigPanel = rect.size.x > 260.0f * scale && rect.size.y > 180.0f * scale;
    // A backdrop over the whole screen (the boot's) is the screen, not a card on it.
    if (rect.size.x >= out.ScreenSize().x - 1.0f && rect.size.y >= out.ScreenSize().y - 1.0f) {
      out.Shape(shown, color, UiShape::RoundedBox, 0.0f);
      return color.w > 0.5f && color.x + color.y + color.z > 2.2f;
    }
    if (bigPanel) {
      glm::vec4 panel = IsWhite(color) ? glm::vec4(glm::vec3(kCream), color.w) : color;
      out.Panel(shown, panel, 32.0f * scale, 24.0f * scale);
      return panel.x + panel.y + panel.z > 2.2f;
    }
    // This asks the image itself and not the local name, so a sprite filled in from the currency
    // box does not count here.
    if (!image.Sprite().empty() && IsWhite(color)) {
      // A picture the game has no drawing for: a soft tile in a colour of its own, with a badge.
      size_t hash = std::hash<std::string>{}(image.Sprite());
      const glm::vec4 pastels[] = {Hex(0xBFE8FF), Hex(0xFFD9B3), Hex(0xD9F5C5), Hex(0xE9D6FF), Hex(0xFFD6E8)};
      glm::vec4 tile = pastels[hash % 5];
      tile.w = color.w;
      float radius = std::min(shortSide * 0.25f, 18.0f * scale);
      out.Shape(shown, Darker(tile, 0.8f), UiShape::RoundedBox, radius);
      out.Shape(Inset(shown, 4.0f * scale), tile, UiShape::RoundedBox, radius);
      out.Shape(UiRect::Around(shown.Center(), glm::vec2(shortSide * 0.45f)), glm::vec4(1, 1, 1, 0.75f * color.w), UiShape::RoundedBox, shortSide);
      return false;
    }
    if (onLight && image.Sprite().empty() && IsWhite(color)) {
      // A plain white box on a cream panel: a slot, drawn a shade darker so it reads.
      out.Shape(shown, glm::vec4(glm::vec3(Hex(0xF0E4CF)), color.w), UiShape::RoundedBox, std::min(shortSide * 0.25f, 18.0f * scale));
      return true;
    }
    out.Shape(shown, color, UiShape::RoundedBox, std::min(shortSide * 0.25f, 18.0f * scale));
    // Small light images do not count as a surface; words over them keep their colour.
    return color.w > 0.5f && color.x + color.y + color.z > 2.2f && rect.size.x > 120.0f * scale;
  }

  void DrawSlider(Slider& slider, const UiRect& rect) {
    float r = rect.size.y * 0.5f;
    out.Shape(Inset(rect, -3.0f * scale), kInk * glm::vec4(1, 1, 1, 0.85f), UiShape::RoundedBox, r + 3.0f * scale);
    out.Shape(rect, Hex(0x4A4A5E), UiShape::RoundedBox, r);
    UiRect fill = rect;
    fill.size.x *= slider.NormalizedValue();
    out.Shape(fill, kSlime, UiShape::RoundedBox, r);
    // The highlight stays clear of the rounded ends. With r = 20 and a fill of 100 it starts 12 in
    // and is 76 wide; at a fill of 20 its width stops at 0 and Shape drops it.
    out.Shape(UiRect{fill.min + glm::vec2(r * 0.6f, fill.size.y * 0.55f), {std::max(0.0f, fill.size.x - r * 1.2f), fill.size.y * 0.2f}},
              WithAlpha(kSlimeLight, 0.7f), UiShape::RoundedBox, r);
  }

  // Open windows wait for the rest of their canvas: a window flies in over the whole HUD, not
  // under the buttons that come after it in the layout.
  struct Deferred {
    GameObject* object;
    // Kept because the window is walked after the recursion that worked out its parent's space has
    // returned.
    UiSpace parentSpace;
  };
  std::vector<Deferred> windows;
  bool drawingWindows = false;

  static bool IsWindow(GameObject& object) {
    auto* image = object.GetComponent<Image>();
    return image && image->IsActiveAndEnabled() && SpriteKey(image->Sprite()) == "windowback";
  }

  // In the second round the flag stops windows from being deferred again, so a window inside a
  // window is drawn in place. By then all masks are popped, so an ancestor's mask does not clip a
  // window.
  void WalkCanvas(GameObject& canvas) {
    windows.clear();
    Walk(canvas, UiSpace{}, true, false);
    drawingWindows = true;
    for (size_t i = 0; i < windows.size(); ++i) Walk(*windows[i].object, windows[i].parentSpace, false, false);
    drawingWindows = false;
  }

  // Draws the object and then its children. The root must have a Canvas, as its space is read from
  // it without a check. An inactive object or a disabled canvas drops its whole subtree.
  void Walk(GameObject& object, const UiSpace& parentSpace, bool root, bool onLight) {
    if (!object.ActiveInHierarchy()) return;
    if (!root && !drawingWindows && IsWindow(object)) {
      windows.push_back({&object, parentSpace});
      return;
    }
    Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && !canvas->Enabled()) return;
    RectTransform* rt = object.GetComponent<RectTransform>();
    // An object without a RectTransform draws nothing itself but hands its parent's space on to
    // its children.
    UiSpace space = root ? UiSpace::OfCanvas(*canvas) : rt ? rt->ChildSpaceIn(parentSpace) : parentSpace;
    bool hasRect = root || rt;
    UiRect rect = ToScreen(space.CanvasRect());
    bool masks = false;
    if (hasRect) {
      for (auto& c : object.Components()) {
        Component* raw = c.get();
        if (raw->IsDestroyed() || !raw->IsActiveAndEnabled()) continue;
        if (dynamic_cast<RectMask*>(raw)) masks = true;
        // Once set, the light flag stays set for later components and children, even if a darker
        // image follows. Buttons therefore need their own exception, both for their own words and
        // for those of their children.
        if (auto* image = dynamic_cast<Image*>(raw)) onLight = DrawImage(object, *image, rect, onLight) || onLight;
        if (auto* text = dynamic_cast<gloop::Text*>(raw)) {
          glm::vec4 color = text->Color();
          // Words left at the default white read dark on the cream panels, white over the world.
          if (onLight && IsWhite(color) && !object.GetComponent<Button>()) color = kInk;
          color.w = text->EffectiveAlpha();
          // Scaled elements (boxes, windows flying in) scale their words with them.
          out.Text(font, text->GetText(), rect, float(text->FontSize()) * scale * space.scale.y, color, int(text->GetAlignment()));
        }
        // Only a childless slider is drawn here; one with children is shown through their own
        // images.
        if (auto* slider = dynamic_cast<Slider*>(raw); slider && rt && object.Children().empty()) DrawSlider(*slider, rect);
      }
    }
    // The clip opens after the object's own components, so a mask trims its children but not its
    // own image.
    if (masks) out.PushClip(rect);
    for (GameObject* child : object.Children()) Walk(*child, space, false, onLight && !object.GetComponent<Button>());
    if (masks) out.PopClip();
  }
};

}  // namespace

namespace {

// Screen pixels of a world point through the 3D pass's camera, and how many pixels one metre
// there spans upwards; false behind the camera.
bool Project(const ViewSetup& cam, glm::vec2 screen, glm::vec3 at, glm::vec2* pixel, float* perMetre) {
  glm::mat4 vp = cam.projection * cam.view;
  glm::vec4 clip = vp * glm::vec4(at, 1.0f);
  if (clip.w <= 0.05f) return false;
  // The second row of the view matrix's rotation is the camera's up direction in world space, so
  // the measured metre stands upright on screen however the camera tilts.
  glm::vec3 up = glm::normalize(glm::vec3(cam.view[0][1], cam.view[1][1], cam.view[2][1]));
  glm::vec4 above = vp * glm::vec4(at + up, 1.0f);
  // Dividing by w gives -1 to 1, which is mapped to 0 to the screen size: a point on the camera's
  // axis normally lands in the middle.
  auto toScreen = [&](glm::vec4 c) { return (glm::vec2(c) / c.w * 0.5f + 0.5f) * screen; };
  *pixel = toScreen(clip);
  *perMetre = above.w > 0.05f ? glm::length(toScreen(above) - *pixel) : 0.0f;
  return true;
}

void WorldOverlay(const WorldBatches& world, const Font& font, glm::vec2 screen, UiBatch& out) {
  if (!world.camera.found) return;
  float unit = UiScaleFor(screen);
  for (const WorldLabel& label : world.labels) {
    glm::vec2 at;
    float perMetre;
    if (!Project(world.camera, screen, label.at, &at, &perMetre)) continue;
    // Labels shrink with distance but stay readable: 0.5 high at 40 pixels per metre gives 20, and
    // the limits are 14 and 90 units.
    float size = std::clamp(label.height * perMetre, 14.0f * unit, 90.0f * unit);
    // A label that names one of the interface's pictures shows the picture on a round badge.
    if (label.text.find('/') != std::string::npos) {
      float side = size * 1.8f;
      out.Shape(UiRect::Around(at, glm::vec2(side + 6 * unit)), kInk, UiShape::RoundedBox, side);
      out.Shape(UiRect::Around(at, glm::vec2(side)), IconPlate(label.text).value_or(label.plate), UiShape::RoundedBox, side);
      if (out.Icon(label.text, UiRect::Around(at, glm::vec2(side * 0.8f)), 1.0f)) continue;
    }
    float width = font.Measure(label.text, size);
    // Short texts get a nearly square plate: size 20 and width 10 give 30 by 29. The plate is
    // wider than the text in every case, so Text does not wrap it.
    glm::vec2 plate{std::max(width + size * 0.9f, size * 1.5f), size * 1.45f};
    out.Panel(UiRect::Around(at, plate + glm::vec2(5 * unit)), Darker(label.plate, 0.55f), plate.y * 0.45f, 6.0f * unit);
    out.Shape(UiRect::Around(at, plate), label.plate, UiShape::RoundedBox, plate.y * 0.4f);
    out.Text(font, label.text, UiRect::Around(at, plate), size, label.ink, 4);
  }
  // A critical hit: a golden star pops up over the prey, spins a little and fades.
  for (glm::vec4 star : world.stars) {
    glm::vec2 at;
    float perMetre;
    float age = star.w;
    if (!Project(world.camera, screen, glm::vec3(star) + glm::vec3(0, 2.2f + 0.8f * age, 0), &at, &perMetre)) continue;
    // The size overshoots to about 1.06 near age 0.21 and is back at exactly 1 at 0.25, so there
    // is no jump when the constant takes over.
    float pop = age < 0.25f ? std::sin(age / 0.25f * 1.9f) / std::sin(1.9f) : 1.0f;
    float side = std::clamp(0.9f * perMetre, 30.0f * unit, 160.0f * unit) * pop;
    // Fully opaque until 0.7, then a straight fade that reaches zero at age 1; at 0.85 it is half
    // gone.
    float alpha = age > 0.7f ? 1.0f - (age - 0.7f) / 0.3f : 1.0f;
    float turn = 25.0f * age;
    // The glow is drawn first and turns the other way at half speed, behind the rim and the star.
    out.Shape(UiRect::Around(at, glm::vec2(side * 1.5f)), Hex(0xFFF3B0, 0.35f * alpha), UiShape::Star, 0, side * 0.2f, 0, -turn * 0.5f);
    out.Shape(UiRect::Around(at, glm::vec2(side + 8 * unit)), Hex(0x8A5A10, alpha), UiShape::Star, 0, 0, 0, turn);
    out.Shape(UiRect::Around(at, glm::vec2(side)), WithAlpha(kGold, alpha), UiShape::Star, 0, 0, 0, turn);
    out.Shape(UiRect::Around(at + glm::vec2(-0.1f, 0.1f) * side, glm::vec2(side * 0.3f)), Hex(0xFFFFFF, 0.7f * alpha), UiShape::Star, 0, 0, 0, turn);
  }
}

// The stick where the finger landed: a see-through ring with a rim, the knob under the finger.
void TouchStickOverlay(const TouchStick& stick, glm::vec2 screen, UiBatch& out) {
  if (!stick.active || stick.radius <= 0.0f) return;
  float k = UiScaleFor(screen);
  // The stick's values are in layout units and become pixels here. A radius of 100 at scale 1
  // gives a ring 230 across and a knob 105 across.
  glm::vec2 centre = stick.centre * k, knob = stick.knob * k;
  float ring = stick.radius * k * 2.3f;
  out.Shape(UiRect::Around(centre, glm::vec2(ring)), WithAlpha(kInk, 0.16f), UiShape::RoundedBox, ring * 0.5f);
  out.Shape(UiRect::Around(centre, glm::vec2(ring)), Hex(0xFFFFFF, 0.8f), UiShape::Ring, ring * 0.5f, 0, 7.0f * k);
  float side = stick.radius * k * 1.05f;
  out.Shape(UiRect::Around(knob + glm::vec2(0, -6 * k), glm::vec2(side)), WithAlpha(kInk, 0.28f), UiShape::Shadow, side * 0.5f, 8 * k);
  out.Shape(UiRect::Around(knob, glm::vec2(side)), Hex(0xFFFFFF, 0.95f), UiShape::RoundedBox, side * 0.5f);
  out.Shape(UiRect::Around(knob, glm::vec2(side * 0.62f)), kSlime, UiShape::RoundedBox, side * 0.31f);
  out.Shape(UiRect::Around(knob + glm::vec2(-0.1f, 0.1f) * side, glm::vec2(side * 0.2f)), WithAlpha(kSlimeLight, 0.9f), UiShape::RoundedBox, side);
}

}  // namespace

void BuildUi(Scene& scene, const Font& font, glm::vec2 screen, UiBatch& out, const WorldBatches* world) {
  out.Clear();
  // Must come before the walk, because DrawImage compares against this size to recognise a
  // full-screen backdrop.
  out.SetScreenSize(screen);
  if (world) WorldOverlay(*world, font, screen, out);
  const TouchStick& stick = scene.engine().GetInput().Stick();
  for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
    // Taken from the canvas's current height, so FitCanvasesToScreen has to run beforehand for a
    // resized screen to take effect. A canvas without height falls back to 1 instead of dividing
    // by zero.
    float scale = canvas->Size().y > 0 ? screen.y / canvas->Size().y : 1.0f;
    UiWalk walk{font, out, scale, stick.active, {}, false};
    walk.WalkCanvas(canvas->gameObject());
  }
  TouchStickOverlay(stick, screen, out);
}

}  // namespace gloop
