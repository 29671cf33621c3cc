// The greenhouse door's keypad: what a typed sequence leaves on the display and where the hint
// then points, the win and its look, the input lock of a press, the keypad inert before the door
// code, the typed keys kept over a close and a chapter load, the keys' hover highlight and a
// damaged saved state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level2/nearhouse_fixture.hpp"

namespace nearhousetest {
namespace nearhouse_keypad_test {
namespace {

using R = RmNearhouse;

TEST(NearhouseKeypad, KeysCarryTheirLabels) {
  const std::vector<std::string> labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"};
  for (int k = 1; k <= R::kKeys; ++k) EXPECT_EQ(R::Label(k), labels[k - 1]) << k;
  EXPECT_EQ(R::Label(0), "");
  EXPECT_EQ(R::Label(13), "");
}

struct Keypad : Nearhouse {
  void start_at_keypad(Events more = {}) {
    start("win_greenhousedoor", std::move(more));
    open_keypad();
  }
};

// Typed keys short of the code: the right beginning stays on the display, a wrong key blinks
// and goes, and the hint points at the key the code needs next.
TEST_F(Keypad, ATypedSequenceLeavesItsRightBeginningAndPointsTheHintOn) {
  struct Case {
    std::vector<int> keys;
    std::vector<std::string> shown;  // the display's slots left lit
    int next;                        // the key the hint points at
  };
  const Case cases[] = {
      {{5, 4, 7}, {"5", "4"}, 8},    {{10}, {}, 5},           {{11}, {}, 5},
      {{5, 4, 8, 1}, {"5", "4", "8"}, 2}, {{5, 5, 4}, {"5", "4"}, 8}, {{4, 5}, {"5"}, 4},
      {{5}, {"5"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    h = std::make_unique<harness::Harness>(harness::HarnessOptions{});
    start_at_keypad();
    type(c.keys);
    EXPECT_FALSE(locked());
    EXPECT_EQ(room().typed(), static_cast<int>(c.shown.size()));
    for (int k = 1; k <= 4; ++k) {
      const bool lit = k <= static_cast<int>(c.shown.size());
      EXPECT_DOUBLE_EQ(alpha(R::Slot(k)), lit ? 1 : 0) << "slot " << k;
      if (lit) {
        EXPECT_EQ(slot_text(k), c.shown[static_cast<std::size_t>(k - 1)]) << "slot " << k;
      }
    }
    EXPECT_EQ(h->get("/progress/std/win_greenhousedoor/state").size(), c.shown.size());
    EXPECT_EQ(keypad_hint(), R::Key(c.next));
    EXPECT_EQ(hint_event(), "win_greenhousedoor");
    EXPECT_FALSE(done("win_greenhousedoor"));
    EXPECT_EQ(zoom(), R::kGreenhouseDoor);
  }
}

// The code: the green light comes on over "5", "4", "8", "2", the door opens, the zoom closes
// and the yard shows the gate into the greenhouse; the emptied zoom's gate is gone.
TEST_F(Keypad, TheFourthRightKeyOpensTheDoorAndShowsTheGreenhouseGate) {
  start_at_keypad();
  type({5, 4, 8});
  ASSERT_TRUE(click(R::Key(2)));
  advance(0.35);
  EXPECT_TRUE(done("win_greenhousedoor")) << "marked as the win starts";
  EXPECT_TRUE(locked());
  EXPECT_GT(alpha(R::kGreenLight), 0);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(alpha(R::Slot(k)), 1);
    EXPECT_EQ(slot_text(k), R::Label(R::kCode[k - 1]));
  }
  advance(3);
  EXPECT_FALSE(locked());
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(R::kGreenhouseDoorGate));
  EXPECT_FALSE(exists("spr_nearhouse_greenhousedoor_door_close"));
  EXPECT_DOUBLE_EQ(alpha("spr_nearhouse_greenhousedoor_door_open"), 1);
  EXPECT_TRUE(takes_input(R::kGreenhouseGate));
  EXPECT_EQ(prop(R::kKeypad, "visible"), false);
  EXPECT_NE(hint_event(), "win_greenhousedoor");
}

// A bird still in the zoom keeps its gate: the zoom opens on the open door with the keypad gone,
// and the bird's take closes it for good. The save leaves the living room's bird box empty too:
// once the birds are in it, the living room's load takes the bird item away.
TEST_F(Keypad, ABirdLeftBehindKeepsTheZoomUntilItIsTaken) {
  start_at_keypad({{"get_bird1", kUndone}, {"use_bird", kUndone}});
  type({5, 4, 8, 2});
  advance(3);
  ASSERT_TRUE(done("win_greenhousedoor"));
  ASSERT_TRUE(exists(R::kGreenhouseDoorGate));
  open_keypad();
  EXPECT_FALSE(takes_input(R::Key(5)));
  EXPECT_EQ(prop(R::kKeypad, "visible"), false);
  EXPECT_DOUBLE_EQ(alpha(R::kDoorCode), 0);
  ASSERT_TRUE(click("spr_greenhousedoor_bird1"));
  advance(1.5);
  EXPECT_TRUE(has("inv_bird"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(R::kGreenhouseDoorGate));
}

// From a press to the end of its comparison no second key gets through.
TEST_F(Keypad, APressHoldsTheInputUntilItsComparisonEnds) {
  start_at_keypad();
  ASSERT_TRUE(click(R::Key(5)));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(h->run("click " + R::Key(4)).ok()) << "the lock lies over the keys";
  advance(0.3);
  EXPECT_FALSE(locked());
  EXPECT_EQ(room().typed(), 1);
  ASSERT_TRUE(click(R::Key(9)));
  advance(0.45);
  EXPECT_TRUE(locked()) << "a wrong key blinks under the lock";
  advance(0.2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(room().typed(), 1);
  EXPECT_DOUBLE_EQ(alpha(R::Slot(2)), 0);
}

// Before the door code the keypad takes no key, also through its exposed call, and draws nothing;
// the door code on its place makes it live at once, the zoom left open.
TEST_F(Keypad, TheKeypadIsInertUntilTheDoorCodeIsOnTheDoor) {
  start("use_doorcode", {}, {"inv_doorcode"});
  use("inv_doorcode", R::kGreenhouseDoorGate, 1);
  ASSERT_EQ(zoom(), R::kGreenhouseDoor) << "the gate opens the zoom";
  EXPECT_TRUE(has("inv_doorcode")) << "and the code flies back";
  EXPECT_EQ(E().scene().parent_of(game::Subroom::kFreeFrameGrid), R::kGreenhouseDoor) << "with its own frame";
  for (int k = 1; k <= R::kKeys; ++k) EXPECT_FALSE(takes_input(R::Key(k))) << k;
  E().modules().call(R::kName, "ClickCode", {5});
  advance(0.7);
  EXPECT_EQ(room().typed(), 0);
  EXPECT_DOUBLE_EQ(alpha(R::Slot(1)), 0);
  EXPECT_TRUE(h->log_has("the keypad waits for the door code"));

  use("inv_doorcode", "obj_greenhousedoor_use_doorcode", 0.5);
  EXPECT_TRUE(done("use_doorcode"));
  EXPECT_FALSE(has("inv_doorcode"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(zoom(), R::kGreenhouseDoor);
  EXPECT_FALSE(exists("obj_greenhousedoor_use_doorcode"));
  EXPECT_DOUBLE_EQ(alpha(R::kDoorCode), 1);
  EXPECT_DOUBLE_EQ(alpha(std::string(R::kDoorCode) + "_sh"), 1);
  EXPECT_TRUE(takes_input(R::Key(5)));
  type({5});
  EXPECT_EQ(slot_text(1), "5");
  EXPECT_EQ(room().typed(), 1);
}

// The typed keys are in the save at once: a close and a chapter load both come back to them.
TEST_F(Keypad, TypedKeysComeBackAfterAClosedZoomAndAChapterLoad) {
  start_at_keypad();
  type({5, 4});
  close_zoom();
  open_keypad();
  EXPECT_EQ(slot_text(1), "5");
  EXPECT_EQ(slot_text(2), "4");
  EXPECT_DOUBLE_EQ(alpha(R::Slot(2)), 1);
  EXPECT_EQ(keypad_hint(), R::Key(8));
  EXPECT_FALSE(locked());

  close_zoom();
  restart_with_saved(saved_now());
  enter_chapter();
  advance(1);
  open_keypad();
  EXPECT_EQ(room().typed(), 2);
  EXPECT_EQ(slot_text(1), "5");
  EXPECT_EQ(slot_text(2), "4");
  EXPECT_DOUBLE_EQ(alpha(R::Slot(1)), 1);
  EXPECT_DOUBLE_EQ(alpha(R::Slot(3)), 0);
  EXPECT_EQ(keypad_hint(), R::Key(8));
  type({8, 2});
  advance(3);
  EXPECT_TRUE(done("win_greenhousedoor"));
}

// A key's hover highlight fades over what is left of 0.3 s from where it stands, in or out.
TEST_F(Keypad, AKeysHighlightFadesInTheTimeItsAlphaLeaves) {
  start_at_keypad();
  const std::string glow = "spr_greenhousedoor_minigame_button_5_select";
  struct Case {
    double from;
    int in;
    double to, seconds;
  };
  const Case cases[] = {{0, 1, 1, 0.3}, {0.5, 1, 1, 0.15}, {0.5, 0, 0, 0.15}, {1, 0, 0, 0.3}, {1, 1, 1, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << (c.in ? " in" : " out"));
    E().scene().set_prop(glow, "alpha", c.from);
    E().modules().call(R::kName, "FocusCode", {5, c.in});
    if (c.seconds > 0) {
      advance(c.seconds - 0.05);
      EXPECT_GT(std::abs(alpha(glow) - c.to), 1e-3) << "still on its way";
    }
    advance(0.07);
    EXPECT_NEAR(alpha(glow), c.to, 1e-9);
  }
}

// A saved state the keypad never writes starts it afresh with one log line, never a lock.
TEST_F(Keypad, ADamagedSavedStateStartsTheKeypadAfresh) {
  // A wrong key in the list, not a list, longer than the code, a key written as text.
  const engine::Json damaged[] = {engine::Json::array({5, 7}), engine::Json("5482"),
                                  engine::Json::array({5, 4, 8, 2, 1}), engine::Json::array({"5"})};
  for (const engine::Json& state : damaged) {
    SCOPED_TRACE(state.dump());
    h = std::make_unique<harness::Harness>(harness::HarnessOptions{});
    start("win_greenhousedoor", {{"win_greenhousedoor", {{"done", 0}, {"start", 0}, {"state", state}}}});
    EXPECT_EQ(h->get("/progress/std/win_greenhousedoor/state"), engine::Json::array());
    EXPECT_EQ(log_count("win_greenhousedoor: the saved state cannot be used"), 1);
    open_keypad();
    EXPECT_FALSE(locked());
    EXPECT_EQ(room().typed(), 0);
    EXPECT_EQ(keypad_hint(), R::Key(5));
    type({5});
    EXPECT_EQ(room().typed(), 1);
  }
}

}  // namespace
}  // namespace nearhouse_keypad_test
}  // namespace nearhousetest
