/*
 * Flies scene objects to a target object or the cursor and checks the path on the way, what
 * landing does, and the ways a flight ends early or is refused. Time is driven by hand: advance
 * takes seconds and step runs one frame of 1/60 second, so halfway points and landing moments can
 * be worked out exactly. Most flights share one callback that counts arrivals, so a missing,
 * repeated or unwanted landing shows as a wrong number. Positions are compared on the field,
 * because an item's own x and y are relative to its parent, and landing changes that parent.
 */
#include "engine/transporter.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"

namespace transporter_test {
namespace {

using engine::FlightId;
using engine::kNoFlight;
using engine::Point;
using engine::Prop;
using engine::Route;

// A room that is offset and scaled (so local and field positions differ), an item in it, and
// an inventory bar with a slot on the widget layer.
class TransporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    place(scene.create("room", engine::Kind::Plain, engine::Scene::kLevelLayer), 100, 100);
    scene.set_num(scene.find("room"), Prop::ScaleX, 2);
    scene.set_num(scene.find("room"), Prop::ScaleY, 2);
    // The room's offset and scale give 100 + 25 * 2 = 150 on each axis.
    place(scene.create("item", engine::Kind::Picture, "room"), 25, 25);  // field (150, 150)
    place(scene.create("bar", engine::Kind::Plain, engine::Scene::kInterfaceLayer), 800, 700);
    place(scene.create("slot", engine::Kind::Plain, "bar"), 50, 0);  // field (850, 700)
  }

  // Sets the position relative to the parent, not the field position that expect_at compares.
  void place(engine::ObjectId id, double x, double y) {
    scene.set_num(id, Prop::X, x);
    scene.set_num(id, Prop::Y, y);
  }
  Point field(const std::string& name) { return scene.field_position(name); }
  void expect_at(const std::string& name, Point p) {
    const Point f = field(name);
    EXPECT_NEAR(f.x, p.x, 1e-6);
    EXPECT_NEAR(f.y, p.y, 1e-6);
  }

  // Must stay above scene and tr: members are initialized in declaration order, and both
  // references are taken from this engine.
  engine::Engine eng;
  engine::Scene& scene = eng.scene();
  engine::Transporter& tr = eng.transporter();
  int arrivals = 0;
  // Flights that share this callback add to the same arrivals, so tests with two flights check
  // their sum.
  std::function<void()> count = [this] { ++arrivals; };
};

TEST_F(TransporterTest, ArrivesOnceAtTargetAndIsAttached) {
  const FlightId id = tr.fly(Route::SceneToInventory, "item", "slot", 1, count);
  ASSERT_NE(id, kNoFlight);
  EXPECT_TRUE(tr.flying(id));
  EXPECT_TRUE(tr.flying_object("item"));
  eng.advance(0.5);
  // From (150, 150) to (850, 700) the middle is (500, 425). A blend of the item's own x and y with
  // field values would miss it.
  expect_at("item", {500, 425});  // halfway on the field, although the room is scaled
  EXPECT_EQ(scene.parent_of("item"), "room");
  EXPECT_EQ(arrivals, 0);
  eng.advance(0.5);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(scene.parent_of("item"), "slot");
  // Landing makes the item a child of the slot at (0, 0), which is why its field position is then
  // the slot's own.
  EXPECT_DOUBLE_EQ(scene.num(scene.find("item"), Prop::X), 0);
  EXPECT_DOUBLE_EQ(scene.num(scene.find("item"), Prop::Y), 0);
  expect_at("item", {850, 700});
  EXPECT_FALSE(tr.flying(id));
  EXPECT_EQ(tr.count(), 0u);
  // Runs well past the landing to show that the callback does not fire again.
  eng.advance(2);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(TransporterTest, StopCancelsArrival) {
  const FlightId id = tr.fly(Route::SceneToPanel, "item", "slot", 1, count);
  eng.advance(0.5);
  EXPECT_TRUE(tr.stop(id));
  // The first stop ended the flight, so its id no longer refers to anything and the second call
  // returns false.
  EXPECT_FALSE(tr.stop(id));
  eng.advance(2);
  EXPECT_EQ(arrivals, 0);
  expect_at("item", {500, 425});  // left where it was
  EXPECT_EQ(scene.parent_of("item"), "room");
}

TEST_F(TransporterTest, StopByKindLeavesOtherKindsFlying) {
  tr.fly(Route::CursorToInventory, "item", "slot", 1, count);
  // Stopping by kind needs both the route and the object to match; the item is flying, but on
  // another route.
  EXPECT_FALSE(tr.stop(Route::InventoryToCursor, "item")) << "another kind";
  // An unknown name is an ordinary false here, not a missing object; the warning count at the end
  // of the test relies on that.
  EXPECT_FALSE(tr.stop(Route::InventoryToCursor, "nothing"));
  EXPECT_TRUE(tr.flying_object("item"));
  EXPECT_TRUE(tr.stop(Route::CursorToInventory, "item"));
  EXPECT_FALSE(tr.flying_object("item"));
  eng.advance(2);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(eng.log().missing_object_warnings(), 0);
}

TEST_F(TransporterTest, DeletingTheObjectOrItsParentCancels) {
  scene.create("coin", engine::Kind::Picture, engine::Scene::kLevelLayer);
  tr.fly(Route::SceneToInventory, "item", "slot", 1, count);
  tr.fly(Route::SceneToInventory, "coin", "slot", 1, count);
  eng.advance(0.5);
  // The item goes as a child of the room and the coin is removed directly. Both flights must be
  // gone at once, before another step runs.
  scene.remove("room");
  scene.remove("coin");
  EXPECT_EQ(tr.count(), 0u);
  scene.create("reused", engine::Kind::Picture, engine::Scene::kLevelLayer);  // takes a freed id
  // A flight that still held the freed id would now drag the new object along, so it must stay at
  // (0, 0), where it was created.
  eng.advance(2);
  EXPECT_EQ(arrivals, 0);
  expect_at("reused", {0, 0});
}

TEST_F(TransporterTest, MovingTargetIsFollowed) {
  tr.fly(Route::SceneToInventory, "item", "slot", 1, count);
  eng.advance(0.5);
  place(scene.find("bar"), 400, 300);  // slot now at field (450, 300)
  // This is step 31 of 60. Each step works from the fixed start and the target's present place,
  // not from the item's last position, giving x = 150 + 300 * 31 / 60 = 305 and y = 227.5.
  eng.step();
  // On the line from the start to where the target is now.
  const double u = 31.0 / 60.0;
  expect_at("item", {150 + (450 - 150) * u, 150 + (300 - 150) * u});
  eng.advance(0.5);
  EXPECT_EQ(arrivals, 1);
  expect_at("item", {450, 300});
}

TEST_F(TransporterTest, InventoryToCursorAndBack) {
  eng.input().move({300, 200});
  // Flies to the cursor, with no object to attach to; the arrival starts the way back.
  FlightId back = kNoFlight;
  // An empty target is accepted on this route because the cursor is the goal; BadFlightTest shows
  // it refused for SceneToPanel.
  tr.fly(Route::InventoryToCursor, "item", "", 0.5, [&] {
    ++arrivals;
    expect_at("item", {600, 400});
    // Starting a flight of the same object inside its own arrival has to work: the landed flight
    // must not block or end the new one.
    back = tr.fly(Route::CursorToInventory, "item", "slot", 0.5, count);
  });
  eng.advance(0.25);
  eng.input().move({600, 400});  // the cursor moves during the flight
  // The landing point is the cursor's new place, (600, 400), not (300, 200) where it was at the
  // start.
  eng.advance(0.25);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(scene.parent_of("item"), "room");
  EXPECT_TRUE(tr.flying(back));
  eng.advance(0.5);
  EXPECT_EQ(arrivals, 2);
  EXPECT_EQ(scene.parent_of("item"), "slot");
}

TEST_F(TransporterTest, NewFlightReplacesOldAndTakesOverPosition) {
  int first = 0;
  const FlightId a = tr.fly(Route::SceneToInventory, "item", "slot", 1, [&] { ++first; });
  // Started after the first flight, so it is the second call to fly that has to remove it.
  eng.anim().animate("item", Prop::X, {{2, 500}});
  eng.advance(0.5);
  const FlightId b = tr.fly(Route::SceneToPanel, "item", "bar", 0.5, count);
  EXPECT_FALSE(tr.flying(a));
  EXPECT_EQ(eng.anim().count(), 0u);  // the x animation no longer fights the flight
  // Long enough for both flights: the replaced one would have landed after another 0.5 s, and its
  // callback must stay silent.
  eng.advance(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(tr.flying(b));
  EXPECT_EQ(scene.parent_of("item"), "bar");
}

TEST_F(TransporterTest, DeletedTargetEndsAtLastPositionWithWarning) {
  tr.fly(Route::SceneToPanel, "item", "slot", 1, count);
  eng.advance(0.5);
  // Read before the removal, since the slot disappears together with the bar.
  const Point last = field("slot");
  scene.remove("bar");
  const int warnings = eng.log().warnings();
  // About 30 steps run without a target, yet only one warning may be added. The callback still
  // runs, but with nothing to attach to the item keeps its parent.
  eng.advance(0.5);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(eng.log().warnings(), warnings + 1);
  EXPECT_EQ(scene.parent_of("item"), "room");
  expect_at("item", last);
}

TEST_F(TransporterTest, ClearFromArrivalStopsOthers) {
  scene.create("coin", engine::Kind::Picture, engine::Scene::kLevelLayer);
  tr.fly(Route::SceneToInventory, "item", "slot", 0.5, [&] {
    ++arrivals;
    tr.clear();
  });
  // Due in the same step as the item's flight, which was started first. The clear in that arrival
  // must also stop this one, although its time is up, or arrivals would be 2.
  tr.fly(Route::SceneToInventory, "coin", "slot", 0.5, count);
  eng.advance(1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(tr.count(), 0u);
}

TEST_F(TransporterTest, FirstCopyHidesItsSlotUntilItLands) {
  scene.create("coin", engine::Kind::Picture, engine::Scene::kLevelLayer);
  tr.fly(Route::SceneToInventory, "item", "slot", 1, count, {.first_copy = true});
  EXPECT_FALSE(scene.get_prop("slot", "visible").get<bool>());
  eng.advance(0.5);
  // A further copy on its way does not show the slot, nor does it keep it hidden later.
  tr.fly(Route::SceneToInventory, "coin", "slot", 1, count, {.first_copy = false});
  EXPECT_FALSE(scene.get_prop("slot", "visible").get<bool>());
  eng.advance(0.5);
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(scene.get_prop("slot", "visible").get<bool>());
  // A further copy leaves the slot as it finds it.
  scene.set_prop("slot", "visible", false);
  eng.advance(0.5);
  EXPECT_EQ(arrivals, 2);
  EXPECT_FALSE(scene.get_prop("slot", "visible").get<bool>());
}

// However a first copy's flight ends, its slot shows again.
struct EndOfFirstCopy {
  const char* what;
  std::function<void(engine::Engine&)> end;
};

// WithParamInterface adds GetParam to the existing fixture, so the parameterized tests keep the
// same scene and helpers.
class FirstCopyEndTest : public TransporterTest, public ::testing::WithParamInterface<EndOfFirstCopy> {};

TEST_P(FirstCopyEndTest, ShowsTheSlotAgain) {
  const EndOfFirstCopy& c = GetParam();
  tr.fly(Route::SceneToInventory, "item", "slot", 1, count, {.first_copy = true});
  eng.advance(0.5);
  ASSERT_FALSE(scene.get_prop("slot", "visible").get<bool>());
  c.end(eng);
  // Checked before time moves on: the slot has to show as soon as the flight ends, not at the next
  // step.
  EXPECT_TRUE(scene.get_prop("slot", "visible").get<bool>()) << c.what;
  eng.advance(1);
  EXPECT_EQ(arrivals, 0) << c.what;
}

// The replacing flight lasts 5 s and has no callback, so arrivals stays 0 for that row too.
INSTANTIATE_TEST_SUITE_P(
    Ends, FirstCopyEndTest,
    ::testing::Values(
        EndOfFirstCopy{"stopped by kind", [](engine::Engine& e) { e.transporter().stop(Route::SceneToInventory, "item"); }},
        EndOfFirstCopy{"object deleted", [](engine::Engine& e) { e.scene().remove("item"); }},
        EndOfFirstCopy{"replaced by another flight",
                       [](engine::Engine& e) { e.transporter().fly(Route::SceneToPanel, "item", "bar", 5); }}));

// The same option hides the slot on the SceneToInventory route; here it is accepted and has no
// effect.
TEST_F(TransporterTest, FirstCopyMeansNothingToOtherKinds) {
  tr.fly(Route::CursorToInventory, "item", "slot", 1, count, {.first_copy = true});
  EXPECT_TRUE(scene.get_prop("slot", "visible").get<bool>());
}

TEST_F(TransporterTest, ArrivalScaleIsReachedAlongTheFlight) {
  const engine::ObjectId item = scene.find("item");
  scene.set_num(item, Prop::ScaleX, 0.8);
  scene.set_num(item, Prop::ScaleY, 0.8);
  eng.anim().animate("item", Prop::ScaleX, {{0, 0.8}, {2, 3}});
  // From 0.8 to 0.7 over 0.2 s, the scale is 0.75 after 0.1 s. Giving an arrival scale also
  // removes the running scale animation, which would otherwise write the same property.
  tr.fly(Route::CursorToInventory, "item", "slot", 0.2, count, {.arrival_scale = 0.7});
  EXPECT_EQ(eng.anim().count(), 0u);  // the flight owns the scale
  eng.advance(0.1);
  EXPECT_NEAR(scene.num(item, Prop::ScaleX), 0.75, 1e-9);
  EXPECT_NEAR(scene.num(item, Prop::ScaleY), 0.75, 1e-9);
  eng.advance(0.1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_DOUBLE_EQ(scene.num(item, Prop::ScaleX), 0.7);
  EXPECT_DOUBLE_EQ(scene.num(item, Prop::ScaleY), 0.7);
}

TEST_F(TransporterTest, WithoutArrivalScaleTheScaleIsLeftAlone) {
  eng.anim().animate("item", Prop::ScaleX, {{0, 1}, {1, 2}});
  tr.fly(Route::CursorToInventory, "item", "slot", 0.5, count);
  // The animation goes on during the flight and reaches 1.5 halfway through its second. Neither
  // the flight nor attaching to the slot may change that.
  eng.advance(0.5);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(scene.num(scene.find("item"), Prop::ScaleX), 1.5, 1e-9);
  EXPECT_DOUBLE_EQ(scene.num(scene.find("item"), Prop::ScaleY), 1);
}

// The flight lasts seconds minus reduced, but at least one step: 1 - 0.2 lands after 0.8 s, while
// 0.5 - 2 would be negative and lands after 1/60 s.
struct Reduced {
  double seconds, reduced, lands_after;
};

class ReducedTimeTest : public TransporterTest, public ::testing::WithParamInterface<Reduced> {};

TEST_P(ReducedTimeTest, ShortensTheFlight) {
  const Reduced& c = GetParam();
  tr.fly(Route::SceneToPanel, "item", "slot", c.seconds, count, {.reduced_time = c.reduced});
  const double step = 1.0 / 60;
  // Stops one step short of the landing, so the next step pins the exact frame. For the shortest
  // rows this advances by 0.
  eng.advance(c.lands_after - step);
  EXPECT_EQ(arrivals, 0) << c.seconds << " - " << c.reduced;
  eng.step();
  EXPECT_EQ(arrivals, 1) << c.seconds << " - " << c.reduced;
  expect_at("item", {850, 700});
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReducedTimeTest,
                         ::testing::Values(Reduced{1, 0, 1}, Reduced{1, 0.2, 0.8}, Reduced{0.5, 2, 1.0 / 60},
                                           Reduced{0.2, 0.2, 1.0 / 60}));

// Arguments for one call to fly that must be refused. Rows with a fault elsewhere leave options at
// its defaults.
struct BadFlight {
  const char* what;
  Route route;
  const char* object;
  const char* target;
  double seconds;
  engine::FlightOptions options = {};
};

class BadFlightTest : public TransporterTest, public ::testing::WithParamInterface<BadFlight> {};

TEST_P(BadFlightTest, RefusedWithWarning) {
  const BadFlight& c = GetParam();
  // A valid flight of the same item is already under way, so arguments must be checked before the
  // old flight is replaced.
  const FlightId running = tr.fly(Route::SceneToInventory, "item", "slot", 1, count);
  const int warnings = eng.log().warnings();
  EXPECT_EQ(tr.fly(c.route, c.object, c.target, c.seconds, count, c.options), kNoFlight) << c.what;
  EXPECT_EQ(eng.log().warnings(), warnings + 1) << c.what;
  EXPECT_TRUE(tr.flying(running)) << c.what;  // nothing replaced
  eng.advance(1);
  // The one arrival belongs to the earlier flight; the refused call must not run its callback.
  EXPECT_EQ(arrivals, 1) << c.what;
}

// Each row breaks a single argument, so a failure points at one check. NaN has its own rows
// because it compares false with every number, and a plain test for less than zero would let it
// through.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadFlightTest,
    ::testing::Values(BadFlight{"missing object", Route::SceneToInventory, "nobody", "slot", 1},
                      BadFlight{"missing target", Route::SceneToInventory, "item", "nowhere", 1},
                      BadFlight{"no target", Route::SceneToPanel, "item", "", 1},
                      BadFlight{"to itself", Route::CursorToInventory, "item", "item", 1},
                      BadFlight{"negative length", Route::SceneToInventory, "item", "slot", -1},
                      BadFlight{"NaN length", Route::SceneToInventory, "item", "slot",
                                std::numeric_limits<double>::quiet_NaN()},
                      BadFlight{"negative reduced time", Route::SceneToPanel, "item", "slot", 1, {.reduced_time = -0.2}},
                      BadFlight{"NaN reduced time", Route::SceneToPanel, "item", "slot", 1,
                                {.reduced_time = std::numeric_limits<double>::quiet_NaN()}},
                      BadFlight{"negative arrival scale", Route::CursorToInventory, "item", "slot", 1,
                                {.arrival_scale = -1}},
                      BadFlight{"infinite arrival scale", Route::CursorToInventory, "item", "slot", 1,
                                {.arrival_scale = std::numeric_limits<double>::infinity()}}));

}  // namespace
}  // namespace transporter_test
