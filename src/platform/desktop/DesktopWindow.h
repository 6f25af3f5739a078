// The game's window with its GL ES 3.0 context: on the screen, or offscreen for screenshots and tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;

namespace gloop {

struct DesktopWindowDef {
  // Offscreen needs no display: SDL's offscreen video driver with EGL on the software renderer.
  bool offscreen = false;
  glm::ivec2 size{540, 960};  // a phone held upright, at half its pixels
  bool fullscreen = false;
  std::string title = "Gloop";
};

class DesktopWindow {
 public:
  // Null with a message in `error` when no window or no GL ES 3.0 context can be made.
  static std::unique_ptr<DesktopWindow> Open(const DesktopWindowDef& def, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Size in pixels of what the context draws into (larger than the window on a high-density screen).
  glm::ivec2 DrawableSize() const;
  // Window size in the units mouse and touch events use.
  glm::ivec2 WindowSize() const;
  bool Offscreen() const { return _offscreen; }
  bool Fullscreen() const { return _fullscreen; }
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
  // Waits for the screen's refresh when on; the loop paces the frame rate itself otherwise.
  void SetVSync(bool on);
  void Present();

  // The drawn picture, RGBA, top row first. Empty when the context could not be read.
  std::vector<uint8_t> ReadPixels(glm::ivec2* size) const;
  // The GL renderer's name, e.g. the software rasteriser's, for the log.
  std::string RendererName() const;
  uint32_t Id() const;

 private:
  DesktopWindow() = default;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _offscreen = false;
  bool _fullscreen = false;
};

// The GL driver keeps a few bytes of its start-up for the whole process (Mesa's EGL does), which
// the leak checker of sanitizer builds would report as ours; while this lives on a thread, what
// that thread allocates is not checked. Only around driver work: window, context, shaders, drawing.
class DriverSetupScope {
 public:
  DriverSetupScope();
  ~DriverSetupScope();
  DriverSetupScope(const DriverSetupScope&) = delete;
  DriverSetupScope& operator=(const DriverSetupScope&) = delete;
};

// Writes RGBA pixels (top row first) as a PNG file, replacing it whole or not at all.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba, std::string* error);

}  // namespace gloop
