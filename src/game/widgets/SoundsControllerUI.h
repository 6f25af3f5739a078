// The interface sounds: window opening and closing, a resource collected, a button click.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class AudioSource;

struct SoundInfo {
  std::string Name;
  std::string _sound;  // clip id
  float _volume = 1.0f;

  void VisitFields(FieldVisitor& v) {
    v("Name", Name);
    v("_sound", _sound);
    v("_volume", _volume);
  }
};

class SoundsControllerUI : public Component {
  GLOOP_COMPONENT(SoundsControllerUI)
 public:
  // The entries of InfoSound, by position.
  enum Entry : int { WindowOpen = 0, WindowClose = 1, CollectCurrency = 2, ClickButton = 3 };

  // Over whatever the sound source is playing.
  void PlayWindowUIOpen() { PlayOver(WindowOpen); }
  void PlayWindowUIClose() { PlayOver(WindowClose); }
  void PlayClickButton() { PlayOver(ClickButton); }
  // Replaces what the sound source was playing.
  void PlayCollectCurrency();

  void VisitFields(FieldVisitor& v) override;

  Ref<AudioSource> Sounds;
  Ref<AudioSource> Music;
  std::vector<SoundInfo> InfoSound;

 private:
  // Null, with a warning naming what is missing, when the source or the entry is not authored.
  const SoundInfo* Prepare(Entry entry);
  void PlayOver(Entry entry);
};

}  // namespace gloop
