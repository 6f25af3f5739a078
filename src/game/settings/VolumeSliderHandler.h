// A volume slider of the settings window: percent in the store, decibels in the mixer.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class AudioMixer;
class Button;
class Slider;
class Text;

// 100 % is 0 dB, 50 % about -6.02 dB, 1 % -40 dB; anything below 1 % is the mixer's silence (-80 dB).
float VolumeToDecibels(float percent);

// Adds the "Music" and "Sound" groups under the master and exposes "MusicVolume" and "SoundVolume",
// where they are missing. The platform's audio setup calls it once per run.
void AddSettingsMixerParameters(AudioMixer& mixer);

// What MusicChangerController and SoundChangerHandler share; they differ in key, mixer parameter
// and game-wide value only. The slider runs from 0 to 100.
class VolumeSliderHandler : public Component {
 public:
  // The slider's change handler: label, mute picture, game-wide value, store and mixer.
  void ChangeValueSoundSlider(float value);
  // Sets only the mixer from `value` (percent); the advert of the timed reward mutes with 0 and
  // restores with the game-wide value.
  void DisablerSound(float value);
  // The mute button: 50 when the slider was at 0, else 0, applied as a slider change.
  void DisablerSound();

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  virtual std::string_view StoreKey() const = 0;
  virtual std::string_view MixerParameter() const = 0;
  virtual int32_t& GameWideValue() = 0;

 private:
  AudioMixer* Mixer() const;

  int32_t _standartSoundValue = 50;
  Ref<Text> _currentSoundValueText;
  Ref<Slider> _currentSoundValueSlider;
  ObjectRef _disableSoundImage;
  // The mute button, where the window has one.
  Ref<Button> _muteButton;
  Connection _sliderChanged, _mutePressed;
};

}  // namespace gloop
