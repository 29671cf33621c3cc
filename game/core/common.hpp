#pragma once
// The core module `common`: the entry point of the game logic, the hubs, the progress-event
// subscribers and queue, and the small services every module uses from the first moment of a
// start (name utilities, levelled log, cursors, cheat-key slots, project record).
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/runtime.hpp"

namespace game {

namespace msg {
struct Route;
}
class ProfileDialogs;
class PlayDialogs;
class OptionsDialogs;

// Cursor ids, numbered in load order by the standard table.
enum CursorId : int {
  CURSOR_NULL = 0,
  CURSOR_DEFAULT,
  CURSOR_LOUPE,
  CURSOR_GET,
  CURSOR_HAND,
  CURSOR_USE,
  CURSOR_DOWN,
  CURSOR_UP,
  CURSOR_LEFT,
  CURSOR_RIGHT,
  CURSOR_FINGER,
  CURSOR_QUESTION,
  CURSOR_DLG
};

struct CursorEntry {
  const char* id;
  const char* picture;
  int system_cursor;  // 0 none, 2 arrow, 4 hand, 10 four-way arrow, 14 up arrow
};
extern const std::array<CursorEntry, 13> kStandardCursors;

// A developer cheat key's jump: the level, an optional event at which the jump stops and an
// optional start room.
struct CheatSlot {
  std::string level;
  std::optional<std::string> prg_elem;
  std::optional<std::string> startroom;
};

// A standard dialog's table in the registry `dialog` of `common`: how it opens, what its
// buttons do and how it closes, plus its named actions and fields. The core builds its tables
// at every start (common_dialogs.cpp); the game services add their records to it.
struct DialogTable {
  std::function<void(const std::string& param, engine::Point start)> Open;
  std::function<void(const std::string& button, const engine::Json& param)> ButtonMouseDown;
  std::function<void(std::optional<std::string> button)> Close;
  std::map<std::string, std::function<void()>> actions;
  engine::Json fields = engine::Json::object();
};

struct ProjectRecord {
  std::string name;
  std::string version;
};

// Log levels of LogTrace.
enum LogLevel : int { LOG_UNKNOWN = 1, LOG_INFO, LOG_MESSAGE, LOG_WARNING, LOG_ERROR };

class Common : public GameModule {
 public:
  // The scene object that holds the timers of the shared modules and levels.
  static constexpr const char* kTimerContainer = "cmn_timers";
  static constexpr const char* kPath = "assets/shared/mod_common";

  explicit Common(Runtime& rt);
  ~Common() override;
  // The core module of the running start; throws when it is not loaded.
  static Common& Of(Runtime& rt);

  // Starts or restarts the game logic: no level on the application's first start.
  void Start(std::optional<std::string> point, engine::Json param);

  // --- names ---
  static std::optional<std::string> GetObjectName(std::string_view name);
  static std::optional<std::string> GetObjectPrefix(std::string_view name);
  // The same two, with "none" read as the empty text.
  static std::string PrefixOf(std::string_view name) { return std::string(PrefixView(name)); }
  static std::string NamePartOf(std::string_view name) { return GetObjectName(name).value_or(""); }
  // PrefixOf as a view into `name`, which must outlive it: no text is made (the hint walks ask
  // it for many names). Empty when there is no prefix.
  static std::string_view PrefixView(std::string_view name) {
    const std::size_t u = name.find('_');
    return u == std::string_view::npos ? std::string_view() : name.substr(0, u);
  }
  template <class T> static T ConditionChoose(bool cond, T value1, T value2) { return cond ? value1 : value2; }
  std::optional<engine::Json> GetObjParamsForSet(const std::string& name);

  // --- levelled debug log ---
  void LogTrace(int level, std::optional<std::string> text);
  void LogTrace(const std::string& text) { LogTrace(LOG_UNKNOWN, text); }
  static const char* LogTag(int level);

  // --- cursors, cheat keys, project ---
  void CursorLoad(const std::string& id, const std::string& picture, int system_cursor);
  void SetCheaterKeyF(int n, const std::string& level, std::optional<std::string> prg_elem = std::nullopt,
                      std::optional<std::string> startroom = std::nullopt);
  const CheatSlot* CheaterKey(int n) const;
  void ProjectSet();
  const std::optional<ProjectRecord>& project() const { return project_; }

  // --- progress events ---
  void AddSubscriber(const std::string& event, std::function<void()> func, std::optional<std::string> room = std::nullopt);
  void AddSubscribersToQueue(const std::string& event);
  void CallRoomEventHandlers(const std::string& place);
  // The same walk, ended before the (limit+1)-th handler it would run itself (0: no limit);
  // true when it ended so. The handlers run in the same order however the walk is cut.
  bool CallRoomEventHandlersUpTo(const std::string& place, std::size_t limit);
  void CallEventHandler(const std::string& event, std::optional<std::string> place = std::nullopt,
                        std::optional<std::string> progress = std::nullopt);
  // The room on screen, as the event walks use it ("" before the level's first room).
  std::string CurrentPlace();
  void SetMultiTouch(const std::string&) {}

  // --- level switch and chapter load (common_level.cpp) ---
  void LevelSwitch(const std::string& level, engine::Json param = engine::Json());
  // Loads a chapter: its modules, the profile, the progress records and the replay of done and
  // started events, then enters the saved room or the start room. key_f_id: a chapter-jump
  // slot number (text or number) that resets the chapter's events; none to continue. Called in
  // a level's start, the rooms and the rest follow as stages of it (Engine::continue_start).
  void LevelLoad(const std::string& level, const std::string& prg_type, const std::string& start_room,
                 engine::Json key_f_id = engine::Json());
  void InitLevelModules(const std::string& level, const std::vector<std::string>& modules);
  void LoadLevelModules(const std::string& level, const std::vector<std::string>& modules);
  // "assets/levels/<level>/<module>/mod_<module name after its prefix>"
  static std::string LevelModulePath(const std::string& level, const std::string& module);
  // The module a level starts with: "assets/levels/<level>/mod_<level>".
  static std::string LevelStartPath(const std::string& level) { return "assets/levels/" + level + "/mod_" + level; }

  // --- room switching and subrooms (common_rooms.cpp) ---
  // Switches rooms with the game's bookkeeping. The fade wish is accepted and has no effect.
  // dontsave: records no room and walks no queue (bonus rooms, credits, replays).
  void GotoRoom(const std::string& room, std::optional<int> fade = std::nullopt, bool dontsave = false);
  // The recorded rooms of this start (absent until a recording switch).
  std::optional<std::string> GetCurrentRoom() const { return currentroom_; }
  std::optional<std::string> GetPrevRoom() const { return previousroom_; }
  void SetPreviousRoom(const std::string& room) { previousroom_ = room; }
  // Enters the saved room of the saved progress type, else start_room.
  void GotoStartRoom(const std::string& start_room);
  // GotoStartRoom in stages of the running start (Engine::continue_start): the handlers waiting
  // for the room run kStartRoomSlice a stage, then the room is shown and `then` runs. A handler
  // that throws ends the entry there, as it ends GotoRoom.
  void GotoStartRoomInStages(const std::string& start_room, std::function<void()> then);
  static constexpr std::size_t kStartRoomSlice = 32;
  // The drop test against a target inside the open subroom, else inside the room on screen.
  bool ApplyObj(const std::string& dragged, const std::string& target);
  // Opens a subroom zooming from begin (default: the cursor) to the chapter's end point for
  // it, else end, else (512, 350).
  void GotoSubRoom(const std::string& subroom, std::optional<engine::Point> begin = std::nullopt,
                   std::optional<engine::Point> end = std::nullopt, bool free = false);
  void CloseSubRoom();
  std::optional<std::string> GetCurrentSubRoom() const;
  bool IsInSubRoom() const;
  // No subroom is ever recorded as the previous one.
  std::optional<std::string> GetPrevSubRoom() const { return std::nullopt; }
  // Publishes the operations above in the module's table (called by the constructor).
  void ExposeRooms();
  // Publishes the main menu's entry points (called by the constructor).
  void ExposeMenu();

  // --- saved state: profile creation and progress resets (common_profile.cpp) ---
  // Replaces the saved state with a fresh profile's record (core fields, every progress type
  // reset, then the game services' fields).
  void ProfileInit();
  // Rebuilds one progress type; previous_common is the type's `common` record before the reset
  // (only "secret" keeps its `gamewin`). Throws std::invalid_argument for an unknown type.
  void ProgressReset(const std::string& type, std::optional<engine::Json> previous_common = std::nullopt);
  // The progress types {"std", "ext", "secret"}.
  static const std::vector<std::string>& ProfileTypes();

  // --- game mode and interface timers (common_services.cpp) ---
  // Broadcasts a game mode to the interface (the game-mode message {mode, realmode}, both the
  // given mode) after the game services' hook. The saved mode is not changed. A mode outside
  // 0 to 3 is refused with a log line.
  void UpdateGameMode(int mode);
  // The saved game mode; 0 when the saved state holds none.
  int GetGameMode();
  // Writes the hint recharge (and, in a started, unwon mini-game, its skip recharge) into the
  // progress in play; no save of its own.
  void SaveInterfaceTimers();

  // --- engine messages ---
  void ApplicationClose();
  // The text of a record for the debug log. Only kDumpDepth levels of records are written;
  // a record below them gives one line kDumpCut instead of its entries.
  static std::string TableToString(const engine::Json& rec, int depth = 0, std::string_view sep = "\n",
                                   std::string_view indent = "\t");
  static constexpr std::size_t kDumpDepth = engine::kMaxJsonDepth;
  static constexpr const char* kDumpCut = "(nested deeper than 256 levels: cut)";

  // --- the dialog registry's shared operations (common_dialogs.cpp) ---
  // The registry's dispatcher of button presses: remembers the play choice's progress type,
  // plays the click sound, then calls the table's ButtonMouseDown.
  void DialogButtonMouseDown(const std::string& name, const std::string& button, engine::Json param = engine::Json());
  // Shows exactly the standard buttons (left, center, right) the layout's entry for key names:
  // layout = {key: [bool, bool, bool]}.
  void DialogButtonsSet(const std::string& name, const engine::Json& layout, const std::string& key);
  // The progress type of the play choice's last pressed button.
  std::string dialog_playchoice_prg = "std";
  // The input lock's catcher on the top interface layer.
  static constexpr const char* kTopLock = "obj_int_top_lock";
  // The rectangle of a click catcher whose origin lies at `origin` on the field: it covers the
  // screen whatever its shape, black bars and the edges of the widest screens included.
  static constexpr engine::Rect ScreenCover(engine::Point origin) {
    return {-kScreenCoverMargin - origin.x, -kScreenCoverMargin - origin.y, 1024 + 2 * kScreenCoverMargin,
            768 + 2 * kScreenCoverMargin};
  }
  static constexpr double kScreenCoverMargin = 8192;
  static constexpr engine::Point kDialogCentre{512, 384};

  // The standard dialogs by name (rebuilt with the module at every start).
  std::map<std::string, DialogTable> dialog;
  // The core's own standard dialogs, by group (game/core/dialogs/).
  ProfileDialogs& profile_dialogs() { return *profile_dialogs_; }
  PlayDialogs& play_dialogs() { return *play_dialogs_; }
  OptionsDialogs& options_dialogs() { return *options_dialogs_; }
  // The menu click of the dialogs, the options dialog's links and the menu rooms.
  void button_click_sound();
  // The engine channel of an options slider ("sfx", "env", "soundtrack", "voice", "gamma");
  // none for a name that is no slider.
  static std::optional<std::string> GetSlideType(const std::string& slider);
  // The menu transition of the game services, which runs the step at once (the step runs
  // alone without them): the play choice, the game mode and the message dialog start a
  // chapter through it.
  void MenuMorph(std::function<void()> step);

  // --- dialog windows (common_dialogs.cpp) ---
  // Opens the window "wnd_dialog_<name>" on the window stack and calls the table's Open with the
  // param ("" when none); from_cursor grows it from the cursor instead of the screen's centre.
  void DialogWindowShow(const std::string& name, std::optional<std::string> param = std::nullopt,
                        bool from_cursor = false);
  void DialogWindowHide(const std::string& name);
  // Tells the player that progress cannot be saved (the message "nosave") when a message can
  // open: no level loading, the window stack there and no other message on it. true once shown.
  bool TellProgressNotSaved();

  // --- profiles and menu start (common_menu.cpp) ---
  // The menu level's loader: makes the current profile loadable (a damaged or empty one gets
  // fresh defaults under its name; a damaged profile list leads to the "corrupt" message),
  // initialises the menu's modules and enters the intro on a cold start (none) or the main
  // menu on a return from a chapter ("game"). On a cold start the main menu's first Open runs
  // the start checks first: forced full screen, sound device, profile selection and check.
  void MenuLoad(const engine::Json& is_fromgame, const std::vector<std::string>& modules);
  // The main menu's buttons.
  void MenuPlay();
  void MenuOptions();
  void MenuQuit();
  void MenuCredits();
  void MenuExtra();
  void MenuAchievements();
  void MenuProfile();
  void MenuSneakPeak();
  // Makes a profile current and gives it a fresh default state; unless skip_check, the profile
  // check then loads its stored state over it. Saves the profiles either way.
  void ProfileSet(const std::string& name, bool skip_check = false);
  void ProfileSetIos(const std::string& name, bool skip_check = false) { ProfileSet(name, skip_check); }
  // Reads the profile status: "corrupt" for a damaged list, the new-profile dialog without a
  // profile, else loads the current profile and applies its game mode.
  void ProfileCheck();
  // Spaces (only) trimmed from both ends.
  static std::string ProfileNameTrim(std::string_view text);
  void CheckForceFullScreen();
  void SoundDeviceCheck();
  // Loads the current profile and fills a missing project record; false when it cannot be
  // loaded (the engine moves a damaged file aside).
  bool LoadCurrentProfile();
  // The frame-rate check: its timer ends in FpsCheck, which removes the timer.
  static constexpr const char* kFpsTimer = "tmr_common_fps";
  struct FpsCheckState {
    bool is_checkdone = false;
    double time = 1;  // seconds
  };
  void FpsCheck(bool show_again);
  const FpsCheckState& fps() const { return menu_.fps; }
  bool is_sounddevicechecked() const { return menu_.is_sounddevicechecked; }
  // "game" on a return from a chapter; none on a cold start and in chapters.
  const std::optional<std::string>& is_fromgame() const { return menu_.is_fromgame; }

  const engine::Json& start_param() const { return start_param_; }
  int cursor_counter() const { return cursor_counter_; }

 private:
  void Init();
  // The last stage of LevelLoad: the profile, the progress records, the replay and the room.
  void RestoreLevelProgress(const std::string& level, const std::string& prg_type, const std::string& start_room,
                            const engine::Json& key_f_id, const std::vector<std::string>& rooms);
  void InitSubscribers();
  void InitEvents();
  void SubscribeEvents();
  void UnsubscribeEvents();
  void CheaterReset();
  // GotoRoom's parts: the checks and the room's record (false: refused; walk: whether the
  // queue is walked for the room), then what follows the walk.
  bool BeginRoomEntry(const std::string& room, bool dontsave, bool& walk);
  void ShowEnteredRoom(const std::string& room, std::optional<int> fade, bool dontsave);
  std::string StartRoomOf(const std::string& start_room);
  // One slice of the start room's walk as a stage, queueing the next while handlers wait.
  void WalkStartRoomQueue(const std::string& room, const std::shared_ptr<bool>& failed);
  bool AndroidExpansionGate();
  void Handle_Script_Error(const engine::Json& fields);
  void Handle_CheatKey(const engine::Json& payload);
  // A widget's click: the core's own share before and after the game services' handler.
  void Handle_Click(const msg::Route& route, const engine::Json& payload);
  // {fullscreen, widescreen}: whether each mode could be toggled. With both refused it shows
  // the notice `togglescreen` ("wide" while the options dialog's wide-screen setter runs, else
  // "full") when the notice may show; an accepted change redraws the options' screen checks and
  // lets the widgets place themselves.
  void Handle_ScreenModeToggled(const engine::Json& payload);
  // Calls the game services' handler when it exists.
  void CallImpl(const std::string& op, const engine::Args& args = {});

  // dialog windows: the registry's tables (common_dialogs.cpp), the message dialog
  // (common_message_dialog.cpp)
  void AddDialogTables();
  void AddMessageDialog();
  void ExposeDialogs();
  // The profile setter with its check, reached by name.
  void SelectProfile(const std::string& name);

  // room switching
  // Writes the saved current room of the saved progress type (logged and skipped when the
  // saved state has no record for it).
  void RecordSavedRoom(const std::string& room);
  // Clears a tap popup that is up and hides it.
  void CloseTapPopup();
  std::optional<std::string> currentroom_;
  std::optional<std::string> previousroom_;
  // saved state
  // The project record for the saved state (made without the banner when ProjectSet has not run).
  engine::Json ProjectRecordJson();
  // game services
  // The inventory bar's auto-hide setting into the saved state (the interface's facade).
  void SaveInventoryAutoHide();

  // menu start
  // The one-time stand-in for the main menu's first Open after a cold start.
  void MenuCheckStart();
  struct MenuStartState {
    std::optional<std::string> is_fromgame;
    bool is_sounddevicechecked = false;
    FpsCheckState fps;
  };
  MenuStartState menu_;

  std::optional<std::array<int, 5>> log_switches_;
  int cursor_counter_ = 0;
  std::map<std::string, CheatSlot> cheat_keys_;
  std::optional<ProjectRecord> project_;
  engine::Json start_param_;
  std::unique_ptr<ProfileDialogs> profile_dialogs_;
  std::unique_ptr<PlayDialogs> play_dialogs_;
  std::unique_ptr<OptionsDialogs> options_dialogs_;
};

}  // namespace game
