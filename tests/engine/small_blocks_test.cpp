// The pool of small blocks: blocks of every size are aligned, whole and apart; a given-back block
// is handed out again; threads that have not joined, large requests and an exhausted pool get
// none; blocks such threads give back, and the free blocks of a joined thread that ended, reach
// the threads that allocate.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "engine/small_blocks.hpp"

namespace small_blocks_test {
namespace {

namespace pool = engine::small_blocks;

struct SmallBlocks : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(pool::use_on_this_thread()); }  // the test's thread owns it
};

// Every size up to 1 KiB, then each size step's edges (and, up to 64 KiB, its middle) up to the
// largest block.
std::vector<std::size_t> sizes_to_try() {
  std::vector<std::size_t> sizes;
  for (std::size_t n = 0; n <= 1024; ++n) sizes.push_back(n);
  for (std::size_t top = 1024; top < pool::kMaxBlock; top *= 2)
    for (std::size_t step = top / 4, edge = top + step; edge <= 2 * top; edge += step) {
      if (top < 64 * 1024) sizes.insert(sizes.end(), {edge - step / 2, edge - 1});
      sizes.insert(sizes.end(), {edge - step + 1, edge});
    }
  return sizes;
}

TEST_F(SmallBlocks, BlocksOfEverySizeAreAlignedWholeAndApartAndComeBackWhenGiven) {
  std::vector<std::pair<unsigned char*, std::size_t>> blocks;
  const std::vector<std::size_t> sizes = sizes_to_try();
  ASSERT_EQ(sizes.back(), pool::kMaxBlock);
  for (int round = 0; round < 3; ++round) {
    for (std::size_t n : sizes) {
      // The large ones once: a block given back is written to, which takes a huge page for each.
      if (round > 0 && n > 64 * 1024) continue;
      auto* p = static_cast<unsigned char*>(pool::allocate(n));
      ASSERT_NE(p, nullptr) << n;
      EXPECT_TRUE(pool::owns(p));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << n;
      if (n && n <= 64 * 1024) p[0] = p[n - 1] = 1;  // the block can be written
      blocks.push_back({p, n});
    }
  }
  // No block reaches into the next one.
  std::vector<std::pair<unsigned char*, std::size_t>> by_place = blocks;
  std::sort(by_place.begin(), by_place.end());
  for (std::size_t i = 1; i < by_place.size(); ++i)
    ASSERT_LE(by_place[i - 1].first + by_place[i - 1].second, by_place[i].first) << by_place[i - 1].second;

  // A block given back is the next one of its size.
  const auto [p100, n100] = blocks[100];
  pool::release(p100);
  EXPECT_EQ(pool::allocate(n100), p100);
  for (const auto& [p, n] : blocks) pool::release(p);
  std::set<void*> again;
  for (std::size_t i = 0; i < blocks.size(); ++i) again.insert(pool::allocate(blocks[i].second));
  std::set<void*> before;
  for (const auto& [p, n] : blocks) before.insert(p);
  EXPECT_EQ(again, before);
  for (void* p : again) pool::release(p);

  EXPECT_EQ(pool::allocate(pool::kMaxBlock + 1), nullptr);
  int on_stack = 0;
  EXPECT_FALSE(pool::owns(&on_stack));
  std::vector<int> on_heap(4);
  EXPECT_FALSE(pool::owns(on_heap.data()));
}

TEST_F(SmallBlocks, ThreadsThatHaveNotJoinedGetNoneAndWhatTheyGiveBackReachesTheOthers) {
  constexpr std::size_t kSize = 200;  // a size no other test here takes
  std::vector<void*> mine;
  for (int i = 0; i < 1000; ++i) mine.push_back(pool::allocate(kSize));
  void* theirs = &mine;
  std::thread other([&] {
    theirs = pool::allocate(16);
    for (void* p : mine) pool::release(p);
  });
  other.join();
  EXPECT_EQ(theirs, nullptr);
  // This thread's own list of that size is empty: it takes over the blocks given back.
  std::set<void*> back;
  for (std::size_t i = 0; i < mine.size(); ++i) back.insert(pool::allocate(kSize));
  EXPECT_EQ(back, std::set<void*>(mine.begin(), mine.end()));
  for (void* p : back) pool::release(p);
}

TEST_F(SmallBlocks, AHelperThatJoinsHasItsOwnBlocksAndLeavesItsFreeOnesWhenItEnds) {
  constexpr std::size_t kSize = 176;  // a size no other test here takes
  std::vector<void*> mine;
  for (int i = 0; i < 100; ++i) mine.push_back(pool::allocate(kSize));
  std::vector<void*> theirs;
  bool joined = false;
  std::thread helper([&] {
    joined = pool::share_with_this_thread();
    for (int i = 0; i < 100; ++i) theirs.push_back(pool::allocate(kSize));
    // What it gives back, its own blocks and this thread's, waits in its lists until it ends.
    for (void* p : theirs) pool::release(p);
    for (void* p : mine) pool::release(p);
  });
  helper.join();
  ASSERT_TRUE(joined);
  std::set<void*> all(mine.begin(), mine.end());
  for (void* p : theirs) {
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(pool::owns(p));
    EXPECT_EQ(all.count(p), 0u) << "a block handed to both threads";
    all.insert(p);
  }
  std::set<void*> back;
  for (std::size_t i = 0; i < all.size(); ++i) back.insert(pool::allocate(kSize));
  EXPECT_EQ(back, all);
  for (void* p : back) pool::release(p);
}

// In a child process, so the exhausted pool is no other test's: once the reserved range is
// used up, requests get none (the program's operator new then takes the general heap), and a
// block given back is handed out again.
TEST_F(SmallBlocks, AnExhaustedPoolGivesNoneButStillHandsOutWhatComesBack) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    void* last = nullptr;
    std::size_t taken = 0;
    while (void* p = pool::allocate(pool::kMaxBlock)) last = p, ++taken;  // touches no page
    int code = taken >= 100 ? 0 : 1;
    if (pool::allocate(pool::kMaxBlock)) code |= 2;  // and stays so
    pool::release(last);
    if (pool::allocate(pool::kMaxBlock) != last) code |= 4;
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace small_blocks_test
