// What the game's cards and bars do to the elements a template gives them. Every element is
// optional: a card built without a template (headless runs) keeps its values and shows nothing.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/Fields.h"

namespace gloop {

class Button;
class Component;
class Scene;
class Text;

// Switches the referenced object on or off; nothing when it is gone or was never set.
void ShowObject(const Scene& scene, const ObjectRef& object, bool shown);
void ShowObjectOf(Component* component, bool shown);
void SetText(const Ref<Text>& text, std::string value);
// A shop's buy button: whether it takes presses, and the tint of the image on the button itself.
void SetButtonState(const Ref<Button>& button, bool interactable, glm::vec4 color);

}  // namespace gloop
