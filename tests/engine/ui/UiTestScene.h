// A small UI scene for the UI tests: a canvas and elements placed by plain layout values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gloop::uitest {

// Layout values for one element; left alone they give a 100 × 100 box centred in its parent.
// Callers name the fields they set, and C++ requires those names in declaration order, so
// reordering the fields breaks them.
struct ElementDef {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 pivot{0.5f};
  glm::vec2 scale{1.0f};
};

// Compares each number within 0.001. The checks don't stop the test, so one call can report
// several wrong numbers.
inline void ExpectRect(const UiRect& actual, const UiRect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
  EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() { Log::SetStderr(false); }
  // Turns the output back on whatever it was before the test.
  ~UiTest() override { Log::SetStderr(true); }

  // 1000 × 2000 keeps the expected numbers easy to check by hand.
  GameObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0, glm::vec2 size = {1000.0f, 2000.0f}) {
    GameObject& object = scene.CreateObject(name);
    Canvas* canvas = object.AddComponent<Canvas>();
    canvas->SetSize(size);
    canvas->SetSortOrder(sortOrder);
    return object;
  }
  GameObject& MakeElement(const std::string& name, GameObject& parent, const ElementDef& def = {}) {
    GameObject& object = scene.CreateObject(name, &parent);
    RectTransform* rect = object.AddComponent<RectTransform>();
    rect->SetAnchors(def.anchorMin, def.anchorMax);
    rect->SetAnchoredPosition(def.anchoredPosition);
    rect->SetSizeDelta(def.sizeDelta);
    rect->SetPivot(def.pivot);
    rect->SetScale(def.scale);
    return object;
  }
  // Anchors and pivot all sit at the bottom-left corner, so the position is the element's corner
  // measured from its parent's.
  static ElementDef Fixed(glm::vec2 bottomLeft, glm::vec2 size) {
    return ElementDef{.anchorMin = glm::vec2(0.0f), .anchorMax = glm::vec2(0.0f), .anchoredPosition = bottomLeft,
                      .sizeDelta = size, .pivot = glm::vec2(0.0f)};
  }
  // The anchors span the parent and the size adds nothing, so the element matches its parent's
  // rectangle.
  static ElementDef Fill() { return ElementDef{.anchorMin = glm::vec2(0.0f), .anchorMax = glm::vec2(1.0f), .sizeDelta = glm::vec2(0.0f)}; }

  Engine engine;
  // Initialised from the engine, so it must stay declared after it.
  Scene& scene = engine.GetScene();
};

}  // namespace gloop::uitest
