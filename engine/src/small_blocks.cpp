#include "engine/small_blocks.hpp"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>

namespace engine::small_blocks {

namespace {

// The block sizes: 16, 32, ... 256, then four steps to each doubling (320, 384, 448, 512, 640,
// ...) up to kMaxBlock, so that a block wastes at most a quarter of itself.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kFine = 256;  // the largest size of the 16-byte steps
constexpr std::size_t kFineClasses = kFine / kGrain;
constexpr std::size_t kDoublings = 14;  // 257 .. kMaxBlock
constexpr std::size_t kClasses = kFineClasses + 4 * kDoublings;
static_assert(kMaxBlock == kFine << kDoublings);

constexpr std::size_t class_of(std::size_t n) {
  if (n <= kFine) return n ? (n - 1) / kGrain : 0;
  const auto top = static_cast<std::size_t>(63 - __builtin_clzll(n - 1));  // 2^top < n <= 2^(top+1)
  return kFineClasses + (top - 8) * 4 + (((n - 1) >> (top - 2)) & 3);
}
constexpr std::size_t size_of_class(std::size_t k) {
  if (k < kFineClasses) return (k + 1) * kGrain;
  const std::size_t top = 8 + (k - kFineClasses) / 4;
  return (std::size_t(1) << top) + ((k - kFineClasses) % 4 + 1) * (std::size_t(1) << (top - 2));
}
static_assert(class_of(256) == 15 && class_of(257) == 16 && size_of_class(16) == 320 && class_of(320) == 16);
static_assert(class_of(kMaxBlock) == kClasses - 1 && size_of_class(kClasses - 1) == kMaxBlock);

constexpr std::size_t kSlab = 64 * 1024;  // the unit of the range; a slab holds blocks of one size
// A slab of large blocks spans as many units as one block needs: the range stays dense, so that
// each huge page it touches is mostly used.
constexpr std::size_t units_of_class(std::size_t k) { return (size_of_class(k) + kSlab - 1) / kSlab; }
// Address space only: the pages are touched, and so taken, as blocks are used. A game's heap
// peaks at a few tens of megabytes.
constexpr std::size_t kRange = std::size_t(4) << 30;
constexpr std::size_t kSlabs = kRange / kSlab;
// The range is aligned to and advised for huge pages: a first touch then takes 2 MiB at once
// instead of one fault for every 4 KiB page.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct FreeBlock {
  FreeBlock* next;
};

std::atomic<char*> g_base{nullptr};
std::atomic<bool> g_reserved{false};  // the reservation was tried (g_base: whether it worked)
std::atomic<std::size_t> g_next_slab{0};
std::uint8_t g_slab_class[kSlabs] = {};  // by unit; written before any block of the slab exists
// Blocks given back by threads without lists of their own, or left by a thread that ended;
// taken over whole by a thread whose own list runs dry (so no pop races a push).
std::atomic<FreeBlock*> g_returned[kClasses] = {};

void give_back(std::size_t k, FreeBlock* first, FreeBlock* last) {
  FreeBlock* head = g_returned[k].load(std::memory_order_relaxed);
  do last->next = head;
  while (!g_returned[k].compare_exchange_weak(head, first, std::memory_order_release, std::memory_order_relaxed));
}

// One thread's free lists and the unused rest of its current slab of each size.
struct Cache {
  FreeBlock* free[kClasses] = {};
  char* bump[kClasses] = {};
  char* end[kClasses] = {};
};

// Initial-exec: the engine is linked into the program or loaded with it, never opened later.
thread_local Cache* t_cache __attribute__((tls_model("initial-exec"))) = nullptr;

// The calling thread's lists; when the thread ends, its free blocks go back for the others (the
// rest of its slabs stays unused).
struct ThreadLists {
  Cache cache;
  ~ThreadLists() {
    t_cache = nullptr;  // what the thread frees from now on goes back directly
    for (std::size_t k = 0; k < kClasses; ++k) {
      FreeBlock* first = cache.free[k];
      if (!first) continue;
      FreeBlock* last = first;
      while (last->next) last = last->next;
      give_back(k, first, last);
    }
  }
};
thread_local ThreadLists t_lists;

void* refill(Cache& c, std::size_t k) {
  if (FreeBlock* back = g_returned[k].exchange(nullptr, std::memory_order_acquire)) {
    c.free[k] = back->next;
    return back;
  }
  const std::size_t size = size_of_class(k);
  if (c.bump[k] + size > c.end[k]) {
    const std::size_t units = units_of_class(k);
    if (g_next_slab.load(std::memory_order_relaxed) + units > kSlabs) return nullptr;
    const std::size_t first = g_next_slab.fetch_add(units, std::memory_order_relaxed);
    if (first + units > kSlabs) return nullptr;
    for (std::size_t u = first; u < first + units; ++u) g_slab_class[u] = static_cast<std::uint8_t>(k);
    c.bump[k] = g_base.load(std::memory_order_relaxed) + first * kSlab;
    c.end[k] = c.bump[k] + units * kSlab;
  }
  void* p = c.bump[k];
  c.bump[k] += size;
  return p;
}

bool reserve_range() {
  if (g_reserved.exchange(true)) return g_base.load(std::memory_order_acquire) != nullptr;
  void* raw = mmap(nullptr, kRange + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (raw == MAP_FAILED) return false;  // stays tried: every request goes to the general heap
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  munmap(reinterpret_cast<void*>(aligned + kRange), start + kHugePage - aligned);
  char* base = reinterpret_cast<char*>(aligned);
  madvise(base, kRange, MADV_HUGEPAGE);  // a kernel without huge pages keeps small ones
  g_base.store(base, std::memory_order_release);
  return true;
}

void join() { t_cache = &t_lists.cache; }

}  // namespace

bool use_on_this_thread() {
  if (t_cache) return true;
  if (!reserve_range()) return false;
  join();
  return true;
}

bool share_with_this_thread() {
  if (t_cache) return true;
  if (!g_base.load(std::memory_order_acquire)) return false;
  join();
  return true;
}

void* allocate(std::size_t n) {
  Cache* c = t_cache;
  if (!c || n > kMaxBlock) return nullptr;
  const std::size_t k = class_of(n);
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
  give_back(k, block, block);
}

}  // namespace engine::small_blocks
