// The door lock after a chapter load: the board drawn from the record as live play left it, with
// the key inserted, lights lit and columns open; the selection and the parts' directions afresh.
#include <gtest/gtest.h>

#include "level4/lvl4ondoor_fixture.hpp"

namespace lvl4ondoor_load_test {
namespace {

using lvl4ondoortest::DoorLock;
using lvl4ondoortest::M;

TEST_F(DoorLock, ALoadDrawsTheBoardLivePlayLeft) {
  start();
  link_all();
  open_keyhole(1);
  set_profile(3);
  insert(3);
  turn(-1);
  turn(-1);
  ASSERT_EQ(game().Counter(3), 2);
  std::vector<std::string> roots{M::Stage(1), M::Stage(2), M::kGlow};
  // The floating key rests wherever the cursor left it; it is hidden while the key is inserted.
  auto look = [&] {
    RoomLook l = look_of(M::kHostRoom, roots);  // the host room's map record
    l.objects.erase(M::kKeyFly);
    return l;
  };
  const RoomLook live = look();
  const double angle = num(M::kKeyPicture, "angle");
  restart_with_saved(saved_in(M::kName));
  enter_chapter();
  advance(1.5);
  ASSERT_EQ(room_on_screen(), M::kName);
  ExpectSameLook(live, look());
  EXPECT_EQ(alpha(M::kKeyFly), 0);
  EXPECT_NEAR(num(M::kKeyPicture, "angle"), angle, 1e-9);
  EXPECT_EQ(game().selected(), 0);
  for (int k = 1; k <= M::kParts; ++k) EXPECT_EQ(game().direction(k), 1);
  // The game goes on from there: keyhole 3's parts 2 and 3 open its column.
  turn(-1);
  EXPECT_EQ(game().Counter(3), 3);
  turn(1);
  EXPECT_EQ(game().Counter(3), M::kOpen);
}

TEST_F(DoorLock, LeavingAtOnceAfterTheThirdLinkComesBackInStageTwo) {
  start();
  link_all();
  enter(M::kHostRoom);
  enter(M::kName);
  EXPECT_EQ(state(), M::Stage2Start());
  EXPECT_TRUE(takes_input(M::Stage(2)));
  EXPECT_TRUE(game().anim_key());
  EXPECT_TRUE(takes_input(M::kHand));
}

}  // namespace
}  // namespace lvl4ondoor_load_test
