/*
 * Forms the core other modules call into: it starts the game, keeps the cursor and cheat-key
 * tables, runs progress events and receives engine messages. Start passes the expansion check,
 * subscribes to the bus on a plain start, lets Init build a new context and load the shared
 * modules, then hands control to a level's Start. A progress event puts its subscribers into one
 * shared queue, and a walk for a place runs the entries that fit it. Messages are handled here
 * first and in many cases passed on to the game services through CallImpl.
 */
#include "game/core/common.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/keys.hpp"
#include "engine/services.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/core/dialogs/play_dialogs.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

// The size is part of the type: an entry added without raising 13 does not compile, and one taken
// out leaves an empty entry at the end.
const std::array<CursorEntry, 13> kStandardCursors{{
    {"CURSOR_NULL", "", 0},
    {"CURSOR_DEFAULT", "assets/cursors/cursor", 2},
    {"CURSOR_LOUPE", "assets/cursors/cursor_loupe", 10},
    {"CURSOR_GET", "assets/cursors/cursor_get", 4},
    {"CURSOR_HAND", "assets/cursors/cursor_hand", 4},
    {"CURSOR_USE", "assets/cursors/cursor_use", 4},
    {"CURSOR_DOWN", "assets/cursors/cursor_down", 10},
    {"CURSOR_UP", "assets/cursors/cursor_up", 14},
    {"CURSOR_LEFT", "assets/cursors/cursor_left", 10},
    {"CURSOR_RIGHT", "assets/cursors/cursor_right", 10},
    {"CURSOR_FINGER", "assets/cursors/cursor_finger", 10},
    {"CURSOR_QUESTION", "assets/cursors/cursor_question", 10},
    {"CURSOR_DLG", "assets/cursors/cursor_dlg", 10},
}};

namespace {
constexpr const char* kRoomPath = "assets/shared/mod_room";
constexpr const char* kSubroomPath = "assets/shared/mod_subroom";
constexpr const char* kInterfacePath = "assets/shared/interface/mod_interface";
constexpr const char* kCommonImplPath = "assets/levels/common/mod_common_impl";
constexpr const char* kCheaterPath = "assets/shared/cheater/mod_cheater";
constexpr const char* kLoadingPicture = "spr_common_loading";
// What the screen-mode message reaches: the main menu's room, the screen-mode notice, and the
// widgets that place themselves for the screen (each when loaded).
constexpr const char* kMenuRoom = "rm_menu";
constexpr const char* kScreenNotice = "togglescreen";

}  // namespace

// Gives a reference, so callers need no null check; a call made before the core module is loaded
// ends in an exception.
Common& Common::Of(Runtime& rt) {
  auto* c = rt.common_module.get(rt.engine.modules());
  if (!c) throw std::logic_error("the core module 'common' is not loaded");
  return *c;
}

Common& RuntimeAccess::common() { return Common::Of(rt_); }

// Changes the place of an existing hint record and does not create one. The answer is false when
// there is no context, no game state or no record for the event.
bool RuntimeAccess::HintTo(const std::string& event, const std::string& place) {
  if (rt_.ctx && rt_.ctx->game) {
    if (auto it = rt_.ctx->game->hint.find(event); it != rt_.ctx->game->hint.end()) {
      it->second.use_place = place;
      return true;
    }
  }
  eng().log().debug("hint: no hint record of " + event + " to point at " + place);
  return false;
}

Common::~Common() = default;

// Registers the operations other modules call by name. Where arguments may be missing or of the
// wrong kind, a lambda sorts them out before the typed method is called.
Common::Common(Runtime& rt) : GameModule(module_name::kCommon, rt) {
  ExposeDialogs();
  AddDialogTables();
  expose("Start", [this](const engine::Args& a) {
    Start(args::TextIfGiven(a, 0), a.size() > 1 ? a[1] : engine::Json());
    return engine::Json();
  });
  // A missing or non-text argument answers null, the same as a name without an underscore.
  expose("GetObjectName", [](const engine::Args& a) {
    auto r = a.empty() || !a[0].is_string() ? std::nullopt : GetObjectName(a[0].get<std::string>());
    return r ? engine::Json(*r) : engine::Json();
  });
  expose("GetObjectPrefix", [](const engine::Args& a) {
    auto r = a.empty() || !a[0].is_string() ? std::nullopt : GetObjectPrefix(a[0].get<std::string>());
    return r ? engine::Json(*r) : engine::Json();
  });
  // Takes two forms: a single text, or an integer level followed by a text. A level such as 2.0 is
  // not an integer and logs nothing, and neither does a level without a text.
  expose("LogTrace", [this](const engine::Args& a) {
    if (a.size() == 1 && a[0].is_string()) LogTrace(a[0].get<std::string>());
    else if (auto level = a.empty() || !a[0].is_number_integer() ? std::nullopt : engine::to_int(a[0]))
      LogTrace(*level, args::TextIfGiven(a, 1));
    return engine::Json();
  });
  expose("CursorLoad", &Common::CursorLoad);
  expose("ProjectSet", &Common::ProjectSet);
  // The event id is required; the place may be left out, and CallEventHandler then takes the
  // current room.
  expose("CallEventHandler", [this](const engine::Args& a) {
    CallEventHandler(args::Text(a, 0, "CallEventHandler: the event id"), args::TextIfGiven(a, 1));
    return engine::Json();
  });
  expose("AddSubscribersToQueue", &Common::AddSubscribersToQueue);
  expose("CallRoomEventHandlers", &Common::CallRoomEventHandlers);
  expose("LevelSwitch", &Common::LevelSwitch);
  expose("ApplicationClose", &Common::ApplicationClose);
  expose("SetMultiTouch", &Common::SetMultiTouch);
  ExposeRooms();
  ExposeMenu();
}

// --- start ------------------------------------------------------------------------------------

void Common::Start(std::optional<std::string> point, engine::Json param) {
  auto& E = eng();
  E.strings().load_table("assets/strings");
  E.strings().load_table("assets/strings_qe");
  // While the expansion files are not there, Start ends here with just the strings loaded: no
  // context is built and no level follows.
  if (!AndroidExpansionGate()) return;
  E.dev().set_test_mode(false);
  // Just a start without a point and without a parameter subscribes. Subscribing again on a later
  // start would run the handlers twice for one message.
  if (!point && param.is_null()) {
    InitEvents();
    SubscribeEvents();
  }
  // The level's Start receives the parameter as text: a slot number in decimal.
  if (param.is_number_integer()) param = std::to_string(param.get<long long>());
  else if (param.is_number()) param = param.dump();
  // Kept for ProjectSet, which prints its banner when this is null. A slot number 3 has become "3"
  // by now; text and null arrive unchanged.
  start_param_ = param;
  // Has to come before the level is loaded, since it builds the context and brings in the shared
  // modules.
  Init();

  const std::string level = point.value_or("menu");
  engine::Module* m = E.load_module(LevelStartPath(level));
  if (!m) {
    // The menu itself is excluded from the fallback, because a menu that fails to load would
    // restart into itself without end.
    E.log().debug("the level module of '" + level + "' cannot be loaded");
    // Nothing would be on screen: go back to the main menu rather than leave the player there.
    if (level != "menu") E.request_restart("menu", "game");
    return;
  }
  m->call("Start", {param});
}

// True lets Start go on. Outside Android that is immediate; on Android "download" and "error" put
// up the loading picture and answer false, while other states, unknown ones included, pass.
bool Common::AndroidExpansionGate() {
  auto& E = eng();
  if (E.display().platform() != "android") return true;
  const std::string state = E.phone().expansion_state();
  E.log().debug("expansion files: " + state);
  auto& scene = E.scene();
  if (state == "download" || state == "error") {
    scene.attach(kLoadingPicture, engine::Scene::kLevelLayer);
    scene.set_many({{kLoadingPicture, {{"visible", true}, {"active", true}, {"input", true}, {"alpha", 1}}}});
    if (state == "download") {
      E.phone().set_multitouch(false);
      E.bus().send(engine::msg::PinchZoom, {{"on", false}});
    }
    return false;
  }
  // The picture may still be up from an earlier check that found the files missing, so "ready"
  // takes it down.
  if (state == "ready")
    scene.set_many({{kLoadingPicture, {{"visible", false}, {"active", false}, {"input", false}, {"alpha", 0}}}});
  return true;
}

// Can run more than once in a run. The assignment below destroys the earlier Context, so nothing
// may keep a reference into it across this call.
void Common::Init() {
  auto& E = eng();
  rt_.ctx = std::make_unique<Context>(rt_);
  cmn().gamemode_types = {"casual", "advanced", "hardcore"};
  // Advanced until the level's profile load brings the profile's own mode.
  saved().set_gamemode(1);

  // Loaded in this order; a module that fails to load is skipped and the others still get their
  // Init.
  for (const char* path : {kRoomPath, kSubroomPath, kInterfacePath, kCommonImplPath}) {
    if (engine::Module* m = E.load_module(path)) m->Init();
  }
  // Clears the subscribers after the modules' Init calls, so one added during those calls would be
  // lost. The level's Start runs later and can add its own.
  InitSubscribers();

  // The scene may still hold the container from an earlier Init, so it is created just when
  // absent.
  if (!E.scene().exists(Common::kTimerContainer)) E.scene().create(Common::kTimerContainer, engine::Kind::Plain, engine::Scene::kLevelLayer);
  // Entry n - 1 belongs to log level n, so these values mute level 2. Without both the cheater and
  // the editor mode there are no switches, and LogTrace stays silent.
  if (E.dev().cheater() && E.dev().editor()) log_switches_ = std::array<int, 5>{1, 0, 1, 1, 1};
  else log_switches_.reset();
  rt_.is_enabled_show_window = true;

  auto& c = cmn();
  c.platform = E.display().platform();
  c.screen = E.display().screen_size();
  // The smaller ratio wins, so the interface fits in both directions: 2048x1152 gives 2 and 1.5,
  // hence 1.5.
  c.interface_scale = std::min(c.screen.x / 1024.0, c.screen.y / 768.0);
  const engine::Point ui = E.display().interface_size();
  // snprintf cuts a longer line at the buffer's size instead of writing past it.
  char line[160];
  std::snprintf(line, sizeof line, "platform: %s, screen: %gx%g, interface: %gx%g", c.platform.c_str(), c.screen.x,
                c.screen.y, ui.x, ui.y);
  E.log().debug(line);
}

// --- names --------------------------------------------------------------------------------------

std::optional<std::string> Common::GetObjectName(std::string_view name) {
  // Cuts at the first underscore and keeps later ones: "spr_common_loading" gives
  // "common_loading". A name without one gives no value.
  const auto u = name.find('_');
  if (u == std::string_view::npos) return std::nullopt;
  return std::string(name.substr(u + 1));
}

// The part before the first underscore, "spr" for "spr_common_loading". A name that begins with an
// underscore gives an empty text, which differs from no value.
std::optional<std::string> Common::GetObjectPrefix(std::string_view name) {
  const auto u = name.find('_');
  if (u == std::string_view::npos) return std::nullopt;
  return std::string(name.substr(0, u));
}

std::optional<engine::Json> Common::GetObjParamsForSet(const std::string& name) {
  return eng().scene().get_all(name);
}

// --- log ------------------------------------------------------------------------------------------

const char* Common::LogTag(int level) {
  switch (level) {
    case LOG_UNKNOWN: return "[ cmn.UNKNOWN ]";
    case LOG_INFO: return "[ cmn.INFO ]   ";
    case LOG_MESSAGE: return "[ cmn.MESSAGE ]";
    case LOG_WARNING: return "[ cmn.WARNING ]";
    case LOG_ERROR: return "[ cmn.ERROR ]  ";
    default: return nullptr;
  }
}

// The tag is tested before the switches are indexed, because level - 1 has no range check of its
// own. A level unknown to LogTag therefore leaves early.
void Common::LogTrace(int level, std::optional<std::string> text) {
  if (!log_switches_ || !text) return;
  const char* tag = LogTag(level);
  if (!tag || (*log_switches_)[level - 1] != 1) return;
  eng().log().debug(std::string(tag) + " || " + *text);
}

// --- cursors, cheat keys, project -----------------------------------------------------------------

void Common::CursorLoad(const std::string& id, const std::string& picture, int system_cursor) {
  // Ids are numbered by the order of the calls, and the number rises even for an id seen before,
  // which then points to its newest number. Reordering the calls changes the numbers.
  rt_.cursor_ids[id] = cursor_counter_;
  eng().cursors().load(picture, system_cursor);
  ++cursor_counter_;
}

// Stores the jump under a text key, "F5" for n = 5; a second call with the same n replaces the
// first.
void Common::SetCheaterKeyF(int n, const std::string& level, std::optional<std::string> prg_elem,
                            std::optional<std::string> startroom) {
  cheat_keys_["F" + std::to_string(n)] = CheatSlot{level, std::move(prg_elem), std::move(startroom)};
}

// Null when the key has no jump. Otherwise the pointer leads into the table itself, so a later
// SetCheaterKeyF for that key changes what it shows.
const CheatSlot* Common::CheaterKey(int n) const {
  auto it = cheat_keys_.find("F" + std::to_string(n));
  return it == cheat_keys_.end() ? nullptr : &it->second;
}

void Common::ProjectSet() {
  auto& E = eng();
  project_ = ProjectRecord{E.strings().get("window_title_qe"), E.config().text("project_version")};
  if (start_param_.is_null()) {
    const std::string stars(92, '*');
    std::string edition = "COLLECTORS ";
    if (E.dev().cheater()) edition += "CHEATER ";
    E.log().debug(stars);
    E.log().debug("Project < " + project_->name + " > version: " + project_->version + " ( " + edition + ").");
    E.log().debug(stars);
  }
  CheaterReset();
}

// The old panel gets its Destroy before the module is loaded again, so it can let go of what it
// holds. Outside cheater mode nothing is loaded.
void Common::CheaterReset() {
  auto& E = eng();
  if (!E.dev().cheater()) return;
  if (engine::Module* old = E.modules().find(module_name::kCheater); old && old->has("Destroy")) old->call("Destroy");
  if (engine::Module* m = E.load_module(kCheaterPath)) m->Init();
}

// --- progress events --------------------------------------------------------------------------------

void Common::InitSubscribers() {
  // Both are emptied together: queue entries share ownership of their records, so handlers left in
  // the queue would still run after the subscriber table is cleared.
  cmn().subscribers.clear();
  cmn().event_queue.clear();
}

// Without a room the subscriber gets kInstant, which fits whatever place a walk is for. The record
// is const and shared, so queueing it copies a pointer and not the function.
void Common::AddSubscriber(const std::string& event, std::function<void()> func, std::optional<std::string> room) {
  auto rec = std::make_shared<const Subscriber>(Subscriber{std::move(room).value_or(kInstant), std::move(func)});
  cmn().subscribers[event].push_back(std::move(rec));
}

// Appends in the order of subscription. An event queued twice before a walk has its handlers run
// twice; an event without subscribers changes nothing.
void Common::AddSubscribersToQueue(const std::string& event) {
  auto& c = cmn();
  auto it = c.subscribers.find(event);
  if (it == c.subscribers.end()) return;
  c.event_queue.insert(c.event_queue.end(), it->second.begin(), it->second.end());
}

void Common::CallRoomEventHandlers(const std::string& place) { CallRoomEventHandlersUpTo(place, 0); }

// A limit of 0 means no limit. True tells that the limit stopped the walk while another fitting
// entry waits: with limit 2, three fitting entries give true after two have run, but exactly two
// give false.
bool Common::CallRoomEventHandlersUpTo(const std::string& place, std::size_t limit) {
  auto& queue = cmn().event_queue;
  auto& walks = ctx().walks;
  std::size_t pos = 0;
  // A handler may start a walk of its own on the same queue. Registering this one lets PopWalk
  // tell an inner walk from the outermost.
  walks.push_back(&pos);
  // A taken entry is left as an empty slot, so every walk under way keeps its position; the
  // outermost walk compacts the queue once when it ends (a failing handler included).
  struct PopWalk {
    std::vector<std::size_t*>& walks;
    std::vector<SubscriberRef>& queue;
    ~PopWalk() {
      walks.pop_back();
      if (walks.empty()) std::erase(queue, nullptr);
    }
  } pop{walks, queue};

  std::size_t ran = 0;
  // The size is read anew on each round, so entries that a handler appends are reached in this
  // same walk. Entries for another room stay queued until a walk for that room.
  for (; pos < queue.size(); ++pos) {
    const SubscriberRef& slot = queue[pos];
    if (!slot || (slot->room != place && slot->room != kInstant)) continue;
    if (limit && ran == limit) return true;
    // Out of the queue before it runs: a failing handler leaves nothing behind.
    SubscriberRef entry = std::move(queue[pos]);
    queue[pos] = nullptr;
    ++ran;
    // The local `entry` keeps the record alive during the call, even if the handler grows or
    // clears the queue or drops the subscribers.
    if (entry->func) entry->func();
  }
  return false;
}

// Queues the event's subscribers and walks at once, which also runs fitting entries left over from
// earlier events. Just a missing place is replaced by the current room; an empty text is used as
// given.
void Common::CallEventHandler(const std::string& event, std::optional<std::string> place,
                              std::optional<std::string> /*progress*/) {
  AddSubscribersToQueue(event);
  CallRoomEventHandlers(place ? *place : CurrentPlace());
}

// An empty text stands for no answer from the room module; entries bound to a named room then stay
// queued.
std::string Common::CurrentPlace() {
  if (auto r = eng().modules().call(module_name::kRoom, "GetCurrentRoom"); r && r->is_string()) return r->get<std::string>();
  return "";
}

// --- engine messages ----------------------------------------------------------------------------------

void Common::CallImpl(const std::string& op, const engine::Args& args) {
  if (!eng().modules().call(module_name::kCommonImpl, op, args))
    eng().log().debug("the game services offer no " + op + "; the message ends in the core");
}

void Common::InitEvents() { rt_.events_defined = true; }

void Common::SubscribeEvents() {
  // The callbacks keep the runtime and not `this`: Common::Of finds the core module that is loaded
  // when a message arrives, so they do not depend on this object's lifetime.
  Runtime* rt = &rt_;
  auto& bus = eng().bus();
  auto current = [rt]() -> Common& { return Common::Of(*rt); };
  auto sub = [&](const std::string& id, std::function<void(Common&, const engine::Json&)> fn) {
    // The id is kept so that UnsubscribeEvents can undo the subscription. These handlers answer
    // null to the sender.
    rt->core_subscriptions.push_back(bus.subscribe(id, [current, fn](const engine::Json& p) {
      fn(current(), p);
      return engine::Json();
    }, engine::Lifetime::Run));
  };
  for (const msg::Route& route : msg::kClickRoutes)
    sub(route.id, [route](Common& c, const engine::Json& p) { c.Handle_Click(route, p); });
  sub(engine::msg::CheatKey, [](Common& c, const engine::Json& p) { c.Handle_CheatKey(p); });
  sub(engine::msg::ScreenModeToggled, [](Common& c, const engine::Json& p) { c.Handle_ScreenModeToggled(p); });
  // The order matters: the state is saved first, then the core leaves the bus, and the services
  // are told last.
  sub(engine::msg::ApplicationClose, [](Common& c, const engine::Json&) {
    c.ApplicationClose();
    c.UnsubscribeEvents();
    c.CallImpl("Application_Closing");
  });
  sub(engine::msg::GotoMainMenu, [](Common& c, const engine::Json&) {
    c.eng().log().debug("Handle_GotoMainMenu");
    c.CallImpl("GotoMainMenu");
  });
  sub(engine::msg::Unpause, [](Common& c, const engine::Json&) {
    c.eng().log().debug("Handle_Application_Unpaused");
    c.CallImpl("Application_Unpaused");
  });
  sub(engine::msg::ScriptError, [](Common& c, const engine::Json& p) { c.Handle_Script_Error(p); });
  // Subscribed without `sub`, because here the sender needs the handler's answer and `sub` would
  // return null.
  rt->core_subscriptions.push_back(bus.subscribe(engine::msg::ProgressNotSaved, [current](const engine::Json&) {
    return engine::Json(current().TellProgressNotSaved());
  }, engine::Lifetime::Run));
  // The flag lives in the runtime, so a second call does not subscribe the back button again and
  // pass one press on twice.
  if (eng().display().platform() == "android" && !rt_.android_back_subscribed) {
    sub(engine::msg::AndroidBack, [](Common& c, const engine::Json&) { c.CallImpl("AndroidBackPressed"); });
    rt_.android_back_subscribed = true;
  }
}

// Works in three steps: what the core does itself, the services' hook named by the route, then
// what has to follow the hook. For the subroom frame this means closing the subroom, calling the
// hook and clearing the name shown by the cheat panel's interface.
void Common::Handle_Click(const msg::Route& route, const engine::Json& payload) {
  const std::string_view id = route.id;
  // What the core does before the game services' hook. The interface is looked up only for
  // the clicks that use it: the cast to its calls costs more than the rest of a click here.
  if (id == msg::Event_FrameSubroom_Click) {
    CloseSubRoom();
  } else if (id == msg::Event_ButtonLock_Click) {
    // Auto-hide reads as on without an inventory bar, so the first click turns it off.
    if (auto* ui = module<InterfaceCalls>(module_name::kInterface)) ui->InventoryAutoHideSet(!ui->InventoryAutoHideGet());
  }

  engine::Args args;
  const std::string_view field = route.payload;
  // A route without a payload field calls its hook with no arguments. A route that names one
  // passes exactly one, which is null when the message lacks that field.
  if (!field.empty()) {
    const auto it = payload.is_object() ? payload.find(field) : payload.end();
    args.push_back(payload.is_object() && it != payload.end() ? *it : engine::Json());
  }
  CallImpl(route.handler, args);

  // And after it (the hook may have loaded the interface again).
  if (id == msg::Event_ButtonGuide_Click) {
    if (auto* ui = module<InterfaceCalls>(module_name::kInterface)) ui->StrategyGuideShow();
  } else if (id == msg::Event_ButtonMenu_Click) {
    DialogWindowShow("options", "game", true);
  } else if (id == msg::Event_FrameSubroom_Click) {
    eng().modules().call(module_name::kInterface, "CheaterUpdateSubroom", {std::string()});
  }
}

void Common::Handle_ScreenModeToggled(const engine::Json& payload) {
  auto& E = eng();
  auto& modules = E.modules();
  const auto size = E.display().app_size();
  LogTrace("application width: " + std::to_string(static_cast<int>(size.x)) + ", size: " +
           std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
  const bool in_menu = cmn().is_inmenunow;
  // Done before the flags are looked at, so the menu's buttons are placed even when the message is
  // then ignored.
  if (in_menu) modules.call(kMenuRoom, "ButtonSetPos");

  // Each field says whether that mode could be toggled; anything but a record of two flags is
  // not an answer the handler can act on.
  auto flag = [&](const char* key) -> std::optional<bool> {
    const auto it = payload.is_object() ? payload.find(key) : payload.end();
    if (!payload.is_object() || it == payload.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
  };
  // Both flags are needed. {fullscreen: true} alone is ignored, true with false goes on to refresh
  // the widgets, and two false values lead to the notice.
  const auto full = flag("fullscreen"), wide = flag("widescreen");
  if (!full || !wide) {
    // dump recurses once per level, so a record nested too deeply is named in the log instead of
    // written out.
    E.log().debug("Handle_ScreenModeToggled: " + (engine::within_depth(payload) ? payload.dump() : std::string("a deep record")) +
                  " is not {fullscreen, widescreen} flags; ignored");
    return;
  }

  // Both refused: nothing changed on screen, so only the notice may follow.
  if (!*full && !*wide) {
    if (!rt_.is_enabled_show_window) return;
    // The options dialog raises is_changed_widescreen while it asks for wide screen.
    const bool wide_asked = options_dialogs().is_changed_widescreen;
    DialogWindowShow(kScreenNotice, wide_asked ? "wide" : "full", false);
    return;
  }

  options_dialogs().CheckSet({"fullscreen", "widescreen"});
  // A mode change the engine made ends the pending frame-rate check.
  if (rt_.is_enabled_show_window) FpsCheck(true);
  if (!in_menu) modules.call("int_global_task", "CheckScreen");
  modules.call("int_achiev", "CheckScreen");
  modules.call("int_bonus", "CheckScreen");
  if (!in_menu) modules.call("int_map_impl", "SetButtonsScreen");
}

// The list is cleared as well, so a second call finds nothing to undo.
void Common::UnsubscribeEvents() {
  for (engine::SubscriptionId s : rt_.core_subscriptions) eng().bus().unsubscribe(s);
  rt_.core_subscriptions.clear();
}

// In the menu nothing is stored, which leaves the timers and the auto-hide setting saved earlier
// as they are.
void Common::ApplicationClose() {
  if (cmn().is_inmenunow) return;
  SaveInterfaceTimers();
  SaveInventoryAutoHide();
}

void Common::Handle_CheatKey(const engine::Json& payload) {
  // Static because `value` below is a reference and may point at it for the rest of the call.
  static const engine::Json kNoCode = 0;
  const auto field = payload.is_object() ? payload.find("code") : payload.end();
  // The message may be the bare code or a record with "code". A record without that field reads as
  // code 0, which is in range and goes on to the services.
  const engine::Json& value = !payload.is_object() ? payload : field == payload.end() ? kNoCode : *field;
  // Virtual-key codes, as the key command takes them.
  const auto checked = engine::key_code(value);
  if (!checked) {
    eng().log().debug("Handle_CheatKey: " + (value.is_number() ? value.dump() : std::string("a ") + value.type_name()) +
                      " is not a key code 0..255; ignored");
    return;
  }
  const int code = *checked;
  // The function keys start at code 112, so F1 gives 1 and F5 (116) gives 5. Code 65 gives -46 and
  // makes no jump.
  const int n = code - 111;
  if (n >= 1 && n <= 12) {
    // The chapter jumps reset a chapter's progress: a developer tool only.
    if (const CheatSlot* slot = CheaterKey(n); slot && !eng().dev().cheater())
      eng().log().debug("Handle_CheatKey: F" + std::to_string(n) + " jumps only in cheater mode; ignored");
    else if (slot)
      LevelSwitch(slot->level, n);
  }
  // Runs for function keys too, whether or not a jump was made, so the services see the press
  // after LevelSwitch has been called.
  CallImpl("CheaterKeyPress", {code});
}

void Common::Handle_Script_Error(const engine::Json& fields) {
  auto& c = cmn();
  // Guards against re-entry: an error raised while this one is being written returns here instead
  // of calling the handler again without end.
  if (c.bError && *c.bError == 1) return;
  c.bError = 1;
  eng().log().debug("Handle_Script_Error sError = " + TableToString(fields));
  c.bError = 0;
}

// The cut mark's text mentions the number, so the cap and the text have to change together.
static_assert(Common::kDumpDepth == 256, "kDumpCut names the cap");

// Appends into one text and walks with its own stack, so the cost follows the length of the
// text and deep records cannot exhaust the call stack. Records nested deeper than the cap are
// not expanded: one line marks the cut.
std::string Common::TableToString(const engine::Json& rec, int depth, std::string_view sep, std::string_view indent) {
  // With a line break as separator, {"a": 1, "b": {"c": "x"}} gives an empty first line, then a =
  // 1, b = table and, indented once, c = 'x'. A list uses positions from 1 as keys, so [5, null]
  // gives 1 = 5 and 2 = nil. A plain value gives an empty text.
  if (!rec.is_object() && !rec.is_array()) return "";
  std::string prefix;
  for (int i = 0; i < depth; ++i) prefix += indent;
  std::string out = depth == 0 ? std::string(sep) : std::string();
  struct Frame {
    const engine::Json* rec;
    engine::Json::const_iterator it;
    std::size_t index;  // 1-based position, the key of an array entry
  };
  // The frames point into `rec` and its children, so the record must not change during the walk.
  std::vector<Frame> stack{{&rec, rec.cbegin(), 1}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.it == f.rec->cend()) {
      stack.pop_back();
      // The outermost record added no indent of its own; shortening the prefix for it too would go
      // below zero at depth 0.
      if (!stack.empty()) prefix.resize(prefix.size() - indent.size());
      continue;
    }
    const engine::Json& v = *f.it;
    out += prefix;
    if (f.rec->is_object()) out += f.it.key();
    else out += std::to_string(f.index);
    out += " = ";
    if (v.is_string()) {
      out += '\'';
      out += v.get_ref<const std::string&>();
      out += '\'';
    } else if (v.is_object() || v.is_array()) {
      out += "table";
    } else if (v.is_null()) {
      out += "nil";
    } else {
      out += v.dump();
    }
    out += sep;
    // Advanced before a child is pushed, because push_back may move the frames and leave `f`
    // dangling. When the child is done, the parent already stands on its next entry.
    ++f.it;
    ++f.index;
    // The stack's size is the number of open levels. With 256 open, a further nested record still
    // gets its "table" line, then the cut mark one indent deeper in place of its contents.
    if ((v.is_object() || v.is_array()) && stack.size() >= kDumpDepth) {
      out += prefix;
      out += indent;
      out += kDumpCut;
      out += sep;
    } else if (v.is_object() || v.is_array()) {
      prefix += indent;
      stack.push_back({&v, v.cbegin(), 1});  // `f` is not used past this point
    }
  }
  return out;
}

// --- hub aliases ------------------------------------------------------------------------------------

void Cmn::AddSubscriber(const std::string& event, std::function<void()> func, std::optional<std::string> room) {
  // Goes through Common::Of, as the three forwards below do, so it throws when the core module is
  // not loaded.
  Common::Of(*rt).AddSubscriber(event, std::move(func), std::move(room));
}
void Cmn::CallEventHandler(const std::string& event, std::optional<std::string> place, std::optional<std::string> progress) {
  Common::Of(*rt).CallEventHandler(event, std::move(place), std::move(progress));
}
void Cmn::AddSubscribersToQueue(const std::string& event) { Common::Of(*rt).AddSubscribersToQueue(event); }
void Cmn::ExecuteQueue(const std::string& place) { Common::Of(*rt).CallRoomEventHandlers(place); }

// Pushes a point of the 1024x768 layout away from the centre on a wider screen. At 1280x768 the
// factor across is 1.25 on the right half and 0.75 on the left, so x = 800 becomes 1000 and x =
// 100 becomes 75; y stays. A 1024x768 screen changes nothing.
engine::Point Cmn::CorrectCoordsTutorial(engine::Point p) const {
  const double kx = screen.x / 1024.0, ky = screen.y / 768.0;
  const double fx = p.x < 512 ? 2 - kx : kx;
  const double fy = p.y < 384 ? 2 - ky : ky;
  return {p.x * fx, p.y * fy};
}

// Takes the screen's stretch out of each axis and puts the common interface scale in, so a picture
// keeps its proportions. At 1280x768 the interface scale is 1: scale_x 1 becomes 0.8 and scale_y
// stays 1. Needs the screen size and scale that Init sets; missing or non-numeric fields are left
// alone.
void Cmn::CorrectInterfaceScale(engine::Json& rec) const {
  if (!rec.is_object()) return;
  const double kx = screen.x / 1024.0, ky = screen.y / 768.0;
  if (rec.contains("scale_x") && rec["scale_x"].is_number())
    rec["scale_x"] = rec["scale_x"].get<double>() / kx * interface_scale;
  if (rec.contains("scale_y") && rec["scale_y"].is_number())
    rec["scale_y"] = rec["scale_y"].get<double>() / ky * interface_scale;
}

std::string Cmn::TableString(const engine::Json& rec, std::string_view prefix) const {
  std::string out;
  // For {"a": "x", "b": [1, 2]} and the prefix "- " the result is two lines, "- a=>x" and "-
  // b=>[1,2]", each after a line break. Texts go in without quotes. The record itself counts as
  // one level, hence the cap less one for its values.
  if (!rec.is_object()) return out;
  // A value is written whole, which recurses once per level: a deeper one is cut.
  for (const auto& [k, v] : rec.items())
    out += "\n" + std::string(prefix) + k + "=>" +
           (v.is_string() ? v.get<std::string>()
            : engine::within_depth(v, Common::kDumpDepth - 1) ? v.dump()
                                                              : std::string(Common::kDumpCut));
  return out;
}

// Writes straight to the engine's log, so the level switches of Common::LogTrace do not mute it.
// At clock time 12.3456 the parts "a" and "b" give "[12.346] a b".
void Cmn::LogTrace(const std::vector<std::string>& parts) const {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%.3f]", rt->engine.clock().now());
  std::string line = stamp;
  for (const auto& p : parts) line += " " + p;
  rt->engine.log().debug(line);
}

}  // namespace game
