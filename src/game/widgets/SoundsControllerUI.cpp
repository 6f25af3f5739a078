/*
 * Plays interface sounds by looking up an InfoSound entry by position, setting the source's volume
 * from it, then playing its clip as a one-shot or as the source's own clip.
 */
#include "game/widgets/SoundsControllerUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"

namespace gloop {

void SoundsControllerUI::VisitFields(FieldVisitor& v) {
  v("Sounds", Sounds);
  v("Music", Music);
  v("InfoSound", InfoSound);
}

const SoundInfo* SoundsControllerUI::Prepare(Entry entry) {
  AudioSource* source = Sounds.Get();
  // With only two entries authored, CollectCurrency (2) fails this check: it logs a warning and
  // plays nothing.
  if (!source || size_t(entry) >= InfoSound.size()) {
    Log::Warning(gameObject().Path() + " SoundsControllerUI: " +
                 (source ? "no sound entry " + std::to_string(int(entry)) : std::string("no sound source")));
    return nullptr;
  }
  const SoundInfo& info = InfoSound[size_t(entry)];
  source->SetVolume(info._volume);
  return &info;
}

void SoundsControllerUI::PlayOver(Entry entry) {
  if (const SoundInfo* info = Prepare(entry)) Sounds->PlayOneShot(info->_sound);
}

void SoundsControllerUI::PlayCollectCurrency() {
  if (const SoundInfo* info = Prepare(CollectCurrency)) {
    Sounds->SetClip(info->_sound);
    Sounds->Play();
  }
}

}  // namespace gloop
