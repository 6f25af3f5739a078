// One boot step: what the loading screen runs, weighs and reports before the game scene opens.
#pragma once

#include <cstdint>
#include <string>

namespace gloop {

class LoadingManager;

// A boot step is a component on the boot object that also implements this; the manager finds the
// steps by this interface in attachment order.
class ILoadable {
 public:
  virtual ~ILoadable() = default;

  // Starts the step; it reports back through manager.LoadFinished(bool), once or more, at once or later.
  virtual void Load(LoadingManager& manager) = 0;
  // Shown under the bar while the step runs.
  virtual std::string GetDescription() const = 0;
  // Logged when the step reports failure.
  virtual std::string GetErrorMessage() const = 0;
  // A critical failure holds the pipeline on this step until it reports success.
  virtual bool GetIsCritical() const = 0;
  // The step's share of the progress bar.
  virtual int32_t GetWeight() const = 0;
  // Every fixed step while this is the current step; steps that wait on an outside flag poll it here.
  virtual void LocalUpdate() = 0;
  // Lower runs earlier; equal priorities keep their attachment order.
  virtual int32_t GetPriority() const = 0;
};

}  // namespace gloop
