// What the 3D pass draws this frame, gathered from the scene without touching GL: one list of
// instances per look kind (drawn with one instanced call each), the tentacle tubes as one mesh,
// the blob shadows and the camera. Kept apart from the GL code so the counts can be checked alone.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Handle.h"
#include "engine/render_model/Look.h"
#include "render/MeshBuilder.h"

namespace gloop {

class Scene;

// Per instance: where it stands, its three colours and how it moves.
struct LookInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f}, accent{1.0f}, detail{1.0f};
  // x: stride phase (radians), y: swing (0 standing .. 1 running), z: eyes closed 0..1,
  // w: mouth open 0..1 (jellies) or arms up 0..1 (people attacking) or flap phase (flyers)
  glm::vec4 motion{0.0f};
};

struct ViewSetup {
  glm::mat4 view{1.0f};        // world to GL eye space (looking down -z)
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  bool found = false;          // a camera was there; without one the pass draws only the sky
};

// Words or a picture on a shape (a door's level, a stall's sign), drawn by the UI pass over the
// world at the point they are pinned to.
struct WorldLabel {
  glm::vec3 at{0.0f};
  float height = 0.4f;  // metres the letters stand
  std::string text;
  glm::vec4 plate{1.0f}, ink{0.0f, 0.0f, 0.0f, 1.0f};
};

inline constexpr int kLookKindCount = int(LookKind::Icon) + 1;

struct WorldBatches {
  std::array<std::vector<LookInstance>, kLookKindCount> solid;     // lit, depth-written
  std::array<std::vector<LookInstance>, kLookKindCount> outlined;  // the same, for the outline hull
  std::vector<LookInstance> glows;    // rings and spirals: see-through, unlit, after the solids
  std::vector<LookKind> glowKinds;    // the kind of each glow
  std::vector<glm::vec4> shadows;     // x, z, radius, ground height
  std::vector<LookInstance> particles;  // round puffs, drawn with the icon bead
  std::vector<WorldLabel> labels;
  std::vector<glm::vec4> stars;       // a critical hit's star: x, y, z and its age 0..1
  MeshData tentacles;                 // world-space tubes, extra.w is the dissolve
  glm::vec4 tentacleColor{1.0f};
  ViewSetup camera;
  float vignette = 0.0f;
  glm::vec4 vignetteColor{0.0f};

  void Clear();
  int InstanceCount() const;
};

// Remembers what a frame needs from the frames before (strides, door slides, speeds).
class WorldGatherer {
 public:
  void Gather(Scene& scene, float aspect, double time, WorldBatches& out);

 private:
  struct Memory {
    glm::vec3 lastPosition{0.0f};
    float stride = 0.0f;
    float speed = 0.0f;
    float slide = 0.0f;  // doors: 0 shut .. 1 open
    float yaw = 0.0f;    // characters: the heading they last moved along
    bool seen = false;
  };
  std::unordered_map<uint64_t, Memory> _memory;
  std::unordered_map<uint64_t, double> _bursts;  // emitters: when their particles appeared
  double _lastTime = 0.0;
  bool _started = false;
};

}  // namespace gloop
