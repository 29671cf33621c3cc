// The car trunk's scene: the cube's arithmetic (knob ranges, the seen window, the hint's arrow),
// the scene played to its win by arrows, knob drags, symbol clicks and the badge, the tolerance
// of 6 at the knob, the kept and the reloaded cube, the stage-2 look, the tutorial, and a replay.
#include <set>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/texts.hpp"
#include "level1/intrunk_fixture.hpp"

namespace intrunk_test {
namespace {

using game::HoIntrunk;
using intrunktest::Intrunk;
using chaptertest::kDone;

TEST(IntrunkCube, EachSymbolIsInPlaceOverItsKnobRange) {
  struct Case {
    const char* name;
    int lo, hi;
  };
  const Case cases[] = {{"crown", 643, 651}, {"fire", 650, 658},     {"skull", 586, 590}, {"deer", 600, 608},
                        {"harp", 586, 590},  {"umbrella", 751, 758}, {"note", 623, 631},  {"cat", 633, 641},
                        {"fish", 599, 607},  {"star", 697, 705},     {"horse", 591, 598}, {"flower", 604, 612}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = Intrunk::number(c.name);
    const int side = HoIntrunk::kTasks[n - 1].side;
    for (int k = HoIntrunk::kKnobMin; k <= HoIntrunk::kKnobMax; ++k) {
      EXPECT_EQ(HoIntrunk::InPlace(n, HoIntrunk::StripAtKnob(k), side), k >= c.lo && k <= c.hi) << "knob " << k;
      EXPECT_FALSE(HoIntrunk::InPlace(n, HoIntrunk::StripAtKnob(k), side % 4 + 1)) << "another side, knob " << k;
    }
  }
  // The slider's ends, and a knob pushed past them.
  EXPECT_EQ(HoIntrunk::KnobX(1), 915);
  EXPECT_EQ(HoIntrunk::StripX(1), 0);
  EXPECT_EQ(HoIntrunk::KnobX(0), 586);
  EXPECT_EQ(HoIntrunk::StripX(0), -489);
  EXPECT_EQ(HoIntrunk::StripAtKnob(2000), 0);
  EXPECT_EQ(HoIntrunk::StripAtKnob(-50), -489);
  // A knob x reached through its own fraction comes back whole.
  for (int k = HoIntrunk::kKnobMin; k <= HoIntrunk::kKnobMax; ++k)
    ASSERT_EQ(HoIntrunk::KnobX(static_cast<double>(k - 586) / 329), k);
}

TEST(IntrunkCube, TheSeenWindowAndTheHintArrow) {
  struct Seen {
    std::vector<int> found;  // numbers found
    int last_seen;
  };
  const Seen seen[] = {{{}, 7}, {{1}, 8}, {{12}, 7}, {{3, 5}, 9}, {{1, 2, 3, 4, 5, 6, 7}, 12}, {{2, 4, 6, 8, 10, 12}, 12},
                       {{1, 2, 3, 4, 5}, 12}};
  for (const Seen& c : seen) {
    std::array<int, HoIntrunk::kSymbols> f{};
    for (int n : c.found) f[n - 1] = 1;
    EXPECT_EQ(HoIntrunk::CountSeen(f), c.last_seen) << ::testing::PrintToString(c.found);
  }
  struct Turn {
    int shown, symbol, arrow;
  };
  const Turn turns[] = {{1, 2, 2}, {1, 3, 2}, {1, 4, 1}, {4, 1, 1}, {3, 4, 2}, {2, 4, 2}, {2, 1, 1}, {4, 3, 1}};
  for (const Turn& t : turns)
    EXPECT_EQ(HoIntrunk::ArrowTowards(t.shown, t.symbol), t.arrow) << t.shown << " -> " << t.symbol;
}

TEST_F(Intrunk, TheTrunkIsPlayedToItsWinAndHandsTheBadgeOver) {
  start();
  enter();
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(stage(), 1);
  EXPECT_EQ(countdown(), 12);
  EXPECT_EQ(trunk().cube_side(), 1);
  EXPECT_EQ(num(HoIntrunk::kKnob, "x"), 915);
  EXPECT_EQ(num(HoIntrunk::kCube, "x"), 0);
  for (int n = 1; n <= HoIntrunk::kSymbols; ++n) EXPECT_FALSE(trunk().active(n)) << n;
  // The panel never switches a symbol on: only the scene's hint placement does (skull under the knob).
  EXPECT_EQ(E().scene().parent_of("obj_intrunk_skull"), HoIntrunk::kKnob);
  EXPECT_FALSE(E().scene().get(E().scene().find("obj_intrunk_crown"))->input);
  // A click on a symbol not in place reaches nothing; a stranger is refused.
  EXPECT_FALSE(takes_input("obj_intrunk_click_skull"));
  E().modules().call(HoIntrunk::kName, "ItemFound", {"skull"});
  E().modules().call(HoIntrunk::kName, "ItemFound", {"nothing"});
  E().modules().call(HoIntrunk::kName, "ChangeCube", {2});
  EXPECT_EQ(record()["state"][2], 0);
  EXPECT_EQ(trunk().cube_side(), 1);

  // Cat is in place on side 1 at knob 637, yet beyond the seen window until one of the first
  // seven is found.
  slide(637);
  EXPECT_FALSE(trunk().active(Intrunk::number("cat")));
  EXPECT_FALSE(takes_input("obj_intrunk_click_cat"));
  for (int n = 1; n <= HoIntrunk::kSymbols; ++n) {
    const std::string name = HoIntrunk::kTasks[n - 1].name;
    find(name);
    EXPECT_EQ(record()["state"][n - 1], 1) << name;
    EXPECT_FALSE(exists("obj_intrunk_" + name)) << name << " flew to the panel";
    EXPECT_EQ(record()["cube_state"][0], trunk().cube_side());
  }
  // The win animation, the panel turn to the task list, and the unlock.
  h->advance(4.5);
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(trunk().slider_pos(), 1);
  EXPECT_EQ(num(HoIntrunk::kCube, "x"), 0);
  EXPECT_EQ(num(HoIntrunk::kKnob, "x"), 915);
  EXPECT_FALSE(takes_input("spr_intrunk_arrow_1"));
  ASSERT_TRUE(takes_input(HoIntrunk::kBadge));
  h->vy_global().erase("playedhops");
  ASSERT_TRUE(h->click(HoIntrunk::kBadge));
  h->advance(2.5);
  EXPECT_FALSE(exists(HoIntrunk::kBadgeShadow));
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(stage(), 3);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_intrunk"], 1) << "made when the save has no such set";
  EXPECT_EQ(h->vy_global()["nohintho"]["win_intrunk"], 1);
  EXPECT_EQ(h->vy_global()["progress"]["std"]["common"]["currentroom"], "rm_bridge");
  ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
  h->advance(2);
  EXPECT_TRUE(done("win_intrunk"));
  EXPECT_EQ(room_on_screen(), "rm_bridge");
  EXPECT_TRUE(has("inv_policebadge"));
  // The saved record keeps the win; a chapter load hands the badge over again.
  reload();
  EXPECT_TRUE(done("win_intrunk"));
  EXPECT_TRUE(has("inv_policebadge"));
  EXPECT_EQ(record()["state"], engine::Json(std::vector<int>(12, 1)));
}

// Crown on side 4: knob 643 leaves the strip 6 from its place, knob 642 leaves it 7.
TEST_F(Intrunk, AStripDistanceOfSixMakesASymbolActiveAndSevenDoesNot) {
  start();
  enter();
  ASSERT_TRUE(h->click("spr_intrunk_arrow_1"));
  h->advance(0.6);
  ASSERT_EQ(trunk().cube_side(), 4) << "side 1 turned by -1 shows side 4";
  const int crown = Intrunk::number("crown");
  struct Case {
    int knob, distance;
    bool active;
  };
  for (const Case c : {Case{642, 7, false}, Case{643, 6, true}, Case{642, 7, false}, Case{651, 6, true},
                       Case{652, 8, false}}) {
    SCOPED_TRACE(c.knob);
    slide(c.knob);
    EXPECT_EQ(num(HoIntrunk::kKnob, "x"), c.knob);
    EXPECT_EQ(std::abs(num(HoIntrunk::kCube, "x") - Intrunk::symbol("crown").strip), c.distance);
    EXPECT_EQ(trunk().active(crown), c.active);
    EXPECT_EQ(takes_input("obj_intrunk_click_crown"), c.active);
    h->advance(0.4);
    EXPECT_EQ(num("spr_intrunk_crown", "alpha"), c.active ? 1 : 0);
    if (c.active) {
      EXPECT_EQ(E().scene().parent_of("obj_intrunk_crown"), "obj_intrunk_click_crown") << "the hint points at it";
    }
  }
  // The knob stays in its range however far the cursor goes.
  slide(5000);
  EXPECT_EQ(num(HoIntrunk::kKnob, "x"), 915);
  slide(-300);
  EXPECT_EQ(num(HoIntrunk::kKnob, "x"), 586);
  EXPECT_EQ(num(HoIntrunk::kCube, "x"), -489);
  // Turning on from side 4 by +1 shows side 1.
  ASSERT_TRUE(h->click("spr_intrunk_arrow_2"));
  h->advance(0.6);
  EXPECT_EQ(trunk().cube_side(), 1);
  EXPECT_EQ(num("obj_intrunk_cube_1", "alpha"), 1);
  EXPECT_EQ(num("obj_intrunk_cube_4", "alpha"), 0);
  // A turn locks the room for its cross-fade: a second click meanwhile turns nothing.
  ASSERT_TRUE(h->click("spr_intrunk_arrow_2"));
  h->advance(0.2);
  E().input().click("spr_intrunk_arrow_2");
  h->advance(0.6);
  EXPECT_EQ(trunk().cube_side(), 2);
  EXPECT_EQ(record()["cube_state"], engine::Json::array({2}));
}

// The slider's sounds: one as the knob is taken, then none within 0.6 s of the last one nor
// before the knob is more than 10 units from where it played; an end gives its border sound.
TEST_F(Intrunk, TheSliderSoundsAreGatedByTimeAndDistance) {
  start();
  enter();
  std::set<engine::SoundId> heard;
  std::vector<std::string> order;
  auto listen = [&] {
    for (const auto& snd : E().sound().playing(engine::Channel::Effects))
      if (snd.path.find("aud_ho_intrunk_") != std::string::npos && heard.insert(snd.id).second) {
        const std::string name = snd.path.substr(snd.path.find("aud_ho_intrunk_") + 15);
        if (name != "select") order.push_back(name.rfind("move_", 0) == 0 ? "move" : name);
      }
  };
  auto& in = E().input();
  const double y = E().scene().field_position(HoIntrunk::kKnob).y;
  in.press({915, y});
  ASSERT_TRUE(in.dragging());
  listen();
  struct Step {
    double x, wait;
  };
  // 895: 20 away but within 0.6 s; 910 after the gate opens: only 5 from 915; 900: 15 away;
  // 586 at once: the gate is closed; after it opens, the far end plays its border sound.
  for (const Step st : {Step{895, 0.7}, Step{910, 0}, Step{900, 0}, Step{586, 0.7}, Step{586.5, 0}}) {
    in.move({st.x, y});
    listen();
    h->advance(st.wait);
  }
  in.release({586, y});
  listen();
  EXPECT_EQ(order, (std::vector<std::string>{"move", "move", "border_1"}));
  EXPECT_EQ(num(HoIntrunk::kKnob, "x"), 586);
}

// The hint leads from the shown side to the next symbol: the knob when the symbol is on this side
// (at the spot of the track that brings it into place), else the arrow that turns towards it.
TEST_F(Intrunk, TheHintLeadsToTheKnobOrTheArrow) {
  start();
  enter();
  auto& sc = E().scene();
  // Side 1: skull is the first seen symbol here; the knob must go to 588.
  EXPECT_EQ(sc.parent_of("obj_intrunk_skull"), HoIntrunk::kKnob);
  EXPECT_EQ(sc.field_position("obj_intrunk_skull").x, 588);
  // A turn to side 2 hands the knob to deer; skull keeps its input and place until a symbol
  // becomes active, so the panel's hint may pick either.
  ASSERT_TRUE(h->click("spr_intrunk_arrow_2"));
  h->advance(0.6);
  EXPECT_EQ(sc.parent_of("obj_intrunk_deer"), HoIntrunk::kKnob);
  EXPECT_TRUE(sc.get(sc.find("obj_intrunk_deer"))->input);
  EXPECT_EQ(sc.parent_of("obj_intrunk_skull"), HoIntrunk::kKnob);
  EXPECT_TRUE(sc.get(sc.find("obj_intrunk_skull"))->input);
  ASSERT_TRUE(h->click("spr_intrunk_arrow_1"));
  h->advance(0.6);
  slide(588);
  ASSERT_TRUE(trunk().active(Intrunk::number("skull")));
  EXPECT_FALSE(sc.get(sc.find("obj_intrunk_deer"))->input) << "an active symbol takes the hint alone";
  ASSERT_TRUE(h->click("obj_intrunk_click_skull"));
  h->advance(1.5);
  // Side 1 now holds cat (8, seen since skull went): under the knob again.
  slide(915);
  EXPECT_EQ(sc.parent_of("obj_intrunk_cat"), HoIntrunk::kKnob);
  slide(637);
  ASSERT_TRUE(h->click("obj_intrunk_click_cat"));
  h->advance(1.5);
  // Side 1 now holds star only, beyond the seen window (crown to fish): the arrow that turns
  // towards crown on side 4 is arrow 1.
  EXPECT_FALSE(trunk().active(Intrunk::number("star")));
  EXPECT_EQ(sc.parent_of("obj_intrunk_crown"), "spr_intrunk_arrow_1");
  EXPECT_TRUE(sc.get(sc.find("obj_intrunk_crown"))->input);
  // With crown found star comes into the window: back on side 1 the knob leads to it.
  find("crown");
  turn_to(1);
  EXPECT_EQ(sc.parent_of("obj_intrunk_star"), HoIntrunk::kKnob);
  EXPECT_EQ(sc.field_position("obj_intrunk_star").x, 701);
}

TEST_F(Intrunk, ReentryAndAChapterLoadRestoreTheCubeFromItsRecord) {
  start();
  enter();
  find("crown");  // side 4
  find("fire");   // side 3
  slide(700);
  ASSERT_EQ(trunk().cube_side(), 3);
  leave();
  enter();
  // Between entries of one chapter load the knob, the strip and the side stay.
  EXPECT_EQ(trunk().cube_side(), 3);
  EXPECT_EQ(num(HoIntrunk::kKnob, "x"), 700);
  EXPECT_EQ(countdown(), 10);
  EXPECT_FALSE(exists("obj_intrunk_crown"));
  EXPECT_EQ(num("obj_intrunk_cube_3", "alpha"), 1);
  slide(755);  // umbrella in place, on side 3
  EXPECT_TRUE(trunk().active(Intrunk::number("umbrella")));
  leave();
  reload();
  enter();
  // After a chapter load: the saved side, the strip at 0, no symbol active until the strip moves.
  EXPECT_EQ(trunk().cube_side(), 3);
  EXPECT_EQ(record()["cube_state"], engine::Json::array({3}));
  EXPECT_EQ(num(HoIntrunk::kKnob, "x"), 915);
  EXPECT_EQ(num(HoIntrunk::kCube, "x"), 0);
  for (int n = 1; n <= HoIntrunk::kSymbols; ++n) {
    EXPECT_FALSE(trunk().active(n)) << n;
    EXPECT_FALSE(takes_input(std::string("obj_intrunk_click_") + HoIntrunk::kTasks[n - 1].name)) << n;
  }
  EXPECT_EQ(countdown(), 10);
  EXPECT_FALSE(exists("obj_intrunk_crown"));
  EXPECT_FALSE(exists("obj_intrunk_fire"));
  EXPECT_TRUE(exists("obj_intrunk_skull"));
  EXPECT_EQ(num("obj_intrunk_cube_3", "alpha"), 1);
  EXPECT_EQ(num("obj_intrunk_cube_1", "alpha"), 0);
  slide(755);
  EXPECT_TRUE(trunk().active(Intrunk::number("umbrella")));
  ASSERT_TRUE(h->click("obj_intrunk_click_umbrella"));
  h->advance(1.5);
  EXPECT_EQ(record()["state"][5], 1);
}

// Entered at stage 2 (a save made after the cube opened): its final look and the badge task.
TEST_F(Intrunk, ReenteringAtTheBadgeShowsTheOpenedCube) {
  engine::Json rec = {{"done", 0}, {"start", 1}, {"stage", {{"current", 2}, {"last", 2}}},
                      {"found", engine::Json::array()}, {"state", std::vector<int>(12, 1)},
                      {"cube_state", engine::Json::array({2})}};
  start({{"win_intrunk", rec}});
  enter();
  EXPECT_EQ(num(HoIntrunk::kCubeWin, "alpha"), 1);
  EXPECT_EQ(num(HoIntrunk::kCubeWin, "frame"), 400);
  EXPECT_EQ(num(HoIntrunk::kSides, "alpha"), 0);
  EXPECT_EQ(num(HoIntrunk::kInterface, "alpha"), 0);
  EXPECT_FALSE(takes_input("spr_intrunk_arrow_1"));
  EXPECT_FALSE(takes_input(HoIntrunk::kKnob));
  EXPECT_EQ(E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown, 1);
  // Freed from the trunk, the badge flies from beside it; its caption shows where it lay.
  const double badge_x = num(HoIntrunk::kBadge, "x");
  ASSERT_TRUE(h->click(HoIntrunk::kBadge));
  EXPECT_EQ(num(HoIntrunk::kBadge, "x"), badge_x + 171);
  EXPECT_EQ(num("obj_intrunk_badge_name", "x"), badge_x) << "the caption shows where the badge lay";
  h->advance(2.5);
  EXPECT_EQ(record()["done"], 1);
}

// Hovering a control lights its focus from where its light stands; leaving sets it back.
TEST_F(Intrunk, TheControlsLightWhileHovered) {
  start();
  enter();
  auto& in = E().input();
  struct Case {
    const char* control;
    int cursor;
  };
  for (const Case c : {Case{"spr_intrunk_arrow_1", game::CURSOR_HAND}, Case{"spr_intrunk_arrow_2", game::CURSOR_HAND},
                       Case{HoIntrunk::kKnob, game::CURSOR_GET}}) {
    SCOPED_TRACE(c.control);
    const std::string focus = std::string(c.control) + "_focus";
    in.move(E().scene().field_position(c.control));
    EXPECT_EQ(E().cursors().current(), c.cursor);
    h->advance(0.1);
    const double a = num(focus, "alpha");
    EXPECT_GT(a, 0.2);
    EXPECT_LT(a, 1);
    in.move({512, 450});
    EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
    h->advance(a * 0.3 - 0.02);
    EXPECT_GT(num(focus, "alpha"), 0) << "the way out takes its own share of 0.3 s";
    h->advance(0.04);
    EXPECT_EQ(num(focus, "alpha"), 0);
  }
}

// The cube opens: with side 1 shown the strip gives way to the win animation at once, with
// another side the two cross-fade; then the badge task takes over the panel.
TEST_F(Intrunk, TheCubeOpensAtOnceOnSideOneAndCrossFadesOnAnother) {
  struct Case {
    const char* last;  // the one symbol still to find
    bool at_once;
  };
  for (const Case c : {Case{"star", true}, Case{"flower", false}}) {
    SCOPED_TRACE(c.last);
    std::vector<int> state(12, 1);
    state[Intrunk::number(c.last) - 1] = 0;
    engine::Json rec = {{"done", 0}, {"start", 1}, {"stage", {{"current", 1}, {"last", 2}}},
                        {"found", engine::Json::array()}, {"state", state},
                        {"cube_state", engine::Json::array({Intrunk::symbol(c.last).side})}};
    h = std::make_unique<harness::Harness>();
    start({{"win_intrunk", rec}});
    enter();
    ASSERT_EQ(countdown(), 1);
    slide(knob_for(c.last));
    ASSERT_TRUE(h->click(std::string("obj_intrunk_click_") + c.last));
    // The strip slides home; the arrows and the slider go as it arrives.
    for (int i = 0; i < 100 && E().scene().get(E().scene().find(HoIntrunk::kInterface))->input; ++i) h->advance(0.02);
    ASSERT_FALSE(E().scene().get(E().scene().find(HoIntrunk::kInterface))->input);
    EXPECT_EQ(num(HoIntrunk::kCube, "x"), 0);
    if (c.at_once) {
      EXPECT_EQ(num(HoIntrunk::kCube, "alpha"), 0);
      EXPECT_EQ(num(HoIntrunk::kCubeWin, "alpha"), 1);
    } else {
      h->advance(0.25);
      EXPECT_GT(num(HoIntrunk::kCubeWin, "alpha"), 0.2);
      EXPECT_LT(num(HoIntrunk::kCubeWin, "alpha"), 0.8);
      EXPECT_GT(num(HoIntrunk::kSides, "alpha"), 0.2);
      h->advance(0.3);
      EXPECT_EQ(num(HoIntrunk::kCubeWin, "alpha"), 1);
    }
    EXPECT_FALSE(takes_input(HoIntrunk::kBadge)) << "the badge waits for the win animation";
    h->advance(3.5);
    EXPECT_EQ(stage(), 2);
    EXPECT_TRUE(takes_input(HoIntrunk::kBadge));
  }
}

TEST_F(Intrunk, TheTutorialComesOnTheFirstStoryEntryInTheCasualMode) {
  start({{"tutor_18", {{"done", 0}, {"start", 0}}}}, 0);
  enter();
  EXPECT_EQ(services().texts().tutorial.current, "tutor_18");
  h.reset();
  h = std::make_unique<harness::Harness>();
  start({{"tutor_18", {{"done", 0}, {"start", 0}}}}, 1);
  enter();
  EXPECT_NE(services().texts().tutorial.current, "tutor_18");
  EXPECT_TRUE(done("tutor_18")) << "a mode without tutorials passes it for good";
}

// A replay under "secret" starts from the start look and leaves the story untouched.
TEST_F(Intrunk, AReplayLeavesTheStoryAloneAndStartsFromItsStartLook) {
  start();
  enter();
  find("crown");
  find("fire");
  slide(640);
  leave();
  const engine::Json story_before = h->vy_global()["progress"]["std"];
  const engine::Json played_before = h->vy_global().value("playedhops", engine::Json());
  const engine::Json nohint_before = h->vy_global().value("nohintho", engine::Json());
  const engine::Json achiev_before = h->vy_global().value("achiev", engine::Json());
  const auto items_before = ui().inventory().InventoryItems();

  auto& g = h->vy_global();
  g["progress"]["secret"]["win_intrunk"] = {{"done", 0}, {"start", 0}};
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ctx().prg.current = "secret";
    g["currentprogress"] = "secret";
    enter();
    EXPECT_EQ(stage("secret"), 1);
    EXPECT_EQ(record("secret")["state"], engine::Json(std::vector<int>(12, 0)));
    EXPECT_EQ(trunk().cube_side(), 1);
    EXPECT_EQ(num(HoIntrunk::kKnob, "x"), 915);
    EXPECT_EQ(num(HoIntrunk::kCube, "x"), 0);
    EXPECT_EQ(num("obj_intrunk_cube_1", "alpha"), 1);
    EXPECT_EQ(num(HoIntrunk::kCube, "alpha"), 1);
    EXPECT_EQ(countdown(), 12);
    for (int n = 1; n <= HoIntrunk::kSymbols; ++n) {
      const std::string name = HoIntrunk::kTasks[n - 1].name;
      EXPECT_FALSE(trunk().active(n)) << name;
      EXPECT_TRUE(exists("obj_intrunk_" + name)) << name << " is back";
      EXPECT_EQ(num("spr_intrunk_" + name, "alpha"), 0) << name;
    }
    EXPECT_TRUE(exists(HoIntrunk::kBadgeShadow));
    EXPECT_FALSE(takes_input(HoIntrunk::kBadge));
    EXPECT_EQ(num(HoIntrunk::kCubeWin, "alpha"), 0);
    const engine::Handler* up = E().scene().handler(E().scene().find(HoIntrunk::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()");
    for (int n = 1; n <= HoIntrunk::kSymbols; ++n) find(HoIntrunk::kTasks[n - 1].name);
    h->advance(4.5);
    ASSERT_EQ(stage("secret"), 2);
    ASSERT_TRUE(h->click(HoIntrunk::kBadge));
    h->advance(2.5);
    EXPECT_EQ(record("secret")["done"], 1);
    EXPECT_FALSE(takes_input(HoIntrunk::kGate)) << "the way out is the result window";
    E().modules().call("int_dialog_secretroom", "HideAnim");
    h->advance(0.7);  // the window pops out before its way back
    ctx().cmn.GotoRoom("rm_bridge");
    h->advance(1.5);
    g["progress"]["secret"]["win_intrunk"]["done"] = 0;
    g["progress"]["secret"]["win_intrunk"]["start"] = 0;
    g["progress"]["secret"]["win_intrunk"]["found"] = engine::Json::array();
  }
  EXPECT_EQ(g["progress"]["std"], story_before);
  EXPECT_EQ(g.value("playedhops", engine::Json()), played_before);
  EXPECT_EQ(g.value("nohintho", engine::Json()), nohint_before);
  EXPECT_EQ(g.value("achiev", engine::Json()), achiev_before);
  EXPECT_EQ(ui().inventory().InventoryItems(), items_before);
  EXPECT_FALSE(has("inv_policebadge"));
}

}  // namespace
}  // namespace intrunk_test
