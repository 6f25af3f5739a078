/*
 * Runs object tweens through the engine's loop, checking that they end exactly on their targets,
 * stop when their object is destroyed, and hold still in a paused game unless told to ignore the
 * time scale.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"

namespace gloop {
namespace {

TEST(ObjectTweens, RunOnTheLoopEndExactlyAndDieWithTheirObject) {
  Engine engine;
  GameObject& box = engine.GetScene().CreateObject("Box");
  bool done = false;
  TweenPosition(engine, box, {3, 0, -2}, 0.5f).SetEase(Ease::InOutSine).OnComplete([&] { done = true; });
  TweenScale(engine, box, {2, 2, 2}, 0.25f).SetDelay(0.1f);
  engine.RunFor(0.2);
  EXPECT_FALSE(done);
  EXPECT_GT(box.transform().Position().x, 0.0f);
  // 0.6 s have now passed, beyond both the move's 0.5 s and the scale's 0.1 s delay plus 0.25 s,
  // so exact equality is expected.
  engine.RunFor(0.4);
  EXPECT_TRUE(done);
  EXPECT_EQ(box.transform().Position(), glm::vec3(3, 0, -2));
  EXPECT_EQ(box.transform().LocalScale(), glm::vec3(2, 2, 2));

  GameObject& doomed = engine.GetScene().CreateObject("Doomed");
  ShakePosition(engine, doomed, 5.0f, glm::vec3(1.0f));
  TweenId move = TweenLocalPosition(engine, doomed, {9, 9, 9}, 5.0f);
  engine.RunFor(0.1);
  engine.GetScene().Destroy(doomed);
  // Destruction takes effect at the end of a frame, so one must run before the tween is checked.
  engine.Frame(0.02);
  EXPECT_FALSE(engine.Tweens().IsActive(move));
  engine.RunFor(0.2);  // nothing left to touch the dead object
}

TEST(ObjectTweens, PausedGameHoldsTweensUnlessTheyIgnoreTimeScale) {
  Engine engine;
  GameObject& a = engine.GetScene().CreateObject("A");
  GameObject& b = engine.GetScene().CreateObject("B");
  TweenLocalPosition(engine, a, {1, 0, 0}, 0.1f);
  TweenLocalPosition(engine, b, {1, 0, 0}, 0.1f).SetIgnoreTimeScale();
  engine.SetPaused(true);
  // Twice the tween's length, so b finishes while a has not moved at all.
  engine.RunFor(0.2);
  EXPECT_EQ(a.transform().LocalPosition().x, 0.0f);
  EXPECT_EQ(b.transform().LocalPosition().x, 1.0f);
}

}  // namespace
}  // namespace gloop
