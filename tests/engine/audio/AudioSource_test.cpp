/*
 * Drives audio sources frame by frame and checks both their own state and what they send to the
 * backend. An AudioSystemHost in the scene holds the clips, the mixer and a recording backend,
 * which keeps the events in order instead of making sound. Time passes only through Engine::Frame,
 * mostly in steps of 0.25 s, so clip ends fall on exact frames. The host must be in the scene
 * before a source is added, since a source may play as soon as it is created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystemHost.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace gloop {
namespace {

// A scene with the run's audio: clips of known lengths, a Music group under Master, a recording backend.
struct AudioSourceTest : ::testing::Test {
  // The clip lengths are multiples of the 0.25 s step, which has an exact binary form, so adding
  // up frames brings no rounding error.
  AudioSourceTest() {
    Log::SetStderr(false);
    AudioSystem& system = engine.GetScene().CreateObject("Audio").AddComponent<AudioSystemHost>()->System();
    system.Clips().Add({"theme", 10.0f});
    system.Clips().Add({"gulp", 0.5f});
    system.Clips().Add({"hum", 1.0f});
    system.Mixer().AddGroup("Music");
    system.Mixer().ExposeParameter("MasterVolume", "Master");
    system.Mixer().ExposeParameter("MusicVolume", "Music");
    // Ownership of the backend passes to the system; the pointer kept here is for reading the
    // events and is valid as long as the engine lives.
    backend = system.SetBackend(MakeOwned<RecordingAudioBackend>());
    mixer = &system.Mixer();
  }
  ~AudioSourceTest() override { Log::SetStderr(true); }

  // With a clip set and playOnAwake left on, the returned source is already playing: its Play
  // event is sent inside AddComponent, before any frame.
  AudioSource* Source(AudioSourceDef def = {}) {
    return engine.GetScene().CreateObject("Speaker").AddComponent<AudioSource>(def);
  }
  // Reduces the log to its order, so one comparison catches missing, extra and swapped events
  // alike.
  std::vector<AudioEventKind> Kinds() const {
    std::vector<AudioEventKind> kinds;
    for (const AudioEvent& e : backend->Events()) kinds.push_back(e.kind);
    return kinds;
  }

  Engine engine;
  RecordingAudioBackend* backend = nullptr;
  AudioMixer* mixer = nullptr;
};

using K = AudioEventKind;

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipAndEndsAfterItsOwnLength) {
  AudioSource* s = Source({.clip = "theme"});
  ASSERT_TRUE(s->IsMainPlaying()) << "plays on awake";
  engine.Frame(0.25);
  // Started at 0.25 s, the one-shot has run 0.25 s after the next frame and its full 0.5 s after
  // the one following, while the clip goes on to 0.75 s.
  s->PlayOneShot("gulp");
  EXPECT_EQ(s->OneShotCount(), 1);
  engine.Frame(0.25);
  EXPECT_TRUE(s->IsMainPlaying());
  EXPECT_EQ(s->OneShotCount(), 1) << "0.25 s into a 0.5 s one-shot";
  engine.Frame(0.25);
  EXPECT_EQ(s->OneShotCount(), 0);
  EXPECT_TRUE(s->IsMainPlaying()) << "the one-shot ending leaves the clip alone";
  EXPECT_FLOAT_EQ(s->Time(), 0.75f);
  // The one-shot running out by itself sends no event either.
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Play, K::OneShot})) << "a one-shot neither stops nor restarts the clip";
  EXPECT_EQ(backend->Events()[1].clip, "gulp");
  EXPECT_EQ(backend->Events()[1].source, s->Id());
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthUnlessItLoops) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    AudioSource* s = Source({.clip = "hum", .loop = loop});
    // Three frames make 0.75 s, still inside the clip. The two after them make 1.25 s, so a loop
    // stands at 0.25 s and a plain clip has ended and gone back to 0.
    for (int i = 0; i < 3; ++i) engine.Frame(0.25);
    EXPECT_TRUE(s->IsPlaying());
    engine.Frame(0.25);
    engine.Frame(0.25);
    EXPECT_EQ(s->IsPlaying(), loop) << "1.25 s into a 1 s clip";
    EXPECT_FLOAT_EQ(s->Time(), loop ? 0.25f : 0.0f) << "a loop carries what ran past its end";
    s->gameObject().SetActive(false);
  }
}

// Neither a time scale of 0 nor a pause holds playback back: both frames count in full and add up
// to 0.5 s.
TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhileTheGameIsPausedOrSlowed) {
  AudioSource* s = Source({.clip = "hum"});
  engine.Time().SetTimeScale(0.0f);
  engine.Frame(0.25);
  engine.SetPaused(true);
  engine.Frame(0.25);
  EXPECT_FLOAT_EQ(s->Time(), 0.5f);
}

// Starts a one-shot from its own frame update, which the loop runs before the source's.
class Biter : public Component {
  GLOOP_COMPONENT(Biter)
 public:
  AudioSource* source = nullptr;
  bool bite = false;
  void Update() override {
    if (bite) source->PlayOneShot("gulp");
    // Cleared after one update, so setting the flag gives exactly one sound.
    bite = false;
  }
};

TEST_F(AudioSourceTest, SoundStartedDuringAFrameCountsFromTheNextFrame) {
  // The Biter is created before the source so that it updates first. The source's own update then
  // still follows in the same frame and must not count that frame's 0.25 s for the new sound.
  Biter* biter = engine.GetScene().CreateObject("Biter").AddComponent<Biter>();
  AudioSource* s = Source();
  biter->source = s;
  engine.Frame(0.25);  // both started
  biter->bite = true;
  // The one-shot stands at 0 after this frame, at 0.25 s after the next and at its end, 0.5 s,
  // after the third.
  engine.Frame(0.25);
  EXPECT_EQ(s->OneShotCount(), 1) << "no time passed for the one-shot in the frame that started it";
  engine.Frame(0.25);
  EXPECT_EQ(s->OneShotCount(), 1);
  engine.Frame(0.25);
  EXPECT_EQ(s->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, StopEndsEveryVoiceWithOneEvent) {
  AudioSource* s = Source({.clip = "theme"});
  s->PlayOneShot("gulp");
  s->PlayOneShot("gulp");
  engine.Frame(0.25);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->OneShotCount(), 0);
  EXPECT_FLOAT_EQ(s->Time(), 0.0f);
  // By now the source is silent, so this call must add nothing to the log.
  s->Stop();
  engine.Frame(0.25);
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Play, K::OneShot, K::OneShot, K::Stop})) << "a silent source sends no stop";
}

// The expected volume is the source's volume times the gain of its group's chain, or 0 when muted.
// With both faders at half, a full volume arrives as 0.5 * 0.5 = 0.25, and the one-shot at scale
// 0.5 as 0.125.
TEST_F(AudioSourceTest, BackendHearsVolumesAfterMuteAndTheMixerChain) {
  struct Case {
    float volume;
    bool mute;
    const char* group;
    float masterDb, musicDb;
    float expected;
  };
  const float minus6 = -20.0f * std::log10(2.0f);  // halves the gain
  for (const Case& c : std::vector<Case>{
           {1.0f, false, "", 0.0f, -80.0f, 1.0f},  // no group: the Music fader does not matter
           {0.5f, false, "Music", 0.0f, 0.0f, 0.5f},
           {1.0f, false, "Music", minus6, minus6, 0.25f},  // the chain multiplies
           {1.0f, false, "Music", 0.0f, -80.0f, 0.0f},     // the floor is silence
           {1.0f, false, "Music", 0.0f, -200.0f, 0.0f},    // clamped to the floor
           {1.0f, true, "Music", 0.0f, 0.0f, 0.0f},
           {1.0f, false, "Nowhere", minus6, -80.0f, 0.5f},  // an unknown group plays into Master
       }) {
    SCOPED_TRACE(::testing::Message() << c.volume << " " << c.mute << " " << c.group << " " << c.masterDb << " " << c.musicDb);
    // Switching off the source of the row before sent a Stop, which must not shift the events read
    // by index below.
    backend->Clear();
    // The faders are set before the source exists, because its Play event already carries the
    // final volume.
    mixer->SetFloat("MasterVolume", c.masterDb);
    mixer->SetFloat("MusicVolume", c.musicDb);
    AudioSource* s = Source({.clip = "theme", .volume = c.volume, .mute = c.mute, .outputGroup = c.group});
    s->PlayOneShot("gulp", 0.5f);
    ASSERT_EQ(Kinds(), (std::vector<K>{K::Play, K::OneShot}));
    EXPECT_NEAR(backend->Events()[0].volume, c.expected, 1e-5f);
    EXPECT_NEAR(backend->Events()[1].volume, c.expected * 0.5f, 1e-5f) << "the one-shot's scale comes on top";
    s->gameObject().SetActive(false);
  }
}

TEST_F(AudioSourceTest, VolumeChangesWhilePlayingReachTheBackend) {
  AudioSource* s = Source({.clip = "theme", .outputGroup = "Music"});
  s->SetVolume(0.5f);
  // The same value again sends nothing.
  s->SetVolume(0.5f);
  mixer->SetFloat("MusicVolume", -80.0f);  // the settings slider; the source sees it on its next update
  // Play and the first volume change; the fader's move has not been sent yet.
  EXPECT_EQ(backend->Events().size(), 2u);
  engine.Frame(0.25);
  // The fader has already brought the volume sent to 0, so muting changes nothing the backend
  // would hear. The same goes for the next call, which is cut to 1 but stays muted.
  s->SetMute(true);
  s->SetVolume(2.0f);
  ASSERT_EQ(Kinds(), (std::vector<K>{K::Play, K::Volume, K::Volume}));
  EXPECT_FLOAT_EQ(backend->Events()[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(backend->Events()[2].volume, 0.0f);
  EXPECT_FLOAT_EQ(s->Volume(), 1.0f) << "volume is kept to 0..1";
}

TEST_F(AudioSourceTest, SourceThatCanNotPlaySaysWhyAndStaysSilent) {
  LogCapture log;
  AudioSource* s = Source({.clip = "missing"});
  s->PlayOneShot("missing too");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip 'missing'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip 'missing too'"));

  // Giving the source a clip that exists does not start it: the log is still empty at the end.
  s->SetClip("theme");
  s->SetEnabled(false);
  s->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "while disabled"));

  // A second engine has its own scene, so the host made by the fixture is out of its reach.
  Engine lonely;  // a scene without an AudioSystemHost
  AudioSource* orphan = lonely.GetScene().CreateObject("Orphan").AddComponent<AudioSource>(AudioSourceDef{.clip = "theme"});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no AudioSystemHost"));
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FALSE(orphan->IsPlaying());
  EXPECT_TRUE(backend->Events().empty());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
  AudioSource* s = Source({.clip = "theme"});
  AudioSource* quiet = Source({.clip = "theme", .playOnAwake = false});
  engine.Frame(0.25);
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  s->gameObject().SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  // Switching the object back on starts the clip from the beginning, not from the 0.25 s it had
  // reached.
  EXPECT_FLOAT_EQ(s->Time(), 0.0f);
  EXPECT_FALSE(quiet->IsPlaying());
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Play, K::Stop, K::Play}));
}

TEST_F(AudioSourceTest, FieldsFromDataLoadBeforeThePlayOnAwake) {
  // Makes the name "AudioSource" in the document known to the builder.
  RegisterAudioComponents(engine.ComponentTypes());
  GameObject* o = InstantiateDocument(engine, Json::parse(R"({"name": "Radio", "components": [{"type": "AudioSource",
      "fields": {"clip": "hum", "volume": 3, "loop": true, "outputGroup": "Music"}}]})"),
                                     nullptr, "test");
  ASSERT_TRUE(o);
  AudioSource* s = o->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->Volume(), 1.0f) << "a loaded volume is kept to 0..1";
  // One Play event, with the loaded clip and loop flag, shows that the fields were in place before
  // the source awoke.
  ASSERT_EQ(Kinds(), (std::vector<K>{K::Play}));
  EXPECT_EQ(backend->Events()[0].clip, "hum");
  EXPECT_TRUE(backend->Events()[0].loop);
}

// A clip needs a name and a finite length that isn't negative, because the length is what tells a
// source when playback ends.
TEST(AudioClipLibraryTest, RefusesClipsItCouldNotTime) {
  Log::SetStderr(false);
  AudioClipLibrary clips;
  for (AudioClip bad : {AudioClip{"", 1.0f}, AudioClip{"neg", -1.0f}, AudioClip{"nan", std::nanf("")},
                        AudioClip{"inf", INFINITY}}) {
    SCOPED_TRACE(bad.id);
    EXPECT_FALSE(clips.Add(bad));
  }
  // A refused clip leaves no entry behind.
  EXPECT_EQ(clips.Count(), 0u);
  EXPECT_TRUE(clips.Add({"gulp", 0.5f}));
  EXPECT_TRUE(clips.Add({"gulp", 0.7f})) << "a clip added again replaces the old one";
  ASSERT_TRUE(clips.Find("gulp"));
  EXPECT_FLOAT_EQ(clips.Find("gulp")->length, 0.7f);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
