/*
 * Connects the transform of a scene object to the engine's tween manager. Each tween, punch and
 * shake function builds a getter and setter pair, lets the manager create the animation from it,
 * and stamps the result with the object's owner key. KillTweens builds the same key from the
 * object's id to find those animations again.
 */
#include "engine/tween/ObjectTweens.h"

#include <utility>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"

namespace gloop {

namespace {

// Getters and setters look the object up on every call: a tween never touches a dead object.
template <class Read, class Write>
auto Accessors(Engine& engine, GameObject& object, Read read, Write write) {
  // Both lambdas keep this pointer, so the Scene must outlive the tweens made from them; only the
  // object itself may go away earlier.
  Scene* scene = &engine.GetScene();
  ObjectId id = object.Id();
  using Value = decltype(read(std::declval<Transform&>()));
  auto get = [scene, id, read]() -> Value {
    GameObject* o = scene->Resolve(id);
    // A gone object reads as a value-initialised Value, which does no harm because the paired
    // setter drops its write as well.
    return o ? read(o->transform()) : Value{};
  };
  auto set = [scene, id, write](Value value) {
    if (GameObject* o = scene->Resolve(id)) write(o->transform(), value);
  };
  return std::pair{get, set};
}

// The ref reaches its tween by id, so the returned copy sets options on the same tween. A later
// SetOwner by the caller would replace this key, and KillTweens would no longer find the tween.
template <class Ref>
Ref Own(Ref ref, GameObject& object) {
  ref.SetOwner(TweenOwnerKey(object.Id()));
  return ref;
}

auto Position(Engine& e, GameObject& o) {
  return Accessors(e, o, [](Transform& t) { return t.Position(); }, [](Transform& t, glm::vec3 v) { t.SetPosition(v); });
}
auto LocalPosition(Engine& e, GameObject& o) {
  return Accessors(e, o, [](Transform& t) { return t.LocalPosition(); }, [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}
// Works on the local scale, and so do TweenScale and PunchScale.
auto Scale(Engine& e, GameObject& o) {
  return Accessors(e, o, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

}  // namespace

// No start value is read here: the tween calls get when it begins, after its delay, so moves made
// in the meantime count.
TweenRef TweenPosition(Engine& engine, GameObject& object, glm::vec3 end, float duration) {
  auto [get, set] = Position(engine, object);
  return Own(engine.Tweens().To(get, set, end, duration), object);
}

TweenRef TweenLocalPosition(Engine& engine, GameObject& object, glm::vec3 end, float duration) {
  auto [get, set] = LocalPosition(engine, object);
  return Own(engine.Tweens().To(get, set, end, duration), object);
}

TweenRef TweenScale(Engine& engine, GameObject& object, glm::vec3 end, float duration) {
  auto [get, set] = Scale(engine, object);
  return Own(engine.Tweens().To(get, set, end, duration), object);
}

// The end is a single orientation, so a full turn cannot be asked for: 360 degrees ends where it
// began. TweenLocalEuler takes angles for that.
TweenRef TweenRotation(Engine& engine, GameObject& object, glm::quat end, float duration) {
  auto [get, set] = Accessors(engine, object, [](Transform& t) { return t.Rotation(); },
                              [](Transform& t, glm::quat q) { t.SetRotation(q); });
  return Own(engine.Tweens().To(get, set, end, duration), object);
}

TweenRef TweenLocalEuler(Engine& engine, GameObject& object, glm::vec3 endDegrees, float duration) {
  auto [get, set] = Accessors(engine, object, [](Transform& t) { return t.LocalRotation(); },
                              [](Transform& t, glm::quat q) { t.SetLocalRotation(q); });
  return Own(engine.Tweens().RotateEuler(get, set, endDegrees, duration), object);
}

TweenRef PunchPosition(Engine& engine, GameObject& object, glm::vec3 punch, float duration, PunchDef def) {
  auto [get, set] = LocalPosition(engine, object);
  return Own(engine.Tweens().Punch(get, set, punch, duration, def), object);
}

TweenRef PunchScale(Engine& engine, GameObject& object, glm::vec3 punch, float duration, PunchDef def) {
  auto [get, set] = Scale(engine, object);
  return Own(engine.Tweens().Punch(get, set, punch, duration, def), object);
}

// Shakes take the duration before the strength, while punches take the vector first. The track
// writes start plus offset on each step, so position changes made elsewhere during the shake are
// overwritten.
TweenRef ShakePosition(Engine& engine, GameObject& object, float duration, glm::vec3 strength, ShakeDef def) {
  auto [get, set] = Position(engine, object);
  return Own(engine.Tweens().Shake(get, set, duration, strength, def), object);
}

TweenRef ShakeLocalPosition(Engine& engine, GameObject& object, float duration, glm::vec3 strength, ShakeDef def) {
  auto [get, set] = LocalPosition(engine, object);
  return Own(engine.Tweens().Shake(get, set, duration, strength, def), object);
}

// The key holds the generation above the index, so generation 2 with index 5 gives 0x200000005,
// and an object that reuses an index under a new generation does not match the old tweens.
int KillTweens(Engine& engine, GameObject& object, bool complete) {
  return engine.Tweens().KillOwner(TweenOwnerKey(object.Id()), complete);
}

}  // namespace gloop
