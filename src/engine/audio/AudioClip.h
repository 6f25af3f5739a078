// A sound the game can play, known by its id; the backend owns the samples, the model only its length.
#pragma once

#include <string>

namespace gloop {

struct AudioClip {
  std::string id;
  float length = 0.0f;  // seconds
};

}  // namespace gloop
