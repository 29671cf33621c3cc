#pragma once
// The hubs every module reaches: `cmn` (shared flags, tables, the core's aliases and the game
// services' components), `prg` (the progress type in play) and `game` (the level's tables).
// All three are rebuilt by every start.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/name_hash.hpp"
#include "engine/value.hpp"
#include "game/core/game_services.hpp"
#include "game/core/hint_record.hpp"

namespace engine {
class Module;
}

namespace game {

class Runtime;
struct RoomBinding;
class Sound;
class ProgressFlags;
class InputLock;
class Texts;
class DialogButtons;
class Videos;
class SubroomScroll;
class HintEffects;
class HintSearch;
class HintButton;
class Achievements;
class MiniGameFrame;
class DialogWindows;
class ButtonHandlers;
class HiddenObjects;
class Gates;
class CustomGameMode;
class Collectables;
class TutorialChain;
class BackButton;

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
  std::unordered_map<std::string, std::vector<SubscriberRef>, engine::NameHash, std::equal_to<>> subscribers;
  // While a walk runs, entries it has taken are empty slots; the outermost walk compacts them.
  std::vector<SubscriberRef> event_queue;
  std::string current_zz;  // the open subroom, empty when none
  bool is_inmenunow = false;
  // The room binding of the steps running now (room_binding.hpp), and the room of the last room
  // switch of this start (empty before the first).
  std::shared_ptr<RoomBinding> room_binding;
  std::string room_entered;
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
  // Aliases the core in game/core/ still calls, both through the game-services interface: the
  // sound service's PlayAudio and the input lock.
  void PlayAudio(const std::string& type, const std::string& sound, int need_loop = 0, bool dont_stop_mus = false,
                 std::optional<double> mus_time = std::nullopt);
  // dialog windows
  void DialogWindowShow(const std::string& name, std::optional<std::string> param = std::nullopt,
                        bool from_cursor = false);
  // the mini-game frame and the timed scenes (defined beside their components)
  bool MiniGameShow(std::optional<std::string> name = std::nullopt);
  bool MiniGameHide(std::optional<std::string> name = std::nullopt);
  void StartTimePassing(const std::string& scene);
  void EndTimePassing(const std::string& scene);
  // level switch
  void LevelSwitch(const std::string& level, engine::Json param = engine::Json());
  static std::optional<std::string> GetObjectPrefix(std::string_view name);
  static std::optional<std::string> GetObjectName(std::string_view name);

  // The input lock's options (game_services.hpp).
  using LockOptions = game::LockOptions;
  void Lock(int state, LockOptions options);
  void Lock(int state) { Lock(state, LockOptions()); }
  // The geometry functions (game/services/geometry.hpp).
  static const struct Geometry math;

  // --- the game services' components (game/services/) ---
  // Set by `common_impl`; include the component's header to call it, e.g.
  // `cmn.sound().PlayAudio("snd", path)`. Each accessor throws std::logic_error unless the
  // `common_impl` that set them (`services_owner`) is the one in the module lookup.
  struct Services {
    Sound* sound = nullptr;
    ProgressFlags* flags = nullptr;
    InputLock* input_lock = nullptr;
    Texts* texts = nullptr;
    DialogButtons* dialog_buttons = nullptr;
    Videos* videos = nullptr;
    SubroomScroll* scroll = nullptr;
    HintEffects* hint_effects = nullptr;
    HintSearch* hint_search = nullptr;
    HintButton* hint_button = nullptr;
    Achievements* achievements = nullptr;
    MiniGameFrame* minigame = nullptr;
    DialogWindows* dialog_windows = nullptr;
    ButtonHandlers* buttons = nullptr;
    HiddenObjects* hidden_objects = nullptr;
    Gates* gates = nullptr;
    CustomGameMode* custom_gamemode = nullptr;
    Collectables* collectables = nullptr;
    TutorialChain* tutorial_chain = nullptr;
    BackButton* back_button = nullptr;
  };
  Services services;
  const engine::Module* services_owner = nullptr;
  Sound& sound() const { return Need(services.sound); }
  ProgressFlags& flags() const { return Need(services.flags); }
  InputLock& input_lock() const { return Need(services.input_lock); }
  Texts& texts() const { return Need(services.texts); }
  DialogButtons& dialog_buttons() const { return Need(services.dialog_buttons); }
  Videos& videos() const { return Need(services.videos); }
  SubroomScroll& scroll() const { return Need(services.scroll); }
  HintEffects& hint_effects() const { return Need(services.hint_effects); }
  HintSearch& hint_search() const { return Need(services.hint_search); }
  HintButton& hint_button() const { return Need(services.hint_button); }
  // The achievements; their run-time record is `stopwatch` (the intervals between finds).
  Achievements& achiev() const { return Need(services.achievements); }
  MiniGameFrame& minigame() const { return Need(services.minigame); }
  DialogWindows& dialog_windows() const { return Need(services.dialog_windows); }
  ButtonHandlers& buttons() const { return Need(services.buttons); }
  // Hidden-object scenes and gates: `cmn.ho().HoTaskFind(...)`, `cmn.gates().GotoRoomMUp(...)`.
  HiddenObjects& ho() const { return Need(services.hidden_objects); }
  Gates& gates() const { return Need(services.gates); }
  CustomGameMode& custom_gamemode() const { return Need(services.custom_gamemode); }
  Collectables& collectables() const { return Need(services.collectables); }
  TutorialChain& tutorial_chain() const { return Need(services.tutorial_chain); }
  BackButton& back_button() const { return Need(services.back_button); }

  Runtime* rt;

 private:
  template <class T> T& Need(T* component) const {
    if (!component || !ServicesLoaded()) throw std::logic_error("the game services 'common_impl' are not loaded");
    return *component;
  }
  bool ServicesLoaded() const;
  double kx() const { return screen.x / 1024.0; }
  double ky() const { return screen.y / 768.0; }
};

struct Prg {
  std::string current;  // "std", "ext" or "secret"
};

// The level's tables, filled by a chapter's start (empty in the menu level).
struct Game {
  // False while a chapter start runs, true once it has ended; the help buttons' ready sound
  // plays only while it is true (the menu level never sets it).
  bool play_hint_aud = false;
  std::vector<std::string> room_names;
  std::vector<std::string> progress_names;
  engine::Json relations = engine::Json::object();
  // End points of subroom zooms by subroom name; overrides the caller's (empty: none given).
  std::map<std::string, engine::Point> zz_end_pos;
  // tables: hint records and the hint search's tables
  // The hint record of every event the hint system can point at, by event name (hashed: the
  // hint search looks up every event of the chapter at each press).
  std::unordered_map<std::string, HintRecord, engine::NameHash, std::equal_to<>> hint;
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
  // The achievement ids the achievements room shows, set up by its Init.
  std::vector<std::string> rm_achievements_array;
  // Objects of the character dialogs that hand items over; absent in chapters without any.
  std::optional<std::vector<std::string>> dlg_witems_names;

  // tables: composite items and item use

  // The extras room's choices: screensaver (1 or 2), wallpaper, concept art (1 to 11) and
  // soundtrack (1 to 5); 1 when the extras room is set up.
  int screen_scr = 1;
  int wallp_scr = 1;
  int cart_scr = 1;
  int num_track = 1;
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
