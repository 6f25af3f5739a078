// A quest giver standing in the world: its small panel shows while the slime is near.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class BasicQuestSO;

class Questgiver : public Component {
  GLOOP_COMPONENT(Questgiver)
 public:
  int32_t id = 0;
  // Found when the scene starts: the quest whose id equals `id`.
  AssetRef<BasicQuestSO> questRef;
  ObjectRef UIPanel;

  void VisitFields(FieldVisitor& v) override {
    v("id", id);
    v("UIPanel", UIPanel);
  }

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OpenQuestUI();
  void CloseQuestUI();
};

}  // namespace gloop
