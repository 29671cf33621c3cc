// The motorcycle bag's order lock: buttons 1, 2, 3, 4 open the bag; a wrong press only flashes
// and keeps the presses so far; the saved record is checked where it is read.
#include <gtest/gtest.h>

#include "level3/atluthershouse_fixture.hpp"

namespace atluthershouse_lock_test {
namespace {

using namespace atluthershousetest;

struct BagLock : LutherYard {
  // Builds the saved entry of win_motorcycle with the event not done, so the load has to judge the
  // state alone. It is the same state field that lock_state() reads back.
  static engine::Json Record(const engine::Json& state) {
    return {{"done", 0}, {"start", 0}, {"state", state}};
  }
  void expect_bag_open() {
    EXPECT_TRUE(done("win_motorcycle"));
    EXPECT_EQ(frame(RmAtluthershouse::kBag), 400);
    EXPECT_FALSE(exists(RmAtluthershouse::kBagHint));
    EXPECT_FALSE(exists(RmAtluthershouse::kBagGame));
    EXPECT_FALSE(exists("spr_atluthershouse_motorcycle_bag_closed"));
    for (const char* o : {"spr_atluthershouse_motorcycle_bag_open", "spr_atluthershouse_motorcycle_idol",
                          "spr_atluthershouse_motorcycle_sphere"})
      EXPECT_EQ(alpha(o), 1) << o;
    EXPECT_TRUE(takes_input("spr_motorcycle_oldtotem"));
    EXPECT_TRUE(takes_input("spr_motorcycle_sphere1"));
    EXPECT_FALSE(locked());
  }
  // The saved state is an array of one number, the button expected next, and the hint's place
  // moves along with it. With next 3, buttons 1 and 2 show as pressed and refuse input, while 3
  // and 4 look unpressed and take it. Button 4 stays clickable although pressing it now would be
  // wrong.
  void expect_next(int next) {
    EXPECT_EQ(lock_state(), engine::Json::array({next}));
    EXPECT_EQ(tables().hint.at("win_motorcycle").use_place, RmAtluthershouse::Button(next));
    for (int n = 1; n <= RmAtluthershouse::kButtons; ++n) {
      EXPECT_EQ(alpha(RmAtluthershouse::Pressed(n)), n < next ? 1 : 0) << "button " << n;
      EXPECT_EQ(takes_input(RmAtluthershouse::Button(n)), n >= next) << "button " << n;
    }
  }
};

TEST_F(BagLock, PressesInTheOrderOfTheNumbersOpenTheBagAndWrongOnesOnlyFlash) {
  struct Case {
    std::vector<int> presses;
    int next;  // the button expected after them; 5: the bag opens
  };
  // In the last case 2 is wrong, 1 is right, 4 is wrong, and then 2, 3 and 4 are right. The wrong
  // presses cost nothing, so the state runs 1, 2, 3, 4, 5. In the third case the 1 is never
  // pressed, so the lock still waits for it.
  const Case cases[] = {
      {{1, 2, 3, 4}, 5},
      {{1, 3}, 2},
      {{4, 2, 3}, 1},
      {{2, 1, 4, 2, 3, 4}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.presses));
    restart_before("win_motorcycle");
    open_motorcycle();
    EXPECT_EQ(hint_target(), RmAtluthershouse::Button(1));
    for (int n : c.presses) press(n);
    if (c.next == 5) {
      EXPECT_TRUE(sound_plays(RmAtluthershouse::kSounds.Sfx("aud_mmg_zz_motorcycle_win")));
      // press() has already waited 0.6 seconds, enough to end a wrong press's flash, so a lock
      // still held here belongs to the win.
      EXPECT_TRUE(locked()) << "the bag opens under the lock";
      advance(2);
      expect_bag_open();
      EXPECT_EQ(lock_state(), engine::Json::array({5}));
      continue;
    }
    EXPECT_FALSE(locked());
    expect_next(c.next);
    EXPECT_EQ(hint_target(), RmAtluthershouse::Button(c.next));
    EXPECT_FALSE(done("win_motorcycle"));
  }
}

TEST_F(BagLock, AWrongPressFlashesItsButtonUnderTheLockAndLeavesItPressable) {
  start_before("win_motorcycle");
  open_motorcycle();
  press(1);
  // Clicks directly instead of through press(), whose 0.6 seconds would outlast the flash. The
  // checks look 0.2 seconds in, and the flash is over at 0.6.
  ASSERT_TRUE(click(RmAtluthershouse::Button(3)));
  advance(0.2);
  EXPECT_TRUE(locked());
  EXPECT_GT(alpha(RmAtluthershouse::Pressed(3)), 0.8);
  EXPECT_TRUE(sound_plays(RmAtluthershouse::kSounds.Sfx("aud_mmg_zz_motorcycle_wrong")));
  advance(0.4);
  EXPECT_FALSE(locked());
  // Button 3 is back to unpressed and the first press still counts: the state is 2, not 1.
  expect_next(2);
}

TEST_F(BagLock, ASavedRecordIsCheckedWhereTheLoadReadsIt) {
  struct Case {
    const char* what;
    engine::Json state;
    int next;  // 5: the opening plays the win
  };
  // A state is accepted as an array holding one number from 1 to 5. Other shapes and numbers out
  // of that range fall back to button 1, as in a fresh lock. The 5 is valid although there are
  // four buttons: it stands for a finished order whose win has not been marked yet.
  const Case cases[] = {
      {"two pressed", {3}, 3},
      {"all pressed, the win cut off", {5}, 5},
      {"a text", "3", 1},
      {"zero", {0}, 1},
      {"past the end", {6}, 1},
      {"two numbers", {2, 3}, 1},
      {"an object", {{"next", 2}}, 1},
      {"nothing", nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart_before("win_motorcycle", {{"win_motorcycle", Record(c.state)}});
    open_motorcycle();
    // With 5 stored there is no button left to press, so opening the zoom has to play the win
    // itself, or the bag could not be opened from such a save.
    if (c.next == 5) {
      EXPECT_TRUE(locked());
      advance(2);
      expect_bag_open();
      continue;
    }
    expect_next(c.next);
    EXPECT_EQ(hint_target(), RmAtluthershouse::Button(c.next));
    EXPECT_FALSE(locked());
    // The lock plays on from there.
    for (int n = c.next; n <= RmAtluthershouse::kButtons; ++n) press(n);
    // Playing the rest shows that the fallback leaves a working lock: a bad record needs presses 1
    // to 4, while a stored 3 needs just 3 and 4.
    advance(2);
    expect_bag_open();
  }
}

TEST_F(BagLock, BeforeTheFamilyPhotoTheBagTakesNoPressAndTheHintStaysOnTheFirstButton) {
  start_before("use_familyphoto");
  open_motorcycle();
  EXPECT_FALSE(takes_input(RmAtluthershouse::Button(1)));
  // The text call reaches the handler without a click, so the button's refusal of input cannot
  // help here. The handler has to check the photo itself, and the state stays at 1 even though 1
  // would be the right press.
  E().run_text_call("rm_atluthershouse.ClickButton(1)");
  advance(0.5);
  EXPECT_EQ(lock_state(), engine::Json::array({1}));
  EXPECT_EQ(tables().hint.at("win_motorcycle").use_place, RmAtluthershouse::Button(1));
  EXPECT_FALSE(locked());
  // Out-of-range buttons are refused by the call's check.
  E().run_text_call("rm_atluthershouse.ClickButton(7)");
  advance(0.5);
  EXPECT_EQ(lock_state(), engine::Json::array({1}));

  // The photo shows the code and the bag takes presses.
  use("inv_familyphoto", "obj_motorcycle_use_familyphoto_2", 0.1);
  // The photo's use holds the lock at 0.1 seconds and has released it by 0.7, when the event is
  // done and the photo has left the hand.
  EXPECT_TRUE(locked());
  advance(0.6);
  EXPECT_TRUE(done("use_familyphoto"));
  EXPECT_FALSE(has("inv_familyphoto"));
  EXPECT_FALSE(exists("obj_motorcycle_use_familyphoto"));
  EXPECT_EQ(alpha(RmAtluthershouse::kBagHint), 1);
  EXPECT_EQ(alpha("spr_atluthershouse_motorcycle_code"), 1);
  EXPECT_TRUE(takes_input(RmAtluthershouse::Button(1)));
  EXPECT_EQ(hint_target(), RmAtluthershouse::Button(1));
}

// The gate is a shortcut into the zoom and does not spend the photo: it stays in hand in both
// cases, and its event is done by the places inside the zoom.
TEST_F(BagLock, TheFamilyPhotoOpensTheMotorcycleFromItsGateOnlyAfterTheShot) {
  start_before("use_loadedflaregun", {{"get_familyphoto", kDone}});
  use("inv_familyphoto", RmAtluthershouse::kMotorcycleGate, 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(has("inv_familyphoto"));

  restart_before("use_familyphoto");
  use("inv_familyphoto", RmAtluthershouse::kMotorcycleGate, 1);
  EXPECT_EQ(zoom(), RmAtluthershouse::kMotorcycle);
  EXPECT_TRUE(has("inv_familyphoto"));
}

}  // namespace
}  // namespace atluthershouse_lock_test
