// Subrooms: the zoom in from the cursor and back, the order of the table's calls, refusals
// while one is shown, the frame choice, end points, the drop test and the phone clean-up.
#include <gtest/gtest.h>

#include "game/services/port.hpp"
#include "game/services/subroom_impl.hpp"
#include "harness/hook_recorder.hpp"
#include "harness/rooms_fixture.hpp"

namespace subroom_test {
namespace {

using roomstest::World;
using Calls = std::vector<std::string>;

// Scene names the tests look up. A shown subroom hangs under kLayer and the layer is visible only
// meanwhile. Of the two grids, an ordinary opening shows kFrameGrid and a free one shows
// kFreeGrid, and the frame anchors move to the grid in use.
constexpr const char* kLayer = "subroom";
constexpr const char* kBackdrop = "spr_subroom_black_screen";
constexpr const char* kFrameGrid = "grd_int_frame_subroom";
constexpr const char* kFreeGrid = "grd_int_frame_subroom_impl";
constexpr const char* kFrameArea = "obj_int_frame_subroom";

// Rectangles are x, y, width, height around the object's own origin, so the box reaches from -200
// to 200 and from -150 to 150. The 400 by 300 comes back in the frame test as the size handed to
// Construct.
const engine::Json kBox = {{"name", "zz_box"},
                           {"visible", false},
                           {"input_rect", {-200, -150, 400, 300}},
                           {"children", {{{"name", "obj_box_lid"}, {"input_rect", {-60, -30, 120, 60}}}}}};
const engine::Json kShelf = {{"name", "zz_shelf"}, {"visible", false}, {"input_rect", {-150, -150, 300, 300}}};

struct Subrooms : World {
  Subrooms() { setup(); }
  // Kept apart from the constructor because tests that call boot() in a loop need the rooms,
  // tables and entered room built again for each case.
  void setup() {
    add_room("rm_a", {}, {kBox, kShelf});
    add_room("rm_b", {});
    define("zz_box");
    define("zz_shelf");
    chapter();
    enter("rm_a");
  }
  // A table that records its four calls.
  void define(const std::string& zz) {
    game::SubroomTable& t = subroom().Define(zz);
    auto rec = [this, zz](const char* op) { return [this, zz, op] { journal->add(E(), zz + "." + op); }; };
    t.PreOpen = rec("PreOpen");
    t.Open = rec("Open");
    t.PreClose = rec("PreClose");
    t.Close = rec("Close");
  }
  engine::Point pos(const std::string& obj) { return {prop(obj, "x"), prop(obj, "y")}; }
};

// Takes the place of a game module under the given name: each listed operation appends its
// arguments to seen and answers an empty Json. It keeps a reference to seen, so the caller's map
// has to outlive the calls.
class Recorder : public game::GameModule {
 public:
  Recorder(const std::string& name, game::Runtime& rt, std::map<std::string, std::vector<engine::Args>>& seen,
           const std::vector<std::string>& ops)
      : GameModule(name, rt) {
    for (const std::string& op : ops)
      expose(op, [&seen, op](const engine::Args& a) {
        seen[op].push_back(a);
        return engine::Json();
      });
  }
};

TEST_F(Subrooms, AGateZoomsFromTheCursorToTheDefaultPointAndBack) {
  // No start point is passed below, so the zoom starts from wherever the cursor is at the moment
  // of the call. The cursor therefore has to be placed first.
  E().input().move({700, 420});
  common().GotoSubRoom("zz_box");  // at 1.0 s
  EXPECT_EQ(common().GetCurrentSubRoom(), "zz_box");
  EXPECT_TRUE(common().IsInSubRoom());
  EXPECT_EQ(pos("zz_box"), (engine::Point{700, 420}));
  // The zoom's first values are in place before any step runs, so the box cannot flash at full
  // size for a frame.
  EXPECT_EQ(prop("zz_box", "scale_x"), 0);
  EXPECT_EQ(prop("zz_box", "alpha"), 0);
  EXPECT_EQ(scene().parent_of("zz_box"), kLayer);
  EXPECT_TRUE(flag(kLayer, "visible"));
  EXPECT_FALSE(flag("rm_a", "active"));
  EXPECT_FALSE(flag("rm_a", "input"));
  // The subroom takes no input until its zoom-in is done. With the parent room switched off as
  // well, neither of them reacts in between.
  EXPECT_FALSE(flag("zz_box", "input"));
  EXPECT_TRUE(subroom().baked());
  EXPECT_EQ(screen(), "rm_a") << "the parent room stays the room on screen";
  // 15 steps of 1/60 s are 0.25 s, half of the 0.5 s zoom. A linear track would stand at 0.5 here;
  // squared time gives 0.25.
  steps(15);
  EXPECT_LT(prop("zz_box", "alpha"), 0.5) << "the zoom-in accelerates";
  steps(15);  // 1.5 s
  EXPECT_EQ(pos("zz_box"), (engine::Point{512, 350}));
  EXPECT_EQ(prop("zz_box", "scale_y"), 1);
  EXPECT_NEAR(prop(kBackdrop, "alpha"), 0.8, 1e-9);
  EXPECT_TRUE(flag("zz_box", "input"));
  EXPECT_FALSE(subroom().baked());

  // Moving the cursor while the subroom is open proves that the close returns to the remembered
  // start (700, 420) and does not ask for the cursor again.
  E().input().move({100, 600});  // the cursor no longer matters
  h->advance(0.5);
  common().CloseSubRoom();  // at 2.0 s
  // Two states part here: the current subroom is cleared as soon as the close is requested, while
  // shown() stays true until the zoom-out has finished.
  EXPECT_FALSE(common().IsInSubRoom());
  EXPECT_FALSE(common().GetCurrentSubRoom());
  EXPECT_TRUE(subroom().shown());
  EXPECT_TRUE(flag("zz_box", "visible"));
  EXPECT_FALSE(flag("zz_box", "input"));
  steps(15);
  EXPECT_NEAR(prop("zz_box", "alpha"), 0.5, 0.02) << "the zoom-out is linear";
  steps(15);  // 2.5 s
  EXPECT_EQ(pos("zz_box"), (engine::Point{700, 420}));
  // The objects are detached from the scene, not deleted, which lets the second opening below
  // attach the same ones again.
  EXPECT_FALSE(scene().attached("zz_box"));
  EXPECT_FALSE(scene().attached(kBackdrop));
  EXPECT_FALSE(flag(kLayer, "visible"));
  EXPECT_FALSE(subroom().shown());
  EXPECT_TRUE(flag("rm_a", "active"));
  EXPECT_TRUE(flag("rm_a", "input"));
  // The Pre calls come at the request itself and the other two when the 0.5 s zoom ends, hence 1.0
  // and 1.5 for the opening, 2.0 and 2.5 for the close.
  EXPECT_EQ(calls(), (Calls{"zz_box.PreOpen@1.000", "zz_box.Open@1.500", "zz_box.PreClose@2.000", "zz_box.Close@2.500"}));

  // The next opening attaches the detached objects again.
  common().GotoSubRoom("zz_box", engine::Point{300, 300});
  h->advance(0.5);
  EXPECT_EQ(scene().parent_of("zz_box"), kLayer);
  EXPECT_TRUE(scene().attached(kBackdrop));
}

TEST_F(Subrooms, TheTableSeesNoCurrentSubroomWhileItCloses) {
  std::vector<bool> in_subroom;
  // The probe runs with each journal entry, so it samples IsInSubRoom from inside each of the four
  // table calls.
  journal->probe = [&](const std::string&) { in_subroom.push_back(common().IsInSubRoom()); };
  common().GotoSubRoom("zz_box");
  h->advance(0.5);
  common().CloseSubRoom();
  h->advance(0.5);
  // In call order: PreOpen, Open, PreClose, Close. PreClose already sees false, so the current
  // subroom must be cleared before that call is made.
  EXPECT_EQ(in_subroom, (std::vector<bool>{true, true, false, false}));
}

TEST_F(Subrooms, OpeningIsRefusedWhileASubroomIsShown) {
  struct Case {
    const char* when;
    double open_for;   // seconds after the opening
    bool close_first;  // the second request comes during the zoom-out
  };
  const Case cases[] = {{"zooming in", 0.25, false}, {"open", 1.0, false}, {"zooming out", 1.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    // A fresh world for each case, so that a subroom still shown from the last one cannot cause
    // the refusal.
    boot();
    setup();
    common().GotoSubRoom("zz_box");
    h->advance(c.open_for);
    if (c.close_first) {
      common().CloseSubRoom();
      // 10 steps are about 0.17 s, well inside the 0.5 s zoom-out, so zz_box is still shown when
      // the second request arrives.
      steps(10);
    }
    common().GotoSubRoom("zz_shelf");
    // The name the game scripts see is already empty during the zoom-out, yet the next line still
    // finds zz_box as the implementation's current one. The refusal has to go by the latter, or
    // zz_shelf would open over a closing box.
    EXPECT_EQ(cmn().current_zz, c.close_first ? "" : "zz_box");
    EXPECT_EQ(subroom().current(), "zz_box");
    EXPECT_NE(scene().parent_of("zz_shelf"), kLayer);
    // The extra second shows that the request is dropped and not queued: none of zz_shelf's four
    // calls may turn up later.
    h->advance(1.0);
    for (const auto& call : calls()) EXPECT_EQ(call.rfind("zz_shelf", 0), std::string::npos) << call;
  }
}

TEST_F(Subrooms, HandlersBoundToTheParentRoomRunInsideTheSubroom) {
  common().GotoSubRoom("zz_box");
  h->advance(0.5);
  bool ran = false;
  // The handler is bound to rm_a, not to zz_box. It still runs because the parent room remains the
  // room on screen while the subroom is shown.
  common().AddSubscriber("opn_lid", [&] { ran = true; }, "rm_a");
  common().CallEventHandler("opn_lid");
  EXPECT_TRUE(ran);
}

TEST_F(Subrooms, OnlyPhonesReleaseTheSubroomsGraphicsAfterAClose) {
  for (const char* platform : {"pc", "mac", "ios", "android"}) {
    SCOPED_TRACE(platform);
    harness::HarnessOptions o;
    o.platform = platform;
    boot(o);
    setup();
    common().GotoSubRoom("zz_box");
    h->advance(0.5);
    common().CloseSubRoom();
    h->advance(0.5);
    const bool phone = std::string(platform) == "ios" || std::string(platform) == "android";
    // Compared with phone instead of just expected, so the desktop platforms fail too if they
    // release the graphics.
    EXPECT_EQ(h->log_has("subroom zz_box: graphics released"), phone);
  }
}

TEST_F(Subrooms, AFreeSubroomCarriesItsOwnFrameAndTheNextOrdinaryOneGetsTheStandardFrame) {
  // True only if every anchor hangs under the given grid; one left behind on the other grid is
  // enough for false.
  auto anchors_on = [this](const std::string& grid) {
    for (const char* a : game::SubroomImpl::kAnchors)
      if (scene().parent_of(a) != grid) return false;
    return true;
  };
  // The last argument asks for a free subroom; the two nullopt leave the start and end points to
  // their defaults.
  common().GotoSubRoom("zz_box", std::nullopt, std::nullopt, true);
  EXPECT_EQ(scene().parent_of(kFreeGrid), "zz_box");
  EXPECT_EQ(scene().parent_of(kFrameArea), "zz_box");
  EXPECT_TRUE(flag(kFreeGrid, "visible"));
  EXPECT_FALSE(flag(kFrameGrid, "visible"));
  EXPECT_TRUE(anchors_on(kFreeGrid));
  h->advance(0.5);
  common().CloseSubRoom();
  h->advance(0.5);

  common().GotoSubRoom("zz_shelf");
  // The free opening had moved the frame area into zz_box. The next ordinary opening has to take
  // it back, or the area would stay inside a detached subroom.
  EXPECT_EQ(scene().parent_of(kFrameArea), "int_frame_subroom_impl");
  EXPECT_TRUE(flag(kFrameGrid, "visible"));
  EXPECT_FALSE(flag(kFreeGrid, "visible"));
  EXPECT_TRUE(anchors_on(kFrameGrid));
}

TEST_F(Subrooms, TheChaptersEndPointOverridesTheCallersAndTheHookGetsTheResolvedPoints) {
  // hooks stays in scope for the whole test because hook refers into the record it points to.
  const auto hooks = harness::RecordHooks(common().runtime());
  auto& hook = (*hooks)["GotoSubRoom"];
  struct Case {
    const char* what;
    std::optional<engine::Point> table_end, caller_end;
    engine::Point expected;
  };
  // Order of precedence: the chapter's entry (300, 200) beats the caller's (600, 600), the
  // caller's beats the default, and (512, 350) is used when neither is given.
  const Case cases[] = {
      {"table entry", engine::Point{300, 200}, engine::Point{600, 600}, {300, 200}},
      {"caller's point", std::nullopt, engine::Point{600, 600}, {600, 600}},
      {"neither", std::nullopt, std::nullopt, {512, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hook.clear();
    auto& ends = common().runtime().ctx->game->zz_end_pos;
    // Entries outlive an opening, so the first case's end point would decide the later ones too if
    // it were not cleared.
    ends.clear();
    if (c.table_end) ends["zz_box"] = *c.table_end;
    common().GotoSubRoom("zz_box", engine::Point{100, 100}, c.caller_end);
    h->advance(0.5);
    EXPECT_EQ(pos("zz_box"), c.expected);
    ASSERT_EQ(hook.size(), 1u);
    // The hook sees the end point after the choice is made, not the caller's argument: in the
    // first case it gets (300, 200) although (600, 600) was passed.
    EXPECT_EQ(hook[0], (engine::Args{"zz_box", {{"x", 100}, {"y", 100}}, {{"x", c.expected.x}, {"y", c.expected.y}}}));
    common().CloseSubRoom();
    h->advance(0.5);
    EXPECT_EQ(pos("zz_box"), (engine::Point{100, 100}));
  }
}

TEST_F(Subrooms, ADropCountsOnlyInsideTheOpenSubroomOrElseTheRoomOnScreen) {
  scene().create("itm_key", engine::Kind::Plain, engine::Scene::kInterfaceLayer);
  scene().set_prop("itm_key", "input_rect", engine::Json::array({-10, -10, 20, 20}));
  // Puts the key's centre on the target's position in the field. Every refusal below is thus about
  // where drops count, not about a key that lies beside its target.
  auto key_over = [this](const std::string& target) {
    const engine::Point p = scene().field_position(target);
    scene().set_many({{"itm_key", {{"x", p.x}, {"y", p.y}}}});
  };
  key_over("obj_rm_a_spot");
  EXPECT_TRUE(common().ApplyObj("itm_key", "obj_rm_a_spot"));

  common().GotoSubRoom("zz_box", engine::Point{512, 350});
  h->advance(0.5);
  key_over("obj_box_lid");
  EXPECT_TRUE(common().ApplyObj("itm_key", "obj_box_lid"));
  key_over("obj_rm_a_spot");
  EXPECT_FALSE(common().ApplyObj("itm_key", "obj_rm_a_spot")) << "the room is not the drop place now";

  common().CloseSubRoom();
  // The box is still visible at this point, so the refusal comes from the close having been
  // requested.
  key_over("obj_box_lid");
  EXPECT_FALSE(common().ApplyObj("itm_key", "obj_box_lid")) << "a closing subroom takes no drops";
  h->advance(0.5);
  key_over("obj_rm_a_spot");
  EXPECT_TRUE(common().ApplyObj("itm_key", "obj_rm_a_spot"));
}

TEST_F(Subrooms, TheFrameWidgetZoomsAlongAndIsSizedForTheSubroom) {
  std::map<std::string, std::vector<engine::Args>> frame;
  game::Runtime* rt = &common().runtime();
  // The recorder is loaded under the frame widget's module name, so the subroom's calls to Show,
  // Hide and Construct land in frame.
  E().modules().add_factory("test/int_frame_subroom", [rt, &frame] {
    return std::make_unique<Recorder>("int_frame_subroom", *rt, frame, std::vector<std::string>{"Show", "Hide", "Construct"});
  });
  E().modules().load("test/int_frame_subroom");
  // The recorder builds no objects of its own, so the widget's buttons and gates are created by
  // hand; gate_left is checked after the opening.
  for (const char* c : {"obj_int_frame_subroom_frame_button_down", "obj_int_frame_subroom_frame_button_top",
                        "obj_int_frame_subroom_frame_button_right", "obj_int_frame_subroom_frame_button_left",
                        "obj_int_frame_subroom_frame_gate_top", "obj_int_frame_subroom_frame_gate_bot",
                        "obj_int_frame_subroom_frame_gate_left", "obj_int_frame_subroom_frame_gate_right"})
    scene().create(c, engine::Kind::Plain, engine::Scene::kInterfaceLayer);

  common().GotoSubRoom("zz_box", engine::Point{700, 420});
  ASSERT_EQ(frame["Show"].size(), 1u);
  const engine::Args& show = frame["Show"][0];
  // The widget gets the same 0.5 s accelerating zoom as the subroom: a 0 to 1 track, the path from
  // start to end point, and the 0 to 1 track again. Different keys would let the frame drift off
  // the box.
  EXPECT_EQ(show[0], (engine::Json{{{"time", 0}, {"value", 0}, {"easing", 1}}, {{"time", 0.5}, {"value", 1}, {"easing", 1}}}));
  EXPECT_EQ(show[1], (engine::Json{{{"time", 0}, {"x", 700}, {"y", 420}, {"easing", 1}},
                                   {{"time", 0.5}, {"x", 512}, {"y", 350}, {"easing", 1}}}));
  EXPECT_EQ(show[2], show[0]);
  ASSERT_EQ(frame["Construct"].size(), 1u);
  EXPECT_EQ(frame["Construct"][0], (engine::Args{400, 300, nullptr, false})) << "the size of its input rectangle";
  EXPECT_FALSE(flag("obj_int_frame_subroom_frame_gate_left", "visible"));
  h->advance(0.5);
  common().CloseSubRoom();
  ASSERT_EQ(frame["Hide"].size(), 1u);
  // The path runs backwards for the close, with easing 0, matching the linear zoom-out of the
  // subroom itself.
  EXPECT_EQ(frame["Hide"][0][1], (engine::Json{{{"time", 0}, {"x", 512}, {"y", 350}, {"easing", 0}},
                                               {{"time", 0.5}, {"x", 700}, {"y", 420}, {"easing", 0}}}));
  h->advance(0.5);

  // A scrolling subroom: a 512 window along the axis the game services name.
  std::vector<engine::Args> arrows;
  // Both services are replaced before the opening, which asks for the orientation and then sets
  // the scroll buttons.
  auto* impl = E().modules().find("common_impl");
  impl->replace("GetScrollSubroomOrient", [](const engine::Args&) { return engine::Json(1); });
  impl->replace("SubroomScrollButtSet", [&arrows](const engine::Args& a) {
    arrows.push_back(a);
    return engine::Json();
  });
  ASSERT_TRUE(E().layouts().load_value(
      {{"objects",
        {{{"name", "obj_shelf_background"},
          {"children", {{{"name", "spr_shelf_back"}, {"kind", "picture"}, {"size", {{"w", 1400}, {"h", 480}}}}}}}}}},
      "zz_shelf", "test shelf"));
  common().GotoSubRoom("zz_shelf", engine::Point{700, 420}, std::nullopt, true);
  ASSERT_EQ(frame["Construct"].size(), 2u);
  // Orientation 1 limits the width to 512 of the picture's 1400, while the height is the picture's
  // full 480. The shelf's 300 by 300 input rectangle plays no part, and the last argument now
  // marks scrolling.
  EXPECT_EQ(frame["Construct"][1], (engine::Args{512, 480, nullptr, true}));
  EXPECT_EQ(arrows, (std::vector<engine::Args>{{1, "zz_shelf"}}));
}

TEST_F(Subrooms, OpeningAndClosingBlockTapsAndCloseATapPopup) {
  auto* port = E().modules().get<game::Port>("port");
  ASSERT_NE(port, nullptr);
  port->active_popup = true;
  common().GotoSubRoom("zz_box");
  EXPECT_FALSE(port->active_popup);
  EXPECT_TRUE(port->tap_blocked());
  // The zoom takes 0.5 s; the extra 0.05 s puts the check clearly past its end, when taps are let
  // through again.
  h->advance(0.55);
  EXPECT_FALSE(port->tap_blocked());
  common().CloseSubRoom();
  EXPECT_TRUE(port->tap_blocked());
  h->advance(0.55);
  // Closing with none shown only runs the fixes.
  common().CloseSubRoom();
  EXPECT_FALSE(common().IsInSubRoom());
  // One opening and one close make four table calls; the close with nothing shown has added none.
  EXPECT_EQ(calls().size(), 4u);
}

TEST_F(Subrooms, ClosingRightBeforeARoomSwitchRunsBothAndLeavesTheNewRoomTakingInput) {
  common().GotoSubRoom("zz_box");
  h->advance(0.5);
  common().CloseSubRoom();
  // Requested in the same instant as the close, while the zoom-out still has 0.5 s to go. Its end
  // gives input back to a parent room, and that must not disturb the room switched to.
  common().GotoRoom("rm_b");
  h->advance(1.0);
  EXPECT_EQ(screen(), "rm_b");
  EXPECT_TRUE(flag("rm_b", "input"));
  EXPECT_TRUE(flag("rm_b", "active"));
  EXPECT_FALSE(scene().attached("zz_box"));
  EXPECT_FALSE(flag(kLayer, "visible"));
}

TEST_F(Subrooms, AMissingSubroomIsRefusedWithNothingChanged) {
  // The log counts over the whole run, so the test compares with the count before the call and
  // expects exactly one more.
  const int warnings = E().log().warnings();
  common().GotoSubRoom("zz_nowhere");
  EXPECT_EQ(E().log().warnings(), warnings + 1);
  EXPECT_FALSE(common().IsInSubRoom());
  EXPECT_FALSE(subroom().shown());
  // The parent room must still take input: a refusal that had already switched it off would leave
  // no room reacting.
  EXPECT_TRUE(flag("rm_a", "input"));
}

}  // namespace
}  // namespace subroom_test
