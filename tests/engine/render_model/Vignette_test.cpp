/*
 * Checks that a Vignette keeps its intensity within 0 to 1 and that the effective value drops to
 * zero when the component or its object is switched off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render_model/Vignette.h"

namespace gloop {
namespace {

TEST(VignetteTest, IntensityStaysInRangeAndCountsOnlyWhileSwitchedOn) {
  Log::SetStderr(false);
  Engine engine;
  GameObject& volume = engine.GetScene().CreateObject("PostVolume");
  // The range applies to the starting definition too: 2.0 becomes 1.0.
  Vignette* v = volume.AddComponent<Vignette>(VignetteDef{.intensity = 2.0f});
  EXPECT_EQ(v->Intensity(), 1.0f);
  // The order matters: NaN keeps the last value, so it must follow 0.7. The first entry spells out
  // std::pair so the braced ones can convert to it.
  for (auto [set, kept] : {std::pair{0.4f, 0.4f}, {-1.0f, 0.0f}, {0.7f, 0.7f}, {std::nanf(""), 0.7f}}) {
    SCOPED_TRACE(set);
    v->SetIntensity(set);
    EXPECT_EQ(v->Intensity(), kept);
  }
  EXPECT_EQ(v->EffectiveIntensity(), 0.7f);
  v->SetActive(false);
  EXPECT_EQ(v->EffectiveIntensity(), 0.0f);
  // Switched back on so that the next zero can come from the object alone.
  v->SetActive(true);
  volume.SetActive(false);
  EXPECT_EQ(v->EffectiveIntensity(), 0.0f) << "an inactive volume shows nothing";
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
