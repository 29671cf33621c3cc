#pragma once
// The stone ring on the street's wrought door: fourteen stones on a ring of fourteen slots, stones
// 1 and 8 fixed on their own slots. The player swaps the twelve others by dragging one onto another
// and presses Play: on an unsolved ring every stone turns once around and ends where it began; with
// every stone on its own slot the winning run plays (ghosts, the stones and the gate open), the game
// is won and the player is back in the street with the door open.
//
// The board is the record's `state`, a swap board: fourteen numbers, the stone on slot i at index i - 1.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/scene.hpp"
#include "game/kit/minigame_room.hpp"

namespace game {

class MgOndoor : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mg_ondoor/mod_ondoor";
  static constexpr const char* kName = "mg_ondoor";
  static constexpr int kSlots = 14;
  static constexpr double kRunStep = 0.3, kWinStep = 0.4;
  static constexpr double kCatch = 50;  // a drop lands on a slot strictly closer than this, across and down
  static constexpr const char* kGame = "obj_ondoor_game";
  static constexpr const char* kDragLayer = "obj_ondoor_game_drag";
  static constexpr const char* kPlay = "obj_ondoor_play";
  static constexpr const char* kGlow = "spr_ondoor_play_on";
  static constexpr const char* kGhosts = "anm_ondoor_ghosts";
  static constexpr const char* kStoneOpen = "anm_ondoor_stone_open";
  static constexpr const char* kGate = "anm_ondoor_gate";
  static constexpr const char* kTimer = "tmr_ondoor_timer";
  static constexpr const char* kTimer2 = "tmr_ondoor_timer_2";
  static constexpr const char* kTimer3 = "tmr_ondoor_timer_3";

  static const std::array<engine::Point, kSlots + 1>& SlotPoints();  // index 0 unused
  static const std::vector<int>& StartOrder();
  static std::vector<int> SolvedOrder();
  static std::string Stone(int n) { return "spr_ondoor_stone_" + std::to_string(n); }
  static std::string Light(int from, int slot) {
    return "spr_ondoor_stone_" + std::to_string(from) + "_" + std::to_string(slot);
  }
  static bool Movable(int slot);

  explicit MgOndoor(Runtime& rt);

  // The board's public operations (the layout binds them).
  void FocusPlay(bool in);
  void PlayAnim();
  void FocusStone(int n, bool in);
  void DragStone(int n);
  void DropStone(int n, engine::Point at);
  void Reset() override;
  void Skip() override;

  // The board as stored, slot 1 first (empty when the record is missing).
  std::vector<int> BoardNow();
  bool CheckWin();
  bool in_play() const { return in_play_; }
  int current_stone() const { return current_stone_; }
  int vacant_place() const { return vacant_place_; }

 protected:
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;

 private:
  int vacant_place_ = 0, current_stone_ = 0;
  engine::Point drag_start_{};
  double anim_time_ = kRunStep;
  bool in_play_ = false;

  int SlotOf(int stone);
  void StoreBoard(const std::vector<int>& board);
  void PlaceStone(int n, int slot);
  void CheckStone(int n, int displaced);
  // Reset's and Skip's flights: every stone off its slot in `to` flies there, in time to its
  // distance, above the ring (added to `moved`); answers the longest flight.
  double FlyStones(const std::vector<int>& to, std::vector<int>& moved);
  void StonesLanded(const std::vector<int>& moved);
  void AnmPlayButton();
  void RunRing(bool winning);
  void MoveStone(int stone, int slot, int start, bool winning);
  void PlayMainAnim(int slot, int start);
  void PlayGhostsAnim();
  void WinningRun();
  void Tutorial();
  void Sound(const std::string& name);
};

}  // namespace game
