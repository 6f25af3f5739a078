/*
 * Builds tweens for an element's position and alpha out of getter and setter pairs. The pairs hold
 * a component id and a scene pointer, so the element may go before its tween does, but the scene
 * must outlive both. Each tween is owned by the element's game object, so tweens on different
 * components of one object share an owner key.
 */
#include "engine/ui/UiTweens.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace gloop {

namespace {

// Looks the component up on every call, so a tween never touches a destroyed element.
template <class T>
T* Find(Scene* scene, ComponentId id) {
  // dynamic_cast passes null through, so an id that resolves to null and one of another type both
  // end as null.
  return dynamic_cast<T*>(scene->Resolve(id));
}

std::pair<Getter<glm::vec2>, Setter<glm::vec2>> AnchoredAccess(Engine& engine, RectTransform& rect) {
  Scene* scene = &engine.GetScene();
  ComponentId id = rect.Id();
  return {[scene, id] {
            auto* r = Find<RectTransform>(scene, id);
            // With the element gone, reads give zero and the setter does nothing, so the tween can
            // run on harmlessly.
            return r ? r->AnchoredPosition() : glm::vec2(0.0f);
          },
          [scene, id](glm::vec2 p) {
            if (auto* r = Find<RectTransform>(scene, id)) r->SetAnchoredPosition(p);
          }};
}

}  // namespace

TweenRef TweenAnchoredPosition(Engine& engine, RectTransform& rect, glm::vec2 end, float duration) {
  auto [get, set] = AnchoredAccess(engine, rect);
  return engine.Tweens().To(std::move(get), std::move(set), end, duration).SetOwner(TweenOwnerKey(rect.gameObject().Id()));
}

TweenRef ShakeAnchoredPosition(Engine& engine, RectTransform& rect, float duration, glm::vec2 strength, ShakeDef def) {
  auto [get, set] = AnchoredAccess(engine, rect);
  return engine.Tweens().Shake(std::move(get), std::move(set), duration, strength, def).SetOwner(TweenOwnerKey(rect.gameObject().Id()));
}

TweenRef TweenAlpha(Engine& engine, Graphic& graphic, float alpha, float duration) {
  Scene* scene = &engine.GetScene();
  ComponentId id = graphic.Id();
  // The pair carries the whole colour, although the caller gives a target for alpha alone.
  Getter<glm::vec4> get = [scene, id] {
    auto* g = Find<Graphic>(scene, id);
    return g ? g->Color() : glm::vec4(0.0f);
  };
  Setter<glm::vec4> set = [scene, id](glm::vec4 c) {
    if (auto* g = Find<Graphic>(scene, id)) g->SetColor(c);
  };
  return engine.Tweens().ToAlpha(std::move(get), std::move(set), alpha, duration).SetOwner(TweenOwnerKey(graphic.gameObject().Id()));
}

}  // namespace gloop
