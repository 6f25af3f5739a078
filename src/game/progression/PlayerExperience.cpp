/*
 * Counts experience points, turns them into level-ups and saves the result in the key-value store.
 * Until LEVEL_INFO exists the fixed tutorial threshold applies; after that, both level and
 * threshold are derived from the upgrade line in LevelData. Init must run once LevelData is set,
 * and AddExpirience then raises either OnChangeExp or OnLevelUp for each addition.
 */
#include "game/progression/PlayerExperience.h"

#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/core/Amount.h"
#include "game/progression/ProgressionAnalytics.h"
#include "game/progression/PropertyChild.h"

namespace gloop {

namespace {
constexpr std::string_view kLevelKey = "exp";
constexpr std::string_view kExperienceKey = "expValue";
}  // namespace

int32_t PlayerExperience::LineLevel() const { return LevelData ? LevelData->GetLevel() : 0; }

// Takes the first non-zero entry of the line's next price, whatever its currency, and gives 0 when
// there is no line or no such entry.
uint64_t PlayerExperience::Threshold() {
  if (!LevelData) return 0;
  for (const Transaction& t : LevelData->GetNextLevelCost().CostByValues)
    if (t.Value != 0) return t.Value;
  return 0;
}

void PlayerExperience::Init() {
  KeyValueStore& store = _engine->Store();
  if (!LevelData) Log::Warning("The experience system has no upgrade line \"LevelUpgrade\"");
  if (!store.HasKey(LEVEL_INFO)) {
    _level = 0;
    store.SetInt(kLevelKey, 0);
    _experienceToLvlUp = kTutorialExperience;
    _currentExperience = 0;
    // The first real threshold is read from the line's price at the tutorial level-up, so the price
    // must exist by then even when no remote upgrade data priced the line at boot.
    if (LevelData) LevelData->SetLevel(*_engine);
    return;
  }
  if (LevelData) LevelData->SetLevel(*_engine);
  // The line starts at 0 while the player is already at level 1 after the tutorial, so the
  // player's level stays one above the line's.
  _level = LineLevel() + 1;
  _experienceToLvlUp = Threshold();
  store.SetInt(kLevelKey, _level);
  LoadSavedExperience();
  OnLevelUp.Raise();
}

void PlayerExperience::LoadSavedExperience() {
  KeyValueStore& store = _engine->Store();
  if (!store.HasKey(kExperienceKey)) return;
  std::string text = store.GetString(kExperienceKey);
  uint64_t parsed = 0;
  // The end check refuses trailing characters, so "12x" is damaged rather than 12, and a number
  // too large for 64 bits comes back as an error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Only ever written as plain decimal digits; anything else is damaged storage.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    Log::Warning("Saved experience " + KeyForLog(kExperienceKey) + " is damaged; keeping " + std::to_string(_currentExperience));
    return;
  }
  _currentExperience = parsed;
}

void PlayerExperience::AddExpirience(uint64_t amount) {
  KeyValueStore& store = _engine->Store();
  _currentExperience = SaturatingAdd(_currentExperience, amount);
  if (_currentExperience < _experienceToLvlUp) {
    OnChangeExp.Raise();
  } else {
    // Uses the old threshold, so it must precede the new one being read. In the tutorial, 6 points
    // against 4 leave 2 toward the next level.
    _currentExperience -= _experienceToLvlUp;
    // The tutorial level-up just writes the marker and leaves the line at its level; later ones
    // buy a line level. Upgrade also refreshes the line's price, so Threshold has to be read after
    // it.
    if (store.HasKey(LEVEL_INFO)) {
      if (LevelData) LevelData->Upgrade(*_engine);
    } else {
      store.SetInt(LEVEL_INFO, 1);
    }
    _level = LineLevel() + 1;
    _experienceToLvlUp = Threshold();
    store.SetInt(kLevelKey, _level);
    OnLevelUp.Raise();
    _engine->Service<ProgressionAnalytics>().Send("player_level", {{"level", _level}});
  }
  store.SetString(kExperienceKey, std::to_string(_currentExperience));
}

}  // namespace gloop
