/*
 * Checks that the save-data step loads either the whole save folder or nothing. Tests write
 * currency files into a temporary folder first, then boot the step between the manager and a
 * marker step, so the marker's load count tells whether the boot went on. Amounts are read back
 * through the game registry, and files are compared byte by byte to show that damaged data
 * survives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BootStepsFixture.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/TempDataFolder.h"
#include "game/boot/SerializationLoader.h"
#include "game/core/GameManager.h"
#include "game/persistence/BoxedUInt64Stream.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

namespace fs = std::filesystem;

// The result and the error text of the read are dropped, so a failed read shows up as contents
// that differ from what the test expects.
std::string ReadAll(const std::string& path) {
  std::string bytes, error;
  ReadFile(path, &bytes, &error);
  return bytes;
}

// Writes an amount in the same boxed format that the game reads. The folder must already exist,
// and a file already at the path is overwritten.
void WriteAmount(const std::string& path, uint64_t amount) {
  BoxedUInt64Stream s = WriteBoxedUInt64(amount);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(s.data()), std::streamsize(s.size()));
}

struct SerializationLoaderTest : testing_support::BootStepsFixture {
  testing_support::TempDataFolder folder;
  void SetUp() override {
    BootStepsFixture::SetUp();
    engine.SetPersistentDataPath(folder.Path());
  }
  uint64_t Inventory(CurrencyType t) { return GameManager::Registry(engine).PlayerInventoryData->GetValue(t); }
};

TEST_F(SerializationLoaderTest, FreshFolderLoadsAndTheSavedAmountsComeBack) {
  fs::create_directories(folder.SaveFolder());
  WriteAmount(folder.SaveFolder() + "inv_Crystal", 42);
  Boot<SerializationLoader>();
  RunSeconds(0.02);
  EXPECT_EQ(after->loads, 1);
  EXPECT_EQ(manager->LoadedWeight(), 10);
  EXPECT_EQ(Inventory(CurrencyType::Crystal), 42u);
  // No cargo file was written by the test, so the load itself creates files for currencies that
  // have none.
  EXPECT_TRUE(FileExists(folder.SaveFolder() + "cargo_SandTestTubes"));
}

TEST_F(SerializationLoaderTest, DamagedFileHoldsNamingItAndChangesNothingUntilSetAside) {
  fs::create_directories(folder.SaveFolder());
  const std::string damaged = folder.SaveFolder() + "inv_Brain";
  std::ofstream(damaged, std::ios::binary) << "not a currency stream";
  WriteAmount(folder.SaveFolder() + "inv_Crystal", 42);
  WriteAmount(folder.SaveFolder() + "cargo_TestTube", 7);
  auto* step = Boot<SerializationLoader>();
  RunSeconds(0.1);

  ASSERT_TRUE(manager->IsHeld());
  EXPECT_NE(manager->HeldLine().find("Save data is corrupted!"), std::string::npos);
  EXPECT_NE(manager->HeldLine().find(damaged), std::string::npos);
  EXPECT_EQ(after->loads, 0);
  EXPECT_EQ(ReadAll(damaged), "not a currency stream");
  // The crystal file is sound and holds 42, so a zero shows that the files are checked before the
  // first amount is taken over.
  EXPECT_EQ(Inventory(CurrencyType::Crystal), 0u) << "nothing is loaded while a file is damaged";
  manager->Retry();  // retrying without a fix holds again, still without loading anything
  EXPECT_TRUE(manager->IsHeld());
  EXPECT_EQ(Inventory(CurrencyType::Crystal), 0u);

  step->SetAsideDamagedFiles();
  // Three files exist, but just the damaged one is moved; the crystal and cargo amounts below
  // still come from their own files.
  ASSERT_EQ(step->SetAsidePaths().size(), 1u);
  EXPECT_EQ(ReadAll(step->SetAsidePaths()[0]), "not a currency stream") << "moved, not deleted";
  EXPECT_FALSE(manager->IsHeld());
  // No frame has run since the call, so setting files aside resumes the list directly.
  EXPECT_EQ(after->loads, 1);
  EXPECT_EQ(Inventory(CurrencyType::Brain), 0u);
  EXPECT_EQ(Inventory(CurrencyType::Crystal), 42u);
  EXPECT_EQ(GameManager::Registry(engine).PlayerCargo->GetValue(CurrencyType::TestTube), 7u);
  // The new file is a working one: the next change of the inventory is written into it.
  std::vector<Transaction> five{Transaction(CurrencyType::Brain, 5)};
  // Brain is at 0 after the reset, so adding 5 must leave exactly 5 in a new file at the old path.
  GameManager::Registry(engine).PlayerInventoryData->Add(five);
  std::string error;
  // An unreadable stream falls back to 0, which fails the comparison and prints the reader's
  // error.
  EXPECT_EQ(ReadBoxedUInt64(ReadAll(damaged), &error).value_or(0), 5u) << error;
}

}  // namespace
}  // namespace gloop
