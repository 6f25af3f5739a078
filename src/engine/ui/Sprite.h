// A picture of the interface as a data asset. The game ships no image files: the renderer draws
// each picture by code from its id ("Sprite Currency/Brain"), so the asset only gives it a name
// that images and the resources can point at.
#pragma once

#include "engine/Assets.h"

namespace gloop {

class Sprite : public Asset {
  GLOOP_ASSET(Sprite)
};

}  // namespace gloop
