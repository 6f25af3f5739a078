/*
 * Keeps two parallel lists: the material in each slot, and a flag telling whether that material is
 * already a private copy. Setting materials clears the flags; Instance copies a slot on first
 * request and sets its flag. Both lists must change size together, since Instance uses one index
 * for both.
 */
#include "engine/render_model/Renderer.h"

namespace gloop {

Renderer::Renderer(std::shared_ptr<Material> shared) { SetSharedMaterial(std::move(shared)); }
Renderer::Renderer(std::vector<std::shared_ptr<Material>> shared) { SetSharedMaterials(std::move(shared)); }

Material* Renderer::sharedMaterial() const { return _slots.empty() ? nullptr : _slots.front().get(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_slots.empty()) {
    _slots.push_back(std::move(material));
    _owned.push_back(false);
  } else {
    _slots.front() = std::move(material);
    _owned.front() = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _slots = std::move(materials);
  _owned.assign(_slots.size(), false);
}

Material* Renderer::material() { return _slots.empty() ? nullptr : Instance(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(_slots.size());
  for (size_t i = 0; i < _slots.size(); ++i) out.push_back(Instance(i));
  return out;
}

Material* Renderer::Instance(size_t slot) {
  std::shared_ptr<Material>& held = _slots[slot];
  // An empty slot stays empty and unowned, so materials() can return null entries.
  if (!held) return nullptr;
  if (!_owned[slot]) {
    auto copy = std::make_shared<Material>(*held);
    copy->SetName(held->Name() + " (Instance)");
    // Only this slot's pointer changes; other holders keep the shared material.
    held = std::move(copy);
    _owned[slot] = true;
  }
  return held.get();
}

}  // namespace gloop
