// Draws its object with a list of materials; shared ones come from assets, private copies are its own.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render_model/Material.h"

namespace gloop {

// Each slot holds a shared material until the renderer is asked for its own: material() then puts a
// private copy (named "<name> (Instance)") into the slot, once, and every later read of the slot,
// sharedMaterial() included, sees that copy. Renderers still holding the asset never see its edits.
// The enabled flag is the component's.
class Renderer : public Component {
  GLOOP_COMPONENT(Renderer)
 public:
  Renderer() = default;
  explicit Renderer(std::shared_ptr<Material> shared);
  explicit Renderer(std::vector<std::shared_ptr<Material>> shared);

  // The first slot without copying; null when there are no materials.
  Material* sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _slots; }
  // Replaces every slot; private copies made so far are dropped.
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The first slot as this renderer's own copy, made on first use; null when there are no materials.
  Material* material();
  // Every slot as this renderer's own copy.
  std::vector<Material*> materials();
  bool IsInstanced(size_t slot) const { return slot < _owned.size() && _owned[slot]; }

 private:
  Material* Instance(size_t slot);

  std::vector<std::shared_ptr<Material>> _slots;
  std::vector<bool> _owned;
};

}  // namespace gloop
