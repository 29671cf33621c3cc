// The street played by clicks and drags from a stored save: the first entry and its quarrel video,
// Karen's first dialog that turns the zoom gates on, the wrought door with its symbols and the
// mailbox, the fire escape, the police department's address, the entry after the cheese figurine
// and chapter loads along the way.
#include <gtest/gtest.h>

#include "engine/animation.hpp"
#include "engine/timers.hpp"
#include "game/services/dialog_buttons.hpp"
#include "level1/street_fixture.hpp"

namespace street_test {
namespace {

using streettest::kDone;
using streettest::Street;

using chaptertest::kContinue;
constexpr const char* kSkip = "spr_character_dialog_skip";

TEST_F(Street, FirstEntryStaysBlackUnderTheQuarrelVideoThenOpensTheStreet) {
  start();
  ASSERT_EQ(room_on_screen(), "rm_street");
  EXPECT_TRUE(done("opn_street")) << "marked as the video starts";
  EXPECT_TRUE(E().video().playing("vid_fullscreen_video"));
  EXPECT_EQ(prop("rm_street", "r"), 0);
  EXPECT_FALSE(street().bird_progress());
  EXPECT_FALSE(playing(game::RmStreet::kAmbience));
  advance(21);
  EXPECT_EQ(prop("rm_street", "r"), 1);
  EXPECT_TRUE(h->log_has("bbt_street_open"));
  EXPECT_TRUE(playing(game::RmStreet::kAmbience));
  EXPECT_TRUE(street().bird_progress());
  EXPECT_EQ(h->get("/rooms_minibacks/rm_neartowngates"), 2);
  EXPECT_FALSE(locked());
}

TEST_F(Street, ASavedStreetAfterTheQuarrelPlaysNoVideoAndStartsTheBirdsOncePerLoad) {
  start({{"opn_street", kDone}});
  EXPECT_FALSE(E().video().playing("vid_fullscreen_video"));
  EXPECT_EQ(prop("rm_street", "r"), 1);
  EXPECT_TRUE(playing(game::RmStreet::kAmbience));
  EXPECT_TRUE(street().bird_progress());
  auto& timers = E().timers();
  const double delay = timers.duration(game::RmStreet::kBirdTimer);
  EXPECT_GE(delay, game::RmStreet::kBirdMin);
  EXPECT_LE(delay, game::RmStreet::kBirdMax);
  EXPECT_EQ(delay, static_cast<int>(delay)) << "whole seconds";
  const double left = timers.time(game::RmStreet::kBirdTimer);
  // Entering again does not start a second loop: the delay runs on.
  common().GotoRoom("rm_neartowngates");
  advance(1.2);
  common().GotoRoom("rm_street");
  advance(1.2);
  EXPECT_NEAR(timers.time(game::RmStreet::kBirdTimer), left - 2.4, 0.1);
  // At its end the birds fly and the loop starts again with a new delay.
  advance(left - 2.4 + 0.1);
  EXPECT_TRUE(E().anim().busy("anm_street_birds1"));
  advance(1.6);
  EXPECT_TRUE(timers.playing(game::RmStreet::kBirdTimer));
}

// Until the first click the zoom gates take no input; a click anywhere on the street, a gate
// too, starts Karen's dialog.
TEST_F(Street, TheFirstClickStartsKarensDialogAndItsEndTurnsTheZoomGatesOn) {
  start({{"opn_street", kDone}}, {"inv_wroughtsun"});
  for (const char* z : {"wroughtdoor", "fireescapeladder", "shopwindow", "phonebooth"})
    EXPECT_FALSE(takes_input(std::string("gzz_street_") + z)) << z;
  // A drop on the street is no click: the symbol goes back and Karen waits.
  ASSERT_TRUE(drag("inv_wroughtsun", "gzz_street_wroughtdoor"));
  advance(0.5);
  EXPECT_FALSE(done("clk_streetfirst"));
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  h->run("press 520 380");
  h->run("release 520 380");
  EXPECT_TRUE(done("clk_streetfirst"));
  EXPECT_EQ(zoom(), "");
  EXPECT_EQ(h->get("/global_task_first"), 3);
  EXPECT_TRUE(locked()) << "locked while the dialog fades in";
  EXPECT_FALSE(exists("obj_street_clk_streetfirst"));
  EXPECT_FALSE(exists("obj_street_clk_streetfirst_2"));
  ASSERT_TRUE(wait_for_input(kContinue));
  EXPECT_FALSE(locked());
  EXPECT_EQ(services().dialog_buttons().current_dialog, "obj_street_dialog_karen1");
  EXPECT_EQ(street().lipsync(), "vid_street_dialog_karen1_lipsync1");
  // Continue moves phrases 1 to 3 on at once.
  for (int n = 2; n <= 4; ++n) {
    ASSERT_TRUE(click(kContinue));
    advance(0.1);
    EXPECT_TRUE(h->log_has("bbt_dlg_karen1_phrase_" + std::to_string(n)));
  }
  // Phrase 4 holds for its 3 s: neither Continue nor Skip answers.
  EXPECT_TRUE(locked());
  EXPECT_FALSE(h->run(std::string("click ") + kContinue).ok());
  E().modules().call("rm_street", "skip_dlg_karen1");
  advance(0.1);
  EXPECT_FALSE(h->log_has("bbt_dlg_karen1_phrase_5"));
  EXPECT_TRUE(exists("obj_street_dialog_karen1"));
  advance(3);
  EXPECT_TRUE(h->log_has("bbt_dlg_karen1_phrase_5"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(street().lipsync(), "vid_street_dialog_karen1_lipsync3");
  ASSERT_TRUE(click(kContinue));
  advance(0.6 + 2.1);
  EXPECT_FALSE(exists("obj_street_karen"));
  EXPECT_FALSE(exists("obj_street_dialog_karen1"));
  EXPECT_FALSE(exists("vid_street_dialog_karen1_lipsync3"));
  EXPECT_TRUE(h->log_has("bbt_street_after_dialog"));
  EXPECT_EQ(services().dialog_buttons().current_dialog, "");
  EXPECT_FALSE(locked());
  for (const char* z : {"wroughtdoor", "fireescapeladder", "shopwindow", "phonebooth"}) {
    SCOPED_TRACE(z);
    open(z);
    close();
  }
}

// The way back to the town gates lies above the first-click areas: it leads back before Karen's
// first click, and her dialog still waits on the return.
TEST_F(Street, BeforeTheFirstClickTheExitLeadsBackToTheTownGates) {
  start({{"opn_street", kDone}});
  ASSERT_TRUE(click("grm_street_neartowngates"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), "rm_neartowngates");
  EXPECT_FALSE(done("clk_streetfirst"));
  dismiss_text();
  ASSERT_TRUE(click("grm_neartowngates_street"));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_street");
  ASSERT_TRUE(click("obj_street_clk_streetfirst"));
  EXPECT_TRUE(done("clk_streetfirst"));
}

TEST_F(Street, SkipInTheFirstPhraseEndsTheDialogLikeItsLastPhrase) {
  start({{"opn_street", kDone}});
  ASSERT_TRUE(click("obj_street_clk_streetfirst_2"));
  ASSERT_TRUE(wait_for_input(kSkip));
  ASSERT_TRUE(click(kSkip));
  EXPECT_FALSE(exists("vid_street_dialog_karen1_lipsync1"));
  EXPECT_TRUE(locked());
  advance(0.6 + 2.1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_street_after_dialog"));
  EXPECT_FALSE(exists("obj_street_karen"));
  open("phonebooth");
}

// --- the wrought door ---------------------------------------------------------------------------

TEST_F(Street, ASymbolDroppedOnTheDoorsGateOpensTheZoomAndAWrongPlaceIsAWrongUse) {
  start(AfterTheDialog(), {"inv_wroughtsun"});
  ASSERT_TRUE(drag("inv_wroughtsun", "gzz_street_wroughtdoor"));
  advance(0.8);
  EXPECT_EQ(zoom(), "zz_wroughtdoor");
  EXPECT_TRUE(has("inv_wroughtsun"));
  ASSERT_TRUE(drag("inv_wroughtsun", "obj_wroughtdoor_use_wroughtmoon"));
  advance(0.5);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_TRUE(has("inv_wroughtsun"));
  EXPECT_FALSE(done("use_wroughtsun"));
  EXPECT_TRUE(exists("obj_wroughtdoor_use_wroughtmoon"));
}

// Symbols go in in any order; the third one first takes the case with a secret out of the
// mailbox, whatever state the mailbox is in, so the door's zoom never closes on it.
TEST_F(Street, TheThirdSymbolTakesTheCaseFirstThenOpensTheDoorAndEntersTheStoneRing) {
  struct Case {
    const char* name;
    std::map<std::string, engine::Json> mailbox;
    const char* third;
  };
  const std::vector<Case> cases = {
      {"mailbox closed", {}, "wroughtcloud"},
      {"mailbox open, the case in it", {{"clk_casewithsecret", kDone}}, "wroughtsun"},
      {"case taken", {{"clk_casewithsecret", kDone}, {"get_casewithsecret", kDone}}, "wroughtmoon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(AfterTheDialog(c.mailbox), {"inv_wroughtsun", "inv_wroughtmoon", "inv_wroughtcloud"});
    open("wroughtdoor");
    for (const char* sym : {"wroughtsun", "wroughtmoon", "wroughtcloud"}) {
      if (std::string(sym) == c.third) continue;
      ASSERT_TRUE(drag(std::string("inv_") + sym, std::string("obj_wroughtdoor_use_") + sym));
      EXPECT_TRUE(locked());
      advance(1.1);
      EXPECT_TRUE(done(std::string("use_") + sym));
      EXPECT_FALSE(has(std::string("inv_") + sym));
      EXPECT_FALSE(exists(game::street::SlotMark(sym)));
      EXPECT_FALSE(locked());
    }
    EXPECT_EQ(zoom(), "zz_wroughtdoor") << "two symbols keep the zoom open";
    EXPECT_EQ(prop("gmg_street_ondoor", "active"), false);
    const std::string third = c.third;
    ASSERT_TRUE(drag("inv_" + third, "obj_wroughtdoor_use_" + third));
    // The mailbox (when closed), the symbol and the door's opening.
    const double span = (c.mailbox.empty() ? 1 : 0) + 1 + 1.5;
    for (double t = 0; t < span - 0.1; t += 0.25) {
      EXPECT_TRUE(locked()) << "one lock over mailbox, case, symbol and door, at " << t << " s";
      advance(0.25);
    }
    advance(2);
    EXPECT_TRUE(done("use_" + third));
    EXPECT_TRUE(done("get_casewithsecret"));
    EXPECT_TRUE(has("inv_casewithsecret"));
    EXPECT_FALSE(exists("gzz_street_wroughtdoor"));
    EXPECT_EQ(prop("gmg_street_ondoor", "alpha"), 1);
    EXPECT_EQ(prop("spr_street_wroughtdoor_mg_open", "alpha"), 1);
    EXPECT_EQ(prop("spr_street_wroughtdoor_mg_closed", "alpha"), 0);
    EXPECT_EQ(room_on_screen(), "mg_ondoor");
  }
}

TEST_F(Street, TheMailboxOpensByAClickAndTheCaseIsTakenAsACompositeItem) {
  start(AfterTheDialog());
  open("wroughtdoor");
  EXPECT_FALSE(takes_input("spr_wroughtdoor_casewithsecret")) << "the case lies in the closed mailbox";
  ASSERT_TRUE(click("obj_wroughtdoor_clk_casewithsecret"));
  EXPECT_TRUE(locked());
  advance(1.1);
  EXPECT_TRUE(done("clk_casewithsecret"));
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click("spr_wroughtdoor_casewithsecret"));
  advance(1.5);
  EXPECT_TRUE(has("inv_casewithsecret"));
  EXPECT_FALSE(exists("gfx_wroughtdoor_casewithsecret"));
  EXPECT_TRUE(exists("gzz_street_wroughtdoor")) << "the symbols are still to come";
}

// A mailbox or case number outside what the door gives is one line and changes nothing.
TEST_F(Street, TheMailboxAndTheCaseRefuseNumbersTheDoorNeverGives) {
  start(AfterTheDialog());
  open("wroughtdoor");
  struct Case {
    const char* op;
    engine::Args args;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"clk_casewithsecret", {0}, "rm_street.clk_casewithsecret: the number must be from 1 to 4; the call is ignored"},
      {"clk_casewithsecret", {5}, "clk_casewithsecret: the number must be from 1 to 4"},
      {"clk_casewithsecret", {"1"}, "clk_casewithsecret: the number must be a whole number"},
      {"get_casewithsecret", {1}, "rm_street.get_casewithsecret: the number must be from 2 to 4; the call is ignored"},
      {"get_casewithsecret", {5}, "get_casewithsecret: the number must be from 2 to 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op + (" " + c.args[0].dump()));
    E().modules().call(game::RmStreet::kName, c.op, c.args);
    advance(1.5);
    EXPECT_TRUE(h->log_has(c.line));
    EXPECT_FALSE(done("clk_casewithsecret"));
    EXPECT_FALSE(done("get_casewithsecret"));
    EXPECT_FALSE(has("inv_casewithsecret"));
    EXPECT_FALSE(locked());
  }
}

// The stone ring is not built yet: its gate leads to the stand-in room.
TEST_F(Street, AChapterLoadAfterTheThreeSymbolsShowsTheMiniGameGateWithoutEnteringIt) {
  start(AfterTheDialog({{"clk_casewithsecret", kDone}, {"get_casewithsecret", kDone}, {"use_wroughtsun", kDone},
                        {"use_wroughtmoon", kDone}, {"use_wroughtcloud", kDone}}));
  EXPECT_EQ(room_on_screen(), "rm_street");
  EXPECT_FALSE(exists("gzz_street_wroughtdoor"));
  EXPECT_TRUE(takes_input("gmg_street_ondoor"));
  EXPECT_TRUE(has("inv_casewithsecret"));
  ASSERT_TRUE(click("gmg_street_ondoor"));
  advance(1.2);
  EXPECT_EQ(room_on_screen(), "mg_ondoor");
}

// --- the fire escape -----------------------------------------------------------------------------

TEST_F(Street, TheUmbrellaPullsTheLadderDownAndOpensTheBalconyGate) {
  start(AfterTheDialog({{"get_compartmentcover", kDone}}), {"inv_umbrella"});
  open("fireescapeladder");
  ASSERT_TRUE(drag("inv_umbrella", "obj_fireescapeladder_use_umbrella"));
  EXPECT_TRUE(locked());
  advance(1.6);
  EXPECT_TRUE(done("use_umbrella"));
  EXPECT_FALSE(has("inv_umbrella"));
  advance(0.8);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists("gzz_street_fireescapeladder"));
  EXPECT_FALSE(exists("spr_street_fireescapeladder_ladder_1"));
  EXPECT_EQ(prop("spr_street_fireescapeladder_ladder_2", "alpha"), 1);
  ASSERT_TRUE(click("gho_street_onbalcony"));
  advance(1.2);
  EXPECT_EQ(room_on_screen(), "ho_onbalcony");
}

// The umbrella closes the fire escape's zoom for good only once the compartment cover is out.
TEST_F(Street, TheFireEscapeKeepsItsGateWhileTheCompartmentCoverIsInside) {
  start(AfterTheDialog({{"get_pin", kDone}, {"get_wroughtmoon", kDone}, {"get_ouroborosring", kDone}}), {"inv_umbrella"});
  open("fireescapeladder");
  ASSERT_TRUE(drag("inv_umbrella", "obj_fireescapeladder_use_umbrella"));
  advance(1.6 + 0.8);
  ASSERT_TRUE(done("use_umbrella"));
  EXPECT_TRUE(takes_input("gzz_street_fireescapeladder"));
  EXPECT_TRUE(takes_input("gho_street_onbalcony"));
  // A chapter load keeps it as well.
  reload();
  ASSERT_EQ(room_on_screen(), "rm_street");
  EXPECT_TRUE(takes_input("gzz_street_fireescapeladder"));
  EXPECT_EQ(hint_place(), "get_compartmentcover");
  open("fireescapeladder");
  ASSERT_TRUE(click("spr_fireescapeladder_compartmentcover"));
  advance(1.5);
  EXPECT_TRUE(has("inv_compartmentcover"));
  EXPECT_FALSE(exists("gzz_street_fireescapeladder"));
  reload();
  EXPECT_FALSE(exists("gzz_street_fireescapeladder"));
  EXPECT_TRUE(has("inv_compartmentcover"));
}

// --- the police department's address and the entry after the cheese figurine ---------------------

TEST_F(Street, TheEntryAfterTheCheeseFigurinePlaysKarenRunningAwayAndShowsTheAddressPlace) {
  start(AfterTheDialog({{"get_cheesefigurine", kDone}, {"get_policedepartmentaddress", kDone}}),
        {"inv_policedepartmentaddress"}, "rm_courtyard");
  ASSERT_TRUE(drag("inv_policedepartmentaddress", "obj_street_use_policedepartmentaddress"));
  advance(0.5);
  common().GotoRoom("rm_street");
  advance(0.6);
  EXPECT_TRUE(locked()) << "locked from PreOpen";
  advance(0.6);
  EXPECT_TRUE(done("opn_streetvid"));
  EXPECT_TRUE(E().video().playing("vid_fullscreen_video"));
  EXPECT_FALSE(takes_input("obj_street_use_policedepartmentaddress"));
  advance(11);
  EXPECT_TRUE(h->log_has("bbt_street_after_vid_karenrunsaway"));
  EXPECT_TRUE(playing(game::RmStreet::kScareMusic));
  EXPECT_TRUE(takes_input("obj_street_use_policedepartmentaddress"));
  EXPECT_FALSE(locked());
  // Once is enough.
  common().GotoRoom("rm_neartowngates");
  advance(1.2);
  common().GotoRoom("rm_street");
  advance(1.2);
  EXPECT_FALSE(E().video().playing("vid_fullscreen_video"));
}

TEST_F(Street, TheAddressIsAWrongUseBeforeTheVideoAndOpensTheForecourtAfterIt) {
  start(AfterTheDialog({{"get_policedepartmentaddress", kDone}}), {"inv_policedepartmentaddress"});
  ASSERT_TRUE(drag("inv_policedepartmentaddress", "obj_street_use_policedepartmentaddress"));
  advance(0.5);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(done("use_policedepartmentaddress"));
  EXPECT_TRUE(has("inv_policedepartmentaddress"));

  h = std::make_unique<harness::Harness>();
  start(AfterTheDialog({{"get_cheesefigurine", kDone}, {"opn_streetvid", kDone}, {"get_policedepartmentaddress", kDone}}),
        {"inv_policedepartmentaddress"});
  ASSERT_TRUE(drag("inv_policedepartmentaddress", "obj_street_use_policedepartmentaddress"));
  EXPECT_TRUE(done("use_policedepartmentaddress"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(has("inv_policedepartmentaddress"));
  EXPECT_FALSE(exists("obj_street_use_policedepartmentaddress"));
  EXPECT_TRUE(takes_input("grm_street_nearpolicedepartment"));
  advance(0.15);
  const double half = prop("grm_street_nearpolicedepartment_focus", "alpha").get<double>();
  EXPECT_GT(half, 0.2);
  EXPECT_LT(half, 0.8);
  advance(0.2);
  ASSERT_TRUE(click("grm_street_nearpolicedepartment"));
  advance(1.2);
  EXPECT_EQ(room_on_screen(), "rm_nearpolicedepartment");
}

// --- a chapter load after a few events ---------------------------------------------------------

// Played live, then saved and loaded again: the replay rebuilds the inventory and the street's
// look, and nothing of what was played (video, dialog, phone scene) plays again.
TEST_F(Street, AChapterLoadAfterAFewEventsRebuildsTheStreetAsTheyLeftIt) {
  start({{"opn_street", kDone}});
  ASSERT_TRUE(click("obj_street_clk_streetfirst_2"));
  ASSERT_TRUE(wait_for_input(kSkip));
  ASSERT_TRUE(click(kSkip));
  advance(2.8);
  open("shopwindow");
  ASSERT_TRUE(click("spr_shopwindow_pin"));
  advance(1.2);
  close();
  open("phonebooth");
  advance(11);
  ASSERT_TRUE(click("obj_phonebooth_clk_openphonebook"));
  advance(1.2);
  close();
  open("wroughtdoor");
  ASSERT_TRUE(click("obj_wroughtdoor_clk_casewithsecret"));
  advance(1.2);
  close();

  reload();
  ASSERT_EQ(room_on_screen(), "rm_street");
  EXPECT_FALSE(E().video().playing("vid_fullscreen_video"));
  EXPECT_FALSE(exists("obj_street_karen"));
  EXPECT_FALSE(exists("obj_street_clk_streetfirst"));
  EXPECT_EQ(h->get("/global_task_first"), 3);
  EXPECT_TRUE(has("inv_pin"));
  EXPECT_FALSE(exists("spr_street_shopwindow_pin"));
  EXPECT_TRUE(exists("spr_street_shopwindow_wroughtmoon"));
  EXPECT_FALSE(exists("spr_street_phonebooth_phone_1"));
  EXPECT_EQ(prop("spr_street_phonebooth_phone_2", "alpha"), 1);
  open("phonebooth");
  EXPECT_FALSE(locked()) << "the phone scene does not play again";
  EXPECT_FALSE(exists("obj_phonebooth_clk_openphonebook"));
  EXPECT_EQ(prop("anm_phonebooth_book", "frame_func"), "func_book_open_xx");
  EXPECT_EQ(prop("obj_phonebooth_use_ruler", "input"), true);
  close();
  open("wroughtdoor");
  EXPECT_FALSE(exists("obj_wroughtdoor_clk_casewithsecret"));
  EXPECT_TRUE(takes_input("spr_wroughtdoor_casewithsecret"));
  ASSERT_TRUE(click("spr_wroughtdoor_casewithsecret"));
  advance(1.5);
  EXPECT_TRUE(has("inv_casewithsecret"));
}

}  // namespace
}  // namespace street_test
