// The town map's puzzle in its close-up: the house choice, the sliding pieces, the win that
// uncovers the police department's address, reset, skip and the no-skip achievement, the state
// kept across closing, reopening and a chapter load, a damaged saved state, and the test bot.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "game/cheater/cheater.hpp"
#include "game/widgets/int_button_info.hpp"
#include "level1/inventory_fixture.hpp"

namespace inventory1_test {
namespace townmap_test {
namespace {

using game::Inventory1;
using game::Townmap;

constexpr const char* kPointer = "/progress/std/win_townmap";
const engine::Json kStartState = {{0, 0, 0, 0, 0}, Townmap::StartGrid()};

struct Slide {
  int piece;
  int dir;  // 1 left, 2 up, 3 right, 4 down
};
constexpr int L = 1, U = 2, R = 3, D = 4;
// The fewest slides from the start grid to the solved one.
const std::vector<Slide> kSolution = {{8, U}, {4, L}, {2, U}, {3, R}, {5, D}, {4, U}, {8, R}, {1, D}, {7, R},
                                      {5, R}, {2, U}, {4, L}, {4, D}, {4, R}, {7, U}, {6, L}, {1, L}, {2, L}};

struct TownMap : ComplexItems {
  // The town map and the incomplete address taken; `dropped`: the address dropped on the map,
  // which starts the puzzle in its open close-up.
  void ready(bool dropped = true, int mode = 0) {
    boot(mode);
    sounds();
    for (int p = 1; p <= Townmap::kPieces; ++p)
      layout_at[p] = {num(Townmap::Piece(p), "x"), num(Townmap::Piece(p), "y")};
    take("get_townmap");
    take("get_incompleteaddress");
    open("townmap");
    if (dropped) drop("inv_incompleteaddress", "obj_complex_townmap_use_incompleteaddress", 3);
  }
  void sounds() {
    for (const char* n : {"aud_mmg_inv_map_click", "aud_mmg_inv_map_right", "aud_mmg_inv_map_fire", "aud_mmg_inv_map_move",
                          "aud_mmg_inv_map_right_2", "aud_mmg_inv_map_win"})
      E().sound().set_length(game::level1::Sfx(n), 100);
  }
  // Waits, sampling what a sequence shows on the way.
  void watch(double seconds, const std::function<void()>& sample) {
    for (double t = 0; t < seconds; t += 0.05) {
      h->advance(0.05);
      sample();
    }
  }

  engine::Json grid() { return h->get(std::string(kPointer) + "/state/1"); }
  engine::Json marks() { return h->get(std::string(kPointer) + "/state/0"); }
  engine::Json stage() { return h->get(std::string(kPointer) + "/stage"); }
  std::string cmn_text() { return common().runtime().ctx->cmn.buttons().InfoTextId(); }
  bool locked() { return common().runtime().ctx->cmn.input_lock().lock_state; }
  bool takes(const std::string& o) { return scene().takes_input(scene().find(o)); }
  game::Townmap& puzzle() { return inv().townmap(); }

  void pick(int n) {
    ASSERT_TRUE(h->click(Townmap::House(n))) << "house " << n;
    h->advance(2.5);
  }
  // The right house and the stage change up to the pieces on their start cells.
  void to_stage2() {
    pick(1);
    h->advance(3);
    ASSERT_EQ(stage(), 2);
  }
  void select(int p) {
    ASSERT_TRUE(h->click(Townmap::Piece(p))) << "piece " << p;
    h->advance(0.4);
  }
  void slide(const Slide& s) {
    select(s.piece);
    ASSERT_TRUE(h->click(Townmap::Arrow(s.dir))) << "piece " << s.piece << " arrow " << s.dir;
    h->advance(0.6);
  }
  // Where the layout puts piece p when it stands on (row, column): the layout holds it on its
  // solved cell.
  engine::Point at(int p, int row, int column) {
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 5; ++c)
        if (Townmap::SolvedGrid()[r - 1][c - 1] == p)
          return {layout_at[p].x + 135 * (column - c), layout_at[p].y + 135 * (row - r)};
    return {};
  }
  // Every piece stands where its cell in `g` puts it.
  void expect_pieces_on(const engine::Json& g) {
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 5; ++c) {
        const int p = g[r - 1][c - 1].get<int>();
        if (p == 0) continue;
        EXPECT_NEAR(num(Townmap::Piece(p), "x"), at(p, r, c).x, 0.01) << "piece " << p;
        EXPECT_NEAR(num(Townmap::Piece(p), "y"), at(p, r, c).y, 0.01) << "piece " << p;
      }
  }
  std::vector<int> arrows_shown() {
    std::vector<int> out;
    for (int d = 1; d <= 4; ++d) {
      const bool visible = num(Townmap::Arrow(d), "alpha") > 0.99;
      EXPECT_EQ(visible, takes(Townmap::Arrow(d))) << "arrow " << d << " shows and takes clicks together";
      if (visible) out.push_back(d);
    }
    return out;
  }
  bool heard(const char* sfx) {
    const std::string path = game::level1::Sfx(sfx);
    const bool on = E().sound().is_playing(path);
    E().sound().stop_path(path);
    return on;
  }
  void skip_by_button() {
    h->advance(61);  // the casual recharge
    ASSERT_TRUE(h->click("obj_int_button_skip_button"));
    h->advance(0.6);
    ASSERT_TRUE(h->click("dialog_common_button_left"));
  }
  void expect_won() {
    EXPECT_TRUE(done("win_townmap"));
    EXPECT_FALSE(locked());
    EXPECT_FALSE(scene().exists(Townmap::kGame1));
    EXPECT_FALSE(scene().exists(Townmap::kGame2));
    EXPECT_FALSE(scene().exists(Townmap::kAddressNote));
    EXPECT_TRUE(takes(Townmap::kAddress));
    EXPECT_TRUE(flag(Townmap::kAddressSparkle, "visible"));
    EXPECT_TRUE(flag(Townmap::kAddressSparkle, "active"));
    EXPECT_EQ(num(Townmap::kMap, "alpha"), 1);
    EXPECT_EQ(func(Townmap::kMap), "func_burn_map");
    EXPECT_EQ(num(Townmap::kMap, "frame"), 400);
    EXPECT_FALSE(takes(Townmap::kMap)) << "no flavour click asks for the address on the burnt map";
    // The frame is over: the hint button is back.
    EXPECT_FALSE(flag("int_button_skip", "visible"));
    EXPECT_TRUE(flag("int_button_hint", "visible"));
  }

  std::map<int, engine::Point> layout_at;
};

// Wrong houses are marked at once, greyed and closed to clicks; the right one burns the map away
// and brings the pieces from the layout to their start cells, with the rules text of stage 2.
TEST_F(TownMap, WrongHousesStayGreyAndTheRightOneBurnsTheMap) {
  ready();
  EXPECT_EQ(cmn_text(), "info_complex_townmap_1");
  EXPECT_FALSE(takes(Townmap::kMap)) << "the address is in: the map's flavour click asks for it no more";
  for (int n : {3, 5}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(h->click(Townmap::House(n)));
    EXPECT_EQ(marks()[n - 1], 1) << "marked when picked";
    EXPECT_TRUE(locked());
    EXPECT_TRUE(heard("aud_mmg_inv_map_click"));
    h->advance(0.4);
    EXPECT_EQ(num(Townmap::House(n) + "_name", "alpha"), 1);
    EXPECT_EQ(bbt(), "bbt_complex_townmap_stage_1_wrong");
    h->advance(1.5);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(takes(Townmap::House(n)));
    for (const char* c : {"r", "g", "b"}) EXPECT_NEAR(num(Townmap::House(n), c), 0.6, 1e-9);
    EXPECT_EQ(num(Townmap::House(n) + "_name", "alpha"), 0);
    EXPECT_EQ(stage(), 1);
  }
  EXPECT_EQ(marks(), engine::Json({0, 0, 1, 0, 1}));
  EXPECT_TRUE(takes(Townmap::House(1)));

  ASSERT_TRUE(h->click(Townmap::House(1)));
  h->advance(0.4);
  EXPECT_EQ(bbt(), "bbt_complex_townmap_stage_1_right");
  h->advance(1.1);
  EXPECT_TRUE(heard("aud_mmg_inv_map_right"));
  h->advance(0.4);
  EXPECT_EQ(num(Townmap::House(1) + "_win", "alpha"), 1);
  EXPECT_EQ(stage(), 2) << "the stage is stored before the burn";
  EXPECT_EQ(cmn_text(), "info_complex_townmap_2");
  h->advance(0.6);
  EXPECT_TRUE(heard("aud_mmg_inv_map_fire"));
  EXPECT_EQ(func(Townmap::kMap), "func_burn_map");
  EXPECT_FALSE(takes(Townmap::House(1)));
  auto* info = E().modules().get<game::IntButtonInfoImpl>(game::IntButtonInfoImpl::kObject);
  ASSERT_NE(info, nullptr);
  bool blinked = false;
  watch(2, [&] { blinked = blinked || info->blinking(); });
  EXPECT_TRUE(blinked) << "the info button draws attention to the new rules";
  EXPECT_EQ(bbt(), "bbt_complex_townmap_stage_1_comlete");
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes(Townmap::kGame2));
  EXPECT_EQ(num(Townmap::kGame2, "alpha"), 1);
  EXPECT_EQ(num(Townmap::kMap, "alpha"), 0);
  EXPECT_EQ(num(Townmap::kOverlay, "alpha"), 1);
  EXPECT_EQ(num(Townmap::kAddressNote, "alpha"), 0);
  EXPECT_EQ(grid(), Townmap::StartGrid());
  expect_pieces_on(Townmap::StartGrid());
  EXPECT_FALSE(done("win_townmap"));
}

// A selected piece shows an arrow towards each empty neighbour and no other; a second click
// deselects it, a click on another piece carries the arrows over.
TEST_F(TownMap, ASelectedPieceOffersOnlyTheWaysThatAreOpen) {
  ready();
  to_stage2();
  struct Case {
    int piece;
    std::vector<int> arrows;
  };
  for (const Case& c : {Case{5, {D}}, Case{1, {R, D}}, Case{9, {U, D}}, Case{8, {U, R}}, Case{3, {U, D}}, Case{7, {L}}}) {
    SCOPED_TRACE(c.piece);
    select(c.piece);
    EXPECT_EQ(puzzle().current, c.piece);
    EXPECT_EQ(scene().parent_of(Townmap::kArrows), Townmap::Piece(c.piece));
    EXPECT_EQ(arrows_shown(), c.arrows);
    EXPECT_FALSE(locked());
  }
  select(7);
  EXPECT_EQ(puzzle().current, 0) << "a second click deselects";
  EXPECT_TRUE(arrows_shown().empty());
  EXPECT_EQ(grid(), Townmap::StartGrid());
}

// A slide runs over every empty cell to the next piece or the edge in one 0.3 s move; a way that
// is closed offers no arrow and moves nothing when asked for.
TEST_F(TownMap, ASlideStopsAtTheNextPieceOrTheEdge) {
  ready();
  to_stage2();
  // At the start piece 5 stops one cell lower, above piece 3.
  slide({5, D});
  EXPECT_EQ(grid()[1][0], 5);
  EXPECT_EQ(grid()[0][0], 0);
  EXPECT_NEAR(num(Townmap::Piece(5), "y"), at(5, 2, 1).y, 0.01);
  EXPECT_EQ(puzzle().current, 0) << "nothing stays selected after a slide";
  EXPECT_TRUE(arrows_shown().empty());
  // Closed ways: piece 3 has a piece to its right, and piece 9 stands at the right edge.
  for (const Slide& s : {Slide{3, R}, Slide{9, R}}) {
    SCOPED_TRACE(s.piece);
    select(s.piece);
    EXPECT_FALSE(takes(Townmap::Arrow(s.dir)));
    const engine::Json before = grid();
    E().modules().call("inventory1", "complex_townmap_MoveMapPart", {s.dir});
    h->advance(0.6);
    EXPECT_EQ(grid(), before);
    EXPECT_FALSE(locked());
  }
  // Without a selection a slide does nothing.
  E().modules().call("inventory1", "complex_townmap_MoveMapPart", {D});
  h->advance(0.6);
  EXPECT_FALSE(locked());
  EXPECT_NEAR(num(Townmap::Piece(5), "y"), at(5, 2, 1).y, 0.01);
}

// The shortest solution by clicks: the solved-cell sound after exactly the slides that bring a
// piece home, a long slide in the same 0.3 s, and the win that uncovers the address.
TEST_F(TownMap, TheSolvedGridWinsAndUncoversTheAddress) {
  ready();
  to_stage2();
  std::vector<int> home;
  for (std::size_t i = 0; i < kSolution.size(); ++i) {
    const Slide& s = kSolution[i];
    SCOPED_TRACE(i);
    select(s.piece);
    ASSERT_TRUE(h->click(Townmap::Arrow(s.dir)));
    EXPECT_TRUE(heard("aud_mmg_inv_map_move"));
    h->advance(0.47);  // the arrows out and one move, however long the way
    if (i == 4) {
      EXPECT_NEAR(num(Townmap::Piece(5), "y"), at(5, 4, 1).y, 0.01) << "three cells in one move";
    }
    if (heard("aud_mmg_inv_map_right_2")) home.push_back(s.piece);
    if (i + 1 < kSolution.size()) {
      h->advance(0.2);
      EXPECT_FALSE(locked());
    }
  }
  EXPECT_EQ(home, (std::vector<int>{3, 8, 5, 4, 7, 6, 1, 2}));
  EXPECT_TRUE(locked()) << "the win sequence runs";
  h->advance(0.3);
  EXPECT_LT(num(Townmap::kOverlay, "alpha"), 1);
  h->advance(0.5);
  EXPECT_TRUE(heard("aud_mmg_inv_map_win"));
  expect_won();
  EXPECT_EQ(h->get(std::string(kPointer) + "/skip"), 0);
  EXPECT_EQ(h->get("/noskipgames/win_townmap"), 1) << "won without a skip";

  ASSERT_TRUE(h->click(Townmap::kAddress));
  h->advance(1.5);
  EXPECT_TRUE(done("get_policedepartmentaddress"));
  EXPECT_EQ(bar().GetCount("inv_policedepartmentaddress"), 1);
  EXPECT_EQ(bar().GetCount("inv_townmap"), 0);
  EXPECT_EQ(shown(), "");
}

// Reset returns the stage on screen to its start: the houses in stage 1, the pieces in stage 2
// (only those off their start cells fade), and nothing at all when there is nothing to undo.
TEST_F(TownMap, ResetReturnsTheStageOnScreenToItsStart) {
  ready();
  ASSERT_TRUE(h->click(game::IntButtonResetImpl::kButton));
  EXPECT_FALSE(locked()) << "a reset with no pick takes no lock";
  EXPECT_EQ(marks(), engine::Json({0, 0, 0, 0, 0}));
  pick(2);
  pick(4);
  ASSERT_TRUE(h->click(game::IntButtonResetImpl::kButton));
  EXPECT_TRUE(locked());
  EXPECT_EQ(marks(), engine::Json({0, 0, 0, 0, 0})) << "stored when decided";
  h->advance(0.5);
  EXPECT_FALSE(locked());
  for (int n : {2, 4}) {
    EXPECT_TRUE(takes(Townmap::House(n)));
    EXPECT_NEAR(num(Townmap::House(n), "g"), 1, 1e-9);
  }
  EXPECT_EQ(stage(), 1);

  to_stage2();
  ASSERT_TRUE(h->click(game::IntButtonResetImpl::kButton));
  EXPECT_FALSE(locked()) << "nothing to undo";
  slide({5, D});
  slide({8, R});
  select(1);
  ASSERT_FALSE(arrows_shown().empty());
  ASSERT_TRUE(h->click(game::IntButtonResetImpl::kButton));
  EXPECT_EQ(puzzle().current, 0);
  h->advance(0.2);
  EXPECT_LT(num(Townmap::Piece(5), "alpha"), 1);
  EXPECT_LT(num(Townmap::Piece(8), "alpha"), 1);
  EXPECT_EQ(num(Townmap::Piece(1), "alpha"), 1) << "a piece on its start cell stays";
  h->advance(0.6);
  EXPECT_FALSE(locked());
  EXPECT_EQ(grid(), Townmap::StartGrid());
  expect_pieces_on(Townmap::StartGrid());
  EXPECT_EQ(num(Townmap::Piece(5), "alpha"), 1);
  EXPECT_TRUE(arrows_shown().empty());
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(marks()[0], 1) << "the houses stay as they are";
}

// The hover glows, as the layout binds them: in towards the target opacity (1 for a house, 0.8
// for a piece or an arrow) over the share of 0.3 s still to go, out over the share already gone,
// with the hand cursor in and the default one out; a hover never locks.
TEST_F(TownMap, HoverGlowsFadeFromWhereTheyStand) {
  ready();
  to_stage2();
  select(1);
  auto hover = [this](const std::string& object, const char* event) {
    const engine::Handler* handler = scene().handler(scene().find(object), event);
    ASSERT_TRUE(handler && !handler->call.empty()) << object << " " << event;
    E().run_text_call(handler->call);
  };
  struct Case {
    std::string object;
    double target;
  };
  for (const Case& c : {Case{Townmap::Piece(3), 0.8}, Case{Townmap::Arrow(R), 0.8}}) {
    SCOPED_TRACE(c.object);
    const std::string glow = Townmap::Focus(c.object);
    hover(c.object, "enter");
    EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
    EXPECT_FALSE(locked());
    h->advance(0.12);
    const double part = num(glow, "alpha");
    EXPECT_GT(part, 0);
    EXPECT_LT(part, c.target);
    hover(c.object, "leave");
    EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
    h->advance(part * 0.3 + 0.02);
    EXPECT_EQ(num(glow, "alpha"), 0) << "out in the share of the time it had come in";
    hover(c.object, "enter");
    h->advance(0.26);
    EXPECT_NEAR(num(glow, "alpha"), c.target, 1e-9);
    hover(c.object, "leave");
    h->advance(0.3);
  }
  // A house glows to full; the stage-1 layer is gone by now, so its glow is driven directly.
  const std::string house_glow = Townmap::Focus(Townmap::House(2));
  E().modules().call("inventory1", "complex_townmap_FocusHouse", {2, 1});
  h->advance(0.32);
  EXPECT_NEAR(num(house_glow, "alpha"), 1, 1e-9);
  E().modules().call("inventory1", "complex_townmap_FocusHouse", {2, 0});
  h->advance(0.32);
  EXPECT_EQ(num(house_glow, "alpha"), 0);
}

// The skip button completes the puzzle from either stage, without the right-house and stage
// texts or the attention blink, and a skipped win earns no no-skip achievement.
TEST_F(TownMap, SkipCompletesEitherStageWithoutTheAchievement) {
  for (const int from : {1, 2}) {
    SCOPED_TRACE(from);
    ready();
    pick(3);
    if (from == 2) {
      to_stage2();
      slide({5, D});
      select(1);
    }
    skip_by_button();
    EXPECT_EQ(h->get(std::string(kPointer) + "/skip"), 1);
    EXPECT_EQ(stage(), 2);
    if (from == 1) {
      EXPECT_EQ(grid(), Townmap::SolvedGrid()) << "stage 1 stores the solved grid at once";
    }
    auto* info = E().modules().get<game::IntButtonInfoImpl>(game::IntButtonInfoImpl::kObject);
    bool texts = false, blinked = false;
    watch(5, [&] {
      texts = texts || bbt() == "bbt_complex_townmap_stage_1_right" || bbt() == "bbt_complex_townmap_stage_1_comlete";
      blinked = blinked || info->blinking();
    });
    // Stage 2 keeps the text its stage change left; the skip adds none.
    if (from == 1) {
      EXPECT_FALSE(texts);
    }
    EXPECT_FALSE(blinked);
    EXPECT_EQ(grid(), Townmap::SolvedGrid());
    expect_won();
    EXPECT_FALSE(h->get("/noskipgames").contains("win_townmap"));
    EXPECT_EQ(puzzle().current, 0);
    TearDown();
  }
}

// Closing keeps the puzzle as it stands, a selection included; a chapter load keeps the stored
// stage, marks and grid and draws them at the next opening, with nothing selected.
TEST_F(TownMap, TheStateOutlivesClosingAndAChapterLoad) {
  ready();
  pick(4);
  close();
  restart();
  sounds();
  open("townmap");
  EXPECT_FALSE(takes(Townmap::House(4)));
  EXPECT_NEAR(num(Townmap::House(4), "r"), 0.6, 1e-9);
  EXPECT_TRUE(takes(Townmap::House(1)));
  EXPECT_TRUE(flag("int_button_skip", "visible"));

  to_stage2();
  slide({5, D});
  slide({8, U});
  select(1);
  close();
  EXPECT_FALSE(flag("int_button_skip", "visible"));
  open("townmap");
  EXPECT_EQ(puzzle().current, 1) << "the selection survives the closing";
  EXPECT_EQ(arrows_shown(), (std::vector<int>{L, R}));
  EXPECT_FALSE(locked());
  const engine::Json kept = grid();
  expect_pieces_on(kept);
  close();

  restart();
  sounds();
  EXPECT_EQ(puzzle().current, 0);
  EXPECT_FALSE(puzzle().shown);
  open("townmap");
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(grid(), kept);
  expect_pieces_on(kept);
  EXPECT_TRUE(takes(Townmap::kGame2));
  EXPECT_FALSE(takes(Townmap::kGame1));
  EXPECT_EQ(num(Townmap::kMap, "alpha"), 0);
  EXPECT_EQ(num(Townmap::kOverlay, "alpha"), 1);
  EXPECT_TRUE(flag("int_button_skip", "visible"));
  EXPECT_FALSE(locked());

  // A win stored before a load shows the won look when the close-up is next opened, not before.
  skip_by_button();
  h->advance(5);
  ASSERT_TRUE(done("win_townmap"));
  restart();
  EXPECT_TRUE(scene().exists(Townmap::kGame2));
  EXPECT_FALSE(takes(Townmap::kAddress));
  open("townmap");
  expect_won();
  close();
  EXPECT_TRUE(done("get_policedepartmentaddress")) << "the close hook gives the address";
  EXPECT_EQ(bar().GetCount("inv_policedepartmentaddress"), 1);
}

// Reopening after a right pick or a solved grid that was stored but not yet shown finishes the
// stage change or the win; a damaged record or stage never stops the close-up from opening.
TEST_F(TownMap, AStoredStateIsDrawnOrRepairedAtTheNextOpening) {
  struct Case {
    const char* what;
    engine::Json stage;
    engine::Json state;
    std::function<void(TownMap&)> expect;
  };
  const engine::Json right_pick = {{1, 0, 0, 0, 0}, Townmap::StartGrid()};
  const engine::Json solved = {{1, 0, 0, 0, 0}, Townmap::SolvedGrid()};
  const std::vector<Case> cases = {
      {"a right pick waiting for the stage change", 1, right_pick,
       [](TownMap& t) {
         t.h->advance(3);
         EXPECT_EQ(t.stage(), 2);
         EXPECT_TRUE(t.takes(Townmap::kGame2));
         t.expect_pieces_on(Townmap::StartGrid());
       }},
      {"a solved grid waiting for the win", 2, solved,
       [](TownMap& t) {
         t.h->advance(1);
         t.expect_won();
       }},
      {"a stage that is no stage", "two", right_pick,
       [](TownMap& t) {
         t.h->advance(3);
         EXPECT_EQ(t.stage(), 2) << "read as the house choice, whose right pick is stored";
       }},
      {"a state that is no table", 2, "junk",
       [](TownMap& t) {
         EXPECT_EQ(t.h->get(std::string(kPointer) + "/state"), kStartState);
         EXPECT_EQ(t.stage(), 1);
         EXPECT_TRUE(t.takes(Townmap::House(1)));
         EXPECT_FALSE(t.locked());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready(false);
    mark("use_incompleteaddress");
    close();
    engine::Json& rec = h->vy_global()["progress"]["std"]["win_townmap"];
    rec["stage"] = c.stage;
    rec["state"] = c.state;
    restart();
    sounds();
    E().modules().call("inventory1", "opn_townmap");
    h->advance(0.6);
    c.expect(*this);
    TearDown();
  }
  // A record that is no record at all.
  ready(false);
  mark("use_incompleteaddress");
  close();
  h->vy_global()["progress"]["std"]["win_townmap"] = "junk";
  restart();
  E().modules().call("inventory1", "opn_townmap");
  h->advance(0.6);
  EXPECT_EQ(shown(), "inv_complex_townmap");
  EXPECT_FALSE(locked());
  pick(2);
  EXPECT_EQ(marks(), engine::Json({0, 1, 0, 0, 0}));
}

// The test bot plays the puzzle through its hints: the address onto the map, the puzzle by the
// skip button once it is charged, and the address taken.
TEST_F(TownMap, TheBotSolvesItThroughItsHints) {
  cheater = true;
  boot();
  // What the quest order puts before the town map is done.
  for (const std::string& e : kEvents) {
    if (e == "get_townmap") break;
    mark(e);
  }
  take("get_townmap");
  take("get_incompleteaddress");
  auto* panel = E().modules().get<game::Cheater>("cheater");
  ASSERT_NE(panel, nullptr);
  panel->bot().AutoBotStart();
  for (int i = 0; i < 400 && !done("get_policedepartmentaddress"); ++i) h->advance(1);
  EXPECT_TRUE(done("use_incompleteaddress"));
  EXPECT_TRUE(done("win_townmap"));
  EXPECT_EQ(h->get(std::string(kPointer) + "/skip"), 1);
  EXPECT_TRUE(done("get_policedepartmentaddress"));
  EXPECT_EQ(bar().GetCount("inv_policedepartmentaddress"), 1);
}

}  // namespace
}  // namespace townmap_test
}  // namespace inventory1_test
