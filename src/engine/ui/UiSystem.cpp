/*
 * Finds what a tap lands on and passes the tap to a control. RaycastUi tries the root canvases
 * from the last drawn to the first, and HitInBranch walks each tree, handing layout space and
 * group state down, until an element takes the point. ControlAbove then climbs from that element
 * to its control. TapUi and ProcessTaps act on that result, while PressByPath skips the hit test
 * and looks its target up by path.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace gloop {

namespace {

// What one object contributes to a hit test, read in a single pass over its components.
struct ElementParts {
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  bool masks = false;
  bool takesTaps = false;
};

ElementParts PartsOf(const GameObject& object) {
  ElementParts parts;
  for (auto& c : object.Components()) {
    Component* raw = c.get();
    if (raw->IsDestroyed()) continue;
    // Canvas and rectangle are noted even when disabled: the caller tests the canvas's switch
    // itself, and children still need the rectangle for their layout.
    if (auto* canvas = dynamic_cast<Canvas*>(raw)) {
      if (!parts.canvas) parts.canvas = canvas;
    } else if (auto* rect = dynamic_cast<RectTransform*>(raw)) {
      if (!parts.rect) parts.rect = rect;
    } else if (!raw->IsActiveAndEnabled()) {
      // Past this test a disabled component counts for nothing: a disabled mask does not clip, and
      // a disabled graphic takes no taps.
      continue;
    } else if (dynamic_cast<RectMask*>(raw)) {
      parts.masks = true;
    } else if (auto* graphic = dynamic_cast<Graphic*>(raw)) {
      parts.takesTaps = parts.takesTaps || graphic->RaycastTarget();
    } else if (dynamic_cast<Selectable*>(raw)) {
      parts.takesTaps = true;
    }
  }
  return parts;
}

// Walks a branch front to back (later children first, children before their parent) and returns
// the first element under the point that takes taps.
GameObject* HitInBranch(GameObject& object, const UiSpace& parentSpace, const GroupState& parentGroups, bool rootCanvas,
                        glm::vec2 point) {
  if (!object.ActiveInHierarchy()) return nullptr;
  ElementParts parts = PartsOf(object);
  if (parts.canvas && !parts.canvas->Enabled()) return nullptr;  // a switched-off canvas hides its branch
  bool hasRect = rootCanvas || parts.rect;
  // rootCanvas is passed only for an object that holds a canvas, so parts.canvas is read without a
  // check. A plain object hands its parent's space on unchanged, so elements below it lay out as
  // if it were not there.
  UiSpace space = rootCanvas  ? UiSpace::OfCanvas(*parts.canvas)
                  : parts.rect ? parts.rect->ChildSpaceIn(parentSpace)
                               : parentSpace;
  UiRect rect = hasRect ? space.CanvasRect() : UiRect{};
  if (hasRect && parts.masks && !rect.Contains(point)) return nullptr;  // clipped away, children too
  GroupState groups = parentGroups.Under(object);
  const std::vector<GameObject*>& children = object.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitInBranch(**it, space, groups, false, point)) return hit;
  // Contains counts edges as inside, so without hasRect an object with no rectangle would be hit
  // at (0, 0).
  if (hasRect && parts.takesTaps && groups.blocksRaycasts && rect.Contains(point)) return &object;
  return nullptr;
}

Selectable* ControlAbove(GameObject* element) {
  for (GameObject* o = element; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* control = dynamic_cast<Selectable*>(c.get()); control && control->IsActiveAndEnabled()) return control;
  return nullptr;
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases = scene.FindComponents<Canvas>();
  // Nested canvases are dropped here because the walk reaches them through their root's tree;
  // keeping them would test them twice.
  std::erase_if(canvases, [](Canvas* c) { return !c->IsActiveAndEnabled() || !c->IsRootCanvas(); });
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return canvases;
}

UiHit RaycastUi(const Scene& scene, glm::vec2 canvasPoint) {
  std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject& root = (*it)->gameObject();
    // The walk starts at the canvas object, so groups on objects above it have to be folded in
    // first.
    GroupState above = root.Parent() ? GroupStateOf(*root.Parent()) : GroupState{};
    // The first element hit ends the search even with no control above it, so a plain image that
    // takes taps shields the canvases behind it.
    if (GameObject* element = HitInBranch(root, UiSpace{}, above, true, canvasPoint))
      return UiHit{element, ControlAbove(element)};
  }
  return {};
}

bool IsPointerOverUi(const Scene& scene, glm::vec2 canvasPoint) { return RaycastUi(scene, canvasPoint).element != nullptr; }

bool TapUi(Scene& scene, glm::vec2 canvasPoint) {
  UiHit hit = RaycastUi(scene, canvasPoint);
  return hit.control && hit.control->OnTap(canvasPoint);
}

int ProcessTaps(Scene& scene, const Input& input) {
  int taken = 0;
  // Each tap is cast afresh, so it meets the UI as the taps before it left it.
  for (glm::vec2 tap : input.Taps())
    if (TapUi(scene, tap)) ++taken;
  return taken;
}

bool PressByPath(Scene& scene, std::string_view path) {
  auto refuse = [&](const char* why) {
    Log::Warning("PressByPath '" + std::string(path) + "': " + why);
    return false;
  };
  GameObject* object = scene.Find(path);
  if (!object) return refuse("no object at this path");
  Button* button = object->GetComponent<Button>();
  // When an object has both, the button wins and the toggle is not looked up.
  Toggle* toggle = button ? nullptr : object->GetComponent<Toggle>();
  Selectable* control = button ? static_cast<Selectable*>(button) : toggle;
  if (!control) return refuse("the object has no button");
  // IsInteractable covers this case as well; testing it first lets the warning give the narrower
  // reason.
  if (!control->IsActiveAndEnabled()) return refuse("the button is inactive or disabled");
  if (!control->IsInteractable()) return refuse("the button is not interactable");
  // Toggle ignores the point, so any value would do.
  return button ? button->Press() : toggle->OnTap(glm::vec2(0.0f));
}

}  // namespace gloop
