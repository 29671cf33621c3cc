// Room switching and subrooms: the game's bookkeeping around the modules `room` and `subroom`.
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/input.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/room_binding.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {

// Used when neither the caller nor zz_end_pos gives an end point.
constexpr engine::Point kDefaultSubroomEnd{512, 350};
constexpr double kSubroomTapBlock = 0.5;

engine::Json point_json(engine::Point p) { return {{"x", p.x}, {"y", p.y}}; }

// Whether `object` is `top` or lies in its subtree.
bool within(const engine::Scene& scene, const std::string& object, const std::string& top) {
  // The walk starts at the object itself, so an object lies within itself. It ends at the first
  // empty parent name, and an empty `object` gives false.
  for (std::string at = object; !at.empty(); at = scene.parent_of(at))
    if (at == top) return true;
  return false;
}

// Absent (null or missing), {x, y} or [x, y].
std::optional<engine::Point> point(const engine::Args& a, std::size_t i) {
  // A missing argument and an explicit null both give none, but a wrong shape throws instead of
  // falling back to a default. [512, 350] is accepted, while [512] and {"x": 512} throw.
  if (i >= a.size() || a[i].is_null()) return std::nullopt;
  const engine::Json& j = a[i];
  if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
    return engine::Point{j["x"].get<double>(), j["y"].get<double>()};
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) return engine::Point{j[0].get<double>(), j[1].get<double>()};
  throw std::invalid_argument("a point is {x, y} or [x, y], not " + j.dump());
}

engine::Json opt_json(const std::optional<std::string>& s) { return s ? engine::Json(*s) : engine::Json(); }

}  // namespace

// --- rooms ----------------------------------------------------------------------------------

void Common::ExposeRooms() {
  expose("GotoRoom", [this](const engine::Args& a) {
    std::optional<int> fade;
    // A number that to_int cannot convert is refused here. A second argument that is not a number
    // leaves the fade unset.
    if (a.size() > 1 && a[1].is_number() && !(fade = engine::to_int(a[1])))
      throw std::invalid_argument("GotoRoom: the fade " + a[1].dump() + " is out of range");
    GotoRoom(args::Text(a, 0, "GotoRoom: the room"), fade, args::Flag(a, 2, false, "GotoRoom: dontsave"));
    return engine::Json();
  });
  expose("GetCurrentRoom", [this](const engine::Args&) { return opt_json(GetCurrentRoom()); });
  expose("GetPrevRoom", [this](const engine::Args&) { return opt_json(GetPrevRoom()); });
  expose("SetPreviousRoom", [this](const engine::Args& a) {
    SetPreviousRoom(args::Text(a, 0, "SetPreviousRoom: the room"));
    return engine::Json();
  });
  expose("GotoStartRoom", [this](const engine::Args& a) {
    GotoStartRoom(args::Text(a, 0, "GotoStartRoom: the start room"));
    return engine::Json();
  });
  expose("ApplyObj", [this](const engine::Args& a) {
    return engine::Json(ApplyObj(args::Text(a, 0, "ApplyObj: the dragged object"),
                                 args::Text(a, 1, "ApplyObj: the target")));
  });
  expose("GotoSubRoom", [this](const engine::Args& a) {
    GotoSubRoom(args::Text(a, 0, "GotoSubRoom: the subroom"), point(a, 1), point(a, 2), args::Flag(a, 3, false, "GotoSubRoom: free"));
    return engine::Json();
  });
  expose("CloseSubRoom", [this](const engine::Args&) {
    CloseSubRoom();
    return engine::Json();
  });
  expose("GetCurrentSubRoom", [this](const engine::Args&) { return opt_json(GetCurrentSubRoom()); });
  expose("IsInSubRoom", [this](const engine::Args&) { return engine::Json(IsInSubRoom()); });
  // Answers null whatever was open before; no earlier subroom is looked up.
  expose("GetPrevSubRoom", [](const engine::Args&) { return engine::Json(); });
}

// Entry has two halves, BeginRoomEntry and ShowEnteredRoom, with the waiting handlers between
// them. GotoStartRoomInStages runs the same halves as separate start steps, so a change to the
// order here has to be made there too.
void Common::GotoRoom(const std::string& room, std::optional<int> fade, bool dontsave) {
  bool walk = false;
  if (!BeginRoomEntry(room, dontsave, walk)) return;
  // Handlers waiting for the room run now, while the old room is still on screen.
  if (walk) CallRoomEventHandlers(room);
  ShowEnteredRoom(room, fade, dontsave);
}

// Checks the room and records the entry without showing anything. An unknown or empty room gives
// false and changes nothing, while a missing room module throws. `walk` is assigned just when the
// room is accepted, so callers set it to false beforehand.
bool Common::BeginRoomEntry(const std::string& room, bool dontsave, bool& walk) {
  auto& E = eng();
  auto* rooms = module<Room>(module_name::kRoom);
  if (!rooms) throw std::logic_error("GotoRoom: the module 'room' is not loaded");
  if (room.empty() || !E.scene().exists(room)) {
    E.log().warning("GotoRoom refused: there is no scene '" + room + "'");
    return false;
  }
  // An entry made in the menu or with dontsave leaves the previous, current and saved rooms as
  // they were, and skips the waiting handlers.
  walk = !cmn().is_inmenunow && !dontsave;
  if (walk) {
    // The room module has not switched yet, so GetCurrent still names the room being left. Reading
    // it after Switch would lose that name.
    previousroom_ = rooms->GetCurrent();
    currentroom_ = room;
    RecordSavedRoom(room);
  }
  return true;
}

// Tells the interface, the port and the game services about the room before the room module
// switches to it. An unset fade reaches the services as null, which keeps it apart from an
// explicit 0.
void Common::ShowEnteredRoom(const std::string& room, std::optional<int> fade, bool dontsave) {
  auto& E = eng();
  E.modules().call(module_name::kInterface, "CheaterUpdateRoom", {room});

  // Touch-screen fixes, on every platform.
  E.modules().call(module_name::kPort, "GrmLightOn", {room});
  E.modules().call(module_name::kPort, "VideoResizeInRoom", {room});
  E.bus().send(engine::msg::HoZoomReset);
  E.modules().call(module_name::kPort, "Scale", {1, room});
  CloseTapPopup();

  // The switch below records the player's room as every switch does; it is recorded here first
  // as well, because the hook's end of a dialog left behind must already find him gone.
  RoomSwitched(runtime(), room);
  if (GameServices* gs = services()) gs->GotoRoom(room, fade ? engine::Json(*fade) : engine::Json(), dontsave);
  if (auto* rooms = module<Room>(module_name::kRoom)) rooms->Switch(room);
  else throw std::logic_error("GotoRoom: the module 'room' is not loaded");
}

void Common::RecordSavedRoom(const std::string& room) {
  SavedState s = saved();
  // A switch out of secret play into a story room is the player's: his type records it.
  const Room* rooms = module<Room>(module_name::kRoom);
  // The progress type decides which record gets the room. saved_progress is dereferenced just when
  // LeavesSecretPlay holds, so that answer must imply a saved type.
  const std::string type = rooms && rooms->LeavesSecretPlay(room) ? *rooms->saved_progress() : s.currentprogress();
  if (!s.progress(type)) {
    eng().log().debug("GotoRoom: the saved state holds no progress record '" + type + "'; " + room +
                      " is not saved as its room");
    return;
  }
  s.set_currentroom(type, room);
}

// The saved room wins over `start_room` if the current progress record exists, its room is not
// empty and that room is still a scene. Failing one of these, the caller's room is returned, and
// it is checked later in BeginRoomEntry.
std::string Common::StartRoomOf(const std::string& start_room) {
  SavedState s = saved();
  const std::string type = s.currentprogress();
  std::string room = start_room;
  if (!s.progress(type)) {
    eng().log().debug("GotoStartRoom: the saved state holds no progress record '" + type + "'; entering " +
                      start_room);
  } else if (auto stored = s.currentroom(type); stored && !stored->empty()) {
    if (eng().scene().exists(*stored)) room = *stored;
    else eng().log().debug("GotoStartRoom: the saved room '" + *stored + "' is not a scene; entering " + start_room);
  }
  return room;
}

// The fade is an explicit 0, not an unset one, so the services receive 0 instead of null.
void Common::GotoStartRoom(const std::string& start_room) { GotoRoom(StartRoomOf(start_room), 0); }

// Does the work of GotoStartRoom in steps handed to continue_start. The room is resolved and
// recorded at once; the handlers and the showing come in later steps. `then` follows the showing,
// or runs immediately when the entry is refused, so a refused room does not hold up the caller.
void Common::GotoStartRoomInStages(const std::string& start_room, std::function<void()> then) {
  auto& E = eng();
  const std::string room = StartRoomOf(start_room);
  bool walk = false;
  if (!BeginRoomEntry(room, false, walk)) {
    then();
    return;
  }
  // Set when a handler throws: the entry ends there, as GotoRoom would.
  auto failed = std::make_shared<bool>(false);
  if (walk) WalkStartRoomQueue(room, failed);
  // The step runs after this method has returned, so it owns copies of the room and the callback
  // and shares the flag with the handler steps. After a failure neither the showing nor `then`
  // happens.
  E.continue_start([this, room, failed, then = std::move(then)] {
    if (*failed) return;
    ShowEnteredRoom(room, 0, false);
    then();
  });
}

// Each step runs one slice of the waiting handlers, bounded by kStartRoomSlice, and queues another
// step while handlers remain. Control returns to the engine between slices.
void Common::WalkStartRoomQueue(const std::string& room, const std::shared_ptr<bool>& failed) {
  eng().continue_start([this, room, failed] {
    bool more = false;
    try {
      more = CallRoomEventHandlersUpTo(room, kStartRoomSlice);
    } catch (...) {
      *failed = true;
      // The flag alone would stop the entry silently; throwing again also lets whoever runs the
      // step see the error.
      throw;
    }
    if (more) WalkStartRoomQueue(room, failed);
  });
}

// A drop counts just when the target belongs to the place in play: the open subroom, or else the
// current room. With a subroom open, a target in the room behind it gives false without a hit
// test.
bool Common::ApplyObj(const std::string& dragged, const std::string& target) {
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(dragged) || !scene.exists(target)) return E.input().drop_hits(dragged, target);  // warns
  std::string place = cmn().current_zz;
  if (place.empty()) {
    auto* rooms = module<Room>(module_name::kRoom);
    place = rooms ? rooms->GetCurrent() : std::string();
  }
  if (place.empty() || !within(scene, target, place)) return false;
  return E.input().drop_hits(dragged, target);
}

// Clears the popup flag and then hides the tutorial popup. Without port queries or an active popup
// it does nothing, so callers need not check first.
void Common::CloseTapPopup() {
  PortQueries* port = port_queries();
  if (!port || !port->PopupActive()) return;
  port->SetPopupActive(false);
  if (auto* ui = module<InterfaceCalls>(module_name::kInterface)) ui->TutorialPopupHide();
}

// --- subrooms -------------------------------------------------------------------------------

void Common::GotoSubRoom(const std::string& subroom, std::optional<engine::Point> begin,
                         std::optional<engine::Point> end, bool free) {
  auto& E = eng();
  auto* sub = module<Subroom>(module_name::kSubroom);
  if (!sub) throw std::logic_error("GotoSubRoom: the module 'subroom' is not loaded");

  // The end point is chosen in rising priority: the default, the caller's value, then an entry for
  // this subroom in zz_end_pos. An entry there overrides even an explicit argument.
  engine::Point finish = end.value_or(kDefaultSubroomEnd);
  if (ctx().game) {
    if (auto it = ctx().game->zz_end_pos.find(subroom); it != ctx().game->zz_end_pos.end()) finish = it->second;
  }
  // One subroom is shown at a time. Both refusals come before current_zz is set, so a refused call
  // leaves the bookkeeping of the shown subroom intact.
  if (sub->shown()) {
    E.log().debug("GotoSubRoom " + subroom + " refused: " + sub->current() + " is shown");
    return;
  }
  if (subroom.empty() || !E.scene().exists(subroom)) {
    E.log().warning("GotoSubRoom refused: there is no scene '" + subroom + "'");
    return;
  }

  // Set before the interface, the services and Open are called, so code they run already finds
  // IsInSubRoom true.
  cmn().current_zz = subroom;
  E.modules().call(module_name::kInterface, "CheaterUpdateSubroom", {subroom});
  // Without a begin point the subroom starts from where the cursor is now.
  const engine::Point start = begin.value_or(E.input().cursor());

  E.bus().send(engine::msg::HoZoomReset);
  E.modules().call(module_name::kPort, "TapDown", {kSubroomTapBlock});
  // Scale goes to 0 for the time in the subroom; CloseSubRoom sends the matching 1.
  E.modules().call(module_name::kPort, "Scale", {0});
  CloseTapPopup();

  if (GameServices* gs = services()) gs->GotoSubRoom(subroom, point_json(start), point_json(finish));
  sub->Open(subroom, start, finish, free);
}

void Common::CloseSubRoom() {
  auto& E = eng();
  E.modules().call(module_name::kPort, "TapDown", {kSubroomTapBlock});
  E.modules().call(module_name::kPort, "Scale", {1});
  CloseTapPopup();
  // Cleared before the zoom-out, so the subroom's PreClose and Close see none open.
  cmn().current_zz.clear();
  // A missing module is passed over here, whereas GotoSubRoom throws, so the name and the scale
  // are still reset.
  if (auto* sub = module<Subroom>(module_name::kSubroom)) sub->Close();
}

// An empty current_zz is the state of no open subroom; it becomes none here and null for exposed
// callers.
std::optional<std::string> Common::GetCurrentSubRoom() const {
  const std::string& zz = rt_.ctx->cmn.current_zz;
  return zz.empty() ? std::nullopt : std::optional(zz);
}

bool Common::IsInSubRoom() const { return !rt_.ctx->cmn.current_zz.empty(); }

// --- hub aliases ----------------------------------------------------------------------------

void Cmn::GotoRoom(const std::string& room, std::optional<int> fade, bool dontsave) {
  Common::Of(*rt).GotoRoom(room, fade, dontsave);
}

void Cmn::GotoSubRoom(const std::string& subroom, std::optional<engine::Point> begin, std::optional<engine::Point> end,
                      bool free) {
  Common::Of(*rt).GotoSubRoom(subroom, begin, end, free);
}

}  // namespace game
