// The decoration shop's hidden-object scene on the real chapter: entered from the courtyard, its
// twelve items with their picture pieces, the eight pairs dragged onto their lights, the cat and
// the win with the stuffed cat; re-entry and a chapter load, wrong drops, the pair hint, the
// note, and a replay under "secret".
#include <cmath>
#include <string>
#include <vector>

#include "chapter/pair_hint_return.hpp"
#include "decorationshop_fixture.hpp"
#include "game/services/hint_button.hpp"
#include "game/core/saved_state.hpp"

namespace decorationshop_test {
namespace {

using game::HoDecorationshop;
using shoptest::Shop;
using DS = HoDecorationshop;

std::vector<int> AllItems() {
  std::vector<int> v;
  for (int n = 1; n <= DS::kItems; ++n) v.push_back(n);
  return v;
}

TEST_F(Shop, TheShopIsPlayedToItsWinAndHandsTheStuffedCatOver) {
  start();
  ASSERT_TRUE(takes_input(DS::kHostGate)) << "the open shop door leads in";
  enter_shop();
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(stage(), 1);
  EXPECT_EQ(record()["state"], engine::Json(std::vector<int>(12, 0)));
  EXPECT_FALSE(takes_input(DS::Pair(1))) << "the pairs wait for their stage";

  for (int k = 0; k < DS::kItems; ++k) {
    const std::string item = DS::kListOrder[k];
    SCOPED_TRACE(item);
    find(item);
    const int n = DS::FindItemIndex(item);
    EXPECT_EQ(record()["state"][n - 1], 1);
    EXPECT_FALSE(exists(DS::Item(item)));
    if (item != "rabbit") {
      EXPECT_FALSE(exists(DS::Item(item) + "_shadow"));
    }
    // The piece has landed in the picture, upright.
    EXPECT_EQ(E().scene().parent_of(DS::PieceName(n)), DS::kPieces);
    EXPECT_NEAR(num(DS::PieceName(n), "x"), DS::kPiecePos[n - 1].end.x, 1e-6);
    EXPECT_NEAR(num(DS::PieceName(n), "angle"), 0, 1e-6);
  }
  h->advance(2);
  ASSERT_EQ(stage(), 2);
  EXPECT_NEAR(num(DS::kStage2, "alpha"), 1, 1e-6);
  EXPECT_EQ(task_countdown(), 8);
  ASSERT_TRUE(tables().double_hint.contains("decorationshop"));
  EXPECT_EQ(tables().double_hint["decorationshop"].size(), 8u);

  for (int n = 1; n <= DS::kPairs; ++n) {
    SCOPED_TRACE(n);
    set_pair(n);
    EXPECT_EQ(record()["complete"][n - 1], 1);
    EXPECT_NEAR(num(DS::Pair(n), "x"), DS::kPairSet[n - 1].x, 1e-6);
    EXPECT_NEAR(num(DS::Pair(n), "y"), DS::kPairSet[n - 1].y, 1e-6);
    EXPECT_FALSE(input_flag(DS::Pair(n)));
    EXPECT_FALSE(input_flag(DS::Light(n)));
  }
  h->advance(2);
  ASSERT_EQ(stage(), 3);
  EXPECT_FALSE(tables().double_hint.contains("decorationshop")) << "the pair hint ends with its stage";
  EXPECT_NEAR(num(DS::kDoors1, "alpha"), 0, 1e-6);
  EXPECT_NEAR(num(DS::kDoors2, "alpha"), 1, 1e-6);
  EXPECT_EQ(note(), DS::kNote) << "the story shows the note";
  ASSERT_TRUE(h->click(DS::kNote));
  h->advance(0.5);
  EXPECT_EQ(note(), "");
  EXPECT_TRUE(takes_input(DS::kNoteSmall)) << "the small note opens it again";

  h->vy_global().erase("playedhops");
  ASSERT_TRUE(takes_input(DS::kCat));
  ASSERT_TRUE(h->click(DS::kCat));
  h->advance(2.5);
  EXPECT_FALSE(exists(DS::kCatShadow));
  EXPECT_EQ(stage(), 4);
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(record()["state"], engine::Json(std::vector<int>(12, 1)));
  EXPECT_EQ(record()["complete"], engine::Json(std::vector<int>(8, 1)));
  EXPECT_EQ(h->vy_global()["playedhops"]["win_decorationshop"], 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_decorationshop"], 1);
  EXPECT_EQ(h->vy_global()["progress"]["std"]["common"]["currentroom"], "rm_courtyard");
  close_win_dialog();
  EXPECT_TRUE(done("win_decorationshop"));
  EXPECT_EQ(room_on_screen(), "rm_courtyard");
  EXPECT_TRUE(has(DS::kReward));
  EXPECT_FALSE(exists(DS::kHostGate));
  // A chapter load keeps the stuffed cat and the gate gone.
  reload();
  EXPECT_TRUE(has(DS::kReward));
  EXPECT_FALSE(exists(DS::kHostGate));
}

// Leaving in the story starts the background music shuffle, except when the won shop is left.
TEST_F(Shop, LeavingTheWonShopStartsNoBackgroundMusic) {
  auto background_plays = [this] {
    for (const auto& s : E().sound().playing())
      if (s.path.find("aud_mus_env_") != std::string::npos) return true;
    return false;
  };
  start(Shop::Record(3, AllItems(), {1, 2, 3, 4, 5, 6, 7, 8}));
  enter_shop();
  ASSERT_TRUE(sound_plays(game::HoSceneFrame::kMusic));
  leave_shop();
  EXPECT_TRUE(background_plays()) << "left unfinished";
  enter_shop();
  ASSERT_TRUE(h->click(DS::kCat));
  h->advance(2.5);
  close_win_dialog();
  ASSERT_EQ(room_on_screen(), "rm_courtyard");
  h->advance(2.5);  // the scene music's fade-out
  EXPECT_FALSE(sound_plays(game::HoSceneFrame::kMusic));
  EXPECT_FALSE(background_plays()) << "left won";
}

// The pieces fly for 0.003 s a unit, within 0.1 s and 0.4 s: only the bell's piece is close
// enough to land sooner.
TEST_F(Shop, EveryPieceFliesInItsTimeAndPieceEightTurnsUpright) {
  for (int n = 1; n <= DS::kItems; ++n) {
    const auto& p = DS::kPiecePos[n - 1];
    EXPECT_NEAR(DS::FlightSeconds(p.start, p.end), n == 4 ? 0.379 : 0.4, 5e-4) << n;
  }
  EXPECT_DOUBLE_EQ(DS::FlightSeconds({0, 0}, {10, 0}), 0.1);

  start();
  enter_shop();
  // The rabbit (piece 8) is within the first seven of the list.
  const std::string piece = DS::PieceName(8);
  EXPECT_NEAR(num(piece, "angle"), 1.95, 1e-6);
  ASSERT_TRUE(h->click(DS::Item("rabbit")));
  h->advance(0.2);
  EXPECT_EQ(E().scene().parent_of(piece), DS::kFly);
  EXPECT_GT(num(piece, "angle"), 0.5);
  EXPECT_LT(num(piece, "angle"), 1.5);
  h->advance(0.25);
  EXPECT_EQ(E().scene().parent_of(piece), DS::kPieces);
  EXPECT_NEAR(num(piece, "angle"), 0, 1e-6);
  EXPECT_NEAR(num(piece, "x"), 721, 1e-6);
  // The bell's piece moves at the pace of a 0.379 s flight.
  const double t0 = E().clock().now();
  ASSERT_TRUE(h->click(DS::Item("bell")));
  h->advance(0.2);
  const double part = (E().clock().now() - t0) / 0.379;
  EXPECT_NEAR(num(DS::PieceName(4), "x"), 633 + (709 - 633) * part, 0.5);
  EXPECT_EQ(E().scene().parent_of(DS::PieceName(4)), DS::kFly);
  h->advance(0.25);
  EXPECT_EQ(E().scene().parent_of(DS::PieceName(4)), DS::kPieces);
}

TEST_F(Shop, ReentryAndAChapterLoadRestoreTheSceneFromItsRecord) {
  start();
  enter_shop();
  for (const char* item : {"mirror", "toy", "bell"}) find(item);
  leave_shop();
  enter_shop();
  // Nine items are listed; the first seven unfound of the list order take clicks.
  for (const char* item : {"bow", "scissors", "rabbit", "bracelet", "broom", "kettle", "candlestick"})
    EXPECT_TRUE(takes_input(DS::Item(item))) << item;
  for (const char* item : {"vase", "hat"}) EXPECT_FALSE(takes_input(DS::Item(item))) << item;
  // Found pieces stand in the picture, the others where they lay; piece 8 still turned.
  for (int n : {1, 2, 4}) EXPECT_NEAR(num(DS::PieceName(n), "y"), DS::kPiecePos[n - 1].end.y, 1e-6) << n;
  EXPECT_NEAR(num(DS::PieceName(8), "x"), 438, 1e-6);
  EXPECT_NEAR(num(DS::PieceName(8), "angle"), 1.95, 1e-6);
  find("bow");
  EXPECT_TRUE(takes_input(DS::Item("vase"))) << "the next in the list is admitted";

  // The save names the scene as the current room: the chapter load enters it again.
  reload();
  ASSERT_EQ(room_on_screen(), DS::kName);
  EXPECT_EQ(stage(), 1);
  for (const char* gone : {"spr_decorationshop_mirror", "spr_decorationshop_mirror_shadow", "spr_decorationshop_bow"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_NEAR(num(DS::PieceName(6), "x"), 667, 1e-6);
  EXPECT_NEAR(num(DS::PieceName(6), "angle"), 0, 1e-6);
  EXPECT_TRUE(takes_input(DS::Item("vase")));
  EXPECT_FALSE(takes_input(DS::Item("hat")));
}

TEST_F(Shop, EnteringAtStageTwoSetsThePlacedPairsAndCountsTheRest) {
  start(Shop::Record(2, AllItems(), {2, 5}));
  enter_shop();
  for (int n = 1; n <= DS::kPairs; ++n) {
    SCOPED_TRACE(n);
    const bool set = n == 2 || n == 5;
    const engine::Point want = set ? DS::kPairSet[n - 1] : DS::kPairStart[n - 1];
    EXPECT_NEAR(num(DS::Pair(n), "x"), want.x, 1e-6);
    EXPECT_NEAR(num(DS::Pair(n), "y"), want.y, 1e-6);
    EXPECT_EQ(takes_input(DS::Pair(n)), !set);
    EXPECT_EQ(takes_input(DS::Light(n)), !set);
  }
  EXPECT_EQ(task_countdown(), 6);
  EXPECT_TRUE(tables().double_hint.contains("decorationshop"));
  // The remaining six complete the stage.
  for (int n : {1, 3, 4, 6, 7, 8}) set_pair(n);
  h->advance(2);
  EXPECT_EQ(stage(), 3);
}

// Unset pairs take drags only while their stage runs: before it they are out of reach, after
// it the doors have changed.
TEST_F(Shop, UnsetPairsTakeInputOnlyInTheirStage) {
  struct Case {
    int stage;
    bool pairs_input;
  };
  for (const Case c : {Case{1, false}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.stage);
    h = std::make_unique<harness::Harness>();
    start(Shop::Record(c.stage, c.stage > 1 ? AllItems() : std::vector<int>{}, {}));
    enter_shop();
    for (int n = 1; n <= DS::kPairs; ++n) {
      EXPECT_EQ(input_flag(DS::Pair(n)), c.pairs_input) << n;
      EXPECT_EQ(input_flag(DS::Light(n)), c.pairs_input) << n;
    }
    EXPECT_EQ(takes_input(DS::kNoteSmall), c.stage == 3);
    EXPECT_NEAR(num(DS::kDoors2, "alpha"), c.stage == 3 ? 1 : 0, 1e-6);
    EXPECT_EQ(note(), "") << "the note is not shown again on entry";
  }
}

TEST_F(Shop, AWrongDropRecordsNothing) {
  start(Shop::Record(2, AllItems(), {}));
  enter_shop();
  const engine::Json found_before = record()["found"];
  // Pair 3 onto pair 4's light, and pair 3 onto nothing.
  for (const std::string& target : {DS::Light(4), DS::Pair(1)}) {
    SCOPED_TRACE(target);
    E().sound().stop_all();
    ASSERT_TRUE(h->drag(DS::Pair(3), target));
    h->advance(0.5);
    EXPECT_TRUE(sound_plays(game::Texts::kWrongApplySound));
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_EQ(record()["complete"][2], 0);
    EXPECT_EQ(record()["found"], found_before);
    EXPECT_EQ(task_countdown(), 8);
    EXPECT_TRUE(input_flag(DS::Pair(3))) << "a wrongly dropped pair can be taken again";
  }
  // The next entry puts it back at its start point.
  leave_shop();
  enter_shop();
  EXPECT_NEAR(num(DS::Pair(3), "x"), DS::kPairStart[2].x, 1e-6);
  EXPECT_NEAR(num(DS::Pair(3), "y"), DS::kPairStart[2].y, 1e-6);
}

// A damaged list in the saved record draws as nothing done and starts over at the next step.
TEST_F(Shop, ADamagedRecordListStartsOverWithoutLosingTheStep) {
  engine::Json rec = Shop::Record(2, AllItems(), {});
  rec["complete"] = "broken";
  rec["state"] = engine::Json::array({1, 1});
  start(rec);
  enter_shop();
  EXPECT_TRUE(takes_input(DS::Pair(1)));
  EXPECT_NEAR(num(DS::PieceName(1), "x"), DS::kPiecePos[0].end.x, 1e-6) << "what the list still holds is drawn";
  EXPECT_NEAR(num(DS::PieceName(3), "x"), DS::kPiecePos[2].start.x, 1e-6);
  set_pair(1);
  EXPECT_EQ(record()["complete"], engine::Json::array({1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(task_countdown(), 7);
}

// The light follows the pair taken last, also after its drop; the other lights stay dark.
TEST_F(Shop, TheLightFollowsThePairTakenLast) {
  start(Shop::Record(2, AllItems(), {}));
  enter_shop();
  EXPECT_EQ(shop().drag_item(), 0);
  ASSERT_TRUE(h->drag(DS::Pair(3), DS::Light(4)));
  h->advance(0.5);
  EXPECT_EQ(shop().drag_item(), 3);
  struct Case {
    int pair, inout;
    double light3, light4;
  };
  for (const Case c : {Case{3, 1, 1, 0}, Case{4, 1, 1, 0}, Case{3, 0, 0, 0}}) {
    E().modules().call(DS::kName, "LightAnim", {c.pair, c.inout});
    h->advance(0.4);
    EXPECT_NEAR(num(DS::Light(3), "alpha"), c.light3, 1e-6) << c.pair << " " << c.inout;
    EXPECT_NEAR(num(DS::Light(4), "alpha"), c.light4, 1e-6) << c.pair << " " << c.inout;
  }
  // A fade that starts half-way takes half the time.
  E().modules().call(DS::kName, "LightAnim", {3, 1});
  h->advance(0.15);
  const double half = num(DS::Light(3), "alpha");
  E().modules().call(DS::kName, "LightAnim", {3, 0});
  h->advance(half * 0.3 + 0.01);
  EXPECT_NEAR(num(DS::Light(3), "alpha"), 0, 1e-6);
}

// With one pair left the pair hint always names it, whatever pair it starts from.
TEST_F(Shop, ThePairHintFindsTheOnePairLeft) {
  start(Shop::Record(2, AllItems(), {1, 2, 3, 4, 5, 6, 8}));
  enter_shop();
  auto& hints = services().hint_button();
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    hints.HoDoubleHintShow();
    h->advance(1.05);
    const engine::Point comet = E().scene().field_position("fx_hint_place_ho_decorationshop");
    const engine::Point second = E().scene().field_position("fx_hint_place_ho_decorationshop_double_hint");
    EXPECT_NEAR(comet.x, DS::kPairStart[6].x, 1) << "the first comet lands on pair 7";
    EXPECT_NEAR(second.x, DS::kPairSet[6].x, 1) << "the second on its light";
    EXPECT_NEAR(second.y, DS::kPairSet[6].y, 1);
    h->advance(3);
  }
  set_pair(7);
  h->advance(2);
  EXPECT_EQ(stage(), 3);
}

// Left by its exit the moment the last pair is set (the stage moved on, its turn not played), the
// shop shows the cat's stage on the return, and the hint points at the cat, as after a chapter load.
TEST_F(Shop, AReturnAfterTheLastPairHintsTheCat) {
  chaptertest::ExpectPairHintOnReturn(
      *this, {.scene = DS::kName,
              .target = DS::kCat,
              .start =
                  [this] {
                    start(Shop::Record(2, AllItems(), {1, 2, 3, 4, 5, 6, 7}));
                    enter_shop();
                  },
              .last = [this] { ASSERT_TRUE(h->drag(DS::Pair(8), DS::Light(8))); },
              .over = [this] { return stage() == DS::kCatStage; },
              .leave = [this] { leave_shop(); },
              .enter = [this] { enter_shop(); }});
}

TEST_F(Shop, LeavingWithTheNoteOpenClosesItAtOnce) {
  start(Shop::Record(2, AllItems(), {1, 2, 3, 4, 5, 6, 7}));
  enter_shop();
  set_pair(8);
  h->advance(1.5);
  ASSERT_EQ(stage(), 3);
  ASSERT_EQ(note(), DS::kNote);
  ctx().cmn.GotoRoom("rm_courtyard");
  h->advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_courtyard");
  EXPECT_EQ(note(), "");
  EXPECT_NEAR(num(DS::kNote, "alpha"), 0, 1e-6);
}

// A replay under "secret" starts from the start look, shows no note and leaves the story alone.
TEST_F(Shop, AReplayLeavesTheStoryAloneAndStartsFromTheStartLook) {
  start();
  enter_shop();
  for (const char* item : {"mirror", "toy", "rabbit"}) find(item);
  leave_shop();
  auto& g = h->vy_global();
  const engine::Json story_before = g["progress"]["std"];
  const engine::Json played_before = g.value("playedhops", engine::Json());
  const engine::Json nohint_before = g.value("nohintho", engine::Json());
  const engine::Json achiev_before = g.value("achiev", engine::Json());
  const auto items_before = ui().inventory().InventoryItems();

  g["progress"]["secret"]["win_decorationshop"] = {{"done", 0}, {"start", 0}};
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ctx().prg.current = "secret";
    g["currentprogress"] = "secret";
    ctx().cmn.GotoRoom(DS::kName);
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), DS::kName);
    EXPECT_EQ(stage("secret"), 1);
    EXPECT_EQ(record("secret")["state"], engine::Json(std::vector<int>(12, 0)));
    EXPECT_EQ(record("secret")["complete"], engine::Json(std::vector<int>(8, 0)));
    for (const char* o : {"spr_decorationshop_mirror", "obj_decorationshop_mirror_2", "spr_decorationshop_mirror_shadow",
                          "spr_decorationshop_rabbit", "itm_decorationshop_mirror", "spr_decorationshop_cat",
                          "spr_decorationshop_cat_shadow", "obj_decorationshop_pair1"})
      EXPECT_TRUE(exists(o)) << o << " is back";
    EXPECT_TRUE(takes_input("spr_decorationshop_mirror"));
    EXPECT_NEAR(num(DS::PieceName(8), "angle"), 1.95, 1e-6);
    EXPECT_NE(E().scene().parent_of(DS::PieceName(1)), DS::kPieces);
    EXPECT_FALSE(tables().double_hint.contains("decorationshop"));
    const engine::Handler* up = E().scene().handler(E().scene().find(DS::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()");

    find_all_items();
    ASSERT_EQ(stage("secret"), 2);
    for (int n = 1; n <= DS::kPairs; ++n) set_pair(n);
    h->advance(2);
    ASSERT_EQ(stage("secret"), 3);
    EXPECT_EQ(note(), "") << "a replay shows no note";
    EXPECT_FALSE(takes_input(DS::kNoteSmall));
    ASSERT_TRUE(h->click(DS::kCat));
    h->advance(2.5);
    EXPECT_EQ(record("secret")["done"], 1);
    EXPECT_FALSE(takes_input(DS::kGate)) << "the way out is the result window";
    EXPECT_FALSE(has(DS::kReward));

    E().modules().call("int_dialog_secretroom", "HideAnim");
    h->advance(0.7);  // the window pops out before its way back
    ctx().cmn.GotoRoom("rm_courtyard");
    h->advance(1.5);
    g["progress"]["secret"]["win_decorationshop"]["done"] = 0;
    g["progress"]["secret"]["win_decorationshop"]["start"] = 0;
    g["progress"]["secret"]["win_decorationshop"]["found"] = engine::Json::array();
  }
  EXPECT_EQ(g["progress"]["std"], story_before);
  EXPECT_EQ(g.value("playedhops", engine::Json()), played_before);
  EXPECT_EQ(g.value("nohintho", engine::Json()), nohint_before);
  EXPECT_EQ(g.value("achiev", engine::Json()), achiev_before);
  EXPECT_EQ(ui().inventory().InventoryItems(), items_before);
  EXPECT_TRUE(exists(DS::kHostGate));
}

// A quit between the cat's find and the win dialog (the stage past the last, the win not marked):
// the next entry after a restart shows the win dialog, whose close hands the stuffed cat over.
TEST_F(Shop, AQuitBetweenTheLastFindAndTheWinDialogWinsAtTheNextEntry) {
  start(Shop::Record(3, AllItems(), {1, 2, 3, 4, 5, 6, 7, 8}));
  enter_shop();
  ASSERT_TRUE(h->click(DS::kCat));
  for (int i = 0; i < 60 && stage() <= DS::kCatStage; ++i) h->advance(0.05);
  ASSERT_EQ(stage(), DS::kCatStage + 1);
  ASSERT_NE(record()["done"], 1);
  const engine::Json saved = h->vy_global();
  restart_with_saved(saved);
  enter_chapter();
  h->advance(1);
  ASSERT_EQ(room_on_screen(), DS::kName);
  EXPECT_TRUE(done("win_decorationshop")) << "the win runs on entry";
  close_win_dialog();
  EXPECT_EQ(room_on_screen(), "rm_courtyard");
  EXPECT_TRUE(has(DS::kReward));
  EXPECT_FALSE(exists(DS::kHostGate));
}

}  // namespace
}  // namespace decorationshop_test
