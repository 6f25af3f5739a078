// The player's settings and progress keys: typed values by text key, read every frame by spawners.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace gloop {

// A stored value keeps the type it was written with; reading it as another type gives the default.
using KeyValue = std::variant<int32_t, float, std::string>;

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

// Store kept in memory only: tests, headless runs, and the read cache of the persistent store.
class MemoryKeyValueStore final : public KeyValueStore {
 public:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  // Transparent lookup: reading with a literal or a view does not build a std::string per frame.
  using Map = std::unordered_map<std::string, KeyValue, TextHash, std::equal_to<>>;

  bool HasKey(std::string_view key) const override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, const std::string& defaultValue = {}) const override;

  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  bool Save() override { return true; }

  // Checks a write against the bounds and warns, naming storeName and the key, when it is refused.
  bool AcceptsWrite(std::string_view key, const KeyValue& value, const std::string& storeName) const;
  // Stores without the bound checks; the caller has checked them already.
  void Put(std::string_view key, KeyValue value);

  const Map& Entries() const { return _values; }
  size_t Count() const { return _values.size(); }

 private:
  bool Set(std::string_view key, KeyValue value);
  const KeyValue* Find(std::string_view key) const;

  Map _values;
};

}  // namespace gloop
