// Covers the game scene's first seconds with the loading panel while its objects settle.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class PostLoadingScreen : public Component {
  GLOOP_COMPONENT(PostLoadingScreen)
 public:
  static constexpr float kShowSeconds = 4.0f;

  // Shows the panel and hides it 4 game seconds later.
  void Awake() override;

  void VisitFields(FieldVisitor& v) override { v("LoadingPanel", LoadingPanel); }

  ObjectRef LoadingPanel;
};

}  // namespace gloop
