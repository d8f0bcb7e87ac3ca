// Replaces the heap functions so that every allocation made while counting
// is on is counted (see counting_heap.h).
#include "support/counting_heap.h"

#include <cstdlib>
#include <new>

bool counting_allocations = false;
long allocations_counted = 0;

extern "C" {
// These reach glibc's allocator directly, without coming back into the malloc, calloc, realloc and
// free defined below.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
}

namespace {

// Adds one per call while counting is on, even when the block is null, and passes the block
// through unchanged.
void* Counted(void* block) {
  if (counting_allocations) ++allocations_counted;
  return block;
}

// Backs the throwing forms of new, but running out of memory ends the program here instead of
// throwing std::bad_alloc.
void* NewOrAbort(size_t size) {
  // C allows malloc(0) to return null, which would look like failure on the next line, so size 0
  // asks for 1 byte.
  void* block = Counted(__libc_malloc(size == 0 ? 1 : size));
  if (block == nullptr) std::abort();
  return block;
}

}  // namespace

extern "C" void* malloc(size_t size) noexcept { return Counted(__libc_malloc(size)); }
extern "C" void* calloc(size_t count, size_t size) noexcept {
  return Counted(__libc_calloc(count, size));
}
// Counts once per call, even if the block stays in place or shrinks.
extern "C" void* realloc(void* block, size_t size) noexcept {
  return Counted(__libc_realloc(block, size));
}
extern "C" void free(void* block) noexcept { __libc_free(block); }

void* operator new(size_t size) { return NewOrAbort(size); }
void* operator new[](size_t size) { return NewOrAbort(size); }
// Calls __libc_malloc, not the malloc above, so that one new counts once.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return Counted(__libc_malloc(size == 0 ? 1 : size));
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return Counted(__libc_malloc(size == 0 ? 1 : size));
}
void operator delete(void* block) noexcept { __libc_free(block); }
void operator delete[](void* block) noexcept { __libc_free(block); }
void operator delete(void* block, size_t) noexcept { __libc_free(block); }
void operator delete[](void* block, size_t) noexcept { __libc_free(block); }
