#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystemHost.h"
#include "game/settings/VolumeSliderHandler.h"
#include "platform/desktop/SdlAudio.h"
#include "game/settings/GameSounds.h"
#include "platform/desktop/VoiceMixer.h"

namespace gloop {
namespace {

constexpr int kRate = 48000;

float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

float Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

TEST(SoundSynth, EveryClipIsMadeAudibleWithinRangeAndAsLongAsTheModelThinks) {
  std::vector<AudioClip> clips = GameSoundClips();
  ASSERT_GE(clips.size(), 14u) << "the effects and the music";
  for (const AudioClip& clip : clips) {
    SCOPED_TRACE(clip.id);
    std::vector<float> samples = SynthesizeGameSound(clip.id, kRate);
    EXPECT_NEAR(double(samples.size()) / kRate, clip.length, 1e-3);
    EXPECT_GT(Peak(samples), 0.1f) << "a clip a player would not hear";
    EXPECT_LE(Peak(samples), 1.0f);
    EXPECT_GT(Rms(samples), 0.01f);
    for (float v : samples) ASSERT_TRUE(std::isfinite(v));
  }
  // The music loops: its ends meet at silence, so the seam never clicks.
  std::vector<float> music = SynthesizeGameSound("Music", kRate);
  EXPECT_LT(std::abs(music.front()), 1e-3f);
  EXPECT_LT(std::abs(music.back()), 0.01f);
  EXPECT_TRUE(SynthesizeGameSound("NoSuchClip", kRate).empty());
}

// The whole way from a game's AudioSource through the settings' mixer to the samples the sound
// card gets.
class MixedSoundTest : public ::testing::Test {
 protected:
  MixedSoundTest() {
    Log::SetStderr(false);
    mixer = std::make_shared<VoiceMixer>(kRate);
    mixer->AddClip("Tone", std::vector<float>(4800, 0.8f));  // 0.1 s of a steady level: easy to read back
    mixer->AddClip("Blip", std::vector<float>(480, 0.4f));
    AudioOutput& output = engine.Service<AudioOutput>();
    output.clips = {{"Tone", 0.1f}, {"Blip", 0.01f}};
    output.prepareMixer = [](AudioMixer& m) { AddSettingsMixerParameters(m); };
    output.makeBackend = [this] { return Owned<AudioBackend>(mixer->MakeBackend().release()); };
    GameObject& audio = engine.GetScene().CreateObject("Audio");
    host = audio.AddComponent<AudioSystemHost>();
    AudioSourceDef def{.clip = "Tone", .loop = true, .outputGroup = "Music", .playOnAwake = false};
    music = audio.AddComponent<AudioSource>(def);
    sounds = audio.AddComponent<AudioSource>(AudioSourceDef{.outputGroup = "Sound", .playOnAwake = false});
    engine.Frame(1.0 / 60.0);
  }
  ~MixedSoundTest() override { Log::SetStderr(true); }
  std::vector<float> Pull(int frames = 256) {
    std::vector<float> out(static_cast<size_t>(frames));
    mixer->Mix(out.data(), frames);
    return out;
  }
  void SetDecibels(const char* parameter, float db) {
    ASSERT_TRUE(host->System().Mixer().SetFloat(parameter, db));
    engine.Frame(1.0 / 60.0);  // sources hear their group's change on their next frame
  }

  Engine engine;
  std::shared_ptr<VoiceMixer> mixer;
  AudioSystemHost* host;
  AudioSource* music;
  AudioSource* sounds;
};

TEST_F(MixedSoundTest, TheSettingsDecibelsScaleWhatThePlayerHears) {
  music->Play();
  EXPECT_NEAR(Peak(Pull()), 0.8f, 1e-4f) << "0 dB plays the clip as made";
  struct Case {
    float decibels;
    float level;
  } cases[] = {{VolumeToDecibels(50.0f), 0.4f}, {VolumeToDecibels(10.0f), 0.08f}, {AudioMixer::kMinDecibels, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    SetDecibels("MusicVolume", c.decibels);
    EXPECT_NEAR(Peak(Pull()), c.level, 2e-3f);
  }
  // The sound channel is its own: muting music leaves effects audible, and a one-shot keeps its scale.
  sounds->PlayOneShot("Blip", 0.5f);
  EXPECT_NEAR(Peak(Pull(100)), 0.2f, 1e-4f);
  Pull(1000);
  SetDecibels("SoundVolume", VolumeToDecibels(50.0f));
  sounds->PlayOneShot("Blip", 0.5f);
  EXPECT_NEAR(Peak(Pull(100)), 0.1f, 2e-3f);
  Pull(1000);
  EXPECT_EQ(mixer->VoiceCount(), 1) << "a finished one-shot leaves; the music loops on";
  music->Stop();
  EXPECT_EQ(Peak(Pull()), 0.0f);
}

TEST_F(MixedSoundTest, ManyLoudVoicesBendInsteadOfOverflowing) {
  for (int i = 0; i < 6; ++i) sounds->PlayOneShot("Tone", 1.0f);
  std::vector<float> out = Pull();
  EXPECT_LE(Peak(out), 1.0f);
  EXPECT_GT(Peak(out), 0.9f);
}

// SDL's "disk" driver plays to a file instead of a speaker: what reaches it is what a player hears.
TEST(SdlAudio, TheSoundCardGetsTheMixedGameSounds) {
  TempFolder temp;
  std::string file = temp / "speaker.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  std::string error;
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open(&error);
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->DriverName(), "disk");
  ASSERT_TRUE(audio->Mixer().Clip("Music")) << "the clips are made when the device opens";
  auto written = [&] { return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0u; };
  // What the card got before this was silence; a tenth of a second later the music must be on.
  audio->Mixer().Play(ComponentId{}, "Music", 0.5f, true);
  size_t from = written() + 48000 * 2 * sizeof(float) / 10;
  constexpr size_t kSecond = 48000 * 2 * sizeof(float);
  // The device pulls on its own thread; give it a moment of real time (bounded) to write.
  for (int i = 0; i < 300 && written() < from + kSecond; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  audio.reset();
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), from + kSecond) << "a second of sound at least";
  std::vector<float> samples(kSecond / sizeof(float));
  std::memcpy(samples.data(), bytes.data() + from / sizeof(float) * sizeof(float), kSecond);
  EXPECT_GT(Rms(samples), 0.005f) << "the speaker got silence";
  EXPECT_LE(Peak(samples), 0.5f + 1e-3f) << "played at half volume";
}

}  // namespace
}  // namespace gloop
