// The reception: the lady's dialog and the lollipop, the pills and the hiding in the wardrobe with
// the closet view, the desk's and the wardrobe's finds, the bucket's search and the archive door's
// four wheels, each from a save taken just before it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "chapter/chapter_tables_checks.hpp"
#include "reception_fixture.hpp"

namespace reception_test {
namespace {

using namespace receptiontest;

// Wheels count from 1. The tests click the area and ask it for input, and they read the wheel's y
// to see which value is drawn.
std::string Area(int i) { return "obj_archivedoor_code_" + std::to_string(i); }
std::string Wheel(int i) { return "obj_archivedoor_wheel_" + std::to_string(i); }

// The chapter's table checks with the reception loaded in place of its stand-in.
TEST_F(Reception, EveryEventTheReceptionNamesIsInTheQuestOrderWithItsPrerequisitesFirst) {
  start(Upto("clk_hidinginwardrobe"));
  chaptertest::ExpectEveryNamedEventListed(*this);
}

TEST_F(Reception, TheFirstEntryTalksHandsOverTheLollipopAndSendsTheHeroBackToTheSquare) {
  // Upto leaves the named event itself undone, so this entry is the first one and the dialog
  // starts by itself.
  start(Upto("opn_reception"));
  EXPECT_TRUE(done("opn_reception")) << "marked as the lady fades in";
  EXPECT_FALSE(locked()) << "the dialog's buttons take input";
  EXPECT_EQ(current_dialog(), RmReception::kLady);
  EXPECT_EQ(room().dlg_lipsync(), "vid_reception_dialog_ladyworker_lipsync1");
  advance(3);
  EXPECT_EQ(room().dlg_lipsync(), "") << "phrase 2 shows the head";
  advance(15);
  EXPECT_EQ(current_dialog(), RmReception::kLady) << "the lady holds out the lollipop";
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click("spr_reception_lollipop"));
  // The item is in the hand 0.2 s after the click, while the change of room needs the longer wait
  // below. The two are checked apart, so the item may not depend on the hero having left.
  advance(0.2);
  EXPECT_TRUE(has("inv_lollipop"));
  EXPECT_EQ(current_dialog(), "");
  advance(2);
  EXPECT_EQ(room_on_screen(), RmReception::kSquare);
  EXPECT_TRUE(done("get_lollipop"));
  EXPECT_EQ(tables().map_rooms.at(RmReception::kName).blocked, 1);
  // The square's way back in now only says why not.
  dismiss_text();
  // The gate still takes the click although the map record is blocked. Only the room on screen and
  // the logged text show the refusal.
  ASSERT_TRUE(click("grm_neararchive_reception"));
  advance(1.2);
  EXPECT_EQ(room_on_screen(), RmReception::kSquare);
  EXPECT_TRUE(h->log_has("bbt_neararchive_cant_enter"));
}

TEST_F(Reception, SkipDeletesTheLipSyncOfThePhraseAndStillHandsOverTheLollipop) {
  const struct {
    double at;
    const char* video;  // deleted by the skip; empty: none plays
  } cases[] = {{0.5, "vid_reception_dialog_ladyworker_lipsync1"}, {4, ""}, {8.5, "vid_reception_dialog_ladyworker_lipsync2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    // Each case ends with the lollipop taken, so the next one needs a new harness and a first
    // entry of its own.
    h = std::make_unique<harness::Harness>();
    start(Upto("opn_reception"));
    // The times count from one second after the start, so the skips fall at 1.5, 5 and 9.5 s: in
    // the first lip-sync, between the two, and in the second.
    advance(1 + c.at);
    EXPECT_EQ(room().dlg_lipsync(), c.video);
    E().modules().call(RmReception::kName, "skip_dlg_ladyworker");
    advance(0.1);
    // An empty name stands for a phrase without a video. Its first character is the terminator, so
    // no object is looked up for it.
    if (*c.video) {
      EXPECT_FALSE(exists(c.video));
    }
    EXPECT_EQ(room().dlg_lipsync(), "");
    // The skip ends the talking but does not take the lollipop. The event stays undone until the
    // player's own click below.
    EXPECT_FALSE(done("get_lollipop"));
    advance(3);
    EXPECT_FALSE(locked());
    EXPECT_EQ(current_dialog(), RmReception::kLady);
    ASSERT_TRUE(click("spr_reception_lollipop"));
    advance(2);
    EXPECT_TRUE(has("inv_lollipop"));
  }
}

TEST_F(Reception, ALoadWhileTheLadyWaitsRefusesDropsUntilTheLollipopIsTaken) {
  // The save lies between two events: the dialog's is done, the lollipop's is not. The load must
  // therefore set up the waiting lady without playing the phrases again.
  start(Upto("get_lollipop"));
  EXPECT_FALSE(locked()) << "the dialog does not run again";
  EXPECT_EQ(current_dialog(), RmReception::kLady);
  EXPECT_EQ(alpha(RmReception::kLady), 1);
  EXPECT_EQ(tables().map_rooms.at(RmReception::kName).open, 1);
  ASSERT_TRUE(has("inv_sleepingpills"));
  // The square's finds fill the bar: it is scrolled to the pills as a player would.
  ui().inventory().InventoryShowObject("inv_sleepingpills");
  advance(1);
  ASSERT_TRUE(drag("inv_sleepingpills", RmReception::kDeskGate));
  advance(1);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_EQ(zoom(), "") << "the desk stays closed while she waits";
  // Leaving clears the dialog under way; coming back sets it again.
  enter(RmReception::kSquare);
  EXPECT_EQ(current_dialog(), "");
  enter(RmReception::kName);
  EXPECT_EQ(current_dialog(), RmReception::kLady);
}

TEST_F(Reception, ThePillsGoIntoTheCupAndTheHidingPutsTheLadyToSleep) {
  start(Upto("use_sleepingpills"));
  EXPECT_EQ(current_dialog(), "");
  // Dropping the pills on the gate opens the desk and does not use them up, as the second drag
  // needs them still in the inventory. While the lady waits with the lollipop the same drop is
  // refused.
  ASSERT_TRUE(drag("inv_sleepingpills", RmReception::kDeskGate));
  advance(1);
  ASSERT_EQ(zoom(), RmReception::kDeskZoom);
  ASSERT_TRUE(drag("inv_sleepingpills", "obj_receptiondesk_use_sleepingpills"));
  EXPECT_TRUE(locked());
  advance(2.5);
  EXPECT_TRUE(done("use_sleepingpills"));
  EXPECT_FALSE(has("inv_sleepingpills"));
  EXPECT_EQ(zoom(), "");
  // Between the pills and the hiding the desk can't be opened again, and the hiding place takes
  // input instead. The gates are checked once more after the hiding.
  EXPECT_FALSE(takes_input(RmReception::kDeskGate));
  ASSERT_TRUE(takes_input("obj_reception_clk_hidinginwardrobe"));

  // The cursor is put at the left edge before the view starts, so that the later move to x 1024
  // gives the view a distance to follow.
  E().input().move({0, 300});
  ASSERT_TRUE(click("obj_reception_clk_hidinginwardrobe"));
  EXPECT_TRUE(locked());
  advance(2.4);  // the darkening and the zoom into the wardrobe
  EXPECT_TRUE(room().closet_view_running());
  E().input().move({1024, 300});
  // The layer needs time to catch up with the cursor, hence the wait before its x is compared,
  // with a tolerance of 1. Were the layer gone, num would give -1e9 and the check would fail
  // instead of reading a property of nothing.
  advance(0.6);
  EXPECT_NEAR(num(RmReception::kClosetLayer, "x"), -150, 1) << "the closet view follows the cursor";
  // This brings the time since the click to 11 s (2.4 + 0.6 + 8), by which the view has ended, its
  // object is deleted and the lock is released.
  advance(8);
  EXPECT_FALSE(room().closet_view_running());
  EXPECT_TRUE(done("clk_hidinginwardrobe"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmReception::kCloset));
  for (const char* gate : {RmReception::kDeskGate, RmReception::kWardrobeGate, RmReception::kBucketGate,
                           RmReception::kDoorGate})
    EXPECT_TRUE(takes_input(gate)) << gate;
}

TEST_F(Reception, TheDesksSecondFindOfTheBottleClosesTheZoomAndTakesItsGate) {
  // Either find may come first. Both orders are played because the closing must hang on the second
  // find, not on a particular object.
  for (const bool strings_first : {true, false}) {
    SCOPED_TRACE(strings_first);
    h = std::make_unique<harness::Harness>();
    start(Upto("use_boulder"));
    give("inv_boulder");
    open(RmReception::kDeskGate, RmReception::kDeskZoom);
    ASSERT_TRUE(drag("inv_boulder", "obj_receptiondesk_use_boulder"));
    advance(2.5);
    ASSERT_TRUE(done("use_boulder"));
    const char* first = strings_first ? "spr_receptiondesk_strings" : "spr_receptiondesk_unfinishedfigurine";
    const char* second = strings_first ? "spr_receptiondesk_unfinishedfigurine" : "spr_receptiondesk_strings";
    ASSERT_TRUE(click(first));
    advance(1);
    EXPECT_EQ(zoom(), RmReception::kDeskZoom);
    // After one find the gate must stay, or the other object could no longer be reached. After the
    // second it is deleted, not merely switched off.
    EXPECT_TRUE(exists(RmReception::kDeskGate));
    ASSERT_TRUE(click(second));
    advance(1.5);
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(RmReception::kDeskGate));
    EXPECT_TRUE(has("inv_strings"));
    EXPECT_TRUE(has("inv_unfinishedfigurine"));
  }
}

TEST_F(Reception, TheSelfieStickBringsTheMedalAlongAndClosesTheWardrobe) {
  // The override is written over the order's own record, so the medal still lies in the wardrobe
  // even if the order puts get_medal before use_idcard.
  start(Upto("use_idcard", {{"get_medal", kUndone}}));
  give("inv_idcard");
  open(RmReception::kWardrobeGate, RmReception::kWardrobeZoom);
  ASSERT_TRUE(drag("inv_idcard", "obj_wardrobe_use_idcard"));
  advance(2.5);
  ASSERT_TRUE(done("use_idcard"));
  ASSERT_TRUE(click("obj_wardrobe_selfiestick"));
  // The medal's event is already done 0.1 s after the click on the stick, while both items are
  // looked for only after the longer wait.
  advance(0.1);
  EXPECT_TRUE(done("get_medal"));
  advance(3);
  EXPECT_TRUE(has("inv_medal"));
  EXPECT_TRUE(has("inv_selfiestick"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmReception::kWardrobeGate));
  EXPECT_FALSE(locked());
}

TEST_F(Reception, TheBucketsSearchEndsOnceAfterItsLastFindAndGivesTwoPrizes) {
  start(Upto("clk_turnoverbucket"));
  open(RmReception::kBucketGate, RmReception::kBucketZoom);
  ASSERT_TRUE(click("obj_bucket_clk_turnoverbucket"));
  advance(2.5);
  ASSERT_TRUE(done("clk_turnoverbucket"));
  EXPECT_EQ(num(RmReception::kBucketPanel, "y"), 0);
  // Three finds in quick succession: the interface stays off until the last fade.
  for (int n : {3, 1, 2}) {
    // The clicks are 0.1 s apart and a fade lasts longer, so all three overlap and in_flight reads
    // 3. A click must thus be accepted while earlier finds are still fading.
    ASSERT_TRUE(click("spr_bucket_miniho_item_" + std::to_string(n)));
    advance(0.1);
  }
  EXPECT_EQ(room().bucket()->in_flight(), 3);
  advance(1.5);
  EXPECT_EQ(room().bucket()->in_flight(), 0);
  EXPECT_EQ(tables().hint.at("win_bucket").use_place, "spr_bucket_miniho_item_4");
  // Item n is kept at index n - 1, whatever the order of the finds: 3, 1, 2 fills the first three
  // places and leaves four zeros.
  EXPECT_EQ(state("win_bucket"), (engine::Json{1, 1, 1, 0, 0, 0, 0}));
  // The remaining four are found one at a time, each fade ending before the next click. The
  // seventh find completes the search.
  for (int n = 4; n <= 7; ++n) {
    ASSERT_TRUE(click("spr_bucket_miniho_item_" + std::to_string(n)));
    advance(1.5);
  }
  advance(3);
  EXPECT_TRUE(done("win_bucket"));
  EXPECT_FALSE(exists(RmReception::kBucketPanel));
  ASSERT_TRUE(click("spr_bucket_codewheel1"));
  advance(1);
  // The first prize leaves the zoom open, since the second still has to be taken from it.
  EXPECT_EQ(zoom(), RmReception::kBucketZoom);
  ASSERT_TRUE(click("spr_bucket_wolfamulet2"));
  advance(1.5);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmReception::kBucketGate));
  EXPECT_TRUE(has("inv_codewheel"));
  EXPECT_TRUE(has("inv_wolfamulet2"));
}

TEST_F(Reception, ALoadBetweenFindsDeletesTheFoundItemsAndPointsAtTheLowestMissingOne) {
  // The added record is a search under way: not done, with items 1 and 3 found. The lowest zero is
  // at index 1, so the hint must name item 2.
  start(Upto("win_bucket", {{"win_bucket", {{"done", 0}, {"start", 0}, {"state", {1, 0, 1, 0, 0, 0, 0}}}}}));
  open(RmReception::kBucketGate, RmReception::kBucketZoom);
  EXPECT_FALSE(exists("spr_bucket_miniho_item_1"));
  EXPECT_FALSE(exists("spr_bucket_miniho_sil_3"));
  EXPECT_TRUE(takes_input("spr_bucket_miniho_item_2"));
  EXPECT_EQ(tables().hint.at("win_bucket").use_place, "spr_bucket_miniho_item_2");
}

// Clicks per wheel from the start {1, 3, 4, 2} to the code {3, 4, 2, 1}: 2, 1, 2 and 3.
TEST_F(Reception, TheDoorsWheelsTurnToTheCodeLockWhenRightAndGiveThePadlock) {
  start(Upto("win_archivedoor"));
  // With no record saved for the door, the board has the start values.
  EXPECT_EQ(room().DoorBoard(), (game::Looks{1, 3, 4, 2}));
  open(RmReception::kDoorGate, RmReception::kDoorZoom);
  ASSERT_TRUE(takes_input(Area(1)));
  // Each click raises a value by one and 4 is followed by 1. Wheel 1 goes 1, 2, 3; wheel 2 goes 3,
  // 4; wheel 3 goes 4, 1, 2. The board is listed as it stands after each wheel.
  const struct {
    int wheel, clicks;
    game::Looks after;
  } steps[] = {{1, 2, {3, 3, 4, 2}}, {2, 1, {3, 4, 4, 2}}, {3, 2, {3, 4, 2, 2}}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.wheel);
    for (int k = 0; k < s.clicks; ++k) {
      ASSERT_TRUE(click(Area(s.wheel)));
      advance(0.5);
    }
    EXPECT_EQ(room().DoorBoard(), s.after);
    EXPECT_FALSE(takes_input(Area(s.wheel))) << "a wheel at its code turns no more";
    // The saved state follows the board while the puzzle is still unsolved, which is what lets a
    // half-solved door be drawn again later.
    EXPECT_EQ(state("win_archivedoor"), engine::Json(s.after));
  }
  // Wheel 3 went 4 -> 1 -> 2: its move from 4 ended at the fifth strip position, then from 1.
  EXPECT_EQ(num(Wheel(3), "y"), -110);
  // Closing half-way and opening again: drawn from the saved values, the right wheels locked.
  close_zoom();
  open(RmReception::kDoorGate, RmReception::kDoorZoom);
  // The y depends on the value alone: wheel 3 was at -110 for value 2 as well, though it got there
  // by way of the fifth position.
  EXPECT_EQ(num(Wheel(4), "y"), -110) << "wheel 4 at value 2";
  EXPECT_FALSE(takes_input(Area(1)));
  EXPECT_TRUE(takes_input(Area(4)));
  EXPECT_EQ(tables().hint.at("win_archivedoor").use_place, Area(4));
  ASSERT_TRUE(click(Area(4)));
  advance(0.5);
  ASSERT_TRUE(click(Area(4)));
  advance(0.5);
  // Wheel 4 has gone 2, 3, 4 and needs one more click to reach its code, 1. The last click is
  // checked apart because it crosses the end of the strip.
  EXPECT_EQ(room().DoorBoard(), (game::Looks{3, 4, 2, 4}));
  EXPECT_EQ(num(Wheel(4), "y"), -339);
  ASSERT_TRUE(click(Area(4)));
  // The wait is long enough for the move to end but short enough to see the wheel before the
  // solved door closes its zoom.
  advance(0.35);
  EXPECT_EQ(num(Wheel(4), "y"), -450) << "the move from 4 ends at the fifth position";
  advance(5);
  EXPECT_TRUE(done("win_archivedoor"));
  // No click takes the padlock here: solving the wheels also completes its event and puts the item
  // in the hand.
  EXPECT_TRUE(done("get_padlock"));
  EXPECT_TRUE(has("inv_padlock"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmReception::kDoorGate));
  EXPECT_TRUE(takes_input("grm_reception_archive"));
  EXPECT_FALSE(locked());
}

TEST_F(Reception, TheCodeWheelsTakeTheBrushAlongAndAreRefusedBeforeAllThreeParts) {
  // Two parts are set back to undone here. The second half sets back only the brush, which shows
  // that the third code wheel is what causes the refusal.
  start(Upto("use_codewheel", {{"get_brush", kUndone}, {"get_codewheel3", kUndone}}));
  give("inv_codewheel");
  open(RmReception::kDoorGate, RmReception::kDoorZoom);
  ASSERT_TRUE(drag("inv_codewheel", "obj_archivedoor_use_codewheel"));
  advance(1);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(done("use_codewheel"));
  EXPECT_TRUE(has("inv_codewheel"));
  // The new harness starts from a save with the third code wheel taken, and the refusal of the
  // first half leaves no trace in it.
  h = std::make_unique<harness::Harness>();
  start(Upto("use_codewheel", {{"get_brush", kUndone}}));
  give("inv_codewheel");
  open(RmReception::kDoorGate, RmReception::kDoorZoom);
  ASSERT_TRUE(drag("inv_codewheel", "obj_archivedoor_use_codewheel"));
  advance(0.1);
  // The drop takes the brush by itself before the code wheels go in, so its event is done while
  // the use is still playing.
  EXPECT_TRUE(done("get_brush")) << "the brush comes first";
  advance(2.5);
  EXPECT_TRUE(done("use_codewheel"));
  EXPECT_TRUE(has("inv_brush"));
  EXPECT_FALSE(has("inv_codewheel"));
}

TEST_F(Reception, ADamagedWheelRecordIsStartedAfresh) {
  // Each record breaks another rule: three values for four wheels, a 0 where values run from 1 to
  // 4, and text in place of a list.
  for (const engine::Json& bad : {engine::Json{1, 2, 3}, engine::Json{0, 1, 1, 1}, engine::Json("wheels")}) {
    SCOPED_TRACE(bad.dump());
    h = std::make_unique<harness::Harness>();
    start(Upto("win_archivedoor", {{"win_archivedoor", {{"done", 0}, {"start", 0}, {"state", bad}}}}));
    EXPECT_EQ(room().DoorBoard(), (game::Looks{1, 3, 4, 2}));
    // The saved state is replaced too, not just the board in memory, so the damaged record does
    // not survive the load.
    EXPECT_EQ(state("win_archivedoor"), (engine::Json{1, 3, 4, 2}));
  }
}

using namespace receptiontest;

// A flavour click names the use its place waits for, under a lock that its animation ends.
TEST_F(Reception, TheFlavourClicksNameTheUseTheirPlaceWaitsFor) {
  const struct {
    const char* upto;
    const char* gate;
    const char* zoom;
    const char* object;
    const char* text;
  } cases[] = {
      {"use_sleepingpills", RmReception::kDeskGate, RmReception::kDeskZoom, "anm_receptiondesk_cup",
       "bbt_obj_receptiondesk_use_sleepingpills"},
      {"get_spoon", RmReception::kDeskGate, RmReception::kDeskZoom, "anm_receptiondesk_case",
       "bbt_obj_receptiondesk_use_bookemblem"},
      {"get_spoon", RmReception::kDeskGate, RmReception::kDeskZoom, "anm_receptiondesk_bottle",
       "bbt_obj_receptiondesk_use_boulder"},
      {"get_codewheel2", RmReception::kWardrobeGate, RmReception::kWardrobeZoom, "anm_wardrobe_door",
       "bbt_obj_wardrobe_use_idcard"},
      {"get_brush", RmReception::kDoorGate, RmReception::kDoorZoom, "anm_archivedoor_lock_1",
       "bbt_obj_archivedoor_use_codewheel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    // The text is looked for in the harness's log. With a new harness, a line logged by an earlier
    // case can't satisfy a later one.
    h = std::make_unique<harness::Harness>();
    start(Upto(c.upto));
    expect_flavour_click(c.gate, c.zoom, c.object, c.text);
  }
}

// Before each of the room's steps the hint lands on an object that takes the player's action.
TEST_F(Reception, TheHintLeadsToAPlaceThatTakesInputBeforeEachStep) {
  const struct {
    const char* upto;
    const char* event;
    const char* zoom;  // opened first; empty: the room
  } cases[] = {
      {"get_lollipop", "get_lollipop", ""},
      {"clk_hidinginwardrobe", "clk_hidinginwardrobe", ""},
      {"get_spoon", "get_spoon", RmReception::kDeskZoom},
      {"get_codewheel2", "get_codewheel2", RmReception::kWardrobeZoom},
      {"clk_turnoverbucket", "clk_turnoverbucket", RmReception::kBucketZoom},
      {"get_codewheel1", "get_codewheel1", RmReception::kBucketZoom},
      {"win_archivedoor", "win_archivedoor", RmReception::kDoorZoom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upto);
    h = std::make_unique<harness::Harness>();
    start(Upto(c.upto));
    if (*c.zoom) {
      // The hint goes in two stages: with the zoom closed it names the gate, and once the zoom is
      // open it names the object inside. It is therefore asked again after the opening.
      const std::string gate = tables().hint.at(c.event).zz_gate;
      EXPECT_EQ(hint_target(), gate);
      open(gate, c.zoom);
    }
    EXPECT_EQ(hint_event(), c.event);
    const std::string target = hint_target();
    ASSERT_FALSE(target.empty());
    EXPECT_TRUE(takes_input(target)) << target;
    auto& scene = E().scene();
    // Taking input is not enough if another object lies on top. The hit test at the middle of the
    // bounds must return the target itself; bounds with x 100 and width 40 are probed at x 120.
    const engine::Rect b = scene.field_bounds(scene.find(target));
    const engine::ObjectId top = scene.hit({b.x + b.w / 2, b.y + b.h / 2});
    EXPECT_EQ(top, scene.find(target)) << target << " covered by " << (top ? scene.get(top)->name : "nothing");
  }
}

// Each step played live from a save before it, then the chapter loaded from the save after it:
// the room, its zooms, the inventory and the map look the same.
TEST_F(Reception, AChapterLoadAfterEachStepEqualsLivePlay) {
  // The items are those that come from other rooms and are given before the play. The plays return
  // void because the ASSERT macros leave their function with a plain return.
  const struct {
    const char* upto;
    std::vector<std::string> items;
    std::function<void(Reception&)> play;
  } steps[] = {
      {"get_lollipop", {}, [](Reception& r) {
         ASSERT_TRUE(r.click("spr_reception_lollipop"));
         r.advance(2);
         // Taking the lollipop sends the hero to the square, so the reception is entered again
         // before it is looked at.
         r.enter(RmReception::kName);
       }},
      {"use_sleepingpills", {}, [](Reception& r) {
         r.open(RmReception::kDeskGate, RmReception::kDeskZoom);
         ASSERT_TRUE(r.drag("inv_sleepingpills", "obj_receptiondesk_use_sleepingpills"));
         r.advance(3);
         ASSERT_TRUE(r.click("obj_reception_clk_hidinginwardrobe"));
         // The hiding runs for about 11 s. Looking earlier would catch the room in the middle of
         // it.
         r.advance(12);
       }},
      {"use_bookemblem", {"inv_bookemblem"}, [](Reception& r) {
         r.open(RmReception::kDeskGate, RmReception::kDeskZoom);
         ASSERT_TRUE(r.drag("inv_bookemblem", "obj_receptiondesk_use_bookemblem"));
         r.advance(2.5);
         ASSERT_TRUE(r.click("spr_receptiondesk_valve"));
         r.advance(1);
         r.close_zoom();
       }},
      {"use_timescale", {"inv_timescale"}, [](Reception& r) {
         r.open(RmReception::kDoorGate, RmReception::kDoorZoom);
         ASSERT_TRUE(r.drag("inv_timescale", "obj_archivedoor_use_timescale"));
         r.advance(2.5);
         r.give("inv_codewheel");
         ASSERT_TRUE(r.drag("inv_codewheel", "obj_archivedoor_use_codewheel"));
         r.advance(2.5);
         // These clicks turn 1, 3, 4, 2 into 3, 4, 4, 2: two wheels at their code and two not, so
         // the load has to restore a door that is only partly solved.
         for (int wheel : {1, 1, 2}) {
           ASSERT_TRUE(r.click("obj_archivedoor_code_" + std::to_string(wheel)));
           r.advance(0.5);
         }
         r.close_zoom();
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.upto);
    h = std::make_unique<harness::Harness>();
    start(Upto(s.upto));
    for (const auto& item : s.items) give(item);
    s.play(*this);
    if (room_on_screen() != RmReception::kName) enter(RmReception::kName);
    // The live look must be taken before the reload, which replaces the scene it reads. It is a
    // copy and stays valid afterwards.
    const Look live = look();
    reload();
    const Look loaded = look();
    // The parts are compared one by one, so a failure tells whether the inventory, the map record,
    // the task or an object differs.
    EXPECT_EQ(loaded.items, live.items);
    EXPECT_EQ(loaded.map_room, live.map_room);
    EXPECT_EQ(loaded.task, live.task);
    ExpectSameObjects(live.objects, loaded.objects);
  }
}

}  // namespace
}  // namespace reception_test
