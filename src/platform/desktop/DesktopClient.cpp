#include "platform/desktop/DesktopClient.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioOutput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/InputMapper.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlControllers.h"
#include "platform/headless/InputScript.h"
#include "render/GameRenderer.h"
#include "services/OutsideServices.h"

namespace gloop {

namespace {

std::string KeyName(SDL_Keycode key) {
  // SDL names letters in capitals and the rest in words ("Left", "Space", "F5"), as the game does.
  const char* name = SDL_GetKeyName(key);
  return name ? name : "";
}

// Every top-level canvas covers the window; nothing on a desktop hides part of it.
void FitCanvases(Scene& scene, const ScreenMapping& screen) {
  glm::vec2 size = screen.CanvasSize();
  for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
    canvas->SetSize(size);
    canvas->SetSafeArea(UiRect{glm::vec2(0.0f), size});
  }
}

}  // namespace

struct DesktopClient::Impl {
  Engine* engine = nullptr;
  std::unique_ptr<DesktopWindow> window;
  GameRenderer renderer;
  bool rendererReady = false;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<SdlControllers> controllers;
  InputMapper input;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to our pointer numbers (mouse is 0)
  std::string screenshot;
  bool quit = false;
  uint64_t framesDrawn = 0;
  int pacedFrameRate = 0;

  explicit Impl(const InputMapperDef& def) : input(def) {}

  int Finger(SDL_FingerID id) {
    auto it = fingers.find(id);
    if (it != fingers.end()) return it->second;
    int next = 1;
    for (auto& [_, n] : fingers) next = std::max(next, n + 1);
    return fingers[id] = next;
  }

  glm::vec2 TouchPoint(float x, float y) const {
    glm::vec2 size = window->WindowSize();
    return {x * size.x, y * size.y};
  }

  void Handle(const SDL_Event& e) {
    Scene& scene = engine->GetScene();
    Input& in = engine->GetInput();
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll(in);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
        break;
      case SDL_KEYDOWN: {
        SDL_Keycode key = e.key.keysym.sym;
        bool alt = e.key.keysym.mod & KMOD_ALT;
        if (key == SDLK_F11 || (alt && key == SDLK_RETURN)) {
          if (!e.key.repeat) window->ToggleFullscreen();
          break;
        }
        if (key == SDLK_ESCAPE && window->Fullscreen()) {
          window->SetFullscreen(false);
          break;
        }
        if (!e.key.repeat) input.KeyDown(KeyName(key), in);
        break;
      }
      case SDL_KEYUP: input.KeyUp(KeyName(e.key.keysym.sym), in); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerDown(0, {float(e.button.x), float(e.button.y)}, scene, in);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(0, {float(e.motion.x), float(e.motion.y)}, scene, in);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(0, {float(e.button.x), float(e.button.y)}, scene, in);
        break;
      case SDL_MOUSEWHEEL: {
        glm::ivec2 mouse;
        SDL_GetMouseState(&mouse.x, &mouse.y);
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.Wheel(glm::vec2(mouse), glm::vec2(-e.wheel.preciseX, e.wheel.preciseY) * flip, scene);
        break;
      }
      case SDL_FINGERDOWN: input.PointerDown(Finger(e.tfinger.fingerId), TouchPoint(e.tfinger.x, e.tfinger.y), scene, in); break;
      case SDL_FINGERMOTION: input.PointerMove(Finger(e.tfinger.fingerId), TouchPoint(e.tfinger.x, e.tfinger.y), scene, in); break;
      case SDL_FINGERUP:
        input.PointerUp(Finger(e.tfinger.fingerId), TouchPoint(e.tfinger.x, e.tfinger.y), scene, in);
        fingers.erase(e.tfinger.fingerId);
        break;
      case SDL_CONTROLLERDEVICEADDED: controllers->Added(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED:
        controllers->Removed(e.cdevice.which);
        if (!controllers->Any()) input.ControllerStick(glm::vec2(0.0f));
        break;
      case SDL_CONTROLLERAXISMOTION: {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which);
        if (!pad) break;
        auto axis = [&](SDL_GameControllerAxis a) { return float(SDL_GameControllerGetAxis(pad, a)) / 32767.0f; };
        // SDL's stick y grows downwards; the game's joystick pushes forward with +1.
        input.ControllerStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
        if (name) input.ControllerButton(name, e.type == SDL_CONTROLLERBUTTONDOWN, in);
        break;
      }
      default: break;
    }
  }

  // The frame-rate setting: wait for the screen's refresh when it caps at least as high as the
  // setting, otherwise pace by sleeping so the low cap really holds.
  void FollowFrameRate() {
    int target = engine->TargetFrameRate();
    if (target == pacedFrameRate || window->Offscreen()) return;
    pacedFrameRate = target;
    SDL_DisplayMode mode;
    int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    window->SetVSync(target >= refresh);
  }

  void Draw() {
    // The software rasteriser compiles each new shader and state on first use and keeps a few
    // bytes of it for good; those are the driver's, not the game's.
    DriverSetupScope driver;
    glm::ivec2 size = window->DrawableSize();
    renderer.Render(engine->GetScene(), size.x, size.y);
    ++framesDrawn;
  }
};

DesktopClient::DesktopClient() = default;

DesktopClient::~DesktopClient() {
  if (!_impl) return;
  // The haptics keep a device that talks to our controllers: take it back before they close.
  if (_impl->engine && _impl->controllers) _impl->engine->Service<OutsideServices>().GetHaptics().SetDevice(nullptr);
  if (_impl->rendererReady) _impl->renderer.Shutdown();
}

bool DesktopClient::Open(Engine& engine, const RunOptions& options, std::string* error) {
  _impl = std::make_unique<Impl>(InputMapperDef{.devKeys = options.dev});
  Impl& c = *_impl;
  c.engine = &engine;
  c.screenshot = options.screenshot;
  DesktopWindowDef def;
  def.offscreen = !options.screenshot.empty();
  if (options.width > 0 && options.height > 0) def.size = {options.width, options.height};
  c.window = DesktopWindow::Open(def, error);
  if (!c.window) {
    if (!def.offscreen && error) *error += " (no display? --headless plays without one, --screenshot draws offscreen)";
    return false;
  }
  Log::Info("Window " + std::to_string(def.size.x) + "x" + std::to_string(def.size.y) +
            (def.offscreen ? " offscreen" : "") + " on " + c.window->RendererName());
  {
    DriverSetupScope driver;
    if (!c.renderer.Init(error)) return false;
  }
  c.rendererReady = true;
  c.input.SetWindowSize(glm::vec2(c.window->WindowSize()));

  // The clips are known in every run (InstallDesktopServices); only a window plays them aloud.
  AudioOutput& output = engine.Service<AudioOutput>();
  if (!def.offscreen) {
    std::string audioError;
    c.audio = SdlAudio::Open(&audioError);
    if (c.audio) {
      Log::Info("Sound on " + c.audio->DriverName() + " at " + std::to_string(c.audio->Mixer().SampleRate()) + " Hz");
      VoiceMixer* mixer = &c.audio->Mixer();
      output.makeBackend = [mixer] { return Owned<AudioBackend>(mixer->MakeBackend().release()); };
    } else {
      Log::Warning("The game plays without sound: " + audioError);
    }
    c.controllers = std::make_unique<SdlControllers>();
    Haptics& haptics = engine.Service<OutsideServices>().GetHaptics();
    // A controller found through the input layer keeps its rumble; otherwise SDL's reaches it.
    if (!haptics.HasDevice()) haptics.SetDevice(c.controllers->MakeRumble());
  }
  return true;
}

void DesktopClient::Run(Engine& engine, const RunOptions& options, InputScript& script, const std::atomic<bool>& stop) {
  Impl& c = *_impl;
  auto press = [&engine](const std::string& path) { return PressByPath(engine.GetScene(), path); };
  const bool offscreen = c.window->Offscreen();
  // A screenshot without --seconds shows the game a few seconds in, past the boot's loading.
  const double seconds = options.seconds > 0 ? options.seconds : (offscreen ? 3.0 : 0.0);
  auto last = std::chrono::steady_clock::now();
  const auto start = last;
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // A scene that cannot load ends the run (the runner reports it).
  while (!stop && !c.quit && engine.SceneLoadError().empty()) {
    if (offscreen ? engine.Time().UnscaledTime() >= seconds - 1e-9 : (seconds > 0 && elapsed() >= seconds)) break;
    SDL_Event e;
    while (SDL_PollEvent(&e)) c.Handle(e);
    c.input.SetWindowSize(glm::vec2(c.window->WindowSize()));
    FitCanvases(engine.GetScene(), c.input.Screen());
    c.input.Apply(engine.GetInput());
    script.Feed(engine.Time().UnscaledTime(), engine.GetInput(), press);
    c.input.ShowScriptedStick(engine.GetScene(), engine.GetInput());
    c.FollowFrameRate();
    if (offscreen) {
      engine.Frame(engine.FrameInterval());
      continue;
    }
    auto now = std::chrono::steady_clock::now();
    engine.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    c.Draw();
    c.window->Present();
    std::this_thread::sleep_until(now + std::chrono::duration<double>(engine.FrameInterval()));
  }
  // The picture of a screenshot is the last frame the game stepped, drawn once.
  if (offscreen) {
    FitCanvases(engine.GetScene(), c.input.Screen());
    c.Draw();
  }
}

bool DesktopClient::Finish(Engine&, std::string* error) {
  if (!_impl || _impl->screenshot.empty()) return true;
  glm::ivec2 size;
  std::vector<uint8_t> pixels = _impl->window->ReadPixels(&size);
  if (pixels.empty()) {
    if (error) *error = "the picture could not be read back";
    return false;
  }
  if (!WritePng(_impl->screenshot, size, pixels, error)) return false;
  Log::Info("Screenshot " + std::to_string(size.x) + "x" + std::to_string(size.y) + " written to '" + _impl->screenshot + "'");
  return true;
}

uint64_t DesktopClient::FramesDrawn() const { return _impl ? _impl->framesDrawn : 0; }

}  // namespace gloop
