/*
 * Makes the objects that show a currency, either one reward line or a batch of flying icons. Both
 * builders refuse an unknown currency before creating anything, then get their object through
 * Copy. The components found on that object decide what is shown, and absent ones are skipped.
 */
#include "game/quests/QuestRewardDisplay.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/quests/ICurrencyFlight.h"
#include "game/resources/CurrencyHandler.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

// Callers use the result without a null check: when there is no template, or instantiating gives
// nothing, a bare object is created under the same parent.
GameObject* Copy(Engine& engine, const TemplateRef& from, GameObject* parent, const char* bareName) {
  GameObject* copy = from.IsNull() ? nullptr : engine.Instantiate(from, parent);
  return copy ? copy : &engine.GetScene().CreateObject(bareName, parent);
}

}  // namespace

std::string CurrencyIconSprite(Engine& engine, CurrencyType type) {
  if (!IsKnownCurrency(type)) return {};
  CurrencySprite sprite = GameManager::Registry(engine).PlayerInventoryData->GetSprite(type);
  return sprite ? sprite->Id() : std::string();
}

GameObject* CreateCurrencyDisplay(Engine& engine, const TemplateRef& currencyTemplate, GameObject* parent,
                                  const Transaction& line) {
  if (!IsKnownCurrency(line.Type)) return nullptr;
  GameObject* display = Copy(engine, currencyTemplate, parent, "Currency");
  if (auto* handler = display->GetComponent<CurrencyHandler>()) {
    handler->Init(line);
    return display;
  }
  if (auto* text = display->GetComponentInChildren<Text>(true)) text->SetText(FormattedString::GetString(line.Value));
  if (auto* image = display->GetComponentInChildren<Image>(true)) image->SetSprite(CurrencyIconSprite(engine, line.Type));
  return display;
}

std::vector<GameObject*> LaunchCurrencyIcons(Engine& engine, const TemplateRef& iconTemplate, GameObject* parent,
                                             const Transaction& gain, int count) {
  std::vector<GameObject*> icons;
  if (!IsKnownCurrency(gain.Type)) return icons;
  // A count from data that runs away would freeze the frame making icons nobody can tell apart.
  constexpr int kMaxIcons = 100;
  // The sprite is looked up once and shared by the whole batch.
  std::string sprite = CurrencyIconSprite(engine, gain.Type);
  // A count of 250 makes 100 icons, and a zero or negative count makes none.
  for (int i = 0; i < count && i < kMaxIcons; ++i) {
    GameObject* icon = Copy(engine, iconTemplate, parent, "CurrencyIcon");
    if (auto* image = icon->GetComponentInChildren<Image>(true)) image->SetSprite(sprite);
    // The gain is not divided: with a gain of 50 and five icons, each flight is given 50.
    if (auto* flight = icon->GetComponent<ICurrencyFlight>()) flight->Init(gain);
    icons.push_back(icon);
  }
  return icons;
}

}  // namespace gloop
