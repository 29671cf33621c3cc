#pragma once
// The sheriff's yard continued from a save: the events given done, the yard as the saved room.
#include <map>
#include <string>

#include "game/content/chapter3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"
#include "level3/chapter3_fixture.hpp"

namespace atsheriffhousetest {

using chaptertest::kDone;
using game::RmAtsheriffhouse;

struct Yard : level3test::Chapter3 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the yard.
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), RmAtsheriffhouse::kName);
    ASSERT_EQ(room_on_screen(), RmAtsheriffhouse::kName);
  }
  // The take as the item's click in its zoom calls it.
  void take(const std::string& event) {
    E().run_text_call(std::string(RmAtsheriffhouse::kName) + "." + event + "()");
    advance(1.5);
  }
  bool wait_for_input(const std::string& o, double most) {
    for (double t = 0; t < most; t += 1.0 / 60) {
      if (takes_input(o)) return true;
      advance(1.0 / 60);
    }
    return false;
  }
  void skip_video() {
    ASSERT_TRUE(wait_for_input("obj_int_dialog_video_skip", 4));
    ASSERT_TRUE(click("obj_int_dialog_video_skip"));
    advance(0.5);
  }
  std::string music() { return ctx().cmn.sound().GetCurrentMusic(); }
  int open_tasks() { return tables().map_rooms.at(RmAtsheriffhouse::kName).open_tasks; }
  // What a player sees of the yard and its zooms; the zoom frame, which stays with the zoom it
  // last framed, is left out.
  RoomLook yard_look() {
    RoomLook l = look_of(RmAtsheriffhouse::kName, {RmAtsheriffhouse::kName, RmAtsheriffhouse::kHouseDoor,
                                                   RmAtsheriffhouse::kTreehouse, RmAtsheriffhouse::kBarn,
                                                   RmAtsheriffhouse::kSwing});
    std::erase_if(l.objects, [](const auto& o) { return o.first.starts_with("grd_int_frame_subroom"); });
    return l;
  }
};

}  // namespace atsheriffhousetest
