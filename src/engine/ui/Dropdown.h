// A pick-one list (the language choice): options, the chosen index, and whether its list is open.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/ui/Selectable.h"

namespace gloop {

class GameObject;

// The value is an index into the options, held in range (0 while there are none). A tap opens or
// closes the list; choosing an entry (Select) sets the value and closes it. The caption text, when
// named, always shows the chosen option.
class Dropdown : public Selectable {
  GLOOP_COMPONENT(Dropdown)
 public:
  const std::vector<std::string>& Options() const { return _options; }
  void AddOptions(const std::vector<std::string>& options);
  void AddOption(std::string option);
  // Empties the list; the value goes back to 0 without an event, as nothing was chosen.
  void ClearOptions();

  int Value() const { return _value; }
  // Raises OnValueChanged only when the clamped index changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The chosen option's text, empty while there are no options.
  std::string ShownText() const;

  bool IsExpanded() const { return _expanded; }
  void Show();
  void Hide();
  // Chooses an entry of the open list and closes it, when interactable.
  bool Select(int index);
  bool OnTap(glm::vec2) override;

  void SetCaptionText(GameObject* object);
  void RefreshShownValue();

  Event<int> OnValueChanged;
  Event<bool> OnExpandedChanged;

  void Awake() override;
  void OnDisable() override { Hide(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  int Clamp(int index) const;
  void Store(int index, bool notify);

  std::vector<std::string> _options;
  int _value = 0;
  bool _expanded = false;
  ObjectRef _captionText;
};

}  // namespace gloop
