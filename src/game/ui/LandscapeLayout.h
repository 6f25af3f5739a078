// A HUD element's second place for a phone held sideways: the element keeps the rectangle authored
// on its RectTransform for portrait and takes the one authored here while its canvas is wider than
// tall, switching on the first frame after the phone turns.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class RectTransform;

class LandscapeLayout : public Component {
  GLOOP_COMPONENT(LandscapeLayout)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnEnable() override;

  // The landscape rectangle, in the RectTransform's own terms.
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 pivot{0.5f};

  bool IsLandscape() const { return _landscape; }

 private:
  struct Placement {
    glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  };
  static Placement Of(const RectTransform& rect);
  static void Put(RectTransform& rect, const Placement& placement);
  void Refresh();

  Placement _portrait{};
  bool _landscape = false;
  bool _started = false;
};

}  // namespace gloop
