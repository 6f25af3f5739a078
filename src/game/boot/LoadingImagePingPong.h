// The loading screen's restless picture: it shakes in place and its texture scrolls sideways.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class LoadingImagePingPong : public Component {
  GLOOP_COMPONENT(LoadingImagePingPong)
 public:
  static constexpr float kShakeSeconds = 100.0f;

  // Shakes its own position for 100 s: the authored strength and vibrato, randomness 90, no
  // snapping, no fade-out, full random jumps.
  void Start() override;
  // The texture rectangle moves one texture width per second.
  void Update() override;

  // (x, y, width, height) of the texture the picture shows; the renderer reads it when `img` is set.
  glm::vec4 UvRect() const { return _uvRect; }
  float Elapsed() const { return tm; }

  void VisitFields(FieldVisitor& v) override {
    v("strength", strength);
    v("vibrato", vibrato);
    v("img", img);
  }

  int32_t strength = 10;
  int32_t vibrato = 10;
  // Optional: the picture whose texture scrolls.
  ObjectRef img;

 private:
  float tm = 0.0f;
  glm::vec4 _uvRect{0.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace gloop
