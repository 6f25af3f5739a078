// The frame-rate switch of the settings window: the low cap (30) or the high one (60).
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/Fields.h"
#include "game/settings/SettingsSwitch.h"

namespace gloop {

class Engine;
class Text;

class FPSHandler : public SettingsSwitch {
  GLOOP_COMPONENT(FPSHandler)
 public:
  static constexpr std::string_view kSaveKey = "FPSSaveData";

  // FPSHandler's game-wide flag: true while the low cap is active.
  static bool LowFPSActive(Engine& engine);

  // The button's press: swaps the cap, recolours the labels, raises FPSHandlerEvent, stores 1 (low)
  // or 0 (high).
  void FPSSwitch();

  // Shows both caps on the labels and restores the stored choice; the first run picks the high cap.
  void Start() override;
  void VisitFields(FieldVisitor& v) override;

  int32_t MaxFPS = 60;
  int32_t MinFPS = 30;

 protected:
  void Switch() override { FPSSwitch(); }

 private:
  Ref<Text> _lowFPSText, _maxFPSText;
  glm::vec4 _activeFPSColorText{1.0f, 0.68f, 0.1f, 1.0f};
  glm::vec4 _lowFPSDefaultColor{1.0f}, _maxFPSDefaultColor{1.0f};
};

}  // namespace gloop
