// The program's operator new and delete: small blocks from the pool of the game's thread and its helpers
// (engine/small_blocks.hpp), everything else from the general heap. libstdc++ sends the array and
// nothrow forms here too; the aligned forms keep their own heap calls.
#include <cstdlib>
#include <new>

#include "engine/small_blocks.hpp"

namespace {
// Static initialisation runs on the main thread, the game's.
const bool g_main_thread_pooled = engine::small_blocks::use_on_this_thread();
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = engine::small_blocks::allocate(n)) return p;
  for (;;) {
    if (void* p = std::malloc(n ? n : 1)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* p) noexcept {
  if (engine::small_blocks::owns(p)) engine::small_blocks::release(p);
  else std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
