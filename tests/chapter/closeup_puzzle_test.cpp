// The close-up puzzle of the mini-game frame on a small room of its own (rm_lyr, its zoom
// zz_lyr_box): the frame with the zoom, the puzzle table the frame's buttons reach, the win's
// marks and the no-skip rule, the start conditions, and the scene helpers of a puzzle class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/room_module.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"
#include "kit_room.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace closeup_puzzle_test {
namespace {

using engine::Json;

class RmLyrBox : public game::RoomModule {
 public:
  // The box's puzzle: a board of two numbers; its operations only say that they ran.
  struct Box : game::CloseupPuzzle {
    explicit Box(RmLyrBox& room)
        : CloseupPuzzle(room, {.game = "lyrbox",
                               .table = "zz_lyr_box",
                               .place = "rm_lyr",
                               .hint = {.room = "rm_lyr", .zz = "zz_lyr_box", .zz_gate = "gzz_lyr_box"},
                               .start = [] { return Json::array({0, 0}); },
                               .valid = [](const Json& s) { return s.is_array() && s.size() == 2; },
                               .start_fields = {{"stage", 1}}}) {}
    std::vector<std::string> ran;
    void Reset() override { ran.push_back("Reset"); }
    void Skip() override {
      MarkSkipped();
      ran.push_back("Skip");
    }
    void WonLook() override { ran.push_back("WonLook"); }
    using SceneHelpers::Animate;
    using SceneHelpers::Attach;
    using SceneHelpers::Delete;
    using SceneHelpers::DeleteIfPresent;
    using SceneHelpers::FadeColour;
    using SceneHelpers::Number;
    using SceneHelpers::Set;
    using SceneHelpers::SetAlpha;
    using SceneHelpers::SetInput;
    using SceneHelpers::Show;
  };

  explicit RmLyrBox(game::Runtime& rt) : RoomModule("rm_lyr", rt) {}
  Box box{*this};

 protected:
  void Register() override {
    box.Init();
    game::SubroomTable& zoom = Zoom("zz_lyr_box");
    zoom.Open = [this] { box.ShowFrame(); };
    zoom.PreClose = [this] { box.HideFrame(); };
  }
  void Load() override { box.StartConditions(); }
};

struct Closeup : ::testing::Test {
  void SetUp() override {
    h = kittest::BootRoom("rm_lyr", {"beg_lyr", "win_lyrbox"},
                          [](game::Runtime& rt) { return std::make_unique<RmLyrBox>(rt); });
  }
  void Start() {
    common().LevelSwitch("level1");
    h->advance(1.5);
    ASSERT_EQ(E().current_start().level, "level1");
  }
  void OpenZoom() {
    common().GotoSubRoom("zz_lyr_box");
    h->advance(2);
    ASSERT_EQ(cmn().current_zz, "zz_lyr_box");
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return common().runtime().ctx->cmn; }
  RmLyrBox& room() { return *E().modules().get<RmLyrBox>("rm_lyr"); }
  RmLyrBox::Box& box() { return room().box; }
  Json& record() { return h->vy_global()["progress"]["std"]["win_lyrbox"]; }
  bool locked() { return cmn().input_lock().lock_state; }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(Closeup, TheFrameComesAndGoesWithTheZoomAndItsButtonsReachThePuzzle) {
  EXPECT_EQ(room().PuzzleTable("zz_lyr_box"), &box());
  EXPECT_EQ(room().PuzzleTable("zz_lyr_other"), nullptr);
  const auto& hint = common().runtime().ctx->game->hint.at("win_lyrbox");
  EXPECT_EQ(hint.type, "win");
  EXPECT_EQ(hint.zz_gate, "gzz_lyr_box");

  OpenZoom();
  EXPECT_TRUE(box().shown);
  EXPECT_FALSE(E().phone().drag_mode());
  EXPECT_TRUE(cmn().flags().IsEventStart("win_lyrbox")) << "the frame's first showing starts the puzzle";
  EXPECT_EQ(record()["skiptimer"], 1);
  EXPECT_TRUE(cmn().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(cmn().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  EXPECT_EQ(box().ran, (std::vector<std::string>{"Reset", "Skip"}));
  EXPECT_TRUE(locked()) << "a skip holds the lock for its animation";
  EXPECT_EQ(record()["skip"], 1);
  cmn().Lock(0);

  common().CloseSubRoom();
  h->advance(2);
  EXPECT_FALSE(box().shown);
  EXPECT_TRUE(E().phone().drag_mode());
  EXPECT_FALSE(cmn().flags().IsEventDone("win_lyrbox"));

  // A load replays the started win: an unwon puzzle keeps its look.
  box().ran.clear();
  Start();
  EXPECT_TRUE(box().ran.empty()) << ::testing::PrintToString(box().ran);
  EXPECT_FALSE(box().shown);
}

TEST_F(Closeup, TheWinMarksFiresAndCountsOnlyWithoutASkip) {
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "played");
    if (skipped) {
      h->vy_global()["noskipgames"] = Json::object();
      record() = Json::object();
      Start();
    }
    OpenZoom();
    if (skipped) box().Skip();
    box().ran.clear();
    box().WinStart();
    EXPECT_TRUE(locked());
    EXPECT_FALSE(box().shown);
    EXPECT_FALSE(cmn().flags().IsEventDone("win_lyrbox"));
    box().WinEnd();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(E().phone().drag_mode());
    EXPECT_TRUE(cmn().flags().IsEventDone("win_lyrbox"));
    EXPECT_EQ(box().ran, (std::vector<std::string>{"WonLook"}));
    EXPECT_EQ(h->get("/noskipgames/win_lyrbox"), skipped ? Json() : Json(1));
    // Closing the zoom after the win leaves the frame alone; a load shows the won look again.
    common().CloseSubRoom();
    h->advance(2);
    box().ran.clear();
    Start();
    EXPECT_EQ(box().ran, (std::vector<std::string>{"WonLook"}));
  }
}

// The start conditions make or repair the board with `skip` 0 and the start fields; a usable
// board keeps its record.
TEST_F(Closeup, StartConditionsMakeOrRepairTheBoardOnly) {
  struct Case {
    Json before, after;
    bool made;
  };
  const Case cases[] = {
      {Json::object(), {{"state", {0, 0}}, {"skip", 0}, {"stage", 1}}, true},
      {{{"state", "broken"}, {"skip", 1}, {"stage", 2}}, {{"state", {0, 0}}, {"skip", 0}, {"stage", 1}}, true},
      {{{"state", {3, 4}}, {"skip", 1}, {"stage", 2}}, {{"state", {3, 4}}, {"skip", 1}, {"stage", 2}}, false},
      {{{"state", {3, 4}}}, {{"state", {3, 4}}, {"skip", 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.dump());
    record() = c.before;
    EXPECT_EQ(box().StartConditions(), c.made);
    EXPECT_EQ(record(), c.after);
  }
}

TEST_F(Closeup, ASecondPuzzleUnderTheSameTableIsRefused) {
  EXPECT_THROW(RmLyrBox::Box second(room()), std::logic_error);
  EXPECT_EQ(room().PuzzleTable("zz_lyr_box"), &box());
}

// A puzzle class's scene helpers: any numeric property animated with its end run once, colour
// fades, and operations on a missing object logged under the puzzle's name and skipped.
TEST_F(Closeup, APuzzleClassAnimatesAndSkipsMissingObjects) {
  auto& b = box();
  const std::string coin = "spr_lyr_coin";
  int ends = 0;
  auto end = [&ends] { ++ends; };
  b.Animate(coin, engine::Prop::X, 200, 300, 0.5, engine::kEaseLinear, end);
  h->advance(0.3);
  EXPECT_EQ(ends, 0);
  h->advance(0.3);
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(b.Number(coin, "x"), 300);
  b.Animate(coin, engine::Prop::Y, 500, 100, 0, engine::kEaseLinear, end);
  EXPECT_EQ(ends, 2);
  EXPECT_DOUBLE_EQ(b.Number(coin, "y"), 100) << "no time: set at once";
  b.FadeColour(coin, 1, 0.5, 0.3, end);
  h->advance(0.4);
  EXPECT_EQ(ends, 3);
  for (const char* c : {"r", "g", "b"}) EXPECT_DOUBLE_EQ(b.Number(coin, c), 0.5) << c;

  b.Set("spr_lyr_nosuch", {{"alpha", 1}});
  b.Delete("spr_lyr_nosuch");
  b.Animate("spr_lyr_nosuch", engine::Prop::Alpha, 0, 1, 1, engine::kEaseLinear, end);
  EXPECT_EQ(ends, 4) << "a missing object's animation ends at once";
  EXPECT_EQ(b.Number("spr_lyr_nosuch", "x"), 0);
  EXPECT_TRUE(h->log_has("zz_lyr_box: no object spr_lyr_nosuch to change"));
  EXPECT_TRUE(h->log_has("zz_lyr_box: no object spr_lyr_nosuch to delete"));
}

// The alpha and input setters change what they name and nothing else; a missing object gets the
// change's line.
TEST_F(Closeup, APuzzleClassSetsAlphaAndInput) {
  using Box = RmLyrBox::Box;
  struct Case {
    const char* what;
    std::function<void(Box&, const std::string&)> set;
    double alpha;
    bool input;
  };
  const Case cases[] = {
      {"alpha", [](Box& b, const std::string& o) { b.SetAlpha(o, 0.3); }, 0.3, false},
      {"input", [](Box& b, const std::string& o) { b.SetInput(o, true); }, 0.4, true},
      {"shown", [](Box& b, const std::string& o) { b.Show(o); }, 1, true},
      {"shown faint", [](Box& b, const std::string& o) { b.Show(o, 0.2); }, 0.2, true},
      {"gone", [](Box& b, const std::string& o) { b.Show(o, 0, false); }, 0, false},
  };
  auto& b = box();
  auto& scene = E().scene();
  const std::string coin = "spr_lyr_coin";
  for (const Case& c : cases) {
    scene.set_many({{coin, {{"alpha", 0.4}, {"input", false}, {"x", 7}}}});
    c.set(b, coin);
    EXPECT_DOUBLE_EQ(scene.get_prop(coin, "alpha").get<double>(), c.alpha) << c.what;
    EXPECT_EQ(scene.get_prop(coin, "input").get<bool>(), c.input) << c.what;
    EXPECT_DOUBLE_EQ(scene.get_prop(coin, "x").get<double>(), 7) << c.what;
    const std::string missing = std::string("spr_lyr_no_") + c.what;
    c.set(b, missing);
    EXPECT_TRUE(h->log_has("zz_lyr_box: no object " + missing + " to change")) << c.what;
    EXPECT_FALSE(scene.exists(missing)) << c.what;
  }
}

// The quiet delete takes an object that is there and passes over one that is gone without the
// missing-object line the plain delete writes.
TEST_F(Closeup, AQuietDeleteTakesWhatIsThereAndLogsNothingForWhatIsGone) {
  auto& b = box();
  const std::string coin = "spr_lyr_coin";
  ASSERT_TRUE(h->engine().scene().exists(coin));
  b.DeleteIfPresent(coin);
  EXPECT_FALSE(h->engine().scene().exists(coin));
  b.DeleteIfPresent(coin);
  b.DeleteIfPresent("spr_lyr_nosuch");
  EXPECT_FALSE(h->log_has("no object " + coin + " to delete"));
  EXPECT_FALSE(h->log_has("no object spr_lyr_nosuch"));
}

// A keyed animation holds and then fades along its keys, its end run once; on a missing object
// the end runs at once.
TEST_F(Closeup, APuzzleClassAnimatesAlongKeys) {
  auto& b = box();
  const std::string coin = "spr_lyr_coin";
  int ends = 0;
  auto end = [&ends] { ++ends; };
  b.Animate(coin, engine::Prop::Alpha, {{0, 0}, {1, 0}, {1.5, 1}}, end);
  h->advance(0.9);
  EXPECT_DOUBLE_EQ(b.Number(coin, "alpha"), 0) << "held";
  h->advance(0.35);
  EXPECT_GT(b.Number(coin, "alpha"), 0);
  EXPECT_LT(b.Number(coin, "alpha"), 1);
  EXPECT_EQ(ends, 0);
  h->advance(0.4);
  EXPECT_DOUBLE_EQ(b.Number(coin, "alpha"), 1);
  EXPECT_EQ(ends, 1);
  b.Animate("spr_lyr_nosuch", engine::Prop::Alpha, {{0, 0}, {1, 1}}, end);
  EXPECT_EQ(ends, 2) << "a missing object's animation ends at once";
}

// An object hung under another parent; a missing object or parent is logged and nothing moves.
TEST_F(Closeup, APuzzleClassAttachesAnObjectToAnotherParent) {
  auto& b = box();
  const std::string coin = "spr_lyr_coin";
  const std::string parent = E().scene().parent_of(coin);
  b.Attach(coin, "spr_lyr_nosuch");
  EXPECT_EQ(E().scene().parent_of(coin), parent);
  EXPECT_TRUE(h->log_has("zz_lyr_box: no object spr_lyr_nosuch to attach spr_lyr_coin to"));
  b.Attach("spr_lyr_nosuch", "zz_lyr_box");
  EXPECT_TRUE(h->log_has("zz_lyr_box: no object spr_lyr_nosuch to attach"));
  b.Attach(coin, "zz_lyr_box");
  EXPECT_EQ(E().scene().parent_of(coin), "zz_lyr_box");
}

}  // namespace
}  // namespace closeup_puzzle_test
