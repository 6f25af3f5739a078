// What an enemy yields, shown on its info panel: one item per loot line, as pictures or as numbers.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class UpdateResourceEnemyPanel : public Component {
 public:
  // Exactly one shown item per entry, in list order; surplus items of a reused panel are hidden.
  void UpdateResourcePanel(const std::vector<Transaction>& resources);
  // The items currently shown, in order.
  std::vector<GameObject*> ShownItems() const;

  // Container whose first child is the panel's own first item.
  ObjectRef ResourcePanel;
  TemplateRef ItemResourceTemplate;

 protected:
  void VisitPanelFields(FieldVisitor& v) {
    v("ResourcePanel", ResourcePanel);
    v("ItemResourceTemplate", ItemResourceTemplate);
  }
  virtual void ShowItem(GameObject& item, const Transaction& line) = 0;
  // An item made without a template or a first item to copy.
  virtual void MakeBareItem(GameObject& item) = 0;
};

class UpdateResourceImageEnemyPanel : public UpdateResourceEnemyPanel {
  GLOOP_COMPONENT(UpdateResourceImageEnemyPanel)
 public:
  void VisitFields(FieldVisitor& v) override { VisitPanelFields(v); }

 protected:
  void ShowItem(GameObject& item, const Transaction& line) override;
  void MakeBareItem(GameObject& item) override;
};

class UpdateResourceTextEnemyPanel : public UpdateResourceEnemyPanel {
  GLOOP_COMPONENT(UpdateResourceTextEnemyPanel)
 public:
  void VisitFields(FieldVisitor& v) override { VisitPanelFields(v); }

 protected:
  void ShowItem(GameObject& item, const Transaction& line) override;
  void MakeBareItem(GameObject& item) override;
};

}  // namespace gloop
