#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "game/enemies/AIController.h"
#include "game/enemies/AISpiralController.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/EnemyFixture.h"
#include "game/GameTypes.h"
#include "game/spawning/AISpawnerInZone.h"

namespace gloop {
namespace {

using testing_support::EnemyFixture;

class ShippedEnemyDataTest : public EnemyFixture {};

// The kinds and templates under data/ load without a warning and make working zone enemies.
TEST_F(ShippedEnemyDataTest, EveryShippedKindMakesAZoneEnemy) {
  LogCapture log;
  engine.Templates().SetRoot(std::string(GLOOP_SOURCE_DIR) + "/data/templates");
  // The whole folder, every kind of asset in it: the templates name the slime's loot and experience
  // bonuses under Player/.
  RegisterGameTypes(engine);
  engine.Assets().LoadFolder(std::string(GLOOP_SOURCE_DIR) + "/data/assets");
  std::vector<EnemySO*> kinds;
  for (const char* key : {"Scientist", "FootballMan"}) {
    auto* kind = engine.Assets().Get<EnemySO>(std::string("Enemies/") + key);
    ASSERT_NE(kind, nullptr) << key;
    EXPECT_EQ(kind->Key, key);
    kinds.push_back(kind);
  }
  auto* zone = scene.CreateObject("Zone").AddComponent<AISpawnerInZone>();
  for (EnemySO* kind : kinds) zone->EntityTemplates.push_back({.EntityTemplate = {kind}, .Weight = 1});
  engine.Frame(0.02);
  ASSERT_EQ(zone->GetEntities().size(), 9u);
  for (auto& ref : zone->GetEntities()) {
    AIController* ai = ref.Get();
    EXPECT_NE(ai->SpiralController(), nullptr);
    EXPECT_NE(ai->BodyData.centerPoint.Get(scene), nullptr);
    EXPECT_NE(ai->TargetObject.Get(scene), nullptr);
    EXPECT_NE(ai->AIReactionToPlayerLogic(), nullptr);
    EXPECT_EQ(ai->Health()->getMaxHealth(), ai->EnemyData->MaxHealth);
  }
  for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace gloop
