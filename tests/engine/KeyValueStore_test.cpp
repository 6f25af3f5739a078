/*
 * Exercises the typed key-value store through its in-memory form: reads that match the stored type
 * or fall back to a default, writes that replace a value of another type, and writes refused for
 * size, count or a non-finite number. A refused write returns false, logs a warning and changes
 * nothing, so the tests check the result, the captured log and the old value together. Stderr
 * logging is turned off around the refusals and on again at the end.
 */
#include "engine/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/Log.h"

namespace gloop {
namespace {

TEST(KeyValueStore, ReadsGiveTheStoredTypeOrTheDefault) {
  MemoryKeyValueStore store;
  store.SetInt("Coins", 42);
  store.SetFloat("Speed", 1.5f);
  store.SetString("Name", "Gloop");
  struct Case {
    const char* key;
    int32_t asInt;
    float asFloat;
    const char* asString;
  };
  // Defaults are -7, -7.5 and "dflt"; only the stored type reads through.
  const Case cases[] = {
      {"Coins", 42, -7.5f, "dflt"},
      {"Speed", -7, 1.5f, "dflt"},
      {"Name", -7, -7.5f, "Gloop"},
      {"Missing", -7, -7.5f, "dflt"},
      {"coins", -7, -7.5f, "dflt"},  // keys are case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -7), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -7.5f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "dflt"), c.asString);
  }
  // With no default given, a key of another type reads as zero or an empty string.
  EXPECT_EQ(store.GetInt("Name"), 0);
  EXPECT_EQ(store.GetFloat("Coins"), 0.0f);
  EXPECT_EQ(store.GetString("Coins"), "");
}

TEST(KeyValueStore, WritingAnotherTypeReplacesTheValueAndDeleteRemoves) {
  MemoryKeyValueStore store;
  store.SetInt("Level", 3);
  store.SetString("Level", "three");
  // A key holds one value of one type: the string displaced the 3, so the integer read falls back
  // to -1.
  EXPECT_EQ(store.GetInt("Level", -1), -1);
  EXPECT_EQ(store.GetString("Level"), "three");

  store.SetFloat("Volume", 0.5f);
  EXPECT_TRUE(store.DeleteKey("Level"));
  // True does not mean something was removed; deleting an absent key succeeds as well.
  EXPECT_TRUE(store.DeleteKey("NeverThere"));
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_TRUE(store.HasKey("Volume"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Volume"));
  EXPECT_EQ(store.Count(), 0u);
}

TEST(KeyValueStore, RefusedWritesWarnAndKeepTheOldValue) {
  Log::SetStderr(false);
  MemoryKeyValueStore store;
  store.SetString("Name", "kept");
  store.SetFloat("Speed", 2.0f);
  // One byte past the bound, which is the 1025 the warning is expected to mention.
  const std::string longKey(kMaxKeyBytes + 1, 'k');
  EXPECT_TRUE(store.SetInt(std::string(kMaxKeyBytes, 'k'), 1));  // exactly at the bound is fine
  EXPECT_TRUE(store.SetString("Big", std::string(kMaxStringValueBytes, 'x')));

  struct Case {
    const char* name;
    std::function<bool()> write;
    const char* logged;
  };
  const Case cases[] = {
      {"long key", [&] { return store.SetInt(longKey, 1); }, "1025 bytes"},
      {"long text", [&] { return store.SetString("Name", std::string(kMaxStringValueBytes + 1, 'x')); }, "'Name'"},
      {"NaN", [&] { return store.SetFloat("Speed", std::nanf("")); }, "not a finite number"},
      {"infinity", [&] { return store.SetFloat("Speed", std::numeric_limits<float>::infinity()); }, "'Speed'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so an earlier warning cannot satisfy this check.
    LogCapture log;
    EXPECT_FALSE(c.write());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
  }
  EXPECT_FALSE(store.HasKey(longKey));
  EXPECT_EQ(store.GetString("Name"), "kept");
  EXPECT_EQ(store.GetFloat("Speed"), 2.0f);
  Log::SetStderr(true);
}

TEST(KeyValueStore, KeyCountBoundStillAllowsUpdatingExistingKeys) {
  Log::SetStderr(false);
  MemoryKeyValueStore store;
  // Fills the store exactly to its bound with k0, k1 and so on. A new key is then refused, while
  // k7, already counted, can still be changed.
  for (size_t i = 0; i < kMaxKeyCount; ++i) store.Put(std::string("k").append(std::to_string(i)), int32_t{0});
  LogCapture log;
  EXPECT_FALSE(store.SetInt("one more", 1));
  EXPECT_TRUE(log.Contains("'one more'"));
  EXPECT_TRUE(store.SetInt("k7", 7));
  EXPECT_EQ(store.GetInt("k7"), 7);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
