#pragma once
// The bridge continued from a save: every event of the chapter's order before a given one done,
// the bridge as the saved room (advanced mode: no tutorials).
#include <map>
#include <string>

#include "engine/media.hpp"
#include "game/content/chapter3/rm_lvl3bridge/rm_lvl3bridge.hpp"
#include "level3/chapter3_fixture.hpp"

namespace lvl3bridgetest {

using chaptertest::kDone;
using game::RmLvl3bridge;

struct Bridge : level3test::Chapter3 {
  using Events = std::map<std::string, engine::Json>;
  void start(const Events& events, const std::string& room = RmLvl3bridge::kName) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(events, room);
    enter_chapter();
    advance(0.5);
  }
  RmLvl3bridge& room() { return *E().modules().get<RmLvl3bridge>(RmLvl3bridge::kName); }
  // The dialog's four phrases to their end and the hand-over animation.
  void hear_dialog() { advance(0.6 + 5 + 9.7 + 9.6 + 7 + 2); }
  // The root objects a player sees of the bridge.
  RoomLook bridge_look() { return look_of(RmLvl3bridge::kName, {RmLvl3bridge::kName, RmLvl3bridge::kDialog}); }
};

}  // namespace lvl3bridgetest
