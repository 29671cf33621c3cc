// Replays of won scenes from the extras room: the start (module loaded once, a fresh record, the
// clock under the scene, the story's unlocks and records untouched), the clock and its text form,
// the best time, leaving through the exit gate's question or the result window, the clock parked
// in a chapter level, and what survives a quit.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/content/chapter1/ho_story/ho_story.hpp"
#include "game/content/chapter1/mg_ondoor/mg_ondoor.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace replays_test {
namespace {

using engine::Json;
using game::HoStory;
using game::IntDialogSecretroom;
using game::RmExtra;

// The menu level with a player who has won the diary and the stone ring in the story.
class Replays : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for every test, so each one gets its own harness and
  // profile. The harness has to exist first, because E() and call() dereference h. A derived
  // fixture can pass other options.
  explicit Replays(harness::HarnessOptions opts = {}) {
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    Json& vy = h->vy_global();
    // A reference into the live profile, so the lines below write straight into the state that the
    // extras room reads.
    vy["playedhops"]["win_story"] = 1;
    vy["playedgames"]["win_ondoor"] = 1;
    vy["noskipgames"]["win_ondoor"] = 1;
    vy["progress"]["std"]["win_story"] = {{"done", 1}, {"start", 1}};
    vy["progress"]["std"]["win_ondoor"] = {{"done", 1}, {"start", 1}};
    // The 1.5 s let the room change finish, so each test body begins in the extras room.
    call("common", "GotoRoom", {"rm_extra"});
    h->advance(1.5);
  }
  engine::Engine& E() { return h->engine(); }
  RmExtra& extra() { return *E().modules().get<RmExtra>("rm_extra"); }
  // Gives an empty string when the room module returns nothing or a non-string, so a room
  // comparison fails with a readable message instead of throwing.
  std::string room() {
    auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }
  void call(const std::string& module, const std::string& op, const engine::Args& args = {}) {
    E().guard([&] { E().modules().call(module, op, args); });
  }
  // The extras room's Play on a won scene.
  void replay(const std::string& type, const std::string& name) {
    // No check here that the scene opened: the refusal test relies on that, and tests that need
    // the scene check room() themselves. The 1.5 s also count on the replay's clock.
    call("rm_extra", "GoToReplay", {type, name});
    h->advance(1.5);
  }
  bool takes_input(const std::string& o) {
    // Existence is tested first, so a missing object reads as false. Comparing with true makes a
    // null or non-boolean property false as well.
    return E().scene().exists(o) && E().scene().get_prop(o, "input") == true;
  }
  bool visible(const std::string& o) { return E().scene().exists(o) && E().scene().get_prop(o, "visible") == true; }
  std::string text(const char* o) { return E().scene().get_prop(o, "text").get<std::string>(); }
  void find(const std::string& word, double wait = 1.5) {
    // A failed ASSERT returns from this helper alone; the calling test goes on and reports its own
    // failures after it.
    ASSERT_TRUE(takes_input("spr_story_" + word)) << word;
    ASSERT_TRUE(h->click("spr_story_" + word)) << word;
    h->advance(wait);
  }
  // The diary's four spreads and the pencil: the run is won.
  void win_story() {
    // Spreads count from 1 and the word table from 0, so spread 1 reads kWords[0]. The extra wait
    // after a spread's last word gives the next spread time to take input, which find() insists
    // on.
    for (int p = 1; p <= HoStory::kSpreads; ++p) {
      for (const char* w : HoStory::kWords[p - 1]) find(w);
      h->advance(1.5);
    }
    // The longer wait covers the win itself: callers look for the result window right after
    // win_story() returns.
    find("pencil", 2.5);
  }
  // The result window's button, then the way back to the extras room.
  void close_result_window() {
    // Gives the window time to open before the click, which must hit its button; the 2 s
    // afterwards cover the way back, since callers read room() next.
    h->advance(0.7);
    ASSERT_TRUE(h->click(IntDialogSecretroom::kButton));
    h->advance(2);
  }
  // The leave question's answer: "yes" (left) ends the replay, "no" (right) goes on with it.
  void answer(bool yes) {
    h->advance(0.7);
    ASSERT_TRUE(h->click(yes ? "dialog_common_button_left" : "dialog_common_button_right"));
    h->advance(2);
  }
  // The current profile's saved state as the file holds it.
  Json stored_profile() {
    // Reads in two steps: profiles.json names the file of the profile "Tester", and that file
    // holds the state. Parsing with exceptions off turns a missing or broken file into a
    // non-object, and each such case ends in a null Json. Subscripting that null gives null again,
    // so a caller's comparison fails rather than throws.
    std::ifstream list(h->data_dir() + "/profiles.json");
    const Json profiles = Json::parse(list, nullptr, false);
    if (!profiles.is_object() || !profiles.contains("profiles")) return Json();
    for (const Json& p : profiles["profiles"])
      if (p.value("name", "") == "Tester") {
        std::ifstream in(h->data_dir() + "/profiles/" + p.value("file", ""));
        Json j = Json::parse(in, nullptr, false);
        return j.is_object() && j.contains("vy_global") ? j["vy_global"] : Json();
      }
    return Json();
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(Replays, AWonReplayStoresItsTimeAndLeavesTheStoryAlone) {
  Json& vy = h->vy_global();
  // These are copies, not references: vy stays live during the replay, and a reference would
  // compare the state with itself at the end.
  const Json std_before = vy["progress"]["std"];
  const Json ext_before = vy["progress"]["ext"];
  const Json hops_before = vy["playedhops"], games_before = vy["playedgames"];
  // value() with a null default lets an absent key compare equal before and after, where
  // operator[] on the live object would insert it.
  const Json noskip_before = vy["noskipgames"], nohint_before = vy.value("nohintho", Json());
  const Json ach_before = vy.value("achievements", Json());

  replay("ho", "story");
  ASSERT_EQ(room(), HoStory::kName);
  EXPECT_EQ(vy["currentprogress"], "secret");
  EXPECT_EQ(E().scene().parent_of(RmExtra::kChallengeTimer), HoStory::kName) << "the clock runs with the scene";
  EXPECT_TRUE(E().timers().playing(RmExtra::kChallengeTimer));
  EXPECT_TRUE(visible("int_button_hint")) << "a replayed scene shows the hint button";
  win_story();
  EXPECT_EQ(vy["progress"]["secret"]["win_story"]["done"], 1);
  EXPECT_FALSE(takes_input(HoStory::kGate)) << "the way out is the result window";
  ASSERT_TRUE(visible(IntDialogSecretroom::kObject));
  const Json best = vy["replay_time"]["win_story"];
  ASSERT_TRUE(best.is_array());
  EXPECT_EQ(text(IntDialogSecretroom::kRunText), text(IntDialogSecretroom::kBestText)) << "a first run is the best";
  // Read while the window is still open, so the file must have been written by the win and not by
  // the later return to the extras room.
  EXPECT_EQ(stored_profile()["replay_time"]["win_story"], best) << "the time survives a quit at the window";
  // The live state still says "secret" at this point; the file differs from it on purpose.
  EXPECT_EQ(stored_profile()["currentprogress"], "std") << "a restart never resumes a run";

  close_result_window();
  EXPECT_EQ(room(), "rm_extra");
  EXPECT_EQ(vy["currentprogress"], "std");
  // The type in play is held twice, in the profile and in the common module's runtime context.
  // Both have to return to the story's type, or the two would disagree about whose progress is
  // played.
  EXPECT_EQ(h->engine().modules().get<game::Common>("common")->runtime().ctx->prg.current, "std");
  // Back under the extras room, stopped and with its minutes at 0, the clock is ready for the next
  // replay.
  EXPECT_EQ(E().scene().parent_of(RmExtra::kChallengeTimer), "rm_extra");
  EXPECT_FALSE(E().timers().playing(RmExtra::kChallengeTimer));
  EXPECT_EQ(extra().count_timer, 0);
  EXPECT_EQ(vy["progress"]["std"], std_before);
  EXPECT_EQ(vy["progress"]["ext"], ext_before);
  EXPECT_EQ(vy["playedhops"], hops_before);
  EXPECT_EQ(vy["playedgames"], games_before);
  EXPECT_EQ(vy["noskipgames"], noskip_before);
  EXPECT_EQ(vy.value("nohintho", Json()), nohint_before);
  EXPECT_EQ(vy.value("achievements", Json()), ach_before);
  EXPECT_FALSE(visible("int_button_hint"));
  const Json stored = stored_profile();
  EXPECT_EQ(stored["currentprogress"], "std") << "the story's type is saved";
  EXPECT_EQ(stored["replay_time"]["win_story"], best);
}

TEST_F(Replays, ASecondReplayReusesTheModuleAndStartsFresh) {
  replay("ho", "story");
  find("hook");
  find("terrorized");
  EXPECT_EQ(extra().modules_loaded, std::vector<std::string>{"story"});
  // Left through the exit gate's question.
  ASSERT_TRUE(h->click(HoStory::kGate));
  answer(true);
  ASSERT_EQ(room(), "rm_extra");
  // A copy of all replay records as the first run left them, for the loop at the end of the test.
  const Json in_scene = h->vy_global()["progress"]["secret"];

  replay("ho", "story");
  ASSERT_EQ(room(), HoStory::kName);
  EXPECT_EQ(E().modules().instances_loaded(HoStory::kName), 1u) << "loaded and initialised once per menu level";
  EXPECT_EQ(extra().modules_loaded, std::vector<std::string>{"story"});
  // Refers to the live record after the second start. The first run had found two words, so stage
  // 1, done 0 and both words clickable show that nothing of it was carried over.
  const Json& rec = h->vy_global()["progress"]["secret"]["win_story"];
  EXPECT_EQ(rec["stage"]["current"], 1);
  EXPECT_EQ(rec["done"], 0);
  EXPECT_EQ(rec["start"], 1) << "the scene starts its fresh record";
  for (const char* o : {"spr_story_hook", "spr_story_terrorized"}) EXPECT_TRUE(takes_input(o)) << o << " is back";
  // Starting one scene may renew that scene's record alone. win_story is exempt because the second
  // start has just reset it; the other scenes' records must match the copy.
  for (auto it = in_scene.begin(); it != in_scene.end(); ++it)
    if (it.key() != "win_story" && it.key() != "common") {
      EXPECT_EQ(h->vy_global()["progress"]["secret"][it.key()], *it) << it.key() << " keeps its replay record";
    }
}

TEST_F(Replays, LeavingAsksFirstAndNoKeepsTheSameRun) {
  // Times are stored as hours, minutes, seconds, so this is a best of 4:00. The run below lasts
  // well under a minute, so it would replace the 240 s if leaving unwon were to store a time.
  h->vy_global()["replay_time"]["win_story"] = Json::array({0, 4, 0});
  replay("ho", "story");
  // A save during the run (the options dialog's, say) stores the player's type, never the replay's.
  ASSERT_TRUE(E().profiles().save());
  ASSERT_EQ(stored_profile()["currentprogress"], "std");
  ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
  find("hook");
  h->advance(30);
  ASSERT_TRUE(h->click(HoStory::kGate));
  EXPECT_TRUE(E().display().level_paused());
  // time() is what remains of the current minute and counts down. About 33 s have run here (1.5
  // for the start, 1.5 for the find, 30 of waiting), which leaves about 27.
  const double left = E().timers().time(RmExtra::kChallengeTimer);
  h->advance(5);
  EXPECT_DOUBLE_EQ(E().timers().time(RmExtra::kChallengeTimer), left) << "the clock holds while the question is open";
  answer(false);
  EXPECT_FALSE(E().display().level_paused());
  EXPECT_EQ(room(), HoStory::kName);
  EXPECT_TRUE(E().timers().playing(RmExtra::kChallengeTimer));
  // The answer adds about 2 s of running time, far from the end of the minute, so the remaining
  // time must be smaller. A restarted clock would show a larger value.
  EXPECT_LT(E().timers().time(RmExtra::kChallengeTimer), left) << "the same run goes on";
  // The one find made before the question is still recorded, so "no" has not begun a new record.
  EXPECT_EQ(h->vy_global()["progress"]["secret"]["win_story"]["found"].size(), 1u);

  ASSERT_TRUE(h->click(HoStory::kGate));
  answer(true);
  EXPECT_EQ(room(), "rm_extra");
  EXPECT_EQ(h->vy_global()["replay_time"]["win_story"], Json::array({0, 4, 0})) << "no time for a run left unwon";
  EXPECT_EQ(h->vy_global()["currentprogress"], "std");
  EXPECT_EQ(stored_profile()["currentprogress"], "std") << "the story's type is saved on leaving";
}

// A player of the bonus chapter ("ext") keeps that type through a run: in the save the result
// window makes and after either way out.
TEST_F(Replays, ABonusChapterPlayerKeepsTheirTypeThroughARun) {
  // Both ways out run in the same harness, so the second pass also starts from the state that the
  // first one left.
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won, out through the result window" : "left through the exit gate's question");
    // Set in the profile just before the start, as the value the replay has to remember and put
    // back when "secret" ends.
    h->vy_global()["currentprogress"] = "ext";
    replay("ho", "story");
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    if (won) {
      win_story();
      ASSERT_TRUE(visible(IntDialogSecretroom::kObject));
      EXPECT_EQ(stored_profile()["currentprogress"], "ext") << "the window's save stores the player's type";
      close_result_window();
    } else {
      ASSERT_TRUE(h->click(HoStory::kGate));
      answer(true);
    }
    EXPECT_EQ(room(), "rm_extra");
    EXPECT_EQ(h->vy_global()["currentprogress"], "ext");
    EXPECT_EQ(E().modules().get<game::Common>("common")->runtime().ctx->prg.current, "ext");
    EXPECT_EQ(stored_profile()["currentprogress"], "ext");
  }
}

// A profile without its table of best times gets one at its first won run.
TEST_F(Replays, AProfileWithoutBestTimesGetsTheTableAtItsFirstWin) {
  h->vy_global().erase("replay_time");
  replay("ho", "story");
  win_story();
  const Json best = h->vy_global()["replay_time"]["win_story"];
  ASSERT_TRUE(best.is_array());
  // TimeText takes hours, minutes and seconds in the order of the stored array, so the window's
  // text and the new table entry are checked against each other.
  EXPECT_EQ(text(IntDialogSecretroom::kRunText), IntDialogSecretroom::TimeText({best[0], best[1], best[2]}));
  EXPECT_EQ(stored_profile()["replay_time"]["win_story"], best);
}

struct ReplaysOnAndroid : Replays {
  // Static because the base constructor's argument is evaluated before any part of this object
  // exists.
  static harness::HarnessOptions Android() {
    harness::HarnessOptions o;
    o.platform = "android";
    return o;
  }
  ReplaysOnAndroid() : Replays(Android()) {}
};

TEST_F(ReplaysOnAndroid, TheBackKeyAnswersTheLeaveQuestionLikeNo) {
  replay("ho", "story");
  ASSERT_TRUE(h->click(HoStory::kGate));
  h->advance(0.7);
  ASSERT_TRUE(E().display().level_paused());
  // The key arrives as a bus message, not as a click, so this takes the path of the platform's
  // event. The question has had 0.7 s to open by then.
  E().guard([&] { E().bus().send(engine::msg::AndroidBack, Json::object()); });
  h->advance(1);
  EXPECT_FALSE(E().display().level_paused());
  EXPECT_EQ(room(), HoStory::kName);
  EXPECT_TRUE(E().timers().playing(RmExtra::kChallengeTimer));
  EXPECT_EQ(h->vy_global()["currentprogress"], "secret");
}

TEST_F(Replays, TheBestTimeChangesOnlyForAFasterRun) {
  struct Case {
    const char* name;
    int stored_seconds;  // the stored best, as {0, m, s}
    bool replaced;
  };
  // The run below takes the clock's 42 s (a whole number of seconds, read the way the window reads it).
  const std::vector<Case> cases = {{"equal", 42, false}, {"slower stored", 50, true}, {"faster stored", 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Splits the seconds the way the table keeps them: 42 gives {0, 0, 42}, and 50 gives {0, 0,
    // 50}.
    const Json stored = Json::array({0, c.stored_seconds / 60, c.stored_seconds % 60});
    h->vy_global()["replay_time"]["win_story"] = stored;
    replay("ho", "story");
    // Sets an exact reading without playing: 18 s left of a 60 s minute means 42 s elapsed. No
    // time is advanced between start and stop, so the remaining 18 s stay whole and the equal case
    // is truly equal.
    E().timers().stop(RmExtra::kChallengeTimer);
    E().timers().set_duration(RmExtra::kChallengeTimer, 18);
    E().timers().start(RmExtra::kChallengeTimer);
    E().timers().stop(RmExtra::kChallengeTimer);
    // Ends the run's timing without a win: it fills both texts and compares with the stored best.
    // 42 against 42 keeps the old entry, 42 against 50 replaces it, 42 against 30 keeps it.
    call("int_dialog_secretroom", "StopTimer");
    EXPECT_EQ(text(IntDialogSecretroom::kRunText), "0:42");
    EXPECT_EQ(h->vy_global()["replay_time"]["win_story"], c.replaced ? Json::array({0, 0, 42}) : stored);
    EXPECT_EQ(text(IntDialogSecretroom::kBestText), c.replaced ? "0:42" : IntDialogSecretroom::TimeText({0, c.stored_seconds / 60, c.stored_seconds % 60}));
    // Goes back to the extras room directly, so the next case can start its own replay.
    call("rm_extra", "GoToSecretroom_end");
    h->advance(2);
  }
}

TEST_F(Replays, TheClockCountsMinutesIntoHours) {
  struct Case {
    int minutes_counted;  // whole minutes already on the clock
    double seconds;       // run on from there
    const char* text;
  };
  // The clock's timer runs for a minute at a time and count_timer holds the full minutes. With 59
  // on it, another 60 s completes the sixtieth, which must read 1:00:00; 125 s from zero complete
  // two minutes and leave 5 s, hence 2:05.
  const std::vector<Case> cases = {
      {0, 7, "0:07"}, {59, 59, "59:59"}, {59, 60, "1:00:00"}, {61, 5, "1:01:05"}, {0, 125, "2:05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // With the table emptied, each run is a first run, so the best text must equal the run text
    // whatever the previous case stored.
    h->vy_global()["replay_time"] = Json::object();
    replay("ho", "story");
    // Set after the start, which begins a run at zero minutes; no minute can have ended in the 1.5
    // s so far.
    extra().count_timer = c.minutes_counted;
    // For 7 s this advances 5.51, which makes 7.01 in all. The extra hundredth puts the reading
    // just past the whole second, so rounding in the timer cannot show one second less.
    h->advance(c.seconds - 1.5 + 0.01);  // the replay's fade has run 1.5 s of it
    call("int_dialog_secretroom", "StopTimer");
    EXPECT_EQ(text(IntDialogSecretroom::kRunText), c.text);
    EXPECT_EQ(text(IntDialogSecretroom::kBestText), c.text);
    call("rm_extra", "GoToSecretroom_end");
    h->advance(2);
  }
}

TEST_F(Replays, AReplayStopsTheMenuMusic) {
  auto* menu = E().modules().get<game::RmMenu>("rm_menu");
  // The menu's flag and the sound channel are separate, so both are set here and both are checked
  // after the start.
  menu->set_playing_main_theme(true);
  E().sound().play(engine::Channel::Soundtrack, game::RmMenu::kMainTheme, true);
  E().sound().play(engine::Channel::Soundtrack, "assets/levels/menu/rm_extra/music/soundtrack_3", true);
  ASSERT_GE(E().sound().playing(engine::Channel::Soundtrack).size(), 2u);
  replay("ho", "story");
  EXPECT_FALSE(menu->playing_main_theme());
  // A track that is fading out is still listed as playing, so the check is its stopping flag.
  // Tracks that have already left the list need no check.
  for (const auto& s : E().sound().playing(engine::Channel::Soundtrack))
    if (s.path == game::RmMenu::kMainTheme || s.path.find("rm_extra/music/soundtrack_") != std::string::npos) {
      EXPECT_TRUE(s.stopping) << s.path << " fades out";
    }
}

TEST_F(Replays, AReplayedMiniGameShowsOnlyInfoAndResetAndTakesThemDownOnLeaving) {
  replay("mg", "ondoor");
  ASSERT_EQ(room(), "mg_ondoor");
  EXPECT_EQ(h->vy_global()["progress"]["secret"]["win_ondoor"]["start"], 1);
  EXPECT_TRUE(visible("int_button_info"));
  EXPECT_TRUE(visible("int_button_reset"));
  EXPECT_FALSE(visible("int_button_skip"));
  const engine::Handler* enter = E().scene().handler(E().scene().find("grm_ondoor_street"), "enter");
  ASSERT_NE(enter, nullptr);
  // rfind with position 0 is a prefix test: it fixes the handler and its first argument and leaves
  // the remaining arguments open.
  EXPECT_EQ(enter->call.rfind("rm_extra.GateMouseEnter('ondoor_street'", 0), 0u) << enter->call;
  ASSERT_TRUE(h->click("grm_ondoor_street"));
  answer(true);
  EXPECT_FALSE(visible("int_button_info")) << "left unwon: the buttons slide out";
  EXPECT_EQ(room(), "rm_extra");
  // Compares the whole object, so an entry added by the replay would fail as much as a changed
  // one.
  EXPECT_EQ(h->vy_global()["playedgames"], Json({{"win_ondoor", 1}}));
  EXPECT_EQ(h->vy_global()["noskipgames"], Json({{"win_ondoor", 1}}));
  EXPECT_EQ(h->vy_global()["progress"]["std"]["win_ondoor"], Json({{"done", 1}, {"start", 1}}));
}

TEST_F(Replays, AWonMiniGameReplayEndsInTheResultWindowWithoutTheStorysBookkeeping) {
  const Json before = h->vy_global();
  replay("mg", "ondoor");
  ASSERT_EQ(room(), "mg_ondoor");
  auto* ring = E().modules().get<game::MgOndoor>("mg_ondoor");
  // Puts each movable stone i into slot i. Slots count from 1 but the board array from 0, so stone
  // 2 is looked up at index 1, while SlotPoints is indexed by the slot number itself. The board is
  // read again on every turn because earlier drags have changed it.
  for (int i = 2; i <= game::MgOndoor::kSlots; ++i) {
    if (!game::MgOndoor::Movable(i) || ring->BoardNow()[static_cast<std::size_t>(i - 1)] == i) continue;
    const engine::Point to = game::MgOndoor::SlotPoints()[static_cast<std::size_t>(i)];
    ASSERT_TRUE(h->drag_to(game::MgOndoor::Stone(i), to)) << i;
    h->advance(0.6);
  }
  ASSERT_TRUE(h->click(game::MgOndoor::kPlay));
  // Long enough for the win sequence to run to its end, so the result window is up when the checks
  // below look for it.
  h->advance(11);
  EXPECT_FALSE(visible("int_button_info")) << "the win takes the buttons down";
  EXPECT_FALSE(E().timers().playing(RmExtra::kChallengeTimer)) << "the clock stopped at the win";
  EXPECT_EQ(room(), "mg_ondoor");
  EXPECT_EQ(h->vy_global()["progress"]["secret"]["win_ondoor"]["done"], 1);
  EXPECT_TRUE(visible(IntDialogSecretroom::kObject));
  EXPECT_FALSE(takes_input("grm_ondoor_street"));
  EXPECT_TRUE(h->vy_global()["replay_time"].contains("win_ondoor"));
  close_result_window();
  EXPECT_EQ(room(), "rm_extra");
  for (const char* key : {"playedgames", "noskipgames", "playedhops"}) EXPECT_EQ(h->vy_global()[key], before[key]) << key;
  EXPECT_EQ(h->vy_global()["progress"]["std"], before["progress"]["std"]);
  EXPECT_EQ(h->vy_global()["currentprogress"], "std");
}

TEST_F(Replays, AnUnknownOrMissingSceneStartsNoReplay) {
  // A scene whose module is missing: the belongings' module is made so.
  E().modules().add_factory("assets/levels/level4/ho_belongings/mod_belongings",
                            [] { return std::unique_ptr<engine::Module>(); });
  // Taken before the attempts, with null for an absent record, so a record created for the scene
  // that fails to load would show as a difference.
  const engine::Json missing_before = h->vy_global()["progress"]["secret"].value("win_belongings", engine::Json());
  // Three different refusals: a path that names no replayable scene, a real scene asked for under
  // the wrong type, and a known scene whose factory returns no module.
  for (const std::vector<std::string>& asked : {std::vector<std::string>{"ho", "../level1/rm_street"},
                                               std::vector<std::string>{"mg", "story"},
                                               std::vector<std::string>{"ho", "belongings"}}) {
    SCOPED_TRACE(asked[1]);
    replay(asked[0], asked[1]);
    EXPECT_EQ(room(), "rm_extra");
    EXPECT_EQ(h->vy_global()["currentprogress"], "std");
    // A module that failed to load must not be listed as loaded, since the list records what later
    // replays can reuse.
    EXPECT_TRUE(extra().modules_loaded.empty());
  }
  EXPECT_EQ(h->vy_global()["progress"]["secret"].value("win_belongings", engine::Json()), missing_before)
      << "nothing is left behind";
  EXPECT_TRUE(h->log_has("not a replayable scene"));
  EXPECT_TRUE(h->log_has("cannot be loaded; no replay of belongings"));
}

TEST_F(Replays, TheExitGateHoverLightsItAndShowsTheExtrasPopup) {
  replay("ho", "story");
  // Calls the hover handler directly with the scene's own sender name, so the test does not depend
  // on where the pointer is.
  call("rm_extra", "GateMouseEnter", {HoStory::kSender, game::CURSOR_DOWN, "extra"});
  h->advance(0.35);
  EXPECT_DOUBLE_EQ(E().scene().get_prop(std::string(HoStory::kGate) + "_focus", "alpha").get<double>(), 1);
  EXPECT_TRUE(visible("int_popup"));
}

// In a chapter level the extras room's objects are gone: a secret-room challenge's stopped clock
// rests in the timer container, and the next run finds it there.
TEST(ReplayClockInAChapter, TheStoppedClockRestsInTheTimerContainer) {
  fixture::ChapterPlan plan;
  plan.widgets = true;
  const auto owner = fixture::in_chapter(fixture::chapter_options(plan));
  harness::Harness& h = *owner;
  ASSERT_EQ(h.engine().current_start().level, "level1");
  auto& E = h.engine();
  auto* extra = E.modules().get<RmExtra>("rm_extra");
  ASSERT_NE(extra, nullptr) << "the menu level's extras room stays loaded";
  // The module and its scene objects have separate lifetimes: the module is still there, but the
  // room that would otherwise hold the stopped clock is not.
  ASSERT_FALSE(E.scene().exists("rm_extra"));
  E.guard([&] { extra->StartChallengeTimer("level"); });
  // 61 s complete one 60 s period, so one minute is counted and the clock is 1 s into the next.
  // Parking then has both a count and a partial minute to clear.
  h.advance(61);
  EXPECT_EQ(extra->count_timer, 1);
  E.guard([&] { extra->ParkChallengeTimer(); });
  EXPECT_EQ(E.scene().parent_of(RmExtra::kChallengeTimer), RmExtra::kTimerContainer);
  EXPECT_FALSE(E.timers().playing(RmExtra::kChallengeTimer));
  EXPECT_EQ(E.timers().time(RmExtra::kChallengeTimer), 0);
  EXPECT_EQ(extra->count_timer, 0);
  E.guard([&] { extra->StartChallengeTimer("level"); });
  // Only the second run may be counted. Had the first run's 61 s been kept, the text would read
  // 1:04; the extra hundredth again keeps the reading past the whole second.
  h.advance(3.01);
  auto* window = E.modules().get<IntDialogSecretroom>(IntDialogSecretroom::kObject);
  EXPECT_EQ(IntDialogSecretroom::TimeText(window->RunTime()), "0:03");
}

}  // namespace
}  // namespace replays_test
