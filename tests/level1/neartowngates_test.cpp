// The town gates played by clicks and drags from a stored progress: the arrival, the tutorials,
// the drops on the gates and the places, the claw hammer and the broken ladder, the wall and the
// car close-ups with Rick's note, the shield, the street exit, chapter loads after a few events,
// and the zoom gates that stay open while anything is left inside.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/rm_neartowngates/rm_neartowngates.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "game/core/subroom.hpp"

namespace neartowngates_test {
namespace {

using game::RmNeartowngates;

using chaptertest::kDone;
// The tutorial box's button. answer() waits until it takes input, so it also serves as the sign
// that a box is up and ready to be answered.
constexpr const char* kYes = "obj_int_tutorial_buttons_left";
// The three gates are the room objects that open a close-up when clicked: this one opens zz_wall,
// kCarGate opens zz_rickscar and kShieldGate opens zz_shieldwithname. zoom() returns those names,
// so the tests compare against them.
constexpr const char* kWallGate = RmNeartowngates::kWallGate;
constexpr const char* kCarGate = RmNeartowngates::kCarGate;
constexpr const char* kShieldGate = RmNeartowngates::kShieldGate;
// Events that put the player at the gates after the arrival with every bonus tutorial answered.
const std::vector<std::string> kArrived = {"beg_level1", "opn_onhighwaydlg", "opn_neartowngates", "tutor_15",
                                           "tutor_22", "tutor_14"};

// Fixture for all the tests here. A test first stores a progress with enter(), then plays it with
// the helpers below and moves time on by hand. The helpers go through h at the moment of the call
// and keep nothing from it, so a test may replace h with a new harness and go on using them.
struct Gates : level1test::Chapter1 {
  Gates() : Chapter1(Options()) {}
  // Static because the constructor calls it before the base class exists, and because the tests
  // that build their own Harness need the same options. A harness made without them would lack the
  // consent set here before the boot.
  static harness::HarnessOptions Options() {
    harness::HarnessOptions o;
    o.before_boot = [](engine::Engine& e) { e.phone().set_consent(true); };
    return o;
  }
  // A profile at the gates with these events done, in the game mode given (0 casual).
  void enter(std::vector<std::string> events, int mode = 1, const std::string& room = "rm_neartowngates") {
    // The order counts: the profile, its game mode and its events have to be in place before
    // enter_chapter(), since the room decides from them whether the arrival plays and how the
    // tutorials behave.
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = mode;
    std::map<std::string, engine::Json> records;
    // The map is keyed by event name, so the order of the list is lost here and a name given twice
    // does no harm. A test therefore cannot use the list to say in which order things were done.
    for (const auto& e : events) records[e] = kDone;
    store_events(records, room);
    enter_chapter();
    // One second is enough to settle a stored progress, but not to finish the first arrival, which
    // is still locked at this point.
    h->advance(1);
  }
  // A chapter load of what is saved now.
  void reload() {
    // A failed ASSERT in this helper, as in the other void helpers, returns from the helper and
    // not from the test. The chapter is then not entered again and later expectations may fail as
    // a consequence, so read the first failure.
    ASSERT_TRUE(E().profiles().save());
    enter_chapter();
    h->advance(1);
  }
  RmNeartowngates& gates() { return *E().modules().get<RmNeartowngates>("rm_neartowngates"); }
  bool shown(const std::string& o) { return exists(o) && prop(o, "visible") == true && prop(o, "alpha") == 1; }
  // An empty result means that no close-up is open, because GetCurrentSubRoom() then holds no
  // value.
  std::string zoom() { return common().GetCurrentSubRoom().value_or(""); }
  std::string tutorial() { return services().texts().tutorial.current; }
  // False for both ways in which a gate goes away: the wall's gate is deleted, while the car's
  // stays in the scene, inactive and invisible. The exists() check comes first so that properties
  // are read only from an object that is there. Use exists() where the difference matters.
  bool gate_open(const std::string& g) { return exists(g) && prop(g, "visible") == true && prop(g, "active") == true; }
  // Counts the entries with exactly this path. The number shows what playing() cannot: that two
  // items taken together made one sound, or that a wrong use added one to sounds still running.
  int sounds(const std::string& path) {
    int n = 0;
    for (const auto& s : E().sound().playing())
      if (s.path == path) ++n;
    return n;
  }
  bool playing(const std::string& path) { return sounds(path) > 0; }
  // Items that other rooms hand out, put into the inventory as their rooms would.
  void give(const std::string& item) {
    // An item already in the scene keeps its own picture and handlers; the stand-alone one is
    // built just for items that this chapter load did not create.
    if (!exists(item)) {
      E().scene().create(item, engine::Kind::Picture, "level");
      // The input rectangle reaches 30 to each side of the item's origin, which gives the drag
      // something to grab although the picture starts out invisible.
      E().scene().set_many({{item, {{"input_rect", {-30, -30, 60, 60}}, {"visible", false}}}});
      // Dropping the first four characters removes "inv_", so inv_pencil gets the handler
      // rm_neartowngates.use_pencil(). An item passed to give() must therefore have a name with
      // that prefix and a matching use_ function in the room.
      const std::string use = "rm_neartowngates.use_" + item.substr(4) + "()";
      E().scene().set_handler(item, "drop", engine::Handler{use, {}});
    }
    ui().inventory().InventoryItemAdd(item);
    h->advance(0.1);
  }
  void open(const std::string& gate) {
    ASSERT_TRUE(h->click(gate)) << gate;
    h->advance(0.7);
  }
  void close_zoom() {
    // Closes through the service and not by a click, so it works from any close-up and also while
    // a note lies open in it, which the note tests depend on.
    common().CloseSubRoom();
    h->advance(0.7);
  }
  // The wait is how much time passes after the click. The default lets a take or a short animation
  // finish; tests that look at the lock or at a sound pass about 0.1 to stop in the middle.
  void click(const std::string& o, double wait = 1.2) {
    ASSERT_TRUE(h->click(o)) << o;
    h->advance(wait);
  }
  void drag(const std::string& item, const std::string& target, double wait = 2) {
    ASSERT_TRUE(h->drag(item, target)) << item << " on " << target;
    h->advance(wait);
  }
  void answer() {
    // Polls in steps of 0.1 s for up to about 3 s, because the box needs time to appear. If the
    // button never takes input the loop just ends and the ASSERT on the click reports it.
    for (double t = 0; t < 3 && !takes_input(kYes); t += 0.1) h->advance(0.1);
    ASSERT_TRUE(h->click(kYes));
    // Gives the next tutorial of the chain time to come up, so that a test can read tutorial()
    // straight after answering.
    h->advance(0.5);
  }
};

// --- the arrival and the tutorials -------------------------------------------------------------------

TEST_F(Gates, TheFirstArrivalLocksUntilTheApparitionEndsThenSetsTheMapTaskAndFire) {
  // opn_neartowngates is left out, which makes this a first arrival, and mode 0 is casual, where
  // the tutorials are shown as boxes instead of being marked done.
  enter({"beg_level1", "opn_onhighwaydlg"}, 0);
  ASSERT_EQ(room_on_screen(), "rm_neartowngates");
  // The event is recorded while the apparition is still running, not at its end. A save made in
  // between already counts the arrival as done.
  EXPECT_TRUE(done("opn_neartowngates"));
  EXPECT_TRUE(locked()) << "the apparition plays under the lock";
  EXPECT_TRUE(exists("anm_neartowngates_gate_1_ghost"));
  EXPECT_FALSE(playing(RmNeartowngates::kFireAmbience));
  // With the second inside enter() this makes 3.5 s since the entry. The ghost is gone by then,
  // and the fog, the fire and the ambience, which had to wait for it, are in place.
  h->advance(2.5);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("anm_neartowngates_gate_1_ghost"));
  EXPECT_EQ(prop("anm_neartowngates_gate_1", "alpha"), 1);
  EXPECT_EQ(E().scene().parent_of("anm_neartowngates_fog"), "obj_neartowngates_fog");
  EXPECT_EQ(E().scene().parent_of("anm_neartowngates_fire"), "obj_neartowngates_fire");
  EXPECT_TRUE(playing(RmNeartowngates::kFireAmbience));
  EXPECT_EQ(h->get("/global_task_first"), 2);
  EXPECT_TRUE(h->log_has("bbt_neartowngates_open"));
  EXPECT_EQ(tables().map_rooms.at("rm_onhighway").blocked, 1) << "the highway is blocked";
  EXPECT_EQ(tables().map_rooms.at("rm_neartowngates").open, 1) << "the gates are open on the map";
  // Casual mode: the first bonus tutorial due, the figurine's, then the chain goes on.
  EXPECT_EQ(tutorial(), "tutor_15");
  answer();
  EXPECT_EQ(tutorial(), "tutor_22");
}

TEST_F(Gates, AChapterLoadAfterTheArrivalRebuildsItWithoutTheApparition) {
  enter(kArrived, 1);
  // Read one second after the entry, the same moment at which a first arrival is still locked, so
  // the check tells the two paths apart.
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("anm_neartowngates_gate_1_ghost"));
  EXPECT_EQ(prop("anm_neartowngates_gate_1", "alpha"), 1);
  EXPECT_EQ(E().scene().parent_of("anm_neartowngates_fire"), "obj_neartowngates_fire");
  EXPECT_EQ(h->get("/global_task_first"), 2);
  EXPECT_EQ(tables().map_rooms.at("rm_onhighway").blocked, 1);
  EXPECT_TRUE(playing(RmNeartowngates::kFireAmbience));
  // The opening text belongs to the live arrival; a load restores the state that the arrival left
  // but does not speak again.
  EXPECT_FALSE(h->log_has("bbt_neartowngates_open"));
}

// Without tutorials each entry marks the first due bonus tutorial done, in table order.
TEST_F(Gates, BonusTutorialsWithoutTutorialModesAreMarkedOneAnEntryInOrder) {
  // kArrived cannot be used here, as it already holds the three bonus tutorials. This entry is the
  // first of three and marks tutor_15.
  enter({"beg_level1", "opn_onhighwaydlg", "opn_neartowngates"}, 1);
  EXPECT_TRUE(done("tutor_15"));
  EXPECT_FALSE(done("tutor_22"));
  open(kWallGate);
  close_zoom();
  EXPECT_FALSE(done("tutor_22")) << "a zoom is no entry";
  // The reload saves first, so tutor_15 is kept as done and the next one due is tutor_22. The
  // reload after it reaches tutor_14 in the same way.
  reload();
  EXPECT_TRUE(done("tutor_22"));
  EXPECT_FALSE(done("tutor_14"));
  reload();
  EXPECT_TRUE(done("tutor_14"));
}

// The street exit's highlight blinks on the exit itself, on the wall with the ladder and on the open
// gate once the street is reached (the gate moves, the highlight with it).
TEST_F(Gates, TheStreetExitsHighlightBlinksOnTheExitBeforeAndAfterTheStreet) {
  for (bool street_reached : {false, true}) {
    SCOPED_TRACE(street_reached ? "after the street" : "ladder up");
    // A new harness for each pass, so that the second progress is not stored over what the first
    // pass left behind.
    h = std::make_unique<harness::Harness>(Options());
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    // DoneBefore() gives a map of records and not a list of names, so this test stores it directly
    // instead of calling enter(). Adding opn_street to the same map is the one difference between
    // the two passes.
    auto events = DoneBefore("opn_street");
    if (street_reached) events["opn_street"] = kDone;
    store_events(events, "rm_neartowngates");
    enter_chapter();
    advance(1);
    ASSERT_TRUE(takes_input(RmNeartowngates::kStreetExit));
    auto& scene = E().scene();
    const engine::Rect exit = scene.field_bounds(scene.find(RmNeartowngates::kStreetExit));
    // The position of the highlight is compared with the bounds of the exit, edges included, and
    // not with fixed numbers. The check therefore holds wherever the gate has moved, and fails if
    // the highlight stays behind.
    const engine::Point glow = scene.field_position(RmNeartowngates::kStreetFocus);
    EXPECT_GE(glow.x, exit.x);
    EXPECT_LE(glow.x, exit.x + exit.w);
    EXPECT_GE(glow.y, exit.y);
    EXPECT_LE(glow.y, exit.y + exit.h);
    auto* port = E().modules().get<game::Port>("port");
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->IsBlinking(RmNeartowngates::kStreetFocus));
    // Blinking and being visible are separate: the port could report a blink on an object that
    // cannot be seen, so both are checked.
    EXPECT_TRUE(scene.shown(scene.find(RmNeartowngates::kStreetFocus)));
  }
}

TEST_F(Gates, TheReturnAfterTheStreetShowsTheOpenGateOnceWithoutFire) {
  // This makes a copy, so the push_back does not change kArrived, which the other tests share.
  auto events = kArrived;
  events.push_back("opn_street");
  enter(events, 1);
  EXPECT_FALSE(playing(RmNeartowngates::kFireAmbience));
  EXPECT_TRUE(playing(RmNeartowngates::kAmbience));
  // The event was not among the stored ones, so finding it done proves that this entry played the
  // return and recorded it.
  EXPECT_TRUE(done("opn_neartowngatesafterstreet"));
  EXPECT_TRUE(h->log_has("bbt_neartowngates_open_gate"));
}

// --- the wall ---------------------------------------------------------------------------------------

TEST_F(Gates, TheWallsPosterDiaryAndSunThenTheHammerLoosensNailsAndPlanks) {
  enter(kArrived, 1);
  open(kWallGate);
  ASSERT_EQ(zoom(), "zz_wall");
  EXPECT_TRUE(done("opn_wall"));
  EXPECT_TRUE(h->log_has("bbt_wall_open"));
  EXPECT_FALSE(takes_input("spr_wall_diary")) << "the diary lies under the poster";
  click("obj_wall_clk_unfoldposter", 1.2);
  EXPECT_TRUE(done("clk_unfoldposter"));
  EXPECT_FALSE(exists("anm_wall_poster"));
  // The room view has its own small copies of what lies in the close-up, named spr_neartowngates_.
  // Each take or change has to update both, or the player would see the old thing again after
  // closing the zoom.
  EXPECT_FALSE(exists("spr_neartowngates_papers_mainad"));
  // The diary brings the sun along, one take sound for the two.
  click("spr_wall_diary", 0.1);
  EXPECT_EQ(sounds(game::RoomModule::kTakeSound), 1);
  h->advance(1.2);
  EXPECT_TRUE(done("get_diary"));
  EXPECT_TRUE(done("get_wroughtsun"));
  EXPECT_TRUE(has("inv_diary"));
  EXPECT_TRUE(has("inv_wroughtsun"));
  EXPECT_FALSE(exists("spr_neartowngates_wall_sun"));
  EXPECT_FALSE(exists("spr_neartowngates_wall_diary"));
  // The hammer from Rick's car on the boards: the nails come by themselves, the planks by a click.
  close_zoom();
  open(kCarGate);
  click("spr_rickscar_clawhammer");
  close_zoom();
  // A drop on a gate merely opens its close-up and gives the item back; nothing is used yet. The
  // second drag, onto the place inside, does the work.
  drag("inv_clawhammer", kWallGate, 0.8);
  ASSERT_EQ(zoom(), "zz_wall") << "the hammer on the gate opens the wall";
  EXPECT_TRUE(has("inv_clawhammer"));
  EXPECT_EQ(E().scene().parent_of(game::Subroom::kFreeFrameGrid) == "zz_wall", false) << "the wall uses the frame widget";
  // The harness is called directly here, without the 2 s of drag(), so that the lock can be seen
  // at 0.5 s before the hammering is over at 2 s.
  ASSERT_TRUE(h->drag("inv_clawhammer", "obj_wall_use_clawhammer2"));
  h->advance(0.5);
  EXPECT_TRUE(locked());
  h->advance(1.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("use_clawhammer2"));
  EXPECT_TRUE(done("get_nails2")) << "the nails fly in at the end of the hammering";
  EXPECT_TRUE(has("inv_clawhammer")) << "the hammer stays";
  // get_nails1 has not been played, so the picture of the first nail stays hidden. The two nail
  // events share the one item inv_nails, and each shows its own part of it.
  EXPECT_EQ(prop("inv_nails1", "alpha"), 0);
  EXPECT_EQ(prop("inv_nails2", "alpha"), 1) << "the second nail's part shows on arrival";
  EXPECT_EQ(prop("inv_brokenladder_star_light", "alpha"), 0) << "one nail is not a part for the ladder";
  EXPECT_EQ(E().scene().parent_of("obj_wall_nails6_1"), "anm_wall_boards");
  ASSERT_TRUE(takes_input("obj_wall_planks"));
  click("obj_wall_planks");
  EXPECT_TRUE(done("get_planks"));
  EXPECT_TRUE(has("inv_planks"));
  EXPECT_EQ(E().scene().parent_of("obj_wall_plank_4"), "anm_wall_boards");
  EXPECT_FALSE(exists("spr_neartowngates_wall_wood"));
}

// --- the claw hammer's drop chain and the broken ladder -----------------------------------------------

TEST_F(Gates, TheHammerOnTheLadderNeedsNailsAndPlanksThenTheLadderGoesUpToTheStreet) {
  auto events = kArrived;
  for (const char* e : {"opn_wall", "clk_unfoldposter", "get_wroughtsun", "get_diary", "tutor_5", "get_clawhammer",
                        "get_brokenladder", "tutor_8", "use_clawhammer1", "get_nails1", "use_clawhammer2", "get_nails2",
                        "get_planks", "tutor_9"})
    events.push_back(e);
  enter(events, 1);
  ASSERT_TRUE(has("inv_brokenladder"));
  EXPECT_EQ(prop("inv_brokenladder_star_light", "alpha"), 1) << "both nails and the planks are at hand";
  click("inv_brokenladder", 0.8);
  // Before the nails and planks are fitted the hammer is a wrong use.
  drag("inv_clawhammer", "obj_complex_brokenladder_use_clawhammer3", 0.5);
  EXPECT_FALSE(done("use_clawhammer3"));
  EXPECT_TRUE(has("inv_clawhammer"));
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  drag("inv_nails", "obj_complex_brokenladder_use_nails", 1.5);
  drag("inv_planks", "obj_complex_brokenladder_use_planks", 1.5);
  // An ASSERT, because the hammer is refused until both are done and everything after this point
  // builds on the mended ladder.
  ASSERT_TRUE(done("use_nails") && done("use_planks"));
  ASSERT_TRUE(h->drag("inv_clawhammer", "obj_complex_brokenladder_use_clawhammer3"));
  h->advance(0.5);
  EXPECT_TRUE(locked());
  h->advance(2);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("use_clawhammer3"));
  EXPECT_FALSE(has("inv_clawhammer")) << "only this use takes the hammer";
  click("obj_complex_brokenladder_ladder", 1.5);
  ASSERT_TRUE(has("inv_ladder"));
  // The ladder: the gate opens the wall, the place takes it, the wall closes, the exit blinks.
  drag("inv_ladder", kWallGate, 0.8);
  ASSERT_EQ(zoom(), "zz_wall");
  drag("inv_ladder", "obj_wall_use_ladder", 2.5);
  EXPECT_TRUE(done("use_ladder"));
  EXPECT_FALSE(has("inv_ladder"));
  EXPECT_EQ(zoom(), "");
  // The stored events include the poster, the diary, the sun and the planks, so the ladder was the
  // last thing to do there and placing it deletes the gate.
  EXPECT_FALSE(exists(kWallGate)) << "nothing is left on the wall";
  EXPECT_EQ(prop("spr_neartowngates_wall_ladder", "alpha"), 1);
  EXPECT_TRUE(takes_input(RmNeartowngates::kStreetExit));
  reload();
  EXPECT_FALSE(exists(kWallGate));
  EXPECT_TRUE(takes_input(RmNeartowngates::kStreetExit)) << "a chapter load shows the exit again";
  click(RmNeartowngates::kStreetExit, 1.5);
  EXPECT_EQ(room_on_screen(), "rm_street");
}

// Every item is dropped on every gate and on a place it does not belong to: only its own gates open.
TEST_F(Gates, DropsOpenOnlyTheirOwnGatesAndElseAreWrongUses) {
  auto events = kArrived;
  for (const char* e : {"get_clawhammer", "get_lighter"}) events.push_back(e);
  enter(events, 1);
  give("inv_pencil");
  give("inv_bicyclehorn");
  struct Case {
    const char* item;
    const char* gate;
    const char* zoom;  // "" for a wrong use
  };
  const Case cases[] = {
      {"inv_clawhammer", kShieldGate, "zz_shieldwithname"}, {"inv_clawhammer", kWallGate, "zz_wall"},
      {"inv_clawhammer", kCarGate, ""},                     {"inv_pencil", kCarGate, "zz_rickscar"},
      {"inv_pencil", kShieldGate, ""},                      {"inv_lighter", kShieldGate, "zz_shieldwithname"},
      {"inv_lighter", kWallGate, ""},                       {"inv_bicyclehorn", kShieldGate, "zz_shieldwithname"},
      {"inv_bicyclehorn", kCarGate, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " on " + c.gate);
    // Counted before the drop because a sound from an earlier row may still be playing. The check
    // below asks for one more than this number, not for exactly one.
    const int wrong = sounds(game::Texts::kWrongApplySound);
    drag(c.item, c.gate, 0.8);
    EXPECT_EQ(zoom(), c.zoom);
    EXPECT_TRUE(has(c.item)) << "the item flies back";
    if (*c.zoom) {
      const bool free = std::string(c.zoom) != "zz_wall";
      // The shield and the car have to hold the shared frame grid while they are open, and the
      // wall must not hold it, so the same comparison is expected to be true for the first two and
      // false for the wall.
      EXPECT_EQ(E().scene().parent_of(game::Subroom::kFreeFrameGrid) == c.zoom, free);
      close_zoom();
    } else {
      EXPECT_EQ(sounds(game::Texts::kWrongApplySound), wrong + 1);
      h->advance(1);
    }
  }
}

// --- Rick's car --------------------------------------------------------------------------------------

TEST_F(Gates, RicksCarBagCompartmentAndNote) {
  auto events = kArrived;
  events.push_back("win_story");
  enter(events, 1);
  give("inv_pencil");
  give("inv_pin");
  open(kCarGate);
  // The bag goes through fixed stages: the pencil opens it, two clicks sort its contents, and
  // after that the bag itself takes input. The pin belongs to the compartment and is tested
  // afterwards.
  drag("inv_pencil", "obj_rickscar_use_pencil", 1.5);
  EXPECT_TRUE(done("use_pencil"));
  EXPECT_FALSE(has("inv_pencil"));
  EXPECT_FALSE(exists("spr_neartowngates_rickscar_bag_1"));
  EXPECT_EQ(prop("spr_neartowngates_rickscar_bag_2", "alpha"), 1);
  click("obj_rickscar_clk_sortingoutthings1", 1.5);
  click("obj_rickscar_clk_sortingoutthings2", 1.5);
  EXPECT_TRUE(done("clk_sortingoutthings2"));
  EXPECT_TRUE(takes_input("anm_rickscar_bag"));
  drag("inv_pin", "obj_rickscar_use_pin", 1.5);
  EXPECT_TRUE(done("use_pin"));
  EXPECT_TRUE(takes_input("spr_rickscar_deodorant")) << "the open compartment gives the deodorant";
  EXPECT_EQ(prop("spr_neartowngates_rickscar_deodorant", "alpha"), 1);
  // Rick's note: four pages turned one by one; closing the car hides it at once; it opens on page 1.
  click("obj_rickscar_clk_note", 0.5);
  EXPECT_EQ(services().texts().GetCurrentNote(), RmNeartowngates::kRickNote);
  // Three turns for four pages: a click on page n locks the input, at 0.1 s it is still locked and
  // at 0.5 s page n + 1 is shown and takes input. The last pass, n = 3, ends on page 4, so the
  // reopening below really tests the return to page 1.
  for (int n = 1; n <= 3; ++n) {
    click("obj_rickscar_note_" + std::to_string(n), 0.1);
    EXPECT_TRUE(locked());
    h->advance(0.4);
    EXPECT_FALSE(locked());
    EXPECT_EQ(gates().note_page(), n + 1);
    EXPECT_TRUE(takes_input("obj_rickscar_note_" + std::to_string(n + 1)));
  }
  close_zoom();
  EXPECT_EQ(services().texts().GetCurrentNote(), "");
  EXPECT_EQ(prop(RmNeartowngates::kRickNote, "alpha"), 0);
  open(kCarGate);
  click("obj_rickscar_clk_note", 0.5);
  EXPECT_EQ(gates().note_page(), 1);
  EXPECT_EQ(prop("obj_rickscar_note_2", "alpha"), 0);
  // A chapter load shows the bag emptied out and the compartment open.
  reload();
  // Frames are counted from 0, so the last one is the frame count minus 1. The load puts the bag
  // on the end of func_2part without playing it.
  EXPECT_EQ(E().anim().shown_frame("anm_rickscar_bag"), E().anim().frame_count("anm_rickscar_bag", "func_2part") - 1);
  EXPECT_EQ(prop("anm_rickscar_bag", "input"), true);
  EXPECT_FALSE(exists("obj_rickscar_use_pin"));
}

// The car's gate goes off after the deodorant and the lighter, but never while a take is still inside.
TEST_F(Gates, RicksCarGateStaysWhileAnythingIsLeftInside) {
  auto events = kArrived;
  // get_lighter, get_screwdriver and use_pin are left out, so the lighter, the screwdriver and the
  // deodorant behind the compartment are still to be had when the car opens.
  for (const char* e : {"win_story", "use_pencil", "clk_sortingoutthings1", "clk_sortingoutthings2", "get_clawhammer"})
    events.push_back(e);
  enter(events, 1);
  give("inv_pin");
  open(kCarGate);
  drag("inv_pin", "obj_rickscar_use_pin", 1.5);
  click("spr_rickscar_deodorant");
  click("spr_rickscar_lighter");
  EXPECT_EQ(zoom(), "zz_rickscar") << "the screwdriver is still there";
  EXPECT_TRUE(gate_open(kCarGate));
  reload();
  EXPECT_TRUE(gate_open(kCarGate)) << "also after a chapter load";
  open(kCarGate);
  // The screwdriver is the last take, so it is this click, and not the deodorant or the lighter,
  // that switches the gate off.
  click("spr_rickscar_screwdriver", 1.5);
  EXPECT_FALSE(gate_open(kCarGate));
  EXPECT_TRUE(exists(kCarGate)) << "made inactive and invisible, not deleted";
  reload();
  EXPECT_FALSE(gate_open(kCarGate));
}

// The wall's gate goes with the ladder only once the diary and the sun are taken too.
TEST_F(Gates, TheLadderLeavesTheWallOpenWhileTheDiaryIsStillThere) {
  auto events = kArrived;
  // The poster, the diary and the sun are missing from this list. That is the one state in which
  // the ladder can go up while the wall still has something to give.
  for (const char* e : {"get_clawhammer", "get_brokenladder", "use_clawhammer1", "get_nails1", "use_clawhammer2",
                        "get_nails2", "get_planks", "use_nails", "use_planks", "use_clawhammer3", "get_ladder"})
    events.push_back(e);
  enter(events, 1);
  ASSERT_TRUE(has("inv_ladder"));
  open(kWallGate);
  drag("inv_ladder", "obj_wall_use_ladder", 2.5);
  ASSERT_TRUE(done("use_ladder"));
  EXPECT_TRUE(gate_open(kWallGate)) << "the poster still hides the diary";
  EXPECT_TRUE(takes_input(RmNeartowngates::kStreetExit));
  reload();
  EXPECT_TRUE(gate_open(kWallGate));
  open(kWallGate);
  click("obj_wall_clk_unfoldposter", 1.2);
  // The diary takes the sun along, so this single click empties the wall. The gate is now deleted
  // by the take, where in the ladder test it was deleted by placing the ladder.
  click("spr_wall_diary", 1.5);
  EXPECT_FALSE(exists(kWallGate));
}

// --- the shield --------------------------------------------------------------------------------------

TEST_F(Gates, TheWebBurnsInEitherOrderAndTheNewspaperLeadsToRulerAndCompasses) {
  for (bool lighter_first : {true, false}) {
    SCOPED_TRACE(lighter_first ? "the lighter first" : "the deodorant first");
    // The old harness is destroyed before the next one is constructed. With the assignment alone
    // the new one would be built while the old one still existed.
    h.reset();
    h = std::make_unique<harness::Harness>(Options());
    auto events = kArrived;
    for (const char* e : {"get_lighter", "use_pin", "get_deodorant", "get_brokenladder", "tutor_8"}) events.push_back(e);
    enter(events, 1);
    open(kShieldGate);
    const char* first = lighter_first ? "inv_lighter" : "inv_deodorant";
    const char* second = lighter_first ? "inv_deodorant" : "inv_lighter";
    // One of the two items alone must change nothing final: the web stays and the case behind it
    // cannot be opened yet.
    drag(first, lighter_first ? "obj_shieldwithname_use_lighter" : "obj_shieldwithname_use_deodorant", 1.5);
    EXPECT_TRUE(exists("anm_shieldwithname_web"));
    EXPECT_FALSE(takes_input("obj_shieldwithname_clk_opencase"));
    // The wait is shorter than the burning, so the lock can be seen at 1.2 s; the 2 s that follow
    // carry it past the end.
    drag(second, lighter_first ? "obj_shieldwithname_use_deodorant" : "obj_shieldwithname_use_lighter", 1.2);
    EXPECT_TRUE(locked()) << "the burning plays under the lock";
    h->advance(2);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("use_lighter") && done("use_deodorant"));
    for (const char* gone : {"anm_shieldwithname_web", "anm_shieldwithname_lighter", "anm_shieldwithname_deodorant",
                             "spr_neartowngates_shieldwithname_web", "spr_neartowngates_shieldwithname_lighter"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(prop("anm_shieldwithname_case", "alpha"), 1);
    click("obj_shieldwithname_clk_opencase", 1.5);
    EXPECT_TRUE(done("clk_opencase"));
    // The newspaper: locked from the click until the note's animation ends.
    click("spr_shieldwithname_newspaper_1", 0.1);
    // The event is recorded at the click, while the ruler stays out of reach until the animation
    // is over. A load made after this point must find the newspaper read.
    EXPECT_TRUE(done("clk_readnewspaper"));
    EXPECT_TRUE(locked());
    EXPECT_FALSE(takes_input("spr_shieldwithname_ruler"));
    h->advance(2.5);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(playing(RmNeartowngates::kNewspaperMusic));
    EXPECT_TRUE(h->log_has("bbt_shieldwithname_note_after_anim"));
    EXPECT_TRUE(takes_input("spr_shieldwithname_newspaper_2"));
    // Closing the zoom with the note open hides it at once.
    close_zoom();
    EXPECT_EQ(services().texts().GetCurrentNote(), "");
    EXPECT_EQ(prop(RmNeartowngates::kNewspaperNote, "alpha"), 0);
    reload();
    EXPECT_FALSE(exists("anm_shieldwithname_web")) << "the burnt web after a load, whichever handler runs first";
    EXPECT_EQ(prop("anm_shieldwithname_case", "alpha"), 1);
    EXPECT_FALSE(exists("spr_shieldwithname_newspaper_1"));
    EXPECT_EQ(prop("spr_shieldwithname_compasses", "input"), true);
  }
}

// The ruler and the compasses are the room's two map tasks; the shield's gate stays while the
// raven still guards the coin and the figurine.
TEST_F(Gates, TheShieldGateStaysWhileTheRavenStillHoldsTheCoinAndTheFigurine) {
  auto events = kArrived;
  for (const char* e : {"get_lighter", "get_clawhammer", "get_brokenladder", "tutor_8", "use_clawhammer1", "get_nails1",
                        "use_pin", "get_deodorant", "use_deodorant", "use_lighter", "clk_opencase", "clk_readnewspaper"})
    events.push_back(e);
  enter(events, 1);
  // Taken as the starting value so that the test does not depend on how many tasks the map holds:
  // the ruler must bring it down by one and the compasses by one more.
  const int tasks = tables().map_rooms.at("rm_neartowngates").open_tasks;
  open(kShieldGate);
  click("spr_shieldwithname_ruler");
  EXPECT_EQ(tables().map_rooms.at("rm_neartowngates").open_tasks, tasks - 1);
  click("spr_shieldwithname_compasses");
  EXPECT_EQ(tables().map_rooms.at("rm_neartowngates").open_tasks, tasks - 2);
  EXPECT_EQ(zoom(), "zz_shieldwithname") << "the raven's coin and figurine are still there";
  EXPECT_TRUE(gate_open(kShieldGate));
  reload();
  EXPECT_TRUE(gate_open(kShieldGate));
  give("inv_bicyclehorn");
  open(kShieldGate);
  // The horn drives the raven off, which frees the last two takes of the shield. Once they are
  // gone the gate closes for good, also after a load.
  drag("inv_bicyclehorn", "obj_shieldwithname_use_bicyclehorn", 2);
  EXPECT_TRUE(done("use_bicyclehorn"));
  EXPECT_FALSE(exists("anm_neartowngates_raven"));
  // The figurine brings the coin along: one take sound, the coin's part counted.
  click("spr_shieldwithname_mousefigurine", 0.1);
  EXPECT_EQ(sounds(game::RoomModule::kTakeSound), 1);
  h->advance(1.5);
  EXPECT_TRUE(done("get_mousefigurine") && done("get_coin2"));
  EXPECT_EQ(prop("inv_coin2", "alpha"), 1);
  EXPECT_EQ(prop("inv_coin_num1", "alpha"), 1);
  EXPECT_FALSE(gate_open(kShieldGate));
  reload();
  EXPECT_FALSE(gate_open(kShieldGate));
}

// --- the inventory tutorials -----------------------------------------------------------------------

TEST_F(Gates, TheDiaryTutorialPointsAtItsSlotInCasualModeAndIsOnlyMarkedInAdvanced) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode == 0 ? "casual" : "advanced");
    h.reset();
    h = std::make_unique<harness::Harness>(Options());
    enter(kArrived, mode);
    auto& bar = *E().modules().get<game::IntInventory>(game::IntInventory::kObject);
    // Set to true first, so that the casual pass can show it switched off and then restored, and
    // the advanced pass can show it untouched.
    bar.SetAutohide(true);
    open(kWallGate);
    click("obj_wall_clk_unfoldposter", 1.2);
    // Stops at 0.5 s, inside the delay of 1 s. The further 0.7 s makes 1.2 s, just past it.
    click("spr_wall_diary", 0.5);
    EXPECT_FALSE(done("tutor_5")) << "the tutorial waits 1 s";
    h->advance(0.7);
    EXPECT_TRUE(done("tutor_5") || tutorial() == "tutor_5");
    if (mode == 0) {
      EXPECT_EQ(tutorial(), "tutor_5");
      EXPECT_FALSE(bar.GetAutohide()) << "the bar stays open while the box points at the slot";
      // The pointer is placed on whole coordinates, so the position of the slot is rounded down
      // before the comparison: a slot at 412.6 would expect 412.
      const double slot = std::floor(E().scene().num(E().scene().find("hub_int_inventory_diary"), engine::Prop::X));
      EXPECT_EQ(prop("obj_tutorial_tutor_5_1", "x"), slot);
      answer();
      EXPECT_TRUE(done("tutor_5"));
      EXPECT_TRUE(bar.GetAutohide()) << "answering restores auto-hide";
    } else {
      EXPECT_TRUE(done("tutor_5"));
      EXPECT_TRUE(bar.GetAutohide()) << "auto-hide is left as it was";
    }
  }
}

// An item that leaves the inventory before the delay ends takes its tutorial with it.
TEST_F(Gates, AnInventoryTutorialWhoseItemHasGoneIsNotShownAndStaysUndone) {
  enter(kArrived, 0);
  open(kShieldGate);
  // At 0.3 s the ladder is in the inventory and the delay is running. It is removed before the 1 s
  // is up, and the 1.5 s that follow go well beyond the moment when the tutorial would have come.
  click("spr_shieldwithname_brokenladder", 0.3);
  ui().inventory().InventoryItemRemove("inv_brokenladder");
  h->advance(1.5);
  EXPECT_FALSE(done("tutor_8"));
  EXPECT_NE(tutorial(), "tutor_8");
}

// --- the flavour touches ---------------------------------------------------------------------------

TEST_F(Gates, TouchesLockForTheirAnimationShowTheirTextAndIdleAgain) {
  enter(kArrived, 1);
  struct Case {
    const char* gate;  // "" for the room
    const char* area;
    const char* text;
    const char* anim;
    const char* idle;  // the function it returns to, or ""
  };
  // In the close-ups the text shown is named after the place where an item is to be used, so a
  // touch doubles as a hint: touching the raven gives the text of use_bicyclehorn. The two web
  // areas share one animation but have different texts, so each has its own row.
  const Case cases[] = {
      {"", "obj_neartowngates_touch_gates", "bbt_neartowngates_gate_closed", "anm_neartowngates_gate_1", ""},
      {kWallGate, "obj_wall_boards_touch", "bbt_obj_wall_use_clawhammer2", "anm_wall_boards", ""},
      {kShieldGate, "obj_shieldwithname_nails_touch", "bbt_obj_shieldwithname_use_clawhammer1", "anm_shieldwithname_nails", ""},
      {kShieldGate, "obj_shieldwithname_raven_touch", "bbt_obj_shieldwithname_use_bicyclehorn", "anm_shieldwithname_raven",
       "func_anm_crv"},
      {kShieldGate, "obj_shieldwithname_web_touch1", "bbt_obj_shieldwithname_use_deodorant", "anm_shieldwithname_web",
       "func_anm_web"},
      {kShieldGate, "obj_shieldwithname_web_touch2", "bbt_obj_shieldwithname_use_lighter", "anm_shieldwithname_web",
       "func_anm_web"},
      {kCarGate, "obj_rickscar_bag_touch", "bbt_obj_rickscar_use_pencil", "anm_rickscar_bag", ""},
      {kCarGate, "obj_rickscar_compartment_touch", "bbt_obj_rickscar_use_pin", "anm_rickscar_compartment", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    // Rows with a gate open their close-up here and close it at the end of the pass, so each row
    // starts from the room.
    if (*c.gate) open(c.gate);
    ASSERT_TRUE(h->click(c.area));
    h->advance(0.1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(h->log_has(c.text));
    h->advance(2);
    EXPECT_FALSE(locked());
    if (*c.idle) {
      EXPECT_EQ(prop(c.anim, "frame_func"), c.idle);
    }
    if (*c.gate) close_zoom();
  }
}

// A chapter load after a few events rebuilds each close-up and its room copies as the replay gives.
TEST_F(Gates, AChapterLoadRebuildsTheCloseUpsAndTheirRoomCopies) {
  auto events = kArrived;
  // get_wroughtsun is stored without get_diary, a state that the live click does not produce as it
  // takes both. The load must handle each event by itself: the sun is gone and the diary still
  // lies there.
  for (const char* e : {"opn_wall", "clk_unfoldposter", "get_wroughtsun", "get_clawhammer", "get_brokenladder", "tutor_8",
                        "use_clawhammer1", "get_nails1", "use_clawhammer2", "get_nails2"})
    events.push_back(e);
  enter(events, 1);
  EXPECT_FALSE(exists("spr_neartowngates_papers_mainad"));
  EXPECT_FALSE(exists("anm_wall_poster"));
  EXPECT_EQ(prop("obj_wall_underposter", "input"), true);
  EXPECT_TRUE(exists("spr_wall_diary")) << "the diary is still to be taken";
  EXPECT_FALSE(exists("spr_neartowngates_wall_sun"));
  EXPECT_EQ(prop("obj_wall_planks", "input"), true);
  // The boards stand on the last frame of the hammering, counted from 0, and the planks wait for
  // their click, since get_planks is not among the events.
  EXPECT_EQ(E().anim().shown_frame("anm_wall_boards"), E().anim().frame_count("anm_wall_boards", "func_hammer") - 1);
  EXPECT_EQ(prop("gfx_wall_planks", "visible"), true);
  EXPECT_FALSE(exists("obj_shieldwithname_use_clawhammer1"));
  EXPECT_FALSE(exists("spr_neartowngates_shieldwithname_nails_1"));
  EXPECT_EQ(E().scene().parent_of("obj_shieldwithname_nails3_bl"), "obj_shieldwithname_parts")
      << "the pulled nail's look comes only with the live take";
  EXPECT_TRUE(has("inv_nails") && has("inv_clawhammer") && has("inv_brokenladder") && has("inv_wroughtsun"));
  EXPECT_EQ(prop("inv_nails1", "alpha"), 1);
  EXPECT_EQ(prop("inv_nails2", "alpha"), 1);
  // Both nails are enough to light the star, even though the planks have not been taken in this
  // progress. With the second nail alone it stays dark, as the wall test shows.
  EXPECT_EQ(prop("inv_brokenladder_star_light", "alpha"), 1);
  // Something is left behind each gate: the diary and the planks on the wall, the ruler and the
  // compasses at the shield, and the lighter and the screwdriver in the car.
  EXPECT_TRUE(gate_open(kWallGate) && gate_open(kShieldGate) && gate_open(kCarGate));
}

}  // namespace
}  // namespace neartowngates_test
