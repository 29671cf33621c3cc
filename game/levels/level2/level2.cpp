#include "game/levels/level2/level2.hpp"

#include "engine/engine.hpp"
#include "game/levels/chapter/placeholder_room.hpp"
#include "game/shared/common.hpp"

namespace game {

namespace {
ChapterDesc Desc() {
  ChapterDesc s;
  s.level = Level2::kName;
  s.prg_type = "std";
  s.start_room = Level2::kStartRoom;
  // The chapter's widgets and map come with the chapter itself.
  s.widgets = false;
  s.bonus_rooms = ChapterDesc::StoryBonusRooms();
  s.end_rooms = ChapterDesc::StoryEndRooms();
  return s;
}
}  // namespace

Level2::Level2(Runtime& rt) : ChapterModule(rt, Desc()) {}

ChapterTables Level2::ChapterTables2() {
  ChapterTables t;
  t.room_names = {kStartRoom};
  t.map_rooms = {{kStartRoom, {1, 0, 0, 0, 0}}};
  return t;
}

void RegisterLevel2(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  auto add = [&engine](const std::string& path, std::function<std::unique_ptr<engine::Module>()> make) {
    if (!engine.modules().has_factory(path)) engine.modules().add_factory(path, std::move(make));
  };
  add(Level2::kPath, [rt] { return std::make_unique<Level2>(*rt); });
  for (const std::string& room : Level2::ChapterTables2().room_names)
    add(Common::LevelModulePath(Level2::kName, room),
        [rt, room] { return std::make_unique<PlaceholderModule>(*rt, room, PlaceholderModule::Kind::Room); });
}

}  // namespace game
