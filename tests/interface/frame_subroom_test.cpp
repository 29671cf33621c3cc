// The zoom-in frame: its size and close field for plain, cropped and scrolling subrooms, the zoom
// in step with the subroom, closing through the button and the field, the close block, the
// cursors, the options window and free subrooms that carry their own frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_frame_subroom.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "harness/rooms_fixture.hpp"

namespace frame_subroom_test {
namespace {

using game::IntFrameSubroom;
using game::IntFrameSubroomImpl;
using Point = engine::Point;

// There are two frames: the widget's own, and the one in the look that travels with a free
// subroom. Both are read through columns() and rows(), so their layouts can be compared directly.
constexpr const char* kGrid = "grd_int_frame_subroom";
constexpr const char* kFreeGrid = "grd_int_frame_subroom_impl";
// Lists the arrow and the gate of all four sides, so that a test can check the armed pair and also
// that the other controls are off.
constexpr const char* kControls[] = {
    "obj_int_frame_subroom_frame_button_down", "obj_int_frame_subroom_frame_button_top",
    "obj_int_frame_subroom_frame_button_right", "obj_int_frame_subroom_frame_button_left",
    "obj_int_frame_subroom_frame_gate_top",    "obj_int_frame_subroom_frame_gate_bot",
    "obj_int_frame_subroom_frame_gate_left",   "obj_int_frame_subroom_frame_gate_right"};
// Where the subrooms open.
constexpr Point kEnd{512, 350};

// The input rectangle is centred on the subroom's origin, so a 200 x 150 subroom placed at (512,
// 350) covers x 412 to 612 and y 275 to 425.
engine::Json Plain(const std::string& zz, double w, double h) {
  return {{"name", zz}, {"visible", false}, {"input_rect", {-w / 2, -h / 2, w, h}}};
}
// A scrolling subroom zz_<name>: its plane with the back picture of the given drawn size.
engine::Json Scrolling(const std::string& name, double w, double h) {
  // The drawn size sits on the back picture, two levels below the subroom. The subroom's own input
  // rectangle is 512 x 512 for each scrolling case, so it cannot tell a wide one from a tall one.
  const engine::Json back = {{"name", "spr_" + name + "_back"}, {"kind", "picture"}, {"size", {{"w", w}, {"h", h}}}};
  const engine::Json plane = {{"name", "obj_" + name + "_background"}, {"children", {back}}};
  return {{"name", "zz_" + name}, {"visible", false}, {"input_rect", {-256, -256, 512, 512}}, {"children", {plane}}};
}

struct Frame : roomstest::World {
  // The work is in setup() because ASSERT_TRUE returns from the function it stands in, which a
  // constructor does not allow.
  Frame() { setup(); }
  void setup() {
    engine::Json crop = Plain("zz_crop", 400, 300);
    // Smaller than the 400 x 300 input rectangle, so the frame's size shows which of the two
    // rectangles was used.
    crop["crop_rect"] = {-160, -120, 320, 240};
    add_room("rm_a", {}, {Plain("zz_box", 200, 150), crop, Scrolling("wide", 1200, 600), Scrolling("tall", 600, 1200)});
    chapter();
    enter("rm_a");
    ASSERT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_FrameSubroom, 0));
  }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntFrameSubroom& frame() { return *E().modules().get<IntFrameSubroom>(IntFrameSubroom::kObject); }
  IntFrameSubroomImpl& look() { return *E().modules().get<IntFrameSubroomImpl>(IntFrameSubroomImpl::kObject); }

  // Waits for the zoom to end, so the tests that use it start with a subroom that is fully open
  // and a frame that takes input.
  void open(const std::string& zz, bool free = false) {
    common().GotoSubRoom(zz, kEnd, std::nullopt, free);
    h->advance(0.5);
    ASSERT_EQ(common().GetCurrentSubRoom(), zz);
  }
  void close() {
    common().CloseSubRoom();
    h->advance(0.5);
  }
  void click_at(Point p) {
    E().input().press(p);
    E().input().release(p);
  }
  // Counts from the bus's record of sent messages, which keeps growing. A test that wants the
  // count for one click calls clear_sent() first.
  int close_messages() {
    int n = 0;
    for (const auto& [id, payload] : E().bus().sent()) n += id == game::msg::Event_FrameSubroom_Click;
    return n;
  }
  bool click_sounds() { return E().sound().is_playing(IntFrameSubroomImpl::kClickSound); }
  // The object must have an input rectangle, since the optional is dereferenced directly.
  engine::Rect rect(const std::string& o) { return *scene().get(scene().find(o))->input_rect; }
  // The x of the grid's four columns and the y of its four rows.
  std::vector<double> columns(const std::string& grid) { return line(grid, 0, 1, 0); }
  std::vector<double> rows(const std::string& grid) { return line(grid, 0, 4, 1); }
  // The grid has 16 points stored row by row. Starting at 0, a stride of 1 walks along the top row
  // (0, 1, 2, 3) and a stride of 4 goes down the left column (0, 4, 8, 12). coord selects x (0) or
  // y (1).
  std::vector<double> line(const std::string& grid, int first, int stride, int coord) {
    const engine::Json& pts = scene().get(scene().find(grid))->data.at("grid_points");
    std::vector<double> out;
    for (int i = 0; i < 4; ++i) out.push_back(pts.at(first + i * stride).at(coord).get<double>());
    return out;
  }
  // Relative to the parent. For the field position of a nested object the tests ask the scene
  // instead.
  Point pos(const std::string& o) { return {prop(o, "x"), prop(o, "y")}; }
};

TEST_F(Frame, RegistrationHangsTheHiddenFrameInTheWidgetLayerWithItsLook) {
  EXPECT_EQ(scene().parent_of(IntFrameSubroom::kObject), game::Interface::kOriginHub);
  EXPECT_EQ(scene().parent_of(IntFrameSubroomImpl::kObject), IntFrameSubroom::kObject);
  EXPECT_EQ(pos(IntFrameSubroomImpl::kObject), (Point{0, 0})) << "the widget's own zoom places the frame";
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "visible"));
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "active"));
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "input"));
  EXPECT_FALSE(frame().close_blocked());
  // These four sizes explain the grids expected in the sizing test: the border is added to the
  // subroom's size, and the corners are the fixed outer pieces of the grid.
  EXPECT_EQ(look().frame.corner_w, 145);
  EXPECT_EQ(look().frame.corner_h, 147);
  EXPECT_EQ(look().frame.border_w, 14);
  EXPECT_EQ(look().frame.border_h, 18);
}

TEST_F(Frame, TheFrameAndItsCloseFieldAreSizedForEachKindOfSubroom) {
  struct Case {
    const char* what;
    const char* zz;
    Point field;  // the subroom's size, along which the close field runs
    Point frame;  // the drawn frame
    std::vector<double> cols, rows;
    const char* side;  // the side whose arrow and gate are armed (none: every control hidden)
  };
  // Each frame is the field plus 14 x 18, but at least 300 x 304, which is two corners of 145 x
  // 147 and a middle of 10. For zz_wide, 512 + 14 = 526 and 600 + 18 = 618, and the inner column
  // is at 263 - 145 = 118. For zz_crop, 240 + 18 = 258 is below the limit, so the height becomes
  // 304.
  const Case cases[] = {
      {"a small plain subroom gets the least frame", "zz_box", {200, 150}, {300, 304},
       {-150, -5, 5, 150}, {-152, -5, 5, 152}, nullptr},
      {"horizontal scrolling: 512 wide", "zz_wide", {512, 600}, {526, 618},
       {-263, -118, 118, 263}, {-309, -162, 162, 309}, "right"},
      {"the crop rectangle wins over the input rectangle", "zz_crop", {320, 240}, {334, 304},
       {-167, -22, 22, 167}, {-152, -5, 5, 152}, nullptr},
      {"vertical scrolling: 512 high", "zz_tall", {600, 512}, {614, 530},
       {-307, -162, 162, 307}, {-265, -118, 118, 265}, "top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.zz);
    const double w = c.field.x, hh = c.field.y;
    // The close field is laid along the subroom's edges, not the frame's: for zz_box the top part
    // is at y -75 while the frame reaches up to -152.
    EXPECT_EQ(pos(IntFrameSubroom::kFieldTop), (Point{0, -hh / 2}));
    EXPECT_EQ(pos(IntFrameSubroom::kFieldBot), (Point{0, hh / 2}));
    for (const char* area : {IntFrameSubroom::kFieldTop, IntFrameSubroom::kFieldBot}) {
      EXPECT_EQ(rect(area).x, -w / 2) << area;
      EXPECT_EQ(rect(area).w, w) << area;
    }
    EXPECT_EQ(prop(IntFrameSubroom::kFieldLeft, "x"), -w / 2);
    EXPECT_EQ(prop(IntFrameSubroom::kFieldRight, "x"), w / 2);

    EXPECT_EQ(columns(kGrid), c.cols);
    EXPECT_EQ(rows(kGrid), c.rows);
    const engine::Rect r = rect(kGrid);
    EXPECT_EQ((std::vector<double>{r.x, r.y, r.w, r.h}),
              (std::vector<double>{-c.frame.x / 2, -c.frame.y / 2, c.frame.x, c.frame.y}));
    EXPECT_EQ(pos("pnt_int_frame_subroom_rgt_top2"), (Point{c.frame.x / 2, -c.frame.y / 2}));
    EXPECT_EQ(pos("pnt_int_frame_subroom_lft_bot"), (Point{-c.frame.x / 2, c.frame.y / 2}));

    for (const char* control : kControls) {
      const std::string name = control;
      // The null test has to come first, because a plain subroom has no side to pass on. A
      // scrolling one starts with only one side armed: right for the wide one, top for the tall
      // one.
      const bool armed = c.side && (name == game::SubroomScroll::ScrollButton(c.side) || name == game::SubroomScroll::ScrollGate(c.side));
      EXPECT_EQ(flag(control, "visible") && flag(control, "input"), armed) << control;
    }
    // Closes the subroom so that the next case is measured from a fresh opening.
    close();
  }
}

TEST_F(Frame, TheFrameZoomsInStepWithTheSubroomAndTakesClicksOnlyWhileOpen) {
  // The pointer is placed before the zoom starts, and the check at the end of the test finds the
  // frame back at this point after the zoom-out.
  E().input().move({700, 420});
  common().GotoSubRoom("zz_box");
  EXPECT_TRUE(flag(IntFrameSubroom::kObject, "visible"));
  EXPECT_TRUE(flag(IntFrameSubroom::kObject, "active"));
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "input"));
  steps(15);
  // Compared with the subroom's own values at the same step and not with fixed numbers, so the two
  // have to move together whatever the curve is.
  for (const char* p : {"x", "y", "scale_x", "scale_y", "alpha"})
    EXPECT_NEAR(prop(IntFrameSubroom::kObject, p), prop("zz_box", p), 1e-9) << p;
  // Makes sure the comparison was taken in mid-zoom. At either end the values could agree without
  // the frame following the subroom.
  EXPECT_GT(prop(IntFrameSubroom::kObject, "scale_x"), 0);
  EXPECT_LT(prop(IntFrameSubroom::kObject, "scale_x"), 1);

  // The close button during the zoom-in does nothing.
  EXPECT_FALSE(E().input().click(IntFrameSubroom::kCloseButton));
  // Clicks the raw point as well, since asking for the button by name only shows that the button
  // itself cannot be clicked.
  click_at(scene().field_position(IntFrameSubroom::kCloseButton));
  EXPECT_EQ(close_messages(), 0);

  steps(15);
  EXPECT_TRUE(flag(IntFrameSubroom::kObject, "input"));
  EXPECT_EQ(pos(IntFrameSubroom::kObject), (Point{512, 350}));
  EXPECT_EQ(prop(IntFrameSubroom::kObject, "scale_y"), 1);

  common().CloseSubRoom();
  // Checked before any step is taken. Input left on during the zoom-out would let a second click
  // ask for another close.
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "input")) << "no input from the first moment of the zoom-out";
  steps(15);
  EXPECT_NEAR(prop(IntFrameSubroom::kObject, "alpha"), prop("zz_box", "alpha"), 1e-9);
  EXPECT_TRUE(flag(IntFrameSubroom::kObject, "visible"));
  steps(15);
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "visible"));
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "active"));
  EXPECT_EQ(pos(IntFrameSubroom::kObject), (Point{700, 420}));
}

TEST_F(Frame, TheCloseButtonAndTheFieldAroundTheSubroomCloseItOnlyTheButtonClicks) {
  // zz_box is 200 x 150 around (512, 350).
  struct Case {
    const char* what;
    std::optional<Point> at;  // none: the close button
    bool closes, sound;
  };
  // The four side points lie just off the subroom: y 250 is 25 above its top edge at 275, and x
  // 380 is 32 left of its edge at 412. They are still within the drawn frame of 300 x 304, so the
  // field has to receive clicks through the frame's picture.
  const Case cases[] = {
      {"close button", std::nullopt, true, true},
      {"above", Point{512, 250}, true, false},
      {"below", Point{512, 450}, true, false},
      {"left", Point{380, 350}, true, false},
      {"right", Point{640, 350}, true, false},
      {"beyond a corner", Point{100, 60}, true, false},
      {"the subroom itself", Point{560, 380}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open("zz_box");
    // Sounds and messages left from the previous case or from the opening would otherwise be
    // counted for this click.
    E().sound().stop_all();
    E().bus().clear_sent();
    if (c.at && !c.closes) {
      // The frame's grid has an input rectangle that covers this point, yet the hit test has to
      // return the subroom beneath it.
      const engine::Object* under = scene().get(scene().hit(*c.at));
      EXPECT_EQ(under ? under->name : "", "zz_box") << "the frame's grid takes no clicks";
    }
    if (c.at) click_at(*c.at);
    else ASSERT_TRUE(h->click(IntFrameSubroom::kCloseButton));
    EXPECT_EQ(close_messages(), c.closes ? 1 : 0);
    // The subroom counts as left as soon as the click is handled, while shown() is checked only
    // after the zoom-out has had time to end.
    EXPECT_EQ(common().IsInSubRoom(), !c.closes);
    EXPECT_EQ(click_sounds(), c.sound);
    h->advance(0.5);
    EXPECT_EQ(subroom().shown(), !c.closes);
    // Only the click on the subroom itself leaves it open, so this case has to be closed by hand.
    if (!c.closes) close();
  }
}

TEST_F(Frame, ABlockedCloseSendsNothingButTheButtonStillClicks) {
  open("zz_box");
  // The block holds back the message, not the button's own response, so the sound is expected
  // while the count stays at zero.
  ui().frame().BlockSubroomClose(true);
  EXPECT_TRUE(frame().close_blocked());
  E().bus().clear_sent();
  ASSERT_TRUE(h->click(IntFrameSubroom::kCloseButton));
  EXPECT_TRUE(click_sounds());
  click_at({512, 250});
  EXPECT_EQ(close_messages(), 0);
  EXPECT_TRUE(common().IsInSubRoom());

  ui().frame().BlockSubroomClose(false);
  // The same point that did nothing under the block closes the subroom now, which shows that the
  // block was what stopped it.
  click_at({512, 250});
  EXPECT_EQ(close_messages(), 1);
  EXPECT_FALSE(common().IsInSubRoom());
}

TEST_F(Frame, TheFieldShowsTheWayBackAndTheButtonFadesItsFocusThroughTheSharedHover) {
  std::vector<std::pair<std::string, engine::Args>> hovers;
  for (const char* op : {"ButtonMouseEnterAnim", "ButtonMouseLeaveAnim"})
    E().modules().find("interface")->replace(op, [&hovers, op](const engine::Args& a) {
      // The replacement only records the call, so no fade runs and the test sees exactly which
      // operation the frame asked for and with which arguments. op is captured by value because
      // the loop variable changes between the two replacements.
      hovers.emplace_back(op, a);
      return engine::Json();
    });
  open("zz_box");
  E().input().move({512, 250});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DOWN);
  E().input().move({512, 350});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT) << "over the subroom itself";
  // Moving between the field and the subroom changes the cursor only. The hover operations belong
  // to the close button.
  EXPECT_TRUE(hovers.empty());

  E().input().move(scene().field_position(IntFrameSubroom::kCloseButton));
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  // Enter and leave must pass the same arguments, or the leave would fade something other than
  // what the enter had faded in.
  const engine::Args fade{IntFrameSubroom::kCloseButton, "", "spr_int_frame_subroom_button_focus"};
  ASSERT_EQ(hovers.size(), 1u);
  EXPECT_EQ(hovers[0], (std::pair<std::string, engine::Args>{"ButtonMouseEnterAnim", fade}));
  E().input().move({512, 350});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  ASSERT_EQ(hovers.size(), 2u);
  EXPECT_EQ(hovers[1], (std::pair<std::string, engine::Args>{"ButtonMouseLeaveAnim", fade}));
}

TEST_F(Frame, TheFrameStandsAsideWhileTheOptionsWindowIsOpen) {
  open("zz_box");
  // Only the active flag is switched off, which is enough to stop clicks on the field. The subroom
  // stays open and can be closed again after the matching Enable call.
  look().DisableActivityWhenOpenGameOptions();
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "active"));
  E().bus().clear_sent();
  click_at({512, 250});
  EXPECT_EQ(close_messages(), 0);
  look().EnableActivityWhenCloseGameOptions();
  EXPECT_TRUE(flag(IntFrameSubroom::kObject, "active"));
  click_at({512, 250});
  EXPECT_EQ(close_messages(), 1);
  // The zoom-out has to finish first, because the last part of the test needs a frame that is
  // already inactive.
  h->advance(0.5);

  // Opened over no subroom: the frame was inactive and stays so.
  look().DisableActivityWhenOpenGameOptions();
  look().EnableActivityWhenCloseGameOptions();
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "active"));
  // The remembered state is cleared even when there was nothing to switch back on.
  EXPECT_FALSE(look().inactive_for_options());
}

TEST_F(Frame, AFreeSubroomCarriesTheLooksFrameAndCloseFieldWithIt) {
  common().GotoSubRoom("zz_box", Point{300, 600}, std::nullopt, true);
  EXPECT_EQ(scene().parent_of(IntFrameSubroomImpl::kGroup), "zz_box");
  // The free frame must get the same grid as the widget's own, although it is a separate object in
  // another place in the scene.
  EXPECT_EQ(columns(kFreeGrid), columns(kGrid)) << "laid out like the widget's own frame";
  EXPECT_EQ(rows(kFreeGrid), rows(kGrid));
  EXPECT_FALSE(flag(kGrid, "visible"));
  steps(15);
  const Point s = scene().field_scale("zz_box");
  EXPECT_GT(s.x, 0);
  // The close field has been scaled along with the subroom in mid-zoom, so it rides on it and does
  // not wait at its final size.
  EXPECT_EQ(scene().field_scale(IntFrameSubroom::kFieldTop).x, s.x);
  const Point at = scene().field_position("zz_box");
  // The top field is half the subroom's height, 150 / 2 = 75, above its centre, and that distance
  // shrinks with the current scale.
  EXPECT_NEAR(scene().field_position(IntFrameSubroom::kFieldTop).y, at.y - 75 * s.y, 1e-9);
  h->advance(0.5);

  E().bus().clear_sent();
  click_at({512, 250});
  EXPECT_EQ(close_messages(), 1);
  EXPECT_FALSE(common().IsInSubRoom());
}

TEST_F(Frame, TheKeyListsAndTheMadeTracksZoomTheFrameAlike) {
  // Easings and times of every kind, the position's own differing from the alpha's.
  const game::ZoomTracks tracks{std::vector<engine::Key>{{0, 700, 1}, {0.3, 600, 2}, {0.5, 512, 3}},
                                std::vector<engine::Key>{{0, 420, 1}, {0.3, 380, 2}, {0.5, 350, 3}},
                                std::vector<engine::Key>{{0, 0.1, 0}, {0.5, 1, 0}},
                                std::vector<engine::Key>{{0, 0.2, 2}, {0.4, 1, 1}}};
  // The same keys as in tracks, written as lists. A position list carries x and y in one key,
  // where the tracks keep them as two separate curves.
  const engine::Json pos = {{{"time", 0}, {"x", 700}, {"y", 420}, {"easing", 1}},
                            {{"time", 0.3}, {"x", 600}, {"y", 380}, {"easing", 2}},
                            {{"time", 0.5}, {"x", 512}, {"y", 350}, {"easing", 3}}};
  const engine::Json scale = {{{"time", 0}, {"value", 0.1}, {"easing", 0}}, {{"time", 0.5}, {"value", 1}, {"easing", 0}}};
  const engine::Json alpha = {{{"time", 0}, {"value", 0.2}, {"easing", 2}}, {{"time", 0.4}, {"value", 1}, {"easing", 1}}};
  // What the frame shows at a few steps of a zoom, and once it has ended.
  auto course = [&](const std::function<void()>& zoom) {
    std::vector<engine::Json> seen;
    zoom();
    // The steps add up, so the samples fall after 0, 7, 19, 32 and 62 steps. The first shows the
    // starting values, the last two come after a zoom of 30 steps has ended.
    for (int step : {0, 7, 12, 13, 30}) {
      steps(step);
      engine::Json at;
      for (const char* p : {"x", "y", "scale_x", "scale_y", "alpha"}) at[p] = prop(IntFrameSubroom::kObject, p);
      for (const char* f : {"visible", "active", "input"}) at[f] = flag(IntFrameSubroom::kObject, f);
      seen.push_back(at);
    }
    return seen;
  };
  const int warnings = E().log().warnings();
  const auto shown = course([&] { frame().ShowTracks(tracks); });
  // This zoom starts from a frame the first one left fully shown. The samples can only agree if
  // each show sets its own starting values.
  EXPECT_EQ(shown, course([&] { frame().Show(alpha, pos, scale); }));
  EXPECT_TRUE(shown.back()["input"]);
  // Each zoom-out from a frame shown whole.
  auto shown_whole = [&] {
    // Each hide needs the same starting point, a frame fully shown, or the two courses would
    // differ for reasons other than the form of the keys.
    frame().ShowTracks(tracks);
    steps(30);
  };
  const auto hidden = course([&] {
    shown_whole();
    // These tracks rise to alpha 1 and scale 1, so the frame ending up invisible has to come from
    // the hide itself and not from the values it reaches.
    frame().HideTracks(tracks);
  });
  EXPECT_EQ(hidden, course([&] {
    shown_whole();
    frame().Hide(alpha, pos, scale);
  }));
  EXPECT_FALSE(hidden.back()["visible"]);
  EXPECT_EQ(E().log().warnings(), warnings);
}

TEST_F(Frame, KeysOrSizesThatCannotBeUsedAreReportedAndTheFrameStillEndsWhereItShould) {
  const int warnings = E().log().warnings();
  // Each argument fails in its own way: a string instead of a list, an empty list, and a key with
  // a time but no value. That is why at least three warnings are expected.
  ui().frame().ShowFrameSubroom("not keys", engine::Json::array(), {{{"time", 0.5}}});
  EXPECT_GE(E().log().warnings(), warnings + 3);
  EXPECT_TRUE(flag(IntFrameSubroom::kObject, "visible"));
  // With no usable keys there is nothing to wait for, so the frame is at its end state and takes
  // input without any time passing.
  EXPECT_TRUE(flag(IntFrameSubroom::kObject, "input"));
  EXPECT_EQ(prop(IntFrameSubroom::kObject, "alpha"), 1);
  EXPECT_EQ(prop(IntFrameSubroom::kObject, "scale_x"), 1);

  // Keys the animator refuses (time running backwards): the property lands on the last key.
  const engine::Json back = {{{"time", 0.5}, {"value", 1}}, {{"time", 0.1}, {"value", 0}}};
  // The last key in the list counts, not the one with the latest time: alpha and scale land on 0
  // from the key at 0.1, not on 1 from the key at 0.5.
  ui().frame().HideFrameSubroom(back, nullptr, back);
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "visible"));
  EXPECT_FALSE(flag(IntFrameSubroom::kObject, "active"));
  EXPECT_EQ(prop(IntFrameSubroom::kObject, "alpha"), 0);
  EXPECT_EQ(prop(IntFrameSubroom::kObject, "scale_y"), 0);

  frame().Construct(-40, 100, nullptr, false);
  EXPECT_EQ(rect(IntFrameSubroom::kFieldTop).w, 0) << "a negative width counts as none";
  // With the width taken as 0, the frame falls back to its least width of 300: the edges are at
  // -150 and 150, the inner columns 145 further in at -5 and 5.
  EXPECT_EQ(columns(kGrid), (std::vector<double>{-150, -5, 5, 150}));
}

}  // namespace
}  // namespace frame_subroom_test
