// The player's experience and level. No curve of its own: the next threshold is the price of the next
// level of the upgrade line "LevelUpgrade", and each level-up buys one level of that line.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Event.h"

namespace gloop {

class Engine;
class PropertyChild;

class PlayerExperience {
 public:
  explicit PlayerExperience(Engine& engine) : _engine(&engine) {}

  // Marks that the tutorial level-up (a fixed 4 points) has happened.
  static constexpr std::string_view LEVEL_INFO = "LevelTutor";
  static constexpr uint64_t kTutorialExperience = 4;

  // The line "LevelUpgrade"; the registry sets it before Init.
  PropertyChild* LevelData = nullptr;

  // Each start of the game scene: level from the line, points from "expValue" once past the tutorial.
  void Init();
  // One level at most per addition; a remainder that reaches the next threshold waits for the next one.
  void AddExpirience(uint64_t amount);

  int32_t Level() const { return _level; }
  uint64_t ExperienceToLvlUp() const { return _experienceToLvlUp; }
  uint64_t CurrentExperience() const { return _currentExperience; }

  // The two notices the level bar, the tutorial and the camera follow; neither carries arguments.
  using LevelUp = Event<>;
  using ChangeExp = Event<>;
  // After a level-up and at the end of Init past the tutorial.
  LevelUp OnLevelUp;
  // Points added without a level-up.
  ChangeExp OnChangeExp;

 private:
  int32_t LineLevel() const;
  uint64_t Threshold();
  void LoadSavedExperience();

  Engine* _engine;
  int32_t _level = 0;
  uint64_t _experienceToLvlUp = kTutorialExperience;
  uint64_t _currentExperience = 0;
};

}  // namespace gloop
