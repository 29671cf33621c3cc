#pragma once
// The farm yard continued from a save: the events given done, the yard as the saved room.
#include <map>
#include <string>

#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"
#include "level4/chapter4_fixture.hpp"

namespace onfarmtest {

using chaptertest::kDone;
using game::RmOnfarm;

struct Farm : level4test::Chapter4 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the yard.
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), RmOnfarm::kName);
    ASSERT_EQ(room_on_screen(), RmOnfarm::kName);
  }
  void restart_before(const std::string& event, Events more = {}) {
    h = std::make_unique<harness::Harness>();
    start_before(event, std::move(more));
  }
  // The take as the item's click in its zoom calls it.
  void take(const std::string& event) {
    E().run_text_call(std::string(RmOnfarm::kName) + "." + event + "()");
    advance(1.5);
  }
  // The barn door's zoom, its first opening's line waited out.
  void open_barndoor() {
    open(RmOnfarm::kBarnDoorGate, RmOnfarm::kBarnDoor);
    if (locked()) advance(RmOnfarm::kGregSeconds + 0.2);
  }
  int farm_tasks() { return tables().map_rooms.at(RmOnfarm::kName).open_tasks; }
  bool map_open() { return tables().map_rooms.at(RmOnfarm::kName).open != 0; }
  double colour() { return prop(RmOnfarm::kName, "r").get<double>(); }
  // What a player sees of the yard and its zooms; the zoom frame is left out.
  RoomLook farm_look() {
    RoomLook l = look_of(RmOnfarm::kName, {RmOnfarm::kName, RmOnfarm::kGazebo, RmOnfarm::kHouseDoor,
                                           RmOnfarm::kMailbox, RmOnfarm::kBarnDoor});
    std::erase_if(l.objects, [](const auto& o) {
      return o.first.starts_with("grd_int_frame_subroom") || o.first.find("_int_frame_subroom") != std::string::npos;
    });
    return l;
  }
  // A full-screen video skipped or waited out, with the video dialog's fade-out.
  void wait_video(double most = 12) {
    for (double t = 0; t < most && video(); t += 0.5) advance(0.5);
    advance(1);
  }
};

}  // namespace onfarmtest
