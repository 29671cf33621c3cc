// A pick-up table whose takes close their zoom behind the last thing done inside it.
#include "game/kit/zoom_pickups.hpp"

#include <gtest/gtest.h>

#include <map>

#include "game/kit/room_module.hpp"

namespace zoom_pickups_test {
namespace {

using game::PickUp;

// A zoom's events are the records of the room that name the zoom, whatever else the table holds.
TEST(ZoomPickups, AZoomsEventsAreTheRecordsOfItsRoomThatNameIt) {
  const std::map<std::string, game::HintRecord, std::less<>> hints = {
      {"get_one", {.type = "get", .room = "rm_a", .zz = "zz_a", .zz_gate = "gzz_a"}},
      {"use_three", {.type = "use", .room = "rm_a", .zz = "zz_a", .zz_gate = "gzz_a"}},
      {"win_two", {.type = "win", .room = "rm_a", .zz = "zz_a", .zz_gate = "gzz_a"}},
      {"get_four", {.type = "get", .room = "rm_a", .zz = "zz_b", .zz_gate = "gzz_b"}},
      {"clk_five", {.type = "click", .room = "rm_a"}},
      {"get_six", {.type = "get", .room = "rm_b", .zz = "zz_a", .zz_gate = "gzz_b_a"}}};
  struct Case {
    const char* room;
    const char* zoom;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"rm_a", "zz_a", {"get_one", "use_three", "win_two"}},
      {"rm_a", "zz_b", {"get_four"}},
      {"rm_b", "zz_a", {"get_six"}},  // another room's zoom of the same name
      {"rm_a", "", {}},               // the room's own places are in no zoom
      {"rm_a", "zz_none", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::EventsInZoom(hints, c.room, c.zoom), c.events) << c.room << " " << c.zoom;
}

// The table's takes wait for the rest of their zoom, read at the take: a list set before is dropped.
TEST(ZoomPickups, EachTakeWaitsForTheRestOfItsZoom) {
  std::vector<PickUp> table = {{.event = "get_one", .zoom = "zz_a"},
                               {.event = "get_two", .zoom = "zz_a", .close_once = {"stale"}}};
  game::CloseZoomWithLastTake(table);
  for (const PickUp& p : table) {
    EXPECT_TRUE(p.closes_zoom && p.last_in_zoom) << p.event;
    EXPECT_TRUE(p.close_once.empty()) << p.event;
  }
}

TEST(ZoomPickups, ARowIsFoundByItsEventAndAMissingOneIsAnError) {
  std::vector<PickUp> table = {{.event = "get_one"}, {.event = "get_two"}};
  game::PickUpOf(table, "get_two").composite = true;
  EXPECT_TRUE(table[1].composite);
  EXPECT_FALSE(table[0].composite);
  EXPECT_THROW(game::PickUpOf(table, "get_none"), std::logic_error);
}

}  // namespace
}  // namespace zoom_pickups_test
