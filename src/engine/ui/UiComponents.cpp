/*
 * Hands the UI's component types to the registry in one call, which has to come before loading a
 * scene or template that names one of them.
 */
#include "engine/ui/UiComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace gloop {

// Selectable is left out because its OnTap is pure virtual and it cannot be created; the controls
// built on it are listed instead. A component type added to the UI belongs in this list too.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>();
  registry.Register<RectTransform>();
  registry.Register<CanvasGroup>();
  registry.Register<RectMask>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<Button>();
  registry.Register<Toggle>();
  registry.Register<Slider>();
  registry.Register<ScrollRect>();
  registry.Register<Dropdown>();
  registry.Register<VerticalLayoutGroup>();
  registry.Register<HorizontalLayoutGroup>();
}

}  // namespace gloop
