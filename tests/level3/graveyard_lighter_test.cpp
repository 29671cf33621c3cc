// The lighter's three uses (the grave, the old lantern's close-up and the barrel of Luther's room,
// in its zoom), the lantern hung at the grave, the flare gun's take and shot, and the empty
// flare gun's take that has no progress record.
#include <gtest/gtest.h>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/content/chapter3/inventory3/inventory3.hpp"
#include "level3/graveyard_uses_fixture.hpp"

namespace graveyard_lighter_test {
namespace {

using namespace graveyardtest;

constexpr const char* kGrave = "obj_graveyard_use_lvl3lighter1";
constexpr const char* kBarrel = "obj_barrel_use_lvl3lighter3";
constexpr const char* kLuthersroom = "rm_luthersroom";

struct Lighter : Uses {
  // The barrel's place in Luther's room, where the player drops the lighter: in the barrel's zoom.
  void barrel_place() {
    enter(kLuthersroom);
    ASSERT_EQ(room_on_screen(), kLuthersroom);
    if (locked()) advance(8);
    open("gzz_luthersroom_barrel", "zz_barrel");
  }
  void open_lantern() {
    show_in_bar("inv_oldlantern");
    ASSERT_TRUE(click("inv_oldlantern"));
    advance(1);
    ASSERT_EQ(ui().inventory().GetCurrentComplexInv(), "inv_complex_oldlantern");
  }
};

TEST_F(Lighter, TheGraveLightsAndTheLighterStays) {
  start_before("use_lvl3lighter1");
  EXPECT_EQ(hint_target(), kGrave);
  ASSERT_TRUE(exists("spr_graveyard_dark"));
  drop("inv_lvl3lighter", kGrave, 0.6);
  // The darkness holds under the lock, then lifts.
  EXPECT_TRUE(locked());
  EXPECT_FALSE(exists(kGrave));
  advance(1.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("use_lvl3lighter1"));
  EXPECT_TRUE(has("inv_lvl3lighter"));
  for (const char* gone : {"spr_graveyard_dark", "anm_graveyard_grave_lighter_1"}) EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_EQ(alpha("anm_graveyard_grave_lighter_2"), 1);
  EXPECT_EQ(prop("anm_graveyard_grave_lighter_fire", "parent"), "obj_graveyard_grave_light_2");
  EXPECT_EQ(bbt(), "bbt_graveyard_after_use_lvl3lighter1");
  EXPECT_TRUE(sound_plays("assets/levels/common/audio/aud_first_appear_1_mus"));
  // The place is gone: a second drop on the grave is a wrong use.
  EXPECT_FALSE(wrong_use());
  ASSERT_TRUE(drag("inv_lvl3lighter", "obj_graveyard_grave_light_2"));
  advance(1);
  EXPECT_TRUE(wrong_use());
  EXPECT_TRUE(has("inv_lvl3lighter"));
}

// The lantern's close-up is served by the same drop: before the lantern is opened the lighter is a
// wrong use; opened, the doll comes out first and the lighter lights.
TEST_F(Lighter, TheLanternTakesTheLighterOnlyOnceOpened) {
  start_before("clk_openlantern");
  open_lantern();
  drop("inv_lvl3lighter", game::Inventory3::kLighterPlace, 1);
  EXPECT_TRUE(wrong_use());
  EXPECT_FALSE(done("use_lvl3lighter2"));
  fresh(Upto("get_strawdol2"));
  open_lantern();
  ASSERT_FALSE(has("inv_strawdol2"));
  drop("inv_lvl3lighter", game::Inventory3::kLighterPlace, 5);
  EXPECT_FALSE(wrong_use());
  EXPECT_TRUE(done("get_strawdol2"));
  EXPECT_TRUE(has("inv_strawdol2"));
  EXPECT_TRUE(done("use_lvl3lighter2"));
  EXPECT_TRUE(has("inv_lvl3lighter"));
}

// With a close-up open every room place refuses the drop: the grave stays dark.
TEST_F(Lighter, WithTheLanternsCloseUpOpenTheGraveRefusesTheLighter) {
  start_before("use_lvl3lighter1", {{"get_oldlantern", kDone}});
  open_lantern();
  drop("inv_lvl3lighter", kGrave, 2);
  EXPECT_TRUE(wrong_use());
  EXPECT_FALSE(done("use_lvl3lighter1"));
  EXPECT_TRUE(exists(kGrave));
}

TEST_F(Lighter, TheBarrelRefusesTheLighterUntilTheGasIsPoured) {
  start_before("use_realhook");
  barrel_place();
  drop("inv_lvl3lighter", kBarrel, 3);
  EXPECT_FALSE(done("use_lvl3lighter3"));
  EXPECT_TRUE(has("inv_lvl3lighter"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(bbt(), "bbt_barrel_no_gas");
  EXPECT_FALSE(wrong_use());
}

// Gas, lighter, hook: the lighter lights the barrel and the story goes on; gas and hook before
// the lighter (in either order): the lighter's action plays the outro and ends the main story.
TEST_F(Lighter, TheLighterEndsTheStoryOnlyAsTheLastOfTheBarrelsThree) {
  struct Case {
    bool hook_done;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.hook_done ? "hook in" : "no hook yet");
    Events more = {{"use_canwithgas", kDone}};
    if (c.hook_done) more["use_realhook"] = kDone;
    else more["use_realhook"] = chaptertest::kUndone;
    fresh(Upto("use_lvl3lighter3", more));
    barrel_place();
    drop("inv_lvl3lighter", kBarrel, 3);
    if (!c.hook_done) {
      EXPECT_TRUE(done("use_lvl3lighter3"));
      EXPECT_FALSE(locked());
      EXPECT_EQ(room_on_screen(), kLuthersroom);
      EXPECT_NE(h->get("/progress/std/common/gamewin"), true);
      continue;
    }
    // The outro plays; the lighter's event waits for its end.
    EXPECT_TRUE(E().video().playing("vid_fullscreen_video"));
    EXPECT_FALSE(done("use_lvl3lighter3"));
    advance(60);
    EXPECT_TRUE(done("use_lvl3lighter3"));
    EXPECT_EQ(h->get("/progress/std/common/gamewin"), true);
    EXPECT_EQ(h->get("/global_gamewin"), true);
    EXPECT_EQ(room_on_screen(), "rm_credits");
  }
}

// One lighter, its three places in the order the quest allows, in one session.
TEST_F(Lighter, OneLighterServesItsThreePlacesInTurn) {
  fresh(Upto("use_lvl3lighter2", {{"use_lvl3lighter1", chaptertest::kUndone}, {"use_canwithgas", kDone}}));
  drop("inv_lvl3lighter", kGrave, 3);
  EXPECT_TRUE(done("use_lvl3lighter1"));
  open_lantern();
  drop("inv_lvl3lighter", game::Inventory3::kLighterPlace, 5);
  EXPECT_TRUE(done("use_lvl3lighter2"));
  if (!ui().inventory().GetCurrentComplexInv().empty()) {
    ASSERT_TRUE(click(game::IntComplexInvImpl::kCloseButton));
    advance(1);
  }
  barrel_place();
  drop("inv_lvl3lighter", kBarrel, 3);
  EXPECT_TRUE(done("use_lvl3lighter3"));
  EXPECT_FALSE(wrong_use());
}

TEST_F(Lighter, TheLanternBringsTheVillainAndTheFlareGunDrivesHimOff) {
  start_before("use_lantern");
  // The hint holds the flare gun back until the lantern hangs.
  EXPECT_EQ(hint_event(), "use_lantern");
  // The flare gun before the lantern: its place is hidden, a wrong use.
  drop("inv_flaregun", "obj_graveyard_use_flaregun", 1);
  EXPECT_TRUE(wrong_use());
  EXPECT_TRUE(has("inv_flaregun"));
  drop("inv_lantern", "obj_graveyard_use_lantern", 0.2);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(has("inv_lantern"));
  advance(3);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("use_lantern"));
  EXPECT_EQ(alpha("anm_graveyard_skarrow"), 1);
  EXPECT_EQ(alpha("spr_graveyard_lantern"), 1);
  EXPECT_TRUE(takes_input("obj_graveyard_use_flaregun"));
  EXPECT_EQ(bbt(), "bbt_obj_graveyard_use_flaregun");
  EXPECT_EQ(hint_target(), "obj_graveyard_use_flaregun");
  drop("inv_flaregun", "obj_graveyard_use_flaregun", 3);
  EXPECT_TRUE(done("use_flaregun"));
  EXPECT_FALSE(has("inv_flaregun"));
  EXPECT_TRUE(has("inv_emptyflaregun"));
  EXPECT_FALSE(exists("anm_graveyard_skarrow"));
  EXPECT_FALSE(exists("gfx_graveyard_emptyflaregun"));
  EXPECT_TRUE(takes_input("gho_graveyard_throughforest"));
  EXPECT_EQ(alpha("gho_graveyard_throughforest"), 1);
}

// Casual mode fades the forest gate in before input returns; advanced mode shows it at once.
TEST_F(Lighter, TheForestGateFadesInOnlyWhereTheScenesSearchAreasShow) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    fresh(Upto("use_flaregun"));
    h->vy_global()["gamemode"] = mode;
    const double shot = E().anim().frame_length("anm_graveyard_skarrow", "func_shot");
    drop("inv_flaregun", "obj_graveyard_use_flaregun", shot + 0.25);
    if (mode == 0) {
      EXPECT_TRUE(locked());
      EXPECT_GT(alpha("gho_graveyard_throughforest"), 0);
      EXPECT_LT(alpha("gho_graveyard_throughforest"), 1);
      EXPECT_FALSE(done("use_flaregun"));
    } else {
      EXPECT_FALSE(locked());
      EXPECT_TRUE(done("use_flaregun"));
    }
    advance(1);
    EXPECT_TRUE(done("use_flaregun"));
    EXPECT_EQ(alpha("gho_graveyard_throughforest"), 1);
  }
}

// Before the sheriff is out of the grave the flare gun is not held out: no hint points at it and
// its take does nothing.
TEST_F(Lighter, TheFlareGunWaitsForTheHandGrab) {
  start_before("clk_handgrab");
  EXPECT_NE(hint_event(), "get_flaregun");
  E().run_text_call("rm_graveyard.get_flaregun()");
  advance(1);
  EXPECT_FALSE(done("get_flaregun"));
  EXPECT_FALSE(has("inv_flaregun"));
}

TEST_F(Lighter, TakingTheFlareGunEndsTheTalkAndPlaysTheGoneVideo) {
  start_before("get_flaregun");
  ASSERT_EQ(current_dialog(), RmGraveyard::kDialog);
  EXPECT_EQ(hint_target(), "spr_graveyard_flaregun");
  E().run_text_call("rm_graveyard.get_flaregun()");
  EXPECT_TRUE(done("get_flaregun"));
  EXPECT_EQ(current_dialog(), "");
  advance(1);
  EXPECT_TRUE(has("inv_flaregun"));
  EXPECT_EQ(h->get("/global_task_first"), 24);
  EXPECT_TRUE(E().video().playing("vid_fullscreen_video"));
  advance(60);
  EXPECT_EQ(bbt(), "bbt_graveyard_after_vid_gone");
  EXPECT_TRUE(playing(RmGraveyard::kAmbience) || sound_plays(RmGraveyard::kAmbience));
  EXPECT_FALSE(locked());
}

// The empty flare gun's take has no progress record: its mark is logged and ignored and writes
// none, while the shot still brings the empty flare gun, live and after a load.
TEST_F(Lighter, TheEmptyFlareGunIsReachedThroughTheShotThoughItsTakeHasNoRecord) {
  start_before("opn_throughforest");
  EXPECT_TRUE(has("inv_emptyflaregun"));
  E().run_text_call("rm_graveyard.get_emptyflaregun()");
  advance(1);
  EXPECT_TRUE(h->get("/progress/std/get_emptyflaregun").is_null());
  EXPECT_TRUE(h->log_has("the event 'get_emptyflaregun' has no record"));
  EXPECT_TRUE(has("inv_emptyflaregun"));
  EXPECT_TRUE(exists("gho_graveyard_throughforest"));
}

TEST_F(Lighter, AChapterLoadShowsTheLitGraveTheVillainGoneAndTheOpenGate) {
  start_before("opn_throughforest", {{"use_lvl3lighter1", chaptertest::kUndone}});
  drop("inv_lvl3lighter", kGrave, 3);
  const RoomLook lit = look_of(RmGraveyard::kName, {RmGraveyard::kName});
  restart_with_saved(saved_in(RmGraveyard::kName));
  enter_chapter();
  advance(0.5);
  ExpectSameLook(lit, look_of(RmGraveyard::kName, {RmGraveyard::kName}));
  EXPECT_TRUE(takes_input("gho_graveyard_throughforest"));
  EXPECT_FALSE(exists("anm_graveyard_skarrow"));
}

}  // namespace
}  // namespace graveyard_lighter_test
