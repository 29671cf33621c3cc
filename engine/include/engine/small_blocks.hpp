#pragma once
// A pool of memory blocks for the game's thread and the engine's helper threads. Most of what a
// step allocates is small and short-lived (texts, JSON values, callbacks), and the general heap
// spends several times more on each such block than a free list does; the larger blocks of a
// level's load (the scene's objects, compiled layouts) are first touched a huge page at a time.
// Blocks come in sizes of 16-byte steps up to 256 bytes and of quarter steps between doublings
// up to kMaxBlock; a given-back block waits for the next request of its size. A thread that joins
// (the game's with use_on_this_thread, a helper with share_with_this_thread) takes blocks of up to
// kMaxBlock bytes from free lists of its own, refilled from slabs of one reserved address range
// backed by huge pages where the system has them; any thread gives blocks back, one that has not
// joined through lock-free lists that a joined thread takes over when its own run dry, and a
// thread that ends leaves its free blocks there. Threads that have not joined, larger requests
// and an exhausted range get nullptr and use the general heap. The executable and the benchmarks
// route operator new and delete through it (replace_new.cpp); the sanitizer build does not.
#include <cstddef>

namespace engine::small_blocks {

inline constexpr std::size_t kMaxBlock = std::size_t(4) << 20;

// Reserves the range once for the process and has the calling thread allocate from it; false
// when the range cannot be reserved (then no thread ever does).
bool use_on_this_thread();
// Has the calling thread allocate from the pool when some thread already does (so an engine's
// helper thread follows the game's); false, and nothing changes, otherwise.
bool share_with_this_thread();
// A block of at least n bytes, aligned to 16; nullptr when n > kMaxBlock, the calling thread
// does not use the pool or the pool is exhausted.
void* allocate(std::size_t n);
// Whether p lies in the pool (then it came from allocate).
bool owns(const void* p);
// Gives back a block of allocate, from any thread.
void release(void* p);

}  // namespace engine::small_blocks
