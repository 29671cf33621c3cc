#pragma once
// The sheriff's house continued from a save: the events given done, the house as the saved room.
#include <map>
#include <string>

#include "game/content/chapter3/rm_insidehouse/rm_insidehouse.hpp"
#include "level3/chapter3_fixture.hpp"

namespace insidehousetest {

using chaptertest::kDone;
using game::RmInsidehouse;

struct House : level3test::Chapter3 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the house.
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), RmInsidehouse::kName);
    ASSERT_EQ(room_on_screen(), RmInsidehouse::kName);
  }
  // A call as the layout's click makes it.
  void call(const std::string& function, double wait = 1.5) {
    E().run_text_call(std::string(RmInsidehouse::kName) + "." + function + "()");
    advance(wait);
  }
  game::RmInsidehouse& room() { return *E().modules().get<game::RmInsidehouse>(RmInsidehouse::kName); }
  int open_tasks() { return tables().map_rooms.at(RmInsidehouse::kName).open_tasks; }
  bool visible(const std::string& o) { return exists(o) && alpha(o) > 0; }
  // What a player sees of the house, its zooms and Oliver's dialog; the zoom frame, which stays
  // with the zoom it last framed, is left out.
  RoomLook house_look() {
    RoomLook l = look_of(RmInsidehouse::kName, {RmInsidehouse::kName, RmInsidehouse::kHearth,
                                                RmInsidehouse::kDrawerchest, RmInsidehouse::kCoffeetable});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("_int_frame_subroom") != std::string::npos; });
    return l;
  }
  // The glasses on the table and phrase 1 to its end: the whiskey is offered.
  void pour() {
    use("inv_glasses", "obj_insidehouse_use_glasses", 0.2);
    advance(8);
  }
};

}  // namespace insidehousetest
