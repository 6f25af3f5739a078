// The fixed keys of the settings store, each with the part of the game that owns it.
#pragma once

#include <span>
#include <string_view>

namespace gloop {

class Engine;

namespace SavedKeys {

// Owned here: the cargo's load in weight units, kept in step with the cargo files.
inline constexpr std::string_view CapacityCargo = "CapacityCargo";
// Owned here: the first start, written once; nothing reads it back.
inline constexpr std::string_view GameInstallTime = "GameInstallTime";

inline constexpr std::string_view ExitTime = "ExitTime";
// The semicolon and the question mark below are part of the keys as shipped games stored them.
inline constexpr std::string_view CourierSpawnTime = "CourierSpawnTime;";
inline constexpr std::string_view OnFirstTimeHandedCurrency = "OnFirstTimeHanded?urrency";
inline constexpr std::string_view exp = "exp";
inline constexpr std::string_view expValue = "expValue";
inline constexpr std::string_view LevelTutor = "LevelTutor";
inline constexpr std::string_view QuestsInit = "QuestsInit";
inline constexpr std::string_view SecondEnterGame = "SecondEnterGame";
inline constexpr std::string_view TutorialKill = "TutorialKill";
inline constexpr std::string_view TutorialLast = "TutorialLast";
inline constexpr std::string_view TutorialQuest = "TutorialQuest";
inline constexpr std::string_view TutorialUpgrade = "TutorialUpgrade";
inline constexpr std::string_view TutorailUpgrade = "TutorailUpgrade";
inline constexpr std::string_view passs = "passs";
inline constexpr std::string_view FPSSaveData = "FPSSaveData";
inline constexpr std::string_view MusicValue = "MusicValue";
inline constexpr std::string_view SoundValue = "SoundValue";
inline constexpr std::string_view vibrationSaveData = "vibrationSaveData";
inline constexpr std::string_view LocaleKey = "LocaleKey";
inline constexpr std::string_view LocalKey = "LocalKey";

struct FixedKey {
  std::string_view key;
  std::string_view owner;  // the subsystem that gives the key its meaning
};

// Every fixed key once, so one store serves the whole game without collisions. Keys built from data
// (property ids and names, evolution, farms, doors, rooms, artifacts) are kept apart by the designers.
std::span<const FixedKey> FixedKeys();

// When the key is absent: the local time now as the 64-bit binary form of a date (kind in the top
// two bits, 2 for local, then the local ticks), in decimal digits. A second start leaves it alone.
void WriteGameInstallTime(Engine& engine);

}  // namespace SavedKeys
}  // namespace gloop
