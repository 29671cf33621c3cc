#pragma once
// The picture-puzzle room `rm_collectable2`: a picture cut into 28 pieces, piece i unlocked by
// morph i. An unlocked piece waits in its tray slot; dragged onto the board it snaps into place
// when dropped within 30 pixels of its target, else it goes back to the tray. With all 28 placed
// two buttons appear: save the picture to the documents folder, or take it apart again. The
// placed flags are kept in the saved state. Opening and leaving follow the bonus-room frame
// (bonus_room_frame.hpp).
#include <array>
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/content/menu/bonus_room_frame.hpp"
#include "game/services/menu_rooms.hpp"

namespace game {

class RmCollectable2 : public BonusRoomFrame {
 public:
  static constexpr const char* kPath = menu_rooms::kCollectable2Path;
  static constexpr const char* kName = "rm_collectable2";
  static constexpr const char* kDir = "assets/levels/menu/rm_collectable2/";
  static constexpr const char* kPicture = "assets/levels/menu/rm_collectable2/picture";
  static constexpr const char* kLockPic = "assets/levels/menu/rm_collectable2/lock";
  static constexpr const char* kWaitingPic = "assets/levels/menu/rm_collectable2/puzzle";
  static constexpr const char* kPlacedPic = "assets/levels/menu/rm_collectable2/puzzle_opn";
  static constexpr const char* kAmbience = "assets/levels/menu/rm_collectable2/audio/aud_rm_collectable2_env";
  static constexpr const char* kTake = "assets/levels/menu/rm_collectable2/audio/aud_rm_collectable2_take";
  static constexpr const char* kInsert = "assets/levels/menu/rm_collectable2/audio/aud_rm_collectable2_insert";
  static constexpr const char* kDrop = "assets/levels/menu/rm_collectable2/audio/aud_rm_collectable2_drop";
  static constexpr const char* kWin = "assets/levels/menu/rm_collectable2/audio/aud_rm_collectable2_win";
  static constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";
  static constexpr const char* kExitFocus = "spr_collectable2_exit_focus";
  static constexpr const char* kParts = "obj_collectable2_picture_parts";
  static constexpr const char* kFly = "obj_collectable2_fly";
  static constexpr const char* kDragObject = "obj_collectable2_picture_drag";
  static constexpr const char* kBoard = "obj_collectable2_picture";
  static constexpr const char* kButtons = "obj_collectable2_buttons";
  static constexpr const char* kBlocker = "obj_collectable2_lock";
  // The message dialog that asks to save; its yes copies the picture to the documents folder and
  // tells the player when the copy failed (the message dialog's Savecart2).
  static constexpr const char* kSaveDialog = "savecart2";
  static constexpr int kPieces = 28;
  static constexpr double kSnap2 = 900;  // 30 pixels, squared
  static constexpr double kLockedOffset = -4;
  static constexpr double kFocusScale = 1.05, kFocusTime = 0.3;
  static const std::array<engine::Point, kPieces> kTargets;

  static std::string TraySlot(int i) { return "spr_collectable2_puzzle_" + std::to_string(i); }
  static std::string Piece(int i) { return "spr_collectable2_picture_part_" + std::to_string(i); }
  static std::string ButtonFocus(const std::string& name) { return "spr_collectable2_" + name + "_focus"; }

  explicit RmCollectable2(Runtime& rt);

  // Pressing a waiting piece in the tray starts its drag.
  void TakePazzle(int n);
  void DragPuzzle();
  void DropPuzzle();
  void FocusPazzle(int n, int inout);
  void FocusSaveButt(const std::string& name, int inout);
  // The click and the question whether to save the picture.
  void SavePicture();
  void ResetPicture();

  // The piece being dragged, 0 when none.
  int dragged() const { return dragged_; }
  // Whether piece i is placed / its morph collected, in the saved state.
  bool Placed(int i);
  bool Unlocked(int i);

 protected:
  void RoomInit() override;
  void RoomPreOpen() override;
  // A piece still held is let go before the room closes.
  void RoomPreClose() override;

 private:
  // The saved placed flags, made 28 entries of 0 or 1 (a missing, short, long or damaged list
  // is repaired with one debug line); null without a saved state.
  engine::Json* PlacedFlags();
  bool AllPlaced();
  void Draw();
  engine::Point Cursor();
  void PlacePieceAt(int n, engine::Point field);
  double BaseY(int i);

  int dragged_ = 0;
  std::array<std::optional<double>, kPieces + 1> base_y_{};
};

}  // namespace game
