/*
 * Checks how renderers share materials and when they get private copies. Reading through
 * sharedMaterial leaves sharing intact, while material and materials replace a slot's shared
 * material with an instance that belongs to that renderer. The first test follows one instance
 * from creation, through edits on both sides, to its replacement. A separate test covers how a
 * Material treats missing properties and non-finite numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render_model/Material.h"
#include "engine/render_model/Renderer.h"

namespace gloop {
namespace {

struct RendererTest : ::testing::Test {
  // Members are initialised before this body runs, so goo already exists when its properties are
  // set.
  RendererTest() {
    Log::SetStderr(false);
    goo->SetFloat("_Disolve", 0.0f);
    goo->SetFloat("_Tile", 4.0f);
    goo->SetColor("_Color", {0.2f, 0.9f, 0.3f, 1.0f});
  }
  ~RendererTest() override { Log::SetStderr(true); }
  Renderer* Make(const char* name, std::shared_ptr<Material> m) {
    // The renderer takes its own share of the material; a caller passing goo keeps it alive for
    // the checks that follow.
    return engine.GetScene().CreateObject(name).AddComponent<Renderer>(std::move(m));
  }
  Engine engine;
  std::shared_ptr<Material> goo = std::make_shared<Material>("Goo");
};

TEST_F(RendererTest, InstanceIsPrivateAndLeavesTheSharedMaterialUntouched) {
  Renderer* dying = Make("Guard", goo);
  Renderer* other = Make("Scientist", goo);
  EXPECT_EQ(dying->sharedMaterial(), goo.get()) << "reading the shared one copies nothing";
  EXPECT_FALSE(dying->IsInstanced(0));

  // The first call makes the copy and puts it in the slot, which is why later calls return the
  // same pointer.
  Material* own = dying->material();
  ASSERT_NE(own, goo.get());
  EXPECT_EQ(dying->material(), own) << "one copy, made on first use";
  EXPECT_EQ(own->Name(), "Goo (Instance)");
  EXPECT_EQ(own->GetFloat("_Tile"), 4.0f) << "the copy starts as the shared one";
  // Edits the copy; the checks below read goo and the second renderer to show that neither
  // changed.
  own->SetFloat("_Disolve", 0.8f);
  own->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});

  EXPECT_EQ(goo->GetFloat("_Disolve"), 0.0f);
  EXPECT_EQ(goo->GetColor("_Color"), glm::vec4(0.2f, 0.9f, 0.3f, 1.0f));
  EXPECT_EQ(other->sharedMaterial(), goo.get());
  EXPECT_EQ(dying->sharedMaterial(), own) << "the slot now holds the copy";

  goo->SetFloat("_Tile", 8.0f);
  EXPECT_EQ(other->sharedMaterial()->GetFloat("_Tile"), 8.0f) << "an asset edit reaches the renderers sharing it";
  EXPECT_EQ(own->GetFloat("_Tile"), 4.0f) << "but not a private copy";

  // Drops the private copy, so own must not be used from here on.
  dying->SetSharedMaterial(goo);
  EXPECT_FALSE(dying->IsInstanced(0));
  // The old copy is gone (its address may come back), so the new one is told apart by its values.
  Material* fresh = dying->material();
  EXPECT_TRUE(dying->IsInstanced(0));
  // The value 8 can only come from goo as edited above, since the old copy still held 4.
  EXPECT_EQ(fresh->GetFloat("_Tile"), 8.0f) << "a new shared material means a new copy, made from it";
  EXPECT_EQ(fresh->GetFloat("_Disolve"), 0.0f) << "nothing of the old copy carries over";
}

TEST_F(RendererTest, MaterialsCopiesEverySlotAndEmptyRenderersHaveNone) {
  auto eyes = std::make_shared<Material>("Eyes");
  Renderer* r = engine.GetScene().CreateObject("Slime").AddComponent<Renderer>(
      std::vector<std::shared_ptr<Material>>{goo, eyes});
  // Unlike material, which deals with the first slot, this makes an instance for each slot in one
  // call.
  auto own = r->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[1]->Name(), "Eyes (Instance)");
  EXPECT_TRUE(r->IsInstanced(0) && r->IsInstanced(1));
  // Slot 0 is already instanced, so this returns that copy instead of making another.
  EXPECT_EQ(r->material(), own[0]);

  Renderer* bare = engine.GetScene().CreateObject("Bare").AddComponent<Renderer>();
  EXPECT_EQ(bare->material(), nullptr);
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
}

TEST(MaterialTest, MissingPropertiesReadAsDefaultsAndBadNumbersAreRefused) {
  Log::SetStderr(false);
  Material m("Floor");
  EXPECT_FALSE(m.HasProperty("_test"));
  EXPECT_EQ(m.GetFloat("_test"), 0.0f);
  EXPECT_EQ(m.GetColor("_test"), glm::vec4(0.0f));
  m.SetFloat("_test", 1.5f);
  m.SetFloat("_test", std::nanf(""));
  m.SetColor("_Tint", {1.0f, 1.0f, 1.0f, 1.0f});
  // One infinite component is enough to refuse the whole colour; the finite ones are not taken
  // over either.
  m.SetColor("_Tint", {INFINITY, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(m.GetFloat("_test"), 1.5f);
  EXPECT_EQ(m.GetColor("_Tint"), glm::vec4(1.0f));
  EXPECT_TRUE(m.HasProperty("_Tint"));
  EXPECT_FALSE(m.HasProperty("_tint")) << "names keep their exact spelling";
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
