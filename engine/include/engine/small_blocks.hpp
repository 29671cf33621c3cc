#pragma once
// A pool of small memory blocks for the game's thread. Most of what a step allocates is small and
// short-lived (texts, JSON values, callbacks), and the general heap spends several times more on
// each such block than a free list does. One thread (the one that calls use_on_this_thread, the
// game's) takes blocks of up to kMaxBlock bytes from its own free lists, refilled from slabs of
// one reserved address range; any thread gives blocks back, those of other threads through a
// lock-free list the owner takes over when its own runs dry. Other threads, larger requests and
// an exhausted range get nullptr and use the general heap. The executable and the benchmarks
// route operator new and delete through it (replace_new.cpp); the sanitizer build does not.
#include <cstddef>

namespace engine::small_blocks {

inline constexpr std::size_t kMaxBlock = 256;

// The calling thread allocates from the pool from now on; false when another thread already does,
// or when the range cannot be reserved (then no thread ever does).
bool use_on_this_thread();
// A block of at least n bytes, aligned to 16; nullptr when n > kMaxBlock, the calling thread
// does not use the pool or the pool is exhausted.
void* allocate(std::size_t n);
// Whether p lies in the pool (then it came from allocate).
bool owns(const void* p);
// Gives back a block of allocate, from any thread.
void release(void* p);

}  // namespace engine::small_blocks
