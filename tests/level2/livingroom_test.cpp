// The living room: the parrot's first entry, the medium's dialog and the list she holds out, the
// curtains, and chapter loads compared with live play, each from a save taken just before it.
#include <gtest/gtest.h>

#include <functional>

#include "chapter/chapter_tables_checks.hpp"
#include "game/widgets/interface.hpp"
#include "livingroom_fixture.hpp"

namespace livingroom_test {
namespace {

using namespace livingroomtest;

constexpr const char* kLipsync1 = "vid_livingroom_dialog_medium2_lipsync1";
constexpr const char* kLipsync2 = "vid_livingroom_dialog_medium2_lipsync2";
using chaptertest::kContinue;

struct Room : Livingroom {
  bool interface_input() { return prop(game::Interface::kOriginHub, "input") == true; }
  // From a save before the first click: the click and the dialog's fade-in.
  void first_click() {
    start(Upto("clk_livingroomfirst"));
    ASSERT_FALSE(locked());
    ASSERT_TRUE(click("obj_livingroom_clk_livingroomfirst"));
    advance(0.6);
    ASSERT_FALSE(locked());
    advance(0.6);  // the dialog's buttons slide in
  }
};

TEST_F(Room, EveryEventTheRoomNamesIsInTheQuestOrderWithItsPrerequisitesFirst) {
  start(Upto("clk_livingroomfirst"));
  chaptertest::ExpectEveryNamedEventListed(*this);
  chaptertest::ExpectPrerequisitesFirst(*this);
  chaptertest::ExpectNoUsedItemMissingFromTheHand(*this, {"use_kaleidoscopekeys"});
}

TEST_F(Room, TheFirstEntryLocksUntilTheParrotHasFlownIn) {
  start(Upto("opn_livingroom"));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(done("opn_livingroom")) << "marked as the parrot sets off";
  advance(2);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("anm_livingroom_parrot_1"));
  EXPECT_EQ(alpha("anm_livingroom_parrot_2"), 1);
  EXPECT_TRUE(h->log_has("bbt_livingroom_open"));
  EXPECT_EQ(tables().map_rooms.at(RmLivingroom::kName).open, 1);
}

TEST_F(Room, ContinueDuringTheFirstPhraseStartsRicksLineWithItsOwnTime) {
  first_click();
  EXPECT_TRUE(done("clk_livingroomfirst"));
  EXPECT_FALSE(locked()) << "the dialog's buttons take input";
  EXPECT_FALSE(interface_input());
  EXPECT_EQ(current_dialog(), RmLivingroom::kMedium);
  EXPECT_EQ(room().dlg_lipsync(), kLipsync1);
  EXPECT_TRUE(sound_plays(RmLivingroom::kSounds.Voc("aud_2lvl_olivia_4_voc")));
  ASSERT_TRUE(click(kContinue));
  advance(0.1);
  EXPECT_EQ(room().dlg_lipsync(), "");
  EXPECT_FALSE(exists(kLipsync1));
  EXPECT_TRUE(sound_plays(RmLivingroom::kSounds.Voc("aud_2lvl_rick_5_voc")));
  advance(3.7);
  EXPECT_EQ(room().dlg_lipsync(), "") << "Rick's line runs 4 s";
  advance(0.4);
  EXPECT_EQ(room().dlg_lipsync(), kLipsync2);
}

// However the dialog ends, the medium holds out the list, the zooms open and the list is taken.
TEST_F(Room, EveryEndOfTheMediumsDialogHandsOverTheList) {
  const struct {
    const char* name;
    std::function<void(Room&)> end;
    bool skipped;
    const char* deleted;  // the lip-sync video on screen, which the skip deletes; empty: none
    const char* kept;     // a lip-sync video still to come, which stays; empty: none
  } cases[] = {
      {"timer", [](Room& r) { r.advance(12 + 4 + 13.5 + 0.2); }, false, "", ""},
      {"continue", [](Room& r) {
         for (int i = 0; i < 3; ++i) {
           ASSERT_TRUE(r.click(kContinue));
           r.advance(0.6);
         }
       }, false, "", ""},
      {"skip in phrase 1", [](Room& r) { ASSERT_TRUE(r.click("spr_character_dialog_skip")); }, true, kLipsync1,
       kLipsync2},
      {"skip in phrase 2", [](Room& r) {
         r.advance(12.5);
         ASSERT_TRUE(r.click("spr_character_dialog_skip"));
       }, true, "", kLipsync2},
      {"skip in phrase 3", [](Room& r) {
         r.advance(17);
         ASSERT_TRUE(r.click("spr_character_dialog_skip"));
       }, true, kLipsync2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    first_click();
    c.end(*this);
    advance(0.1);
    if (*c.deleted) {
      EXPECT_FALSE(exists(c.deleted));
    }
    if (*c.kept) {
      EXPECT_TRUE(exists(c.kept));
    }
    EXPECT_EQ(room().dlg_lipsync(), "");
    // The hand-over: a skip gives the interface its input at once and holds the lock; the
    // normal end keeps the interface off until the animation is over.
    EXPECT_EQ(interface_input(), c.skipped);
    EXPECT_EQ(locked(), c.skipped);
    advance(1.6);
    EXPECT_TRUE(interface_input());
    EXPECT_FALSE(locked());
    EXPECT_TRUE(h->log_has("bbt_livingroom_after_dialog"));
    EXPECT_EQ(current_dialog(), RmLivingroom::kMedium) << "she holds out the list";
    EXPECT_TRUE(takes_input("spr_livingroom_ingredientlist"));
    EXPECT_FALSE(done("get_ingredientlist"));
    ASSERT_TRUE(click("spr_livingroom_ingredientlist"));
    advance(0.1);
    EXPECT_EQ(current_dialog(), "");
    advance(1);
    EXPECT_TRUE(has("inv_ingredientlist"));
    EXPECT_FALSE(exists(RmLivingroom::kMedium));
    EXPECT_EQ(h->get("/global_task_first"), 19);
    open(RmLivingroom::kCoatGate, RmLivingroom::kCoatZoom);
    EXPECT_EQ(zoom(), RmLivingroom::kCoatZoom) << "the gates work after the dialog";
  }
}

TEST_F(Room, WhileSheHoldsOutTheListDropsAreRefusedAlsoAfterLeavingAndComingBack) {
  start(Upto("get_ingredientlist"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(current_dialog(), RmLivingroom::kMedium);
  EXPECT_EQ(alpha(RmLivingroom::kMedium), 1);
  give("inv_pearl");
  ASSERT_TRUE(drag("inv_pearl", RmLivingroom::kCoatGate));
  advance(1);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_EQ(zoom(), "");
  enter(RmLivingroom::kYard);
  EXPECT_EQ(current_dialog(), "");
  enter(RmLivingroom::kName);
  EXPECT_EQ(current_dialog(), RmLivingroom::kMedium);
  ASSERT_TRUE(click("spr_livingroom_ingredientlist"));
  advance(1);
  EXPECT_EQ(current_dialog(), "");
  ASSERT_TRUE(drag("inv_pearl", RmLivingroom::kCoatGate));
  advance(1);
  EXPECT_EQ(zoom(), RmLivingroom::kCoatZoom) << "a drop on a gate opens its zoom";
}

TEST_F(Room, TheBrewTakenClosesTheCurtainsOnceAndTheRoomGoesDark) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;
  store_events(Upto("opn_livingroomsurtains"), RmLivingroom::kName);
  ASSERT_TRUE(h->start_level("level2", engine::Json()));
  for (int i = 0; i < 40 && !done("opn_livingroomsurtains"); ++i) advance(0.05);
  ASSERT_TRUE(done("opn_livingroomsurtains")) << "marked as the curtains start";
  EXPECT_TRUE(locked());
  advance(0.8);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(h->log_has("bbt_livingroom_ritual_ready"));
  advance(0.3);
  EXPECT_FALSE(locked()) << "free again at 1 s";
  EXPECT_TRUE(h->log_has("bbt_livingroom_ritual_ready"));
  EXPECT_EQ(alpha(RmLivingroom::kDark), 1);
  EXPECT_EQ(alpha("spr_bonus_12_2_2"), 1);
  for (const char* gone : {"anm_livingroom_curtains_1", "anm_livingroom_olivia_1", "spr_bonus_12_2_1", "spr_col_figurine_6_1"})
    EXPECT_FALSE(exists(gone)) << gone;
  enter(RmLivingroom::kYard);
  enter(RmLivingroom::kName);
  EXPECT_FALSE(locked()) << "the curtains close once";
}

TEST_F(Room, TheKitchensFirstEntryLeavesTheParrotRestingInItsCage) {
  start(Upto("opn_kitchen"));
  EXPECT_EQ(alpha("anm_livingroom_parrot_cage_eat"), 1);
  store_events({{"opn_kitchen", kDone}});
  reload();
  EXPECT_FALSE(exists("anm_livingroom_parrot_cage_eat"));
  EXPECT_EQ(alpha("anm_livingroom_parrot_cage"), 1);
}

// Each step played live from a save before it, then the chapter loaded from the save after it:
// the room, its zooms, the inventory and the map look the same.
TEST_F(Room, AChapterLoadAfterEachStepEqualsLivePlay) {
  const struct {
    const char* upto;
    std::function<void(Room&)> play;
  } steps[] = {
      {"clk_livingroomfirst", [](Room& r) {
         ASSERT_TRUE(r.click("obj_livingroom_clk_livingroomfirst"));
         r.advance(34);
       }},
      {"get_ingredientlist", [](Room& r) {
         ASSERT_TRUE(r.click("spr_livingroom_ingredientlist"));
         r.advance(1.5);
       }},
      {"opn_livingroomsurtains", [](Room& r) { r.advance(1.5); }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.upto);
    h = std::make_unique<harness::Harness>();
    start(Upto(s.upto));
    s.play(*this);
    expect_load_equals_live();
  }
}

}  // namespace
}  // namespace livingroom_test
