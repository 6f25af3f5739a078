// GameManager's class-wide entries: the run's long-lived objects and the scene's key components.
#pragma once

#include "engine/Fields.h"
#include "engine/Handle.h"
#include "engine/Owned.h"

namespace gloop {

class Cargo;
class Component;
class Engine;
class GameObject;
class InventoryData;
class NotificationController;
class PlayerExperience;
class GameRegistry;

// What later subsystems plug into the registry, registered with their types before the run first
// touches the registry (engine.Service<GameRegistryHooks>()). An empty hook is a step skipped. The
// two Make hooks run while the registry is being made, so they must not touch it.
struct GameRegistryHooks {
  // Class initialisation, in the order inventory, experience system, notification controller, cargo;
  // the resources subsystem makes the first and the last, and the cargo fills the inventory it is given.
  OwnedDeclared<InventoryData> (*MakeInventory)(Engine&) = nullptr;
  OwnedDeclared<Cargo> (*MakeCargo)(Engine&, InventoryData&) = nullptr;
  OwnedDeclared<PlayerExperience> (*MakeExperienceSystem)(Engine&) = nullptr;
  OwnedDeclared<NotificationController> (*MakeNotificationController)(Engine&) = nullptr;
  // GameManager's creation: give the experience system the first "LevelUpgrade" line of the "Player"
  // assets and call its Init (steps 3 and 4); call the notification controller's Init (step 7).
  void (*InitExperienceSystem)(Engine&, GameRegistry&) = nullptr;
  void (*InitNotificationController)(Engine&, GameRegistry&) = nullptr;
  // Scene start, each given the object the scene names: a shop filler's Init, the quest holder's
  // Init, the UI initialiser's Initialize.
  void (*InitShopFiller)(GameObject&) = nullptr;
  void (*InitQuestHolder)(GameObject&) = nullptr;
  void (*InitializeUI)(GameObject&) = nullptr;
};

// A per-run engine service, made on the first touch (GameManager::Registry), so each run and each
// test starts fresh. The four run objects are created in the order inventory, experience system,
// notification controller, cargo, and nothing replaces them. Scene entries are found by the
// designers' object names and component type names, so they stay empty until those types exist.
class GameRegistry {
 public:
  explicit GameRegistry(Engine& engine);
  ~GameRegistry();
  GameRegistry(const GameRegistry&) = delete;
  GameRegistry& operator=(const GameRegistry&) = delete;

  // Declared in the class-initialisation order. Each stays null until the subsystem that builds it
  // registers its hook.
  OwnedDeclared<InventoryData> PlayerInventoryData;
  OwnedDeclared<PlayerExperience> ExperienceSystem;
  OwnedDeclared<NotificationController> notificationController;
  OwnedDeclared<Cargo> PlayerCargo;

  Ref<Component> roomController;          // "RoomsController" on "RoomController"
  Ref<Component> DoorController;          // "DoorController" on "DoorController"
  Ref<Component> EnemyXPPanelsHandler;    // "EnemyPanelsXPHandler" on "EnemysInfo"
  Ref<Component> VignetteEffectPlayerHP;  // "VignetteEffectPlayerHP" on the main camera
  // Filled by the slime when its components are created.
  ObjectRef PlayerReference;
  Ref<Component> SlimePlayerController;
};

}  // namespace gloop
