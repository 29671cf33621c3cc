#pragma once
// The shooting game on the road near the town: 18 targets on a swaying concrete slab, 6 real ones
// and 12 decoys, and six bullets, one for each real target. A real hit punches its hole, spreads
// its cracks and uncovers further targets; a decoy hit punches the false hole at the decoy and the
// whole board resets. Six real hits win: the escape video plays, the story goes back to the road
// and the burnt gun is in the inventory.
//
// The record's `state` is {shots left 0..6, {six hit flags, real targets 1 to 6}, false shot: 0 or
// the decoy 7..18 just hit, until the reset that follows it}. Which targets are uncovered and which
// cracks show is the module's own, rebuilt from the record whenever the board is drawn.
#include <array>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/content/chapter2/rm_neartown/rm_neartown.hpp"

namespace game {

class MgShot : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mg_shot/mod_shot";
  static constexpr const char* kName = "mg_shot";
  static constexpr const char* kHostRoom = RmNeartown::kName;
  static constexpr const char* kHostGate = RmNeartown::kShotGate;
  static constexpr const char* kExitGate = "grm_shot_neartown";
  static constexpr const char* kCar = RmNeartown::kCar;
  static constexpr const char* kBurntGun = "inv_burntgun";
  static constexpr int kTargets = 18, kReal = 6, kCracks = 15, kBullets = 6;
  static constexpr int kFalseHole = 7;  // the hole number of the false hole
  static constexpr double kFade = 0.3, kTargetFade = 0.2, kStep = 0.3, kWinWait = 1;
  static constexpr double kShotOffset = 171;  // the shot animation stands this far left of the shot point
  static constexpr engine::Point kSlabRest{512, 374};
  static constexpr double kSway = 0.01;

  static constexpr const char* kSlab = "obj_shot_concrete";
  static constexpr const char* kInterface = "obj_shot_interface";
  static constexpr const char* kShotAnim = "anm_shot_shoot";
  static constexpr const char* kTimer = "tmr_shot_timer";
  static constexpr const char* kAmbience = "assets/levels/level2/audio/env/aud_mg_shot_env";
  static constexpr const char* kFightMusic = RmNeartown::kFightMusic;
  static constexpr const char* kVideo = "assets/levels/level2/rm_neartown/vid_escape";
  static constexpr const char* kVideoMusic = "assets/levels/level2/audio/mus/aud_vid_escape_mus";
  static constexpr const char* kAfterVideoMusic = "assets/levels/common/audio/aud_mus_env_2_mus";

  static bool Real(int n) { return n >= 1 && n <= kReal; }
  static bool ShownAtStart(int n) { return n == 1 || n == 6 || n == 7 || n == 8; }
  // Where the shot at target n lands (the shot animation stands kShotOffset to its left), and
  // where the false hole goes for decoy n ({0, 0} for a real target).
  static engine::Point ShotPoint(int n);
  static engine::Point FalseHolePlace(int n);
  // What a hit on real target k uncovers, in order, and the cracks that spread from its hole.
  static const std::vector<int>& Uncovers(int k);
  static const std::vector<int>& CracksOf(int k);

  static std::string Target(int n) { return "spr_shot_target_" + std::to_string(n); }
  static std::string Hole(int n) { return "spr_shot_hole_" + std::to_string(n); }
  static std::string Crack(int c) { return "spr_shot_crack_" + std::to_string(c); }
  static std::string Bullet(int b) { return "spr_shot_bullet_" + std::to_string(b) + "_full"; }
  static std::string Sfx(const std::string& name) { return "assets/levels/level2/audio/sfx/aud_mg_shot_" + name; }

  // The board as stored; the start board when the record is missing.
  struct ShotBoard {
    int shots = kBullets;
    std::array<bool, kReal + 1> hit{};  // index 0 unused
    int false_shot = 0;
    int Hits() const;
    bool AllHit() const { return Hits() == kReal; }
    engine::Json ToJson() const;
  };

  explicit MgShot(Runtime& rt);

  // The scene's public operations (the layout binds them).
  void FocusTarget(int n, bool in);
  void ClickTarget(int n);
  void Reset() override;
  void Skip() override;

  ShotBoard BoardNow();
  bool active(int n) const { return n >= 1 && n <= kTargets && active_[static_cast<std::size_t>(n)]; }
  bool crack_shown(int c) const { return c >= 1 && c <= kCracks && cracks_[static_cast<std::size_t>(c)]; }
  bool busy() const { return Busy(); }

 protected:
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;
  void OpenAfterWin() override;
  // The escape video, then the road.
  void Ending() override { EscapeVideo(); }
  void OpenReplay() override;

 private:
  std::array<bool, kTargets + 1> active_{};
  std::array<bool, kCracks + 1> cracks_{};

  void StartFlags();
  void StartLook();
  void AddRecordLook(const ShotBoard& b);
  void StoreBoard(const ShotBoard& b) { SetBoard(b.ToJson()); }

  void ShotLands(int n);
  void Uncover(int k);
  void ShowCracks(int k);
  void FireShot(int n);
  void CheckWin();
  void ResetBoard();
  void SkipTarget(int k);
  void WinSequence();
  void EscapeVideo();
  void AnimateConcrete();
  bool NeartownMusicPlays();
};

}  // namespace game
