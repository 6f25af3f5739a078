// The interface's pictures, drawn from round shapes on a 100-unit square: the eleven resources,
// the window buttons' symbols, the settings' switches and speakers, the hints, the boot logo.
// A picture is a list of parts; most get a dark sticker edge first, so every icon reads on the
// bright world and on the cream panels alike.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render_model/Palette.h"
#include "render/UiBatch.h"

namespace gloop {

namespace {

using namespace palette;


// One shape of a picture, in picture units (centre 0, y up, the square is 100 a side).
struct Part {
  // The helper functions below fill this struct by position, so the order of the fields is part of
  // their contract: a field put in the middle would take the value meant for the next one.
  UiShape shape = UiShape::RoundedBox;
  glm::vec2 at{0.0f};
  // Full width and height before turning, not half sizes: a disc of radius 26 has the size 52 by
  // 52.
  glm::vec2 size{10.0f};
  float radius = 0.0f;
  glm::vec4 color{1.0f};
  float degrees = 0.0f;
  bool edged = true;  // gets the dark sticker edge
  float ring = 0.0f;  // ring width for rings
};

// A circle is a square rounded box whose corner radius is half its side, so it stays among the
// lean shapes and does not need the full shader.
Part Disc(glm::vec2 at, float r, glm::vec4 col, bool edged = true) { return {UiShape::RoundedBox, at, glm::vec2(2 * r), r, col, 0, edged}; }
Part Bar(glm::vec2 at, glm::vec2 size, float r, glm::vec4 col, float deg = 0, bool edged = true) {
  return {UiShape::RoundedBox, at, size, r, col, deg, edged};
}
Part Tri(glm::vec2 at, glm::vec2 size, glm::vec4 col, float deg = 0, bool edged = true) {
  return {UiShape::Triangle, at, size, 0, col, deg, edged};
}
Part Gem(glm::vec2 at, glm::vec2 size, glm::vec4 col, float deg = 0, bool edged = true) {
  return {UiShape::Diamond, at, size, 0, col, deg, edged};
}
Part StarPart(glm::vec2 at, float r, glm::vec4 col, float deg = 0, bool edged = true) {
  return {UiShape::Star, at, glm::vec2(2 * r), 0, col, deg, edged};
}
// The radius is half the shorter side, so a size of {40, 84} gives 20. Unlike the other helpers,
// this one leaves the dark edge off unless the caller asks for it.
Part Hoop(glm::vec2 at, glm::vec2 size, float width, glm::vec4 col, bool edged = false) {
  return {UiShape::Ring, at, size, std::min(size.x, size.y) * 0.5f, col, 0, edged, width};
}

}  // namespace

// Cuts the folder, folds case and separators, then strips prefixes and suffixes, in that order,
// since the words to strip are compared in lower case. "icon_quests" becomes "iconquests", then
// "quests".
std::string SpriteKey(std::string_view sprite) {
  size_t slash = sprite.rfind('/');
  std::string key;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 are wherever char is signed.
  for (char ch : slash == std::string_view::npos ? sprite : sprite.substr(slash + 1))
    if (ch != '_' && ch != '-' && ch != ' ') key.push_back(char(std::tolower(static_cast<unsigned char>(ch))));
  // Each prefix is tried once, in this order: "ButtonIconQuests" loses both words, while
  // "IconButtonQuests" ends as "buttonquests". The size test keeps a name made of the word alone,
  // so "Button" stays "button" and does not become empty.
  for (std::string_view prefix : {"button", "icon", "sprite"})
    if (key.size() > prefix.size() && key.starts_with(prefix)) key.erase(0, prefix.size());
  for (std::string_view suffix : {"button", "icon"})
    if (key.size() > suffix.size() && key.ends_with(suffix)) key.erase(key.size() - suffix.size());
  return key;
}

namespace {

std::string KeyOf(std::string_view sprite) { return SpriteKey(sprite); }

// Compares the whole key, not a part of it. A listed name with a capital letter, '_', '-' or a
// space could not match, because SpriteKey takes those out of the key.
bool Is(const std::string& key, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), key) != names.end();
}

// Six rungs from y = -38 to 38, with two strands that mirror each other along a sine. At i = 1, x
// is about 17.3, so the discs sit at 17.3 and -17.3 with a bar about 38.7 wide between them. The
// "dnamenu" picture relies on the order of bar, disc, disc in each rung.
std::vector<Part> Helix(glm::vec4 col) {
  std::vector<Part> parts;
  for (int i = 0; i < 6; ++i) {
    float y = -38.0f + 15.2f * float(i);
    float x = 20.0f * std::sin(float(i) * 1.05f);
    // The strands cross at i = 0, where x is 0; the extra 4 units keep the bar from shrinking to
    // no width there.
    parts.push_back(Bar({0, y}, {std::abs(2 * x) + 4, 6}, 3, Darker(col, 0.75f)));
    parts.push_back(Disc({x, y}, 7.5f, col));
    parts.push_back(Disc({-x, y}, 7.5f, Darker(col, 0.85f)));
  }
  return parts;
}

std::vector<Part> Tube(glm::vec4 liquid, bool broken) {
  // Unit vector along the tilted tube towards its closed end, about (-0.5, -0.87), matching the
  // -30 degrees of the bars. Offsets along it stay on the tube's axis: the liquid's centre lies 16
  // units down and its end at 42, just inside the glass that ends at 43. A new tilt has to change
  // both the vector and the bars.
  glm::vec2 down{-std::sin(glm::radians(30.0f)), -std::cos(glm::radians(30.0f))};
  std::vector<Part> parts = {Bar({0, 0}, {34, 86}, 17, Hex(0xF2FBFF), -30),
                             Bar(down * 16.0f, {34, 52}, 17, liquid, -30, false),
                             Bar(-down * 40.0f, {46, 12}, 6, kInk, -30, false), Disc({-4, 10}, 5, Hex(0xFFFFFF, 0.8f), false)};
  if (broken) parts.push_back(Bar({2, 4}, {54, 7}, 3, kInk, 35, false));
  return parts;
}

// Lengths and offsets are scaled by `k` around `at`, so one face serves several pictures. With at
// = {18, 8} and k = 0.62 the left eye at (-14, 2) lands near (9.3, 9.2). Only the body is edged,
// and that edge keeps its full width because it is added later, in Icon.
std::vector<Part> JellyFace(glm::vec2 at, float k, glm::vec4 body, bool mouth) {
  auto p = [&](float x, float y) { return at + glm::vec2(x, y) * k; };
  std::vector<Part> parts = {Bar(p(0, 0), glm::vec2(80, 66) * k, 31 * k, body),
                             Bar(p(0, -25), glm::vec2(60, 12) * k, 6 * k, Darker(body, 0.85f), 0, false),
                             Disc(p(-22, 16), 6 * k, Hex(0xFFFFFF, 0.75f), false),
                             Disc(p(-14, 2), 11 * k, kWhite, false), Disc(p(14, 2), 11 * k, kWhite, false),
                             Disc(p(-12, 0), 5.5f * k, kInk, false), Disc(p(16, 0), 5.5f * k, kInk, false)};
  if (mouth) parts.push_back(Bar(p(1, -16), glm::vec2(16, 7) * k, 3.5f * k, kInk, 0, false));
  return parts;
}

std::vector<Part> Bag(glm::vec4 body, glm::vec4 handle, glm::vec4 badge, bool coin) {
  // The handle comes first so that the body, which reaches up to y = 21, covers the lower half of
  // the ring centred at y = 20 and leaves just the arch.
  std::vector<Part> parts = {Hoop({0, 20}, {40, 40}, 7, handle, true), Bar({0, -10}, {70, 62}, 12, body),
                             Bar({0, 16}, {70, 10}, 4, Darker(body, 0.85f), 0, false)};
  if (coin)
    parts.push_back(Disc({0, -14}, 15, badge)), parts.push_back(Bar({0, -14}, {6, 16}, 3, Darker(badge, 0.7f), 0, false));
  else
    parts.push_back(Gem({0, -14}, {24, 32}, badge, 0, false));
  return parts;
}

// The picture a name stands for; empty when the game has no drawing for it.
std::vector<Part> Picture(const std::string& key) {
  // The eleven resources.
  if (key == "brain") {
    glm::vec4 pink = Hex(0xF59AC2);
    std::vector<Part> parts;
    // The five discs share one colour and overlap. Their dark edges are all laid under the fills,
    // so they merge into one outline with no lines inside.
    for (auto [x, y, r] : {std::tuple{-20.f, 8.f, 26.f}, {20.f, 8.f, 26.f}, {-14.f, -14.f, 24.f}, {14.f, -14.f, 24.f}, {0.f, 20.f, 24.f}})
      parts.push_back(Disc({x, y}, r, pink));
    parts.push_back(Bar({0, 2}, {5, 56}, 2.5f, Darker(pink, 0.7f), 0, false));
    parts.push_back(Disc({-16, 18}, 7, Hex(0xFFD6E8), false));
    return parts;
  }
  if (key == "testtube") return Tube(Hex(0x5CD6E8), false);
  if (key == "brokentesttubes") return Tube(Hex(0x9AA3AE), true);
  if (key == "sandtesttubes") return Tube(Hex(0xE8C77A), false);
  if (key == "crystal")
    return {Gem({0, 0}, {58, 82}, Hex(0xA77BF3)), Gem({-8, 10}, {20, 34}, Hex(0xD9C6FF), 0, false)};
  struct Dna {
    const char* name;
    uint32_t rgb;
  };
  for (Dna d : {Dna{"whitedna", 0xF4F6F8}, {"greendna", 0x6CD66A}, {"orangedna", 0xFFA845}, {"pinkdna", 0xF59AC2},
                {"reddna", 0xE8483D}, {"berrydna", 0xB0306A}})
    if (key == d.name) return Helix(Hex(d.rgb));

  // The window buttons' symbols.
  if (Is(key, {"quests", "quest", "questlist"}))
    return {Bar({0, 0}, {60, 76}, 8, Hex(0xFFF1D6)),          Bar({0, 38}, {74, 14}, 7, Hex(0xE8C690)),
            Bar({0, -38}, {74, 14}, 7, Hex(0xE8C690)),        Bar({0, 16}, {40, 6}, 3, Hex(0xB89A70), 0, false),
            Bar({0, 2}, {40, 6}, 3, Hex(0xB89A70), 0, false), Bar({-6, -12}, {28, 6}, 3, Hex(0xB89A70), 0, false)};
  // The last two bars form the tick: the short one at -45 degrees runs down to about (-4, -18),
  // where the long one at 52 degrees starts upwards. Moving or turning one alone opens the joint.
  if (Is(key, {"questmenu", "tasks", "questboard"}))
    return {Bar({0, -4}, {66, 82}, 10, Hex(0xC98B4F)),      Bar({0, -8}, {52, 62}, 6, kWhite, 0, false),
            Bar({0, 36}, {32, 14}, 5, Hex(0x9AA3AE)),       Bar({-11, -11}, {20, 9}, 4.5f, Hex(0x4CC76A), -45, false),
            Bar({5, -3}, {38, 9}, 4.5f, Hex(0x4CC76A), 52, false)};
  if (Is(key, {"mainquestgiver", "mainquest", "questgiver", "exclamation"}))
    return {Bar({0, 12}, {22, 54}, 11, kGold), Disc({0, -30}, 12, kGold)};
  if (Is(key, {"settings", "gear", "options"})) {
    std::vector<Part> parts;
    // Each tooth is centred 32 units out and turned by its own angle, so its 24-unit length points
    // outwards and spans 20 to 44. At k = 1 the angle is 45 degrees and the centre about (22.6,
    // 22.6).
    for (int k = 0; k < 8; ++k) {
      float a = float(k) * 45.0f;
      glm::vec2 dir{std::cos(glm::radians(a)), std::sin(glm::radians(a))};
      parts.push_back(Bar(dir * 32.0f, {24, 20}, 5, Hex(0xE8F1F8), a));
    }
    // Comes after the teeth and in their colour: its radius of 31 covers their inner ends, which
    // start at 20.
    parts.push_back(Disc({0, 0}, 31, Hex(0xE8F1F8)));
    parts.push_back(Disc({0, 0}, 12, Hex(0x8C9BB0), false));
    return parts;
  }
  // The three columns share a foot at y = -33, as in -17 - 32 / 2 and 4 - 74 / 2. A column made
  // taller needs its centre raised by half the difference.
  if (Is(key, {"stats", "statistics", "chart"}))
    return {Bar({-24, -17}, {17, 32}, 4, Hex(0x5AC8FA)), Bar({0, -7}, {17, 52}, 4, kSlime), Bar({24, 4}, {17, 74}, 4, Hex(0xF59AC2)),
            Bar({0, -36}, {80, 7}, 3.5f, kWhite)};
  // A triangle points up when unturned, so 180 degrees makes the tip of the shield. It overlaps
  // the box above it, from y = -11 to 5, so the two read as one body.
  if (Is(key, {"characteristics", "traits", "shield"}))
    return {Bar({0, 14}, {64, 50}, 10, Hex(0x5AC8FA)), Tri({0, -18}, {64, 46}, Hex(0x5AC8FA), 180),
            Bar({-12, 10}, {12, 34}, 6, Hex(0xFFFFFF, 0.55f), 0, false), StarPart({8, 4}, 14, kGold, 0, false)};
  if (Is(key, {"upgrademenuplayer", "slime", "upgrades", "upgrade"})) {
    std::vector<Part> parts = JellyFace({-4, -8}, 0.95f, kSlime, true);
    parts.push_back(Bar({30, 18}, {13, 22}, 4, kGold));
    parts.push_back(Tri({30, 36}, {32, 24}, kGold));
    return parts;
  }
  if (Is(key, {"upgrademenuallies", "allies", "ally", "minions", "upgradecourier", "upgradekiller", "upgrademinioncargo"})) {
    std::vector<Part> parts = JellyFace({-18, -14}, 0.62f, Hex(0xFFB347), false);
    std::vector<Part> blue = JellyFace({18, 8}, 0.62f, Hex(0x5AC8FA), true);
    // The blue jelly is appended whole, so it covers the orange one where they meet. Icon draws
    // both edges before either fill, so the orange fill hides the blue one's edge there.
    parts.insert(parts.end(), blue.begin(), blue.end());
    return parts;
  }
  if (Is(key, {"greenmarket", "market", "shop", "store"})) return Bag(kSlime, kSlimeDeep, kSlimeLight, false);
  if (Is(key, {"blackmarket", "black"})) return Bag(Hex(0x4A4A5E), Hex(0x8C9BB0), kGold, true);
  if (Is(key, {"dnamenu", "dna", "evolution", "evolve"})) {
    // White and green strands, so the menu's helix is never read as one of the coloured DNA.
    std::vector<Part> parts = Helix(kWhite);
    // Helix adds three parts a rung, so indices 1, 4, 7 up to 16 are the first disc of each, which
    // is one whole strand. Changing the order or number of parts there would colour the wrong
    // ones.
    for (size_t i = 1; i < parts.size(); i += 3) parts[i].color = kSlime;
    return parts;
  }
  if (Is(key, {"passiveincome", "income", "farms", "farm"}))
    return {Bar({0, 6}, {8, 32}, 4, kSlimeDeep),         Gem({-15, 22}, {32, 18}, kSlime, 25), Gem({15, 26}, {32, 18}, kSlime, -25),
            Bar({0, -26}, {48, 32}, 6, Hex(0xE0895A)), Bar({0, -10}, {58, 11}, 4, Hex(0xC96F44)), Disc({28, -30}, 11, kGold)};
  if (Is(key, {"reward", "rewards", "gift", "present", "daily"}))
    return {Disc({-11, 31}, 11, kGold),           Disc({11, 31}, 11, kGold),
            Bar({0, -12}, {64, 48}, 6, Hex(0xE2483D)), Bar({0, 16}, {74, 17}, 5, Hex(0xF27A5E)),
            Bar({0, -6}, {13, 62}, 2, kGold, 0, false)};
  // Positive degrees turn counterclockwise, so -90 points a triangle right and 90 points it left.
  // Sizes are given before the turn: {32, 26} ends up 26 wide and 32 tall.
  if (Is(key, {"exchanger", "exchange", "trade", "swap"}))
    return {Bar({-6, 15}, {46, 13}, 5, kWhite), Tri({22, 15}, {32, 26}, kWhite, -90), Bar({6, -15}, {46, 13}, 5, Hex(0xFFE066)),
            Tri({-22, -15}, {32, 26}, Hex(0xFFE066), 90)};
  if (Is(key, {"offerbutton", "ad", "ads", "video"}))
    return {Bar({-6, 0}, {60, 46}, 9, kWhite), Tri({32, 0}, {34, 22}, kWhite, -90), Tri({-6, 0}, {20, 18}, Hex(0xE2483D), -90, false)};

  // The upgrade cards' pictures.
  if (Is(key, {"upgradedamage", "damage", "bite", "fang", "upgrademiniondamage"}))
    return {Disc({0, 0}, 44, Hex(0xE2483D)), Tri({-14, -6}, {30, 52}, kWhite, 180), Tri({14, -6}, {30, 52}, kWhite, 180),
            Bar({0, 26}, {64, 12}, 6, Hex(0x8A2E3A), 0, false)};
  // Two discs make the lobes, and a triangle turned upside down, 88 wide at y = 10, spans both and
  // tapers to the tip at y = -42.
  if (Is(key, {"upgradehitpoints", "hitpoints", "health", "heart"}))
    return {Disc({-17, 12}, 24, Hex(0xE2483D)), Disc({17, 12}, 24, Hex(0xE2483D)), Tri({0, -16}, {88, 52}, Hex(0xE2483D), 180),
            Disc({-22, 18}, 7, Hex(0xFFFFFF, 0.6f), false)};
  if (Is(key, {"upgradelevel", "levelup", "upgradeexperience"}))
    return {StarPart({-6, -6}, 40, kGold), Bar({30, 14}, {13, 26}, 4, kSlime), Tri({30, 36}, {34, 24}, kSlime)};
  if (Is(key, {"upgraderegen", "regeneration"}))
    return {Disc({-17, 12}, 24, Hex(0xE2483D)), Disc({17, 12}, 24, Hex(0xE2483D)), Tri({0, -16}, {88, 52}, Hex(0xE2483D), 180),
            Bar({24, -22}, {34, 11}, 5, kSlime), Bar({24, -22}, {11, 34}, 5, kSlime)};
  if (Is(key, {"upgradearmor", "armor"}))
    return {Bar({0, 14}, {72, 44}, 12, Hex(0x8C9BB0)), Tri({0, -18}, {72, 44}, Hex(0x8C9BB0), 180),
            Bar({0, 6}, {12, 58}, 5, Hex(0xDCE3EC), 0, false)};
  if (Is(key, {"upgradespeed", "speed"}))
    return {Bar({-30, 14}, {26, 8}, 4, Hex(0x9AA3AE), 0, false), Bar({-34, -2}, {34, 8}, 4, Hex(0x9AA3AE), 0, false),
            Bar({-30, -18}, {26, 8}, 4, Hex(0x9AA3AE), 0, false), Bar({0, -2}, {40, 22}, 9, kSlime),
            Tri({26, -2}, {44, 40}, kSlime, -90)};
  if (Is(key, {"upgradetentacles", "tentacles"}))
    return {Bar({-22, 0}, {14, 70}, 7, kSlime, 20), Bar({0, 4}, {14, 78}, 7, kSlimeDeep), Bar({22, 0}, {14, 70}, 7, kSlime, -20),
            Disc({0, -34}, 18, kSlime)};
  if (Is(key, {"upgradereach", "reach", "radius"}))
    return {Hoop({0, 0}, {88, 88}, 7, kSlime, true), Hoop({0, 0}, {54, 54}, 6, kSlimeDeep, true), Disc({0, 0}, 11, kSlime)};
  if (Is(key, {"upgradecargo", "cargo", "crate"}))
    return {Bar({0, -4}, {78, 66}, 8, Hex(0xE0A060)), Bar({0, -4}, {78, 8}, 3, Hex(0xB07A40), 0, false),
            Bar({0, -4}, {8, 66}, 3, Hex(0xB07A40), 0, false), Bar({0, 30}, {84, 12}, 5, Hex(0xC98B4F))};
  if (Is(key, {"upgradereward", "loot"})) {
    // Calls this function again for the base drawing. It goes one level deep, since "brain"
    // returns its own parts, and the star added afterwards lies on top.
    std::vector<Part> parts = Picture("brain");
    parts.push_back(StarPart({28, 28}, 20, kGold));
    return parts;
  }
  if (Is(key, {"upgradeslow", "slow", "freeze"}))
    return {Disc({0, 0}, 42, Hex(0x5AC8FA)), Disc({0, 0}, 32, kWhite, false), Bar({0, 10}, {7, 26}, 3.5f, kInk, 0, false),
            Bar({8, -2}, {20, 7}, 3.5f, kInk, 0, false), Bar({0, 46}, {22, 10}, 4, Hex(0x5AC8FA))};
  if (Is(key, {"upgradegroupattack", "groupattack"})) {
    std::vector<Part> parts;
    for (auto [x, y] : {std::pair{-22.f, -14.f}, {22.f, -14.f}, {0.f, 20.f}}) {
      parts.push_back(Disc({x, y}, 22, Hex(0xE2483D)));
      parts.push_back(Tri({x - 6, y - 4}, {10, 20}, kWhite, 180, false));
      parts.push_back(Tri({x + 6, y - 4}, {10, 20}, kWhite, 180, false));
    }
    return parts;
  }

  // Small pictures of the windows and the HUD.
  if (Is(key, {"close", "cross", "x"}))
    return {Disc({0, 0}, 44, Hex(0xE2483D)), Bar({0, 0}, {58, 15}, 7.5f, kWhite, 45, false), Bar({0, 0}, {58, 15}, 7.5f, kWhite, -45, false),
            Bar({-14, 24}, {16, 8}, 4, Hex(0xFFFFFF, 0.35f), 30, false)};
  if (Is(key, {"speaker", "sound", "music", "speakermuted", "muted"})) {
    std::vector<Part> parts = {Bar({0, 0}, {92, 92}, 22, Hex(0x5AC8FA)), Bar({-24, 0}, {18, 28}, 3, kWhite, 0, false),
                               Tri({-8, 0}, {56, 36}, kWhite, 90, false)};
    if (Is(key, {"speakermuted", "muted"})) {
      // Index 0 is the blue plate, so it has to stay the first entry of the list above for the
      // muted picture to turn grey.
      parts[0].color = Hex(0xB9BCC4);
      parts.push_back(Bar({2, 0}, {86, 11}, 5.5f, Hex(0xE2483D), 45, false));
    } else {
      parts.push_back(Bar({20, 0}, {7, 22}, 3.5f, kWhite, 0, false));
      parts.push_back(Bar({31, 0}, {7, 40}, 3.5f, kWhite, 0, false));
    }
    return parts;
  }
  if (Is(key, {"globe", "language", "world"}))
    return {Disc({0, 0}, 42, Hex(0x5AC8FA)),         Disc({-12, 12}, 15, kSlime, false),     Disc({14, -14}, 12, kSlime, false),
            Bar({18, 18}, {14, 10}, 5, kSlime, 20, false), Hoop({0, 0}, {40, 84}, 4, Hex(0xFFFFFF, 0.7f)),
            Bar({0, 0}, {84, 4}, 2, Hex(0xFFFFFF, 0.7f), 0, false)};
  if (Is(key, {"eye", "hide", "hideui", "view"}))
    return {Bar({0, 0}, {88, 54}, 27, kWhite), Disc({0, 0}, 19, Hex(0x5AC8FA), false), Disc({0, 0}, 9, kInk, false),
            Disc({6, 7}, 4, kWhite, false)};
  if (Is(key, {"chest", "treasure", "timedreward"}))
    return {Bar({0, -14}, {78, 44}, 6, Hex(0xC98B4F)),          Bar({0, 16}, {82, 28}, 13, Hex(0xE0A060)),
            Bar({-25, -2}, {9, 66}, 2, Hex(0x8A5A2E), 0, false), Bar({25, -2}, {9, 66}, 2, Hex(0x8A5A2E), 0, false),
            Bar({0, 0}, {18, 22}, 4, kGold)};
  if (Is(key, {"cargofull", "full"}))
    return {Bar({-6, -8}, {70, 60}, 8, Hex(0xE0A060)), Bar({-6, -8}, {70, 7}, 3, Hex(0xB07A40), 0, false),
            Bar({-6, -8}, {7, 60}, 3, Hex(0xB07A40), 0, false), Disc({26, 26}, 19, Hex(0xE2483D)),
            Bar({26, 30}, {7, 17}, 3.5f, kWhite, 0, false), Disc({26, 17}, 4, kWhite, false)};
  if (Is(key, {"levelbadge", "level", "badge"}))
    return {StarPart({0, 0}, 50, kGold, 0), Disc({0, 0}, 30, Hex(0xF2B84B), false)};
  if (Is(key, {"star", "crit", "rating", "upgradecrit"}))
    return {StarPart({0, -2}, 48, kGold), StarPart({-8, 6}, 12, Hex(0xFFF3B0), 0, false)};
  if (Is(key, {"taphand", "hand", "finger", "tap"}))
    return {Hoop({-10, 36}, {36, 36}, 5, Hex(0xFFFFFF, 0.8f)), Bar({-10, 12}, {18, 50}, 9, kWhite), Bar({6, -16}, {52, 46}, 16, kWhite),
            Bar({-20, -14}, {15, 32}, 7.5f, kWhite, 35)};
  if (Is(key, {"loadingslime", "logo"})) {
    std::vector<Part> parts = {Bar({0, -42}, {84, 12}, 6, Hex(0x000000, 0.3f), 0, false), Disc({-36, -30}, 8, kSlime),
                               Disc({38, -28}, 6, kSlime)};
    std::vector<Part> face = JellyFace({0, 2}, 1.12f, kSlime, true);
    parts.insert(parts.end(), face.begin(), face.end());
    parts.push_back(Disc({-30, 22}, 5, kSlimeLight, false));
    return parts;
  }
  if (key == "home")
    return {Disc({0, 0}, 46, kCream), Tri({0, 14}, {60, 32}, Hex(0xF27A5E), 0, false),
            Bar({0, -12}, {42, 30}, 4, Hex(0x5AC8FA), 0, false), Bar({0, -18}, {12, 18}, 3, kInk, 0, false)};
  // An empty list is the signal for an unknown name, on which Icon returns false, so a drawing
  // needs at least one part to count.
  return {};
}

}  // namespace

// Looks the key up in its own table, apart from the lists in Picture. A name that has a picture
// but no entry here, such as "heart", gives none, so a new button symbol has to be added in both
// places.
std::optional<glm::vec4> IconPlate(std::string_view sprite) {
  std::string key = KeyOf(sprite);
  struct Plate {
    std::initializer_list<std::string_view> names;
    uint32_t rgb;
  };
  static const Plate kPlates[] = {
      {{"quests", "quest", "questlist"}, 0x3E8EDE},
      {{"questmenu", "tasks", "questboard"}, 0xF2B84B},
      {{"mainquestgiver", "mainquest", "questgiver"}, 0xF27A5E},
      {{"settings", "gear", "options"}, 0x8C9BB0},
      {{"stats", "statistics", "chart"}, 0x7A5BD0},
      {{"characteristics", "traits", "shield"}, 0x2E3E6B},
      {{"upgrademenuplayer", "slime", "upgrades", "upgrade"}, 0x3FA63A},
      {{"upgrademenuallies", "allies", "ally", "minions"}, 0x8A6AE0},
      {{"greenmarket", "market", "shop", "store"}, 0x2FA39A},
      {{"blackmarket", "black"}, 0x2B2B3A},
      {{"dnamenu", "dna", "evolution", "evolve"}, 0xB0306A},
      {{"passiveincome", "income", "farms", "farm"}, 0x6BA84A},
      {{"reward", "rewards", "gift", "present", "daily"}, 0xFFB347},
      {{"exchanger", "exchange", "trade", "swap"}, 0xA77BF3},
      {{"offerbutton", "ad", "ads", "video"}, 0xE2483D},
  };
  for (const Plate& p : kPlates)
    if (std::find(p.names.begin(), p.names.end(), key) != p.names.end()) return Hex(p.rgb);
  return std::nullopt;
}

// Names that need a free angle, or the rectangle's own proportions, are drawn directly and return
// early; the rest go through Picture. `degrees` affects just the arrow, as the other pictures keep
// the angles written in their parts.
bool UiBatch::Icon(std::string_view sprite, const UiRect& rect, float alpha, float degrees) {
  std::string key = KeyOf(sprite);
  // The shorter side sets the scale, so pictures keep their proportions and sit centred. A 200 by
  // 80 rectangle gives u = 0.8, and a bar 60 units wide becomes 48 pixels.
  float side = std::min(rect.size.x, rect.size.y);
  glm::vec2 c = rect.Center();
  float u = side / 100.0f;
  // Multiplies the colour's own opacity rather than replacing it: 0.18 at an alpha of 0.5 gives
  // 0.09, so see-through parts fade in step with solid ones.
  auto a = [&](glm::vec4 col) { return glm::vec4(glm::vec3(col), col.w * alpha); };

  if (key == "arrow") {
    // The compass: a fat arrow head in the slime's green, turned to the base.
    float t = glm::radians(degrees);
    // The arrow's own upward direction after the turn; at 90 degrees it is (-1, 0), to the left.
    // Shape turns each piece about that piece's centre, so the centres must be moved along this
    // vector or shaft and head would come apart.
    glm::vec2 up{-std::sin(t), std::cos(t)};
    // Both dark pieces go down before both green ones. Taking them in pairs would lay the head's
    // dark border across the green shaft.
    Shape(UiRect::Around(c - up * (20 * u), {34 * u, 50 * u}), a(kInk), UiShape::RoundedBox, 10 * u, 0, 0, degrees);
    Shape(UiRect::Around(c + up * (14 * u), {84 * u, 60 * u}), a(kInk), UiShape::Triangle, 0, 0, 0, degrees);
    Shape(UiRect::Around(c - up * (20 * u), {22 * u, 42 * u}), a(kSlime), UiShape::RoundedBox, 6 * u, 0, 0, degrees);
    Shape(UiRect::Around(c + up * (13 * u), {66 * u, 46 * u}), a(kSlime), UiShape::Triangle, 0, 0, 0, degrees);
    return true;
  }
  if (key == "joystickring") {
    // The stick's ring at rest: a see-through disc with a rim.
    float r = side * 0.5f;
    Shape(UiRect::Around(c, glm::vec2(side)), a(Hex(0xFFFFFF, 0.18f)), UiShape::RoundedBox, r);
    Shape(UiRect::Around(c, glm::vec2(side)), a(Hex(0xFFFFFF, 0.7f)), UiShape::Ring, r, 0, 6 * u);
    return true;
  }
  if (key == "joystickknob") {
    // Slightly larger than the knob and 4 units lower, so it shows mostly as a shadow below: its
    // foot is at -52 units, the knob's at -46.
    Shape(UiRect::Around(c + glm::vec2(0, -4 * u), glm::vec2(96 * u)), a(WithAlpha(kInk, 0.25f)), UiShape::RoundedBox, 48 * u);
    Shape(UiRect::Around(c, glm::vec2(92 * u)), a(Hex(0xFFFFFF, 0.9f)), UiShape::RoundedBox, 46 * u);
    return true;
  }
  // Switches fill their own long shape: a track and its knob.
  if (key == "switchback") {
    // Half the height as radius gives a wide track fully round ends. This one uses `rect` itself
    // instead of the centred square.
    float r = rect.size.y * 0.5f;
    Shape(rect, a(kInk), UiShape::RoundedBox, r);
    // The inset is 3 units on each side, and the radius shrinks by the same amount so the rim
    // stays even round the ends. For 120 by 60 pixels u is 0.6, so the inner track is 116.4 by
    // 56.4 with a radius of 28.2.
    Shape(UiRect{rect.min + glm::vec2(3 * u), rect.size - glm::vec2(6 * u)}, a(Hex(0x4A4A5E)), UiShape::RoundedBox, r - 3 * u);
    return true;
  }
  if (key == "knobon" || key == "knoboff") {
    bool on = key == "knobon";
    Shape(UiRect::Around(c + glm::vec2(0, -5 * u), glm::vec2(side)), a(Hex(0x000000, 0.25f)), UiShape::RoundedBox, side * 0.5f);
    Shape(UiRect::Around(c, glm::vec2(side)), a(on ? kSlime : Hex(0xB9BCC4)), UiShape::RoundedBox, side * 0.5f);
    Shape(UiRect::Around(c + glm::vec2(-12, 14) * u, glm::vec2(26 * u)), a(Hex(0xFFFFFF, 0.55f)), UiShape::RoundedBox, 13 * u);
    return true;
  }

  std::vector<Part> parts = Picture(key);
  // Decided before anything is added to the batch, so the caller's plain plate never lands on a
  // half-drawn picture.
  if (parts.empty()) return false;
  // In picture units, so the edge scales with the icon: 3.2 pixels on one 64 pixels wide.
  float edge = 5.0f;
  auto place = [&](const Part& p, float grow, glm::vec4 col) {
    // `grow` is added on both sides, hence twice in the size but once in the radius, which keeps
    // the border even round corners. A 60 by 76 bar of radius 8 gets an edge shape of 70 by 86
    // with radius 13.
    glm::vec2 size = (p.size + glm::vec2(2 * grow)) * u;
    float radius = (p.radius + grow) * u;
    UiShape shape = p.shape;
    // Rings grow their edge as a thicker ring of the same shape.
    float ring = p.shape == UiShape::Ring ? (p.ring + 2 * grow) * u : 0.0f;
    Shape(UiRect::Around(c + p.at * u, size), a(col), shape, radius, 0.0f, ring, p.degrees);
  };
  // A full pass of its own: drawing each part with its edge in turn would put dark lines across
  // the parts before it. The edge takes the part's opacity, so it is as faint as the part it
  // surrounds.
  for (const Part& p : parts)
    if (p.edged) place(p, edge, glm::vec4(glm::vec3(kInk), p.color.w));
  // List order is painting order, so a later part covers an earlier one; details must follow the
  // body they sit on.
  for (const Part& p : parts) place(p, 0.0f, p.color);
  return true;
}

}  // namespace gloop
