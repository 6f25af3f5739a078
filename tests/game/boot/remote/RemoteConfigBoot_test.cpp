// The shipped boot scene with the remote configuration step in it, from the data files to the game
// scene: without a configured server, and with one on loopback that retunes an upgrade line. The
// online services step is taken out: it has tests of its own, and this one is about the configuration.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "TempFolder.h"
#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameTypes.h"
#include "game/boot/BootScene.h"
#include "game/boot/BootTypes.h"
#include "game/boot/remote/RemoteConfigManager.h"
#include "game/boot/remote/RemoteConfigTypes.h"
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

// Both rounds run the same boot and differ just in the configured address, so a difference in the
// upgrade line comes from the server's answer.
TEST(RemoteConfigBootTest, TheShippedBootReachesTheGameSceneWithOrWithoutAServer) {
  ScriptedHttpServer server(
      {.body = R"({"Upgrades": {"UpgradeableParts": [{"Key": "DamageUp", "MaxUpgradeLevel": 7}]}})"});
  for (bool withServer : {false, true}) {
    SCOPED_TRACE(withServer ? "loopback server" : "no server configured");
    Log::SetStderr(false);
    // A new folder for each round keeps the rounds apart: with no earlier answer stored in it, the
    // round without a server ends at the default origin.
    TempFolder folder{"gloop-boot"};
    Engine engine;
    engine.SetPersistentDataPath(folder.path);
    RegisterGameTypes(engine);
    RegisterBootTypes(engine);
    RegisterRemoteConfigTypes(engine);
    // These assets hold the "Player/DamageUp" line that is looked up at the end; its authored cap
    // is 50.
    engine.Assets().LoadFolder(std::string(GLOOP_SOURCE_DIR) + "/tests/data/progression");
    const std::string dataRoot = std::string(GLOOP_SOURCE_DIR) + "/data";
    std::string text, error;
    ASSERT_TRUE(ReadFile(dataRoot + "/scenes/Boot.json", &text, &error)) << error;
    Json boot = Json::parse(text);
    auto bootObject = std::find_if(boot["objects"].begin(), boot["objects"].end(), [](const Json& o) { return o["name"] == "Boot"; });
    ASSERT_NE(bootObject, boot["objects"].end());
    // A reference, so that erasing an entry changes the parsed scene which is written out again
    // below.
    Json& steps = (*bootObject)["components"];
    // Erasing returns the iterator to the following entry, so the loop advances by itself just
    // when it keeps one.
    for (auto it = steps.begin(); it != steps.end();) it = (*it)["type"] == "ServicesLoading" ? steps.erase(it) : it + 1;
    // Guards the premise of the test: a step added to or dropped from the shipped scene stops it
    // here, not in a confusing wait later.
    ASSERT_EQ(steps.size(), 5u);
    engine.Service<BootSettings>().dataRoot = dataRoot;
    OutsideServices& outside = engine.Service<OutsideServices>();
    outside.Settings().LoadFile(dataRoot + "/deployment.json");
    // The changed scene goes to the temporary folder, while the data root still points at the
    // shipped data.
    engine.LoadSceneFile(folder.Write("Boot.json", boot.dump()));
    outside.SetHttp(MakeOwned<CurlHttpClient>());
    // Set after the deployment file is read, which could otherwise replace the address.
    if (withServer) outside.Settings().remoteConfig.url = server.Url("/{environment}");
    int sceneLoads = 0;
    // Subscribing after LoadSceneFile still catches the boot scene, because its event comes once
    // frames run; the game scene makes the second.
    Connection loaded = engine.SceneLoaded.Subscribe([&] { ++sceneLoads; });

    ASSERT_TRUE(PumpUntil([&] { return sceneLoads == 2; }, [&] { engine.Frame(1.0 / 60.0); }))
        << "the boot scene, then the game scene";
    EXPECT_NE(engine.GetScene().Find("GameManager"), nullptr);
    RemoteConfigManager& manager = engine.Service<RemoteConfigManager>();
    EXPECT_EQ(manager.LastOrigin(), withServer ? ConfigOrigin::Remote : ConfigOrigin::Default);
    auto* line = dynamic_cast<PropertyChild*>(engine.Assets().Find("Player/DamageUp"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->MaxUpgradeLevel, withServer ? 7 : 50);
    Log::SetStderr(true);
  }
}

}  // namespace
}  // namespace gloop
