// Builds the statistics window's rows, one per listed statistic.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class PlayerProperty;
class StatsContentFiller;

class StatsInitializer : public Component {
  GLOOP_COMPONENT(StatsInitializer)
 public:
  void VisitFields(FieldVisitor& v) override;
  // Rebuilds the rows (set-up may run again: the old rows go first).
  void Initialize();
  void UpdateValues();
  const std::vector<StatsContentFiller*>& Rows() const { return _rows; }

  ObjectRef ParentContent;
  TemplateRef StatsRowTemplate;
  std::vector<AssetRef<PlayerProperty>> _playerProperty;

 private:
  std::vector<StatsContentFiller*> _rows;
  std::vector<ObjectId> _rowObjects;
};

}  // namespace gloop
