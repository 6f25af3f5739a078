#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/GameTypes.h"
#include "game/ads/rewards/TimedRewardController.h"
#include "game/ShippedGame.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerProperty.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestGiverContentFiller.h"
#include "game/quests/QuestHolder.h"
#include "game/quests/QuestState.h"
#include "game/resources/CurrencyHandler.h"
#include "game/resources/InventoryData.h"
#include "game/ui/ShopExchanger.h"
#include "game/widgets/WindowUIHandler.h"
#include "platform/desktop/SqliteKeyValueStore.h"

namespace gloop {
namespace {

constexpr const char* kInterface = "Canvas/Interface/";

// Every window of the shipped interface, by the name of its group.
const std::vector<std::string> kWindows = {"UpgradeMenuPlayer", "GreenMarket", "UpgradeMenuAllies", "Settings", "DNAMenu",
                                           "PassiveIncome", "Quests", "Exchanger", "BlackMarket", "Stats", "QuestMenu",
                                           "Reward", "MainQuestGiver", "Characteristics"};

// The shipped game scene on a fresh save past the tutorial, one second in.
class ShippedHudTest : public testing_support::ShippedGameTest {
 protected:
  void BeforeScene() override { PastTheTutorial(); }
  void SetUp() override {
    ShippedGameTest::SetUp();
    engine->RunFor(1.0);
    // The gift window opens from the HUD only while a gift is offered: one stays up for the test.
    // (The remote list of gifts comes with the boot, which these tests skip: one brain gift.)
    Gifts().rewardsRequirements = {RewardRequirements{}};
    Gifts().showTime = TimeSpan::FromSeconds(3600.0);
    Gifts().ShowButton();
    ASSERT_TRUE(Gifts().state);
  }
  TimedRewardController& Gifts() { return *scene().FindComponent<TimedRewardController>(); }
  Scene& scene() { return engine->GetScene(); }
  GameObject* At(const std::string& path) { return scene().Find(kInterface + path); }
  InventoryData& Inventory() { return *GameManager::Registry(*engine).PlayerInventoryData; }
  std::vector<uint64_t> Owned() {
    std::vector<uint64_t> owned;
    for (CurrencyType type : AllCurrencyTypes()) owned.push_back(Inventory().GetValue(type));
    return owned;
  }
  static UiRect RectOf(const GameObject& object) { return object.GetComponent<RectTransform>()->Rect(); }
  static bool Overlap(const UiRect& a, const UiRect& b) {
    UiRect both = UiRect::Intersect(a, b);
    return both.Width() > 0.5f && both.Height() > 0.5f;
  }
  static std::vector<GameObject*> Shown(const GameObject& parent) {
    std::vector<GameObject*> shown;
    for (GameObject* child : parent.Children())
      if (child->ActiveSelf() && !child->IsDestroyQueued()) shown.push_back(child);
    return shown;
  }
  // A list's cards; a section that stacks cards of its own (a farm's panel and its cards) gives those.
  static std::vector<GameObject*> Cards(const GameObject& content) {
    std::vector<GameObject*> cards;
    for (GameObject* child : Shown(content)) {
      if (!child->GetComponent<VerticalLayoutGroup>()) {
        cards.push_back(child);
        continue;
      }
      for (GameObject* card : Shown(*child)) cards.push_back(card);
    }
    return cards;
  }
  static std::vector<std::string> Errors(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
  }
};

TEST_F(ShippedHudTest, EveryWindowStartsClosedOpensAndEveryButtonPressesWithoutFaults) {
  for (const std::string& name : kWindows) {
    SCOPED_TRACE(name);
    ASSERT_NE(At(name + "/Window"), nullptr);
    EXPECT_FALSE(At(name + "/Window")->ActiveSelf()) << "set up closed when the scene starts";
  }
  std::vector<Transaction> stock{{CurrencyType::Brain, 500}, {CurrencyType::TestTube, 20}, {CurrencyType::Crystal, 3}};
  Inventory().Add(stock);
  LogCapture log;
  int purchases = 0;
  for (const std::string& name : kWindows) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(PressByPath(scene(), kInterface + name + "/Open"));
    engine->RunFor(1.0);
    GameObject* window = At(name + "/Window");
    ASSERT_TRUE(window->ActiveSelf());
    auto* handler = At(name)->GetComponent<WindowUIHandler>();
    ASSERT_TRUE(handler && handler->IsOpen());
    for (Button* button : window->GetComponentsInChildren<Button>()) {
      if (button->gameObject().Name() == "Close") continue;
      std::string path = button->gameObject().Path();
      SCOPED_TRACE(path);
      std::vector<uint64_t> before = Owned();
      bool pressed = PressByPath(scene(), path);
      engine->RunFor(0.1);
      if (!pressed) {
        EXPECT_EQ(Owned(), before) << "a refused purchase takes nothing";
      }
      if (Owned() != before) ++purchases;
    }
    // Accepting the quest offer closes its window by itself.
    if (handler->IsOpen()) {
      ASSERT_TRUE(PressByPath(scene(), kInterface + name + "/Window/Close"));
    }
    engine->RunFor(1.0);
    EXPECT_FALSE(window->ActiveSelf());
  }
  EXPECT_GT(purchases, 0) << "the brains buy at least an exchange";
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

TEST_F(ShippedHudTest, TheLanguageRowNamesTheChosenLanguageAndTheWindowTurnsRussian) {
  ASSERT_TRUE(PressByPath(scene(), std::string(kInterface) + "Settings/Open"));
  engine->RunFor(1.0);
  auto text = [&](const std::string& path) { return At("Settings/Window/" + path)->GetComponent<Text>()->GetText(); };
  EXPECT_EQ(text("Language/Choice/Caption"), "English");
  ASSERT_TRUE(PressByPath(scene(), std::string(kInterface) + "Settings/Window/Language/Next"));
  engine->RunFor(0.1);
  EXPECT_EQ(text("Language/Choice/Caption"), "Русский");
  EXPECT_EQ(At("Settings/Window/Title")->GetComponent<Text>()->GetText(), "Настройки");
  EXPECT_EQ(text("Music/Name"), "Музыка");
}

TEST_F(ShippedHudTest, OpeningAWindowClosesTheOneOpenAndWaitsForIt) {
  ASSERT_TRUE(PressByPath(scene(), std::string(kInterface) + "Stats/Open"));
  engine->RunFor(1.0);
  ASSERT_TRUE(PressByPath(scene(), std::string(kInterface) + "Exchanger/Open"));
  EXPECT_FALSE(At("Stats")->GetComponent<WindowUIHandler>()->IsOpen());
  engine->RunFor(0.1);
  EXPECT_FALSE(At("Exchanger/Window")->ActiveSelf()) << "the statistics take 0.3 s to close";
  engine->RunFor(0.3);
  EXPECT_TRUE(At("Exchanger/Window")->ActiveSelf());
  EXPECT_FALSE(At("Stats/Window")->ActiveSelf());
}

TEST_F(ShippedHudTest, PortraitAndLandscapeKeepTheInterfaceInsideTheSafeAreaWithoutOverlappingButtons) {
  auto* canvas = scene().Find("Canvas")->GetComponent<Canvas>();
  struct Screen { glm::vec2 size; UiRect safe; };
  const Screen portrait{{1080, 1920}, {{0, 60}, {1080, 1760}}};
  std::vector<UiRect> firstPortrait;
  // Turned sideways and back: the portrait places come back as they were.
  for (Screen screen : {portrait, Screen{{1920, 1080}, {{90, 0}, {1740, 1080}}}, portrait}) {
    SCOPED_TRACE(screen.size.x);
    canvas->SetSize(screen.size);
    canvas->SetSafeArea(screen.safe);
    engine->RunFor(0.1);
    auto inside = [&](const UiRect& r) {
      return r.min.x >= screen.safe.min.x - 0.5f && r.min.y >= screen.safe.min.y - 0.5f &&
             r.Max().x <= screen.safe.Max().x + 0.5f && r.Max().y <= screen.safe.Max().y + 0.5f;
    };
    // The HUD's panels take no taps for the windows, so no button may hide under them.
    std::vector<UiRect> buttons;
    for (const char* panel : {"Cargo", "LevelBar", "TimedReward"}) buttons.push_back(At(panel)->GetComponent<RectTransform>()->Rect());
    // The slime stands in the middle of the screen; no button may cover it.
    UiRect slime{screen.size * glm::vec2(0.3f, 0.38f), screen.size * glm::vec2(0.4f, 0.24f)};
    std::vector<UiRect> opens;
    for (const std::string& name : kWindows) {
      SCOPED_TRACE(name);
      UiRect open = At(name + "/Open")->GetComponent<RectTransform>()->Rect();
      UiRect window = At(name + "/Window")->GetComponent<RectTransform>()->Rect();
      opens.push_back(open);
      EXPECT_TRUE(inside(open));
      EXPECT_TRUE(inside(window));
      UiRect overSlime = UiRect::Intersect(open, slime);
      EXPECT_EQ(overSlime.Width() * overSlime.Height(), 0.0f) << "a button over the slime";
      for (const UiRect& other : buttons) {
        UiRect both = UiRect::Intersect(open, other);
        EXPECT_EQ(both.Width() * both.Height(), 0.0f) << "two HUD buttons under one finger";
      }
      buttons.push_back(open);
    }
    for (GameObject* box : At("Resources")->Children()) {
      SCOPED_TRACE(box->Name());
      EXPECT_TRUE(inside(box->GetComponent<RectTransform>()->Rect()));
    }
    if (screen.size.x < screen.size.y) {
      if (firstPortrait.empty()) {
        firstPortrait = opens;
      } else {
        for (size_t i = 0; i < opens.size(); ++i) EXPECT_EQ(opens[i], firstPortrait[i]) << kWindows[i];
      }
    }
  }
}

TEST_F(ShippedHudTest, TheOffersAmountIsFixedWhileItsWindowStaysOpen) {
  auto* capacity = engine->Assets().Get<PlayerProperty>("Player/Cargo");
  ASSERT_NE(capacity, nullptr);
  capacity->PropertyValue = 50.0f;
  ASSERT_TRUE(PressByPath(scene(), std::string(kInterface) + "Exchanger/Open"));
  engine->RunFor(1.0);
  auto* offer = At("Exchanger/Window/Offer")->GetComponent<ShopExchanger>();
  ASSERT_NE(offer, nullptr);
  EXPECT_FLOAT_EQ(offer->x, 50.0f * offer->multiplication);
  std::string shown = offer->_textGain->GetText();
  EXPECT_EQ(shown, FormattedString::GetString(ShopExchanger::Gain(offer->x, offer->c, offer->k, offer->i, offer->r)));

  capacity->PropertyValue = 400.0f;  // a capacity upgrade while the window is open
  std::vector<Transaction> brains{{CurrencyType::Brain, 60}};
  Inventory().Add(brains);
  EXPECT_FLOAT_EQ(offer->x, 50.0f * offer->multiplication);
  EXPECT_EQ(offer->BuyItem(), shown);
  ASSERT_TRUE(PressByPath(scene(), std::string(kInterface) + "Exchanger/Window/Offer/Buy"));
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Crystal), ShopExchanger::Gain(offer->x, offer->c, offer->k, offer->i, offer->r));

  engine->RunFor(0.5);
  ASSERT_TRUE(PressByPath(scene(), std::string(kInterface) + "Exchanger/Window/Close"));
  engine->RunFor(1.0);
  ASSERT_TRUE(PressByPath(scene(), std::string(kInterface) + "Exchanger/Open"));
  engine->RunFor(1.0);
  EXPECT_FLOAT_EQ(offer->x, 400.0f * offer->multiplication) << "taken again when the window opens";
  EXPECT_NE(offer->_textGain->GetText(), shown);
}

// Filled as a player who bought, took quests and saved up would see them: the cards of each list
// stack without two on one spot, the resource slots of one card (a price in several resources, an
// exchange's two sides, a quest's rewards) sit side by side, and what runs past the list's bottom is
// clipped by it and reached by scrolling.
TEST_F(ShippedHudTest, ListWindowsStackTheirCardsAndEachCardShowsItsResourcesSideBySide) {
  std::vector<BasicQuestSO*>& quests = QuestHolder::listAllQuest(*engine);
  ASSERT_GE(quests.size(), 4u);
  for (size_t i = 0; i < 4; ++i) quests[i]->TakeQuestTask();
  std::vector<Transaction> stock{{CurrencyType::Brain, 5000}, {CurrencyType::TestTube, 500}, {CurrencyType::WhiteDNA, 100}};
  Inventory().Add(stock);

  struct ListWindow {
    std::string name;
    size_t cards;  // at least
    size_t slotsInOneCard;  // some card shows at least this many resource slots
  };
  const ListWindow lists[] = {
      {"UpgradeMenuPlayer", 5, 1}, {"GreenMarket", 3, 2}, {"UpgradeMenuAllies", 3, 2}, {"DNAMenu", 3, 2},
      {"PassiveIncome", 4, 0},     {"Quests", 4, 1},      {"Exchanger", 5, 4},         {"BlackMarket", 3, 3},
      {"Stats", 6, 0},            {"Characteristics", 6, 0},
  };
  for (const ListWindow& list : lists) {
    SCOPED_TRACE(list.name);
    ASSERT_TRUE(PressByPath(scene(), kInterface + list.name + "/Open"));
    engine->RunFor(1.0);
    GameObject* view = At(list.name + "/Window/List");
    GameObject* content = At(list.name + "/Window/List/Content");
    ASSERT_TRUE(view && content);
    EXPECT_NE(view->GetComponent<RectMask>(), nullptr) << "cards scrolled out of the list must not show";
    UiRect viewRect = RectOf(*view), contentRect = RectOf(*content);
    EXPECT_NEAR(contentRect.Max().y, viewRect.Max().y, 0.5f) << "opened at the top of the list";

    std::vector<GameObject*> cards = Cards(*content);
    EXPECT_GE(cards.size(), list.cards);
    size_t mostSlots = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
      UiRect card = RectOf(*cards[i]);
      SCOPED_TRACE(cards[i]->Path());
      // Inside the scrolled content, so scrolling brings every card into the list.
      EXPECT_GE(card.min.y, contentRect.min.y - 0.5f);
      EXPECT_LE(card.Max().y, contentRect.Max().y + 0.5f);
      EXPECT_GE(card.min.x, viewRect.min.x - 0.5f);
      EXPECT_LE(card.Max().x, viewRect.Max().x + 0.5f);
      for (size_t j = i + 1; j < cards.size(); ++j)
        EXPECT_FALSE(Overlap(card, RectOf(*cards[j]))) << "on the same spot as " << cards[j]->Path();

      std::vector<CurrencyHandler*> slots = cards[i]->GetComponentsInChildren<CurrencyHandler>();
      mostSlots = std::max(mostSlots, slots.size());
      for (size_t a = 0; a < slots.size(); ++a)
        for (size_t b = a + 1; b < slots.size(); ++b)
          EXPECT_FALSE(Overlap(RectOf(slots[a]->gameObject()), RectOf(slots[b]->gameObject())))
              << slots[a]->gameObject().Path() << " over " << slots[b]->gameObject().Path();
    }
    EXPECT_GE(mostSlots, list.slotsInOneCard);
    ASSERT_TRUE(PressByPath(scene(), kInterface + list.name + "/Window/Close"));
    engine->RunFor(1.0);
  }
}

// A tap outside an open window lands on its blocker, whichever HUD button lies under the finger:
// every other window's button is tapped while each window is open, and none opens a second window.
TEST_F(ShippedHudTest, AnOpenWindowsBlockerTakesEveryTapOnTheHudButtons) {
  for (const std::string& name : kWindows) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(PressByPath(scene(), kInterface + name + "/Open"));
    engine->RunFor(1.0);
    auto* open = At(name)->GetComponent<WindowUIHandler>();
    ASSERT_TRUE(open->IsOpen());
    for (const std::string& other : kWindows) {
      GameObject* button = At(other + "/Open");
      if (other == name || !button->ActiveInHierarchy()) continue;
      SCOPED_TRACE(other);
      TapUi(scene(), RectOf(*button).Center());
      engine->RunFor(0.6);
      EXPECT_FALSE(At(other)->GetComponent<WindowUIHandler>()->IsOpen());
      EXPECT_TRUE(open->IsOpen());
    }
    if (open->IsOpen()) {
      ASSERT_TRUE(PressByPath(scene(), kInterface + name + "/Window/Close"));
    }
    engine->RunFor(1.0);
  }
}

// The HUD's gift button is there only while a gift is offered and opens the window with that gift,
// as the offer's own panel does; between offers the window would show and pay nothing.
TEST_F(ShippedHudTest, TheGiftButtonShowsOnlyWhileAGiftIsOfferedAndOpensItsWindowFilled) {
  GameObject* gift = At("Reward/Open");
  ASSERT_TRUE(gift->ActiveInHierarchy());
  ASSERT_TRUE(PressByPath(scene(), kInterface + std::string("Reward/Open")));
  engine->RunFor(1.0);
  ASSERT_TRUE(At("Reward")->GetComponent<WindowUIHandler>()->IsOpen());
  const Transaction offered = Gifts().rewardTransaction;
  EXPECT_EQ(At("Reward/Window/Treasure/Amount")->GetComponent<Text>()->GetText(), FormattedString::GetString(offered.Value));
  EXPECT_FALSE(At("Reward/Window/Treasure/Icon")->GetComponent<Image>()->Sprite().empty());
  ASSERT_TRUE(PressByPath(scene(), kInterface + std::string("Reward/Window/Close")));
  engine->RunFor(1.0);

  Gifts().HideButton();
  EXPECT_FALSE(gift->ActiveInHierarchy());
  Gifts().ShowButton();
  EXPECT_TRUE(gift->ActiveInHierarchy());
}

// The main quest window shows its quest as a row of stars, as many as the quest's aim, the first
// `amount` of them lit, with the count beneath.
TEST_F(ShippedHudTest, TheMainQuestWindowLightsAStarPerStepOfItsQuest) {
  BasicQuestSO* quest = nullptr;
  for (BasicQuestSO* q : QuestHolder::listAllQuest(*engine))
    if (q->Id() == "Quest/ClaimRewards") quest = q;
  ASSERT_NE(quest, nullptr);
  quest->TakeQuestTask();
  quest->amount = 2;
  ASSERT_TRUE(PressByPath(scene(), kInterface + std::string("MainQuestGiver/Open")));
  engine->RunFor(1.0);
  std::vector<GameObject*> stars = Shown(*At("MainQuestGiver/Window/Steps/Front"));
  ASSERT_EQ(stars.size(), size_t(quest->aim));
  EXPECT_EQ(Shown(*At("MainQuestGiver/Window/Steps/Back")).size(), size_t(quest->aim));
  for (size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(stars[i]->GetComponent<Image>()->Alpha(), i < 2 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(At("MainQuestGiver/Window/Count")->GetComponent<Text>()->GetText(), "2/" + std::to_string(quest->aim));
  for (size_t i = 1; i < stars.size(); ++i) EXPECT_FALSE(Overlap(RectOf(*stars[i - 1]), RectOf(*stars[i]))) << "the stars stand in a row";
}

// The HUD's quest-offer button shows the boards' first waiting offer, never an empty window, and
// goes once every board's quest is taken.
TEST_F(ShippedHudTest, TheQuestOfferButtonOpensTheFirstWaitingOfferUntilNoneIsLeft) {
  GameObject* button = At("QuestMenu/Open");
  GameObject* offers = At("QuestMenu/Window/Offers");
  int taken = 0;
  while (button->ActiveInHierarchy() && taken < 50) {
    SCOPED_TRACE(taken);
    ASSERT_TRUE(PressByPath(scene(), kInterface + std::string("QuestMenu/Open")));
    engine->RunFor(1.0);
    ASSERT_TRUE(At("QuestMenu")->GetComponent<WindowUIHandler>()->IsOpen());
    std::vector<GameObject*> cards = Shown(*offers);
    ASSERT_EQ(cards.size(), 1u) << "one offer, never an empty window";
    BasicQuestSO* quest = cards[0]->GetComponent<QuestGiverContentFiller>()->Quest();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->state, QuestState::NotUse);
    ASSERT_TRUE(PressByPath(scene(), cards[0]->Path() + "/Accept"));
    engine->RunFor(1.0);
    EXPECT_EQ(quest->state, QuestState::Active);
    EXPECT_FALSE(At("QuestMenu")->GetComponent<WindowUIHandler>()->IsOpen());
    ++taken;
  }
  QuestHolder* holder = scene().FindComponent<QuestHolder>(true);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(size_t(taken), holder->_buttonsMissions.size()) << "every board's quest, one press each";
  EXPECT_FALSE(button->ActiveInHierarchy());
}

}  // namespace
}  // namespace gloop
