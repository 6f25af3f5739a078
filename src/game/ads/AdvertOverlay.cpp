/*
 * Builds the advert cover in code and keeps it in step with the local ad network. Ensure creates
 * the object tree once and fills in the references; Start then connects the buttons to the
 * network, and Update polls it each frame to show or hide the panel. The buttons never touch the
 * panel themselves: they tell the network, and the panel follows its state.
 */
#include "game/ads/AdvertOverlay.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/LocalAdNetwork.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

constexpr const char* kName = "AdvertOverlay";

RectTransform& Place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
  auto* rect = object.AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return *rect;
}

}  // namespace

GameObject& AdvertOverlay::Ensure(Engine& engine) {
  Scene& scene = engine.GetScene();
  // Both name and component must match, so another root that merely shares the name is not taken
  // for the overlay.
  for (GameObject* root : scene.Roots())
    if (root->Name() == kName && root->GetComponent<AdvertOverlay>()) return *root;
  GameObject& root = scene.CreateObject(kName);
  root.SetPersistent(true);
  root.AddComponent<Canvas>()->SetSortOrder(10000);  // above every game window
  GameObject& cover = scene.CreateObject("Panel", &root);
  // Anchors spanning corner to corner with a zero size delta make the cover exactly as large as
  // its parent.
  Place(cover, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f));
  cover.AddComponent<Image>()->SetColor({0.05f, 0.05f, 0.08f, 1.0f});
  auto* advert = cover.AddComponent<Button>();
  GameObject& countdown = scene.CreateObject("Countdown", &cover);
  // Anchored to the middle of the top edge, 120 units below it; the close button hangs from the
  // top right corner in the same way.
  Place(countdown, glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -120.0f), glm::vec2(400.0f, 100.0f));
  auto* text = countdown.AddComponent<Text>();
  text->SetAlignment(Text::Alignment::MiddleCenter);
  GameObject& close = scene.CreateObject("Close", &cover);
  Place(close, glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(-90.0f, -90.0f), glm::vec2(120.0f, 120.0f));
  close.AddComponent<Image>();
  auto* closeButton = close.AddComponent<Button>();

  auto* overlay = root.AddComponent<AdvertOverlay>();
  overlay->panel.id = cover.Id();
  overlay->countdownText = RefTo(text);
  overlay->closeButton = RefTo(closeButton);
  overlay->advertButton = RefTo(advert);
  // Only the panel is hidden. The overlay component sits on the root, which stays active, so its
  // Update can bring the panel back.
  cover.SetActive(false);
  return root;
}

void AdvertOverlay::Start() {
  Engine* run = &engine();
  // The network is looked up at each press and may be null, in which case the press does nothing.
  auto local = [run] { return run->Service<OutsideServices>().LocalAds(); };
  if (Button* close = closeButton.Get())
    _close = close->OnClick.Subscribe([local] {
      if (LocalAdNetwork* ads = local()) ads->CloseAdvert();
    });
  if (Button* advert = advertButton.Get())
    _click = advert->OnClick.Subscribe([local] {
      if (LocalAdNetwork* ads = local()) ads->ClickAdvert();
    });
}

void AdvertOverlay::Update() {
  LocalAdNetwork* ads = engine().Service<OutsideServices>().LocalAds();
  // Without a local network this stays empty, which hides the panel just as when no advert is
  // playing.
  auto showing = ads ? ads->Showing() : std::nullopt;
  GameObject* cover = panel.Get(scene());
  if (cover && cover->ActiveSelf() != showing.has_value()) cover->SetActive(showing.has_value());
  // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when no time remains.
  if (showing)
    if (Text* text = countdownText.Get()) text->SetText(std::to_string(int(std::ceil(showing->secondsLeft))));
}

}  // namespace gloop
