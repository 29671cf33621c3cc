// Outside Luther's house: the pick-ups of the fence and the well, the planks that bring the dried
// head and raise the hands, the heads in either order, the drops refused before their
// prerequisites or opening their zoom, the bridge and the eyepiece, the first entry, and the
// well that closes only once nothing is left in it.
#include <gtest/gtest.h>

#include "level4/outsideluthershouse_fixture.hpp"

namespace outsideluthershouse_test {
namespace {

using namespace outsideluthershousetest;

// Drives the room by clicks and item drops from a continued save, then checks events, inventory,
// zooms, gates and animation frames. The starting point matters as much as the action:
// start_before() leaves the named event and its successors undone, and what is still undone
// decides whether a drop is accepted and whether a zoom closes behind a pick-up. Waits are part of
// the checks too, since a short one catches a sequence halfway and a long one sees its end. Loops
// over several cases build a new harness per pass, as each case needs its own untouched start.
struct Yard : Room {};

TEST_F(Yard, EachPickUpIsHintedHandedOverAndClearsItsPictures) {
  // Each row gives the event, the gate, the zoom, the object to click, the item received and the
  // pictures that must be gone afterwards. The glass row also lists a picture outside the zoom's
  // own names, spr_outsideluthershouse_fence_coloredglass3, and its item carries no number
  // although its event does.
  ExpectZoomPickUps(*this, std::vector<level4test::ZoomPickUp>{
      {"get_seashell", Luther::kWellGate, Luther::kWell, "spr_well_seashell", "inv_seashell",
       {"gfx_well_seashell", "spr_well_seashell_sh"}},
      {"get_driedhead2", Luther::kWellGate, Luther::kWell, "spr_well_driedhead2", "inv_driedhead2",
       {"gfx_well_driedhead2", "spr_well_driedhead2_sh"}},
      {"get_coloredglass3", Luther::kFenceGate, Luther::kFence, "spr_fence_coloredglass3", "inv_coloredglass",
       {"gfx_fence_coloredglass3", "spr_fence_coloredglass3_bl", "spr_outsideluthershouse_fence_coloredglass3"}},
  });
}

TEST_F(Yard, ThePlanksBringTheHeadAndAreTakenOnceTheHandsHaveRisen) {
  start_before("get_driedhead2");
  open_well();
  ASSERT_TRUE(click("obj_well_woodenplanks"));
  // Half a second in, the sequence stands between its two events: the head is already booked, the
  // planks are not, and input stays locked. After 2 more, 2.5 in total, both are done and the lock
  // is released.
  advance(0.5);
  EXPECT_TRUE(done("get_driedhead2"));
  EXPECT_FALSE(done("get_woodenplanks"));
  EXPECT_TRUE(locked());
  advance(2);
  EXPECT_TRUE(done("get_woodenplanks"));
  EXPECT_TRUE(has("inv_driedhead2"));
  EXPECT_TRUE(has("inv_woodenplanks"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(room().hands_started());
  // The animation object is gone while hands_started() is true, so the object's absence must not
  // be read as hands that never started.
  EXPECT_FALSE(exists("anm_well_hands"));
  EXPECT_FALSE(exists("spr_outsideluthershouse_well_planks"));
  EXPECT_DOUBLE_EQ(alpha("obj_well_miniho"), 1);
  EXPECT_TRUE(takes_input("obj_well_use_ghosttrap"));
  // The ghost trap still has to be used here, so taking the planks must leave the zoom open.
  EXPECT_EQ(zoom(), Luther::kWell);
}

// The well closes behind the last thing in it, so the seashell left behind is never stranded.
TEST_F(Yard, TheWellClosesOnlyOnceEverythingInItIsDone) {
  // The seashell comes earlier in the quest order and would count as taken, so it is set back to
  // undone to keep one thing in the well.
  start_before("get_fireproofliquid", {{"get_seashell", chaptertest::kUndone}});
  open_well();
  ASSERT_TRUE(click("spr_well_fireproofliquid"));
  advance(1.5);
  EXPECT_TRUE(has("inv_fireproofliquid"));
  EXPECT_DOUBLE_EQ(alpha("inv_woodenplanks_star_light"), 1);
  EXPECT_EQ(zoom(), Luther::kWell);
  EXPECT_TRUE(exists(Luther::kWellGate));
  ASSERT_TRUE(click("spr_well_seashell"));
  advance(1.5);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(Luther::kWellGate));
}

// Counterpart of the test above: the seashell is already taken at this start, so the same click on
// the liquid now closes the zoom and removes the gate.
TEST_F(Yard, TheLiquidLastClosesTheWellForGood) {
  start_before("get_fireproofliquid");
  open_well();
  ASSERT_TRUE(click("spr_well_fireproofliquid"));
  advance(1.5);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(Luther::kWellGate));
}

TEST_F(Yard, TheHeadsInEitherOrderOpenTheFence) {
  for (bool head1_first : {true, false}) {
    SCOPED_TRACE(head1_first ? "head 1 first" : "head 2 first");
    h = std::make_unique<harness::Harness>();
    // Starting before head 1 leaves both heads undone, which is what allows either to go first.
    start_before("use_driedhead1");
    open_fence();
    const char* first = head1_first ? "1" : "2";
    const char* second = head1_first ? "2" : "1";
    use(std::string("inv_driedhead") + first, std::string("obj_fence_use_driedhead") + first, 1);
    EXPECT_TRUE(done(std::string("use_driedhead") + first));
    // The pole stands at frame 600 once both heads are in, so any other frame after one head shows
    // that the fence has not finished opening. The wreath must refuse input for the same reason.
    EXPECT_NE(frame("anm_fence_pole"), 600);
    EXPECT_FALSE(takes_input("spr_fence_wreath"));
    use(std::string("inv_driedhead") + second, std::string("obj_fence_use_driedhead") + second, 5);
    EXPECT_TRUE(done(std::string("use_driedhead") + second));
    EXPECT_DOUBLE_EQ(frame("anm_fence_pole"), 600);
    for (const char* eye : {"anm_fence_eyes_1", "anm_fence_eyes_2", "anm_fence_eyes_3"}) EXPECT_DOUBLE_EQ(frame(eye), 400);
    EXPECT_DOUBLE_EQ(alpha("anm_fence_head_1"), 1);
    EXPECT_DOUBLE_EQ(alpha("anm_fence_head_2"), 1);
    EXPECT_FALSE(locked());
    EXPECT_EQ(hint_target(), "spr_fence_wreath");
    ASSERT_TRUE(click("spr_fence_wreath"));
    // The wreath is the last thing to take from the fence, so its pick-up closes the zoom and
    // removes the gate in both orders.
    advance(1.5);
    EXPECT_TRUE(has("inv_wreath"));
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(Luther::kFenceGate));
  }
}

TEST_F(Yard, TheFirstHeadTakesTheGlassStillOnTheFence) {
  start_before("get_coloredglass3");
  open_fence();
  // The glass is never clicked: its event, its item and the removal of its picture must all come
  // from the head's drop.
  use("inv_driedhead1", "obj_fence_use_driedhead1", 1.5);
  EXPECT_TRUE(done("get_coloredglass3"));
  EXPECT_TRUE(has("inv_coloredglass"));
  EXPECT_TRUE(done("use_driedhead1"));
  EXPECT_FALSE(exists("spr_outsideluthershouse_fence_coloredglass3"));
}

TEST_F(Yard, DropsBeforeTheirPrerequisitesAreRefusedAndGateDropsOpenTheZoom) {
  const struct {
    const char* before;
    // A null gate means the place lies in the room itself, so the drop is made without opening a
    // zoom.
    const char* gate;
    const char* zoom;
    const char* item;
    const char* place;
  } refused[] = {
      {"use_crowbar", Luther::kWellGate, Luther::kWell, "inv_ghosttrap", "obj_well_use_ghosttrap"},
      {"use_improvisedbridge", nullptr, nullptr, "inv_unusualeyepiece", "obj_outsideluthershouse_use_unusualeyepiece"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.item);
    h = std::make_unique<harness::Harness>();
    // Each start is one step too early for the item: the trap is tried with the crowbar still
    // unused, the eyepiece with the bridge not yet laid.
    start_before(c.before);
    if (c.gate) open(c.gate, c.zoom);
    use(c.item, c.place);
    // A refusal costs the player nothing: the wrong-use text is logged, the item stays in hand and
    // input is not locked.
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_TRUE(has(c.item));
    EXPECT_FALSE(locked());
  }
  // Here the item lands on the gate instead of its place inside. That only opens the zoom; the
  // item stays in hand and needs a second drop.
  for (const auto& [item, gate, zz] : {std::tuple{"inv_crowbar", Luther::kWellGate, Luther::kWell},
                                       std::tuple{"inv_driedhead1", Luther::kFenceGate, Luther::kFence}}) {
    SCOPED_TRACE(item);
    h = std::make_unique<harness::Harness>();
    start_before("use_crowbar");
    use(item, gate, 1);
    EXPECT_EQ(zoom(), zz);
    EXPECT_TRUE(has(item));
  }
}

TEST_F(Yard, TheBridgeAndTheEyepieceUncoverTheDebrisGate) {
  start_before("use_improvisedbridge");
  EXPECT_FALSE(takes_input(Luther::kDebrisGate));
  use("inv_improvisedbridge", "obj_outsideluthershouse_use_improvisedbridge", 1.5);
  EXPECT_TRUE(done("use_improvisedbridge"));
  EXPECT_DOUBLE_EQ(alpha("spr_outsideluthershouse_bridge"), 1);
  // The steps form a chain: the bridge makes the eyepiece's place take input, and the eyepiece in
  // turn makes the debris gate take it.
  EXPECT_TRUE(takes_input("obj_outsideluthershouse_use_unusualeyepiece"));
  use("inv_unusualeyepiece", "obj_outsideluthershouse_use_unusualeyepiece", 2.5);
  EXPECT_TRUE(done("use_unusualeyepiece"));
  EXPECT_TRUE(takes_input(Luther::kDebrisGate));
  EXPECT_DOUBLE_EQ(alpha(Luther::kDebrisGate), 1);
  EXPECT_FALSE(exists("anm_outsideluthershouse_use_eyepiece"));
  EXPECT_FALSE(locked());
}

TEST_F(Yard, TheFirstEntryShowsItsTextOnceAndTheCloudsDriftOnce) {
  start_before("opn_outsideluthershouse");
  advance(1);
  EXPECT_TRUE(done("opn_outsideluthershouse"));
  EXPECT_TRUE(h->log_has("outsideluthershouse_open"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(room().clouds_started());
  advance(31);
  // Either sign is enough to show that the second clouds have begun by now: an entry in the log or
  // a frame past 0.
  EXPECT_TRUE(h->log_has("anm_outsideluthershouse_clouds_2") || frame("anm_outsideluthershouse_clouds_2") > 0);
}

}  // namespace
}  // namespace outsideluthershouse_test
