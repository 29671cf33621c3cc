// The study's zooms: the gates that go once everything inside is done, the two-stage uses of the
// globe and the stash, the refused drops and the pictures scene's stage read from its record.
#include <gtest/gtest.h>

#include "study_fixture.hpp"

namespace study_test {
namespace {

using namespace studytest;

// A gate takes an item only to open its zoom, so the item has to stay in hand for the second drop,
// on its place inside. The three items cover three different gates from the same save.
TEST_F(Study, DropsOnAZoomsGateOpenItAndMarkNothing) {
  const struct {
    const char* item;
    const char* gate;
    const char* zoom;
  } cases[] = {{"inv_picture1", RmStudy::kCollectionGate, RmStudy::kCollection},
               {"inv_codefragment", RmStudy::kSafeGate, RmStudy::kSafe},
               {"inv_bronzefinger", RmStudy::kGlobeGate, RmStudy::kGlobe}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // A new harness for each case, so that the zoom left open by the previous drop can't satisfy
    // the next check.
    h = std::make_unique<harness::Harness>();
    start_before("get_spear");
    use(c.item, c.gate, 1.5);
    EXPECT_EQ(zoom(), c.zoom);
    EXPECT_TRUE(has(c.item));
  }
}

// Each item goes to its proper place but ahead of the event it needs. A refusal has two halves:
// the event stays undone and the item stays in hand, since an item lost here could not be used
// later.
TEST_F(Study, TheSmallKeyBeforeTheFragmentAndTheCoreBeforeTheFingersAreRefused) {
  start_before("get_spear");
  safe();
  use("inv_smallkey", "obj_safe_use_smallkey");
  EXPECT_FALSE(done("use_smallkey"));
  EXPECT_TRUE(has("inv_smallkey"));
  close_zoom();
  globe();
  use("inv_core", "obj_globe_use_core");
  EXPECT_FALSE(done("use_core"));
  EXPECT_TRUE(has("inv_core"));
}

// The collection closes on whichever step empties it. Here both pictures go in first, so the last
// one leaves the zoom open and the spear's take closes it and removes the gate.
TEST_F(Study, TheSecondPictureClosesTheCollectionOnlyOnceTheSpearIsTaken) {
  start_before("get_spear");
  collection();
  use("inv_picture1", "obj_lvl4collection_use_picture1");
  EXPECT_EQ(frame("anm_lvl4collection_picture_1"), 400);
  use("inv_picture2", "obj_lvl4collection_use_picture2");
  EXPECT_EQ(zoom(), RmStudy::kCollection) << "the spear still lies there";
  EXPECT_TRUE(exists(RmStudy::kCollectionGate));
  take("spr_lvl4collection_spear");
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmStudy::kCollectionGate));
  // The collection's gate is gone right after the take, while the scene's gate is checked only
  // after one more second.
  advance(1);
  EXPECT_TRUE(takes_input(RmStudy::kSceneGate));
}

// The spear left in the collection once both pictures are in: the pictures scene's gate stands
// over the collection's, yet the hint lands where a press opens the collection, and the spear
// is taken.
TEST_F(Study, ASpearLeftInTheCollectionIsHintedWhereAPressStillOpensItsZoom) {
  start_before("get_spear");
  collection();
  use("inv_picture1", "obj_lvl4collection_use_picture1");
  use("inv_picture2", "obj_lvl4collection_use_picture2");
  close_zoom();
  // Both gates must be live together here, otherwise the press below would prove nothing about the
  // overlap.
  ASSERT_TRUE(takes_input(RmStudy::kCollectionGate));
  ASSERT_TRUE(takes_input(RmStudy::kSceneGate));
  EXPECT_EQ(hint_target(), RmStudy::kCollectionGate);
  const auto at = hint_point();
  ASSERT_TRUE(at);
  // The press goes to a point on the screen and not to a named object, so the gate lying on top at
  // that point would get it.
  press_at(*at);
  advance(0.8);
  // Still being in the study shows that the press did not lead into the pictures scene.
  EXPECT_EQ(room_on_screen(), RmStudy::kName);
  ASSERT_EQ(zoom(), RmStudy::kCollection);
  take("spr_lvl4collection_spear");
  EXPECT_TRUE(done("get_spear"));
  EXPECT_TRUE(has("inv_spear"));
}

TEST_F(Study, TheThirdFingerOpensTheGlobeOnItsVideoAndTheCoreTakesTheGlassFirst) {
  start_before("get_spear");
  globe();
  use("inv_goldenfinger", "obj_globe_use_goldenfinger");
  EXPECT_EQ(alpha("spr_study_globe_goldenfinger"), 1);
  use("inv_silverfinger", "obj_globe_use_silverfinger");
  // With two of the three fingers in, the combined event stays undone; the third marks it together
  // with its own.
  EXPECT_FALSE(done("use_fingers"));
  // The shorter wait stops inside the video, where the lock holds and the finger's event is not
  // yet marked. The three seconds after it let the video end and the marks follow.
  use("inv_bronzefinger", "obj_globe_use_bronzefinger", 1.2);
  EXPECT_TRUE(locked()) << "the globe's video plays";
  EXPECT_FALSE(done("use_bronzefinger"));
  advance(3);
  EXPECT_TRUE(done("use_bronzefinger"));
  EXPECT_TRUE(done("use_fingers"));
  EXPECT_FALSE(exists("spr_study_globe_goldenfinger"));
  EXPECT_EQ(alpha("spr_study_globe_open"), 1);
  EXPECT_TRUE(takes_input("spr_globe_coloredglass2"));
  // The glass is still lying in the globe, so this one drop completes two events: the glass is
  // collected, then the core goes in.
  use("inv_core", "obj_globe_use_core");
  EXPECT_TRUE(done("get_coloredglass2")) << "the glass is taken first";
  EXPECT_TRUE(done("use_core"));
  EXPECT_TRUE(takes_input("spr_globe_photowithsecret"));
  take("spr_globe_photowithsecret");
  EXPECT_EQ(alpha("inv_brokeneyepiece_star_light"), 1);
  EXPECT_EQ(zoom(), RmStudy::kGlobe) << "the water symbol and the handle are still there";
  for (const char* o : {"spr_globe_watersymbol", "spr_globe_vintagehandle"}) take(o);
  // The large gear is the last thing left in the globe, so its take closes the zoom and removes
  // the gate.
  take("spr_globe_largegear");
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmStudy::kGlobeGate));
}

TEST_F(Study, TheStashOpensByThePhotoItsDoorAndBothGears) {
  // The stash's own events stand before the photo in the chapter's order: a save before the photo
  // holds them undone.
  auto events = DoneBefore("use_stashphoto");
  for (const char* e : {"use_smallgear", "use_largegear", "get_crowbar", "get_ghosttrap"}) events.erase(e);
  start(events);
  // The stash can't be opened while the carpet lies over it; the photo's use removes the carpet
  // and makes the gate live.
  EXPECT_FALSE(takes_input(RmStudy::kStashGate));
  use("inv_stashphoto", "obj_study_use_stashphoto");
  EXPECT_FALSE(exists("anm_study_stash_carpet"));
  EXPECT_TRUE(takes_input(RmStudy::kStashGate));
  stash();
  ASSERT_TRUE(click("obj_stash_clk_openstash"));
  advance(1.5);
  EXPECT_TRUE(done("clk_openstash"));
  use("inv_smallgear", "obj_stash_use_smallgear");
  EXPECT_EQ(frame("anm_stash_gear_2"), 300);
  // One gear of two moves the picture on but frees nothing; the crowbar takes input only once the
  // second gear is in.
  EXPECT_FALSE(takes_input("spr_stash_crowbar"));
  use("inv_largegear", "obj_stash_use_largegear");
  EXPECT_FALSE(exists("anm_stash_gear_1"));
  EXPECT_TRUE(takes_input("spr_stash_crowbar"));
  take("spr_stash_ghosttrap");
  EXPECT_EQ(zoom(), RmStudy::kStash) << "the crowbar still lies there";
  take("spr_stash_crowbar");
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmStudy::kStashGate));
  // The stash counts as a single task on the map, however many steps it took.
  EXPECT_EQ(tables().map_rooms.at(RmStudy::kName).tasks_done, 1);
}

// Only a well-formed record at stage 2 shows the second look. A missing, damaged or out-of-range
// one, such as current 9 with last 2, falls back to the first look instead of failing the load.
TEST_F(Study, ThePicturesScenesStageIsReadThroughTheCheckedReader) {
  const struct {
    const char* name;
    engine::Json record;  // null: none
    bool second;
  } cases[] = {{"no record", engine::Json(), false},
               {"stage 2", {{"done", 0}, {"stage", {{"current", 2}, {"last", 2}}}}, true},
               {"stage 1", {{"done", 0}, {"stage", {{"current", 1}, {"last", 2}}}}, false},
               {"damaged", {{"done", 0}, {"stage", "two"}}, false},
               {"out of range", {{"done", 0}, {"stage", {{"current", 9}, {"last", 2}}}}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    auto events = DoneBefore("get_spear");
    // The event is taken out first, so that the "no record" case really has none and the others
    // hold just the record given.
    events.erase("win_inpictures");
    if (!c.record.is_null()) events["win_inpictures"] = c.record;
    start(events);
    // The two pictures exclude each other: stage 2 gives 1 and 0, every other case 0 and 1.
    EXPECT_EQ(alpha("spr_study_lvl4collection_picture_stash2"), c.second ? 1 : 0);
    EXPECT_EQ(alpha("spr_study_lvl4collection_ho"), c.second ? 0 : 1);
  }
}

}  // namespace
}  // namespace study_test
