/*
 * Makes a window with a GL ES context through SDL, on the screen or offscreen, and gets the drawn
 * picture out as a PNG. Open settles the video driver, sets the GL attributes, then makes window
 * and context; on failure it returns null and what was already made is torn down. The context is
 * made current on the thread that calls Open, and ReadPixels, RendererName and SetVSync work on
 * whichever context is current. ReadPixels returns rows in the order WritePng expects.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>

#include "engine/Files.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace gloop {

namespace {

// SDL picks its video driver when video starts; the offscreen one must be asked for by name.
bool StartVideo(bool offscreen, std::string* error) {
  // SDL runs one video driver for the whole process, so an offscreen window and one on the screen
  // cannot be open together. An unknown driver counts as not offscreen.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* current = SDL_GetCurrentVideoDriver();
    bool isOffscreen = current && std::strcmp(current, "offscreen") == 0;
    if (isOffscreen == offscreen) {
      SDL_InitSubSystem(SDL_INIT_VIDEO);  // counted, so every window's close balances its open
      return true;
    }
    if (error) *error = "video already runs on another driver";
    return false;
  }
  // On the screen the player's SDL_VIDEODRIVER still decides (x11, wayland, ...).
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start video") + (offscreen ? " (offscreen)" : "") + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace

// Disable and enable pairs may nest, so the scope inside Open also works under a caller's own.
// Without __SANITIZE_ADDRESS__ both bodies are empty.
DriverSetupScope::DriverSetupScope() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
}

DriverSetupScope::~DriverSetupScope() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const DesktopWindowDef& def, std::string* error) {
  if (def.size.x < 1 || def.size.y < 1 || def.size.x > 16384 || def.size.y > 16384) {
    if (error) *error = "window size must be 1..16384 pixels each way";
    return nullptr;
  }
  // Declared before the window pointer and so destroyed after it: when a later step fails, the
  // teardown still runs inside this scope.
  DriverSetupScope driver;
  if (!StartVideo(def.offscreen, error)) return nullptr;
  // The same subset of GL the phone's browser has (WebGL 2 is GL ES 3.0).
  SDL_GL_ResetAttributes();
  // SDL reads these when it creates the window and the context, so they must be set before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  // Made only after StartVideo succeeded, because the destructor gives back one video start
  // unconditionally.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  // From here on the destructor balances the video start, whatever fails next.
  w->_offscreen = def.offscreen;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!def.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  w->_window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.size.x,
                                def.size.y, flags);
  if (!w->_window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (!w->_context) {
    if (error) *error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->_window, w->_context);
  if (def.fullscreen) w->SetFullscreen(true);
  return w;
}

// Also runs on a half-built window from Open, hence the null checks. The context goes before the
// window it draws into, and video stops last.
DesktopWindow::~DesktopWindow() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 DesktopWindow::DrawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
  return size;
}

glm::ivec2 DesktopWindow::WindowSize() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(_window, &size.x, &size.y);
  return size;
}

void DesktopWindow::SetFullscreen(bool on) {
  // _fullscreen changes only when SDL accepts the switch, so ToggleFullscreen starts from the last
  // mode that took effect.
  if (_offscreen) return;
  // Desktop fullscreen keeps the screen's mode: no flicker, and the drawable is the whole screen.
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _fullscreen = on;
}

void DesktopWindow::SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void DesktopWindow::Present() { SDL_GL_SwapWindow(_window); }

// With the default framebuffer bound this reads the back buffer, so call it before Present: after
// a swap that buffer's content is undefined.
std::vector<uint8_t> DesktopWindow::ReadPixels(glm::ivec2* outSize) const {
  glm::ivec2 size = DrawableSize();
  if (outSize) *outSize = size;
  if (size.x <= 0 || size.y <= 0) return {};
  std::vector<uint8_t> pixels(size_t(size.x) * size.y * 4);
  // Alignment 1 leaves no gaps between rows, which the row arithmetic below relies on; at 8, a row
  // of 3 pixels (12 bytes) would take 16. The setting stays in the context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) return {};
  // GL's rows go upwards from the bottom; a picture file's go downwards from the top.
  const size_t row = size_t(size.x) * 4;
  std::vector<uint8_t> flipped(pixels.size());
  // With 3 rows, output row 0 copies source row 2, row 1 copies row 1 and row 2 copies row 0.
  for (int y = 0; y < size.y; ++y)
    std::memcpy(flipped.data() + size_t(y) * row, pixels.data() + size_t(size.y - 1 - y) * row, row);
  return flipped;
}

std::string DesktopWindow::RendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  const GLubyte* version = glGetString(GL_VERSION);
  return std::string(name ? reinterpret_cast<const char*>(name) : "?") + ", " +
         (version ? reinterpret_cast<const char*>(version) : "?");
}

uint32_t DesktopWindow::Id() const { return SDL_GetWindowID(_window); }

// The buffer must match the size exactly: 540 x 960 needs 2,073,600 bytes. The empty result of a
// failed ReadPixels is therefore refused here, even when its size is valid.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba, std::string* error) {
  if (size.x <= 0 || size.y <= 0 || rgba.size() != size_t(size.x) * size.y * 4) {
    if (error) *error = "no picture to write";
    return false;
  }
  std::string bytes;
  // Captures nothing, so it converts to the plain function pointer stb wants; the string travels
  // through the context argument.
  auto append = [](void* context, void* data, int length) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(length));
  };
  if (!stbi_write_png_to_func(append, &bytes, size.x, size.y, 4, rgba.data(), size.x * 4)) {
    if (error) *error = "the PNG encoder failed";
    return false;
  }
  return WriteFileAtomic(path, bytes, error);
}

}  // namespace gloop
