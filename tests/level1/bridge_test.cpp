// The bridge played by clicks and drags from a stored save: the attack and the fight, the car and
// Karen's dialog, the bridge's close-up and its search, and the switch to chapter 2.
#include <fstream>
#include <iterator>

#include "game/services/int_map_impl.hpp"
#include "game/content/chapter2/level2.hpp"
#include "level1/bridge_fixture.hpp"

namespace bridgetest {
namespace bridge_test {
namespace {

// Rooms the first test looks up in the map table twice: still unblocked while the attack video
// plays, blocked once it has ended. The bridge is not among them, since the same step marks it
// open.
constexpr const char* kBlocked[] = {"rm_neartowngates",        "rm_street",           "rm_courtyard",
                                    "rm_nearpolicedepartment", "rm_policedepartment", "rm_investigationroom"};
constexpr const char* kSkip = "spr_character_dialog_skip";
using chaptertest::kContinue;
using chaptertest::kUndone;
// The half second beyond the video leaves time for its end handler to run, so what that handler
// changes can be checked right after advancing by this much. Room changes need a further wait of
// their own.
constexpr double kVideo = 6.5;  // the headless videos run 6 s

// --- the attack and the fight ---------------------------------------------------------------------

TEST_F(Bridge, TheFirstEntryPlaysTheAttackBlocksSixRoomsAndEntersTheFight) {
  // Upto leaves out the event it names, so opn_bridge is still undone here and this counts as the
  // first entry.
  start_bridge(Upto("opn_bridge"));
  ASSERT_EQ(room_on_screen(), "rm_bridge");
  // Checked before any time passes. The next test relies on the same split: with opn_bridge
  // already done and the fight unwon, the attack must still play, so the replay cannot depend on
  // this event being undone.
  EXPECT_TRUE(done("opn_bridge")) << "marked as the video starts";
  EXPECT_TRUE(video());
  EXPECT_EQ(prop("rm_bridge", "r"), 0) << "black under the video";
  EXPECT_FALSE(locked()) << "released before the video";
  // Together with the loop after the advance this pins the moment of blocking to the end of the
  // video, not to the entry.
  for (const char* room : kBlocked) EXPECT_EQ(tables().map_rooms[room].blocked, 0) << "blocked after the video";
  advance(kVideo);
  EXPECT_EQ(tables().map_rooms["rm_bridge"].open, 1);
  for (const char* room : kBlocked) EXPECT_EQ(tables().map_rooms[room].blocked, 1) << room;
  EXPECT_EQ(h->get("/global_task_first"), 10);
  advance(1.5);
  EXPECT_EQ(room_on_screen(), "mg_fight");
}

TEST_F(Bridge, LeavingTheFightUnwonPlaysTheAttackAgainAndGoesBackIntoTheFight) {
  start_bridge(Upto("win_fight"));
  EXPECT_TRUE(video());
  EXPECT_EQ(prop("rm_bridge", "r"), 0) << "never in colour before the fight is won";
  // The log is checked on both sides of the video, which proves the entry's order: nothing is
  // logged under this name until the video has run out.
  EXPECT_FALSE(h->log_has("bbt_bridge_open"));
  advance(kVideo);
  EXPECT_TRUE(h->log_has("bbt_bridge_open"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), "mg_fight");
}

TEST_F(Bridge, AfterTheFightTheRoomIsInColourWithItsAmbienceAndBothZoomsOpen) {
  start_bridge(AfterTheFight());
  EXPECT_FALSE(video());
  EXPECT_EQ(prop("rm_bridge", "r"), 1);
  EXPECT_TRUE(playing(RmBridge::kAmbience));
  EXPECT_FALSE(exists(RmBridge::kFightGate)) << "the fight's handler removes its gate";
  EXPECT_FALSE(locked());
  open_zoom("rustycar");
  EXPECT_TRUE(playing(RmBridge::kCarAmbience));
  close_zoom();
  // Closing the zoom does not cut its sound at once. The wait covers the fade, and the car's
  // ambience must be gone before another zoom is opened.
  advance(2.1);
  EXPECT_FALSE(playing(RmBridge::kCarAmbience)) << "faded out";
  open_zoom("onbridge");
}

// --- drops ------------------------------------------------------------------------------------------

// Each case starts from its own save and drags one item; a drop that does not act is a wrong use.
TEST_F(Bridge, DropsActOnlyWhenTheirPrerequisitesHold) {
  // The loop tests these strings by their first character, so "none" has to be an empty string and
  // never a null pointer.
  struct Case {
    const char* name;
    Events events;
    const char* item;
    const char* zoom_first;  // opened by its gate before the drop; "" none
    const char* target;
    const char* opens;       // the zoom the drop opens; "" none
    const char* acts;        // the event the drop starts; "" none
  };
  // The base save lies after the photo and just before use_tile, so the fifth tile and the open
  // trunk are already done in it. Setting get_tile5 back to undone leaves four tiles and changes
  // nothing else.
  const Events photo = AfterThePhoto();
  Events four = photo;
  four["get_tile5"] = kUndone;
  // The two fridge saves differ in clk_openfridge alone, so the different results of the first two
  // rows can come only from the fridge door.
  Events fridge = AfterTheFight({{"get_sleepingcannedfood", kDone}});
  Events fridge_open = fridge;
  fridge_open["clk_openfridge"] = kDone;
  // In rows that open a zoom first, the expected zoom is simply the one that must still be open
  // after the drop, whether or not the item acted.
  const std::vector<Case> cases{
      {"canned food on the gate, fridge shut", fridge, "inv_sleepingcannedfood", "", "gzz_bridge_onbridge", "", ""},
      {"canned food on the gate, fridge open", fridge_open, "inv_sleepingcannedfood", "", "gzz_bridge_onbridge",
       "zz_onbridge", ""},
      {"canned food on the raccoon", fridge_open, "inv_sleepingcannedfood", "onbridge",
       "obj_onbridge_use_sleepingcannedfood", "zz_onbridge", "use_sleepingcannedfood"},
      {"hatchet on the gate", AfterTheFight(), "inv_hatchet", "", "gzz_bridge_onbridge", "zz_onbridge", ""},
      {"monogram on the bag, planks whole", AfterTheFight(), "inv_ldmonogram", "onbridge", "obj_onbridge_use_ldmonogram",
       "zz_onbridge", ""},
      {"four tiles on the box", four, "inv_tile", "rustycar", "obj_rustycar_use_tile", "zz_rustycar", ""},
      {"five tiles, trunk shut", AfterTheFight({{"get_tile5", kDone}}), "inv_tile", "rustycar", "obj_rustycar_use_tile",
       "zz_rustycar", ""},
      {"five tiles, trunk open", photo, "inv_tile", "rustycar", "obj_rustycar_use_tile", "zz_rustycar", "use_tile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each row keeps a bbt_wrongapply logged by one row, or an item left in its
    // inventory, from deciding the checks of the next.
    fresh();
    start_bridge(c.events, {c.item});
    if (*c.zoom_first) open_zoom(c.zoom_first);
    ASSERT_TRUE(drag(c.item, c.target));
    advance(0.1);
    EXPECT_EQ(zoom(), c.opens);
    // There are three outcomes. A drop that acts locks the game and uses up the item. One that
    // opens nothing, or lands inside a zoom already open, is a wrong use and the item stays. The
    // rest only open a zoom from its gate: the hatchet row has no event and no zoom opened first,
    // so it matches neither branch and only its zoom is checked.
    if (*c.acts) {
      EXPECT_TRUE(locked()) << "the use plays";
      EXPECT_FALSE(has(c.item));
      EXPECT_FALSE(h->log_has("bbt_wrongapply"));
    } else if (!*c.opens || *c.zoom_first) {
      EXPECT_TRUE(h->log_has("bbt_wrongapply"));
      EXPECT_TRUE(has(c.item));
    }
  }
}

TEST_F(Bridge, TheFiveTilesOpenTheBoxCloseTheZoomAndShowTheTrunkScenesGate) {
  start_bridge(AfterThePhoto(), {"inv_tile"});
  // The trunk gate is refused first so that the later check shows use_tile itself enabling it.
  EXPECT_FALSE(takes_input(RmBridge::kTrunkGate));
  open_zoom("rustycar");
  ASSERT_TRUE(drag("inv_tile", "obj_rustycar_use_tile"));
  advance(2.5);
  EXPECT_TRUE(done("use_tile"));
  EXPECT_EQ(zoom(), "");
  // The car's gate can go because get_wallplug is done in this save. The next test sets that one
  // event to undone, and the same drag then leaves the gate in place.
  EXPECT_FALSE(exists(RmBridge::kCarGate));
  EXPECT_FALSE(exists("spr_bridge_rustycar_box_closed"));
  EXPECT_TRUE(takes_input(RmBridge::kTrunkGate));
  EXPECT_EQ(prop("spr_bridge_rustycar_box_open", "alpha"), 1);
  EXPECT_FALSE(locked());
}

// The wall plug is always taken before the tiles by the chapter's order; a save that has it
// still in the car keeps the car's gate, so the plug is never shut in.
TEST_F(Bridge, TheCarsGateStaysWhileTheWallPlugIsInside) {
  // Upto writes the extra records over the finished ones, so kUndone here replaces the done
  // get_wallplug that the quest order would give.
  start_bridge(AfterThePhoto({{"get_wallplug", kUndone}}), {"inv_tile"});
  open_zoom("rustycar");
  ASSERT_TRUE(drag("inv_tile", "obj_rustycar_use_tile"));
  advance(2.5);
  EXPECT_TRUE(done("use_tile"));
  EXPECT_TRUE(takes_input(RmBridge::kCarGate));
  open_zoom("rustycar");
  ASSERT_TRUE(click("spr_rustycar_wallplug"));
  advance(1.5);
  EXPECT_TRUE(has("inv_wallplug"));
  // Whichever of use_tile and get_wallplug comes last removes the gate, so both orders end in the
  // same room.
  EXPECT_FALSE(exists(RmBridge::kCarGate));
}

TEST_F(Bridge, TheTrunkScenesOpenedBoxShowsFromItsSecondStage) {
  for (int stage : {1, 2}) {
    SCOPED_TRACE(stage);
    fresh();
    // The record describes a game begun but not won, at stage 1 or 2 of 2. Stage 1 must leave the
    // picture at alpha 0 and stage 2 must show it at alpha 1.
    start_bridge(AfterThePhoto({{"use_tile", kDone},
                                {"tutor_18", kDone},
                                {"win_intrunk", {{"done", 0}, {"start", 1}, {"stage", {{"current", stage}, {"last", 2}}}}}}),
                 {}, "rm_nearpolicedepartment");
    // The save starts in the neighbouring room and the bridge is then entered by an ordinary room
    // change, so the picture is checked as the entry sets it.
    common().GotoRoom("rm_bridge");
    advance(1.2);
    EXPECT_EQ(prop("spr_bridge_rustycar_ho_open", "alpha"), stage > 1 ? 1 : 0) << h->get("/progress/std/win_intrunk");
  }
}

// --- the fridge, the raccoon and the tile -----------------------------------------------------------

TEST_F(Bridge, TheFridgeTheCannedFoodAndTheSleepingRaccoonFreeTheFifthTile) {
  start_bridge(AfterTheFight({{"get_sleepingcannedfood", kDone}}), {"inv_sleepingcannedfood"});
  open_zoom("onbridge");
  EXPECT_FALSE(takes_input("spr_onbridge_tile5")) << "under the raccoon";
  ASSERT_TRUE(click("obj_onbridge_clk_openfridge"));
  EXPECT_TRUE(locked());
  // Each step of this chain locks the game while it plays. The wait must outlast it, because the
  // next drag or click needs the lock released.
  advance(1.7);
  EXPECT_TRUE(done("clk_openfridge"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input("obj_onbridge_use_sleepingcannedfood"));
  ASSERT_TRUE(drag("inv_sleepingcannedfood", "obj_onbridge_use_sleepingcannedfood"));
  advance(1.7);
  EXPECT_TRUE(done("use_sleepingcannedfood"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(prop("anm_onbridge_raccoon", "frame"), 400) << "asleep";
  ASSERT_TRUE(click("spr_onbridge_tile5"));
  advance(1.5);
  EXPECT_TRUE(done("get_tile5"));
  EXPECT_TRUE(has("inv_tile"));
  // This is the tile's picture in the room, not the one in the zoom. Taking the tile has to remove
  // both views of it.
  EXPECT_FALSE(exists("spr_bridge_onbridge_tile"));
}

// --- Karen --------------------------------------------------------------------------------------------

// The trunk opened by its click: the zoom closes, Karen gets out and the dialog runs; a skip in
// phrases 1 to 4 still hands over the diary before the photo, a skip in phrase 5 only the photo.
TEST_F(Bridge, TheTrunkBringsKarensDialogAndASkipEndsItWithThePhotoHeld) {
  // With no Continue the skip falls in phrase 1 and the end has to include the diary and the
  // photo, hence 3.2 s. After four Continues the diary is already handed over and only the photo
  // is left, hence 1.7 s.
  struct Case {
    int continues;  // Continue clicks before the skip
    double finished_after;
  };
  for (const Case& c : {Case{0, 3.2}, Case{4, 1.7}}) {
    SCOPED_TRACE(c.continues);
    fresh();
    start_bridge(AfterTheFight(), {"inv_hatchet"});
    open_zoom("rustycar");
    ASSERT_TRUE(click("obj_rustycar_clk_opentrunk"));
    advance(1.7);
    EXPECT_TRUE(done("clk_opentrunk"));
    // The waits add up from the click on the trunk: at 2.6 s the zoom is closed and the lock still
    // held, by 4.2 s opn_bridgedlg is done, and by 4.8 s the dialog runs with the lock released.
    advance(0.9);
    EXPECT_EQ(zoom(), "");
    EXPECT_TRUE(locked()) << "up from the trunk's click to the dialog's start";
    EXPECT_FALSE(done("opn_bridgedlg"));
    advance(1.6);
    EXPECT_TRUE(done("opn_bridgedlg")) << "marked once Karen is out";
    advance(0.6);
    ASSERT_TRUE(bridge().dialog_running());
    // Lock and interface input are separate switches. The lock would also block the dialog's own
    // buttons, so while phrases run it is off and the interface is disabled instead. During the
    // diary's hand-over both are the other way round.
    EXPECT_FALSE(locked());
    EXPECT_FALSE(interface_input());
    EXPECT_EQ(current_dialog(), RmBridge::kDialog);
    for (int i = 0; i < c.continues; ++i) {
      ASSERT_TRUE(click(kContinue));
      advance(0.3);
    }
    // The diary flag turns true with the fourth Continue and not before, which is what lets a
    // later skip leave the diary out.
    EXPECT_EQ(bridge().get_diary(), c.continues == 4);
    if (c.continues == 4) {
      // The diary is handed over under the lock, with the interface on; then Karen's last phrase.
      EXPECT_TRUE(locked());
      EXPECT_TRUE(interface_input());
      EXPECT_FALSE(E().video().playing("vid_bridge_dialog_karen2_lipsync3")) << "held back";
      EXPECT_FALSE(h->run(std::string("click ") + kContinue).ok()) << "the lock covers the dialog's buttons";
      advance(1.6);
      EXPECT_FALSE(locked());
      EXPECT_FALSE(interface_input());
      EXPECT_TRUE(E().video().playing("vid_bridge_dialog_karen2_lipsync3"));
    }
    ASSERT_TRUE(click(kSkip));
    // The end is bracketed within 0.4 s: the task value must still be 10 at 2.8 s or 1.3 s after
    // the skip, and be 8 at 3.2 s or 1.7 s.
    advance(c.finished_after - 0.4);
    EXPECT_EQ(h->get("/global_task_first"), 10) << "not yet at its end";
    advance(0.4);
    EXPECT_FALSE(bridge().dialog_running());
    EXPECT_TRUE(bridge().get_diary());
    EXPECT_EQ(h->get("/global_task_first"), 8);
    EXPECT_TRUE(h->log_has("bbt_bridge_after_dialog"));
    // The dialog no longer runs, yet it stays the current dialog. That leftover state is what
    // refuses items, while the released lock keeps the photo clickable.
    EXPECT_EQ(current_dialog(), RmBridge::kDialog) << "Karen holds out the photo";
    EXPECT_FALSE(locked());
    // The hatchet is a useful probe: in the table of drops the same drag opens zz_onbridge, so an
    // empty zoom here must come from the held photo.
    ASSERT_TRUE(drag("inv_hatchet", "gzz_bridge_onbridge"));
    advance(0.1);
    EXPECT_EQ(zoom(), "") << "item use is refused while she holds it";
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  }
}

TEST_F(Bridge, ThePhotoHeldRefusesDropsInTheRoomOnlyUntilItIsTaken) {
  // This save has the dialog behind it and the photo not yet taken, so the load itself must bring
  // back the held photo and its refusal.
  start_bridge(Upto("get_mysteriousphoto"), {"inv_hatchet"});
  EXPECT_EQ(current_dialog(), RmBridge::kDialog);
  const engine::Json frame = prop("anm_bridge_dialog_karen2_body_2", "frame");
  advance(0.5);
  EXPECT_NE(prop("anm_bridge_dialog_karen2_body_2", "frame"), frame) << "she stands holding it";
  common().GotoRoom("rm_nearpolicedepartment");
  advance(1.2);
  EXPECT_EQ(current_dialog(), "") << "leaving lifts the refusal";
  // Coming back sets the refusal again, so it follows from the saved events and does not depend on
  // the dialog having just been played.
  common().GotoRoom("rm_bridge");
  advance(1.2);
  EXPECT_EQ(current_dialog(), RmBridge::kDialog);
  ASSERT_TRUE(click("spr_bridge_mysteriousphoto"));
  // The refusal ends with the click itself, before the take has finished and the event is done.
  EXPECT_EQ(current_dialog(), "");
  advance(1.5);
  EXPECT_TRUE(done("get_mysteriousphoto"));
  EXPECT_TRUE(has("inv_mysteriousphoto"));
  EXPECT_FALSE(exists(RmBridge::kDialog));
  EXPECT_FALSE(locked());
  ASSERT_TRUE(drag("inv_hatchet", "gzz_bridge_onbridge"));
  // The wait is a little longer than the 0.8 s open_zoom allows for the same zoom-in.
  advance(0.9);
  EXPECT_EQ(zoom(), "zz_onbridge");
}

// No item can be used at the bridge while Karen holds the photo out: the hint leads to the photo
// first, also with the fridge open and the sleeping canned food at hand.
TEST_F(Bridge, TheHintLeadsToTheHeldPhotoBeforeAnyUse) {
  start_bridge(Upto("get_mysteriousphoto", {{"get_sleepingdraught", kDone}, {"get_opener", kDone},
                                             {"use_sleepingdraught", kDone}, {"use_opener", kDone},
                                             {"get_sleepingcannedfood", kDone}, {"clk_openfridge", kDone}}),
               {"inv_sleepingcannedfood"});
  ASSERT_EQ(current_dialog(), RmBridge::kDialog);
  EXPECT_EQ(ctx().cmn.hint_search().FindCurrentHintPlace("rm_bridge"), std::optional<std::string>("get_mysteriousphoto"));
}

TEST_F(Bridge, EnteringWithTheTrunkOpenButKarenStillInsideStartsHerArrival) {
  // The trunk's click is done and opn_bridgedlg is not, as when play stops between the two.
  // Without a start on entry there would be no way left to bring Karen out, since the trunk is
  // already open.
  start_bridge(Upto("opn_bridgedlg"), {}, "rm_nearpolicedepartment");
  common().GotoRoom("rm_bridge");
  advance(0.6);
  EXPECT_TRUE(locked()) << "from PreOpen";
  advance(2.6);
  EXPECT_TRUE(done("opn_bridgedlg"));
  EXPECT_TRUE(bridge().dialog_running());
}

// A chapter load after the photo: the photo is back in the inventory at once and the dialog's
// object, shown by the replay of Karen's arrival, is gone once the photo's take is replayed.
TEST_F(Bridge, AChapterLoadRebuildsTheRoomAsThePlayLeftIt) {
  start_bridge(AfterThePhoto({{"clk_openfridge", kDone}}), {}, "rm_nearpolicedepartment");
  EXPECT_TRUE(has("inv_mysteriousphoto"));
  common().GotoRoom("rm_bridge");
  advance(1.2);
  EXPECT_FALSE(exists(RmBridge::kDialog));
  EXPECT_FALSE(exists("anm_bridge_karen_1"));
  EXPECT_EQ(prop("anm_bridge_karen_2", "alpha"), 1);
  EXPECT_EQ(current_dialog(), "");
  EXPECT_FALSE(exists("spr_bridge_onbridge_door_closed"));
  EXPECT_FALSE(exists("spr_bridge_onbridge_tile")) << "the fifth tile taken";
  EXPECT_EQ(h->get("/global_task_first"), 8);
  // The first pass entered the bridge from another room. The reload starts with the bridge as the
  // saved room, so both ways in must give the same objects.
  reload();
  EXPECT_EQ(room_on_screen(), "rm_bridge");
  EXPECT_FALSE(exists(RmBridge::kDialog));
  EXPECT_EQ(prop("spr_bridge_onbridge_door_open", "alpha"), 1);
}

// --- the search -----------------------------------------------------------------------------------

struct Search : Bridge {
  // Takes item numbers from 1 and turns them into the record's list, which counts from 0: {2, 6}
  // becomes 0, 1, 0, 0, 0, 1, 0. With no numbers no record is stored at all, so the load has to
  // create it.
  void start_search(std::vector<int> found = {}) {
    Events events = Upto("win_onbridge");
    if (!found.empty()) {
      std::vector<int> state(RmBridge::kSearchItems, 0);
      for (int n : found) state[static_cast<std::size_t>(n - 1)] = 1;
      events["win_onbridge"] = {{"done", 0}, {"start", 0}, {"state", state}};
    }
    start_bridge(events);
    open_zoom("onbridge");
  }
  // Reads the list from the stored progress and not from the room module, so a find that was shown
  // but not saved would fail the tests.
  std::vector<int> state() { return win_record()["state"].get<std::vector<int>>(); }
};

TEST_F(Search, ItemsFoundInAnyOrderKeepTheInterfaceOffUntilTheLastFadeAndTheHintOnTheLowest) {
  start_search();
  EXPECT_EQ(state(), std::vector<int>(7, 0)) << "the start state written at load";
  EXPECT_EQ(hint_place(), "win_onbridge");
  EXPECT_EQ(tables().hint["win_onbridge"].use_place, Item(1));
  // Clicks 0.3 s apart make the fades overlap. At 0.9 s all three still run, at 1.4 s the last one
  // holds the interface off, and by 2.0 s none is left. Input may return only when the count of
  // running finds reaches zero, not when the first fade ends.
  for (int n : {3, 1, 5}) {
    ASSERT_TRUE(click(Item(n)));
    advance(0.3);
  }
  EXPECT_EQ(state(), (std::vector<int>{1, 0, 1, 0, 1, 0, 0})) << "each find saved at once";
  EXPECT_EQ(bridge().finds_running(), 3);
  EXPECT_FALSE(interface_input());
  EXPECT_FALSE(takes_input(Item(3))) << "a found item cannot be found twice";
  advance(0.5);
  EXPECT_FALSE(interface_input()) << "the third fade still runs";
  advance(0.6);
  EXPECT_EQ(bridge().finds_running(), 0);
  EXPECT_TRUE(interface_input());
  // With 1, 3 and 5 found, the lowest item left is 2.
  EXPECT_EQ(tables().hint["win_onbridge"].use_place, Item(2));
  EXPECT_FALSE(done("win_onbridge"));
}

TEST_F(Search, ReopeningTheZoomShowsTheFoundItemsGoneAndTheirNamesStruckThrough) {
  start_search({2, 6});
  for (int n : {2, 6}) {
    EXPECT_FALSE(exists(Item(n))) << n;
    EXPECT_FALSE(exists(Item(n) + "_sh")) << n;
    EXPECT_NEAR(prop("txt_onbridge_miniho_" + std::to_string(n), "r").get<double>(), 0.4, 1e-9);
    EXPECT_EQ(prop("spr_onbridge_miniho_line_" + std::to_string(n), "alpha"), 1);
  }
  // Item 6 has one more picture than the loop checks, and it must go with the item.
  EXPECT_FALSE(exists("spr_onbridge_miniho_item_6_over"));
  EXPECT_TRUE(exists(Item(1)));
  EXPECT_EQ(tables().hint["win_onbridge"].use_place, Item(1));
}

// The end: the last find wins the search, the outro plays and chapter 2 starts; the
// chapter and room written after the switch are in the saved profile.
TEST_F(Search, TheLastFindEndsTheChapterAndTheSavedProfileHoldsChapterTwo) {
  start_search({1, 2, 3, 4, 5, 6});
  // The factory below fills this by reference while the test advances time, so it must be declared
  // in the test's own scope. It stays null if chapter 2 is never created.
  engine::Json on_disk;
  auto rt = &common().runtime();
  const std::string file = E().profiles().file_of(E().profiles().current());
  // What the file holds as chapter 2's start is loaded: the switch's own save.
  E().modules().add_factory(game::Level2::kPath, [rt, file, &on_disk] {
    // The file is read at the moment chapter 2's module is made, so a later save cannot hide a
    // missing or incomplete one at the switch.
    std::ifstream in(file);
    // Parsing with exceptions turned off gives a discarded value for a missing or broken file.
    // That is not an object, so the test fails at its own assertion instead of throwing inside the
    // factory.
    on_disk = engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    // The real module is still returned, so the switch carries on and the room on screen can be
    // checked as well.
    return std::make_unique<game::Level2>(*rt);
  });
  ASSERT_TRUE(click(Item(7)));
  advance(1.3);
  EXPECT_TRUE(locked()) << "the panel slides out";
  advance(0.7);
  EXPECT_TRUE(done("win_onbridge"));
  EXPECT_FALSE(exists(RmBridge::kBridgeGate));
  EXPECT_TRUE(video());
  // The ambience fades under the outro, so it is checked before the rest of the video runs.
  advance(2.1);
  EXPECT_FALSE(playing(RmBridge::kAmbience)) << "every ambience stopped for the outro";
  advance(kVideo);
  ASSERT_TRUE(on_disk.is_object()) << "chapter 2 was started";
  EXPECT_EQ(on_disk["vy_global"]["progress"]["std"]["common"]["chapter"], "level2");
  EXPECT_EQ(on_disk["vy_global"]["progress"]["std"]["common"]["currentroom"], "rm_neartown");
  EXPECT_EQ(on_disk["vy_global"]["progress"]["std"]["win_onbridge"]["done"], 1) << "chapter 1 stays as it was";
  EXPECT_EQ(room_on_screen(), "rm_neartown");
  EXPECT_EQ(h->get("/progress/std/common/chapter"), "level2");
}

TEST_F(Search, OpeningTheZoomWithAllSevenFoundWinsAtOnce) {
  // Every item is found but the win is not recorded, as when play stops right after the last find.
  // No item is left to click, so opening the zoom has to bring the win by itself.
  start_search({1, 2, 3, 4, 5, 6, 7});
  advance(0.7);
  EXPECT_TRUE(done("win_onbridge"));
  EXPECT_TRUE(video());
}

TEST_F(Bridge, EnteringAfterTheSearchIsWonShowsABlackRoomAndPlaysTheOutroAgain) {
  // Upto stops before the win, so the win is added by hand. The save then stands between the won
  // search and the start of chapter 2, and only a repeated outro can lead on from there.
  start_bridge(Upto("win_onbridge", {{"win_onbridge", kDone}}));
  EXPECT_EQ(prop("rm_bridge", "r"), 0);
  EXPECT_TRUE(video());
  EXPECT_TRUE(playing(RmBridge::kOutroVoice));
  EXPECT_FALSE(exists(RmBridge::kBridgeGate));
  // Skipped after 3.5 s: the same end as the video's own.
  ASSERT_TRUE(wait_for_input("obj_int_dialog_video_skip", 4));
  ASSERT_TRUE(click("obj_int_dialog_video_skip"));
  EXPECT_TRUE(done("win_onbridge"));
  advance(2.5);
  EXPECT_EQ(room_on_screen(), "rm_neartown");
  EXPECT_EQ(h->get("/progress/std/common/chapter"), "level2");
}

}  // namespace
}  // namespace bridge_test
}  // namespace bridgetest
