// The picture-puzzle room: the tray and board drawn from the morphs and the placed flags, the drag
// of a piece and its snap, the finished picture's buttons, the save to the documents folder and
// the picture taken apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/common.hpp"
#include "menu/bonusrooms_fixture.hpp"

namespace picture_puzzle_test {
namespace {

using bonusrooms::BonusRooms;
using game::RmCollectable2;
using engine::Json;

// Morphs collected and pieces placed, by piece number.
Json Flags(const std::vector<int>& on, std::size_t size) {
  // Numbers count from 1 and the array from 0, so Flags({1, 3}, 28) sets entries 0 and 2. A number
  // must lie between 1 and size; 0 would wrap round to a huge index.
  Json out = Json(std::vector<int>(size, 0));
  for (int i : on) out[static_cast<std::size_t>(i - 1)] = 1;
  return out;
}
std::vector<int> Range(int from, int to) {
  // Both ends are included, and a range whose start lies above its end is empty.
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// Seeds the collected morphs and placed pieces, opens the room, and then plays through the input
// system as a pointer would. Results are read from two sides that must agree: the scene's
// properties and the flags kept in the profile's values.
struct Puzzle : BonusRooms {
  void open(const std::vector<int>& morphs, const Json& placed) {
    // The flags have to be in the profile's values before the room is entered, because the room
    // draws its tray and board from them on entry.
    start_in_courtyard([&](Json& vy) {
      vy["bonus"] = Flags(morphs, 150);
      vy["bonus_puzzle"] = placed;
    });
    enter_room("rm_collectable2");
    ASSERT_EQ(room_on_screen(), "rm_collectable2");
  }
  void reopen() {
    ASSERT_TRUE(E().modules().call("rm_collectable2", "Exit"));
    // Gives the room time to close, so the next entry is a full one that reads the flags again.
    h->advance(1.5);
    enter_room("rm_collectable2");
  }
  // Presses piece n in the tray, drags it to the point and lets go.
  void drop(int n, engine::Point at) {
    // The slot's position is where the press must land, so this works only for a piece whose slot
    // takes input.
    const engine::Point slot = E().scene().field_position(RmCollectable2::TraySlot(n));
    E().input().press(slot);
    // A stop halfway makes the drag pass through a point between the slot and the target before it
    // arrives.
    E().input().move({(slot.x + at.x) / 2, (slot.y + at.y) / 2});
    E().input().move(at);
    E().input().release(at);
    h->advance(0.1);
  }
  engine::Point target(int n) { return RmCollectable2::kTargets[static_cast<std::size_t>(n - 1)]; }
  std::string picture(int n) { return prop(RmCollectable2::TraySlot(n), "picture").get<std::string>(); }
  // Returns a copy: a value kept from an earlier call does not follow later changes.
  Json placed() { return h->vy_global()["bonus_puzzle"]; }
};

TEST_F(Puzzle, ADropWithinThirtyPixelsPlacesThePieceAndBeyondSendsItBack) {
  struct Case {
    double dx, dy;
    bool placed;
  } cases[] = {{30, 0}, {0, -30}, {18, 24}, {-21, 21}, {31, 0}, {0, 31}, {22, 22}, {-19, -24}};
  // The limit is inclusive and measured as a circle, in squares: (18, 24) gives 324 + 576 = 900
  // and is placed, (-21, 21) gives 882 and is placed, (22, 22) gives 968 and goes back.
  for (auto& c : cases) c.placed = c.dx * c.dx + c.dy * c.dy <= 900;
  open(Range(1, 28), Json::array());
  int n = 0;
  for (const Case& c : cases) {
    // Each case uses a piece of its own, 1 to 8, so a piece placed earlier does not decide a later
    // case.
    ++n;
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    drop(n, {target(n).x + c.dx, target(n).y + c.dy});
    EXPECT_EQ(puzzle().dragged(), 0);
    EXPECT_EQ(placed()[static_cast<std::size_t>(n - 1)], c.placed ? 1 : 0);
    EXPECT_EQ(alpha(RmCollectable2::Piece(n)), c.placed ? 1 : 0);
    // The slot is shown again in both outcomes; what tells them apart is its picture and whether
    // it takes input.
    EXPECT_EQ(alpha(RmCollectable2::TraySlot(n)), 1);
    EXPECT_EQ(picture(n), c.placed ? RmCollectable2::kPlacedPic : RmCollectable2::kWaitingPic);
    EXPECT_EQ(input(RmCollectable2::TraySlot(n)), !c.placed);
    if (c.placed) {
      EXPECT_EQ(E().scene().field_position(RmCollectable2::Piece(n)).x, target(n).x);
    }
    EXPECT_EQ(effects(c.placed ? RmCollectable2::kInsert : RmCollectable2::kDrop), 1);
    // Lets the effect end before the next drop, as the next case again expects a count of exactly
    // 1.
    h->advance(1.1);
  }
}

// On a phone the room switches the phone's drag mode off; its own drag of a piece still runs.
TEST_F(Puzzle, OnAPhoneThePieceIsDraggedWithTheDragModeOff) {
  harness::HarnessOptions o = Options();
  // The platform must be set before the harness is built, since it is passed in with the options.
  o.platform = "android";
  h = std::make_unique<harness::Harness>(o);
  open(Range(1, 28), Json::array());
  EXPECT_FALSE(E().phone().drag_mode());
  drop(9, target(9));
  EXPECT_EQ(placed()[8], 1);
}

TEST_F(Puzzle, APieceFollowsTheCursorWhileDragged) {
  open(Range(1, 28), Json::array());
  const engine::Point slot = E().scene().field_position(RmCollectable2::TraySlot(4));
  E().input().press(slot);
  // The fractions show that the piece is put on whole pixels by cutting them off: 300.7 becomes
  // 300, where rounding would give 301.
  E().input().move({300.7, 200.2});
  EXPECT_EQ(puzzle().dragged(), 4);
  EXPECT_EQ(alpha(RmCollectable2::TraySlot(4)), 0);
  EXPECT_EQ(E().scene().field_position(RmCollectable2::Piece(4)).x, 300);
  EXPECT_EQ(E().scene().field_position(RmCollectable2::Piece(4)).y, 200);
  EXPECT_EQ(effects(RmCollectable2::kTake), 1);
  E().input().release({300, 200});
}

TEST_F(Puzzle, APieceHeldWhenTheRoomClosesGoesBackAndCanBeTakenAgain) {
  open(Range(1, 28), Json::array());
  const engine::Point slot = E().scene().field_position(RmCollectable2::TraySlot(4));
  E().input().press(slot);
  E().input().move({300, 200});
  ASSERT_EQ(puzzle().dragged(), 4);
  // The room closes with the button still held, so the closing itself has to end the drag and give
  // the piece back to its parent.
  ASSERT_TRUE(E().modules().call("rm_collectable2", "Hide"));
  h->advance(1.5);
  EXPECT_EQ(puzzle().dragged(), 0);
  EXPECT_FALSE(E().input().dragging());
  EXPECT_EQ(E().scene().parent_of(RmCollectable2::Piece(4)), RmCollectable2::kParts);
  // The release comes when the room is already closed and must leave the piece free to be taken
  // again.
  E().input().release({300, 200});
  enter_room("rm_collectable2");
  EXPECT_EQ(alpha(RmCollectable2::TraySlot(4)), 1);
  drop(4, target(4));
  EXPECT_EQ(placed()[3], 1);
}

TEST_F(Puzzle, ALockedPieceCannotBeTakenUntilItsMorphIsCollected) {
  open({1, 2}, Json::array());
  const double y = prop(RmCollectable2::TraySlot(5), "y").get<double>();
  EXPECT_EQ(picture(5), RmCollectable2::kLockPic);
  EXPECT_FALSE(input(RmCollectable2::TraySlot(5)));
  // A locked slot's y is 4 less than a waiting one's, and the difference goes away once the piece
  // is unlocked.
  EXPECT_EQ(y, prop(RmCollectable2::TraySlot(2), "y").get<double>() - 4);
  // The slot takes no input, so the method is called directly to show that it refuses a locked
  // piece by itself.
  E().modules().call("rm_collectable2", "TakePazzle", {5});
  EXPECT_EQ(puzzle().dragged(), 0);
  EXPECT_TRUE(h->log_has("piece 5 is not waiting in the tray"));
  h->vy_global()["bonus"][4] = 1;
  // The new flag is at index 4 for morph 5, and the tray shows it after the room is entered again.
  reopen();
  EXPECT_EQ(picture(5), RmCollectable2::kWaitingPic);
  EXPECT_TRUE(input(RmCollectable2::TraySlot(5)));
  EXPECT_EQ(prop(RmCollectable2::TraySlot(5), "y").get<double>(), y + 4);
}

TEST_F(Puzzle, TheTwentyEighthPieceWinsAndTheButtonsFadeInBehindTheBlocker) {
  // Pieces 1 to 27 are already placed, so a single drop completes the picture.
  open(Range(1, 28), Flags(Range(1, 27), 28));
  EXPECT_EQ(alpha(RmCollectable2::kButtons), 0);
  EXPECT_FALSE(input(RmCollectable2::kButtons));
  drop(28, target(28));
  EXPECT_EQ(effects(RmCollectable2::kInsert), 1);
  EXPECT_EQ(effects(RmCollectable2::kWin), 1);
  EXPECT_TRUE(input(RmCollectable2::kBlocker));
  // Counting the 0.1 s in drop, the three checks fall at 0.45, 0.75 and 1.15 s: buttons still
  // hidden, fading in, fully shown. The blocker holds input until the fade is over, and then input
  // passes to the buttons.
  h->advance(0.35);
  EXPECT_EQ(alpha(RmCollectable2::kButtons), 0);
  h->advance(0.3);
  EXPECT_GT(alpha(RmCollectable2::kButtons), 0);
  EXPECT_FALSE(input(RmCollectable2::kButtons));
  EXPECT_TRUE(input(RmCollectable2::kBlocker));
  h->advance(0.4);
  EXPECT_EQ(alpha(RmCollectable2::kButtons), 1);
  EXPECT_TRUE(input(RmCollectable2::kButtons));
  EXPECT_FALSE(input(RmCollectable2::kBlocker));
  // Back in the room later: the whole picture and the buttons at once.
  reopen();
  EXPECT_EQ(alpha(RmCollectable2::kButtons), 1);
  EXPECT_TRUE(input(RmCollectable2::kButtons));
  for (int i = 1; i <= 28; ++i) EXPECT_EQ(alpha(RmCollectable2::Piece(i)), 1) << i;
}

TEST_F(Puzzle, TakingThePictureApartReturnsEveryUnlockedPieceToTheTray) {
  std::vector<int> morphs = Range(1, 28);
  open(morphs, Flags(Range(1, 28), 28));
  // Morph 6 is no longer counted: its piece goes back locked.
  h->vy_global()["bonus"][5] = 0;
  ASSERT_TRUE(h->click("obj_collectable2_reset"));
  // The flags are cleared at once, before the animation has run, so the saved state does not
  // depend on its end.
  EXPECT_EQ(placed(), Flags({}, 28));
  EXPECT_TRUE(input(RmCollectable2::kBlocker));
  // At 0.6 s the pieces are back in the tray but the blocker is still up; it goes once the board
  // is shown again, by 1.0 s.
  h->advance(0.6);
  EXPECT_EQ(alpha(RmCollectable2::kButtons), 0);
  EXPECT_FALSE(input(RmCollectable2::kButtons));
  EXPECT_EQ(picture(1), RmCollectable2::kWaitingPic);
  EXPECT_EQ(picture(6), RmCollectable2::kLockPic);
  EXPECT_EQ(alpha(RmCollectable2::Piece(1)), 0);
  EXPECT_TRUE(input(RmCollectable2::kBlocker));
  h->advance(0.4);
  EXPECT_EQ(alpha(RmCollectable2::kBoard), 1);
  EXPECT_FALSE(input(RmCollectable2::kBlocker));
}

TEST_F(Puzzle, SavedPlacedFlagsAreMadeTwentyEightFlagsOfZeroOrOne) {
  // Only the number 1 counts as placed: of 2, "1", -1, null, 1 and true, the fifth entry alone
  // survives. A long list is cut, so 29 and 40 are dropped, and a short one is filled with zeros.
  struct Case {
    const char* what;
    Json stored, now;
  } cases[] = {
      {"missing", Json(), Flags({}, 28)},
      {"empty", Json::array(), Flags({}, 28)},
      {"short", Json::array({1, 0, 1}), Flags({1, 3}, 28)},
      {"long", Flags({2, 28, 29, 40}, 40), Flags({2, 28}, 28)},
      {"odd values", Json::array({2, "1", -1, nullptr, 1, true}), Flags({5}, 28)},
      {"not a list", Json{{"1", 1}}, Flags({}, 28)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h = std::make_unique<harness::Harness>(Options());
    open(Range(1, 28), c.stored);
    // The repaired list must be in the profile's values after entry, not just on the screen.
    EXPECT_EQ(placed(), c.now);
    for (int i = 1; i <= 28; ++i) EXPECT_EQ(alpha(RmCollectable2::Piece(i)), c.now[static_cast<std::size_t>(i - 1)] == 1 ? 1 : 0);
  }
}

TEST_F(Puzzle, TheSaveButtonCopiesThePictureOrTellsThePlayerItFailed) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    h = std::make_unique<harness::Harness>(Options());
    open(Range(1, 28), Flags(Range(1, 28), 28));
    const std::filesystem::path docs = E().profiles().documents_dir();
    if (fails) {
      // A file where the documents folder should be: the copy cannot land.
      std::filesystem::remove_all(docs);
      // The temporary stream closes at the end of the statement, so the file is on disk before the
      // click.
      std::ofstream(docs) << "in the way";
    }
    ASSERT_TRUE(h->click("obj_collectable2_save"));
    h->advance(0.6);
    // The save button only opens a question; the copy is made after its left button is clicked.
    ASSERT_TRUE(h->click("dialog_common_button_left"));
    h->advance(0.6);
    if (!fails) {
      EXPECT_TRUE(std::filesystem::is_regular_file(docs / "picture"));
      EXPECT_FALSE(h->log_has("was not copied"));
      continue;
    }
    EXPECT_TRUE(h->log_has("'assets/levels/menu/rm_collectable2/picture' was not copied to the documents folder"));
    EXPECT_EQ(common().dialog["common"].fields["current"], "savefailed");
  }
}

TEST_F(Puzzle, PlacedPiecesSurviveANewStart) {
  open(Range(1, 28), Json::array());
  drop(3, target(3));
  ASSERT_EQ(placed()[2], 1);
  // Back to the chapter (its switch saves), then the game starts anew from the stored profile.
  ASSERT_TRUE(h->click("obj_collectable2_exit"));
  h->advance(1.5);
  enter_chapter();
  h->advance(0.5);
  enter_room("rm_collectable2");
  EXPECT_EQ(alpha(RmCollectable2::Piece(3)), 1);
  EXPECT_EQ(picture(3), RmCollectable2::kPlacedPic);
  // Piece 4 still waits, so the stored flags brought back the one placed piece and not a full
  // board.
  EXPECT_EQ(picture(4), RmCollectable2::kWaitingPic);
}

TEST_F(Puzzle, SlotAndButtonFocus) {
  open(Range(1, 28), Flags(Range(1, 28), 28));
  // The second argument is 1 for focus gained and 0 for focus lost. All pieces are placed, so the
  // slots take no input and the focus method is called directly.
  E().modules().call("rm_collectable2", "FocusPazzle", {1, 1});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_GET);
  h->advance(0.15);
  const double half = prop(RmCollectable2::TraySlot(1), "scale_x").get<double>();
  EXPECT_GT(half, 1.025);  // eased out: past halfway at half time
  EXPECT_LT(half, 1.05);
  E().modules().call("rm_collectable2", "FocusPazzle", {1, 0});
  h->advance(0.35);
  EXPECT_EQ(prop(RmCollectable2::TraySlot(1), "scale_x"), 1);
  E().modules().call("rm_collectable2", "FocusSaveButt", {"save", 1});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h->advance(0.3);
  EXPECT_EQ(alpha("spr_collectable2_save_focus"), 1);
  E().modules().call("rm_collectable2", "FocusSaveButt", {"save", 0});
  h->advance(0.35);
  EXPECT_EQ(alpha("spr_collectable2_save_focus"), 0);
}

}  // namespace
}  // namespace picture_puzzle_test
