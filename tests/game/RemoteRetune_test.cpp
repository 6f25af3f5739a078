/*
 * Runs the remote configuration step once against a scripted loopback server and checks its effect
 * on two shipped assets. The answer carries two good values and one bad one, so the test covers
 * both the retuning and the refusal of a single field. The asset pointers are taken before the
 * step and read after it, which works because the loaded objects themselves are changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameTypes.h"
#include "game/boot/remote/RemoteConfigLoader.h"
#include "game/boot/remote/RemoteConfigManager.h"
#include "game/enemies/EnemySO.h"
#include "game/progression/PropertyChild.h"
#include "platform/desktop/CurlHttpClient.h"
#include "services/DeploymentSettings.h"
#include "services/OutsideServices.h"
#include "support/Pump.h"
#include "support/ScriptedHttpServer.h"

namespace gloop {
namespace {

using testing_support::PumpUntil;
using testing_support::ScriptedHttpServer;

// The shipped data, the game's own wiring and a configuration server on loopback: one answer retunes
// an enemy kind and an upgrade line, and a damaged field is refused while the rest applies.
TEST(RemoteRetune, ALoopbackServerRetunesAnEnemyKindAndAnUpgradeLineOfTheShippedData) {
  Log::SetStderr(false);
  LogCapture log;
  TempFolder folder{"gloop-retune"};
  // Speed and MaxHealth sit in the same record: the negative health must be dropped without taking
  // the speed next to it along.
  ScriptedHttpServer server({.body = R"({
      "Upgrades": {"UpgradeableParts": [{"Key": "HitPointsUp", "MaxUpgradeLevel": 12}]},
      "Enemies": {"enemyTypes": [{"Key": "Scientist", "Speed": 4.5, "MaxHealth": -3}]}})"});
  Engine engine;
  engine.SetPersistentDataPath(folder.path);
  RegisterGameTypes(engine);
  const std::string data = std::string(GLOOP_SOURCE_DIR) + "/data";
  engine.Assets().LoadFolder(data + "/assets");
  OutsideServices& outside = engine.Service<OutsideServices>();
  outside.Settings().remoteConfig.url = server.Url("/config/{environment}.json");
  outside.SetHttp(MakeOwned<CurlHttpClient>());

  auto* scientist = engine.Assets().Get<EnemySO>("Enemies/Scientist");
  auto* hitPointsUp = engine.Assets().Get<PropertyChild>("Player/HitPointsUp");
  ASSERT_NE(scientist, nullptr);
  ASSERT_NE(hitPointsUp, nullptr);
  // Copied before the step runs; read afterwards it would only be compared with itself.
  const float authoredHealth = scientist->MaxHealth;

  std::vector<bool> reports;
  engine.GetScene().CreateObject("Boot").AddComponent<RemoteConfigLoader>()->Begin([&](bool ok) { reports.push_back(ok); });
  // The step reports through its callback, so frames are pumped until the report is in; the values
  // below mean nothing earlier.
  ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }, [&] { engine.Frame(1.0 / 60.0); }));
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_EQ(engine.Service<RemoteConfigManager>().LastOrigin(), ConfigOrigin::Remote);
  EXPECT_FLOAT_EQ(scientist->Speed, 4.5f) << "the enemy kind is retuned";
  EXPECT_FLOAT_EQ(scientist->MaxHealth, authoredHealth) << "a negative health is refused, the authored one stays";
  EXPECT_EQ(hitPointsUp->MaxUpgradeLevel, 12) << "the upgrade line is retuned";
  // A refused field must also leave a warning that names it, or a mistake on the server would go
  // unnoticed.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MaxHealth"));
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
