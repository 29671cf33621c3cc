// The treehouse's nine items: each dragged onto its own place, the houses opening with their
// groups, the counter, the hint on the first item still to place, misses, the damaged saved
// state, a chapter load equal to live play, and the ninth item that opens the door, closes the
// zoom and starts Oliver's dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level3/atsheriffhouse_fixture.hpp"

namespace treehouse_test {
namespace {

using namespace atsheriffhousetest;

constexpr const char* kCounter = "txt_treehouse_miniho_task";
constexpr const char* kBar = "obj_treehouse_miniho_interface";
// Items, places and houses are numbered from 1 in the object names, so Item(7) is
// "spr_treehouse_item_7", while the room's flag list counts from 0 and keeps item 7 at index 6.
std::string Item(int n) { return "spr_treehouse_item_" + std::to_string(n); }
std::string Place(int n) { return "obj_treehouse_use_place_" + std::to_string(n); }
std::string House(int h) { return "anm_treehouse_house_" + std::to_string(h); }

// Shared setup and readings for the tests below. Progress is made by real drags through place() or
// drag(), then read back from what is on screen (label text, input, alpha) and from the room's
// flags.
struct Treehouse : Yard {
  // Looked up on each call rather than kept, because one test replaces the harness inside its loop
  // and a stored reference would point into the old one.
  RmAtsheriffhouse& room() { return *E().modules().get<RmAtsheriffhouse>(RmAtsheriffhouse::kName); }
  // In the yard with the wooden parts used, the treehouse's zoom open.
  void start(Events more = {}) {
    start_before(RmAtsheriffhouse::kTreehouseWin, std::move(more));
    open(RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse);
  }
  // Item n dragged onto `place` (its own by default) and its steps to their end.
  void place(int n, std::string at = "") {
    // A failed ASSERT leaves only this helper, not the calling test, so the item's name is
    // streamed to show which drag of a sequence went wrong.
    ASSERT_TRUE(drag(Item(n), at.empty() ? Place(n) : at)) << Item(n);
    // Long enough for an item's steps to finish and the input lock to be released, so that the
    // next drag is accepted. Tests that look at the steps in between call drag() themselves.
    advance(3.2);
  }
  std::string counter() { return prop(kCounter, "text").get<std::string>(); }
  std::string counted(int left) { return "Put the things back in their places x " + std::to_string(left); }
  // A house counts as open when it takes input. Entry h - 1 stands for house h.
  std::vector<bool> open_houses() {
    std::vector<bool> out;
    for (int h = 1; h <= 4; ++h) out.push_back(takes_input(House(h)));
    return out;
  }
  static engine::Json Flags(std::vector<int> f) { return engine::Json(f); }
  RoomLook treehouse_look() { return look_of(RmAtsheriffhouse::kName, {RmAtsheriffhouse::kName, RmAtsheriffhouse::kTreehouse}); }
};

TEST_F(Treehouse, EachHouseOpensOnceAllOfItsItemsArePlacedAndTheCounterCountsDown) {
  start();
  EXPECT_EQ(counter(), counted(9));
  EXPECT_EQ(open_houses(), std::vector<bool>(4, false));
  // Item 7 alone opens house 1, and items 2 and 3 together open house 2. House 4 waits for 4, 5
  // and 6, so it opens only on the last row. Item 1 is left out on purpose: house 3 stays shut
  // without it although 8 is in, and the win is not reached.
  const struct {
    int item;
    std::vector<bool> houses;  // open after it
  } steps[] = {{7, {true, false, false, false}},  {2, {true, false, false, false}}, {3, {true, true, false, false}},
               {8, {true, true, false, false}},   {9, {true, true, false, false}},  {4, {true, true, false, false}},
               {6, {true, true, false, false}},   {5, {true, true, false, true}}};
  int left = 9;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.item);
    place(s.item);
    --left;
    EXPECT_EQ(counter(), counted(left));
    EXPECT_EQ(open_houses(), s.houses);
    EXPECT_FALSE(exists(Item(s.item)));
    EXPECT_FALSE(exists(Place(s.item)));
    // The flag is set at the item's number less one, whatever the order of placing.
    EXPECT_EQ(room().treehouse_flags()[static_cast<std::size_t>(s.item - 1)], 1);
    EXPECT_FALSE(locked());
  }
  EXPECT_EQ(alpha("anm_treehouse_item_8"), 1) << "items 8 and 9 show their placing animation";
  EXPECT_EQ(alpha("spr_treehouse_house_3_bird"), 0);
  EXPECT_FALSE(done(RmAtsheriffhouse::kTreehouseWin));
}

TEST_F(Treehouse, APlacedItemLocksTheInputUntilItsHouseHasOpened) {
  start();
  // Item 7 is the whole group of house 1, so this single drop runs both the placing and the
  // opening. The checks then fall at 0.1, 0.7 and 1.9 s after it.
  ASSERT_TRUE(drag(Item(7), Place(7)));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_mmg_zz_treehouse_10"));
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_mmg_zz_treehouse_0")) << "house 1 opens at once";
  advance(0.6);
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_mmg_zz_treehouse_3")) << "the house's second sound";
  EXPECT_TRUE(locked());
  advance(1.2);
  EXPECT_FALSE(locked());
}

TEST_F(Treehouse, AMissSendsTheItemBackWithTheMissSoundAndCountsNothing) {
  start();
  // Two items swapped onto each other's places, and one dropped on the background. Item 3 has a
  // holder of its own, so a return to the common holder would be wrong for it.
  const struct {
    int item;
    std::string at;
    const char* holder;
  } misses[] = {{2, Place(3), "obj_treehouse_items"}, {3, Place(2), "obj_treehouse_item_3"}, {9, "spr_treehouse_back", "obj_treehouse_items"}};
  for (const auto& m : misses) {
    SCOPED_TRACE(m.item);
    ASSERT_TRUE(drag(Item(m.item), m.at));
    advance(0.05);
    // Checked shortly after the drop, before the longer wait that lets the item travel back.
    EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_mmg_zz_treehouse_drop"));
    advance(1);
    EXPECT_EQ(E().scene().parent_of(Item(m.item)), m.holder);
    EXPECT_EQ(counter(), counted(9));
    EXPECT_EQ(room().treehouse_flags(), std::vector<int>(9, 0));
    EXPECT_TRUE(exists(Place(m.item)));
    EXPECT_FALSE(locked());
  }
  // The item goes onto its place after a miss as before.
  place(2);
  EXPECT_EQ(counter(), counted(8));
}

TEST_F(Treehouse, TheItemsTakeNoDragBeforeTheWoodenPartsAreIn) {
  start_before("use_woodenpart");
  open(RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse);
  EXPECT_EQ(counter(), counted(9));
  // Called by script instead of by pointer, so the calls themselves must refuse the item, not just
  // the input handling in front of them.
  E().run_text_call("rm_atsheriffhouse.StartDrag(1)");
  E().run_text_call("rm_atsheriffhouse.use_item(1)");
  advance(1);
  EXPECT_EQ(room().treehouse_flags(), std::vector<int>(9, 0));
  EXPECT_FALSE(locked());
}

TEST_F(Treehouse, TheHintMarksTheFirstItemStillToPlaceWhateverTheOrder) {
  start();
  const auto& hint = tables().hint.at(RmAtsheriffhouse::kTreehouseWin);
  EXPECT_EQ(hint.inv_obj, Item(1));
  EXPECT_EQ(hint.use_place, Place(1));
  for (int n : {1, 3, 4}) place(n);
  // With 1, 3 and 4 placed the first gap is 2, not the 5 that follows the last placed item. The
  // entry is looked up again to read it as it stands after the placing.
  EXPECT_EQ(tables().hint.at(RmAtsheriffhouse::kTreehouseWin).inv_obj, Item(2));
  EXPECT_EQ(tables().hint.at(RmAtsheriffhouse::kTreehouseWin).use_place, Place(2));
  // The table entry alone is not enough: the hint system must also pick this event and point at
  // the same place.
  EXPECT_EQ(hint_event(), RmAtsheriffhouse::kTreehouseWin);
  EXPECT_EQ(hint_target(), Place(2));
}

TEST_F(Treehouse, TheNinthItemOpensTheDoorClosesTheZoomAndOliverSpeaks) {
  start();
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8}) place(n);
  // Dragged without place(), whose 3.2 s would run past the moments checked below.
  ASSERT_TRUE(drag(Item(9), Place(9)));
  // Its placing animation (1 s), then the bar slides down (0.6 s) and the door opens (1.5 s).
  advance(1.7);
  EXPECT_TRUE(locked());
  EXPECT_EQ(prop(kBar, "y"), 120) << "the task bar slides down";
  EXPECT_FALSE(done(RmAtsheriffhouse::kTreehouseWin));
  EXPECT_EQ(alpha("obj_treehouse_layer_1"), 0);
  // Now 3.3 s after the drop, just past the 3.1 s that the three steps add up to.
  advance(1.6);
  EXPECT_TRUE(done(RmAtsheriffhouse::kTreehouseWin)) << "marked as the door has opened";
  EXPECT_EQ(alpha("spr_atsheriffhouse_treehouse_door_open"), 1);
  EXPECT_FALSE(exists("spr_atsheriffhouse_treehouse_door_closed"));
  advance(1.6);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(done(RmAtsheriffhouse::kDialogEvent)) << "marked as the dialog starts";
  EXPECT_EQ(current_dialog(), RmAtsheriffhouse::kDialog);
  // Stops the test here if there is no dialog object, since the next line dereferences it.
  ASSERT_NE(room().oliver1(), nullptr);
  EXPECT_TRUE(room().oliver1()->running());
  EXPECT_FALSE(locked()) << "the dialog's start releases the win's lock";
}

TEST_F(Treehouse, ADamagedSavedStateStartsTheItemsAfresh) {
  // In turn: not a list, too few flags, a flag other than 0 or 1, an object, and no state at all.
  // In the third case the valid 1 for item 1 is dropped too, as the list is taken whole or not at
  // all.
  const engine::Json damaged[] = {"placed", Flags({1, 1, 1}), Flags({1, 0, 2, 0, 0, 0, 0, 0, 0}), engine::Json::object(),
                                  engine::Json()};
  for (const engine::Json& state : damaged) {
    SCOPED_TRACE(state.dump());
    // A new harness for each case, so nothing placed in the previous round carries over.
    h = std::make_unique<harness::Harness>();
    engine::Json record = {{"done", 0}, {"start", 1}};
    // The null case leaves the key out of the record instead of storing a null.
    if (!state.is_null()) record["state"] = state;
    start({{RmAtsheriffhouse::kTreehouseWin, record}});
    EXPECT_EQ(room().treehouse_flags(), std::vector<int>(9, 0));
    EXPECT_EQ(counter(), counted(9));
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(exists(Item(n))) << n;
    place(5);
    EXPECT_EQ(counter(), counted(8));
  }
}

TEST_F(Treehouse, AChapterLoadShowsThePlacedItemsTheOpenHousesAndTheCount) {
  start();
  for (int n : {7, 2, 3, 1, 8}) place(n);
  // Closed and opened again so that the live look is taken from a freshly opened zoom, just as the
  // loaded one will be.
  close_zoom();
  open(RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse);
  const RoomLook live = treehouse_look();
  // Flags and count are copied before the restart, to be compared with the loaded room.
  const std::vector<int> flags = room().treehouse_flags();
  const std::string count = counter();
  EXPECT_EQ(count, counted(4));

  restart_with_saved(saved_in(RmAtsheriffhouse::kName));
  enter_chapter();
  advance(0.5);
  open(RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse);
  EXPECT_EQ(room().treehouse_flags(), flags);
  EXPECT_EQ(counter(), count);
  EXPECT_EQ(open_houses(), (std::vector<bool>{true, true, true, false}));
  ExpectSameLook(live, treehouse_look());
  // Items 1, 2, 3, 7 and 8 are placed, so the loaded hint must start at 4.
  EXPECT_EQ(tables().hint.at(RmAtsheriffhouse::kTreehouseWin).inv_obj, Item(4));
  // The rest goes on from there.
  for (int n : {4, 5, 6}) place(n);
  // Only item 9 is left. House 4 opens without it, so 9 belongs to no house and just completes the
  // count.
  EXPECT_EQ(counter(), counted(1));
  EXPECT_TRUE(takes_input(House(4)));
}

// A game left between the win and the dialog: the yard's entry starts the dialog.
TEST_F(Treehouse, AnEntryAfterTheWinBeforeTheDialogStartsTheDialog) {
  // Everything before the dialog's event is done, the win included, and no item is dragged here:
  // the entry alone has to start the dialog.
  start_before(RmAtsheriffhouse::kDialogEvent);
  EXPECT_TRUE(done(RmAtsheriffhouse::kDialogEvent));
  EXPECT_EQ(current_dialog(), RmAtsheriffhouse::kDialog);
  EXPECT_TRUE(room().oliver1()->running());
  // The open door must come from the saved win, as its opening is not played in this test.
  EXPECT_EQ(alpha("spr_atsheriffhouse_treehouse_door_open"), 1);
}

}  // namespace
}  // namespace treehouse_test
