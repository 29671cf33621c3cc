#pragma once
// The grounds before the mansion continued from a save: the events given done, the room as the
// saved room, the items of the rooms still standing in handed over.
#include <map>
#include <string>
#include <vector>

#include "game/content/chapter4/rm_outsidemansion/rm_outsidemansion.hpp"
#include "level4/chapter4_fixture.hpp"

namespace outsidemansiontest {

using chaptertest::kDone;
using chaptertest::kUndone;
using game::RmOutsidemansion;
using G = game::RmOutsidemansion;

struct Room : level4test::Chapter4 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the room,
  // with `items` in hand.
  void start_before(const std::string& event, Events more = {}, const std::vector<std::string>& items = {}) {
    continue_in(Upto(event, std::move(more)), G::kName);
    ASSERT_EQ(room_on_screen(), G::kName);
    for (const std::string& i : items) give(i);
    dismiss_text();
  }
  engine::Json prop(const std::string& o, const char* p) { return E().scene().get_prop(o, p); }
  std::string func(const std::string& o) { return exists(o) ? prop(o, "frame_func").get<std::string>() : ""; }
  int open_tasks() { return tables().map_rooms.at(G::kName).open_tasks; }
  bool map_open() { return tables().map_rooms.at(G::kName).open != 0; }
  // Opens `zz` by its gate and drops `item` on `place`.
  void in(const char* gate, const char* zz, const std::string& item, const std::string& place, double wait = 4) {
    if (zoom() != zz) open(gate, zz);
    use(item, place, wait);
  }
  // The take as the item's click calls it.
  void take(const std::string& object) {
    ASSERT_TRUE(click(object)) << object;
    advance(1.5);
  }
  // What a player sees of the room and its zooms; the zoom frame is left out.
  RoomLook room_look() {
    RoomLook l = look_of(G::kName, {G::kName, G::kDoor, G::kFountain, G::kFirepit, G::kBench});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("_int_frame_subroom") != std::string::npos; });
    return l;
  }
};

}  // namespace outsidemansiontest
