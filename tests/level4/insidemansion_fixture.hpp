#pragma once
// The mansion's hall continued from a save: the events given done, the hall as the saved room.
#include <map>
#include <string>

#include "game/content/chapter4/rm_insidemansion/rm_insidemansion.hpp"
#include "level4/chapter4_fixture.hpp"

namespace insidemansiontest {

using chaptertest::kDone;
using chaptertest::kUndone;
using game::CandleAltar;
using game::RmInsidemansion;

struct Room : level4test::Chapter4 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the hall.
  void start_before(const std::string& event, Events more = {}, const std::string& in = RmInsidemansion::kName) {
    continue_in(Upto(event, std::move(more)), in);
    ASSERT_EQ(room_on_screen(), in);
  }
  RmInsidemansion& room() { return *E().modules().get<RmInsidemansion>(RmInsidemansion::kName); }
  engine::Json candles() { return h->get("/progress/ext/win_lvl4altar/state"); }
  // A candle clicked as the player clicks it, and its flame's animation waited for.
  void click_candle(int n) {
    ASSERT_TRUE(click(RmInsidemansion::Candle(n))) << "candle " << n;
    advance(1.5);
  }
  RoomLook hall_look() {
    RoomLook l = look_of(RmInsidemansion::kName, {RmInsidemansion::kName, RmInsidemansion::kHole,
                                                  RmInsidemansion::kStudyDoor, RmInsidemansion::kAltar,
                                                  RmInsidemansion::kStand});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("_int_frame_subroom") != std::string::npos; });
    return l;
  }
};

}  // namespace insidemansiontest
