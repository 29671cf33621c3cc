#include "harness/stand_ins.hpp"

#include "engine/engine.hpp"
#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

PlaceholderModule::PlaceholderModule(Runtime& rt, std::string name, Kind kind) : GameModule(std::move(name), rt) {
  expose("Load", [](const engine::Args&) { return engine::Json(); });
  if (kind != Kind::Room) return;
  // A real room's layout brings its scene object; the stand-in makes one when none came.
  auto& scene = eng().scene();
  const std::string& room = this->name();
  if (!scene.exists(room)) {
    const engine::Json backdrop = {{"name", BackdropOf(room)}, {"kind", "picture"}, {"x", 512}, {"y", 384},
                                   {"size", {{"w", 1024}, {"h", 768}}}, {"input", false}};
    eng().layouts().load_value({{"objects", {{{"name", room}, {"children", {backdrop}}}}}}, Room::kHub,
                               "placeholder " + room);
  }
  expose("Open", [this](const engine::Args&) {
    Open();
    return engine::Json();
  });
}

namespace {
// The last event of the chapter's quest order that is done. Tutorials are passed over: one answer
// marks them all, wherever they stand in the order. With none done there (a stand-in chapter has
// no order), the event marked done last in this run; "none" without one.
std::string LastDoneEvent(Runtime& rt) {
  const std::string none = rt.last_done_event.empty() ? "none" : rt.last_done_event;
  if (!rt.ctx || !rt.ctx->game) return none;
  SavedState s(rt.engine);
  const std::string type = rt.ctx->prg.current;
  std::string last = none;
  for (const std::string& ev : rt.ctx->game->progress_names) {
    if (ev.rfind("tutor_", 0) == 0) continue;
    const engine::Json* rec = s.event(type, ev);
    if (rec && rec->is_object() && rec->contains("done") && (*rec)["done"].is_number() && (*rec)["done"].get<double>() == 1)
      last = ev;
  }
  return last;
}

// A running test bot has nothing to play in a stand-in: its run ends here.
void EndBotRun(Runtime& rt, const std::string& room) {
  auto& E = rt.engine;
  auto* cheater = E.modules().get<Cheater>(module_name::kCheater);
  if (!cheater || !cheater->autobot_is_start) return;
  E.log().debug(PlaceholderModule::kBotRunEnd + room + " after the event " + LastDoneEvent(rt));
  // The bot's start call switches a running bot off.
  E.modules().call(module_name::kCheater, "AutoBotStart");
  E.display().quit();
}
}  // namespace

void PlaceholderModule::Open() {
  auto& E = eng();
  E.log().debug("placeholder room " + name() + " entered: a test stands it in for the room");
  // The first room of a chapter opens during the chapter load, before the cheat panel (and its
  // bot) start: the bot is looked at once that step is over.
  Runtime* rt = &runtime();
  E.clock().after(0, [rt, room = name()] { EndBotRun(*rt, room); });
}

namespace {
ChapterDesc StandInDesc(const StandInChapter& chapter) {
  ChapterDesc s;
  s.level = chapter.level;
  s.prg_type = chapter.prg_type;
  s.start_room = chapter.start_room;
  // The chapter's widgets and map come with the chapter itself.
  s.widgets = false;
  s.bonus_rooms = ChapterDesc::StoryBonusRooms();
  s.end_rooms = ChapterDesc::StoryEndRooms();
  return s;
}
}  // namespace

PlaceholderChapter::PlaceholderChapter(Runtime& rt, const StandInChapter& chapter)
    : ChapterModule(rt, StandInDesc(chapter)) {}

ChapterTables PlaceholderChapter::StandInTables(const std::string& start_room) {
  ChapterTables t;
  t.room_names = {start_room};
  t.map_rooms = {{start_room, {1, 0, 0, 0, 0}}};
  return t;
}

}  // namespace game
