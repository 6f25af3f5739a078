/*
 * Owns the running game's parts and drives them frame by frame. Frame advances the clocks, hands
 * on the taps, runs the fixed steps that the scaled time has filled, then the per-frame phases,
 * and finally flushes destroyed objects and saves settings. A scene load is only noted when asked
 * for and applied after all that, so the old scene finishes its frame. Objects are instantiated
 * from JSON documents, taken from a template or dumped from a living object.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/DelayedCalls.h"
#include "engine/EngineTypes.h"
#include "engine/FieldsJson.h"
#include "engine/Input.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/WorldTap.h"
#include "engine/localization/Localizer.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace gloop {

// Declared in the order they are made; they go in the reverse order.
struct Engine::Parts {
  // Folds the upper half of the seed into the lower, so seeds that differ only in their upper 32
  // bits still give different tween seeds.
  explicit Parts(uint64_t seed) : tweens(static_cast<uint32_t>(seed ^ (seed >> 32))) {}

  ComponentRegistry componentTypes;
  AssetRegistry assetTypes;
  // Built from assetTypes, so it must stay declared after it.
  AssetDatabase assets{assetTypes};
  TemplateLibrary templates;
  std::unique_ptr<WallClock> wallClock;
  MemoryKeyValueStore memoryStore;
  Localizer localizer;
  TweenManager tweens;
  RoutineScheduler routines;
  DelayedCalls delayed;
  Input input;
  std::unordered_map<const void*, std::unique_ptr<ServiceBase>> services;
  // The map has no order of its own; this list keeps the order of adding, so the destructor can
  // undo it backwards.
  std::vector<const void*> serviceOrder;
  std::unique_ptr<Scene> scene;
  // Navigation and physics are constructed on the scene, so they stand after it here and are
  // destroyed before it.
  std::unique_ptr<NavigationSystem> navigation;
  std::unique_ptr<PhysicsScene> physics;
};

Engine::Engine(const EngineDef& def)
    : _parts(new Parts(def.seed)),
      _componentTypes(&_parts->componentTypes),
      _assetTypes(&_parts->assetTypes),
      _assets(&_parts->assets),
      _templates(&_parts->templates),
      _random(def.seed),
      _memoryStore(&_parts->memoryStore),
      _store(_memoryStore),
      _localizer(&_parts->localizer),
      _tweens(&_parts->tweens),
      _routines(&_parts->routines),
      _delayed(&_parts->delayed),
      _input(&_parts->input),
      _maximumDeltaTime(def.maximumDeltaTime),
      _targetFrameRate(def.targetFrameRate) {
  _parts->scene = std::make_unique<Scene>(*this);
  _scene = _parts->scene.get();
  if (def.systemWallClock) {
    _parts->wallClock = std::make_unique<SystemWallClock>();
  } else {
    auto virtualClock = std::make_unique<VirtualWallClock>(def.startUtc, FixedTimeZone(def.utcOffsetMinutes));
    // The plain pointer is taken before ownership moves away; it stays null with the system clock,
    // and Frame then has nothing to advance.
    _virtualClock = virtualClock.get();
    _parts->wallClock = std::move(virtualClock);
  }
  _clock._wall = _parts->wallClock.get();
  _parts->navigation = std::make_unique<NavigationSystem>(*_scene);
  _navigation = _parts->navigation.get();
  _parts->physics = std::make_unique<PhysicsScene>(*_scene);
  _physics = _parts->physics.get();
  RegisterEngineTypes(*_componentTypes);
  _assetTypes->Register<Sprite>();
  _clock._fixedDeltaTime = def.fixedDeltaTime;
}

Engine::~Engine() {
  // Objects go first, while services, tweens and the other parts still exist for their last calls.
  // Services then go newest first, so one added later can still use an earlier one while it is
  // destroyed.
  _scene->DestroyAll();
  _routines->Clear();
  for (auto it = _parts->serviceOrder.rbegin(); it != _parts->serviceOrder.rend(); ++it) _parts->services.erase(*it);
  _pendingScene = nullptr;
  delete _parts;
}

Engine::ServiceBase* Engine::FindServiceEntry(const void* key) const {
  auto it = _parts->services.find(key);
  return it == _parts->services.end() ? nullptr : it->second.get();
}

void Engine::AddServiceEntry(const void* key, ServiceBase* service) {
  _parts->serviceOrder.push_back(key);
  _parts->services.emplace(key, std::unique_ptr<ServiceBase>(service));
}

void Engine::Frame(double realDeltaSeconds) {
  // A long stall counts as _maximumDeltaTime at most, which bounds the number of fixed steps to
  // catch up; a negative delta counts as zero.
  double real = std::clamp(realDeltaSeconds, 0.0, double(_maximumDeltaTime));
  // Pausing stops only the scaled time. Real time moves on and the phases below still run, with a
  // delta of zero.
  double scaled = _paused ? 0.0 : real * _clock._timeScale;
  ++_clock._frameCount;
  _clock._realTime += real;
  if (_virtualClock) _virtualClock->AdvanceSeconds(real);
  _clock._unscaledDeltaTime = float(real);
  _clock._deltaTime = float(scaled);

  RoutineClock& rc = _routines->Clock();
  rc.frame = _clock._frameCount;
  rc.realTime = _clock._realTime;

  _scene->RunStarts();
  // The player's taps reach buttons before anything steps; one on no part of the interface reaches
  // the world under it.
  for (glm::vec2 tap : _input->Taps()) {
    if (IsPointerOverUi(*_scene, tap))
      TapUi(*_scene, tap);
    else
      TapWorld(*_scene, tap);
  }

  // The fixed steps catch up with the game time this frame will reach.
  _accumulator += scaled;
  const double step = _clock._fixedDeltaTime;
  // What does not fill a step carries over. With steps of 0.02 and frames of 0.015, the first
  // frame runs none, the second one and leaves 0.01. The small tolerance keeps a sum that rounding
  // left just short of a step from waiting another frame.
  while (_accumulator >= step - 1e-9) {
    _accumulator -= step;
    FixedStep();
  }

  // Game time moves only after the fixed steps, which run on their own time. They also left the
  // routine clock at that time, so it is set to game time again before the frame phase resumes
  // routines.
  _clock._gameTime += scaled;
  rc.gameTime = _clock._gameTime;
  _scene->RunStarts();  // what a fixed step created starts before its first frame update
  _scene->RunUpdate();
  _navigation->Update(float(scaled));
  _routines->ResumeFramePhase();
  _delayed->Run(_clock._gameTime, [this](ComponentId owner) { return _scene->Resolve(owner) != nullptr; });
  // Runs ahead of the late updates, so these see the values tweened for this frame.
  _tweens->Update(float(scaled), float(real));
  _scene->RunLateUpdate();
  FrameDone.Raise();

  _input->EndFrame();
  _scene->FlushDestroyed();
  // The frame's settings writes reach the file together, once: a killed process loses this frame's
  // at most. A scene change saves again for what the old scene's last words and the new scene's
  // creation wrote.
  _store->Save();
  if (_pendingScene) {
    ApplySceneLoad();
    _store->Save();
  }
}

void Engine::SetPaused(bool paused) {
  _paused = paused;
  // A paused game may be closed by the system without another frame.
  if (paused) _store->Save();
}

void Engine::FixedStep() {
  _clock._inFixedStep = true;
  _clock._fixedTime += _clock._fixedDeltaTime;
  ++_clock._fixedStepCount;
  // Routines resumed in this step must measure time by the step, as Clock does while _inFixedStep
  // is set.
  _routines->Clock().gameTime = _clock._fixedTime;
  _scene->RunFixedUpdate();
  _physics->Step(_clock._fixedDeltaTime);
  FixedStepDone.Raise();
  _routines->Clock().fixedStep = _clock._fixedStepCount;
  _routines->ResumeFixedPhase();
  _clock._inFixedStep = false;
}

void Engine::RunFor(double seconds) {
  const double dt = FrameInterval();
  // Count frames instead of summing deltas, so the number of frames is exact.
  auto frames = static_cast<uint64_t>(seconds / dt + 1e-9);
  for (uint64_t i = 0; i < frames; ++i) Frame(dt);
}

// Only one request is kept: a second one before the frame ends replaces the first.
void Engine::RequestSceneLoad(Callback<void(Scene&)> build) { _pendingScene = std::move(build); }

void Engine::ApplySceneLoad() {
  // Moved out and cleared before the call, so a load requested while building stays pending and is
  // applied at the end of the next frame.
  auto build = std::move(_pendingScene);
  _pendingScene = nullptr;
  _scene->DestroyAllTransient();
  _scene->BeginBuild();
  build(*_scene);
  _scene->EndBuild();
  SceneLoaded.Raise();
}

GameObject* InstantiateDocument(Engine& engine, const Json& objectDocument, GameObject* parent, const std::string& source) {
  Scene& scene = engine.GetScene();
  scene.BeginBuild();
  SceneBuilder builder(scene, engine.ComponentTypes(), &engine.Assets(), &engine.Templates());
  GameObject* root = builder.BuildObject(objectDocument, parent, source);
  // Fields are filled once the whole tree has been built, and both steps stay between BeginBuild
  // and EndBuild.
  builder.LoadFields();
  scene.EndBuild();
  return root;
}

GameObject* Engine::Instantiate(const TemplateRef& templateRef, GameObject* parent) {
  const Json* doc = _templates->Get(templateRef.path);
  return doc ? InstantiateDocument(*this, *doc, parent, templateRef.path) : nullptr;
}

GameObject* Engine::Instantiate(GameObject& original, GameObject* parent) {
  // The copy is made through a dump, so state that the dump does not write is not carried over.
  Json doc = SceneBuilder::DumpObject(original, nullptr);
  return InstantiateDocument(*this, doc, parent, original.Path());
}

void Engine::LoadSceneFile(const std::string& path) {
  // The path is captured by value because the callback runs at the end of the frame, after this
  // call has returned. By then the old scene's transient objects are gone, so a file that fails to
  // load does not bring them back. SceneLoaded is raised in either case; _sceneLoadError tells the
  // two apart.
  RequestSceneLoad([this, path](Scene& scene) {
    std::string error;
    Json doc = ReadJsonFile(path, &error);
    SceneBuilder builder(scene, *_componentTypes, _assets, _templates);
    if (doc.is_discarded()) {
      _sceneLoadError = "scene file '" + path + "' " + error;
    } else if (!builder.BuildScene(doc, path)) {
      _sceneLoadError = "scene file '" + path + "' has no \"objects\" list";
    } else {
      _sceneLoadError.clear();
      builder.LoadFields();
    }
  });
}

// Tweens are keyed by the object's id, so this ends those owned by the object along with it.
void Engine::OnObjectDestroyed(GameObject& object) { _tweens->KillOwner(TweenOwnerKey(object.Id())); }

}  // namespace gloop
