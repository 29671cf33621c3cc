#pragma once
// The toy carousel on the sheriff's coffee table. Stage 1: ten horses dragged into the carousel's
// ten slots; a horse dropped on another's slot changes places with it. Stage 2: ten tiles on the
// rim exchanged by clicks in pairs, the two travelling round the ring. With every tile in its slot
// the carousel lifts, a secret compartment opens and the baseball glove and ball can be taken;
// taking the glove takes the ball with it and returns to the living room.
//
// The board is the record's `state`: {stage mark, positions}, the mark 1 (horses), 2 (tiles) or
// 3 (won), entry n of the positions the slot of item n (horse n in stage 1, tile n after it). It
// is read through the kit's checked board: a damaged one is the start board again.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/kit/swap_board.hpp"

namespace game {

class MgCarousel : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mg_carousel/mod_carousel";
  static constexpr const char* kName = "mg_carousel";
  static constexpr const char* kHostRoom = "rm_insidehouse";
  static constexpr const char* kHostGate = "gmg_insidehouse_carousel";
  static constexpr const char* kExitGate = "grm_carousel_insidehouse";
  static constexpr const char* kFly = "obj_carousel_stage_1_fly";
  static constexpr const char* kDrawoff = "obj_carousel_stage_1_drawoff";
  static constexpr const char* kStage1 = "obj_carousel_stage_1";
  static constexpr const char* kStage2 = "obj_carousel_stage_2";
  static constexpr const char* kPivot1 = "obj_carousel_stage_2_ang_1";
  static constexpr const char* kPivot2 = "obj_carousel_stage_2_ang_2";
  static constexpr const char* kBack = "spr_carousel_back";
  static constexpr const char* kGame = "obj_carousel_game";
  static constexpr const char* kSecret = "anm_carousel_secret";
  static constexpr const char* kGlove = "spr_carousel_baseballglove";
  static constexpr const char* kBall = "spr_carousel_baseballball";
  static constexpr const char* kTimer = "tmr_carousel_timer";
  // What the game changes on the living room's coffee table.
  static constexpr const char* kShelf = "spr_insidehouse_coffeetable_shelf";
  static constexpr const char* kTableGlove = "spr_insidehouse_coffeetable_glove";
  static constexpr const char* kTableBall = "spr_insidehouse_coffeetable_ball";

  static constexpr int kCount = 10;
  static constexpr engine::Point kRing{523, 304};
  static constexpr double kFinalFrame = 400;
  static constexpr double kBackY = 384, kBackWonY = 300, kGameWonY = -84;
  static constexpr double kBackScale = 1.2, kHorsesScale = 0.8;

  // The slot table (slots 1 to 10; out of range: zeros).
  static engine::Point HorsePos(int slot);
  static double HorseAngle(int slot);
  static engine::Point InnerPos(int slot);
  static engine::Point TilePos(int slot);
  static double TileAngle(int slot);
  static const std::vector<engine::Point>& DropArea(int slot);
  // True when the point (its fractions dropped) lies inside the polygon or on its border.
  static bool IsInside(const std::vector<engine::Point>& corners, double x, double y);
  // The first slot whose drop area holds the point, 0 for none.
  static int SlotAt(engine::Point p);
  // B turned the short way from A: shifted by 2 pi towards A when the two are more than pi apart.
  static double ShortWay(double from, double to);
  // The time a horse dropped at a distance d from its slot takes back.
  static double BackTime(double d);
  // The direction of the first tile of an exchange from slot a to slot b: -1 when b lies 1 to 4
  // slots after a, else +1.
  static int Direction(int a, int b);
  // The angle about the ring centre between the tiles of two slots, 0 to pi.
  static double RingAngle(int a, int b);

  static const std::vector<int>& HorseStart();  // entry n: the start slot of horse n
  static const std::vector<int>& TileStart();
  static std::vector<int> Solved();
  static engine::Json StartBoard();

  static std::string Horse(int n) { return "obj_carousel_stage_1_horse_" + std::to_string(n); }
  static std::string HorseShadow(int n) { return "spr_carousel_stage_1_horse_" + std::to_string(n) + "_sh"; }
  static std::string Tile(int n) { return "spr_carousel_stage_2_tile_" + std::to_string(n); }
  static std::string TileSelect(int n) { return "spr_carousel_stage_2_tile_" + std::to_string(n) + "_select"; }

  explicit MgCarousel(Runtime& rt);

  // The layout's calls.
  void StartDrag(int n);
  void OnDrag(int n, std::optional<double> x, std::optional<double> y);
  void StopDrag(int n, std::optional<double> x, std::optional<double> y);
  void ClickTile(int n);
  void FocusItem(int n, bool in);
  // Sets the angle of horse n dropped at (x, y) to that of the slot holding the point, turned the
  // short way from the angle of `slot`.
  void checkAngle(int n, double x, double y, int slot);
  void Reset() override;
  void Skip() override;

  // The stored board (0 / empty without the record).
  int Mark();
  std::vector<int> Positions();
  int SlotOf(int n);
  int selected() const { return pick_.selected(); }
  bool swap_mark() const { return swap_fl_; }
  int current_tile() const { return current_tile_; }

 protected:
  void Register() override;
  void RegisterGame() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;

 private:
  SwapPick pick_;
  bool swap_fl_ = false;
  int current_tile_ = 0;
  engine::Point old_pos_drag_{};
  int dragged_ = 0;  // the horse the player drags, 0 for none

  void Store(int mark, const std::vector<int>& positions);
  void PlaceHorse(int n, int slot);
  void PlaceTile(int n, int slot);
  void StageTwoLook();
  void Drop(int n, engine::Point p);
  void DropBack(int n, engine::Point p);
  void ExchangeTiles(int first, int second);
  void CheckWin();
  void HorsesHome();
  void StageChange(bool skipped);
  void FinalWin();
  // Fades the items (horses or tiles) that stand elsewhere than `to` out, stores `to`, draws and
  // fades them in again, then runs `then`.
  void Refill(const std::vector<int>& to, const std::vector<int>& changed, std::function<void()> then);
  std::vector<int> Changed(const std::vector<int>& to);
  std::string Item(int n);
  void SkipTiles();
  void TakeThenRoom();
  void Sound(const std::string& name);
};

}  // namespace game
