/*
 * Checks how often a prop library hands out stones and plants, and how a prop component places
 * them in a scene. The first test calls the library directly with a seeded generator and counts
 * the results. The second registers the types, fills a library and the templates, and then loads a
 * scene whose spots refer to that library by name, so the assets have to exist before the load
 * runs.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "game/player/procedural/ProceduralProp.h"
#include "game/player/procedural/ProceduralPropLibrary.h"
#include "game/player/procedural/ProceduralTypes.h"

namespace gloop {
namespace {

TEST(ProceduralPropLibrary, ARollFrom0To100MustNotExceedTheChance) {
  struct Case {
    float chance;
    int low, high;  // of 10100 draws; expected 10100 x (floor(chance x 100) + 1) / 101
  };
  // A roll has 101 equally likely values. A chance of 0.1 accepts 0 to 10, which is 11 of 101 or
  // about 1100 draws; a chance of 0 still accepts a roll of 0, about 100 draws, so its lower bound
  // is not zero.
  for (Case c : {Case{1.0f, 10100, 10100}, Case{0.1f, 1000, 1200}, Case{0.0f, 60, 140}}) {
    SCOPED_TRACE(c.chance);
    ProceduralPropLibrary library;
    library.stoneChance = library.floraChance = c.chance;
    library.stones = library.flora = {{"Props/A"}, {"Props/B"}};
    Random random(7);
    int stones = 0, flora = 0, firstKind = 0;
    for (int i = 0; i < 10100; ++i) {
      if (const TemplateRef* stone = library.GetRandomStone(random)) {
        ++stones;
        // Comparing the path tells the two entries apart, so the split between them can be checked
        // as well as the total.
        firstKind += stone->path == "Props/A";
      }
      flora += library.GetRandomFlora(random) != nullptr;
    }
    EXPECT_GE(stones, c.low);
    EXPECT_LE(stones, c.high);
    EXPECT_GE(flora, c.low);
    EXPECT_LE(flora, c.high);
    if (c.chance == 1.0f) {
      EXPECT_NEAR(firstKind, 5050, 200) << "both stones are drawn evenly";
    }
  }
  ProceduralPropLibrary empty;
  Random random(7);
  // The default stone chance is 1, so a null here comes from the empty list and not from an
  // unlucky roll.
  EXPECT_EQ(empty.GetRandomStone(random), nullptr);
  EXPECT_EQ(empty.GetRandomFlora(random), nullptr);
}

TEST(ProceduralProp, EverySpotGrowsItsStoneAsAChildAtItsPlaceAndOnlySometimesAPlant) {
  Log::SetStderr(false);
  Engine engine;
  RegisterProceduralTypes(engine);
  auto& library = static_cast<ProceduralPropLibrary&>(engine.Assets().Add("Props/Lab", std::make_unique<ProceduralPropLibrary>()));
  library.stones = {{"Props/Stone"}};
  library.flora = {{"Props/Plant"}};
  engine.Templates().Add("Props/Stone", {{"name", "Stone"}});
  engine.Templates().Add("Props/Plant", {{"name", "Plant"}});
  Json objects = Json::array();
  // Each spot is off the origin and turned by 90 degrees. A stone left at the world origin, or
  // with no rotation, would fail the position or forward check below.
  for (int i = 0; i < 101; ++i)
    objects.push_back({{"name", "Spot" + std::to_string(i)},
                       {"position", {i, 0, 3}},
                       {"rotation", {0, 90, 0}},
                       {"components", {{{"type", "ProceduralProp"}, {"fields", {{"library", "Props/Lab"}}}}}}});
  objects.push_back({{"name", "Bare"}, {"components", {{{"type", "ProceduralProp"}}}}});
  Json document = {{"objects", objects}};
  engine.RequestSceneLoad([&](Scene& scene) {
    SceneBuilder builder(scene, engine.ComponentTypes(), &engine.Assets(), &engine.Templates());
    if (builder.BuildScene(document, "props")) builder.LoadFields();
  });
  // The load was only requested above; running frames carries it out and lets the props start and
  // grow their children.
  engine.Frame(0.02);
  engine.Frame(0.02);

  int plants = 0;
  for (int i = 0; i < 101; ++i) {
    GameObject& spot = *engine.GetScene().Find("Spot" + std::to_string(i));
    GameObject* stone = spot.FindChild("Stone");
    ASSERT_NE(stone, nullptr) << "a chance of 1 puts a stone on every spot";
    EXPECT_LT(glm::length(stone->transform().Position() - spot.transform().Position()), 1e-5f);
    EXPECT_GT(glm::dot(stone->transform().Forward(), spot.transform().Forward()), 0.9999f);
    plants += spot.FindChild("Plant") != nullptr;
  }
  // The default plant chance gives 11 of 101 spots on average; the wide bounds leave room for the
  // spread of random draws.
  EXPECT_GT(plants, 2);
  EXPECT_LT(plants, 25) << "about 11 of 101 spots";
  EXPECT_TRUE(engine.GetScene().Find("Bare")->Children().empty()) << "a spot without a library stays bare";
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
