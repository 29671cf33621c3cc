// Level switch and chapter load.
#include <charconv>

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
std::optional<int> slot_number(const engine::Json& v) {
  if (v.is_number()) return engine::to_int(v);
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec == std::errc() && end == s.data() + s.size()) return n;
  }
  return std::nullopt;
}
}  // namespace

std::string Common::LevelModulePath(const std::string& level, const std::string& module) {
  return "assets/levels/" + level + "/" + module + "/mod_" + GetObjectName(module).value_or(module);
}

void Common::LevelSwitch(const std::string& level, engine::Json param) {
  auto& E = eng();
  // A switch the engine would refuse must not end this level's widgets first.
  if (!engine::Engine::restart_accepted(level, param)) {
    E.log().warning("LevelSwitch refused: no level '" + level + "' with the parameter " + param.dump());
    return;
  }
  // Widgets drop their own message subscriptions; every child of the widget layer that names a
  // module with Destroy gets it, in layer order.
  for (const std::string& child : E.scene().children(InterfaceCalls::kOriginHub))
    if (E.modules().has_op(child, "Destroy")) E.modules().call(child, "Destroy");
  // No widget module of this level outlives it: the next level's facades must not reach one
  // whose objects the restart removes (also those not in the widget layer just now).
  if (auto* ui = module<InterfaceCalls>(module_name::kInterface)) {
    for (const std::string& widget : ui->RegisteredWidgets()) {
      E.modules().retire(widget);
      E.modules().retire(widget + "_impl");
    }
  }
  E.bus().send(engine::msg::LoadingScreen, {{"visible", true}});
  E.modules().call("int_loading_impl", "CheckLevel", {level});
  // The save runs once the caller's step has returned, so what it wrote after this call lands.
  // Only a state that belongs to the current profile is written (the store refuses others).
  engine::Engine* engine = &E;
  E.request_restart(level, param, [engine] {
    if (!engine->profiles().holds_current()) return;
    if (Room* room = engine->modules().get<Room>(module_name::kRoom)) room->SaveProfiles();
    else engine->profiles().save();
  });
}

void Common::InitLevelModules(const std::string& level, const std::vector<std::string>& modules) {
  auto& E = eng();
  for (const std::string& name : modules) {
    engine::Module* m = E.load_module(LevelModulePath(level, name));
    if (!m) {
      E.log().debug("the module " + name + " of " + level + " cannot be loaded");
      continue;
    }
    if (ctx().game && ctx().game->relations.is_object()) ctx().game->relations[name] = engine::Json::object();
    m->Init();
  }
}

void Common::LoadLevelModules(const std::string& level, const std::vector<std::string>& modules) {
  for (const std::string& name : modules) eng().modules().call(name, "Load");
  (void)level;
}

void Common::LevelLoad(const std::string& level, const std::string& prg_type, const std::string& start_room,
                       engine::Json key_f_id) {
  auto& E = eng();
  E.modules().call("int_loading_impl", "CheckLevel", {level});
  const std::vector<std::string> rooms = ctx().game ? ctx().game->room_names : std::vector<std::string>{};
  // A stage for each room, then one for the profile's progress, which leaves the start room's
  // replay to stages of its own (run after this call, in order, by a chapter start the engine
  // spreads over steps).
  for (const std::string& room : rooms) E.continue_start([this, level, room] { InitLevelModules(level, {room}); });
  E.continue_start([this, level, prg_type, start_room, key_f_id, rooms] {
    RestoreLevelProgress(level, prg_type, start_room, key_f_id, rooms);
  });
}

void Common::RestoreLevelProgress(const std::string& level, const std::string& prg_type, const std::string& start_room,
                                  const engine::Json& key_f_id, const std::vector<std::string>& rooms) {
  auto& E = eng();
  const std::vector<std::string> events = ctx().game ? ctx().game->progress_names : std::vector<std::string>{};
  if (!LoadCurrentProfile()) {
    E.log().debug("FATAL ERROR!!! Save doesn't exist!");
    // Without its records the chapter cannot run: back to the menu, which tells the player,
    // and nothing of this level is saved over the stored profile.
    rt_.pending_menu_message = "corrupt";
    LevelSwitch("menu", "game");
    return;
  }
  SavedState saved(E);
  saved.validate(rooms, prg_type);

  UpdateGameMode(saved.gamemode());
  saved.set_currentprogress(prg_type);
  saved.set_chapter(prg_type, level);
  InterfaceCalls* ui = module<InterfaceCalls>(module_name::kInterface);
  if (ui) ui->InventoryAutoHideLoad();
  const engine::Json* common_rec = saved.common_record(prg_type);
  const double hinttimer = common_rec && common_rec->contains("hinttimer") && (*common_rec)["hinttimer"].is_number()
                               ? (*common_rec)["hinttimer"].get<double>()
                               : 0.0;
  if (ui) ui->ButtonHintReload(hinttimer);

  if (!key_f_id.is_null()) {
    const std::optional<int> n = slot_number(key_f_id);
    const CheatSlot* slot = n ? CheaterKey(*n) : nullptr;
    if (!slot) {
      E.log().debug("LevelLoad: no chapter-jump slot " + key_f_id.dump() + "; the chapter is not reset");
    } else {
      saved.set_currentroom(prg_type, slot->startroom);
      int flag = slot->prg_elem ? 1 : 0;
      for (const std::string& ev : events) {
        if (slot->prg_elem && ev == *slot->prg_elem) flag = 0;
        saved.set_event(prg_type, ev, {{"done", flag}, {"start", flag}});
      }
    }
  }
  for (const std::string& ev : events) {
    const engine::Json* rec = saved.event(prg_type, ev);
    if (!rec) {
      saved.set_event(prg_type, ev, {{"done", 0}, {"start", 0}});
      continue;
    }
    auto flag = [rec](const char* f) { return rec->contains(f) && (*rec)[f].is_number() && (*rec)[f].get<double>() == 1; };
    if (flag("done") || flag("start")) AddSubscribersToQueue(ev);
  }

  prg().current = prg_type;
  // The chapter's tables are complete now: the hint search indexes them once.
  if (E.modules().find("common_impl")) E.modules().call("common_impl", "HintIndexTables");
  LoadLevelModules(level, rooms);
  E.cursors().set(CURSOR_DEFAULT);
  if (Room* room = module<Room>(module_name::kRoom)) room->SetAutosave(true);
  // The replay of the room's waiting handlers is the load's longest part: it runs in stages.
  GotoStartRoomInStages(start_room, [this] {
    CheaterReset();
    // Every chapter start ends with the saved game mode on the chapter's search-area effects.
    if (GameServices* s = services()) s->DialogCustomUpdate();
  });
}

}  // namespace game
