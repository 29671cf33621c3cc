#pragma once
// The highway, chapter 1's start room: the intro, the scare at the car, the journal's notebook
// that hands over the map, the belt fitted in the hood zoom zz_hood, the two farmer dialogs, the
// charger wire and plugs, and the drive-apart video that leads on to the town gates.
#include <optional>
#include <string>

#include "game/kit/character_dialog.hpp"
#include "game/kit/note_pages.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmOnhighway : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_onhighway/mod_onhighway";
  static constexpr const char* kName = "rm_onhighway";
  static constexpr const char* kNextRoom = "rm_neartowngates";
  static constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_onhighway_env";
  static constexpr const char* kChickens = "assets/levels/level1/audio/env/aud_chicken_env";
  static constexpr const char* kIntroVideo = "assets/levels/level1/rm_onhighway/vid_lvl1intro";
  static constexpr const char* kHelpVideo = "assets/levels/level1/rm_onhighway/vid_help";
  static constexpr const char* kDriveApartVideo = "assets/levels/level1/rm_onhighway/vid_driveapart";
  static constexpr double kScareDelay = 1.5;
  static constexpr double kBeltPermission = 0.31;
  static constexpr double kNoteUnlock = 0.3;
  static constexpr double kPageFade = 0.3;
  static constexpr double kWireFade = 0.5;

  explicit RmOnhighway(Runtime& rt);

  // The notebook's page on now (1 to 4) and the farmer's lip-sync video playing ("" when none).
  int page() const { return notebook_.page(); }
  std::string lipsync() const;

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

 private:
  // Scare, notebook, belt, wire, plugs.
  void Scare();
  void OpenNotebook();
  void TurnPage(int n);
  void CloseNotebook();
  void MapLanded();
  void FocusNoteClose(int inout);
  void RemoveTornBelt(int n);
  void FitBelt();
  void LayChargerWire();
  void ConnectPlug2();
  // The zoom's operations.
  void ZoomPreOpen();
  void ZoomOpen();
  void ZoomClose();
  // Dialogs and the hand-over.
  void StartDialog1();
  void StartDialog2();
  void DriveApart(bool after_dialog);
  // Tutorials.
  void EntryTutorials();
  void ShowTutor4();
  // Answers tutor_4 as a click on its backing while it is on screen.
  void AnswerTutor4();
  void Tutorial(const std::string& id, double x, double y, engine::Json arrows = engine::Json::array());
  void Widgets(bool show);
  // A switch into a bonus room is under way.
  bool BonusRoomSwitch();

  NotePages notebook_;
  std::optional<CharacterDialog> farmer1_;
  std::optional<CharacterDialog> farmer2_;
};

}  // namespace game
