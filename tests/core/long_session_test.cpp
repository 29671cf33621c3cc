// A long session in one process: a player goes from the main menu into chapter 1 and back to
// the menu through the options dialog, again and again. Nothing the loop builds stays behind:
// the heap stays flat, and the save writer holds at most the newest write of each file.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of live heap bytes (its runtime has it; its header may be missing).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <mimalloc.h>
#endif

#include "engine/profiles.hpp"
#include "harness/harness.hpp"

namespace long_session_test {
namespace {

using engine::Json;

// The bytes this thread's heap holds in live blocks (the game runs on it).
std::size_t live_heap_bytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  std::size_t total = 0;
  mi_heap_visit_blocks(
      mi_heap_get_default(), false,
      [](const mi_heap_t*, const mi_heap_area_t* area, void*, std::size_t, void* sum) {
        *static_cast<std::size_t*>(sum) += area->used * area->block_size;
        return true;
      },
      &total);
  return total;
#endif
}

// The player's way from a fresh start of chapter 1 to the main menu, then the loop: the menu's
// play button and "Continue" into the chapter, the chapter's menu button and the options
// dialog's main-menu button back out.
const std::vector<std::string> kToTheMenu = {
    "wait 1.5", "key 27", "wait 200", "click obj_int_tutorial_buttons_right", "wait 1",
    "click obj_int_blackbartext_transpanent", "wait 1",
    "click obj_int_button_menu", "wait 1", "click dialog_options_button_left", "wait 5 menu", "wait 3"};
const std::vector<std::string> kLoop = {
    "click menu_but_play", "wait 2", "click dialog_playchoice_std_button_play", "wait 10 level1", "wait 3",
    "expect-room rm_onhighway",
    "click obj_int_button_menu", "wait 1", "click dialog_options_button_left", "wait 5 menu", "wait 3",
    "expect-room rm_menu"};

class LongSession : public ::testing::Test {
 protected:
  void Start(std::function<void(engine::Engine&)> before_boot = {}) {
    harness::HarnessOptions opts;
    opts.write_behind = true;  // as in the executable
    opts.before_boot = std::move(before_boot);
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile("Tester");
    ASSERT_TRUE(h->start_level("level1", 1));
    Run(kToTheMenu);
  }
  void Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const app::Outcome o = h->run(line);
      ASSERT_TRUE(o.ok()) << line << ": " << o.message;
    }
  }
  bool Loops(int n) {
    for (int i = 0; i < n; ++i) {
      Run(kLoop);
      if (HasFatalFailure()) return false;
    }
    return true;
  }
  engine::Engine& E() { return h->engine(); }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(LongSession, TheHeapStaysFlatOverMenuChapterMenuLoops) {
  Start();
  ASSERT_TRUE(Loops(60));
  auto measure = [&] {
    EXPECT_TRUE(E().profiles().wait_for_writes());
    // What is kept to a bound fills up over many loops: the log's lines, the bus's history.
    h->clear_log();
    E().bus().clear_sent();
    return live_heap_bytes();
  };
  const std::size_t before = measure();
  constexpr int kLoops = 150;
  ASSERT_TRUE(Loops(kLoops));
  const std::size_t after = measure();
  const double per_loop = (static_cast<double>(after) - static_cast<double>(before)) / kLoops;
  EXPECT_LT(per_loop, 2048) << "the heap grows by " << per_loop << " bytes a loop (" << before << " -> " << after << ")";
}

// The disk held (at most 10 s) before each write while `hold` is set; counts the writes.
struct SlowDisk {
  std::mutex mutex;
  std::condition_variable released;
  bool hold = false;
  int writes = 0;

  engine::Profiles::Seams seams() {
    engine::Profiles::Seams s;
    s.before_write = [this](const std::string&) {
      std::unique_lock<std::mutex> lock(mutex);
      ++writes;
      released.wait_for(lock, std::chrono::seconds(10), [this] { return !hold; });
    };
    return s;
  }
  void set(bool on) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      hold = on;
    }
    released.notify_all();
  }
  int count() {
    std::lock_guard<std::mutex> lock(mutex);
    return writes;
  }
};

// While the disk is slow the loop's saves queue up: leaving the chapter saves the profile at its
// events and at the switch, with the list, and the menu's start saves again. Only the newest write
// of each file waits, and once the disk is back each file holds what the game holds in memory.
// (The disk is held for less than the game time a write is given: past it, the game waits.)
TEST_F(LongSession, TheSaveQueueKeepsTheNewestWriteOfEachFile) {
  SlowDisk disk;
  Start([&disk](engine::Engine& e) { e.profiles().set_seams(disk.seams()); });
  ASSERT_TRUE(Loops(2));
  Run({kLoop.begin(), kLoop.begin() + 6});  // into the chapter
  ASSERT_TRUE(E().profiles().wait_for_writes());
  const int before = disk.count();
  disk.set(true);
  Run({"click obj_int_button_menu", "wait 0.5", "click dialog_options_button_left", "wait 1"});
  disk.set(false);
  Run({kLoop.begin() + 9, kLoop.end()});
  ASSERT_TRUE(E().profiles().wait_for_writes());
  // The write the disk held, then at most one each of the profile, the list and the settings.
  EXPECT_LE(disk.count() - before, 4);

  auto text = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string profile = E().profiles().file_of("Tester");
  const std::string settings = h->data_dir() + "/settings.json";
  const std::string stored_profile = text(profile), stored_settings = text(settings);
  ASSERT_TRUE(E().profiles().save());
  ASSERT_TRUE(E().save_settings());
  ASSERT_TRUE(E().profiles().wait_for_writes());
  EXPECT_EQ(text(profile), stored_profile) << "the newest profile landed last";
  EXPECT_EQ(text(settings), stored_settings) << "the newest settings landed last";
  EXPECT_TRUE(E().profiles().problems().empty());
}

}  // namespace
}  // namespace long_session_test
