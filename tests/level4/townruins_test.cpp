// The town ruins: the first entry with its video, the items lying in the zooms, the loaded gun's
// two shots opening the belongings scene, the axe and the two figurines opening the box, the
// wrong-use answers and each zoom's gate closing once nothing is left to do inside it.
#include <gtest/gtest.h>

#include "level4/townruins_fixture.hpp"

namespace townruins_test {
namespace {

using namespace townruinstest;

struct Ruins : Townruins {
  void open_tree() { open(RmTownruins::kTreeGate, RmTownruins::kTree); }
  void open_building() { open(RmTownruins::kBuildingGate, RmTownruins::kBuilding); }
  // A drop that the room refuses: the wrong-use text, the item back in the bar.
  void expect_refused(const std::string& item, const std::string& place) {
    const std::size_t before = E().log().written();
    use(item, place);
    EXPECT_TRUE(has(item)) << item;
    bool wrong = false;
    const auto& lines = E().log().lines();
    for (std::size_t i = before; i < lines.size(); ++i) wrong = wrong || lines[i].find("bbt_wrongapply") != std::string::npos;
    EXPECT_TRUE(wrong) << item << " on " << place << " gives the wrong-use reaction";
  }
};

TEST_F(Ruins, TheFirstEntryPlaysTheVideoThenLightsTheRoomWithTaskFortyThree) {
  continue_in(DoneBefore("opn_townruins"), RmTownruins::kName);
  ASSERT_EQ(room_on_screen(), RmTownruins::kName);
  EXPECT_TRUE(done("opn_townruins"));
  EXPECT_EQ(prop(RmTownruins::kName, "r"), 0) << "the room stays dark behind the video";
  advance(1);
  EXPECT_TRUE(video());
  play_video();
  EXPECT_EQ(prop(RmTownruins::kName, "r"), 1);
  EXPECT_EQ(task(), RmTownruins::kGlobalTask);
  EXPECT_TRUE(h->log_has("bbt_townruins_open"));
  EXPECT_TRUE(playing(RmTownruins::kAmbience) || sound_plays(RmTownruins::kAmbience));
  EXPECT_TRUE(sound_plays(RmTownruins::kScareMusic));
  EXPECT_TRUE(tables().map_rooms.at(RmTownruins::kName).open);
  EXPECT_FALSE(locked());
}

// Each item from a save just before it: the hint leads to the gate and then to the item, whose
// click hands it over and clears its pictures; the zoom stays open, something is left inside.
TEST_F(Ruins, ClickingAnItemInItsZoomHandsItOverAndClearsItsPictures) {
  ExpectZoomPickUps(*this, std::vector<level4test::ZoomPickUp>{
      {"get_lewislocket", RmTownruins::kTreeGate, RmTownruins::kTree, "spr_lvl4tree_lewislocket", "inv_lewislocket",
       {"gfx_lvl4tree_lewislocket", "anm_lvl4tree_lewislocket", "spr_townruins_lvl4tree_lewislocket"}},
      {"get_lvl4screwdriver", RmTownruins::kBuildingGate, RmTownruins::kBuilding,
       "spr_destroyedbuilding_lvl4screwdriver", "inv_lvl4screwdriver",
       {"gfx_destroyedbuilding_lvl4screwdriver", "spr_destroyedbuilding_lvl4screwdriver_sh",
        "spr_townruins_destroyedbuilding_screwdriver"}},
      {"get_antenna", RmTownruins::kBuildingGate, RmTownruins::kBuilding, "spr_destroyedbuilding_antenna",
       "inv_antenna", {"gfx_destroyedbuilding_antenna", "spr_destroyedbuilding_antenna_sh"}},
      {"get_ammo", RmTownruins::kGolemGate, RmTownruins::kGolem, "spr_golem_ammo", "inv_ammo",
       {"gfx_golem_ammo", "spr_golem_ammo_sh"}}});
}

TEST_F(Ruins, TheAmmoLightsTheChildGunsStar) {
  start_before("get_ammo");
  take("get_ammo");
  EXPECT_EQ(alpha("inv_childgun_star_light"), 1);
}

// The locket still hanging comes down first when the gun is set up; two shots bring the bag down
// and open the belongings scene. The second shot's sound keeps its name.
TEST_F(Ruins, TheLoadedGunsTwoShotsOpenTheBelongings) {
  start_before("use_loadedgun", {{"get_lewislocket", {{"done", 0}, {"start", 0}}}});
  use("inv_loadedgun", RmTownruins::kTreeGate);
  ASSERT_EQ(zoom(), RmTownruins::kTree);
  EXPECT_TRUE(has("inv_loadedgun")) << "the gate only opens the zoom";
  use("inv_loadedgun", "obj_lvl4tree_use_loadedgun", 0.1);
  EXPECT_TRUE(done("get_lewislocket"));
  EXPECT_TRUE(has("inv_lewislocket"));
  EXPECT_TRUE(sound_plays(RmTownruins::kTakeSound));
  EXPECT_FALSE(done("use_loadedgun")) << "the gun fades in after the locket";
  advance(1);
  EXPECT_TRUE(done("use_loadedgun"));
  EXPECT_FALSE(has("inv_loadedgun"));
  EXPECT_EQ(alpha("spr_lvl4tree_loadedgun"), 1);
  EXPECT_EQ(hint_target(), "obj_lvl4tree_clk_shoot1");
  ASSERT_TRUE(click("obj_lvl4tree_clk_shoot1"));
  advance(0.1);
  EXPECT_TRUE(sound_plays(RmTownruins::kSounds.Sfx("aud_clk_shoot1")));
  EXPECT_EQ(alpha("spr_lvl4tree_loadedgun"), 0);
  advance(2);
  EXPECT_TRUE(done("clk_shoot1"));
  EXPECT_FALSE(exists("spr_lvl4tree_loadedgun"));
  EXPECT_EQ(hint_target(), "obj_lvl4tree_clk_shoot2");
  ASSERT_TRUE(click("obj_lvl4tree_clk_shoot2"));
  advance(0.1);
  EXPECT_TRUE(sound_plays(RmTownruins::kSounds.Sfx("aud_clk_shoot12")));
  advance(2.5);
  EXPECT_TRUE(done("clk_shoot2"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmTownruins::kTreeGate));
  EXPECT_FALSE(exists("anm_townruins_lvl4tree_backpack"));
  EXPECT_TRUE(takes_input(RmTownruins::kBelongingsGate));
  EXPECT_EQ(alpha(RmTownruins::kBelongingsGate), 1);
  for (const char* o : {"spr_townruins_lvl4tree_ho", "anm_townruins_lvl4tree_scarf", "anm_townruins_lvl4tree_garland",
                        "anm_townruins_lvl4tree_tie"})
    EXPECT_EQ(alpha(o), 1) << o;
  EXPECT_TRUE(E().anim().busy("anm_townruins_lvl4tree_scarf") || frame("anm_townruins_lvl4tree_scarf") > 0);
}

// Each use accepts only its own zoom's gate and its own place, with its needs done.
TEST_F(Ruins, AUseOnAnotherGateOrBeforeItsNeedsGivesTheWrongUseReaction) {
  start_before("use_loadedgun");
  expect_refused("inv_loadedgun", RmTownruins::kBuildingGate);
  EXPECT_EQ(zoom(), "");
  expect_refused("inv_golemcontrol", RmTownruins::kTreeGate);
  h = std::make_unique<harness::Harness>();
  start_before("use_axe");
  open_building();
  expect_refused("inv_woodenfigurine1", "obj_destroyedbuilding_use_woodenfigurine1");
  EXPECT_FALSE(done("use_woodenfigurine1"));
}

// The tree's and the building's zooms open with the frame they carry themselves, the golem's with
// the frame widget's.
TEST_F(Ruins, AGateDropOpensItsZoomWithOrWithoutTheFreeFrame) {
  struct Case {
    const char* event;
    const char* item;
    const char* gate;
    const char* zoom;
    bool free_frame;
  };
  const Case cases[] = {{"use_loadedgun", "inv_loadedgun", RmTownruins::kTreeGate, RmTownruins::kTree, true},
                        {"use_axe", "inv_axe", RmTownruins::kBuildingGate, RmTownruins::kBuilding, true},
                        {"use_golemcontrol", "inv_golemcontrol", RmTownruins::kGolemGate, RmTownruins::kGolem, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    h = std::make_unique<harness::Harness>();
    start_before(c.event);
    use(c.item, c.gate);
    ASSERT_EQ(zoom(), c.zoom);
    EXPECT_TRUE(has(c.item));
    bool carried = false;
    for (const std::string& child : E().scene().children(c.zoom))
      carried = carried || child.find("int_frame_subroom") != std::string::npos;
    EXPECT_EQ(carried, c.free_frame);
  }
}

TEST_F(Ruins, TheAxeChopsTheBoardsAndFreesTheFigurinePlaces) {
  start_before("use_axe");
  EXPECT_EQ(hint_target(), RmTownruins::kBuildingGate);
  use("inv_axe", RmTownruins::kBuildingGate);
  ASSERT_EQ(zoom(), RmTownruins::kBuilding);
  use("inv_axe", "obj_destroyedbuilding_use_axe");
  EXPECT_TRUE(done("use_axe"));
  EXPECT_FALSE(has("inv_axe"));
  EXPECT_FALSE(exists("spr_townruins_destroyedbuilding_woodenplanks"));
  EXPECT_EQ(prop("anm_destroyedbuilding_boards", "frame_func"), "func_ax_use");
  EXPECT_TRUE(takes_input("obj_destroyedbuilding_use_woodenfigurine1"));
  EXPECT_TRUE(takes_input("anm_destroyedbuilding_box"));
  EXPECT_FALSE(locked());
}

// One figurine leaves the box shut with its own room picture; the second opens it with its sound
// before its event is marked, and frees the card and the stone heart.
TEST_F(Ruins, TheFigurinesOpenTheBoxInEitherOrder) {
  struct Case {
    const char* first;
    const char* second;
    const char* room_picture;
  };
  const Case cases[] = {{"woodenfigurine1", "woodenfigurine2", "spr_townruins_destroyedbuilding_figurine4"},
                        {"woodenfigurine2", "woodenfigurine1", "spr_townruins_destroyedbuilding_figurine2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    h = std::make_unique<harness::Harness>();
    start_before("use_woodenfigurine1", {{"use_axe", kDone}});
    open_building();
    use(std::string("inv_") + c.first, std::string("obj_destroyedbuilding_use_") + c.first);
    EXPECT_TRUE(done(std::string("use_") + c.first));
    EXPECT_EQ(prop("anm_destroyedbuilding_box", "frame_func"), "func_box_clk");
    EXPECT_EQ(alpha(c.room_picture), 1);
    EXPECT_FALSE(takes_input("spr_destroyedbuilding_card2"));
    use(std::string("inv_") + c.second, std::string("obj_destroyedbuilding_use_") + c.second, 1.5);
    EXPECT_TRUE(sound_plays(RmTownruins::kSounds.Sfx("aud_zz_destroyedbuilding_open_box")));
    EXPECT_FALSE(done(std::string("use_") + c.second)) << "the box opens before the event is marked";
    advance(2);
    EXPECT_TRUE(done(std::string("use_") + c.second));
    EXPECT_EQ(prop("anm_destroyedbuilding_box", "frame_func"), "func_box_open");
    EXPECT_TRUE(takes_input("spr_destroyedbuilding_card2"));
    EXPECT_TRUE(takes_input("spr_destroyedbuilding_stoneheart"));
    EXPECT_FALSE(exists("spr_townruins_destroyedbuilding_box_closed"));
    EXPECT_FALSE(exists(c.room_picture));
    EXPECT_EQ(alpha("spr_townruins_destroyedbuilding_box_open"), 1);
    EXPECT_FALSE(locked());
  }
}

// Card 2 and the stone heart, taken in either order: each lowers the map's tasks; the second take
// closes the zoom and its gate once nothing else is left inside (the screwdriver, the antenna).
TEST_F(Ruins, TheBoxsTwoItemsCloseTheBuildingOnceNothingIsLeft) {
  struct Case {
    const char* first;
    const char* second;
    const char* left;  // still lying in the zoom, or ""
  };
  const Case cases[] = {{"get_card2", "get_stoneheart", ""},
                        {"get_stoneheart", "get_card2", ""},
                        {"get_card2", "get_stoneheart", "get_lvl4screwdriver"},
                        {"get_stoneheart", "get_card2", "get_antenna"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second + ", left: " + c.left);
    h = std::make_unique<harness::Harness>();
    Events more = {{"get_lvl4screwdriver", kDone}, {"get_antenna", kDone}, {"use_axe", kDone},
                   {"use_woodenfigurine1", kDone}, {"use_woodenfigurine2", kDone},
                   {"get_card2", {{"done", 0}, {"start", 0}}}, {"get_stoneheart", {{"done", 0}, {"start", 0}}}};
    if (*c.left) more[c.left] = {{"done", 0}, {"start", 0}};
    start_before("get_stoneheart", more);
    const int tasks = open_tasks();
    open_building();
    take(c.first);
    EXPECT_EQ(open_tasks(), tasks - 1);
    EXPECT_EQ(zoom(), RmTownruins::kBuilding);
    take(c.second);
    EXPECT_EQ(open_tasks(), tasks - 2);
    EXPECT_TRUE(has("inv_card"));
    EXPECT_TRUE(has("inv_stoneheart"));
    EXPECT_FALSE(exists("spr_townruins_destroyedbuilding_items"));
    EXPECT_EQ(exists(RmTownruins::kBuildingGate), *c.left != 0);
    EXPECT_EQ(zoom(), *c.left ? RmTownruins::kBuilding : "");
  }
}

TEST_F(Ruins, TheZoomsFlavourClicksPlayUnderTheLock) {
  struct Case {
    const char* gate;
    const char* zoom;
    const char* object;
    const char* sound;
    const char* text;
  };
  const Case cases[] = {
      {RmTownruins::kBuildingGate, RmTownruins::kBuilding, "anm_destroyedbuilding_boards",
       "aud_xx_zz_destroyedbuilding_boards", "bbt_obj_destroyedbuilding_use_axe"},
      {RmTownruins::kGolemGate, RmTownruins::kGolem, "anm_golem_golem", "aud_xx_zz_golem_golem",
       "bbt_obj_golem_use_golemcontrol"}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.object);
    h = std::make_unique<harness::Harness>();
    start_before("use_axe");
    open(t.gate, t.zoom);
    ASSERT_TRUE(click(t.object));
    advance(0.1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(sound_plays(RmTownruins::kSounds.Sfx(t.sound)));
    EXPECT_TRUE(h->log_has(t.text));
    advance(2);
    EXPECT_FALSE(locked());
  }
  h = std::make_unique<harness::Harness>();
  start_before("use_woodenfigurine1", {{"use_axe", kDone}});
  open_building();
  ASSERT_TRUE(click("anm_destroyedbuilding_box"));
  advance(0.1);
  EXPECT_TRUE(sound_plays(RmTownruins::kSounds.Sfx("aud_xx_zz_destroyedbuilding_box")));
  EXPECT_TRUE(h->log_has("bbt_obj_destroyedbuilding_use_woodenfigurine"));
  advance(2);
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace townruins_test
