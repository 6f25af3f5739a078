/*
 * Looks up typed values in memory and checks writes against the store's bounds. The typed getters
 * share Find and give the default unless the key holds exactly the type asked for. The typed
 * setters go through Set, which runs AcceptsWrite and only then Put, so a refused write leaves the
 * old value in place.
 */
#include "engine/KeyValueStore.h"
#include "engine/MemoryKeyValueStore.h"

#include <cmath>

#include "engine/Log.h"

namespace gloop {

// The cut is by bytes: a 100-byte key shows its first 80, then "...' (100 bytes)".
std::string KeyForLog(std::string_view key) {
  constexpr size_t kShown = 80;
  std::string text = "'";
  text.append(key.substr(0, kShown));
  text += key.size() > kShown ? "...' (" + std::to_string(key.size()) + " bytes)" : "'";
  return text;
}

// The pointer leads into the map itself, so use it before the entry is erased.
const KeyValue* MemoryKeyValueStore::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int32_t MemoryKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const KeyValue* v = Find(key);
  // get_if gives null for another type, so nothing is converted: GetInt on a key holding the float
  // 2.0 returns the default.
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const KeyValue* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, const std::string& defaultValue) const {
  const KeyValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : defaultValue;
}

// Checks without storing anything; storeName only labels the warning. Sizes exactly at a limit
// pass.
bool MemoryKeyValueStore::AcceptsWrite(std::string_view key, const KeyValue& value,
                                       const std::string& storeName) const {
  auto refuse = [&](const std::string& why) {
    Log::Warning(storeName + ": refused to write key " + KeyForLog(key) + ": " + why);
    return false;
  };
  if (key.size() > kMaxKeyBytes)
    return refuse("the key is " + std::to_string(key.size()) + " bytes, the limit is " +
                  std::to_string(kMaxKeyBytes));
  if (const std::string* s = std::get_if<std::string>(&value); s && s->size() > kMaxStringValueBytes)
    return refuse("the text is " + std::to_string(s->size()) + " bytes, the limit is " +
                  std::to_string(kMaxStringValueBytes));
  // A file holding NaN or infinity is read back as damaged, so such a value is never written.
  if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f))
    return refuse("the value is not a finite number");
  // Only a new key can be refused here; a full store still lets its existing keys be overwritten.
  if (_values.size() >= kMaxKeyCount && !HasKey(key))
    return refuse("the store already holds " + std::to_string(kMaxKeyCount) + " keys");
  return true;
}

// Checks no bounds, so AcceptsWrite must come first. The key is copied into a string only when it
// is new.
void MemoryKeyValueStore::Put(std::string_view key, KeyValue value) {
  auto it = _values.find(key);
  if (it != _values.end())
    it->second = std::move(value);
  else
    _values.emplace(std::string(key), std::move(value));
}

bool MemoryKeyValueStore::Set(std::string_view key, KeyValue value) {
  static const std::string kName = "Memory settings store";
  if (!AcceptsWrite(key, value, kName)) return false;
  Put(key, std::move(value));
  return true;
}

bool MemoryKeyValueStore::SetInt(std::string_view key, int32_t value) { return Set(key, value); }
bool MemoryKeyValueStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
bool MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, std::string(value));
}

bool MemoryKeyValueStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  // A key that is not there counts as deleted, so the result is still true.
  if (it != _values.end()) _values.erase(it);
  return true;
}

bool MemoryKeyValueStore::DeleteAll() {
  _values.clear();
  return true;
}

}  // namespace gloop
