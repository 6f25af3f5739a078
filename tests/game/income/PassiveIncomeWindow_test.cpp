/*
 * Runs the passive income window as a player meets it: a JSON scene with a farm backend, upgrade
 * cards, a collecting panel and a fill gauge, driven by button presses. Opening the window builds
 * the cards, which store the level, rate and capacity in the settings store, and the backend then
 * reads its rate and capacity from there. A purchase takes the price from the inventory, updates
 * the stored values and refreshes both card and backend. Build must precede Open, and a test that
 * wants its own farm or stored values prepares them before Build.
 */
#include <gtest/gtest.h>

#include <string>

#include "IncomeFixture.h"
#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/income/DataClassForIncomeProperty.h"
#include "game/income/PassiveIncomeBackend.h"
#include "game/income/PassiveIncomeContentFiller.h"
#include "game/income/PassiveIncomeHandler.h"
#include "game/income/PassiveIncomeInitializer.h"
#include "game/income/PassiveIncomePanelHandler.h"
#include "game/settings/LocaleSelector.h"

namespace gloop::testing {
namespace {

// Paths that start with "./" resolve from the card itself, so several copies of the template each
// find their own children. The button and its image sit on one object, Buy.
const char* kCard = R"({"name": "Card", "children": [
    {"name": "Name", "components": [{"type": "Text"}]},
    {"name": "Description", "components": [{"type": "Text"}, {"type": "Localization"}]},
    {"name": "Level", "components": [{"type": "Text"}]},
    {"name": "Buy", "components": [{"type": "Button"}, {"type": "Image"}], "children": [
      {"name": "Price", "components": [{"type": "Text"}]}, {"name": "PriceIcon", "components": [{"type": "Image"}]}]},
    {"name": "Extra"}, {"name": "Cover", "active": false}, {"name": "PricePanel"}, {"name": "Shadow"}],
  "components": [{"type": "PassiveIncomeContentFiller", "fields": {
    "_nameText": "./Name", "_descriptionText": "./Description", "_levelText": "./Level",
    "_buyButton": "./Buy", "_buyButtonImage": "./Buy", "_mainPriceText": "./Buy/Price", "_mainPriceIcon": "./Buy/PriceIcon",
    "CurrencyTemplate": "Income/Currency", "_extraPriceParent": "./Extra",
    "_buyCover": "./Cover", "_pricePanel": "./PricePanel", "_buttonShadow": "./Shadow"}}]})";

// The farm object stands outside the window, so hiding the menu does not switch its backend off.
// The scroll position starts at 0.2 so that the reset to 1 on opening can be seen.
const char* kWindow = R"({"name": "Income", "components": [{"type": "Canvas"}], "children": [
  {"name": "Farm", "components": [{"type": "PassiveIncomeBackend", "fields": {"FarmData": "Farms/Brains"}}]},
  {"name": "Window", "children": [
      {"name": "Menu", "children": [
        {"name": "Cards"},
        {"name": "Scroll", "components": [{"type": "ScrollRect", "fields": {"normalizedPosition": [0, 0.2]}}]},
        {"name": "Panel", "children": [
            {"name": "Bar", "components": [{"type": "Slider"}]}, {"name": "Amount"},
            {"name": "Collect", "components": [{"type": "Button"}]}, {"name": "Flying"}],
          "components": [{"type": "PassiveIncomePanelHandler", "fields": {
            "_slider": "Income/Window/Menu/Panel/Bar", "CurrencyTemplate": "Income/Currency",
            "_currencyParent": "Income/Window/Menu/Panel/Amount", "_collectButton": "Income/Window/Menu/Panel/Collect",
            "CurrencyTemplateAnimate": "Income/Fly", "ParentSpawnAnimateCurrency": "Income/Window/Menu/Panel/Flying"}}]}]},
      {"name": "Close", "components": [{"type": "Button"}]},
      {"name": "Open", "components": [{"type": "Button"}]}],
    "components": [
      {"type": "PassiveIncomeHandler", "fields": {"PassiveIncomeMenuObject": "Income/Window/Menu",
        "CloseWindowButton": "Income/Window/Close", "OpenWindowButton": "Income/Window/Open", "DelayPreClose": 0}},
      {"type": "PassiveIncomeInitializer", "fields": {"_cardTemplate": "Income/Card",
        "_cardsParent": "Income/Window/Menu/Cards", "_panelHandler": "Income/Window/Menu/Panel"}},
      {"type": "PassiveIncomeDataUI", "fields": {"_initializer": "Income/Window", "_backend": "Income/Farm",
        "_window": "Income/Window", "_scrollRect": "Income/Window/Menu/Scroll"}}]},
  {"name": "Gauge", "components": [{"type": "Image"},
    {"type": "PassiveIncomeFilledSliderHandler", "fields": {"_backend": "Income/Farm"}}]}]})";

class PassiveIncomeWindowTest : public IncomeRunTest {
 protected:
  void SetUp() override { StartRun(); }

  void Build() {
    // Keeps a farm that the test has already prepared. It must exist before the document is built,
    // because the backend's FarmData field names that asset.
    if (!farm) farm = &AddTableFarm();
    engine->Templates().Add("Income/Card", Json::parse(kCard));
    engine->Templates().Add("Income/Currency", Json::parse(R"({"name": "Currency", "children": [
      {"name": "Icon", "components": [{"type": "Image"}]}, {"name": "Amount", "components": [{"type": "Text"}]}]})"));
    engine->Templates().Add("Income/Fly", Json::parse(R"({"name": "Fly", "components": [{"type": "Image"}]})"));
    ASSERT_TRUE(InstantiateDocument(*engine, Json::parse(kWindow), nullptr, "test"));
    Step();
    // Hides the menu and wires the buttons; the farm stays idle until the window is opened.
    Find<PassiveIncomeHandler>("Income/Window")->Initialize();
  }
  void Open() {
    // A failed ASSERT in a helper leaves only the helper, so the calling test would still run on.
    ASSERT_TRUE(PressByPath(engine->GetScene(), "Income/Window/Open"));
    Step();
    Step();  // the cards made by the previous set-up go at the end of a frame
  }
  template <class T>
  T* Find(const std::string& path) {
    // Returns null for a missing object as well as for a missing component.
    GameObject* object = engine->GetScene().Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Asked afresh on each use, since opening the window again replaces the cards; a pointer kept
  // across Open would go stale.
  std::vector<PassiveIncomeContentFiller*> Cards() { return Find<PassiveIncomeInitializer>("Income/Window")->Cards(); }
  GameObject& CardObject(int index) { return Cards().at(size_t(index))->gameObject(); }
  std::string CardText(int index, const std::string& child) {
    return CardObject(index).Find(child)->GetComponent<Text>()->GetText();
  }
  // Both cards carry the template's name, so they are pressed through their own objects, not by path.
  bool Press(int card) { return CardObject(card).Find("Buy")->GetComponent<Button>()->Press(); }
  PassiveIncomeBackend& Backend() { return *Find<PassiveIncomeBackend>("Income/Farm"); }
  std::string PanelAmount() {
    // The panel shows its amount through a copy of the currency template, whose own child is also
    // called Amount.
    return engine->GetScene().Find("Income/Window/Menu/Panel/Amount")->Children().at(0)->Find("Amount")->GetComponent<Text>()->GetText();
  }

  AfkFarmBuilding* farm = nullptr;
};

TEST_F(PassiveIncomeWindowTest, OpeningBuildsTheTwoCardsAndStartsTheFarm) {
  Build();
  EXPECT_FALSE(engine->GetScene().Find("Income/Window/Menu")->ActiveSelf());
  EXPECT_FALSE(Backend().IsOpened) << "inert until the window is first set up";
  Open();
  ASSERT_EQ(Cards().size(), 2u);
  EXPECT_EQ(CardText(0, "Name"), "Production");
  // Both numbers come from the rate table: entry 0 is 6 and entry 1 is 12.
  EXPECT_EQ(CardText(0, "Description"), "Produces 6 per minute, next level 12");
  EXPECT_EQ(CardText(0, "Level"), "0");
  EXPECT_EQ(CardText(0, "Buy/Price"), "10");
  EXPECT_EQ(CardText(1, "Name"), "Storage");
  EXPECT_EQ(CardText(1, "Description"), "Holds up to 100, next level 250");
  EXPECT_EQ(Cards()[1]->Data()->MainPurchased, CurrencyType::TestTube);
  // The inventory is empty, so even the first price of 10 is out of reach, and the button takes
  // the disabled colour.
  EXPECT_FALSE(Cards()[0]->ButtonInteractable());
  EXPECT_EQ(CardObject(0).Find("Buy")->GetComponent<Image>()->Color(), PassiveIncomeContentFiller::kDisabledColor);

  // The level is written out as 0; with the key missing, the default of -1 would come back.
  EXPECT_EQ(store->GetInt("farmTickLevel", -1), 0);
  EXPECT_EQ(store->GetFloat("farmTickValue"), 6.0f);
  EXPECT_EQ(store->GetFloat("farmAmountValue"), 100.0f);
  EXPECT_TRUE(Backend().IsOpened);
  EXPECT_EQ(Backend().CurrentTicksPerSecond, 6.0f) << "the backend reads what the cards stored";
  EXPECT_EQ(Backend().CurrentMaxAmount, 100.0f);
  EXPECT_EQ(Find<ScrollRect>("Income/Window/Menu/Scroll")->VerticalNormalizedPosition(), 1.0f);

  engine->Localization().SetSelectedLocale(1);
  // The test picks the locale and raises the event itself. The card fills the same 6 and 12 into
  // the other language's text.
  LocaleSelector::ChangeLanguageHandler(*engine).Raise();
  EXPECT_EQ(CardText(0, "Description"), "Производит 6 в минуту, на следующем уровне 12");
}

TEST_F(PassiveIncomeWindowTest, BuyingARateLevelPaysTheShownPriceAndSpeedsTheFarmUp) {
  Build();
  Open();
  // Given while the window is open and without a frame in between, so the button has to react to
  // the inventory change itself.
  Give(CurrencyType::Crystal, 15);
  EXPECT_TRUE(Cards()[0]->ButtonInteractable()) << "the buy test follows the inventory";
  EXPECT_EQ(CardObject(0).Find("Buy")->GetComponent<Image>()->Color(), PassiveIncomeContentFiller::kEnabledColor);

  ASSERT_TRUE(Press(0));
  // 15 - 10 leaves 5, which is below the 40 asked for the next level, so the button is disabled
  // again at once.
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Crystal), 5u);
  EXPECT_EQ(store->GetInt("farmTickLevel"), 1);
  EXPECT_EQ(store->GetFloat("farmTickValue"), 12.0f);
  EXPECT_EQ(Backend().CurrentTicksPerSecond, 12.0f);
  EXPECT_EQ(CardText(0, "Description"), "Produces 12 per minute, next level 30");
  EXPECT_EQ(CardText(0, "Level"), "1");
  EXPECT_EQ(CardText(0, "Buy/Price"), "40");
  EXPECT_FALSE(Cards()[0]->ButtonInteractable());
  EXPECT_TRUE(CardObject(0).Find("Cover")->ActiveSelf()) << "covered until the purchase has settled";
  Step();
  EXPECT_FALSE(CardObject(0).Find("Cover")->ActiveSelf());
  // The press is refused and the stored level stays 1.
  EXPECT_FALSE(Press(0)) << "5 crystals do not buy the 40-crystal level";
  EXPECT_EQ(store->GetInt("farmTickLevel"), 1);
}

TEST_F(PassiveIncomeWindowTest, TheLastTableLevelShowsMaxOnItsCardOnly) {
  Build();
  Open();
  // Exactly the one price on the capacity list. The purchase reaches the last table entry, 250,
  // and leaves no further level to sell.
  Give(CurrencyType::TestTube, 25);
  ASSERT_TRUE(Press(1));
  EXPECT_EQ(Inventory().GetValue(CurrencyType::TestTube), 0u);
  EXPECT_TRUE(Cards()[1]->IsMaxState());
  EXPECT_EQ(CardText(1, "Level"), "Max");
  EXPECT_EQ(CardText(1, "Description"), "Holds up to 250, next level Max");
  // Here the cover stays on and the button, price panel and shadow are hidden; after an ordinary
  // purchase the cover lifts with the next frame.
  EXPECT_TRUE(CardObject(1).Find("Cover")->ActiveSelf());
  EXPECT_FALSE(CardObject(1).Find("Buy")->ActiveSelf());
  EXPECT_FALSE(CardObject(1).Find("PricePanel")->ActiveSelf());
  EXPECT_FALSE(CardObject(1).Find("Shadow")->ActiveSelf());
  EXPECT_EQ(Backend().CurrentMaxAmount, 250.0f);
  EXPECT_FALSE(Cards()[0]->IsMaxState());
  EXPECT_EQ(CardText(0, "Level"), "0");

  // Set up again, the card starts in its maximum state. The close button takes taps once the window
  // has settled.
  engine->RunFor(0.3);
  ASSERT_TRUE(PressByPath(engine->GetScene(), "Income/Window/Close"));
  Step();
  Open();
  ASSERT_EQ(Cards().size(), 2u) << "the cards are rebuilt, not added to";
  // The card is a new object, so its maximum state has to come from the stored level, not from the
  // old card.
  EXPECT_TRUE(Cards()[1]->IsMaxState());
  EXPECT_FALSE(Cards()[0]->IsMaxState());
  // The old cards are destroyed at the end of a frame, and the second Step in Open lets that
  // happen before this count.
  EXPECT_EQ(engine->GetScene().Find("Income/Window/Menu/Cards")->Children().size(), 2u);
}

TEST_F(PassiveIncomeWindowTest, CollectingPaysTheWholeAmountAndDropsTheFraction) {
  farm = &AddTableFarm();
  store->SetFloat("farmCollected", 12.7f);
  store->SetFloat("farmTickValue", 6.0f);
  store->SetFloat("farmAmountValue", 100.0f);
  // Set to now so that opening credits nothing and the 12.7 stays exact.
  store->SetString("farmTime", std::to_string(NowTicks()));
  Build();
  Open();
  // The text shows whole units, while the bar keeps 12.7 and the gauge shows 12.7 / 100 = 0.127.
  EXPECT_EQ(PanelAmount(), "12");
  auto* bar = Find<Slider>("Income/Window/Menu/Panel/Bar");
  EXPECT_EQ(bar->MaxValue(), 100.0f);
  EXPECT_FLOAT_EQ(bar->Value(), 12.7f);
  EXPECT_FLOAT_EQ(Find<Image>("Income/Gauge")->FillAmount(), 0.127f);

  ASSERT_TRUE(PressByPath(engine->GetScene(), "Income/Window/Menu/Panel/Collect"));
  // 12 are paid out and the remaining 0.7 is lost, since the stored amount goes to 0.
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 12u);
  EXPECT_EQ(Backend().CollectedCurrency, 0.0f);
  EXPECT_EQ(store->GetFloat("farmCollected", -1.0f), 0.0f) << "a quit before the next accrual cannot pay twice";
  EXPECT_EQ(engine->GetScene().Find("Income/Window/Menu/Panel/Flying")->Children().size(), 10u);

  // 6 a minute for 5 s is 0.5, and 0.5 / 100 fills the gauge to 0.005.
  Wait(5);  // 0.5 gathered: below one, nothing to collect
  Step();
  EXPECT_EQ(PanelAmount(), "0");
  EXPECT_FLOAT_EQ(Find<Image>("Income/Gauge")->FillAmount(), 0.005f);
  // The button still accepts the press, but with less than one whole unit nothing is paid and the
  // 0.5 is kept, unlike the fraction dropped above.
  ASSERT_TRUE(PressByPath(engine->GetScene(), "Income/Window/Menu/Panel/Collect"));
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 12u);
  EXPECT_FLOAT_EQ(Backend().CollectedCurrency, 0.5f);
}

TEST_F(PassiveIncomeWindowTest, AFarmWithoutALevelZeroPriceGetsNoCardsButStillAccrues) {
  farm = &AddTableFarm();
  // The rate list still has its prices, yet one empty list is enough to leave the window without
  // either card.
  farm->UpgradeCostsForMaxAmount.clear();
  LogCapture log;
  Build();
  Open();
  EXPECT_TRUE(Cards().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no level-0 price"));
  // Missing cards must not keep the backend from starting.
  EXPECT_TRUE(Backend().IsOpened);
}

}  // namespace
}  // namespace gloop::testing
