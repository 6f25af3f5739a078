#include "engine/ObjectStorage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace gloop {
namespace {

bool OnALine(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % BlockPool::kLine == 0; }

// Blocks of every size a component can have, bigger ones from the heap among them, and enough of
// them to fill several chunks: each one is filled with its own byte, so any two that overlap, or a
// chunk's tail handed out twice, show as a changed byte.
TEST(BlockPool, BlocksOfMixedSizesAreAlignedAndNeverShareAByte) {
  BlockPool pool;
  const std::size_t sizes[] = {1, 48, 64, 65, 120, 256, 648, 4000, BlockPool::kMaxLines * BlockPool::kLine + 1, 9000};
  struct Block {
    unsigned char* at;
    std::size_t size;
  };
  std::vector<Block> blocks;
  for (int round = 0; round < 150; ++round)
    for (std::size_t size : sizes) {
      auto* at = static_cast<unsigned char*>(pool.Allocate(size));
      ASSERT_TRUE(OnALine(at)) << size;
      std::memset(at, int(blocks.size() % 251), size);
      blocks.push_back({at, size});
    }
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t b = 0; b < blocks[i].size; ++b)
      ASSERT_EQ(blocks[i].at[b], i % 251) << "block " << i << " of " << blocks[i].size << " bytes, byte " << b;
  for (const Block& block : blocks) pool.Free(block.at, block.size);
}

TEST(BlockPool, AFreedBlockServesTheNextOneOfAsManyLinesOnly) {
  BlockPool pool;
  void* first = pool.Allocate(120);
  pool.Allocate(120);
  pool.Free(first, 120);
  EXPECT_NE(pool.Allocate(200), first) << "three lines do not fit in a two-line block";
  EXPECT_EQ(pool.Allocate(100), first) << "two lines, like the freed one";
}

class Counter : public Component {
  GLOOP_COMPONENT(Counter)
 public:
  int steps = 0;
};

// A scene object is aligned to a line so that what every step reads of it is one line; its storage
// keeps that, and its components start on lines too.
TEST(BlockPool, SceneObjectsAndTheirComponentsStartOnALine) {
  Engine engine;
  for (int i = 0; i < 20; ++i) {
    GameObject& object = engine.GetScene().CreateObject("Creature");
    EXPECT_TRUE(OnALine(&object));
    EXPECT_TRUE(OnALine(object.AddComponent<Counter>()));
  }
}

}  // namespace
}  // namespace gloop
