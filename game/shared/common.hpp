#pragma once
// The core module `common`: the entry point of the game logic, the hubs, the progress-event
// subscribers and queue, and the small services every module uses from the first moment of a
// start (name utilities, levelled log, cursors, cheat-key slots, project record).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/runtime.hpp"

namespace game {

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

struct ProjectRecord {
  std::string name;
  std::string version;
};

// Log levels of LogTrace.
enum LogLevel : int { LOG_UNKNOWN = 1, LOG_INFO, LOG_MESSAGE, LOG_WARNING, LOG_ERROR };

class Common : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/mod_common";

  explicit Common(Runtime& rt);

  // Starts or restarts the game logic: no level on the application's first start.
  void Start(std::optional<std::string> point, engine::Json param);

  // --- names ---
  static std::optional<std::string> GetObjectName(std::string_view name);
  static std::optional<std::string> GetObjectPrefix(std::string_view name);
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
  void CallEventHandler(const std::string& event, std::optional<std::string> place = std::nullopt,
                        std::optional<std::string> progress = std::nullopt);
  // The room on screen, as the event walks use it ("" before the level's first room).
  std::string CurrentPlace();
  void SetMultiTouch(const std::string&) {}

  // --- level switch and chapter load (common_level.cpp) ---
  void LevelSwitch(const std::string& level, engine::Json param = engine::Json());
  // @section level-public
  // Loads a chapter: its modules, the profile, the progress records and the replay of done and
  // started events, then enters the saved room or the start room. key_f_id: a chapter-jump
  // slot number (text or number) that resets the chapter's events; none to continue.
  void LevelLoad(const std::string& level, const std::string& prg_type, const std::string& start_room,
                 engine::Json key_f_id = engine::Json());
  void InitLevelModules(const std::string& level, const std::vector<std::string>& modules);
  void LoadLevelModules(const std::string& level, const std::vector<std::string>& modules);
  // "assets/levels/<level>/<module>/mod_<module name after its prefix>"
  static std::string LevelModulePath(const std::string& level, const std::string& module);

  // --- room switching and subrooms (common_rooms.cpp) ---
  // @section rooms-public

  // --- saved state: profile creation and progress resets (common_profile.cpp) ---
  // @section profile-public

  // --- game mode and interface timers (common_services.cpp) ---
  // @section services-public

  // --- engine messages ---
  void ApplicationClose();
  static std::string TableToString(const engine::Json& rec, int depth = 0, std::string_view sep = "\n",
                                   std::string_view indent = "\t");

  const engine::Json& start_param() const { return start_param_; }
  int cursor_counter() const { return cursor_counter_; }

 private:
  void Init();
  void InitSubscribers();
  void InitEvents();
  void SubscribeEvents();
  void UnsubscribeEvents();
  void CheaterReset();
  bool AndroidExpansionGate();
  void Handle_Script_Error(const engine::Json& fields);
  void Handle_CheatKey(const engine::Json& payload);
  // Calls the game services' handler when it exists.
  void CallImpl(const std::string& op, const engine::Args& args = {});

  // @section level-private
  // @section rooms-private
  // @section profile-private
  // @section services-private

  std::optional<std::array<int, 5>> log_switches_;
  int cursor_counter_ = 0;
  std::map<std::string, CheatSlot> cheat_keys_;
  std::optional<ProjectRecord> project_;
  engine::Json start_param_;
};

}  // namespace game
