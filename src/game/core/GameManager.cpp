#include "game/core/GameManager.h"

#include <functional>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace gloop {
namespace {

// The first component named `typeName` on `object`; an empty entry when either is missing, as the
// designers' names are the only handles and a missing one is not an error here.
Ref<Component> FindEntry(GameObject* object, std::string_view typeName) {
  if (!object) return {};
  for (Component* c : object->GetComponents<Component>())
    if (c->TypeName() == typeName) return RefTo(c);
  return {};
}

// The engine activates a loaded scene object by object, so while GameManager is created the objects
// after it are not active yet and the engine's finds skip them. The designers mean every object of
// the scene that is switched on, so walk the switched-on tree instead.
GameObject* FindInScene(const GameObject& object, const std::function<bool(const GameObject&)>& match) {
  if (!object.ActiveSelf()) return nullptr;
  if (match(object)) return const_cast<GameObject*>(&object);
  for (GameObject* child : object.Children())
    if (GameObject* hit = FindInScene(*child, match)) return hit;
  return nullptr;
}

GameObject* FindInScene(Scene& scene, const std::function<bool(const GameObject&)>& match) {
  for (GameObject* root : scene.Roots())
    if (GameObject* hit = FindInScene(*root, match)) return hit;
  return nullptr;
}

GameObject* Named(Scene& scene, std::string_view name) {
  return FindInScene(scene, [&](const GameObject& o) { return o.Name() == name; });
}

GameObject* MainCamera(Scene& scene) {
  if (GameObject* tagged = FindInScene(scene, [](const GameObject& o) { return o.CompareTag("MainCamera"); }))
    return tagged;
  return Named(scene, "Main Camera");
}

}  // namespace

GameRegistry& GameManager::Registry(Engine& engine) { return engine.Service<GameRegistry>(); }

void GameManager::Awake() {
  Engine& run = engine();
  Scene& s = scene();
  GameRegistry& registry = Registry(run);
  GameRegistryHooks& hooks = run.Service<GameRegistryHooks>();
  registry.roomController = FindEntry(Named(s, "RoomController"), "RoomsController");
  registry.DoorController = FindEntry(Named(s, "DoorController"), "DoorController");
  if (hooks.InitExperienceSystem) hooks.InitExperienceSystem(run, registry);
  registry.EnemyXPPanelsHandler = FindEntry(Named(s, "EnemysInfo"), "EnemyPanelsXPHandler");
  registry.VignetteEffectPlayerHP = FindEntry(MainCamera(s), "VignetteEffectPlayerHP");
  if (hooks.InitNotificationController) hooks.InitNotificationController(run, registry);
}

void GameManager::Start() {
  Scene& s = scene();
  GameRegistryHooks& hooks = engine().Service<GameRegistryHooks>();
  for (const ObjectRef& ref : ShopFillerList)
    if (GameObject* filler = ref.Get(s); filler && hooks.InitShopFiller) hooks.InitShopFiller(*filler);
  if (GameObject* holder = QuestHolder.Get(s); holder && hooks.InitQuestHolder) hooks.InitQuestHolder(*holder);
  if (GameObject* ui = _UIInitializer.Get(s); ui && hooks.InitializeUI) hooks.InitializeUI(*ui);
}

}  // namespace gloop
