// The investigation room played by clicks and drags from a stored save: the dark room and its
// light switch, the fax, the vacuum cleaner and its drag onto the boxes, the boxes with evidence,
// the board that leads into the case files, the return with the medallion, the zooms that close
// only once nothing is left in them, and chapter loads from saves taken along the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/int_map_impl.hpp"
#include "level1/investigation_fixture.hpp"

namespace investigation_test {
namespace {

using investigation::Investigation;
using investigation::Room;

// These names go to open() together with the matching gate and are compared with zoom(), which
// gives an empty string once no zoom is open. A zoom that closes by itself is therefore checked
// against "" and one that must stay open against its name here.
constexpr const char* kSwitchZoom = "zz_switch";
constexpr const char* kFaxZoom = "zz_oldfax";
constexpr const char* kBoxesZoom = "zz_boxeswithevidence";
constexpr const char* kCleanerZoom = "zz_vaccuumcleaner";
constexpr const char* kBoardZoom = "zz_investigationboard";

// Input and alpha are asked together because they can differ: a gate that takes clicks while still
// transparent, or one fully drawn but deaf to clicks, must not pass.
bool gate_alive(Investigation& t, const std::string& gate) { return t.takes_input(gate) && t.alpha(gate) == 1; }
// Alive once its room is shown again.
bool gate_set(Investigation& t, const std::string& gate) {
  // Reads the gate's own properties instead of takes_input(), since the caller asks while the case
  // files are on screen and the investigation room is not.
  return t.alpha(gate) == 1 && t.prop(gate, "input") == true && t.prop(gate, "active") == true;
}

// --- the dark room and the switch -------------------------------------------------------------------

TEST_F(Investigation, TheFirstEntryIsDarkWithOnlyTheSwitchOpenAndLaterEntriesOnlyStartTheAmbience) {
  // The stored events stop just before opn_investigationroom, so it is the chapter load itself
  // that must mark it done; no click comes between this and the checks.
  enter();
  ASSERT_EQ(room_on_screen(), Room::kName);
  EXPECT_TRUE(done("opn_investigationroom"));
  EXPECT_TRUE(h->log_has("bbt_investigationroom_open"));
  EXPECT_TRUE(playing(Room::kMysteryMusic));
  EXPECT_TRUE(playing(Room::kAmbience));
  EXPECT_EQ(tables().map_rooms.at(Room::kName).open, 1);
  EXPECT_TRUE(exists(Room::kDark));
  EXPECT_TRUE(takes_input(Room::kSwitchGate));
  for (const char* gate : {Room::kBoardGate, Room::kCleanerGate, Room::kFaxGate, Room::kBoxesGate, Room::kCasefilesGate})
    EXPECT_FALSE(takes_input(gate)) << gate;
  EXPECT_FALSE(takes_input(Room::kBoxesArea));

  // reload() saves first, so the opening event marked above is in the store and this load takes
  // the path of a later entry. Without the save the room would open as if for the first time and
  // start the mystery music again.
  reload();
  ASSERT_EQ(room_on_screen(), Room::kName);
  EXPECT_FALSE(playing(Room::kMysteryMusic));
  EXPECT_TRUE(playing(Room::kAmbience));
}

// Gloves and screwdriver in either order take the cover off; the second starts the sparks.
TEST_F(Investigation, GlovesAndScrewdriverInEitherOrderTakeTheCoverOff) {
  for (bool gloves_first : {true, false}) {
    SCOPED_TRACE(gloves_first ? "gloves first" : "screwdriver first");
    // A new harness for each order, made before enter(), which works through h. Kept from the
    // first pass, the progress would have the cover off already and the second order would test
    // nothing.
    h = std::make_unique<harness::Harness>();
    enter({"get_screwdriver"}, {"inv_gloves", "inv_screwdriver", "inv_tape"});
    open(Room::kSwitchGate, kSwitchZoom);
    // The tape before the cover is off is a wrong use.
    use("inv_tape", "obj_switch_use_tape", 1);
    // A refused drop must cost nothing: the event stays open and the tape stays in the bar, since
    // it is still needed once the cover is off.
    EXPECT_FALSE(done("use_tape"));
    EXPECT_TRUE(has("inv_tape"));
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));

    const std::string first = gloves_first ? "inv_gloves" : "inv_screwdriver";
    const std::string second = gloves_first ? "inv_screwdriver" : "inv_gloves";
    const std::string first_place = gloves_first ? "obj_switch_use_gloves" : "obj_switch_use_screwdriver2";
    const std::string second_place = gloves_first ? "obj_switch_use_screwdriver2" : "obj_switch_use_gloves";
    use(first, first_place, 1);
    // Progress is drawn twice, in the zoom (spr_switch_...) and on the small switch in the room
    // (spr_investigationroom_switch_...). Both have to follow the same use, or the room would
    // contradict the zoom after it closes.
    EXPECT_EQ(alpha(gloves_first ? "spr_switch_gloves" : "spr_switch_screwdriver"), 1);
    EXPECT_EQ(alpha(gloves_first ? "spr_investigationroom_switch_gloves" : "spr_investigationroom_switch_screwdriver"), 1);
    EXPECT_FALSE(done("use_glovesscrewdriver"));
    EXPECT_FALSE(playing(Room::kSparksAmbience));
    // The second use gets 3 seconds where the first got 1, because it also sets off the joint
    // event use_glovesscrewdriver, with the cover's removal and the sparks.
    use(second, second_place, 3);
    EXPECT_TRUE(done("use_gloves"));
    EXPECT_TRUE(done("use_screwdriver2"));
    EXPECT_TRUE(done("use_glovesscrewdriver"));
    EXPECT_TRUE(playing(Room::kSparksAmbience));
    for (const char* gone : {"anm_switch_cover", "spr_switch_gloves", "spr_switch_screwdriver",
                             "spr_investigationroom_switch_cover", "spr_investigationroom_switch_gloves"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(alpha("anm_switch_switch"), 1);
    EXPECT_TRUE(takes_input("obj_switch_use_tape"));
    EXPECT_FALSE(has("inv_gloves"));
    EXPECT_TRUE(has("inv_screwdriver"));  // kept for the vacuum cleaner
    EXPECT_FALSE(locked());

    // Leaving the zoom stops the sparks; coming back starts them again.
    close_zoom();
    // The sound is asked for only 2.5 seconds after the close, so the case does not demand that it
    // stops at the very moment the zoom goes. The room's ambience has to be heard by then.
    advance(2.5);
    EXPECT_FALSE(playing(Room::kSparksAmbience));
    EXPECT_TRUE(playing(Room::kAmbience));
    open(Room::kSwitchGate, kSwitchZoom);
    EXPECT_TRUE(playing(Room::kSparksAmbience));
  }
}

// Plays the last two steps live, the tape and the switch, and then compares the result with a
// chapter load from the same progress. It begins with enter() because enter_lit() would mark both
// steps done.
TEST_F(Investigation, TheSwitchLightsTheRoomOnlyAfterTheDarkHasFadedAndTheFolderFallen) {
  enter({"use_gloves", "use_screwdriver2", "use_glovesscrewdriver"}, {"inv_tape"});
  open(Room::kSwitchGate, kSwitchZoom);
  use("inv_tape", "obj_switch_use_tape", 2);
  ASSERT_TRUE(done("use_tape"));
  EXPECT_FALSE(exists("anm_switch_sparks"));
  EXPECT_EQ(frame("anm_switch_wires"), 400);
  ASSERT_TRUE(takes_input("obj_switch_clk_onswitch"));
  advance(2.5);
  EXPECT_FALSE(playing(Room::kSparksAmbience));

  // Clicked directly and not through take(), which would run the clock 1.2 seconds on. The next
  // two checks need the moment of the click: the gate is gone and the lock is set before time
  // passes.
  ASSERT_TRUE(click("obj_switch_clk_onswitch"));
  EXPECT_FALSE(exists(Room::kSwitchGate));
  EXPECT_TRUE(locked());
  advance(1.2);
  EXPECT_TRUE(done("clk_onswitch"));
  // Still dark or falling: the new gates wait, under the lock.
  EXPECT_TRUE(locked());
  EXPECT_FALSE(takes_input(Room::kFaxGate));
  // This brings the clock to 1.2 + 2 = 3.2 seconds after the click. At 1.2 the event was done but
  // the fax gate still shut; by 3.2 the dark is gone, the lock is released and the gates are open.
  advance(2);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(Room::kDark));
  for (const char* gate : {Room::kBoardGate, Room::kCleanerGate, Room::kFaxGate})
    EXPECT_TRUE(gate_alive(*this, gate)) << gate;
  EXPECT_TRUE(takes_input(Room::kBoxesArea));
  EXPECT_EQ(prop("spr_col_eye_6", "z"), 95);
  EXPECT_EQ(prop("obj_investigationroom_switch", "z"), 5);
  EXPECT_EQ(frame("anm_investigationroom_folder_drop"), 300);

  // A chapter load puts the light on at once, without the fall.
  reload();
  ASSERT_EQ(room_on_screen(), Room::kName);
  EXPECT_FALSE(exists(Room::kDark));
  EXPECT_FALSE(exists(Room::kSwitchGate));
  EXPECT_EQ(frame("anm_investigationroom_folder_drop"), 300);
  // The folder's frame alone cannot tell a fall played again from an end frame that was simply
  // set, so the silence of the fall's sound is checked as well.
  EXPECT_FALSE(playing(Room::Sfx("aud_rm_investigationroom_fall_light")));
  EXPECT_TRUE(gate_alive(*this, Room::kFaxGate));
}

// The switch's step for the police station waits for that room: its open door then shows the
// lit room.
TEST_F(Investigation, TheLightReachesThePoliceStationsDoorWhenThatRoomIsEntered) {
  enter({"use_gloves", "use_screwdriver2", "use_glovesscrewdriver", "use_tape"});
  // Describes one picture for the layout loader. Input is off, so the door's pictures cannot catch
  // a click meant for something else.
  auto picture = [](const char* name, double alpha) {
    return engine::Json{{"name", name}, {"kind", "picture"}, {"alpha", alpha}, {"input", false}};
  };
  // The door starts as the dark room leaves it: the dark picture at alpha 1, both light ones at 0.
  // The values expected at the end are the reverse, so they can come only from the switch's step.
  const engine::Json door = engine::Json::array({picture("spr_policedepartment_roomdoor_door_open_dark", 1),
                                                 picture("spr_policedepartment_roomdoor_door_open_light", 0),
                                                 picture("spr_policedepartment_roomdoor_light", 0)});
  // Loaded before the switch is clicked. The dark picture still standing after the click then
  // shows that the step is waiting, and not that it found nothing to change.
  ASSERT_TRUE(E().layouts().load_value({{"objects", door}}, "", "the police station's open door"));
  open(Room::kSwitchGate, kSwitchZoom);
  // The tape is on: the zoom no longer starts the sparks.
  EXPECT_FALSE(playing(Room::kSparksAmbience));
  ASSERT_TRUE(click("obj_switch_clk_onswitch"));
  advance(3.5);
  ASSERT_TRUE(done("clk_onswitch"));
  EXPECT_TRUE(exists("spr_policedepartment_roomdoor_door_open_dark"));
  common().GotoRoom("rm_policedepartment");
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_policedepartment");
  EXPECT_FALSE(exists("spr_policedepartment_roomdoor_door_open_dark"));
  EXPECT_EQ(alpha("spr_policedepartment_roomdoor_door_open_light"), 1);
  EXPECT_EQ(alpha("spr_policedepartment_roomdoor_light"), 1);
}

// --- the fax --------------------------------------------------------------------------------------

// Button and stash scheme in either order empty the fax; the key card left lying comes along with
// the second, so the gate that goes for good strands nothing.
TEST_F(Investigation, TheFaxClosesForGoodOnlyWithTheKeyCardTakenToo) {
  for (bool button_first : {true, false}) {
    SCOPED_TRACE(button_first ? "button first" : "stash scheme first");
    h = std::make_unique<harness::Harness>();
    enter_lit({"get_wallplug", "get_file"}, {"inv_file"});
    open(Room::kFaxGate, kFaxZoom);
    // Asked at three stages: before the file is used, after it, and after the list is unfolded.
    // Only the last may open the scheme, so using the file alone must not be enough.
    EXPECT_FALSE(takes_input("spr_oldfax_stashscheme"));
    use("inv_file", "obj_oldfax_use_file", 2.5);
    ASSERT_TRUE(done("use_file"));
    EXPECT_FALSE(exists("spr_investigationroom_oldfax_closed"));
    EXPECT_EQ(alpha("spr_investigationroom_oldfax_stashscheme1"), 1);
    EXPECT_FALSE(takes_input("spr_oldfax_stashscheme"));
    take("obj_oldfax_clk_unfoldlist");
    ASSERT_TRUE(done("clk_unfoldlist"));
    EXPECT_EQ(alpha("spr_investigationroom_oldfax_stashscheme2"), 1);
    ASSERT_TRUE(takes_input("spr_oldfax_stashscheme"));

    take(button_first ? "spr_oldfax_button" : "spr_oldfax_stashscheme");
    // One of the two items is still inside, so the zoom has to stay open here; closing on the
    // first take would cut the player off from the second.
    EXPECT_EQ(zoom(), kFaxZoom);
    take(button_first ? "spr_oldfax_stashscheme" : "spr_oldfax_button");
    // The key card is never clicked in this case, so its event and its item can come only from the
    // second take.
    EXPECT_TRUE(done("get_keycard"));
    EXPECT_TRUE(has("inv_keycard"));
    EXPECT_TRUE(has("inv_button"));
    EXPECT_TRUE(has("inv_stashscheme"));
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(Room::kFaxGate));
    for (const char* gone : {"spr_investigationroom_oldfax_keycard", "spr_investigationroom_oldfax_button",
                             "spr_investigationroom_oldfax_stashscheme2", "anm_oldfax_scheme"})
      EXPECT_FALSE(exists(gone)) << gone;
  }
}

// A save whose zoom was emptied but for one item keeps that zoom's gate until the item is taken.
TEST_F(Investigation, AZoomWithAnItemLeftInAnOldSaveKeepsItsGateUntilTheItemIsTaken) {
  // The events that lead up to the open boxes, needed by the boxes case only. Their order in the
  // list does not matter and a repeated one does no harm, because enter() enters them in a map by
  // name.
  const std::vector<std::string> cleaner = {"get_redthread", "use_wallplug", "use_screwdriver3", "use_button",
                                            "clk_insertingintosocket", "clk_onbutton", "use_investigationcleaner"};
  struct Case {
    std::vector<std::string> events;
    const char* gate;
    const char* zz;
    const char* object;
    const char* item;
  };
  auto with = [&cleaner](std::vector<std::string> more) {
    more.insert(more.end(), cleaner.begin(), cleaner.end());
    return more;
  };
  // In each row one item is left behind: the key card in the fax, the opener in the boxes, tile
  // four on the board. Live play does not end like this, as the last step in each zoom takes that
  // item along, so the state has to be built from stored events.
  for (const Case& c : std::vector<Case>{
           {{"get_button", "use_file", "clk_unfoldlist", "get_stashscheme"}, Room::kFaxGate, kFaxZoom,
            "spr_oldfax_keycard", "inv_keycard"},
           {with({"use_policebadge", "get_brooch", "get_hatchet"}), Room::kBoxesGate, kBoxesZoom,
            "spr_boxeswithevidence_opener", "inv_opener"},
           {{"get_redthread", "use_sheriffnotebook", "use_redthread"}, Room::kBoardGate, kBoardZoom,
            "spr_investigationboard_tile4", "inv_tile"}}) {
    SCOPED_TRACE(c.gate);
    h = std::make_unique<harness::Harness>();
    // The tile bar keeps the earlier tiles' slot.
    enter_lit(c.events, c.item == std::string("inv_tile") ? std::vector<std::string>{"inv_tile"}
                                                           : std::vector<std::string>{});
    ASSERT_TRUE(gate_alive(*this, c.gate));
    open(c.gate, c.zz);
    take(c.object);
    EXPECT_FALSE(exists(c.object));
    EXPECT_TRUE(has(c.item));
    close_zoom();
    // Input is asked for, not existence, because gates retire in different ways: the box gate may
    // stay in the scene, transparent and without input, while the fax and board gates are removed.
    EXPECT_FALSE(takes_input(c.gate));
  }
}

// --- the vacuum cleaner ---------------------------------------------------------------------------

// Plug, screwdriver and button in every order: the same fitted cleaner, the socket alive only
// after the last, the thread taken along by the first of button and plug.
TEST_F(Investigation, TheCleanersPartsInEveryOrderEndInTheSameState) {
  // The list must start in alphabetical order, because std::next_permutation stops after the last
  // sorted arrangement. From here the loop runs through all 3! = 6 orders; begun with the plug
  // first, it would skip some of them.
  std::vector<std::string> order = {"inv_button", "inv_screwdriver", "inv_wallplug"};
  const std::map<std::string, std::string> place = {{"inv_button", "obj_vaccuumcleaner_use_button"},
                                                    {"inv_screwdriver", "obj_vaccuumcleaner_use_screwdriver3"},
                                                    {"inv_wallplug", "obj_vaccuumcleaner_use_wallplug"}};
  do {
    SCOPED_TRACE(order[0] + ", " + order[1] + ", " + order[2]);
    h = std::make_unique<harness::Harness>();
    // get_redthread is left out on purpose, so that the thread still lies in the cleaner and the
    // loop can see which part brings it along.
    enter_lit({"get_screwdriver", "get_keycard", "get_button", "get_wallplug"},
              {"inv_button", "inv_screwdriver", "inv_wallplug"});
    open(Room::kCleanerGate, kCleanerZoom);
    for (std::size_t i = 0; i < order.size(); ++i) {
      // Checked before each part goes in, that is with none, one and two parts fitted, so the
      // socket may not open early in any order.
      EXPECT_FALSE(takes_input("obj_vaccuumcleaner_clk_insertingintosocket"));
      use(order[i], place.at(order[i]), 3);
      EXPECT_FALSE(has(order[i]));
      // In the order screwdriver, button, plug the first pass asks nothing, as the screwdriver
      // need not free the thread; after the button it must be taken. With button or plug first it
      // must be taken in the first pass.
      if (order[i] != "inv_screwdriver" && !done("get_redthread")) ADD_FAILURE() << "the thread stayed";
    }
    EXPECT_TRUE(done("use_buttonplugscrewdriver"));
    EXPECT_TRUE(has("inv_redthread"));
    EXPECT_FALSE(exists("anm_vaccuumcleaner_wallplug"));
    EXPECT_FALSE(exists("anm_vaccuumcleaner_screwdriver"));
    EXPECT_EQ(frame("anm_vaccuumcleaner_wire"), 500);
    // The wire has to rest on func_plug at its last checked frame whichever part came last, so a
    // later use must not leave the wire on another function.
    EXPECT_EQ(prop("anm_vaccuumcleaner_wire", "frame_func"), "func_plug");
    EXPECT_EQ(frame("anm_vaccuumcleaner_button"), 500);
    EXPECT_EQ(alpha("spr_investigationroom_vaccuumcleaner_charger2"), 1);
    EXPECT_FALSE(exists("spr_investigationroom_vaccuumcleaner_charger1"));
    EXPECT_EQ(alpha("spr_investigationroom_vaccuumcleaner_button1"), 1);
    EXPECT_TRUE(takes_input("obj_vaccuumcleaner_clk_insertingintosocket"));
    EXPECT_FALSE(locked());
  } while (std::next_permutation(order.begin(), order.end()));
}

// Starts with the three parts fitted and the thread taken, so the play begins at the socket. The
// steps depend on each other: the socket opens the button, the button closes the zoom and frees
// the cleaner in the room, and only then can it be dragged.
TEST_F(Investigation, TheCleanerSwitchedOnIsDraggedOntoTheBoxesAndADragBesideThemCanBeRetried) {
  enter_lit({"get_screwdriver", "get_keycard", "get_button", "get_redthread", "get_wallplug", "get_file", "use_file",
             "clk_unfoldlist", "get_stashscheme", "use_wallplug", "use_screwdriver3", "use_button",
             "use_buttonplugscrewdriver"});
  open(Room::kCleanerGate, kCleanerZoom);
  take("obj_vaccuumcleaner_clk_insertingintosocket");
  ASSERT_TRUE(done("clk_insertingintosocket"));
  EXPECT_EQ(alpha("spr_investigationroom_vaccuumcleaner_charger3"), 1);
  ASSERT_TRUE(takes_input("obj_vaccuumcleaner_clk_onbutton"));
  ASSERT_TRUE(click("obj_vaccuumcleaner_clk_onbutton"));
  advance(2);
  ASSERT_TRUE(done("clk_onbutton"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(Room::kCleanerGate));
  EXPECT_EQ(alpha("spr_investigationroom_vaccuumcleaner_button2"), 1);
  ASSERT_TRUE(takes_input(Room::kCleaner));

  // Let go beside the boxes: the picture vanishes, the wrong use, nothing marked.
  ASSERT_TRUE(drag(Room::kCleaner, "grm_investigationroom_policedepartment"));
  advance(0.5);
  EXPECT_FALSE(done("use_investigationcleaner"));
  // The picture is expected hidden, not gone, because the second drag needs it again. Only the
  // drop on the boxes removes it, along with the cleaner and the drop area.
  EXPECT_EQ(alpha(Room::kCleanerDrag), 0);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_TRUE(takes_input(Room::kCleaner));

  ASSERT_TRUE(drag(Room::kCleaner, Room::kBoxesArea));
  // Asked with no time run since the drop: the lock must hold from the first moment, so that
  // nothing else can be clicked while the cleaner works.
  EXPECT_TRUE(locked());
  advance(3.5);
  EXPECT_TRUE(done("use_investigationcleaner"));
  EXPECT_FALSE(locked());
  for (const char* gone : {Room::kCleaner, Room::kCleanerDrag, Room::kBoxesArea}) EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_EQ(frame("anm_investigationroom_cleaner_use"), 400);
  EXPECT_TRUE(gate_alive(*this, Room::kBoxesGate));

  reload();
  EXPECT_TRUE(gate_alive(*this, Room::kBoxesGate));
  EXPECT_FALSE(exists(Room::kCleaner));
  EXPECT_EQ(frame("anm_investigationroom_cleaner_use"), 400);
}

// --- the boxes ------------------------------------------------------------------------------------

// Brooch and hatchet in either order: the box gate goes inactive and transparent and the zoom
// closes; the opener left lying comes along with the second.
TEST_F(Investigation, TheBoxesCloseForGoodOnlyWithTheOpenerTakenToo) {
  for (bool brooch_first : {true, false}) {
    SCOPED_TRACE(brooch_first ? "brooch first" : "hatchet first");
    h = std::make_unique<harness::Harness>();
    enter_lit({"get_keycard", "get_button", "get_redthread", "use_wallplug", "use_screwdriver3", "use_button",
               "clk_insertingintosocket", "clk_onbutton", "use_investigationcleaner", "win_intrunk"},
              {"inv_policebadge", "inv_cannedfood"});
    open(Room::kBoxesGate, kBoxesZoom);
    EXPECT_FALSE(takes_input("spr_boxeswithevidence_brooch"));
    use("inv_policebadge", "obj_boxeswithevidence_use_policebadge", 2.5);
    ASSERT_TRUE(done("use_policebadge"));
    EXPECT_FALSE(exists("spr_investigationroom_boxeswithevidence_cover_close"));
    EXPECT_EQ(frame("anm_boxeswithevidence_box"), 300);
    ASSERT_TRUE(takes_input("spr_boxeswithevidence_brooch"));
    ASSERT_TRUE(takes_input("obj_boxeswithevidence_note_small"));
    take(brooch_first ? "spr_boxeswithevidence_brooch" : "spr_boxeswithevidence_hatchet");
    EXPECT_EQ(zoom(), kBoxesZoom);
    take(brooch_first ? "spr_boxeswithevidence_hatchet" : "spr_boxeswithevidence_brooch");
    EXPECT_TRUE(has("inv_opener"));
    // The canned food was put in the bar for this check: its star lights once the opener has
    // arrived, even though the opener was never clicked.
    EXPECT_EQ(alpha("inv_cannedfood_star_light"), 1);
    EXPECT_TRUE(has("inv_brooch"));
    EXPECT_TRUE(has("inv_hatchet"));
    EXPECT_EQ(zoom(), "");
    // Unlike the fax gate this one stays in the scene. Its existence is asserted first, because a
    // missing gate would also take no input and the next check would pass for the wrong reason.
    ASSERT_TRUE(exists(Room::kBoxesGate));
    EXPECT_FALSE(takes_input(Room::kBoxesGate));
    EXPECT_EQ(alpha(Room::kBoxesGate), 0);
    EXPECT_FALSE(exists("spr_investigationroom_boxeswithevidence_opener"));
    EXPECT_FALSE(exists("spr_investigationroom_boxeswithevidence_hammer"));
  }
}

TEST_F(Investigation, ANoteLeftOpenInTheBoxesIsHiddenWhenTheZoomCloses) {
  enter_lit({"get_redthread", "use_wallplug", "use_screwdriver3", "use_button", "clk_insertingintosocket",
             "clk_onbutton", "use_investigationcleaner", "use_policebadge"});
  open(Room::kBoxesGate, kBoxesZoom);
  take("obj_boxeswithevidence_note_small");
  // The open note is asserted before the close, since an empty answer afterwards proves nothing
  // unless a note was open. The small note that is clicked and the note that opens are separate
  // objects.
  ASSERT_EQ(services().texts().GetCurrentNote(), "obj_boxeswithevidence_note");
  close_zoom();
  EXPECT_EQ(services().texts().GetCurrentNote(), "");
}

// --- the board ------------------------------------------------------------------------------------

TEST_F(Investigation, NotebookThenThreadCompleteTheBoardAndStartTheCaseFilesWithTileFourTaken) {
  enter_lit({"get_tile1", "get_redthread", "get_sheriffnotebook"}, {"inv_sheriffnotebook", "inv_redthread", "inv_tile"});
  open(Room::kBoardGate, kBoardZoom);
  // The thread's place waits for the notebook.
  use("inv_redthread", "obj_investigationboard_use_sheriffnotebook", 1);
  // The thread is dropped on the notebook's place, as its own takes no input yet. use() requires
  // the drop itself to succeed, so what is tested is the refusal of a wrong item.
  EXPECT_FALSE(done("use_redthread"));
  use("inv_sheriffnotebook", "obj_investigationboard_use_sheriffnotebook", 2);
  ASSERT_TRUE(done("use_sheriffnotebook"));
  EXPECT_EQ(frame("anm_investigationboard_diary"), 300);
  EXPECT_EQ(alpha("spr_investigationroom_investigationboard_notebook"), 1);
  ASSERT_TRUE(takes_input("obj_investigationboard_use_redthread"));
  EXPECT_EQ(zoom(), kBoardZoom);
  use("inv_redthread", "obj_investigationboard_use_redthread", 2.5);
  ASSERT_TRUE(done("use_redthread"));
  // This event is the real proof that tile four came along with the thread. The item check after
  // it would hold anyway, because the bar already had inv_tile at the start.
  EXPECT_TRUE(done("get_tile4"));
  EXPECT_TRUE(has("inv_tile"));
  EXPECT_EQ(room_on_screen(), "mg_casefiles");
  EXPECT_FALSE(exists(Room::kBoardGate));
  EXPECT_TRUE(gate_set(*this, Room::kCasefilesGate));
  EXPECT_EQ(alpha("spr_investigationroom_investigationboard_thread"), 1);
}

// The thread's place takes input only once the notebook is pinned: the hint holds the thread back
// until then, also with the thread at hand and the notebook not yet found.
TEST_F(Investigation, TheHintOffersTheThreadOnlyAfterTheNotebook) {
  enter_lit({"get_tile1", "get_tile4", "get_redthread"}, {"inv_redthread", "inv_tile"});
  auto next_on_board = [this] { return ctx().cmn.hint_search().FindCurrentHintPlace(kBoardZoom); };
  // Says only that the thread is not offered; another hint, or none at all, is accepted here.
  EXPECT_NE(next_on_board(), std::optional<std::string>("use_redthread"));
  // Both events are written straight into the saved state and no time is run, so the lambda's
  // second call must work out the hint anew from that state.
  game::SavedState(E()).set_event("std", "get_sheriffnotebook", {{"done", 1}, {"start", 1}});
  game::SavedState(E()).set_event("std", "use_sheriffnotebook", {{"done", 1}, {"start", 1}});
  EXPECT_EQ(next_on_board(), std::optional<std::string>("use_redthread"));
}

TEST_F(Investigation, TileFourCountsTheTilesDone) {
  enter_lit({}, {"inv_tile"});
  open(Room::kBoardGate, kBoardZoom);
  take("spr_investigationboard_tile4");
  EXPECT_TRUE(has("inv_tile"));
  EXPECT_FALSE(exists("spr_investigationroom_investigationboard_tile4"));
  // Tiles 1 to 4 of five: those parts drawn, the counter at four.
  EXPECT_EQ(alpha("inv_tile4"), 1);
  EXPECT_EQ(alpha("inv_tile5"), 0);
  EXPECT_EQ(alpha("inv_tile_num4"), 1);
  // The digit three must be off as well as the four on, since the counter has a separate picture
  // for each number and two at once would overlap.
  EXPECT_EQ(alpha("inv_tile_num3"), 0);
}

// The thread's use carries the player into the case files when played live. A load with that event
// already done must not repeat the jump: it stays in the room, and the gate becomes the way in.
TEST_F(Investigation, AChapterLoadWithTheBoardCompleteLeavesTheCaseFilesGateWaiting) {
  enter_lit({"get_tile4", "get_redthread", "get_sheriffnotebook", "use_sheriffnotebook", "use_redthread"});
  ASSERT_EQ(room_on_screen(), Room::kName);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(Room::kBoardGate));
  EXPECT_TRUE(gate_alive(*this, Room::kCasefilesGate));
  ASSERT_TRUE(click(Room::kCasefilesGate));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), "mg_casefiles");
}

// --- the return with the medallion ----------------------------------------------------------------

TEST_F(Investigation, EnteringWithTheMedallionPlaysTheCaughtVideoAndEndsOutsideThePoliceStation) {
  // Nothing is clicked in this case: with the medallion's event stored, entering the room is
  // enough to start the video, and the move outside follows by itself.
  enter_lit({"get_tile4", "get_redthread", "get_sheriffnotebook", "use_sheriffnotebook", "use_redthread",
             "win_casefiles", "get_karensmedallion"});
  ASSERT_EQ(room_on_screen(), Room::kName);
  EXPECT_TRUE(services().videos().VideoInProgress());
  EXPECT_EQ(prop(Room::kName, "r"), 0);
  EXPECT_FALSE(playing(Room::kAmbience));
  EXPECT_FALSE(exists(Room::kCasefilesGate));
  // The clock runs in two parts: 11 seconds to outlast the video, after which its closing text
  // must be logged, then 1.5 more for the change of room.
  advance(11);
  EXPECT_FALSE(services().videos().VideoInProgress());
  EXPECT_TRUE(h->log_has("bbt_investigationroom_after_vid_getcaught"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), Room::kOutside);
  EXPECT_TRUE(playing(Room::kScareMusic));
  // The recorded room must change together with the screen, or the progress would still name the
  // room the player has been thrown out of.
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), Room::kOutside);
  EXPECT_EQ(tables().map_rooms.at(Room::kName).blocked, 1);
}

}  // namespace
}  // namespace investigation_test
