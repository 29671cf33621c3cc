// The chapter layer's room base on a small room of its own (rm_lyr): handler tables under the
// event and the step ids, the pick-up, the drop's chain of places, the standard use steps, the
// flavour touch, the sender of a text-call handler, the saved state of a close-up puzzle and the
// alpha fade and timed step of the scene helpers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/room_module.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_inventory.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace room_module_test {
namespace {

constexpr const char* kTouchSound = "assets/levels/level1/audio/sfx/aud_touch_lyr";

// Each handler and action writes what ran, with the lock's state: "use_lyrcoin_beg locked=0".
struct Trace {
  std::vector<std::string> lines;
  std::optional<game::Opening> opening;  // run by the room's every entry while set
};

class RmLyr : public game::RoomModule {
 public:
  RmLyr(game::Runtime& rt, std::shared_ptr<Trace> trace) : RoomModule("rm_lyr", rt, "beg_lyr"), trace_(std::move(trace)) {
    expose("who", [this](const engine::Args&) {
      Note("sender " + eng().input().sender());
      return engine::Json();
    });
  }
  std::shared_ptr<Trace> trace_;
  bool entered_first = false;
  bool box_accepts = true;  // the box's gate takes the coin
  using RoomModule::After;
  using RoomModule::Alpha;
  using RoomModule::FadeAlpha;
  using RoomModule::Ambience;
  using RoomModule::DarkEntry;
  using RoomModule::EntryLook;
  using RoomModule::RunOpening;
  using RoomModule::HintTo;
  using RoomModule::HoverFocus;
  using RoomModule::Tint;
  using RoomModule::Won;
  using RoomModule::SetAlpha;
  using RoomModule::Use;

 protected:
  void Register() override {
    Handlers("beg_lyr", {{"", [this] { Note("beg_lyr"); }, game::Under::Event, game::kInstant}});
    Handlers("opn_lyr", {{"", [this] { Note("opn_lyr"); }, game::Under::Event, game::kInstant}});
    PickUps({{.event = "get_lyrcoin", .item = "inv_lyrcoin", .object = "spr_lyr_coin"}});
    Clicks({{.event = "clk_lyrbell", .place = "obj_lyr_clk_bell", .action = [this] { MarkDone("clk_lyrbell"); }}});
    Drops({{.function = "use_lyrcoin",
            .item = "inv_lyrcoin",
            .places = {{.target = "gzz_lyr_box", .zoom = "zz_lyr_box", .needs = {"clk_lyrbell"},
                        .accepts = [this] { return box_accepts; }},
                       {.target = "obj_lyr_use_lyrcoin_early", .needs = {"clk_lyrbell"}, .refused = [this] { Note("refused"); }},
                       {.target = "obj_lyr_use_lyrcoin",
                        .needs = {"clk_lyrbell"},
                        .action = [this] {
                          Use({.event = "use_lyrcoin", .sound = "snd_lever", .anim = "anm_lyr_lever", .func = "func_pull",
                               .then = [this] { Note("then"); }});
                        },
                        .event = "use_lyrcoin"}},
            .on_miss = [this] { Note("miss"); }}});
    Handlers("use_lyrcoin", {{"_beg", [this] { Note("use_lyrcoin_beg"); }},
                             {"_inv", [this] { Note("use_lyrcoin_inv"); }, game::Under::Both, game::kInstant},
                             {"_end", [this] { Note("use_lyrcoin_end"); }}});
    // The coin's two further uses: it leaves the bar at the second of them, whichever comes first.
    for (const auto& [use, other] : {std::pair{"use_lyrcoin1", "use_lyrcoin2"}, std::pair{"use_lyrcoin2", "use_lyrcoin1"}})
      UsePlaceSteps({.event = use,
                     .item = "inv_lyrcoin",
                     .places = {std::string("obj_lyr_") + use, "obj_lyr_box_lid"},
                     .end = [this, use] { Note(std::string(use) + "_end"); },
                     .beg = [this, use] { Note(std::string(use) + "_beg"); },
                     .inv = [this, use] { Note(std::string(use) + "_inv"); },
                     .spent_with = other});
    // The shelf closes once the coin is taken and used, the drawer once the coin is taken.
    GateCloses({{.gate = "gzz_lyr_shelf", .events = {"get_lyrcoin", "use_lyrcoin"}, .remove = false},
                {.gate = "gzz_lyr_drawer", .events = {"get_lyrcoin"}}});
    Touches({{.function = "touch_lyr", .sound = kTouchSound, .bbt = "lyr_touch", .anim = "anm_lyr_lever", .func = "func_pull",
              .until = "use_lyrcoin"},
             {.function = "touch_lyr_lever", .sound = kTouchSound, .anim = "anm_lyr_lever", .from_current_frame = true}});
  }
  void PreOpen() override { entered_first = FirstEntry(); }
  void Open() override {
    if (trace_->opening) RunOpening(*trace_->opening);
    if (FirstEntry() && !Done("beg_lyr")) {
      MarkDone("beg_lyr");
      Fire("beg_lyr");
    }
  }

 private:
  void Note(const std::string& what) {
    trace_->lines.push_back(what + " locked=" + std::to_string(cmn().input_lock().lock_state ? 1 : 0));
  }
};

struct RoomLayer : ::testing::Test {
  void SetUp() override { Boot(); }
  void Boot(std::function<void(harness::Harness&)> seed = {}) {
    trace = std::make_shared<Trace>();
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.rooms = {"rm_lyr", "rm_fxa"};
    plan.start_room = "rm_lyr";
    plan.events = {"beg_lyr", "opn_lyr", "get_lyrcoin", "clk_lyrbell", "use_lyrcoin", "use_lyrcoin1", "use_lyrcoin2",
                   "win_lyrbox"};
    plan.subscriptions.clear();
    harness::HarnessOptions opts;
    opts.extra_asset_roots = {harness::fixture("chapter")};
    auto t = trace;
    opts.before_boot = [plan, t](engine::Engine& e) {
      fixture::install(e, plan);
      e.modules().add_factory(game::Common::LevelModulePath("level1", "rm_lyr"), [&e, t] {
        return std::make_unique<RmLyr>(e.modules().get<game::Common>("common")->runtime(), t);
      });
    };
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    if (seed) seed(*h);
    Start();
  }
  void Start() {
    trace->lines.clear();
    common().LevelSwitch("level1");
    h->advance(1.5);
    ASSERT_EQ(E().current_start().level, "level1");
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return common().runtime().ctx->cmn; }
  RmLyr& room() { return *E().modules().get<RmLyr>("rm_lyr"); }
  bool done(const std::string& e) { return cmn().flags().IsEventDone(e); }
  bool has(const std::string& line) {
    for (const auto& l : trace->lines)
      if (l == line) return true;
    return false;
  }
  void TakeCoin() {
    ASSERT_TRUE(h->click("spr_lyr_coin"));
    h->advance(1);
  }
  std::unique_ptr<harness::Harness> h;
  std::shared_ptr<Trace> trace;
};

TEST_F(RoomLayer, FirstEntryFiresItsEventOnceAndLaterEntriesAreNotFirst) {
  EXPECT_TRUE(room().entered_first);
  EXPECT_TRUE(done("beg_lyr"));
  EXPECT_TRUE(has("beg_lyr locked=0"));
  Start();  // the chapter again: the instant handler replays, the entry is not a first one
  EXPECT_FALSE(room().entered_first);
  EXPECT_TRUE(has("beg_lyr locked=0"));
}

TEST_F(RoomLayer, PickUpTakesTheItemOnceAndClearsItsShadowAndSparkle) {
  auto hint = common().runtime().ctx->game->hint.at("get_lyrcoin");
  EXPECT_EQ(hint.type, "get");
  EXPECT_EQ(hint.room, "rm_lyr");
  EXPECT_EQ(hint.get_obj, "spr_lyr_coin");
  TakeCoin();
  EXPECT_TRUE(done("get_lyrcoin"));
  auto* bar = E().modules().get<game::IntInventory>("int_inventory");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->HasObject("inv_lyrcoin"));
  EXPECT_FALSE(E().scene().exists("spr_lyr_coin_sh"));
  EXPECT_FALSE(E().scene().exists("gfx_lyr_coin"));
  // A second call takes nothing more.
  E().modules().call("rm_lyr", "get_lyrcoin");
  EXPECT_EQ(bar->items().size(), 1u);
}

// The drop tests its places in order; each row drops the coin on one target in one state.
TEST_F(RoomLayer, DropGoesDownItsChainOfPlaces) {
  struct Case {
    const char* target;
    bool bell;
    const char* expect;  // the trace line, or "" for none
    bool zoom;           // the zoom opened
    bool box_accepts = true;
  };
  const Case cases[] = {
      {"obj_lyr_use_lyrcoin", false, "miss locked=0", false},        // needs unmet: on down the chain, a miss
      {"obj_lyr_use_lyrcoin_early", false, "refused locked=0", false},  // the place's own refusal
      {"gzz_lyr_box", false, "miss locked=0", false},               // the gate's needs unmet: no zoom
      {"spr_lyr_back", true, "miss locked=0", false},               // nowhere
      {"gzz_lyr_box", true, "miss locked=0", false, false},         // the gate refuses: no zoom
      {"gzz_lyr_box", true, "", true},                              // the gate opens its zoom
  };
  TakeCoin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    trace->lines.clear();
    room().box_accepts = c.box_accepts;
    if (c.bell && !done("clk_lyrbell")) {
      ASSERT_TRUE(h->click("obj_lyr_clk_bell"));
    }
    ASSERT_TRUE(h->drag("inv_lyrcoin", c.target));
    h->advance(1);
    if (*c.expect) {
      EXPECT_TRUE(has(c.expect)) << ::testing::PrintToString(trace->lines);
    } else {
      EXPECT_TRUE(trace->lines.empty()) << ::testing::PrintToString(trace->lines);
    }
    EXPECT_EQ(cmn().current_zz == "zz_lyr_box", c.zoom);
    EXPECT_FALSE(done("use_lyrcoin"));
    if (c.zoom) {
      common().CloseSubRoom();
      h->advance(1);
    }
  }
}

TEST_F(RoomLayer, UseStepsRunAroundTheAnimationUnderTheLock) {
  TakeCoin();
  ASSERT_TRUE(h->click("obj_lyr_clk_bell"));
  trace->lines.clear();
  ASSERT_TRUE(h->drag("inv_lyrcoin", "obj_lyr_use_lyrcoin"));
  // _inv and _beg before the lock, then the lock over the 1 s animation.
  ASSERT_GE(trace->lines.size(), 2u);
  EXPECT_EQ(trace->lines[0], "use_lyrcoin_inv locked=0");
  EXPECT_EQ(trace->lines[1], "use_lyrcoin_beg locked=0");
  h->advance(0.5);
  EXPECT_TRUE(cmn().input_lock().lock_state);
  EXPECT_FALSE(done("use_lyrcoin"));
  h->advance(0.6);
  EXPECT_TRUE(done("use_lyrcoin"));
  EXPECT_EQ(trace->lines.at(2), "use_lyrcoin_end locked=1");
  EXPECT_EQ(trace->lines.at(3), "then locked=0");
  EXPECT_EQ(E().anim().shown_frame("anm_lyr_lever"), 9);
  // A chapter load replays the use's handlers under the event, in table order.
  Start();
  std::vector<std::string> replay;
  for (const auto& l : trace->lines)
    if (l.rfind("use_lyrcoin", 0) == 0) replay.push_back(l.substr(0, l.find(' ')));
  EXPECT_EQ(replay, (std::vector<std::string>{"use_lyrcoin_beg", "use_lyrcoin_inv", "use_lyrcoin_end"}));
}

// A use that ends in a full-screen video: the event is marked before the video (a save taken
// during it replays the use's handlers), the ambiences stop, the lock covers only an animation,
// and `_end`, `then` and the room switch come at the video's end, in that order.
TEST_F(RoomLayer, UseEndingInAVideoEndsWithTheVideo) {
  const std::string video = "assets/levels/level1/rm_lyr/vid_lyr", music = "assets/levels/level1/audio/mus/aud_vid_lyr_mus";
  const std::string ambience = "assets/levels/level1/audio/env/aud_lyr_env";
  struct Case {
    const char* anim;
    double play;  // the animation's length
  };
  for (const Case& c : {Case{"", 0}, Case{"anm_lyr_lever", 1}}) {
    SCOPED_TRACE(*c.anim ? c.anim : "no animation");
    Boot();
    E().sound().set_length(music, 30);
    room().Ambience(ambience);
    trace->lines.clear();
    room().Use({.event = "use_lyrcoin",
                .anim = c.anim,
                .then = [this] { trace->lines.push_back("then"); },
                .video = video,
                .video_music = music,
                .room = "rm_fxa"});
    ASSERT_GE(trace->lines.size(), 2u);
    EXPECT_EQ(trace->lines[0], "use_lyrcoin_inv locked=0");
    EXPECT_EQ(trace->lines[1], "use_lyrcoin_beg locked=0");
    EXPECT_EQ(cmn().input_lock().lock_state, *c.anim != '\0');
    h->advance(c.play + 0.1);
    EXPECT_TRUE(done("use_lyrcoin"));
    EXPECT_FALSE(cmn().input_lock().lock_state);
    EXPECT_TRUE(common().runtime().ctx->cmn.videos().VideoInProgress());
    EXPECT_TRUE(E().sound().is_playing(music));
    EXPECT_EQ(trace->lines.size(), 2u) << ::testing::PrintToString(trace->lines);
    h->advance(engine::Video::kDefaultLength + 2);
    EXPECT_FALSE(E().sound().is_playing(ambience)) << "faded out as the video began";
    EXPECT_EQ(trace->lines, (std::vector<std::string>{"use_lyrcoin_inv locked=0", "use_lyrcoin_beg locked=0",
                                                      "use_lyrcoin_end locked=0", "then"}));
    EXPECT_EQ(common().CurrentPlace(), "rm_fxa");
  }
}

// A use that switches rooms: the zoom closes as the event is marked and the switch comes last.
TEST_F(RoomLayer, UseClosesItsZoomAndSwitchesRoomAtItsEnd) {
  TakeCoin();
  ASSERT_TRUE(h->click("obj_lyr_clk_bell"));
  ASSERT_TRUE(h->drag("inv_lyrcoin", "gzz_lyr_box"));
  h->advance(1);
  ASSERT_EQ(cmn().current_zz, "zz_lyr_box");
  trace->lines.clear();
  room().Use({.event = "use_lyrcoin", .anim = "anm_lyr_lever", .closes_zoom = true, .room = "rm_fxa"});
  h->advance(0.5);
  EXPECT_EQ(cmn().current_zz, "zz_lyr_box");
  EXPECT_EQ(common().CurrentPlace(), "rm_lyr");
  h->advance(3);
  EXPECT_TRUE(done("use_lyrcoin"));
  EXPECT_EQ(cmn().current_zz, "");
  EXPECT_FALSE(cmn().input_lock().lock_state);
  EXPECT_EQ(common().CurrentPlace(), "rm_fxa");
}

// A use's handler table: the places go and `beg` runs at `_beg`, `inv` at `_inv`, and an item
// with two uses leaves the bar only at the second, in either order; a load replays each in order.
TEST_F(RoomLayer, UsePlaceStepsSpendATwoUseItemAtTheSecondUse) {
  for (const auto& [first, second] : {std::pair{"use_lyrcoin1", "use_lyrcoin2"}, std::pair{"use_lyrcoin2", "use_lyrcoin1"}}) {
    SCOPED_TRACE(first);
    Boot();
    TakeCoin();
    auto* bar = E().modules().get<game::IntInventory>("int_inventory");
    ASSERT_NE(bar, nullptr);
    trace->lines.clear();
    room().Use({.event = first});
    h->advance(0.1);
    const std::string f = first, s = second;
    EXPECT_EQ(trace->lines, (std::vector<std::string>{f + "_inv locked=0", f + "_beg locked=0", f + "_end locked=1"}));
    EXPECT_FALSE(E().scene().exists("obj_lyr_" + f));
    EXPECT_FALSE(E().scene().exists("obj_lyr_box_lid"));
    EXPECT_TRUE(E().scene().exists("obj_lyr_" + s));
    EXPECT_TRUE(bar->HasObject("inv_lyrcoin")) << "the first use keeps the coin";
    room().Use({.event = second});
    h->advance(1);
    EXPECT_FALSE(bar->HasObject("inv_lyrcoin")) << "the second use spends it";
    Start();
    std::vector<std::string> replay;
    for (const auto& l : trace->lines)
      if (l.rfind(f, 0) == 0) replay.push_back(l.substr(0, l.find(' ')));
    EXPECT_EQ(replay, (std::vector<std::string>{f + "_beg", f + "_inv", f + "_end"}));
    EXPECT_FALSE(E().modules().get<game::IntInventory>("int_inventory")->HasObject("inv_lyrcoin"));
  }
}

TEST_F(RoomLayer, ZoomGatesCloseOnlyOnceEveryEventInsideIsDoneLiveAndOnLoad) {
  auto open = [this](const char* gate) {
    return E().scene().exists(gate) && E().scene().get_prop(gate, "active") == true &&
           E().scene().get_prop(gate, "visible") == true;
  };
  ASSERT_TRUE(open("gzz_lyr_shelf"));
  ASSERT_TRUE(open("gzz_lyr_drawer"));
  TakeCoin();
  EXPECT_FALSE(E().scene().exists("gzz_lyr_drawer"));
  EXPECT_TRUE(open("gzz_lyr_shelf")) << "the coin's use is still to come behind the shelf";
  Start();  // a load with the take done but not the use keeps the shelf open
  EXPECT_FALSE(E().scene().exists("gzz_lyr_drawer"));
  EXPECT_TRUE(open("gzz_lyr_shelf"));
  ASSERT_TRUE(h->click("obj_lyr_clk_bell"));
  ASSERT_TRUE(h->drag("inv_lyrcoin", "obj_lyr_use_lyrcoin"));
  h->advance(1.2);
  ASSERT_TRUE(done("use_lyrcoin"));
  EXPECT_TRUE(E().scene().exists("gzz_lyr_shelf"));
  EXPECT_FALSE(open("gzz_lyr_shelf"));
  Start();
  EXPECT_TRUE(E().scene().exists("gzz_lyr_shelf"));
  EXPECT_FALSE(open("gzz_lyr_shelf"));
}

// A kept gate lies above a later exit over it while its close-up holds something, and follows
// that exit as the room changes it (made, moved, raised, removed): a press where both lie opens
// what lies on top, whatever the room did since the gates were last ordered.
TEST_F(RoomLayer, AKeptGateFollowsALaterExitOverItAsTheRoomChangesIt) {
  auto& sc = E().scene();
  const engine::Point both{670, 160};  // inside the shelf's gate (650, 150; 80 x 60)
  auto on_top = [&] {
    const engine::Object* o = sc.get(sc.hit(both));
    return o ? o->name : std::string("nothing");
  };
  auto depth = [&] { return sc.num(sc.find("gzz_lyr_shelf"), engine::Prop::Z); };
  ASSERT_EQ(on_top(), "gzz_lyr_shelf");
  struct Step {
    const char* what;
    std::function<void()> change;
    double depth;  // the shelf's gate's, just above the exit while it lies over the gate
  };
  const std::vector<Step> steps = {
      {"an exit made over it",
       [&] {
         sc.create("grm_lyr_fxexit", engine::Kind::Plain, "rm_lyr");
         sc.set_many({{"grm_lyr_fxexit", {{"x", 700}, {"y", 180}, {"z", 2}, {"input_rect", {-50, -40, 100, 80}}}}});
       },
       2.01},
      {"the exit moved off it", [&] { sc.set_many({{"grm_lyr_fxexit", {{"x", 900}, {"y", 600}}}}); }, 0},
      {"the exit back and raised", [&] { sc.set_many({{"grm_lyr_fxexit", {{"x", 700}, {"y", 180}, {"z", 5}}}}); }, 5.01},
      {"the exit removed", [&] { sc.remove("grm_lyr_fxexit"); }, 0},
      {"a gate made over it", [&] {
         sc.create("gzz_lyr_fxlater", engine::Kind::Plain, "rm_lyr");
         sc.set_many({{"gzz_lyr_fxlater", {{"x", 640}, {"y", 140}, {"z", 1}, {"input_rect", {-30, -30, 60, 60}}}}});
       },
       1.01},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    ASSERT_TRUE(E().modules().call("rm_lyr", "PreOpen").has_value());  // the gates ordered as at an entry
    EXPECT_EQ(on_top(), "gzz_lyr_shelf");
    EXPECT_NEAR(depth(), s.depth, 1e-9);
  }
  // An event the room marks orders them too.
  sc.set_many({{"gzz_lyr_fxlater", {{"z", 3}}}});
  ASSERT_TRUE(h->click("obj_lyr_clk_bell"));
  EXPECT_EQ(on_top(), "gzz_lyr_shelf");
  EXPECT_NEAR(depth(), 3.01, 1e-9);
}

TEST_F(RoomLayer, TouchLocksForItsAnimationWithItsSound) {
  E().sound().set_length(kTouchSound, 3);
  ASSERT_TRUE(h->click("obj_lyr_touch"));
  EXPECT_TRUE(cmn().input_lock().lock_state);
  EXPECT_TRUE(E().sound().is_playing(kTouchSound));
  h->advance(1.1);
  EXPECT_FALSE(cmn().input_lock().lock_state);
}

// A touch that explains a use place is over once the use is done: no lock, sound or text.
TEST_F(RoomLayer, TouchStopsOnceItsUseIsDone) {
  cmn().flags().SetEventDone("use_lyrcoin");
  ASSERT_TRUE(h->click("obj_lyr_touch"));
  EXPECT_FALSE(cmn().input_lock().lock_state);
  EXPECT_FALSE(E().sound().is_playing(kTouchSound));
  EXPECT_FALSE(h->log_has("bbt_lyr_touch"));
  EXPECT_FALSE(E().anim().busy("anm_lyr_lever"));
}

// A touch whose animation a later event took away still answers with its sound and text, and
// names no missing object (the harness fails on a missing-object warning at its end).
TEST_F(RoomLayer, TouchWhoseAnimationIsGoneStillAnswers) {
  E().sound().set_length(kTouchSound, 3);
  E().scene().remove("anm_lyr_lever");
  ASSERT_TRUE(h->click("obj_lyr_touch"));
  EXPECT_TRUE(E().sound().is_playing(kTouchSound));
  EXPECT_TRUE(h->log_has("bbt_lyr_touch"));
  h->advance(0.1);
  EXPECT_FALSE(cmn().input_lock().lock_state);
}

// A touch that plays on from the frame shown ends sooner; a drop released over a touch area is
// the drop's and plays no touch.
TEST_F(RoomLayer, TouchFromTheCurrentFrameAndNotUnderADrop) {
  E().anim().set_frame("anm_lyr_lever", 5);
  ASSERT_TRUE(h->click("obj_lyr_touch_up"));
  EXPECT_TRUE(cmn().input_lock().lock_state);
  h->advance(0.6);
  EXPECT_FALSE(cmn().input_lock().lock_state) << "five frames of ten were left to play";
  TakeCoin();
  trace->lines.clear();
  ASSERT_TRUE(h->drag("inv_lyrcoin", "obj_lyr_touch_up"));
  EXPECT_FALSE(cmn().input_lock().lock_state);
  EXPECT_TRUE(has("miss locked=0")) << "the drop itself still answers";
}

TEST_F(RoomLayer, ATextCallHandlerKnowsItsSender) {
  ASSERT_TRUE(h->click("obj_lyr_sender"));
  EXPECT_TRUE(has("sender obj_lyr_sender locked=0"));
  EXPECT_EQ(E().input().sender(), "");
}

TEST_F(RoomLayer, PuzzleStateIsMadeRepairedAndGuarded) {
  game::Runtime& rt = common().runtime();
  auto valid = [](const engine::Json& s) { return s.is_array() && s.size() == 3; };
  game::PuzzleState state(rt, "win_lyrbox", [] { return engine::Json::array({1, 2, 3}); }, valid);
  EXPECT_EQ(*state.Get(), engine::Json::array({1, 2, 3}));  // missing: the start state
  EXPECT_TRUE(state.Set(engine::Json::array({3, 2, 1})));
  EXPECT_FALSE(state.Set(engine::Json("broken")));
  EXPECT_EQ(*state.Get(), engine::Json::array({3, 2, 1}));
  // A damaged save falls back to the start state.
  h->vy_global()["progress"]["std"]["win_lyrbox"]["state"] = {{"not", "a list"}};
  EXPECT_TRUE(state.Ensure());
  EXPECT_EQ(*state.Get(), engine::Json::array({1, 2, 3}));
  // No record: nothing made, nothing stored.
  game::PuzzleState none(rt, "win_nosuch", [] { return engine::Json::array(); }, valid);
  EXPECT_FALSE(none.Get().has_value());
  EXPECT_FALSE(none.Set(engine::Json::array({1, 2, 3})));
}

// A fade runs its end exactly once: at once when it has no time, no object or a curve the engine
// refuses (which also stops the fade running before it), else only when it is over. A timed step
// waits for its timer and runs at once without a timer.
TEST_F(RoomLayer, FadeAndTimedStepRunTheirEndOnceEveryWay) {
  const std::string shadow = "spr_lyr_coin_sh";
  auto& r = room();
  int ends = 0;
  auto end = [&ends] { ++ends; };
  r.SetAlpha(shadow, 1);
  r.FadeAlpha(shadow, 0.25, 0, engine::kEaseLinear, end);
  EXPECT_DOUBLE_EQ(r.Alpha(shadow), 0.25);
  EXPECT_EQ(ends, 1);
  r.FadeAlpha("spr_lyr_nosuch", 1, 0.3, engine::kEaseLinear, end);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(r.Alpha("spr_lyr_nosuch"), 0);

  r.FadeAlpha(shadow, 0, 1, 0.5, engine::kEaseOut, end);
  EXPECT_DOUBLE_EQ(r.Alpha(shadow), 0) << "the fade starts from the alpha given";
  h->advance(0.2);
  EXPECT_EQ(ends, 2);
  r.FadeAlpha(shadow, 1, 0.5, 9, end);
  EXPECT_EQ(ends, 3) << "a refused fade still ends";
  const double held = r.Alpha(shadow);
  EXPECT_GT(held, 0);
  EXPECT_LT(held, 1);
  h->advance(1);
  EXPECT_EQ(ends, 3) << "the fade it replaced never ends";
  EXPECT_DOUBLE_EQ(r.Alpha(shadow), held);

  r.FadeAlpha(shadow, 1, 0.5, engine::kEaseLinear, end);
  h->advance(0.3);
  EXPECT_EQ(ends, 3);
  h->advance(0.3);
  EXPECT_EQ(ends, 4);
  EXPECT_DOUBLE_EQ(r.Alpha(shadow), 1);

  int steps = 0;
  auto step = [&steps] { ++steps; };
  r.After("tmr_lyr_nosuch", 1, step);
  r.After(shadow, 1, step);  // not a timer
  r.After("tmr_lyr_timer", 0, step);
  EXPECT_EQ(steps, 3);
  r.After("tmr_lyr_timer", 0.5, step);
  h->advance(0.3);
  EXPECT_EQ(steps, 3);
  h->advance(0.3);
  EXPECT_EQ(steps, 4);
}

// A hover focus sets the cursor and fades its picture in the time its part-way start leaves.
TEST_F(RoomLayer, HoverFocusTakesTheCursorAndFadesFromWhereItStands) {
  const std::string focus = "spr_lyr_coin_sh";
  auto& r = room();
  struct Case {
    double from;
    bool in;
    game::Hover hover;
    int cursor;
    double seconds;  // the fade's length
  };
  const std::vector<Case> cases = {
      {0, true, {.seconds = 0.4}, game::CURSOR_HAND, 0.4},
      {0.5, true, {.seconds = 0.4, .cursor = game::CURSOR_GET}, game::CURSOR_GET, 0.2},
      {1, false, {.seconds = 0.4}, game::CURSOR_DEFAULT, 0.4},
      {0.9, true, {.seconds = 0.4, .timed_in = 0.8}, game::CURSOR_HAND, 0.04},  // above its hover level
      {1, true, {.seconds = 0.4}, game::CURSOR_HAND, 0},
  };
  for (const Case& c : cases) {
    r.SetAlpha(focus, c.from);
    int ends = 0;
    r.HoverFocus(focus, c.in, c.hover, [&ends] { ++ends; });
    EXPECT_EQ(E().cursors().current(), c.cursor);
    if (c.seconds > 0) {
      h->advance(c.seconds - 0.02);
      EXPECT_EQ(ends, 0) << c.from;
    }
    h->advance(0.04);
    EXPECT_EQ(ends, 1) << c.from;
    EXPECT_DOUBLE_EQ(r.Alpha(focus), c.in ? 1 : 0);
  }
  int ends = 0;
  r.HoverFocus("spr_lyr_nosuch", true, {.seconds = 0.4}, [&ends] { ++ends; });
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
}

// A room's tint colours its object; its ambience stops the others; a dark entry locks, silences
// and darkens.
TEST_F(RoomLayer, TintAmbienceAndTheDarkEntry) {
  auto& r = room();
  auto rgb = [this] {
    auto& scene = E().scene();
    return std::vector<engine::Json>{scene.get_prop("rm_lyr", "r"), scene.get_prop("rm_lyr", "g"), scene.get_prop("rm_lyr", "b")};
  };
  r.Tint(0.5);
  EXPECT_EQ(rgb(), std::vector<engine::Json>(3, 0.5));
  const std::string first = "assets/levels/level1/audio/env/aud_lyr_env", other = "assets/levels/level1/audio/env/aud_lyr2_env";
  r.Ambience(other);
  r.Ambience(first);
  h->advance(3);  // the others fade out
  EXPECT_TRUE(E().sound().is_playing(first));
  EXPECT_FALSE(E().sound().is_playing(other));
  r.DarkEntry();
  h->advance(3);
  EXPECT_FALSE(E().sound().is_playing(first));
  EXPECT_EQ(rgb(), std::vector<engine::Json>(3, 0));
  EXPECT_TRUE(cmn().input_lock().lock_state);
}

// The first entry's shape: its PreOpen part locks (a first entry) or starts the ambience (a later
// one); the opening marks its event done as it starts, fires it after what it plays, shows the
// room's "_open" text and the music, releases the lock, and never runs twice.
TEST_F(RoomLayer, OpeningMarksFirstFiresAfterItsPlayAndRunsOnce) {
  const std::string ambience = "assets/levels/level1/audio/env/aud_lyr_env", music = "assets/levels/level1/audio/mus_lyr";
  room().EntryLook(ambience);  // the test room's first entry: the lock
  EXPECT_TRUE(cmn().input_lock().lock_state);
  Start();  // a later entry: the ambience
  auto& r = room();
  r.EntryLook(ambience);
  h->advance(0.1);
  EXPECT_TRUE(E().sound().is_playing(ambience));
  EXPECT_FALSE(cmn().input_lock().lock_state);
  cmn().Lock(1);  // as a first entry's EntryLook leaves it
  trace->lines.clear();
  const game::Opening opening{.event = "opn_lyr", .play = [](game::Sequence& s) { s.Wait(2); }, .music = music};
  ASSERT_TRUE(r.RunOpening(opening));
  EXPECT_TRUE(done("opn_lyr"));  // a save now replays the event, never the sequence
  h->advance(1);
  EXPECT_FALSE(has("opn_lyr locked=1"));
  EXPECT_TRUE(cmn().input_lock().lock_state);
  h->advance(1.5);
  EXPECT_TRUE(has("opn_lyr locked=1"));
  EXPECT_TRUE(h->log_has("bbt_lyr_open"));
  EXPECT_TRUE(E().sound().is_playing(music));
  EXPECT_FALSE(cmn().input_lock().lock_state);
  trace->lines.clear();
  EXPECT_FALSE(r.RunOpening(opening));
  h->advance(3);
  EXPECT_TRUE(trace->lines.empty());
}

// An opening whose sequence is under way as the player switches to another room: its text,
// sound and music never show there, and its event still fires.
TEST_F(RoomLayer, AnOpeningLeftMidwayShowsNothingInTheNextRoomAndKeepsItsEvent) {
  const std::string sound = "assets/levels/level1/audio/sfx/aud_lyr_open", music = "assets/levels/level1/audio/mus_lyr";
  trace->opening = game::Opening{.event = "opn_lyr",
                                 .play = [sound](game::Sequence& s) { s.Wait(5).Sound(sound); },
                                 .music = music,
                                 .unlock = false};
  Start();  // the entry runs the opening
  ASSERT_TRUE(done("opn_lyr"));
  h->advance(1);
  trace->lines.clear();
  ASSERT_FALSE(h->log_has("bbt: bbt_lyr_open")) << "the opening is under way";
  common().GotoRoom("rm_fxa");
  h->advance(6);
  ASSERT_EQ(common().CurrentPlace(), "rm_fxa");
  EXPECT_EQ(trace->lines, std::vector<std::string>{"opn_lyr locked=0"}) << "its event fires";
  EXPECT_FALSE(h->log_has("bbt: bbt_lyr_open"));
  EXPECT_FALSE(E().sound().is_playing(music));
  EXPECT_FALSE(E().sound().is_playing(sound));
  // Back in the room, the room plays its own as every entry does.
  trace->opening.reset();
  common().GotoRoom("rm_lyr");
  h->advance(1.5);
  EXPECT_EQ(common().CurrentPlace(), "rm_lyr");
}

// The win guard answers once the win is done, with a line; a hint retarget moves the use place of
// a record that exists and refuses one that does not.
TEST_F(RoomLayer, WinGuardAndHintRetarget) {
  auto& r = room();
  EXPECT_FALSE(r.Won("win_lyrbox", "ClickBox"));
  cmn().flags().SetEventDone("win_lyrbox");
  EXPECT_TRUE(r.Won("win_lyrbox", "ClickBox"));
  EXPECT_TRUE(h->log_has("rm_lyr.ClickBox: win_lyrbox is done; nothing happens"));

  auto& hints = common().runtime().ctx->game->hint;
  ASSERT_TRUE(hints.count("clk_lyrbell"));
  r.HintTo("clk_lyrbell", "spr_lyr_coin");
  EXPECT_EQ(hints["clk_lyrbell"].use_place, "spr_lyr_coin");
  r.HintTo("clk_lyrnosuch", "spr_lyr_coin");
  EXPECT_FALSE(hints.count("clk_lyrnosuch"));
  EXPECT_TRUE(h->log_has("hint: no hint record of clk_lyrnosuch to point at spr_lyr_coin"));
}

TEST(ChapterSounds, PathsNameTheChapterAndTheKind) {
  const game::ChapterSounds three{3};
  EXPECT_EQ(three.Sfx("aud_x"), "assets/levels/level3/audio/sfx/aud_x");
  EXPECT_EQ(three.Voc("aud_y"), "assets/levels/level3/audio/voc/aud_y");
  EXPECT_EQ(three.Env("aud_z_env"), "assets/levels/level3/audio/env/aud_z_env");
}

}  // namespace
}  // namespace room_module_test
