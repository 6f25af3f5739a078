#include "game/boot/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/SceneBuilder.h"
#include "game/boot/BootScene.h"

namespace gloop {

std::string SceneLoader::ScenePath() const {
  const std::string& root = const_cast<SceneLoader*>(this)->engine().Service<BootSettings>().dataRoot;
  if (sceneName.size() > 5 && sceneName.ends_with(".json")) return root + "/" + sceneName;
  return root + "/scenes/" + sceneName + ".json";
}

void SceneLoader::Load(LoadingManager& manager) {
  _manager = &manager;
  if (_routine) StopRoutine(_routine);
  _routine = StartRoutine(Run());
}

Routine SceneLoader::Run() {
  co_await WaitForSeconds(0.5);
  std::string path = ScenePath();
  // The load replaces the boot scene whatever it builds, so check the file first: a missing or
  // damaged scene holds the boot screen with its name instead.
  _detail.clear();
  if (sceneName.empty() || sceneName.find("..") != std::string::npos)
    _detail = "the scene name '" + sceneName + "' is not usable";
  else if (!FileExists(path))
    _detail = "the scene file '" + path + "' is missing";
  else {
    std::string why;
    Json doc = ReadJsonFile(path, &why);
    if (doc.is_discarded())
      _detail = "the scene file '" + path + "' " + why;
    else if (!doc.is_object() || !doc.contains("objects"))
      _detail = "the scene file '" + path + "' is damaged";
  }
  if (!_detail.empty()) {
    _manager->LoadFinished(false);
    co_return;
  }
  engine().LoadSceneFile(path);
  co_await WaitUntil([this] { return !engine().SceneLoadPending(); });
}

}  // namespace gloop
