// A run with the camera's types and a small world: a floor the guide walks on, the slime with its
// guide, level doors, the camera rig, the camera show and an interface canvas.
#pragma once

#include <string>

#include "engine/FieldsJson.h"
#include "engine/MemoryKeyValueStore.h"
#include "game/camera/CameraTypes.h"
#include "game/world/WorldFixture.h"

namespace gloop::testing {

struct CameraRun : WorldRun {
  CameraRun() : WorldRun(&store) { RegisterCameraTypes(engine); }

  // The experience line the registry reads; level 0 until the tutorial's experience is added.
  void SetUpLevels() {
    PlayerProperty& levels = AddProperty(engine, "PlayerLevel", 0.0f);
    AddLine(engine, levels, "LevelUpgrade");
  }

  MemoryKeyValueStore store;
};

inline Json Vec(glm::vec3 v) { return {v.x, v.y, v.z}; }

inline Json FloorObject(const std::string& name, glm::vec3 at, glm::vec2 size) {
  return {{"name", name}, {"position", Vec(at)}, {"components", {{{"type", "NavMeshSurface"}, {"fields", {{"size", {size.x, size.y}}}}}}}};
}

// A level door standing on the floor (no obstacle), with its own animation.
inline Json LevelDoor(const std::string& name, int lvl, int keyRoom, glm::vec3 at) {
  return {{"name", name},
          {"position", Vec(at)},
          {"components",
           {{{"type", "Animator"}},
            {{"type", "Door"}, {"fields", {{"lvl", lvl}, {"keyRoom", keyRoom}, {"animator", name}}}}}}};
}

// The slime at the origin carrying its guide, switched off until a show needs it.
inline Json SlimeWithGuide() {
  Json slime = SlimeObject();
  slime["children"] = Json::array({{{"name", "Guide"},
                                    {"components",
                                     {{{"type", "NavMeshAgent"},
                                       {"enabled", false},
                                       {"fields", {{"speed", 10.0}, {"acceleration", 0.0}}}}}}}});
  return slime;
}

// Everything but the doors: registry, floor, slime, rig, followed point, canvas and the show.
inline Json CameraScene(Json doorNames, Json extra = Json::array(), const Json& cameraFields = Json::object()) {
  Json objects = Json::array({
      {{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}},
      {{"name", "DoorController"}, {"components", {{{"type", "DoorController"}, {"fields", {{"doors", doorNames}}}}}}},
      FloorObject("Floor", {0, 0, 0}, {40, 40}),
      SlimeWithGuide(),
      {{"name", "CameraTarget"}, {"components", {{{"type", "CameraTarget"}}}}},
      {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}},
      {{"name", "VirtualCamera"},
       {"components",
        {{{"type", "VirtualCamera"}, {"fields", {{"Follow", "CameraTarget"}}}},
         {{"type", "CameraFollow"}, {"fields", {{"Player", "Slime"}}}},
         {{"type", "CameraShake"}}}}},
      {{"name", "Main Camera"},
       {"components",
        {{{"type", "CameraCommand"},
          {"fields",
           {{"mainCamera", "VirtualCamera"},
            {"_agent", "Slime/Guide"},
            {"_canvas", "Canvas"},
            {"_cameraTarget", "CameraTarget"},
            {"shakeMagnitude", 2.0},
            {"_distanceFromObject", {0, 8, -2.5}}}}}}}},
  });
  for (auto& [key, value] : cameraFields.items()) objects.back()["components"][0]["fields"][key] = value;
  for (const Json& o : extra) objects.push_back(o);
  return objects;
}

}  // namespace gloop::testing
