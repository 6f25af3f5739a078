/*
 * Builds one currency slot from the game's template on a bare engine and checks its label, its
 * icon and what it takes from the inventory. No frames are run: the tests call the slot directly
 * and read the result from its child objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/AssetDatabase.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameManager.h"
#include "game/resources/CurrencyHandler.h"
#include "game/resources/InventoryData.h"
#include "game/resources/ResourcesTypes.h"

namespace gloop {
namespace {

// Carries no image data, since the tests compare icons by asset name alone.
struct Picture : Asset {
  GLOOP_ASSET(Picture)
};

// One slot from the game's template, over an inventory whose Crystal icon is loaded.
class CurrencyHandlerTest : public ::testing::Test {
 protected:
  // The order matters: types are registered before the template is instantiated, and the icon
  // asset is added before LoadSprite looks for it.
  CurrencyHandlerTest() {
    Log::SetStderr(false);
    RegisterCoreTypes(engine);
    RegisterResourcesTypes(engine);
    engine.Templates().SetRoot(GLOOP_SOURCE_DIR "/data/templates");
    engine.Assets().Add("Sprite Currency/Crystal", std::make_unique<Picture>());
    inventory().LoadSprite();
    GameObject* object = engine.Instantiate(TemplateRef{"Shop/CurrencySlot"});
    slot = object->GetComponent<CurrencyHandler>();
    icon = object->Find("Icon")->GetComponent<Image>();
    amount = object->Find("Amount")->GetComponent<Text>();
  }
  // Turns logging to stderr back on for whatever test runs next, as the setting is static and
  // outlives this engine.
  ~CurrencyHandlerTest() override { Log::SetStderr(true); }
  InventoryData& inventory() { return *GameManager::Registry(engine).PlayerInventoryData; }

  Engine engine;
  // These point into the object instantiated in the engine and are not owned here.
  CurrencyHandler* slot;
  Image* icon;
  Text* amount;
};

TEST_F(CurrencyHandlerTest, ShowsTheAmountAndTheResourceIcon) {
  // 12345 is 12.345 thousand, shown with one decimal; amounts below a thousand, such as 7, appear
  // plain.
  slot->Init({CurrencyType::Crystal, 12345});
  EXPECT_EQ(amount->GetText(), "12.3 K");
  EXPECT_EQ(icon->Sprite(), "Sprite Currency/Crystal");
  slot->UpdateCurrencyValue({CurrencyType::Brain, 7});
  EXPECT_EQ(amount->GetText(), "7");
  EXPECT_EQ(icon->Sprite(), "Sprite Currency/Crystal") << "a value update keeps the icon";
  slot->Init({CurrencyType(42), 1});
  EXPECT_EQ(icon->Sprite(), "Sprite Currency/Crystal") << "an unknown resource has no icon to show";
}

TEST_F(CurrencyHandlerTest, UpdateCurrencyShowsAndPaysOnlyWhatTheInventoryHolds) {
  Transaction held{CurrencyType::Crystal, 10};
  // Passes a pointer and a count, so the single transaction needs a named variable to point at.
  inventory().Add({&held, 1});
  // Asking for 11 with 10 held is refused and takes nothing, yet the label still shows the 11
  // asked for. Asking for 4 then succeeds and leaves 6.
  EXPECT_FALSE(slot->UpdateCurrency({CurrencyType::Crystal, 11}));
  EXPECT_EQ(amount->GetText(), "11");
  EXPECT_EQ(inventory().GetValue(CurrencyType::Crystal), 10u);
  EXPECT_TRUE(slot->UpdateCurrency({CurrencyType::Crystal, 4}));
  EXPECT_EQ(inventory().GetValue(CurrencyType::Crystal), 6u);
}

}  // namespace
}  // namespace gloop
