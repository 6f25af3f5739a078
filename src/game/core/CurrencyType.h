// The eleven resources of the game; the order names the save files and sets the unloading order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gloop {

enum class CurrencyType : int32_t {
  Brain = 0,
  TestTube = 1,
  Crystal = 2,
  WhiteDNA = 3,
  GreenDNA = 4,
  OrangeDNA = 5,
  PinkDNA = 6,
  RedDNA = 7,
  BerryDNA = 8,
  BrokenTestTubes = 9,
  SandTestTubes = 10,
};

inline constexpr int kCurrencyCount = 11;

inline constexpr std::array<std::string_view, kCurrencyCount> kCurrencyNames = {
    "Brain",    "TestTube", "Crystal", "WhiteDNA",        "GreenDNA",     "OrangeDNA",
    "PinkDNA",  "RedDNA",   "BerryDNA", "BrokenTestTubes", "SandTestTubes",
};

// Data and remote configuration may carry any number; every per-resource switch ignores the rest.
constexpr bool IsKnownCurrency(CurrencyType type) {
  return int32_t(type) >= 0 && int32_t(type) < kCurrencyCount;
}

// The member name as files and dumps use it; empty for a number outside the eleven.
constexpr std::string_view CurrencyName(CurrencyType type) {
  return IsKnownCurrency(type) ? kCurrencyNames[size_t(type)] : std::string_view();
}

constexpr std::array<CurrencyType, kCurrencyCount> AllCurrencyTypes() {
  std::array<CurrencyType, kCurrencyCount> all{};
  for (int i = 0; i < kCurrencyCount; ++i) all[size_t(i)] = CurrencyType(i);
  return all;
}

}  // namespace gloop
