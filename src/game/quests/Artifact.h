// A find quest's pick-up in the world: hidden until its quest is taken, remembered once picked up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Artifact : public Component {
  GLOOP_COMPONENT(Artifact)
 public:
  // Stored under the key "<idKey>-<idArtifact>" in the settings store.
  static constexpr std::string_view kNotUse = "NOTUse";
  static constexpr std::string_view kActive = "Active";
  static constexpr std::string_view kDone = "Done";

  // The find quest's key.
  int32_t idKey = 0;
  // The artefact's number within its quest.
  int32_t idArtifact = 0;

  void VisitFields(FieldVisitor& v) override {
    v("idKey", idKey);
    v("idArtifact", idArtifact);
  }

  std::string SaveKey() const { return std::to_string(idKey) + "-" + std::to_string(idArtifact); }
  std::string StoredState() const;
  bool IsShown() const { return _shown; }

  // Follows BeginFindEvent from creation, so a quest restored at scene start reaches every artefact.
  void Awake() override;
  // Shows the artefacts recorded "Active", hides the rest.
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override { _beginFind.Reset(); }

 private:
  void OnBeginFind(int32_t key);
  void Hide();
  void Show();

  Connection _beginFind;
  bool _shown = false;
  bool _picked = false;
};

}  // namespace gloop
