#pragma once
// The archive's reception. At the first entry the lady worker talks with the hero and holds out a
// lollipop, which sends him back to the square; once the square's cracker has drawn her out, the
// sleeping pills go into her cup and the hero hides in the wardrobe (the closet view follows the
// cursor) until she sleeps. Then four zooms open: the desk (spoon, the case and the bottle with
// their finds), the wardrobe (medal, code wheel, selfie stick), the bucket's seven-item search
// and the archive door's four code wheels, which give the padlock and the way into the archive.
//
// rm_reception.cpp: registration, lifecycle, the lady, the pills and the hiding;
// reception_closeups.cpp: the desk, the wardrobe, the bucket and the archive door.
#include <optional>
#include <string>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/cursor_follow.hpp"
#include "game/kit/cycle_puzzle.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/zoom_search.hpp"

namespace game {

class RmReception : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_reception/mod_reception";
  static constexpr const char* kName = "rm_reception";
  static constexpr const char* kSquare = "rm_neararchive";
  static constexpr const char* kAmbience = "assets/levels/level2/audio/env/aud_rm_reception_env";
  static constexpr const char* kBells = "assets/levels/common/audio/aud_bells_mus";
  static constexpr double kBellsTime = 57;
  static constexpr const char* kLady = "obj_reception_dialog_ladyworker";
  static constexpr const char* kLadyIdle = "anm_reception_dialog_ladyworker_body_2";
  static constexpr const char* kFirstTimer = "tmr_reception_timer";
  static constexpr double kFirstPause = 0.3;
  static constexpr const char* kDeskZoom = "zz_receptiondesk";
  static constexpr const char* kDeskGate = "gzz_reception_receptiondesk";
  static constexpr const char* kWardrobeZoom = "zz_wardrobe";
  static constexpr const char* kWardrobeGate = "gzz_reception_wardrobe";
  static constexpr const char* kBucketZoom = "zz_bucket";
  static constexpr const char* kBucketGate = "gzz_reception_bucket";
  static constexpr const char* kDoorZoom = "zz_archivedoor";
  static constexpr const char* kDoorGate = "gzz_reception_archivedoor";
  static constexpr const char* kCloset = "obj_reception_dialog_closet";
  static constexpr const char* kClosetLayer = "obj_reception_dialog_closet_move";
  static constexpr const char* kClosetTimer = "tmr_reception_dialog_closet_timer";
  static constexpr const char* kBucketPanel = "obj_bucket_miniho_interface";
  static constexpr const char* kWheels = "obj_archivedoor_game";
  static constexpr int kMorph = 9;
  static constexpr int kBucketItems = 7;
  static constexpr double kPanelSlide = 0.6;
  static constexpr double kPanelOut = -120;
  static constexpr double kWheelMove = 0.3;
  static constexpr ChapterSounds kSounds{2};

  explicit RmReception(Runtime& rt);

  // The closet view's target x for a cursor at field x (0 at the middle, 149 at the left edge).
  static double ClosetTarget(double cursor_x);
  // The strip position of wheel value 1..5.
  static engine::Point WheelPosition(int value);
  // The archive door's wheels.
  static CycleRules DoorRules();

  std::string dlg_lipsync() const { return lady_ ? lady_->lipsync() : std::string(); }
  bool closet_view_running() const { return closet_ && closet_->running(); }
  // The wheels as saved; the start board for a record that is missing or damaged.
  Looks DoorBoard();
  ZoomSearch* bucket() { return bucket_ ? &*bucket_ : nullptr; }

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

 private:
  // rm_reception.cpp
  void RegisterLady();
  void RegisterHiding();
  void FirstEntry();
  void LadyWaits();
  void Hide();
  bool LadyWaiting();
  // reception_closeups.cpp
  void RegisterDesk();
  void RegisterWardrobe();
  void RegisterBucket();
  void RegisterDoor();
  void TakeSelfieStick();
  void TurnOverBucket();
  void BucketWon();
  void ItemFound(int n);
  void ClickCode(int wheel);
  void DoorCheck();
  void DrawWheels();
  void TakePadlock();
  void UseCodewheel();

  std::optional<CharacterDialog> lady_;
  std::optional<CursorFollow> closet_;
  std::optional<ZoomSearch> bucket_;
  std::optional<PuzzleState> door_;
  CycleBoard wheels_{DoorRules()};
  bool door_winning_ = false;
  bool lollipop_live_ = false;
};

}  // namespace game
