/*
 * Checks that UI tweens land exactly on their targets and stop once the element they move is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "engine/tween/TweenManager.h"

namespace gloop {
namespace {

class UiTweensTest : public uitest::UiTest {};

TEST_F(UiTweensTest, AnchoredMovesAndFadesEndExactlyAndDieWithTheirElement) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeElement("Panel", canvas, Fixed({0, 0}, {100, 100}));
  Image* image = panel.AddComponent<Image>();
  image->SetColor({1, 0.5f, 0.25f, 1});
  auto* rect = panel.GetComponent<RectTransform>();
  TweenAnchoredPosition(engine, *rect, {40, -20}, 0.3f);
  TweenAlpha(engine, *image, 0.0f, 0.3f);
  // Runs past both 0.3 s tweens, so the exact comparisons below see their end values.
  engine.RunFor(0.5);
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(40, -20));
  EXPECT_EQ(image->Color(), glm::vec4(1, 0.5f, 0.25f, 0)) << "only the alpha fades";

  TweenId shake = ShakeAnchoredPosition(engine, *rect, 5.0f, glm::vec2(10.0f));
  engine.RunFor(0.1);
  // Destroys the panel after the shake has run for a moment; one more frame must be enough to end
  // the tween.
  scene.Destroy(panel);
  engine.Frame(0.02);
  EXPECT_FALSE(engine.Tweens().IsActive(shake));
}

}  // namespace
}  // namespace gloop
