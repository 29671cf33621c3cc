// Pointer input: hit testing, hover, drags and their single drop, release calls, handlers as
// text calls, and the callback boundary around every handler.
#include "engine/input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/bus.hpp"
#include "engine/engine.hpp"
#include "engine/module.hpp"
#include "engine/services.hpp"

namespace input_test {
namespace {

using engine::Handler;
using engine::InputEvent;
using engine::Json;
using engine::Point;
using engine::Rect;

struct InputTest : ::testing::Test {
  engine::Engine E;
  engine::Scene& S = E.scene();
  engine::Input& in = E.input();
  std::vector<std::string> trace;

  // An object with an input rectangle of w x h from its origin, recording every pointer event.
  void box(const std::string& name, double x, double y, double w, double h, const std::string& parent = "level") {
    ASSERT_NE(S.create(name, engine::Kind::Plain, parent), engine::kNoObject);
    S.set_prop(name, "x", x);
    S.set_prop(name, "y", y);
    S.set_prop(name, "input_rect", Json{{"x", 0}, {"y", 0}, {"w", w}, {"h", h}});
    for (const char* ev : {engine::on::Down, engine::on::Up, engine::on::Enter, engine::on::Leave,
                           engine::on::DragStart, engine::on::Drag, engine::on::Drop})
      on(name, ev, [](const InputEvent&) {});
  }
  // Sets a handler that first records "event:object[:dragged]", then runs fn.
  void on(const std::string& name, const std::string& ev, std::function<void(const InputEvent&)> fn) {
    S.set_handler(name, ev, Handler{"", [this, fn](const InputEvent& e) {
      trace.push_back(e.kind + ":" + e.object + (e.dragged.empty() ? "" : ":" + e.dragged));
      fn(e);
    }});
  }
  // The script-error reports sent from now on.
  const std::vector<Json>& script_errors() {
    E.bus().subscribe(engine::msg::ScriptError, [this](const Json& p) {
      errors_.push_back(p);
      return Json();
    });
    return errors_;
  }
  std::vector<Json> errors_;
  // The object that got "down" from a press at p (empty when none).
  std::string pressed_at(Point p) {
    trace.clear();
    in.press(p);
    in.release(p);
    for (const auto& t : trace)
      if (t.rfind("down:", 0) == 0) return t.substr(5);
    return "";
  }
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& t : trace)
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }
};

// ---- hit testing -------------------------------------------------------------------------

struct HitCase {
  const char* what;
  std::function<void(InputTest&)> build;
  Point at;
  const char* expect;
};

TEST_F(InputTest, HitTakesTheTopMostByZAndChildOrder) {
  const std::vector<HitCase> cases = {
      {"equal z: the later sibling is on top",
       [](InputTest& t) { t.box("a", 100, 100, 50, 50); t.box("b", 120, 120, 50, 50); }, {130, 130}, "b"},
      {"a higher z wins over a later sibling",
       [](InputTest& t) {
         t.box("a", 100, 100, 50, 50);
         t.S.set_prop("a", "z", 5);
         t.box("b", 120, 120, 50, 50);
       }, {130, 130}, "a"},
      {"z changed after creation re-sorts",
       [](InputTest& t) {
         t.box("a", 100, 100, 50, 50);
         t.box("b", 120, 120, 50, 50);
         t.S.set_prop("b", "z", -1);
       }, {130, 130}, "a"},
      {"a child is above its parent",
       [](InputTest& t) { t.box("p", 100, 100, 200, 200); t.box("c", 10, 10, 20, 20, "p"); }, {115, 115}, "c"},
      {"outside the child the parent is hit",
       [](InputTest& t) { t.box("p", 100, 100, 200, 200); t.box("c", 10, 10, 20, 20, "p"); }, {250, 250}, "p"},
      {"a parent's higher sibling covers its children",
       [](InputTest& t) {
         t.box("p", 100, 100, 200, 200);
         t.box("c", 10, 10, 20, 20, "p");
         t.box("q", 100, 100, 50, 50);
       }, {115, 115}, "q"},
      {"the interface layer is above the level",
       [](InputTest& t) { t.box("ui", 100, 100, 50, 50, "interface"); t.box("lv", 100, 100, 50, 50); }, {110, 110}, "ui"},
      {"rectangle edges count",
       [](InputTest& t) { t.box("a", 100, 100, 50, 50); }, {150, 150}, "a"},
      {"outside every rectangle nothing is hit",
       [](InputTest& t) { t.box("a", 100, 100, 50, 50); }, {151, 100}, ""},
  };
  for (const auto& c : cases) {
    S.clear();
    c.build(*this);
    EXPECT_EQ(pressed_at(c.at), c.expect) << c.what;
  }
  EXPECT_EQ(E.log().warnings(), 0);
}

TEST_F(InputTest, HiddenInactiveOrInputOffBlocksTheWholeSubtree) {
  struct Case {
    const char* object;
    const char* prop;
    Json value;
    const char* expect;
  };
  // "under" lies beneath the group "p" that holds "c"; a press on c's spot.
  const std::vector<Case> cases = {
      {"p", "input", false, "under"}, {"p", "visible", false, "under"}, {"p", "active", false, "under"},
      {"c", "input", false, "p"},     {"c", "visible", false, "p"},     {"c", "active", false, "p"},
      {"p", "alpha", 0, "c"},         {"c", "alpha", 0, "c"},           {"level", "input", false, ""},
  };
  for (const auto& c : cases) {
    S.clear();
    box("under", 0, 0, 500, 500);
    box("p", 100, 100, 200, 200);
    box("c", 10, 10, 20, 20, "p");
    S.set_prop(c.object, c.prop, c.value);
    EXPECT_EQ(pressed_at({115, 115}), c.expect) << c.object << "." << c.prop << " = " << c.value.dump();
  }
}

TEST_F(InputTest, ObjectsWithoutAnInputRectangleAreNeverHit) {
  box("under", 0, 0, 500, 500);
  S.create("picture", engine::Kind::Picture);
  S.set_prop("picture", "crop_rect", Json{{"x", 0}, {"y", 0}, {"w", 500}, {"h", 500}});
  on("picture", engine::on::Down, [](const InputEvent&) {});
  EXPECT_EQ(pressed_at({10, 10}), "under");
}

TEST_F(InputTest, AQuarterTurnInRadiansTurnsTheInputRectangle) {
  // A bar 200 wide and 20 high from its origin at (500, 400), turned by pi/2: local (x, y)
  // lands on field (500 - y, 400 + x), so it stands upright left of x 500.
  box("bar", 500, 400, 200, 20);
  S.set_prop("bar", "angle", std::numbers::pi / 2);
  EXPECT_EQ(pressed_at({490, 500}), "bar");
  EXPECT_EQ(pressed_at({482, 595}), "bar");
  EXPECT_EQ(pressed_at({600, 410}), "") << "where the bar lies unturned";
  const engine::Rect r = S.field_bounds(S.find("bar"));
  EXPECT_NEAR(r.w, 20, 1e-9);
  EXPECT_NEAR(r.h, 200, 1e-9);
}

TEST_F(InputTest, RotatedAndScaledParentsMapThePointer) {
  S.create("p");
  S.set_prop("p", "x", 500);
  S.set_prop("p", "y", 400);
  S.set_prop("p", "angle", std::numbers::pi / 2);  // radians
  S.set_prop("p", "scale_x", 2);
  S.set_prop("p", "scale_y", 2);
  box("c", 0, 0, 10, 20, "p");
  // Local (x, y) lands on field (500 - 2y, 400 + 2x).
  EXPECT_EQ(pressed_at({480, 410}), "c");
  EXPECT_EQ(pressed_at({462, 418}), "c");
  // Where the rectangle would be without the rotation.
  EXPECT_EQ(pressed_at({510, 420}), "");

  // A dragged child follows the pointer in field coordinates.
  ASSERT_TRUE(in.drag_start("c"));
  in.move({600, 300});
  const Point f = S.field_position("c");
  EXPECT_NEAR(f.x, 600, 1e-9);
  EXPECT_NEAR(f.y, 300, 1e-9);
  EXPECT_NEAR(S.get_prop("c", "x").get<double>(), -50, 1e-9);
  EXPECT_NEAR(S.get_prop("c", "y").get<double>(), -50, 1e-9);
}

// ---- hover ---------------------------------------------------------------------------------

TEST_F(InputTest, EnterAndLeaveFollowTheObjectUnderThePointer) {
  box("a", 100, 100, 50, 50);
  box("b", 300, 100, 50, 50);
  box("ac", 10, 10, 10, 10, "a");
  in.move({10, 10});
  in.move({105, 105});
  in.move({120, 140});  // still a: nothing
  in.move({115, 115});  // its child
  in.move({310, 110});
  in.press({320, 120});  // a press elsewhere on b moves nothing
  in.release({500, 500});  // a release at a new point moves the pointer first
  EXPECT_EQ(trace, (std::vector<std::string>{"enter:a", "leave:a", "enter:ac", "leave:ac", "enter:b", "down:b",
                                             "leave:b"}));
  EXPECT_EQ(in.hovered(), "");
  EXPECT_EQ(in.cursor(), (Point{500, 500}));

  // A hovered object that is deleted gets no leave, and the next object still gets its enter.
  in.move({105, 105});
  S.remove("a");
  trace.clear();
  in.move({320, 120});
  EXPECT_EQ(trace, (std::vector<std::string>{"enter:b"}));
  EXPECT_EQ(E.log().warnings(), 0);
}

// ---- drags ---------------------------------------------------------------------------------

struct DragTest : InputTest {
  std::vector<std::string> drops;  // what on_drop was told
  void SetUp() override {
    box("target", 600, 300, 100, 100);
    box("item", 100, 600, 40, 40);
    // The game starts the drag when the item is pressed.
    on("item", engine::on::Down, [this](const InputEvent&) {
      in.drag_start("item", [this](const std::string& t) { drops.push_back(t); });
    });
  }
};

TEST_F(DragTest, ADragDeliversStartMovesAndOneDropOnTheTarget) {
  in.move({110, 610});
  in.press({110, 610});
  EXPECT_TRUE(in.dragging());
  EXPECT_EQ(in.dragged(), "item");
  in.move({300, 400});
  in.move({650, 350});
  EXPECT_EQ(S.field_position("item"), (Point{650, 350}));
  in.release({650, 350});
  EXPECT_EQ(trace, (std::vector<std::string>{"enter:item", "down:item", "drag_start:item", "drag:item", "leave:item",
                                             "drag:item", "enter:target", "drop:item:item", "drop:target:item"}));
  EXPECT_EQ(drops, (std::vector<std::string>{"target"}));
  EXPECT_FALSE(in.dragging());
  EXPECT_EQ(in.dragged(), "");
  // The item stays where it was left, and later releases and moves drop nothing.
  EXPECT_EQ(S.field_position("item"), (Point{650, 350}));
  in.release({650, 350});
  in.move({700, 700});
  EXPECT_EQ(only("drop").size(), 2u);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_EQ(S.field_position("item"), (Point{650, 350}));
}

// The dragging flag in an object's data: on, a press and a move start the drag by themselves;
// off, every drag of the object is refused; absent, drags stay the game's.
TEST_F(InputTest, TheDraggingFlagDecidesWhoStartsADrag) {
  struct Case {
    Json flag;
    bool press_and_move_drags;
    bool drag_start_allowed;
  };
  const Case cases[] = {{true, true, true}, {false, false, false}, {Json(), false, true}};
  for (const Case& c : cases) {
    if (S.exists("piece")) S.remove("piece");
    box("piece", 100, 600, 40, 40);
    if (!c.flag.is_null()) S.get(S.find("piece"))->data[engine::Input::kDraggable] = c.flag;
    in.press({110, 610});
    EXPECT_FALSE(in.dragging()) << c.flag << ": a press alone does not drag";
    in.move({300, 400});
    EXPECT_EQ(in.dragging(), c.press_and_move_drags) << c.flag;
    if (c.press_and_move_drags) {
      EXPECT_EQ(S.field_position("piece"), (Point{300, 400})) << "it follows at once";
    }
    in.release({300, 400});
    EXPECT_FALSE(in.dragging());
    in.move({110, 610});
    EXPECT_EQ(in.drag_start("piece"), c.drag_start_allowed) << c.flag;
    in.drag_stop();
  }
  // A press that ends without a move starts nothing later.
  S.get(S.find("piece"))->data[engine::Input::kDraggable] = true;
  in.press({110, 610});
  in.release({110, 610});
  in.move({300, 400});
  EXPECT_FALSE(in.dragging());
}

// The phone's drag mode: off on a phone, a press and a move start no drag of a draggable
// object; the desktop ignores the mode; a drag the game starts itself is not the engine's.
TEST(DragModeTest, APhoneWithDragModeOffStartsNoDragOnPressAndMove) {
  struct Case {
    const char* platform;
    bool drag_mode;
    bool drags;
  };
  const Case cases[] = {{"ios", false, false},    {"android", false, false}, {"ios", true, true},
                        {"android", true, true}, {"pc", false, true},       {"mac", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + (c.drag_mode ? " drag mode on" : " drag mode off"));
    engine::EngineOptions o;
    o.platform = c.platform;
    engine::Engine E(o);
    engine::Scene& S = E.scene();
    S.create("piece", engine::Kind::Plain, "level");
    S.set_prop("piece", "input_rect", Json{{"x", 0}, {"y", 0}, {"w", 40}, {"h", 40}});
    S.get(S.find("piece"))->data[engine::Input::kDraggable] = true;
    int starts = 0;
    S.set_handler("piece", engine::on::DragStart, Handler{"", [&](const InputEvent&) { ++starts; }});
    E.phone().set_drag_mode(c.drag_mode);
    E.input().press({10, 10});
    E.input().move({300, 400});
    EXPECT_EQ(E.input().dragging(), c.drags);
    EXPECT_EQ(starts, c.drags ? 1 : 0);
    EXPECT_EQ(S.field_position("piece"), c.drags ? (Point{300, 400}) : (Point{0, 0}));
    E.input().release({300, 400});
    EXPECT_TRUE(E.input().drag_start("piece")) << "the game's own drag";
    E.input().drag_stop();
  }
}

TEST_F(DragTest, EveryWayOfEndingDropsExactlyOnce) {
  struct Case {
    const char* what;
    Point end;
    bool by_game;
    const char* target;
  };
  const std::vector<Case> cases = {
      {"release over the target", {650, 350}, false, "target"},
      {"release over nothing", {900, 100}, false, ""},
      {"drag_stop over the target", {650, 350}, true, "target"},
      {"drag_stop over nothing", {900, 100}, true, ""},
  };
  for (const auto& c : cases) {
    trace.clear();
    drops.clear();
    S.set_prop("item", "x", 100);
    S.set_prop("item", "y", 600);
    in.press({110, 610});
    in.move(c.end);
    if (c.by_game) {
      EXPECT_TRUE(in.drag_stop());
    }
    in.release(c.end);
    EXPECT_FALSE(in.drag_stop()) << c.what;
    EXPECT_EQ(drops, (std::vector<std::string>{c.target})) << c.what;
    std::vector<std::string> expect = {"drop:item:item"};
    if (*c.target) expect.push_back(std::string("drop:") + c.target + ":item");
    EXPECT_EQ(only("drop"), expect) << c.what;
    EXPECT_EQ(S.field_position("item"), c.end) << c.what;
  }
}

TEST_F(DragTest, HandlersCannotDropTwiceOrStackDrags) {
  // Inside the drop the drag is over: a nested stop, release or second drop does nothing more.
  on("item", engine::on::Drop, [this](const InputEvent&) {
    EXPECT_FALSE(in.dragging());
    EXPECT_FALSE(in.drag_stop());
    in.release({650, 350});
  });
  in.press({110, 610});
  EXPECT_FALSE(in.drag_start("target"));  // one drag at a time
  EXPECT_TRUE(E.log().contains("'item' is being dragged"));
  in.move({650, 350});
  in.release({650, 350});
  EXPECT_EQ(drops, (std::vector<std::string>{"target"}));
  EXPECT_EQ(only("drop"), (std::vector<std::string>{"drop:item:item", "drop:target:item"}));
  EXPECT_FALSE(in.drag_start("nothing_here"));
  EXPECT_EQ(E.log().missing_object_warnings(), 1);
}

TEST_F(DragTest, DeletingTheDraggedObjectCancelsTheDrag) {
  in.press({110, 610});
  in.move({650, 350});
  S.remove("item");
  EXPECT_FALSE(in.dragging());
  in.move({660, 360});
  in.release({660, 360});
  EXPECT_TRUE(drops.empty());
  // An object made later under the same name is not dragged.
  box("item", 0, 0, 10, 10);
  in.move({700, 700});
  EXPECT_EQ(S.field_position("item"), (Point{0, 0}));
  EXPECT_EQ(E.log().warnings(), 0);
}

// A release that ends a drag is the drop's alone: a button beneath it gets no "up", whether the
// drag was started by the game or by the dragging flag; its drop handler still runs.
TEST_F(DragTest, AReleaseThatEndsADragClicksNothingBeneathIt) {
  box("button", 600, 100, 100, 100);
  box("piece", 100, 400, 40, 40);
  S.get(S.find("piece"))->data[engine::Input::kDraggable] = true;
  for (const char* from : {"item", "piece"}) {
    SCOPED_TRACE(from);
    trace.clear();
    const Point at = S.field_position(from);
    in.press({at.x + 10, at.y + 10});
    in.move({650, 150});
    ASSERT_TRUE(in.dragging());
    in.release({650, 150});
    EXPECT_TRUE(only("up").empty());
    EXPECT_EQ(only("drop"), (std::vector<std::string>{std::string("drop:") + from + ":" + from, std::string("drop:button:") + from}));
  }
  // The next press and release on the button is a click again.
  trace.clear();
  in.press({610, 110});
  in.release({610, 110});
  EXPECT_EQ(only("up"), (std::vector<std::string>{"up:button"}));
}

// "up" ends a press made on the object: on it or on a child of it; a press elsewhere (its parent
// included), no press, or a press on nothing slid over it is no click.
TEST_F(InputTest, AnUpGoesOnlyToTheObjectThePressWasMadeOn) {
  box("a", 100, 100, 100, 100);
  box("ac", 10, 10, 20, 20, "a");
  box("b", 400, 100, 100, 100);
  struct Case {
    const char* what;
    std::optional<Point> press;
    Point release;
    std::vector<std::string> ups;
  };
  const std::vector<Case> cases = {
      {"on it", Point{150, 150}, {160, 160}, {"up:a"}},
      {"pressed on its child, let go on it", Point{115, 115}, {150, 150}, {"up:a"}},
      {"pressed on its parent, let go on it", Point{150, 150}, {115, 115}, {}},
      {"pressed elsewhere", Point{450, 150}, {150, 150}, {}},
      {"pressed on nothing", Point{700, 700}, {150, 150}, {}},
      {"no press", std::nullopt, {150, 150}, {}},
  };
  for (const Case& c : cases) {
    trace.clear();
    if (c.press) in.press(*c.press);
    in.release(c.release);
    EXPECT_EQ(only("up"), c.ups) << c.what;
  }
}

// ---- calls after release -------------------------------------------------------------------

TEST_F(InputTest, ACallAfterReleaseFiresOnceAndOnlyOverItsObject) {
  box("gate", 100, 100, 100, 100);
  box("knob", 10, 10, 20, 20, "gate");
  box("other", 400, 100, 100, 100);
  int calls = 0;
  on("gate", engine::on::Down, [&](const InputEvent&) {
    in.call_after_release("gate", [&] {
      ++calls;
      trace.push_back("after:gate");
    });
  });
  in.press({150, 150});
  in.release({450, 150});  // released elsewhere: keeps waiting
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(in.pending_release_calls(), 1u);

  trace.clear();
  in.release({150, 150});
  EXPECT_EQ(calls, 1);
  // After the gate's own up.
  EXPECT_EQ(trace, (std::vector<std::string>{"leave:other", "enter:gate", "after:gate"}));
  in.release({150, 150});
  EXPECT_EQ(calls, 1);

  // Over a child of the object counts as over the object.
  in.press({150, 150});
  in.release({115, 115});
  EXPECT_EQ(calls, 2);

  // A call for a deleted object is dropped, not fired elsewhere.
  in.press({150, 150});
  S.remove("gate");
  box("gate", 100, 100, 100, 100);
  in.release({150, 150});
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(in.pending_release_calls(), 0u);

  EXPECT_FALSE(in.call_after_release("missing", [] {}));
  EXPECT_FALSE(in.call_after_release("gate", {}));
  EXPECT_EQ(in.pending_release_calls(), 0u);
}

TEST_F(InputTest, ACallRegisteredByAReleaseCallWaitsForTheNextRelease) {
  box("gate", 100, 100, 100, 100);
  int inner = 0;
  in.call_after_release("gate", [&] { in.call_after_release("gate", [&] { ++inner; }); });
  in.release({150, 150});
  EXPECT_EQ(inner, 0);
  in.release({150, 150});
  EXPECT_EQ(inner, 1);
}

// ---- handlers and the callback boundary ----------------------------------------------------

class Probe : public engine::Module {
 public:
  Probe() : Module("probe") { expose("touch", &Probe::touch); }
  void touch(std::string who, int n) { seen.push_back(who + "/" + std::to_string(n)); }
  std::vector<std::string> seen;
};

TEST_F(InputTest, TextCallHandlersReachModuleFunctions) {
  E.modules().add_factory("test/mod_probe", [] { return std::make_unique<Probe>(); });
  ASSERT_NE(E.modules().load("test/mod_probe"), nullptr);
  box("btn", 100, 100, 50, 50);
  S.set_handler("btn", engine::on::Down, Handler{R"(probe.touch("btn", 3))", {}});
  S.set_handler("btn", engine::on::Up, Handler{"probe.missing()", {}});
  EXPECT_TRUE(in.click("btn"));
  EXPECT_EQ(E.modules().get<Probe>("probe")->seen, (std::vector<std::string>{"btn/3"}));
  EXPECT_TRUE(E.log().contains("unknown function: probe.missing()"));
}

TEST_F(InputTest, AHandlerThatRunsOthersKeepsItsSenderAndItsNameInAReport) {
  const std::vector<Json>& errors = script_errors();
  box("a", 100, 100, 50, 50);
  box("inner_button_with_a_long_name", 300, 300, 50, 50);
  std::vector<std::string> senders;
  on("inner_button_with_a_long_name", engine::on::Down, [&](const InputEvent&) { senders.push_back(in.sender()); });
  on("a", engine::on::Down, [&](const InputEvent&) {
    // Nested handlers, deeper than any before, then this one fails.
    in.click("inner_button_with_a_long_name");
    in.click("inner_button_with_a_long_name");
    senders.push_back(in.sender());
    throw std::runtime_error("late");
  });
  in.press({110, 110});
  EXPECT_EQ(senders, (std::vector<std::string>{"inner_button_with_a_long_name", "inner_button_with_a_long_name", "a"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["where"], "down handler of a");
  EXPECT_EQ(in.sender(), "");
}

TEST_F(InputTest, AThrowingHandlerIsCaughtAndInputGoesOn) {
  const std::vector<Json>& errors = script_errors();
  box("a", 100, 100, 50, 50);
  on("a", engine::on::Down, [](const InputEvent&) { throw std::runtime_error("boom"); });
  in.press({110, 110});
  in.release({110, 110});
  in.press({120, 120});
  EXPECT_EQ(trace, (std::vector<std::string>{"enter:a", "down:a", "up:a", "down:a"}));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]["error"], "boom");
  EXPECT_EQ(errors[0]["where"], "down handler of a");

  // Without a subscriber the engine writes the script error to the log.
  engine::Engine plain;
  plain.scene().create("b");
  plain.scene().set_prop("b", "input_rect", Json{{"x", 0}, {"y", 0}, {"w", 10}, {"h", 10}});
  plain.scene().set_handler("b", engine::on::Down, Handler{"", [](const InputEvent&) { throw std::runtime_error("bang"); }});
  plain.input().press({5, 5});
  EXPECT_TRUE(plain.log().contains("script error"));
  EXPECT_TRUE(plain.log().contains("bang"));
}

TEST_F(InputTest, HandlersMayDeleteOrReplaceTheirOwnObject) {
  box("under", 0, 0, 500, 500);
  box("a", 100, 100, 50, 50);
  on("a", engine::on::Down, [this](const InputEvent&) {
    // Replacing the running handler and deleting its object must not pull the rug from under it.
    S.set_handler("a", engine::on::Down, Handler{});
    S.remove("a");
    S.create("fresh");  // may reuse the freed id
  });
  in.press({110, 110});
  in.release({110, 110});
  // The press's object is gone: the release over what lay beneath it is no click there.
  EXPECT_EQ(trace, (std::vector<std::string>{"enter:a", "down:a", "enter:under"}));
  EXPECT_EQ(E.log().warnings(), 0);
}

// ---- click -----------------------------------------------------------------------------------

TEST_F(InputTest, ClickAimsAtTheInputRectangleAndRefusesWhatItCannotReach) {
  box("btn", 100, 100, 40, 20);
  S.set_prop("btn", "input_rect", Json{{"x", -20}, {"y", -10}, {"w", 40}, {"h", 20}});
  EXPECT_TRUE(in.click("btn"));
  EXPECT_EQ(in.cursor(), (Point{100, 100}));
  EXPECT_EQ(only("down"), (std::vector<std::string>{"down:btn"}));

  box("cover", 90, 90, 100, 100);
  S.create("nohit");
  const int before = E.log().warnings();
  trace.clear();
  EXPECT_FALSE(in.click("btn"));
  EXPECT_TRUE(E.log().contains("'btn' is covered by 'cover'"));
  EXPECT_FALSE(in.click("nohit"));
  S.set_prop("cover", "visible", false);
  S.set_prop("btn", "active", false);
  EXPECT_FALSE(in.click("btn"));
  EXPECT_FALSE(in.click("ghost"));
  EXPECT_EQ(E.log().warnings(), before + 4);
  EXPECT_TRUE(trace.empty());
}

// A player presses only what the screen shows: on a 4:3 screen the field itself, on a wide one
// the wider strip centred on it (the field alone again behind black bars). An object partly on
// screen is pressed in the middle of its visible part.
TEST(InputScreen, ClickRefusesWhatLiesOffTheScreen) {
  struct Case {
    const char* what;
    int w, h;
    bool wide_off;
    std::vector<std::pair<const char*, std::optional<Point>>> expect;  // object, where it is pressed
  };
  const std::vector<Case> cases = {
      {"4:3", 1024, 768, false, {{"right", std::nullopt}, {"left", std::nullopt}, {"edge", Point{1012, 300}}, {"mid", Point{500, 300}}}},
      {"wide", 1366, 768, false, {{"right", Point{1120, 300}}, {"left", Point{-120, 300}}, {"edge", Point{1020, 300}}, {"mid", Point{500, 300}}}},
      {"wide behind bars", 1366, 768, true, {{"right", std::nullopt}, {"left", std::nullopt}, {"edge", Point{1012, 300}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::EngineOptions o;
    o.screen_w = c.w;
    o.screen_h = c.h;
    engine::Engine E(o);
    if (c.wide_off) E.display().set_wide_screen(false);
    engine::Scene& S = E.scene();
    auto box = [&](const std::string& name, double x, double w) {
      S.create(name, engine::Kind::Plain, "level");
      S.set_prop(name, "x", x);
      S.set_prop(name, "y", 280);
      S.set_prop(name, "input_rect", Json{{"x", 0}, {"y", 0}, {"w", w}, {"h", 40}});
    };
    box("right", 1100, 40);
    box("left", -140, 40);
    box("edge", 1000, 40);  // 1000..1040: partly beyond a 4:3 screen
    box("mid", 480, 40);
    for (const auto& [name, at] : c.expect) {
      EXPECT_EQ(E.input().click(name), at.has_value()) << name;
      if (at) {
        EXPECT_EQ(E.input().cursor(), *at) << name;
      } else {
        EXPECT_TRUE(E.log().contains(std::string("click: '") + name + "' lies off the screen")) << name;
      }
    }
  }
}

// ---- drop test -------------------------------------------------------------------------------

TEST_F(InputTest, TheDropTestNeedsOverlapAndATargetThatTakesInput) {
  struct Case {
    const char* what;
    std::function<void(engine::Scene&)> change;
    bool expect;
  };
  const std::vector<Case> cases = {
      {"overlapping", [](engine::Scene&) {}, true},
      {"apart", [](engine::Scene& s) { s.set_prop("item", "x", 900); }, false},
      {"target input off", [](engine::Scene& s) { s.set_prop("place", "input", false); }, false},
      {"target's room hidden", [](engine::Scene& s) { s.set_prop("room", "visible", false); }, false},
      {"target detached", [](engine::Scene& s) { s.detach("place"); }, false},
      {"dragged item input off still counts", [](engine::Scene& s) { s.set_prop("item", "input", false); }, true},
  };
  for (const auto& c : cases) {
    S.clear();
    S.create("room");
    box("place", 300, 300, 100, 100, "room");
    box("item", 380, 380, 40, 40, "interface");
    c.change(S);
    EXPECT_EQ(in.drop_hits("item", "place"), c.expect) << c.what;
  }
  EXPECT_EQ(E.log().warnings(), 0);
  EXPECT_FALSE(in.drop_hits("item", "item"));
  EXPECT_FALSE(in.drop_hits("item", "ghost"));
  EXPECT_EQ(E.log().missing_object_warnings(), 1);
}

// ---- restart -----------------------------------------------------------------------------

TEST_F(DragTest, ClearingTheSceneLeavesNoStaleState) {
  box("gate", 300, 100, 50, 50);
  in.call_after_release("gate", [this] { trace.push_back("after:gate"); });
  in.press({110, 610});
  in.move({650, 350});
  ASSERT_TRUE(in.dragging());
  ASSERT_EQ(in.hovered(), "target");

  S.clear();
  EXPECT_FALSE(in.dragging());
  EXPECT_EQ(in.hovered(), "");
  EXPECT_EQ(in.pending_release_calls(), 0u);

  // The new level reuses the names; nothing of the old drag, hover or calls reaches it.
  trace.clear();
  SetUp();
  box("gate", 300, 100, 50, 50);
  in.move({660, 360});
  in.release({320, 120});
  EXPECT_EQ(trace, (std::vector<std::string>{"enter:target", "leave:target", "enter:gate"}));
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(S.field_position("item"), (Point{100, 600}));

  // reset() forgets the same things without the scene changing.
  in.press({110, 610});
  in.call_after_release("gate", [this] { trace.push_back("after:gate"); });
  in.reset();
  EXPECT_FALSE(in.dragging());
  EXPECT_EQ(in.hovered(), "");
  EXPECT_EQ(in.pending_release_calls(), 0u);
  EXPECT_EQ(in.cursor(), (Point{110, 610}));
  EXPECT_TRUE(drops.empty());
}

class Entry : public engine::Module {
 public:
  Entry() : Module("entry") { expose("Start", [](const engine::Args&) { return Json(); }); }
};

TEST(InputRestart, ARestartAskedByAHandlerWaitsForTheWholeEvent) {
  engine::EngineOptions opts;
  opts.entry_module = "test/mod_entry";
  engine::Engine E(opts);
  E.modules().add_factory("test/mod_entry", [] { return std::make_unique<Entry>(); });
  auto& S = E.scene();
  S.create("gate");
  S.set_prop("gate", "input_rect", Json{{"x", 0}, {"y", 0}, {"w", 10}, {"h", 10}});
  S.set_handler("gate", engine::on::Up, Handler{"", [&](const InputEvent&) { E.request_restart("level1"); }});
  bool fired = false;
  E.input().call_after_release("gate", [&] {
    fired = true;
    EXPECT_TRUE(S.exists("gate"));  // the old level is still there
  });
  E.input().press({5, 5});
  E.input().release({5, 5});
  EXPECT_TRUE(fired);
  EXPECT_EQ(E.starts(), 1);
  EXPECT_FALSE(S.exists("gate"));
}

}  // namespace
}  // namespace input_test
