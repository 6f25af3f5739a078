#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace gloop;

GameObject& Element(Scene& scene, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta) {
  GameObject& o = scene.CreateObject("E", &parent);
  auto* r = o.AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetSizeDelta(sizeDelta);
  return o;
}

// A game screen: a HUD canvas and a shop window canvas with `cards` cards, each with a picture,
// two labels and a buy button. Taps land on the last card, so the whole tree is walked.
void BuildScreen(Scene& scene, int cards) {
  GameObject& hud = scene.CreateObject("Hud");
  hud.AddComponent<Canvas>();
  for (int i = 0; i < 12; ++i) Element(scene, hud, {0, 1}, {0, 1}, {120, 120}).AddComponent<Image>();
  GameObject& shop = scene.CreateObject("Shop");
  shop.AddComponent<Canvas>()->SetSortOrder(5);
  GameObject& window = Element(scene, shop, {0, 0}, {1, 1}, {-80, -200});
  window.AddComponent<Image>();
  GameObject& list = Element(scene, window, {0, 0}, {1, 1}, {-40, -40});
  for (int i = 0; i < cards; ++i) {
    GameObject& card = Element(scene, list, {0, 1}, {1, 1}, {0, 200});
    card.GetComponent<RectTransform>()->SetAnchoredPosition({0, -220.0f * float(i)});
    card.AddComponent<Image>();
    Element(scene, card, {0, 0}, {0, 1}, {180, -20}).AddComponent<Image>();
    Element(scene, card, {0.3f, 0.5f}, {0.8f, 1}, {0, 0}).AddComponent<Text>()->SetRaycastTarget(false);
    Element(scene, card, {0.3f, 0}, {0.8f, 0.5f}, {0, 0}).AddComponent<Text>()->SetRaycastTarget(false);
    GameObject& buy = Element(scene, card, {1, 0.5f}, {1, 0.5f}, {160, 100});
    buy.AddComponent<Image>();
    buy.AddComponent<Button>();
  }
}

void BM_UiRaycastShopScreen(benchmark::State& state) {
  Engine engine;
  BuildScreen(engine.GetScene(), int(state.range(0)));
  glm::vec2 tap{540, 10};  // below every card: nothing is skipped early
  for (auto _ : state) benchmark::DoNotOptimize(RaycastUi(engine.GetScene(), tap));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiRaycastShopScreen)->Arg(10)->Arg(100);

// Rect() walks the parent chain each call; a panel that follows an enemy asks it every frame.
void BM_UiRectDeepElement(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject* parent = &canvas;
  for (int i = 0; i < 8; ++i) parent = &Element(scene, *parent, {0, 0}, {1, 1}, {-10, -10});
  auto* rect = parent->GetComponent<RectTransform>();
  for (auto _ : state) benchmark::DoNotOptimize(rect->Rect());
}
BENCHMARK(BM_UiRectDeepElement);

}  // namespace
