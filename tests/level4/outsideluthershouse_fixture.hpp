#pragma once
// Outside Luther's house continued from a save: the events given done, the room as the saved room.
#include <map>
#include <string>

#include "game/content/chapter4/rm_outsideluthershouse/rm_outsideluthershouse.hpp"
#include "level4/chapter4_fixture.hpp"

namespace outsideluthershousetest {

using chaptertest::kDone;
using game::RmOutsideluthershouse;
using Luther = game::RmOutsideluthershouse;

struct Room : level4test::Chapter4 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the room.
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), Luther::kName);
    ASSERT_EQ(room_on_screen(), Luther::kName);
  }
  Luther& room() { return *E().modules().get<Luther>(Luther::kName); }
  engine::Json pairs() { return h->get("/progress/ext/win_well/state"); }
  std::string text(const std::string& o) { return prop(o, "text").get<std::string>(); }
  void open_well() { open(Luther::kWellGate, Luther::kWell); }
  void open_fence() { open(Luther::kFenceGate, Luther::kFence); }
  // A symbol picked as its click calls it, and the pick's animations played out.
  void pick(int n, double wait = 1.5) {
    ASSERT_TRUE(click(Luther::Symbol(n))) << "symbol " << n;
    advance(wait);
  }
  // A save in the middle of the puzzle: the trap used, the pairs given found.
  static Events puzzle(engine::Json state) {
    Events more;
    more["win_well"] = {{"done", 0}, {"start", 1}, {"state", std::move(state)}};
    return more;
  }
  const game::HintRecord& well_hint() { return tables().hint.at(Luther::kWin); }
  RoomLook room_look() {
    RoomLook l = look_of(Luther::kName, {Luther::kName, Luther::kFence, Luther::kWell});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("_int_frame_subroom") != std::string::npos; });
    return l;
  }
};

}  // namespace outsideluthershousetest
