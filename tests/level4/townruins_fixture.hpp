#pragma once
// The town ruins continued from a save: the events given done, the town ruins as the saved room.
#include <map>
#include <string>
#include <vector>

#include "game/content/chapter4/rm_townruins/rm_townruins.hpp"
#include "level4/chapter4_fixture.hpp"

namespace townruinstest {

using game::RmTownruins;
using chaptertest::kDone;

struct Townruins : level4test::Chapter4 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the ruins.
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), RmTownruins::kName);
    ASSERT_EQ(room_on_screen(), RmTownruins::kName);
  }
  // The take as the item's click in its zoom calls it.
  void take(const std::string& event) {
    E().run_text_call(std::string(RmTownruins::kName) + "." + event + "()");
    advance(1.5);
  }
  int task() { return h->get("/global_task_first").get<int>(); }
  int open_tasks() { return tables().map_rooms.at(RmTownruins::kName).open_tasks; }
  // The saved record of an event under the chapter's progress type.
  engine::Json record(const std::string& event) { return h->get("/progress/ext/" + event); }
  // What a player sees of the room and its three zooms.
  // The frame that a zoom opened with the free-frame flag carries stays with it once it has been
  // opened: placed by the opening, it is left out like the frame widget.
  RoomLook look() {
    RoomLook l = look_of(RmTownruins::kName,
                         {RmTownruins::kName, RmTownruins::kTree, RmTownruins::kBuilding, RmTownruins::kGolem});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("_int_frame_subroom") != std::string::npos; });
    return l;
  }
  // A chapter load of the save as it stands gives the look live play left.
  void expect_load_equals_live() {
    const RoomLook live = look();
    restart_with_saved(saved_in(RmTownruins::kName));
    enter_chapter();
    advance(0.5);
    ASSERT_EQ(room_on_screen(), RmTownruins::kName);
    ExpectSameLook(live, look());
  }
};

}  // namespace townruinstest
