/*
 * Helpers that resolve an optional reference and change the element behind it; each does nothing
 * when the reference resolves to null, so callers need no checks of their own.
 */
#include "game/widgets/ScreenElements.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gloop {

void ShowObject(const Scene& scene, const ObjectRef& object, bool shown) {
  if (GameObject* o = object.Get(scene)) o->SetActive(shown);
}

void ShowObjectOf(Component* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.Get()) t->SetText(std::move(value));
}

void SetButtonState(const Ref<Button>& button, bool interactable, glm::vec4 color) {
  Button* b = button.Get();
  if (!b) return;
  b->SetInteractable(interactable);
  // A button without an Image still gets its interactable state, set just above.
  if (Image* image = b->gameObject().GetComponent<Image>()) image->SetColor(color);
}

}  // namespace gloop
