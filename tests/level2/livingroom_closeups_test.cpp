// The living room's zooms: the music box in either order, the multi-part items, the tied pick-ups,
// the coat stand's pocket, the parrot's feeding and flight, the spirit table's three uses, the
// flavour texts, the hint, and the gates that stay while anything inside is left.
#include <gtest/gtest.h>

#include <functional>

#include "livingroom_fixture.hpp"

namespace livingroom_closeups_test {
namespace {

using namespace livingroomtest;

using Closeups = Livingroom;

// Each order runs in its own harness, so nothing used in the first round is left for the second.
// After one part the drawer and the door code must still refuse clicks, and only the second part,
// whichever it is, starts the music and opens the box.
TEST_F(Closeups, TheMusicBoxOpensAfterItsSecondPartInEitherOrderAndLoadsOpen) {
  const struct {
    const char* first;
    const char* second;
  } orders[] = {{"musicboxcylinder", "balletdancer"}, {"balletdancer", "musicboxcylinder"}};
  for (const auto& o : orders) {
    SCOPED_TRACE(o.first);
    h = std::make_unique<harness::Harness>();
    start(Upto("use_balletdancer"));
    open(RmLivingroom::kDrawersGate, RmLivingroom::kDrawersZoom);
    // Item, use place and event share the part's name: "balletdancer" gives inv_balletdancer,
    // obj_chestofdrawers_use_balletdancer and use_balletdancer.
    use(std::string("inv_") + o.first, std::string("obj_chestofdrawers_use_") + o.first);
    EXPECT_TRUE(done(std::string("use_") + o.first));
    EXPECT_FALSE(has(std::string("inv_") + o.first));
    EXPECT_FALSE(takes_input("spr_chestofdrawers_doorcode")) << "the box stays shut with one part";
    EXPECT_FALSE(takes_input("anm_chestofdrawers_drawer"));
    // The wait is cut from the default 3 s to 1.3 s so that the next two checks fall while the box
    // is still opening, with the lock held and the music playing. The 2 s after them bring it to
    // 3.3 s from the drop, when the lock must be gone.
    use(std::string("inv_") + o.second, std::string("obj_chestofdrawers_use_") + o.second, 1.3);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(sound_plays(RmLivingroom::kSounds.Sfx("aud_zz_chestofdrawers_music_box")));
    advance(2);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done(std::string("use_") + o.second));
    EXPECT_TRUE(takes_input("anm_chestofdrawers_drawer"));
    EXPECT_TRUE(takes_input("spr_chestofdrawers_doorcode"));
    EXPECT_TRUE(takes_input("spr_chestofdrawers_strangecrystal"));
    EXPECT_FALSE(exists("obj_chestofdrawers_ballerina"));
    EXPECT_FALSE(exists("obj_chestofdrawers_cylinder"));
    close_zoom();
    // The reload has to rebuild the open box from the saved events alone, with no opening
    // animation to lead up to it.
    expect_load_equals_live();
  }
}

// Each item is tried once with a part missing and once complete. The refused drop must leave the
// item in the hand and the event undone.
TEST_F(Closeups, AMultiPartItemActsOnlyWithAllItsParts) {
  const struct {
    const char* event;
    const char* item;
    const char* missing;  // empty: every part taken
    const char* gate;
    const char* zoom;
    const char* place;
  } cases[] = {
      {"use_bird", "inv_bird", "get_bird2", RmLivingroom::kDrawersGate, RmLivingroom::kDrawersZoom, "obj_chestofdrawers_use_bird"},
      {"use_bird", "inv_bird", "", RmLivingroom::kDrawersGate, RmLivingroom::kDrawersZoom, "obj_chestofdrawers_use_bird"},
      {"use_gear", "inv_gear", "get_gear3", RmLivingroom::kCageGate, RmLivingroom::kCageZoom, "obj_cage_use_gear"},
      {"use_gear", "inv_gear", "", RmLivingroom::kCageGate, RmLivingroom::kCageZoom, "obj_cage_use_gear"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " without " + c.missing);
    h = std::make_unique<harness::Harness>();
    Events events = Upto(c.event);
    // Upto has marked the events before the use as done, so this turns a single part back to not
    // taken and leaves the rest of the save complete.
    if (*c.missing) events[c.missing] = kUndone;
    start(events);
    open(c.gate, c.zoom);
    // The helper puts the item into the hand itself, so a refusal comes from the missing part and
    // not from an absent item. Its check on the drag passes for a refused drop too: it tells that
    // the drop was made, not that the item was accepted.
    use(c.item, c.place);
    // An empty string stands for a complete item: "" expects the event done, the item spent and no
    // refusal text, while "get_bird2" expects the reverse of all three. The double negation below
    // makes a bool of the first character; without it true would be compared with the code of 'g'
    // and fail.
    EXPECT_EQ(done(c.event), !*c.missing);
    EXPECT_EQ(has(c.item), !!*c.missing);
    EXPECT_EQ(h->log_has("bbt_wrongapply"), !!*c.missing);
    EXPECT_EQ(zoom(), c.zoom);
  }
}

// The door code brings the crystal along if it is still there, so one click is enough in the first
// case. Taking the crystal first must not bring the code, which is then clicked separately.
TEST_F(Closeups, TheDoorCodeBringsTheCrystalAndTheGateGoesOnlyWithTheLastThingInside) {
  const struct {
    const char* name;
    // Changes laid over the events done before get_strangecrystal.
    Events more;
    std::vector<const char*> clicks;
    // Whether the drawers can still be entered after the clicks, because something else is left
    // inside.
    bool gate_left;
  } cases[] = {
      {"code first", {}, {"spr_chestofdrawers_doorcode"}, false},
      {"crystal first", {}, {"spr_chestofdrawers_strangecrystal", "spr_chestofdrawers_doorcode"}, false},
      {"solvent left", {{"get_solvent", kUndone}}, {"spr_chestofdrawers_doorcode"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(Upto("get_strangecrystal", c.more));
    open(RmLivingroom::kDrawersGate, RmLivingroom::kDrawersZoom);
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      // Checked before each click: with the crystal taken first, the zoom has to stay open for the
      // code.
      EXPECT_EQ(zoom(), RmLivingroom::kDrawersZoom);
      ASSERT_TRUE(click(c.clicks[i]));
      advance(1.5);
    }
    EXPECT_TRUE(has("inv_doorcode"));
    EXPECT_TRUE(has("inv_strangecrystal"));
    // The zoom closes after the code in all three cases, even with the solvent left. Only the gate
    // tells whether the player can come back, so the two are checked apart.
    EXPECT_EQ(zoom(), "");
    EXPECT_EQ(exists(RmLivingroom::kDrawersGate), c.gate_left);
    if (c.gate_left) {
      open(RmLivingroom::kDrawersGate, RmLivingroom::kDrawersZoom);
      ASSERT_TRUE(click("spr_chestofdrawers_solvent"));
      advance(1.5);
      EXPECT_TRUE(has("inv_solvent"));
      EXPECT_FALSE(exists(RmLivingroom::kDrawersGate));
    }
  }
}

// The tie works one way: the nail file brings the straw doll, but the doll taken alone leaves the
// file in place and the zoom open.
TEST_F(Closeups, TheNailFileBringsTheStrawDollAndTheCoatStandStaysOpenForItsUses) {
  start(Upto("get_strawdoll"));
  open(RmLivingroom::kCoatGate, RmLivingroom::kCoatZoom);
  ASSERT_TRUE(click("spr_coatstand_nailfile"));
  advance(1.5);
  EXPECT_TRUE(has("inv_nailfile"));
  EXPECT_TRUE(has("inv_strawdoll"));
  EXPECT_EQ(alpha("inv_russiandoll_star_light"), 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(exists(RmLivingroom::kCoatGate)) << "the baster, the bird and three uses are left";
  expect_load_equals_live();

  // The last of them closes the gate: the straw doll before the nail file.
  h = std::make_unique<harness::Harness>();
  // Only the two pick-ups are turned back to undone, so once the amulet is used they are the last
  // things that keep the gate.
  start(Upto("use_anchovyamulet", {{"get_strawdoll", kUndone}, {"get_nailfile", kUndone}}));
  open(RmLivingroom::kCoatGate, RmLivingroom::kCoatZoom);
  use("inv_anchovyamulet", "obj_coatstand_use_anchovyamulet");
  EXPECT_TRUE(done("use_anchovyamulet"));
  EXPECT_TRUE(takes_input("anm_coatstand_bag"));
  ASSERT_TRUE(click("spr_coatstand_strawdoll"));
  advance(1.5);
  EXPECT_EQ(zoom(), RmLivingroom::kCoatZoom);
  ASSERT_TRUE(click("spr_coatstand_nailfile"));
  advance(1.5);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmLivingroom::kCoatGate));
}

TEST_F(Closeups, ThePearlGoesInOnlyAfterTheLotusAmulet) {
  start(Upto("use_lotusamulet"));
  open(RmLivingroom::kCoatGate, RmLivingroom::kCoatZoom);
  ASSERT_TRUE(has("inv_pearl"));
  // The pearl's own place takes input only once the amulet is in, so the early drop goes to the
  // closed pocket. It must be refused with the text, and the pearl must remain usable for the
  // second try below.
  ASSERT_TRUE(drag("inv_pearl", "anm_coatstand_pocket"));
  advance(1);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(done("use_pearl"));
  use("inv_lotusamulet", "obj_coatstand_use_lotusamulet");
  EXPECT_TRUE(done("use_lotusamulet"));
  EXPECT_TRUE(takes_input("obj_coatstand_use_pearl"));
  use("inv_pearl", "obj_coatstand_use_pearl");
  EXPECT_TRUE(done("use_pearl"));
  EXPECT_FALSE(has("inv_pearl"));
  // The pocket is also drawn in the room behind the zoom, and that picture has to change to the
  // open one with the last use.
  EXPECT_EQ(alpha("spr_livingroom_coatstand_pocket_open"), 1);
  EXPECT_FALSE(exists("spr_livingroom_coatstand_pocket_closed"));
}

// The lock is taken at the drop and must still hold at 2.5 s, when the feeding is recorded and the
// zoom has closed. It ends with the flight, by 4.5 s, and only then does the kitchen exit take
// input. A release between the two would let the player act while the parrot is flying.
TEST_F(Closeups, FeedingTheParrotSendsItToTheKitchenDoorUnderOneLock) {
  start(Upto("use_parrotfood"));
  open(RmLivingroom::kCageGate, RmLivingroom::kCageZoom);
  ASSERT_TRUE(has("inv_parrotfood"));
  ASSERT_TRUE(drag("inv_parrotfood", "obj_cage_use_parrotfood"));
  EXPECT_TRUE(locked());
  advance(2.5);
  EXPECT_TRUE(done("use_parrotfood"));
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(locked()) << "the flight follows the feeding";
  EXPECT_FALSE(takes_input(RmLivingroom::kKitchenExit));
  advance(2);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input(RmLivingroom::kKitchenExit));
  EXPECT_TRUE(h->log_has("bbt_livingroom_coast_clear"));
  EXPECT_FALSE(exists("anm_livingroom_parrot_2"));
  EXPECT_FALSE(exists("obj_livingroom_parrot_touch"));
  EXPECT_EQ(alpha("anm_livingroom_parrot_cage_eat"), 1);
  // The lotus amulet, the pearl, the gears and the hand are still in the cage.
  ASSERT_TRUE(exists(RmLivingroom::kCageGate));
  // Closing the cage again repeats the step that came before the flight, which must not start a
  // second time.
  open(RmLivingroom::kCageGate, RmLivingroom::kCageZoom);
  close_zoom();
  EXPECT_FALSE(locked()) << "the parrot flies once";
  expect_load_equals_live();
  EXPECT_TRUE(takes_input(RmLivingroom::kKitchenExit));
}

TEST_F(Closeups, TheRitualShowsAfterTheThirdOfTheListTheBrewAndThePhotoInAnyOrder) {
  // The orders are rotations, so each of the three items comes last once and has to be the one
  // that brings up the stones.
  const std::vector<std::vector<const char*>> orders = {
      {"ingredientlist2", "herbalbrew", "lvl2mysteriousphoto"},
      {"lvl2mysteriousphoto", "ingredientlist2", "herbalbrew"},
      {"herbalbrew", "lvl2mysteriousphoto", "ingredientlist2"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    h = std::make_unique<harness::Harness>();
    start(Upto("use_ingredientlist"));
    open(RmLivingroom::kTableGate, RmLivingroom::kTableZoom);
    for (std::size_t i = 0; i < order.size(); ++i) {
      // Checked before every drop, that is with none, one and two of the items on the table.
      EXPECT_FALSE(takes_input(RmLivingroom::kStones));
      std::string item = std::string("inv_") + order[i];
      // The list is the exception to the naming: inv_ingredientlist2 goes to
      // obj_spirittable_use_ingredientlist, without the 2, while inv_herbalbrew goes to
      // obj_spirittable_use_herbalbrew.
      std::string place = item == "inv_ingredientlist2" ? "obj_spirittable_use_ingredientlist"
                                                        : "obj_spirittable_use_" + std::string(order[i]);
      use(item, place);
      EXPECT_FALSE(has(item));
    }
    EXPECT_TRUE(takes_input(RmLivingroom::kStones));
    EXPECT_FALSE(exists("anm_spirittable_stones"));
    EXPECT_TRUE(takes_input("obj_spirittable_note_small"));
    EXPECT_EQ(alpha("spr_livingroom_spirittable_light"), 1);
    close_zoom();
    expect_load_equals_live();
  }
}

// A flavour click names the use its place waits for, under a lock that its animation ends.
TEST_F(Closeups, TheFlavourClicksShowTheirTextsUnderALock) {
  const struct {
    // The save stops just before this event. It has to be late enough for the object to take
    // clicks: the pearl's place does so only after the lotus amulet, hence "use_pearl" in that
    // row.
    const char* upto;
    const char* gate;
    const char* zoom;
    const char* object;
    const char* text;
  } cases[] = {
      {"use_bird", RmLivingroom::kDrawersGate, RmLivingroom::kDrawersZoom, "obj_chestofdrawers_insidedrawer",
       "bbt_obj_chestofdrawers_use_balletdancer"},
      {"use_bird", RmLivingroom::kDrawersGate, RmLivingroom::kDrawersZoom, "anm_chestofdrawers_box",
       "bbt_obj_chestofdrawers_use_bird"},
      {"get_gear1", RmLivingroom::kCageGate, RmLivingroom::kCageZoom, "anm_cage_box", "bbt_obj_cage_use_gear"},
      {"get_gear1", RmLivingroom::kTableGate, RmLivingroom::kTableZoom, "anm_spirittable_stones",
       "bbt_obj_spirittable_use_herbalbrew"},
      {"get_gear1", RmLivingroom::kCoatGate, RmLivingroom::kCoatZoom, "anm_coatstand_pocket",
       "bbt_obj_coatstand_use_lotusamulet"},
      {"use_pearl", RmLivingroom::kCoatGate, RmLivingroom::kCoatZoom, "obj_coatstand_use_pearl",
       "bbt_obj_coatstand_use_pearl"},
      {"get_gear1", RmLivingroom::kCoatGate, RmLivingroom::kCoatZoom, "anm_coatstand_bag",
       "bbt_obj_coatstand_use_anchovyamulet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    h = std::make_unique<harness::Harness>();
    start(Upto(c.upto));
    expect_flavour_click(c.gate, c.zoom, c.object, c.text);
  }
}

// Before each of the room's steps the hint lands on an object that takes the player's action.
TEST_F(Closeups, TheHintLeadsToAPlaceThatTakesInputBeforeEachStep) {
  const struct {
    const char* upto;
    const char* zoom;  // opened first; empty: the room
  } cases[] = {
      {"clk_livingroomfirst", ""},
      {"get_ingredientlist", ""},
      {"get_gear1", RmLivingroom::kTableZoom},
      {"get_russiandoll", RmLivingroom::kCoatZoom},
      {"get_parrotfood", RmLivingroom::kDrawersZoom},
      {"use_parrotfood", RmLivingroom::kCageZoom},
      {"get_lotusamulet", RmLivingroom::kCageZoom},
      {"use_lotusamulet", RmLivingroom::kCoatZoom},
      {"clk_pulloutdrawer", RmLivingroom::kDrawersZoom},
      {"win_spirittable", RmLivingroom::kTableZoom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upto);
    h = std::make_unique<harness::Harness>();
    start(Upto(c.upto));
    advance(1.5);
    // The hint has to be on the very step the save stops before, or the checks below would test
    // another step's target.
    ASSERT_EQ(hint_event(), c.upto);
    if (*c.zoom) {
      // From the room the hint can only lead to the zoom's gate. Once the zoom is open it has to
      // move on to the object inside, which is why the target is read again below.
      const std::string gate = tables().hint.at(c.upto).zz_gate;
      EXPECT_EQ(hint_target(), gate);
      open(gate, c.zoom);
    }
    const std::string target = hint_target();
    ASSERT_FALSE(target.empty());
    EXPECT_TRUE(takes_input(target)) << target;
    auto& scene = E().scene();
    const engine::Rect b = scene.field_bounds(scene.find(target));
    // Taking input is not enough if something lies on top, so the scene is asked what a click at
    // the middle of the target would hit. Bounds of x 100, y 40, w 60, h 20 give the point 130,
    // 50.
    const engine::ObjectId top = scene.hit({b.x + b.w / 2, b.y + b.h / 2});
    // With nothing hit the id is false, and the message then says "nothing" without looking an
    // object up.
    EXPECT_EQ(top, scene.find(target)) << target << " covered by " << (top ? scene.get(top)->name : "nothing");
  }
}

}  // namespace
}  // namespace livingroom_closeups_test
