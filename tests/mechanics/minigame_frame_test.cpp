// The mini-game frame: the start flag, the skip recharge stored as a share and resumed under the
// game mode then in force, the names the frame takes, the puzzle a reset or skip reaches, the
// core's writing of the recharge when the application closes, and damaged stored values.
#include <gtest/gtest.h>

#include <map>

#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/minigame_module.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/interface.hpp"
#include "harness/achiev_fixture.hpp"

namespace minigame_frame_test {
namespace {

using engine::Json;

// Boots a world with a 60 s skip recharge and checks the mini-game frame by its traces: the
// puzzle's stored record, the button calls and the log. The Frame tests show, hide and close
// puzzles while the clock advances, so the recharge travels from the running timer into the
// record's skiptimer as a share and back. Targets adds rooms, inventories and puzzle modules that
// append to one shared list, seen, so its lines tell which puzzle a reset or skip reached and in
// what order.
harness::HarnessOptions Advanced60() {
  harness::HarnessOptions o;
  o.config = {"skip_time.adv=60"};
  return o;
}

struct Frame : achievtest::AchievWorld {
  // Mode 1 takes its skip time from the skip_time.adv option above, so a full recharge in these
  // tests is 60 s.
  Frame() : AchievWorld(Advanced60()) { vy()["gamemode"] = 1; }
  // The custom mode with skips on and the given skip time, broadcast as the options dialog does.
  void switch_to_custom(double skip_time) {
    // The mode and its settings are written before the broadcast, so whatever reads them during
    // UpdateGameMode(3) finds the new skip time and not the old one.
    vy()["gamemode"] = 3;
    vy()["custom_gamemode"]["use_skip"] = 1;
    vy()["custom_gamemode"]["skip_time"] = skip_time;
    common().UpdateGameMode(3);
  }
  // Compared as a whole with the recorded calls, so a missing, extra or reordered call fails. The
  // hint button goes the opposite way to the other three.
  const std::vector<std::string> kShown{"int_button_hint.Hide", "int_button_info.Show", "int_button_reset.Show",
                                        "int_button_skip.Show"};
  const std::vector<std::string> kHidden{"int_button_info.Hide", "int_button_reset.Hide", "int_button_skip.Hide",
                                         "int_button_hint.Show"};
};

// A puzzle that writes down what reaches it.
struct Puzzle final : game::MiniGameModule {
  // Keeps a reference to the list, so a Puzzle copied or moved into a map still writes to the same
  // list.
  Puzzle(std::string n, std::vector<std::string>& s) : name(std::move(n)), seen(s) {}
  void Reset() override { seen.push_back(name + ".Reset"); }
  void Skip() override { seen.push_back(name + ".Skip"); }
  std::string name;
  std::vector<std::string>& seen;
};

// A room or inventory module that is a puzzle itself and holds puzzle tables by name.
class PuzzleModule final : public game::GameModule, public game::PuzzleTables, public game::MiniGameModule {
 public:
  PuzzleModule(const std::string& name, game::Runtime& rt, std::vector<std::string>& seen,
               const std::vector<std::string>& tables)
      : GameModule(name, rt), self_(name, seen) {
    // Tables are logged as module.table and the module's own puzzle by the bare module name: rm_p
    // with table zz_p gives "rm_p.zz_p.Reset", mg_typed gives "mg_typed.Skip".
    for (const std::string& t : tables) tables_.emplace(t, Puzzle(name + "." + t, seen));
  }
  // Answers null for a table it does not hold. The pointer leads into the map, which is not
  // changed after construction, so it stays good as long as the module lives.
  game::MiniGameModule* PuzzleTable(std::string_view table) override {
    auto it = tables_.find(std::string(table));
    return it == tables_.end() ? nullptr : &it->second;
  }
  void Reset() override { self_.Reset(); }
  void Skip() override { self_.Skip(); }

 private:
  Puzzle self_;
  std::map<std::string, Puzzle> tables_;
};

// A mini-game module that offers Skip only as an exposed function.
class TextPuzzle final : public game::GameModule {
 public:
  TextPuzzle(const std::string& name, game::Runtime& rt, std::vector<std::string>& seen) : GameModule(name, rt) {
    // The name is captured by value because the constructor's parameter is gone by the time the
    // exposed function is called; seen refers to the caller's list itself.
    expose("Skip", [&seen, name](const engine::Args&) {
      seen.push_back(name + ".Skip (text)");
      return Json();
    });
  }
};

struct Targets : Frame {
  Targets() {
    // Both subrooms can be opened, but the module installed for rm_p holds a table for zz_p alone,
    // which leaves zz_q as a subroom without a puzzle.
    add_room("rm_p", {}, {{{"name", "zz_p"}, {"visible", false}, {"input_rect", {-100, -100, 200, 200}}},
                          {{"name", "zz_q"}, {"visible", false}, {"input_rect", {-100, -100, 200, 200}}}});
    subroom().Define("zz_p");
    subroom().Define("zz_q");
    add_room("mg_text", {});
    add_room("mg_none", {});
    install<PuzzleModule>("rm_p", std::vector<std::string>{"zz_p"});
    install<PuzzleModule>("mg_typed", std::vector<std::string>{});
    add_room("mg_typed", {});
    // Both inventories hold a table of the same name, so the module name in the log line shows
    // which one the chapter selected.
    install<PuzzleModule>("inventory1", std::vector<std::string>{"complex_box"});
    install<PuzzleModule>("inventory3", std::vector<std::string>{"complex_box"});
    install<TextPuzzle>("mg_text");
  }
  // The arguments are copied into the factory, which may run after this call has returned. gtest's
  // fatal assertions need a void function and cannot stand in a constructor, hence the helper; a
  // failure here leaves this function, not the test.
  template <class M, class... A> void install(const std::string& name, A... args) {
    game::Runtime* rt = &common().runtime();
    E().modules().add_factory("test/puzzles/" + name,
                              [this, name, rt, args...] { return std::make_unique<M>(name, *rt, seen, args...); });
    ASSERT_NE(E().modules().load("test/puzzles/" + name), nullptr);
  }
  void open_subroom(const std::string& zz) {
    common().GotoSubRoom(zz);
    h->advance(0.6);
    ASSERT_EQ(common().GetCurrentSubRoom(), zz);
  }
  void open_close_up(const std::string& item) {
    engine::Module* w = E().load_module(game::IntComplexInv::kPath);
    ASSERT_NE(w, nullptr);
    w->call("Init", {0});
    const std::string close_up = "inv_complex_" + item;
    // The item "box" makes the close-up "inv_complex_box", whose puzzle is then found under the
    // table name "complex_box".
    scene().create(close_up, engine::Kind::Plain, "");
    ui().inventory().ComplexInvShow(close_up);
    h->advance(0.6);
    ASSERT_EQ(ui().inventory().GetCurrentComplexInv(), close_up);
  }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  std::vector<std::string> seen;
};

// --- start flag and recharge ---------------------------------------------------------------------

TEST_F(Frame, TheFirstShowStartsAFullRechargeAndALaterOneResumesIt) {
  enter("mg_x");
  // True means that this call started the puzzle. A later show answers false although it shows the
  // same buttons.
  EXPECT_TRUE(frame().MiniGameShow());
  EXPECT_EQ(record("mg_x")["start"], 1);
  EXPECT_EQ(record("mg_x")["skiptimer"], 1);
  EXPECT_EQ(skip_left(), 60);
  EXPECT_EQ(buttons, kShown);

  h->advance(15);
  buttons.clear();
  EXPECT_FALSE(cmn().MiniGameShow());  // the hub's alias
  EXPECT_EQ(record("mg_x")["skiptimer"], 1);
  // The 15 s that passed are not taken off: without a hide or a save the record still holds the
  // share 1, and 1 x 60 s is 60, not 45.
  EXPECT_EQ(skip_left(), 60);
  EXPECT_EQ(buttons, kShown);
}

TEST_F(Frame, TheRechargeIsStoredAsAShareAndResumedUnderTheModeThenInForce) {
  struct Case {
    const char* why;
    std::optional<double> custom_skip_time;  // switch to the custom mode meanwhile
    double resumed;
  };
  // Hiding after 30 of 60 s stores the share 0.5, which resumes as 0.5 x 60 = 30 s in the same
  // mode and 0.5 x 90 = 45 s in the custom one.
  const std::vector<Case> cases{{"same mode", std::nullopt, 30}, {"custom 90 s meanwhile", 90, 45}};
  for (const Case& c : cases) {
    // Puts the puzzle back to never started; otherwise the second case would begin with a show
    // that answers false.
    record("mg_x") = {{"done", 0}, {"start", 0}};
    vy()["gamemode"] = 1;
    enter("mg_x");
    ASSERT_TRUE(frame().MiniGameShow()) << c.why;
    h->advance(30);
    buttons.clear();
    EXPECT_TRUE(frame().MiniGameHide()) << c.why;
    EXPECT_NEAR(record("mg_x")["skiptimer"].get<double>(), 0.5, 1e-9) << c.why;
    EXPECT_EQ(buttons, kHidden) << c.why;
    enter("rm_hall");
    if (c.custom_skip_time) switch_to_custom(*c.custom_skip_time);
    enter("mg_x");
    EXPECT_FALSE(frame().MiniGameShow()) << c.why;
    EXPECT_EQ(skip_left(), c.resumed) << c.why;
  }
}

TEST_F(Frame, HideLeavesAWonOrNeverStartedPuzzleAlone) {
  enter("mg_x");
  EXPECT_FALSE(frame().MiniGameHide());  // never started
  record("mg_y") = {{"done", 1}, {"start", 1}, {"skiptimer", 0.25}};
  EXPECT_FALSE(frame().MiniGameHide("y"));  // won
  // The win outranks the start flag: the record says started, yet the stored share stays as it
  // was.
  EXPECT_EQ(record("mg_y")["skiptimer"], 0.25);
  EXPECT_TRUE(buttons.empty());
}

TEST_F(Frame, TheNameIsTheOpenSubroomsForShowAndTheRoomsForHide) {
  enter("mg_x");
  common().GotoSubRoom("zz_target");
  h->advance(0.6);
  EXPECT_TRUE(frame().MiniGameShow());  // the subroom's puzzle
  EXPECT_EQ(record("mg_target")["start"], 1);
  EXPECT_EQ(record("mg_x")["start"], 0);
  EXPECT_TRUE(frame().MiniGameShow("townmap"));  // a given name wins over the open subroom
  EXPECT_EQ(record("mg_townmap")["start"], 1);
  // The subroom's puzzle is already started, so an answer of true here would mean that the hide
  // had taken the subroom's name.
  EXPECT_FALSE(frame().MiniGameHide());  // the room's (mg_x), never started
  EXPECT_TRUE(frame().MiniGameHide("target"));
}

TEST_F(Frame, APuzzleWithoutARecordIsRefusedWithALogLine) {
  enter("rm_hall");
  EXPECT_FALSE(frame().MiniGameShow());
  EXPECT_TRUE(h->log_has("MiniGameShow: the puzzle 'hall' has no record win_hall"));
  EXPECT_FALSE(frame().MiniGameHide("nothing"));
  EXPECT_TRUE(buttons.empty());
}

TEST_F(Frame, AStoredRechargeThatIsNotAShareStartsOver) {
  const std::vector<Json> bad{"half", -0.5, 2, nullptr, Json::array({0.5})};
  for (const Json& v : bad) {
    // The start flag is set so that the show resumes from the stored value; a first show begins a
    // full recharge anyway and would prove nothing.
    record("mg_x") = {{"done", 0}, {"start", 1}, {"skiptimer", v}};
    enter("mg_x");
    EXPECT_FALSE(frame().MiniGameShow()) << v.dump();
    EXPECT_EQ(record("mg_x")["skiptimer"], 1) << v.dump();
    EXPECT_EQ(skip_left(), 60) << v.dump();
    EXPECT_TRUE(h->log_has("GetSkipTimer: skiptimer " + v.dump() + " of win_x is not a share")) << v.dump();
    enter("rm_hall");
  }
}

// --- the core's writing of the interface timers ----------------------------------------------------

TEST_F(Frame, ClosingTheApplicationStoresTheRechargeOfAnUnwonMiniGameOnly) {
  enter("mg_x");
  E().run_text_call("common_impl.MiniGameShow()");  // as a layout calls it
  EXPECT_EQ(record("mg_x")["start"], 1);
  h->advance(15);
  common().ApplicationClose();
  // 15 of 60 s have passed, so 45 / 60 = 0.75 is left.
  EXPECT_NEAR(record("mg_x")["skiptimer"].get<double>(), 0.75, 1e-9);

  // The puzzle is marked won while its timer may still run. A write after 15 more seconds would
  // store about 0.5, so an unchanged value shows that the record was skipped.
  record("mg_x")["done"] = 1;
  const Json stored = record("mg_x")["skiptimer"];
  h->advance(15);
  common().SaveInterfaceTimers();
  EXPECT_EQ(record("mg_x")["skiptimer"], stored);
}

// --- which puzzle a reset or skip reaches ----------------------------------------------------------

TEST_F(Targets, ASubroomsPuzzleComesFirstThenTheCloseUpThenTheRoom) {
  using Op = game::MiniGameFrame::PuzzleOp;
  enter("rm_p");
  open_subroom("zz_p");
  EXPECT_TRUE(frame().RunPuzzleOp(Op::Reset));
  common().CloseSubRoom();
  h->advance(1);
  open_close_up("box");
  EXPECT_TRUE(frame().RunPuzzleOp(Op::Skip));
  // The same close-up stays open; the chapter alone moves the next operation from inventory1 to
  // inventory3.
  vy()["progress"]["std"]["common"]["chapter"] = "level3";
  EXPECT_TRUE(frame().RunPuzzleOp(Op::Reset));
  ui().inventory().ComplexInvHide();
  h->advance(1);
  enter("mg_typed");
  EXPECT_TRUE(frame().RunPuzzleOp(Op::Skip));
  enter("mg_text");
  EXPECT_TRUE(frame().RunPuzzleOp(Op::Skip));
  EXPECT_EQ(seen, (std::vector<std::string>{"rm_p.zz_p.Reset", "inventory1.complex_box.Skip",
                                            "inventory3.complex_box.Reset", "mg_typed.Skip", "mg_text.Skip (text)"}));
}

TEST_F(Targets, NothingToReachAnswersFalseWithALogLine) {
  using Op = game::MiniGameFrame::PuzzleOp;
  enter("rm_p");
  open_subroom("zz_q");
  // The module of rm_p has a Reset of its own, but an open subroom without a puzzle ends the
  // search and does not fall through to the room.
  EXPECT_FALSE(frame().RunPuzzleOp(Op::Reset));
  EXPECT_TRUE(h->log_has("RunPuzzleOp: Reset reaches nothing: the room 'rm_p' holds no puzzle 'zz_q'"));
  common().CloseSubRoom();
  h->advance(1);
  enter("mg_none");
  EXPECT_FALSE(frame().RunPuzzleOp(Op::Reset));
  EXPECT_TRUE(h->log_has("the room on screen 'mg_none' offers no Reset"));
}

TEST_F(Targets, ADamagedChapterNamesTheFirstChaptersInventory) {
  enter("rm_p");
  open_close_up("box");
  vy()["progress"]["std"]["common"]["chapter"] = "level9";
  EXPECT_TRUE(frame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  // The unknown chapter is logged and the skip still arrives, in inventory1.
  EXPECT_EQ(seen, (std::vector<std::string>{"inventory1.complex_box.Skip"}));
  EXPECT_TRUE(h->log_has("RunPuzzleOp: the chapter \"level9\" of the progress 'std' is not one of its chapters"));
}

}  // namespace
}  // namespace minigame_frame_test
