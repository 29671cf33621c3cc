// The hint button's click: the game mode's gate, what is shown in rooms, subrooms, scrolling
// subrooms and composite close-ups (the action, a gate, a close button, a scroll button, the
// item in the bar, the teleport offer), which of them restart the recharge, and the hints of
// hidden-object scenes (panels, pair hints, in-scene actions once no object is left).
#include <gtest/gtest.h>

#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/cheater/cheater.hpp"
#include "harness/hint_fixture.hpp"

namespace hint_button_test {
namespace {

using game::CommonImpl;
using hinttest::HintWorld;

constexpr const char* kSound = game::Sound::kHintMovesSound;
constexpr const char* kCloseRing = "obj_hint_place_btn_int_complex_inv_impl_close";

struct GateCase {
  int mode;
  int use_hint;  // -1: the custom switches are left as they are
  bool ready;
  const char* text;  // nullptr: the hint is given
};

// Mode 2 refuses in both charge states, mode 3 follows use_hint, and modes 0 and 1 look at the
// charge alone. Rows with -1 inherit the switch from the rows before: {0, -1, false} runs with
// use_hint still 0 and yet gets the not-ready text, so the switch that counts in mode 3 has no say
// in mode 0.
TEST_F(HintWorld, TheGameModeGateRefusesWithoutTouchingTheRecharge) {
  enter("rm_hall");
  const GateCase cases[] = {
      {2, -1, true, game::HintButton::kHintOffText},     {2, -1, false, game::HintButton::kHintOffText},
      {3, 0, true, game::HintButton::kHintOffText},      {3, 0, false, game::HintButton::kHintOffText},
      {0, -1, false, game::HintButton::kHintNotReadyText}, {1, -1, false, game::HintButton::kHintNotReadyText},
      {3, 1, false, game::HintButton::kHintNotReadyText},  {0, -1, true, nullptr},
      {1, -1, true, nullptr},                        {3, 1, true, nullptr},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " use_hint " + std::to_string(c.use_hint) +
                 (c.ready ? " ready" : " recharging"));
    settle();
    E().sound().stop_path(game::HintButton::kHintRechargingSound);
    h->vy_global()["gamemode"] = c.mode;
    if (c.use_hint >= 0) h->vy_global()["custom_gamemode"]["use_hint"] = c.use_hint;
    // Leaves the recharge part way, so an untouched value can be told from the 1 that a restart
    // gives. Rows marked ready start from it too: the flag sent with the click decides, not the
    // time left.
    button().Reload(0.5);
    const double left = recharge();
    ASSERT_GT(left, 0);
    click_hint(c.ready);
    if (c.text) {
      EXPECT_TRUE(called(std::string("interface.DialogShow \"") + c.text + "\" 512 384")) << ::testing::PrintToString(seen);
      EXPECT_EQ(sounds(game::HintButton::kHintRechargingSound), 1);
      EXPECT_TRUE(comets().empty());
      EXPECT_DOUBLE_EQ(recharge(), left);
    } else {
      EXPECT_EQ(calls_to("interface.DialogShow"), 0);
      EXPECT_EQ(sounds(game::HintButton::kHintRechargingSound), 0);
      expect_comet("rm_hall", "obj_hall_lamp");
      EXPECT_DOUBLE_EQ(recharge(), 1);
    }
  }
  // A click whose charge state is missing counts as not ready.
  settle();
  // click_hint begins a fresh record for its own click; the text call below goes around it, so the
  // record is emptied by hand.
  seen.clear();
  h->vy_global()["gamemode"] = 0;
  E().run_text_call("common_impl.ButtonHint_Click()");
  EXPECT_TRUE(called("interface.DialogShow \"str_hardcore_notready\" 512 384"));
  EXPECT_TRUE(comets().empty());
}

TEST(HintTexts, TheRefusalWhileRechargingSpeaksOfTheRechargeNotOfHardcore) {
  // A casual player sees it while the button recharges.
  engine::Engine E;
  ASSERT_TRUE(E.strings().load_table("assets/strings"));
  const std::string text = E.strings().get(game::HintButton::kHintNotReadyText);
  EXPECT_EQ(text.find("hardcore"), std::string::npos) << text;
  EXPECT_NE(text.find("recharg"), std::string::npos) << text;
}

TEST_F(HintWorld, TheFirstAvailableActionOfTheRoomIsShownAndRestartsTheRecharge) {
  enter("rm_hall");
  ASSERT_EQ(recharge(), 0);
  click_hint();
  expect_comet("rm_hall", "obj_hall_lamp");
  EXPECT_EQ(comets().size(), 1u);
  EXPECT_EQ(sounds(kSound), 1);
  EXPECT_DOUBLE_EQ(recharge(), 1);
}

// With get_lamp done the next action is use_lamp, whose place lies in zz_desk. From the room the
// click can point at the way in, gzz_hall_desk; inside, it highlights the lamp in the bar and
// sends a single comet to the socket. The recharge therefore goes from 0 to 1 at the second click,
// not the first.
TEST_F(HintWorld, AnActionInASubroomShowsItsGateFirstAndTheUseInside) {
  done({"get_lamp"});
  enter("rm_hall");
  click_hint();
  expect_comet("rm_hall", "gzz_hall_desk");
  EXPECT_EQ(calls_to("interface.InventoryOpen"), 0);
  EXPECT_EQ(recharge(), 0) << "a gate does not restart the recharge";

  settle();
  open_subroom("zz_desk");
  click_hint();
  EXPECT_TRUE(called("interface.InventoryOpen"));
  EXPECT_TRUE(scene().exists("pfx_hint_inv_lamp")) << "the item in the bar is highlighted";
  expect_comet("zz_desk", "obj_desk_socket");
  expect_no_comet("zz_desk_double_hint");
  EXPECT_DOUBLE_EQ(recharge(), 1);
}

TEST_F(HintWorld, InsideASubroomWhileTheWorkLiesInTheRoomTheFrameCloseButtonIsShown) {
  enter("rm_hall");
  open_subroom("zz_desk");
  click_hint();
  expect_comet("zz_desk", game::HintButton::kFrameSubroomClose);
  EXPECT_EQ(recharge(), 0);

  // Nothing to do inside or outside, and the quest goes on in this room: the same way out.
  settle();
  done_before("use_flare");
  h->vy_global()["progress"]["std"]["beg_hint"]["done"] = 0;
  done({"get_gem", "clk_bell"});
  common().CloseSubRoom();
  h->advance(0.6);
  enter("rm_yard");
  open_subroom("zz_wall");
  // Both searches must come up empty first. Otherwise the comet on the close button could stem
  // from an action found in the room, which the first half covers already.
  ASSERT_EQ(find("zz_wall"), "none");
  ASSERT_EQ(find("rm_yard"), "none");
  click_hint();
  expect_comet("zz_wall", game::HintButton::kFrameSubroomClose);
  EXPECT_EQ(recharge(), 0);
  EXPECT_EQ(calls_to("interface_impl.DialogHintShow"), 0);
}

// Nothing to do found here, and the first undone event of the quest is a use here whose item is
// not at hand: the hint goes on to the first event that can be done (the item's take), never to
// the use.
TEST_F(HintWorld, WhereTheQuestGoesOnAUseWhoseItemIsNotAtHandIsPassedOver) {
  done_before("use_flare");
  h->vy_global()["progress"]["std"]["beg_hint"]["done"] = 0;
  done({"get_gem", "clk_bell"});
  enter("rm_yard");
  ASSERT_EQ(find("rm_yard"), "none");
  click_hint();
  expect_comet("rm_yard", "obj_yard_flare");
  // A use would betray itself by the opened bar or by a second comet under the pair key; neither
  // may appear when the take is what is hinted.
  expect_no_comet("rm_yard_double_hint");
  EXPECT_EQ(calls_to("interface.InventoryOpen"), 0);
  EXPECT_EQ(calls_to("interface_impl.DialogHintShow"), 0);
}

// The place of get_gem starts out of view to the right. Pointing at the scroll button is like
// pointing at a gate and leaves the recharge at 0; once the place is in view, the same action is a
// full hint and sets it to 1.
TEST_F(HintWorld, AScrollingSubroomPointsAtTheScrollButtonWhileThePlaceIsOutOfView) {
  enter("rm_yard");
  open_subroom("zz_wall");
  click_hint();
  expect_comet("zz_wall", game::SubroomScroll::ScrollButton("right"));
  EXPECT_EQ(comets().size(), 1u);
  EXPECT_EQ(calls_to("interface.InventoryOpen"), 0);
  EXPECT_EQ(recharge(), 0);

  // The record is read at the moment of the hint: a place in view is shown itself.
  settle();
  tables().hint["get_gem"].get_obj = "obj_wall_near";
  click_hint();
  expect_comet("zz_wall", "obj_wall_near");
  EXPECT_DOUBLE_EQ(recharge(), 1);
}

// show_hint["dialog"] is the lock: it holds the name of the offered event while the offer stands
// and false when a new one may be made. The button goes by this value, which is why the test can
// free it by hand without a real dialog.
TEST_F(HintWorld, NothingToDoHereOffersTheTeleportOnceWithoutTouchingTheRecharge) {
  enter("rm_yard");
  ASSERT_EQ(find("rm_yard"), "none");
  click_hint();
  EXPECT_TRUE(called("interface_impl.DialogHintShow \"rm_hall\"")) << ::testing::PrintToString(seen);
  EXPECT_EQ(impl().hint_effects().show_hint["dialog"], "get_lamp");
  EXPECT_TRUE(comets().empty());
  EXPECT_EQ(recharge(), 0);

  click_hint();
  EXPECT_EQ(calls_to("interface_impl.DialogHintShow"), 0) << "the dialog is already shown";
  // Once the dialog has hidden, the next click offers again.
  impl().hint_effects().show_hint["dialog"] = false;
  click_hint();
  EXPECT_EQ(calls_to("interface_impl.DialogHintShow"), 1);
}

TEST_F(HintWorld, TheTeleportOfferWaitsWhileASwitchIntoThatRoomRuns) {
  done({"get_lamp"});
  tables().progress_exeptions.reset();
  enter("rm_yard");
  // The next quest event lies in a subroom of another room.
  click_hint();
  EXPECT_TRUE(called("interface_impl.DialogHintShow \"rm_hall\""));
  EXPECT_EQ(impl().hint_effects().show_hint["dialog"], "use_lamp");

  // Freed by hand, so that the room switch under way is what holds the offer back, and not the
  // lock. After 0.1 s the current room is still rm_yard, which the assertion below makes sure of.
  impl().hint_effects().show_hint["dialog"] = false;
  common().GotoRoom("rm_hall");
  h->advance(0.1);
  ASSERT_EQ(room().GetCurrent(), "rm_yard");
  click_hint();
  EXPECT_EQ(calls_to("interface_impl.DialogHintShow"), 0);
  EXPECT_EQ(impl().hint_effects().show_hint["dialog"], false);
}

// The lock must be false afterwards: if it kept the event's name, the next click would take the
// dialog as shown and offer nothing.
TEST_F(HintWorld, AMissingTeleportDialogLeavesTheOfferFree) {
  E().modules().find("interface_impl")->remove("DialogHintShow");
  enter("rm_yard");
  click_hint();
  EXPECT_EQ(impl().hint_effects().show_hint["dialog"], false);
}

TEST_F(HintWorld, TheStandInTeleportDialogLeavesTheOfferFreeForTheNextClick) {
  // The real facade, with no dialog taking its message.
  int offers = 0;
  auto* glue = E().modules().get<game::InterfaceImpl>("interface_impl");
  ASSERT_NE(glue, nullptr);
  // The wrapper counts the call and hands on both the argument and the facade's answer, so the
  // button sees the real result. The counter is captured by reference and has to outlive the
  // clicks.
  E().modules().find("interface_impl")->replace("DialogHintShow", [&offers, glue](const engine::Args& a) {
    ++offers;
    return engine::Json(glue->DialogHintShow(a.at(0).get<std::string>()));
  });
  enter("rm_yard");
  click_hint();
  EXPECT_EQ(impl().hint_effects().show_hint["dialog"], false);
  settle();
  click_hint();
  EXPECT_EQ(offers, 2) << "the second click offers again";
  EXPECT_EQ(impl().hint_effects().show_hint["dialog"], false);
}

// Two actions are open, the lamp in rm_hall and the lid in the close-up. A single comet flies, so
// the close-up goes first and the room's action waits.
TEST_F(HintWorld, AnOpenCloseUpShowsItsOwnActionFirst) {
  enter("rm_hall");
  open_close_up("box");
  click_hint();
  const auto holders = comets();
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0], "obj_hint_place_int_complex_inv") << "the comet takes the close-up's key";
  expect_comet("int_complex_inv", "obj_complex_box_lid");
  EXPECT_DOUBLE_EQ(recharge(), 1);
}

// The lid is done but the lamp in the room is still to be taken, so the way on leads out of the
// close-up. The click leaves two marks: a comet under the room's key and a ring under the button's
// own key.
TEST_F(HintWorld, AnOpenCloseUpWithNothingInsidePointsAtItsCloseButton) {
  done({"clk_boxlid"});
  enter("rm_hall");
  open_close_up("box");
  click_hint();
  EXPECT_TRUE(scene().exists("obj_hint_place_rm_hall"));
  EXPECT_FALSE(scene().exists("fx_hint_place_rm_hall_2")) << "no landing circle on the close button";
  EXPECT_TRUE(scene().exists(kCloseRing));
  EXPECT_EQ(recharge(), 0);
}

// Here the room behind has no action either, so there is no point in showing the way out: the
// click itself starts the closing and makes the offer without waiting for it to end, hence the
// state Hiding.
TEST_F(HintWorld, AnOpenCloseUpWithNothingAnywhereClosesAndOffersTheTeleport) {
  done({"clk_boxlid"});
  enter("rm_yard");
  open_close_up("box");
  click_hint();
  EXPECT_EQ(E().modules().get<game::IntComplexInv>("int_complex_inv")->state(), game::IntComplexInv::State::Hiding);
  EXPECT_TRUE(called("interface_impl.DialogHintShow \"rm_hall\""));
  EXPECT_TRUE(comets().empty());
  EXPECT_EQ(recharge(), 0);
}

TEST_F(HintWorld, TheNextEventInsideAClosedCompositeItemPointsAtItInTheBar) {
  done_before("clk_boxlid");
  enter("rm_tower");
  click_hint();
  EXPECT_TRUE(called("interface.InventoryOpen"));
  EXPECT_TRUE(scene().exists("pfx_hint_inv_box"));
  expect_comet("rm_tower", "inv_box");
  EXPECT_EQ(recharge(), 0);
  EXPECT_EQ(calls_to("interface_impl.DialogHintShow"), 0);

  // With another item's close-up open, the bar slides up and the comet lands on its row.
  settle();
  open_close_up("jar");
  click_hint();
  EXPECT_TRUE(called("int_inventory_impl.ShowAnim \"show\""));
  EXPECT_TRUE(scene().exists("pfx_hint_inv_box"));
  EXPECT_TRUE(scene().exists("obj_hint_place_rm_tower"));
  EXPECT_FALSE(scene().exists("fx_hint_place_rm_tower_2"));
  h->advance(1.0);
  // The flight takes one second, after which the comet rests at 722, the height of the bar's row.
  // The x is not checked.
  EXPECT_NEAR(scene().field_position("fx_hint_place_rm_tower").y, 722, 1e-6);
  EXPECT_EQ(recharge(), 0);
}

// The restart does not depend on a panel having shown anything: in the first half no task panel
// answers and the item panel is hidden, and the recharge still goes to 1.
TEST_F(HintWorld, AHiddenObjectSceneAsksItsPanelsMarksTheHintAndAlwaysRestarts) {
  enter("ho_attic");
  open_close_up("box");
  click_hint();
  EXPECT_EQ(E().modules().get<game::IntComplexInv>("int_complex_inv")->state(), game::IntComplexInv::State::Hiding);
  EXPECT_EQ(h->get("/progress/std/win_attic/is_hint"), 1);
  EXPECT_TRUE(h->log_has("TaskPanelHoHintShow: no task panel is registered"));  // asked, none here
  EXPECT_EQ(calls_to("interface.ItemPanelHoHintShow"), 0) << "the item panel is hidden";
  EXPECT_DOUBLE_EQ(recharge(), 1);

  settle();
  set_item_panel_hidden(false);
  click_hint();
  EXPECT_TRUE(called("interface.ItemPanelHoHintShow"));
}

// One object of pair1 and the single have their input off, which leaves pair2. If the start were
// drawn evenly and the drawn entry alone were tried, twelve clicks in a row would succeed with a
// chance of (1/3)^12, about two in a million.
TEST_F(HintWorld, APairHintShowsTheOnlyPairStillInPlayWhateverTheRandomStart) {
  enter("ho_attic");
  tables().double_hint["attic"] = {{"spr_attic_pair1", "spr_attic_pair1_light"},
                                   {"spr_attic_pair2", "spr_attic_pair2_light"},
                                   {"spr_attic_single", "spr_attic_single"}};
  scene().set_prop("spr_attic_pair1_light", "input", false);
  scene().set_prop("spr_attic_single", "input", false);
  for (int i = 0; i < 12; ++i) {
    settle();
    E().sound().stop_path(kSound);
    click_hint();
    expect_comet("ho_attic", "spr_attic_pair2");
    expect_comet("ho_attic_double_hint", "spr_attic_pair2_light");
    EXPECT_EQ(sounds(kSound), 1) << "the partner's comet is silent";
    EXPECT_EQ(calls_to("interface.TaskPanelHoHintShow"), 0);
    EXPECT_DOUBLE_EQ(recharge(), 1);
  }
  // A pair of one object: a single comet.
  settle();
  // This time the first object of the pair is switched off, where pair1 lost its second: one dead
  // side is enough to take a pair out of play.
  scene().set_prop("spr_attic_pair2", "input", false);
  scene().set_prop("spr_attic_single", "input", true);
  click_hint();
  expect_comet("ho_attic", "spr_attic_single");
  expect_no_comet("ho_attic_double_hint");
}

// The first list has entries but none in play, the second has no entries at all. Even the empty
// list keeps the hint from going to the task panel, so having a list for the scene picks the
// route, not what is in it.
TEST_F(HintWorld, APairHintWithNothingInPlayShowsNothingButRestarts) {
  enter("ho_attic");
  for (const std::vector<game::HintPair>& list :
       {std::vector<game::HintPair>{{"spr_attic_pair1", "spr_attic_pair1_light"}, {"spr_attic_gone", "spr_attic_gone"}},
        std::vector<game::HintPair>{}}) {
    settle();
    button().Reload(0);
    tables().double_hint["attic"] = list;
    scene().set_prop("spr_attic_pair1", "input", false);
    click_hint();
    EXPECT_TRUE(comets().empty());
    EXPECT_EQ(calls_to("interface.TaskPanelHoHintShow"), 0);
    EXPECT_DOUBLE_EQ(recharge(), 1);
  }
}

TEST_F(HintWorld, NoObjectsLeftShowsTheSceneActionsInOrderThenNothing) {
  enter("ho_attic");
  // The panels report it through the core; the action's own prerequisite plays no part.
  E().bus().send("Event_HoHint_NoObjects");
  EXPECT_TRUE(called("interface.InventoryOpen"));
  expect_comet("ho_attic_double_hint", "spr_attic_hook");
  expect_comet("ho_attic", "obj_attic_box");
  EXPECT_DOUBLE_EQ(recharge(), 1);

  settle();
  done({"use_attichook"});
  E().bus().send("Event_HoHint_NoObjects");
  expect_comet("ho_attic", "obj_attic_lid");
  EXPECT_EQ(comets().size(), 1u);

  settle();
  // The hints above left the recharge at 1. Cleared here, a 0 at the end shows that finding
  // nothing does not restart it.
  button().Reload(0);
  done({"clk_atticbox"});
  E().bus().send("Event_HoHint_NoObjects");
  EXPECT_TRUE(comets().empty());
  EXPECT_EQ(recharge(), 0);

  // A scene without an action list shows nothing either.
  add_recorder("ho_attic", {});
  // Undone again, so that the missing list is the one reason left for showing nothing.
  h->vy_global()["progress"]["std"]["clk_atticbox"]["done"] = 0;
  E().bus().send("Event_HoHint_NoObjects");
  EXPECT_TRUE(comets().empty());
}

struct HintWorldWithBot : HintWorld {
  static harness::HarnessOptions Options() {
    harness::HarnessOptions o;
    o.cheater = true;
    return o;
  }
  HintWorldWithBot() : HintWorld(Options()) {
    engine::Module* panel = E().load_module(game::Cheater::kPath);
    // EXPECT and not ASSERT, because a fatal assertion returns from the function, which gtest does
    // not allow in a constructor. The code runs on after a failure, hence the null check.
    EXPECT_NE(panel, nullptr);
    if (panel) panel->Init();
  }
};

// A hint can come up empty by two routes: the scene's actions are all done, or no pair is in play.
// The bot's press flag is raised by hand before each and has to come down, since no comet will
// land to end the wait.
TEST_F(HintWorldWithBot, TheBotStopsWaitingWhenAHiddenObjectHintFindsNothing) {
  auto* bot = E().modules().get<game::Cheater>("cheater");
  ASSERT_NE(bot, nullptr);
  bot->autobot_is_start = true;
  enter("ho_attic");
  done({"use_attichook", "clk_atticbox"});
  bot->autobot_hint_mdown = true;
  impl().hint_button().HoHint_NoObjects();
  EXPECT_FALSE(bot->autobot_hint_mdown);

  tables().double_hint["attic"] = {{"spr_attic_gone", "spr_attic_gone"}};
  bot->autobot_hint_mdown = true;
  click_hint();
  EXPECT_FALSE(bot->autobot_hint_mdown);
}

}  // namespace
}  // namespace hint_button_test
