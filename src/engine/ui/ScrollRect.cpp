/*
 * Turns a stored scroll position into a place for the content element on the canvas. A new
 * position is clamped and stored first, then Refresh moves the content, and listeners are told
 * last, so they find the content already in place. Content and viewport are held as object ids and
 * looked up in the scene at each use.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace gloop {

GameObject* ScrollRect::Content() const { return _content.Get(scene()); }
void ScrollRect::SetContent(GameObject* content) { _content.id = content ? content->Id() : ObjectId{}; }
GameObject* ScrollRect::Viewport() const {
  GameObject* v = _viewport.Get(scene());
  return v ? v : &gameObject();
}
void ScrollRect::SetViewport(GameObject* viewport) { _viewport.id = viewport ? viewport->Id() : ObjectId{}; }

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  // NaN equals nothing, itself included, so the unchanged test below could not stop it.
  if (std::isnan(position.x) || std::isnan(position.y)) return;
  position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
  if (position == _position) return;
  _position = position;
  Refresh();
  OnValueChanged.Raise(_position);
}

void ScrollRect::Refresh() {
  GameObject* content = Content();
  RectTransform* contentRect = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!contentRect) return;
  UiRect view = UiSpaceOf(*Viewport()).CanvasRect();
  UiRect box = contentRect->Rect();
  glm::vec2 move{0.0f};
  for (int i = 0; i < 2; ++i) {
    if (!(i == 0 ? _horizontal : _vertical)) continue;
    float slack = box.size[i] - view.size[i];
    if (slack <= 0.0f) continue;
    // With a view from 0 to 100 and content 300 tall, slack is 200: position 1 puts the content's
    // bottom at -200 and its top at 100, level with the view's top.
    move[i] = (view.min[i] - _position[i] * slack) - box.min[i];
  }
  if (move != glm::vec2(0.0f)) contentRect->SetCanvasPosition(contentRect->CanvasPosition() + move);
}

void ScrollRect::VisitFields(FieldVisitor& v) {
  v("content", _content);
  v("viewport", _viewport);
  v("horizontal", _horizontal);
  v("vertical", _vertical);
  v("normalizedPosition", _position);
  _position = glm::clamp(_position, glm::vec2(0.0f), glm::vec2(1.0f));
}

}  // namespace gloop
