// The belongings at the town ruins: the rows' colours by screen, the note opened from the small
// note and closed by its last find, the pencil case unmarking the toothbrush (and the hint leading
// to it), the finds' flights, the win with the axe, re-entry, a chapter load mid-scene equal to
// live play, and a damaged state rebuilt from the finds.
#include "belongings_fixture.hpp"

namespace belongings_test {
namespace {

using belongingstest::Belongings;
using game::HoBelongings;

TEST_F(Belongings, TheSceneIsPlayedToItsWinAndHandsTheAxeOver) {
  start();
  enter();
  EXPECT_EQ(h->get("/currentprogress"), "ext");
  EXPECT_EQ(countdown(), 12);
  EXPECT_EQ(record()["stage"], engine::Json({{"current", 1}, {"last", 1}}));
  EXPECT_EQ(record()["state"], engine::Json::parse("[[0,0],[0,0,0,0,0,0,0,0,0,0,0,0,0]]"));
  EXPECT_EQ(record()["unmark"]["toothbrush"]["done"], 0);
  // The main screen: the note's rows and the shut toothbrush's light blue, the others white.
  for (int row : {2, 4, 10}) EXPECT_EQ(row_colour(row), blue()) << row;
  for (int row : {1, 3, 5, 6, 7, 8, 9, 11, 12}) EXPECT_EQ(row_colour(row), white()) << row;
  EXPECT_FALSE(input_flag(HoBelongings::Area("toothbrush")));
  // The note's words hang on the small note, which lies over them.
  EXPECT_EQ(parent(HoBelongings::Area("moon")), HoBelongings::kSmallNoteHolder);
  EXPECT_TRUE(input_flag(HoBelongings::Area("moon")));
  EXPECT_FALSE(E().input().click(HoBelongings::Area("moon")));

  // A main word flies from 171 units right of where it lay; its caption stands where it lay.
  const double tape_x = num("spr_belongings_tape", "x");
  ASSERT_TRUE(h->click(HoBelongings::Area("tape")));
  EXPECT_EQ(num("spr_belongings_tape", "x"), tape_x + 171);
  EXPECT_FALSE(exists("spr_belongings_tape_shadow"));
  h->advance(1.2);
  EXPECT_EQ(record()["found"][0], engine::Json({{"task", "tape"}, {"object", "spr_belongings_tape"}}));

  // The note: its rows white, the main screen's unfound rows blue; its last find closes it.
  open_note();
  EXPECT_TRUE(h->log_has("bbt_obj_belongings_note_1"));
  EXPECT_EQ(num(HoBelongings::kNote, "alpha"), 1);
  for (int row : {2, 4}) EXPECT_EQ(row_colour(row), white()) << row;
  for (int row : {3, 5, 12}) EXPECT_EQ(row_colour(row), blue()) << row;
  EXPECT_FALSE(input_flag(HoBelongings::Area("compass")));
  const double moon_x = num("spr_belongings_moon", "x");
  ASSERT_TRUE(h->click(HoBelongings::Area("moon")));
  EXPECT_EQ(num("spr_belongings_moon", "x"), moon_x) << "the note's words are not moved";
  h->advance(1.2);
  // Closed by hand and opened again.
  ASSERT_TRUE(h->click(HoBelongings::kNote));
  h->advance(0.5);
  EXPECT_EQ(scene().current_screen(), HoBelongings::kMainScreen);
  EXPECT_EQ(row_colour(4), blue());
  EXPECT_EQ(row_colour(3), white());
  open_note();
  find("leaf", 0.5);
  EXPECT_EQ(scene().current_screen(), HoBelongings::kMainScreen);
  EXPECT_EQ(num(HoBelongings::kNote, "alpha"), 0);
  EXPECT_FALSE(takes_input(HoBelongings::kSmallNote));

  for (const char* w : {"compass", "lamp", "binoculars", "hat", "axe", "thermos", "mittens", "rainbow"}) find(w);
  EXPECT_EQ(countdown(), 1);
  // Only the shut toothbrush is left: the hint points at the pencil case.
  E().modules().call("common_impl", "ButtonHint_Click", {true});
  EXPECT_TRUE(ring_at(HoBelongings::kPencilCaseArea));
  h->advance(4);
  ASSERT_TRUE(h->click(HoBelongings::kPencilCaseArea));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays("assets/levels/level4/audio/sfx/aud_ho_belongings_pencilcase"));
  h->advance(1.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done(HoBelongings::kPencilCase));
  EXPECT_FALSE(exists(HoBelongings::kPencilCaseArea));
  EXPECT_EQ(frame(HoBelongings::kPencilCaseAnim), 400);
  EXPECT_EQ(record()["unmark"]["toothbrush"]["done"], 1);
  EXPECT_EQ(row_colour(10), white());
  // The toothbrush's picture is moved by (1078, 428) before it flies; its caption stays.
  const double tx = num("spr_belongings_toothbrush", "x"), ty = num("spr_belongings_toothbrush", "y");
  ASSERT_TRUE(h->click(HoBelongings::Area("toothbrush")));
  EXPECT_EQ(num("spr_belongings_toothbrush", "x"), tx + 1078);
  EXPECT_EQ(num("spr_belongings_toothbrush", "y"), ty + 428);
  EXPECT_EQ(num("obj_belongings_toothbrush_name", "x"), tx);
  h->advance(2.5);

  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(record()["state"], engine::Json::parse("[[1,1],[1,1,1,1,1,1,1,1,1,1,0,0,0]]"));
  EXPECT_EQ(h->vy_global()["playedhops"]["win_belongings"], 1);
  EXPECT_EQ(h->get("/progress/ext/common/currentroom"), HoBelongings::kParent);
  ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
  h->advance(1.5);
  EXPECT_TRUE(done("win_belongings"));
  EXPECT_EQ(room_on_screen(), HoBelongings::kParent);
  EXPECT_TRUE(has("inv_axe"));
  reload();
  EXPECT_TRUE(has("inv_axe"));
}

TEST_F(Belongings, ReentryKeepsTheOpenNoteAndAChapterLoadEqualsLivePlay) {
  start();
  enter();
  find("tape");
  find("axe");
  open_case();
  open_note();
  find("moon");
  leave();
  EXPECT_EQ(room_on_screen(), HoBelongings::kParent);
  enter();
  EXPECT_EQ(scene().current_screen(), HoBelongings::kNoteScreen) << "the note left open shows again";
  ASSERT_TRUE(h->click(HoBelongings::kNote));
  h->advance(0.5);
  auto live = look_of(HoBelongings::kParent, {HoBelongings::kName});
  // The achievements' timers run on their own.
  std::erase_if(live.objects, [](const auto& o) { return o.first.rfind("tmr_", 0) == 0; });
  const engine::Json colours = {row_colour(1), row_colour(2), row_colour(4), row_colour(10), row_colour(12)};
  const int left = countdown();
  EXPECT_EQ(left, 9);
  leave();

  restart_with_saved(saved_in(HoBelongings::kParent));
  enter_chapter();
  advance(0.5);
  enter();
  EXPECT_EQ(scene().current_screen(), HoBelongings::kMainScreen);
  auto loaded = look_of(HoBelongings::kParent, {HoBelongings::kName});
  std::erase_if(loaded.objects, [](const auto& o) { return o.first.rfind("tmr_", 0) == 0; });
  ExpectSameLook(live, loaded);
  EXPECT_EQ(engine::Json({row_colour(1), row_colour(2), row_colour(4), row_colour(10), row_colour(12)}), colours);
  EXPECT_EQ(countdown(), left);
  for (const char* gone : {"spr_belongings_tape", "spr_belongings_tape_shadow", "spr_belongings_axe_shadow",
                           "spr_belongings_moon", HoBelongings::kPencilCaseArea})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_EQ(frame(HoBelongings::kPencilCaseAnim), 400);
  EXPECT_TRUE(input_flag(HoBelongings::Area("toothbrush")));
  // The rest of the scene plays on from the load.
  find("toothbrush");
  open_note();
  find("leaf");
  for (const char* w : {"compass", "lamp", "binoculars", "hat", "thermos", "mittens", "rainbow"}) find(w, 1.2);
  h->advance(1.5);
  EXPECT_EQ(record()["done"], 1);
}

// A damaged saved state is rebuilt from the finds the record lists.
TEST_F(Belongings, ADamagedStateIsRebuiltFromTheFinds) {
  engine::Json rec = {{"done", 0}, {"start", 1}, {"stage", {{"current", 1}, {"last", 1}}},
                      {"unmark", {{"toothbrush", {{"done", 0}}}}},
                      {"found", {{{"task", "leaf"}, {"object", "spr_belongings_leaf"}},
                                 {{"task", "hat"}, {"object", "spr_belongings_hat"}}}}};
  for (const engine::Json& bad : {engine::Json("x"), engine::Json::parse("[[0,0],[0,0]]"),
                                  engine::Json::parse("[[0,2],[0,0,0,0,0,0,0,0,0,0,0,0,0]]")}) {
    SCOPED_TRACE(bad.dump());
    rec["state"] = bad;
    h = std::make_unique<harness::Harness>();
    start({{"win_belongings", rec}});
    enter();
    EXPECT_EQ(record()["state"], engine::Json::parse("[[0,1],[0,0,0,0,1,0,0,0,0,0,0,0,0]]"));
    EXPECT_EQ(countdown(), 10);
    find("tape");
    EXPECT_EQ(record()["state"][1][0], 1);
  }
}

}  // namespace
}  // namespace belongings_test
