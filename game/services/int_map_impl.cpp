/*
 * Draws the map, keeps its room records and turns presses on rooms into travel. ShowAnim and
 * HideAnim are the two animated steps of the IntMap widget: each reports its end through EndStep,
 * and only then are the inputs of the shown or hidden map switched on. OpenRoom, BlockRoom and
 * DecreaseRoomTasks change the records in the game context, and DrawRoom turns them into pictures
 * at the next opening. A press lights a room up for a limited time, held in pressed_ and a timer,
 * and its release travels or shows a refusal.
 */
#include "game/services/int_map_impl.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_button_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hint_search.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/texts.hpp"
#include "game/services/tutorial_chain.hpp"
#include "game/services/menu_rooms.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_map.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
using engine::Json;

// With the suffix "_task", a room "rm_x" gives "spr_int_map_rm_x_task".
std::string Obj(const std::string& room, const char* suffix = "") { return "spr_int_map_" + room + suffix; }


// Fades a highlight towards 1 or 0 over the share of the full time still to go.
void Highlight(engine::Engine& E, const std::string& obj, bool in, int ease_in, int ease_out) {
  auto& scene = E.scene();
  if (!scene.exists(obj)) {
    scene.log().missing_object("map highlight", obj);
    return;
  }
  const double a = scene.num(scene.find(obj), engine::Prop::Alpha);
  const double t = FadeSeconds(a, in ? 1 : 0, IntMapImpl::kFocusTime);
  // With nothing left to fade, a fade the other way may still have just begun at this alpha. It is
  // stopped and the end value set exactly, or the highlight would drift off.
  if (t <= 0) {
    E.anim().stop_prop(obj, engine::Prop::Alpha);
    scene.set_prop(obj, "alpha", in ? 1 : 0);
    return;
  }
  E.anim().animate(obj, engine::Prop::Alpha, {{0, a}, {t, in ? 1.0 : 0.0, in ? ease_in : ease_out}});
}

// For parts a layout may lack: a missing object is skipped without a log entry.
void SetIfThere(engine::Scene& scene, const std::string& obj, const char* prop, const Json& v) {
  if (scene.exists(obj)) scene.set_prop(obj, prop, v);
}
}  // namespace

IntMapImpl::IntMapImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntMapImpl::ShowAnim);
  expose("HideAnim", &IntMapImpl::HideAnim);
  expose("CreateRooms", &IntMapImpl::CreateRooms, {.names = {"level"}, .required = 1});
  expose("OpenRoom", &IntMapImpl::OpenRoom, {.names = {"room"}, .required = 1});
  expose("BlockRoom", &IntMapImpl::BlockRoom, {.names = {"room"}, .required = 1});
  expose("DecreaseRoomTasks", &IntMapImpl::DecreaseRoomTasks, {.names = {"room"}, .required = 1});
  expose("AddRoomCollectible", &IntMapImpl::AddRoomCollectible, {.names = {"room"}, .required = 1});
  expose("ClkMapRoom", &IntMapImpl::ClkMapRoom, {.names = {"room"}, .required = 1});
  expose("MouseEnterMapIcon", &IntMapImpl::MouseEnterMapIcon, {.names = {"room"}, .required = 1});
  expose("MouseLeaveMapIcon", &IntMapImpl::MouseLeaveMapIcon, {.names = {"room"}, .required = 1});
  expose("CloseLd", &IntMapImpl::CloseLd);
  expose("GotoAchievements", &IntMapImpl::GotoAchievements);
  expose("GotoCollectable", &IntMapImpl::GotoCollectable, {.names = {"n"}, .required = 1});
  expose("ShowGlobalTask", &IntMapImpl::ShowGlobalTask, {.names = {"inout"}, .required = 1});
  expose("FocusClose", &IntMapImpl::FocusClose, {.names = {"inout"}, .required = 1});
  expose("ExtraButFocus", &IntMapImpl::ExtraButFocus, {.names = {"name", "inout"}, .required = 2});
  expose("MouseEnterBack", &IntMapImpl::MouseEnterBack);
  expose("MouseLeaveBack", &IntMapImpl::MouseLeaveBack);
  expose("SetButtonsScreen", &IntMapImpl::SetButtonsScreen);
  expose("WideScreenUpdate", [](const engine::Args&) { return Json(); });
  expose("GetMapOpen", [this](const engine::Args&) { return Json(map_open_); });
}

void IntMapImpl::Init() {
  direction = 0;
  map_open_ = false;
  old_map_room_.clear();
  pressed_.clear();
  auto& E = eng();
  // The timer is created once, while its duration and end handler are set again on each Init.
  if (!E.scene().exists(kPressTimer)) E.timers().create(kPressTimer, kObject);
  E.timers().set_duration(kPressTimer, kPressTime);
  E.timers().set_on_end(kPressTimer, [this] { EndPress(); });
  SetIfThere(E.scene(), kClose, "input", false);
}

// Methods that take a room name from outside ask here before they index map_rooms, because [] on a
// standard map would add a record for an unknown name.
bool IntMapImpl::HasRecord(const std::string& room) { return ctx().game && ctx().game->map_rooms.contains(room); }

// Mode 0 has the marks on, mode 3 leaves it to the custom switch "tasks", and other modes have
// none.
bool IntMapImpl::MarksOn() {
  const int mode = saved().gamemode();
  return mode == 0 || (mode == 3 && SavedState(eng()).custom_switch("tasks"));
}

// Answers 0, which the callers read as no task, when the saved value is missing or is not a
// number.
int IntMapImpl::GlobalTask() {
  const Json& vy = saved().root();
  if (!vy.is_object()) return 0;
  return engine::to_int(vy.value("global_task_first", Json(0))).value_or(0);
}

// Changes the top lock only while the input lock is in force. ShowEnd takes the lock's input away
// so that the map can be pressed, and HideAnim returns it.
void IntMapImpl::SetLockInput(bool on) {
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (impl && impl->input_lock().lock_state) SetIfThere(eng().scene(), InterfaceImpl::kTopLock, "input", on);
}

// --- room records ---------------------------------------------------------------------------------

void IntMapImpl::BindRoom(const std::string& room, bool travel, const char* refusal) {
  // An open room gets both halves of a press: Down lights it up, Up travels. A refusing room gets
  // only Up, and its Down handler stays as it was, so a room blocked after being opened still
  // lights up when pressed.
  auto& scene = eng().scene();
  const std::string pic = Obj(room);
  if (!scene.exists(pic)) {
    scene.log().missing_object("map room", pic);
    return;
  }
  if (travel) {
    scene.set_handler(pic, engine::on::Up, engine::Handler{"", [this, room](const engine::InputEvent&) { ClkMapRoom(room); }});
    scene.set_handler(pic, engine::on::Down,
                      engine::Handler{"", [this, room](const engine::InputEvent&) { MouseEnterMapIcon(room); }});
    return;
  }
  const std::string text = refusal;
  scene.set_handler(pic, engine::on::Up, engine::Handler{"", [this, text](const engine::InputEvent&) {
                      StopPress();  // a release ends the press whatever room it lands on
                      if (auto* impl = module<CommonImpl>(module_name::kCommonImpl)) impl->texts().ShowBbt(text);
                    }});
}

// Binds all recorded rooms as refusing, open ones too, without looking at their records. OpenRoom
// must therefore come after it for a room to accept travel.
void IntMapImpl::CreateRooms(const std::string& level) {
  auto& scene = eng().scene();
  const std::string back = "obj_int_map_back_" + level;
  if (scene.exists(back)) scene.attach(back, kObject);
  else scene.log().missing_object("CreateRooms", back);
  if (!ctx().game) return;
  for (const auto& [room, rec] : ctx().game->map_rooms) {
    BindRoom(room, false, "wrong_map_clk");
    // An empty handler takes the place of the press highlight, which BindRoom leaves alone for a
    // refusing room.
    if (scene.exists(Obj(room))) scene.set_handler(Obj(room), engine::on::Down, engine::Handler{});
  }
}

void IntMapImpl::OpenRoom(const std::string& room) {
  if (!HasRecord(room)) {
    eng().log().warning("OpenRoom: " + room + " has no map record");
    return;
  }
  MapRoomRecord& r = ctx().game->map_rooms[room];
  // Opening also lifts a block, so a blocked room is freed by opening it again.
  r.open = 1;
  r.blocked = 0;
  BindRoom(room, true, "");
  auto& scene = eng().scene();
  SetIfThere(scene, Obj(room), "alpha", 1);
  SetIfThere(scene, Obj(room, "_icon"), "alpha", 1);
}

// Leaves the open field as it is. DrawRoom tests that field first, so a room blocked before it was
// ever opened still shows as unknown.
void IntMapImpl::BlockRoom(const std::string& room) {
  if (!HasRecord(room)) {
    eng().log().warning("BlockRoom: " + room + " has no map record");
    return;
  }
  ctx().game->map_rooms[room].blocked = 1;
  BindRoom(room, false, "blocked_map_clk");
}

// The room counts as done at the moment the counter reaches exactly 0: from 2, the second call
// sets tasks_done. Later calls take the counter below 0 and leave tasks_done at 1.
void IntMapImpl::DecreaseRoomTasks(const std::string& room) {
  if (!HasRecord(room)) {
    eng().log().warning("DecreaseRoomTasks: " + room + " has no map record");
    return;
  }
  MapRoomRecord& r = ctx().game->map_rooms[room];
  r.open_tasks -= 1;
  if (r.open_tasks == 0 && r.tasks_done == 0) r.tasks_done = 1;
}

// Writes straight into the saved root through a reference. A missing or unreadable count starts
// from 0, so the first find stores 1; without the collect_found table nothing is counted.
void IntMapImpl::AddRoomCollectible(const std::string& room) {
  Json& vy = saved().root();
  if (!vy.is_object() || !vy.contains("collect_found") || !vy["collect_found"].is_object()) return;
  Json& found = vy["collect_found"];
  const int now = found.contains(room) ? engine::to_int(found[room]).value_or(0) : 0;
  found[room] = now + 1;
}

// --- opening and closing -------------------------------------------------------------------------

void IntMapImpl::ShowAnim(const std::string& id) {
  // The shared state changes before the fade starts: is_in_map lets ClkMapRoom accept clicks, the
  // level pauses and the hint dialog closes. HideAnim reverses the flag, the pause and the entry
  // in the interface list, so a change to one of these belongs in both methods.
  auto& E = eng();
  auto& scene = E.scene();
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (impl) impl->is_in_map = 1;
  map_open_ = true;
  E.display().set_level_paused(true);
  auto* ui = module<Interface>(module_name::kInterface);
  if (ui) ui->AddIntToList(kBehaviour);
  if (auto* glue = module<InterfaceImpl>(module_name::kInterfaceImpl)) glue->DialogHintHide();

  const int task = GlobalTask();
  SetIfThere(scene, kTaskText, "text", task > 0 ? "str_global_task_" + std::to_string(task) : std::string());

  scene.set_prop(kBehaviour, "alpha", 0);
  const auto a = E.anim().animate(kBehaviour, engine::Prop::Alpha, {{0, 0}, {kFadeTime, 1, engine::kEaseInOut}}, false,
                                  [this, id] { ShowEnd(id); });
  PlaceMarker();
  if (scene.exists(kBonusButtons)) scene.set_many({{kBonusButtons, {{"visible", true}, {"active", true}, {"input", true}}}});
  const bool marks = MarksOn();
  for (const char* legend : kLegend) SetIfThere(scene, legend, "alpha", marks ? 1 : 0);
  if (ctx().game)
    for (const auto& [room, rec] : ctx().game->map_rooms) DrawRoom(room);
  // Comes last, so that without a fade the marker and the rooms are still drawn before the step is
  // reported as ended.
  if (a == engine::kNoAnim) ShowEnd(id);
}

// The state is read after EndStep. If the map is no longer shown, the close button and the lock
// keep what HideAnim gave them.
void IntMapImpl::ShowEnd(const std::string& id) {
  EndStep(id);
  auto* map = module<IntMap>(kBehaviour);
  if (!map || map->state() != IntMap::State::Shown) return;  // closed during the fade
  SetIfThere(eng().scene(), kClose, "input", true);
  SetLockInput(false);
}

// A scene without a map record is marked at the room visited before it. The room is remembered
// only after the marker has been attached, so a missing object is tried again at the next opening,
// while an unchanged room costs nothing.
void IntMapImpl::PlaceMarker() {
  auto& scene = eng().scene();
  const Common& c = common();
  std::string room = c.GetCurrentRoom().value_or("");
  if (!HasRecord(room)) room = c.GetPrevRoom().value_or("");
  if (!HasRecord(room) || room == old_map_room_) return;
  const std::string anchor = "obj_int_map_" + room;
  if (!scene.exists(anchor) || !scene.exists(kHere)) {
    scene.log().missing_object("map marker", scene.exists(kHere) ? anchor : kHere);
    return;
  }
  scene.attach(kHere, anchor);
  scene.set_prop(kHere, "visible", true);
  old_map_room_ = room;
}

// The first matching case wins: not open, blocked, tasks done, a hint to be found there, nothing
// to mark. With the marks off, an open room that is not blocked falls through to the last case,
// whatever its tasks.
void IntMapImpl::DrawRoom(const std::string& room) {
  auto& scene = eng().scene();
  const MapRoomRecord r = ctx().game->map_rooms[room];
  const bool marks = MarksOn();
  const std::string closed = Obj(room), opened = Obj(room, "_unlock"), task = Obj(room, "_task");
  // The tint is written every time, because a room greyed by a block would otherwise stay grey
  // after it is opened again.
  auto show_open = [&](double colour) {
    SetIfThere(scene, opened, "alpha", 1);
    SetIfThere(scene, closed, "alpha", 0);
    for (const char* c : {"r", "g", "b"}) SetIfThere(scene, opened, c, colour);
  };
  auto mark = [&](double alpha, const char* picture) {
    SetIfThere(scene, task, "alpha", alpha);
    SetIfThere(scene, task, "picture", picture);
  };
  if (r.open == 0) {
    mark(1, kUnknown);
    SetIfThere(scene, closed, "alpha", 1);
    SetIfThere(scene, opened, "alpha", 0);
  } else if (r.blocked == 1) {
    mark(1, kBlocked);
    show_open(kGreyed);
  } else if (r.tasks_done == 1 && marks) {
    mark(1, kCheck);
    show_open(1);
  } else if (marks && module<CommonImpl>(module_name::kCommonImpl) &&
             module<CommonImpl>(module_name::kCommonImpl)->hint_search().FindCurrentHintPlace(room)) {
    mark(1, kTask);
    show_open(1);
  } else {
    mark(0, kTask);
    show_open(1);
  }
  // The collectable sign shows until the found count equals the room's number. With 3 to find, a
  // count of 2 or no entry shows it and 3 hides it; without a collect_found table it stays hidden.
  bool collect = r.open == 1 && marks && r.collectables != 0;
  if (collect) {
    const Json& vy = saved().root();
    const bool has_table = vy.is_object() && vy.contains("collect_found") && vy["collect_found"].is_object();
    if (!has_table) collect = false;
    else {
      const Json& found = vy["collect_found"];
      const auto n = found.contains(room) ? engine::to_int(found[room]) : std::nullopt;
      collect = !n || *n != r.collectables;
    }
  }
  SetIfThere(scene, Obj(room, "_collect"), "alpha", collect ? 1 : 0);
}

// Input goes off before the widget closes, so that the map takes no second press while it fades.
void IntMapImpl::CloseLd() {
  if (auto* button = module<IntButtonMapImpl>(IntButtonMapImpl::kObject)) button->in_map = false;
  SetIfThere(eng().scene(), kBehaviour, "input", false);
  if (auto* map = module<IntMap>(kBehaviour)) map->Close();
}

void IntMapImpl::HideAnim(const std::string& id) {
  auto& E = eng();
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (impl) impl->is_in_map = 0;
  map_open_ = false;
  E.display().set_level_paused(false);
  SetLockInput(true);
  SetIfThere(E.scene(), kClose, "input", false);
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->RemoveIntFromList(kBehaviour);
  // Starts from the alpha reached so far, so a map closed while still fading in does not jump to
  // full view first.
  const double from = E.scene().num(E.scene().find(kBehaviour), engine::Prop::Alpha);
  const auto a = E.anim().animate(kBehaviour, engine::Prop::Alpha, {{0, from}, {kFadeTime, 0, engine::kEaseInOut}}, false,
                                  [this, id] { HideEnd(id); });
  if (a == engine::kNoAnim) HideEnd(id);
}

void IntMapImpl::HideEnd(const std::string& id) {
  EndStep(id);
  auto& E = eng();
  // Ends the wait begun by IntButtonMapImpl::MouseDown, which switched this input off.
  SetIfThere(E.scene(), IntButtonMapImpl::kButton, "input", true);
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  // On the way to a bonus room go_acievements is set, and the tutorial below must not open over
  // that trip.
  if (!impl || impl->go_acievements) return;
  auto* rooms = module<Room>(module_name::kRoom);
  if (!rooms || rooms->GetCurrent() != "rm_onhighway") return;
  const int mode = saved().gamemode();
  const bool tutorials_on = mode == 0 || (mode == 3 && SavedState(E).custom_switch("tutorial"));
  auto& flags = impl->flags();
  if (tutorials_on && flags.IsEventDone("clk_readnotebook") && !flags.IsEventDone("get_newbelt") &&
      !flags.IsEventDone("tutor_3"))
    impl->texts().TutorialShow("tutor_3", true, 270, 300, Json::array({Json{{"pos_x", 0}, {"pos_y", 150}, {"ang", 3.14}}}));
}

// --- presses and travel ---------------------------------------------------------------------------

void IntMapImpl::EndPress() {
  // The name is copied and cleared before the highlight goes, so a second end of the same press,
  // from the timer or a release, finds nothing to do.
  if (pressed_.empty()) return;
  const std::string room = pressed_;
  pressed_.clear();
  MouseLeaveMapIcon(room);
}

void IntMapImpl::StopPress() {
  auto& E = eng();
  // Without a running timer the press has already ended, which makes this free to call from each
  // release and click handler.
  if (!E.timers().playing(kPressTimer)) return;
  E.timers().stop(kPressTimer);
  EndPress();
}

void IntMapImpl::MouseEnterMapIcon(const std::string& room) {
  auto& E = eng();
  // Ends an earlier press before pressed_ is overwritten; otherwise that room would stay lit, with
  // its name lost.
  StopPress();
  E.cursors().set(CURSOR_HAND);
  Highlight(E, Obj(room, "_focus"), true, engine::kEaseOut, engine::kEaseIn);
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    const auto part = Interface::GetObjectName(room);
    ui->tutorial().PopupShow("pop_" + part.value_or(room));
  }
  pressed_ = room;
  E.timers().start(kPressTimer);
  // A release anywhere on the map ends the press, also one over another room (which takes no
  // click from a press made elsewhere).
  if (E.scene().exists(kObject)) E.input().call_after_release(kObject, [this] { StopPress(); });
}

void IntMapImpl::MouseLeaveMapIcon(const std::string& room) {
  auto& E = eng();
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->tutorial().PopupHide();
  E.cursors().set(CURSOR_DEFAULT);
  Highlight(E, Obj(room, "_focus"), false, engine::kEaseOut, engine::kEaseIn);
}

// The press ends first, even if the click is then refused because the map is already closing. From
// a scene without a map record that was entered from room A, a click on A only closes the map,
// while a click on another room travels there.
void IntMapImpl::ClkMapRoom(const std::string& room) {
  StopPress();
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (!impl || impl->is_in_map != 1) return;
  Common& c = common();
  const std::string current = c.GetCurrentRoom().value_or("");
  if (!HasRecord(current) && room == c.GetPrevRoom().value_or("")) {
    CloseLd();  // the scene's host room: the player stays in the scene
    return;
  }
  CloseLd();
  // The player is already there, so closing the map was all there was to do.
  if (room == current) return;
  cmn().GotoRoom(room);
  if (c.IsInSubRoom()) c.CloseSubRoom();
}

void IntMapImpl::LeaveForBonusRoom(const std::string& room, bool counters) {
  auto& E = eng();
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  cmn().PlayAudio("snd", kBonusSound);
  // Must be set before the map closes, since HideEnd reads it when the fade-out ends.
  if (impl) impl->go_acievements = true;
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    ui->WidgetSetInput(widget::InterfaceWidget_Achiev, false);
    if (counters) ui->WidgetSetInput(widget::InterfaceWidget_Bonus, false);
    for (const char* w : {widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint, widget::InterfaceWidget_BtnGuide,
                          widget::InterfaceWidget_BtnMap, widget::InterfaceWidget_BtnMenu})
      ui->WidgetSetInput(w, false);
  }
  SetIfThere(E.scene(), IntInventory::kBar, "input", false);
  if (auto* inv = module<IntComplexInv>(IntComplexInv::kObject)) inv->Hide();
  Common& c = common();
  if (c.IsInSubRoom()) c.CloseSubRoom();
  cmn().GotoRoom(room, 1, true);
  CloseLd();  // the room switch has closed it already; a second close changes nothing
}

void IntMapImpl::GotoAchievements() { LeaveForBonusRoom("rm_achievements", false); }

void IntMapImpl::GotoCollectable(int n) {
  static const char* const kRooms[] = {"rm_collectable", "rm_secretroom", "rm_collectable2"};
  if (n < 1 || n > 3) {
    eng().log().warning("GotoCollectable: no bonus room " + std::to_string(n) + " (1 to 3)");
    return;
  }
  // The secret room is given the progress type in play before the player leaves for it.
  if (n == 2) {
    if (auto* secret = module<SecretroomProgress>(menu_rooms::kSecretroom)) secret->SetCurProgress(saved().currentprogress());
    else eng().log().debug("GotoCollectable: rm_secretroom is not loaded; its progress type stays");
  }
  LeaveForBonusRoom(kRooms[n - 1], true);
}

// --- hovers ---------------------------------------------------------------------------------------

void IntMapImpl::ShowGlobalTask(int inout) {
  const int task = GlobalTask();
  if (task <= 0) return;
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(kClock)) {
    scene.log().missing_object("ShowGlobalTask", kClock);
    return;
  }
  const double s = scene.num(scene.find(kClock), engine::Prop::ScaleX);
  auto* ui = module<Interface>(module_name::kInterface);
  if (inout == 1) {
    // The time follows the scale still to gain: from 1.05 to 1.1 it is half of kFocusTime. The
    // lower limit of 0 covers a scale already above 1.1. ScaleX stands for both axes, which move
    // together.
    const double t = std::max(0.0, kFocusTime * (1.1 - s) / 0.1);
    for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY})
      E.anim().animate(kClock, p, {{0, s}, {t, 1.1, engine::kEaseOut}});
    if (scene.exists(kClockGlow)) {
      const double g = scene.num(scene.find(kClockGlow), engine::Prop::Alpha);
      E.anim().animate(kClockGlow, engine::Prop::Alpha, {{0, g}, {t, 1}});
    }
    if (ui) ui->tutorial().PopupShow("str_global_task_" + std::to_string(task));
  } else {
    // The same share on the way back to 1: from 1.05 again half the time.
    const double t = std::max(0.0, kFocusTime * (s - 1) / 0.1);
    for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY})
      E.anim().animate(kClock, p, {{0, s}, {t, 1}});
    if (scene.exists(kClockGlow)) {
      const double g = scene.num(scene.find(kClockGlow), engine::Prop::Alpha);
      E.anim().animate(kClockGlow, engine::Prop::Alpha, {{0, g}, {t, 0}});
    }
    if (ui) ui->tutorial().PopupHide();
  }
}

void IntMapImpl::FocusClose(int inout) {
  eng().cursors().set(inout == 1 ? CURSOR_DOWN : CURSOR_DEFAULT);
  Highlight(eng(), kCloseFocus, inout == 1, engine::kEaseOut, engine::kEaseOut);
}

// The name is the middle part of the highlight's object: "x" lights up "spr_int_map_btn_x_focus".
// Any inout other than 1 counts as leaving.
void IntMapImpl::ExtraButFocus(const std::string& name, int inout) {
  eng().cursors().set(inout == 1 ? CURSOR_HAND : CURSOR_DEFAULT);
  Highlight(eng(), "spr_int_map_btn_" + name + "_focus", inout == 1, engine::kEaseOut, engine::kEaseOut);
}

void IntMapImpl::MouseEnterBack() {
  eng().cursors().set(CURSOR_HAND);
  Highlight(eng(), kBackFocus, true, engine::kEaseOut, engine::kEaseIn);
}

void IntMapImpl::MouseLeaveBack() {
  eng().cursors().set(CURSOR_DEFAULT);
  Highlight(eng(), kBackFocus, false, engine::kEaseOut, engine::kEaseIn);
}

}  // namespace game
