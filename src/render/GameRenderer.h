// Draws a scene with OpenGL ES 3.0 (the subset WebGL 2 also has): the world through the main
// camera, then the UI of every canvas on top. Needs a current GL ES 3.0 context; every GL call of
// the game lives under src/render.
#pragma once

#include <memory>
#include <string>

namespace gloop {

class Scene;

// What the last frame cost the GPU side: draw calls issued and triangles sent.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

class GameRenderer {
 public:
  GameRenderer();
  ~GameRenderer();
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  // Compiles the shaders and builds the meshes; false with a message on failure (no context, a
  // driver without GL ES 3.0, a shader the driver refuses, the font missing).
  bool Init(std::string* error);
  // The 3D pass, then the UI pass of the scene's canvases, into the current framebuffer.
  void Render(Scene& scene, int widthPx, int heightPx);
  const RenderStats& Stats() const;
  // Frees every GL object; the context must still be current. Safe to call twice.
  void Shutdown();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace gloop
