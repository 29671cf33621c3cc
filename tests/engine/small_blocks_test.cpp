// The game thread's pool of small blocks: blocks of every size are aligned, whole and apart; a
// given-back block is handed out again; other threads, large requests and an exhausted pool get
// none; blocks other threads give back reach the owner.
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

TEST_F(SmallBlocks, BlocksOfEverySizeAreAlignedWholeAndApartAndComeBackWhenGiven) {
  std::vector<std::pair<unsigned char*, std::size_t>> blocks;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t n = 0; n <= pool::kMaxBlock; ++n) {
      auto* p = static_cast<unsigned char*>(pool::allocate(n));
      ASSERT_NE(p, nullptr) << n;
      EXPECT_TRUE(pool::owns(p));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << n;
      std::memset(p, static_cast<int>(n & 0xff), n);
      blocks.push_back({p, n});
    }
  }
  // Every block still holds what was written into it: none overlaps another.
  for (const auto& [p, n] : blocks)
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(n & 0xff)) << n;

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

TEST_F(SmallBlocks, OtherThreadsGetNoneAndWhatTheyGiveBackReachesTheOwner) {
  constexpr std::size_t kSize = 200;  // a size no other test here takes
  std::vector<void*> mine;
  for (int i = 0; i < 1000; ++i) mine.push_back(pool::allocate(kSize));
  bool claimed = true;
  void* theirs = &claimed;
  std::thread other([&] {
    claimed = pool::use_on_this_thread();
    theirs = pool::allocate(16);
    for (void* p : mine) pool::release(p);
  });
  other.join();
  EXPECT_FALSE(claimed);
  EXPECT_EQ(theirs, nullptr);
  // The owner's own list of that size is empty: it takes over the blocks given back.
  std::set<void*> back;
  for (std::size_t i = 0; i < mine.size(); ++i) back.insert(pool::allocate(kSize));
  EXPECT_EQ(back, std::set<void*>(mine.begin(), mine.end()));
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
