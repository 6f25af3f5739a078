// The online services core the boot signs in with: start-up, reachability, consents, anonymous sign-in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/Async.h"

namespace gloop {

// Numbered as the services core numbers its states; the boot step waits for Initialized.
enum class ServicesInitializationState : int32_t { Uninitialized = 0, Initializing = 1, Initialized = 2 };

class OnlineServices {
 public:
  virtual ~OnlineServices() = default;

  // Starts the core; the operation ends when the start attempt has ended, in whatever state.
  virtual AsyncDone InitializeAsync() = 0;
  virtual ServicesInitializationState State() const = 0;
  // True when the configured address answered at all within the short time-out.
  virtual Async<bool> CheckForInternetConnection() = 0;
  // False when the deployment names no address to probe: then nothing is there to reach, and the
  // check's "unreachable" is no failure.
  virtual bool HasReachabilityProbe() const = 0;
  // Which data-collection consents the player must be asked for.
  virtual Async<std::vector<std::string>> CheckForRequiredConsents() = 0;
  virtual bool IsSignedIn() const = 0;
  // Makes a player id the first time and keeps it for every later start.
  virtual AsyncDone SignInAnonymouslyAsync() = 0;
  virtual std::string PlayerId() const = 0;
};

}  // namespace gloop
