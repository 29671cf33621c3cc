#pragma once
// The graveyard continued from a save: the events given done, the graveyard as the saved room.
#include <map>
#include <string>

#include "game/content/chapter3/rm_graveyard/rm_graveyard.hpp"
#include "level3/chapter3_fixture.hpp"

namespace graveyardtest {

using game::RmGraveyard;
using chaptertest::kDone;

struct Graveyard : level3test::Chapter3 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the graveyard.
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), RmGraveyard::kName);
    ASSERT_EQ(room_on_screen(), RmGraveyard::kName);
  }
  // The take as the item's click in its zoom calls it.
  void take(const std::string& event) {
    E().run_text_call(std::string(RmGraveyard::kName) + "." + event + "()");
    advance(1.5);
  }
  int open_tasks() { return tables().map_rooms.at(RmGraveyard::kName).open_tasks; }
};

}  // namespace graveyardtest
