#pragma once
// The extras room `rm_extra` of the menu level: seven tabs (bonus chapter, screensavers,
// wallpapers, concept art, the soundtrack player, hidden-object and mini-game replays), paged
// thumbnails with their counters, the common Play/Save button, the links to the bonus rooms
// and the start of the bonus chapter. The replays themselves are in rm_extra_replays.cpp.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/core/runtime.hpp"
#include "game/services/menu_rooms.hpp"

namespace game {

class RmExtra : public GameModule, public ExtrasReplays {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_extra/mod_extra";
  static constexpr const char* kAmbience = "assets/levels/menu/rm_extra/audio/aud_rm_extra_env";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr const char* kPlayButton = "spr_extra_btn_play";
  static constexpr const char* kPlayGroup = "obj_extra_downbuttons";
  static constexpr const char* kBestTimeText = "str_dialog_common_replay_ho_mg_time_best";
  static constexpr int kWallCount = 10;
  static constexpr int kConceptCount = 11;
  static constexpr int kScreensaverCount = 2;
  static constexpr int kTrackCount = 5;
  // The seven tabs in the order of their buttons.
  static constexpr std::array<const char*, 7> kTabs = {"gameplay", "screensaver", "wallpaper", "conceptart",
                                                       "music", "hop", "minigame"};

  // A replayable scene: its name part (module ho_<name> or mg_<name>, win event "win_<name>")
  // and its chapter.
  struct ReplayScene {
    const char* name;
    int chapter;
  };
  // Page k shows the k-th entry (and thumbnail k).
  static const std::array<ReplayScene, 14> kHopNames;
  static const std::array<ReplayScene, 13> kMinigameNames;

  // The picture of a soundtrack, 1 to 5.
  static std::string Soundtrack(int track);

  explicit RmExtra(Runtime& rt);
  void Init() override;
  void PreOpen();
  void Open();
  void PreClose();
  void Close();

  // Hover on a tab button: the cursor, and the button's two focus pictures fade to alpha.
  void BtnExtraMouse(double alpha, const std::string& sender);
  // Shows the tab whose button is the sender and binds the Play/Save button to its action.
  void ClickBtnMenu(const std::string& sender);
  void ClickLeft_wallpaper();
  void ClickRight_wallpaper();
  void ClickLeft_conceptart();
  void ClickRight_conceptart();
  void ClickLeft_screensaver();
  void ClickRight_screensaver();
  void ClickLeft_hop();
  void ClickRight_hop();
  void ClickLeft_minigame();
  void ClickRight_minigame();
  // Play or pause the soundtrack whose number ends the sender's name.
  void ClkMusicPlayPause(const std::string& sender);
  // The bonus rooms: collectables, picture puzzle, secret room, achievements.
  void BonusroomDown();
  void BonusroomDown2();
  void SecretroomDown();
  void AchDown();
  // The Play/Save actions of the tabs.
  void ClickPlay_gameplay();
  void ClickPlay_screensaver();
  void ClickPlay_wallpaper();
  void ClickPlay_conceptart();
  void ClickPlay_music();
  void ClickPlay_hop();
  void ClickPlay_minigame();

  // No operation sets it; PreOpen does nothing with it while it is false.
  bool show_screen = false;
  // The pages of the two replay tabs (1 to 14 and 1 to 13), which only this room reads; the
  // media pages are in `game`, where the save actions of the message dialog read them.
  int hop_scr = 1;
  int minigame_scr = 1;
  // The player went to a bonus room from here and comes back to the music as it was.
  bool from_bonus_room() const { return from_bonus_room_; }

 private:
  struct Paging {
    const char* kind;  // "wall", "concept", "screensaver", "ho", "mg"
    const char* tab;
    int count;
  };
  static const Paging kWallpapers, kConceptArt, kScreensavers, kHops, kMinigames;

  bool from_bonus_room_ = false;

  Game* level();
  // Where a paged tab keeps its page; null without level tables.
  int* PageOf(const Paging& p);
  void Show(const std::string& object, bool with_input);
  void Hide(const std::string& object);
  void PlayClick();
  // Pages forward (direction 1) or back (-1) within 1..count and answers the new page.
  int ClikArrowBtn(int page, const std::string& kind, const std::string& counter, int count, int direction,
                   const std::string& sender, const std::string& tab);
  void Page(const Paging& p, int direction);
  // The thumbnail of a page (and, on the replay tabs, the best-time label).
  void SetThumbnail(const std::string& kind, int page);
  void SetBestTime(const char* tab, const ReplayScene& scene);
  bool ScreensaverUnlocked();
  // A scene of a replay tab by its page, or none (logged) for a page outside the tab.
  template <std::size_t N>
  const ReplayScene* SceneOf(const std::array<ReplayScene, N>& scenes, int page, const char* tab);
  bool Won(const char* table, const ReplayScene& scene);
  // The music page: soundtrack `current` playing look, the others ready to play.
  void ShowMusicPage(int current);
  void SetTrackLook(int track, bool playing);
  void SetMainTheme(bool playing);
  // Goes to a bonus room that is there; false (logged) when it is not.
  bool ToBonusRoom(const std::string& room);
  // Loads a replayed scene's module under the progress type "secret" and initialises it.
  void StartReplay(const std::string& kind, const ReplayScene& scene);

 public:
  // --- replays ---
  // A replay plays a scene won in the story again under the progress type "secret", timed by
  // the replay clock: whole minutes in count_timer, the seconds of the running minute in the
  // timer tmr_extra_challenge_timer (60 s down, restarted by ResetChallengeTimer).
  static constexpr const char* kChallengeTimer = "tmr_extra_challenge_timer";
  static constexpr const char* kReplayType = "secret";
  static constexpr double kMinute = 60;
  static constexpr double kMusicFade = 0.5;
  // Where the stopped clock rests where the extras room is absent (a chapter level).
  static constexpr const char* kTimerContainer = "cmn_timers";

  // The clock's whole minutes since the replay started.
  int count_timer = 0;
  // The scene modules replays have loaded in this menu level ("story", "ondoor"...).
  std::vector<std::string> modules_loaded;

  // The clock's minute: counts it and starts the timer again for the next one.
  void ResetChallengeTimer();
  // Starts the clock at 0:00 with the timer under parent (the replayed scene's root).
  void StartChallengeTimer(const std::string& parent);
  // Stops the clock at 0:00 without an end action, resting under the extras room, or under the
  // timer container in a level without the extras room.
  void ParkChallengeTimer();
  // The exit gate of a replayed scene: the level pauses and the leave question opens.
  void GoToSecretroom();
  // Ends the replay: clock stopped, back to the extras room under the progress type "std".
  void GoToSecretroom_end();
  // A replay left by a way not its own (the options' credits): the clock parked and the
  // player's type back in play, without the way back to this room.
  void LeaveReplay(const std::string& player);
  // Hover on a replayed scene's exit gate (sender: the gate id "<scene>_<host>").
  void GateMouseEnter(const std::string& sender, std::optional<int> type_cursor, std::optional<std::string> dest);
  // The replays' mini-game frame: keeps the start flag of "win_<name>" (name: the room on
  // screen after its prefix) and shows or hides only the info and reset buttons.
  bool MiniGameShow(std::optional<std::string> name) override;
  bool MiniGameHide(std::optional<std::string> name) override;
  // The module path of a replayable scene (kind "ho" or "mg"); none for any other name.
  static std::optional<std::string> ReplayModulePath(const std::string& type, const std::string& name);
  // The player's progress type a run returns to: the type given, "std" for "secret" or a bad one.
  static std::string PlayersType(const std::string& type);

 private:
  // True when the scene module was already loaded by a replay in this menu level.
  bool CheckForLoad(const std::string& name);
  // Starts the replay of a scene won in the story (kind "ho" or "mg", the scene's name): the
  // progress type "secret", the module loaded and set up unless CheckForLoad knows it, a fresh
  // win record, the clock, the menu music stopped, and the switch into the scene. A name that is
  // not a replayable scene, or whose module cannot load, starts nothing (one debug line).
  void GoToReplay(const std::string& type, const std::string& name);
  bool LoadReplayModule(const std::string& type, const std::string& name);
  std::string PuzzleName(const std::optional<std::string>& name);
  void ExposeReplays();
  void InitReplays();
  // --- end of replays ---
};

}  // namespace game
