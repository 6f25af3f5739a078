/*
 * Checks the pools that lend panels to enemies: one for yield and health panels, one for
 * experience pop-ups. A panel is requested from the pool, activated for an enemy, and becomes
 * available again when it is deactivated or its time runs out. The pools make a set number of
 * panels at scene start and grow only when none is free. The scene also holds a camera and one
 * enemy, so that a panel's place on the canvas can be followed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/SceneBuilder.h"
#include "engine/render_model/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DrawPanelOnEnemy.h"
#include "game/ui/EnemyExperiencePanel.h"
#include "game/ui/EnemyPanelsHandler.h"
#include "game/ui/UpdateResourceEnemyPanel.h"

namespace gloop::testing {
namespace {

class EnemyPanelsTest : public UiTest {
 protected:
  EnemyPanelsTest() {
    engine.Templates().SetRoot(GLOOP_SOURCE_DIR "/data/templates");
    // The camera stands 10 units in front of the enemy's plane; the panels need a view to turn a
    // world position into a canvas position.
    GameObject& eye = scene.CreateObject("Eye");
    eye.AddComponent<Camera>();
    eye.transform().SetPosition({0, 0, -10});
    enemy = &scene.CreateObject("Enemy");
  }
  GameObject* enemy = nullptr;
};

TEST_F(EnemyPanelsTest, APoolGrowsByOneWhenFullAndHandsOutTheFirstFreePanel) {
  Build(R"({"name": "Info", "components": [{"type": "RectTransform"}, {"type": "EnemyPanelsHandler"}]})");
  auto& pool = Get<EnemyPanelsHandler>("Canvas/Info");
  EXPECT_EQ(pool.PanelsInfoController.size(), 30u) << "made up front when the scene starts";
  std::vector<IPanelsInfoController*> taken;
  for (int n = 0; n < 31; ++n) {
    IPanelsInfoController* panel = pool.GetPanel();
    // Activation marks the panel as in use, so the next request moves on to another one. The 31st
    // request finds all 30 taken and gets a new panel added at the end.
    panel->ActivatePanel(*enemy, {});
    taken.push_back(panel);
  }
  EXPECT_EQ(pool.PanelsInfoController.size(), 31u);
  EXPECT_EQ(taken[30], pool.PanelsInfoController.back().get());
  // Two panels are freed so that the order shows: the request must return index 4, the lower of
  // the two, and leave the list at its size.
  taken[4]->DiactivatePanel();
  taken[9]->DiactivatePanel();
  EXPECT_EQ(pool.GetPanel(), taken[4]);
}

TEST_F(EnemyPanelsTest, ATargetedEnemyShowsOnePictureAndOneNumberPerYieldLine) {
  Build(R"({"name": "Info", "components": [{"type": "RectTransform"}, {"type": "EnemyPanelsHandler", "fields": {
    "PanelInfoImagesTemplate": "UI/EnemyInfoImages", "PanelInfoTextsTemplate": "UI/EnemyInfoTexts", "_constCount": 2}}]})");
  auto& pool = Get<EnemyPanelsHandler>("Canvas/Info");
  auto& panel = *pool.PanelsInfoController[0];
  // A reused panel first showed three lines; the next enemy yields two.
  panel.ActivatePanel(*enemy, {{CurrencyType::Crystal, 1}, {CurrencyType::Crystal, 1}, {CurrencyType::Crystal, 1}});
  panel.DiactivatePanel();
  panel.ActivatePanel(*enemy, {{CurrencyType::Brain, 2}, {CurrencyType::TestTube, 5}});
  std::vector<std::string> numbers;
  for (GameObject* item : panel.updateResourceTextEnemyPanel->ShownItems()) numbers.push_back(item->GetComponent<Text>()->GetText());
  EXPECT_EQ(numbers, (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(panel.updateResourceImageEnemyPanel->ShownItems().size(), 2u);
  EXPECT_TRUE(panel._imageDrawPanelOnEnemy->gameObject().ActiveSelf());

  enemy->transform().SetPosition({1, 0, 0});
  // The panel takes up its enemy's position during a frame, so each reading needs one after the
  // move.
  Frame();
  glm::vec2 right = panel._imageDrawPanelOnEnemy->gameObject().GetComponent<RectTransform>()->CanvasPosition();
  enemy->transform().SetPosition({-1, 0, 0});
  Frame();
  glm::vec2 left = panel._imageDrawPanelOnEnemy->gameObject().GetComponent<RectTransform>()->CanvasPosition();
  EXPECT_NE(right.x, left.x) << "the panel follows its enemy across the screen";
}

TEST_F(EnemyPanelsTest, AnExperiencePopUpReadsItsAmountAndGoesBackAfterASecond) {
  // With a single panel made up front, a second request while it is in use has to enlarge the
  // pool.
  Build(R"({"name": "EnemysInfo", "components": [{"type": "RectTransform"},
    {"type": "EnemyPanelsXPHandler", "fields": {"PanelInfoExperienceTemplate": "UI/EnemyXP", "_constCount": 1}}]})");
  auto& pool = Get<EnemyPanelsXPHandler>("Canvas/EnemysInfo");
  auto* popUp = static_cast<EnemyExperiencePanel*>(pool.GetPanel());
  popUp->Initialize(12, *enemy);
  EXPECT_EQ(popUp->_textXP->GetText(), "12XP");
  EXPECT_TRUE(popUp->gameObject().ActiveSelf());
  EXPECT_NE(pool.GetPanel(), popUp) << "in use: a second pop-up is a new one";
  // The pop-up is still there at 0.9 seconds and gone at 1.05, which places its end close to one
  // second without depending on the exact frame.
  engine.RunFor(0.9);
  EXPECT_TRUE(popUp->gameObject().ActiveSelf());
  engine.RunFor(0.15);
  EXPECT_FALSE(popUp->gameObject().ActiveSelf());
  EXPECT_EQ(pool.GetPanel(), popUp);
}

}  // namespace
}  // namespace gloop::testing
