// The boot scene's loading screen: runs the boot steps beside it in priority order and eases the bar
// toward the weight they have reported.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gloop {

class ILoadable;

// A step that can say more than its fixed error line, such as which save file is damaged.
class ILoadableFailureDetail {
 public:
  virtual ~ILoadableFailureDetail() = default;
  virtual std::string GetFailureDetail() const = 0;
};

class LoadingManager : public Component {
  GLOOP_COMPONENT(LoadingManager)
 public:
  // Share of the remaining gap the bar covers per fixed step.
  static constexpr float kEasing = 0.05f;

  // Collects and sorts the steps, sums their weights and starts the first step. This waits for Start
  // rather than creation, so every step beside the manager is attached and awake (able to run its
  // routines) when its Load comes, whatever order the objects were made in.
  void Start() override;
  // The bar, the percentage, then the current step's LocalUpdate.
  void FixedUpdate() override;

  // Called by the current step, once or more.
  void LoadFinished(bool isSuccessful);

  // A critical step that failed holds the pipeline; the player sees its error line and may retry,
  // which starts the same step again.
  bool IsHeld() const { return _held; }
  const std::string& HeldLine() const { return _heldLine; }
  void Retry();
  Event<> HoldChanged;

  const std::vector<ILoadable*>& Loadables() const { return _loadables; }
  ILoadable* CurrentComponent() const { return currentComponent; }
  int32_t LastIndex() const { return lastIndex; }
  int32_t LoadedWeight() const { return loadedWeight; }
  int32_t TotalWeight() const { return totalWeight; }
  float BarValue() const { return _barValue; }
  const std::string& Description() const { return _description; }
  const std::string& Percentage() const { return _percentage; }
  // "Boot (ServicesLoading)": how a step is named in the log.
  static std::string NameOf(const ILoadable& step);

  void VisitFields(FieldVisitor& v) override {
    v("descriptionText", descriptionText);
    v("percentageText", percentageText);
    v("progressSlider", progressSlider);
    v("errorText", errorText);
    v("retryButton", retryButton);
  }

  // Scene data: the text elements and the bar, and what shows a held step (its line and Retry),
  // hidden while nothing holds. Any of them may be left out.
  Ref<Text> descriptionText;
  Ref<Text> percentageText;
  Ref<Slider> progressSlider;
  Ref<Text> errorText;
  Ref<Button> retryButton;

 private:
  void StartNext();
  void SetHeld(bool held, std::string line);
  void ShowDescription(std::string text);
  Connection _retryClicked;

  std::vector<ILoadable*> _loadables;
  ILoadable* currentComponent = nullptr;
  int32_t lastIndex = -1;
  int32_t loadedWeight = 0;
  int32_t totalWeight = 10;
  float _barValue = 0.0f;
  std::string _description;
  std::string _percentage = "0%";
  bool _held = false;
  std::string _heldLine;
  bool _started = false;
};

}  // namespace gloop
