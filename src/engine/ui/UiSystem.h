// Taps on the UI: which element is on top under a point, which control that tap reaches, and
// pressing buttons by path for tests and scripts.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace gloop {

class Canvas;
class GameObject;
class Input;
class Scene;
class Selectable;

// Drawing order, which taps follow in reverse: top-level canvases by sort order (equal orders in
// scene order); inside a canvas, parents before children and earlier siblings before later ones.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);

struct UiHit {
  // The topmost element under the point that takes taps: an active element with a RectTransform
  // and an enabled graphic marked as a raycast target, or an enabled control. Inactive branches,
  // disabled canvases, branches under a canvas group that lets taps through and parts clipped by
  // a RectMask are skipped.
  GameObject* element = nullptr;
  // The nearest active and enabled control at or above the element; it gets the tap even while
  // it is not interactable (and then ignores it), so taps never fall through a greyed-out button.
  Selectable* control = nullptr;
};
UiHit RaycastUi(const Scene& scene, glm::vec2 canvasPoint);

// True when some element takes taps at the point: world tap targets below the UI should ignore it.
bool IsPointerOverUi(const Scene& scene, glm::vec2 canvasPoint);

// Delivers one tap to the control it reaches. Returns whether a control acted on it.
bool TapUi(Scene& scene, glm::vec2 canvasPoint);
// Delivers this frame's taps in the order they came. Returns how many a control acted on.
int ProcessTaps(Scene& scene, const Input& input);

// Presses the Button (or flips the Toggle) at "Canvas/Window/Button". False, with a warning naming
// the path, when nothing is there, it has no button, or the button is inactive or not
// interactable. Ignores what covers the button: scripts press what they name.
bool PressByPath(Scene& scene, std::string_view path);

}  // namespace gloop
