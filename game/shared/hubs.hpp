#pragma once
// The hubs every module reaches: `cmn` (shared flags, tables and service aliases), `prg` (the
// progress type in play) and `game` (the level's tables). All three are rebuilt by every start.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.hpp"
#include "game/shared/game_services.hpp"
#include "game/shared/hint_record.hpp"

namespace game {

class Runtime;

// A progress handler bound to a place: a room, scene or mini-game name, "inv_complex_<item>", or
// "instant" (any place). Records never change after registration; the queue shares them.
struct Subscriber {
  std::string room;
  std::function<void()> func;
};
using SubscriberRef = std::shared_ptr<const Subscriber>;

inline constexpr const char* kInstant = "instant";

// A position record as the tutorial arrows and popups pass it.
struct PosRecord {
  double pos_x = 0;
  double pos_y = 0;
};

struct Cmn {
  explicit Cmn(Runtime& rt) : rt(&rt) {}

  std::vector<std::string> gamemode_types;
  std::map<std::string, std::vector<SubscriberRef>, std::less<>> subscribers;
  // While a walk runs, entries it has taken are empty slots; the outermost walk compacts them.
  std::vector<SubscriberRef> event_queue;
  std::string current_zz;  // the open subroom, empty when none
  bool is_inmenunow = false;
  std::optional<int> bError;  // 1 while a script error is being written

  // Screen metrics measured by the start.
  std::string platform;
  engine::Point screen{1024, 768};
  double interface_scale = 1;

  // --- screen functions ---
  bool IsPC() const { return platform != "ios" && platform != "android"; }
  engine::Point GetScreenSize() const { return screen; }
  engine::Point GetGameFieldSize() const { return {1024, 768}; }
  double GetInterfaceScale() const { return interface_scale; }
  // Scales a field position to the screen: a pair gives a new pair, a record is scaled in place.
  engine::Point CorrectCoords(engine::Point p) const { return {p.x * kx(), p.y * ky()}; }
  std::optional<engine::Point> CorrectCoords(std::optional<engine::Point> p) const {
    return p ? std::optional(CorrectCoords(*p)) : std::nullopt;
  }
  PosRecord& CorrectCoords(PosRecord& r) const {
    r.pos_x *= kx();
    r.pos_y *= ky();
    return r;
  }
  engine::Point CorrectCoordsTutorial(engine::Point p) const;
  void CorrectInterfaceScale(engine::Json& rec) const;
  std::string TableString(const engine::Json& rec, std::string_view prefix = "") const;
  // A time-stamped line of its arguments.
  void LogTrace(const std::vector<std::string>& parts) const;

  // --- aliases of the core's and the game services' operations ---
  void AddSubscriber(const std::string& event, std::function<void()> func, std::optional<std::string> room = std::nullopt);
  void CallEventHandler(const std::string& event, std::optional<std::string> place = std::nullopt,
                        std::optional<std::string> progress = std::nullopt);
  void AddSubscribersToQueue(const std::string& event);
  void ExecuteQueue(const std::string& place);
  bool IsSubscribersIncluded() const { return true; }
  // room switching and subrooms
  void GotoRoom(const std::string& room, std::optional<int> fade = std::nullopt, bool dontsave = false);
  void GotoSubRoom(const std::string& subroom, std::optional<engine::Point> begin = std::nullopt,
                   std::optional<engine::Point> end = std::nullopt, bool free = false);
  // sound and level switch
  void PlayAudio(const std::string& type, const std::string& sound, int need_loop = 0, bool dont_stop_mus = false,
                 std::optional<double> mus_time = std::nullopt);
  void StopAllEnv(std::optional<std::string> sound = std::nullopt);
  void StopAllMus(bool no_timer = false, bool dont_stop_additional = false);
  void PauseAllEnv();
  void UnPauseAllEnv();
  void LevelSwitch(const std::string& level, engine::Json param = engine::Json());
  static std::optional<std::string> GetObjectPrefix(std::string_view name);
  static std::optional<std::string> GetObjectName(std::string_view name);

  // aliases: progress flags, item use, drop guard, input lock, geometry
  // Progress flags under the progress type in play (an event without a record reads as not
  // done and not started; a write to it is logged and changes nothing).
  void SetEventDone(const std::string& event);
  bool IsEventDone(const std::string& event);
  void SetEventStart(const std::string& event);
  bool IsEventStart(const std::string& event);
  // A drop inside a composite item's close-up (complex: "inv_complex_<x>", by default taken
  // from the target "obj_complex_<x>_use_<item>").
  bool ObjIntersectCheck(const std::string& dragged, const std::string& target,
                         std::optional<std::string> complex = std::nullopt);
  // The drop guard of scene places: the drop test, refused while a room switch, close-up,
  // note, character dialog or full-screen video is under way.
  bool ApplyObj(const std::string& item, const std::string& target);
  // Sets a cursor, or the default one where the game mode switches cursor icons off.
  void ShowCursor(int cursor);
  // The input lock. room: lock in every kind of place; interface: only the widget layer's
  // input off. Neither: lock except in a hidden-object scene.
  struct LockOptions {
    bool room = false;
    bool interface = false;
  };
  // State 0 releases every lock, any other state locks.
  void Lock(int state, LockOptions options);
  void Lock(int state) { Lock(state, LockOptions()); }
  // Multi-part items: redraw the slot's parts and counter; whether every part is taken.
  void GetMultyObject(const std::string& name, int count);
  bool CheckMultiObject(const std::string& name, int count);
  // The geometry functions (game/levels/common/geometry.hpp).
  static const struct Geometry math;

  // aliases: dialog buttons, black-bar texts, notes, tutorials, videos
  // Black-bar texts, notes and tutorials of the game services (game/levels/common/texts.cpp).
  void WrongApply(bool no_sound = false);
  void ShowBbt(const std::string& id = "");
  void ShowDlgBbt(const std::string& id = "", std::optional<int> character = std::nullopt, bool no_prefix = false);
  void ShowNote(const std::string& note, bool in_diary = false, std::optional<std::string> sound = std::nullopt,
                bool no_black = false, bool no_bbt = false);
  void HideNote(int hide_anm = 1, std::optional<std::string> sound = std::nullopt, bool no_cursor = false);
  std::string GetCurrentNote();
  void TutorialShow(const std::string& event, bool input = true, double pos_x = 512, double pos_y = 384,
                    const engine::Json& arrows = engine::Json());
  // Full-screen videos and cut-scenes (game/levels/common/videos.cpp).
  void PlayFullscreenVideo(const std::string& vidname, std::function<void()> trg = {},
                           std::optional<std::string> mus = std::nullopt, std::optional<std::string> voc = std::nullopt,
                           int skipmus = 1, double skiptime = 3.5, bool no_stripes = false, bool no_mus_after = false,
                           bool dont_stop_mus = false);
  void PlayCutScene(const std::string& name, const std::string& vidname, std::vector<double> timers = {},
                    std::function<void()> trg = {}, std::optional<std::string> mus = std::nullopt,
                    std::optional<std::string> voc = std::nullopt, int skipmus = 1);

  // aliases: hints

  Runtime* rt;

 private:
  double kx() const { return screen.x / 1024.0; }
  double ky() const { return screen.y / 768.0; }
};

struct Prg {
  std::string current;  // "std", "ext" or "secret"
};

// The level's tables, filled by a chapter's start (empty in the menu level).
struct Game {
  std::vector<std::string> room_names;
  std::vector<std::string> progress_names;
  engine::Json relations = engine::Json::object();
  // End points of subroom zooms by subroom name; overrides the caller's (empty: none given).
  std::map<std::string, engine::Point> zz_end_pos;
  // tables: hint records and the hint search's tables
  // The hint record of every event the hint system can point at, by event name.
  std::map<std::string, HintRecord, std::less<>> hint;
  // Uses whose item does not come from get_<name part>: available once the prerequisite is done.
  std::vector<HintRow> progress_multyuse;
  // Uses whose item is put together from numbered parts.
  std::vector<MultiObjectRow> progress_multyobj;
  // Events held back until the prerequisite is done; chapter code may rewrite rows in play.
  std::vector<HintRow> progress_blockeduse;
  // Parallel actions {event, condition}, consulted last; absent in chapters without any.
  std::optional<std::vector<HintRow>> progress_exeptions;
  // The chapter's map rooms by name.
  std::map<std::string, MapRoomRecord, std::less<>> map_rooms;
  // Pair lists of hidden-object scenes by the scene's name part ("decorationshop" for
  // ho_decorationshop): set while pair hints apply, erased when they no longer do.
  std::map<std::string, std::vector<HintPair>, std::less<>> double_hint;

  // tables: composite items and item use
};

struct Context {
  explicit Context(Runtime& rt) : cmn(rt) {}
  Cmn cmn;
  Prg prg;
  std::optional<Game> game;  // made by the game services' set-up
  // The game layer's implementations of the core's interfaces, registered as its modules load.
  GameServiceLinks links;
  // Walk positions of the event-queue walks under way, innermost last.
  std::vector<std::size_t*> walks;
};

}  // namespace game
