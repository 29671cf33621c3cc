// The input lock over scripted sequences (where it rises, what holds the top lock down, one
// release for all) and the multi-part items sharing one inventory slot.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "harness/flags_fixture.hpp"
#include "game/core/subroom.hpp"

namespace input_lock_test {
namespace {

using engine::Json;
using flagstest::FlagsWorld;
using Options = game::Cmn::LockOptions;

struct Locks : FlagsWorld {
  Locks() {
    add_room("rm_a");
    add_room("ho_ruins", {}, {{{"name", "zz_ruins_box"}, {"visible", false}, {"input_rect", {-200, -150, 400, 300}}}});
    subroom().Define("zz_ruins_box");
    enter("rm_a");
  }
  // The map's look, open or closed.
  void with_map() {
    stand_in("int_map_impl", {{"GetMapOpen", [this](const engine::Args&) { return Json(map_open); }}});
  }
  // Whether a click on the room's spot reaches it.
  bool spot_takes_click(const std::string& room) {
    const int before = E().log().warnings();
    const bool ok = E().input().click("obj_" + room + "_spot");
    if (!ok) {
      EXPECT_GT(E().log().warnings(), before);
    }
    return ok;
  }
  bool map_open = false;
};

TEST_F(Locks, ALockKeepsClicksAwayAndOneReleaseEndsEveryLock) {
  with_map();
  EXPECT_TRUE(spot_takes_click("rm_a"));
  impl().input_lock().Lock(1);
  hub().Lock(1);
  EXPECT_TRUE(impl().input_lock().lock_state);
  EXPECT_TRUE(top_lock());
  EXPECT_FALSE(spot_takes_click("rm_a"));
  hub().Lock(0);
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_FALSE(top_lock());
  EXPECT_TRUE(spot_takes_click("rm_a"));

  // Layouts reach it as a text call.
  E().run_text_call("common_impl.Lock(1)");
  EXPECT_TRUE(top_lock());
  E().run_text_call("common_impl.Lock(0)");
  EXPECT_FALSE(top_lock());
}

TEST_F(Locks, APlainLockLeavesAHiddenObjectSceneAloneUnlessASubroomOfItIsOpen) {
  with_map();
  struct Case {
    const char* why;
    std::string room;
    bool subroom;
    Options options;
    bool locked;
  };
  const std::vector<Case> cases{
      {"room, plain", "rm_a", false, {}, true},
      {"room, room option", "rm_a", false, {.room = true}, true},
      {"scene, plain", "ho_ruins", false, {}, false},
      {"scene, room option", "ho_ruins", false, {.room = true}, true},
      {"scene with a subroom open, plain", "ho_ruins", true, {}, true},
  };
  for (const auto& c : cases) {
    if (screen() != c.room) enter(c.room);
    if (c.subroom) {
      common().GotoSubRoom("zz_ruins_box");
      h->advance(1.0);
    }
    impl().input_lock().Lock(1, c.options);
    EXPECT_EQ(impl().input_lock().lock_state, c.locked) << c.why;
    EXPECT_EQ(top_lock(), c.locked) << c.why;
    impl().input_lock().Lock(0);
    if (c.subroom) {
      common().CloseSubRoom();
      h->advance(1.0);
    }
  }
}

TEST_F(Locks, AnOpenDialogWindowOrMapHoldsTheTopLockDown) {
  with_map();
  impl().dialog_windows().dialog.is_open = true;
  impl().input_lock().Lock(1);
  EXPECT_TRUE(impl().input_lock().lock_state);
  EXPECT_FALSE(top_lock());
  impl().input_lock().Lock(0);
  impl().dialog_windows().dialog.is_open = false;

  map_open = true;
  impl().input_lock().Lock(1, {.room = true});
  EXPECT_TRUE(impl().input_lock().lock_state);
  EXPECT_FALSE(top_lock());
  impl().input_lock().Lock(0);

  // In the secret progress the lock rises at once, map or not.
  vy()["currentprogress"] = "secret";
  impl().input_lock().Lock(1);
  EXPECT_TRUE(top_lock());
  impl().input_lock().Lock(0);
}

TEST_F(Locks, WithoutAMapTheLockIsHeldButTheTopLockStaysDown) {
  impl().input_lock().Lock(1);  // as in the menu level, which loads no map
  EXPECT_TRUE(impl().input_lock().lock_state);
  EXPECT_FALSE(top_lock());
  vy()["currentprogress"] = "secret";
  impl().input_lock().Lock(1);
  EXPECT_TRUE(top_lock());
}

TEST_F(Locks, TheInterfaceOptionSwitchesOnlyTheWidgetLayerAndAnyReleaseSwitchesItBack) {
  with_map();
  impl().input_lock().Lock(1, {.interface = true});
  EXPECT_FALSE(interface_input());
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_FALSE(top_lock());
  EXPECT_TRUE(spot_takes_click("rm_a"));  // the room still takes clicks
  impl().input_lock().Lock(0);
  EXPECT_TRUE(interface_input());

  // A room that switched the widget layer off for a character dialog.
  ui().InterfaceSetInput(false);
  impl().input_lock().Lock(0);  // nothing was locked
  EXPECT_TRUE(interface_input());
  EXPECT_FALSE(top_lock());
  EXPECT_FALSE(impl().input_lock().lock_state);
}

// --- multi-part items ---------------------------------------------------------------------------

struct MultiPart : FlagsWorld {
  MultiPart() {
    std::map<std::string, Json> recs;
    for (int i = 1; i <= 5; ++i) {
      const std::string k = std::to_string(i);
      recs["get_tile" + k] = {{"done", 0}, {"start", 0}};
      item_at("inv_tile" + k, {0, 0});
      item_at("inv_tile_num" + k, {0, 0});
    }
    records(recs);
  }
  void take(std::initializer_list<int> parts) {
    for (int i : parts) impl().flags().SetEventDone("get_tile" + std::to_string(i));
  }
  // Which part pictures and counters are opaque, as "1.3." and "..2.." style rows.
  std::string shown(const char* what) {
    std::string row;
    for (int i = 1; i <= 5; ++i) row += prop(std::string(what) + std::to_string(i), "alpha") == 1 ? char('0' + i) : '.';
    return row;
  }
};

TEST_F(MultiPart, TheSlotShowsTheTakenPartsAndTheirCount) {
  struct Step {
    std::vector<int> take;
    const char* parts;
    const char* counter;
    bool complete;
  };
  const std::vector<Step> steps{
      {{1}, "1....", "1....", false},
      {{3}, "1.3..", ".2...", false},
      {{5, 2}, "123.5", "...4.", false},
      {{4}, "12345", "....5", true},
  };
  for (const auto& s : steps) {
    for (int i : s.take) impl().flags().SetEventDone("get_tile" + std::to_string(i));
    hub().input_lock().GetMultyObject("tile", 5);
    EXPECT_EQ(shown("inv_tile"), s.parts);
    EXPECT_EQ(shown("inv_tile_num"), s.counter);
    EXPECT_EQ(hub().input_lock().CheckMultiObject("tile", 5), s.complete) << s.parts;
  }
}

TEST_F(MultiPart, EveryPartMustBeTakenWhateverTheOrder) {
  take({5, 4, 3, 2});
  EXPECT_FALSE(impl().input_lock().CheckMultiObject("tile", 5));
  EXPECT_FALSE(impl().input_lock().CheckMultiObject("tile", 4));  // part 1 of the first four is missing
  take({1});
  EXPECT_TRUE(impl().input_lock().CheckMultiObject("tile", 5));
  EXPECT_FALSE(impl().input_lock().CheckMultiObject("tile", 6));  // a part without a record is not taken
  EXPECT_FALSE(impl().input_lock().CheckMultiObject("tile", 0));
  EXPECT_TRUE(h->log_has("CheckMultiObject: tile needs a part count above 0"));
}

}  // namespace
}  // namespace input_lock_test
