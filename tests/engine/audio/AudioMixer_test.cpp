/*
 * Checks the mixer's decibel parameters and the gains worked out from them. Groups form a tree
 * under Master, an exposed parameter sets the volume of one group, and GroupGain multiplies the
 * gains from a group up to Master. The tests cover the limits of the range, refused input and the
 * multiplication.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"

namespace gloop {
namespace {

struct AudioMixerTest : ::testing::Test {
  AudioMixerTest() {
    Log::SetStderr(false);
    mixer.AddGroup("Music");
    mixer.AddGroup("Sfx");
    // Steps sits under Sfx and has no parameter of its own, so its gain shows what it inherits.
    mixer.AddGroup("Steps", "Sfx");
    mixer.ExposeParameter("MusicVolume", "Music");
    mixer.ExposeParameter("SfxVolume", "Sfx");
  }
  ~AudioMixerTest() override { Log::SetStderr(true); }
  AudioMixer mixer;
};

TEST_F(AudioMixerTest, ValuesAreClampedToTheDecibelRange) {
  struct Case {
    float set, read;
  };
  for (Case c : {Case{0.0f, 0.0f}, Case{-12.5f, -12.5f}, Case{-80.0f, -80.0f}, Case{-81.0f, -80.0f}, Case{-1e9f, -80.0f},
                 Case{20.0f, 20.0f}, Case{35.0f, 20.0f}, Case{-INFINITY, -80.0f}}) {
    SCOPED_TRACE(c.set);
    float out = 123.0f;
    // Minus infinity lies below the floor but is refused, unlike -1e9. Setting the expected value
    // by hand lets the shared read below serve this row too.
    if (std::isinf(c.set)) {
      EXPECT_FALSE(mixer.SetFloat("MusicVolume", c.set)) << "not finite: refused, not clamped";
      mixer.SetFloat("MusicVolume", c.read);
    } else {
      EXPECT_TRUE(mixer.SetFloat("MusicVolume", c.set));
    }
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", &out));
    EXPECT_FLOAT_EQ(out, c.read);
  }
}

TEST_F(AudioMixerTest, UnknownNamesAndBadValuesChangeNothing) {
  mixer.SetFloat("SfxVolume", -6.0f);
  // A value no call here would write, so it shows that failed reads leave the output untouched.
  float out = 42.0f;
  EXPECT_FALSE(mixer.GetFloat("Music", &out)) << "a group name is not a parameter";
  EXPECT_FALSE(mixer.GetFloat("musicvolume", &out));
  EXPECT_FALSE(mixer.SetFloat("Nope", 0.0f));
  EXPECT_FLOAT_EQ(out, 42.0f);
  EXPECT_FALSE(mixer.SetFloat("SfxVolume", std::nanf("")));
  // A null output is allowed and just asks whether the parameter exists.
  EXPECT_TRUE(mixer.GetFloat("SfxVolume", nullptr));
  mixer.GetFloat("SfxVolume", &out);
  EXPECT_FLOAT_EQ(out, -6.0f);

  EXPECT_FALSE(mixer.AddGroup("Voices", "Nowhere"));
  EXPECT_FALSE(mixer.AddGroup("Music")) << "group names are unique";
  EXPECT_FALSE(mixer.ExposeParameter("MusicVolume", "Sfx")) << "a parameter names one group";
  EXPECT_FALSE(mixer.ExposeParameter("VoiceVolume", "Voices"));
}

TEST_F(AudioMixerTest, GroupGainMultipliesUpToMaster) {
  mixer.ExposeParameter("MasterVolume", "Master");
  // Gain is 10^(dB/20), so this value, about -6.02 dB, halves it exactly.
  const float minus6 = -20.0f * std::log10(2.0f);
  mixer.SetFloat("MasterVolume", minus6);
  mixer.SetFloat("SfxVolume", minus6);
  EXPECT_NEAR(mixer.GroupGain("Steps"), 0.25f, 1e-6f) << "a child follows its parent and Master";
  EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-6f);
  // The empty name means Master.
  EXPECT_NEAR(mixer.GroupGain(""), 0.5f, 1e-6f);
  mixer.SetFloat("SfxVolume", 20.0f);
  // 20 dB is a gain of 10, halved by Master to 5.
  EXPECT_NEAR(mixer.GroupGain("Steps"), 5.0f, 1e-5f);
  mixer.SetFloat("SfxVolume", -80.0f);
  // By the formula -80 dB would still give 0.0001, hence the exact comparison with zero.
  EXPECT_EQ(mixer.GroupGain("Steps"), 0.0f) << "the floor is silence, not a whisper";
}

}  // namespace
}  // namespace gloop
