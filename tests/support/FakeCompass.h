// A compass for tutorial tests: remembers where the tutorial points it and within what radius it hides.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/quests/ITutorialCompass.h"

namespace gloop::testing_support {

class FakeCompass final : public Component, public ITutorialCompass {
  GLOOP_COMPONENT(FakeCompass)
 public:
  GameObject* GetPlayerBase() override { return _target.Get(scene()); }
  void SetPlayerBase(GameObject* t) override { _target = t ? ObjectRef{t->Id()} : ObjectRef{}; }
  void SetBaseRadius(float r) override { radius = r; }
  float radius = 0.0f;

 private:
  ObjectRef _target;
};

}  // namespace gloop::testing_support
