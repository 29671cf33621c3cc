#pragma once
// Pick-up rows inside a room's close-ups (Closeup), and the zoom that closes behind the last of them.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/kit/room_shapes.hpp"

namespace game {

// Each take closes its zoom once every other event of that zoom (RoomModule::ZoomEvents) is done too.
inline void CloseZoomWithLastTake(std::vector<PickUp>& pickups) {
  for (PickUp& p : pickups) {
    p.closes_zoom = true;
    p.close_once.clear();
    p.last_in_zoom = true;
  }
}

// A pick-up lying in a close-up under the usual names: "get_<item>" takes "spr_<z>_<item>" (z the
// zoom's name without "zz_") into "inv_<item>", removing its shadow, its sparkle and `more`.
// Its gate is the close-up's (RoomModule::Closeups).
inline PickUp ZoomPickUp(const std::string& zoom, const std::string& item, std::vector<std::string> more = {}) {
  const std::string z = zoom.substr(zoom.rfind("zz_", 0) == 0 ? 3 : 0);
  const std::string object = "spr_" + z + "_" + item;
  std::vector<std::string> removes = {"gfx_" + z + "_" + item, object + "_sh"};
  for (std::string& m : more) removes.push_back(std::move(m));
  return PickUp{
      .event = "get_" + item, .item = "inv_" + item, .object = object, .zoom = zoom, .removes = std::move(removes)};
}

// The row of `event` in a pick-up table, to give it its own steps; a missing one is a
// registration error.
inline PickUp& PickUpOf(std::vector<PickUp>& pickups, const std::string& event) {
  for (PickUp& p : pickups)
    if (p.event == event) return p;
  throw std::logic_error("no pick-up " + event + " in the table");
}

}  // namespace game
