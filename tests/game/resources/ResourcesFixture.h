// A run with a real save folder and the inventory and cargo of a fresh registry-free setup.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/TempDataFolder.h"
#include "game/persistence/BinarySerializer.h"
#include "game/persistence/BoxedUInt64Stream.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"

namespace gloop::testing_support {

class ResourcesFixture : public ::testing::Test {
 protected:
  // Members are built before this body runs, so inventory and cargo exist before the data path is
  // set and the serializer is initialised.
  ResourcesFixture() {
    Log::SetStderr(false);
    engine.SetPersistentDataPath(folder.Path());
    std::string error;
    EXPECT_TRUE(engine.Service<BinarySerializer>().Init(&error)) << error;
  }
  ~ResourcesFixture() override { Log::SetStderr(true); }

  uint64_t FileAmount(const char* prefix, CurrencyType type) const {
    std::string bytes, error;
    ReadFile(folder.SaveFolder() + prefix + std::string(CurrencyName(type)), &bytes, &error);
    // An undecodable file gives the largest uint64 instead of 0, so a missing file cannot be
    // mistaken for an empty amount.
    return ReadBoxedUInt64(bytes, &error).value_or(~0ull);
  }
  uint64_t InvFile(CurrencyType type) const { return FileAmount("inv_", type); }
  uint64_t CargoFile(CurrencyType type) const { return FileAmount("cargo_", type); }

  // The order matters: the inventory takes the engine and the cargo takes both, and destruction
  // runs in reverse, so the folder goes last.
  TempDataFolder folder;
  Engine engine;
  InventoryData inventory{engine};
  Cargo cargo{engine, inventory};
};

}  // namespace gloop::testing_support
