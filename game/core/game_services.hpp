#pragma once
// What the core and the shared widgets need from the game layer above them (game/services/),
// as small interfaces by concern. The game layer implements them and registers
// its implementations in the running start's Context when its modules load; they find those
// modules at every call. The accessors of GameModule (runtime.hpp) answer null until they are
// registered and while their module is not loaded, and every caller then does what it does
// without that module. Nothing under
// game/core/, game/widgets/ or game/cheater/ includes a header of game/services/, game/kit/ or
// game/content/ (tests/include_rule.cmake).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/value.hpp"

namespace game {

// The input lock's options (`cmn.Lock`). room: lock in every kind of place; interface: only the
// widget layer's input off. Neither: lock except in a hidden-object scene.
struct LockOptions {
  bool room = false;
  bool interface = false;
};

// The game services `common_impl`: the hooks the core calls around its operations, the sound
// service and the input lock behind the `cmn` aliases, and the state the shared widgets read.
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual bool Loaded() = 0;

  // Hooks: each runs just before the core's own operation goes on.
  virtual void GotoRoom(const std::string& room, engine::Json fade, bool dontsave) = 0;
  virtual void GotoSubRoom(const std::string& subroom, engine::Json start, engine::Json end) = 0;
  virtual void UpdateGameMode(int mode) = 0;
  virtual void SaveInterfaceTimers() = 0;
  // The game's own fields of a fresh profile and of a reset progress record.
  virtual void ProfileInit() = 0;
  virtual void ProgressReset(const std::string& type, std::optional<engine::Json> previous_common) = 0;

  // Sound.
  virtual void PlayAudio(const std::string& type, const std::string& sound, int need_loop, bool dont_stop_mus,
                         std::optional<double> mus_time) = 0;
  virtual void StopAllEnv(std::optional<std::string> sound) = 0;
  virtual void StopAllMus(bool no_timer, bool dont_stop_additional) = 0;
  virtual void PauseAllEnv() = 0;
  virtual void UnPauseAllEnv() = 0;

  // The input lock: state 0 releases whatever locked before.
  virtual void Lock(int state, LockOptions options) = 0;

  // For the back button: the map or a bonus room is open; the hint teleport offer is up.
  virtual bool MapOrBonusRoomOpen() = 0;
  virtual bool HintTeleportOffered() = 0;
  // For the inventory bar: a visit to a bonus room is under way, so the bar stays hidden.
  virtual bool BonusRoomVisit() = 0;
  // A hint comet to the object `place`.
  virtual void HintShowPlace(const std::string& place) = 0;

  // The step that starts a chapter from the menu (the play choice, the message dialog).
  virtual void MenuMorph(std::function<void()> step) = 0;
  // The saved game mode onto the chapter's search-area effects.
  virtual void DialogCustomUpdate() = 0;
};

// The porting layer `port`: what the core and the widgets ask of it.
class PortQueries {
 public:
  virtual ~PortQueries() = default;
  virtual bool Loaded() = 0;
  // The skip flag the video, character and story dialogs set and clear.
  virtual bool SkipClick() = 0;
  virtual void SetSkipClick(bool on) = 0;
  // The skip button's press flag (`skip_mg`), read when a timed scene is left on a phone.
  virtual void SetSkipMg(bool on) = 0;
  virtual bool IsIphoneX() = 0;
  // A tap popup is shown and living out its time.
  virtual bool PopupActive() = 0;
  virtual void SetPopupActive(bool on) = 0;
  // Starts (or restarts) the life of a tap popup.
  virtual void ShowPopUp() = 0;
};

// The looks of room switches (`room_impl`) and subrooms (`subroom_impl`). Each step id comes
// back through `EventAnimEnd` of `room` or `subroom`.
class SceneLooks {
 public:
  virtual ~SceneLooks() = default;
  // Whether each look module is loaded; its operations do nothing without it.
  virtual bool HasRoomLook() = 0;
  virtual void PlaceBlack(double alpha) = 0;
  virtual void ShowBlack(const std::string& step) = 0;
  virtual void HideBlack(const std::string& step) = 0;
  virtual void ParkBlack() = 0;

  virtual bool HasSubroomLook() = 0;
  virtual void ShowSubroom(const std::string& step, const std::string& subroom, engine::Point begin,
                           engine::Point end, bool free) = 0;
  virtual void HideSubroom(const std::string& step, const std::string& subroom, engine::Point begin,
                           engine::Point end) = 0;
};

// The interface glue `interface_impl`: the game's widgets the level's widget set and the back
// button reach.
class InterfaceGlue {
 public:
  virtual ~InterfaceGlue() = default;
  virtual bool Loaded() = 0;
  virtual void DialogHintAdd(std::optional<double> z) = 0;
  virtual void DialogHintHide() = 0;
  virtual void AchievAdd() = 0;
};

// The dialog windows' half in the game services (`dialog` of `common_impl`): the open and reset
// flags, the input lock an opening or closing lowers and raises again, the buttons' click sound,
// and the puzzle a confirmed skip reaches.
class DialogServices {
 public:
  virtual ~DialogServices() = default;
  virtual bool Loaded() = 0;
  virtual void SetDialogOpen(bool open) = 0;
  virtual void SetDialogReset(bool on) = 0;
  virtual bool LockHeld() = 0;
  // The map is open (`is_in_map` of `common_impl`).
  virtual bool MapOpen() = 0;
  virtual void DialogButtonMouseDown(const std::string& dialog, const std::string& button,
                                     const engine::Json& param) = 0;
  // The Skip of the puzzle on screen; false when nothing on screen offers one.
  virtual bool SkipPuzzle() = 0;
};

// The implementations registered in the running start; null until their modules load.
struct GameServiceLinks {
  std::unique_ptr<GameServices> services;
  std::unique_ptr<DialogServices> dialogs;
  std::unique_ptr<PortQueries> port;
  std::unique_ptr<SceneLooks> looks;
  std::unique_ptr<InterfaceGlue> glue;
};

}  // namespace game
