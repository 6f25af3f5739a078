/*
 * Moves one resource icon through timed legs. Init starts the burst and schedules the other two
 * steps: FlyToBox moves the icon under the resource's box and tweens it there, and Land starts the
 * box's count-up and destroys the icon. Both steps look the box up again by resource type rather
 * than keeping a pointer to it.
 */
#include "game/ui/TakeCurrencyAnimation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/resources/InventoryData.h"
#include "game/ui/CurrencyBoxHandler.h"
#include "game/ui/CurrencyCanvasPosition.h"

namespace gloop {

void TakeCurrencyAnimation::VisitFields(FieldVisitor& v) {
  v("_explosionRadius", _explosionRadius);
  v("setBeforeCurrency", setBeforeCurrency);
  v("moveToCurrencyBox", moveToCurrencyBox);
  v("currencyTranslationAnimation", currencyTranslationAnimation);
}

void TakeCurrencyAnimation::Init(const Transaction& gain) {
  _transactionInfo = gain;
  Engine& run = engine();
  CurrencyBoxHandler* box = CurrencyCanvasPosition::FindBox(scene(), gain.Type);
  if (setBeforeCurrency && box && IsKnownCurrency(gain.Type)) {
    uint64_t stored = GameManager::Registry(run).PlayerInventoryData->GetValue(gain.Type);
    // The stored amount is taken to include the gain already, so the box is set back to the
    // earlier figure: 120 stored with a gain of 20 shows 100. The values are unsigned, hence 0
    // instead of wrapping round when the gain is the larger.
    if (Text* text = box->TextCurrency.Get()) text->SetText(FormattedString::GetString(stored > gain.Value ? stored - gain.Value : 0));
  }
  if (auto* rect = gameObject().GetComponent<RectTransform>()) {
    Random& random = run.GetRandom();
    glm::vec2 from = rect->AnchoredPosition();
    // Each axis is drawn separately, so the icons scatter over a square, not a circle: with a
    // radius of 150, up to 150 units each way.
    glm::vec2 to = from + glm::vec2(random.Range(-_explosionRadius, _explosionRadius), random.Range(-_explosionRadius, _explosionRadius));
    TweenAnchoredPosition(run, *rect, to, kBurstSeconds).SetEase(Ease::Linear);
  }
  if (moveToCurrencyBox) Invoke(kBurstSeconds, [this] { FlyToBox(); });
  // Counted from Init, not from the end of the flight: the burst ends at 0.5 s, the flight at 1.0
  // s, and landing follows at 1.2 s.
  if (currencyTranslationAnimation) Invoke(kLandSeconds, [this] { Land(); });
}

void TakeCurrencyAnimation::FlyToBox() {
  Engine& run = engine();
  CurrencyBoxHandler* box = CurrencyCanvasPosition::FindBox(scene(), _transactionInfo.Type);
  GameObject* layer = box ? box->DuplicateCurrencyUnderLayer.Get(scene()) : nullptr;
  // A box without its own layer for flying icons takes the icon itself.
  if (!layer) layer = box ? &box->gameObject() : nullptr;
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (layer && rect) {
    // Read before the parent changes and written back after, so the icon does not jump when its
    // coordinates become relative to the new parent.
    glm::vec2 at = rect->CanvasPosition();
    gameObject().SetParent(layer, false);
    rect->SetCanvasPosition(at);
    // Burst and flight both write the position; the burst has to be stopped before the flight
    // begins.
    KillTweens(run, gameObject());
    // The landing spot is the layer's own origin, wherever the layout has put it by then.
    run.Tweens()
        .To([rect] { return rect->CanvasPosition(); }, [rect](glm::vec2 p) { rect->SetCanvasPosition(p); },
            UiSpaceOf(*layer).offset, kFlySeconds)
        .SetEase(Ease::Linear)
        .SetOwner(TweenOwnerKey(gameObject().Id()));
  }
  // With the count-up off, Land is not scheduled, so the icon is removed here.
  if (!currencyTranslationAnimation) scene().Destroy(gameObject());
}

void TakeCurrencyAnimation::Land() {
  // Every icon of one gain lands together and restarts the same count-up.
  if (CurrencyBoxHandler* box = CurrencyCanvasPosition::FindBox(scene(), _transactionInfo.Type)) box->StartCountUp(_transactionInfo);
  scene().Destroy(gameObject());
}

}  // namespace gloop
