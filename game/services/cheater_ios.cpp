/*
 * Runs the on-screen cheat panel: its buttons, the lists of open progress events and rooms with
 * their search keyboard, a frame-rate readout and a view of the captured debug log. Init builds
 * the panel in cheater mode only, and Ready turns the panel's operations away until that has
 * happened. Progress cheats mark events done, queue their subscribers and then run the queue for
 * the recorded room, in that order. The lists share their row names with the search and their
 * scroll factor with the drag handler.
 */
#include "game/services/cheater_ios.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/text_metrics.hpp"
#include "engine/timers.hpp"
#include "game/services/port.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

constexpr double kTapBlock = 0.1;
constexpr double kFpsTick = 0.1;
constexpr double kGrey = 0.5;
constexpr double kDim = 0.3;
constexpr double kRowTextX = -110;
constexpr int kRowFontSize = 17;
constexpr const char* kNotFound = "Not Found";
constexpr const char* kFound = "Found: ";

// One accepted button id and the scene object that answers a press by blinking.
struct ButtonId {
  const char* id;
  const char* button;  // the button that blinks; null: none
};
// CheIOS_Cheater refuses an id that has no row here before it reaches its own branches, so a new
// button needs both a row and a branch.
constexpr std::array<ButtonId, 14> kButtonIds{{
    {"hint", "wnd_dialog_cheater_hint"},
    {"next", "wnd_dialog_cheater_next"},
    {"visible", CheaterIos::kToggle},
    {"level1", "wnd_dialog_cheater_f1"},
    {"level2", "wnd_dialog_cheater_f2"},
    {"level3", "wnd_dialog_cheater_f3"},
    {"level4", "wnd_dialog_cheater_f4"},
    {"levelscr", "wnd_dialog_cheater_f5"},
    {"levelalt", "wnd_dialog_cheater_f6"},
    {"rooms", "wnd_dialog_cheater_rooms"},
    {"progress", "wnd_dialog_cheater_progress"},
    {"finish", "wnd_dialog_cheater_finish"},
    {"drag1", nullptr},
    {"drag0", nullptr},
}};

// The buttons that take no input in the menu level's rooms.
constexpr const char* kChapterOnlyButtons[] = {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next",
                                               "wnd_dialog_cheater_rooms", "wnd_dialog_cheater_progress"};
constexpr const char* kMenuRooms[] = {"rm_menu", "rm_sequel", "rm_extra", "rm_intro"};

engine::Json Colour(double r, double g, double b) { return {{"r", r}, {"g", g}, {"b", b}}; }
// Names the same four properties as Shown, so that applying one fully undoes the other.
engine::Json Hidden() { return {{"alpha", 0}, {"input", false}, {"active", false}, {"visible", false}}; }
engine::Json Shown() { return {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}}; }

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The number of bytes of the last UTF-8 code point of a non-empty text.
std::size_t LastCodePoint(const std::string& s) {
  // Steps back over continuation bytes, whose top two bits are 10. In "aé", bytes 61 C3 A9, A9 is
  // one and C3 is not, so n ends at 2. Callers must not pass an empty text: the answer would still
  // be 1.
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Counts the bytes that start a code point, so "aé" is three bytes but two code points.
std::size_t CodePoints(const std::string& s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The longest start of `s` of at most `limit` bytes that ends on a code-point boundary.
std::string CutUtf8(const std::string& s, std::size_t limit) {
  if (s.size() <= limit) return s;
  // s[end] is the first byte to be cut off. If it is a continuation byte the cut would split a
  // character, so the end moves back: "aé" cut to 2 bytes becomes "a".
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}

// RowName("obj", true, 3) is "obj_dialog_cheater_progress_3". BuildList and the search both form
// the names here, with i as the entry's position in the full list and not its place on screen.
std::string RowName(const char* kind, bool progress, std::size_t i) {
  return std::string(kind) + (progress ? "_dialog_cheater_progress_" : "_dialog_cheater_room_") + std::to_string(i);
}

}  // namespace

CheaterIos::CheaterIos(Runtime& rt) : GameModule(kName, rt) {
  expose("CheIOS_Cheater", &CheaterIos::CheIOS_Cheater, {.names = {"the button id"}, .required = 1});
  expose("CheIOS_fps", &CheaterIos::CheIOS_fps);
  expose("CheIOS_checkFps", &CheaterIos::CheIOS_checkFps);
  expose("CheIOS_ProgressFind", &CheaterIos::CheIOS_ProgressFind, {.names = {"is_need_get_number"}});
  expose("CheIOS_ProgressExecute", &CheaterIos::CheIOS_ProgressExecute,
         {.names = {"firstevent_number", "lastevent_number"}});
  expose("CheIOS_progress_update", &CheaterIos::CheIOS_progress_update);
  expose("CheIOS_room_update", &CheaterIos::CheIOS_room_update);
  expose("CheIOS_clk", &CheaterIos::CheIOS_clk);
  expose("CheIOS_drag", &CheaterIos::CheIOS_drag);
  expose("CheIOS_dragdrop", &CheaterIos::CheIOS_dragdrop);
  expose("CheIOS_ButtonTap", &CheaterIos::CheIOS_ButtonTap, {.names = {"the key name"}, .required = 1});
  expose("CheIOS_BackspaceTap", &CheaterIos::CheIOS_BackspaceTap);
  expose("CheIOS_ButtonFadeOn", &CheaterIos::CheIOS_ButtonFadeOn);
  expose("CheIOS_ButtonFadeOff", &CheaterIos::CheIOS_ButtonFadeOff);
  expose("init_log_switch", &CheaterIos::init_log_switch);
  expose("CheIOS_LogShow", &CheaterIos::CheIOS_LogShow);
  expose("CheIOS_LogHide", &CheaterIos::CheIOS_LogHide);
  expose("CheIOS_LogScrollDrag", &CheaterIos::CheIOS_LogScrollDrag);
  expose("CheIOS_LogScrollDragDrop", &CheaterIos::CheIOS_LogScrollDragDrop);
  expose("example_function", &CheaterIos::example_function);
  expose("CheIOS_example", &CheaterIos::CheIOS_example);
}

CheaterIos::~CheaterIos() {
  // The capture writes into this instance: the engine's own output comes back with it.
  if (output_) eng().log().restore_debug_output(output_);
}

void CheaterIos::Init() {
  auto& E = eng();
  if (!E.dev().cheater()) {
    E.log().debug("cheater_ios: not in cheater mode; the panel is not built");
    return;
  }
  auto& scene = E.scene();
  // The layout is loaded only when its root is not on the scene yet, so an existing panel is used
  // again.
  if (!scene.exists(kRoot) && !E.layouts().load(kLayout, "")) {
    E.log().debug("cheater_ios: the panel's layout could not be loaded; the panel is not built");
    return;
  }
  scene.attach(kRoot, engine::Scene::kInterfaceLayer);
  // The root takes input at once, while the button group and the list frame start hidden. Toggle
  // later reads the group's alpha to tell which way to switch.
  scene.set_many({{kRoot, {{"alpha", 1}, {"input", true}, {"x", 0}, {"y", 0}}},
                  {kButtons, {{"alpha", 0}, {"input", false}}},
                  {kListFrame, Hidden()}});
  scene.set_handler(kExample, engine::on::Down, engine::Handler{std::string(kName) + ".example_function()", {}});
  // The two thumbs are dragged by the player; their drag handlers come with the layout.
  for (const char* thumb : {kScrollThumb, kLogDrag})
    if (engine::Object* o = scene.at(thumb, "cheater_ios Init")) o->data[engine::Input::kDraggable] = true;
  // Set last, so that each early return above leaves the panel's operations refused by Ready.
  built_ = true;
}

// The guard at the start of the operations that touch the panel; a refusal is logged under the
// operation's name. CheIOS_ProgressFind only reads the saved progress and does without it.
bool CheaterIos::Ready(std::string_view op) {
  if (built_) return true;
  eng().log().debug("cheater_ios." + std::string(op) + ": the panel is not built (cheater mode only); ignored");
  return false;
}

void CheaterIos::Blink(const std::string& object) {
  eng().anim().animate(object, engine::Prop::Alpha, {{0, 1}, {0.2, 0.5}, {0.4, 1}});
}

// --- the cheat buttons ---------------------------------------------------------------------------

void CheaterIos::CheIOS_Cheater(const std::string& id) {
  if (!Ready("CheIOS_Cheater")) return;
  const auto it = std::find_if(kButtonIds.begin(), kButtonIds.end(), [&](const ButtonId& b) { return id == b.id; });
  if (it == kButtonIds.end()) {
    eng().log().debug("cheater_ios.CheIOS_Cheater: '" + id + "' is not a button id; ignored");
    return;
  }
  if (Port* port = module<Port>(module_name::kPort)) port->TapDown(kTapBlock);
  // The two drag ids have no button of their own to blink.
  if (it->button) Blink(it->button);

  auto& E = eng();
  if (id == "hint") {
    E.modules().call(module_name::kInterface, "ButtonHintReload", {0});
    E.modules().call("int_button_hint_impl", "ChangeToStatic");
  } else if (id == "next") {
    // Marks the first open event in list order. The room's queue runs below even when none is
    // open, so entries already waiting still get their turn.
    if (const auto* names = ProgressNames()) {
      const auto open = std::find_if(names->begin(), names->end(), [this](const std::string& ev) { return Open(ev); });
      if (open != names->end()) MarkAndQueue(*open);
    }
    RunRecordedRoomQueue();
  } else if (id == "visible") {
    Toggle();
  } else if (id.rfind("level", 0) == 0) {
    // Maps each chapter id to the code that ChapterButton sends; "level1" sends 112 and "levelalt"
    // 117.
    static constexpr std::pair<const char*, int> kCodes[] = {{"level1", 112}, {"level2", 113}, {"level3", 114},
                                                             {"level4", 115}, {"levelscr", 116}, {"levelalt", 117}};
    for (const auto& [name, code] : kCodes)
      if (id == name) ChapterButton(code);
  } else if (id == "rooms" || id == "progress") {
    // Tested before anything is built, so no list is made or shown from the menu.
    if (cmn().is_inmenunow) return;
    const bool progress = id == "progress";
    // The rows are made while the frame is still as it was; ShowList then reveals it, with the
    // keyboard for progress only.
    progress ? CheIOS_progress_update() : CheIOS_room_update();
    ShowList(progress);
  } else if (id == "finish") {
    // Saved with the profile's next save.
    for (const char* type : {"std", "ext"}) {
      // Both progress types are marked; a missing one is logged and does not keep the other from
      // being marked.
      if (engine::Json* common = saved().common_record(type)) (*common)["gamewin"] = true;
      else E.log().debug(std::string("cheater_ios: the saved state has no progress '") + type + "'; its win is not marked");
    }
  } else if (id == "drag1" || id == "drag0") {
    E.phone().set_drag_mode(id == "drag1");
  }
}

void CheaterIos::ChapterButton(int code) {
  auto& E = eng();
  auto& profiles = E.profiles();
  // Starting a chapter needs a current profile. Without one, a profile is added and made current
  // before the key message goes out.
  if (profiles.current() == engine::Profiles::kNoProfiles) {
    if (!profiles.add("Cheater")) {
      E.log().debug("cheater_ios: the profile 'Cheater' could not be added; no chapter is started");
      return;
    }
    const std::vector<std::string> names = profiles.list();
    // The position counts from 1, so with two profiles it is 2 and names.back() is the matching
    // name. Both rely on the added profile standing last in the list.
    common().profile_dialogs().current = static_cast<int>(names.size());
    common().ProfileSetIos(names.back(), true);
  }
  E.bus().send(engine::msg::CheatKey, {{"code", code}});
}

// Switches the button group on or off. The state is not kept in a field but read from the group's
// alpha: exactly 1 means shown, anything else hidden.
void CheaterIos::Toggle() {
  // Starts the readout timer whichever way the switch goes, so the stop in the hiding branch has
  // to come after this call.
  CheIOS_fps();
  CheIOS_LogHide();
  auto& scene = eng().scene();
  if (scene.get_prop(kButtons, "alpha") == engine::Json(1.0)) {
    eng().timers().stop(kFpsTimer);
    scene.set_many({{kToggleLabel, {{"text", "Show"}}}, {kButtons, {{"alpha", 0}, {"input", false}}}});
    // Closes an open list too and clears the search, so the panel comes back without either.
    CheIOS_clk();
    return;
  }
  scene.set_many({{kToggleLabel, {{"text", "Hide"}}}, {kButtons, {{"alpha", 1}, {"input", true}}}});
  const auto room = eng().modules().call(module_name::kRoom, "GetCurrentRoom");
  const std::string on_screen = room && room->is_string() ? room->get<std::string>() : "";
  const bool menu = std::find(std::begin(kMenuRooms), std::end(kMenuRooms), on_screen) != std::end(kMenuRooms);
  // Judged when the panel is shown. In a menu room the four buttons turn grey and lose their
  // input; elsewhere the same loop gives both back.
  const double c = menu ? kGrey : 1;
  for (const char* button : kChapterOnlyButtons) {
    engine::Json props = Colour(c, c, c);
    props["input"] = !menu;
    scene.set_many({{button, props}});
  }
}

// --- info texts and the frame-rate readout --------------------------------------------------------

void CheaterIos::CheIOS_fps() {
  if (!Ready("CheIOS_fps")) return;
  auto& E = eng();
  auto& scene = E.scene();
  Common& c = common();

  std::string room;
  // The recorded room comes first; the room module is asked only when none is recorded.
  if (auto recorded = c.GetCurrentRoom()) room = *recorded;
  else if (auto r = E.modules().call(module_name::kRoom, "GetCurrentRoom"); r && r->is_string()) room = r->get<std::string>();
  scene.set_prop("txt_dialog_cheater_room", "text", room);

  constexpr const char* kSub = "txt_dialog_cheater_sub";
  // The line names the open subroom, else the close-up. An empty close-up name hides the line.
  if (auto sub = c.GetCurrentSubRoom()) {
    scene.set_many({{kSub, {{"text", *sub}, {"visible", true}}}});
  } else if (E.modules().has_op("int_complex_inv", "GetCurrentName")) {
    const auto name = E.modules().call("int_complex_inv", "GetCurrentName");
    const std::string shown = name && name->is_string() ? name->get<std::string>() : "";
    scene.set_many({{kSub, {{"text", shown}, {"visible", !shown.empty()}}}});
  } else {
    scene.set_prop(kSub, "text", "");
  }

  const engine::Json& vy = saved().root();
  // The event names and the progress records are read only when the saved state has both fields
  // and a game context exists.
  const bool known = vy.is_object() && vy.contains("currentprogress") && vy.contains("progress") && ctx().game;
  if (known) {
    constexpr const char* kProg = "txt_dialog_cheater_info_prog";
    constexpr const char* kLevel = "txt_dialog_cheater_info_level";
    const auto& names = ctx().game->progress_names;
    const auto open = std::find_if(names.begin(), names.end(), [this](const std::string& ev) { return Open(ev); });
    if (open != names.end()) scene.set_many({{kProg, {{"text", *open}, {"visible", true}}}});
    else scene.set_many({{kProg, {{"text", ""}, {"visible", false}}}});
    const engine::Json* common = saved().common_record(CurrentProgressType());
    // Without a common record this iterator is a placeholder; the condition below tests common
    // first, so it is not compared or read then.
    const auto chapter = common ? common->find("chapter") : engine::Json::const_iterator{};
    if (common && chapter != common->end() && chapter->is_string())
      scene.set_many({{kLevel, {{"text", *chapter}, {"visible", true}}}});
    else
      scene.set_many({{kLevel, {{"text", ""}, {"visible", false}}}});
  }
  // Also reached when the progress could not be read, so the frame rate is refreshed in either
  // case.
  CheIOS_checkFps();
}

// Whole rates print without decimals, others with up to 14 digits, and the text is then cut to two
// characters. The cut does not round: 59.94 becomes "59.94" and then "59".
std::string CheaterIos::FpsText(double rate) {
  char text[64];
  if (std::isfinite(rate) && rate == std::floor(rate) && std::fabs(rate) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", rate);
  else
    std::snprintf(text, sizeof text, "%.14g", rate);
  return std::string(text).substr(0, 2);
}

void CheaterIos::CheIOS_checkFps() {
  if (!Ready("CheIOS_checkFps")) return;
  auto& E = eng();
  E.scene().set_prop(kFpsText, "text", FpsText(E.display().frame_rate()));
  auto& timers = E.timers();
  timers.set_duration(kFpsTimer, kFpsTick);
  // The timer's end calls this method again, which sets and starts the same timer, so the readout
  // repeats until Toggle stops kFpsTimer.
  timers.set_on_end(kFpsTimer, [this] { CheIOS_checkFps(); });
  timers.start(kFpsTimer);
  E.display().clear_resource_cache();
}

// --- progress ------------------------------------------------------------------------------------

std::string CheaterIos::CurrentProgressType() { return saved().currentprogress(); }

// Null without a game context; callers test for that before they use the names.
const std::vector<std::string>* CheaterIos::ProgressNames() { return ctx().game ? &ctx().game->progress_names : nullptr; }

engine::Json* CheaterIos::Record(const std::string& event) { return saved().event(CurrentProgressType(), event); }

// An event without a saved record is not open, so searches and lists pass over it. With a record,
// any "done" other than 1 leaves it open.
bool CheaterIos::Open(const std::string& event) {
  const engine::Json* rec = Record(event);
  return rec && args::FieldNumber(*rec, "done") != 1;
}

// Only queues the event's subscribers; they run when the caller goes on to RunRecordedRoomQueue.
// An event without a record is neither marked nor queued.
void CheaterIos::MarkAndQueue(const std::string& event) {
  engine::Json* rec = Record(event);
  if (!rec) return;
  (*rec)["done"] = 1;
  common().AddSubscribersToQueue(event);
}

void CheaterIos::RunRecordedRoomQueue() {
  // No recorded room: only the "instant" entries run.
  common().CallRoomEventHandlers(common().GetCurrentRoom().value_or(""));
}

// Finds the first open event and gives its name, or its position from 1. With three events and
// only the first done, that is the second name or 2. When all are done it gives the last one, here
// 3; with no names at all, 0 or null.
engine::Json CheaterIos::CheIOS_ProgressFind(bool is_need_get_number) {
  const auto* names = ProgressNames();
  if (!names || names->empty()) return is_need_get_number ? engine::Json(0) : engine::Json();
  for (std::size_t i = 0; i < names->size(); ++i)
    if (Open((*names)[i])) return is_need_get_number ? engine::Json(i + 1) : engine::Json((*names)[i]);
  return is_need_get_number ? engine::Json(names->size()) : engine::Json(names->back());
}

void CheaterIos::CheIOS_ProgressExecute(std::optional<int> first, std::optional<int> last) {
  if (!Ready("CheIOS_ProgressExecute")) return;
  const auto* names = ProgressNames();
  // A missing bound or a reversed range marks nothing, but the queue at the end still runs.
  if (names && first && last && *first <= *last) {
    const int size = static_cast<int>(names->size());
    // Positions count from 1 and are clamped to the list: with 5 names, a range from 0 to 9 runs
    // from 1 to 5.
    for (int i = std::max(*first, 1); i <= std::min(*last, size); ++i) {
      const std::string& event = (*names)[static_cast<std::size_t>(i - 1)];
      // Events already done are passed over, so their subscribers are not queued again.
      if (Open(event)) MarkAndQueue(event);
    }
  }
  RunRecordedRoomQueue();
}

// --- the lists -----------------------------------------------------------------------------------

void CheaterIos::CheIOS_progress_update() {
  if (!Ready("CheIOS_progress_update")) return;
  std::vector<std::string> entries;
  if (const auto* names = ProgressNames()) entries = *names;
  BuildList(entries, true);
}

void CheaterIos::CheIOS_room_update() {
  if (!Ready("CheIOS_room_update")) return;
  std::vector<std::string> entries;
  if (ctx().game) entries = ctx().game->room_names;
  BuildList(entries, false);
}

// Builds the rows for either list: a holder with a picture that takes the press and a text above
// it. Row names carry the position in entries, while the place on screen comes from the number of
// rows made so far.
void CheaterIos::BuildList(const std::vector<std::string>& entries, bool progress) {
  auto& scene = eng().scene();
  // The old list goes first, because the new rows use the same names again.
  if (scene.exists(kList)) scene.remove(kList);
  scene.create(kList, engine::Kind::Plain, kListParent);
  scene.set_many({{kList, {{"x", 0}, {"y", kListY}, {"visible", true}, {"active", true}, {"input", true}}}});

  int made = 0;
  for (std::size_t i = 1; i <= entries.size(); ++i) {
    const std::string& entry = entries[i - 1];
    // Done events get no row, but i still counts them. If events 1 and 2 are done, event 3 has the
    // name ending in 3 and stands in the first row, at y 0.
    if (progress && !Open(entry)) continue;
    ++made;
    const std::string holder = RowName("obj", progress, i), picture = RowName("spr", progress, i),
                      text = RowName("txt", progress, i);
    scene.create(holder, engine::Kind::Plain, kList);
    scene.set_many({{holder, {{"x", 0}, {"y", kRowStep * (made - 1)}}}});
    scene.create(picture, engine::Kind::Picture, holder);
    scene.create(text, engine::Kind::Text, holder);
    if (engine::Object* t = scene.at(text, "cheater_ios list")) t->data["font_size"] = kRowFontSize;
    // The press area is centred on the row and exactly one row step high, so neighbouring rows
    // meet without a gap or an overlap.
    engine::Json pic = {{"picture", kRowPicture}, {"alpha", 1}, {"input", true},
                        {"input_rect", {-120, -kRowStep / 2, 240, kRowStep}}};
    // The tint for "win_" events takes precedence over the grey of every second row.
    if (progress && Contains(entry, "win_")) pic.update(Colour(1.0, 0.7, 0.7));
    else if (made % 2 == 0) pic.update(Colour(kGrey, kGrey, kGrey));
    // The text takes no input, so a press on it is left to the picture, which carries the handler.
    engine::Json txt = {{"x", kRowTextX}, {"y", 0}, {"z", 1}, {"input", false}, {"text", entry},
                        {"text_params", {{"font", kRowFont}, {"size", kRowFontSize}, {"align", "left"}}}};
    if (progress) {
      if (Contains(entry, "win_") || Contains(entry, "opn_")) txt.update(Colour(1.0, 0.7, 0.7));
      else if (Contains(entry, "vid_") || Contains(entry, "clk_")) txt.update(Colour(0.7, 0.7, 1.0));
      else if (Contains(entry, "use_")) txt.update(Colour(0.7, 1.0, 0.7));
    } else {
      if (Contains(entry, "mg_")) txt.update(Colour(1, 0.7, 0.7));
      else if (Contains(entry, "ho_")) txt.update(Colour(0.7, 0.7, 1));
    }
    scene.set_many({{picture, pic}, {text, txt}});
    // Copied into the handler, which runs long after the loop has ended.
    const int position = static_cast<int>(i);
    engine::Handler press;
    if (progress) {
      press.fn = [this, position](const engine::InputEvent&) {
        // The first open event is looked up at the press, not when the list was built. If it is
        // number 4 and the pressed row is number 7, the events still open from 4 to 7 are marked
        // done.
        const engine::Json first = CheIOS_ProgressFind(true);
        CheIOS_ProgressExecute(first.is_number_integer() ? std::optional<int>(first.get<int>()) : std::nullopt, position);
        CheIOS_clk();
      };
    } else {
      // entry is captured as a copy, because the vector it comes from belongs to the caller and is
      // gone by the time of the press.
      press.fn = [this, entry](const engine::InputEvent&) {
        common().GotoRoom(entry);
        CheIOS_clk();
      };
    }
    scene.set_handler(picture, engine::on::Down, std::move(press));
  }
  // Takes the rows actually made, not the entries, since done events have no row.
  SetScroll(made);
}

// Works out value, the distance the list moves for each unit of thumb travel. With five rows more
// than fit, the overflow is 5 * kRowStep, and dragging the thumb over its full travel moves the
// list by exactly that.
void CheaterIos::SetScroll(int rows) {
  const double overflow = (rows - kRowsInView) * kRowStep;
  auto& scene = eng().scene();
  // Everything fits, so the bar is hidden and a factor of 0 keeps the list still even if a drag
  // arrives.
  if (overflow < 1) {
    value = 0;
    scene.set_many({{kScrollBar, {{"alpha", 0}, {"input", false}}}});
  } else {
    value = overflow / kThumbTravel;
    scene.set_many({{kScrollBar, {{"alpha", 1}, {"input", true}}}});
  }
}

void CheaterIos::ShowList(bool keyboard) {
  auto& scene = eng().scene();
  // The keyboard is hidden explicitly for the room list, since an earlier progress list may have
  // left it on screen.
  scene.set_many({{kListFrame, Shown()}, {kKeyboard, keyboard ? Shown() : Hidden()}});
}

void CheaterIos::HideList() {
  eng().scene().set_many({{kListFrame, Hidden()}, {kKeyboard, Hidden()}});
}

// Closes the list and resets what belongs to it: search text, result line, thumb and scroll
// factor. BuildList sets the factor again for the next list.
void CheaterIos::CheIOS_clk() {
  if (!Ready("CheIOS_clk")) return;
  auto& scene = eng().scene();
  scene.set_prop(kSearchText, "text", "");
  SetResult("", 1, 1, 0);
  HideList();
  scene.set_prop(kScrollThumb, "y", 0);
  value = 0;
}

void CheaterIos::CheIOS_drag() {
  if (!Ready("CheIOS_drag")) return;
  auto& E = eng();
  // The cursor is turned into a thumb position and held within the track, so a drag past either
  // end stops there.
  const double thumb = std::clamp(E.input().cursor().y - kThumbOffset, 0.0, kThumbTravel);
  E.scene().set_prop(kScrollThumb, "y", thumb);
  // The list moves against the thumb: at the top it stands at kListY, at the bottom it has risen
  // by the whole overflow and the last rows are in view.
  E.scene().set_prop(kList, "y", kListY - thumb * value);
}

// --- the search keyboard -------------------------------------------------------------------------

void CheaterIos::PlayKey() { cmn().sound().PlayAudio("snd", kKeySound); }

void CheaterIos::SetResult(const std::string& text, double r, double g, double b) {
  engine::Json props = Colour(r, g, b);
  props["text"] = text;
  eng().scene().set_many({{kSearchInfo, props}});
}

void CheaterIos::RowsFullColour() {
  auto& scene = eng().scene();
  const auto* names = ProgressNames();
  if (!names) return;
  // Positions without a row, such as events done before the list was built, are skipped by the
  // exists test.
  for (std::size_t i = 1; i <= names->size(); ++i)
    if (const std::string holder = RowName("obj", true, i); scene.exists(holder)) scene.set_many({{holder, Colour(1, 1, 1)}});
}

// Counts the open events whose name contains the text and dims the rows of the others. It does not
// brighten a match that was dimmed before: a longer text can only lose matches, and a caller that
// shortens the text must call RowsFullColour first.
int CheaterIos::SearchAndDim(const std::string& text) {
  auto& scene = eng().scene();
  const auto* names = ProgressNames();
  if (!names) return 0;
  int count = 0;
  for (std::size_t i = 1; i <= names->size(); ++i) {
    const std::string& event = (*names)[i - 1];
    if (!Open(event)) continue;
    if (Contains(event, text)) {
      ++count;
      continue;
    }
    if (const std::string holder = RowName("obj", true, i); scene.exists(holder))
      scene.set_many({{holder, Colour(kDim, kDim, kDim)}});
  }
  return count;
}

void CheaterIos::CheIOS_ButtonTap(const std::string& key) {
  if (!Ready("CheIOS_ButtonTap")) return;
  auto& scene = eng().scene();
  // The scene decides which keys exist: a name without a key object is refused.
  const std::string object = kKeyPrefix + key;
  if (!scene.exists(object)) {
    eng().log().debug("cheater_ios.CheIOS_ButtonTap: there is no key '" + key + "'; ignored");
    return;
  }
  // Set before the flash, because CheIOS_ButtonFadeOn reads the key from here.
  old_char = key;
  PlayKey();
  CheIOS_ButtonFadeOn();
  std::string text = scene.get_prop(kSearchText, "text").get<std::string>();
  // The limit counts characters, not bytes. A key pressed on a full line still sounds and flashes
  // but changes nothing.
  if (CodePoints(text) >= static_cast<std::size_t>(kSearchMax)) return;
  // Adds the last character of the key object's name, taken as a whole code point so that letters
  // of several bytes stay intact.
  text += object.substr(object.size() - LastCodePoint(object));
  scene.set_prop(kSearchText, "text", text);
  const int count = SearchAndDim(text);
  if (count == 0) {
    SetResult(kNotFound, 1, 0, 0);
    // With no match every row has just been dimmed, so the full colour is put back and only the
    // result line tells of the miss.
    RowsFullColour();
  } else {
    SetResult(kFound + std::to_string(count), 1, 1, 0);
  }
}

void CheaterIos::CheIOS_BackspaceTap() {
  if (!Ready("CheIOS_BackspaceTap")) return;
  auto& scene = eng().scene();
  PlayKey();
  CheIOS_ButtonFadeOn();
  std::string text = scene.get_prop(kSearchText, "text").get<std::string>();
  // Handled before the erase below, because LastCodePoint needs at least one byte.
  if (text.empty()) {
    SetResult("", 1, 1, 0);
    RowsFullColour();
    return;
  }
  // Comes before the new search: the shorter text may match rows that the longer one had dimmed.
  RowsFullColour();
  text.erase(text.size() - LastCodePoint(text));
  scene.set_prop(kSearchText, "text", text);
  const int count = SearchAndDim(text);
  // An empty text matches every open event, so it is tested apart from the count and clears the
  // result line instead of showing a number.
  if (count == 0 || text.empty()) {
    if (text.empty()) SetResult("", 1, 1, 0);
    else SetResult(kNotFound, 1, 0, 0);
    RowsFullColour();
  } else {
    SetResult(kFound + std::to_string(count), 1, 1, 0);
  }
}

void CheaterIos::CheIOS_ButtonFadeOn() {
  // Nothing flashes until a first key has been typed. Backspace comes here too and flashes the key
  // typed last.
  if (!Ready("CheIOS_ButtonFadeOn") || !old_char) return;
  const std::string key = kKeyPrefix + *old_char;
  auto& anim = eng().anim();
  for (engine::Prop p : {engine::Prop::R, engine::Prop::G, engine::Prop::B})
    anim.animate(key, p, {{0, 1}, {0.15, 0.6}, {0.30, 1}});
}

// --- the log capture and the log view ------------------------------------------------------------

void CheaterIos::init_log_switch() {
  if (!Ready("init_log_switch")) return;
  auto& log = eng().log();
  // The capture is installed once. Comparing ids also notices when another output has taken its
  // place since, and then installs it again.
  if (output_ && log.debug_output_id() == output_) return;
  output_ = log.set_debug_output([this](std::string_view line) { Capture(line); });
}

void CheaterIos::Capture(std::string_view text) {
  // Every line still reaches the engine's own log (the test bot's lines are read there).
  eng().log().engine_debug(text);
  // Each entry brings its own line break in front, so entries can be joined and dropped without
  // looking for line ends.
  std::string entry = " \n" + std::string(text);
  std::size_t at = 0;
  while ((at = entry.find('\t', at)) != std::string::npos) {
    // One tab becomes four blanks, and the search goes on after them: "a", tab, "b" turns into
    // "a", four blanks, "b".
    entry.replace(at, 1, "    ");
    at += 4;
  }
  // A single entry longer than the limit is cut to it, so the oldest-first drop below ends.
  entry = CutUtf8(entry, kLogLimit);
  log_text += entry;
  // The sizes stand in the same order as the entries in log_text and add up to its length. The
  // drop below depends on that to remove exactly one whole entry at a time.
  entry_sizes_.push_back(entry.size());
  // The oldest entries go first and the newest stays. With a limit of 100 and entries of 60 and 50
  // bytes, the total of 110 drops the first and leaves 50.
  while (log_text.size() > kLogLimit && entry_sizes_.size() > 1) {
    log_text.erase(0, entry_sizes_.front());
    entry_sizes_.pop_front();
  }
}

void CheaterIos::CheIOS_LogShow() {
  if (!Ready("CheIOS_LogShow")) return;
  // Starts the capture if it is not running yet, so a first opening shows only what is logged from
  // here on.
  init_log_switch();
  auto& scene = eng().scene();
  // The window gets the text as it stands now; lines captured while it is open appear at the next
  // opening.
  scene.set_many({{kLogWindow, {{"visible", true}, {"input", true}}}, {kLogText, {{"text", log_text}}}});
  // The same button opens and closes the view: each of the two methods hands its press to the
  // other.
  scene.set_handler(kLogButton, engine::on::Down, engine::Handler{std::string(kName) + ".CheIOS_LogHide()", {}});
}

void CheaterIos::CheIOS_LogHide() {
  if (!Ready("CheIOS_LogHide")) return;
  auto& scene = eng().scene();
  // Puts both thumbs and the text back to the top and empties the shown text. The captured lines
  // stay in log_text for the next opening.
  scene.set_many({{kLogWindow, {{"visible", false}, {"input", false}}},
                  {kLogThumb, {{"x", 0}, {"y", min_y_scroll_pos}}},
                  {kLogDrag, {{"x", 0}, {"y", min_y_scroll_pos}}},
                  {kLogText, {{"y", 0}, {"text", ""}}}});
  scene.set_handler(kLogButton, engine::on::Down, engine::Handler{std::string(kName) + ".CheIOS_LogShow()", {}});
}

void CheaterIos::CheIOS_LogScrollDrag() {
  if (!Ready("CheIOS_LogScrollDrag")) return;
  auto& E = eng();
  auto& scene = E.scene();
  const double y = std::clamp(E.input().cursor().y, min_y_log_cur_pos, max_y_log_cur_pos);
  const double travel = max_y_log_cur_pos - min_y_log_cur_pos;
  // Stays 0 when the text object is missing, which leaves the text position at the top.
  double h = 0;
  if (const engine::Object* t = scene.at(kLogText, "CheIOS_LogScrollDrag"))
    h = engine::measure_text(t->text, engine::text_metric(*t)).y;
  scene.set_prop(kLogThumb, "y", min_y_scroll_pos + (y - min_y_log_cur_pos));
  // The text rises by its height times the share of the travel covered: at half the travel, a text
  // 800 high stands at -400.
  scene.set_prop(kLogText, "y", -h * (y - min_y_log_cur_pos) / travel);
}

void CheaterIos::CheIOS_LogScrollDragDrop() {
  if (!Ready("CheIOS_LogScrollDragDrop")) return;
  auto& scene = eng().scene();
  // During a drag the handle can leave the track while the visible thumb is held within it. On
  // release the handle joins the thumb, so the next drag starts where the thumb is seen.
  scene.set_many({{kLogDrag, {{"x", scene.get_prop(kLogThumb, "x")}, {"y", scene.get_prop(kLogThumb, "y")}}}});
}

// --- the example button --------------------------------------------------------------------------

void CheaterIos::example_function() {
  if (!Ready("example_function")) return;
  // The first letter is the Cyrillic small letter es.
  eng().log().debug("\xD1\x81heater_ios.example_function");
  CheIOS_example();
}

void CheaterIos::CheIOS_example() {
  if (!Ready("CheIOS_example")) return;
  // Goes through the exposed operation, so the example button follows the same path as the phone's
  // back key.
  eng().modules().call(module_name::kCommonImpl, "AndroidBackPressed");
}

}  // namespace game
