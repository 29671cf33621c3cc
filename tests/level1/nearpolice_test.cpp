// Outside the police station played by clicks and drags from a stored save: the first entry, the
// sheriff's dialog heard out or skipped, the three zooms with their items and uses, the car
// start that opens the way to the bridge, the kidnapping scene, and chapter loads from saves
// taken along the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/int_button_map_impl.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/runtime.hpp"
#include "level1/nearpolice_fixture.hpp"

namespace nearpolice_test {
namespace {

using nearpolice::kBarrierGate;
using nearpolice::kCarGate;
using nearpolice::kDone;
using nearpolice::kFirstClick;
using nearpolice::kFlagstaffGate;
using nearpolice::NearPolice;

constexpr const char* kSheriff = "obj_nearpolicedepartment_sheriff";
constexpr const char* kDialog = "obj_nearpolicedepartment_dialog_sheriff1";
constexpr const char* kCrossbar = "spr_nearpolicedepartment_boombarrier_crossbar1";
constexpr const char* kKidnapping = "anm_nearpolicedepartment_skarrow_2";
constexpr const char* kRope = "obj_nearpolicedepartment_use_ropewithhook";

std::string lipsync(int n) { return "vid_nearpolicedepartment_dialog_sheriff1_lipsync" + std::to_string(n); }

// --- entry and the sheriff ----------------------------------------------------------------------

TEST_F(NearPolice, TheFirstEntryOpensTheRoomOnTheMapAndWaitsForTheFirstClick) {
  enter();
  ASSERT_EQ(room_on_screen(), "rm_nearpolicedepartment");
  EXPECT_TRUE(done("opn_nearpolicedepartment"));
  EXPECT_EQ(tables().map_rooms.at("rm_nearpolicedepartment").open, 1);
  EXPECT_TRUE(h->log_has("bbt_nearpolicedepartment_open"));
  EXPECT_TRUE(exists(kSheriff));
  EXPECT_FALSE(takes_input(kRope));
  // The hint points at the first click's own area.
  EXPECT_EQ(tables().hint.at("clk_nearpolicedepartmentfirst").use_place, kFirstClick);
}

// Heard out or skipped during any phrase: the same room after the villain's appearance.
TEST_F(NearPolice, TheDialogEndsInTheSameRoomWhetherHeardOutOrSkipped) {
  for (int skip_at : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE("skipped at phrase " + std::to_string(skip_at));
    h = std::make_unique<harness::Harness>();
    enter();
    dialog(skip_at);
    EXPECT_TRUE(done("clk_nearpolicedepartmentfirst"));
    EXPECT_FALSE(exists(kDialog));
    EXPECT_FALSE(exists(kSheriff));
    EXPECT_FALSE(exists(kFirstClick));
    EXPECT_TRUE(takes_input(kRope));
    EXPECT_TRUE(takes_input("obj_nearpolicedepartment_door_bbt"));
    EXPECT_EQ(prop("anm_nearpolicedepartment_skarrow", "frame"), 400);
    EXPECT_EQ(prop("rm_nearpolicedepartment", "scale_x"), 1);
    EXPECT_EQ(prop("rm_nearpolicedepartment", "x"), 0);
    EXPECT_EQ(h->get("/global_task_first"), 5);
    EXPECT_EQ(room().dlg_lipsync(), "");
    EXPECT_EQ(services().dialog_buttons().current_dialog, "");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(h->log_has("bbt_nearpolicedepartment_after_dialog"));
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(exists(lipsync(n))) << n;
    // The three zooms open by their gates now, the flagstaff's in its own frame.
    open(kCarGate, "zz_policecar");
    advance(1.5);
    close_zoom();
    open(kBarrierGate, "zz_boombarrier");
    close_zoom();
    open(kFlagstaffGate, "zz_flagstaff");
    EXPECT_EQ(E().scene().parent_of(game::Subroom::kFrameArea), "zz_flagstaff");
    close_zoom();
  }
}

// Each phrase shows the sheriff's lip-sync video or, while Rick speaks, none.
TEST_F(NearPolice, EachPhraseNamesItsLipsyncVideo) {
  enter();
  ASSERT_TRUE(click(kFirstClick));
  advance(1.2);
  const char* expected[] = {"", "lipsync1", "", "lipsync2", "", "lipsync3"};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const std::string want = *expected[n] ? "vid_nearpolicedepartment_dialog_sheriff1_" + std::string(expected[n]) : "";
    EXPECT_EQ(room().dlg_lipsync(), want);
    EXPECT_TRUE(h->log_has("bbt_dlg_sheriff1_phrase_" + std::to_string(n)));
    if (n == 2) {
      EXPECT_FALSE(exists(lipsync(1)));
    }
    ASSERT_TRUE(click("obj_character_dialog_continue"));
    advance(0.3);
  }
}

TEST_F(NearPolice, LeftAloneTheDialogWalksOutAfterItsFivePhrases) {
  enter();
  ASSERT_TRUE(click(kFirstClick));
  advance(0.5);  // the layout's fade-in
  advance(40.5);
  EXPECT_TRUE(exists(lipsync(3)));
  EXPECT_EQ(room().dlg_lipsync(), lipsync(3));
  advance(0.5);
  EXPECT_FALSE(exists(lipsync(3)));
  advance(6);
  EXPECT_FALSE(exists(kDialog));
  EXPECT_TRUE(takes_input(kRope));
}

// While the sheriff speaks the interface takes no input: no item can be dragged out.
TEST_F(NearPolice, NoItemCanBeUsedWhileTheSheriffSpeaks) {
  enter({"get_carkeys"});
  give("inv_carkeys");
  ASSERT_TRUE(takes_input("inv_carkeys"));
  ASSERT_TRUE(click(kFirstClick));
  advance(1.2);
  EXPECT_EQ(services().dialog_buttons().current_dialog, "obj_nearpolicedepartment_dialog_sheriff1");
  EXPECT_FALSE(takes_input("inv_carkeys"));
}

// --- the rope with hook ---------------------------------------------------------------------------

TEST_F(NearPolice, TheRopeWithHookOpensThePoliceStation) {
  enter_after_dialog({"get_ropewithhook"});
  give("inv_ropewithhook");
  // The rope's hint points at its place in the room, not into a zoom.
  EXPECT_EQ(tables().hint.at("use_ropewithhook").zz, "");
  EXPECT_EQ(tables().hint.at("use_ropewithhook").use_place, kRope);
  EXPECT_FALSE(takes_input(game::RmNearpolicedepartment::kStationGate));
  ASSERT_TRUE(drag("inv_ropewithhook", kRope));
  advance(2);
  EXPECT_TRUE(done("use_ropewithhook"));
  EXPECT_FALSE(has("inv_ropewithhook"));
  EXPECT_FALSE(exists(kRope));
  EXPECT_TRUE(takes_input(game::RmNearpolicedepartment::kStationGate));
  EXPECT_EQ(alpha("anm_nearpolicedepartment_hook"), 1);
  auto* port = E().modules().get<game::Port>(game::module_name::kPort);
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(port->IsBlinking("grm_nearpolicedepartment_policedepartment_focus"));
  EXPECT_FALSE(locked());
}

// --- the police car -------------------------------------------------------------------------------

TEST_F(NearPolice, TheCarsFirstOpeningPlaysOnceAndLocksUntilItsEnd) {
  enter_after_dialog();
  open(kCarGate, "zz_policecar");
  EXPECT_TRUE(done("opn_policecar"));
  EXPECT_TRUE(locked());
  advance(1.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_policecar_open"));
  EXPECT_EQ(alpha("spr_policecar_crack"), 1);
  EXPECT_EQ(alpha("spr_nearpolicedepartment_policecar_crack"), 1);
  close_zoom();
  open(kCarGate, "zz_policecar");
  EXPECT_FALSE(locked());
}

// The car keys: on the car's gate they open the zoom and fly back, on the key place they open
// the car, anywhere else they are refused.
TEST_F(NearPolice, TheCarKeysActOnlyOnTheCarsGateAndKeyPlace) {
  enter_after_dialog({"opn_policecar", "get_carkeys"});
  give("inv_carkeys");
  ASSERT_TRUE(drag("inv_carkeys", kBarrierGate));
  advance(1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  ASSERT_TRUE(drag("inv_carkeys", kCarGate));
  advance(1);
  EXPECT_EQ(zoom(), "zz_policecar");
  EXPECT_TRUE(has("inv_carkeys"));
  EXPECT_FALSE(done("use_carkeys"));
  ASSERT_TRUE(drag("inv_carkeys", "obj_policecar_use_carkeys"));
  advance(2);
  EXPECT_TRUE(done("use_carkeys"));
  EXPECT_FALSE(has("inv_carkeys"));
  EXPECT_EQ(zoom(), "zz_policecar");
  EXPECT_EQ(prop("anm_policecar_car", "frame"), 400);
  EXPECT_EQ(alpha("spr_policecar_crack"), 0);
  EXPECT_EQ(alpha("spr_nearpolicedepartment_policecar_door"), 1);
  EXPECT_EQ(alpha("spr_nearpolicedepartment_policecar_police_text"), 0);
  EXPECT_TRUE(takes_input("obj_policecar_start_engine_bbt"));
  EXPECT_FALSE(locked());
}

// The car start takes what is still in the car, closes the zoom, removes its gate and opens the
// way to the bridge; the map task is done.
TEST_F(NearPolice, StartingTheCarTakesItsItemsAndOpensTheWayToTheBridge) {
  struct Case {
    std::vector<std::string> taken;
  };
  for (const Case& c : {Case{{}}, Case{{"get_spinner2"}}, Case{{"get_spinner2", "get_drawerhandle"}}}) {
    SCOPED_TRACE(std::to_string(c.taken.size()) + " taken before");
    h = std::make_unique<harness::Harness>();
    enter_after_dialog({"opn_policecar", "get_umbrella", "use_keycard", "use_carkeys"});
    open(kCarGate, "zz_policecar");
    for (const auto& ev : c.taken) {
      ASSERT_TRUE(click("spr_policecar_" + ev.substr(4)));
      advance(1.2);
    }
    // Taking items before the start leaves the gate and the zoom.
    EXPECT_EQ(zoom(), "zz_policecar");
    EXPECT_TRUE(exists(kCarGate));
    ASSERT_TRUE(click("obj_policecar_clk_startcar"));
    advance(3);
    EXPECT_TRUE(done("clk_startcar"));
    EXPECT_TRUE(done("get_spinner2"));
    EXPECT_TRUE(done("get_drawerhandle"));
    EXPECT_TRUE(has("inv_spinner"));
    EXPECT_TRUE(has("inv_drawerhandle"));
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(kCarGate));
    EXPECT_TRUE(takes_input(game::RmNearpolicedepartment::kBridgeGate));
    EXPECT_EQ(alpha("anm_nearpolicedepartment_car_2"), 1);
    EXPECT_FALSE(exists("obj_nearpolicedepartment_barrier_bbt"));
    EXPECT_EQ(tables().map_rooms.at("rm_nearpolicedepartment").tasks_done, 1);
    EXPECT_TRUE(sound_plays(game::RmNearpolicedepartment::kCarAmbience));
    EXPECT_FALSE(locked());
  }
}

// The umbrella lies in the car too and the start does not take it: the car's gate stays until it
// is taken.
TEST_F(NearPolice, TheCarsGateStaysWhileTheUmbrellaIsInside) {
  enter_after_dialog({"opn_policecar", "use_keycard", "use_carkeys"});
  open(kCarGate, "zz_policecar");
  ASSERT_TRUE(click("obj_policecar_clk_startcar"));
  advance(3);
  ASSERT_TRUE(done("clk_startcar"));
  EXPECT_EQ(zoom(), "");
  ASSERT_TRUE(exists(kCarGate));
  open(kCarGate, "zz_policecar");
  ASSERT_TRUE(click("spr_policecar_umbrella"));
  advance(1.2);
  EXPECT_TRUE(has("inv_umbrella"));
  EXPECT_FALSE(exists(kCarGate));
}

// The car cannot start before the barrier is up and the car open.
TEST_F(NearPolice, TheStartPlaceWaitsForTheKeyCard) {
  enter_after_dialog({"opn_policecar"});
  open(kCarGate, "zz_policecar");
  EXPECT_FALSE(takes_input("obj_policecar_clk_startcar"));
  room().call("clk_startcar", {});
  advance(3);
  EXPECT_FALSE(done("clk_startcar"));
  EXPECT_FALSE(done("get_spinner2"));
}

// The start place shows only once the car is open and the barrier up: the hint holds the start
// back until both are done, whichever comes first, live and after a chapter load.
TEST_F(NearPolice, TheHintOffersTheCarStartOnlyOnceKeysAndKeyCardAreUsed) {
  auto next_in_car = [this] { return ctx().cmn.hint_search().FindCurrentHintPlace("zz_policecar"); };
  const std::optional<std::string> start = "clk_startcar";
  enter_after_dialog({"opn_policecar", "get_umbrella", "get_spinner2", "get_drawerhandle", "get_carkeys"});
  give("inv_carkeys");
  open(kCarGate, "zz_policecar");
  ASSERT_TRUE(drag("inv_carkeys", "obj_policecar_use_carkeys"));
  advance(2);
  ASSERT_TRUE(done("use_carkeys"));
  EXPECT_NE(next_in_car(), start) << "keys used, key card not";
  reload();
  EXPECT_NE(next_in_car(), start) << "keys used, key card not, after a load";

  h = std::make_unique<harness::Harness>();
  enter_after_dialog({"opn_policecar", "get_umbrella", "get_spinner2", "get_drawerhandle", "get_keycard", "use_keycard"});
  EXPECT_NE(next_in_car(), start) << "key card used, keys not";
  game::SavedState(E()).set_event("std", "get_carkeys", kDone);
  game::SavedState(E()).set_event("std", "use_carkeys", kDone);
  reload();
  EXPECT_EQ(next_in_car(), start) << "both used";
}

TEST_F(NearPolice, TheSecondSpinnerLightsTheCaseOnlyWhenTheFirstIsIn) {
  for (bool first_in : {false, true}) {
    SCOPED_TRACE(first_in ? "first spinner taken" : "first spinner not taken");
    h = std::make_unique<harness::Harness>();
    std::vector<std::string> more = {"opn_policecar"};
    if (first_in) more.push_back("get_spinner1");
    enter_after_dialog(more);
    give("inv_casewithsecret");
    open(kCarGate, "zz_policecar");
    ASSERT_TRUE(click("spr_policecar_spinner2"));
    advance(1.2);
    EXPECT_TRUE(has("inv_spinner"));
    EXPECT_EQ(alpha("inv_casewithsecret_star_light"), first_in ? 1 : 0);
    EXPECT_EQ(alpha("inv_spinner2"), 1);
  }
}

// --- the boom barrier ------------------------------------------------------------------------------

TEST_F(NearPolice, TheHookIsTakenAndTheKeyCardRaisesTheBarrier) {
  enter_after_dialog({"get_keycard"});
  give("inv_keycard");
  open(kBarrierGate, "zz_boombarrier");
  ASSERT_TRUE(click("spr_boombarrier_hook"));
  advance(1.2);
  EXPECT_TRUE(done("get_hook"));
  EXPECT_TRUE(has("inv_hook"));
  EXPECT_FALSE(exists("spr_nearpolicedepartment_boombarrier_hook"));
  EXPECT_TRUE(exists(kBarrierGate));
  ASSERT_TRUE(drag("inv_keycard", "obj_boombarrier_use_keycard"));
  advance(2.5);
  EXPECT_TRUE(done("use_keycard"));
  EXPECT_FALSE(has("inv_keycard"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(kBarrierGate));
  EXPECT_FALSE(exists(kCrossbar));
  EXPECT_EQ(alpha("spr_nearpolicedepartment_boombarrier_crossbar2"), 1);
  EXPECT_TRUE(takes_input("obj_nearpolicedepartment_barrier_bbt"));
  EXPECT_EQ(alpha("obj_policecar_clk_startcar"), 1);
  EXPECT_FALSE(locked());
}

// The key card used with the hook still in place leaves the barrier's gate to reach the hook.
TEST_F(NearPolice, TheBarriersGateStaysWhileTheHookIsInside) {
  enter_after_dialog({"get_keycard"});
  give("inv_keycard");
  open(kBarrierGate, "zz_boombarrier");
  ASSERT_TRUE(drag("inv_keycard", "obj_boombarrier_use_keycard"));
  advance(2.5);
  ASSERT_TRUE(done("use_keycard"));
  ASSERT_TRUE(exists(kBarrierGate));
  open(kBarrierGate, "zz_boombarrier");
  ASSERT_TRUE(click("spr_boombarrier_hook"));
  advance(1.2);
  EXPECT_FALSE(exists(kBarrierGate));
}

// --- the flagstaff ---------------------------------------------------------------------------------

// Cutting the flag with the tape still on the staff takes the tape first.
TEST_F(NearPolice, TheKnifeCutsTheFlagLooseAndTheFlagIsFoldedAndTaken) {
  for (bool tape_first : {false, true}) {
    SCOPED_TRACE(tape_first ? "tape taken first" : "tape still there");
    h = std::make_unique<harness::Harness>();
    enter_after_dialog({"get_policeknife", "opn_nearpolicedepartmentscare"});
    give("inv_policeknife");
    open(kFlagstaffGate, "zz_flagstaff");
    if (tape_first) {
      ASSERT_TRUE(click("spr_flagstaff_tape"));
      advance(1.2);
    }
    // Before the cut the flag cannot be taken.
    room().call("get_flag", {});
    advance(1);
    EXPECT_FALSE(done("get_flag"));
    ASSERT_TRUE(drag("inv_policeknife", "obj_flagstaff_use_policeknife"));
    advance(0.1);
    EXPECT_TRUE(done("get_tape"));
    // Taken first or not, the cut notes that it takes the tape along: past it no player has the
    // tape still to take.
    const auto& along = E().modules().get<game::Common>("common")->runtime().taken_along;
    EXPECT_NE(std::find(along.begin(), along.end(), "get_tape"), along.end());
    advance(2);
    EXPECT_TRUE(done("use_policeknife"));
    EXPECT_TRUE(has("inv_tape"));
    EXPECT_FALSE(has("inv_policeknife"));
    EXPECT_EQ(zoom(), "zz_flagstaff");
    EXPECT_EQ(alpha("anm_nearpolicedepartment_flag_2"), 1);
    EXPECT_FALSE(exists("anm_nearpolicedepartment_flag"));
    EXPECT_TRUE(exists(kFlagstaffGate));
    EXPECT_FALSE(locked());
    ASSERT_TRUE(click("obj_flagstaff_flag_get"));
    advance(0.2);
    EXPECT_TRUE(locked());
    advance(1.5);
    EXPECT_TRUE(done("get_flag"));
    EXPECT_TRUE(has("inv_flag"));
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(kFlagstaffGate));
    EXPECT_FALSE(exists("anm_nearpolicedepartment_flag_2"));
    EXPECT_FALSE(locked());
  }
}

// --- the kidnapping --------------------------------------------------------------------------------

// Entered by a chapter load or from the street: the scene plays once, the crossbar hidden during
// it and shown after it; a later load only replays its end look.
TEST_F(NearPolice, TheKidnappingPlaysOnTheFirstEntryAfterTheKnifeIsTaken) {
  for (bool from_street : {false, true}) {
    SCOPED_TRACE(from_street ? "from the street" : "by a chapter load");
    h = std::make_unique<harness::Harness>();
    if (from_street) {
      h->add_fresh_profile();
      h->vy_global()["gamemode"] = 1;
      store_events(before_room({"opn_nearpolicedepartment", "clk_nearpolicedepartmentfirst", "get_policeknife"}),
                   "rm_street");
      enter_chapter();
      ASSERT_EQ(room_on_screen(), "rm_street");
      EXPECT_FALSE(done("opn_nearpolicedepartmentscare"));
      dismiss_text();
      ASSERT_TRUE(click("grm_street_nearpolicedepartment"));
      advance(1.2);
      ASSERT_EQ(room_on_screen(), "rm_nearpolicedepartment");
    } else {
      enter_after_dialog({"get_policeknife"});
    }
    EXPECT_TRUE(done("opn_nearpolicedepartmentscare"));
    EXPECT_TRUE(locked());
    EXPECT_EQ(alpha(kCrossbar), 0);
    EXPECT_EQ(alpha(kKidnapping), 1);
    advance(5);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(exists(kKidnapping));
    EXPECT_EQ(alpha(kCrossbar), 1);
    EXPECT_EQ(prop("rm_nearpolicedepartment", "scale_x"), 1);
    EXPECT_EQ(prop("rm_nearpolicedepartment", "y"), 0);
    EXPECT_TRUE(h->log_has("bbt_nearpolicedepartment_after_scare"));
    EXPECT_TRUE(sound_plays(game::RmNearpolicedepartment::kScareMusic));
    reload();
    EXPECT_FALSE(locked());
    EXPECT_FALSE(exists(kKidnapping));
    EXPECT_EQ(alpha(kCrossbar), 1);
  }
}

// --- chapter loads ---------------------------------------------------------------------------------

// Saves taken along the way rebuild the room as its events left it.
TEST_F(NearPolice, AChapterLoadRebuildsTheRoom) {
  enter_after_dialog({"get_umbrella", "get_hook", "use_ropewithhook", "opn_policecar", "get_keycard", "get_carkeys",
                      "get_policeknife", "opn_nearpolicedepartmentscare", "use_policeknife", "get_tape"});
  EXPECT_FALSE(exists(kSheriff));
  EXPECT_FALSE(exists(kDialog));
  EXPECT_TRUE(exists(kFlagstaffGate));
  EXPECT_TRUE(takes_input(game::RmNearpolicedepartment::kStationGate));
  EXPECT_EQ(alpha("anm_nearpolicedepartment_flag_2"), 1);
  give("inv_carkeys");
  open(kCarGate, "zz_policecar");
  ASSERT_TRUE(drag("inv_carkeys", "obj_policecar_use_carkeys"));
  advance(2);
  ASSERT_TRUE(done("use_carkeys"));
  close_zoom();
  // Between the keys and the start: the car stands open, no crack.
  reload();
  open(kCarGate, "zz_policecar");
  EXPECT_EQ(prop("anm_policecar_car", "frame"), 400);
  EXPECT_EQ(prop("anm_policecar_car", "frame_func"), "func_open_car");
  EXPECT_EQ(alpha("spr_policecar_crack"), 0);
  close_zoom();
  give("inv_keycard");
  ASSERT_TRUE(drag("inv_keycard", kBarrierGate));
  advance(1);
  ASSERT_TRUE(drag("inv_keycard", "obj_boombarrier_use_keycard"));
  advance(2.5);
  open(kCarGate, "zz_policecar");
  ASSERT_TRUE(click("obj_policecar_clk_startcar"));
  advance(3);
  ASSERT_TRUE(done("clk_startcar"));
  reload();
  EXPECT_FALSE(exists(kCarGate));
  EXPECT_FALSE(exists(kBarrierGate));
  EXPECT_TRUE(takes_input(game::RmNearpolicedepartment::kBridgeGate));
  EXPECT_EQ(alpha("anm_nearpolicedepartment_car_2"), 1);
  EXPECT_TRUE(has("inv_spinner"));
  EXPECT_TRUE(has("inv_drawerhandle"));
  EXPECT_TRUE(sound_plays(game::RmNearpolicedepartment::kCarAmbience));
  EXPECT_EQ(tables().map_rooms.at("rm_nearpolicedepartment").tasks_done, 1);
}

// The umbrella's owner leaves the street once it is taken, also after a chapter load.
TEST_F(NearPolice, TheUmbrellaSendsThePeopleInTheStreetAway) {
  enter_after_dialog({"opn_policecar"});
  open(kCarGate, "zz_policecar");
  ASSERT_TRUE(click("spr_policecar_umbrella"));
  advance(1.2);
  close_zoom();
  ASSERT_TRUE(click("grm_nearpolicedepartment_street"));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_street");
  EXPECT_FALSE(exists("obj_street_people"));
}

}  // namespace
}  // namespace nearpolice_test
