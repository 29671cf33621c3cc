// The collectable figurines (take, notice, lock, removal at a chapter start), the morphs'
// availability and cross-fade, the rooms' miniatures, the bonus tutorials' buttons, the menu
// step and the location flags and game-time counter.
#include <gtest/gtest.h>

#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/core/game_services.hpp"
#include "harness/presentation_fixture.hpp"

namespace collectables_test {
namespace {

using engine::Channel;
using engine::Json;

// The achievement notice panels by name: busy_panel(i) answers from `busy`, the rest records.
class PanelsStandIn : public game::GameModule {
 public:
  // Panel numbers count from one, so with busy {1, 0, 1} busy_panel(2) reads index 1 and answers
  // 0; a number outside the list makes at() throw. The busy list is copied into the lambda, but
  // calls is held by reference and must outlive the module.
  PanelsStandIn(game::Runtime& rt, std::vector<int> busy, std::vector<std::string>& calls) : GameModule("int_achiev", rt) {
    expose("busy_panel", [busy](const engine::Args& a) {
      const int i = a.at(0).get<int>();
      return Json(busy.at(static_cast<std::size_t>(i - 1)));
    });
    // Each call is stored as its name followed by its arguments as JSON, so the tests compare
    // plain text: AchMouseLeave with 1 becomes "AchMouseLeave[1]", and a call without arguments
    // ends in "[]". Capturing op copies only a pointer, which stays valid because it points at a
    // string literal.
    for (const char* op : {"AchMouseLeave", "GotoAchievements", "GotoCollectable"})
      expose(op, [&calls, op](const engine::Args& a) {
        calls.push_back(op + Json(a).dump());
        return Json();
      });
  }
};

// One bridge room holding figurines 3, 5 and 12 and the picture pairs of morphs 7 and 9. Numbers
// outside these sets, such as figurine 8 and morph 11, serve as the cases where the scene lacks
// the object, so adding them here would change what those tests check.
struct Extras : presentationtest::World {
  Extras() {
    Json children = Json::array();
    // The handler is a text call, so a click in a test takes the same route as a layout's button
    // and reaches GetCollectable with the number in the name.
    for (int n : {3, 5, 12})
      children.push_back({{"name", "spr_col_figurine_" + std::to_string(n)},
                          {"x", 100 * n},
                          {"y", 500},
                          {"input_rect", {-20, -20, 40, 40}},
                          {"handlers", {{"down", "common_impl.GetCollectable(" + std::to_string(n) + ")"}}}});
    // Alpha 0.4 is neither of the values a resting cross-fade leaves, 0 or 1, so a picture still
    // at 0.4 was not touched.
    for (int n : {7, 9})
      for (int k : {1, 2})
        children.push_back({{"name", "spr_bonus_" + std::to_string(n) + "_" + std::to_string(k)}, {"alpha", 0.4}});
    // The room has to be registered before it can be entered, and the level defaults are written
    // before entering so that the room starts on a fresh variable store.
    add_room("rm_bridge", roomstest::kAllOps, children);
    chapter();
    impl().WriteLevelStartDefaults();
    enter("rm_bridge");
  }
  game::Collectables& col() { return impl().collectables(); }
  const std::vector<std::string>& notices() { return E().modules().get<game::InterfaceImpl>("interface_impl")->notices; }
  Json& collectable() { return vy()["collectable"]; }
  // Writes the records directly instead of calling GetCollectable, so no notice, effect or input
  // lock comes with them. The flag first_appearance is false here, while a real take writes true.
  void taken(std::initializer_list<int> figurines) {
    for (int n : figurines) collectable().push_back({{"num", n}, {"first_appearance", false}});
  }
  bool locked() { return impl().input_lock().lock_state; }
  // The module is loaded under a test path but names itself int_achiev, which is the name the
  // calls are resolved by. Its factory keeps a reference to the recorded entry, so that entry must
  // not be erased while the module is in use. A failed ASSERT leaves only this helper, not the
  // calling test.
  void panels(std::vector<int> busy) {
    game::Runtime* rt = &common().runtime();
    auto& calls = recorded["int_achiev"];
    E().modules().add_factory("test/panels", [rt, busy, &calls] { return std::make_unique<PanelsStandIn>(*rt, busy, calls); });
    ASSERT_NE(E().modules().load("test/panels"), nullptr);
  }
};

// --- figurines ------------------------------------------------------------------------------------

TEST_F(Extras, TakingAFigurineRecordsItNoticesItAndLocksInputUntilItIsGone) {
  const std::string fig = "spr_col_figurine_5";
  ASSERT_TRUE(h->click(fig));
  EXPECT_EQ(collectable(), Json::array({{{"num", 5}, {"first_appearance", true}}}));
  // The figurine stays visible while it animates, so its input goes off at once and a second click
  // cannot take it again.
  EXPECT_FALSE(flag(fig, "input"));
  EXPECT_EQ(notices(), std::vector<std::string>{"qe_col_5"});
  EXPECT_TRUE(plays(Channel::Effects, game::Collectables::kTakeSound));
  EXPECT_FALSE(col().IsCollectableAvailible(5));
  EXPECT_TRUE(col().IsCollectableAvailible(3));
  // The effect goes with the figurine, in front of it.
  ASSERT_TRUE(scene().exists("fx_col_eye_5"));
  // The effect is a child of the figurine, so removing the figurine at the end also removes the
  // effect.
  EXPECT_EQ(scene().parent_of("fx_col_eye_5"), fig);
  EXPECT_EQ(scene().num(scene().find("fx_col_eye_5"), engine::Prop::Z), 99);
  EXPECT_TRUE(E().particles().playing("fx_col_eye_5"));
  EXPECT_TRUE(locked());

  // The figurine first swells to 1.2 times its size at 0.2 s and is back at its own size by 1.0 s,
  // before any fading starts.
  h->advance(0.2);
  EXPECT_NEAR(prop(fig, "scale_x"), 1.2, 0.02);
  EXPECT_NEAR(prop(fig, "scale_y"), 1.2, 0.02);
  h->advance(0.8);  // 1.0 s: still whole
  EXPECT_NEAR(prop(fig, "alpha"), 1, 0.02);
  EXPECT_NEAR(prop(fig, "scale_x"), 1, 0.02);
  // At 1.15 s the alpha is about half, which fits a fade of some 0.3 s starting at 1.0 s. The next
  // sample, at 1.35 s, lies just past its end.
  h->advance(0.15);
  EXPECT_NEAR(prop(fig, "alpha"), 0.5, 0.06);
  EXPECT_TRUE(locked());
  h->advance(0.2);
  // The removal and the release of the input belong together: the lock still held at 1.15 s is
  // gone once the figurine is. The record in the list stays.
  EXPECT_FALSE(scene().exists(fig));
  EXPECT_FALSE(scene().exists("fx_col_eye_5"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(collectable().size(), 1u);
}

TEST_F(Extras, AFigurineYieldsOneRecordAndBadNumbersTakeNothing) {
  col().GetCollectable(3);
  // Two seconds outlast the removal of figurine 3, so a lock seen in the loop below could only
  // come from the refused call itself.
  h->advance(2);
  struct Case {
    int n;
    const char* why;
  };
  // The valid numbers run from 1 to 12, so 0 and 13 are the nearest ones outside. Each case must
  // leave the single record of figurine 3 and take no lock.
  for (const Case& c : {Case{3, "taken already, also by a second call"}, Case{0, "below the range"},
                        Case{13, "above the range"}, Case{-1, "negative"}}) {
    col().GetCollectable(c.n);
    EXPECT_EQ(collectable().size(), 1u) << c.why;
    EXPECT_FALSE(locked()) << c.why;
  }
  EXPECT_EQ(notices(), std::vector<std::string>{"qe_col_3"});
  // A bad argument through the layout's call is refused before anything happens.
  EXPECT_THROW(E().run_text_call(R"(common_impl.GetCollectable("five"))"), std::invalid_argument);
  EXPECT_EQ(collectable().size(), 1u);
  EXPECT_TRUE(scene().exists("spr_col_figurine_5"));
}

TEST_F(Extras, AFigurineMissingFromTheSceneIsRecordedWithoutLeavingTheInputLocked) {
  // Figurine 8 has no object in this room, so there is no fade whose end could release the input.
  // The take is still recorded and noticed, but the lock must already be off when the call
  // returns.
  col().GetCollectable(8);
  EXPECT_FALSE(col().IsCollectableAvailible(8));
  EXPECT_EQ(notices(), std::vector<std::string>{"qe_col_8"});
  EXPECT_FALSE(locked());
}

TEST_F(Extras, ADamagedListIsMadeAfreshByTheNextTake) {
  // A string in place of the list reads as nothing taken, so the figurine stays available. The
  // take then replaces the string with a new list instead of appending to it.
  collectable() = "garbage";
  EXPECT_TRUE(col().IsCollectableAvailible(5));
  col().GetCollectable(5);
  EXPECT_EQ(collectable(), Json::array({{{"num", 5}, {"first_appearance", true}}}));
}

TEST_F(Extras, TheTwelfthFigurineGrantsCollectorThroughTheNoticeService) {
  struct Case {
    int paused;
    int collector_before;
    std::vector<std::string> notices;
    std::vector<std::string> waiting;
    int collector_after;
  };
  // With notices running, the collector notice follows the figurine's own. While they are paused
  // it waits in paused_achiev_tab, although its count is already 1. With the count at 1 beforehand
  // there is no second grant, and the count stays 1.
  for (const Case& c : {Case{0, 0, {"qe_col_12", "collector"}, {}, 1},
                        Case{1, 0, {"qe_col_12"}, {"collector"}, 1},
                        Case{0, 1, {"qe_col_12"}, {}, 1}}) {
    SCOPED_TRACE("paused " + std::to_string(c.paused) + ", collector " + std::to_string(c.collector_before));
    // Each pass needs an empty figurine list again: with the previous pass's record of 12 still
    // there, the take would be refused and no notice would come. The notices pile up across passes
    // too and are cleared by hand.
    impl().WriteLevelStartDefaults();
    E().modules().get<game::InterfaceImpl>("interface_impl")->notices.clear();
    impl().achievements().AchievInit();
    impl().achievements().PauseAchiev(c.paused);
    // Set after AchievInit, so that the case's own value is the last one written before the take.
    vy()["achiev"]["collector"]["count"] = c.collector_before;
    // Eleven records leave the set one short, so the single take of 12 completes it.
    taken({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    col().GetCollectable(12);
    EXPECT_EQ(notices(), c.notices);
    EXPECT_EQ(impl().achievements().paused_achiev_tab, c.waiting);
    EXPECT_EQ(vy()["achiev"]["collector"]["count"], c.collector_after);
    // Lets the figurine's animation finish and release the input before the next pass. After the
    // first pass figurine 12 is gone from the scene, so the later passes take it without an
    // object.
    h->advance(1.5);
  }
}

TEST_F(Extras, RemoveCollectableTakesOnlyTheRecordedFigurinesOutOfTheScene) {
  // Figurine 4 is recorded but has no object in the room, so removing it must do no harm to the
  // others.
  taken({5, 12, 4});
  collectable().push_back("not a record");
  // A number stored as text does not count as a record: figurine 3 must still be there after the
  // removal, as must the order of work after the plain string before it.
  collectable().push_back({{"num", "3"}});
  col().RemoveCollectable();
  EXPECT_FALSE(scene().exists("spr_col_figurine_5"));
  EXPECT_FALSE(scene().exists("spr_col_figurine_12"));
  EXPECT_TRUE(scene().exists("spr_col_figurine_3"));
  // Through the hub, with no list at all: nothing happens.
  vy().erase("collectable");
  cmn().collectables().RemoveCollectable();
  EXPECT_TRUE(scene().exists("spr_col_figurine_3"));
}

// --- morphs ---------------------------------------------------------------------------------------

TEST_F(Extras, AMorphIsAvailableUntilItsBonusFlagIsSet) {
  struct Case {
    Json bonus;
    int n;
    bool available;
  };
  // Morph n is read at index n - 1, so setting index 6 marks morph 7 and leaves 6 and 8 available.
  // A list too short for the number, a value that is not a list, and the numbers 0 and 151 outside
  // the 150 entries all answer available.
  Json seventh(std::vector<int>(150, 0));
  seventh[6] = 1;
  for (const Case& c : {Case{seventh, 7, false}, Case{seventh, 6, true}, Case{seventh, 8, true},
                        Case{Json(std::vector<int>(150, 0)), 7, true}, Case{Json::array({0, 1}), 7, true},
                        Case{Json(), 7, true}, Case{"bad", 7, true}, Case{seventh, 0, true}, Case{seventh, 151, true}}) {
    // A null case stands for the missing key. Assigning null would leave the key in place with a
    // null value, which is a different input.
    if (c.bonus.is_null()) vy().erase("bonus");
    else vy()["bonus"] = c.bonus;
    EXPECT_EQ(col().IsMorphAvailible(c.n), c.available) << c.bonus.dump() << " " << c.n;
    // IsFlowersTaken, asked through the hub, must give the exact opposite answer for the same list
    // and number.
    EXPECT_EQ(cmn().collectables().IsFlowersTaken(c.n), !c.available) << c.bonus.dump() << " " << c.n;
  }
  vy()["bonus"] = seventh;
  EXPECT_EQ(E().run_text_call("common_impl.IsMorphAvailible(7)"), false);
}

TEST_F(Extras, TheCrossFadeShowsEachPictureInTurnEveryTenPointThreeSeconds) {
  col().AnimMorphObject(7);
  const std::string a = "spr_bonus_7_1", b = "spr_bonus_7_2";
  struct Sample {
    double at;
    double a;
    double b;
  };
  double now = 0;
  // Picture 1 holds until 5.0 s and fades over to picture 2 by 5.3 s; the way back runs from 10.0
  // s to 10.3 s, where the cycle starts again. The second round is therefore shifted by 10.3 s,
  // with its fades starting at 15.3 s and 20.3 s, which is why 15.2 still shows picture 1 alone.
  for (const Sample& s : {Sample{0, 1, 0}, Sample{4.9, 1, 0}, Sample{5.15, 0.5, 0.5}, Sample{5.35, 0, 1},
                          Sample{10.0, 0, 1}, Sample{10.15, 0.5, 0.5}, Sample{10.35, 1, 0}, Sample{15.2, 1, 0},
                          Sample{15.45, 0.5, 0.5}, Sample{20.45, 0.5, 0.5}, Sample{20.65, 1, 0}}) {
    // The sample times count from the start of the cycle while advance takes a step, so going from
    // 4.9 to 5.15 advances by 0.25.
    h->advance(s.at - now);
    now = s.at;
    EXPECT_NEAR(prop(a, "alpha"), s.a, 0.07) << "picture 1 at " << s.at;
    EXPECT_NEAR(prop(b, "alpha"), s.b, 0.07) << "picture 2 at " << s.at;
  }
  // The other morph's pictures are untouched.
  EXPECT_DOUBLE_EQ(prop("spr_bonus_9_1", "alpha"), 0.4);
}

TEST_F(Extras, ACallInTheMiddleShowsPictureOneAtOnceAndRestartsTheCycle) {
  // The three moments fall while picture 2 is up, during the fade back, and while picture 1 is up.
  // After 2.0 s a leftover first cycle would begin its fade 3.0 s after the restart, so the check
  // at 4.9 s would notice it.
  for (double middle : {7.0, 10.2, 2.0}) {
    SCOPED_TRACE(middle);
    col().AnimMorphObject(9);
    h->advance(middle);
    E().run_text_call("common_impl.AnimMorphObject(9)");
    EXPECT_DOUBLE_EQ(prop("spr_bonus_9_1", "alpha"), 1);
    EXPECT_DOUBLE_EQ(prop("spr_bonus_9_2", "alpha"), 0);
    h->advance(4.9);
    EXPECT_NEAR(prop("spr_bonus_9_1", "alpha"), 1, 1e-9);
    EXPECT_NEAR(prop("spr_bonus_9_2", "alpha"), 0, 1e-9);
    h->advance(0.25);
    EXPECT_NEAR(prop("spr_bonus_9_2", "alpha"), 0.5, 0.07);
    // One cycle runs, not two: picture 2 stays up until 10 s.
    h->advance(4.7);
    EXPECT_NEAR(prop("spr_bonus_9_2", "alpha"), 1, 1e-9);
  }
}

TEST_F(Extras, AMorphWithoutItsPicturesIsRefusedAndALeftRoomEndsTheCycle) {
  // Morph 11 has no pictures in this room, so the call only leaves a log line naming it.
  col().AnimMorphObject(11);
  EXPECT_TRUE(h->log_has("AnimMorphObject: morph 11"));
  col().AnimMorphObject(7);
  h->advance(2);
  // Removing one picture at 2 s acts as the room's departure. The 12 s that follow pass both fade
  // times, and picture 1 staying at full alpha shows that the cycle stopped instead of going on
  // with one picture.
  scene().remove("spr_bonus_7_2");
  h->advance(12);
  EXPECT_DOUBLE_EQ(prop("spr_bonus_7_1", "alpha"), 1);
}

// --- miniatures -----------------------------------------------------------------------------------

TEST_F(Extras, ChangeRoomMinibackSetsTheNumberOrFalse) {
  vy()["rooms_minibacks"] = {{"rm_street", 2}};
  col().ChangeRoomMiniback("rm_graveyard", 3);
  EXPECT_EQ(vy()["rooms_minibacks"], (Json{{"rm_street", 2}, {"rm_graveyard", 3}}));
  // Without a number the entry is stored as false rather than erased, so the room keeps its key.
  E().run_text_call(R"(common_impl.ChangeRoomMiniback("rm_graveyard"))");
  EXPECT_EQ(vy()["rooms_minibacks"]["rm_graveyard"], false);
  E().run_text_call(R"(common_impl.ChangeRoomMiniback("rm_street", 4))");
  EXPECT_EQ(vy()["rooms_minibacks"]["rm_street"], 4);
  // A missing or damaged table is left as it is: the call neither creates nor repairs it. The
  // check reads with value(), which does not insert the key as the index operator would.
  for (const Json& absent : {Json(), Json("bad")}) {
    if (absent.is_null()) vy().erase("rooms_minibacks");
    else vy()["rooms_minibacks"] = absent;
    col().ChangeRoomMiniback("rm_graveyard", 3);
    EXPECT_EQ(vy().value("rooms_minibacks", Json()), absent);
  }
}

// --- the menu step --------------------------------------------------------------------------------

TEST_F(Extras, MenuMorphRunsItsStepBeforeItReturns) {
  int ran = 0;
  col().MenuMorph([&ran] { ++ran; });
  // Checked without advancing the clock, so a step put off to a later frame would fail here.
  EXPECT_EQ(ran, 1);
  // The core's route, through the game-services interface.
  common().runtime().ctx->links.services->MenuMorph([&ran] { ++ran; });
  EXPECT_EQ(ran, 2);
  // An empty step is accepted and must not throw.
  col().MenuMorph({});
}

// --- the bonus tutorials' buttons -----------------------------------------------------------------

TEST_F(Extras, Tutorial11ClickGoesToTheAchievementsRoomAndRetractsTheBusyPanels) {
  // Panels 1 and 3 are busy and panel 2 is idle, which lets the counts below tell a retraction of
  // the busy ones from a blanket one.
  panels({1, 0, 1});
  records({{"tutor_11", {{"done", 0}, {"start", 0}}}});
  impl().texts().TutorialShow("tutor_11");
  h->advance(1);
  ASSERT_EQ(impl().texts().tutorial.current, "tutor_11");
  E().run_text_call("common_impl.Tutorial11_Click()");
  EXPECT_TRUE(impl().go_acievements);
  EXPECT_EQ(record("tutor_11")["done"], 1);
  EXPECT_EQ(impl().texts().tutorial.current, "");
  const auto& calls = recorded["int_achiev"];
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "GotoAchievements[]"), calls.end());
  // The chain's answer and the button both retract panels 1 and 3, never panel 2.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AchMouseLeave[1]"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AchMouseLeave[3]"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AchMouseLeave[2]"), 0);
}

TEST_F(Extras, Tutorial15ClickGoesToTheCollectablesRoomAndKeepsTheChainsCurrent) {
  panels({0, 1, 0});
  // The follow-up tutorial needs its own unanswered record, since the answer to tutor_15 leads on
  // to it.
  records({{"tutor_15", {{"done", 0}, {"start", 0}}}, {"tutor_22", {{"done", 0}, {"start", 0}}}});
  vy()["bonus_ravens"] = Json(std::vector<int>(150, 0));
  impl().texts().TutorialShow("tutor_15");
  h->advance(1);
  col().Tutorial15_Click();
  EXPECT_TRUE(impl().go_acievements);
  EXPECT_EQ(record("tutor_15")["done"], 1);
  // The answer led on to the eye tutorial, which stays the current one.
  EXPECT_EQ(impl().texts().tutorial.current, "tutor_22");
  const auto& calls = recorded["int_achiev"];
  // The whole list is compared, so order counts as well: first the move to the room, then a single
  // retraction of the one busy panel.
  EXPECT_EQ(calls, (std::vector<std::string>{"GotoCollectable[]", "AchMouseLeave[2]"}));
}

TEST_F(Extras, Tutorial14ClickOnlyAnswersTheTutorial) {
  // With each panel busy, a retraction would surely be recorded, so the empty list below shows
  // that this button leaves the panels alone.
  panels({1, 1, 1});
  records({{"tutor_14", {{"done", 0}, {"start", 0}}}});
  impl().texts().TutorialShow("tutor_14");
  h->advance(1);
  col().Tutorial14_Click();
  EXPECT_EQ(record("tutor_14")["done"], 1);
  EXPECT_FALSE(impl().go_acievements);
  EXPECT_TRUE(recorded["int_achiev"].empty());
  h->advance(1);
  EXPECT_EQ(tutorial_box().text, "");
}

// --- offered operations ---------------------------------------------------------------------------

TEST_F(Extras, LocationFlagsAreKeptPerChapterMap) {
  // Asking and closing before anything was opened must not create the list. The check uses
  // contains(), because indexing would add the key itself.
  EXPECT_FALSE(col().MenuCheckLocation("rm_street", 1));
  col().MenuCloseLocation("rm_street", 1);
  EXPECT_FALSE(vy().contains("open_locations"));
  col().MenuOpenLocation("rm_street", 2);
  // The first opening builds one map for each of three chapters, and chapter 2 lands at index 1.
  // The same room therefore stays closed for chapter 1.
  EXPECT_EQ(vy()["open_locations"], (Json::array({Json::object(), {{"rm_street", true}}, Json::object()})));
  EXPECT_TRUE(col().MenuCheckLocation("rm_street", 2));
  EXPECT_FALSE(col().MenuCheckLocation("rm_street", 1));
  col().MenuCloseLocation("rm_street", 2);
  EXPECT_FALSE(col().MenuCheckLocation("rm_street", 2));
  // Chapters 0 and 4 lie just outside the three maps, so opening them stores nothing and the list
  // keeps its size.
  for (int bad : {0, 4}) {
    col().MenuOpenLocation("rm_street", bad);
    EXPECT_FALSE(col().MenuCheckLocation("rm_street", bad));
  }
  EXPECT_EQ(vy()["open_locations"].size(), 3u);
  // Damaged data reads as closed, and the next opening replaces it with a usable list.
  vy()["open_locations"] = "damaged";
  EXPECT_FALSE(col().MenuCheckLocation("rm_street", 2));
  col().MenuOpenLocation("rm_bridge", 3);
  EXPECT_TRUE(col().MenuCheckLocation("rm_bridge", 3));
}

TEST_F(Extras, GameTimeCountsSecondsIntoItsEntry) {
  E().run_text_call("common_impl.StartCountGameTime(2)");
  // 3.05 s passes three whole seconds with a small margin. Entry 2 sits at index 1, so the list is
  // filled up with a 0 for entry 1.
  h->advance(3.05);
  EXPECT_EQ(vy()["game_time"], (Json::array({0, 3})));
  // A second start restarts the same timer: one count per second, not two.
  col().StartCountGameTime(2);
  // Two more seconds on top of 3 give 5; a second timer running beside the first would have given
  // 7.
  h->advance(2.05);
  EXPECT_EQ(vy()["game_time"], (Json::array({0, 5})));
  EXPECT_EQ(scene().parent_of(game::Collectables::kGameTimeTimer), "cmn_timers");
}

}  // namespace
}  // namespace collectables_test
