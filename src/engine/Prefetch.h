// Asks memory for a line that a walk over many scattered objects reads a few steps later, so the
// walk does not wait for each object in turn. A hint only: nothing changes if it is ignored.
#pragma once

namespace gloop {

inline void PrefetchLine(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  if (address) __builtin_prefetch(address);
#else
  (void)address;
#endif
}

}  // namespace gloop
