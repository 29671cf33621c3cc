#pragma once
// Luther's yard continued from a save: the events given done, the yard as the saved room. The
// item drops and the video helpers are the sheriff's yard's.
#include <map>
#include <string>

#include "game/content/chapter3/rm_atluthershouse/rm_atluthershouse.hpp"
#include "level3/atsheriffhouse_fixture.hpp"

namespace atluthershousetest {

using chaptertest::kDone;
using game::RmAtluthershouse;

struct LutherYard : atsheriffhousetest::Yard {
  // Every event of the quest order before `event` done, `more` on top, continued in the yard.
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), RmAtluthershouse::kName);
    ASSERT_EQ(room_on_screen(), RmAtluthershouse::kName);
  }
  // A fresh game continued in the yard with `more` on top of the events before `event`.
  void restart_before(const std::string& event, Events more = {}) {
    h = std::make_unique<harness::Harness>();
    start_before(event, std::move(more));
  }
  void take(const std::string& event) {
    E().run_text_call(std::string(RmAtluthershouse::kName) + "." + event + "()");
    advance(1.5);
  }
  // The bag's lock, its record and its buttons as a player presses them.
  engine::Json lock_state() { return E().profiles().vy_global()["progress"]["std"]["win_motorcycle"]["state"]; }
  void press(int n) {
    ASSERT_TRUE(click(RmAtluthershouse::Button(n))) << "button " << n;
    advance(0.6);
  }
  void open_motorcycle() { open(RmAtluthershouse::kMotorcycleGate, RmAtluthershouse::kMotorcycle); }
  // The first opening of the scarecrow's zoom burns it under the lock.
  void open_scarecrow() {
    open(RmAtluthershouse::kScarecrowGate, RmAtluthershouse::kScarecrow);
    if (locked()) advance(3.5);
  }
  // A looping frame animation moves on (loops never count as busy).
  bool animates(const std::string& o) {
    const int at = E().anim().shown_frame(o);
    advance(0.1);
    return E().anim().shown_frame(o) != at;
  }
  bool map_blocked(const std::string& room) { return tables().map_rooms.at(room).blocked != 0; }
  bool map_open(const std::string& room) { return tables().map_rooms.at(room).open != 0; }
  int yard_tasks() { return tables().map_rooms.at(RmAtluthershouse::kName).open_tasks; }
  RoomLook yard_look() {
    RoomLook l = look_of(RmAtluthershouse::kName,
                         {RmAtluthershouse::kName, RmAtluthershouse::kScarecrow, RmAtluthershouse::kMotorcycle,
                          RmAtluthershouse::kBurntdoor});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("_int_frame_subroom") != std::string::npos; });
    return l;
  }
};

}  // namespace atluthershousetest
