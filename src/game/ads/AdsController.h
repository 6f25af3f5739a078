// Shows adverts for the whole game: keeps at most one request pending and completes it from the ad
// network's callbacks.
#pragma once

#include <memory>
#include <vector>

#include "engine/Event.h"
#include "game/ads/AdWatchCommand.h"

namespace gloop {

class Engine;

// Class-wide in the design; here one per run (AdsController::Of(engine)), so tests start fresh.
class AdsController {
 public:
  explicit AdsController(Engine& engine) : _engine(engine) {}
  static AdsController& Of(Engine& engine);

  // Once the network is up: subscribes the fifteen callbacks and preloads a rewarded video and an
  // interstitial. A second call changes nothing.
  void Init();
  bool IsInitialized() const { return !_connections.empty(); }

  // False when the request was not started: a request already pending is then dropped without
  // running its actions, and this one is dropped too (the caller may ask again).
  bool ShowAd(std::shared_ptr<AdWatchCommand> command);
  void ExecuteAdCommand();
  void ReportNoAdReady();

  const std::shared_ptr<AdWatchCommand>& CurrentCommand() const { return currentCommand; }

 private:
  void Fail(const char* message);
  void Succeed(const char* message);
  void Note(const char* message);

  Engine& _engine;
  std::shared_ptr<AdWatchCommand> currentCommand;
  std::vector<Connection> _connections;
};

}  // namespace gloop
