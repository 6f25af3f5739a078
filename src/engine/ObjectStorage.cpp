/*
 * Rounds each request up to whole lines and serves it from the free list for that line count, or
 * else from the front of the current chunk. Free works the line count out again from its size
 * argument, so a different size would put the block on the wrong list. Requests above kMaxLines
 * bypass the pool in both directions. The object_storage functions put one shared pool, or the
 * plain heap, behind the same two calls.
 */
#include "engine/ObjectStorage.h"

#include <algorithm>
#include <new>

namespace gloop {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Zero bytes still takes a line, so lines - 1 is a valid list index: 64 bytes give 1, 65 give 2.
std::size_t Lines(std::size_t size) { return size == 0 ? 1 : (size + BlockPool::kLine - 1) / BlockPool::kLine; }

void* HeapBlock(std::size_t size) { return ::operator new(size, std::align_val_t(BlockPool::kLine)); }
void FreeHeapBlock(void* block, std::size_t size) noexcept {
  ::operator delete(block, size, std::align_val_t(BlockPool::kLine));
}

}  // namespace

BlockPool::~BlockPool() {
  for (char* chunk : _chunks) ::operator delete(chunk, kChunk, std::align_val_t(kLine));
}

void* BlockPool::Allocate(std::size_t size) {
  std::size_t lines = Lines(size);
  if (lines > kMaxLines) return HeapBlock(size);
  std::lock_guard lock(_mutex);
  if (FreeBlock* block = _free[lines - 1]) {
    _free[lines - 1] = block->next;
    return block;
  }
  std::size_t bytes = lines * kLine;
  if (_left < bytes) {
    // What is left of the chunk serves smaller blocks later.
    while (_left >= kLine) {
      // With 2 lines left and 3 wanted, the 2 go to the two-line list before a new chunk replaces
      // them.
      std::size_t fit = std::min(_left / kLine, kMaxLines);
      Release(_next, fit);
      _next += fit * kLine;
      _left -= fit * kLine;
    }
    _next = static_cast<char*>(::operator new(kChunk, std::align_val_t(kLine)));
    _left = kChunk;
    _chunks.push_back(_next);
  }
  void* block = _next;
  _next += bytes;
  _left -= bytes;
  return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  std::size_t lines = Lines(size);
  if (lines > kMaxLines) return FreeHeapBlock(block, size);
  std::lock_guard lock(_mutex);
  Release(block, lines);
}

// The caller holds the mutex. The link is written into the freed block itself, so the lists need
// no memory of their own.
void BlockPool::Release(void* block, std::size_t lines) noexcept {
  auto* b = static_cast<FreeBlock*>(block);
  b->next = _free[lines - 1];
  _free[lines - 1] = b;
}

namespace object_storage {

namespace {
// Never destroyed: a static's destructor may still free a block at exit.
BlockPool& RunPool() {
  static BlockPool* pool = new BlockPool;
  return *pool;
}
}  // namespace

void* Allocate(std::size_t size) { return kPooled ? RunPool().Allocate(size) : HeapBlock(size); }

void Free(void* block, std::size_t size) noexcept {
  if (!kPooled)
    FreeHeapBlock(block, size);
  else
    RunPool().Free(block, size);
}

}  // namespace object_storage
}  // namespace gloop
