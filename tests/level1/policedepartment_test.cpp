// The police station played by clicks and drags from a stored profile: its first entry, takes
// that close their zooms, the door, the workdesk note, the weapons stand's keypad, the darts
// target's rings and the cell's differences search, and chapter loads that rebuild its look.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chapter1_fixture.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "game/services/achievements.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/rm_policedepartment/rm_policedepartment.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/subroom.hpp"

namespace policedepartment_test {
namespace {

using game::RmPolicedepartment;
using chaptertest::kDone;
using chaptertest::kUndone;
constexpr double kPi = std::numbers::pi;

// Common base of the station's tests. It writes a profile with chosen events, enters the chapter
// in the station, and gives short helpers to open a zoom, read a drawn property and ask where the
// hint points.
struct PoliceStation : level1test::Chapter1 {
  // A profile with everything before the station done and `more`, continued in the station.
  void start(std::map<std::string, engine::Json> more = {}, const std::vector<std::string>& items = {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    // The station's own opening event is added as done, and `more` is laid over both, so a test
    // can turn any event back. The first-entry test does this by passing opn_policedepartment as
    // undone.
    auto all = DoneBefore("opn_policedepartment");
    all["opn_policedepartment"] = kDone;
    for (const auto& [ev, rec] : more) all[ev] = rec;
    store_events(all, "rm_policedepartment");
    enter_chapter();
    // Items can already be in the inventory from the events stored as done, so an item is added by
    // hand only when the load has not brought it.
    for (const std::string& i : items)
      if (!has(i)) ui().inventory().InventoryItemAdd(i);
    advance(0.1);
  }
  // Goes through the saved profile and the menu, so whatever a test finds afterwards was rebuilt
  // from the save and not left over in the scene.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
  }
  RmPolicedepartment& room() { return *E().modules().get<RmPolicedepartment>("rm_policedepartment"); }
  // Gives NaN for an absent object or a property that is no number. NaN equals nothing, so a
  // comparison on a missing object fails the test rather than passing on a default of 0.
  double num(const std::string& o, const std::string& p) {
    const engine::Json v = exists(o) ? E().scene().get_prop(o, p) : engine::Json();
    return v.is_number() ? v.get<double>() : std::nan("");
  }
  // Reads the hint table anew on each call, because the room changes the entry as a puzzle goes
  // on: the keypad's place moves from button 2 to button 4 once the 2 is in.
  std::string use_place(const std::string& ev) { return tables().hint[ev].use_place; }
  // Waits out the zoom-in and then checks which zoom is up. A failed ASSERT here leaves this
  // helper but not the calling test, so the lines after the call still run.
  void open(const std::string& z) {
    ASSERT_TRUE(click("gzz_policedepartment_" + z));
    advance(0.8);
    ASSERT_EQ(zoom(), "zz_" + z);
  }
  // The undone names are written last, so a name given in both lists ends as undone.
  static std::map<std::string, engine::Json> Events(std::initializer_list<const char*> done,
                                                    std::initializer_list<const char*> undone = {}) {
    std::map<std::string, engine::Json> out;
    for (const char* e : done) out[e] = kDone;
    for (const char* e : undone) out[e] = kUndone;
    return out;
  }
  // Every event of the station from the quest order after its first entry, not done yet.
  static std::map<std::string, engine::Json> Fresh(std::map<std::string, engine::Json> more = {}) {
    // An event already in `more` keeps its record, and the others get an explicit undone one.
    // Tests can therefore name just the events that matter to them. An event outside this list,
    // such as get_spinner2, has to be set by the test itself.
    for (const char* e : {"get_carkeys", "use_drawerhandle", "get_cannedfood", "get_darts", "use_compasses", "get_spinner1",
                          "get_sleepingdraught", "use_skullamulet", "win_cell", "get_code", "get_tile3", "use_code",
                          "win_weaponsstand", "get_policeknife", "get_gun", "get_gloves", "use_flag", "use_darts",
                          "win_target", "get_whiskeybottle", "get_smallfireextinguisher", "use_smallfireextinguisher",
                          "get_tile2", "use_stashscheme", "use_brooch", "get_sheriffnotebook"})
      if (!more.count(e)) more[e] = kUndone;
    return more;
  }
};

TEST_F(PoliceStation, TheFirstEntryMarksItsEventAndStartsTheMusicOnce) {
  // The undone record passed here replaces the done one that start() writes, so entering the room
  // counts as the first visit.
  start(Fresh({{"opn_policedepartment", kUndone}}));
  EXPECT_TRUE(done("opn_policedepartment"));
  EXPECT_TRUE(E().sound().is_playing(RmPolicedepartment::kOpenMusic));
  EXPECT_TRUE(E().sound().is_playing(RmPolicedepartment::kAmbience));
}

// --- the keypad -----------------------------------------------------------------------------------

struct Keypad : PoliceStation {
  // The keypad takes presses only after use_code, so it is forced to done here whatever the caller
  // passes, and the stand's zoom is opened.
  void ready(std::map<std::string, engine::Json> more = {}) {
    more["use_code"] = kDone;
    start(Fresh(more));
    open("weaponsstand");
  }
  // The default 0.4 s is enough for a right digit to slide into place. A wrong one blinks before
  // it goes, so tests of wrong digits pass a longer wait.
  void press(int d, double wait = 0.4) {
    ASSERT_TRUE(click("spr_weaponsstand_button_" + std::to_string(d)));
    advance(wait);
  }
  // Position k counts from 1 in the order of entry, not by the digit's value: after 2 and 4,
  // number 1 is the 2 at -26 and number 2 is the 4 at -3.
  double digit_x(int k) { return num("spr_weaponsstand_number_" + std::to_string(k), "x"); }
  double digit_alpha(int k) { return num("spr_weaponsstand_number_" + std::to_string(k), "alpha"); }
};

TEST_F(Keypad, RightDigitsSlideLeftAWrongOneGoesAndTheFourthOpensTheDoors) {
  ready();
  EXPECT_EQ(use_place("win_weaponsstand"), "spr_weaponsstand_button_2");
  struct Row {
    int digit;
    std::vector<int> state;
    std::vector<double> xs;
    const char* next;
  };
  // The newest digit stands at -3 and each earlier one moves 23 to the left with every right
  // press, so after 2, 4, 8 they stand at -49, -26, -3. The last column is the button the hint
  // must name next, which spells the code 2, 4, 8, 3.
  const Row rows[] = {{2, {2}, {-3}, "spr_weaponsstand_button_4"},
                      {4, {2, 4}, {-26, -3}, "spr_weaponsstand_button_8"},
                      {8, {2, 4, 8}, {-49, -26, -3}, "spr_weaponsstand_button_3"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.digit);
    press(r.digit);
    EXPECT_EQ(room().entered(), r.state);
    for (std::size_t k = 0; k < r.xs.size(); ++k) EXPECT_DOUBLE_EQ(digit_x(static_cast<int>(k) + 1), r.xs[k]);
    EXPECT_EQ(use_place("win_weaponsstand"), r.next);
    EXPECT_FALSE(locked());
  }
  // A wrong 5 blinks and goes: nothing else changes.
  press(5, 1.4);
  // The state holds right digits only. The 5 is shown for a moment in the fourth position, and
  // once it has gone that position is clear and the three digits before it have not moved.
  EXPECT_EQ(room().entered(), (std::vector<int>{2, 4, 8}));
  EXPECT_DOUBLE_EQ(digit_x(1), -49);
  EXPECT_DOUBLE_EQ(digit_x(3), -3);
  EXPECT_EQ(digit_alpha(4), 0);
  EXPECT_EQ(use_place("win_weaponsstand"), "spr_weaponsstand_button_3");
  EXPECT_FALSE(locked());
  EXPECT_FALSE(done("win_weaponsstand"));

  press(3);
  EXPECT_TRUE(done("win_weaponsstand")) << "marked as the code completes, before the doors open";
  // The event is already stored while the doors still open, and the lock covers that time. The
  // knife may take clicks only when the doors are out of the way.
  EXPECT_TRUE(locked());
  advance(2.5);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("obj_weaponsstand_game_1"));
  EXPECT_TRUE(takes_input("spr_weaponsstand_policeknife"));
  EXPECT_EQ(num("spr_policedepartment_weaponsstand_doors_open", "alpha"), 1);
}

TEST_F(Keypad, AWrongFirstDigitLeavesTheStateEmptyAndTheHintOnTwo) {
  ready();
  // The 1.2 s let the blink end, so the clear first position is the final look and not a moment
  // within the blinking.
  press(7, 1.2);
  EXPECT_TRUE(room().entered().empty());
  EXPECT_EQ(digit_alpha(1), 0);
  EXPECT_EQ(use_place("win_weaponsstand"), "spr_weaponsstand_button_2");
  EXPECT_FALSE(locked());
}

TEST_F(Keypad, EnteredDigitsShowAfterAReload) {
  ready();
  press(2);
  press(4);
  // The zoom is closed first, so the reload starts from the room view and the digits have to be
  // drawn again from the stored state when the stand is next opened.
  common().CloseSubRoom();
  advance(0.8);
  reload();
  open("weaponsstand");
  EXPECT_EQ(room().entered(), (std::vector<int>{2, 4}));
  EXPECT_DOUBLE_EQ(digit_x(1), -26);
  EXPECT_DOUBLE_EQ(digit_x(2), -3);
  EXPECT_EQ(digit_alpha(1), 1);
  EXPECT_EQ(digit_alpha(2), 1);
  EXPECT_EQ(digit_alpha(3), 0);
  // The third digit goes on from the restored pair, which shows that the code continues from the
  // save and does not start over.
  press(8);
  EXPECT_EQ(room().entered(), (std::vector<int>{2, 4, 8}));
}

TEST_F(Keypad, ABadCallFromTheLayoutIsOneLineAndEntersNothing) {
  ready();
  struct Row {
    engine::Args args;
    std::string line;
  };
  // One row for each way to be wrong: above the range, below it, a string that merely looks like a
  // digit, and no argument at all. Some rows hold only part of the message, since the test looks
  // for the text within the logged line.
  const Row rows[] = {
      {{10}, "rm_policedepartment.ClickCode: the digit must be from 0 to 9; the call is ignored"},
      {{-1}, "the digit must be from 0 to 9"},
      {{"2"}, "the digit must be a whole number"},
      {{}, "rm_policedepartment.ClickCode: the digit is missing; the call is ignored"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    // The count is taken before the call so that the test can demand exactly one new line; a
    // second message about the same bad call would fail it.
    const std::size_t written = E().log().written();
    const auto answer = E().modules().call("rm_policedepartment", "ClickCode", row.args);
    // An empty answer would mean that no such function was found. A refused call still reaches
    // ClickCode and answers null.
    ASSERT_TRUE(answer.has_value()) << "the call reached no function";
    EXPECT_TRUE(answer->is_null());
    ASSERT_EQ(E().log().written(), written + 1);
    EXPECT_NE(E().log().lines().back().find(row.line), std::string::npos) << E().log().lines().back();
    advance(0.4);
    EXPECT_TRUE(room().entered().empty());
  }
  // A refused call must leave no lock or half-finished entry behind that would block the next good
  // one.
  E().modules().call("rm_policedepartment", "ClickCode", {2});
  advance(0.4);
  EXPECT_EQ(room().entered(), (std::vector<int>{2})) << "a good call after the bad ones still enters its digit";
}

TEST_F(Keypad, TheKeypadWaitsForTheCodeNote) {
  start(Fresh());
  open("weaponsstand");
  EXPECT_FALSE(takes_input("spr_weaponsstand_button_2"));
  // This goes past the button, which takes no input yet, straight to the function. ClickCode has
  // to refuse by itself while the code note has not been used.
  E().modules().call("rm_policedepartment", "ClickCode", {2});
  EXPECT_TRUE(room().entered().empty());
  EXPECT_FALSE(locked());
}

// --- the darts target -----------------------------------------------------------------------------

TEST(DartAngle, TheLineTestBringsAnglesToTheirStoredForm) {
  struct Row {
    double angle, stored;
    bool in_line;
  };
  // Full turns are taken off, and an angle just short of one becomes a small negative: 2pi - 0.05
  // is stored as -0.05, which lies in line, while the raw 6.23 would not. The limit of 0.09 itself
  // still counts as in line on both sides and 0.0901 does not.
  const Row rows[] = {{2 * kPi + 0.05, 0.05, true}, {3 * kPi - 0.05, kPi - 0.05, false},
                      {2 * kPi - 0.05, -0.05, true}, {-2 * kPi - 0.05, -0.05, true},
                      {0.09, 0.09, true},            {-0.09, -0.09, true},
                      {0.0901, 0.0901, false},       {2, 2, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.angle);
    const double s = RmPolicedepartment::DartAngle(r.angle);
    // Compared with a tolerance because taking off multiples of 2pi leaves rounding errors; the
    // line test then runs on the computed value and not on the table's.
    EXPECT_NEAR(s, r.stored, 1e-9);
    EXPECT_EQ(RmPolicedepartment::InLine(s), r.in_line);
  }
}

// The target with flag, darts and gloves already dealt with, so the rings' game is live as soon as
// the zoom opens. The win record can be replaced to set the rings' angles or a finished game.
struct Target : PoliceStation {
  void ready(engine::Json win = kUndone) {
    auto more = Events({"use_flag", "use_darts", "get_gloves"});
    more["win_target"] = win;
    start(Fresh(more));
  }
  int noskip_count() { return services().achievements().Count("one_mg_without_skip"); }
};

TEST_F(Target, AFirstWinWithoutSkipCountsTheNoSkipAchievements) {
  engine::Json rec = kUndone;
  // The state is a list that holds one list of three ring angles. These three are all in line once
  // 2pi - 0.05 is read as -0.05, so opening the zoom is enough to win and no drag is needed.
  rec["state"] = engine::Json::array({engine::Json::array({0.05, 2 * kPi - 0.05, 0})});
  rec["skip"] = 0;
  ready(rec);
  // Taken before the zoom opens, because the win follows from opening it. The test compares with
  // this number and so does not depend on what the profile had counted before.
  const int before = noskip_count();
  open("target");
  advance(1.5);
  ASSERT_TRUE(done("win_target"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(h->get("/noskipgames/win_target"), 1);
  EXPECT_EQ(noskip_count(), before + 1);
  EXPECT_FALSE(exists("obj_target_minigame"));
  EXPECT_DOUBLE_EQ(num("spr_target_board", "x"), -450);
  EXPECT_TRUE(takes_input("spr_target_whiskeybottle"));
}

TEST_F(Target, ASkipWinsWithoutCountingAnything) {
  ready();
  const int before = noskip_count();
  open("target");
  // The undone record carries no angles of its own, so the rings stand at their start angles. None
  // of 2, 3 and 1.4 is in line, and the win below can come from the skip alone.
  EXPECT_EQ(room().rings(), (std::vector<double>{2, 3, 1.4}));
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  advance(3);
  ASSERT_TRUE(done("win_target"));
  EXPECT_EQ(h->get("/progress/std/win_target/skip"), 1);
  // The skip is kept in the win's own record, and because of it neither the no-skip list nor the
  // achievement count may change.
  EXPECT_TRUE(h->get("/noskipgames/win_target").is_null());
  EXPECT_EQ(noskip_count(), before);
}

TEST_F(Target, ResetTurnsTheRingsBackAndStoresTheStartAngles) {
  engine::Json rec = kUndone;
  rec["state"] = engine::Json::array({engine::Json::array({6.0, 3, 1.0})});
  ready(rec);
  open("target");
  EXPECT_DOUBLE_EQ(num("spr_target_minigame_circle_1", "angle"), 6.0) << "drawn at its stored angle";
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  advance(0.15);
  // Ring 1 goes the short way from 6.0 - 2pi through 0 to 2.
  const double mid = num("spr_target_minigame_circle_1", "angle");
  // The start of 6.0 is the same direction as 6.0 - 2pi, about -0.28. Halfway through, the angle
  // must lie between that and 2; a ring turning the long way down from 6.0 would still be above 2.
  EXPECT_GT(mid, 6.0 - 2 * kPi);
  EXPECT_LT(mid, 2);
  advance(0.3);
  EXPECT_EQ(room().rings(), (std::vector<double>{2, 3, 1.4}));
  EXPECT_FALSE(locked());
}

TEST_F(Target, AGlowPastItsHoverLevelFadesUpWithoutANegativeTime) {
  ready();
  open("target");
  // Starts from dark, half lit, nearly lit and fully lit. From each of them the glow must be at
  // exactly 1 after 0.26 s, also where little or nothing is left to fade.
  for (double from : {0.0, 0.5, 0.9, 1.0}) {
    SCOPED_TRACE(from);
    E().scene().set_many({{"spr_target_minigame_circle_1_focus", {{"alpha", from}}}});
    E().modules().call("rm_policedepartment", "FocusCircle", {1, 1});
    advance(0.26);
    EXPECT_DOUBLE_EQ(num("spr_target_minigame_circle_1_focus", "alpha"), 1);
  }
}

// Drives the rings with raw pointer events at field points, since the result depends on where
// around the centre the pointer is and not just on which object it meets.
struct RingDrag : Target {
  // Presses at `from` and drags to `to` (field points), then lets go.
  void turn(engine::Point from, engine::Point to) {
    auto& in = E().input();
    // The press picks the ring. The pointer then passes the midpoint before the end, so the ring
    // has to follow more than one move, and the release at the last point adds no turn of its own.
    in.press(from);
    in.move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    in.move(to);
    in.release(to);
  }
};

TEST_F(RingDrag, ARingFollowsTheCursorAndIsStoredWhenLetGo) {
  ready();
  open("target");
  // Ring 1 from the right of the centre to above it: a quarter turn counter-clockwise.
  turn({612, 449}, {512, 349});
  const auto a = room().rings();
  ASSERT_EQ(a.size(), 3u);
  // Counter-clockwise adds to the angle: 2 + pi/2 is about 3.57. The stored value and the drawn
  // one must agree, and ring 2 must keep its 3.
  EXPECT_NEAR(a[0], 2 + kPi / 2, 1e-9);
  EXPECT_NEAR(num("spr_target_minigame_circle_1", "angle"), 2 + kPi / 2, 1e-9);
  EXPECT_EQ(a[1], 3);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(done("win_target"));
}

TEST_F(RingDrag, TheDragThatCompletesTheLineWins) {
  engine::Json rec = kUndone;
  // Ring 1 is at 0 and ring 2 is in line once its full turn is taken off, so ring 3 at pi/2 is the
  // one that still blocks the win.
  rec["state"] = engine::Json::array({engine::Json::array({0, 2 * kPi - 0.05, kPi / 2})});
  ready(rec);
  open("target");
  // Ring 3 from the right of the centre to below it: a quarter turn clockwise, to 0.
  turn({542, 449}, {512, 479});
  // Clockwise takes away: pi/2 - pi/2 leaves 0. The press is 30 from the centre here, against 100
  // for ring 1 in the test above, and so lands on the inner ring.
  EXPECT_NEAR(room().rings()[2], 0, 1e-9);
  EXPECT_NEAR(room().rings()[1], -0.05, 1e-9) << "stored as the small negative angle";
  EXPECT_TRUE(locked());
  advance(3);
  EXPECT_TRUE(done("win_target"));
  EXPECT_FALSE(locked());
}

TEST_F(Target, TheExtinguisherBringsTheBottleAlongAndClosesTheZoomForGood) {
  // The game is stored as won, so both items can be reached at once. A single click on the
  // extinguisher must also bring the bottle, since the zoom and its gate go away and the bottle
  // could not be fetched later.
  ready(kDone);
  open("target");
  ASSERT_TRUE(click("spr_target_smallfireextinguisher"));
  advance(1.5);
  EXPECT_TRUE(done("get_whiskeybottle"));
  EXPECT_TRUE(has("inv_whiskeybottle"));
  EXPECT_TRUE(has("inv_smallfireextinguisher"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmPolicedepartment::kTargetGate));
}

// --- the cell -------------------------------------------------------------------------------------

TEST_F(PoliceStation, TheCellsPagesCountDownAndTheHintFollowsTheNextSpot) {
  start(Fresh(Events({"use_skullamulet", "get_sleepingdraught"})));
  open("cell");
  // The number of differences on each of the three pages, which is also what the counter shows
  // when the page opens.
  const int spots[] = {3, 4, 5};
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(E().scene().get_prop("txt_cel_task_num", "text"), std::to_string(spots[p - 1]));
    EXPECT_EQ(use_place("win_cell"), "spr_cell_ho_diff_" + std::to_string(p) + "_1_1");
    // Found from the last: the hint stays on the lowest unfound spot.
    for (int i = spots[p - 1]; i >= 1; --i) {
      ASSERT_TRUE(click("spr_cell_ho_diff_" + std::to_string(p) + "_" + std::to_string(i) + "_1"));
      // Tested before any time passes: the counter drops with the click, not when the find's
      // animation ends. Finding spot 3 of page 1 first shows 2 at once.
      EXPECT_EQ(E().scene().get_prop("txt_cel_task_num", "text"), std::to_string(i - 1));
      advance(0.35);
      // After the last find of a page there is no unfound spot left on it, so the hint is then
      // checked against the next page below.
      if (i > 1) {
        EXPECT_EQ(use_place("win_cell"), "spr_cell_ho_diff_" + std::to_string(p) + "_1_1");
      }
    }
    if (p < 3) {
      EXPECT_EQ(room().cell_page(), p + 1) << "stored as the page starts to turn";
      EXPECT_EQ(use_place("win_cell"), "spr_cell_ho_diff_" + std::to_string(p + 1) + "_1_1");
      advance(1.1);
      EXPECT_FALSE(locked());
    }
  }
  // The third page is complete, but the win is marked only after the closing animation, for which
  // the 2 s below leave time.
  EXPECT_FALSE(done("win_cell"));
  advance(2);
  ASSERT_TRUE(done("win_cell"));
  EXPECT_TRUE(takes_input("spr_cell_tile3"));
  EXPECT_TRUE(takes_input("spr_cell_code"));
}

TEST_F(PoliceStation, TheCellReopensAfterAReloadOnItsPageWithTheFoundSpotsMarked) {
  start(Fresh(Events({"use_skullamulet", "get_sleepingdraught"})));
  open("cell");
  // Spots 1 and 3 are found 0.1 s apart, so the first animation is still running when the second
  // begins and the count reaches 2. Spot 2 is left out to make a gap in the found marks.
  for (int i : {1, 3}) {
    ASSERT_TRUE(click("spr_cell_ho_diff_1_" + std::to_string(i) + "_1"));
    advance(0.1);
  }
  EXPECT_EQ(room().cell_animations(), 2) << "two finds under way: one win test after both";
  advance(0.4);
  EXPECT_EQ(room().cell_animations(), 0);
  EXPECT_EQ(use_place("win_cell"), "spr_cell_ho_diff_1_2_1");
  common().CloseSubRoom();
  advance(0.8);
  reload();
  open("cell");
  // One flag for each spot in order: spots 1 and 3 found, spot 2 not. A found spot loses its
  // clickable picture and shows the second one, and the counter is 3 - 2 = 1.
  EXPECT_EQ(room().cell_found(1), (std::vector<int>{1, 0, 1}));
  EXPECT_FALSE(exists("spr_cell_ho_diff_1_1_1"));
  EXPECT_EQ(num("spr_cell_ho_diff_1_1_2", "alpha"), 1);
  EXPECT_TRUE(takes_input("spr_cell_ho_diff_1_2_1"));
  EXPECT_EQ(E().scene().get_prop("txt_cel_task_num", "text"), "1");
  EXPECT_EQ(use_place("win_cell"), "spr_cell_ho_diff_1_2_1");
}

TEST_F(PoliceStation, ACellOpenedOnAFinishedPageTurnsItAtOnce) {
  auto more = Events({"use_skullamulet", "get_sleepingdraught"});
  engine::Json rec = kUndone;
  // The state starts with the current page and then holds a list of found flags for each page.
  // Here page 2 is current with all its four spots found, as if the game had been left before the
  // page turned.
  rec["state"] = engine::Json::array({2, engine::Json::array({1, 1, 1}), engine::Json::array({1, 1, 1, 1}),
                                      engine::Json::array({0, 0, 0, 0, 0})});
  more["win_cell"] = rec;
  start(Fresh(more));
  open("cell");
  // The page number changes as the zoom opens, before the turn is drawn, so the hint names a spot
  // of page 3 from the start. Clicks on that page are tested once the turn is over.
  EXPECT_EQ(room().cell_page(), 3);
  EXPECT_EQ(use_place("win_cell"), "spr_cell_ho_diff_3_1_1");
  advance(1.2);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input("spr_cell_ho_diff_3_1_1"));
  EXPECT_FALSE(takes_input("spr_cell_ho_diff_2_1_1"));
  EXPECT_EQ(E().scene().get_prop("txt_cel_task_num", "text"), "5");
}

TEST_F(PoliceStation, TheBoardsTouchNamesThePlaceItsNumberPoints) {
  start(Fresh());
  open("target");
  struct Row {
    const char* area;
    const char* text;
  };
  // With neither flag nor darts placed, a plain click on either area must give the text of that
  // very area. The lock covers the short swing of the board and has to be gone after 0.5 s.
  for (const Row& r : {Row{"obj_target_use_darts", "bbt_obj_target_use_darts"}, Row{"obj_target_use_flag", "bbt_obj_target_use_flag"}}) {
    SCOPED_TRACE(r.area);
    ASSERT_TRUE(click(r.area));
    EXPECT_TRUE(locked());
    advance(0.5);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(h->log_has(r.text));
    EXPECT_NEAR(num("spr_target_minigame_circle_3", "angle"), 1.4, 1e-9) << "the rings swing back";
  }
}

struct CellTakes : PoliceStation {
  // The code note and tile 3 after the search, in either order: the second closes the cell.
  void take(const char* first, const char* second) {
    // The search is already won and both items are still inside. Each take waits 1.2 s, long
    // enough for the zoom to close if it were going to, so the first half shows that one item left
    // keeps it open.
    start(Fresh(Events({"use_skullamulet", "get_sleepingdraught", "win_cell"})));
    open("cell");
    ASSERT_TRUE(click(first));
    advance(1.2);
    EXPECT_EQ(zoom(), "zz_cell");
    EXPECT_TRUE(exists(RmPolicedepartment::kCellGate));
    ASSERT_TRUE(click(second));
    advance(1.2);
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(RmPolicedepartment::kCellGate));
    EXPECT_TRUE(has("inv_code"));
    EXPECT_TRUE(has("inv_tile"));
  }
};

TEST_F(CellTakes, CodeThenTile) { take("spr_cell_code", "spr_cell_tile3"); }
TEST_F(CellTakes, TileThenCode) { take("spr_cell_tile3", "spr_cell_code"); }

// --- the room's takes, drops and loads ------------------------------------------------------------

TEST_F(PoliceStation, TheKnifeBringsTheGunPlaysTheScareAndClosesTheStand) {
  // The compasses and spinner 1 are done beforehand, so nothing else in the stand can keep its
  // gate once the knife is taken.
  start(Fresh(Events({"use_code", "win_weaponsstand", "use_compasses", "get_spinner1"})));
  open("weaponsstand");
  ASSERT_TRUE(click("spr_weaponsstand_policeknife"));
  EXPECT_TRUE(done("get_policeknife"));
  // There is no separate click for the gun: the knife's click marks both events at once, before
  // the scare has played, and both items arrive while the lock is on.
  EXPECT_TRUE(done("get_gun"));
  EXPECT_TRUE(locked());
  advance(4);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(has("inv_policeknife"));
  EXPECT_TRUE(has("inv_gun"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmPolicedepartment::kStandGate));
  EXPECT_FALSE(exists("vid_weaponsstand_scare"));
  EXPECT_EQ(num("spr_weaponsstand_shotgun_2", "alpha"), 1);
}

TEST_F(PoliceStation, ZoomGatesWaitForEveryItemInside) {
  // The notebook with the car keys and spinner 1 left: the workdesk and the stand stay reachable.
  start(Fresh(Events({"use_code", "win_weaponsstand", "use_drawerhandle", "get_cannedfood", "get_darts",
                      "use_stashscheme", "use_brooch"})));
  open("workdesk");
  // Closing a zoom and removing its gate are separate matters: taking the notebook closes the
  // workdesk, yet its gate has to stay because get_carkeys is still undone.
  ASSERT_TRUE(click("spr_workdesk_sheriffnotebook"));
  advance(1.5);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(exists(RmPolicedepartment::kWorkdeskGate)) << "the car keys still lie there";
  open("weaponsstand");
  ASSERT_TRUE(click("spr_weaponsstand_policeknife"));
  advance(4);
  EXPECT_TRUE(exists(RmPolicedepartment::kStandGate)) << "spinner 1 still lies in the drawer";
}

TEST_F(PoliceStation, TheNoteHandsOverTheCarKeysAndTheHintFollowsIt) {
  start(Fresh());
  open("workdesk");
  // The way to the keys has three stages, and the hint must name the next one after each click:
  // the documents, the note beneath them, then the keys themselves.
  EXPECT_EQ(tables().hint["get_carkeys"].get_obj, "obj_workdesk_documents_2");
  ASSERT_TRUE(click("obj_workdesk_documents_2"));
  advance(0.4);
  EXPECT_EQ(tables().hint["get_carkeys"].get_obj, "obj_workdesk_note_1");
  ASSERT_TRUE(click("obj_workdesk_note_1"));
  advance(0.4);
  EXPECT_EQ(tables().hint["get_carkeys"].get_obj, "spr_workdesk_carkeys");
  // The keys come with the click on the opened note, not on their own picture, although it is the
  // keys that the hint points at.
  ASSERT_TRUE(click("obj_workdesk_note_2"));
  advance(1.2);
  EXPECT_TRUE(done("get_carkeys"));
  EXPECT_TRUE(has("inv_carkeys"));
}

TEST_F(PoliceStation, ClosingTheWorkdeskWithTheNoteOpenLeavesTheKeys) {
  start(Fresh());
  open("workdesk");
  ASSERT_TRUE(click("obj_workdesk_documents_2"));
  advance(0.4);
  // The note is open but the keys are not taken. Closing has to undo the half-done stage: the note
  // is hidden again and the hint goes back to the documents, or it would point at something the
  // player cannot see on the next visit.
  common().CloseSubRoom();
  advance(0.8);
  EXPECT_FALSE(done("get_carkeys"));
  EXPECT_EQ(tables().hint["get_carkeys"].get_obj, "obj_workdesk_documents_2");
  EXPECT_EQ(num("obj_workdesk_note", "alpha"), 0);
}

TEST_F(PoliceStation, TheExtinguisherTakesTileTwoAndOpensTheDoor) {
  start(Fresh(Events({"win_target", "get_smallfireextinguisher", "get_whiskeybottle"})), {"inv_smallfireextinguisher"});
  open("roomdoor");
  ASSERT_TRUE(drag("inv_smallfireextinguisher", "obj_roomdoor_use_smallfireextinguisher"));
  // Tile 2 is marked with the drop itself, while the door's own event and the used-up extinguisher
  // are tested after the 3 s animation.
  EXPECT_TRUE(done("get_tile2"));
  advance(3);
  EXPECT_TRUE(done("use_smallfireextinguisher"));
  EXPECT_FALSE(has("inv_smallfireextinguisher"));
  EXPECT_TRUE(has("inv_tile"));
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(takes_input(RmPolicedepartment::kInvestigationGate));
}

struct DartsDrops : PoliceStation {
  // The flag dropped on the board with the darts there already or not.
  void drop_flag(bool darts_in) {
    // get_darts is done in both cases, so use_darts is the one difference: either the darts are in
    // the board already or the flag is the first to arrive.
    auto more = darts_in ? Events({"use_darts", "get_darts"}) : Events({"get_darts"});
    start(Fresh(more), {"inv_flag"});
    open("target");
    ASSERT_TRUE(drag("inv_flag", "obj_target_use_flag"));
    advance(1);
    EXPECT_TRUE(done("use_flag"));
    EXPECT_FALSE(has("inv_flag"));
    EXPECT_EQ(num("spr_target_flag", "alpha"), 1);
    // Comparing with darts_in lets one body check both cases: the gloves, the game's start mark
    // and the rings' input must all be there with the darts in, and all be absent without them.
    EXPECT_EQ(done("get_gloves"), darts_in) << "the second of the two hands over the gloves";
    EXPECT_EQ(has("inv_gloves"), darts_in);
    EXPECT_EQ(h->get("/progress/std/win_target/start") == 1, darts_in) << "the rings' game starts with the second";
    EXPECT_EQ(takes_input("spr_target_minigame_circle_1"), darts_in);
  }
};
TEST_F(DartsDrops, TheFirstOfFlagAndDartsStartsNothing) { drop_flag(false); }
TEST_F(DartsDrops, TheSecondTakesTheGlovesAndStartsTheRings) { drop_flag(true); }

TEST_F(PoliceStation, TheSkullAmuletGivesTheDraughtThenOpensTheSearch) {
  start(Fresh(), {"inv_skullamulet"});
  open("cell");
  ASSERT_TRUE(drag("inv_skullamulet", "obj_cell_use_skullamulet"));
  // The drop marks two events at different times: the draught at once, and the amulet's use when
  // its animation ends. The search may take clicks only after the second.
  EXPECT_TRUE(done("get_sleepingdraught"));
  EXPECT_FALSE(done("use_skullamulet")) << "marked when its animation ends";
  advance(3);
  EXPECT_TRUE(done("use_skullamulet"));
  EXPECT_TRUE(has("inv_sleepingdraught"));
  EXPECT_FALSE(has("inv_skullamulet"));
  EXPECT_EQ(num("obj_cell_miniho", "alpha"), 1);
  EXPECT_DOUBLE_EQ(num("obj_cell_miniho_int", "x"), 0);
  EXPECT_TRUE(takes_input("spr_cell_ho_diff_1_1_1"));
  EXPECT_FALSE(locked());
}

TEST_F(PoliceStation, TheBroochBeforeTheSchemeWaitsThenTheSchemeFreesTheNotebook) {
  // The drawer handle has to be in place first, since without it a drop on the stash counts as a
  // wrong use, as a later test shows.
  start(Fresh(Events({"use_drawerhandle"})), {"inv_brooch", "inv_stashscheme"});
  open("workdesk");
  ASSERT_TRUE(drag("inv_brooch", "obj_workdesk_use_brooch"));
  advance(0.6);
  EXPECT_TRUE(done("use_brooch"));
  // The brooch is accepted and stays visible, but alone it opens nothing. The scheme then
  // completes the pair, and the waiting brooch is removed as the notebook becomes free.
  EXPECT_EQ(num("spr_workdesk_brooch", "alpha"), 1);
  EXPECT_FALSE(takes_input("spr_workdesk_sheriffnotebook"));
  ASSERT_TRUE(drag("inv_stashscheme", "obj_workdesk_use_stashscheme"));
  advance(3);
  EXPECT_TRUE(done("use_stashscheme"));
  EXPECT_FALSE(exists("spr_workdesk_brooch"));
  EXPECT_TRUE(takes_input("spr_workdesk_sheriffnotebook"));
  EXPECT_FALSE(locked());
}

struct Spinner : PoliceStation {
  void take(bool second) {
    auto more = Events({"use_compasses"});
    // Fresh() has no entry for get_spinner2, so it is set here in both cases and the result does
    // not hang on what the earlier events bring.
    more["get_spinner2"] = second ? kDone : kUndone;
    start(Fresh(more));
    open("weaponsstand");
    ASSERT_TRUE(click("spr_weaponsstand_spinner1"));
    // The light on the case is tested right after the click, before the spinner has reached the
    // inventory, whose pictures are tested 1.5 s later.
    EXPECT_EQ(num("inv_casewithsecret_star_light", "alpha"), second ? 1 : 0);
    advance(1.5);
    // The two number pictures exclude each other: with both spinners the 2 is shown and the 1
    // hidden, and with one spinner it is the other way round.
    EXPECT_EQ(num("inv_spinner_num2", "alpha"), second ? 1 : 0);
    EXPECT_EQ(num("inv_spinner_num1", "alpha"), second ? 0 : 1);
    EXPECT_EQ(num("inv_spinner1", "alpha"), 1);
    EXPECT_EQ(num("inv_spinner2", "alpha"), second ? 1 : 0);
  }
};
TEST_F(Spinner, TakenFirstItCountsOneAndLightsNothing) { take(false); }
TEST_F(Spinner, TakenSecondItCountsTwoAndLightsTheCase) { take(true); }

TEST_F(PoliceStation, AStashDropBeforeTheHandleIsAWrongUse) {
  start(Fresh(), {"inv_stashscheme"});
  open("workdesk");
  ASSERT_TRUE(drag("inv_stashscheme", "obj_workdesk_use_stashscheme"));
  advance(0.5);
  // The handle is still undone, so the scheme must be refused: its event stays open and the item
  // goes back to the inventory.
  EXPECT_FALSE(done("use_stashscheme"));
  EXPECT_TRUE(has("inv_stashscheme"));
}

TEST_F(PoliceStation, AChapterLoadRebuildsTheInventoryAndTheLook) {
  // No items are passed in, so whatever is in the inventory afterwards came from the load. The
  // notebook and the knife were taken and not used, while the extinguisher was used on the door
  // and must not return.
  start(Fresh(Events({"use_drawerhandle", "get_cannedfood", "get_darts", "get_carkeys", "use_stashscheme", "use_brooch",
                      "get_sheriffnotebook", "use_code", "win_weaponsstand", "get_policeknife", "get_gun",
                      "use_compasses", "get_spinner1", "win_target", "get_smallfireextinguisher", "get_whiskeybottle",
                      "get_tile2", "use_smallfireextinguisher"})));
  EXPECT_TRUE(has("inv_sheriffnotebook"));
  EXPECT_TRUE(has("inv_policeknife"));
  EXPECT_FALSE(has("inv_smallfireextinguisher"));
  EXPECT_FALSE(exists(RmPolicedepartment::kWorkdeskGate));
  EXPECT_FALSE(exists(RmPolicedepartment::kStandGate));
  EXPECT_TRUE(takes_input(RmPolicedepartment::kInvestigationGate));
  EXPECT_EQ(num("spr_weaponsstand_shotgun_2", "alpha"), 1);
  EXPECT_FALSE(exists("vid_weaponsstand_scare"));
  // The count is 0 although events such as win_cell and use_flag are still undone, so the map's
  // open tasks are not simply the room's unfinished events.
  EXPECT_EQ(tables().map_rooms.at("rm_policedepartment").open_tasks, 0);
}

}  // namespace
}  // namespace policedepartment_test
