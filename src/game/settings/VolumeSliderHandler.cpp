/*
 * Keeps one volume in step between slider, label, mute picture, game-wide value, store and mixer.
 * Slider moves, the mute button and the restore in Start all go through ChangeValueSoundSlider,
 * which passes the value on to the rest. Awake subscribes to the controls, Start then applies the
 * stored percent, and OnDestroy drops the subscriptions.
 */
#include "game/settings/VolumeSliderHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystemHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gloop {

namespace {
constexpr int32_t kMaxPercent = 100;
}

float VolumeToDecibels(float percent) {
  // Written as a negation so that NaN also ends in silence; the test percent < 1 would be false
  // for NaN and let it reach the logarithm.
  if (!(percent >= 1.0f)) return AudioMixer::kMinDecibels;
  return 20.0f * std::log10(percent / 100.0f);
}

void AddSettingsMixerParameters(AudioMixer& mixer) {
  for (auto [group, parameter] : {std::pair{"Music", "MusicVolume"}, std::pair{"Sound", "SoundVolume"}}) {
    if (!mixer.HasGroup(group)) mixer.AddGroup(group);
    if (!mixer.GetFloat(parameter, nullptr)) mixer.ExposeParameter(parameter, group);
  }
}

void VolumeSliderHandler::VisitFields(FieldVisitor& v) {
  v("_standartSoundValue", _standartSoundValue);
  v("_currentSoundValueText", _currentSoundValueText);
  v("_currentSoundValueSlider", _currentSoundValueSlider);
  v("_disableSoundImage", _disableSoundImage);
  v("_muteButton", _muteButton);
}

void VolumeSliderHandler::Awake() {
  if (Slider* slider = _currentSoundValueSlider.Get())
    _sliderChanged = slider->OnValueChanged.Subscribe([this](float value) { ChangeValueSoundSlider(value); });
  if (Button* mute = _muteButton.Get()) _mutePressed = mute->OnClick.Subscribe([this] { DisablerSound(); });
}

void VolumeSliderHandler::OnDestroy() {
  _sliderChanged.Reset();
  _mutePressed.Reset();
}

void VolumeSliderHandler::Start() {
  KeyValueStore& store = engine().Store();
  int32_t value = store.HasKey(StoreKey()) ? store.GetInt(StoreKey(), _standartSoundValue) : _standartSoundValue;
  if (value < 0 || value > kMaxPercent) {
    // Only a damaged store holds such a number; the player's choice lay somewhere in the range.
    Log::Warning("Volume under " + KeyForLog(StoreKey()) + " is " + std::to_string(value) + ", outside 0 to 100; kept within");
    value = std::clamp(value, 0, kMaxPercent);
  }
  GameWideValue() = value;
  // Set without notifying because the explicit call below does the work; the handler subscribed in
  // Awake would otherwise run twice.
  if (Slider* slider = _currentSoundValueSlider.Get()) slider->SetValueWithoutNotify(float(value));
  ChangeValueSoundSlider(float(value));
}

void VolumeSliderHandler::ChangeValueSoundSlider(float value) {
  if (!std::isfinite(value)) return;
  int32_t percent = std::clamp(int32_t(std::trunc(value)), 0, kMaxPercent);
  if (GameObject* muted = _disableSoundImage.Get(scene())) muted->SetActive(percent == 0);
  if (Text* label = _currentSoundValueText.Get()) label->SetText(std::to_string(percent) + "%");
  GameWideValue() = percent;
  engine().Store().SetInt(StoreKey(), percent);
  // The mixer gets the value before truncation: 49.9 is stored and shown as 49 but sent as 49.9.
  // At 0.5 both sides agree, with 0% on the label and silence in the mixer.
  DisablerSound(value);
}

void VolumeSliderHandler::DisablerSound(float value) {
  if (AudioMixer* mixer = Mixer()) {
    if (!mixer->SetFloat(MixerParameter(), VolumeToDecibels(value)))
      Log::Warning("The audio mixer has no parameter '" + std::string(MixerParameter()) + "' for the volume slider");
  }
}

void VolumeSliderHandler::DisablerSound() {
  Slider* slider = _currentSoundValueSlider.Get();
  if (!slider) return;
  // The level before muting is not remembered, so a slider at 80 goes to 0 and the next press
  // brings 50.
  float value = slider->Value() == 0.0f ? 50.0f : 0.0f;
  slider->SetValueWithoutNotify(value);
  ChangeValueSoundSlider(slider->Value());
  engine().Store().SetInt(StoreKey(), int32_t(std::trunc(slider->Value())));
}

AudioMixer* VolumeSliderHandler::Mixer() const {
  AudioSystemHost* host = AudioSystemHost::Find(scene());
  return host ? &host->System().Mixer() : nullptr;
}

}  // namespace gloop
