/*
 * Builds the cheat panel, wires its input and keeps its lists, labels and heights in step. Init
 * creates the panel object, lets the parts bring theirs, and only then binds events, since Bind
 * passes over objects that do not exist. A press becomes a text call such as
 * cheater.ListDown('room'), which reaches a function exposed here or published by a part; the
 * panel itself calls the parts' operations by name through Run. open_, mode_ and on_screen_ hold
 * the state behind the lists, the layout and the panel's visibility. Destroy removes the objects
 * and ends the bus subscriptions.
 */
#include "game/cheater/cheater.hpp"

#include <cmath>

#include "engine/keys.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {

using engine::Json;

std::string Back(const std::string& list) { return "spr_cheater_" + list + "_back"; }
std::string ListObject(const std::string& list) { return "cheater_" + list + "_list"; }
std::string Call(const std::string& op, const std::string& args = "") { return "cheater." + op + "(" + args + ")"; }
// Nothing is escaped, so the text must hold no apostrophe; the names Bind passes have none.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// A configuration value read as a number: a number, or a text that is one; none otherwise.
std::optional<double> ConfigNumber(const Json& v) {
  if (v.is_number()) return v.get<double>();
  if (!v.is_string()) return std::nullopt;
  // The JSON parser takes the text as a whole: "2.5" becomes 2.5, while "2x" is discarded and so
  // is no number.
  const Json parsed = engine::parse_json(v.get<std::string>());
  if (!parsed.is_number() || !std::isfinite(parsed.get<double>())) return std::nullopt;
  return parsed.get<double>();
}

// An unset value, which ReadBotConfig skips without a log line. A number 0 is not empty.
bool Empty(const Json& v) { return v.is_null() || (v.is_string() && v.get<std::string>().empty()); }

}  // namespace

// The parts are members, so they are constructed after the GameModule base and before this body;
// the bot's operations are therefore exposed ahead of the panel's own.
Cheater::Cheater(Runtime& rt) : GameModule(module_name::kCheater, rt) {
  expose("Destroy", &Cheater::Destroy);
  expose("UpdateRoom", &Cheater::UpdateRoom);
  expose("StartUpdateSubroom", &Cheater::StartUpdateSubroom, {.names = {"subroom"}, .required = 1});
  expose("MainButtonDown", &Cheater::MainButtonDown);
  expose("MainButtonOver", &Cheater::MainButtonOver, {.names = {"entry"}, .required = 1});
  expose("ListDown", &Cheater::ListDown, {.names = {"list"}, .required = 1});
  expose("CloseDown", &Cheater::CloseDown);
  expose("ModeDown", &Cheater::ModeDown);
  expose("ButtonOver", &Cheater::ButtonOver, {.names = {"part", "name", "entry"}, .required = 3});
  expose("ArrowOver", &Cheater::ArrowOver, {.names = {"entry"}, .required = 1});
  expose("KeyboardButtonOver", &Cheater::KeyboardButtonOver, {.names = {"entry"}, .required = 1});
}

void Cheater::Run(const std::string& op, const engine::Args& args) {
  if (!has(op)) {
    eng().log().debug("cheater: " + op + " is not built yet; nothing done");
    return;
  }
  eng().guard([&] { call(op, args); }, "cheater." + op);
}

void Cheater::Init() {
  auto& scene = eng().scene();
  // 1. The panel hangs under the scene root above every layer, so it outlives a level switch
  // until Destroy; hidden until Alt+F1.
  if (!scene.exists(kPanel)) scene.create(kPanel, engine::Kind::Plain, engine::Scene::kRoot);
  // A panel that existed already may hang elsewhere, so it is attached to the root in either case.
  scene.attach(kPanel, engine::Scene::kRoot);
  scene.set_z(scene.find(kPanel), kDepth);
  scene.set_many({{kPanel, {{"visible", false}, {"active", false}, {"input", false}}}});
  // The parts bring their objects (their own layouts) and reset their state.
  lists_.Init();
  switches_.Init();
  console_.Init();
  review_.Init();
  bot_.Init();
  // 2. The bindings; then the review templates are taken, so the review fields made from them
  // carry the bindings; then the keyboard's keys.
  Bind();
  Run("InitReviewMode");
  Run("InitKeyboard");
  // 3. The panel's own state.
  is_progress_executing_now = false;
  mode_ = HeightMode::Custom;
  open_.reset();
  Room* rooms = module<Room>(module_name::kRoom);
  // Without a room module the name is empty, and UpdateRoom below writes an empty label.
  room_ = rooms ? rooms->GetCurrent() : std::string();
  // 4. to 7.
  LayoutHeights();
  Run("ControlButtons", {Json{{"mode", 1}, {"skip", 1}, {"sound", 1}}});
  // Run as if pressed, to fill the version label and to show or hide the groups for the menu or a
  // chapter. It also flips the frame-rate readout, which therefore starts here unless its timer is
  // already playing.
  MainButtonDown();
  UpdateRoom(room_);
  // 8. The screen-size change leaves the panel where its layout puts it.
  auto& bus = eng().bus();
  // The handler holds this, so its id is kept in subs_ for Destroy to unsubscribe.
  subs_.push_back(bus.subscribe(engine::msg::CheatPanel, [this](const Json&) {
    ToggleShown();
    return Json();
  }));
  subs_.push_back(bus.subscribe(engine::msg::ScreenSizeChanged, [](const Json&) { return Json(); }));
  subs_.push_back(bus.subscribe(engine::msg::CheatKey, [this](const Json& p) {
    KeyDown(p);
    return Json();
  }));
  // 9. Hidden.
  on_screen_ = false;
  // 10. The test bot's configuration, in a chapter only.
  if (!cmn().is_inmenunow) ReadBotConfig();
}

void Cheater::Bind() {
  auto& scene = eng().scene();
  auto bind = [&scene](const std::string& object, const char* event, const std::string& call) {
    // A missing object is skipped silently, so a binding made before the object's layout is loaded
    // would simply be lost.
    if (scene.exists(object)) scene.set_handler(object, event, engine::Handler{call, {}});
  };
  // ButtonOver joins part and name again into spr_cheater_<part>_<name>, so the pair must spell
  // the bound object's name: "progress_check" and "back" stand for
  // spr_cheater_progress_check_back.
  auto hover = [&](const std::string& object, const std::string& part, const std::string& name) {
    bind(object, engine::on::Enter, Call("ButtonOver", Quoted(part) + ", " + Quoted(name) + ", true"));
    bind(object, engine::on::Leave, Call("ButtonOver", Quoted(part) + ", " + Quoted(name) + ", false"));
  };
  auto press = [&](const std::string& object, const std::string& call) { bind(object, engine::on::Down, call); };

  press(kMainButton, Call("MainButtonDown"));
  bind(kMainButton, engine::on::Enter, Call("MainButtonOver", "true"));
  bind(kMainButton, engine::on::Leave, Call("MainButtonOver", "false"));
  press(kClose, Call("CloseDown"));
  press("spr_cheater_sound_back", Call("SoundOnOff"));
  hover("spr_cheater_sound_back", "sound", "back");
  press("spr_cheater_skip_back", Call("SkipVideo"));
  hover("spr_cheater_skip_back", "skip", "back");
  press("spr_cheater_mode_back", Call("ModeDown"));
  hover("spr_cheater_mode_back", "mode", "back");
  for (const char* list : kLists) {
    press(Back(list), Call("ListDown", Quoted(list)));
    hover(Back(list), list, "back");
  }
  press("spr_cheater_progress_step", Call("Step"));
  hover("spr_cheater_progress_step", "progress", "step");
  press("spr_cheater_progress_check_back", Call("ProgressCheckDown"));
  hover("spr_cheater_progress_check_back", "progress_check", "back");
  for (const char* list : {"progress", "room"}) {
    for (const char* side : {"left", "right"}) {
      const std::string arrow = std::string("obj_cheater_") + list + "_arrow_" + side;
      press(arrow, Call("MoveList", Quoted(side) + ", " + Quoted(list)));
      bind(arrow, engine::on::Enter, Call("ArrowOver", "true"));
      bind(arrow, engine::on::Leave, Call("ArrowOver", "false"));
    }
  }
  press("spr_cheater_console_clear", Call("ConsoleClearDown"));
  hover("spr_cheater_console_clear", "console", "clear");
  press("spr_cheater_console_keyboard", Call("KeyboardDown"));
  bind("spr_cheater_console_keyboard", engine::on::Enter, Call("KeyboardButtonOver", "true"));
  bind("spr_cheater_console_keyboard", engine::on::Leave, Call("KeyboardButtonOver", "false"));
  press("obj_cheater_default_review_field", Call("ReviewMark"));
  bind("ted_cheater_default_review_field_text", engine::on::Submit, Call("ReviewTextEditingDone"));
  bind("ted_cheater_execute", engine::on::Submit, Call("ReviewTextEditingDone"));
}

// Works out every position afresh from h, so it can be run again after each change of mode_. The
// open lists, for instance, lie at 3h + 10: y 40 in Custom, where h is 10, and y 100 in Wide,
// where h is 30.
void Cheater::LayoutHeights() {
  auto& scene = eng().scene();
  const double h = mode_ == HeightMode::Custom ? 10 : 30;
  // The parts' objects are set when their layouts have brought them.
  auto set = [&scene](const std::string& object, const char* prop, double v) {
    if (scene.exists(object)) scene.set_prop(object, prop, v);
  };
  for (const char* list : kLists) {
    set(Back(list), "scale_y", h);
    set(std::string("cheater_") + list + "_back", "y", h);
    set(ListObject(list), "y", 3 * h + 10);
  }
  for (const char* part : {"progress_check", "console_clear", "console_keyboard"}) {
    set(std::string("spr_cheater_") + part, "scale_y", h);
    set(std::string("cheater_") + part, "y", 2 * h + 10);
  }
  set(kMainButton, "scale_y", h);
  set(kMainButton, "y", h);
  // The list buttons span y 0 to 2h along the top edge; the second row (show-done, clear,
  // keyboard) lies under them, from 2h to 4h, and the open lists under that row, so every button
  // is on the screen and none covers another. The top middle stays free below 2h but for the
  // second row's three small buttons (an exit or a text's click area there takes its press).
  set(kButtons, "y", h - 10);
}

// Init calls this last, because it may show the panel and start the bot. The speed is a step added
// to the bot's present speed, which bot_.Init has just set to 0, so a configured 5 gives 5.
void Cheater::ReadBotConfig() {
  const auto& config = eng().config();
  const Json speed = config.get("autobot.speed");
  if (!Empty(speed)) {
    if (const auto n = ConfigNumber(speed))
      Run("AutoBotSetSpeed", {*n});
    else
      eng().log().debug("cheater: autobot.speed " + speed.dump() + " is not a number; ignored");
  }
  if (config.text("autobot.save_scr") == "1") Run("AutoBotScr");
  const Json start = config.get("autobot.auto_start_lvl");
  // An empty value or "0" means no automatic start and is not logged, unlike the bad values below.
  if (Empty(start) || config.text("autobot.auto_start_lvl") == "0") return;
  const auto n = ConfigNumber(start);
  // Only whole numbers from 1 to 4 pass: "3" starts the bot, while 2.5 and 5 are logged and
  // ignored. The number only decides whether to start; it is not handed to AutoBotPlay.
  if (!n || *n != std::floor(*n) || *n < 1 || *n > 4) {
    eng().log().debug("cheater: autobot.auto_start_lvl " + start.dump() + " is not a chapter 1 to 4; ignored");
    return;
  }
  // ToggleShown flips the state, so without this test a panel already shown would be hidden.
  if (!on_screen_) ToggleShown();
  Run("AutoBotPlay");
}

void Cheater::Destroy() {
  review_.Destroy();
  auto& scene = eng().scene();
  for (const char* name : {"hub_cheater_default", kPanel, "txt_cheater_review_field"})
    if (scene.exists(name)) scene.remove(name);
  for (const engine::SubscriptionId sub : subs_) eng().bus().unsubscribe(sub);
  subs_.clear();
}

// Without a value the known room name is written again. The subroom label is emptied in both
// cases, as it belongs to the room shown before.
void Cheater::UpdateRoom(std::optional<std::string> room) {
  if (room) room_ = *room;
  auto& scene = eng().scene();
  scene.set_prop(kRoomLabel, "text", room_);
  scene.set_prop(kSubroomLabel, "text", "");
}

void Cheater::StartUpdateSubroom(const std::string& subroom) {
  pending_subroom_ = subroom;
  auto& timers = eng().timers();
  timers.set_duration(kSubroomTimer, kSubroomDelay);
  // The name is read when the timer ends, not when it is set, so of several calls within the delay
  // the label gets the newest name.
  timers.set_on_end(kSubroomTimer, [this] { eng().scene().set_prop(kSubroomLabel, "text", pending_subroom_); });
  timers.start(kSubroomTimer);
}

// A label without a text, or with a text that is not a string, reads as empty.
std::string Cheater::room_label() {
  const Json t = eng().scene().get_prop(kRoomLabel, "text");
  return t.is_string() ? t.get<std::string>() : std::string();
}

std::string Cheater::subroom_label() {
  const Json t = eng().scene().get_prop(kSubroomLabel, "text");
  return t.is_string() ? t.get<std::string>() : std::string();
}

void Cheater::MainButtonDown() {
  auto& E = eng();
  auto& scene = E.scene();
  auto version = [](const std::string& v) { return v.empty() ? std::string("unknown") : v; };
  scene.set_prop(kVersionLabel, "text",
                 "ver: " + version(E.config().engine_version()) + " / " + version(E.config().project_version()));
  // The frame-rate readout's timer belongs to the switches; without it the readout starts.
  const bool running = scene.exists(kFpsTimer) && E.timers().playing(kFpsTimer);
  // A readout that is running is asked to stop and a stopped one to start, so each press of the
  // main button flips it.
  Run("ShowFPS", {!running});
  const bool menu = cmn().is_inmenunow;
  for (const char* group : {"cheater_progress", "cheater_room"})
    scene.set_many({{group, {{"visible", !menu}, {"input", !menu}}}});
  scene.set_many({{"cheater_execute", {{"visible", true}, {"input", true}}}});
  if (menu) scene.set_many({{kAutobot, {{"alpha", 0}, {"input", false}}}});
}

void Cheater::MainButtonOver(bool entry) {
  auto& scene = eng().scene();
  eng().cursors().set(entry ? CURSOR_HAND : CURSOR_DEFAULT);
  // While the panel's body is hidden, the main button shows only under the pointer. If the body
  // gives no boolean, the alpha is left as it is.
  const Json body = scene.get_prop(kBody, "visible");
  if (body.is_boolean() && !body.get<bool>()) scene.set_prop(kMainButton, "alpha", entry ? 1 : 0);
}

void Cheater::SetList(const std::string& list, bool open) {
  auto& scene = eng().scene();
  scene.set_many({{ListObject(list), {{"visible", open}, {"input", open}}}});
  // Taking the blue out of the button's colour marks its list as open; 1 puts it back.
  scene.set_prop(Back(list), "b", open ? 0 : 1);
}

void Cheater::ListDown(const std::string& list) {
  bool known = false;
  for (const char* l : kLists) known = known || list == l;
  if (!known) {
    eng().log().debug("cheater: no list " + list + "; nothing opens");
    return;
  }
  auto& scene = eng().scene();
  const Json shown = scene.get_prop(ListObject(list), "visible");
  // Decided by what the scene shows, not by open_. A list object without a boolean "visible"
  // counts as not opening, so the press closes everything.
  const bool opens = shown.is_boolean() && !shown.get<bool>();
  if (opens) open_ = list;
  else open_.reset();
  scene.set_prop(kClose, "input", opens);
  // At most one list is open after this. When open_ is empty the comparison is false for every
  // name, so all of them close.
  for (const char* l : kLists) SetList(l, open_ == l);
  if (opens) {
    if (list == "progress") Run("ShowProgress");
    else if (list == "room") Run("ShowRooms");
    else Run("ShowConsole");
  }
  // The sound list is not in kLists, so the loop above does not reach it and its own operation has
  // to close it.
  if (audio_is_shown) Run("AudioShow");
}

void Cheater::CloseDown() {
  // ListDown receives a reference to the string inside open_, which its open_.reset() destroys. It
  // may read the name afterwards only on the opening path, where open_ still holds it.
  if (open_) ListDown(*open_);
}

void Cheater::ModeDown() {
  mode_ = mode_ == HeightMode::Custom ? HeightMode::Wide : HeightMode::Custom;
  LayoutHeights();
}

void Cheater::ButtonOver(const std::string& part, const std::string& name, bool entry) {
  eng().cursors().set(entry ? CURSOR_HAND : CURSOR_DEFAULT);
  // Hovering takes the red out; leaving restores the resting tint, which is 0.9 for a "back" part
  // and 1 for others such as spr_cheater_console_clear.
  eng().scene().set_prop("spr_cheater_" + part + "_" + name, "r", entry ? 0 : name == "back" ? 0.9 : 1);
}

void Cheater::ArrowOver(bool entry) { eng().cursors().set(entry ? CURSOR_LEFT : CURSOR_DEFAULT); }

// Kept apart from ButtonOver because this object's name does not end in "back" although its
// resting red is 0.9; ButtonOver would leave it at 1.
void Cheater::KeyboardButtonOver(bool entry) {
  eng().cursors().set(entry ? CURSOR_HAND : CURSOR_DEFAULT);
  eng().scene().set_prop("spr_cheater_console_keyboard", "r", entry ? 0 : 0.9);
}

void Cheater::KeyDown(const Json& payload) {
  const auto code = engine::message_key_code(payload);
  if (!code) return;  // the core logs keys that are not key codes
  // Step and skip are held back in review mode; the other keys work in both modes. on_screen_ is
  // not asked, so the keys also act while the panel is hidden.
  const bool review = review_.reviewmode_enabled();
  switch (*code) {
    case kKeyStep:
      if (!review) Run("Step");
      break;
    case kKeySkip:
      if (!review) Run("SkipVideo");
      break;
    case kKeyPause:
    case kKeyF12: Run("ReviewMode"); break;
    case kKeyPlusPad:
    case kKeyPlus: Run("ReviewMarkUp"); break;
    case kKeyMinusPad:
    case kKeyMinus: Run("ReviewMarkDown"); break;
    default: break;
  }
}

void Cheater::ToggleShown() {
  // The scene flags are written from on_screen_, so hiding the panel by another way would leave
  // the two out of step, and the next toggle would seem to do nothing.
  on_screen_ = !on_screen_;
  eng().scene().set_many({{kPanel, {{"visible", on_screen_}, {"active", on_screen_}, {"input", on_screen_}}}});
}

}  // namespace game
