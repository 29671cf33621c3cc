/*
 * Brings a chapter up in three queued stages that share the `Game` record of the runtime context.
 * The first registers the widgets and loads the bonus rooms, the second fills the tables, loads
 * the remaining modules and calls the chapter load, and the third marks the game as started and
 * runs the chapter's own last step. The stages depend on this order, because each one uses what
 * the stage before it left in place. A derived chapter supplies only its description, its tables
 * and, if it needs one, `AfterStart`.
 */
#include "game/kit/chapter_module.hpp"

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/sound.hpp"
#include "game/services/menu_rooms.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

std::vector<std::string> ChapterDesc::StoryBonusRooms() {
  return {kAchievementsPath, menu_rooms::kCollectablePath, menu_rooms::kCollectable2Path, menu_rooms::kSecretroomPath};
}

std::vector<std::string> ChapterDesc::StoryEndRooms() { return {kEndRoomPath, menu_rooms::kCreditsPath}; }

// Progress type, widgets and `test_profile` keep their defaults ("std", on, off); a chapter that
// wants `Test` sets the flag on the returned value.
ChapterDesc ChapterDesc::Story(std::string level, std::string start_room, std::string inventory) {
  ChapterDesc s;
  s.level = std::move(level);
  s.start_room = std::move(start_room);
  s.bonus_rooms = StoryBonusRooms();
  s.inventory = std::move(inventory);
  s.end_rooms = StoryEndRooms();
  return s;
}

// The base is initialised before `desc_`, so `desc.level` is still intact when it is read here,
// ahead of the move.
ChapterModule::ChapterModule(Runtime& rt, ChapterDesc desc) : GameModule(desc.level, rt), desc_(std::move(desc)) {
  expose("Start", [this](const engine::Args& a) {
    // A call without arguments passes a null value, which continues the saved progress.
    Start(a.empty() ? engine::Json() : a[0]);
    return engine::Json();
  });
  expose("in_progress", [this](const engine::Args&) { return engine::Json(in_progress); });
  if (desc_.test_profile)
    expose("Test", [this](const engine::Args&) {
      Test();
      return engine::Json();
    });
}

void ChapterModule::Test() {
  auto& E = eng();
  if (!E.dev().cheater()) {
    E.log().warning(name() + ".Test: a developer function, only in cheater mode; the call is ignored");
    return;
  }
  auto& profiles = E.profiles();
  // An existing profile is only selected; the defaults are written just for one that was newly
  // added below.
  if (profiles.exists(kTestProfile)) {
    common().ProfileSet(kTestProfile);
    return;
  }
  if (!profiles.add(kTestProfile)) {
    E.log().warning(name() + ".Test: the profile " + std::string(kTestProfile) + " cannot be created");
    return;
  }
  // A new profile's way: the defaults, saved.
  common().ProfileSet(kTestProfile, true);
}

void ChapterModule::LoadAndInit(const std::string& path) {
  if (engine::Module* m = eng().load_module(path)) {
    m->Init();
    return;
  }
  // A failed load is not fatal: the caller goes on with its next module.
  eng().log().debug(name() + ": the module at " + path + " cannot be loaded");
}

void ChapterModule::FillTables() {
  ChapterTables t = Tables();
  Game& g = *ctx().game;
  g.room_names = std::move(t.room_names);
  g.dlg_witems_names = std::move(t.dlg_witems_names);
  g.map_rooms = std::move(t.map_rooms);
  g.progress_multyuse = std::move(t.progress_multyuse);
  g.progress_multyobj = std::move(t.progress_multyobj);
  g.progress_blockeduse = std::move(t.progress_blockeduse);
  g.progress_names = std::move(t.progress_names);
  // Merged by event, unlike the tables above, which are replaced whole: the bonus rooms were
  // initialised in the stage before, and replacing the map would drop hint records already
  // registered. For an event present in both, the level's record wins.
  for (auto& [event, record] : t.hint) g.hint[event] = std::move(record);
  g.relations = engine::Json::object();
}

void ChapterModule::Start(const engine::Json& param) {
  auto& E = eng();
  if (!ctx().game) ctx().game.emplace();
  // No ready sound of the help buttons while the chapter loads.
  ctx().game->play_hint_aud = false;
  // The chapter loads in stages (the widgets, the tables and the map, each room, the progress),
  // which the engine may spread over steps behind the loading screen.
  E.continue_start([this] {
    auto bonus_rooms = [this] {
      for (const std::string& path : desc_.bonus_rooms) LoadAndInit(path);
    };
    Interface* ui = module<Interface>(module_name::kInterface);
    if (desc_.widgets && ui) {
      ui->RegisterChapterWidgets(bonus_rooms);
    } else {
      if (desc_.widgets) eng().log().warning(name() + ": the interface is not loaded; no widgets");
      bonus_rooms();
    }
  });
  // `param` is captured by value because the stage may run after `Start` has returned and its
  // reference has ended.
  E.continue_start([this, param] {
    in_progress = true;
    FillTables();
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->CreateRooms(desc_.level);
    else if (desc_.widgets) eng().log().warning(name() + ": the map is not loaded; its rooms are not made");
    if (!desc_.inventory.empty()) LoadAndInit(desc_.inventory);
    for (const std::string& path : desc_.end_rooms) LoadAndInit(path);
    // The chapter load ends with the saved game mode applied to the scenes' effects.
    common().LevelLoad(desc_.level, desc_.prg_type, desc_.start_room, param);
  });
  E.continue_start([this] {
    // A profile that could not be loaded is on its way back to the menu: nothing more to do.
    if (eng().restart_pending()) return;
    // Reached only when no restart is pending; otherwise the flag stays unset, the help sounds
    // stay off and `AfterStart` does not run.
    if (engine::Json* rec = saved().common_record(desc_.prg_type)) (*rec)["gamestart"] = true;
    cmn().sound().PlayBackgroundMusic();
    if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->RemoveFlowersTotal();
    cmn().collectables().RemoveCollectable();
    ctx().game->play_hint_aud = true;
    if (auto* services = module<CommonImpl>(module_name::kCommonImpl)) services->is_in_map = 0;
    AfterStart();
  });
}

}  // namespace game
