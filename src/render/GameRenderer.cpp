#include "render/GameRenderer.h"

#include <GLES3/gl3.h>

#include "engine/Scene.h"

namespace gloop {

namespace {
// The sky behind the dioramas: a soft warm blue, so white coats and panels still stand out.
constexpr float kSky[4] = {0.62f, 0.80f, 0.93f, 1.0f};
}  // namespace

struct GameRenderer::Impl {
  RenderStats stats;
  bool ready = false;
};

GameRenderer::GameRenderer() : _impl(std::make_unique<Impl>()) {}
GameRenderer::~GameRenderer() = default;

bool GameRenderer::Init(std::string* error) {
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) {
    if (error) *error = "no current GL ES context";
    return false;
  }
  _impl->ready = true;
  return true;
}

void GameRenderer::Render(Scene& /*scene*/, int widthPx, int heightPx) {
  _impl->stats = {};
  glViewport(0, 0, widthPx, heightPx);
  glClearColor(kSky[0], kSky[1], kSky[2], kSky[3]);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

const RenderStats& GameRenderer::Stats() const { return _impl->stats; }

void GameRenderer::Shutdown() { _impl->ready = false; }

}  // namespace gloop
