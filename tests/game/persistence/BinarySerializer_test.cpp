/*
 * Checks how currency amounts survive on disk, one file per currency for the inventory and one for
 * the cargo. Most tests start a run on a shared temporary folder, open the files with Init, then
 * save or load through the service and inspect the folder directly. Damaged files and symbolic
 * links are planted before Init, and both must be reported and left unchanged by a later save. The
 * last test works on the file streams without an engine and kills a forked writer to show that no
 * save leaves a file half written.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/TempDataFolder.h"
#include "game/persistence/BinarySerializer.h"
#include "game/persistence/BoxedUInt64Stream.h"

namespace gloop {
namespace {

// The names players' save folders already hold; written out so a renamed resource shows up here.
constexpr const char* kSaveFileNames[] = {
    "inv_Brain",          "inv_TestTube",       "inv_Crystal",         "inv_WhiteDNA",       "inv_GreenDNA",
    "inv_OrangeDNA",      "inv_PinkDNA",        "inv_RedDNA",          "inv_BerryDNA",       "inv_BrokenTestTubes",
    "inv_SandTestTubes",  "cargo_Brain",        "cargo_TestTube",      "cargo_Crystal",      "cargo_WhiteDNA",
    "cargo_GreenDNA",     "cargo_OrangeDNA",    "cargo_PinkDNA",       "cargo_RedDNA",       "cargo_BerryDNA",
    "cargo_BrokenTestTubes", "cargo_SandTestTubes"};
// Eleven inventory names and eleven cargo names, one pair for each currency. Adding a currency
// means extending the list, this count and the folder count checked below.
static_assert(std::size(kSaveFileNames) == 22);

using testing_support::TempDataFolder;

// Minimal source of amounts for the save calls. The array is indexed by the numeric value of the
// currency and starts zeroed, so a test sets only the entries it cares about.
struct Amounts {
  std::array<uint64_t, kCurrencyCount> values{};
  uint64_t GetValue(CurrencyType t) const { return values[size_t(t)]; }
};

std::string ReadAll(const std::string& path) {
  std::string bytes, error;
  ReadFile(path, &bytes, &error);
  return bytes;
}

// Reads a save file without going through the serializer under test. A file that can't be read
// fails the test and yields the largest uint64_t, so it can't pass for the 0 that callers compare
// with.
uint64_t StoredAmount(const std::string& path) {
  std::string error;
  auto value = ReadBoxedUInt64(ReadAll(path), &error);
  EXPECT_TRUE(value.has_value()) << path << ": " << error;
  return value.value_or(~0ull);
}

class BinarySerializerTest : public ::testing::Test {
 protected:
  // The tests provoke errors on purpose, so stderr logging is off while they run. The switch is
  // static and would outlast the test, which is why TearDown turns it back on.
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }

  // One run of the game on the shared folder: a fresh engine, the files opened as the boot step does.
  std::unique_ptr<Engine> StartRun() {
    auto engine = std::make_unique<Engine>();
    engine->SetPersistentDataPath(folder.Path());
    return engine;
  }

  TempDataFolder folder;
};

TEST_F(BinarySerializerTest, FreshFolderGetsTwentyTwoZeroFilesThatASecondStartKeeps) {
  {
    // The block ends the first engine before the second one starts on the same folder, so what the
    // second run loads has to come from disk.
    auto run = StartRun();
    auto& saves = run->Service<BinarySerializer>();
    std::string error;
    ASSERT_TRUE(saves.Init(&error)) << error;
    for (const char* name : kSaveFileNames) {
      SCOPED_TRACE(name);
      EXPECT_EQ(StoredAmount(folder.SaveFolder() + name), 0u);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.SaveFolder()), {}), 22)
        << "no temporary files are left beside the saves";
    Amounts a;
    a.values[size_t(CurrencyType::Brain)] = 12345;
    // The largest value shows that all 64 bits survive the round trip.
    a.values[size_t(CurrencyType::SandTestTubes)] = UINT64_MAX;
    const CurrencyType types[] = {CurrencyType::Brain, CurrencyType::SandTestTubes};
    saves.SaveInventoryData(a, types);
    a.values[size_t(CurrencyType::Crystal)] = 7;
    const CurrencyType cargoTypes[] = {CurrencyType::Crystal};
    saves.SaveCargoData(a, cargoTypes);
    saves.Close();
  }
  // The file held 7 when the first run closed. Reading 0 after the restart therefore proves that
  // Init made a new file and that the old amount was not kept elsewhere.
  std::filesystem::remove(folder.SaveFolder() + "cargo_Crystal");
  auto run = StartRun();
  auto& saves = run->Service<BinarySerializer>();
  ASSERT_TRUE(saves.Init());
  std::string error;
  auto inventory = saves.LoadInventoryData(&error);
  auto cargo = saves.LoadCargoData(&error);
  ASSERT_TRUE(inventory && cargo) << error;
  ASSERT_EQ(inventory->size(), 11u);
  // Loaded entries follow the currency order, the same as in the name list: Brain is 0, Crystal is
  // 2 and SandTestTubes is 10.
  EXPECT_EQ((*inventory)[0], Transaction(CurrencyType::Brain, 12345));
  EXPECT_EQ((*inventory)[10], Transaction(CurrencyType::SandTestTubes, UINT64_MAX));
  EXPECT_EQ((*cargo)[2], Transaction(CurrencyType::Crystal, 0)) << "a deleted file comes back holding 0";
}

// For each kind of damage the load must fail and name the path, and a save made afterwards in the
// same run must leave the bytes alone and log an error.
TEST_F(BinarySerializerTest, ADamagedFileIsReportedByNameAndNeverOverwritten) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  BoxedUInt64Stream stream = WriteBoxedUInt64(500);
  std::string whole(reinterpret_cast<const char*>(stream.data()), stream.size());
  std::string wrongRecord = whole;
  // The length stays right, so only a check of the content can catch this case, unlike the other
  // three.
  wrongRecord[17] = 0x05;
  const Case cases[] = {
      {"empty", ""},
      {"short", whole.substr(0, 40)},
      {"wrong record", wrongRecord},
      {"trailing bytes", whole + "xx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the folder keeps the previous case's files from reaching this one. The damaged file
    // must be in place before Init, which would otherwise create a good one.
    std::filesystem::remove_all(folder.SaveFolder());
    ASSERT_TRUE(CreateFolders(folder.SaveFolder(), nullptr));
    std::string path = folder.SaveFolder() + "inv_Crystal";
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes, nullptr));
    auto run = StartRun();
    auto& saves = run->Service<BinarySerializer>();
    ASSERT_TRUE(saves.Init()) << "opening does not read, so a damaged file opens";
    std::string error;
    EXPECT_FALSE(saves.LoadInventoryData(&error).has_value());
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // Created after the load, so the error it must contain comes from the save attempt.
    LogCapture log;
    Amounts a;
    a.values[size_t(CurrencyType::Crystal)] = 9;
    const CurrencyType types[] = {CurrencyType::Crystal};
    saves.SaveInventoryData(a, types);
    EXPECT_EQ(ReadAll(path), c.bytes) << "the player's file stays as it was";
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
  }
}

TEST_F(BinarySerializerTest, ALinkInTheSaveFolderIsReportedAsDamagedNeverFollowedAndKept) {
  // The target holds a well-formed save, so in the first round the link itself is the only reason
  // to refuse it.
  BoxedUInt64Stream stream = WriteBoxedUInt64(500);
  const std::string whole(reinterpret_cast<const char*>(stream.data()), stream.size());
  // A second folder keeps the target outside the save folder, so emptying the save folder each
  // round can't touch it.
  testing_support::TempDataFolder elsewhere;
  for (bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling link" : "link to a save-shaped file elsewhere");
    std::filesystem::remove_all(folder.SaveFolder());
    ASSERT_TRUE(CreateFolders(folder.SaveFolder(), nullptr));
    std::string target = elsewhere.Path() + "/precious";
    // The first round leaves a real file here, which must go before the second round can have a
    // dangling link. Removing a file that doesn't exist is not an error.
    std::filesystem::remove(target);
    if (!dangling) {
      ASSERT_TRUE(WriteFileAtomic(target, whole, nullptr));
    }
    std::string path = folder.SaveFolder() + "inv_Crystal";
    std::filesystem::create_symlink(target, path);

    auto run = StartRun();
    auto& saves = run->Service<BinarySerializer>();
    ASSERT_TRUE(saves.Init());
    std::string error;
    EXPECT_FALSE(saves.LoadInventoryData(&error).has_value());
    EXPECT_NE(error.find(path + "' is damaged: it is a symbolic link"), std::string::npos) << error;
    LogCapture log;
    Amounts a;
    a.values[size_t(CurrencyType::Crystal)] = 9;
    const CurrencyType types[] = {CurrencyType::Crystal};
    saves.SaveInventoryData(a, types);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link is kept";
    if (dangling) {
      EXPECT_FALSE(std::filesystem::exists(target)) << "nothing is made where the link points";
    } else {
      EXPECT_EQ(ReadAll(target), whole) << "the file the link points at is never written";
    }

    std::string movedTo;
    // Setting aside moves the link and not its target, then leaves a regular file holding 0 under
    // the old name. That also works for a dangling link, which has no target to move.
    ASSERT_TRUE(saves.Files().SetAsideDamaged(CurrencyType::Crystal, CurrencySerializationType::Inventory, &movedTo, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(movedTo)) << "set aside as it was";
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(StoredAmount(path), 0u);
  }
}

// Init and Close may both be repeated: the second Init succeeds, and of the two Close calls only
// one is counted.
TEST_F(BinarySerializerTest, QuitClosesTheFilesExactlyOnce) {
  auto run = StartRun();
  auto& saves = run->Service<BinarySerializer>();
  ASSERT_TRUE(saves.Init());
  EXPECT_TRUE(saves.Init()) << "a second Init keeps the first file set";
  EXPECT_TRUE(saves.Files().IsOpen());
  saves.Close();
  saves.Close();
  EXPECT_FALSE(saves.Files().IsOpen());
  EXPECT_EQ(saves.CloseCount(), 1);
}

TEST_F(BinarySerializerTest, NoDataFolderMeansNoFilesAnywhere) {
  // Built directly because StartRun would set the data folder that this test needs to be absent.
  Engine engine;
  std::string error;
  EXPECT_FALSE(engine.Service<BinarySerializer>().Init(&error));
  EXPECT_NE(error.find("no persistent data folder"), std::string::npos);
}

// The save folder is not emptied between rounds, so later rounds also open files left behind by a
// killed process.
TEST_F(BinarySerializerTest, AKilledSavingProcessLeavesEveryFileReadable) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // The pipe tells the parent when the child is well into its saving loop, so the kill doesn't
    // depend on a guessed delay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves every file over and over, as a kill streak does, until it is killed.
      ::close(ready[0]);
      BinaryFileStreams files;
      // The child leaves through _exit so that it doesn't run the exit handlers or destructors
      // inherited from the test process.
      if (!files.Open(folder.SaveFolder(), nullptr)) ::_exit(1);
      for (uint64_t i = 1;; ++i) {
        for (CurrencyType t : AllCurrencyTypes()) {
          // The factor makes every byte of the value change on each pass: pass 1 stores eight
          // bytes of 0x01, pass 2 eight of 0x02.
          files.SerializeCurrency(t, CurrencySerializationType::Inventory, i * 0x0101010101010101ull);
          files.SerializeCurrency(t, CurrencySerializationType::Cargo, ~i);
        }
        // Signals after 1000 passes in the first round and 4000 in the last, then keeps saving, so
        // the kill lands at varying points of the loop.
        if (i == uint64_t(1000 * (round + 1))) {
          char byte = 1;
          if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        }
      }
    }
    ::close(ready[1]);
    // The parent has closed its own write end by now. If the child exits early, the read returns 0
    // at end of file instead of blocking forever.
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child saves before it is killed";
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    // Rules out a child that ended by itself through one of the _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status));
    for (const char* name : kSaveFileNames) {
      std::string path = folder.SaveFolder() + name;
      std::string error;
      EXPECT_TRUE(ReadBoxedUInt64(ReadAll(path), &error).has_value()) << path << ": " << error;
    }
  }
}

}  // namespace
}  // namespace gloop
