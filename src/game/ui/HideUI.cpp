/*
 * Holds three small interface switches. HideUI flips one flag per press and applies it to its
 * listed objects and pictures; TurnHideUiButton sets the visibility of a button once at start;
 * DevProdUIHandler writes a red badge outside production.
 */
#include "game/ui/HideUI.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/remote/RemoteConfigLoader.h"

namespace gloop {

void HideUI::VisitFields(FieldVisitor& v) {
  v("objects", objects);
  v("images", images);
  v("button", button);
}

void HideUI::Start() {
  GameObject* toggle = button.Get(scene());
  // Without a separate button object, the component listens to a Button on its own object.
  if (!toggle) toggle = &gameObject();
  if (auto* b = toggle->GetComponent<Button>()) _pressed = b->OnClick.Subscribe([this] { OnClick(); });
}

void HideUI::OnClick() {
  _hidden = !_hidden;
  for (const ObjectRef& ref : objects)
    if (GameObject* o = ref.Get(scene())) o->SetActive(!_hidden);
  // Only the picture is switched off; its object stays active, unlike the entries of the list
  // above.
  for (const Ref<Image>& ref : images)
    if (Image* image = ref.Get()) image->SetEnabled(!_hidden);
}

void TurnHideUiButton::VisitFields(FieldVisitor& v) {
  v("HideUiButton", HideUiButton);
  v("IsTurnOn", IsTurnOn);
}

void TurnHideUiButton::Start() {
  if (GameObject* b = HideUiButton.Get(scene())) b->SetActive(IsTurnOn);
}

void DevProdUIHandler::VisitFields(FieldVisitor& v) { v("_text", _text); }

void DevProdUIHandler::Awake() {
  Text* text = _text.Get();
  if (!text) text = gameObject().GetComponent<Text>();
  if (!text) return;
  bool development = !RemoteConfigLoader::isProduction(engine());
  text->SetText(development ? "Dev" : "");
  // In production the text is both empty and fully transparent.
  text->SetColor(development ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 0, 0));
}

}  // namespace gloop
