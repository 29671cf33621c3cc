// A pick-up table whose takes close their zoom behind the last thing done inside it.
#include "game/kit/zoom_pickups.hpp"

#include <gtest/gtest.h>

#include <map>

namespace zoom_pickups_test {
namespace {

using game::PickUp;

const std::vector<std::string>& Events(const std::string& zoom) {
  static const std::map<std::string, std::vector<std::string>> events = {
      {"zz_a", {"get_one", "get_two", "use_three"}}, {"zz_b", {"get_four"}}};
  static const std::vector<std::string> none;
  const auto it = events.find(zoom);
  return it == events.end() ? none : it->second;
}

TEST(ZoomPickups, EachTakeWaitsForTheOtherEventsOfItsOwnZoom) {
  std::vector<PickUp> table = {{.event = "get_one", .zoom = "zz_a"},
                               {.event = "get_two", .zoom = "zz_a", .close_once = {"stale"}},
                               {.event = "get_four", .zoom = "zz_b"}};
  game::CloseZoomWithLastTake(table, &Events);
  for (const PickUp& p : table) EXPECT_TRUE(p.closes_zoom) << p.event;
  EXPECT_EQ(table[0].close_once, (std::vector<std::string>{"get_two", "use_three"}));
  EXPECT_EQ(table[1].close_once, (std::vector<std::string>{"get_one", "use_three"}));
  EXPECT_TRUE(table[2].close_once.empty()) << "alone in its zoom: it closes it at once";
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
