/*
 * Runs the quest windows in scenes built from JSON: the list with its claim cards, the main quest
 * window, an offer accepted from a button, the delays between windows, a quest giver's panel and a
 * shaking button. The fixture's constructor authors the quests; a test then starts a run, builds
 * the objects it needs and often sets a quest's state directly to reach the case it wants. Windows
 * and cards are filled from the quests on Initialize or on opening, so the state is set before
 * that. Checks usually follow a Frame or RunFor, because windows open on a later update and close
 * after a delay. Reward icons do not fly here: each reports its gain to a FlightLog service, which
 * the tests read through Flights().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestFixture.h"
#include "engine/AssetDatabase.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/localization/Localizer.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/quests/ICurrencyFlight.h"
#include "game/quests/KillQuestTask.h"
#include "game/quests/MainQuestGiverFiller.h"
#include "game/quests/MainQuestGiverHandler.h"
#include "game/quests/QuestAnimationHandler.h"
#include "game/quests/QuestCameraShow.h"
#include "game/quests/QuestContentFiller.h"
#include "game/quests/QuestGiverContentFiller.h"
#include "game/quests/QuestInitializer.h"
#include "game/quests/QuestMenuHandler.h"
#include "game/quests/QuestMissionInitializer.h"
#include "game/quests/Questgiver.h"
#include "game/quests/QuestsHandler.h"
#include "game/quests/ScanQuestTask.h"
#include "game/settings/LocaleSelector.h"

namespace gloop::questtest {
namespace {

// Every flying icon started in a run, with the gain it carries.
struct FlightLog {
  // Kept in the order the icons were initialised; the claim test reads the first and the last
  // entry.
  std::vector<Transaction> gains;
};

// Takes the place of a flying icon and only notes the gain it was given, so a test can count icons
// without waiting for any motion. AddTemplates registers the type, which has to happen before a
// template naming it is instantiated.
class RecordingFlight : public Component, public ICurrencyFlight {
  GLOOP_COMPONENT(RecordingFlight)
 public:
  void Init(const Transaction& gain) override { engine().Service<FlightLog>().gains.push_back(gain); }
};

// A show that never ends by itself: the test raises the end event when it wants to, and can look
// at the inventory between the start of the show and its end.
class FakeCamera : public IQuestgiverCameraShow {
 public:
  void ShowQuestgiver() override { ++shows; }
  Event<>& OnEndAnimation() override { return end; }
  int shows = 0;
  Event<> end;
};

// The half-transparent colour lets a check tell a label that was switched to full alpha from one
// left as authored.
const char* kTextParts = R"([{"type": "RectTransform"}, {"type": "Text", "fields": {"color": [1, 1, 1, 0.5]}}])";

// Templates of the quest windows' parts: a reward line, a flying icon, a quest card, an offer card
// and the main window's pictures.
void AddTemplates(Engine& engine) {
  Json text = Json::parse(kTextParts);
  engine.ComponentTypes().Register<RecordingFlight>();
  // Paths that begin with ./ start at the template's own root, so each copy is wired to its own
  // children, while the scene documents below name their objects by full path.
  engine.Templates().Add("Quests/Currency", {{"name", "Currency"},
                                             {"components", Json::parse(R"([{"type": "RectTransform"}, {"type": "CurrencyHandler",
                                                 "fields": {"ImageCurrency": "./Icon", "TextCurrency": "./Amount"}}])")},
                                             {"children", Json::array({{{"name", "Icon"}, {"components", Json::parse(R"([{"type": "Image"}])")}},
                                                                       {{"name", "Amount"}, {"components", text}}})}});
  // Used both for the icons of a list card and for the awards of the main quest window, so both
  // end up in the same FlightLog.
  engine.Templates().Add("Quests/Icon", Json::parse(R"({"name": "Icon", "components": [{"type": "Image"}, {"type": "RecordingFlight"}]})"));
  engine.Templates().Add("Quests/Picture", Json::parse(R"({"name": "Picture", "components": [{"type": "Image"}]})"));
  // The claim button starts disabled and half transparent, so a claimable card has to change both.
  // The first kTextParts is wrapped in std::string because two character pointers cannot be added;
  // from there on the whole chain is a std::string.
  engine.Templates().Add("Quests/Card", Json::parse(R"({"name": "Card", "components": [{"type": "RectTransform"},
      {"type": "QuestContentFiller", "fields": {"TextName": "./Name", "TextDescription": "./Description", "TextLvl": "./Level",
        "PanelPurchased": "./Rewards", "ButtonMainPurchasedUpgrade": "./Claim", "TextAwardButton": "./Claim/Label",
        "ForeGroundImageButton": "./Claim/Glow", "CurrencyTemplate": "Quests/Currency", "AnimationCurrencyTemplate": "Quests/Icon",
        "_takeAwardTextLocalized": {"table": "Quests", "entry": "Claim"},
        "_completeTextLocalized": {"table": "Quests", "entry": "Claimed"}}}],
      "children": [{"name": "Name", "components": )" + std::string(kTextParts) + R"(},
        {"name": "Description", "components": )" + kTextParts + R"(},
        {"name": "Level", "components": )" + kTextParts + R"(},
        {"name": "Rewards"},
        {"name": "Claim", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": [1, 1, 1, 0.5]}},
            {"type": "Button", "fields": {"interactable": false}}],
         "children": [{"name": "Label", "components": )" + kTextParts + R"(},
           {"name": "Glow", "components": [{"type": "Image", "fields": {"color": [1, 1, 1, 0.5]}}]}]}]})"));
  // Count starts with a text of its own, so the offer test can see that a quest without a text for
  // it leaves the label alone.
  engine.Templates().Add("Quests/Offer", Json::parse(R"({"name": "Offer", "components": [
      {"type": "QuestGiverContentFiller", "fields": {"NameQuestText": "./Name", "DiscriptionQuestText": "./Description",
        "CountQuestText": "./Count", "CurrencyTemplate": "Quests/Currency", "RewardPanel": "./Rewards", "AcceptQuestButton": "./Accept"}}],
      "children": [{"name": "Name", "components": )" + std::string(kTextParts) + R"(},
        {"name": "Description", "components": )" + kTextParts + R"(},
        {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "authored"}}]},
        {"name": "Rewards"}, {"name": "Accept", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]})"));
}

class QuestWindowsTest : public QuestTest {
 protected:
  QuestWindowsTest() {
    Json progress = {{"table", "Quests"}, {"entry", "Progress"}};
    Json name = {{"table", "Quests"}, {"entry", "KillName"}};
    // The claim test sees these lines paid as 120 Brain for type 0 and 3 Crystal for type 2; type
    // 1, used by Main below, is paid as TestTube.
    Json twoLines = Json::parse(R"([{"Type": 0, "Value": 120}, {"Type": 2, "Value": 3}])");
    // A has the name and full description that the offer card shows; B and C have the short
    // description that the list cards show. The same Progress entry serves both, filled with
    // amount and aim, as in "0 of 3".
    Author("A", "KillQuestTask", {{"id", 1}, {"aim", 3}, {"enemyTypeKey", "Guard"}, {"questName", name},
                                  {"questDescription", progress}, {"reward", twoLines}});
    Author("B", "KillQuestTask", {{"id", 2}, {"aim", 4}, {"enemyTypeKey", "Rat"}, {"descriptionAbbreviation", progress}});
    Author("C", "BasicQuestSO", {{"id", 3}, {"aim", 2}, {"descriptionAbbreviation", progress}, {"reward", twoLines}});
    Author("D", "BasicQuestSO", {{"id", 4}, {"aim", 1}});
    Author("Main", "BasicQuestSO", {{"id", 10}, {"aim", 5}, {"reward", Json::parse(R"([{"Type": 1, "Value": 50}])")}});
    // Never taken in these tests; it is here so that a claim has a scan quest to advance.
    Author("Scan", "ScanQuestTask", {{"id", 20}, {"aim", 5}});
  }

  // The order matters: the run has to exist before templates are added to its engine, and the
  // templates before the components that name them are put to use. Windows are not initialised
  // here, so that each test can first set its quests' states.
  void StartWithWindows() {
    Start();
    AddTemplates(*engine);
    InstantiateDocument(*engine, Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "QuestMenu", "components": [{"type": "RectTransform"}], "children": [{"name": "Content"}]},
        {"name": "Blocker", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "QuestButton", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
        {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
        {"name": "Quests", "components": [
          {"type": "QuestInitializer", "fields": {"ParentContent": "Canvas/QuestMenu/Content", "QuestContentFillerTemplate": "Quests/Card"}},
          {"type": "QuestsHandler", "fields": {"QuestMenu": "Canvas/QuestMenu", "QuestInitializer": "Canvas/Quests",
            "BlockBackGroundImage": "Canvas/Blocker", "CloseWindowButton": "Canvas/Close", "OpenWindowButton": "Canvas/QuestButton",
            "DelayPreOpen": 0.25, "DelayPreClose": 0.3}}]},
        {"name": "MainMenu", "children": [{"name": "Backgrounds"}, {"name": "Foregrounds"}, {"name": "Awards"},
          {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},
        {"name": "Main", "components": [
          {"type": "MainQuestGiverFiller", "fields": {"_mainQuestGiverSO": "Quest/Main", "_backGroundImageQuestTemplate": "Quests/Picture",
            "_foreGroundImageQuestTemplate": "Quests/Picture", "_parentBackGroundImages": "Canvas/MainMenu/Backgrounds",
            "_parentForeGroundImages": "Canvas/MainMenu/Foregrounds", "_questCountSlider": "Canvas/MainMenu/Bar",
            "_questCountText": "Canvas/MainMenu/Count", "AwardTemplate": "Quests/Icon", "ParentForAward": "Canvas/MainMenu/Awards"}},
          {"type": "MainQuestGiverHandler", "fields": {"MainQuestGiverMenuPlayerObject": "Canvas/MainMenu", "MainQuestGiverFiller": "Canvas/Main"}}]}]})"),
                      nullptr, "quest windows");
    // The scene owns both components, so these pointers hold only as long as this run's scene.
    list = engine->GetScene().Find("Canvas/Quests")->GetComponent<QuestsHandler>();
    main = engine->GetScene().Find("Canvas/Main")->GetComponent<MainQuestGiverHandler>();
    engine->Frame(0.02);
  }
  std::vector<QuestContentFiller*> Cards() {
    return engine->GetScene().Find("Canvas/Quests")->GetComponent<QuestInitializer>()->Cards();
  }
  // The path has to lead to an object with a Text; neither lookup is checked for null.
  static std::string TextOf(GameObject& root, const char* path) { return root.Find(path)->GetComponent<Text>()->GetText(); }
  std::vector<Transaction>& Flights() { return engine->Service<FlightLog>().gains; }

  QuestsHandler* list = nullptr;
  MainQuestGiverHandler* main = nullptr;
};

TEST_F(QuestWindowsTest, TheListShowsTakenQuestsNumberedAndOnlyFinishedOnesClaimable) {
  StartWithWindows();
  // One quest for each of four states. Only the active and the finished one may appear: an untaken
  // quest is not in the list yet, and an archived one has already been claimed.
  Quest("A").state = QuestState::NotUse;
  Quest("B").state = QuestState::Active;
  Quest("B").amount = 1;
  Quest("C").state = QuestState::Done;
  Quest("C").amount = 2;
  Quest("D").state = QuestState::Archival;
  list->Initialize();
  // The document creates the menu active, so it is Initialize that hides it.
  EXPECT_FALSE(engine->GetScene().Find("Canvas/QuestMenu")->ActiveSelf()) << "set up closed";
  ASSERT_TRUE(PressByPath(engine->GetScene(), "Canvas/QuestButton"));
  // The press only asks for the window; it opens on the next update.
  engine->Frame(0.02);
  EXPECT_TRUE(list->ActivateWindow);
  EXPECT_TRUE(engine->GetScene().Find("Canvas/Blocker")->ActiveSelf());
  std::vector<QuestContentFiller*> cards = Cards();
  ASSERT_EQ(cards.size(), 2u);
  // The level label is the card's place in the list counted from 1, not the quest's id: B has id 2
  // and shows "1", C has id 3 and shows "2".
  struct Expect {
    const char* quest;
    const char* level;
    const char* progress;
    bool claimable;
  } expected[] = {{"B", "1", "1 of 4", false}, {"C", "2", "2 of 2", true}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].quest);
    GameObject& card = cards[i]->gameObject();
    EXPECT_EQ(cards[i]->Quest(), &Quest(expected[i].quest));
    EXPECT_EQ(TextOf(card, "Level"), expected[i].level);
    EXPECT_EQ(TextOf(card, "Description"), expected[i].progress);
    auto* claim = card.Find("Claim")->GetComponent<Button>();
    EXPECT_EQ(claim->Interactable(), expected[i].claimable);
    // An unclaimable card keeps the authored 0.5 on button, label and glow; a claimable one has
    // all three at full alpha.
    float alpha = expected[i].claimable ? 1.0f : 0.5f;
    EXPECT_EQ(card.Find("Claim")->GetComponent<Image>()->Alpha(), alpha);
    EXPECT_EQ(card.Find("Claim/Label")->GetComponent<Text>()->Alpha(), alpha);
    EXPECT_EQ(card.Find("Claim/Glow")->GetComponent<Image>()->Alpha(), alpha);
  }
  EXPECT_EQ(cards[1]->RewardDisplays().size(), 2u);
  // Reward lines keep the order in which the quest lists them, so the 120 comes first.
  EXPECT_EQ(TextOf(*cards[1]->RewardDisplays()[0], "Amount"), "120");

  // Called on the quest itself while the window is open; the amount goes from 1 to 2 and the card
  // follows without being reopened.
  Quest<KillQuestTask>("B").CheckIdKey("Rat");
  EXPECT_EQ(TextOf(cards[0]->gameObject(), "Description"), "2 of 4") << "cards follow every advance";

  engine->Localization().SetSelectedLocale(1);
  // Selecting the locale and announcing it are two steps; the cards are checked after the
  // announcement.
  LocaleSelector::ChangeLanguageHandler(*engine).Raise();
  EXPECT_EQ(TextOf(cards[0]->gameObject(), "Description"), "2 из 4") << "and every language change";
}

TEST_F(QuestWindowsTest, AClaimWaitsForTheShowThenPaysOnceWithTenIconsAndCountsOneScan) {
  StartWithWindows();
  FakeCamera camera;
  // The link has to be set before the claim is pressed, since the claim finds its camera through
  // this service.
  engine->Service<QuestCameraLink>().camera = &camera;
  // The state alone makes the quest claimable; its amount is left as it was.
  Quest("C").state = QuestState::Done;
  list->OpenWindow();
  engine->Frame(0.02);
  ASSERT_EQ(Cards().size(), 1u);
  QuestContentFiller& card = *Cards()[0];
  ASSERT_TRUE(PressByPath(engine->GetScene(), card.gameObject().Path() + "/Claim"));
  EXPECT_EQ(camera.shows, 1);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 0u) << "paid only when the show ends";
  camera.end.Raise();
  EXPECT_EQ(Quest("C").state, QuestState::Archival);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 120u);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Crystal), 3u);
  // The scan quest was not taken, yet the claim moves it by one step.
  EXPECT_EQ(Quest("Scan").amount, 1);
  // Ten icons cover the two reward lines together. The ones checked carry the full gain of their
  // line, yet the inventory received 120 only once, so an icon's gain is for display and is not
  // what pays.
  EXPECT_EQ(card.LaunchedIcons(), 10);
  ASSERT_EQ(Flights().size(), 10u);
  EXPECT_EQ(Flights()[0], (Transaction{CurrencyType::Brain, 120}));
  EXPECT_EQ(Flights()[9], (Transaction{CurrencyType::Crystal, 3}));
  EXPECT_EQ(TextOf(card.gameObject(), "Claim/Label"), "Claimed");
  EXPECT_FALSE(card.gameObject().Find("Claim")->GetComponent<Button>()->Interactable());

  // Three more ways to reach the payment: a second end of the show, the reward after a video, and
  // a plain claim. The Archival state has to stop each of them.
  camera.end.Raise();
  card.TakeRewardAfterVideo();
  card.TakeReward();
  EXPECT_EQ(camera.shows, 1) << "an archived quest starts no show";
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 120u) << "claiming twice pays once";
  EXPECT_EQ(Quest("Scan").amount, 1);
  // The camera is a local variable and the service lives on in the engine, so the pointer is
  // cleared before the camera goes out of scope.
  engine->Service<QuestCameraLink>().camera = nullptr;
}

TEST_F(QuestWindowsTest, TheMainQuestWindowShowsItsStepsAndClaimsAtTheAim) {
  StartWithWindows();
  Quest("Main").state = QuestState::Active;
  // Set before Initialize, because the pictures, the counter and the slider are filled from the
  // amount there.
  Quest("Main").amount = 3;
  main->Initialize();
  GameObject& menu = *engine->GetScene().Find("Canvas/MainMenu");
  EXPECT_FALSE(menu.ActiveSelf());
  // One picture for each step of the aim, so 5.
  EXPECT_EQ(menu.Find("Backgrounds")->Children().size(), 5u);
  std::vector<GameObject*> pictures = engine->GetScene().Find("Canvas/Main")->GetComponent<MainQuestGiverFiller>()->ForegroundPictures();
  ASSERT_EQ(pictures.size(), 5u);
  // Pictures with an index below the amount are visible: with 3 of 5 done, 0 to 2 have alpha 1,
  // while 3 and 4 have alpha 0.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(pictures[i]->GetComponent<Image>()->Alpha(), i < 3 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(TextOf(menu, "Count"), "3/5");
  EXPECT_EQ(menu.Find("Bar")->GetComponent<Slider>()->MaxValue(), 5.0f);
  EXPECT_EQ(menu.Find("Bar")->GetComponent<Slider>()->Value(), 3.0f);
  EXPECT_EQ(Quest("Main").state, QuestState::Active) << "nothing is claimed short of the aim";

  Quest("Main").amount = 5;
  Quest("Main").state = QuestState::Done;
  // Opening the window is itself the claim here; no button is pressed.
  main->OpenWindow();
  engine->Frame(0.02);
  EXPECT_TRUE(menu.ActiveSelf());
  EXPECT_EQ(Quest("Main").state, QuestState::Archival);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::TestTube), 50u);
  // Five icons for the single reward line of 50.
  EXPECT_EQ(Flights().size(), 5u);
  main->CloseWindow();
  // The quest is Archival by now, so a second opening finds nothing to pay.
  main->OpenWindow();
  engine->Frame(0.02);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::TestTube), 50u) << "opened again, it claims nothing more";
}

TEST_F(QuestWindowsTest, AcceptingAnOfferTakesTheQuestAndRemovesTheOfferForGood) {
  // Used once in each of the two runs, because the second run needs the offer's objects built
  // again.
  auto buildOffer = [this] {
    InstantiateDocument(*engine, Json::parse(R"({"name": "World", "children": [
        {"name": "Sign"},
        {"name": "OfferButton", "components": [{"type": "Button"}, {"type": "QuestMissionInitializer", "fields": {
          "BasicQuestSO": "Quest/A", "ContentMissionMenuTemplate": "Quests/Offer", "ParentContentMissionMenu": "World/OfferMenu/Content",
          "QuestMissionHandler": "World/OfferWindow", "ObjectsDeletingActivateQuest": ["World/Sign"]}}]},
        {"name": "OfferMenu", "children": [{"name": "Content"}]},
        {"name": "OfferWindow", "components": [{"type": "QuestMenuHandler", "fields": {
          "QuestMissionMenu": "World/OfferMenu", "ParentContent": "World/OfferMenu/Content", "DelayPreClose": 0.2}}]}]})"),
                        nullptr, "offer");
    // The holder's list of offer buttons is filled by hand. In the second run this has to come
    // before holder->Init(), which removes the offers of quests already taken.
    holder->_buttonsMissions = {Ref<QuestMissionInitializer>(&engine->GetScene(), engine->GetScene().Find("World/OfferButton")->GetComponent<QuestMissionInitializer>()->Id(),
                                                             engine->GetScene().Find("World/OfferButton")->GetComponent<QuestMissionInitializer>())};
  };
  Start();
  AddTemplates(*engine);
  buildOffer();
  engine->GetScene().Find("World/OfferWindow")->GetComponent<QuestMenuHandler>()->Initialize();
  engine->Frame(0.02);
  ASSERT_TRUE(engine->GetScene().Find("World/OfferButton")->GetComponent<Button>()->Press());
  engine->Frame(0.02);
  // The card stands under the configured content parent and bears its template's name.
  GameObject* offer = engine->GetScene().Find("World/OfferMenu/Content/Offer");
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(engine->GetScene().Find("World/OfferMenu")->ActiveSelf());
  EXPECT_EQ(TextOf(*offer, "Name"), "Eat the guards");
  EXPECT_EQ(TextOf(*offer, "Description"), "0 of 3");
  EXPECT_EQ(TextOf(*offer, "Count"), "authored") << "a quest without that text leaves the card's own";
  EXPECT_EQ(offer->GetComponent<QuestGiverContentFiller>()->RewardDisplays().size(), 2u);

  ASSERT_TRUE(offer->Find("Accept")->GetComponent<Button>()->Press());
  // Pressed again before a frame has passed, while the card still exists, so the quest itself has
  // to refuse the second take.
  offer->Find("Accept")->GetComponent<Button>()->Press();
  EXPECT_EQ(Quest("A").state, QuestState::Active);
  EXPECT_EQ(analytics.size(), 1u) << "a second press takes nothing twice";
  // Long enough for the 0.2 s close delay. The offer pointer must not be used after this, as the
  // card is removed with the close.
  engine->RunFor(0.3);
  EXPECT_EQ(engine->GetScene().Find("World/OfferButton"), nullptr);
  EXPECT_EQ(engine->GetScene().Find("World/Sign"), nullptr);
  EXPECT_FALSE(engine->GetScene().Find("World/OfferMenu")->ActiveSelf()) << "hidden after its close delay";
  EXPECT_TRUE(engine->GetScene().Find("World/OfferMenu/Content")->Children().empty()) << "offer cards go with the close";

  // Nothing is pressed in this run: the offer and its sign go because the saved state of A says it
  // was taken.
  Start(false);
  AddTemplates(*engine);
  buildOffer();
  holder->Init();
  engine->Frame(0.02);
  EXPECT_EQ(engine->GetScene().Find("World/OfferButton"), nullptr) << "a taken quest is not offered after a restart";
  EXPECT_EQ(engine->GetScene().Find("World/Sign"), nullptr);
}

TEST_F(QuestWindowsTest, OpeningWaitsForTheSlowestWindowItClosesAndTheCloseButtonForItsDelay) {
  Start();
  InstantiateDocument(*engine, Json::parse(R"({"name": "UI", "children": [
      {"name": "A", "children": [{"name": "Menu"}]}, {"name": "B", "children": [{"name": "Menu"}]},
      {"name": "C", "children": [{"name": "Menu"}, {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}]})"),
                      nullptr, "windows");
  Scene& scene = engine->GetScene();
  auto make = [&](const char* name, float closeDelay) {
    // The component sits on the parent and toggles the Menu child, so it stays active and can
    // count its delays while the menu is hidden.
    auto* window = scene.Find(std::string("UI/") + name)->AddComponent<QuestMenuHandler>();
    window->QuestMissionMenu = ObjectRef{scene.Find(std::string("UI/") + name + "/Menu")->Id()};
    window->DelayPreClose = closeDelay;
    window->Initialize();
    return window;
  };
  QuestMenuHandler* a = make("A", 0.3f);
  QuestMenuHandler* b = make("B", 0.5f);
  QuestMenuHandler* c = make("C", 0.1f);
  auto* close = scene.Find("UI/C/Close")->GetComponent<Button>();
  c->CloseWindowButton = Ref<Button>(&scene, close->Id(), close);
  c->DelayPreOpen = 0.25f;
  // Initialised a second time, because the close button was assigned after make had already done
  // it once.
  c->Initialize();
  // The windows C closes when it opens; C then waits for the longest of their close delays, here
  // the 0.5 s of B.
  c->_anotherWindowsForDisable = {Ref<WindowUIHandler>(&scene, a->Id(), a), Ref<WindowUIHandler>(&scene, b->Id(), b)};
  engine->Frame(0.02);

  c->OpenWindow();
  engine->Frame(0.02);
  EXPECT_TRUE(c->ActivateWindow) << "with nothing to close it opens on the next update";
  c->CloseWindow();
  // Covers C's own close delay of 0.1 s, so C is fully closed before the next opening.
  engine->RunFor(0.2);
  a->OpenWindow();
  b->OpenWindow();
  engine->Frame(0.02);
  ASSERT_TRUE(a->ActivateWindow && b->ActivateWindow);
  c->OpenWindow();
  // Both flags drop at once, while the menus stay visible until each window's own delay has run
  // out.
  EXPECT_FALSE(a->ActivateWindow);
  EXPECT_FALSE(b->ActivateWindow);
  // At 0.45 s A's 0.3 s have passed and its menu is hidden; B's 0.5 s have not, so C still waits.
  engine->RunFor(0.45);
  EXPECT_FALSE(c->ActivateWindow) << "0.3 s is not enough: B closes in 0.5 s";
  EXPECT_FALSE(scene.Find("UI/A/Menu")->ActiveSelf());
  EXPECT_TRUE(scene.Find("UI/B/Menu")->ActiveSelf());
  // Brings the time since the request to 0.55 s, just past B's delay.
  engine->RunFor(0.1);
  EXPECT_TRUE(c->ActivateWindow);
  EXPECT_TRUE(scene.Find("UI/C/Menu")->ActiveSelf());
  EXPECT_FALSE(close->Interactable());
  // C opened at about 0.5 s and the clock is now at 0.7 s, so roughly 0.2 s of the 0.25 s have
  // passed; the next 0.1 s goes beyond them.
  engine->RunFor(0.15);
  EXPECT_FALSE(close->Interactable()) << "the close button waits DelayPreOpen";
  engine->RunFor(0.1);
  EXPECT_TRUE(close->Interactable());

  ASSERT_TRUE(close->Press());
  // Reopened at once, inside the 0.1 s close delay; the run of 0.3 s then passes the moment when
  // the pending hide would have taken effect.
  c->OpenWindow();
  engine->RunFor(0.3);
  EXPECT_TRUE(scene.Find("UI/C/Menu")->ActiveSelf()) << "the late hide of the earlier close leaves the reopened window";
}

TEST_F(QuestWindowsTest, AQuestGiversPanelShowsWhileTheSlimeIsNear) {
  Start();
  GameObject& giver = engine->GetScene().CreateObject("Giver");
  GameObject& panel = engine->GetScene().CreateObject("Panel", &giver);
  panel.SetActive(false);
  auto* trigger = giver.AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 2.0f;
  auto* questgiver = giver.AddComponent<Questgiver>();
  // Only the id is given; after the first frame questRef points to the quest with that id, which
  // is C.
  questgiver->id = 3;
  questgiver->UIPanel = ObjectRef{panel.Id()};
  GameObject& slime = engine->GetScene().CreateObject("Slime");
  slime.SetTag("Player");
  // Starts far outside the trigger radius of 2, so the first step of the loop is a real entry and
  // the second a real exit.
  slime.transform().SetPosition({20, 0, 0});
  slime.AddComponent<Rigidbody>()->isKinematic = true;
  slime.AddComponent<SphereCollider>();
  engine->Frame(0.02);
  EXPECT_EQ(questgiver->questRef.Get(), &Quest("C"));
  for (float x : {1.0f, 20.0f}) {
    SCOPED_TRACE(x);
    slime.transform().SetPosition({x, 0, 0});
    engine->Frame(0.02);
    EXPECT_EQ(panel.ActiveSelf(), x < 2.0f);
  }
}

TEST_F(QuestWindowsTest, AQuestButtonShakesEveryFewSecondsWhileAQuestWaitsForItsClaim) {
  Start();
  GameObject& button = engine->GetScene().CreateObject("QuestButton");
  button.AddComponent<RectTransform>();
  auto* shaker = button.AddComponent<QuestAnimationHandler>();
  // Neither quest is Done at first, so two seconds pass without a shake; one finished quest in the
  // list is enough to start them.
  shaker->quests = {{&Quest("C")}, {&Quest("D")}};
  shaker->shakeObjectAnimations = {ObjectRef{button.Id()}};
  shaker->TimeToEffect = 1.0f;
  engine->RunFor(2.0);
  EXPECT_FALSE(shaker->IsShaking());
  Quest("C").state = QuestState::Done;
  // Shakes start at about 0, 1 and 2 s; the extra 0.1 s leaves room for the third.
  engine->RunFor(2.1);
  EXPECT_TRUE(shaker->IsShaking());
  EXPECT_EQ(shaker->ShakesStarted(), 3) << "at once, then every second";
  // Claiming takes the quest out of Done, so no further shake starts and the count stays at 3.
  Quest("C").TakeReward();
  engine->RunFor(2.0);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(shaker->ShakesStarted(), 3);
  EXPECT_EQ(button.GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(0.0f)) << "shakes end where they began";
}

}  // namespace
}  // namespace gloop::questtest
