#include "engine/Engine.h"

#include <algorithm>

#include "engine/EngineTypes.h"
#include "engine/WorldTap.h"
#include "engine/FieldsJson.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/tween/ObjectTweens.h"

namespace gloop {

Engine::Engine(const EngineDef& def)
    : _random(def.seed),
      _tweens(static_cast<uint32_t>(def.seed ^ (def.seed >> 32))),
      _scene(std::make_unique<Scene>(*this)),
      _maximumDeltaTime(def.maximumDeltaTime),
      _targetFrameRate(def.targetFrameRate) {
  if (def.systemWallClock) {
    _wallClock = std::make_unique<SystemWallClock>();
  } else {
    auto virtualClock = std::make_unique<VirtualWallClock>(def.startUtc, FixedTimeZone(def.utcOffsetMinutes));
    _virtualClock = virtualClock.get();
    _wallClock = std::move(virtualClock);
  }
  _clock._wall = _wallClock.get();
  _navigation = std::make_unique<NavigationSystem>(*_scene);
  _physics = std::make_unique<PhysicsScene>(*_scene);
  RegisterEngineTypes(_componentTypes);
  _assetTypes.Register<Sprite>();
  _clock._fixedDeltaTime = def.fixedDeltaTime;
}

Engine::~Engine() {
  _scene->DestroyAll();
  _routines.Clear();
  for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
}

void Engine::Frame(double realDeltaSeconds) {
  double real = std::clamp(realDeltaSeconds, 0.0, double(_maximumDeltaTime));
  double scaled = _paused ? 0.0 : real * _clock._timeScale;
  ++_clock._frameCount;
  _clock._realTime += real;
  if (_virtualClock) _virtualClock->AdvanceSeconds(real);
  _clock._unscaledDeltaTime = float(real);
  _clock._deltaTime = float(scaled);

  RoutineClock& rc = _routines.Clock();
  rc.frame = _clock._frameCount;
  rc.realTime = _clock._realTime;

  _scene->RunStarts();
  // The player's taps reach buttons before anything steps; one on no part of the interface reaches
  // the world under it.
  for (glm::vec2 tap : _input.Taps()) {
    if (IsPointerOverUi(*_scene, tap))
      TapUi(*_scene, tap);
    else
      TapWorld(*_scene, tap);
  }

  // The fixed steps catch up with the game time this frame will reach.
  _accumulator += scaled;
  const double step = _clock._fixedDeltaTime;
  while (_accumulator >= step - 1e-9) {
    _accumulator -= step;
    FixedStep();
  }

  _clock._gameTime += scaled;
  rc.gameTime = _clock._gameTime;
  _scene->RunStarts();  // what a fixed step created starts before its first frame update
  _scene->RunUpdate();
  _navigation->Update(float(scaled));
  _routines.ResumeFramePhase();
  _delayed.Run(_clock._gameTime, [this](ComponentId owner) { return _scene->Resolve(owner) != nullptr; });
  _tweens.Update(float(scaled), float(real));
  _scene->RunLateUpdate();
  FrameDone.Raise();

  _input.EndFrame();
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
  _routines.Clock().gameTime = _clock._fixedTime;
  _scene->RunFixedUpdate();
  _physics->Step(_clock._fixedDeltaTime);
  FixedStepDone.Raise();
  _routines.Clock().fixedStep = _clock._fixedStepCount;
  _routines.ResumeFixedPhase();
  _clock._inFixedStep = false;
}

void Engine::RunFor(double seconds) {
  const double dt = FrameInterval();
  // Count frames instead of summing deltas, so the number of frames is exact.
  auto frames = static_cast<uint64_t>(seconds / dt + 1e-9);
  for (uint64_t i = 0; i < frames; ++i) Frame(dt);
}

void Engine::RequestSceneLoad(std::function<void(Scene&)> build) { _pendingScene = std::move(build); }

void Engine::ApplySceneLoad() {
  auto build = std::move(_pendingScene);
  _pendingScene = nullptr;
  _scene->DestroyAllTransient();
  _scene->BeginBuild();
  build(*_scene);
  _scene->EndBuild();
  SceneLoaded.Raise();
}

GameObject* Engine::Instantiate(const Json& objectDocument, GameObject* parent, const std::string& source) {
  _scene->BeginBuild();
  SceneBuilder builder(*_scene, _componentTypes, &_assets, &_templates);
  GameObject* root = builder.BuildObject(objectDocument, parent, source);
  builder.LoadFields();
  _scene->EndBuild();
  return root;
}

GameObject* Engine::Instantiate(const TemplateRef& templateRef, GameObject* parent) {
  const Json* doc = _templates.Get(templateRef.path);
  return doc ? Instantiate(*doc, parent, templateRef.path) : nullptr;
}

GameObject* Engine::Instantiate(GameObject& original, GameObject* parent) {
  Json doc = SceneBuilder::DumpObject(original, nullptr);
  return Instantiate(doc, parent, original.Path());
}

void Engine::LoadSceneFile(const std::string& path) {
  RequestSceneLoad([this, path](Scene& scene) {
    std::string error;
    Json doc = ReadJsonFile(path, &error);
    SceneBuilder builder(scene, _componentTypes, &_assets, &_templates);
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

void Engine::OnObjectDestroyed(GameObject& object) { _tweens.KillOwner(TweenOwnerKey(object.Id())); }

}  // namespace gloop
