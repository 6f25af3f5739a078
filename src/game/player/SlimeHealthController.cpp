/*
 * Connects the slime's EntityHealth with its bar, text, windows, sounds and death screen. Init
 * sizes the health from PlayerData and subscribes to hit-point, damage, heal and death events; the
 * handlers copy the health into currentHealth, which the text, the bar's easing and the
 * regenerator read. FixedUpdate then drives the regenerator, the bar and the developer keys.
 * OnDead leaves the player disabled until something sets isAlive again, as Respawn does.
 */
#include "game/player/SlimeHealthController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/health/EntityHealth.h"
#include "game/player/DeadScreen.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/SlimeSoundController.h"
#include "game/player/VignetteEffectPlayerHP.h"
#include "game/progression/PlayerProperty.h"
#include "game/widgets/WindowUIHandler.h"
#include "game/world/PlayerSlimeRegistrator.h"

namespace gloop {

namespace {
constexpr float kHealthBarEase = 0.05f;
constexpr float kRespawnHealthShare = 0.5f;
constexpr float kDeveloperKeyAmount = 2.0f;
}  // namespace

void SlimeHealthController::VisitFields(FieldVisitor& v) {
  v("deathScreen", deathScreen);
  v("canvas", canvas);
  v("healthSlider", healthSlider);
  v("currentHealthText", currentHealthText);
  if (v.Dumping()) {
    v("currentMaxHealth", currentMaxHealth);
    v("currentHealth", currentHealth);
  }
}

void SlimeHealthController::Init(SlimePlayerController& player) {
  // Emptied first so that a repeated Init does not list the same windows twice.
  windows.clear();
  if (GameObject* root = canvas.Get(scene()))
    for (WindowUIHandler* window : root->GetComponentsInChildren<WindowUIHandler>(true)) windows.push_back(RefTo(window));
  playerController = RefTo(&player);
  auto* health = gameObject().GetComponent<EntityHealth>();
  if (!health) {
    Log::Warning("The slime '" + gameObject().Name() + "' has no EntityHealth; one is added");
    health = gameObject().AddComponent<EntityHealth>();
  }
  entityHealth = RefTo(health);

  float h = player.PlayerData.GetHitPoints();
  currentMaxHealth = currentHealth = h;
  health->Init(h);
  // The bar starts at its full value instead of easing up from 0.
  _healthSliderValue = h;
  healthRegenerator.Init(*this, *health, player.PlayerData.HitPointsRegen.Get(), engine().Time().Now());
  slimeRegistrator = RefTo(gameObject().GetComponent<PlayerSlimeRegistrator>());
  // Called once by hand, because the subscription below only reports later changes. It needs
  // playerController and entityHealth, both set above.
  ApplyHitPoints();

  // Reset even when the property turns out to be null, so that a subscription from an earlier Init
  // cannot remain.
  _onHitPoints.Reset();
  if (PlayerProperty* hitPoints = player.PlayerData.HitPoints.Get())
    _onHitPoints = hitPoints->OnChanged.Subscribe([this] { ApplyHitPoints(); });
  if (EntityHealthEventSystem* events = health->EventSystem()) {
    _onDamaged = events->OnDamaged.Subscribe([this](float, GameObject*) {
      OnHealthChanged();
      // The registry hands out a plain Component, so the cast finds the effect; with none
      // registered the result is null and the hit simply has no flash.
      Component* registered = GameManager::Registry(engine()).VignetteEffectPlayerHP.Get();
      if (auto* flash = dynamic_cast<VignetteEffectPlayerHP*>(registered)) flash->TakeDamage();
    });
    _onHealed = events->OnHealed.Subscribe([this](float) { OnHealthChanged(); });
    _onDead = events->OnDead.Subscribe([this](bool) { OnDead(); });
  }
}

// The handlers capture `this`, so the connections have to end before the component does.
void SlimeHealthController::OnDestroy() {
  _onHitPoints.Reset();
  _onDamaged.Reset();
  _onHealed.Reset();
  _onDead.Reset();
  healthRegenerator.Release();
}

// Runs at Init and on each hit-point change. A slime at 100/100 whose maximum becomes 120 reads
// "(100/120)", and since 100 is now below the maximum, the regenerator starts healing again.
void SlimeHealthController::ApplyHitPoints() {
  SlimePlayerController* player = playerController.Get();
  if (!player) return;
  float h = player->PlayerData.GetHitPoints();
  currentMaxHealth = h;
  // The maximum grows, the health does not: regeneration fills the gap.
  if (EntityHealth* health = entityHealth.Get()) health->MaxHealth = h;
  _healthSliderMax = h;
  ShowBar();
  RefreshText();
}

void SlimeHealthController::OnHealthChanged() {
  if (EntityHealth* health = entityHealth.Get()) currentHealth = health->Health;
  RefreshText();
}

void SlimeHealthController::RefreshText() {
  // Rounding down means that 0.4 health reads 0, and that -0.5 would read -1 until OnDead
  // refreshes the text.
  auto whole = [](float value) { return std::to_string(static_cast<long long>(std::floor(value))); };
  _currentHealthText = "(" + whole(currentHealth) + "/" + whole(currentMaxHealth) + ")";
  if (Text* text = currentHealthText.Get()) text->SetText(_currentHealthText);
}

void SlimeHealthController::ShowBar() {
  if (Slider* slider = healthSlider.Get()) {
    // The maximum goes first, so that the value is set against the current range.
    slider->SetMaxValue(_healthSliderMax);
    slider->SetValueWithoutNotify(_healthSliderValue);
  }
}

// Refreshing currentHealth also stops passive healing, because the regenerator does nothing at 0.
// The player is disabled at the end, after the sound and the death screen have been started.
void SlimeHealthController::OnDead() {
  // The damage event came while the health was still below 0, before the death clamped it: show the 0.
  OnHealthChanged();
  // Only the open ones: a closed window asked to close again would replay its close sound.
  for (const Ref<WindowUIHandler>& ref : windows)
    if (WindowUIHandler* window = ref.Get(); window && window->IsOpen()) window->CloseWindow();
  SlimePlayerController* player = playerController.Get();
  if (player)
    if (SlimeSoundController* sounds = player->GetSoundController()) sounds->PlayDeathSound();
  if (DeadScreen* screen = deathScreen.Get()) screen->Init();
  if (player) player->DisablePlayer();
}

// With a maximum of 120 the slime gets 60. currentHealth is not written here; it follows through
// the OnHealed handler.
void SlimeHealthController::Respawn() {
  if (PlayerSlimeRegistrator* registrator = slimeRegistrator.Get()) registrator->LoadBasePosition();
  // Health was 0, so half the maximum is what the slime comes back with.
  if (EntityHealth* health = entityHealth.Get()) health->processIncreaseToHealth(currentMaxHealth * kRespawnHealthShare);
  if (SlimePlayerController* player = playerController.Get()) player->isAlive = true;
}

void SlimeHealthController::FixedUpdate() {
  Engine& run = engine();
  // Runs before the easing, so that a heal given in this step can already count in the bar.
  healthRegenerator.Step(run.Time().Now());
  // Covers 5 percent of the remaining gap per step: from 100 toward 50 the bar goes to 97.5, then
  // 95.125.
  _healthSliderValue += (currentHealth - _healthSliderValue) * kHealthBarEase;
  ShowBar();

  const Input& input = run.GetInput();
  uint64_t frame = run.Time().FrameCount();
  EntityHealth* health = entityHealth.Get();
  // Only the developer keys need the EntityHealth; the bar above has been updated without it.
  if (!health) return;
  if (input.GetKeyDown("Z") && _lastHealKeyFrame != frame) {
    _lastHealKeyFrame = frame;
    health->processIncreaseToHealth(kDeveloperKeyAmount);
  }
  if (input.GetKeyDown("X") && _lastKillKeyFrame != frame) {
    _lastKillKeyFrame = frame;
    health->processDamageToHealth(kDeveloperKeyAmount, &gameObject());
  }
}

}  // namespace gloop
