/*
 * Guards the keys under which progress is stored: the fixed list must keep its 22 distinct
 * spellings, and the install time must not change once written.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "game/persistence/SavedKeys.h"

namespace gloop {
namespace {

TEST(SavedKeysTest, FixedKeysAreDistinctAndKeepTheirOddSpellings) {
  std::set<std::string_view> seen;
  for (const SavedKeys::FixedKey& k : SavedKeys::FixedKeys()) {
    SCOPED_TRACE(std::string(k.key));
    // A set refuses a duplicate, so the insert fails on the second entry that uses the same key.
    EXPECT_TRUE(seen.insert(k.key).second) << "two owners for one key";
    EXPECT_FALSE(k.owner.empty());
  }
  EXPECT_EQ(seen.size(), 22u);
  for (std::string_view key : {"CourierSpawnTime;", "OnFirstTimeHanded?urrency", "TutorailUpgrade", "passs", "CapacityCargo"})
    EXPECT_TRUE(seen.count(key)) << key;
}

TEST(SavedKeysTest, InstallTimeIsWrittenOnceOnly) {
  Engine engine;
  EXPECT_FALSE(engine.Store().HasKey(SavedKeys::GameInstallTime));
  SavedKeys::WriteGameInstallTime(engine);
  std::string first = engine.Store().GetString(SavedKeys::GameInstallTime);
  EXPECT_FALSE(first.empty());
  // An empty string would pass this check too, hence the separate one before it.
  EXPECT_EQ(first.find_first_not_of("-0123456789"), std::string::npos) << first;
  // Moves the time on by an hour, so the second call has a later moment it could wrongly store.
  engine.VirtualClock()->AdvanceSeconds(3600);
  SavedKeys::WriteGameInstallTime(engine);
  EXPECT_EQ(engine.Store().GetString(SavedKeys::GameInstallTime), first);
}

}  // namespace
}  // namespace gloop
