// A full disk during play: the saves that fail stay the progress in memory and are written
// again, nothing reads the older file back over them, and the player is told once.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/profiles.hpp"
#include "engine/scene.hpp"
#include "harness/harness.hpp"

namespace full_disk_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// While it lives, no write of this process takes a byte (a file size limit of 0), as on a
// full disk.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = old_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  void (*handler_)(int) = nullptr;
};

Json stored(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}

int told(const harness::Harness& h) {
  const auto& lines = const_cast<harness::Harness&>(h).engine().log().lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("message dialog: nosave") != std::string::npos;
  }));
}

void step(harness::Harness& h, const std::string& line) {
  const app::Outcome o = h.run(line);
  ASSERT_TRUE(o.ok()) << line << ": " << o.message;
}

TEST(FullDisk, ProgressMadeMeanwhileIsKeptToldOnceAndWrittenWhenThereIsRoom) {
  for (const bool behind : {false, true}) {
    SCOPED_TRACE(behind ? "written behind the steps" : "written at once");
    harness::HarnessOptions options;
    options.write_behind = behind;
    options.before_boot = [](engine::Engine& e) {
      fs::copy(harness::fixture("level1_saves/neartowngates"), e.data_dir(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };
    harness::Harness h(options);
    const fs::path file = fs::path(h.data_dir()) / "profiles" / "tester.json";
    ASSERT_TRUE(h.start_level("level1"));
    h.advance(1.5);
    step(h, "expect-room rm_neartowngates");
    ASSERT_EQ(h.get("/progress/std/get_clawhammer/done"), 0);
    ASSERT_TRUE(h.engine().profiles().wait_for_writes());  // the chapter start's saves are on the disk
    {
      FullDisk full;
      step(h, "click gzz_neartowngates_rickscar");
      h.advance(0.8);
      step(h, "click spr_rickscar_clawhammer");
      h.advance(1.2);
      ASSERT_EQ(h.get("/progress/std/get_clawhammer/done"), 1);
      step(h, "click obj_int_frame_subroom_button");
      h.advance(0.8);
      // Back to the main menu: the chapter's save fails, and the menu starts from memory.
      step(h, "message Event_ButtonMenu_Click");
      h.advance(0.8);
      step(h, "click dialog_options_button_left");
      h.advance(2);
      // Written behind the steps, the failure is known once the writer has tried: the game's
      // clock does not wait for it, so a loaded machine could otherwise look too early. The
      // notice may then only just be shown: its buttons take input after its 0.3 s show.
      h.engine().profiles().wait_for_writes();
      h.advance(0.5);
      step(h, "expect-room rm_menu");
      EXPECT_EQ(h.get("/progress/std/get_clawhammer/done"), 1) << "the progress was read back from the older file";
      EXPECT_EQ(h.engine().scene().get_prop("txt_dialog_common", "text"), "str_dialog_common_nosave");
      EXPECT_EQ(told(h), 1);
      step(h, "click dialog_common_button_center");
      h.advance(0.5);
      // More saves that fail tell nothing more.
      step(h, "click menu_but_options");
      h.advance(1.2);
      step(h, "click dialog_options_button_center");
      h.advance(1);
      h.engine().profiles().wait_for_writes();  // the last save's writes have failed too
      EXPECT_EQ(told(h), 1);
      EXPECT_TRUE(h.engine().profiles().failing());
      EXPECT_EQ(stored(file)["vy_global"]["progress"]["std"]["get_clawhammer"].value("done", 0), 0);
    }
    // With room on the disk again, the next save writes the progress kept in memory.
    step(h, "click menu_but_options");
    h.advance(1.2);
    step(h, "click dialog_options_button_center");
    h.advance(1);
    EXPECT_TRUE(h.engine().profiles().wait_for_writes());
    EXPECT_FALSE(h.engine().profiles().failing());
    EXPECT_EQ(stored(file)["vy_global"]["progress"]["std"]["get_clawhammer"].value("done", 0), 1);
  }
}

}  // namespace
}  // namespace full_disk_test
