/*
 * Answers the clicks on the info, reset, skip and map buttons and carries out the developer keys.
 * The click handlers work out from the saved state and the place on screen what applies, then hand
 * over to the text dialog, the mini-game frame or the interface. The developer keys pass through
 * CheaterKeyPress, which checks the code and cheater mode before a helper writes straight into the
 * saved state. Most refusals are logged and leave the state as it was.
 */
#include "game/services/button_handlers.hpp"

#include <array>
#include <charconv>

#include "engine/keys.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

using engine::Json;

// The developer keys by character code.
enum Key : int {
  kKeyAchievements = '3',
  kKeyEyes = '4',
  kKeyCollectables = '5',
  kKeyHoReplays = '6',
  kKeyMgReplays = '7',
  kKeyMorphs = '8',
  kKeyHideInterface = 'I',
  kKeyMusicOff = 'M',
  kKeyBonusOff = 'T',
  kKeyBonusOn = 'U',
  kKeyShowInterface = 'V',
};

constexpr int kBonusItems = 28;   // eyes or morphs a key takes, bonus numbers 1 to 28
constexpr int kBonusSlots = 150;  // length of the saved bonus lists
constexpr int kCollectables = 12;

// Names without a prefix: UnlockReplays puts "win_" before them, so "story" is saved as
// "win_story".
constexpr const char* kHoScenes[] = {"story",         "decorationshop", "onbalcony",  "intrunk",   "ruins",
                                     "inwater",       "greenhouse",     "throughforest", "release", "collection",
                                     "belongings",    "insidefountain", "inpictures", "insidedebris"};
constexpr const char* kMiniGames[] = {"ondoor",   "fight",           "casefiles", "shot",    "forkliftcontrol",
                                      "oldnewspapers", "dolls",      "inthepast", "carousel", "traps",
                                      "battle",   "lvl4ondoor",      "basement"};

// Separates the developer keys from ordinary typing. A key added to Key needs a case here as well
// as in CheaterKeyPress, or it is dropped before the switch there sees it.
bool IsDeveloperKey(int code) {
  switch (code) {
    case kKeyAchievements: case kKeyEyes: case kKeyCollectables: case kKeyHoReplays: case kKeyMgReplays:
    case kKeyMorphs: case kKeyHideInterface: case kKeyMusicOff: case kKeyBonusOff: case kKeyBonusOn:
    case kKeyShowInterface:
      return true;
    default:
      return false;
  }
}

// A key code given as a number or as its decimal text.
std::optional<int> KeyCode(const Json& code) {
  // Numbers are left to the engine's own conversion; only text is parsed here.
  if (code.is_number()) return engine::key_code(code);
  if (!code.is_string()) return std::nullopt;
  const std::string& text = code.get_ref<const std::string&>();
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits of a value from 0 to 255. "51" gives 51, the code of '3'; "",
  // "51 " and "256" give no key.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 255) return std::nullopt;
  return value;
}

// Text, null, lists and records count as false; a number is true unless it is 0.
bool Truth(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  return v.is_number() && v.get<double>() != 0;
}

// Used for log lines; a value nested beyond the engine's depth limit is named instead of being
// written out.
std::string Shown(const Json& v) { return engine::within_depth(v) ? v.dump() : std::string("a deep record"); }

}  // namespace

ButtonHandlers::ButtonHandlers(CommonImpl& owner) : ServiceComponent(owner) {
  expose("ButtonInfo_Click", &ButtonHandlers::ButtonInfo_Click);
  expose("ButtonReset_Click", &ButtonHandlers::ButtonReset_Click);
  expose("ButtonSkip_Click", &ButtonHandlers::ButtonSkip_Click, {.names = {"skip_ready"}});
  expose("ButtonMap_Click", &ButtonHandlers::ButtonMap_Click);
  expose("PanelNotification_Click", &ButtonHandlers::PanelNotification_Click, {.names = {"notification_type"}});
  expose("CheaterKeyPress", &ButtonHandlers::CheaterKeyPress, {.names = {"code"}});
  expose("ButtonGuide_Click", &ButtonHandlers::ButtonGuide_Click);
  expose("ButtonLock_Click", &ButtonHandlers::ButtonLock_Click);
  expose("ButtonMenu_Click", &ButtonHandlers::ButtonMenu_Click);
  expose("FrameSubroom_Click", &ButtonHandlers::FrameSubroom_Click);
  expose("GotoMainMenu", &ButtonHandlers::GotoMainMenu);
  expose("Application_Unpaused", &ButtonHandlers::Application_Unpaused);
  expose("Application_Closing", &ButtonHandlers::Application_Closing);
}

// --- info, reset, skip, map ---------------------------------------------------------------------

std::string ButtonHandlers::StageSuffix(const std::string& name) {
  SavedState s = saved();
  const Json* rec = s.event(s.currentprogress(), "win_" + name);
  if (!rec || !rec->is_object()) return "";
  const auto it = rec->find("stage");
  // A win record without a stage is an ordinary case, so it gives no suffix and no log line.
  if (it == rec->end() || it->is_null()) return "";
  const auto stage = it->is_number() ? engine::to_int(*it) : std::nullopt;
  // Comparing with the saved number rejects a conversion that lost a fraction: 2 gives "_2", while
  // 2.5 is logged and gives no suffix.
  if (!stage || static_cast<double>(*stage) != it->get<double>()) {
    eng().log().debug("ButtonInfo_Click: the stage " + Shown(*it) + " of win_" + name +
                      " is not a whole number; the rules text has no stage");
    return "";
  }
  return "_" + std::to_string(*stage);
}

std::string ButtonHandlers::InfoTextId() {
  if (const auto subroom = common().GetCurrentSubRoom()) {
    const std::string name = Common::NamePartOf(*subroom);
    return "info_" + name + StageSuffix(name);
  }
  Interface* ui = interface();
  // Without an interface there can be no close-up, so the room on screen decides.
  if (const std::string shown = ui ? ui->inventory().GetCurrentComplexInv() : ""; !shown.empty()) {
    const std::string table = Common::NamePartOf(shown);  // "complex_<item>"
    // The text id keeps "complex_", but the win record goes by the item alone. For "complex_box"
    // with stage 2 in win_box the result is "info_complex_box_2".
    return "info_" + table + StageSuffix(Common::NamePartOf(table));
  }
  const std::string room = common().CurrentPlace();
  if (room.empty()) return "";
  const std::string name = Common::NamePartOf(room);
  return "info_" + name + StageSuffix(name);
}

void ButtonHandlers::ButtonInfo_Click() {
  const std::string text = InfoTextId();
  if (text.empty()) {
    eng().log().debug("ButtonInfo_Click: no room on screen; no rules text");
    return;
  }
  ShowText(text.c_str());
}

void ButtonHandlers::ButtonReset_Click() {
  // A false return means that no puzzle took the operation, which is logged and otherwise ignored.
  if (!minigame().RunPuzzleOp(MiniGameFrame::PuzzleOp::Reset))
    eng().log().debug("ButtonReset_Click: no puzzle on screen offers Reset");
}

bool ButtonHandlers::SkipAllowed() {
  SavedState s = saved();
  const int mode = s.gamemode();
  if (mode == 0 || mode == 1) return true;
  // A mode other than 0, 1 and 3 forbids skipping outright; mode 3 leaves it to the custom
  // settings below.
  if (mode != 3) return false;
  // A missing switch reads as on, as the skip button's own look reads it.
  const Json& vy = s.root();
  const auto custom = vy.is_object() ? vy.find("custom_gamemode") : vy.end();
  // The tests run from left to right so that custom is dereferenced only when the root is an
  // object and the field was found.
  return !vy.is_object() || custom == vy.end() || args::FieldIsOne(*custom, "use_skip", true);
}

void ButtonHandlers::ButtonSkip_Click(const Json& skip_ready) {
  // The mode is judged before the charge, so where skipping is forbidden the player gets that text
  // even with a charged button.
  if (!SkipAllowed()) {
    ShowText(kSkipOff);
    return;
  }
  // This only logs: Truth reads such a value as false, so the click goes on to the "not ready"
  // text.
  if (!skip_ready.is_boolean() && !skip_ready.is_number())
    eng().log().debug("ButtonSkip_Click: skip_ready " + Shown(skip_ready) + " is not a truth value; not ready");
  if (!Truth(skip_ready)) {
    ShowText(kSkipNotReady);
    return;
  }
  // The click itself skips nothing; it only opens the question.
  common().DialogWindowShow("common", kSkipConfirmation, false);
}

void ButtonHandlers::ShowText(const char* text) {
  // An empty result from the call means that the operation is not offered, so the text is reported
  // in the log instead.
  if (!eng().modules().call(module_name::kInterface, "DialogShow", {text, DialogFacade::kDialogX, DialogFacade::kDialogY}))
    eng().log().debug(std::string("the interface offers no DialogShow; '") + text + "' is not shown");
}

void ButtonHandlers::ButtonMap_Click() {
  if (Interface* ui = interface()) ui->buttons().MapShow();
  else eng().log().debug("ButtonMap_Click: the interface is not loaded; no map");
}

void ButtonHandlers::PanelNotification_Click(const Json& notification_type) {
  const std::string type = notification_type.is_string() ? notification_type.get<std::string>() : Shown(notification_type);
  eng().log().debug("Notification Panel Clicked. Notification type: " + type);
}

// --- developer keys -------------------------------------------------------------------------------

void ButtonHandlers::CheaterKeyPress(const Json& code) {
  const auto key = KeyCode(code);
  if (!key) {
    eng().log().debug("CheaterKeyPress: " + Shown(code) + " is not a key code 0..255; ignored");
    return;
  }
  // Tested before cheater mode, so that ordinary typing leaves no log line while a developer key
  // outside cheater mode does.
  if (!IsDeveloperKey(*key)) return;  // not one of the developer keys
  if (!eng().dev().cheater()) {
    eng().log().debug("CheaterKeyPress: the developer key " + std::to_string(*key) + " works only in cheater mode; ignored");
    return;
  }
  // May be null; only the two visibility keys need it, and the others work without an interface.
  Interface* ui = interface();
  switch (*key) {
    case kKeyHideInterface:
    case kKeyShowInterface:
      if (ui) ui->InterfaceSetVisible(*key == kKeyShowInterface, false);
      break;
    case kKeyMusicOff: sound().StopAllMus(); break;
    case kKeyAchievements: CompleteAchievements(); break;
    // The eyes' total is entry 1 of bonus_count_total and the morphs' total, below, is entry 0.
    case kKeyEyes: TakeAllBonuses("bonus_ravens", 1, "spr_col_eye_"); break;
    case kKeyMorphs: TakeAllBonuses("bonus", 0, "obj_bonus_"); break;
    case kKeyCollectables: FindAllCollectables(); break;
    case kKeyHoReplays: UnlockReplays("playedhops", kHoScenes, std::size(kHoScenes)); break;
    case kKeyMgReplays: UnlockReplays("playedgames", kMiniGames, std::size(kMiniGames)); break;
    case kKeyBonusOn: SetBonusContent(true); break;
    case kKeyBonusOff: SetBonusContent(false); break;
    default: break;
  }
}

// Raises each listed achievement to its target by writing the saved count directly, so no notice
// is asked for here. The ids come from the game context; while that list is empty the key does
// nothing.
void ButtonHandlers::CompleteAchievements() {
  const std::vector<std::string>* ids = ctx().game ? &ctx().game->rm_achievements_array : nullptr;
  if (!ids || ids->empty()) {
    eng().log().debug("CheaterKeyPress: the achievements room has listed no achievements; none completed");
    return;
  }
  Json& vy = saved().root();
  // contains is asked before each [] because [] on a JSON object would add a missing key to the
  // saved state.
  Json* all = vy.is_object() && vy.contains("achiev") && vy["achiev"].is_object() ? &vy["achiev"] : nullptr;
  for (const std::string& id : *ids) {
    Json* rec = all && all->contains(id) && (*all)[id].is_object() ? &(*all)[id] : nullptr;
    if (!rec || !rec->contains("target")) {
      eng().log().debug("CheaterKeyPress: the achievement " + id + " has no saved record with a target; skipped");
      continue;
    }
    (*rec)["count"] = (*rec)["target"];
  }
}

// Marks the bonuses as taken in three places that have to agree: the saved flags, the saved total
// and the objects on the scene.
void ButtonHandlers::TakeAllBonuses(const char* flags_field, int total_entry, const char* object_prefix) {
  Json& vy = saved().root();
  if (!vy.is_object()) {
    eng().log().debug("CheaterKeyPress: no saved state; the bonuses are not taken");
    return;
  }
  // A missing field is added here as null, fails the list test and is rebuilt just like a damaged
  // one.
  Json& flags_list = vy[flags_field];
  if (!flags_list.is_array()) {
    eng().log().debug(std::string("CheaterKeyPress: ") + flags_field + " is not a list; made afresh");
    flags_list = Json(std::vector<int>(kBonusSlots, 0));
  }
  while (flags_list.size() < kBonusItems) flags_list.push_back(0);
  // Entry n holds bonus n + 1. Entries past the first 28 keep their values.
  for (int n = 0; n < kBonusItems; ++n) flags_list[static_cast<std::size_t>(n)] = 1;

  Json& total = vy["bonus_count_total"];
  if (!total.is_array() || total.size() < 2) {
    eng().log().debug("CheaterKeyPress: bonus_count_total is not a pair; made afresh");
    total = Json::array({0, 0});
  }
  // Only this kind's entry is written; in an intact pair the other kind's total stays.
  total[static_cast<std::size_t>(total_entry)] = kBonusItems;

  auto& scene = eng().scene();
  for (int n = 1; n <= kBonusItems; ++n) {
    // Objects are numbered from 1 and flags from 0, so flag entry 0 belongs to the object whose
    // name ends in 1. Only objects present on the scene are removed.
    const std::string object = object_prefix + std::to_string(n);
    if (scene.exists(object)) scene.remove(object);
  }
}

void ButtonHandlers::FindAllCollectables() {
  Json& vy = saved().root();
  if (!vy.is_object()) return;
  // The list is replaced as a whole, with one record for each number from 1 to 12, so pressing the
  // key again adds no duplicates.
  Json list = Json::array();
  for (int n = 1; n <= kCollectables; ++n) list.push_back(Json{{"num", n}, {"first_appearance", true}});
  vy["collectable"] = std::move(list);
}

// Builds a new set from the table and puts it in place of the saved one, so an entry that is not
// in the table does not survive.
void ButtonHandlers::UnlockReplays(const char* field, const char* const* scenes, std::size_t count) {
  Json& vy = saved().root();
  if (!vy.is_object()) return;
  Json set = Json::object();
  for (std::size_t i = 0; i < count; ++i) set[std::string("win_") + scenes[i]] = 1;
  vy[field] = std::move(set);
}

void ButtonHandlers::SetBonusContent(bool on) {
  SavedState s = saved();
  if (Json* std_common = s.common_record("std")) (*std_common)["gamewin"] = on;
  else eng().log().debug("CheaterKeyPress: the saved state has no common record of \"std\"; its gamewin is not set");
  // Runs even when "std" has no common record. Switching off clears only gamewin and leaves the
  // chapter of "ext" where it is.
  if (on) s.set_chapter("ext", "level4");
}

}  // namespace game
