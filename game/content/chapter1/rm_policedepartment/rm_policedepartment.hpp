#pragma once
// The police station, chapter 1's sixth room: the workdesk (drawer, stash, documents with their
// note, car keys, canned food, darts, the sheriff's notebook), the darts target with its ring
// puzzle and what lies behind the board, the cell with its box and differences search, the
// weapons stand with its drawer, keypad and the scare, and the door to the investigation room.
//
// rm_policedepartment.cpp: registration, lifecycle, takes, drops, the note and the touches;
// target.cpp: the darts target's rings; cell.cpp: the cell's differences search;
// weaponsstand.cpp: the weapons stand's keypad.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/note_pages.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/rotary_drag.hpp"
#include "game/kit/sequence_lock.hpp"
#include "game/kit/zoom_search.hpp"
#include "game/services/minigame_module.hpp"

namespace game {

class RmPolicedepartment : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_policedepartment/mod_policedepartment";
  static constexpr const char* kName = "rm_policedepartment";
  static constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_policedepartment_env";
  static constexpr const char* kOpenMusic = "assets/levels/common/audio/aud_scare_2_mus";
  static constexpr double kOpenMusicTime = 61;
  static constexpr const char* kScareMusic = "assets/levels/common/audio/aud_first_appear_1_mus";
  static constexpr double kScareMusicTime = 19;
  static constexpr int kMorph = 5;
  static constexpr const char* kWorkdeskGate = "gzz_policedepartment_workdesk";
  static constexpr const char* kTargetGate = "gzz_policedepartment_target";
  static constexpr const char* kCellGate = "gzz_policedepartment_cell";
  static constexpr const char* kStandGate = "gzz_policedepartment_weaponsstand";
  static constexpr const char* kDoorGate = "gzz_policedepartment_roomdoor";
  static constexpr const char* kInvestigationGate = "grm_policedepartment_investigationroom";
  static constexpr const char* kCarKeysAtDocuments = "obj_workdesk_documents_2";

  // The darts target: rings turn about this field point; in line within kLine of 0.
  static constexpr double kCentreX = 512, kCentreY = 449;
  static constexpr double kLine = 0.09;
  static constexpr double kRingFade = 0.3;
  // The weapons stand's code and the x of the display's places, rightmost first.
  static constexpr int kCode[4] = {2, 4, 8, 3};
  static constexpr double kPlaces[4] = {-3, -26, -49, -72};

  explicit RmPolicedepartment(Runtime& rt);

  // A ring's angle as the line test stores it: brought into [0, 2pi) by whole turns, then an
  // angle just below a whole turn as the small negative one.
  static double DartAngle(double angle);
  static bool InLine(double stored) { return stored >= -kLine && stored <= kLine; }

  // The saved states (empty when the record is missing).
  std::vector<double> rings();
  std::vector<int> entered();
  // The cell's current page and its found flags.
  int cell_page();
  std::vector<int> cell_found(int page);
  int cell_animations() const;

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The room (rm_policedepartment.cpp).
  void RegisterRoom();
  void RegisterTakes();
  void RegisterDrops();
  void RegisterNote();
  void PoliceKnife();
  void Tile2(int num);
  void DoorOperation();
  void LookDocuments();
  void TurnNote();
  void CloseNote();
  void WorkdeskClosed();
  void DartsPlaced(const std::string& event);
  void TargetBoardTouch(int num);
  void Use(const std::string& event, const std::string& sound, std::function<void(Sequence&)> play,
           std::function<void()> then = {});

  // The darts target (target.cpp).
  void RegisterTarget();
  void LoadTarget();
  bool TargetLive();
  void TargetPreOpen();
  void TargetOpen();
  void TargetPreClose();
  void StartTargetGame();
  void TargetWonLook();
  void DrawRings();
  void FocusCircle(int num, int inout);
  void OnClickCircle(int num);
  void StartDrag();
  void OnDrag();
  void EndDrag();
  void CheckDartLine();
  void CheckTargetWin();
  void TargetWin();
  void ResetTarget();
  void SkipTarget();
  void TurnRings(const std::vector<double>& to, std::function<void()> then);
  void StoreRings(const std::vector<double>& angles);

  // The cell (cell.cpp).
  void RegisterCell();
  void LoadCell();
  void TurnPage(int page);
  void CellWin();

  // The weapons stand's keypad (weaponsstand.cpp).
  void RegisterWeaponsstand();
  void LoadWeaponsstand();
  void StandPreOpen();
  void StandOpen();
  void DrawKeypad();
  void FocusCode(int num, int inout);
  void ClickCode(int num);
  void PressLook(Sequence& s, const SequencePress& p);
  void OpenStand();

  struct Target : CloseupPuzzle {
    explicit Target(RmPolicedepartment& room);
    RmPolicedepartment& room;
    void Reset() override { room.ResetTarget(); }
    void Skip() override { room.SkipTarget(); }
    void WonLook() override { room.TargetWonLook(); }
  };
  Target target_{*this};
  NotePages note_;  // the workdesk's note, two sides
  std::optional<SequenceLock> keypad_;
  std::optional<ZoomSearch> cell_;
  // The ring being turned (0: none) and its turn.
  int ring_ = 0;
  RotaryDrag drag_{{kCentreX, kCentreY}};
};

}  // namespace game
