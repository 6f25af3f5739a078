#include "render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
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

namespace gloop {

namespace {

constexpr glm::vec4 Hex(uint32_t rgb, float a = 1.0f) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, a};
}
constexpr glm::vec4 kCream = Hex(0xFFF8EC);
constexpr glm::vec4 kInk = Hex(0x2B2B3A);
constexpr glm::vec4 kButton = Hex(0x4CC76A);
constexpr glm::vec4 kDisabled = Hex(0xB9BCC4);

UiRect Inset(const UiRect& r, float by) { return UiRect{r.min + by, glm::max(r.size - 2.0f * by, glm::vec2(0.0f))}; }
UiRect At(glm::vec2 center, glm::vec2 size) { return UiRect{center - size * 0.5f, size}; }
glm::vec4 Darker(glm::vec4 c, float k) { return glm::vec4(glm::vec3(c) * k, c.w); }
bool IsWhite(glm::vec4 c) { return c.x > 0.99f && c.y > 0.99f && c.z > 0.99f; }

}  // namespace

void UiBatch::Clear() {
  _vertices.clear();
  _ranges.assign(1, UiDrawRange{});
  _clips.clear();
}

void UiBatch::Close() {
  if (_ranges.empty()) _ranges.push_back({});
  _ranges.back().count = int(_vertices.size()) - _ranges.back().first;
}

void UiBatch::PushClip(const UiRect& rect) {
  UiRect clip = _clips.empty() ? rect : UiRect::Intersect(_clips.back(), rect);
  _clips.push_back(clip);
  Close();
  _ranges.push_back({int(_vertices.size()), 0, true, clip});
}

void UiBatch::PopClip() {
  if (_clips.empty()) return;
  _clips.pop_back();
  Close();
  UiDrawRange next{int(_vertices.size()), 0, !_clips.empty(), _clips.empty() ? UiRect{} : _clips.back()};
  _ranges.push_back(next);
}

const std::vector<UiDrawRange>& UiBatch::Ranges() {
  Close();
  std::erase_if(_ranges, [](const UiDrawRange& r) { return r.count == 0; });
  return _ranges;
}

void UiBatch::Shape(const UiRect& rect, glm::vec4 color, UiShape shape, float radius, float softness, float ring,
                    float degrees) {
  if (color.w <= 0.002f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  glm::vec2 half = rect.size * 0.5f;
  glm::vec2 center = rect.Center();
  glm::vec2 grow = glm::vec2(softness + 1.5f);
  float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  glm::vec4 params(std::min(radius, std::min(half.x, half.y)), float(int(shape)), softness, ring);
  auto corner = [&](float x, float y) {
    glm::vec2 local = glm::vec2(x, y) * (half + grow);
    glm::vec2 turned{c * local.x - s * local.y, s * local.x + c * local.y};
    _vertices.push_back({center + turned, local, half, color, params});
  };
  corner(-1, -1), corner(1, -1), corner(1, 1);
  corner(-1, -1), corner(1, 1), corner(-1, 1);
}

void UiBatch::Panel(const UiRect& rect, glm::vec4 color, float radius, float shadow) {
  if (shadow > 0.0f)
    Shape(UiRect{rect.min + glm::vec2(0, -shadow * 0.4f), rect.size}, glm::vec4(0.1f, 0.08f, 0.2f, 0.28f * color.w),
          UiShape::Shadow, radius, shadow);
  Shape(rect, color, UiShape::RoundedBox, radius);
}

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
  while (start <= text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(start, end - start));
    std::string trial = current.empty() ? word : current + " " + word;
    if (!current.empty() && rect.size.x > 0 && font.Measure(trial, size) > rect.size.x)
      flush(), current = word;
    else
      current = trial;
    if (end < text.size() && text[end] == '\n') flush();
    start = end + 1;
  }
  if (!current.empty() || lines.empty()) flush();

  int row = align / 3, col = align % 3;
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
    for (int pass = light ? 0 : 1; pass < 2; ++pass) {
      glm::vec2 shift = pass == 0 ? glm::vec2(0, -std::max(1.5f, size * 0.06f)) : glm::vec2(0);
      glm::vec4 tint = pass == 0 ? glm::vec4(0.12f, 0.1f, 0.2f, color.w * 0.45f) : color;
      for (const GlyphQuad& q : quads) {
        glm::vec2 lo = glm::vec2(x, baseline) + q.min + shift, hi = glm::vec2(x, baseline) + q.max + shift;
        glm::vec4 params(0, float(int(UiShape::Glyph)), 0, 0);
        auto v = [&](float px, float py, float u, float w) {
          _vertices.push_back({{px, py}, {u, w}, glm::vec2(0), tint, params});
        };
        v(lo.x, lo.y, q.uvMin.x, q.uvMin.y), v(hi.x, lo.y, q.uvMax.x, q.uvMin.y), v(hi.x, hi.y, q.uvMax.x, q.uvMax.y);
        v(lo.x, lo.y, q.uvMin.x, q.uvMin.y), v(hi.x, hi.y, q.uvMax.x, q.uvMax.y), v(lo.x, hi.y, q.uvMin.x, q.uvMax.y);
      }
    }
  }
  return widest;
}

bool UiBatch::Icon(std::string_view sprite, const UiRect& rect, float alpha, float degrees) {
  auto has = [&](std::string_view name) {
    size_t at = sprite.rfind('/');
    std::string_view last = at == std::string_view::npos ? sprite : sprite.substr(at + 1);
    return last == name;
  };
  float side = std::min(rect.size.x, rect.size.y);
  glm::vec2 c = rect.Center();
  auto a = [&](glm::vec4 col) { return glm::vec4(glm::vec3(col), col.w * alpha); };
  auto circle = [&](glm::vec2 at, float r, glm::vec4 col) { Shape(At(at, glm::vec2(2 * r)), a(col), UiShape::RoundedBox, r); };
  float u = side / 100.0f;  // icons are drawn on a 100-unit square
  auto tube = [&](glm::vec4 liquid, bool broken) {
    glm::vec2 size{34 * u, 86 * u};
    Shape(At(c, size + glm::vec2(8 * u)), a(kInk), UiShape::RoundedBox, 21 * u, 0, 0, -30);
    Shape(At(c, size), a(Hex(0xF2FBFF)), UiShape::RoundedBox, 17 * u, 0, 0, -30);
    glm::vec2 down = glm::vec2(-std::sin(glm::radians(30.0f)), -std::cos(glm::radians(30.0f)));
    Shape(At(c + down * (16 * u), {34 * u, 52 * u}), a(liquid), UiShape::RoundedBox, 17 * u, 0, 0, -30);
    Shape(At(c - down * (40 * u), {46 * u, 12 * u}), a(kInk), UiShape::RoundedBox, 6 * u, 0, 0, -30);
    circle(c + glm::vec2(-4, 10) * u, 5 * u, Hex(0xFFFFFF, 0.8f));
    if (broken) Shape(At(c + glm::vec2(2, 4) * u, {54 * u, 7 * u}), a(kInk), UiShape::RoundedBox, 3 * u, 0, 0, 35);
  };
  auto helix = [&](glm::vec4 col) {
    for (int i = 0; i < 6; ++i) {
      float y = (-38.0f + 15.2f * float(i)) * u;
      float x = 20.0f * std::sin(float(i) * 1.05f) * u;
      Shape(At(c + glm::vec2(0, y), {std::abs(2 * x) + 4 * u, 6 * u}), a(Darker(col, 0.75f)), UiShape::RoundedBox, 3 * u);
      circle(c + glm::vec2(x, y), 9 * u, a(kInk)), circle(c + glm::vec2(-x, y), 9 * u, a(kInk));
      circle(c + glm::vec2(x, y), 6.5f * u, col), circle(c + glm::vec2(-x, y), 6.5f * u, Darker(col, 0.85f));
    }
  };
  if (has("Arrow")) {
    // The compass: a fat arrow head in the slime's green, turned to the base.
    float t = glm::radians(degrees);
    glm::vec2 up{-std::sin(t), std::cos(t)};
    Shape(At(c - up * (20 * u), {34 * u, 50 * u}), a(kInk), UiShape::RoundedBox, 10 * u, 0, 0, degrees);
    Shape(At(c + up * (14 * u), {84 * u, 60 * u}), a(kInk), UiShape::Triangle, 0, 0, 0, degrees);
    Shape(At(c - up * (20 * u), {22 * u, 42 * u}), a(Hex(0x7BE35A)), UiShape::RoundedBox, 6 * u, 0, 0, degrees);
    Shape(At(c + up * (13 * u), {66 * u, 46 * u}), a(Hex(0x7BE35A)), UiShape::Triangle, 0, 0, 0, degrees);
    return true;
  }
  if (has("JoystickRing")) {
    // The stick's ring where the finger landed: a see-through disc with a rim.
    float r = side * 0.5f;
    Shape(At(c, glm::vec2(side)), a(Hex(0xFFFFFF, 0.18f)), UiShape::RoundedBox, r);
    Shape(At(c, glm::vec2(side)), a(Hex(0xFFFFFF, 0.7f)), UiShape::Ring, r, 0, 6 * u);
    return true;
  }
  if (has("JoystickKnob")) {
    circle(c + glm::vec2(0, -4 * u), 48 * u, Hex(0x2B2B3A, 0.25f));
    circle(c, 46 * u, Hex(0xFFFFFF, 0.9f));
    return true;
  }
  if (has("Home")) {
    circle(c, 48 * u, kInk);
    circle(c, 44 * u, kCream);
    Shape(At(c + glm::vec2(0, 10) * u, {56 * u, 40 * u}), a(Hex(0xF27A5E)), UiShape::Diamond, 0);
    Shape(At(c + glm::vec2(0, -12) * u, {40 * u, 30 * u}), a(Hex(0x5AC8FA)), UiShape::RoundedBox, 4 * u);
    Shape(At(c + glm::vec2(0, -18) * u, {12 * u, 18 * u}), a(kInk), UiShape::RoundedBox, 3 * u);
    return true;
  }
  if (has("Brain")) {
    glm::vec4 pink = Hex(0xF59AC2);
    for (auto [x, y, r] : {std::tuple{-20.f, 8.f, 26.f}, {20.f, 8.f, 26.f}, {-14.f, -14.f, 24.f}, {14.f, -14.f, 24.f}, {0.f, 20.f, 24.f}})
      circle(c + glm::vec2(x, y) * u, (r + 4) * u, kInk);
    for (auto [x, y, r] : {std::tuple{-20.f, 8.f, 26.f}, {20.f, 8.f, 26.f}, {-14.f, -14.f, 24.f}, {14.f, -14.f, 24.f}, {0.f, 20.f, 24.f}})
      circle(c + glm::vec2(x, y) * u, r * u, pink);
    Shape(At(c + glm::vec2(0, 2) * u, {5 * u, 56 * u}), a(Darker(pink, 0.7f)), UiShape::RoundedBox, 2.5f * u);
    circle(c + glm::vec2(-16, 18) * u, 7 * u, Hex(0xFFD6E8));
    return true;
  }
  if (has("TestTube")) return tube(Hex(0x5CD6E8), false), true;
  if (has("BrokenTestTubes")) return tube(Hex(0x9AA3AE), true), true;
  if (has("SandTestTubes")) return tube(Hex(0xE8C77A), false), true;
  if (has("Crystal")) {
    glm::vec4 violet = Hex(0xA77BF3);
    Shape(At(c, {66 * u, 90 * u}), a(kInk), UiShape::Diamond, 0);
    Shape(At(c, {54 * u, 78 * u}), a(violet), UiShape::Diamond, 0);
    Shape(At(c + glm::vec2(-8, 10) * u, {20 * u, 34 * u}), a(Hex(0xD9C6FF)), UiShape::Diamond, 0);
    return true;
  }
  struct Dna {
    const char* name;
    uint32_t rgb;
  };
  for (Dna d : {Dna{"WhiteDNA", 0xF4F6F8}, {"GreenDNA", 0x6CD66A}, {"OrangeDNA", 0xFFA845}, {"PinkDNA", 0xF59AC2},
                {"RedDNA", 0xE8483D}, {"BerryDNA", 0xB0306A}})
    if (has(d.name)) return helix(Hex(d.rgb)), true;
  return false;
}

float UiScaleFor(glm::vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return 1.0f;
  return std::sqrt((screen.x / 1080.0f) * (screen.y / 1920.0f));
}

void FitCanvasesToScreen(Scene& scene, glm::vec2 screen) {
  float scale = UiScaleFor(screen);
  for (Canvas* canvas : scene.FindComponents<Canvas>(true))
    if (canvas->IsRootCanvas()) canvas->SetSize(screen / scale);
}

namespace {

struct UiWalk {
  const Font& font;
  UiBatch& out;
  float scale;  // screen pixels per canvas pixel

  UiRect ToScreen(const UiRect& r) const { return UiRect{r.min * scale, r.size * scale}; }

  // Returns whether the image is a light surface, so default-white words on it turn dark.
  bool DrawImage(GameObject& object, Image& image, const UiRect& rect, bool onLight) {
    glm::vec4 color = image.Color();
    color.w = image.EffectiveAlpha();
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
    if (!sprite.empty() && out.Icon(sprite, shown, color.w, degrees)) return false;
    float shortSide = std::min(shown.size.x, shown.size.y);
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
    if (bigPanel) {
      glm::vec4 panel = IsWhite(color) ? glm::vec4(glm::vec3(kCream), color.w) : color;
      out.Panel(shown, panel, 32.0f * scale, 24.0f * scale);
      return panel.x + panel.y + panel.z > 2.2f;
    }
    if (!image.Sprite().empty() && IsWhite(color)) {
      // A picture the game has no drawing for: a soft tile in a colour of its own, with a badge.
      size_t hash = std::hash<std::string>{}(image.Sprite());
      const glm::vec4 pastels[] = {Hex(0xBFE8FF), Hex(0xFFD9B3), Hex(0xD9F5C5), Hex(0xE9D6FF), Hex(0xFFD6E8)};
      glm::vec4 tile = pastels[hash % 5];
      tile.w = color.w;
      float radius = std::min(shortSide * 0.25f, 18.0f * scale);
      out.Shape(shown, Darker(tile, 0.8f), UiShape::RoundedBox, radius);
      out.Shape(Inset(shown, 4.0f * scale), tile, UiShape::RoundedBox, radius);
      out.Shape(At(shown.Center(), glm::vec2(shortSide * 0.45f)), glm::vec4(1, 1, 1, 0.75f * color.w), UiShape::RoundedBox, shortSide);
      return false;
    }
    if (onLight && image.Sprite().empty() && IsWhite(color)) {
      // A plain white box on a cream panel: a slot, drawn a shade darker so it reads.
      out.Shape(shown, glm::vec4(glm::vec3(Hex(0xF0E4CF)), color.w), UiShape::RoundedBox, std::min(shortSide * 0.25f, 18.0f * scale));
      return true;
    }
    out.Shape(shown, color, UiShape::RoundedBox, std::min(shortSide * 0.25f, 18.0f * scale));
    return color.w > 0.5f && color.x + color.y + color.z > 2.2f && rect.size.x > 120.0f * scale;
  }

  void DrawSlider(Slider& slider, const UiRect& rect) {
    float r = rect.size.y * 0.5f;
    out.Shape(Inset(rect, -3.0f * scale), kInk * glm::vec4(1, 1, 1, 0.85f), UiShape::RoundedBox, r + 3.0f * scale);
    out.Shape(rect, Hex(0x4A4A5E), UiShape::RoundedBox, r);
    UiRect fill = rect;
    fill.size.x *= slider.NormalizedValue();
    out.Shape(fill, Hex(0x7BE35A), UiShape::RoundedBox, r);
    out.Shape(UiRect{fill.min + glm::vec2(r * 0.6f, fill.size.y * 0.55f), {std::max(0.0f, fill.size.x - r * 1.2f), fill.size.y * 0.2f}},
              Hex(0xD9FFB8, 0.7f), UiShape::RoundedBox, r);
  }

  void Walk(GameObject& object, const UiSpace& parentSpace, bool root, bool onLight) {
    if (!object.ActiveInHierarchy()) return;
    Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && !canvas->Enabled()) return;
    RectTransform* rt = object.GetComponent<RectTransform>();
    UiSpace space = root ? UiSpace::OfCanvas(*canvas) : rt ? rt->ChildSpaceIn(parentSpace) : parentSpace;
    bool hasRect = root || rt;
    UiRect rect = ToScreen(space.CanvasRect());
    bool masks = false;
    if (hasRect) {
      for (auto& c : object.Components()) {
        Component* raw = c.get();
        if (raw->IsDestroyed() || !raw->IsActiveAndEnabled()) continue;
        if (dynamic_cast<RectMask*>(raw)) masks = true;
        if (auto* image = dynamic_cast<Image*>(raw)) onLight = DrawImage(object, *image, rect, onLight) || onLight;
        if (auto* text = dynamic_cast<gloop::Text*>(raw)) {
          glm::vec4 color = text->Color();
          // Words left at the default white read dark on the cream panels, white over the world.
          if (onLight && IsWhite(color) && !object.GetComponent<Button>()) color = kInk;
          color.w = text->EffectiveAlpha();
          // Scaled elements (boxes, windows flying in) scale their words with them.
          out.Text(font, text->GetText(), rect, float(text->FontSize()) * scale * space.scale.y, color, int(text->GetAlignment()));
        }
        if (auto* slider = dynamic_cast<Slider*>(raw); slider && rt && object.Children().empty()) DrawSlider(*slider, rect);
      }
    }
    if (masks) out.PushClip(rect);
    for (GameObject* child : object.Children()) Walk(*child, space, false, onLight && !object.GetComponent<Button>());
    if (masks) out.PopClip();
  }
};

}  // namespace

void BuildUi(Scene& scene, const Font& font, glm::vec2 screen, UiBatch& out) {
  out.Clear();
  for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
    float scale = canvas->Size().y > 0 ? screen.y / canvas->Size().y : 1.0f;
    UiWalk walk{font, out, scale};
    walk.Walk(canvas->gameObject(), UiSpace{}, true, false);
  }
}

}  // namespace gloop
