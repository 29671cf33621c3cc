// A full disk during play: the saves that fail stay the progress in memory and are written
// again, nothing reads the older file back over them, and the player is told once.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <vector>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/profiles.hpp"
#include "engine/scene.hpp"
#include "harness/files.hpp"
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

// What one play on a full disk leaves: the log (the data folder's path left out), what the steps
// answered and the data folder's files.
struct Play {
  std::vector<std::string> log;
  std::string answers;
  std::map<std::string, std::string> files;
};

// How fast each thread runs: the writer takes `write` for each write, and the game's thread lets
// `line` pass before each command, as on a busy machine.
struct Pace {
  std::chrono::milliseconds write, line;
};

// The same input on the same data folder, with the disk full, at a pace: the "not saved" notice
// and every failure are seen at steps the game's clock decides, so the threads' speed changes
// nothing the game shows, logs or stores.
Play play_on_a_full_disk(Pace pace) {
  harness::HarnessOptions options;
  options.write_behind = true;
  options.before_boot = [pace](engine::Engine& e) {
    fs::copy(harness::fixture("level1_saves/neartowngates"), e.data_dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    engine::Profiles::Seams seams;
    seams.before_write = [pace](const std::string&) { std::this_thread::sleep_for(pace.write); };
    e.profiles().set_seams(std::move(seams));
  };
  harness::Harness h(options);
  Play play;
  const auto run = [&](const std::string& line) {
    std::this_thread::sleep_for(pace.line);
    const app::Outcome o = h.run(line);
    play.answers += line + " -> " + (o.ok() ? "ok" : o.message) + "\n" + o.output;
  };
  EXPECT_TRUE(h.start_level("level1"));
  h.advance(1.5);
  EXPECT_TRUE(h.engine().profiles().wait_for_writes());
  {
    FullDisk full;
    // Each press comes soon after a save, about when a fast writer's failure would have been seen.
    for (const char* line : {"click gzz_neartowngates_rickscar", "wait 0.8", "click spr_rickscar_clawhammer", "wait 1.2",
                             "click obj_int_frame_subroom_button", "wait 0.8", "message Event_ButtonMenu_Click",
                             "wait 0.8", "click dialog_options_button_left", "wait 2.1", "look", "wait 0.4",
                             "click dialog_common_button_center", "wait 0.5", "click menu_but_options", "wait 1.2",
                             "click dialog_options_button_center", "wait 3", "look"})
      run(line);
    run("get /progress/std/get_clawhammer/done");
  }
  run("click menu_but_options");
  run("wait 1.2");
  run("click dialog_options_button_center");
  run("wait 3");
  h.engine().profiles().wait_for_writes();
  const std::string dir = h.data_dir();
  for (std::string line : h.engine().log().lines()) {
    for (std::size_t at; (at = line.find(dir)) != std::string::npos;) line.replace(at, dir.size(), "<data>");
    play.log.push_back(std::move(line));
  }
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != "lock")
      play.files[fs::relative(e.path(), dir).string()] = harness::read(e.path());
  return play;
}

TEST(FullDisk, TheSameInputPlaysTheSameWayHoweverFastTheWriterIs) {
  using ms = std::chrono::milliseconds;
  const Play first = play_on_a_full_disk({ms(0), ms(0)});
  EXPECT_EQ(std::count(first.log.begin(), first.log.end(), "message dialog: nosave"), 1) << first.answers;
  for (const Pace pace : {Pace{ms(0), ms(0)}, Pace{ms(0), ms(30)}, Pace{ms(5), ms(10)}, Pace{ms(40), ms(0)},
                          Pace{ms(150), ms(5)}}) {
    SCOPED_TRACE("a write takes " + std::to_string(pace.write.count()) + " ms, a command waits " +
                 std::to_string(pace.line.count()) + " ms");
    const Play again = play_on_a_full_disk(pace);
    EXPECT_EQ(again.answers, first.answers);
    EXPECT_EQ(again.files, first.files);
    ASSERT_EQ(again.log.size(), first.log.size());
    for (std::size_t i = 0; i < first.log.size(); ++i) ASSERT_EQ(again.log[i], first.log[i]) << "line " << i;
  }
}

}  // namespace
}  // namespace full_disk_test
