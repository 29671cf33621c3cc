// The hint button's click: the game mode's gate, the hints of hidden-object scenes (the panels'
// hint, the pair hint, the in-scene actions once no findable object is left), and everywhere
// else the next useful place of the location, the way to it, or the teleport offer.
#include "game/services/hint_button.hpp"

#include <string_view>

#include "engine/input.hpp"
#include "game/services/common_impl.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

bool RoomOrMiniGame(std::string_view location) {
  const std::string_view p = Common::PrefixView(location);
  return p == "rm" || p == "mg";
}


}  // namespace

HintButton::HintButton(CommonImpl& owner) : ServiceComponent(owner) {
  expose("ButtonHint_Click", &HintButton::ButtonHint_Click);
  expose("HoHint_NoObjects", &HintButton::HoHint_NoObjects);
  expose("HoDoubleHintShow", &HintButton::HoDoubleHintShow);
}



// --- gate -----------------------------------------------------------------------------------------

bool HintButton::HintsAllowed() {
  SavedState s = saved();
  const int mode = s.gamemode();
  if (mode == 0 || mode == 1) return true;
  if (mode != 3) return false;
  // A missing switch reads as on, as the button's own blocked look reads it.
  const engine::Json& vy = s.root();
  const auto custom = vy.is_object() ? vy.find("custom_gamemode") : vy.end();
  return custom == vy.end() || args::FieldIsOne(*custom, "use_hint", true);
}

void HintButton::RefuseHint(const char* text) {
  if (!eng().modules().call(module_name::kInterface, "DialogShow", {text, 512, 384}))
    eng().log().debug(std::string("hint: the interface offers no DialogShow; '") + text + "' is not shown");
  sound().PlayAudio("snd", kHintRechargingSound);
}

void HintButton::ButtonHint_Click(const engine::Json& hint_state) {
  if (!HintsAllowed()) {
    RefuseHint(kHintOffText);
    return;
  }
  bool ready = false;
  if (hint_state.is_boolean()) ready = hint_state.get<bool>();
  else if (hint_state.is_number()) ready = hint_state.get<double>() != 0;
  else eng().log().debug("ButtonHint_Click: hint_state " + hint_state.dump() + " is not a truth value; not ready");
  if (!ready) {
    RefuseHint(kHintNotReadyText);
    return;
  }
  if (!ctx().game) return;

  auto* rooms = module<Room>(module_name::kRoom);
  const std::string screen = rooms ? rooms->GetCurrent() : std::string();
  if (screen.empty()) {
    eng().log().debug("ButtonHint_Click: no room on screen; no hint");
    return;
  }
  if (Common::PrefixOf(screen) == "ho") HoSceneHint(screen);
  else LocationHint(screen);
}

// --- hidden-object scenes -------------------------------------------------------------------------

void HintButton::HoSceneHint(const std::string& scene) {
  auto& modules = eng().modules();
  if (auto* ui = module<Interface>(module_name::kInterface); ui && !ui->inventory().GetCurrentComplexInv().empty()) flags().HideComplexItem();

  const std::string name = Common::NamePartOf(scene);
  SavedState s = saved();
  if (engine::Json* rec = s.event(s.currentprogress(), "win_" + name)) (*rec)["is_hint"] = 1;
  else eng().log().debug("ButtonHint_Click: the scene " + scene + " has no record win_" + name);

  if (ctx().game->double_hint.contains(name)) {
    HoDoubleHintShow();
  } else {
    // The panel on screen names what can be found: the item panel while it shows (without it,
    // or its flag, it counts as hidden), else the task panel. Only that panel falls back to the
    // scene's own actions when nothing can be found, so a task panel without a list never hints
    // an action while an item on the item panel can be clicked.
    const auto hidden = modules.call("int_itempanel", "already_hide");
    if (hidden && hidden->is_boolean() && !hidden->get<bool>()) modules.call(module_name::kInterface, "ItemPanelHoHintShow");
    else if (auto* ui = module<Interface>(module_name::kInterface)) ui->hopanels().TaskPanelHoHintShow();
  }
  hint_search().RestartHintRecharge();
}

void HintButton::HintBotNothingShown() {
  if (auto* bot = module<Cheater>(module_name::kCheater); bot && bot->autobot_is_start) bot->autobot_hint_mdown = false;
}

void HintButton::HoDoubleHintShow() {
  auto* rooms = module<Room>(module_name::kRoom);
  const std::string name = Common::NamePartOf(rooms ? rooms->GetCurrent() : std::string());
  const auto& lists = ctx().game->double_hint;
  auto it = lists.find(name);
  if (it == lists.end() || it->second.empty()) {
    HintBotNothingShown();
    return;
  }
  const std::vector<HintPair> pairs = it->second;  // the comets may make the scene rewrite its list
  const auto& scene = eng().scene();
  auto takes_input = [&](const std::string& obj) {
    return scene.exists(obj) && scene.get_prop(obj, "input") == true;
  };
  const std::size_t n = pairs.size();
  std::size_t i = random().Index(n);
  std::size_t tries = n;
  while (tries > 0 && !(takes_input(pairs[i].piece) && takes_input(pairs[i].partner))) {
    i = (i + 1) % n;
    --tries;
  }
  if (tries == 0) {
    HintBotNothingShown();
    return;
  }
  hint_effects().HintShowPlace(pairs[i].piece);
  if (pairs[i].partner != pairs[i].piece) hint_effects().HintShowPlace(pairs[i].partner, "", true, true);
  // The test bot drags a piece that lifts by itself onto its partner (the bot's click lands on
  // the piece's comet); a drag the comets chose already stands.
  auto* bot = module<Cheater>(module_name::kCheater);
  const engine::Object* piece = scene.get(scene.find(pairs[i].piece));
  if (bot && bot->autobot_is_start && bot->autobot_drag_obj.empty() && piece && engine::Input::draggable(*piece) &&
      pairs[i].partner != pairs[i].piece) {
    bot->autobot_drag_obj = pairs[i].piece;
    bot->autobot_drag_to = pairs[i].partner;
  }
}

void HintButton::HoHint_NoObjects() {
  auto* rooms = module<Room>(module_name::kRoom);
  const std::string scene = rooms ? rooms->GetCurrent() : std::string();
  if (Common::PrefixView(scene) != "ho") {
    eng().log().debug("HoHint_NoObjects: " + (scene.empty() ? std::string("no room") : scene) +
                      " on screen is not a hidden-object scene; no hint");
    HintBotNothingShown();
    return;
  }
  // The scene's in-scene actions, in hint order.
  const auto list = eng().modules().call(scene, "ho_hint_progress_names");
  if (list && list->is_array()) {
    for (const auto& entry : *list) {
      if (!entry.is_string()) continue;
      const std::string event = entry.get<std::string>();
      if (flags().IsEventDone(event)) continue;
      const HintRecord* r = hint_effects().HintRecordOf(event);
      if (!r) {
        eng().log().debug("HoHint_NoObjects: " + event + " of " + scene + " has no hint record; nothing is shown");
        break;
      }
      if (r->has_zz()) hint_search().CheckRoomState(event, scene);
      else hint_search().CheckHintType(event);
      return;
    }
  }
  HintBotNothingShown();
}

// --- rooms, subrooms and close-ups ----------------------------------------------------------------

std::optional<std::string> HintButton::FirstUndoneHinted() {
  const engine::Json* progress = flags().ProgressInPlay();  // the walk sets no flag
  for (const HintSearch::HintedEvent& e : hint_search().HintedQuest())
    if (!ProgressFlags::IsEventDoneIn(progress, *e.event)) return *e.event;
  return std::nullopt;
}

std::optional<std::string> HintButton::NextOnTheWay() {
  // One walk finds both: the first undone hinted event whose prerequisites are met, and the
  // first undone hinted one. The prerequisite test sets no flag.
  const engine::Json* progress = flags().ProgressInPlay();
  const std::string* first = nullptr;
  for (const HintSearch::HintedEvent& e : hint_search().HintedQuest()) {
    const std::string& event = *e.event;
    if (ProgressFlags::IsEventDoneIn(progress, event)) continue;
    if (!first) first = &event;
    if (hint_search().HintEventAvailable(progress, event)) return event;
  }
  if (!first) return std::nullopt;
  if (Common::PrefixView(*first) == "use") {
    eng().log().debug("hint: the quest waits on " + *first + ", which cannot be done yet; nothing is shown");
    return std::nullopt;
  }
  return *first;
}

void HintButton::HintTeleportOffer(const std::string& room, const std::string& event) {
  if (hint_effects().show_hint.value("dialog", engine::Json(false)) != false) return;  // the dialog is already shown
  // The flag is set only when the dialog showed, so a missing dialog cannot block later offers.
  const auto shown = eng().modules().call(module_name::kInterfaceImpl, "DialogHintShow", {room});
  if (!shown || *shown != true) {
    eng().log().debug("hint: no teleport dialog to offer " + room + " for " + event);
    return;
  }
  hint_effects().show_hint["dialog"] = event;
  eng().log().debug("hint: offers the way to " + room + " (" + event + ")");
}

void HintButton::LocationHint(const std::string& screen) {
  Common& core = common();
  const std::optional<std::string> zz = core.GetCurrentSubRoom();
  const std::string location = zz ? *zz : screen;
  const bool scrolling = zz && eng().scene().exists("obj_" + Common::NamePartOf(*zz) + "_background");
  auto* ui = module<Interface>(module_name::kInterface);
  const std::string close_up = ui ? ui->inventory().GetCurrentComplexInv() : std::string();
  const std::optional<std::string> found = hint_search().FindCurrentHintPlace(location);

  // A: the next useful action of the location.
  if (found && close_up.empty()) {
    const HintRecord* r = hint_effects().HintRecordOf(*found);
    if (r && r->has_zz()) hint_search().CheckRoomState(*found, location, scrolling);
    else hint_search().CheckHintType(*found);
    return;
  }
  // B: a composite item's close-up is open.
  if (!close_up.empty()) {
    if (auto inside = hint_search().FindCurrentHintPlace(close_up)) {
      hint_search().CheckHintType(*inside);
    } else if (found) {
      hint_effects().HintShowPlace(HintEffects::kComplexInvClose);
    } else if (auto next = FirstUndoneHinted()) {
      const HintRecord r = *hint_effects().HintRecordOf(*next);
      if (r.room == kComplexInvRoom) {
        eng().modules().call("int_inventory_impl", "ShowAnim", {"show"});
        hint_effects().HintShowAnim(r.zz_gate);
        hint_effects().HintShowPlace(r.zz_gate);
      } else if (RoomOrMiniGame(location)) {
        flags().HideComplexItem();
        HintTeleportOffer(r.room, *next);
      }
    }
    return;
  }
  // C: the next useful action lies in the room outside the open subroom.
  if (zz && hint_search().FindCurrentHintPlace(screen)) {
    hint_effects().HintShowPlace(kFrameSubroomClose);
    return;
  }
  // D: where the quest goes on.
  const std::optional<std::string> next = NextOnTheWay();
  if (!next) return;
  const HintRecord r = *hint_effects().HintRecordOf(*next);
  const bool here = screen == r.room || (zz && *zz == r.zz) || screen == r.zz || (!zz && !r.has_zz());
  if (here) {
    if (r.has_zz()) hint_search().CheckRoomState(*next, location);
    else if (location == r.room) hint_search().CheckHintType(*next);
    else if (RoomOrMiniGame(location)) HintTeleportOffer(r.room, *next);
    else hint_effects().HintShowPlace(kFrameSubroomClose);
  } else if (r.room == kComplexInvRoom) {
    hint_search().InventoryOpenForHint();
    hint_effects().HintShowAnim(r.zz_gate);
    hint_effects().HintShowPlace(r.zz_gate);
  } else if (!(core.GetCurrentRoom() == r.room && screen != r.room)) {
    HintTeleportOffer(r.room, *next);
  }
}

}  // namespace game
