#pragma once
// Pick-up tables of rooms whose zooms close behind the last thing done inside them.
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

// A pick-up lying in a zoom under the usual names: "get_<item>" takes "spr_<z>_<item>" (z the
// zoom's name without "zz_") into "inv_<item>", removing its shadow, its sparkle and `more`.
inline PickUp ZoomPickUp(const std::string& zoom, const std::string& gate, const std::string& item,
                         std::vector<std::string> more = {}) {
  const std::string z = zoom.substr(zoom.rfind("zz_", 0) == 0 ? 3 : 0);
  const std::string object = "spr_" + z + "_" + item;
  std::vector<std::string> removes = {"gfx_" + z + "_" + item, object + "_sh"};
  for (std::string& m : more) removes.push_back(std::move(m));
  return PickUp{.event = "get_" + item, .item = "inv_" + item, .object = object, .zoom = zoom, .gate = gate,
                .removes = std::move(removes)};
}

// One row of a room's table of zoom pick-ups: the event, its item, the object taken, the zoom and
// its gate, and what the take's end removes (empty: the shadow and the sparkle).
struct ZoomPickUpRow {
  std::string event, item, object, zoom, gate;
  std::vector<std::string> removes;
};

inline std::vector<PickUp> ZoomPickUps(const std::vector<ZoomPickUpRow>& rows) {
  std::vector<PickUp> pickups;
  for (const ZoomPickUpRow& r : rows)
    pickups.push_back({.event = r.event, .item = r.item, .object = r.object, .zoom = r.zoom, .gate = r.gate, .removes = r.removes});
  return pickups;
}

// The row of `event` in a pick-up table, to give it its own steps; a missing one is a
// registration error.
inline PickUp& PickUpOf(std::vector<PickUp>& pickups, const std::string& event) {
  for (PickUp& p : pickups)
    if (p.event == event) return p;
  throw std::logic_error("no pick-up " + event + " in the table");
}

}  // namespace game
