#include "engine/small_blocks.hpp"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>

namespace engine::small_blocks {

namespace {

constexpr std::size_t kGrain = 16;  // the block sizes: 16, 32, ... kMaxBlock
constexpr std::size_t kClasses = kMaxBlock / kGrain;
constexpr std::size_t kSlab = 64 * 1024;  // each slab holds blocks of one size
// Address space only: the pages are touched, and so taken, as slabs fill. A game's heap of
// small blocks peaks at a few tens of megabytes.
constexpr std::size_t kRange = std::size_t(256) << 20;
constexpr std::size_t kSlabs = kRange / kSlab;

struct FreeBlock {
  FreeBlock* next;
};

std::atomic<char*> g_base{nullptr};
std::atomic<bool> g_claimed{false};
std::size_t g_next_slab = 0;             // the owner's only
std::uint8_t g_slab_class[kSlabs] = {};  // written before any block of the slab exists
// Blocks given back by other threads, taken over whole by the owner (so no pop races a push).
std::atomic<FreeBlock*> g_returned[kClasses] = {};

struct Cache {
  FreeBlock* free[kClasses] = {};
  char* bump[kClasses] = {};
  char* end[kClasses] = {};
};
Cache g_cache;
// Initial-exec: the engine is linked into the program or loaded with it, never opened later.
thread_local Cache* t_cache __attribute__((tls_model("initial-exec"))) = nullptr;

void* refill(Cache& c, std::size_t k) {
  if (FreeBlock* back = g_returned[k].exchange(nullptr, std::memory_order_acquire)) {
    c.free[k] = back->next;
    return back;
  }
  const std::size_t size = (k + 1) * kGrain;
  if (c.bump[k] + size > c.end[k]) {
    if (g_next_slab == kSlabs) return nullptr;
    const std::size_t slab = g_next_slab++;
    g_slab_class[slab] = static_cast<std::uint8_t>(k);
    c.bump[k] = g_base.load(std::memory_order_relaxed) + slab * kSlab;
    c.end[k] = c.bump[k] + kSlab;
  }
  void* p = c.bump[k];
  c.bump[k] += size;
  return p;
}

}  // namespace

bool use_on_this_thread() {
  if (t_cache) return true;
  if (g_claimed.exchange(true)) return false;
  void* range = mmap(nullptr, kRange, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (range == MAP_FAILED) return false;  // stays claimed: every request goes to the general heap
  g_base.store(static_cast<char*>(range), std::memory_order_release);
  t_cache = &g_cache;
  return true;
}

void* allocate(std::size_t n) {
  Cache* c = t_cache;
  if (!c || n > kMaxBlock) return nullptr;
  const std::size_t k = n ? (n - 1) / kGrain : 0;
  if (FreeBlock* f = c->free[k]) {
    c->free[k] = f->next;
    return f;
  }
  return refill(*c, k);
}

bool owns(const void* p) {
  const char* base = g_base.load(std::memory_order_relaxed);
  const char* q = static_cast<const char*>(p);
  return base && q >= base && q < base + kRange;
}

void release(void* p) {
  const auto offset = static_cast<std::size_t>(static_cast<char*>(p) - g_base.load(std::memory_order_relaxed));
  const std::size_t k = g_slab_class[offset / kSlab];
  auto* block = static_cast<FreeBlock*>(p);
  if (Cache* c = t_cache) {
    block->next = c->free[k];
    c->free[k] = block;
    return;
  }
  FreeBlock* head = g_returned[k].load(std::memory_order_relaxed);
  do block->next = head;
  while (!g_returned[k].compare_exchange_weak(head, block, std::memory_order_release, std::memory_order_relaxed));
}

}  // namespace engine::small_blocks
