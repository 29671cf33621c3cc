#pragma once
// Luther's room continued from a save: the events given done, the room as the saved room.
#include <string>

#include "game/content/chapter3/rm_luthersroom/rm_luthersroom.hpp"
#include "level3/atsheriffhouse_fixture.hpp"

namespace luthersroomtest {

using chaptertest::kDone;
using game::RmLuthersroom;

struct Room : atsheriffhousetest::Yard {
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), RmLuthersroom::kName);
    ASSERT_EQ(room_on_screen(), RmLuthersroom::kName);
  }
  RmLuthersroom& room() { return *E().modules().get<RmLuthersroom>(RmLuthersroom::kName); }
  game::Slots board() { return room().Bookcase(); }
  void choose(int n) {
    ASSERT_TRUE(click(RmLuthersroom::Figurine(n))) << "figurine " << n;
    advance(0.8);
  }
};

}  // namespace luthersroomtest
