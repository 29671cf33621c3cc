// The drop guard of scene places and its six conditions, the name postfix, the cursor setter
// and the geometry functions.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "harness/flags_fixture.hpp"
#include "game/services/geometry.hpp"
#include "game/services/room_impl.hpp"
#include "game/core/common.hpp"

namespace drop_guard_test {
namespace {

using engine::Json;
using flagstest::FlagsWorld;

// Both rooms have their drop place at this same point, so an item lying here is over both and only
// the room on the screen decides which one counts.
constexpr engine::Point kTargetA{400, 300};

// The world for the drop tests: two rooms, a subroom nested in the first with its own drop place,
// a close-up, a note and an item already lying on the first room's place.
struct Guard : FlagsWorld {
  Guard() { setup(); }
  void setup() {
    // The input area reaches 30 to each side, from 370 to 430 in x and from 270 to 330 in y. The
    // box starts hidden, and its place sits 100 to the right of the box's own origin.
    add_room("rm_a", {}, {{{"name", "obj_a_use_tile"}, {"x", kTargetA.x}, {"y", kTargetA.y}, {"input_rect", {-30, -30, 60, 60}}},
                          {{"name", "zz_a_box"}, {"visible", false}, {"input_rect", {-200, -150, 400, 300}},
                           {"children", {{{"name", "obj_a_box_use_tile"}, {"x", 100}, {"y", 0}, {"input_rect", {-30, -30, 60, 60}}}}}}});
    add_room("rm_b", {}, {{{"name", "obj_b_use_tile"}, {"x", kTargetA.x}, {"y", kTargetA.y}, {"input_rect", {-30, -30, 60, 60}}}});
    subroom().Define("zz_a_box");
    closeup("hook");
    scene().create("spr_a_note", engine::Kind::Picture, "rm_a");
    enter("rm_a");
    // The item is placed only after the room is entered, so each test starts from a drop that
    // would count.
    item_at("inv_tile", kTargetA);
  }
  // A scene-bound use function as the chapters write it: its place, else the wrong-use reaction.
  bool use_tile(const std::string& target) {
    // UseItem gets a single attempt here and tells whether it applied; the wrong-use reaction
    // follows only when it did not.
    const bool used = game::ProgressFlags::UseItem({[&] { return hub().flags().ApplyObj("inv_tile", target); }});
    if (!used) hub().texts().WrongApply();
    return used;
  }
  bool wrong_use_played() { return E().sound().is_playing(game::Texts::kWrongApplySound); }
};

// The condition's text names the test and also singles out the one case in which the item itself
// is moved.
struct GuardCase {
  const char* condition;
  std::function<void(Guard&)> make;
};

struct DropGuard : Guard, ::testing::WithParamInterface<GuardCase> {};

TEST_F(Guard, WithNothingUnderWayADropOnItsPlaceCounts) {
  EXPECT_TRUE(impl().flags().ApplyObj("inv_tile", "obj_a_use_tile"));
  EXPECT_TRUE(use_tile("obj_a_use_tile"));
  EXPECT_FALSE(wrong_use_played());
}

TEST_P(DropGuard, EachConditionRefusesTheDropOnTheRightTarget) {
  // The same drop must count first. Otherwise the refusal below could come from a faulty setup
  // instead of the condition under test.
  ASSERT_TRUE(impl().flags().ApplyObj("inv_tile", "obj_a_use_tile"));
  GetParam().make(*this);
  // The plain drop test still finds the item on its place, except where it was moved away.
  if (std::string(GetParam().condition) != "drop test") {
    EXPECT_TRUE(common().ApplyObj("inv_tile", "obj_a_use_tile"));
  }
  // This is the guarded check, whereas common().ApplyObj above looks only at whether the item lies
  // on its place. The two disagreeing is what shows the condition at work.
  EXPECT_FALSE(impl().flags().ApplyObj("inv_tile", "obj_a_use_tile"));
  EXPECT_FALSE(use_tile("obj_a_use_tile"));
  EXPECT_TRUE(wrong_use_played());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, DropGuard,
    ::testing::Values(
        GuardCase{"drop test", [](Guard& g) { g.item_at("inv_tile", {700, 600}); }},
        // A real switch also takes the rooms' input away (see below); the flag alone refuses.
        GuardCase{"room switch", [](Guard& g) { g.look().change_inprogress = true; }},
        GuardCase{"close-up", [](Guard& g) { g.open_closeup("hook"); }},
        GuardCase{"note",
                  [](Guard& g) {
                    // The note is opened through the real call, and the ASSERT makes sure it is
                    // up. A failure there leaves only this lambda, so the test body goes on.
                    g.impl().texts().ShowNote("spr_a_note");
                    ASSERT_EQ(g.impl().texts().GetCurrentNote(), "spr_a_note");
                  }},
        GuardCase{"character dialog", [](Guard& g) { g.impl().dialog_buttons().current_dialog = "obj_a_dialog_farmer1"; }},
        GuardCase{"full-screen video",
                  [](Guard& g) {
                    g.impl().videos().PlayFullscreenVideo("assets/levels/level1/rm_a/vid_intro");
                    ASSERT_TRUE(g.impl().videos().VideoInProgress());
                  }}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "close-up" becomes
      // "close_up". The cast is needed because isalnum is undefined for negative char values.
      std::string name;
      for (const char* c = info.param.condition; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST_F(Guard, DropsWaitForTheWholeRoomSwitch) {
  common().GotoRoom("rm_b");
  h->advance(0.2);
  EXPECT_FALSE(hub().flags().ApplyObj("inv_tile", "obj_a_use_tile")) << "fading out";
  // At 0.7 s the new room is already on the screen but still fading in. The screen's name alone
  // would allow the drop, so change_inprogress has to refuse it.
  h->advance(0.5);
  ASSERT_EQ(screen(), "rm_b");
  EXPECT_TRUE(look().change_inprogress);
  EXPECT_FALSE(hub().flags().ApplyObj("inv_tile", "obj_b_use_tile")) << "fading in";
  // By 1.1 s the switch is over, and the item, which has not moved, now counts for the second room
  // and no longer for the first.
  h->advance(0.4);
  EXPECT_FALSE(look().change_inprogress);
  EXPECT_TRUE(hub().flags().ApplyObj("inv_tile", "obj_b_use_tile"));
  EXPECT_FALSE(hub().flags().ApplyObj("inv_tile", "obj_a_use_tile")) << "a room off screen";
}

TEST_F(Guard, WithASubroomOpenTheSubroomIsAskedNotTheRoom) {
  common().GotoSubRoom("zz_a_box");
  h->advance(1.0);
  // The place is nested in the box, so its point on the field has to be looked up and its own x of
  // 100 cannot be used directly.
  item_at("inv_tile", scene().field_position("obj_a_box_use_tile"));
  EXPECT_TRUE(hub().flags().ApplyObj("inv_tile", "obj_a_box_use_tile"));
  // Back on the room's own place, where the drop counted before: it is refused now because the
  // subroom is open.
  item_at("inv_tile", kTargetA);
  EXPECT_FALSE(hub().flags().ApplyObj("inv_tile", "obj_a_use_tile"));
}

// --- names, cursor, geometry -------------------------------------------------------------------------

TEST(Names, ThePostfixIsThePartAfterTheLastSeparator) {
  // Without a separator the whole name comes back, while a separator at the very end leaves an
  // empty postfix.
  const std::vector<std::pair<std::string, std::string>> postfix{
      {"obj_int_taskpanel_task_3", "3"}, {"taskpanel", "taskpanel"}, {"obj_row_", ""}, {"", ""}, {"_", ""}};
  for (const auto& [name, want] : postfix) EXPECT_EQ(game::ProgressFlags::GetObjectPostfix(name), want) << name;

  struct Case {
    const char *text, *sep, *want;
  };
  // In "aaa" the search finds "aa" at the start and leaves "a"; a search from the right would
  // match one place later and leave nothing. An empty separator returns the text unchanged.
  for (const Case& c : {Case{"a.b.c", ".", "c"}, Case{"a--b--c", "--", "c"}, Case{"abc", "-", "abc"},
                        Case{"aaa", "aa", "a"},  // from the left: the separators do not overlap
                        Case{"abc", "", "abc"}})
    EXPECT_EQ(game::ProgressFlags::FindStringLastSub(c.text, c.sep), c.want) << c.text << " / " << c.sep;
}

TEST_F(Guard, TheCursorIsTheDefaultOneWhereTheGameModeSwitchesIconsOff) {
  struct Case {
    int mode;
    Json icon;  // custom_gamemode.icon
    int want;
  };
  // Modes 0 and 1 let the wanted cursor through and mode 2 does not, whatever the icon entry says.
  // Only mode 3 follows the entry, with 1 for on and 0 for off.
  const std::vector<Case> cases{{0, 1, game::CURSOR_HAND}, {1, 1, game::CURSOR_HAND}, {2, 1, game::CURSOR_DEFAULT},
                                {3, 1, game::CURSOR_HAND}, {3, 0, game::CURSOR_DEFAULT}};
  for (const auto& c : cases) {
    vy()["gamemode"] = c.mode;
    vy()["custom_gamemode"] = {{"icon", c.icon}};
    // Starts from a third cursor, so neither expected result can be left over from the pass
    // before.
    E().cursors().set(game::CURSOR_LOUPE);
    hub().flags().ShowCursor(game::CURSOR_HAND);
    EXPECT_EQ(E().cursors().current(), c.want) << "mode " << c.mode << " icon " << c.icon;
  }
}

TEST(Geometry, TheFunctionsGiveTheirTextbookValues) {
  using G = game::Geometry;
  constexpr double pi = std::numbers::pi;
  auto near = [](engine::Point p, engine::Point q) { return std::abs(p.x - q.x) < 1e-9 && std::abs(p.y - q.y) < 1e-9; };
  EXPECT_DOUBLE_EQ(G::FindSegmentLength({0, 0}, {3, 4}), 5);
  EXPECT_DOUBLE_EQ(game::Cmn::math.FindSegmentLength({1, 1}, {1, 1}), 0);
  EXPECT_TRUE(near(*G::FindSegmentPoint({0, 0}, {10, 0}, 1), {5, 0}));
  // The last argument is the ratio of the two distances. With 2 the point lies two thirds along
  // the way, and two thirds of (12, 6) is (8, 4).
  EXPECT_TRUE(near(*G::FindSegmentPoint({0, 0}, {12, 6}, 2), {8, 4}));  // twice as far from a as from b
  // The first point is the apex, so the angle is measured at (0, 0) between the two axes.
  EXPECT_NEAR(*G::FindTriangleApexAng({0, 0}, {1, 0}, {0, 1}), pi / 2, 1e-12);
  EXPECT_NEAR(*G::FindTriangleApexAng({0, 0}, {1, 0}, {2, 0}), 0, 1e-12);  // flat: no NaN from rounding
  // Angle 0 points to the left, and growing angles turn towards larger y, which is downwards on
  // the screen: a quarter turn from centre (10, 10) with radius 2 gives (10, 12).
  EXPECT_TRUE(near(G::FindCirclePoint(0, 0, 1, 0), {-1, 0}));
  EXPECT_TRUE(near(G::FindCirclePoint(10, 10, 2, pi / 2), {10, 12}));  // below the centre
  EXPECT_TRUE(near(*G::FindLineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}), {1, 1}));
  EXPECT_TRUE(near(*G::FindLineIntersection({0, 1}, {4, 1}, {3, 0}, {3, 5}), {3, 1}));  // a vertical line
  // start (-1, 0): offset 0, so the plain circle point; start (1, 0): offset -pi.
  EXPECT_TRUE(near(*G::FindIrregularCirclePoint({0, 0}, 1, 0, {-1, 0}), {-1, 0}));
  EXPECT_TRUE(near(*G::FindIrregularCirclePoint({0, 0}, 1, 0, {1, 0}), {1, 0}));
  // The start (-1, 1) lies an eighth of a turn from the left, so the offset is pi / 4 and the
  // result equals the plain circle point at that angle.
  EXPECT_TRUE(near(*game::ProgressFlags::math.FindIrregularCirclePoint({0, 0}, 1, 0, {-1, 1}), G::FindCirclePoint(0, 0, 1, pi / 4)));
}

TEST(Geometry, InputsWithoutAnAnswerGiveNone) {
  using G = game::Geometry;
  // These functions return an optional, so callers must test it before using the value. The ratio
  // -1 has no point because the sum of the two parts, 1 + (-1), is zero.
  EXPECT_FALSE(G::FindSegmentPoint({0, 0}, {1, 1}, -1));
  EXPECT_FALSE(G::FindLineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}));  // parallel
  EXPECT_FALSE(G::FindLineIntersection({0, 0}, {0, 0}, {0, 1}, {1, 2}));  // one point twice
  // Two equal points leave a side of length zero, for which no angle exists.
  EXPECT_FALSE(G::FindTriangleApexAng({0, 0}, {0, 0}, {0, 1}));
  // The start point has the same x as the centre, and no offset is given for that position.
  EXPECT_FALSE(G::FindIrregularCirclePoint({0, 0}, 1, 0, {0, 5}));
}

}  // namespace
}  // namespace drop_guard_test
