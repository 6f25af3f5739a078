// The player's settings and progress keys: typed values by text key, read every frame by spawners.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gloop {

// Bounds on what the store accepts and what a loaded file may contain. Anything larger is a bug in
// the caller or a damaged file, never player data worth keeping.
inline constexpr size_t kMaxKeyBytes = 1024;
inline constexpr size_t kMaxStringValueBytes = size_t{1} << 20;
inline constexpr size_t kMaxKeyCount = 100000;

// A key as it appears in log lines: quoted, and cut short so a huge or hostile key cannot flood the log.
std::string KeyForLog(std::string_view key);

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // A missing key, or one holding another type, gives defaultValue.
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, const std::string& defaultValue = {}) const = 0;

  // A write replaces the key's value and type. False when refused (a bound, a non-finite float) or
  // when the backend could not keep it; the reason goes to the log.
  virtual bool SetInt(std::string_view key, int32_t value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // Makes sure everything written so far is on disk. Stores that commit every write have little to do.
  virtual bool Save() = 0;
};

}  // namespace gloop
