// Unattended runs of the program on chapters of the test's own: the bot plays the main story and
// the bonus chapter from the main menu to the end of the run, or gives up on a chapter it cannot
// get on with.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iostream>
#include <sstream>
#include <string>

#include "app/runner.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "harness/bot_chapter.hpp"

namespace autoplay_test {
namespace {

namespace fs = std::filesystem;

// What one run leaves behind: the log is held as text because its file is deleted before the
// result is returned, and wall is in seconds, printed but not tested.
struct RunResult {
  int rc;
  std::string out, err, log;
  double wall;
  int teleports;  // hint teleport dialogs shown
};

// Runs the whole program in this process on a new temporary data folder, so no saved profile or
// progress carries over between runs. Only the main story depends on stalling; the bonus chapter
// is installed either way.
RunResult Autoplay(bool stalling) {
  // mkdtemp replaces the six X characters in place, so from here on pattern holds the real folder
  // name.
  std::string pattern = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  const std::string log = pattern + "/debug.log";
  std::istringstream in;
  std::ostringstream out, err;
  const auto start = std::chrono::steady_clock::now();
  // Shared with the bus handler, so the count stays valid for whichever of the two lives longer.
  auto teleports = std::make_shared<int>(0);
  const int rc = app::run_game({"game", "--autoplay", "1", "--data-dir", pattern, "--log", log}, in, out, err,
                               [stalling, teleports](engine::Engine& e) {
                                 botchapter::install(e, botchapter::MainStory(stalling));
                                 botchapter::install(e, botchapter::BonusChapter());
                                 e.bus().subscribe("Command_DialogHint_Show", [teleports](const engine::Json&) {
                                   ++*teleports;
                                   return engine::Json();
                                 }, engine::Lifetime::Run);
                               });
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Read only after the run has returned and before the folder goes; a log that was never written
  // gives an empty text.
  std::ifstream f(log);
  std::stringstream text;
  text << f.rdbuf();
  // With an error code, a failed removal does not throw and the result still reaches the test.
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return {rc, out.str(), err.str(), text.str(), wall, *teleports};
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST(Autoplay, TheBotPlaysTheStoryAndTheBonusChapterToTheEndOfTheRun) {
  const RunResult r = Autoplay(false);
  // On failure only the last 6000 bytes are shown: a log of 10000 is cut at 4000, a shorter one is
  // printed whole.
  EXPECT_EQ(r.rc, 0) << r.err << "\n" << r.log.substr(r.log.size() > 6000 ? r.log.size() - 6000 : 0);
  EXPECT_TRUE(Has(r.log, "1 autobot go lvl1"));
  EXPECT_GE(r.teleports, 1) << "the use in the other room is reached by the teleport";
  EXPECT_TRUE(Has(r.log, "dialog common: button center")) << "the message dialog is answered";
  EXPECT_TRUE(Has(r.log, "inv_fxcoin dropped, on obj_fxb_slot: yes")) << "the hinted item is dragged onto its place";
  EXPECT_TRUE(Has(r.log, "bot chapter: mg_fxlock.Skip")) << "the mini-game is skipped";
  EXPECT_TRUE(Has(r.log, "2 autobot go lvl4"));
  // The main menu logs this once both progresses are won, so it also covers the end of the bonus
  // chapter.
  EXPECT_TRUE(Has(r.log, "АВТОБОТ: игра пройдена"));
  EXPECT_FALSE(Has(r.log, game::CheaterBot::kStallNotice));
  std::cout << "autoplay fixture run: " << r.out << "wall " << r.wall << " s\n";
}

TEST(Autoplay, ABotThatCannotGetOnStopsWithTheNoticeAndFails) {
  const RunResult r = Autoplay(true);
  EXPECT_NE(r.rc, 0);
  EXPECT_TRUE(Has(r.err, "stalled")) << r.err;
  EXPECT_TRUE(Has(r.log, game::CheaterBot::kStallNotice));
  // The bonus chapter starts only after a won story, so this line's absence shows the run ended
  // inside the story.
  EXPECT_FALSE(Has(r.log, "2 autobot go lvl4"));
}

}  // namespace
}  // namespace autoplay_test
