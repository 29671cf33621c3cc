// The square before the archive played by clicks and drags from stored saves: the first entry,
// the first visit's zooms in the quest order up to the blank ammunition, the wrong uses, the
// hints, the gates that close once their zoom is empty, and chapter loads along the way.
#include <cmath>
#include <string>
#include <vector>

#include "engine/services.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/port.hpp"
#include "game/services/sound.hpp"
#include "game/core/module_names.hpp"
#include "game/content/chapter2/inventory2/inventory2.hpp"
#include "game/content/chapter2/rm_nearhouse/rm_nearhouse.hpp"
#include "level2/neararchive_fixture.hpp"

namespace neararchivetest {
namespace neararchive_test {
namespace {

using R = RmNeararchive;
// The sequences' lengths in the square's layout, with a frame to spare.
constexpr double kCandles = 1.5 + 0.1;
constexpr double kBranch = 1.5 + 0.1;
constexpr double kGunCut = 1.5 + 0.1;

// --- the first entry ------------------------------------------------------------------------------

// The drive-away's switch enters the square: the map opens it and blocks the road, task 13 is
// set and shown after the opening text; a later entry does none of it again.
TEST_F(Neararchive, TheFirstEntryOpensTheSquareBlocksTheRoadAndSetsTask13) {
  start(Upto("opn_neararchive"));
  ASSERT_EQ(room_on_screen(), R::kName);
  EXPECT_TRUE(done("opn_neararchive"));
  EXPECT_EQ(tables().map_rooms.at(R::kName).open, 1);
  EXPECT_EQ(tables().map_rooms.at("rm_neartown").blocked, 1);
  EXPECT_EQ(h->get("/global_task_first"), 13);
  EXPECT_TRUE(h->log_has("bbt_neararchive_open"));
  EXPECT_TRUE(playing(R::kAmbience));
  EXPECT_EQ(prop(R::kName, "r"), 1);
  for (const char* gate : {R::kReceptionGate, R::kForkliftGate, R::kMemorialGate, R::kUndercarGate, R::kFountainGate})
    EXPECT_TRUE(takes_input(gate)) << gate;
  for (const char* hidden : {R::kScaffoldsGate, "gmg_neararchive_forkliftcontrol", "grm_neararchive_nearhouse"})
    EXPECT_FALSE(takes_input(hidden)) << hidden;

  dismiss_text();
  enter("rm_reception");
  const auto shown = log_count("bbt_neararchive_open");
  enter(R::kName);
  EXPECT_EQ(log_count("bbt_neararchive_open"), shown) << "the opening text once";
  EXPECT_EQ(h->get("/global_task_first"), 13);
}

// --- the first visit ------------------------------------------------------------------------------

// The first stretch in the quest order, as a player plays it: each step's look, the items in
// and out of the bar, and the hint moving on to the next event.
TEST_F(Neararchive, TheFirstVisitPlaysThroughTheZoomsToTheBlankAmmunition) {
  start(Upto("get_matches"));
  dismiss_text();
  EXPECT_EQ(hint_event(), "get_matches");

  // The fountain: the matches.
  open_zoom(R::kFountainGate, R::kFountain);
  ASSERT_TRUE(click("spr_drinkingfountain_matches"));
  advance(1);
  EXPECT_TRUE(done("get_matches"));
  EXPECT_TRUE(has("inv_matches"));
  EXPECT_FALSE(exists("spr_neararchive_drinkingfountain_matches"));
  EXPECT_FALSE(exists("gfx_drinkingfountain_matches"));
  EXPECT_TRUE(exists(R::kFountainGate)) << "the fountain still holds its other tasks";
  close_zoom();

  // The memorial: the letter blows away and bares the long rope.
  EXPECT_EQ(hint_event(), "clk_onpaper");
  open_zoom(R::kMemorialGate, R::kMemorial);
  EXPECT_FALSE(takes_input("spr_memorial_longrope"));
  ASSERT_TRUE(click("spr_memorial_clk_onpaper"));
  advance(0.1);
  EXPECT_TRUE(done("clk_onpaper"));
  EXPECT_TRUE(video());
  EXPECT_TRUE(sound_plays(R::kBlownAwayMusic));
  advance(3);
  EXPECT_FALSE(playing(R::kAmbience)) << "faded out under the video";
  advance(kVideo - 3);
  EXPECT_FALSE(video());
  EXPECT_TRUE(h->log_has("bbt_neararchive_after_vid_blownaway"));
  EXPECT_TRUE(playing(R::kAmbience));
  for (const char* gone : {"spr_memorial_clk_onpaper", "spr_memorial_letter_sh", "spr_neararchive_memorial_letter"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_TRUE(takes_input("spr_memorial_longrope"));
  EXPECT_EQ(alpha("spr_neararchive_memorial_branch"), 1);
  EXPECT_TRUE(prop("obj_neararchive_scaffolds_up_bbt", "input").get<bool>());
  dismiss_text();
  ASSERT_TRUE(click("spr_memorial_longrope"));
  advance(1);
  EXPECT_TRUE(has("inv_longrope"));
  EXPECT_FALSE(exists("spr_neararchive_memorial_branch"));
  close_zoom();

  // Under the car: the rope takes the glue first, then pulls out the keys and the amulet.
  EXPECT_EQ(hint_event(), "get_glue");
  open_zoom(R::kUndercarGate, R::kUndercar);
  EXPECT_FALSE(takes_input("spr_undercar_forkliftkeys"));
  ASSERT_TRUE(drag("inv_longrope", "obj_undercar_use_longrope"));
  advance(0.1);
  EXPECT_TRUE(done("get_glue")) << "the glue comes along before the rope goes in";
  EXPECT_TRUE(has("inv_glue"));
  EXPECT_FALSE(has("inv_longrope"));
  EXPECT_TRUE(locked());
  EXPECT_EQ(prop("anm_undercar_items", "frame_func"), "func_use_branch");
  advance(kBranch);
  EXPECT_TRUE(done("use_longrope"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(frame("anm_undercar_items"), 300);
  EXPECT_FALSE(exists("obj_undercar_use_longrope"));
  EXPECT_FALSE(exists("spr_neararchive_undercar_glue"));
  EXPECT_EQ(hint_event(), "get_forkliftkeys");
  ASSERT_TRUE(click("spr_undercar_forkliftkeys"));
  advance(1);
  ASSERT_TRUE(click("spr_undercar_wolfamulet1"));
  advance(1);
  EXPECT_TRUE(has("inv_forkliftkeys"));
  EXPECT_TRUE(has("inv_wolfamulet1"));
  EXPECT_TRUE(exists(R::kUndercarGate)) << "the oil is still to come";
  close_zoom();

  // The forklift: the cutters, which light the burnt gun's glow.
  EXPECT_EQ(hint_event(), "get_cutters");
  open_zoom(R::kForkliftGate, R::kForklift);
  EXPECT_TRUE(playing(R::kForkliftAmbience));
  ASSERT_TRUE(click("spr_forklift_cutters"));
  advance(1);
  EXPECT_TRUE(has("inv_cutters"));
  EXPECT_EQ(alpha("inv_burntgun_star_light"), 1);
  EXPECT_FALSE(exists("spr_neararchive_forklift_tongs"));
  close_zoom();
  advance(2.5);
  EXPECT_FALSE(playing(R::kForkliftAmbience)) << "faded out with the zoom";
  EXPECT_TRUE(playing(R::kAmbience));

  // The memorial's candles: the first use of the cutters keeps them.
  EXPECT_EQ(hint_event(), "use_cutters1");
  open_zoom(R::kMemorialGate, R::kMemorial);
  ASSERT_TRUE(drag("inv_cutters", "obj_memorial_use_cutters1"));
  advance(kCandles);
  EXPECT_TRUE(done("use_cutters1"));
  EXPECT_TRUE(has("inv_cutters"));
  EXPECT_EQ(frame("anm_memorial_candles"), 400);
  EXPECT_EQ(alpha("spr_memorial_wick_2"), 1);
  EXPECT_FALSE(exists("spr_memorial_wick_2_1"));
  EXPECT_TRUE(prop("gfx_memorial_wicks", "visible").get<bool>());
  ASSERT_TRUE(click("obj_memorial_wicks_get"));
  advance(1);
  EXPECT_TRUE(has("inv_wicks"));
  EXPECT_FALSE(exists("gfx_memorial_wicks"));
  close_zoom();

  // The burnt gun: the second use of the cutters takes them out of the bar.
  // The kaleidoscope's place in the forklift zoom is nearer than the burnt gun in the bar.
  EXPECT_EQ(hint_event(), "use_lvl2kaleidoscope");
  ASSERT_TRUE(click("inv_burntgun"));
  advance(1);
  EXPECT_EQ(closeup_hint(), "use_cutters2");
  ASSERT_TRUE(drag("inv_cutters", game::Inventory2::kCuttersPlace));
  advance(kGunCut);
  EXPECT_TRUE(done("use_cutters2"));
  EXPECT_FALSE(has("inv_cutters"));
  EXPECT_EQ(closeup_hint(), "get_blankammo");
  ASSERT_TRUE(click("obj_complex_burntgun_blankammo"));
  advance(1.5);
  EXPECT_TRUE(done("get_blankammo"));
  EXPECT_TRUE(has("inv_blankammo"));
}

// The cutters leave the bar at the second of their two uses, whichever place comes second.
TEST_F(Neararchive, TheCuttersLeaveAtTheSecondOfTheirTwoUses) {
  start(Upto("use_cutters1", {{"use_cutters2", kDone}, {"get_blankammo", kDone}}));
  ASSERT_TRUE(has("inv_cutters"));
  open_zoom(R::kMemorialGate, R::kMemorial);
  ASSERT_TRUE(drag("inv_cutters", "obj_memorial_use_cutters1"));
  advance(kCandles);
  EXPECT_TRUE(done("use_cutters1"));
  EXPECT_FALSE(has("inv_cutters"));
}

// A drop that matches no place of its item, or a place whose step is not due, gets the
// wrong-use reaction: the item flies back and nothing is marked.
TEST_F(Neararchive, AnItemOffItsPlaceOrBeforeItsStepIsAWrongUse) {
  struct Case {
    const char* name;
    Events save;
    const char* gate;  // the zoom opened first ("" none)
    const char* zz;
    const char* item;
    const char* target;
  };
  const std::vector<Case> cases{
      {"the rope on the candles", Upto("use_longrope"), R::kMemorialGate, R::kMemorial, "inv_longrope",
       "obj_memorial_use_cutters1"},
      {"the cutters on the lollipop's place", Upto("use_cutters1"), R::kForkliftGate, R::kForklift, "inv_cutters",
       "obj_forklift_use_lollipop"},
      {"the keys before the lollipop", Upto("get_lollipop"), R::kForkliftGate, R::kForklift, "inv_forkliftkeys",
       "obj_forklift_use_forkliftkeys"},
      {"the cutters on the gun before its cartridges are out",
       Upto("use_cutters1", {{"clk_takeoutbullets", kUndone}}), "", "", "inv_cutters",
       game::Inventory2::kCuttersPlace},
      {"the rope on the reception's gate", Upto("use_longrope"), "", "", "inv_longrope", R::kReceptionGate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(c.save);
    dismiss_text();
    ASSERT_TRUE(has(c.item));
    if (*c.gate) open_zoom(c.gate, c.zz);
    if (std::string(c.target) == game::Inventory2::kCuttersPlace) {
      ASSERT_TRUE(click("inv_burntgun"));
      advance(1);
    }
    const long before = events_done();
    ASSERT_TRUE(drag(c.item, c.target));
    advance(1);
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_TRUE(has(c.item));
    EXPECT_FALSE(locked());
    EXPECT_EQ(events_done(), before);
  }
}

// At every step of the first visit the hint lands on an object that takes the player's action:
// a click at its centre reaches it, a use place takes the drop.
TEST_F(Neararchive, TheHintLeadsToAPlaceThatTakesInputAtEveryStep) {
  struct Case {
    const char* upto;
    const char* event;
    const char* gate;  // the zoom the hint lands in, opened for the second look
    const char* zz;
    const char* target;
    bool use;
  };
  const std::vector<Case> cases{
      {"get_matches", "get_matches", R::kFountainGate, R::kFountain, "spr_drinkingfountain_matches", false},
      {"clk_onpaper", "clk_onpaper", R::kMemorialGate, R::kMemorial, "spr_memorial_clk_onpaper", false},
      {"get_longrope", "get_longrope", R::kMemorialGate, R::kMemorial, "spr_memorial_longrope", false},
      {"get_glue", "get_glue", R::kUndercarGate, R::kUndercar, "spr_undercar_glue", false},
      {"use_longrope", "use_longrope", R::kUndercarGate, R::kUndercar, "obj_undercar_use_longrope", true},
      {"get_forkliftkeys", "get_forkliftkeys", R::kUndercarGate, R::kUndercar, "spr_undercar_forkliftkeys", false},
      {"get_wolfamulet1", "get_wolfamulet1", R::kUndercarGate, R::kUndercar, "spr_undercar_wolfamulet1", false},
      {"get_cutters", "get_cutters", R::kForkliftGate, R::kForklift, "spr_forklift_cutters", false},
      {"use_cutters1", "use_cutters1", R::kMemorialGate, R::kMemorial, "obj_memorial_use_cutters1", true},
      {"get_wicks", "get_wicks", R::kMemorialGate, R::kMemorial, "obj_memorial_wicks_get", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upto);
    h = std::make_unique<harness::Harness>();
    start(Upto(c.upto));
    dismiss_text();
    ASSERT_EQ(hint_event(), c.event);
    EXPECT_EQ(hint_target(), c.gate);
    EXPECT_TRUE(takes_input(c.gate));
    open_zoom(c.gate, c.zz);
    ASSERT_EQ(hint_target(), c.target);
    EXPECT_TRUE(takes_input(c.target));
    if (c.use) continue;
    auto& scene = E().scene();
    const engine::Rect b = scene.field_bounds(scene.find(c.target));
    const engine::ObjectId top = scene.hit({b.x + b.w / 2, b.y + b.h / 2});
    EXPECT_EQ(top, scene.find(c.target)) << "covered by " << (top ? scene.get(top)->name : "nothing");
  }
}

// --- the memorial --------------------------------------------------------------------------------

// The wet brush cleans the plate; the marker and the paper piece, in either order, end in the
// same look, and the paper piece brings the time scale into reach.
TEST_F(Neararchive, TheMarkerAndThePaperPieceInEitherOrderEndInTheSameLook) {
  for (const bool marker_first : {true, false}) {
    SCOPED_TRACE(marker_first ? "the marker first" : "the paper piece first");
    h = std::make_unique<harness::Harness>();
    start(Upto("use_wetbrush"));
    dismiss_text();
    for (const char* item : {"inv_wetbrush", "inv_marker", "inv_paperpiece"})
      if (!has(item)) ui().inventory().InventoryItemAdd(item);
    advance(1);
    open_zoom(R::kMemorialGate, R::kMemorial);
    ASSERT_TRUE(drag("inv_marker", "obj_memorial_use_marker")) << "no place before the brush";
    advance(1);
    EXPECT_FALSE(done("use_marker"));
    EXPECT_TRUE(has("inv_marker"));
    ASSERT_TRUE(drag("inv_wetbrush", "obj_memorial_use_wetbrush"));
    advance(1.6);
    EXPECT_TRUE(done("use_wetbrush"));
    EXPECT_FALSE(exists("anm_memorial_dirt"));
    const std::vector<std::pair<const char*, const char*>> uses =
        marker_first ? std::vector<std::pair<const char*, const char*>>{{"inv_marker", "obj_memorial_use_marker"},
                                                                        {"inv_paperpiece", "obj_memorial_use_paperpiece"}}
                     : std::vector<std::pair<const char*, const char*>>{{"inv_paperpiece", "obj_memorial_use_paperpiece"},
                                                                        {"inv_marker", "obj_memorial_use_marker"}};
    for (const auto& [item, target] : uses) {
      ASSERT_TRUE(drag(item, target)) << item;
      advance(2.6);
      EXPECT_FALSE(locked());
    }
    EXPECT_TRUE(done("use_marker"));
    EXPECT_TRUE(done("use_paperpiece"));
    EXPECT_FALSE(exists("spr_memorial_marker"));
    EXPECT_EQ(frame("anm_memorial_paperpiece_use"), 400);
    EXPECT_EQ(prop("anm_memorial_paperpiece_use", "frame_func"), "func_use_marker");
    EXPECT_TRUE(prop("anm_memorial_paperpiece_use", "input").get<bool>());
    EXPECT_EQ(alpha("spr_neararchive_memorial_timescale"), 1);
    ASSERT_TRUE(click("spr_memorial_timescale"));
    advance(1);
    EXPECT_TRUE(has("inv_timescale"));
  }
}

// The note behind the medal: the hint follows it from the small note to its first side and the
// photo side; the photo leaves by its click or by leaving the zoom on the photo side, and takes
// the memorial's gate with it. Left on its first side, the note starts again.
TEST_F(Neararchive, TheMemorialNoteOpensTurnsAndGivesThePhoto) {
  enum class End { ClickThePhoto, CloseOnThePhotoSide, CloseOnTheFirstSide };
  for (const End end : {End::ClickThePhoto, End::CloseOnThePhotoSide, End::CloseOnTheFirstSide}) {
    SCOPED_TRACE(static_cast<int>(end));
    h = std::make_unique<harness::Harness>();
    start(Upto("get_photowithnumber"));
    dismiss_text();
    ASSERT_EQ(hint_event(), "get_photowithnumber");
    open_zoom(R::kMemorialGate, R::kMemorial);
    EXPECT_EQ(hint_target(), "spr_memorial_note_small");
    EXPECT_FALSE(takes_input("spr_memorial_note_1")) << "the note is shut";
    ASSERT_TRUE(click("spr_memorial_note_small"));
    advance(0.1);
    EXPECT_TRUE(locked());
    advance(0.5);
    EXPECT_FALSE(locked());
    EXPECT_EQ(alpha("obj_memorial_note"), 1);
    EXPECT_DOUBLE_EQ(alpha("spr_memorial_scroll_big_black"), 0.6);
    EXPECT_EQ(hint_target(), "spr_memorial_note_1");
    EXPECT_TRUE(takes_input("spr_memorial_note_1"));
    if (end == End::CloseOnTheFirstSide) {
      close_zoom();
      EXPECT_FALSE(done("get_photowithnumber"));
      EXPECT_EQ(alpha("obj_memorial_note"), 0);
      EXPECT_EQ(alpha("spr_memorial_scroll_big_black"), 0);
      open_zoom(R::kMemorialGate, R::kMemorial);
      EXPECT_EQ(hint_target(), "spr_memorial_note_small") << "the next opening starts from the small note";
      EXPECT_FALSE(takes_input("spr_memorial_note_1"));
      ASSERT_TRUE(click("spr_memorial_note_small"));
      advance(0.6);
    }
    ASSERT_TRUE(click("spr_memorial_note_1"));
    advance(0.6);
    EXPECT_FALSE(locked());
    EXPECT_EQ(alpha("spr_memorial_note_1"), 0);
    EXPECT_EQ(alpha("obj_memorial_note_2"), 1);
    EXPECT_FALSE(takes_input("spr_memorial_note_1"));
    EXPECT_EQ(hint_target(), "spr_memorial_photowithnumber");
    EXPECT_TRUE(takes_input("spr_memorial_photowithnumber"));
    EXPECT_TRUE(takes_input("obj_int_blackbartext_transpanent")) << "the clue's text is shown";
    dismiss_text();
    EXPECT_FALSE(done("get_photowithnumber"));
    if (end == End::ClickThePhoto) ASSERT_TRUE(click("spr_memorial_photowithnumber"));
    else common().CloseSubRoom();
    advance(1.5);
    EXPECT_TRUE(done("get_photowithnumber"));
    EXPECT_TRUE(has("inv_photowithnumber"));
    EXPECT_EQ(zoom(), "");
    EXPECT_EQ(alpha("spr_memorial_scroll_big_black"), 0);
    for (const char* gone : {R::kMemorialGate, "spr_memorial_note_small", "spr_neararchive_memorial_photo"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_NE(hint_event(), "get_photowithnumber");
  }
}

// --- the scaffolds --------------------------------------------------------------------------------

// Behind the forklift game's win: the three pick-ups; one wolf amulet alone leaves its wolf
// waiting, the second opens the box with the hands; the solvent bares the gear; the second of
// the hands and the gear closes the zoom and its gate goes for good.
TEST_F(Neararchive, TheScaffoldsGiveTheirItemsAndCloseBehindTheHandsAndTheGear) {
  start(Upto("get_torncable"));
  dismiss_text();
  ASSERT_TRUE(takes_input(R::kScaffoldsGate)) << "shown by the forklift game's win";
  EXPECT_EQ(hint_event(), "get_torncable");
  open_zoom(R::kScaffoldsGate, R::kScaffolds);
  for (const char* o : {"spr_scaffolds_torncable", "spr_scaffolds_paper", "spr_scaffolds_marker"}) {
    ASSERT_TRUE(click(o)) << o;
    advance(1);
  }
  EXPECT_TRUE(has("inv_torncable"));
  EXPECT_TRUE(has("inv_paper"));
  EXPECT_TRUE(has("inv_marker"));
  EXPECT_FALSE(takes_input("spr_scaffolds_hands"));
  ASSERT_TRUE(drag("inv_wolfamulet1", "obj_scaffolds_use_wolfamulet1"));
  advance(1.1);
  EXPECT_TRUE(done("use_wolfamulet1"));
  EXPECT_EQ(frame("anm_scaffolds_wolf_1"), 300);
  EXPECT_FALSE(takes_input("spr_scaffolds_hands"));

  ui().inventory().InventoryItemAdd("inv_wolfamulet2");
  advance(1);
  ASSERT_TRUE(drag("inv_wolfamulet2", "obj_scaffolds_use_wolfamulet2"));
  advance(1.1);
  EXPECT_TRUE(sound_plays(R::kSounds.Sfx("aud_zz_scaffolds_box_open"))) << "the box opens after the wolf";
  EXPECT_FALSE(done("use_wolfamulet2"));
  advance(1.6);
  EXPECT_TRUE(done("use_wolfamulet2"));
  EXPECT_FALSE(exists("anm_scaffolds_wolf_1"));
  EXPECT_FALSE(exists("anm_scaffolds_wolf_2"));
  EXPECT_EQ(frame("anm_scaffolds_box"), 300);
  EXPECT_EQ(alpha("spr_neararchive_scaffolds_box2"), 1);
  ASSERT_TRUE(click("spr_scaffolds_hands"));
  advance(1);
  EXPECT_TRUE(has("inv_hands"));
  EXPECT_EQ(zoom(), R::kScaffolds) << "the gear is still to come";

  ui().inventory().InventoryItemAdd("inv_solvent");
  advance(1);
  ASSERT_TRUE(drag("inv_solvent", "obj_scaffolds_use_solvent"));
  advance(1.6);
  EXPECT_TRUE(done("use_solvent"));
  EXPECT_FALSE(has("inv_solvent"));
  ASSERT_TRUE(click("spr_scaffolds_gear2"));
  advance(1.5);
  EXPECT_TRUE(has("inv_gear"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(R::kScaffoldsGate));
}

// The kitchen baster sucks up the oil: it ends with the oil in the bar, the zoom closed and its
// gate gone for good.
TEST_F(Neararchive, TheKitchenBasterEndsWithTheOilTakenAndTheZoomGone) {
  start(Upto("use_kitchenbaster"));
  dismiss_text();
  if (!has("inv_kitchenbaster")) ui().inventory().InventoryItemAdd("inv_kitchenbaster");
  advance(1);
  open_zoom(R::kUndercarGate, R::kUndercar);
  ASSERT_TRUE(drag("inv_kitchenbaster", "obj_undercar_use_kitchenbaster"));
  advance(0.1);
  EXPECT_FALSE(exists("anm_undercar_oil"));
  EXPECT_EQ(alpha("anm_undercar_kitchenbaster"), 1);
  advance(1.6 + 1.5);
  EXPECT_TRUE(done("use_kitchenbaster"));
  EXPECT_TRUE(done("get_oil"));
  EXPECT_TRUE(has("inv_oil"));
  EXPECT_FALSE(has("inv_kitchenbaster"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(R::kUndercarGate));
  EXPECT_FALSE(locked());
}

// --- the drinking fountain -------------------------------------------------------------------------

// The spoon frees the gum and the book emblem, both taken at once; the valve starts the fountain
// (heard in its zoom from then on); the brush comes back wet; the cooking pot comes back full,
// counts the square's map task down, closes the zoom and its gate goes for good.
TEST_F(Neararchive, TheFountainsUsesEndInTheirItemsAndThePotWithWaterClosesIt) {
  start(Upto("use_spoon"));
  dismiss_text();
  for (const char* item : {"inv_spoon", "inv_valve", "inv_brush", "inv_cookingpot"})
    ui().inventory().InventoryItemAdd(item);
  advance(1);
  const int tasks = tables().map_rooms.at(R::kName).tasks_done;
  open_zoom(R::kFountainGate, R::kFountain);
  EXPECT_FALSE(playing(R::kFountainAmbience));
  ASSERT_TRUE(drag("inv_spoon", "obj_drinkingfountain_use_spoon"));
  advance(1.6 + 1);
  EXPECT_TRUE(done("use_spoon"));
  EXPECT_TRUE(has("inv_gum"));
  EXPECT_TRUE(has("inv_bookemblem"));
  EXPECT_FALSE(exists("spr_neararchive_drinkingfountain_gum"));

  ASSERT_TRUE(drag("inv_brush", "obj_drinkingfountain_use_brush"));
  advance(1);
  EXPECT_TRUE(h->log_has("bbt_wrongapply")) << "the brush waits for the valve";
  EXPECT_TRUE(has("inv_brush"));
  ASSERT_TRUE(drag("inv_valve", "obj_drinkingfountain_use_valve"));
  advance(1.3);
  EXPECT_TRUE(done("use_valve"));
  EXPECT_TRUE(playing(R::kFountainAmbience));
  EXPECT_EQ(alpha("anm_neararchive_drinkingfountain"), 1);
  ASSERT_TRUE(drag("inv_brush", "obj_drinkingfountain_use_brush"));
  advance(1.3 + 1);
  EXPECT_TRUE(done("get_wetbrush"));
  EXPECT_TRUE(has("inv_wetbrush"));
  EXPECT_TRUE(takes_input("obj_drinkingfountain_use_cookingpot"));
  ASSERT_TRUE(drag("inv_cookingpot", "obj_drinkingfountain_use_cookingpot"));
  advance(1.6 + 1.5);
  EXPECT_TRUE(done("get_potwithwater"));
  EXPECT_TRUE(has("inv_potwithwater"));
  EXPECT_EQ(tables().map_rooms.at(R::kName).tasks_done, tasks + 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(R::kFountainGate));
  advance(2.5);
  EXPECT_FALSE(playing(R::kFountainAmbience)) << "left with the zoom";
}

// --- the cracker and the lady's run ---------------------------------------------------------------

constexpr const char* kCrackerPlace = "obj_neararchive_use_improvisedcracker";
constexpr const char* kMatchesPlace = "obj_neararchive_use_matches1";
constexpr double kPetards1 = 1.5 + 0.1;
constexpr double kPetards2 = 2.0 + 0.1;
constexpr double kLadyRun = 3.0 + 0.1;
const std::vector<const char*> kBlockadeGates = {R::kFountainGate, R::kMemorialGate};

std::string SixthRowBlocker(game::Game& tables) {
  for (const auto& row : tables.progress_blockeduse)
    if (row.event == "use_codewheel") return row.prerequisite;
  return "";
}

// What the reception's lollipop leaves in the square: the cracker's place takes input.
void CrackerPlaceReady(Neararchive& t) { t.E().scene().set_prop(kCrackerPlace, "input", true); }

// The cracker, then the matches: the bang draws the lady out; the lock holds from the matches to
// the end of her run; the matches stay for the stove; three zooms only warn while she is outside
// and the space under the car is out of sight; the reception opens on the map and the archive
// door's wheels wait for the hiding in the wardrobe.
TEST_F(Neararchive, TheCrackerAndTheMatchesDrawTheLadyOutAndBlockTheZooms) {
  start(Upto("use_improvisedcracker"));
  dismiss_text();
  CrackerPlaceReady(*this);
  if (!has("inv_improvisedcracker")) ui().inventory().InventoryItemAdd("inv_improvisedcracker");
  advance(1);
  EXPECT_EQ(SixthRowBlocker(tables()), "opn_neararchivecracker");
  ASSERT_TRUE(drag("inv_improvisedcracker", kCrackerPlace));
  advance(kPetards1);
  EXPECT_TRUE(done("use_improvisedcracker"));
  EXPECT_FALSE(has("inv_improvisedcracker"));
  EXPECT_FALSE(exists("anm_neararchive_petards_1"));
  EXPECT_TRUE(takes_input(kMatchesPlace));
  EXPECT_EQ(alpha("anm_neararchive_petards_2"), 1);

  ASSERT_TRUE(drag("inv_matches", kMatchesPlace));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(has("inv_matches")) << "kept for the stove";
  advance(kPetards2);
  EXPECT_TRUE(done("use_matches1"));
  EXPECT_TRUE(done("opn_neararchivecracker")) << "marked as the run starts";
  EXPECT_TRUE(locked()) << "held over the run";
  EXPECT_EQ(alpha("anm_neararchive_headlights"), 1);
  advance(kLadyRun);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_neararchive_road_clear"));
  EXPECT_EQ(frame("anm_neararchive_petards_2"), 500);
  EXPECT_EQ(alpha("anm_neararchive_margaret_2"), 1);
  EXPECT_FALSE(exists("anm_neararchive_undercar_fireworks"));
  EXPECT_FALSE(takes_input(R::kUndercarGate));
  EXPECT_TRUE(takes_input("obj_neararchive_unactive_bbt"));
  EXPECT_EQ(tables().map_rooms.at("rm_reception").open, 1);
  EXPECT_EQ(SixthRowBlocker(tables()), "clk_hidinginwardrobe");
  dismiss_text();
  for (const char* gate : kBlockadeGates) {
    SCOPED_TRACE(gate);
    ASSERT_TRUE(click(gate));
    advance(kZoom);
    EXPECT_EQ(zoom(), "");
    EXPECT_TRUE(h->log_has("bbt_reception_act_quickly"));
    dismiss_text();
  }
  EXPECT_TRUE(exists("spr_reception_sleeping_before")) << "until the reception is entered";
  ASSERT_TRUE(click(R::kReceptionGate));
  advance(1.2);
  EXPECT_EQ(room_on_screen(), "rm_reception");
  EXPECT_FALSE(exists("spr_reception_sleeping_before"));
}

// The matches before the cracker lies on the petards, or off their place, are a wrong use.
TEST_F(Neararchive, TheMatchesBeforeTheCrackerAreAWrongUse) {
  start(Upto("use_improvisedcracker"));
  dismiss_text();
  ASSERT_TRUE(has("inv_matches"));
  const long before = events_done();
  for (const char* target : {kMatchesPlace, kCrackerPlace}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(drag("inv_matches", target));
    advance(1);
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_TRUE(has("inv_matches"));
    EXPECT_FALSE(locked());
  }
  EXPECT_EQ(events_done(), before);
}

// A load taken between the matches and the end of the lady's run locks the entry and plays the
// run to its end; later loads keep the blockade and the sixth row's blocker; once the hero has
// hidden in the wardrobe the square's entry binds the gates again.
TEST_F(Neararchive, ALoadDuringTheLadysRunPlaysItAndLaterLoadsKeepTheBlockade) {
  start(Upto("opn_neararchivecracker"));
  EXPECT_TRUE(locked());
  advance(kLadyRun);
  EXPECT_TRUE(done("opn_neararchivecracker"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_neararchive_road_clear"));
  EXPECT_EQ(alpha("anm_neararchive_margaret_2"), 1);

  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "after the hiding" : "before the hiding");
    h = std::make_unique<harness::Harness>();
    start(Upto("use_sleepingpills", {{"clk_hidinginwardrobe", hidden ? kDone : kUndone}}));
    dismiss_text();
    EXPECT_EQ(SixthRowBlocker(tables()), "clk_hidinginwardrobe");
    if (!hidden) {
      EXPECT_FALSE(takes_input(R::kUndercarGate));
    }
    ASSERT_TRUE(click(R::kMemorialGate));
    advance(kZoom);
    EXPECT_EQ(zoom(), hidden ? R::kMemorial : "");
  }
}

// --- the gates ------------------------------------------------------------------------------------

// A zoom's gate goes for good only once every event inside it is done, its uses included: with
// one of them left (the scaffolds' solvent among them) the gate stays and leads in.
TEST_F(Neararchive, AZoomsGateClosesOnlyOnceEveryEventInsideItIsDone) {
  struct Case {
    const char* gate;
    std::vector<const char*> events;
    const char* last;  // left undone in the first look
  };
  const std::vector<Case> cases{
      {R::kForkliftGate, {"get_cutters", "use_lollipop", "use_forkliftkeys", "use_lvl2kaleidoscope"}, "use_forkliftkeys"},
      {R::kScaffoldsGate,
       {"get_torncable", "get_hands", "get_paper", "get_marker", "get_gear2", "use_wolfamulet1", "use_wolfamulet2",
        "use_solvent"},
       "use_solvent"},
      {R::kMemorialGate,
       {"clk_onpaper", "get_longrope", "get_wicks", "get_timescale", "get_photowithnumber", "use_cutters1",
        "use_wetbrush", "use_marker", "use_paperpiece", "use_medal"},
       "use_medal"},
      {R::kUndercarGate,
       {"get_glue", "get_forkliftkeys", "get_wolfamulet1", "get_oil", "use_longrope", "use_kitchenbaster"},
       "get_wolfamulet1"},
      {R::kFountainGate,
       {"get_matches", "get_gum", "get_bookemblem", "get_wetbrush", "get_potwithwater", "use_spoon", "use_valve",
        "use_brush", "use_cookingpot"},
       "get_matches"},
  };
  for (const Case& c : cases) {
    for (const bool all : {false, true}) {
      SCOPED_TRACE(std::string(c.gate) + (all ? ": all done" : std::string(": all but ") + c.last));
      h = std::make_unique<harness::Harness>();
      Events events = Upto("get_lollipop");
      for (const char* e : c.events) events[e] = kDone;
      if (!all) events[c.last] = kUndone;
      start(events);
      EXPECT_EQ(exists(c.gate), !all);
    }
  }
}

// --- chapter loads --------------------------------------------------------------------------------

// A chapter load from a save taken after each step of the first visit gives the square, its
// zooms and the bar as live play left them.
TEST_F(Neararchive, AChapterLoadAfterEachStepOfTheFirstVisitEqualsLivePlay) {
  std::vector<Snapshot> saves;
  auto save = [&](const std::string& after) { snapshot(saves, after); };
  start(Upto("opn_neararchive"));
  dismiss_text();
  save("opn_neararchive");
  open_zoom(R::kMemorialGate, R::kMemorial);
  ASSERT_TRUE(click("spr_memorial_clk_onpaper"));
  advance(kVideo);
  dismiss_text();
  save("clk_onpaper");
  open_zoom(R::kMemorialGate, R::kMemorial);
  ASSERT_TRUE(click("spr_memorial_longrope"));
  advance(1);
  save("get_longrope");
  open_zoom(R::kUndercarGate, R::kUndercar);
  ASSERT_TRUE(drag("inv_longrope", "obj_undercar_use_longrope"));
  advance(kBranch);
  save("use_longrope");
  open_zoom(R::kForkliftGate, R::kForklift);
  ASSERT_TRUE(click("spr_forklift_cutters"));
  advance(1);
  save("get_cutters");
  open_zoom(R::kMemorialGate, R::kMemorial);
  ASSERT_TRUE(drag("inv_cutters", "obj_memorial_use_cutters1"));
  advance(kCandles);
  save("use_cutters1");

  expect_loads_equal_live(saves, 1);
}

}  // namespace
}  // namespace neararchive_test
}  // namespace neararchivetest

namespace neararchivetest {
namespace neararchive_test {
namespace {

using R = RmNeararchive;
constexpr const char* kMedium = "obj_neararchive_dialog_medium1";
constexpr const char* kHead = "anm_neararchive_dialog_medium1_head";
constexpr const char* kLipsync1 = "vid_neararchive_dialog_medium1_lipsync1";
constexpr const char* kLipsync2 = "vid_neararchive_dialog_medium1_lipsync2";
constexpr const char* kHouseFocus = "grm_neararchive_nearhouse_focus";
// The half second before the medium shows, and her fade in, with a frame to spare.
constexpr double kMediumIn = 0.5 + 0.5 + 0.1;
constexpr double kPhrases[] = {8, 2, 10.3};
constexpr double kMediumOut = 0.6 + 0.1;

bool Blinking(Neararchive& f, const std::string& highlight) {
  auto* port = f.E().modules().get<game::Port>(game::module_name::kPort);
  return port && port->IsBlinking(highlight);
}

// --- the medium's dialog --------------------------------------------------------------------------

// The first entry after the archive's alarm: locked at once, the medium comes in with the bells,
// and the dialog moves on by its timers, by Continue, or ends by Skip in any phrase; every way
// ends in the same look (the dialog gone, the house gate with its highlight, the closing text).
TEST_F(Neararchive, TheMediumsDialogEndsAlikeByItsTimersByContinueOrBySkip) {
  struct Case {
    const char* name;
    int skip_at;        // the phrase Skip is pressed in; 0: none
    bool by_continue;   // the phrases move on by Continue, else by their timers
  };
  const Case cases[] = {{"timers", 0, false}, {"continue", 0, true}, {"skip in phrase 1", 1, false},
                        {"skip in phrase 2", 2, false}, {"skip in phrase 3", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start(Upto("opn_neararchivedlg"));
    EXPECT_TRUE(locked()) << "from the entry on";
    EXPECT_EQ(alpha("anm_neararchive_olivia"), 1);
    EXPECT_FALSE(takes_input(R::kHouseGate));
    advance(kMediumIn);
    EXPECT_TRUE(done("opn_neararchivedlg")) << "marked as the medium comes in";
    EXPECT_TRUE(sound_plays(R::kBells));
    EXPECT_EQ(E().scene().parent_of(kMedium), R::kName);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(prop("int_originhub", "input").get<bool>()) << "the interface waits for the dialog";
    EXPECT_EQ(current_dialog(), kMedium);
    ASSERT_NE(room().medium1(), nullptr);
    advance(0.5);  // the buttons slide in
    for (int phrase = 1; phrase <= 3; ++phrase) {
      SCOPED_TRACE(phrase);
      ASSERT_EQ(room().medium1()->phrase(), static_cast<std::size_t>(phrase));
      EXPECT_TRUE(h->log_has("bbt_dlg_medium1_phrase_" + std::to_string(phrase)));
      const std::string lipsync = phrase == 1 ? kLipsync1 : phrase == 3 ? kLipsync2 : "";
      EXPECT_EQ(room().medium1()->lipsync(), lipsync);
      EXPECT_EQ(alpha(kHead), lipsync.empty() ? 1 : 0);
      if (phrase == 3) {
        EXPECT_EQ(E().scene().parent_of(kLipsync2), "obj_neararchive_dialog_medium1_head");
        EXPECT_FALSE(exists(kLipsync1)) << "phrase 2 took it away";
      }
      if (phrase == c.skip_at) {
        ASSERT_TRUE(click(game::DialogButtons::kDialogSkip));
        advance(0.1);
        EXPECT_TRUE(locked()) << "held over the fade";
        if (!lipsync.empty()) {
          EXPECT_FALSE(exists(lipsync));
        }
        break;
      }
      if (c.by_continue) {
        ASSERT_TRUE(click(game::DialogButtons::kDialogContinueArea));
        advance(0.1);
      } else {
        advance(kPhrases[phrase - 1] - (phrase == 1 ? 0.5 : 0) + 0.05);
      }
    }
    advance(kMediumOut);
    EXPECT_FALSE(exists(kMedium));
    EXPECT_FALSE(locked());
    EXPECT_TRUE(prop("int_originhub", "input").get<bool>());
    EXPECT_EQ(current_dialog(), "");
    EXPECT_TRUE(takes_input(R::kHouseGate));
    EXPECT_EQ(alpha(R::kHouseGate), 1);
    EXPECT_TRUE(Blinking(*this, kHouseFocus));
    EXPECT_TRUE(h->log_has("bbt_neararchive_after_dialog"));
    EXPECT_EQ(hint_event(), "clk_neararchivegotohouse");

    // The dialog runs once: a later entry leaves the square as it is.
    dismiss_text();
    enter("rm_reception");
    enter(R::kName);
    EXPECT_FALSE(locked());
    EXPECT_EQ(log_count("bbt_dlg_medium1_phrase_1"), 1);
    EXPECT_TRUE(takes_input(R::kHouseGate));
  }
}

// The bar and the square take no input while the medium talks, and Skip outside the phrases
// does nothing.
TEST_F(Neararchive, TheMediumsDialogRefusesDropsAndALateSkip) {
  start(Upto("opn_neararchivedlg"));
  E().modules().call(R::kName, "skip_dlg_medium1");
  advance(kMediumIn + 0.5);
  ASSERT_EQ(room().medium1()->phrase(), 1u) << "the early skip changed nothing";
  ASSERT_TRUE(has("inv_matches"));
  EXPECT_FALSE(takes_input("inv_matches")) << "the bar takes no input while she talks";
  // The medium's backdrop covers the square: its gates wait too.
  const auto fountain = E().scene().field_position(R::kFountainGate);
  EXPECT_EQ(E().scene().hit(fountain), E().scene().find("spr_neararchive_dialog_medium1_back"));
  ASSERT_TRUE(click(game::DialogButtons::kDialogSkip));
  advance(kMediumOut);
  const long texts = log_count("bbt_neararchive_after_dialog");
  E().modules().call(R::kName, "skip_dlg_medium1");
  advance(1);
  EXPECT_EQ(log_count("bbt_neararchive_after_dialog"), texts);
  EXPECT_FALSE(locked());
}

// A chapter load after the medium's dialog, and after the first way to the house, gives the
// square as live play left it: the dialog gone, the house gate with its highlight.
TEST_F(Neararchive, AChapterLoadAfterTheDialogAndAfterTheWayToTheHouseEqualsLivePlay) {
  std::vector<Snapshot> saves;
  auto save = [&](const std::string& after) { snapshot(saves, after); };
  start(Upto("opn_neararchivedlg"));
  advance(kMediumIn + 0.5);
  ASSERT_TRUE(click(game::DialogButtons::kDialogSkip));
  advance(kMediumOut);
  dismiss_text();
  save("opn_neararchivedlg");
  ASSERT_TRUE(click(R::kHouseGate));
  advance(kVideo + 1.2);
  ASSERT_EQ(room_on_screen(), R::kHouse);
  advance(game::RmNearhouse::kMediumLine);  // the yard's first entry holds the input for its line
  enter(R::kName);
  save("clk_neararchivegotohouse");

  expect_loads_equal_live(saves, 1.2, [this] { EXPECT_TRUE(Blinking(*this, kHouseFocus)); });
}

// A square whose dialog layout is missing still lets go of the entry's lock and opens the way on.
TEST_F(Neararchive, WithoutTheDialogsLayoutTheEntryUnlocksAndTheHouseGateShows) {
  start(Upto("opn_neararchivedlg"), "rm_reception");
  E().scene().remove(kMedium);
  h->expect_missing_objects(1);  // the dialog's show names the medium
  common().GotoRoom(R::kName);
  advance(1 + kMediumIn);
  EXPECT_TRUE(done("opn_neararchivedlg"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(current_dialog(), "");
  EXPECT_TRUE(takes_input(R::kHouseGate));
  EXPECT_EQ(hint_event(), "clk_neararchivegotohouse");
}

// --- the way to the house -------------------------------------------------------------------------

// The first release on the house gate plays the video and enters the yard with the square tinted
// dark; a later one enters at once, with no video, and only after a press on the gate itself.
TEST_F(Neararchive, TheHouseGatePlaysTheVideoOnceThenLeadsStraightToTheYard) {
  start(Upto("clk_neararchivegotohouse"));
  advance(1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input(R::kHouseGate)) << "shown again by the load";
  EXPECT_TRUE(Blinking(*this, kHouseFocus));
  ASSERT_TRUE(click(R::kHouseGate));
  advance(0.1);
  EXPECT_TRUE(done("clk_neararchivegotohouse"));
  EXPECT_TRUE(video());
  EXPECT_TRUE(sound_plays(R::kLetsGoMusic));
  advance(3);
  EXPECT_FALSE(playing(R::kAmbience)) << "faded out under the video";
  advance(kVideo - 3);
  EXPECT_EQ(prop(R::kName, "r"), 0);
  advance(1.2);
  EXPECT_EQ(room_on_screen(), R::kHouse);
  advance(game::RmNearhouse::kMediumLine);  // the yard's first entry holds the input for its line

  enter(R::kName);
  EXPECT_EQ(prop(R::kName, "r"), 1);
  const long videos = log_count("video dialog: vid_fullscreen_video");
  // A release on the gate after a press elsewhere goes nowhere.
  E().dev().synthetic_press({300, 384});
  E().dev().synthetic_release(E().scene().field_position(R::kHouseGate));
  advance(1.2);
  EXPECT_EQ(room_on_screen(), R::kName);
  ASSERT_TRUE(click(R::kHouseGate));
  advance(0.1);
  EXPECT_FALSE(video());
  advance(1.2);
  EXPECT_EQ(room_on_screen(), R::kHouse);
  EXPECT_EQ(log_count("video dialog: vid_fullscreen_video"), videos);
}

// --- the module's places in other rooms -----------------------------------------------------------

// The solvent on the racks' oil place: the racks' own reaction (the book, and the clock hands once
// they are in), then the solvent back in the bar and nothing marked.
TEST_F(Neararchive, TheSolventOnTheRacksOilPlaceIsRefusedWithTheRacksOwnReaction) {
  for (const bool hands : {false, true}) {
    SCOPED_TRACE(hands ? "the hands are in" : "no hands yet");
    h = std::make_unique<harness::Harness>();
    start(Upto("use_solvent", {{"use_hands", hands ? kDone : kUndone}}), "rm_archive");
    if (!has("inv_solvent")) ui().inventory().InventoryItemAdd("inv_solvent");
    advance(1);
    open_zoom("gzz_archive_racks", "zz_racks");
    ASSERT_TRUE(drag("inv_solvent", "obj_racks_use_oil"));
    advance(0.1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(h->log_has("bbt_racks_use_solvent_wrong"));
    EXPECT_TRUE(E().anim().busy("anm_racks_book"));
    EXPECT_EQ(E().anim().busy("anm_racks_clockhands"), hands);
    advance(3);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(has("inv_solvent"));
    EXPECT_FALSE(done("use_solvent"));
    EXPECT_FALSE(done("use_oil"));
    EXPECT_TRUE(exists("obj_racks_use_oil"));
    EXPECT_FALSE(h->log_has("bbt_wrongapply"));
  }
}

// The matches on the kitchen's stove: the gate opens the stove's zoom, the place takes the second
// use, whose steps run at the kitchen.
TEST_F(Neararchive, TheMatchesOnTheKitchensStoveOpenItsZoomAndTakeTheSecondUse) {
  start(Upto("use_matches2"), "rm_kitchen");
  ASSERT_EQ(room_on_screen(), "rm_kitchen");
  ASSERT_TRUE(has("inv_matches"));
  std::vector<std::string> steps;
  for (const char* step : {"use_matches2_inv", "use_matches2_beg", "use_matches2_end"})
    common().AddSubscriber(step, [&steps, step] { steps.push_back(step); }, "rm_kitchen");

  ui().inventory().InventoryShowObject("inv_matches");  // the bar holds more than it shows by now
  advance(0.5);
  ASSERT_TRUE(drag("inv_matches", "gzz_kitchen_stove"));
  advance(kZoom);
  ASSERT_EQ(zoom(), "zz_stove");
  EXPECT_FALSE(done("use_matches2"));
  ASSERT_TRUE(drag("inv_matches", "obj_stove_use_matches2"));
  advance(1.2);
  EXPECT_TRUE(done("use_matches2"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(steps, (std::vector<std::string>{"use_matches2_inv", "use_matches2_beg", "use_matches2_end"}));
  EXPECT_FALSE(h->log_has("bbt_wrongapply"));
}

// --- the leaves -----------------------------------------------------------------------------------

// The leaves of the square, and of the fountain's zoom from its first opening, fall after a whole
// number of seconds from 4 to 8, again and again, each on one timer started once per chapter load.
TEST_F(Neararchive, TheLeavesFallAfterFourToEightSecondsAgainAndAgain) {
  for (const char* place : {"neararchive", "drinkingfountain"}) {
    SCOPED_TRACE(place);
    h = std::make_unique<harness::Harness>();
    start(Upto("get_matches"));
    dismiss_text();
    const std::string leaves = std::string("anm_") + place + "_p_leaves_";
    if (std::string(place) == "drinkingfountain") {
      EXPECT_FALSE(E().anim().busy(leaves + "1"));
      open_zoom(R::kFountainGate, R::kFountain);
    }
    std::vector<double> delays;
    double waited = 0;
    bool was_playing = false;
    for (int i = 0; i < 60 * 60 && delays.size() < 6; ++i) {
      advance(1.0 / 60);
      waited += 1.0 / 60;
      const bool now = E().anim().busy(leaves + "1");
      if (now && !was_playing) {
        delays.push_back(waited);
        EXPECT_TRUE(E().anim().busy(leaves + "2")) << "both fall together";
      }
      if (now) waited = 0;
      was_playing = now;
    }
    ASSERT_GE(delays.size(), 5u);
    delays.erase(delays.begin());  // the first counts from the entry, not from its timer's start
    for (double d : delays) {
      EXPECT_GE(d, 4 - 0.05);
      EXPECT_LE(d, 8 + 0.1);
      EXPECT_NEAR(d, std::round(d), 0.05) << "a whole number of seconds";
    }
  }
}

}  // namespace
}  // namespace neararchive_test
}  // namespace neararchivetest
