/*
 * Handles the changes to an object that its scene must hear of, and the searches through its
 * hierarchy. Activity, parent and component changes update the object's own fields first and then
 * call the scene, which is handed the object in its new state. Path lookups go down through the
 * child lists, while ancestry checks and full paths climb the parent links.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/Log.h"
#include "engine/ObjectStorage.h"
#include "engine/Scene.h"

namespace gloop {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : _scene(&scene), _transform(*this), _id(id), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void* GameObject::operator new(std::size_t size, std::align_val_t) { return object_storage::Allocate(size); }
void GameObject::operator delete(void* block, std::size_t size, std::align_val_t) noexcept { object_storage::Free(block, size); }

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _scene->RefreshActivity(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == _parent) return;
  // Refusing a descendant keeps the parent links free of loops; IsChildOf and Path climb them
  // until null and would otherwise never end.
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    Log::Error("SetParent refused: '" + _name + "' cannot become a child of itself or of its own child");
    return;
  }
  // The world pose is read before the parent changes, since afterwards it would be worked out
  // under the new parent.
  glm::vec3 position = _transform.Position();
  glm::quat rotation = _transform.Rotation();
  glm::vec3 scale = _transform.LossyScale();
  GameObject* old = _parent;
  _parent = parent;
  _scene->OnParentChanged(*this, old);
  if (keepWorldPose) {
    _transform.SetPosition(position);
    _transform.SetRotation(rotation);
    glm::vec3 parentScale = parent ? parent->transform().LossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent is 0 keeps
    // the world value, avoiding a division by zero.
    for (int i = 0; i < 3; ++i) scale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
    _transform.SetLocalScale(scale);
  }
}

int GameObject::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->Roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* c : _children)
    if (c->_name == name) return c;
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) {
  GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "A//B" finds the same object as "A/B".
    if (!part.empty()) at = at->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = _parent; o; o = o->_parent)
    if (o == &ancestor) return true;
  return false;
}

std::string GameObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (auto& c : _components)
    if (!c->_destroyed && c->TypeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::Attach(Owned<Component> component, uint8_t hooks) {
  Component& c = *component;
  // The owner is set before Register, so the scene receives a component that already knows its
  // object.
  c._owner = this;
  _components.push_back(std::move(component));
  _scene->Register(*this, c, hooks);
}

}  // namespace gloop
