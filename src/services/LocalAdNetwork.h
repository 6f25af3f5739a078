// A local ad network that really loads and shows house adverts, with settings for fill, failures and
// expiry so every callback can happen on a desktop or in a test.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Random.h"
#include "services/AdNetwork.h"

namespace gloop {

class EventLog;

class Engine;
struct AdNetworkSettings;

class LocalAdNetwork final : public AdNetwork {
 public:
  // The advert on screen, for the overlay that draws it and for scripts that play the player.
  struct Advert {
    int32_t adType = 0;
    double secondsLeft = 0.0;
  };

  // Time is the engine's unscaled time: adverts run on while the game is paused. Settings and log
  // must outlive this object.
  LocalAdNetwork(Engine& engine, const AdNetworkSettings& settings, EventLog& log);

  // A key that is no 48-digit hex text is refused with an error and the network never comes up.
  void Initialize(const std::string& appKey, int32_t adTypes) override;
  bool IsInitialized() const override { return _initialized; }
  void Cache(int32_t adType) override;
  bool CanShow(int32_t adType) const override;
  void Show(int32_t showStyle) override;
  double GetPredictedEcpm(int32_t adType) const override;
  void LogEvent(const std::string& name, const EventParameters& parameters) override;

  // Moves loads, expiries and the advert on screen forward; the services call it every frame.
  void Tick();

  std::optional<Advert> Showing() const;
  // The player's side of an advert: close it (before its end a rewarded video counts as not
  // finished), tap it, or sit it out to the end.
  void CloseAdvert();
  void ClickAdvert();
  void FinishAdvert();

 private:
  enum class SlotState : uint8_t { Empty, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Empty;
    double at = 0.0;  // Loading: when the load ends; Ready: when the advert expires
  };
  Slot* SlotOf(int32_t adType);
  const Slot* SlotOf(int32_t adType) const;
  double Now() const;
  void EndAdvert(bool finished);

  Engine& _engine;
  const AdNetworkSettings& _settings;
  EventLog& _log;
  // A stream of its own, so adverts never shift the game's seeded draws.
  Random _random{0xAD5, 11};
  std::array<Slot, 3> _slots{};  // interstitial, banner, rewarded video
  int32_t _enabledTypes = 0;
  std::optional<double> _initAt;
  bool _initialized = false;
  bool _warnedUninitialized = false;
  std::optional<int32_t> _showingType;
  double _showEndsAt = 0.0;
};

}  // namespace gloop
