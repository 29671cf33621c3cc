// The pictures of the study's collection: twelve fragments dragged onto their outlines (a drop on
// another outline refused), each sliding to its exact place; fragment 12 turned straight, 1 and 8
// changing picture, the shadows of 9 and 11 at their places; the first picture sliding up for the
// candles; the win with the candles; a chapter load mid-stage equal to live play; the replay under
// "secret" from the extras room.
#include <string>
#include <vector>

#include "chapter4_fixture.hpp"
#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/texts.hpp"
#include "game/widgets/int_map.hpp"
#include "game/content/chapter4/ho_inpictures/ho_inpictures.hpp"
#include "menu/extras_fixture.hpp"

namespace inpictures_test {
namespace {

using engine::Json;
using game::HoInpictures;

struct Inpictures : level4test::Chapter4 {
  void start() {
    continue_in(Upto("win_inpictures"), HoInpictures::kParent);
    enter();
  }
  void enter() {
    Chapter4::enter(HoInpictures::kName);
    ASSERT_EQ(room_on_screen(), HoInpictures::kName);
  }
  void leave() {
    wait_notices();
    ASSERT_TRUE(click(HoInpictures::kGate));
    advance(1.5);
  }
  Json& record() { return h->vy_global()["progress"]["ext"]["win_inpictures"]; }
  bool input_flag(const std::string& o) { return exists(o) && E().scene().get_prop(o, "input") == true; }
  double num(const std::string& o, const char* p) {
    const engine::Json v = E().scene().get_prop(o, p);
    if (!v.is_number()) ADD_FAILURE() << o << " has no number " << p;
    return v.is_number() ? v.get<double>() : -1e9;
  }
  int countdown() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown; }
  void place(int n, double wait = 1.2) {
    wait_notices();
    ASSERT_TRUE(drag(HoInpictures::Piece(n), HoInpictures::Outline(n))) << n;
    advance(wait);
  }
};

TEST_F(Inpictures, TheFragmentsAndTheCandlesArePlayedToTheWin) {
  start();
  EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 2}}));
  EXPECT_EQ(record()["state"], Json(std::vector<int>(12, 0)));
  EXPECT_EQ(countdown(), 12);
  EXPECT_EQ(num(HoInpictures::Piece(12), "angle"), HoInpictures::kTurned);
  EXPECT_FALSE(input_flag(HoInpictures::kCandles));
  EXPECT_FALSE(E().input().click(HoInpictures::kCandles));
  // Fragment 5 on fragment 6's outline is refused and can be taken again.
  wait_notices();
  ASSERT_TRUE(drag(HoInpictures::Piece(5), HoInpictures::Outline(6)));
  EXPECT_TRUE(sound_plays(game::Texts::kWrongApplySound));
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  advance(0.5);
  dismiss_text();
  EXPECT_EQ(record()["state"][4], 0);
  EXPECT_TRUE(input_flag(HoInpictures::Piece(5)));
  EXPECT_EQ(E().scene().parent_of(HoInpictures::Piece(5)), HoInpictures::kName);
  // Each placed fragment ends at its exact place, without input, its outline dead.
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(n);
    place(n);
    EXPECT_EQ(num(HoInpictures::Piece(n), "x"), HoInpictures::kPlaces[n - 1].target.x);
    EXPECT_EQ(num(HoInpictures::Piece(n), "y"), HoInpictures::kPlaces[n - 1].target.y);
    EXPECT_FALSE(input_flag(HoInpictures::Piece(n)));
    EXPECT_FALSE(input_flag(HoInpictures::Outline(n)));
    EXPECT_EQ(record()["state"][n - 1], 1);
  }
  EXPECT_EQ(alpha(HoInpictures::Piece(1)), 0);
  EXPECT_EQ(alpha(HoInpictures::Placed(1)), 1);
  EXPECT_EQ(alpha(HoInpictures::Placed(8)), 1);
  EXPECT_EQ(num(HoInpictures::Shadow(9), "x"), 77);
  EXPECT_EQ(num(HoInpictures::Shadow(9), "y"), 591);
  EXPECT_EQ(num(HoInpictures::Shadow(11), "x"), 864);
  EXPECT_EQ(num(HoInpictures::Shadow(11), "y"), 62);
  EXPECT_EQ(countdown(), 1);
  // The hint shows the last fragment and its outline.
  ASSERT_TRUE(tables().double_hint.count("inpictures"));
  // Fragment 12's outline lies under the map button: a drop let go over the button is no click
  // on it.
  wait_notices();
  const engine::Point from = E().scene().field_position(HoInpictures::Piece(12));
  const engine::Point button = E().scene().field_position("obj_int_button_map");
  ASSERT_TRUE(h->run("press " + std::to_string(from.x) + " " + std::to_string(from.y)).ok());
  for (double t : {0.1, 0.5, 1.0})
    ASSERT_TRUE(h->run("move " + std::to_string(from.x + (button.x - from.x) * t) + " " +
                       std::to_string(from.y + (button.y - from.y) * t)).ok());
  ASSERT_TRUE(h->run("release " + std::to_string(button.x) + " " + std::to_string(button.y)).ok());
  advance(0.3);
  EXPECT_EQ(num(HoInpictures::Piece(12), "angle"), 0);
  EXPECT_FALSE(E().modules().get<game::IntMap>(game::IntMap::kObject)->open());
  // The stage turn: the first picture slides up under the lock, the candles take clicks.
  advance(1);
  EXPECT_TRUE(locked() || num(HoInpictures::kPicture1, "y") == HoInpictures::kPictureUp);
  advance(2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(num(HoInpictures::kPicture1, "y"), HoInpictures::kPictureUp);
  EXPECT_EQ(E().scene().parent_of(HoInpictures::Piece(3)), HoInpictures::kPicture1);
  EXPECT_EQ(record()["stage"]["current"], 2);
  EXPECT_FALSE(tables().double_hint.count("inpictures"));
  EXPECT_TRUE(input_flag(HoInpictures::kCandles));
  wait_notices();
  ASSERT_TRUE(click(HoInpictures::kCandles));
  advance(2.5);
  EXPECT_FALSE(exists(HoInpictures::kCandlesShadow));
  EXPECT_EQ(record()["done"], 1);
  ASSERT_TRUE(click("obj_int_dialog_ho_get"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), HoInpictures::kParent);
  EXPECT_TRUE(has("inv_candles"));
  reload();
  EXPECT_TRUE(has("inv_candles"));
}

TEST_F(Inpictures, AChapterLoadMidStageEqualsLivePlay) {
  start();
  for (int n : {1, 9, 12}) place(n);
  leave();
  enter();
  auto live = look_of(HoInpictures::kParent, {HoInpictures::kName});
  // The achievements' timers run on their own.
  std::erase_if(live.objects, [](const auto& o) { return o.first.rfind("tmr_", 0) == 0; });
  leave();
  restart_with_saved(saved_in(HoInpictures::kParent));
  enter_chapter();
  advance(0.5);
  enter();
  auto loaded = look_of(HoInpictures::kParent, {HoInpictures::kName});
  std::erase_if(loaded.objects, [](const auto& o) { return o.first.rfind("tmr_", 0) == 0; });
  ExpectSameLook(live, loaded);
  EXPECT_EQ(countdown(), 9);
  for (int n : {1, 9, 12}) EXPECT_FALSE(exists(HoInpictures::Marker(n))) << n;
  EXPECT_EQ(num(HoInpictures::Piece(12), "angle"), 0);
  for (int n : {2, 3, 4, 5, 6, 7, 8, 10, 11}) place(n);
  advance(3);
  EXPECT_EQ(record()["stage"]["current"], 2);
  // A load in stage 2: the picture up, fragments 3 and 4 on it, the candles clickable.
  leave();
  restart_with_saved(saved_in(HoInpictures::kParent));
  enter_chapter();
  advance(0.5);
  enter();
  EXPECT_EQ(num(HoInpictures::kPicture1, "y"), HoInpictures::kPictureUp);
  EXPECT_EQ(E().scene().parent_of(HoInpictures::Piece(4)), HoInpictures::kPicture1);
  wait_notices();
  ASSERT_TRUE(click(HoInpictures::kCandles));
  advance(2.5);
  EXPECT_EQ(record()["done"], 1);
}

struct InpicturesReplay : extrastest::ExtrasRoom {};

TEST_F(InpicturesReplay, EachRunStartsFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_inpictures"] = 1;
    vy["progress"]["ext"]["win_inpictures"] = {{"done", 1}, {"start", 1}, {"stage", {{"current", 3}, {"last", 2}}},
                                              {"state", Json(std::vector<int>(12, 1))}};
  });
  const Json story_before = h->vy_global()["progress"]["ext"];
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", 13);
    ASSERT_EQ(room(), HoInpictures::kName);
    auto& rec = h->vy_global()["progress"]["secret"]["win_inpictures"];
    EXPECT_EQ(rec["stage"], Json({{"current", 1}, {"last", 2}}));
    EXPECT_TRUE(scene().exists(HoInpictures::kCandles));
    EXPECT_TRUE(scene().exists(HoInpictures::kCandlesShadow));
    EXPECT_EQ(scene().get_prop(HoInpictures::kPicture1, "y"), 0);
    EXPECT_EQ(scene().get_prop(HoInpictures::Piece(12), "angle"), HoInpictures::kTurned);
    EXPECT_EQ(scene().get_prop(HoInpictures::Piece(1), "alpha"), 1);
    EXPECT_EQ(scene().get_prop(HoInpictures::Placed(8), "alpha"), 0);
    for (int n = 1; n <= 12; ++n) {
      EXPECT_TRUE(scene().exists(HoInpictures::Marker(n))) << n;
      EXPECT_EQ(scene().get_prop(HoInpictures::Piece(n), "x"), HoInpictures::kPlaces[n - 1].start.x) << n;
    }
    EXPECT_EQ(scene().get_prop(HoInpictures::Shadow(9), "x"), 918);
    for (int n = 1; n <= 12; ++n) {
      ASSERT_TRUE(h->drag(HoInpictures::Piece(n), HoInpictures::Outline(n))) << n;
      h->advance(1.2);
    }
    h->advance(3);
    ASSERT_TRUE(h->click(HoInpictures::kCandles));
    h->advance(2.5);
    EXPECT_EQ(rec["done"], 1);
    leave_by_the_result_window("win_inpictures", HoInpictures::kGate);
  }
  EXPECT_EQ(h->vy_global()["progress"]["ext"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace inpictures_test
