/*
 * Checks an offer that sells levels of one property line at a fixed price. The fixture prepares
 * the line, then builds the offer from JSON under the canvas; the tests give currency, press the
 * button and read back text, colour, inventory and level. The offer has to follow both the
 * inventory and the line, since its colour changes with the first and its description with the
 * second.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "game/progression/DonateUpgrade.h"
#include "game/progression/ScreenFixture.h"

namespace gloop {
namespace {

// Paths starting with "./" are relative to the offer itself, so renaming a child means changing
// the field that points to it. Buy lies inside BuyObject, so hiding that one object removes button
// and price together.
constexpr const char* kOffer = R"({"name": "Offer", "components": [
  {"type": "RectTransform"},
  {"type": "DonateUpgrade", "fields": {"_property": "Player/DamageUp", "Price": {"Type": 2, "Value": 50},
    "TextDescription": "./Description", "ButtonBuy": "./BuyObject/Buy", "PriceSlot": "./BuyObject/Buy/Price", "BuyObject": "./BuyObject"}}],
 "children": [
  {"name": "Description", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "BuyObject", "components": [{"type": "RectTransform"}], "children": [
    {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Price", "template": "Shop/CurrencySlot"}]}]}]})";

// One damage line sold for a fixed 50 Crystal a level, two levels at most.
class DonateUpgradeTest : public testing::ScreenTest {
 protected:
  DonateUpgradeTest() {
    PlayerProperty& damage = testing::AddProperty(engine, "Damage", 10.0f);
    line = &testing::AddLine(engine, damage, "DamageUp");
    line->MaxUpgradeLevel = 2;
    Describe(*line);
    // The line gets its limit and description before Init and before the offer exists, so the
    // offer's first text is already the final one.
    damage.Init(engine);
    InstantiateDocument(engine, Json::parse(kOffer), canvas, "test");
    Frame();
  }
  PropertyChild* line;
};

TEST_F(DonateUpgradeTest, APressPaysTheFixedPriceUntilTheMaximum) {
  EXPECT_EQ(TextAt("Canvas/Offer/Description"), "Bite 0 -> 1") << "the line's own bonus and next bonus";
  EXPECT_EQ(TextAt("Canvas/Offer/BuyObject/Buy/Price/Amount"), "50");
  EXPECT_EQ(ColorAt("Canvas/Offer/BuyObject/Buy"), DonateUpgrade::kDisabledColor);
  EXPECT_FALSE(Press("Canvas/Offer/BuyObject/Buy"));

  // Exactly two levels' worth: 100 to 50 to 0, with the line going from 0 to 2, its maximum.
  Give(CurrencyType::Crystal, 100);
  EXPECT_EQ(ColorAt("Canvas/Offer/BuyObject/Buy"), DonateUpgrade::kHighlightColor);
  ASSERT_TRUE(Press("Canvas/Offer/BuyObject/Buy"));
  EXPECT_EQ(Has(CurrencyType::Crystal), 50u);
  EXPECT_EQ(TextAt("Canvas/Offer/Description"), "Bite 1 -> 2");
  ASSERT_TRUE(Press("Canvas/Offer/BuyObject/Buy"));
  EXPECT_EQ(line->GetLevel(), 2);
  EXPECT_EQ(TextAt("Canvas/Offer/Description"), "Bite 2 -> Max");
  EXPECT_FALSE(Shown("Canvas/Offer/BuyObject"));

  // Enough for one more level, so the unchanged amount below shows that the maximum stops the
  // purchase and not an empty inventory.
  Give(CurrencyType::Crystal, 50);
  At("Canvas/Offer").GetComponent<DonateUpgrade>()->OnClickButton();
  EXPECT_EQ(Has(CurrencyType::Crystal), 50u) << "nothing is paid at the maximum";
  EXPECT_EQ(line->GetLevel(), 2);
}

}  // namespace
}  // namespace gloop
