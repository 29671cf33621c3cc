// The room shapes on a small room of its own (rm_shp): the staged pick-up held out at a dialog's
// end, the pick-ups that empty a zoom (the second closes it and brings what still lies there)
// the zoom gate's press and release, and numbered clicks under one function.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_inventory.hpp"
#include "kit_room.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace room_shapes_test {
namespace {

constexpr const char* kDialog = "obj_shp_dialog";
constexpr const char* kZoom = "zz_shp_box";

class RmShp : public game::RoomModule {
 public:
  explicit RmShp(game::Runtime& rt) : RoomModule("rm_shp", rt) {}
  bool offer = false;  // the gift is held out
  int taken_steps = 0;  // runs of the gift's on_taken
  int both_steps = 0;   // runs of the pair's both step
  int first_steps = 0;  // runs of the first numbered step's action
  std::vector<std::string> lamp;  // the lamp's steps, with the lock's state
  using RoomModule::BindZoomGates;

 protected:
  void Register() override {
    auto box = [](const char* event, const char* object) {
      return game::PickUp{.event = event, .item = std::string("inv_") + (event + 4), .object = object, .zoom = kZoom,
                          .gate = "gzz_shp_box"};
    };
    game::PickUp key = box("get_shpkey", "spr_shpbox_key"), coin = box("get_shpcoin", "spr_shpbox_coin");
    // The second of the key and the coin closes the zoom; the bead still lying there comes along.
    key.brings = coin.brings = {"get_shpbead"};
    key.closes_zoom = coin.closes_zoom = true;
    key.close_once = {"get_shpcoin"};
    coin.close_once = {"get_shpkey"};
    PickUps({{.event = "get_shpgift", .item = "inv_shpgift", .object = "spr_shp_gift", .removes = {"gfx_shp_gift"},
              .on_taken = [this] { ++taken_steps; }, .dialog = kDialog, .offered = [this] { return offer; }},
             key, coin, box("get_shpbead", "spr_shpbox_bead")});
    Clicks({{.event = "clk_shplamp", .place = "obj_shp_clk_lamp",
              .use = game::UseSteps{.anim = "anm_shp_lamp", .from_current_frame = true, .fire_inv = false}}});
    for (const char* step : {"_inv", "_beg", "_end"})
      Handlers("clk_shplamp", {{step, [this, step] {
                                  lamp.push_back(step + std::string(cmn().input_lock().lock_state ? " locked" : ""));
                                }}});
    // Two numbered steps under one function: the first a plain action, the second use steps.
    NumberedClicks({.function = "clk_shpstep",
                    .clicks = {{.place = "obj_shp_clk_step1", .action = [this] { ++first_steps; }},
                               {.place = "obj_shp_clk_step2", .zoom = kZoom, .gate = "gzz_shp_box",
                                .use = game::UseSteps{.fire_inv = false}}}});
    UsePairs({{.first = "use_shpa", .second = "use_shpb", .next = "clk_shpc", .both = [this] { ++both_steps; }}});
  }
};

// The box's key and coin close it with the last thing done inside it, the click included: what
// is inside is read from the hint records at the take.
class RmShpLast : public game::RoomModule {
 public:
  explicit RmShpLast(game::Runtime& rt) : RoomModule("rm_shp", rt) {}
  using RoomModule::BindZoomGates;

 protected:
  void Register() override {
    std::vector<game::PickUp> box = {
        {.event = "get_shpkey", .item = "inv_shpkey", .object = "spr_shpbox_key", .zoom = kZoom, .gate = "gzz_shp_box"},
        {.event = "get_shpcoin", .item = "inv_shpcoin", .object = "spr_shpbox_coin", .zoom = kZoom, .gate = "gzz_shp_box"}};
    game::CloseZoomWithLastTake(box);
    PickUps(std::move(box));
    Clicks({{.event = "clk_shpstep2", .place = "obj_shp_clk_step2", .zoom = kZoom, .gate = "gzz_shp_box",
             .use = game::UseSteps{.fire_inv = false}}});
    Dialog(talk_, {.place = "shp", .dialog = "talk", .phrases = {{"dlg_talk_phrase_1", "", 1, ""}}});
  }

 private:
  std::optional<game::CharacterDialog> talk_;
};

struct RoomShapes : ::testing::Test {
  void SetUp() override {
    h = kittest::BootRoom("rm_shp", {"clk_shplamp", "get_shpgift", "get_shpkey", "get_shpcoin", "get_shpbead", "use_shpa", "use_shpb", "clk_shpc", "clk_shpstep1", "clk_shpstep2"},
                          [](game::Runtime& rt) { return std::make_unique<RmShp>(rt); });
  }
  void Start() {
    common().LevelSwitch("level1");
    h->advance(1.5);
    ASSERT_EQ(E().current_start().level, "level1");
  }
  void OpenBox() {
    room().BindZoomGates({{"gzz_shp_box", "shp_box", kZoom}});
    ASSERT_TRUE(h->click("gzz_shp_box"));
    h->advance(1.2);
    ASSERT_EQ(common().GetCurrentSubRoom(), kZoom);
  }
  void Take(const std::string& event) {
    E().modules().call("rm_shp", event);
    h->advance(0.1);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return common().runtime().ctx->cmn; }
  RmShp& room() { return *E().modules().get<RmShp>("rm_shp"); }
  bool done(const std::string& e) { return cmn().flags().IsEventDone(e); }
  bool holds(const std::string& item) {
    auto* bar = E().modules().get<game::IntInventory>("int_inventory");
    return bar && bar->HasObject(item);
  }
  // A part's live steps as a use fires them.
  void Use(const std::string& event) {
    cmn().CallEventHandler(event + "_inv", "rm_shp");
    cmn().flags().SetEventDone(event);
    cmn().CallEventHandler(event + "_end", "rm_shp");
  }
  std::string held(const std::string& event) {
    for (const game::HintRow& r : common().runtime().ctx->game->progress_blockeduse)
      if (r.event == event) return r.prerequisite;
    return "";
  }
  bool locked() { return cmn().input_lock().lock_state; }
  std::unique_ptr<harness::Harness> h;
};

// The gift is taken only while held out; the take is at once, the dialog's fade under the lock,
// and a chapter load gives the same look.
TEST_F(RoomShapes, StagedPickUpTakesAtOnceAndFadesTheDialogUnderTheLock) {
  cmn().dialog_buttons().current_dialog = kDialog;
  ASSERT_TRUE(h->click("spr_shp_gift"));
  EXPECT_FALSE(done("get_shpgift")) << "not held out yet";
  EXPECT_TRUE(h->log_has("get_shpgift is not held out yet"));

  room().offer = true;
  ASSERT_TRUE(h->click("spr_shp_gift"));
  EXPECT_TRUE(done("get_shpgift"));
  EXPECT_EQ(room().taken_steps, 1);
  EXPECT_FALSE(E().scene().exists("gfx_shp_gift")) << "the _mid step runs with the take";
  EXPECT_EQ(cmn().dialog_buttons().current_dialog, "");
  EXPECT_TRUE(locked());
  h->advance(0.3);
  ASSERT_TRUE(E().scene().exists(kDialog)) << "the dialog is still fading";
  EXPECT_TRUE(locked());
  h->advance(0.4);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(E().scene().exists(kDialog)) << "the _end step deletes the dialog";
  h->advance(1);
  EXPECT_TRUE(holds("inv_shpgift"));

  E().modules().call("rm_shp", "get_shpgift");
  EXPECT_EQ(room().taken_steps, 1) << "a second take does nothing";
  EXPECT_FALSE(locked());

  Start();  // a chapter load replays the three steps under the event
  EXPECT_FALSE(E().scene().exists(kDialog));
  EXPECT_FALSE(E().scene().exists("gfx_shp_gift"));
  EXPECT_TRUE(holds("inv_shpgift"));
}

// Each row takes pick-ups in the zoom in order: only the second of the key and the coin closes
// it, bringing the bead if it still lies there.
TEST_F(RoomShapes, TheSecondOfTwoPickUpsClosesTheZoomAndBringsWhatIsLeft) {
  struct Case {
    std::vector<std::string> takes;
    bool closed;
  };
  const Case cases[] = {
      {{"get_shpkey"}, false},
      {{"get_shpcoin"}, false},
      {{"get_shpbead"}, false},
      {{"get_shpkey", "get_shpcoin"}, true},
      {{"get_shpcoin", "get_shpkey"}, true},
      {{"get_shpbead", "get_shpcoin", "get_shpkey"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.takes));
    SetUp();
    OpenBox();
    for (const std::string& t : c.takes) Take(t);
    h->advance(1.2);
    EXPECT_EQ(!common().GetCurrentSubRoom().has_value(), c.closed);
    EXPECT_EQ(done("get_shpbead"), c.closed || c.takes.front() == "get_shpbead");
    if (c.closed) {
      EXPECT_TRUE(holds("inv_shpbead"));
    }
  }
}

struct LastTake : RoomShapes {
  void SetUp() override {
    h = kittest::BootRoom("rm_shp", {"get_shpkey", "get_shpcoin", "clk_shpstep2"},
                          [](game::Runtime& rt) { return std::make_unique<RmShpLast>(rt); });
  }
};

TEST_F(LastTake, TheLastThingDoneInTheZoomClosesItWhenItIsATake) {
  struct Case {
    std::vector<std::string> steps;
    bool closed;
  };
  const Case cases[] = {
      {{"get_shpkey"}, false},
      {{"get_shpkey", "get_shpcoin"}, false},  // the click inside is still to do
      {{"clk_shpstep2", "get_shpkey"}, false},
      {{"clk_shpstep2", "get_shpkey", "get_shpcoin"}, true},
      {{"get_shpcoin", "clk_shpstep2", "get_shpkey"}, true},
      {{"get_shpkey", "get_shpcoin", "clk_shpstep2"}, false},  // a click closes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.steps));
    SetUp();
    E().modules().get<RmShpLast>("rm_shp")->BindZoomGates({{"gzz_shp_box", "shp_box", kZoom}});
    ASSERT_TRUE(h->click("gzz_shp_box"));
    h->advance(1.2);
    ASSERT_EQ(common().GetCurrentSubRoom(), kZoom);
    for (const std::string& step : c.steps) Take(step);
    h->advance(1.2);
    for (const std::string& step : c.steps) EXPECT_TRUE(done(step)) << step;
    EXPECT_EQ(!common().GetCurrentSubRoom().has_value(), c.closed);
  }
}

// The room's dialog takes its skip under the name the dialog buttons call.
TEST_F(LastTake, ARoomsDialogSkipsUnderItsButtonsName) {
  E().modules().call("rm_shp", "skip_dlg_talk");
  EXPECT_TRUE(h->log_has("skip_dlg_talk: the dialog's phrases do not run"));
}

// A gate gone already is skipped with a line; the release alone opens nothing.
TEST_F(RoomShapes, ZoomGateBindingSkipsAGateGoneAndNeedsThePress) {
  room().BindZoomGates({{"gzz_shp_nosuch", "shp_nosuch", "zz_shp_nosuch"}, {"gzz_shp_box", "shp_box", kZoom}});
  EXPECT_TRUE(h->log_has("gzz_shp_nosuch is gone"));
  E().run_text_call("common_impl.GotoSubRoomMUp('shp_box', 'zz_shp_box', nil, false)");
  h->advance(1.2);
  EXPECT_FALSE(common().GetCurrentSubRoom().has_value());
  ASSERT_TRUE(h->click("gzz_shp_box"));
  h->advance(1.2);
  EXPECT_EQ(common().GetCurrentSubRoom(), kZoom);
}

// Either order: the next step's hint waits for the part still missing, and the both step runs
// once, at the second part, and again at a chapter load.
TEST_F(RoomShapes, UsePairHoldsTheHintForTheMissingPartInEitherOrder) {
  const std::vector<std::string> orders[] = {{"use_shpa", "use_shpb"}, {"use_shpb", "use_shpa"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    SetUp();
    Use(order[0]);
    EXPECT_EQ(held("clk_shpc"), order[1]);
    EXPECT_EQ(room().both_steps, 0);
    Use(order[1]);
    EXPECT_EQ(held("clk_shpc"), order[0]);
    EXPECT_EQ(room().both_steps, 1);
    Start();
    EXPECT_EQ(room().both_steps, 2) << "a chapter load's new room replays both parts, each finding the other done";
    EXPECT_TRUE(done("use_shpa") && done("use_shpb"));
  }
}

// The click's use steps: _beg at the click, the animation on from the frame shown under the
// lock, then the event and _end; no _inv for a click, and a second click does nothing.
TEST_F(RoomShapes, ClickRunsTheStandardUseStepsOnce) {
  E().anim().set_frame("anm_shp_lamp", 6);
  ASSERT_TRUE(h->click("obj_shp_clk_lamp"));
  EXPECT_EQ(room().lamp, std::vector<std::string>{"_beg"});
  EXPECT_TRUE(locked());
  h->advance(0.5);
  EXPECT_FALSE(locked()) << "four frames of ten were left to play";
  EXPECT_TRUE(done("clk_shplamp"));
  EXPECT_EQ(room().lamp, (std::vector<std::string>{"_beg", "_end locked"}));
  ASSERT_TRUE(h->click("obj_shp_clk_lamp"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(room().lamp.size(), 2u);
  EXPECT_TRUE(h->log_has("clk_shplamp is done already"));
}

// A drag released over the click place is the drop's: neither the action nor the use steps run.
TEST_F(RoomShapes, AReleaseThatEndsADragIsNoClick) {
  ASSERT_TRUE(E().input().drag_start("spr_shp_gift"));
  for (const char* click : {"clk_shplamp", "clk_shpstep"}) E().modules().call("rm_shp", click, {1});
  h->advance(0.5);
  EXPECT_TRUE(room().lamp.empty());
  EXPECT_EQ(room().first_steps, 0);
  EXPECT_FALSE(done("clk_shplamp"));
  EXPECT_TRUE(h->log_has("no click on obj_shp_clk_lamp under a dropped item"));
  ASSERT_TRUE(E().input().drag_stop());
  ASSERT_TRUE(h->click("obj_shp_clk_lamp"));
  EXPECT_EQ(room().lamp, std::vector<std::string>{"_beg"});
}

// The number picks the click; a number out of range, a text or none is one line and
// nothing runs; each numbered event has its own hint record.
TEST_F(RoomShapes, NumberedClicksRunTheClickOfTheirNumber) {
  struct Case {
    engine::Args args;
    int first_steps;
    bool second_done;
  };
  const Case cases[] = {
      {{1}, 1, false}, {{2}, 0, true}, {{0}, 0, false}, {{3}, 0, false}, {{"1"}, 0, false}, {{}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Json(c.args).dump());
    SetUp();
    E().modules().call("rm_shp", "clk_shpstep", c.args);
    h->advance(0.1);
    EXPECT_EQ(room().first_steps, c.first_steps);
    EXPECT_EQ(done("clk_shpstep2"), c.second_done);
    if (c.first_steps == 0 && !c.second_done) {
      EXPECT_TRUE(h->log_has("rm_shp.clk_shpstep: the number"));
    }
  }
  auto& hints = common().runtime().ctx->game->hint;
  EXPECT_EQ(hints.at("clk_shpstep1").use_place, "obj_shp_clk_step1");
  EXPECT_EQ(hints.at("clk_shpstep2").use_place, "obj_shp_clk_step2");
  EXPECT_EQ(hints.at("clk_shpstep2").zz, kZoom);
  EXPECT_FALSE(E().modules().get<RmShp>("rm_shp")->has("clk_shpstep1")) << "only the numbered function is exposed";

  // By the player's click; the second, once done, logs and does nothing.
  ASSERT_TRUE(h->click("obj_shp_clk_step1"));
  EXPECT_EQ(room().first_steps, 1);
  E().modules().call("rm_shp", "clk_shpstep", {2});
  h->advance(0.1);
  E().modules().call("rm_shp", "clk_shpstep", {2});
  EXPECT_TRUE(h->log_has("clk_shpstep2 is done already"));
}

}  // namespace
}  // namespace room_shapes_test
