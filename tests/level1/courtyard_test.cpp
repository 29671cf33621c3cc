// The courtyard played by clicks and drags from a stored save: the first entry and the way back
// by the map, the granny's two dialogs and gifts, the bicycle, the screwdriver's places, the shop
// door and the flowerbed, the zoom gates that close only once nothing is left inside, and
// chapter loads from saves taken along the way.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "game/services/int_button_map_impl.hpp"
#include "game/services/texts.hpp"
#include "level1/courtyard_fixture.hpp"

namespace courtyard_test {
namespace {

using courtyard::Courtyard;
using courtyard::kDone;

// These gate names serve two ways in the tests: open() clicks a gate to reach its zz_ zoom, and
// use() drops an item on it, which opens the same zoom.
constexpr const char* kBicycle = "gzz_courtyard_bicycle";
constexpr const char* kShopdoor = "gzz_courtyard_shopdoor";
constexpr const char* kFlowerbed = "gzz_courtyard_flowerbed";
// Expected right after the click or drop that starts either of the granny's dialogs, and expected
// silent when a chapter load shows the second offer directly.
constexpr const char* kBells = "assets/levels/common/audio/aud_bells_mus";

// --- entry --------------------------------------------------------------------------------------

TEST_F(Courtyard, TheFirstEntryOpensTheRoomOnTheMapAndTheMapLeadsBack) {
  enter();
  ASSERT_EQ(room_on_screen(), "rm_courtyard");
  EXPECT_TRUE(done("opn_courtyard"));
  EXPECT_EQ(tables().map_rooms.at("rm_courtyard").open, 1);

  ASSERT_TRUE(click("grm_courtyard_street"));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_street");
  dismiss_text();
  // The way back takes two clicks, the map button and then the room's picture on the map, with
  // time between them for the map to come up.
  ASSERT_TRUE(click(game::IntButtonMapImpl::kButton));
  advance(1);
  ASSERT_TRUE(click("spr_int_map_rm_courtyard"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), "rm_courtyard");
  // The stored room is checked beside the one on screen, since a later chapter load starts from
  // the stored value.
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), "rm_courtyard");
}

// --- the granny -----------------------------------------------------------------------------------

// Heard out, or skipped during any phrase: the same first offer.
TEST_F(Courtyard, TheFirstDialogEndsInTheSameOfferWhetherHeardOutOrSkipped) {
  // talk() counts phrases from 1 to 3, so 0 matches none of them and all three are passed by
  // Continue. With 2, phrase 1 is continued and the skip comes during phrase 2.
  for (int skip_at : {0, 1, 2, 3}) {
    SCOPED_TRACE("skipped at phrase " + std::to_string(skip_at));
    // A new harness for every pass, so that events and items from the pass before cannot satisfy
    // the checks. enter() must follow, because the new game has no profile yet.
    h = std::make_unique<harness::Harness>();
    enter();
    // The steps of first_dialog() are written out here so that the moment between the click and
    // the first phrase can be checked: the hot spot's second part is already gone and the bells
    // are playing.
    ASSERT_TRUE(click("obj_courtyard_clk_courtyardfirst"));
    EXPECT_FALSE(exists("obj_courtyard_clk_courtyardfirst_2"));
    EXPECT_TRUE(sound_plays(kBells));
    advance(1.2);
    talk("granny1", skip_at);
    EXPECT_TRUE(done("clk_courtyardfirst"));
    // The dialog object stays on screen after the last phrase, because it is what holds out the
    // gift; it goes when the figurine is taken.
    EXPECT_EQ(prop("obj_courtyard_dialog_granny1", "alpha"), 1);
    EXPECT_TRUE(takes_input("spr_courtyard_cheesefigurine"));
    EXPECT_TRUE(takes_input("obj_courtyard_use_stuffedcat"));
    EXPECT_EQ(current_dialog(), "obj_courtyard_dialog_granny1");
    EXPECT_EQ(h->get("/global_task_first"), 4);
    // A skip cuts a phrase off in the middle, so the lip-sync name and the input lock are checked
    // for anything left behind. A lock still held would block the clicks that follow.
    EXPECT_EQ(room().dlg_lipsync(), "");
    EXPECT_FALSE(services().input_lock().lock_state);
    // The three zooms open by their gates now.
    open(kBicycle, "zz_bicycle");
    close_zoom();
    open(kShopdoor, "zz_shopdoor");
    close_zoom();
    open(kFlowerbed, "zz_flowerbed");
    EXPECT_EQ(E().scene().parent_of(game::Subroom::kFrameArea), "zz_flowerbed");
    close_zoom();
  }
}

// The figurine in the granny's hand waits for the dialog's end: a click on it while she speaks
// takes nothing, and the dialog ends in its offer as usual.
TEST_F(Courtyard, TheGiftCannotBeTakenWhileTheDialogRuns) {
  enter();
  ASSERT_TRUE(click("obj_courtyard_clk_courtyardfirst"));
  advance(1.2);
  // The assertion covers the click itself, not its effect. That nothing was taken shows in the
  // event and the inventory after a second has passed.
  ASSERT_TRUE(click("spr_courtyard_cheesefigurine"));
  advance(1);
  EXPECT_FALSE(done("get_cheesefigurine"));
  EXPECT_FALSE(has("inv_cheesefigurine"));
  talk("granny1", 2);
  EXPECT_TRUE(exists("obj_courtyard_dialog_granny1"));
  // The same click on the same object as before, now that the dialog has ended; this time it gives
  // the figurine.
  ASSERT_TRUE(click("spr_courtyard_cheesefigurine"));
  advance(1.2);
  EXPECT_TRUE(has("inv_cheesefigurine"));
}

// The refusal depends on an offer being open, not on the item or the place: the same screwdriver
// drop fails while the figurine is held out and works once it is taken.
TEST_F(Courtyard, WhileTheGrannyHoldsOutAGiftEveryDropIsRefusedEvenAfterReentering) {
  enter({"get_screwdriver"});
  give("inv_stuffedcat");
  give("inv_screwdriver");
  // Skipping in phrase 1 is the quickest way to the offer. The figurine is left in the granny's
  // hand on purpose, as taking it would end the state under test.
  first_dialog(1);
  ASSERT_TRUE(drag("inv_stuffedcat", "obj_courtyard_use_stuffedcat"));
  advance(1);
  EXPECT_FALSE(done("use_stuffedcat"));
  EXPECT_TRUE(has("inv_stuffedcat"));
  // The zoom still opens during the offer; it is the drop inside it that is refused, so the rule
  // reaches beyond the granny's own place.
  open(kBicycle, "zz_bicycle");
  ASSERT_TRUE(drag("inv_screwdriver", "obj_bicycle_use_screwdriver1"));
  advance(2);
  EXPECT_FALSE(done("use_screwdriver1"));
  close_zoom();

  // Out and back: the offer still holds, and drops are still refused; the street clears it.
  ASSERT_TRUE(click("grm_courtyard_street"));
  advance(1.5);
  // Leaving clears the current dialog, and coming back sets it again because get_cheesefigurine is
  // still not done. Drops must therefore be refused anew after the return.
  EXPECT_EQ(current_dialog(), "");
  dismiss_text();
  ASSERT_TRUE(click(game::IntButtonMapImpl::kButton));
  advance(1);
  ASSERT_TRUE(click("spr_int_map_rm_courtyard"));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_courtyard");
  EXPECT_EQ(current_dialog(), "obj_courtyard_dialog_granny1");
  ASSERT_TRUE(drag("inv_stuffedcat", "obj_courtyard_use_stuffedcat"));
  advance(1);
  EXPECT_FALSE(done("use_stuffedcat"));

  // The figurine taken, drops work again.
  ASSERT_TRUE(click("spr_courtyard_cheesefigurine"));
  // The event and the end of the dialog are checked before any time passes, so both must happen in
  // the click itself. The item is looked for after 1.2 seconds, once it has had time to reach the
  // inventory.
  EXPECT_TRUE(done("get_cheesefigurine"));
  EXPECT_EQ(current_dialog(), "");
  advance(1.2);
  EXPECT_TRUE(has("inv_cheesefigurine"));
  EXPECT_FALSE(exists("obj_courtyard_dialog_granny1"));
  EXPECT_FALSE(services().input_lock().lock_state);
  open(kBicycle, "zz_bicycle");
  ASSERT_TRUE(drag("inv_screwdriver", "obj_bicycle_use_screwdriver1"));
  advance(2);
  EXPECT_TRUE(done("use_screwdriver1"));
}

TEST_F(Courtyard, TheStuffedCatStartsTheSecondDialogAndTheGrannyHandsOverTheTownMap) {
  for (int skip_at : {0, 2}) {
    SCOPED_TRACE("skipped at phrase " + std::to_string(skip_at));
    h = std::make_unique<harness::Harness>();
    enter();
    // The first gift has to be taken before the cat can be used, since drops are refused while it
    // is held out. shop_won() then marks the shop won, removes its gate and gives the cat.
    figurine_taken();
    shop_won();
    // A miss gives the wrong-use reaction and keeps the cat.
    ASSERT_TRUE(drag("inv_stuffedcat", "spr_courtyard_back"));
    advance(1);
    EXPECT_FALSE(done("use_stuffedcat"));
    EXPECT_TRUE(has("inv_stuffedcat"));

    ASSERT_TRUE(drag("inv_stuffedcat", "obj_courtyard_use_stuffedcat"));
    // The event is done at the drop, before the granny has said a word. A save made from here
    // until the map is taken holds use_stuffedcat without get_townmap, which is the state the next
    // test loads.
    EXPECT_TRUE(done("use_stuffedcat"));
    EXPECT_FALSE(exists("obj_courtyard_use_stuffedcat"));
    EXPECT_TRUE(sound_plays(kBells));
    advance(1.2);
    EXPECT_FALSE(has("inv_stuffedcat"));
    // talk() ignores its first argument, so the same three-phrase loop plays this dialog; the name
    // is there for the reader.
    talk("granny2", skip_at);
    EXPECT_FALSE(exists("obj_courtyard_granny"));
    EXPECT_EQ(current_dialog(), "obj_courtyard_dialog_granny2");
    ASSERT_TRUE(click("spr_courtyard_townmap"));
    advance(1.2);
    EXPECT_TRUE(done("get_townmap"));
    EXPECT_TRUE(has("inv_townmap"));
    EXPECT_EQ(h->get("/rooms_minibacks/rm_courtyard"), 2);
    EXPECT_FALSE(exists("obj_courtyard_dialog_granny2"));
    EXPECT_EQ(current_dialog(), "");
  }
}

// The load has to work out the offer from the events alone: use_stuffedcat is done and get_townmap
// is not. It goes straight to the end of the second dialog, with no bells, no locked input and the
// granny's idle object gone.
TEST_F(Courtyard, AChapterLoadBetweenTheCatAndTheMapShowsTheMapHeldOutAtOnce) {
  enter({"clk_courtyardfirst", "opn_courtyard", "get_cheesefigurine", "win_decorationshop", "use_stuffedcat"});
  EXPECT_EQ(prop("obj_courtyard_dialog_granny2", "alpha"), 1);
  EXPECT_EQ(E().scene().parent_of("obj_courtyard_dialog_granny2"), "rm_courtyard");
  EXPECT_FALSE(exists("obj_courtyard_granny"));
  EXPECT_FALSE(exists("obj_courtyard_dialog_granny1"));
  // No give() was called: the stored get_cheesefigurine, with no use of the figurine done, is
  // enough for the load to put it in the inventory.
  EXPECT_TRUE(has("inv_cheesefigurine"));
  EXPECT_EQ(current_dialog(), "obj_courtyard_dialog_granny2");
  EXPECT_FALSE(sound_plays(kBells));
  EXPECT_FALSE(services().input_lock().lock_state);
  EXPECT_TRUE(takes_input("spr_courtyard_townmap"));
}

// --- the bicycle ----------------------------------------------------------------------------------

struct Zooms : Courtyard {
  // In the courtyard after the first gift, with the bicycle's items in hand.
  void ready(const std::vector<std::string>& more = {}) {
    // get_cheesefigurine belongs here because an untaken first gift would make the granny refuse
    // the drops these tests are about. The order of `more` does not matter, and a repeated name
    // does no harm: enter() collects the events in a map.
    std::vector<std::string> events = {"clk_courtyardfirst", "opn_courtyard", "get_cheesefigurine"};
    events.insert(events.end(), more.begin(), more.end());
    enter(events);
  }
  // The default of 4 seconds lets the longer use animations finish; a drop on a gate gets by with
  // 0.8. A failed drag ends this helper but not the test that called it, so the checks after the
  // call still run.
  void use(const std::string& item, const std::string& place, double time = 4) {
    ASSERT_TRUE(drag(item, place));
    advance(time);
  }
};

TEST_F(Zooms, TheScrewdriverFreesTheHornAndStaysInHand) {
  ready({"get_screwdriver"});
  give("inv_screwdriver");
  // A drop on the gate opens the zoom.
  use("inv_screwdriver", kBicycle, 0.8);
  // The drop on the gate uses nothing up: the screwdriver is still in the inventory for the next
  // drop, on its place inside the zoom.
  ASSERT_EQ(zoom(), "zz_bicycle");
  use("inv_screwdriver", "obj_bicycle_use_screwdriver1", 2);
  EXPECT_TRUE(done("use_screwdriver1"));
  EXPECT_TRUE(has("inv_screwdriver"));
  // The frame the horn's animation comes to rest on. The chapter load test expects the same 29, so
  // a load must show the end pose without playing the loosening again.
  EXPECT_EQ(E().anim().shown_frame("anm_bicycle_bicyclehorn"), 29);
  ASSERT_TRUE(click("spr_bicycle_bicyclehorn"));
  advance(1.2);
  EXPECT_TRUE(has("inv_bicyclehorn"));
  // The courtyard view has its own picture of the horn, apart from the one in the zoom, and both
  // must go when the horn is taken.
  EXPECT_FALSE(exists("spr_courtyard_bicycle_horn"));
}

TEST_F(Zooms, BatteryAndCoverInEitherOrderMakeTheCameraWork) {
  for (bool battery_first : {true, false}) {
    SCOPED_TRACE(battery_first ? "battery first" : "cover first");
    h = std::make_unique<harness::Harness>();
    ready({"get_battery", "get_compartmentcover"});
    give("inv_battery");
    give("inv_compartmentcover");
    open(kBicycle, "zz_bicycle");
    if (battery_first) {
      use("inv_battery", "obj_bicycle_use_battery");
      // The battery alone changes nothing in the courtyard view; the second photo picture stays at
      // alpha 0 until the cover is on as well.
      EXPECT_EQ(alpha("spr_courtyard_bicycle_photo_2"), 0);
      use("inv_compartmentcover", "obj_bicycle_use_compartmentcover");
    } else {
      use("inv_compartmentcover", "obj_bicycle_use_compartmentcover");
      // With the battery still missing, the cover stays visible as its own animation. Once both
      // parts are in, the two animations are removed and the working camera takes their place.
      EXPECT_EQ(alpha("anm_bicycle_cover"), 1);
      use("inv_battery", "obj_bicycle_use_battery");
    }
    EXPECT_TRUE(done("use_battery") && done("use_compartmentcover"));
    EXPECT_FALSE(has("inv_battery") || has("inv_compartmentcover"));
    EXPECT_FALSE(exists("anm_bicycle_cover") || exists("anm_bicycle_battery"));
    EXPECT_EQ(alpha("spr_courtyard_bicycle_photo_2"), 1);
    EXPECT_TRUE(takes_input("spr_bicycle_coin3"));
    EXPECT_TRUE(takes_input("spr_bicycle_lightstruckphoto"));
    // The same look after a chapter load.
    close_zoom();
    // reload() saves what was just played and starts the chapter in the same harness, so this look
    // is rebuilt from the saved events and not from animations that have run.
    reload();
    EXPECT_FALSE(exists("anm_bicycle_cover") || exists("anm_bicycle_battery") || exists("spr_courtyard_bicycle_photo_1"));
    EXPECT_EQ(alpha("spr_courtyard_bicycle_coin"), 1);
    EXPECT_TRUE(prop("anm_bicycle_polaroid", "input") == true);
  }
}

// The pin dropped onto the cover in the bar, as a random player did: the cover is left as it was
// and still goes onto the bicycle, so the camera works.
TEST_F(Zooms, AnItemDroppedOntoTheCoverInTheBarLeavesItUsable) {
  ready({"get_pin", "get_battery", "get_compartmentcover"});
  give("inv_pin");
  give("inv_battery");
  give("inv_compartmentcover");
  // The drop target is itself an inventory item. Both items are checked for input afterwards,
  // since one that stopped taking it could no longer be dragged to its place.
  use("inv_pin", "inv_compartmentcover", 1);
  EXPECT_TRUE(takes_input("inv_compartmentcover"));
  EXPECT_TRUE(takes_input("inv_pin"));
  open(kBicycle, "zz_bicycle");
  use("inv_battery", "obj_bicycle_use_battery");
  use("inv_compartmentcover", "obj_bicycle_use_compartmentcover");
  EXPECT_TRUE(done("use_battery") && done("use_compartmentcover"));
  EXPECT_TRUE(has("inv_pin"));
}

TEST_F(Zooms, TheNoteTakesTheCoinFirstAndIsTurnedBeforeThePhotoComes) {
  // The two uses are stored as done, so the camera already works, while get_coin3 is left out and
  // the coin still lies there to be picked up.
  ready({"get_battery", "use_battery", "get_compartmentcover", "use_compartmentcover"});
  open(kBicycle, "zz_bicycle");
  // One click does two things here: it takes the coin at once and brings up the front of the note.
  // The photo then needs two more clicks, one to turn the note and one to take it.
  ASSERT_TRUE(click("spr_bicycle_lightstruckphoto"));
  EXPECT_TRUE(done("get_coin3"));
  advance(1.2);
  EXPECT_TRUE(has("inv_coin"));
  // The hint follows the note step by step, from spr_bicycle_lightstruckphoto to the front and
  // then to the back, so that it points at the object the player has to click next.
  EXPECT_EQ(tables().hint.at("get_lightstruckphoto").get_obj, "spr_bicycle_note_1_1");
  ASSERT_TRUE(click("spr_bicycle_note_1_1"));
  advance(0.5);
  EXPECT_TRUE(room().scroll_is_open());
  EXPECT_EQ(tables().hint.at("get_lightstruckphoto").get_obj, "spr_bicycle_note_1_2");
  ASSERT_TRUE(click("spr_bicycle_note_1_2"));
  advance(1.2);
  EXPECT_TRUE(done("get_lightstruckphoto"));
  EXPECT_TRUE(has("inv_lightstruckphoto"));
  EXPECT_FALSE(room().scroll_is_open());
  EXPECT_FALSE(exists("obj_bicycle_note_1"));
}

// Turning the note is the point of no return. Closed after it, the zoom counts the photo as taken;
// closed before it, everything goes back to how it was before the click.
TEST_F(Zooms, ClosingTheZoomTakesATurnedNoteAndPutsAnUnturnedOneBack) {
  for (bool turned : {true, false}) {
    SCOPED_TRACE(turned ? "turned" : "front only");
    h = std::make_unique<harness::Harness>();
    // get_coin3 is stored too, so the click on the photo brings up the note and nothing else.
    ready({"get_battery", "use_battery", "get_compartmentcover", "use_compartmentcover", "get_coin3"});
    open(kBicycle, "zz_bicycle");
    ASSERT_TRUE(click("spr_bicycle_lightstruckphoto"));
    advance(0.5);
    if (turned) {
      ASSERT_TRUE(click("spr_bicycle_note_1_1"));
      advance(0.5);
    }
    close_zoom();
    EXPECT_EQ(done("get_lightstruckphoto"), turned);
    EXPECT_FALSE(sound_plays("assets/levels/common/audio/aud_first_appear_1_mus"));
    if (!turned) {
      // The unturned note is hidden, not removed, and the hint returns to the photo. Opening the
      // zoom again must let the same click bring the note back.
      EXPECT_EQ(alpha("obj_bicycle_note_1"), 0);
      EXPECT_EQ(tables().hint.at("get_lightstruckphoto").get_obj, "spr_bicycle_lightstruckphoto");
      open(kBicycle, "zz_bicycle");
      EXPECT_TRUE(takes_input("spr_bicycle_lightstruckphoto"));
    }
  }
}

TEST_F(Zooms, HaloAndMedallionInEitherOrderOpenThePurse) {
  for (bool halo_first : {true, false}) {
    SCOPED_TRACE(halo_first ? "halo first" : "medallion first");
    h = std::make_unique<harness::Harness>();
    ready({"get_halo", "get_karensmedallion"});
    give("inv_halo");
    give("inv_karensmedallion");
    open(kBicycle, "zz_bicycle");
    if (halo_first) {
      use("inv_halo", "obj_bicycle_use_halo");
      // The first item placed appears in the courtyard's view of the purse as well. These pictures
      // are interim ones: when the second item opens the purse they are removed and the open cover
      // is shown.
      EXPECT_EQ(alpha("spr_courtyard_bicycle_halo"), 1);
      use("inv_karensmedallion", "obj_bicycle_use_karensmedallion");
    } else {
      use("inv_karensmedallion", "obj_bicycle_use_karensmedallion");
      EXPECT_EQ(alpha("spr_courtyard_bicycle_amulet2"), 1);
      EXPECT_EQ(alpha("spr_courtyard_bicycle_amulet1"), 1);
      use("inv_halo", "obj_bicycle_use_halo");
    }
    EXPECT_TRUE(done("use_halo") && done("use_karensmedallion"));
    EXPECT_FALSE(exists("anm_bicycle_use_purse") || exists("spr_courtyard_bicycle_halo") ||
                 exists("spr_courtyard_bicycle_amulet2"));
    EXPECT_EQ(alpha("spr_courtyard_bicycle_cover_2"), 1);
    EXPECT_TRUE(takes_input("spr_bicycle_kaleidoscope"));
    EXPECT_TRUE(takes_input("spr_bicycle_ldmonogram"));
  }
}

TEST_F(Zooms, TheMonogramBringsTheKaleidoscopeAlongAndClosesTheZoom) {
  const std::vector<std::string> purse_open = {"get_halo", "use_halo", "get_karensmedallion", "use_karensmedallion"};
  ready(purse_open);
  open(kBicycle, "zz_bicycle");
  // The kaleidoscope has not been touched, yet this one click must mark both pick-ups done and put
  // both items in the inventory.
  ASSERT_TRUE(click("spr_bicycle_ldmonogram"));
  advance(1.2);
  EXPECT_TRUE(done("get_ldmonogram") && done("get_kaleidoscope"));
  EXPECT_TRUE(has("inv_ldmonogram") && has("inv_kaleidoscope"));
  EXPECT_EQ(zoom(), "");
  EXPECT_EQ(tables().map_rooms.at("rm_courtyard").open_tasks, 0);

  // The kaleidoscope first leaves the zoom open until the monogram.
  h = std::make_unique<harness::Harness>();
  ready(purse_open);
  open(kBicycle, "zz_bicycle");
  ASSERT_TRUE(click("spr_bicycle_kaleidoscope"));
  advance(1.2);
  // Taken on its own, the kaleidoscope does not end the visit, because the monogram is still in
  // the purse. The zoom closes by itself when the monogram is taken.
  EXPECT_EQ(zoom(), "zz_bicycle");
  EXPECT_EQ(E().scene().parent_of("obj_bicycle_kaleidoscope_sh"), "anm_bicycle_purse");
  ASSERT_TRUE(click("spr_bicycle_ldmonogram"));
  advance(1.2);
  EXPECT_EQ(zoom(), "");
}

// The bicycle's gate goes only once every pick-up of the bicycle is taken: the purse emptied
// while another item is still there keeps it, and the last pick-up, whichever it is, closes it.
TEST_F(Zooms, TheGateStaysWhileAnyPickUpIsLeftAndClosesWithTheLast) {
  // The 15 events of a bicycle with nothing left on it. Each case stores them without the pick-up
  // under test and then makes that pick-up by clicks.
  const std::vector<std::string> all = {"get_screwdriver", "use_screwdriver1", "get_bicyclehorn", "get_battery",
                                        "use_battery", "get_compartmentcover", "use_compartmentcover", "get_coin3",
                                        "get_lightstruckphoto", "get_halo", "use_halo", "get_karensmedallion",
                                        "use_karensmedallion", "get_kaleidoscope", "get_ldmonogram"};
  // `left` is the event kept out of the save, and `clicks` are the objects that complete it, in
  // order. The photo needs three because its note has to be brought up, turned and then taken.
  struct Case {
    const char* left;
    std::vector<const char*> clicks;
  };
  const std::vector<Case> cases = {
      {"get_bicyclehorn", {"spr_bicycle_bicyclehorn"}},
      {"get_coin3", {"spr_bicycle_coin3"}},
      {"get_lightstruckphoto", {"spr_bicycle_lightstruckphoto", "spr_bicycle_note_1_1", "spr_bicycle_note_1_2"}},
      {"get_ldmonogram", {"spr_bicycle_ldmonogram"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    h = std::make_unique<harness::Harness>();
    std::vector<std::string> events;
    // The monogram's case leaves out the kaleidoscope as well, since the monogram brings it along:
    // 13 events are stored there and 14 in the other cases.
    for (const auto& e : all)
      if (e != c.left && !(std::string(c.left) == "get_ldmonogram" && e == "get_kaleidoscope")) events.push_back(e);
    ready(events);
    // The gate must still work before the pick-up; without this check, a gate closed too early
    // could pass the test's final checks.
    ASSERT_TRUE(takes_input(kBicycle));
    open(kBicycle, "zz_bicycle");
    for (const char* o : c.clicks) {
      ASSERT_TRUE(click(o));
      advance(0.6);
    }
    advance(0.8);
    EXPECT_TRUE(done(c.left));
    // In the monogram's case the zoom has already closed by itself; in the others this is what
    // closes it.
    close_zoom();
    EXPECT_FALSE(takes_input(kBicycle));
    // The bicycle's gate is switched off and stays in the scene, whereas the shop door's and the
    // flowerbed's gates are removed, which is why those tests ask exists() instead.
    EXPECT_EQ(prop(kBicycle, "visible"), false);
  }
}

// --- the screwdriver in the investigation room ----------------------------------------------------

struct Screwdriver : Zooms {
  // The investigation room's two places, laid into the room on screen, and the steps its
  // handlers would take recorded.
  void places() {
    const engine::Json objects = {
        {{"name", "obj_switch_use_screwdriver2"}, {"x", 900}, {"y", 100}, {"input_rect", {-20, -20, 40, 40}}, {"z", 30}},
        {{"name", "obj_vaccuumcleaner_use_screwdriver3"}, {"x", 900}, {"y", 200}, {"input_rect", {-20, -20, 40, 40}}, {"z", 30}},
        {{"name", "spr_switch_screwdriver"}, {"kind", "picture"}, {"x", 900}, {"y", 100}, {"alpha", 0}},
        {{"name", "anm_vaccuumcleaner_wire"}, {"kind", "frame_animation"}, {"x", 900}, {"y", 200},
         {"frames", {{"func_plug", {{"length", 1}, {"count", 24}}}}}, {"frame_func", "func_plug"}}};
    // The investigation room's own layout holds these names: its copies give way to the test's.
    for (const auto& o : objects)
      if (exists(o["name"].get<std::string>())) E().scene().remove(o["name"].get<std::string>());
    // The places are loaded into rm_courtyard, the room on screen, so the drags can reach them
    // without a change of room. Any object already holding one of the names has to go first, or a
    // lookup by name could find the wrong one.
    ASSERT_TRUE(E().layouts().load_value({{"objects", objects}}, "rm_courtyard", "investigation room places"));
    // These subscribers stand in for the investigation room's handlers and note the order of the
    // steps. They are registered with the current harness, so places() has to be called again
    // after a new one is made.
    for (const char* step : {"use_screwdriver2_beg", "use_screwdriver2_end", "use_screwdriver3_inv",
                             "use_screwdriver3_beg", "use_screwdriver3_end"})
      common().AddSubscriber(step, [this, step] { fired.push_back(step); }, "instant");
  }
  // This belongs to the fixture and outlives the harness, so a test that makes several harnesses
  // has to clear it between passes.
  std::vector<std::string> fired;
};

TEST_F(Screwdriver, ItServesTheInvestigationRoomsSwitchAndVacuumCleaner) {
  // `events` are done before the screwdriver is used; the two flags say whether each combined
  // event is expected to follow from them.
  struct Case {
    std::vector<std::string> events;
    bool gloves_and_screwdriver;
    bool button_plug_screwdriver;
  };
  for (const Case& c : std::vector<Case>{{{}, false, false},
                                         {{"use_gloves", "use_wallplug", "use_button"}, true, true},
                                         {{"use_wallplug"}, false, false}}) {
    // The number of events tells the cases apart in a failure message: 0, 3 and 1.
    SCOPED_TRACE(c.events.size());
    h = std::make_unique<harness::Harness>();
    std::vector<std::string> events = {"get_screwdriver"};
    events.insert(events.end(), c.events.begin(), c.events.end());
    ready(events);
    give("inv_screwdriver");
    fired.clear();
    // This has to come after ready(), because the places are added to a room that has already been
    // loaded.
    places();
    use("inv_screwdriver", "obj_switch_use_screwdriver2", 3);
    EXPECT_TRUE(done("use_screwdriver2"));
    EXPECT_EQ(done("use_glovesscrewdriver"), c.gloves_and_screwdriver);
    EXPECT_TRUE(has("inv_screwdriver"));
    use("inv_screwdriver", "obj_vaccuumcleaner_use_screwdriver3", 3);
    EXPECT_TRUE(done("use_screwdriver3"));
    // The wall plug alone is not enough: the third case has use_wallplug without use_button and
    // expects no combined event.
    EXPECT_EQ(done("use_buttonplugscrewdriver"), c.button_plug_screwdriver);
    const std::vector<std::string> steps = {"use_screwdriver2_beg", "use_screwdriver2_end", "use_screwdriver3_inv",
                                            "use_screwdriver3_beg", "use_screwdriver3_end"};
    // Comparing whole lists checks the order as well as the content. A step fired twice, or one
    // from the second use before the first has ended, would fail here.
    EXPECT_EQ(fired, steps);
  }
  EXPECT_EQ(tables().hint.at("use_screwdriver2").room, "rm_investigationroom");
  EXPECT_EQ(tables().hint.at("use_screwdriver3").zz, "zz_vaccuumcleaner");
}

// --- the shop door --------------------------------------------------------------------------------

TEST_F(Zooms, TheRingOpensTheShopDoorAndTheGateWaitsForTheCoin) {
  ready({"get_ouroborosring"});
  give("inv_ouroborosring");
  use("inv_ouroborosring", kShopdoor, 0.8);
  ASSERT_EQ(zoom(), "zz_shopdoor");
  use("inv_ouroborosring", "obj_shopdoor_use_ouroborosring", 3);
  EXPECT_TRUE(done("use_ouroborosring"));
  EXPECT_FALSE(has("inv_ouroborosring"));
  // Opening the door closes the zoom by itself, and the gate into the shop's scene becomes usable
  // in the courtyard. The ring is used up, unlike the screwdriver.
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(takes_input(game::RmCourtyard::kShopGate));
  EXPECT_EQ(alpha("spr_courtyard_shopdoor_door_opened"), 1);
  EXPECT_FALSE(exists("spr_courtyard_shopdoor_door_closed"));
  // The coin is still inside: the zoom still opens, and its gate goes with the coin.
  ASSERT_TRUE(takes_input(kShopdoor));
  open(kShopdoor, "zz_shopdoor");
  ASSERT_TRUE(click("spr_shopdoor_coin1"));
  advance(1.2);
  EXPECT_TRUE(has("inv_coin"));
  EXPECT_FALSE(exists(kShopdoor));
  EXPECT_FALSE(exists("spr_courtyard_shopdoor_coin"));
  // A chapter load keeps the open door with the scene's gate, and no zoom gate.
  close_zoom();
  reload();
  EXPECT_FALSE(exists(kShopdoor));
  EXPECT_TRUE(takes_input(game::RmCourtyard::kShopGate));
}

// --- the flowerbed --------------------------------------------------------------------------------

TEST_F(Zooms, TheFigurinesInEitherOrderOpenTheInstallation) {
  for (bool mouse_first : {true, false}) {
    SCOPED_TRACE(mouse_first ? "mouse first" : "cheese first");
    h = std::make_unique<harness::Harness>();
    // The mouse figurine alone is given below; the cheese one is already in hand, through the
    // get_cheesefigurine that ready() stores.
    ready({"get_mousefigurine"});
    give("inv_mousefigurine");
    // The drop on the gate opens the flowerbed with its free frame.
    use("inv_mousefigurine", kFlowerbed, 0.8);
    ASSERT_EQ(zoom(), "zz_flowerbed");
    EXPECT_EQ(E().scene().parent_of(game::Subroom::kFrameArea), "zz_flowerbed");
    // The golden eye is out of reach until both figurines are in place and the installation opens.
    EXPECT_FALSE(takes_input("spr_flowerbed_goldeneye"));
    const char* first = mouse_first ? "inv_mousefigurine" : "inv_cheesefigurine";
    const char* second = mouse_first ? "inv_cheesefigurine" : "inv_mousefigurine";
    // Turns an item into its place: inv_mousefigurine gives obj_flowerbed_use_mousefigurine, and
    // anything else gives the cheese figurine's place.
    auto place = [](const char* item) {
      return std::string("obj_flowerbed_use_") + (std::string(item) == "inv_mousefigurine" ? "mousefigurine" : "cheesefigurine");
    };
    use(first, place(first), 2);
    EXPECT_EQ(alpha(mouse_first ? "spr_courtyard_flowerbed_mouse" : "spr_courtyard_flowerbed_cheese"), 1);
    EXPECT_EQ(prop(mouse_first ? "spr_flowerbed_mousefigurine" : "spr_flowerbed_cheesefigurine", "y"), 0);
    // The second figurine gets 4 seconds instead of 2 because it also sets off the opening of the
    // installation.
    use(second, place(second), 4);
    EXPECT_TRUE(done("use_mousefigurine") && done("use_cheesefigurine"));
    EXPECT_FALSE(has("inv_mousefigurine") || has("inv_cheesefigurine"));
    EXPECT_FALSE(exists("spr_flowerbed_mousefigurine") || exists("spr_courtyard_flowerbed_mouse") ||
                 exists("spr_courtyard_flowerbed_cheese"));
    EXPECT_EQ(alpha("spr_courtyard_flowerbed_installation_2"), 1);
    EXPECT_EQ(prop("gfx_flowerbed_battery", "active"), true);
    // Both items are clicked with no time between them, so the first pick-up must not block the
    // second while its item is still on the way.
    ASSERT_TRUE(click("spr_flowerbed_goldeneye"));
    ASSERT_TRUE(click("spr_flowerbed_battery"));
    advance(1.2);
    EXPECT_TRUE(has("inv_goldeneye") && has("inv_battery"));
  }
}

TEST_F(Zooms, TheBowlFreesTheRopeAndTheTileAndTheSecondClosesTheFlowerbed) {
  for (bool rope_first : {true, false}) {
    SCOPED_TRACE(rope_first ? "rope first" : "tile first");
    h = std::make_unique<harness::Harness>();
    // All the flowerbed's other pick-ups are stored as taken, so the rope and the tile are the
    // last two. That is why the second of them closes the zoom and removes the gate.
    ready({"get_bronzeeye", "get_mousefigurine", "use_mousefigurine", "use_cheesefigurine", "get_goldeneye",
           "get_battery", "get_bowl"});
    give("inv_bowl");
    open(kFlowerbed, "zz_flowerbed");
    // The rope takes no input until the bowl has been used, so it cannot be picked up early.
    EXPECT_FALSE(takes_input("obj_flowerbed_rope"));
    use("inv_bowl", "obj_flowerbed_use_bowl", 2.5);
    EXPECT_TRUE(done("use_bowl"));
    EXPECT_FALSE(exists("anm_flowerbed_mouse") || exists("spr_courtyard_flowerbed_ground"));
    EXPECT_EQ(E().scene().parent_of("spr_flowerbed_rope_backlayer"), "obj_flowerbed_inside");
    const char* first = rope_first ? "obj_flowerbed_rope" : "spr_flowerbed_tile1";
    const char* second = rope_first ? "spr_flowerbed_tile1" : "obj_flowerbed_rope";
    ASSERT_TRUE(click(first));
    advance(1.2);
    EXPECT_EQ(zoom(), "zz_flowerbed");
    ASSERT_TRUE(click(second));
    advance(1.2);
    EXPECT_TRUE(has("inv_rope") && has("inv_tile"));
    EXPECT_EQ(alpha("inv_hook_star_light"), 1);
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(kFlowerbed));
  }
}

// The rope and the tile taken while the installation still holds the battery: the gate stays
// until the battery is taken too.
TEST_F(Zooms, TheFlowerbedsGateWaitsForEveryPickUpInside) {
  // get_battery is the one pick-up missing from this save, with the bowl, rope and tile already
  // done. The gate must therefore depend on what is left inside and not on the usual last step.
  ready({"get_bronzeeye", "get_mousefigurine", "use_mousefigurine", "use_cheesefigurine", "get_goldeneye",
         "get_bowl", "use_bowl", "get_rope", "get_tile1"});
  ASSERT_TRUE(takes_input(kFlowerbed));
  open(kFlowerbed, "zz_flowerbed");
  ASSERT_TRUE(click("spr_flowerbed_battery"));
  advance(1.2);
  EXPECT_TRUE(has("inv_battery"));
  EXPECT_FALSE(exists(kFlowerbed));
}

// --- chapter load ---------------------------------------------------------------------------------

TEST_F(Zooms, AChapterLoadAfterAFewEventsRebuildsTheRoom) {
  // The events below are played, not stored beforehand, so reload() works from a save the game
  // itself has produced.
  ready({"get_screwdriver", "get_ouroborosring"});
  give("inv_screwdriver");
  give("inv_ouroborosring");
  open(kFlowerbed, "zz_flowerbed");
  ASSERT_TRUE(click("spr_flowerbed_bronzeeye"));
  advance(1.2);
  close_zoom();
  open(kBicycle, "zz_bicycle");
  use("inv_screwdriver", "obj_bicycle_use_screwdriver1", 2);
  close_zoom();
  use("inv_ouroborosring", kShopdoor, 0.8);
  use("inv_ouroborosring", "obj_shopdoor_use_ouroborosring", 3);
  // A hard stop, because the checks after the load are about a door the ring has opened.
  ASSERT_TRUE(done("use_ouroborosring"));
  reload();
  ASSERT_EQ(room_on_screen(), "rm_courtyard");
  EXPECT_FALSE(exists("obj_courtyard_dialog_granny1"));
  EXPECT_FALSE(exists("obj_courtyard_clk_courtyardfirst_2"));
  EXPECT_TRUE(has("inv_cheesefigurine") && has("inv_bronzeeye"));
  EXPECT_FALSE(has("inv_ouroborosring"));
  EXPECT_FALSE(exists("spr_courtyard_flowerbed_bronzeeye"));
  EXPECT_FALSE(exists("obj_bicycle_use_screwdriver1"));
  // The loosened horn has not been taken, so the load must show it at rest and ready to be
  // clicked, with the screwdriver's place gone.
  EXPECT_EQ(E().anim().shown_frame("anm_bicycle_bicyclehorn"), 29);
  EXPECT_TRUE(prop("spr_bicycle_bicyclehorn", "input") == true);
  EXPECT_TRUE(takes_input(game::RmCourtyard::kShopGate));
  EXPECT_TRUE(takes_input(kShopdoor));  // the coin is still inside
  EXPECT_EQ(current_dialog(), "");
  // The gates work after the load.
  open(kBicycle, "zz_bicycle");
  ASSERT_TRUE(click("spr_bicycle_bicyclehorn"));
  advance(1.2);
  EXPECT_TRUE(has("inv_bicyclehorn"));
}

// Each flavour touch locks the input, plays its sound, names the use place it hints at and
// unlocks when its animation ends.
TEST_F(Zooms, TheFlavourTouchesHintAtTheirUsePlaces) {
  // `gate` and `zz` are how the zoom is opened, `object` is what is touched, and `sound` is the
  // file name under the level's sfx folder.
  struct Case {
    const char* gate;
    const char* zz;
    const char* object;
    const char* sound;
  };
  const std::vector<Case> cases = {
      {kBicycle, "zz_bicycle", "anm_bicycle_bicyclehorn", "aud_xx_zz_bicycle_horn"},
      {kBicycle, "zz_bicycle", "anm_bicycle_purse", "aud_xx_zz_bicycle_bag"},
      {kBicycle, "zz_bicycle", "anm_bicycle_polaroid", "aud_xx_zz_bicycle_camera"},
      {kShopdoor, "zz_shopdoor", "anm_shopdoor_door", "aud_xx_zz_shopdoor"},
      {kFlowerbed, "zz_flowerbed", "anm_flowerbed_installation", "aud_xx_zz_flowerbed_installation"},
      {kFlowerbed, "zz_flowerbed", "anm_flowerbed_rope", "aud_xx_zz_flowerbed_rope"},
  };
  // One harness serves all the cases, as these touches leave no progress behind that the next case
  // would trip over. Each pass has to close its zoom so that the next can start from the
  // courtyard.
  ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    open(c.gate, c.zz);
    ASSERT_TRUE(click(c.object));
    // Read before any time passes: the lock must be set by the click itself, and released by the
    // time 2.5 seconds are over.
    EXPECT_TRUE(services().input_lock().lock_state);
    EXPECT_TRUE(sound_plays(std::string("assets/levels/level1/audio/sfx/") + c.sound));
    advance(2.5);
    EXPECT_FALSE(services().input_lock().lock_state);
    close_zoom();
  }
}

// A close-up's item dropped where none of its places lies flies back and changes nothing.
TEST_F(Zooms, ADropThatMissesEveryPlaceChangesNothing) {
  ready({"get_bowl", "get_halo"});
  give("inv_bowl");
  give("inv_halo");
  open(kBicycle, "zz_bicycle");
  // Two kinds of miss: the bowl on a real place that belongs to another item, and the halo on an
  // object that is not its place. The halo's place must survive both, so that the halo can still
  // be used there.
  ASSERT_TRUE(drag("inv_bowl", "obj_bicycle_use_halo"));
  ASSERT_TRUE(drag("inv_halo", "anm_bicycle_polaroid"));
  advance(1.5);
  EXPECT_FALSE(done("use_bowl") || done("use_halo"));
  EXPECT_TRUE(has("inv_bowl") && has("inv_halo"));
  EXPECT_TRUE(exists("obj_bicycle_use_halo"));
  EXPECT_EQ(zoom(), "zz_bicycle");
}

}  // namespace
}  // namespace courtyard_test
