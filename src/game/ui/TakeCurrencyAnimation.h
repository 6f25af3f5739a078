// One flying resource icon: bursts out from where it was made, flies to its resource's box on the
// HUD and makes the box count up by the gain.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/allies/IStationResourceIcon.h"
#include "game/core/Transaction.h"
#include "game/quests/ICurrencyFlight.h"

namespace gloop {

class TakeCurrencyAnimation : public Component, public ICurrencyFlight, public IStationResourceIcon {
  GLOOP_COMPONENT(TakeCurrencyAnimation)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Init(const Transaction& gain) override;
  void SetExplosionRadius(float radius) override { _explosionRadius = radius; }
  void StartAnimation(const Transaction& resource) override { Init(resource); }

  // Seconds of each leg.
  static constexpr float kBurstSeconds = 0.5f;
  static constexpr float kFlySeconds = 0.5f;
  static constexpr float kLandSeconds = 1.2f;

  float _explosionRadius = 150.0f;
  bool setBeforeCurrency = true;
  bool moveToCurrencyBox = true;
  bool currencyTranslationAnimation = true;
  Transaction _transactionInfo;

 private:
  void FlyToBox();
  void Land();
};

}  // namespace gloop
