#pragma once
// The archive behind the reception's door, chapter 2's fourth quest room. The computer close-up
// holds the id card; switched on, its cable mended with gum and the microfilm slides in, it leads
// into the old newspapers. The photo with a number moves the racks aside and opens the racks
// close-up with the slides and a book locked by a clock: oil, the clock hands and the printed
// article make the clock a puzzle whose win opens the book. Its note of three pages holds the
// third gear. The first entry after the newspapers plays the alarm.
//
// rm_archive.cpp: registration, the computer, the racks in the room, the alarm, the lifecycle;
// racks.cpp: the racks close-up, its clock-hand puzzle, the book and its note.
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/note_pages.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/rotary_drag.hpp"

namespace game {

class RmArchive : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_archive/mod_archive";
  static constexpr const char* kName = "rm_archive";
  static constexpr const char* kAmbience = "assets/levels/level2/audio/env/aud_rm_archive_env";
  static constexpr const char* kOpenMusic = "assets/levels/common/audio/aud_arp_mystery_mus";
  static constexpr double kOpenMusicTime = 70;
  static constexpr const char* kAlarmVoice = "assets/levels/level2/audio/voc/aud_2lvl_rick_3_voc";
  static constexpr const char* kComputerGate = "gzz_archive_computer";
  static constexpr const char* kRacksGate = "gzz_archive_racks";
  static constexpr const char* kNewspapersGate = "gmg_archive_oldnewspapers";
  static constexpr const char* kNewspapers = "mg_oldnewspapers";
  static constexpr const char* kAlarm = "anm_archive_alarm";
  static constexpr const char* kNote = "obj_racks_note";
  static constexpr const char* kSmallNote = "obj_rickscar_note_small";
  static constexpr int kMorph = 10;
  static constexpr ChapterSounds kSounds{2};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  // The clock: the hands' start and target angles (hand 1, hand 2), the win tolerance per hand
  // (both bounds in), the pivot in field coordinates and the turn time of Reset, Skip and the win.
  static constexpr double kStart[2] = {0.02, -0.02};
  static constexpr double kTarget[2] = {1.9, 0.34};
  static constexpr double kTolerance = 0.1;
  static constexpr double kPivotX = 477, kPivotY = 282;
  static constexpr double kTurnTime = 0.3;
  static constexpr double kGlowFade = 0.3;
  static std::string Hand(int n) { return "spr_racks_clockhand_" + std::to_string(n); }

  explicit RmArchive(Runtime& rt);

  // The win test on stored angles: each brought into range by one step (above 2pi down a turn,
  // else below -pi up a turn), then within the tolerance of its target.
  static double RangeStep(double angle);
  static bool OnTarget(const std::vector<double>& hands);

  // The stored angles (empty when the record is missing), the note's page on show.
  std::vector<double> hands();
  int cur_page() const { return note_.page(); }
  bool RacksPlayable();

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The computer and the room (rm_archive.cpp).
  void RegisterComputer();
  void RegisterRoom();
  void TurnOnPc();
  void ComputerIcons(Sequence& s, bool gum);
  void ComputerFinish();
  void ComputerDone();
  void MoveRack(int num);
  void Alarm();
  void TouchTornCable();
  void TouchSlides();

  // The racks close-up (racks.cpp).
  void RegisterRacks();
  void RacksItemEnd(const std::string& event);
  void RacksSetComplete();
  void StartRacksPuzzle();
  void RacksPreOpen();
  void RacksOpen();
  void RacksPreClose();
  void RacksClose();
  void RacksWonLook();
  void TouchBook(int num);
  void OpenBook();
  void OpenNote();
  void TurnPage(int num);
  void CloseNote();
  // The clock hands.
  void DrawHands();
  void FocusArrow(int num, int inout);
  void OnClickHand(int num);
  void StartDrag();
  void OnDrag();
  void EndDrag();
  void CheckWin();
  void WinSequence();
  void ResetHands();
  void SkipHands();
  void TurnHands(const std::vector<double>& to, std::function<void()> then);
  void StoreHands(const std::vector<double>& angles);

  struct Racks : CloseupPuzzle {
    explicit Racks(RmArchive& room);
    RmArchive& room;
    void Reset() override { room.ResetHands(); }
    void Skip() override { room.SkipHands(); }
    void WonLook() override { room.RacksWonLook(); }
  };
  Racks racks_{*this};
  NotePages note_;
  // The hand being turned (0: none) and its turn.
  int hand_ = 0;
  RotaryDrag drag_{{kPivotX, kPivotY}, RotaryDrag::HalfTurn::ByPressSide};
};

}  // namespace game
