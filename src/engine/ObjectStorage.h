// Where scene objects and components live. A creature is built in one go (its objects, then their
// components), so handing out its blocks one after another from large chunks keeps one creature's
// hot data on a few neighbouring lines and pages, apart from the strings and lists it owns; a crowd's
// frame touches thousands of them. Blocks are whole cache lines, so a component's first fields share
// its first line. A freed block waits for the next one of as many lines.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace gloop {

class BlockPool {
 public:
  static constexpr std::size_t kLine = 64;
  static constexpr std::size_t kMaxLines = 64;  // bigger blocks come from the heap
  static constexpr std::size_t kChunk = 256 * 1024;

  BlockPool() = default;
  // Frees the chunks: every block must be freed, or no longer used, by then.
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // At least `size` bytes aligned to a cache line.
  void* Allocate(std::size_t size);
  // `size` is the one the block was allocated with.
  void Free(void* block, std::size_t size) noexcept;

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  void Release(void* block, std::size_t lines) noexcept;

  std::mutex _mutex;
  FreeBlock* _free[kMaxLines] = {};
  char* _next = nullptr;
  std::size_t _left = 0;
  std::vector<char*> _chunks;
};

namespace object_storage {

// The run's pool of scene objects and components (the heap in the sanitized build, so a use after
// free is still caught there).
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

}  // namespace object_storage
}  // namespace gloop
