/*
 * Drives a ParticleSystem with hand-picked frame lengths and counts its particles. A cycle emits
 * at a steady rate until its duration is over, then either stops or loops, while particles already
 * out live on to the end of their own lifetime. Other tests cover resting and waking, pausing,
 * bursts, restarting and bad values from data. The expected counts depend on emission and ageing
 * being worked out within a frame rather than rounded to it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/render_model/ParticleSystem.h"
#include "engine/render_model/RenderModelComponents.h"

namespace gloop {
namespace {

struct ParticleSystemTest : ::testing::Test {
  // Effects made here live in the fixture's engine, so one engine.Frame advances all the active
  // ones together.
  ParticleSystem* Make(ParticleSystemDef def) {
    return engine.GetScene().CreateObject("Splash").AddComponent<ParticleSystem>(def);
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, StopsAfterItsDurationUnlessLooping) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    // The lifetime of 10 s outlasts the 1.5 s simulated, so no particle dies and the count equals
    // the number emitted.
    ParticleSystem* ps = Make({.duration = 1.0f, .loop = loop, .emissionRate = 10.0f, .startLifetime = 10.0f});
    for (int i = 0; i < 3; ++i) engine.Frame(0.3);
    EXPECT_TRUE(ps->IsPlaying()) << "0.9 s into a 1 s cycle";
    // The frame runs from 0.9 s to 1.2 s. The looping effect emits right through it, 12 at 10 per
    // second, while the other stops at 1.0 s with 10.
    engine.Frame(0.3);
    EXPECT_EQ(ps->IsPlaying(), loop);
    EXPECT_EQ(ps->ParticleCount(), loop ? 12 : 10) << "emission stops at the end of the cycle, not of the frame";
    engine.Frame(0.3);
    EXPECT_EQ(ps->ParticleCount(), loop ? 15 : 10);
    // The engine is shared by the loop's cases, so the finished effect is switched off before the
    // next one is made.
    ps->gameObject().SetActive(false);
  }
}

TEST_F(ParticleSystemTest, ACycleEmitsRateTimesDurationWhateverTheFrameLength) {
  for (double frame : {0.02, 0.1, 0.3, 1.0 / 60.0, 0.07}) {
    SCOPED_TRACE(frame);
    ParticleSystem* ps = Make({.duration = 1.0f, .loop = false, .emissionRate = 10.0f, .startLifetime = 100.0f});
    // The 200 frames are only a guard against an effect that never stops; the shortest frame, 1/60
    // s, needs about 60. With 0.07 s frames the cycle ends inside the fifteenth.
    for (int i = 0; i < 200 && ps->IsPlaying(); ++i) engine.Frame(frame);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->gameObject().SetActive(false);
  }
}

TEST_F(ParticleSystemTest, ParticlesDieOutAfterTheirLifetime) {
  // At 4 per second the two particles are born at 0.25 s and 0.5 s, so with a 1 s lifetime they
  // die at 1.25 s and 1.5 s.
  ParticleSystem* ps = Make({.duration = 0.5f, .loop = false, .emissionRate = 4.0f, .startLifetime = 1.0f});
  engine.Frame(0.25);
  engine.Frame(0.25);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 2);
  engine.Frame(0.25);
  engine.Frame(0.25);
  EXPECT_EQ(ps->ParticleCount(), 2) << "stopping does not kill what is in the air";
  engine.Frame(0.25);
  EXPECT_EQ(ps->ParticleCount(), 1) << "the first one has lived its second";
  engine.Frame(0.25);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

// An effect that is over rests; a burst or a new cycle wakes it, and its particles age and die as ever.
TEST_F(ParticleSystemTest, AnEffectThatIsOverRestsUntilEmitOrPlayWakesIt) {
  // One particle is born at 0.25 s, just as the cycle ends, and dies at 0.75 s. Four frames reach
  // 1.0 s, well past both.
  ParticleSystem* ps = Make({.duration = 0.25f, .loop = false, .emissionRate = 4.0f, .startLifetime = 0.5f});
  for (int i = 0; i < 4; ++i) engine.Frame(0.25);
  EXPECT_EQ(ps->ParticleCount(), 0);
  // The test allows one more frame after the effect is empty before it expects it to rest.
  engine.Frame(0.25);
  EXPECT_TRUE(ps->IsResting());
  ps->Emit(3);
  EXPECT_FALSE(ps->IsResting());
  engine.Frame(0.25);
  EXPECT_EQ(ps->ParticleCount(), 3);
  engine.Frame(0.25);
  EXPECT_EQ(ps->ParticleCount(), 0) << "a burst dies after its lifetime";
  engine.Frame(0.25);
  EXPECT_TRUE(ps->IsResting());
  ps->Play();
  engine.Frame(0.25);
  EXPECT_EQ(ps->ParticleCount(), 1) << "a new cycle emits";
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, RunsOnGameTimeSoAPausedGameFreezesIt) {
  ParticleSystem* ps = Make({.duration = 1.0f, .loop = false, .emissionRate = 10.0f});
  engine.SetPaused(true);
  // Ten frames add up to 2.5 s, which would finish the 1 s cycle if it ran on real time.
  for (int i = 0; i < 10; ++i) engine.Frame(0.25);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_EQ(ps->Time(), 0.0f);
}

TEST_F(ParticleSystemTest, StopClearAndEmitKeepWithinTheirLimits) {
  // With no emission and no automatic start, the particles counted here come from Emit alone. No
  // frame runs either, so each call must take effect at once.
  ParticleSystem* ps = Make({.emissionRate = 0.0f, .maxParticles = 5, .playOnAwake = false});
  EXPECT_FALSE(ps->IsPlaying());
  ps->Emit(3);
  ps->Emit(9);
  EXPECT_EQ(ps->ParticleCount(), 5) << "bursts stop at the particle limit";
  ps->Play();
  ps->Clear();
  EXPECT_TRUE(ps->IsPlaying()) << "clearing keeps playing";
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->Emit(2);
  // Passing true removes the live particles as well as ending the cycle.
  ps->Stop(true);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestartTheCycle) {
  ParticleSystem* ps = Make({.duration = 0.5f, .loop = false});
  engine.Frame(0.25);
  ps->Play();
  // This frame reaches 0.5 s and ends the cycle. Had the second Play restarted it, the time would
  // be 0.25 s and it would still be playing.
  engine.Frame(0.25);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying()) << "a finished cycle starts again";
  EXPECT_EQ(ps->Time(), 0.0f);
}

TEST_F(ParticleSystemTest, BadNumbersFromDataAreKeptInRange) {
  Log::SetStderr(false);
  // The document names its component by type, so the type has to be registered before the document
  // is instantiated.
  RegisterRenderModelComponents(engine.ComponentTypes());
  GameObject* o = InstantiateDocument(engine, Json::parse(R"({"name": "Drip", "components": [{"type": "ParticleSystem",
      "fields": {"duration": -3, "emissionRate": -1, "maxParticles": -7, "loop": false}}]})"),
                                     nullptr, "test");
  ASSERT_TRUE(o);
  ParticleSystem* ps = o->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  // Negative values are raised to 0 and the component is still created, rather than the document
  // being rejected.
  EXPECT_EQ(ps->Duration(), 0.0f);
  EXPECT_EQ(ps->EmissionRate(), 0.0f);
  EXPECT_EQ(ps->MaxParticles(), 0);
  engine.Frame(0.1);
  EXPECT_FALSE(ps->IsPlaying()) << "a cycle of no length ends on its first frame";
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
