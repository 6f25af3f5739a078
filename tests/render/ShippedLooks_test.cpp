#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/FieldsJson.h"
#include "engine/SceneBuilder.h"

namespace gloop {
namespace {

bool HasComponent(const Json& object, std::string_view type, bool solidOnly = false) {
  if (!object.contains("components")) return false;
  for (const Json& c : object["components"]) {
    if (c.value("type", "") != type) continue;
    if (solidOnly && c.contains("fields") && c["fields"].value("isTrigger", false)) continue;
    return true;
  }
  return false;
}

bool LookInBranch(const Json& object) {
  if (HasComponent(object, "Look")) return true;
  if (object.contains("children"))
    for (const Json& child : object["children"])
      if (LookInBranch(child)) return true;
  return false;
}

// Everything the player can bump into, that animates or that is a room must be drawn as something:
// a solid collider, an animator or a room without a look would be an invisible wall or creature.
void ExpectLooks(const Json& object, const std::string& where, int* checked) {
  bool needs = HasComponent(object, "BoxCollider", true) || HasComponent(object, "CapsuleCollider", true) ||
               HasComponent(object, "SphereCollider", true) || HasComponent(object, "Animator") || HasComponent(object, "Room");
  std::string path = where + "/" + object.value("name", std::string("?"));
  if (needs) {
    ++*checked;
    EXPECT_TRUE(LookInBranch(object)) << path << " has nothing to draw it";
  }
  if (object.contains("children"))
    for (const Json& child : object["children"]) ExpectLooks(child, path, checked);
}

TEST(ShippedLooksTest, EveryTemplateAndSceneObjectThatStandsInTheWorldHasALook) {
  std::string data = std::string(GLOOP_SOURCE_DIR) + "/data";
  int checked = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(data + "/templates")) {
    if (entry.path().extension() != ".json") continue;
    Json t = ReadJsonFile(entry.path().string());
    if (t.contains("components") && (HasComponent(t, "RectTransform") || HasComponent(t, "Image") || HasComponent(t, "Text")))
      continue;  // interface templates are drawn by the UI pass
    ExpectLooks(t, entry.path().filename().string(), &checked);
  }
  Json game = ReadJsonFile(data + "/scenes/Game.json");
  for (const Json& object : game["objects"])
    if (object.value("name", "") != "Canvas") ExpectLooks(object, "Game.json", &checked);
  EXPECT_GT(checked, 10) << "the shipped data should have been found";
}

}  // namespace
}  // namespace gloop
