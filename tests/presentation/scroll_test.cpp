// Scrolling subrooms: the axis, the arrows for the end the plane rests at, the scroll's travel
// time, lock, table calls, sound and press, and the frame's arrows bound to the scroll.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/media.hpp"
#include "game/services/common_impl.hpp"
#include "harness/rooms_fixture.hpp"

namespace scroll_test {
namespace {

using roomstest::World;

// Runs the subroom scroll from opening to arrival and checks the plane, arrows, lock, sound and
// table calls on the way. The fixture defines subrooms of different shapes whose PreScroll and
// Scroll functions write to a shared journal. A plain scroll takes the lock and calls PreScroll at
// once, moves the plane for its travel time, releases the lock and then calls Scroll. Tests
// therefore open a subroom, clear the journal, start the scroll and advance the clock. Where the
// plane rests decides which arrow is on and which way the next scroll goes.
constexpr double kStep = 1.0 / 60;
constexpr const char* kSides[] = {"left", "right", "top", "down"};
// Matches kSides index by index. The two differ in the last entry alone: the lower arrow is
// "down", the lower gate "bot".
constexpr const char* kGates[] = {"left", "right", "top", "bot"};

// A scrolling subroom zz_<name>: its plane and back picture of the given drawn size.
engine::Json ScrollRoom(const std::string& name, double w, double h) {
  const engine::Json back = {{"name", "spr_" + name + "_back"}, {"kind", "picture"}, {"size", {{"w", w}, {"h", h}}}};
  const engine::Json plane = {{"name", "obj_" + name + "_background"}, {"children", {back}}};
  // The window is 512 by 512 whatever the picture's size, so the scroll length is the picture's
  // longer side less 512: 512 for the wide room, 488 for the tall one, 0 for the square one.
  return {{"name", "zz_" + name}, {"visible", false}, {"input_rect", {-256, -256, 512, 512}}, {"children", {plane}}};
}

std::string Button(const std::string& side) { return game::SubroomScroll::ScrollButton(side); }
std::string Gate(const std::string& side) { return game::SubroomScroll::ScrollGate(side); }
std::string Picture(const std::string& side) { return "spr_int_frame_subroom_frame_button_" + side; }
std::string Glow(const std::string& side) { return "fx_int_frame_subroom_frame_button_" + side + "_light"; }

struct Scrolling : World {
  Scrolling() {
    add_room("rm_a", {},
             {ScrollRoom("wide", 1024, 512), ScrollRoom("square", 512, 512), ScrollRoom("tall", 512, 1000),
              {{"name", "zz_plain"}, {"visible", false}, {"input_rect", {-150, -150, 300, 300}}},
              {{"name", "obj_rm_a_note"}, {"alpha", 0}, {"input", false}}});
    // The plain subroom gets the same table functions, so an empty journal there means that no
    // scroll started.
    for (const char* zz : {"zz_wide", "zz_square", "zz_tall", "zz_plain"}) {
      game::SubroomTable& t = subroom().Define(zz);
      // A string of its own, copied into both functions, which outlive this loop.
      const std::string name = zz;
      t.PreScroll = [this, name](const std::string& move) { journal->add(E(), name + ".PreScroll:" + move); };
      t.Scroll = [this, name](const std::string& move) {
        journal->add(E(), name + ".Scroll:" + move);
        // Samples the lock at the very moment Scroll is called, which a check after the step could
        // not tell apart from a release that came later.
        scroll_saw_lock = impl().input_lock().lock_state;
      };
    }
    chapter();
    enter("rm_a");
  }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  // Opens around the point (512, 350) and waits until the subroom is the current one; scrolling
  // before that would find no subroom.
  void open(const std::string& zz) {
    common().GotoSubRoom(zz, engine::Point{512, 350});
    h->advance(0.5);
    ASSERT_EQ(common().GetCurrentSubRoom(), zz);
  }
  void close() {
    common().CloseSubRoom();
    h->advance(0.5);
  }
  // The side's arrow and gate take input, are shown, and its picture and glow are at alpha.
  void expect_side(const std::string& side, const std::string& gate, bool input, double alpha) {
    SCOPED_TRACE(side);
    EXPECT_EQ(flag(Button(side), "input"), input);
    EXPECT_EQ(flag(Gate(gate), "input"), input);
    // Arrow and gate stay visible and active at both ends of the scroll. What tells the ends apart
    // is the input flag and the alpha of the picture and glow.
    for (const std::string& c : {Button(side), Gate(gate)}) {
      EXPECT_TRUE(flag(c, "visible"));
      EXPECT_TRUE(flag(c, "active"));
    }
    EXPECT_DOUBLE_EQ(prop(Picture(side), "alpha"), alpha);
    EXPECT_DOUBLE_EQ(prop(Glow(side), "alpha"), alpha);
  }
  int scroll_sounds() {
    int n = 0;
    // Counts the sounds still playing, so a test that scrolls twice has to stop the first one.
    for (const auto& s : E().sound().playing(engine::Channel::Effects)) n += s.path == game::SubroomScroll::kScrollSound;
    return n;
  }
  bool scroll_saw_lock = false;
};

TEST_F(Scrolling, TheBackPictureSetsTheAxisAndTheTravelTime) {
  struct Case {
    const char* zz;
    int orient;
    const char* prop;
    double finish;
    const char* move;
    double seconds;
  };
  // Wider than high gives orientation 1 along x; otherwise it is 2 along y, and the square falls
  // there too. The plane ends at -512 on x but at +488 on y. Travel runs at 500 units a second:
  // 512 / 500 is 1.024 s and 488 / 500 is 0.976 s.
  const Case cases[] = {{"zz_wide", 1, "x", -512, "right", 1.024},
                        {"zz_square", 2, "y", 0, "up", 0},
                        {"zz_tall", 2, "y", 488, "up", 0.976}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zz);
    const std::string name = game::Common::GetObjectName(c.zz).value();
    const std::string plane = "obj_" + name + "_background";
    EXPECT_EQ(impl().scroll().GetScrollSubroomOrient(c.zz), c.orient);
    open(c.zz);
    // Drops whatever was recorded up to here, so the counts below belong to the scroll alone.
    journal->calls.clear();
    const double t0 = E().clock().now();
    impl().scroll().ScrollSubroom();
    // PreScroll is called within ScrollSubroom itself, before any step.
    ASSERT_EQ(calls().size(), 1u);
    // Journal entries carry more text after an "@", which is cut off before comparing.
    EXPECT_EQ(calls()[0].substr(0, calls()[0].find('@')), std::string(c.zz) + ".PreScroll:" + c.move);
    EXPECT_TRUE(impl().input_lock().lock_state);
    // Not there one step before the travel time is up.
    while (E().clock().now() + kStep < t0 + c.seconds - 1e-9) E().step();
    EXPECT_EQ(calls().size(), 1u) << "arrived early";
    // The travel time need not fall on a frame: 1.024 s is 61.44 steps. Up to two steps are
    // allowed for the arrival to show.
    for (int i = 0; i < 2 && calls().size() == 1; ++i) E().step();
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[1].substr(0, calls()[1].find('@')), std::string(c.zz) + ".Scroll:" + c.move);
    // A scroll over no length still needs one step to end, hence the larger of the two times.
    EXPECT_NEAR(E().clock().now() - t0, std::max(c.seconds, kStep), kStep + 1e-9);
    EXPECT_DOUBLE_EQ(prop(plane, c.prop), c.finish);
    EXPECT_FALSE(impl().input_lock().lock_state) << "released before Scroll is told";
    // Scroll saw the lock already released, so a table function may take a lock of its own without
    // the scroll undoing it.
    EXPECT_FALSE(scroll_saw_lock);
    close();
  }
}

TEST_F(Scrolling, AScrollWhosePlaneAnimationIsReplacedStillEndsOnItsTime) {
  open("zz_wide");
  journal->calls.clear();
  impl().scroll().ScrollSubroom();
  h->advance(0.3);
  // Replaces the scroll's own x animation with one that ends at 0.4 s, far from the scroll's
  // target.
  E().anim().animate("obj_wide_background", engine::Prop::X, {{0, -150}, {0.1, -100}});
  h->advance(0.6);
  // At 0.9 s the replacement has long ended, but the travel time of 1.024 s has not. The end of
  // the scroll hangs on its time, not on the plane's animation.
  EXPECT_TRUE(impl().input_lock().lock_state) << "locked for the scroll's whole travel time";
  h->advance(0.2);
  EXPECT_FALSE(impl().input_lock().lock_state) << "the lock is not left on";
  // One PreScroll and one Scroll: the replaced animation neither drops the final call nor doubles
  // it.
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[1].substr(0, calls()[1].find('@')), "zz_wide.Scroll:right");
  close();
}

TEST_F(Scrolling, TheArrowsFollowThePlaneAcrossScrollsAndReopening) {
  open("zz_wide");
  expect_side("right", "right", true, 1);
  expect_side("left", "left", false, 0);
  impl().scroll().ScrollSubroom();
  // Input changes sides when the scroll starts, while the pictures need the whole travel time. The
  // lock covers the time in between.
  EXPECT_TRUE(flag(Button("left"), "input")) << "the new end's arrow takes input at once";
  EXPECT_FALSE(flag(Gate("right"), "input"));
  h->advance(0.512);
  // 0.512 s is half of 1.024 s, so both fades stand at one half.
  EXPECT_NEAR(prop(Picture("left"), "alpha"), 0.5, 0.02) << "the arrows fade over the travel time";
  EXPECT_NEAR(prop(Glow("right"), "alpha"), 0.5, 0.02);
  h->advance(0.55);
  expect_side("left", "left", true, 1);
  expect_side("right", "right", false, 0);

  close();
  open("zz_wide");
  EXPECT_DOUBLE_EQ(prop("obj_wide_background", "x"), -512) << "the subroom keeps the end it was left at";
  expect_side("left", "left", true, 1);
  expect_side("right", "right", false, 0);

  journal->calls.clear();
  // The second scroll starts from the far end, so it goes back to 0 and its move is called "left".
  impl().scroll().ScrollSubroom();
  h->advance(1.1);
  EXPECT_DOUBLE_EQ(prop("obj_wide_background", "x"), 0);
  expect_side("right", "right", true, 1);
  expect_side("left", "left", false, 0);
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[1].substr(0, calls()[1].find('@')), "zz_wide.Scroll:left");
  close();

  // Vertical: the top arrow and gate lead away from the start end, the lower ones back.
  open("zz_tall");
  expect_side("top", "top", true, 1);
  expect_side("down", "bot", false, 0);
  impl().scroll().ScrollSubroom();
  h->advance(1.0);
  expect_side("down", "bot", true, 1);
  expect_side("top", "top", false, 0);
  journal->calls.clear();
  impl().scroll().ScrollSubroom();
  h->advance(1.0);
  EXPECT_DOUBLE_EQ(prop("obj_tall_background", "y"), 0);
  ASSERT_EQ(calls().size(), 2u);
  // The way back from the upper end is "down", as the first scroll's move was "up".
  EXPECT_EQ(calls()[0].substr(0, calls()[0].find('@')), "zz_tall.PreScroll:down");
  close();

  // A square subroom scrolls over no length: the move type still names the new end.
  open("zz_square");
  impl().scroll().ScrollSubroom();
  h->advance(0.1);
  // The plane has no way to go, yet the arrows swap as after any scroll, so the end is remembered
  // by the move and not read from the position.
  EXPECT_DOUBLE_EQ(prop("obj_square_background", "y"), 0);
  expect_side("down", "bot", true, 1);
  expect_side("top", "top", false, 0);
}

TEST_F(Scrolling, ASubroomWithoutAPlaneShowsNoArrowsAndDoesNotScroll) {
  // Shows the arrows once first, so the checks below prove that the plain subroom hides them and
  // not that they were never shown.
  open("zz_wide");
  close();
  open("zz_plain");
  for (int i = 0; i < 4; ++i) {
    for (const std::string& c : {Button(kSides[i]), Gate(kGates[i])}) {
      SCOPED_TRACE(c);
      EXPECT_FALSE(flag(c, "visible"));
      EXPECT_FALSE(flag(c, "active"));
      EXPECT_FALSE(flag(c, "input"));
    }
  }
  journal->calls.clear();
  impl().scroll().ScrollSubroom();
  // The missing plane is noticed before PreScroll and before the lock. A lock taken here would
  // have no scroll to release it.
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_TRUE(h->log_has("zz_plain has no scroll plane"));
  close();
  impl().scroll().ScrollSubroom();
  EXPECT_TRUE(h->log_has("ScrollSubroom with no subroom open"));
}

TEST_F(Scrolling, APressPlaysTheClickAndPressesTheArrowAContinuationDoesNeither) {
  open("zz_wide");
  impl().scroll().ScrollSubroom();
  EXPECT_EQ(scroll_sounds(), 1);
  // The press shrinks the arrow to 0.7 by 0.15 s and has it back at full size by 0.35 s, well
  // before the plane arrives.
  h->advance(0.15);
  EXPECT_NEAR(prop(Button("right"), "scale_x"), 0.7, 0.02) << "the pressed arrow gives way";
  EXPECT_NEAR(prop(Button("right"), "scale_y"), 0.7, 0.02);
  h->advance(0.2);
  EXPECT_DOUBLE_EQ(prop(Button("right"), "scale_x"), 1);
  h->advance(1);
  // Silences the first scroll's sound, so a count of 0 further down speaks for the second scroll
  // alone.
  E().sound().stop_path(game::SubroomScroll::kScrollSound);

  journal->calls.clear();
  std::vector<std::string> order;
  // The probe and the continuation write to the same list, which makes their relative order
  // visible.
  journal->probe = [&order](const std::string& what) { order.push_back(what); };
  impl().scroll().ScrollSubroom([&order] { order.push_back("continuation"); });
  EXPECT_EQ(scroll_sounds(), 0);
  h->advance(0.15);
  // The plane rests at the far end, so the left arrow is the one a press would have shrunk.
  EXPECT_DOUBLE_EQ(prop(Button("left"), "scale_x"), 1);
  h->advance(1);
  EXPECT_EQ(order, (std::vector<std::string>{"zz_wide.PreScroll:left", "continuation", "zz_wide.Scroll:left"}));
  // With a continuation the scroll leaves the lock on, and Scroll too runs under it. Whoever
  // passes one must call Lock(0), as this test does below.
  EXPECT_TRUE(impl().input_lock().lock_state) << "the continuation's caller releases the lock";
  EXPECT_TRUE(scroll_saw_lock);
  // The probe refers to a local list, so it is removed before that list goes away.
  journal->probe = nullptr;
  impl().input_lock().Lock(0);

  impl().texts().ShowNote("obj_rm_a_note", false, std::nullopt, false, true);
  h->advance(0.4);
  impl().scroll().ScrollSubroom();
  // The note is still the current one right after the call; it needs time to fade before it is
  // cleared.
  EXPECT_NE(impl().texts().GetCurrentNote(), "");
  h->advance(0.35);
  EXPECT_EQ(impl().texts().GetCurrentNote(), "") << "an open note fades out with the scroll";
}

TEST_F(Scrolling, TheFramesArrowAndGateAreBoundToTheScroll) {
  open("zz_wide");
  // The frame widget shows its look while a subroom is open.
  scene().set_many({{"int_frame_subroom_impl", {{"visible", true}, {"active", true}, {"input", true}}}});
  // At the start end the left arrow takes no input, so the right one has to be clicked first.
  EXPECT_FALSE(scene().takes_input(scene().find(Button("left"))));
  ASSERT_TRUE(h->click(Button("right")));
  h->advance(1.1);
  EXPECT_DOUBLE_EQ(prop("obj_wide_background", "x"), -512);
  // The way back goes through the gate instead of the arrow, so both kinds of control are shown to
  // start a scroll.
  ASSERT_TRUE(h->click(Gate("left")));
  h->advance(1.1);
  EXPECT_DOUBLE_EQ(prop("obj_wide_background", "x"), 0);
}

TEST_F(Scrolling, TheArrowStateTestReadsTheCursorOnTheEdgeBandOrTheTab) {
  open("zz_wide");  // the window is centred on the end point (512, 350)
  struct Case {
    engine::Point cursor;
    const char* side;
  };
  // The window spans 256 to 768 across and 94 to 606 down. x 266 lies 10 inside the left edge, on
  // the band; x 230 lies outside and counts only on the tab, at y 350 but not at y 200. The
  // window's centre belongs to no side.
  const Case cases[] = {{{266, 350}, "left"}, {{230, 350}, "left"},  {{758, 300}, "right"},
                        {{790, 350}, "right"}, {{512, 110}, "top"},  {{512, 600}, "down"},
                        {{512, 350}, ""},      {{230, 200}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y);
    E().input().move(c.cursor);
    // Asks for each of the four sides at every cursor position, so one side answering yes must
    // leave the other three at no.
    for (const char* side : kSides) EXPECT_EQ(impl().scroll().CheckScrollButtonState(side), std::string(side) == c.side) << side;
  }
  // An unknown side name is an error, not a quiet false.
  EXPECT_THROW(impl().scroll().CheckScrollButtonState("middle"), std::invalid_argument);
  close();
  EXPECT_FALSE(impl().scroll().CheckScrollButtonState("left")) << "no subroom open";
}

}  // namespace
}  // namespace scroll_test
