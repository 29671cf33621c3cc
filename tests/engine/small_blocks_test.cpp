// The pool of small blocks: blocks of every size are aligned, whole and apart; a given-back block
// is handed out again; threads that have not joined, large requests and an exhausted pool get
// none; blocks such threads give back, and the free blocks of a joined thread that ended, reach
// the threads that allocate.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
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

// Every size up to 1 KiB, then each size step's edges and middle up to the largest block.
std::vector<std::size_t> sizes_to_try() {
  std::vector<std::size_t> sizes;
  for (std::size_t n = 0; n <= 1024; ++n) sizes.push_back(n);
  for (std::size_t top = 1024; top < pool::kMaxBlock; top *= 2)
    for (std::size_t step = top / 4, edge = top + step; edge <= 2 * top; edge += step)
      for (std::size_t n : {edge - step + 1, edge - step / 2, edge - 1, edge}) sizes.push_back(n);
  return sizes;
}

TEST_F(SmallBlocks, BlocksOfEverySizeAreAlignedWholeAndApartAndComeBackWhenGiven) {
  std::vector<std::pair<unsigned char*, std::size_t>> blocks;
  const std::vector<std::size_t> sizes = sizes_to_try();
  ASSERT_EQ(sizes.back(), pool::kMaxBlock);
  for (int round = 0; round < 3; ++round) {
    for (std::size_t n : sizes) {
      auto* p = static_cast<unsigned char*>(pool::allocate(n));
      ASSERT_NE(p, nullptr) << n;
      EXPECT_TRUE(pool::owns(p));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << n;
      std::memset(p, static_cast<int>(blocks.size() % 251), n);  // neighbours get other marks
      blocks.push_back({p, n});
    }
  }
  // Every block still holds what was written into it: none overlaps another.
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const auto& [p, n] = blocks[b];
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(b % 251)) << n;
  }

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
    int code = taken > 1000 ? 0 : 1;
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
