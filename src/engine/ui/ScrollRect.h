// A scrolling list (shop cards, quests, exchanges): which part of its content the viewport shows.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class GameObject;

// The normalised position is (0, 0) at the content's bottom-left, (1, 1) at its top-right: a list
// opened at its top has vertical position 1. Setting it moves the content element so that part
// lines up with the viewport (this object's rectangle unless a viewport is named). Content no
// bigger than the viewport along an axis does not move along it.
class ScrollRect : public Component {
  GLOOP_COMPONENT(ScrollRect)
 public:
  GameObject* Content() const;
  void SetContent(GameObject* content);
  GameObject* Viewport() const;
  void SetViewport(GameObject* viewport);
  bool Horizontal() const { return _horizontal; }
  bool Vertical() const { return _vertical; }
  void SetHorizontal(bool on) { _horizontal = on; }
  void SetVertical(bool on) { _vertical = on; }

  glm::vec2 NormalizedPosition() const { return _position; }
  float HorizontalNormalizedPosition() const { return _position.x; }
  float VerticalNormalizedPosition() const { return _position.y; }
  // Each axis is held in [0, 1]; OnValueChanged is raised only when the position changes.
  void SetNormalizedPosition(glm::vec2 position);
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, _position.y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({_position.x, y}); }
  // Lines the content up with the stored position again (after the content grew or shrank).
  void Refresh();

  Event<glm::vec2> OnValueChanged;

  void VisitFields(FieldVisitor& v) override;

 private:
  ObjectRef _content;
  ObjectRef _viewport;
  bool _horizontal = false;
  bool _vertical = true;
  glm::vec2 _position{0.0f, 1.0f};
};

}  // namespace gloop
