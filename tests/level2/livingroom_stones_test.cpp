// The spirit table's stones: the clicks that win and the ones that do not, the look-1 shadows, the
// saved looks (also a damaged record), the win that calls up the spirit, and both ends of the
// spirit's dialog.
#include <gtest/gtest.h>

#include <functional>

#include "engine/media.hpp"
#include "game/services/videos.hpp"
#include "livingroom_fixture.hpp"

namespace livingroom_stones_test {
namespace {

using namespace livingroomtest;

struct Stones : Livingroom {
  // From a save with the list, the brew and the photo on the table: the zoom open.
  void open_table(Events more = {}) {
    start(Upto("win_spirittable", std::move(more)));
    open(RmLivingroom::kTableGate, RmLivingroom::kTableZoom);
  }
};

TEST_F(Stones, TheRulesTurnEachStoneThroughItsThreeLooksAndWinAtTwoTwoOneOne) {
  const game::CycleBoard board(RmLivingroom::StoneRules());
  const struct {
    std::vector<int> clicks;
    game::Looks after;
    bool solved;
  } cases[] = {
      {{}, {1, 1, 1, 1}, false},
      {{1, 2}, {2, 2, 1, 1}, true},
      {{2, 1}, {2, 2, 1, 1}, true},
      {{3}, {1, 1, 2, 1}, false},
      {{1, 1}, {3, 1, 1, 1}, false},
      {{1, 1, 1, 1, 2}, {2, 2, 1, 1}, true},
      {{1, 2, 3, 3, 3}, {2, 2, 1, 1}, true},
  };
  for (const auto& c : cases) {
    game::Looks looks = board.start();
    for (int stone : c.clicks) ASSERT_TRUE(board.Turn(looks, stone));
    EXPECT_EQ(looks, c.after);
    EXPECT_EQ(board.Solved(looks), c.solved);
  }
}

TEST_F(Stones, StonesOneAndTwoCompleteTheRitualAndCallUpTheSpirit) {
  open_table();
  EXPECT_EQ(state(), (engine::Json{1, 1, 1, 1}));
  click_stone(1);
  EXPECT_EQ(state(), (engine::Json{2, 1, 1, 1}));
  EXPECT_EQ(tables().hint.at("win_spirittable").use_place, RmLivingroom::Stone(2, 1));
  EXPECT_FALSE(locked());
  ASSERT_TRUE(click(RmLivingroom::Stone(2, 1)));
  EXPECT_TRUE(locked());
  advance(0.4);
  EXPECT_TRUE(done("win_spirittable"));
  EXPECT_FALSE(exists(RmLivingroom::kTableGate));
  advance(1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(locked()) << "the spirit shows up under the winning click's lock";
  advance(2.2);
  EXPECT_TRUE(done("opn_livingroomdlg"));
  advance(0.6);
  EXPECT_FALSE(locked()) << "the spirit's dialog takes the buttons";
  EXPECT_EQ(current_dialog(), RmLivingroom::kTroy);
  EXPECT_EQ(room().dlg_lipsync(), "vid_livingroom_dialog_troy_lipsync1");
}

TEST_F(Stones, AClickTurnsOneStoneUnderALockAndTheHintStaysOnTheFirstWrongStone) {
  open_table();
  ASSERT_TRUE(click(RmLivingroom::Stone(3, 1)));
  EXPECT_TRUE(locked());
  advance(0.2);
  advance(0.3);
  EXPECT_FALSE(locked());
  EXPECT_EQ(state(), (engine::Json{1, 1, 2, 1}));
  EXPECT_EQ(tables().hint.at("win_spirittable").use_place, RmLivingroom::Stone(1, 1));
  EXPECT_TRUE(takes_input(RmLivingroom::Stone(3, 2)));
  EXPECT_FALSE(takes_input(RmLivingroom::Stone(3, 1)));
  EXPECT_EQ(alpha(RmLivingroom::Stone(3, 1) + "_sh"), 0);
  // From look 3 the stone comes back to look 1 with its shadow.
  click_stone(3);
  click_stone(3);
  EXPECT_EQ(state(), (engine::Json{1, 1, 1, 1}));
  EXPECT_EQ(alpha(RmLivingroom::Stone(3, 1)), 1);
  EXPECT_EQ(alpha(RmLivingroom::Stone(3, 1) + "_sh"), 1);
  EXPECT_FALSE(done("win_spirittable"));
}

TEST_F(Stones, TheLooksAreSavedAndRedrawnAfterLeavingAndAfterAChapterLoad) {
  open_table();
  click_stone(1);
  click_stone(1);
  close_zoom();
  EXPECT_EQ(state(), (engine::Json{3, 1, 1, 1}));
  expect_load_equals_live();
  EXPECT_EQ(tables().hint.at("win_spirittable").use_place, RmLivingroom::Stone(1, 1))
      << "a load points the hint at stone 1's first look until the zoom opens";
  open(RmLivingroom::kTableGate, RmLivingroom::kTableZoom);
  EXPECT_TRUE(takes_input(RmLivingroom::Stone(1, 3)));
  EXPECT_EQ(tables().hint.at("win_spirittable").use_place, RmLivingroom::Stone(1, 3));
  click_stone(1);
  click_stone(1);
  click_stone(2);
  EXPECT_TRUE(done("win_spirittable"));
}

TEST_F(Stones, AChapterLoadWithADamagedStoneRecordStartsTheRitualAfresh) {
  const engine::Json bad[] = {engine::Json{2, 2, 1}, engine::Json{0, 1, 1, 1}, engine::Json{4, 1, 1, 1},
                              engine::Json("stones"), engine::Json::object()};
  for (const engine::Json& state_saved : bad) {
    SCOPED_TRACE(state_saved.dump());
    h = std::make_unique<harness::Harness>();
    open_table({{"win_spirittable", {{"done", 0}, {"start", 0}, {"state", state_saved}}}});
    EXPECT_EQ(room().StoneBoard(), (game::Looks{1, 1, 1, 1}));
    EXPECT_EQ(state(), (engine::Json{1, 1, 1, 1}));
    EXPECT_TRUE(takes_input(RmLivingroom::Stone(1, 1)));
    click_stone(1);
    EXPECT_EQ(state(), (engine::Json{2, 1, 1, 1}));
  }
}

TEST_F(Stones, AStoredWinningBoardWinsAsTheZoomOpens) {
  open_table({{"win_spirittable", {{"done", 0}, {"start", 0}, {"state", {2, 2, 1, 1}}}}});
  advance(1.5);
  EXPECT_TRUE(done("win_spirittable"));
  EXPECT_EQ(zoom(), "");
}

// Both ends of the spirit's dialog play the villain's video and switch to the kitchen with the
// scare music; a load after the spirit showed up skips the video and keeps the dialog's end.
TEST_F(Stones, EveryEndOfTheSpiritsDialogPlaysTheVideoAndGoesToTheKitchen) {
  const struct {
    const char* name;
    std::function<void(Stones&)> end;
  } cases[] = {
      {"timer", [](Stones& s) { s.advance(6.8 + 4.6 + 10.6 + 0.2); }},
      {"continue", [](Stones& s) {
         for (int i = 0; i < 3; ++i) {
           ASSERT_TRUE(s.click("obj_character_dialog_continue"));
           s.advance(0.6);
         }
       }},
      {"skip", [](Stones& s) { ASSERT_TRUE(s.click("spr_character_dialog_skip")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(Upto("opn_livingroomdlg", {{"win_spirittable", kDone}}));
    advance(3);
    ASSERT_TRUE(done("opn_livingroomdlg"));
    ASSERT_EQ(current_dialog(), RmLivingroom::kTroy);
    c.end(*this);
    advance(0.2);
    EXPECT_EQ(current_dialog(), "");
    EXPECT_TRUE(E().video().playing(game::Videos::kVideoObject));
    EXPECT_EQ(room_on_screen(), RmLivingroom::kName);
    advance(13);
    EXPECT_EQ(room_on_screen(), RmLivingroom::kKitchen);
    EXPECT_TRUE(sound_plays("assets/levels/common/audio/aud_scare_1_mus"));
    EXPECT_EQ(tables().map_rooms.at(RmLivingroom::kName).blocked, 1);
    EXPECT_EQ(tables().map_rooms.at("rm_kitchen").blocked, 0);
    EXPECT_EQ(h->get("/progress/std/common/currentroom"), RmLivingroom::kKitchen);
  }
}

// A load taken after the spirit showed up, before the video's end, keeps the dialog's end: the
// spirit gone, the kitchen prepared, the five rooms blocked, and no video.
TEST_F(Stones, ALoadAfterTheSpiritsAppearanceRestoresTheEndWithoutTheVideo) {
  start(Upto("opn_kitchenvoc"));
  advance(1);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmLivingroom::kTroy));
  EXPECT_FALSE(E().video().playing(game::Videos::kVideoObject));
  EXPECT_EQ(current_dialog(), "");
  for (const char* blocked : {"rm_neararchive", "rm_reception", "rm_archive", "rm_nearhouse", "rm_livingroom"})
    EXPECT_EQ(tables().map_rooms.at(blocked).blocked, 1) << blocked;
  EXPECT_EQ(tables().map_rooms.at(RmLivingroom::kName).open_tasks, 0);
}

// A save with one part of a spent multi-part item not taken: the spirit's call closes the zooms for
// good and a load hands the part over, but the item is used already, so nothing comes to the bar.
TEST_F(Stones, AHandOverOfAPartOfASpentItemBringsNothing) {
  for (const char* part : {"get_gear1", "get_bird2"}) {
    SCOPED_TRACE(part);
    h = std::make_unique<harness::Harness>();
    start(Upto("opn_kitchenvoc", {{part, kUndone}}));
    advance(3);
    EXPECT_TRUE(done(part));
    EXPECT_FALSE(exists("inv_gear"));
    EXPECT_FALSE(exists("inv_bird"));
  }
}

}  // namespace
}  // namespace livingroom_stones_test
