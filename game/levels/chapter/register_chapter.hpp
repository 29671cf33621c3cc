#pragma once
// What a chapter's registration function shares: one factory line per built module, and a
// stand-in for each module of the chapter's tables that no built module has taken.
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "game/levels/chapter/placeholder_room.hpp"
#include "game/shared/common.hpp"

namespace game {

template <class M> void AddModule(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  engine.modules().add_factory(M::kPath, [rt] { return std::make_unique<M>(*rt); });
}

// A stand-in only fills a path that no module of the chapter has taken.
inline void AddStandIn(engine::Engine& engine, const std::shared_ptr<Runtime>& rt, const std::string& path,
                       const std::string& name, PlaceholderModule::Kind kind,
                       std::optional<PlaceholderModule::WinHint> win_hint = std::nullopt) {
  if (engine.modules().has_factory(path)) return;
  engine.modules().add_factory(
      path, [rt, name, kind, win_hint] { return std::make_unique<PlaceholderModule>(*rt, name, kind, win_hint); });
}

// Stand-ins for the chapter's inventory and for every module of its `room_names` not built yet.
template <class Level> void AddChapterStandIns(engine::Engine& engine, const std::shared_ptr<Runtime>& rt,
                                               const ChapterTables& tables) {
  AddStandIn(engine, rt, Level::kInventoryPath, Level::kInventory, PlaceholderModule::Kind::Plain);
  for (const std::string& room : tables.room_names)
    AddStandIn(engine, rt, Common::LevelModulePath(Level::kName, room), room, PlaceholderModule::Kind::Room);
}

}  // namespace game
