// The slime's health: sized by the hit-point upgrade, regenerating, shown on the bar, and the slime's
// death (cargo lost, death screen) and respawn at the base with half health.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/player/SlimeHealthRegenerator.h"

namespace gloop {

class DeadScreen;
class EntityHealth;
class Slider;
class Text;
class WindowUIHandler;
class PlayerSlimeRegistrator;
class SlimePlayerController;

class SlimeHealthController : public Component {
  GLOOP_COMPONENT(SlimeHealthController)
 public:
  void VisitFields(FieldVisitor& v) override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Called by the slime's controller when the slime is created.
  void Init(SlimePlayerController& player);
  // The death screen's button: back at the base, half the maximum health, alive.
  void Respawn();
  // "(57/120)": both numbers rounded down.
  const std::string& HealthText() const { return _currentHealthText; }
  // The health bar eases toward the health; its maximum is the displayed maximum.
  float HealthBarValue() const { return _healthSliderValue; }
  float HealthBarMax() const { return _healthSliderMax; }

  Ref<SlimePlayerController> playerController;
  Ref<EntityHealth> entityHealth;
  SlimeHealthRegenerator healthRegenerator;
  Ref<PlayerSlimeRegistrator> slimeRegistrator;
  Ref<DeadScreen> deathScreen;
  // The user interface root; its open windows close before the death screen shows.
  ObjectRef canvas;
  // Every window on `canvas`, collected by Init.
  std::vector<Ref<WindowUIHandler>> windows;
  Ref<Slider> healthSlider;
  Ref<Text> currentHealthText;
  float currentMaxHealth = 0.0f;
  // What the bar shows and what enemies read.
  float currentHealth = 0.0f;

 private:
  void ApplyHitPoints();
  void OnHealthChanged();
  void OnDead();
  void RefreshText();
  void ShowBar();

  float _healthSliderValue = 0.0f;
  float _healthSliderMax = 0.0f;
  std::string _currentHealthText;
  // Developer keys act once per press, however many physics steps the frame holds.
  uint64_t _lastHealKeyFrame = 0, _lastKillKeyFrame = 0;
  Connection _onHitPoints, _onDamaged, _onHealed, _onDead;
};

}  // namespace gloop
