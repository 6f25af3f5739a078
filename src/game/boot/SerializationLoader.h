// The boot step that opens the save files and fills the cargo and the inventory from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/boot/ILoadable.h"
#include "game/boot/LoadingManager.h"
#include "game/core/CurrencyType.h"
#include "game/persistence/BinaryFileStreams.h"

namespace gloop {

class SerializationLoader : public Component, public ILoadable, public ILoadableFailureDetail {
  GLOOP_COMPONENT(SerializationLoader)
 public:
  struct DamagedFile {
    CurrencyType type;
    CurrencySerializationType family;
    std::string reason;  // names the file
  };

  // Synchronous: reports before it returns. Every file is checked before anything is loaded, so a
  // damaged one holds the step with nothing half-loaded, and nothing on disk changes.
  void Load(LoadingManager& manager) override;
  std::string GetDescription() const override { return "Loading save data..."; }
  std::string GetErrorMessage() const override { return "Save data is corrupted!"; }
  bool GetIsCritical() const override { return true; }
  int32_t GetWeight() const override { return weight; }
  void LocalUpdate() override {}
  int32_t GetPriority() const override { return LoadingPriority; }
  std::string GetFailureDetail() const override { return _detail; }

  // The player's choice on a damaged save: each damaged file is moved aside (kept, not deleted), its
  // resource starts at 0, and the step runs again.
  void SetAsideDamagedFiles();
  const std::vector<DamagedFile>& Damaged() const { return _damaged; }
  const std::vector<std::string>& SetAsidePaths() const { return _setAside; }

  // Hides the set-aside button until a damaged file needs it and binds it.
  void Start() override;

  void VisitFields(FieldVisitor& v) override {
    v("weight", weight, AtLeast(0));
    v("LoadingPriority", LoadingPriority);
    v("setAsideButton", setAsideButton);
  }

  int32_t weight = 10;
  int32_t LoadingPriority = 15;
  // Scene data: the button that offers to set damaged files aside; shown only while one holds the step.
  Ref<Button> setAsideButton;

 private:
  bool Run();
  void ShowSetAside(bool shown);

  Connection _setAsideClicked;

  LoadingManager* _manager = nullptr;
  bool _loaded = false;
  std::string _detail;
  std::vector<DamagedFile> _damaged;
  std::vector<std::string> _setAside;
};

}  // namespace gloop
