// The composite items' kit on a small inventory (tests/fixtures/chapter .../mod_invfx): a paper
// torn by a click and given a wick and glue in any order, also on its general area, with the
// glow rule, an assembly after its last step and two results; a lantern opened through its own
// opener whose lens drop first takes the broken lens out by its click step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/kit/complex_item.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace complex_item_test {
namespace {

constexpr const char* kPath = "assets/levels/level1/mod_invfx";
const std::vector<std::string> kEvents = {"get_fxpaper", "get_fxwick", "get_fxglue", "clk_fxtear", "use_fxwick",
                                          "use_fxglue", "get_fxpiece", "get_fxcracker", "get_fxlantern",
                                          "get_fxlens", "clk_fxbrokenlens", "use_fxlens", "get_fxlamp"};

struct Trace {
  std::vector<std::string> lines;
  bool has(const std::string& l) const { return std::find(lines.begin(), lines.end(), l) != lines.end(); }
  int index(const std::string& l) const {
    auto it = std::find(lines.begin(), lines.end(), l);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
};

// Chapter 1's inventory module name: the window calls its close hooks there.
class InvFx : public game::ChapterInventory {
 public:
  InvFx(game::Runtime& rt, std::shared_ptr<Trace> trace) : ChapterInventory("inventory1", rt), trace_(std::move(trace)) {}
  // The glue has a use elsewhere still to come: its step leaves it in the bar.
  bool glue_stays = false;

 protected:
  void Register() override {
    using game::ComplexPart;
    auto steps = [this](ComplexPart p) {
      const std::string e = p.event;
      p.beg = [this, e] { Note(e + "_beg"); };
      p.inv = [this, e] { Note(e + "_inv"); };
      p.end = [this, e] { Note(e + "_end"); };
      return p;
    };
    const std::vector<std::string> paper = {"clk_fxtear", "use_fxwick", "use_fxglue"};
    ComplexItems({
        {.name = "fxpaper",
         .results = {{.event = "get_fxpiece", .item = "inv_fxpiece", .from = "spr_complex_fxpaper_piece",
                      .given = [this] { Note("given get_fxpiece"); }},
                     {.event = "get_fxcracker", .item = "inv_fxcracker", .from = "obj_complex_fxpaper_cracker"}},
         .complete = paper,
         .glow = true,
         .assembly = {.group = paper,
                      .sound = "snd_make",
                      .play =
                          [this](game::Sequence& s, const std::string& last) {
                            s.Then([this, last] { Note("assembly after " + last); });
                            s.Frames("anm_complex_fxpaper_cracker", "func_bomb", 0);
                          }},
         .parts = {steps({.event = "clk_fxtear", .click = true, .anim = "anm_complex_fxpaper_cracker", .func = "func_tear"}),
                   steps({.event = "use_fxwick", .item = "inv_fxwick", .got = "get_fxwick",
                          .also = {"obj_complex_fxpaper_apply"}, .anim = "anm_complex_fxpaper_wick",
                          .from_current_frame = true}),
                   steps({.event = "use_fxglue", .item = "inv_fxglue", .item_leaves = [this] { return !glue_stays; },
                          .got = "get_fxglue", .also = {"obj_complex_fxpaper_apply"}, .anim = "anm_complex_fxpaper_glue"})}},
        {.name = "fxlantern",
         .results = {{.event = "get_fxlamp", .item = "inv_fxlamp", .from = "obj_complex_fxlantern_lamp"}},
         .complete = {"clk_fxbrokenlens", "use_fxlens"},
         .parts = {steps({.event = "clk_fxbrokenlens", .click = true, .sound = "snd_old",
                          .anim = "anm_complex_fxlantern_door", .func = "func_old"}),
                   steps({.event = "use_fxlens", .item = "inv_fxlens", .first = "clk_fxbrokenlens", .sound = "snd_new",
                          .anim = "anm_complex_fxlantern_door", .func = "func_new"})},
         .opener = {.function = "opn_fxlantern",
                    .before = [this](bool opens) { Note(std::string("before opens=") + (opens ? "1" : "0")); },
                    .after = [this](bool opens) { Note(std::string("after opens=") + (opens ? "1" : "0")); }}},
    });
  }

 private:
  std::shared_ptr<Trace> trace_;
  void Note(const std::string& what) {
    trace_->lines.push_back(what + (cmn().input_lock().lock_state ? " locked" : ""));
  }
};

class Level : public game::GameModule {
 public:
  Level(game::Runtime& rt) : GameModule("level1", rt) {
    expose("Start", [this](const engine::Args& a) {
      module<game::Interface>("interface")->RegisterChapterWidgets();
      if (engine::Module* inv = eng().load_module(kPath)) inv->Init();
      // The rooms' pick-ups ("instant", so a chapter load gives them again).
      for (const char* item : {"fxpaper", "fxlantern", "fxwick", "fxglue", "fxlens"}) {
        const std::string name = item;
        const bool composite = name == "fxpaper" || name == "fxlantern";
        cmn().AddSubscriber("get_" + name, [this, name, composite] {
          if (composite) cmn().flags().InventoryComplexItemAdd("inv_" + name, "");
          else module<game::Interface>("interface")->inventory().InventoryItemAdd("inv_" + name, "");
        }, "instant");
      }
      auto& g = *ctx().game;
      g.room_names = {"rm_fxa"};
      g.progress_names = kEvents;
      common().LevelLoad("level1", "std", "rm_fxa", a.empty() ? engine::Json() : a[0]);
      return engine::Json();
    });
  }
};

struct ComplexKit : ::testing::Test {
  void SetUp() override {
    trace = std::make_shared<Trace>();
    fixture::ChapterPlan plan;
    plan.rooms = {"rm_fxa"};
    plan.start_room = "rm_fxa";
    plan.events = kEvents;
    plan.subscriptions.clear();
    harness::HarnessOptions o;
    o.extra_asset_roots = {harness::fixture("chapter")};
    auto t = trace;
    o.before_boot = [plan, t](engine::Engine& e) {
      fixture::install(e, plan);
      auto runtime = [&e]() -> game::Runtime& { return e.modules().get<game::Common>("common")->runtime(); };
      e.modules().add_factory("assets/levels/level1/mod_level1", [runtime] { return std::make_unique<Level>(runtime()); });
      e.modules().add_factory(kPath, [runtime, t] { return std::make_unique<InvFx>(runtime(), t); });
    };
    h = std::make_unique<harness::Harness>(o);
    h->add_fresh_profile();
    Start();
  }
  // A chapter load from the saved profile.
  void Start() {
    E().profiles().save();
    h->start_level("level1");
    h->advance(1.5);
    for (const char* s : {"snd_make", "snd_new", game::ChapterInventory::kTakeSound}) E().sound().set_length(s, 100);
    E().sound().set_length("snd_old", 0.3);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::ProgressFlags& flags() { return common().runtime().ctx->cmn.flags(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::IntInventory& bar() { return *E().modules().get<game::IntInventory>(game::IntInventory::kObject); }
  InvFx& inv() { return *E().modules().get<InvFx>("inventory1"); }
  bool done(const std::string& e) { return flags().IsEventDone(e); }
  bool locked() { return common().runtime().ctx->cmn.input_lock().lock_state; }
  std::string shown() { return ui().inventory().GetCurrentComplexInv(); }
  double alpha(const std::string& o) { return E().scene().get_prop(o, "alpha").get<double>(); }
  // A room's pick-up: the event done and fired; the level's giver puts the item in the bar.
  void give(const std::string& event) {
    flags().SetEventDone(event);
    common().CallEventHandler(event);
    h->advance(0.1);
  }
  void open(const std::string& x) {
    flags().ShowComplexItem(x);
    h->advance(0.6);
    ASSERT_EQ(shown(), "inv_complex_" + x);
  }
  void paper(bool wick = true, bool glue = true) {
    give("get_fxpaper");
    if (wick) give("get_fxwick");
    if (glue) give("get_fxglue");
    open("fxpaper");
  }
  void step(const std::string& event) {
    trace->lines.clear();
    if (event == "clk_fxtear") ASSERT_TRUE(h->click("obj_complex_fxpaper_clk_fxtear"));
    else ASSERT_TRUE(h->drag("inv_" + event.substr(4), "obj_complex_fxpaper_" + event));
    h->advance(3);
    ASSERT_TRUE(done(event));
  }
  void close() {
    ASSERT_TRUE(h->click(game::IntComplexInvImpl::kCloseButton));
    h->advance(0.6);
  }
  std::unique_ptr<harness::Harness> h;
  std::shared_ptr<Trace> trace;
};

// A drop fires `_inv` before `_beg`, a click `_beg` before `_inv`; both under the lock, and the
// click's area and the drop's place are gone.
TEST_F(ComplexKit, ADropAndAClickFireTheirStepsInTheirOrders) {
  paper();
  step("use_fxwick");
  EXPECT_LT(trace->index("use_fxwick_inv"), trace->index("use_fxwick_beg"));
  EXPECT_TRUE(trace->has("use_fxwick_end locked"));
  EXPECT_FALSE(E().scene().exists("obj_complex_fxpaper_use_fxwick"));
  EXPECT_FALSE(bar().HasObject("inv_fxwick"));
  step("clk_fxtear");
  EXPECT_LT(trace->index("clk_fxtear_beg"), trace->index("clk_fxtear_inv locked"));
  EXPECT_FALSE(E().scene().exists("obj_complex_fxpaper_clk_fxtear"));
  EXPECT_FALSE(locked());
  auto hint = common().runtime().ctx->game->hint.at("clk_fxtear");
  EXPECT_EQ(hint.type, "click");
  EXPECT_EQ(hint.use_place, "obj_complex_fxpaper_clk_fxtear");
  EXPECT_EQ(hint.zz, "inv_complex_fxpaper");
  // A done click is not run again.
  EXPECT_FALSE(inv().RunPart("clk_fxtear"));
}

TEST_F(ComplexKit, TheGeneralAreaTakesThePartsUntilItsPlaceIsGone) {
  paper();
  ASSERT_TRUE(h->drag("inv_fxglue", "obj_complex_fxpaper_apply"));
  h->advance(3);
  EXPECT_TRUE(done("use_fxglue"));
  EXPECT_FALSE(E().scene().exists("obj_complex_fxpaper_use_fxglue"));
  EXPECT_EQ(common().runtime().ctx->game->hint.at("use_fxglue").use_place, "obj_complex_fxpaper_use_fxglue");
  // Off every area: a wrong use, nothing marked.
  ASSERT_TRUE(h->drag("inv_fxwick", "spr_complex_fxpaper_back"));
  h->advance(3);
  EXPECT_FALSE(done("use_fxwick"));
  EXPECT_TRUE(bar().HasObject("inv_fxwick"));
}

// The glow goes off when no other obtained part waits, also when the step finishes the item.
TEST_F(ComplexKit, TheGlowRule) {
  struct Case {
    const char* name;
    bool glue_got, glue_used, torn;
    double glow;  // after the wick goes in
  };
  const Case cases[] = {
      {"the glue not found", false, false, false, 0},
      {"the glue waits", true, false, false, 1},
      {"the glue used, the tear to come", true, true, false, 0},
      {"the wick finishes the paper", true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    paper(true, c.glue_got);
    if (c.glue_used) step("use_fxglue");
    if (c.torn) step("clk_fxtear");
    E().scene().set_prop("inv_fxpaper_star_light", "alpha", 1.0);
    step("use_fxwick");
    EXPECT_EQ(alpha("inv_fxpaper_star_light"), c.glow);
  }
}

// Only the last of the three steps plays the assembly, after its own animation and before it
// is marked done; the order does not matter.
TEST_F(ComplexKit, TheLastStepPlaysTheAssembly) {
  const std::vector<std::vector<std::string>> orders = {
      {"clk_fxtear", "use_fxwick", "use_fxglue"}, {"use_fxglue", "clk_fxtear", "use_fxwick"}, {"use_fxwick", "use_fxglue", "clk_fxtear"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.back());
    SetUp();
    paper();
    auto assembled = [this] {
      for (const std::string& l : trace->lines)
        if (l.rfind("assembly", 0) == 0) return true;
      return false;
    };
    step(order[0]);
    EXPECT_FALSE(assembled());
    step(order[1]);
    EXPECT_FALSE(assembled());
    const std::string assembly = "assembly after " + order[2] + " locked";
    trace->lines.clear();
    if (order[2] == "clk_fxtear") ASSERT_TRUE(h->click("obj_complex_fxpaper_clk_fxtear"));
    else ASSERT_TRUE(h->drag("inv_" + order[2].substr(4), "obj_complex_fxpaper_" + order[2]));
    h->advance(0.7);  // past the step's own half second
    EXPECT_TRUE(trace->has(assembly)) << ::testing::PrintToString(trace->lines);
    EXPECT_TRUE(E().sound().is_playing("snd_make"));
    EXPECT_FALSE(done(order[2]));
    h->advance(1.5);
    EXPECT_TRUE(done(order[2]));
    EXPECT_LT(trace->index(assembly), trace->index(order[2] + "_end locked"));
    EXPECT_FALSE(locked());
  }
}

// Two results: the first take leaves the window open and the paper in the bar, the second
// closes the window and takes the paper; closing a finished paper grants both, once.
TEST_F(ComplexKit, TwoResultsByClicksOrByClosing) {
  for (const bool click : {true, false}) {
    SCOPED_TRACE(click ? "clicks" : "close");
    SetUp();
    paper();
    for (const char* e : {"clk_fxtear", "use_fxwick", "use_fxglue"}) step(e);
    if (click) {
      ASSERT_TRUE(h->click("spr_complex_fxpaper_piece"));
      h->advance(1);
      EXPECT_TRUE(done("get_fxpiece"));
      EXPECT_EQ(shown(), "inv_complex_fxpaper");
      EXPECT_TRUE(bar().HasObject("inv_fxpaper"));
      EXPECT_FALSE(E().scene().exists("gfx_complex_fxpaper_piece"));
      ASSERT_TRUE(h->click("obj_complex_fxpaper_cracker"));
    } else {
      close();
    }
    h->advance(1);
    EXPECT_TRUE(done("get_fxpiece"));
    EXPECT_TRUE(done("get_fxcracker"));
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(bar().HasObject("inv_fxpaper"));
    EXPECT_TRUE(bar().HasObject("inv_fxpiece"));
    EXPECT_TRUE(bar().HasObject("inv_fxcracker"));
  }
}

// A chapter load gives the same bar and glow at once, and the same close-up at its next opening:
// the click's `_inv` runs "instant", its `_beg` and `_end` with the drop's at the opening.
TEST_F(ComplexKit, AChapterLoadRebuildsTheHalfDonePaper) {
  paper(true, false);
  E().scene().set_prop("inv_fxpaper_star_light", "alpha", 1.0);
  step("use_fxwick");
  step("clk_fxtear");
  auto look = [this] {
    std::vector<std::string> l;
    for (const char* o : {"obj_complex_fxpaper_use_fxwick", "obj_complex_fxpaper_clk_fxtear", "obj_complex_fxpaper_use_fxglue"})
      l.push_back(std::string(o) + (E().scene().exists(o) ? " in" : " gone"));
    for (const char* i : {"inv_fxpaper", "inv_fxwick", "inv_fxglue"}) l.push_back(std::string(i) + (bar().HasObject(i) ? " held" : " not held"));
    l.push_back("glow " + std::to_string(alpha("inv_fxpaper_star_light")));
    return l;
  };
  const auto live = look();
  close();
  Start();
  trace->lines.clear();
  open("fxpaper");
  EXPECT_EQ(look(), live);
  // In the chapter's event order, whatever the order of play.
  EXPECT_EQ(trace->lines, (std::vector<std::string>{"clk_fxtear_beg", "clk_fxtear_end", "use_fxwick_beg", "use_fxwick_end"}));
}

TEST_F(ComplexKit, AClosedPaperWithStepsMissingGrantsNothing) {
  paper();
  step("clk_fxtear");
  close();
  EXPECT_FALSE(done("get_fxpiece"));
  EXPECT_FALSE(done("get_fxcracker"));
  EXPECT_TRUE(bar().HasObject("inv_fxpaper"));
}

TEST_F(ComplexKit, TheOpenerPreparesAndTellsWhetherItOpens) {
  give("get_fxlantern");
  E().modules().call("inventory1", "opn_fxlantern");
  h->advance(0.6);
  EXPECT_EQ(shown(), "inv_complex_fxlantern");
  // `after` runs as the window starts its move, under its lock.
  EXPECT_EQ(trace->lines, (std::vector<std::string>{"before opens=1", "after opens=1 locked"}));
  trace->lines.clear();
  E().modules().call("inventory1", "opn_fxlantern");
  h->advance(0.6);
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(trace->lines, (std::vector<std::string>{"before opens=0", "after opens=0 locked"}));
}

// The lens drop takes the broken lens out first by its click step, under one lock; once that
// click is done the drop plays only its own steps.
TEST_F(ComplexKit, ADropFirstRunsItsClick) {
  for (const bool clicked : {false, true}) {
    SCOPED_TRACE(clicked ? "the broken lens out already" : "the broken lens still in");
    SetUp();
    give("get_fxlantern");
    give("get_fxlens");
    E().modules().call("inventory1", "opn_fxlantern");
    h->advance(0.6);
    if (clicked) {
      ASSERT_TRUE(h->click("obj_complex_fxlantern_clk_fxbrokenlens"));
      h->advance(1);
      ASSERT_TRUE(done("clk_fxbrokenlens"));
    }
    trace->lines.clear();
    ASSERT_TRUE(h->drag("inv_fxlens", "obj_complex_fxlantern_use_fxlens"));
    h->advance(0.1);
    EXPECT_EQ(E().sound().is_playing("snd_old"), !clicked);
    h->advance(3);
    EXPECT_TRUE(done("clk_fxbrokenlens"));
    EXPECT_TRUE(done("use_fxlens"));
    EXPECT_FALSE(locked());
    const std::vector<std::string> with_click = {"use_fxlens_inv",
                                                 "use_fxlens_beg",
                                                 "clk_fxbrokenlens_beg locked",
                                                 "clk_fxbrokenlens_inv locked",
                                                 "clk_fxbrokenlens_end locked",
                                                 "use_fxlens_end locked"};
    const std::vector<std::string> alone = {"use_fxlens_inv", "use_fxlens_beg", "use_fxlens_end locked"};
    EXPECT_EQ(trace->lines, clicked ? alone : with_click);
    EXPECT_EQ(E().scene().get_prop("anm_complex_fxlantern_door", "frame_func").get<std::string>(), "func_new");
  }
}

// A result is taken only from the finished item: a take called before logs and gives nothing.
TEST_F(ComplexKit, AResultWaitsForTheFinishedItem) {
  paper();
  step("use_fxwick");
  ASSERT_TRUE(h->click("spr_complex_fxpaper_piece"));
  h->advance(1);
  EXPECT_FALSE(done("get_fxpiece"));
  EXPECT_TRUE(h->log_has("get_fxpiece waits for clk_fxtear"));
  EXPECT_FALSE(bar().HasObject("inv_fxpiece"));
  EXPECT_EQ(shown(), "inv_complex_fxpaper");
}

// The result handler's own part runs with the take and again at a chapter load.
TEST_F(ComplexKit, AResultsOwnPartRunsLiveAndAtALoad) {
  paper();
  for (const char* e : {"clk_fxtear", "use_fxwick", "use_fxglue"}) step(e);
  trace->lines.clear();
  ASSERT_TRUE(h->click("spr_complex_fxpaper_piece"));
  h->advance(1);
  EXPECT_TRUE(trace->has("given get_fxpiece")) << ::testing::PrintToString(trace->lines);
  trace->lines.clear();
  Start();
  EXPECT_TRUE(trace->has("given get_fxpiece"));
}

// A part whose item has another use still to come leaves the item in the bar.
TEST_F(ComplexKit, APartMayLeaveItsItemForAnotherUse) {
  for (const bool stays : {false, true}) {
    SCOPED_TRACE(stays ? "another use to come" : "its only use");
    SetUp();
    inv().glue_stays = stays;
    paper();
    step("use_fxglue");
    EXPECT_EQ(bar().HasObject("inv_fxglue"), stays);
  }
}

// A part played on from the frame its animation shows, not from the start.
TEST_F(ComplexKit, APartPlaysOnFromTheFrameShown) {
  paper();
  E().anim().set_frame("anm_complex_fxpaper_wick", 8);
  ASSERT_TRUE(h->drag("inv_fxwick", "obj_complex_fxpaper_use_fxwick"));
  h->advance(0.05);
  EXPECT_GE(E().anim().shown_frame("anm_complex_fxpaper_wick"), 8);
  h->advance(3);
  EXPECT_TRUE(done("use_fxwick"));
}

}  // namespace
}  // namespace complex_item_test
