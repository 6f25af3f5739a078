// The store kept in memory: tests, headless runs, and the read cache of the persistent store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/KeyValueStore.h"

namespace gloop {

// A stored value keeps the type it was written with; reading it as another type gives the default.
using KeyValue = std::variant<int32_t, float, std::string>;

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
