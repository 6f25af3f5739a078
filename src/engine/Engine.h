// The game loop and the subsystems one run of the game shares.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Callback.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Random.h"

namespace gloop {

// The subsystems are named here only: a file that uses one includes its header, so the many files
// that reach the engine for its clock or its shared objects do not compile all of them.
class AssetDatabase;
class AssetRegistry;
class ComponentRegistry;
class DelayedCalls;
class GameObject;
class Input;
class KeyValueStore;
class Localizer;
class NavigationSystem;
class PhysicsScene;
class RoutineScheduler;
class Scene;
class TemplateLibrary;
class TweenManager;

// 2026-01-01 00:00 UTC, where a virtual wall clock starts unless told otherwise.
inline DateTime DefaultStartUtc() {
  static const DateTime start = *DateTime::FromCivil(CivilTime{.year = 2026, .month = 1, .day = 1}, DateTimeKind::Utc);
  return start;
}

struct EngineDef {
  float fixedDeltaTime = 0.02f;
  // A long frame (a hitch, a breakpoint) is cut to this, so the fixed steps cannot spiral.
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = 60;
  uint64_t seed = 1;
  // Real wall-clock time for interactive runs; otherwise a virtual clock starting at `startUtc` in a
  // fixed zone, advanced by each frame's real delta.
  bool systemWallClock = false;
  DateTime startUtc = DefaultStartUtc();
  int utcOffsetMinutes = 0;
};

class Engine {
 public:
  explicit Engine(const EngineDef& def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& GetScene() { return *_scene; }
  Clock& Time() { return _clock; }
  const Clock& Time() const { return _clock; }
  RoutineScheduler& Routines() { return *_routines; }
  DelayedCalls& Delayed() { return *_delayed; }
  Input& GetInput() { return *_input; }
  Random& GetRandom() { return _random; }
  // The player's key-value settings store: in memory until the platform hands over the persistent one.
  KeyValueStore& Store() { return *_store; }
  void SetStore(KeyValueStore* store) { _store = store ? store : _memoryStore; }
  Localizer& Localization() { return *_localizer; }
  TweenManager& Tweens() { return *_tweens; }
  NavigationSystem& Navigation() { return *_navigation; }
  PhysicsScene& Physics() { return *_physics; }
  // Persistent data folder of this run (saves, settings, log); empty in tests that keep no files.
  const std::string& PersistentDataPath() const { return _persistentDataPath; }
  void SetPersistentDataPath(std::string path) { _persistentDataPath = std::move(path); }
  // Null in interactive runs, where the OS keeps the time.
  VirtualWallClock* VirtualClock() { return _virtualClock; }

  // One frame: starts, fixed steps (each: fixed updates, physics, fixed-step routines), frame
  // update, routines and delayed calls, value animations, late update, then destruction and a
  // pending scene change.
  void Frame(double realDeltaSeconds);
  // Runs frames of 1 / target frame rate until `seconds` of real time have passed.
  void RunFor(double seconds);

  bool Paused() const { return _paused; }
  // Pausing saves the settings store's writes.
  void SetPaused(bool paused);
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
  double FrameInterval() const { return _targetFrameRate > 0 ? 1.0 / _targetFrameRate : 1.0 / 60.0; }

  ComponentRegistry& ComponentTypes() { return *_componentTypes; }
  AssetRegistry& AssetTypes() { return *_assetTypes; }
  AssetDatabase& Assets() { return *_assets; }
  TemplateLibrary& Templates() { return *_templates; }

  // A new copy of a template, awake and enabled now (Start comes before its first step). Null when the
  // template is missing. `parent` may be null for a root object. (An object document is instantiated
  // by InstantiateDocument in engine/SceneBuilder.h.)
  GameObject* Instantiate(const TemplateRef& templateRef, GameObject* parent = nullptr);
  // A deep copy of a live object: its tree, new components with the same fields; references inside
  // the tree point into the copy.
  GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);
  // Replaces the scene by the scene file at `path`, at the end of this frame.
  void LoadSceneFile(const std::string& path);
  // Why the last scene file loaded could not be used (the scene is then empty); empty once one loads.
  const std::string& SceneLoadError() const { return _sceneLoadError; }

  // Replaces every object that is not persistent by what `build` creates, at the end of this frame.
  void RequestSceneLoad(Callback<void(Scene&)> build);
  bool SceneLoadPending() const { return bool(_pendingScene); }
  Event<> SceneLoaded;

  // Hooks that fire while the loop runs, for subsystems above the engine (the renderer, recorders).
  Event<> FixedStepDone;
  Event<> FrameDone;

  // One shared object of type T for this run, made on first use (with `T(Engine&)` when it has that
  // constructor) and destroyed with the engine, newest first. This is where the game keeps what it
  // shares class-wide, so every run, and every test, starts from fresh state.
  template <class T>
  T& Service() {
    if (ServiceBase* found = FindServiceEntry(ServiceKey<T>())) return static_cast<ServiceHolder<T>&>(*found).value;
    ServiceHolder<T>* holder;
    if constexpr (std::is_constructible_v<T, Engine&>)
      holder = new ServiceHolder<T>(*this);
    else
      holder = new ServiceHolder<T>();
    AddServiceEntry(ServiceKey<T>(), holder);
    return holder->value;
  }
  template <class T>
  T* FindService() {
    ServiceBase* found = FindServiceEntry(ServiceKey<T>());
    return found ? &static_cast<ServiceHolder<T>&>(*found).value : nullptr;
  }

  // The scene tells the engine so that subsystems drop what belonged to the object.
  void OnObjectDestroyed(GameObject& object);

 private:
  struct Parts;
  struct ServiceBase {
    virtual ~ServiceBase() = default;
  };
  template <class T>
  struct ServiceHolder : ServiceBase {
    template <class... A>
    explicit ServiceHolder(A&&... args) : value(std::forward<A>(args)...) {}
    T value;
  };
  // One address per service type, the same in every file.
  template <class T>
  static const void* ServiceKey() {
    static const char key = 0;
    return &key;
  }
  ServiceBase* FindServiceEntry(const void* key) const;
  // Takes ownership; services are destroyed newest first.
  void AddServiceEntry(const void* key, ServiceBase* service);
  void FixedStep();
  void ApplySceneLoad();

  // Owns the subsystems below; the pointers are there so reaching one needs no call.
  Parts* _parts;
  ComponentRegistry* _componentTypes;
  AssetRegistry* _assetTypes;
  AssetDatabase* _assets;
  TemplateLibrary* _templates;
  VirtualWallClock* _virtualClock = nullptr;
  Clock _clock;
  Random _random;
  KeyValueStore* _memoryStore;
  KeyValueStore* _store;
  Localizer* _localizer;
  TweenManager* _tweens;
  std::string _persistentDataPath;
  RoutineScheduler* _routines;
  DelayedCalls* _delayed;
  Input* _input;
  Scene* _scene;
  NavigationSystem* _navigation;
  PhysicsScene* _physics;
  Callback<void(Scene&)> _pendingScene;
  std::string _sceneLoadError;
  double _accumulator = 0.0;
  float _maximumDeltaTime;
  int _targetFrameRate;
  bool _paused = false;
};

}  // namespace gloop
