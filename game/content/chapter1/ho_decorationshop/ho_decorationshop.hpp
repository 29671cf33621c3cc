#pragma once
// The decoration shop, chapter 1's hidden-object scene behind the courtyard's shop door. Stage 1:
// twelve items found through the item panel, each sending its picture piece flying into a
// twelve-piece picture. Stage 2: eight pair pictures dragged onto their own lit places. Stage 3:
// the doors picture changes, a note is shown (story only) and the cat is found. The win hands
// the stuffed cat over and removes the courtyard's gate.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/piece_drag.hpp"

namespace game {

class HoDecorationshop : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level1/ho_decorationshop/mod_decorationshop";
  static constexpr const char* kName = "ho_decorationshop";
  static constexpr const char* kScene = "decorationshop";
  static constexpr const char* kExitRoom = "rm_courtyard";
  static constexpr const char* kGate = "grm_decorationshop_courtyard";
  static constexpr const char* kHostGate = "gho_courtyard_decorationshop";
  static constexpr const char* kReward = "inv_stuffedcat";
  static constexpr const char* kFly = "obj_decorationshop_fly";
  static constexpr const char* kPieces = "obj_decorationshop_pieces";
  static constexpr const char* kStage2 = "obj_decorationshop_stage_2";
  static constexpr const char* kDoors1 = "obj_decorationshop_doors_1";
  static constexpr const char* kDoors2 = "obj_decorationshop_doors_2";
  static constexpr const char* kCat = "spr_decorationshop_cat";
  static constexpr const char* kCatShadow = "spr_decorationshop_cat_shadow";
  static constexpr const char* kNote = "obj_decorationshop_note";
  static constexpr const char* kNoteSmall = "obj_decorationshop_note_small";
  static constexpr const char* kItemPictures = "obj_decorationshop_items";
  static constexpr const char* kTimer = "tmr_decorationshop_timer";
  static constexpr const char* kTakeSound = "assets/levels/level1/audio/sfx/aud_ho_decorationshop_take";
  static constexpr const char* kInsertSound = "assets/levels/level1/audio/sfx/aud_ho_decorationshop_insert";
  static constexpr const char* kMoveSound = "assets/levels/level1/audio/sfx/aud_ho_decorationshop_move";
  static constexpr const char* kWinSound = "assets/levels/level1/audio/sfx/aud_ho_decorationshop_win";
  static constexpr int kItems = 12;
  static constexpr int kPairs = 8;
  static constexpr int kPairsStage = 2;
  static constexpr int kCatStage = 3;
  static constexpr double kLightFade = 0.3;
  static constexpr double kGlide = 0.15;
  static constexpr double kStageFade = 0.5;
  static constexpr double kUnlockAfter = 1;

  // The items in row order: row n (1-based) numbers the item's piece and its entry of `state`.
  static const std::array<const char*, kItems> kItemNames;
  // The item panel's order of stage 1.
  static const std::array<const char*, kItems> kListOrder;
  struct Piece {
    engine::Point start, end;
    double angle;  // the start angle; the piece lands at 0
  };
  static const std::array<Piece, kItems> kPiecePos;
  static const std::array<engine::Point, kPairs> kPairStart;
  static const std::array<engine::Point, kPairs> kPairSet;

  explicit HoDecorationshop(Runtime& rt);

  // The item's row (1 to 12); 0 for a name that is no item of the scene.
  static int FindItemIndex(const std::string& item);
  // A piece's flight: 0.003 s per unit of the way, kept within 0.1 s to 0.4 s.
  static double FlightSeconds(engine::Point from, engine::Point to);
  static std::string Pair(int n) { return "spr_decorationshop_pair" + std::to_string(n); }
  static std::string Light(int n) { return Pair(n) + "_light"; }
  static std::string PairTask(int n) { return "obj_decorationshop_pair" + std::to_string(n); }
  static std::string PieceName(int n) { return "spr_decorationshop_piece_" + std::to_string(n); }
  static std::string Item(const std::string& item) { return std::string("spr_decorationshop_") + item; }

  // --- bound by the scene layout ---
  void ItemFound(const std::string& item);
  void FoundCat();
  void StartDragItem(int num);
  void DropDragItem(int num);
  void LightAnim(int num, int inout);

  // The pair taken last (0 before the first drag; a drop keeps it).
  int drag_item() const;

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void ReplayReset() override;
  void ReplayEntry() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void SceneClose() override;
  bool BackgroundMusicOnLeave() override;

 private:
  // Entry n (1-based) of the record's list `field` is 1.
  bool Flag(const char* field, int n);
  void SetFlag(const char* field, int n);
  void FlyPiece(int n);
  // The pair hints of the pairs' stage: every pair with its light.
  void SetDoubleHint();
  void StageTwo();
  void StageThree();
  void TakeFurtherSnapshots();
  void SetPair(const DragPiece& pair, engine::Point from);

  std::optional<PieceDrag> pairs_;
  // Shadows and the item panel's pictures as the scene had them at load, for the replay.
  SceneSnapshot shadow_snapshot_;
  SceneSnapshot picture_snapshot_;
};

}  // namespace game
