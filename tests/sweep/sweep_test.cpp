// The sweep on the bot's fixture chapters: each search passes on the sound chapters and fails
// once a fault of its kind is planted (an effect a chapter load forgets, a win's video a quit
// loses, a place closed without handing over what it holds, a hint place covered, a place covered
// while another is hinted, a close-up of a room off screen taking input, a wrong item taken, a
// drop that clicks the button it is let go over, an item that loses its input after a drop onto
// it, a mini-game whose entry draws an earlier stage so that the hint points at a pin that takes
// no input, an exit covered at its centre, a win that reads the room on screen, a way back from a
// bonus room that leaves the player recorded there; the
// monkey finds the item that loses its input).
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "app/runner.hpp"
#include "app/sweep.hpp"
#include "app/sweep_case.hpp"
#include "harness/bot_chapter.hpp"

namespace sweep_test {
namespace {

namespace fs = std::filesystem;

enum class Fault { None, LoadForgets, ClosesWithoutHandOver, CoveredPlace, CoveredWhileUnhinted, TakesWrongItem,
                   DropClicksBeneath, WinVideo, WinVideoLost, LeakedCloseup, DropBreaksTarget, HintedPins,
                   EntryDrawsFirstStage, Exit, CoveredExit, CoveredLater, WinReadsRoomOnScreen, TakenWithKey, HandOver,
                   BoundSounds, BackFromBonusUnrecorded, TakenAlongByBell,
                   TakenAfterKey };

// The main story of the bot's fixture with effects for good: the key gives the bell its input
// (the bell waits for it), a lever after the coin's use; and the planted fault.
botchapter::ChapterPlan Story(Fault fault) {
  botchapter::ChapterPlan c = botchapter::MainStory();
  botchapter::RoomPlan& a = c.rooms.at("rm_fxa");
  for (auto& o : a.objects)
    if (o["name"] == "obj_fxa_bell") o["input"] = false;
  a.enables = {{"get_fxkey", "obj_fxa_bell"}};
  c.blocked.push_back({"clk_fxbell", "get_fxkey"});
  // After the coin's use a lever in the first room shuts the other room's slot for good.
  a.objects.push_back(botchapter::Spot("obj_fxa_lever", 700, 500, "rm_fxa.clk('obj_fxa_lever')"));
  a.clicks["obj_fxa_lever"] = "clk_fxlever";
  c.events.insert(c.events.end() - 1, "clk_fxlever");
  c.hints["clk_fxlever"] = {"clk", "rm_fxa", "", "", "", "obj_fxa_lever", ""};
  c.blocked = {{"win_fxlock", "use_fxcoin"}, {"clk_fxlever", "use_fxcoin"}, {"clk_fxbell", "get_fxkey"}};
  if (fault == Fault::LoadForgets) a.enables_live_only = true;
  // The lever takes the slot away with the coin's use still undone in it.
  if (fault == Fault::ClosesWithoutHandOver) a.removes = {{"clk_fxlever", "obj_fxb_slot"}};
  // A picture over the bell that passes its click on: the bot gets on, a press at the hint's ring
  // reaches the picture, not the bell.
  if (fault == Fault::CoveredPlace) a.objects.push_back(botchapter::Spot("obj_fxa_bellcover", 440, 300, "rm_fxa.clk('obj_fxa_bell')"));
  // A board over the key that the coin's pick-up takes away: the key is never hinted while it
  // lies covered, but a player who goes for it first cannot take it.
  if (fault == Fault::CoveredWhileUnhinted) {
    a.objects.push_back(botchapter::Spot("obj_fxa_keyboard", 320, 300));
    a.removes = {{"get_fxcoin", "obj_fxa_keyboard"}};
  }
  // The slot takes the key as well, a use no record names.
  if (fault == Fault::TakesWrongItem) c.rooms.at("rm_fxb").uses["inv_fxkey"] = {"obj_fxb_slot", "use_fxkey"};
  // An item let go over an interface button clicks it.
  if (fault == Fault::DropClicksBeneath)
    for (auto& [name, room] : c.rooms) room.drop_clicks_beneath = true;
  // A board over the coin that the bell's click brings: the bot takes the coin before it, a
  // player who leaves the coin until its use cannot take it.
  // With the bell's click taking the coin along if it still lies there, no player meets the board
  // over it.
  if (fault == Fault::CoveredLater || fault == Fault::TakenAlongByBell) {
    a.objects.push_back(botchapter::Spot("obj_fxa_coinboard", 200, 300));
    a.objects.back()["input"] = false;
    a.enables["clk_fxbell"] = "obj_fxa_coinboard";
    if (fault == Fault::TakenAlongByBell) a.takes_along = {{"clk_fxbell", "obj_fxa_coin"}};
  }
  // An item let go over another item of the bar takes that item's input for good.
  if (fault == Fault::DropBreaksTarget)
    for (auto& [name, room] : c.rooms) room.drop_breaks_target = true;
  // The lock is played pin by pin by the hint, a stage each, after the coin's use; with the fault
  // an entry draws the first stage's pins whatever the stage.
  if (fault == Fault::HintedPins || fault == Fault::EntryDrawsFirstStage || fault == Fault::WinReadsRoomOnScreen) {
    c.minigame_pins = {true, fault == Fault::EntryDrawsFirstStage, fault == Fault::WinReadsRoomOnScreen};
    c.events.insert(c.events.end() - 1, {"clk_fxpin1", "clk_fxpin2"});
    c.hints["clk_fxpin1"] = {"clk", "rm_fxa", "mg_fxlock", "gmg_fxa_lock", "", "spr_fxlock_pin1", ""};
    c.hints["clk_fxpin2"] = {"clk", "rm_fxa", "mg_fxlock", "gmg_fxa_lock", "", "spr_fxlock_pin2", ""};
    c.blocked.push_back({"clk_fxpin1", "use_fxcoin"});
    c.blocked.push_back({"clk_fxpin2", "clk_fxpin1"});
  }
  // An exit zone of the first room, with the fault a crate over its centre that takes the press.
  if (fault == Fault::Exit || fault == Fault::CoveredExit) {
    a.objects.push_back(botchapter::Spot("grm_fxa_fxb", 900, 500, "common.GotoRoom('rm_fxb')"));
    if (fault == Fault::CoveredExit) {
      a.objects.push_back(botchapter::Spot("obj_fxa_crate", 900, 510));
      a.objects.back()["z"] = 5;
    }
  }
  // The key's pick-up takes the coin too, in its own step (the coin lies out of reach): no player
  // holds the key without the coin.
  // Or a moment after it, as a use's animation brings an item out: the bot is never pointed at
  // the coin.
  if (fault == Fault::TakenWithKey || fault == Fault::TakenAfterKey) {
    for (auto& o : a.objects)
      if (o["name"] == "obj_fxa_coin") o["input"] = false;
    (fault == Fault::TakenWithKey ? a.takes_with : a.takes_later) = {{"get_fxkey", "obj_fxa_coin"}};
    c.blocked.push_back({"get_fxcoin", "get_fxkey"});
  }
  // The first room's steps after the coin sound bound to the room; with the fault a way back
  // from a bonus room leaves the player recorded there, and the game drops those sounds as if he
  // had not come back.
  if (fault == Fault::BoundSounds || fault == Fault::BackFromBonusUnrecorded) {
    c.achievements_room = true;
    for (const char* event : {"get_fxkey", "clk_fxbell", "clk_fxlever"}) a.bound_sounds[event] = "assets/levels/common/audio/aud_menu_clk";
    for (auto& [name, room] : c.rooms) room.back_from_bonus_unrecorded = fault == Fault::BackFromBonusUnrecorded;
  }
  // The lock's win hands the game straight over to the bonus chapter, as a chapter's end does.
  if (fault == Fault::HandOver) c.hand_over = "level4";
  // A close-up of the second room hangs in the level, live, while the first room is on screen.
  if (fault == Fault::LeakedCloseup) c.rooms.at("rm_fxb").leaks_closeup = true;
  // The lock's win plays a video before the way back, and a badge waits for the win; with the
  // fault an entry into the won lock no longer plays the video (the hint's teleport leads out).
  if (fault == Fault::WinVideo || fault == Fault::WinVideoLost) {
    c.minigame_video = {"assets/levels/level1/rm_fxa/vid_fxlock_open", fault == Fault::WinVideo};
    a.objects.push_back(botchapter::Spot("obj_fxa_badge", 700, 300, "rm_fxa.clk('obj_fxa_badge')"));
    a.pickups["obj_fxa_badge"] = {"get_fxbadge", "inv_fxbadge"};
    c.hints["get_fxbadge"] = {"get", "rm_fxa", "", "", "obj_fxa_badge", "", ""};
    c.events.push_back("get_fxbadge");
    c.last_event = "get_fxbadge";
    c.blocked.push_back({"get_fxbadge", "win_fxlock"});
  }
  return c;
}

// The bonus chapter; after a hand-over, with five pick-ups, so that a random player's few presses
// seldom end the game by themselves.
botchapter::ChapterPlan Bonus(Fault fault) {
  botchapter::ChapterPlan c = botchapter::BonusChapter();
  if (fault != Fault::HandOver) return c;
  botchapter::RoomPlan& r = c.rooms.at("rm_fxc");
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i), object = "obj_fxc_gem" + n;
    r.objects.push_back(botchapter::Spot(object, 100 + 150 * i, 600, "rm_fxc.clk('" + object + "')"));
    r.pickups[object] = {"get_fxgem" + n, "inv_fxgem" + n};
    c.hints["get_fxgem" + n] = {"get", "rm_fxc", "", "", object, "", ""};
    c.events.insert(c.events.begin(), "get_fxgem" + n);
    c.blocked.push_back({"get_fxstar", "get_fxgem" + n});
  }
  return c;
}

struct SweepRun {
  std::vector<sweep::Result> results;
  std::string out;
  const sweep::Result* of(const std::string& search) const {
    for (const auto& r : results)
      if (r.search == search) return &r;
    return nullptr;
  }
};

SweepRun Sweep(Fault fault, const std::vector<std::string>& searches,
               const std::function<void(sweep::Options&)>& adjust = {},
               const std::function<void(const fs::path& out)>& inspect = {}) {
  std::string dir = (fs::temp_directory_path() / "sweep-XXXXXX").string();
  if (!mkdtemp(dir.data())) throw std::runtime_error("no temporary folder");
  const botchapter::ChapterPlan story = Story(fault);
  sweep::Options opts;
  opts.jobs = 4;
  opts.out = dir;
  opts.searches = searches;
  opts.quit_step = 4;
  opts.chapters = {"level1"};
  const botchapter::ChapterPlan bonus = Bonus(fault);
  opts.quest_orders = {{"level1", story.events}, {"level4", bonus.events}};
  opts.case_wall_limit = 60;
  opts.extra_modules = [story, bonus](engine::Engine& e) {
    botchapter::install(e, story);
    botchapter::install(e, bonus);
  };
  if (adjust) adjust(opts);
  std::ostringstream out;
  SweepRun r{sweep::run(opts, out), out.str()};
  if (inspect) inspect(dir);
  std::error_code ec;
  if (!std::getenv("SWEEP_TEST_KEEP")) fs::remove_all(dir, ec);
  return r;
}

struct Case {
  const char* search;
  Fault fault;
  Fault sound = Fault::None;  // the chapter without the fault
  const char* why = "";       // what each failure says, where the fault could also show as a stall
};

class Planted : public ::testing::TestWithParam<Case> {};

TEST_P(Planted, TheSearchPassesOnTheSoundChapterAndFailsWithTheFault) {
  const Case c = GetParam();
  const SweepRun sound = Sweep(c.sound, {c.search});
  const sweep::Result* r = sound.of(c.search);
  ASSERT_NE(r, nullptr) << sound.out;
  EXPECT_GT(r->cases, 0) << sound.out;
  EXPECT_EQ(r->failed, 0) << sound.out;

  const SweepRun faulty = Sweep(c.fault, {c.search});
  const sweep::Result* f = faulty.of(c.search);
  ASSERT_NE(f, nullptr) << faulty.out;
  EXPECT_GT(f->failed, 0) << faulty.out;
  // Each failure names the script that reproduces it.
  for (const std::string& line : f->failures) {
    EXPECT_NE(line.find("/failed/"), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, Planted,
                         ::testing::Values(Case{"quit", Fault::LoadForgets}, Case{"skip", Fault::ClosesWithoutHandOver},
                                           Case{"reach", Fault::CoveredPlace}, Case{"reach", Fault::CoveredWhileUnhinted},
                                           Case{"items", Fault::TakesWrongItem}, Case{"gestures", Fault::DropClicksBeneath},
                                           Case{"quit", Fault::WinVideoLost, Fault::WinVideo, "is not shown again"},
                                           Case{"reach", Fault::LeakedCloseup, Fault::None, "of zz_rm_fxb_leak takes input"},
                                           Case{"items", Fault::DropBreaksTarget, Fault::None, "no input on inv_fx"},
                                           Case{"reentry", Fault::EntryDrawsFirstStage, Fault::HintedPins,
                                                "the hint points at spr_fxlock_pin2, which takes no input"},
                                           Case{"reach", Fault::CoveredExit, Fault::Exit,
                                                "exit grm_fxa_fxb of rm_fxa at (900, 500) is covered by obj_fxa_crate"},
                                           Case{"monkey", Fault::DropBreaksTarget},
                                           Case{"leave", Fault::WinReadsRoomOnScreen, Fault::HintedPins, "has no exit room"},
                                           Case{"leave", Fault::BackFromBonusUnrecorded, Fault::BoundSounds,
                                                "dropped as left while the player stands in rm_fxa"}),
                         [](const auto& info) {
                           const Fault f = info.param.fault;
                           return std::string(info.param.search) + (f == Fault::CoveredWhileUnhinted ? "Unhinted"
                                                                    : f == Fault::WinVideoLost       ? "WinVideo"
                                                                    : f == Fault::LeakedCloseup      ? "OffScreen"
                                                                    : f == Fault::DropBreaksTarget   ? "OntoAnother"
                                                                    : f == Fault::CoveredExit        ? "Exit"
                                                                    : f == Fault::BackFromBonusUnrecorded ? "BonusRoom"
                                                                                                     : "");
                         });

// The monkey's failure is kept shrunk: the one drag that kills the coin, no gesture beside it.
TEST(SweepMonkey, AFailureIsKeptShrunkToTheDragThatBreaksTheItem) {
  std::vector<std::string> scripts;
  const SweepRun r = Sweep(Fault::DropBreaksTarget, {"monkey"}, {}, [&](const fs::path& out) {
    for (const auto& f : fs::directory_iterator(out / "failed"))
      if (f.path().filename().string().rfind("monkey-", 0) == 0) {
        std::ifstream in(f.path());
        scripts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
  });
  ASSERT_FALSE(scripts.empty()) << r.out;
  for (const std::string& s : scripts) {
    EXPECT_NE(s.find(" to 1 gestures"), std::string::npos) << s;
    EXPECT_NE(s.find("\ndrag inv_fxkey inv_fxcoin\n"), std::string::npos) << s;
    for (const char* other : {"\nclick obj_", "\npress ", "\nquit\n", "#@ kill"}) EXPECT_EQ(s.find(other), std::string::npos) << s;
  }
  // The shrunk script reproduces the failure with `game --script`.
  const std::string dir = (fs::temp_directory_path() / "monkey-replay-XXXXXX").string();
  std::string made = dir;
  ASSERT_TRUE(mkdtemp(made.data()));
  std::ofstream(made + "/case.txt") << scripts.front();
  const botchapter::ChapterPlan story = Story(Fault::DropBreaksTarget);
  std::istringstream in;
  std::ostringstream out, err;
  app::run_game({"game", "--script", made + "/case.txt", "--data-dir", made + "/data", "--log", made + "/log.txt"}, in, out, err,
                               [story](engine::Engine& e) {
                                 botchapter::install(e, story);
                                 botchapter::install(e, botchapter::BonusChapter());
                               });
  std::ifstream log(made + "/log.txt");
  const std::string played((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(played.find(sweep::kGameDone), std::string::npos) << out.str() << err.str();
  std::error_code ec;
  fs::remove_all(made, ec);
}

// The shrinker keeps what a failure needs and nothing else, in its order, whichever parts of the
// list those are; a list that fails without any gesture shrinks to none.
TEST(SweepMonkey, TheShrinkKeepsOnlyTheGesturesTheFailureNeeds) {
  const std::vector<std::string> list = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
  const std::vector<std::vector<std::string>> needs = {{"c"}, {"a", "k"}, {"d", "e", "f"}, {}, {"b", "g", "j"}, list};
  for (const auto& need : needs) {
    int runs = 0;
    const sweep::Shrink fails = [&](const std::vector<std::vector<std::string>>& lists) {
      std::vector<bool> out;
      for (const auto& l : lists) {
        ++runs;
        out.push_back(std::all_of(need.begin(), need.end(), [&](const std::string& x) { return std::count(l.begin(), l.end(), x) > 0; }));
      }
      return out;
    };
    EXPECT_EQ(sweep::shrink(list, fails, 100), need) << need.size();
    EXPECT_LT(runs, 200) << need.size();
  }
  // Out of rounds: what has been cut so far still fails.
  const sweep::Shrink only_c = [](const std::vector<std::vector<std::string>>& lists) {
    std::vector<bool> out;
    for (const auto& l : lists) out.push_back(std::count(l.begin(), l.end(), "c") > 0);
    return out;
  };
  const auto cut = sweep::shrink(list, only_c, 1);
  EXPECT_NE(std::count(cut.begin(), cut.end(), "c"), 0);
  EXPECT_LT(cut.size(), list.size());
}

// A full sweep runs tens of thousands of cases: a case that passed leaves no debug log behind,
// one that failed keeps it beside its script.
TEST(SweepFiles, OnlyAFailingCaseKeepsItsDebugLog) {
  int passed_logs = 0, failed_logs = 0, failed_cases = 0;
  const SweepRun r = Sweep(Fault::LoadForgets, {"quit"}, {}, [&](const fs::path& out) {
    std::set<std::string> failed;
    for (const auto& f : fs::directory_iterator(out / "failed")) {
      const std::string n = f.path().stem().string();
      if (n.rfind("quit-", 0) == 0) failed.insert(n.substr(5));
    }
    failed_cases = static_cast<int>(failed.size());
    for (const auto& c : fs::directory_iterator(out / "quit"))
      if (fs::exists(c.path() / "debug.log")) ++(failed.count(c.path().filename().string()) ? failed_logs : passed_logs);
  });
  ASSERT_NE(r.of("quit"), nullptr) << r.out;
  EXPECT_GT(failed_cases, 0) << r.out;
  EXPECT_EQ(failed_logs, failed_cases) << r.out;
  EXPECT_EQ(passed_logs, 0) << r.out;
}

// The progress line judges a case as the summary does: a case listed as one a player cannot
// skip fails when the game ends without its event, although its run ends well.
TEST(SweepProgress, TheLastProgressLineCountsTheFailuresOfTheSummary) {
  const SweepRun run = Sweep(Fault::None, {"skip"}, [](sweep::Options& o) { o.cannot_skip = {{"get_fxkey", "planted"}}; });
  const sweep::Result* r = run.of("skip");
  ASSERT_NE(r, nullptr) << run.out;
  ASSERT_EQ(r->failed, 1) << run.out;
  const auto at = run.out.rfind("  skip: ");
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
  EXPECT_NE(line.find(std::to_string(r->cases) + " of " + std::to_string(r->cases) + " cases, 1 failed"), std::string::npos)
      << line;
}

// The search `until` leaves the coin until its use; the board the bell's click put over it by then
// is found by the bot's press at the coin's ring, and the chapter cannot be ended.
TEST(SweepUntil, APickUpLeftUntilItsUseMustStillBeTaken) {
  for (const Fault fault : {Fault::None, Fault::CoveredLater}) {
    const SweepRun run = Sweep(fault, {"until", "reach"});
    const sweep::Result* until = run.of("until");
    const sweep::Result* reach = run.of("reach");
    ASSERT_NE(until, nullptr) << run.out;
    ASSERT_NE(reach, nullptr) << run.out;
    EXPECT_EQ(until->cases, 1) << run.out;  // the coin until its use; the key has no use of its name
    if (fault == Fault::None) {
      EXPECT_EQ(until->failed + reach->failed, 0) << run.out;
      continue;
    }
    ASSERT_EQ(reach->failed, 1) << run.out;
    EXPECT_NE(reach->failures[0].find("until level1-get_fxcoin-until-use_fxcoin: "), std::string::npos) << reach->failures[0];
    EXPECT_NE(reach->failures[0].find("obj_fxa_coin at (200, 300) is covered by obj_fxa_coinboard"), std::string::npos)
        << reach->failures[0];
    EXPECT_GT(until->failed, 0) << run.out;
  }
}

// The reach search on another screen shape records its run on that shape; a shape that is no
// WxH is refused before anything runs.
TEST(SweepOptions, TheScreenShapeReachesTheRecordedRun) {
  std::string log;
  const SweepRun run = Sweep(
      Fault::None, {"reach"}, [](sweep::Options& o) { o.screen = "2560x1080"; },
      [&](const fs::path& out) {
        std::ifstream in(out / "record" / "debug.log");
        log.assign(std::istreambuf_iterator<char>(in), {});
      });
  const sweep::Result* r = run.of("reach");
  ASSERT_NE(r, nullptr) << run.out;
  EXPECT_EQ(r->failed, 0) << run.out;
  EXPECT_NE(log.find("screen: 2560x1080"), std::string::npos) << log.substr(0, 400);
  for (const char* shape : {"2560", "2560x", "x1080", "0x1080", "wide"}) {
    std::ostringstream out, err;
    EXPECT_EQ(sweep::main({"sweep", "--screen", shape}, out, err), 2) << shape;
    EXPECT_NE(err.str().find("usage"), std::string::npos) << shape;
  }
}

// A pick-up another step takes with it (the key's pick-up takes the coin) is never left until its
// use: no such state is built, and the search names the step that takes it.
// Taken a moment after the key's pick-up, the coin is never hinted: it came with a step the bot
// played.
TEST(SweepUntil, APickUpTakenInAnotherStepIsNotLeftUntilItsUse) {
  for (const auto& [fault, line] : std::vector<std::pair<Fault, std::string>>{
           {Fault::TakenWithKey, "until: get_fxcoin is taken in the step of get_fxkey"},
           {Fault::TakenAfterKey, "until: get_fxcoin is never hinted: it comes with a step the bot played (between get_fxkey and "}}) {
    const SweepRun run = Sweep(fault, {"until"});
    const sweep::Result* until = run.of("until");
    ASSERT_NE(until, nullptr) << run.out;
    EXPECT_EQ(until->cases, 0) << run.out;
    EXPECT_EQ(until->failed, 0) << run.out;
    EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
  }
}

// A pick-up a later step takes along if the player left it (the bell's click takes the coin) is
// not left until its use either, although the bot took it first: the recorded run notes the step,
// and the board the bell puts over the coin's place is no state a player meets.
TEST(SweepUntil, APickUpALaterStepTakesAlongIsNotLeftUntilItsUse) {
  const SweepRun run = Sweep(Fault::TakenAlongByBell, {"until"});
  const sweep::Result* until = run.of("until");
  ASSERT_NE(until, nullptr) << run.out;
  EXPECT_EQ(until->cases, 0) << run.out;
  EXPECT_EQ(until->failed, 0) << run.out;
  EXPECT_NE(run.out.find("until: get_fxcoin is taken along by the step of clk_fxbell before its use"), std::string::npos)
      << run.out;
}

// The random player takes over while the mini-game's win runs on by itself: the game goes on
// straight to the bonus chapter, whose start restarts the bot. The take-over hands the game back to that bot
// as it plays, instead of pressing its button (which would switch it off).
TEST(SweepMonkey, TheTakeOverLeavesTheBotPlayingThatAChapterStartRestarted) {
  std::vector<double> at;
  {
    std::string dir = (fs::temp_directory_path() / "sweep-record-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    sweep::Options opts;
    opts.out = dir;
    const botchapter::ChapterPlan story = Story(Fault::HandOver), bonus = Bonus(Fault::HandOver);
    opts.extra_modules = [story, bonus](engine::Engine& e) {
      botchapter::install(e, story);
      botchapter::install(e, bonus);
    };
    const sweep::Timeline t = sweep::record(opts);
    double win = 0, solved = 0;
    for (const sweep::Moment& m : t.moments) {
      if (m.kind == "action" && m.name == "mg_fxlock" && win == 0) solved = m.t;
      if (m.kind == "event" && m.name == "win_fxlock") win = m.t;
    }
    ASSERT_GT(solved, 0);
    for (double d = 0.05; solved + d < win; d += 0.1) at.push_back(solved + d);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  ASSERT_FALSE(at.empty());
  const SweepRun r = Sweep(Fault::HandOver, {"monkey"}, [&](sweep::Options& o) { o.monkey_at = at; });
  const sweep::Result* m = r.of("monkey");
  ASSERT_NE(m, nullptr) << r.out;
  EXPECT_EQ(m->cases, static_cast<int>(at.size())) << r.out;
  EXPECT_EQ(m->failed, 0) << r.out;
}

// A game the player put in a mode without hints cannot be played by the bot: such a case is
// not judged, with its reason; every other mode is judged.
TEST(SweepVerdicts, AModeWithoutHintsIsNotJudged) {
  struct Row {
    const char* vy;
    bool judged;
  };
  const Row rows[] = {{R"({"gamemode": 0})", true},
                      {R"({"gamemode": 1})", true},
                      {R"({"gamemode": 2})", false},
                      {R"({"gamemode": 3})", true},
                      {R"({"gamemode": 3, "custom_gamemode": {"use_hint": 1}})", true},
                      {R"({"gamemode": 3, "custom_gamemode": {"use_hint": 0}})", false},
                      {R"({"gamemode": 3, "custom_gamemode": {"use_hint": false}})", false},
                      {R"({"gamemode": "2"})", true},
                      {R"({})", true}};
  for (const Row& row : rows) {
    std::string dir = (fs::temp_directory_path() / "sweep-mode-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    fs::create_directories(dir + "/profiles");
    std::ofstream(dir + "/profiles/p1.json") << R"({"vy_global": )" << row.vy << "}";
    const std::string why = sweep::pool::unjudgeable(dir);
    EXPECT_EQ(why.empty(), row.judged) << row.vy << ": " << why;
    if (!row.judged) {
      EXPECT_NE(why.find("hint"), std::string::npos) << why;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

// The full leave search takes the in-game menu's way out to the main menu and back by Continue
// at the moments it is open, and the game ends won after each: it is neither skipped for want of
// its buttons nor taken without coming back. The bot's own start in the main menu (in the bonus
// chapter it ends the run as the menu opens) is kept off for the visit, so every such case is
// judged; its kept script plays the same way with `game --script`.
TEST(SweepLeave, TheInGameMenuLeadsToTheMainMenuAndContinueBack) {
  std::map<std::string, int> how;
  std::string bonus_chapter_case;  // a case's script that left the bonus chapter by the menu
  const SweepRun run = Sweep(
      Fault::BoundSounds, {"leave"}, [](sweep::Options& o) { o.full = true; },
      [&](const fs::path& out) {
        for (const auto& c : fs::directory_iterator(out / "leave")) {
          const std::string n = c.path().filename().string();
          if (n.size() < 5 || n.compare(n.size() - 5, 5, "-menu") != 0) continue;
          std::ifstream in(c.path() / "verdict.txt");
          std::string first;
          std::getline(in, first);
          ++how[first];
          std::ifstream script_file(c.path() / "case.txt");
          const std::string script((std::istreambuf_iterator<char>(script_file)), std::istreambuf_iterator<char>());
          if (first == "left" && script.find(" level4\n") != std::string::npos) bonus_chapter_case = script;
        }
      });
  const sweep::Result* r = run.of("leave");
  ASSERT_NE(r, nullptr) << run.out;
  EXPECT_EQ(r->failed, 0) << run.out;
  EXPECT_EQ(r->not_judged, 0) << run.out;
  for (const std::string& line : r->unjudged) ADD_FAILURE() << line;
  EXPECT_GT(how["left"], 0) << run.out;
  EXPECT_GT(how["refused"], 0) << run.out;  // the lock's win holds the menu
  ASSERT_FALSE(bonus_chapter_case.empty()) << run.out;
  // The script turns the bot's start in the main menu off before the player goes there, and on
  // again once Continue is back in the chapter.
  const std::string off = "\n#@ config autobot.auto_start_lvl=\"0\"\n", on = "\n#@ config autobot.auto_start_lvl=\"1\"\n";
  const auto off_at = bonus_chapter_case.find(off), on_at = bonus_chapter_case.find(on);
  ASSERT_NE(off_at, std::string::npos) << bonus_chapter_case;
  ASSERT_NE(on_at, std::string::npos) << bonus_chapter_case;
  EXPECT_LT(off_at, bonus_chapter_case.find("\nwait 20.000 menu\n")) << bonus_chapter_case;
  EXPECT_GT(on_at, bonus_chapter_case.find("\nwait 20.000 level4\n")) << bonus_chapter_case;
  // Replayed on a fresh folder, the kept script goes the same way and the bot ends the game.
  std::string made = (fs::temp_directory_path() / "leave-replay-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(made.data()));
  std::ofstream(made + "/case.txt") << bonus_chapter_case;
  const botchapter::ChapterPlan story = Story(Fault::BoundSounds), bonus = Bonus(Fault::BoundSounds);
  std::istringstream in;
  std::ostringstream out, err;
  const int rc = app::run_game({"game", "--script", made + "/case.txt", "--data-dir", made + "/data", "--log", made + "/log.txt"},
                               in, out, err, [story, bonus](engine::Engine& e) {
                                 botchapter::install(e, story);
                                 botchapter::install(e, bonus);
                               });
  std::ifstream log(made + "/log.txt");
  const std::string played((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_NE(played.find(sweep::kGameDone), std::string::npos) << out.str() << err.str();
  std::error_code ec;
  fs::remove_all(made, ec);
}

// A quit window narrows the leave search to the finishes inside it, as it narrows the quit cuts:
// a window around one finish of the run takes that finish's cases alone.
TEST(SweepLeave, AQuitWindowTakesOnlyTheFinishesInsideIt) {
  // A case's name: "<kind>-<name>-<finish time>+<offset>-<way>".
  auto finish_times = [](const fs::path& out) {
    std::set<std::string> times;
    for (const auto& c : fs::directory_iterator(out / "leave")) {
      const std::string n = c.path().filename().string();
      const auto plus = n.rfind('+'), dash = n.rfind('-', plus);
      if (plus != std::string::npos && dash != std::string::npos) times.insert(n.substr(dash + 1, plus - dash - 1));
    }
    return times;
  };
  std::set<std::string> all, narrowed;
  const SweepRun whole = Sweep(Fault::HintedPins, {"leave"}, {}, [&](const fs::path& out) { all = finish_times(out); });
  ASSERT_GT(all.size(), 1u) << whole.out;
  const double t = std::stod(*std::next(all.begin()));
  const SweepRun window = Sweep(
      Fault::HintedPins, {"leave"},
      [t](sweep::Options& o) {
        o.quit_from = t - 0.01;
        o.quit_to = t + 0.01;
      },
      [&](const fs::path& out) { narrowed = finish_times(out); });
  const sweep::Result* r = window.of("leave");
  ASSERT_NE(r, nullptr) << window.out;
  EXPECT_GT(r->cases, 0) << window.out;
  EXPECT_LT(r->cases, whole.of("leave")->cases) << window.out;
  EXPECT_EQ(narrowed, std::set<std::string>{*std::next(all.begin())}) << window.out;
}

// Bad quit windows are refused before anything runs.
TEST(SweepOptions, AQuitWindowMustNameTwoTimesInOrder) {
  for (const char* window : {"100", "100-", "-100", "200-100", "5-5", "a-b", "1-2x"}) {
    std::ostringstream out, err;
    EXPECT_EQ(sweep::main({"sweep", "--quit-window", window}, out, err), 2) << window;
    EXPECT_NE(err.str().find("usage"), std::string::npos) << window;
  }
}

// The default job count follows the cores the process may run on, not the machine's: under a
// container's or taskset's limit, more jobs than cores only slow each case down.
TEST(SweepJobs, TheDefaultFollowsTheCoresTheProcessMayUse) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(sweep::usable_cores(), CPU_COUNT(&all));
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int limited = sweep::usable_cores();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(limited, 1);
}

}  // namespace
}  // namespace sweep_test
