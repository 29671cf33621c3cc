// Chapter 3's composite items in their close-ups: the tie's two parts in either order with the
// uniting after the second, its star light, its result by a click or by closing; the old
// lantern's drops refused before it opens, the broken lens out before the new one, the doll taken
// before kerosene or the lighter, the door closing with the last of its three parts in every
// order, the lighter kept; the flare gun, the pump's chained insertions in either order, the snow
// globe's two results, the vial; and a chapter load taken mid-item drawing the close-up as live
// play left it.
#include <algorithm>
#include <map>

#include "level3/inventory3_fixture.hpp"

namespace inventory3_test {
namespace {

using game::Inventory3;

constexpr const char* kUntie = "obj_complex_tie_clk_untie";
constexpr const char* kBranchPlace = "obj_complex_tie_use_bentbranch";
constexpr const char* kTieResult = "obj_complex_tie_tiewithhook";
constexpr const char* kOpen = "obj_complex_oldlantern_clk_openlantern";
constexpr const char* kLensPlace = "obj_complex_oldlantern_use_lens";
constexpr const char* kKerosenePlace = "obj_complex_oldlantern_use_kerosene";
// The doll is taken by a click here. The same object is moved to another z once the door has
// closed.
constexpr const char* kDollArea = "obj_complex_oldlantern_inside";
// This area takes input only after the lens, the kerosene and the lighter are all in.
constexpr const char* kTake = "obj_complex_oldlantern_lantern_get";


// The helpers split the tie's play into its two steps, so that a test can run them in either order
// and then check the same end state with finished().
struct Tie : Composites {
  void prepare(bool branch = true) {
    boot();
    take("get_tie");
    if (branch) take("get_bentbranch");
    // The star is lit by hand, since without the branch no pick-up here would light it. A later 0
    // can then come only from the step under test.
    scene().set_prop("inv_tie_star_light", "alpha", 1);
    open_window("tie");
  }
  void untie() { click(kUntie); }
  void branch() { drop("inv_bentbranch", kBranchPlace); }
  // This is the state both orders must reach: the branch sprite is gone, its item is spent, and
  // the united tie stands on its last frame and can be clicked.
  void finished() {
    EXPECT_TRUE(done("clk_untie"));
    EXPECT_TRUE(done("use_bentbranch"));
    EXPECT_FALSE(locked());
    EXPECT_FALSE(exists("spr_complex_tie_bentbranch"));
    EXPECT_TRUE(flag(kTieResult, "input"));
    EXPECT_EQ(func("anm_complex_tie_tiewithhook"), "func_unite");
    EXPECT_EQ(num("anm_complex_tie_tiewithhook", "frame"), 400);
    EXPECT_TRUE(flag("gfx_complex_tie_tiewithhook", "visible"));
    EXPECT_TRUE(flag("gfx_complex_tie_tiewithhook", "active"));
    EXPECT_EQ(count("inv_bentbranch"), 0);
  }
};

TEST_F(Tie, EitherOrderUnitesTheTie) {
  for (const bool untie_first : {true, false}) {
    SCOPED_TRACE(untie_first ? "untied first" : "branch first");
    // Each pass boots its own chapter and ends with TearDown, so nothing of the first order
    // reaches the second.
    prepare();
    if (untie_first) {
      untie();
      EXPECT_EQ(func("anm_complex_tie_tiewithhook"), "func_tie_clk");
      // Untying without the branch changes the animation's function but leaves it at frame 0, and
      // the click place is deleted so that it cannot be used twice.
      EXPECT_EQ(num("anm_complex_tie_tiewithhook", "frame"), 0);
      EXPECT_FALSE(exists(kUntie));
    } else {
      branch();
      EXPECT_EQ(num("spr_complex_tie_bentbranch", "alpha"), 1);
      EXPECT_FALSE(exists(kBranchPlace));
      // One part alone must not make the result clickable, or the tie could be taken without being
      // united.
      EXPECT_FALSE(flag(kTieResult, "input"));
    }
    // Sounds of the first step are cut here, so the uniting sound can only come from the second.
    E().sound().stop_all();
    if (untie_first) branch();
    else untie();
    EXPECT_TRUE(playing("aud_inv_bentbranch_make")) << "the second part unites them";
    finished();

    ASSERT_TRUE(h->click(kTieResult));
    h->advance(1.5);
    EXPECT_TRUE(done("get_tiewithhook"));
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(count("inv_tiewithhook"), 1);
    EXPECT_EQ(count("inv_tie"), 0);
    EXPECT_FALSE(exists("gfx_complex_tie_tiewithhook"));
    TearDown();
  }
}

TEST_F(Tie, ClosingGrantsOnlyTheFinishedTie) {
  prepare();
  // The tie is first closed with only one of its two steps done. It must stay in the inventory as
  // it was, and the window must open again for the other step.
  untie();
  close();
  EXPECT_FALSE(done("get_tiewithhook")) << "a part is missing";
  EXPECT_EQ(count("inv_tie"), 1);
  open_window("tie");
  branch();
  // The pick-ups use the same take sound, so everything is stopped before the closing that is
  // meant to play it.
  E().sound().stop_all();
  close();
  EXPECT_TRUE(done("get_tiewithhook"));
  EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
  EXPECT_EQ(count("inv_tiewithhook"), 1);
  EXPECT_EQ(count("inv_tie"), 0);
}

TEST_F(Tie, UntyingPutsTheStarOutOnlyWithoutTheBranch) {
  for (const bool branch : {false, true}) {
    prepare(branch);
    untie();
    // With the star lit beforehand, untying turns it from 1 to 0 when there is no branch, and
    // leaves it at 1 when the branch is still there to be put in.
    EXPECT_EQ(star("tie"), branch ? 1 : 0) << (branch ? "the branch waits in hand" : "nothing to put in");
    TearDown();
  }
}

struct Lantern : Composites {
  // All three parts are in hand before the window opens, and the lantern is still shut, so each
  // test decides when to open it.
  void prepare() {
    boot();
    take("get_oldlantern");
    for (const char* e : {"get_lens", "get_kerosene", "get_lvl3lighter"}) take(e);
    open_window("oldlantern");
  }
  void open() { click(kOpen); }
  // One of the three parts: "lens", "kerosene" or "lighter".
  void put(const std::string& part) {
    if (part == "lens") drop("inv_lens", kLensPlace);
    else if (part == "kerosene") drop("inv_kerosene", kKerosenePlace);
    else lighter();
  }
};

TEST_F(Lantern, PartsBeforeTheLanternIsOpenAreWrongUses) {
  prepare();
  drop("inv_lens", kLensPlace);
  EXPECT_EQ(bbt(), "bbt_wrongapply");
  drop("inv_kerosene", kKerosenePlace);
  // The lighter has no drop place in the close-up. It comes through RunPart, which reports the
  // refusal by returning false.
  EXPECT_FALSE(inv().RunPart(Inventory3::kLighterStep));
  h->advance(3);
  // The doll and the broken lens are in the list because an accepted part would take them out
  // first. A refusal must not set off that first step either.
  for (const char* e : {"clk_brokenlens", "use_lens", "use_kerosene", "use_lvl3lighter2", "get_strawdol2"})
    EXPECT_FALSE(done(e)) << e;
  EXPECT_EQ(count("inv_lens"), 1);
  EXPECT_EQ(count("inv_kerosene"), 1);
  // The place has to outlive a refused drop, or the lens could not be put in after the lantern is
  // opened.
  EXPECT_TRUE(exists(kLensPlace));
  EXPECT_FALSE(locked());
}

TEST_F(Lantern, TheLensTakesTheBrokenLensOutFirstUnderOneLock) {
  prepare();
  open();
  E().sound().stop_all();
  // The drag is made directly and time is moved by hand, because the checks look at the middle of
  // the chain and not only at its end.
  ASSERT_TRUE(h->drag("inv_lens", kLensPlace));
  h->advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(playing("aud_clk_brokenlens"));
  EXPECT_EQ(func("anm_complex_oldlantern_door"), "func_old_linza");
  // At 1.3 seconds after the drop the broken lens is out and marked, and the new one is already
  // going in.
  h->advance(1.2);
  EXPECT_TRUE(done("clk_brokenlens"));
  EXPECT_TRUE(locked()) << "the lens goes in under the same lock";
  EXPECT_TRUE(playing("aud_use_lens"));
  h->advance(5);
  EXPECT_TRUE(done("use_lens"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(kLensPlace)) << "the place deleted by the drop does not come back";
  EXPECT_FALSE(exists("spr_complex_oldlantern_lens"));
  EXPECT_EQ(func("anm_complex_oldlantern_door"), "func_new_linza");
  EXPECT_EQ(num("anm_complex_oldlantern_door", "frame"), 400);
  EXPECT_EQ(count("inv_lens"), 0);
}

// Here the doll is left in place on purpose. The first of kerosene or lighter must give it to the
// player before going in, and the window must stay open throughout.
TEST_F(Lantern, KeroseneOrTheLighterTakesTheDollFirst) {
  for (const std::string part : {"kerosene", "lighter"}) {
    SCOPED_TRACE(part);
    prepare();
    open();
    EXPECT_TRUE(flag("gfx_complex_oldlantern_strawdol2", "visible"));
    E().sound().stop_all();
    if (part == "kerosene") ASSERT_TRUE(h->drag("inv_kerosene", kKerosenePlace));
    else ASSERT_TRUE(inv().RunPart(Inventory3::kLighterStep));
    h->advance(0.1);
    // The doll is already marked and in the inventory 0.1 after the use, while the part itself is
    // marked only later.
    EXPECT_TRUE(done("get_strawdol2"));
    EXPECT_EQ(count("inv_strawdol2"), 1);
    EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
    EXPECT_FALSE(exists("gfx_complex_oldlantern_strawdol2"));
    h->advance(5);
    EXPECT_TRUE(done(part == "kerosene" ? "use_kerosene" : "use_lvl3lighter2"));
    EXPECT_EQ(shown(), "inv_complex_oldlantern");
    EXPECT_EQ(count("inv_lvl3lighter"), 1) << "the lighter has more uses";
    // The kerosene is spent only in its own pass. In the lighter's pass it stays in hand, with a
    // count of 1.
    EXPECT_EQ(count("inv_kerosene"), part == "kerosene" ? 0 : 1);
    if (part == "lighter") {
      EXPECT_EQ(num("anm_complex_oldlantern_lighter", "frame"), 400) << "the lighter waits for the kerosene";
      EXPECT_EQ(num("anm_complex_oldlantern_lighter", "alpha"), 1);
    }
    TearDown();
  }
}

// The wick lights with the second of kerosene and lighter, the door closes with the last of the
// three, and every order leaves the same closed lantern.
TEST_F(Lantern, EveryOrderClosesTheDoorWithTheLast) {
  // The list must start sorted. std::next_permutation returns false after the last order in sorted
  // sequence, so only a start from the first one visits all six.
  std::vector<std::string> order = {"kerosene", "lens", "lighter"};
  // The look of the first order is kept here, and each order, the first included, is compared with
  // it.
  engine::Json first;
  do {
    SCOPED_TRACE(order[0] + ", " + order[1] + ", " + order[2]);
    prepare();
    open();
    // The doll is taken by its own click before any part, so that no order has it taken as a side
    // effect of kerosene or lighter.
    click(kDollArea, 1);
    EXPECT_EQ(shown(), "inv_complex_oldlantern") << "the doll keeps the window open";
    put(order[0]);
    put(order[1]);
    EXPECT_FALSE(flag(kTake, "input"));
    EXPECT_NE(func("anm_complex_oldlantern_door"), "func_door_close");
    // If the lens comes last, kerosene and lighter are both in already, so the wick is lit and the
    // lighter's animation is gone. In the other orders one of the two is still to come and the
    // animation exists.
    const bool lit = order[2] == "lens";
    EXPECT_EQ(exists("anm_complex_oldlantern_lighter"), !lit);
    // The door's sound is checked after the third part, so whatever the first two started is
    // stopped here.
    E().sound().stop_all();
    put(order[2]);
    EXPECT_TRUE(playing("aud_inv_close_light"));
    EXPECT_FALSE(locked());
    EXPECT_EQ(func("anm_complex_oldlantern_door"), "func_door_close");
    EXPECT_EQ(num("anm_complex_oldlantern_door", "frame"), 400);
    EXPECT_EQ(num("obj_complex_oldlantern_inside", "z"), 3);
    EXPECT_TRUE(flag(kTake, "input"));
    EXPECT_TRUE(flag("gfx_complex_oldlantern_lantern", "visible"));
    EXPECT_FALSE(exists("anm_complex_oldlantern_lighter"));
    EXPECT_EQ(func("anm_complex_oldlantern_wick"), "func_lighter_use");
    EXPECT_EQ(num("anm_complex_oldlantern_wick", "frame"), 400);
    EXPECT_EQ(count("inv_lvl3lighter"), 1);
    // The snapshot is taken before the lantern is clicked, since taking it closes the window and
    // removes the old lantern.
    const engine::Json look = complextest::CloseupLook(scene(), "inv_complex_oldlantern");
    if (first.is_null()) first = look;
    EXPECT_EQ(look, first);

    // Music is started for the test, and the next line makes sure it is really current. Without
    // that, the empty name after the click would prove nothing.
    common().runtime().ctx->cmn.sound().PlayAudio("mus", "assets/levels/level3/audio/mus_test", 1);
    ASSERT_NE(common().runtime().ctx->cmn.sound().GetCurrentMusic(), "");
    click(kTake, 1.5);
    EXPECT_EQ(common().runtime().ctx->cmn.sound().GetCurrentMusic(), "") << "taking the lantern stops all music";
    EXPECT_TRUE(done("get_lantern"));
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(count("inv_lantern"), 1);
    EXPECT_EQ(count("inv_oldlantern"), 0);
    TearDown();
  } while (std::next_permutation(order.begin(), order.end()));
}

// The lantern's star goes off when nothing that fits is left in hand.
TEST_F(Lantern, TheStarGoesOutWhenNothingFitsInHand) {
  struct Case {
    const char* what;
    std::vector<const char*> gives;
    const char* step;
    double star;
  };
  for (const Case& c : {Case{"the doll, lens in hand", {"get_lens"}, "doll", 1},
                        Case{"the doll, nothing in hand", {}, "doll", 0},
                        Case{"kerosene, lighter in hand", {"get_kerosene", "get_lvl3lighter"}, "kerosene", 1},
                        Case{"kerosene, nothing else in hand", {"get_kerosene"}, "kerosene", 0}}) {
    SCOPED_TRACE(c.what);
    boot();
    take("get_oldlantern");
    for (const char* e : c.gives) take(e);
    // The star starts lit in every case, also in the one with nothing given, so that a 0 can only
    // mean that the step put it out.
    scene().set_prop("inv_oldlantern_star_light", "alpha", 1);
    open_window("oldlantern");
    click(kOpen);
    if (std::string(c.step) == "doll") click(kDollArea, 1);
    else drop("inv_kerosene", kKerosenePlace);
    // The part just used does not count as something left. With only kerosene the star goes to 0
    // after its drop, while with the lighter also in hand it stays at 1.
    EXPECT_EQ(star("oldlantern"), c.star);
    TearDown();
  }
}

// Each case plays some steps live, records the close-up, the items and the star, loads the chapter
// again, and expects the same three. A step that changes the live scene but is not rebuilt on load
// shows up as a difference in the look.
TEST_F(Composites, AChapterLoadMidItemEqualsLivePlay) {
  struct Case {
    const char* what;
    const char* x;
    std::vector<std::string> steps;  // "get_x" a room's pick-up, "lighter" its step, "item>place" a drop, else a click
  };
  const std::string lens = std::string("inv_lens>") + kLensPlace;
  const std::string kerosene = std::string("inv_kerosene>") + kKerosenePlace;
  for (const Case& c :
       {Case{"tie, untied", "tie", {"get_tie", kUntie}},
        Case{"tie, the branch in", "tie", {"get_tie", "get_bentbranch", std::string("inv_bentbranch>") + kBranchPlace}},
        Case{"tie, finished", "tie", {"get_tie", "get_bentbranch", std::string("inv_bentbranch>") + kBranchPlace, kUntie}},
        Case{"lantern, open", "oldlantern", {"get_oldlantern", kOpen}},
        Case{"lantern, lighter then lens", "oldlantern",
             {"get_oldlantern", "get_lvl3lighter", "get_lens", kOpen, "lighter", lens}},
        Case{"lantern, kerosene then lighter", "oldlantern",
             {"get_oldlantern", "get_lvl3lighter", "get_kerosene", kOpen, kerosene, "lighter"}},
        Case{"lantern, closed", "oldlantern",
             {"get_oldlantern", "get_lvl3lighter", "get_kerosene", "get_lens", kOpen, lens, "lighter", kerosene}},
        Case{"pump, the pedal in", "brokenpump",
             {"get_brokenpump", "get_pumppedal", "inv_pumppedal>obj_complex_brokenpump_use_pumppedal"}},
        Case{"globe, the spring taken", "snowball",
             {"get_snowball", "get_lvl3pin", "inv_lvl3pin>obj_complex_snowball_use_lvl3pin", "spr_complex_snowball_spring"}},
        Case{"vial, opened", "vialwithdarkliquid",
             {"get_vialwithdarkliquid", "get_corkscrew", "inv_corkscrew>obj_complex_vialwithdarkliquid_use_corkscrew"}}}) {
    SCOPED_TRACE(c.what);
    boot();
    for (const std::string& step : c.steps) {
      // rfind with position 0 can match only at the start, so this is a test for the prefix
      // "get_".
      if (step.rfind("get_", 0) == 0) {
        take(step);
        // The window opens right after the item's own pick-up, for example at "get_tie" when x is
        // "tie". The item must therefore come first in the list, and the parts that follow are
        // picked up with the close-up already open.
        if (step == "get_" + std::string(c.x)) open_window(c.x);
      } else if (step == "lighter") {
        ASSERT_TRUE(inv().RunPart(Inventory3::kLighterStep));
        h->advance(5);
      } else if (const auto cut = step.find('>'); cut != std::string::npos) {
        // The step is cut at the ">". In the lens step the sign is at index 8, so "inv_lens" is
        // dragged and the text from index 9 on is the place.
        drop(step.substr(0, cut), step.substr(cut + 1));
      } else {
        click(step);
      }
    }
    const engine::Json live = complextest::CloseupLook(scene(), std::string("inv_complex_") + c.x);
    auto items = ui().inventory().InventoryItems();
    // The star is read before the restart and compared before the window is opened again, so it
    // must come from the load itself.
    const double own_star = star(c.x);
    restart();  // saved with the close-up open: closing a finished item would grant its result
    // The replay gives the items in quest order, live play in the order they came.
    auto loaded_items = ui().inventory().InventoryItems();
    std::sort(items.begin(), items.end());
    std::sort(loaded_items.begin(), loaded_items.end());
    EXPECT_EQ(loaded_items, items);
    EXPECT_EQ(star(c.x), own_star);
    open_window(c.x);
    const engine::Json loaded = complextest::CloseupLook(scene(), std::string("inv_complex_") + c.x);
    EXPECT_EQ(loaded, live) << "live " << live.dump() << "\nloaded " << loaded.dump();
    TearDown();
  }
}

TEST_F(Composites, TouchesShowWhatThePartLacks) {
  boot();
  take("get_oldlantern");
  open_window("oldlantern");
  E().sound().stop_all();
  // The touch is called by its function name, without a click, on a lantern that has not been
  // opened.
  E().modules().call(Inventory3::kName, "touch_oldlantern_kerosenecap");
  h->advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(playing("aud_xx_inv_oldlantern_kerosenecap"));
  // The text is keyed by the place that still lacks its part: "bbt_" followed by the name of the
  // kerosene's drop place.
  EXPECT_EQ(bbt(), std::string("bbt_") + kKerosenePlace);
  h->advance(3);
  // Nothing has to be clicked away. The lock taken by the touch ends by itself within the 3
  // seconds.
  EXPECT_FALSE(locked());
}

// Both ways of leaving the finished gun must end the same: the loaded gun is held once, the empty
// one is gone and the window is closed.
TEST_F(Composites, TheFlareLoadsTheGunTakenByAClickOrByClosing) {
  for (const bool by_click : {true, false}) {
    SCOPED_TRACE(by_click ? "click" : "close");
    boot();
    // In this chapter the empty gun comes from a use event and not from a "get_" one.
    take("use_flaregun");
    take("get_flare");
    open_window("emptyflaregun");
    drop("inv_flare", "obj_complex_emptyflaregun_use_flare");
    EXPECT_TRUE(done("use_flare"));
    EXPECT_EQ(count("inv_flare"), 0);
    EXPECT_TRUE(flag("obj_complex_emptyflaregun_gun", "input"));
    EXPECT_EQ(num("anm_complex_emptyflaregun_gun", "frame"), 400);
    EXPECT_TRUE(flag("gfx_complex_emptyflaregun_loadedflaregun", "visible"));
    if (by_click) click("obj_complex_emptyflaregun_gun", 1.5);
    else close();
    EXPECT_TRUE(done("get_loadedflaregun"));
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(count("inv_loadedflaregun"), 1);
    EXPECT_EQ(count("inv_emptyflaregun"), 0);
    TearDown();
  }
}

struct Pump : Composites {
  void prepare() {
    boot();
    take("get_brokenpump");
    take("get_pumppedal");
    scene().set_prop("inv_brokenpump_star_light", "alpha", 1);
    mark("get_spring");  // as the snow globe gives it
    // The fixture has no giver for the spring, so its item is added by hand beside its event.
    ui().inventory().InventoryItemAdd("inv_spring", "");
    open_window("brokenpump");
  }
};

// Either insertion first takes the old spring out under the same lock; the second brings the
// finished pump in either order.
TEST_F(Pump, EitherInsertionTakesTheOldSpringOutFirst) {
  for (const bool pedal_first : {true, false}) {
    SCOPED_TRACE(pedal_first ? "pedal first" : "spring first");
    prepare();
    // The short names build the ids: "pumppedal" gives the item "inv_pumppedal", its place
    // "obj_complex_brokenpump_use_pumppedal" and the event "use_pumppedal".
    const std::string first = pedal_first ? "pumppedal" : "spring";
    const std::string second = pedal_first ? "spring" : "pumppedal";
    E().sound().stop_all();
    ASSERT_TRUE(h->drag("inv_" + first, "obj_complex_brokenpump_use_" + first));
    h->advance(0.1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(playing("aud_clk_removeoldspring"));
    // Half a second after the drag the old spring is out and marked, but the insertion has not
    // finished, so the input must still be locked.
    h->advance(0.4);
    EXPECT_TRUE(done("clk_removeoldspring"));
    EXPECT_TRUE(locked()) << "the insertion follows under the same lock";
    EXPECT_FALSE(exists("spr_complex_brokenpump_oldspring"));
    h->advance(5);
    EXPECT_TRUE(done("use_" + first));
    EXPECT_FALSE(locked());
    EXPECT_FALSE(exists("obj_complex_brokenpump_use_" + first)) << "the place deleted by the drop does not come back";
    // The two insertions leave different traces. The pedal becomes a visible sprite with the pump
    // waiting at frame 0, while the spring's own animation stands at its end.
    if (pedal_first) {
      EXPECT_EQ(num("spr_complex_brokenpump_pedal", "alpha"), 1);
      EXPECT_EQ(func("anm_complex_brokenpump_pump"), "func_pump_xx");
      EXPECT_EQ(num("anm_complex_brokenpump_pump", "frame"), 0);
    } else {
      EXPECT_EQ(num("anm_complex_brokenpump_spring", "frame"), 400);
    }
    EXPECT_FALSE(flag("obj_complex_brokenpump_pump", "input"));
    // The old spring is already out, so the second part goes straight in. It must not matter which
    // part this is.
    drop("inv_" + second, "obj_complex_brokenpump_use_" + second);
    EXPECT_TRUE(flag("obj_complex_brokenpump_pump", "input"));
    EXPECT_TRUE(flag("gfx_complex_brokenpump_functioningpump", "visible"));
    click("obj_complex_brokenpump_pump", 1.5);
    EXPECT_EQ(count("inv_functioningpump"), 1);
    EXPECT_EQ(count("inv_brokenpump"), 0);
    TearDown();
  }
}

TEST_F(Composites, TheOldSpringPutsThePumpsStarOutUnlessBothPartsAreFound) {
  for (const bool both : {false, true}) {
    boot();
    take("get_brokenpump");
    take("get_pumppedal");
    // Only the event is marked and no spring is put in the inventory, so the star depends on the
    // spring having been found. With the pedal alone, the star goes out although the pedal is
    // still in hand.
    if (both) mark("get_spring");
    scene().set_prop("inv_brokenpump_star_light", "alpha", 1);
    open_window("brokenpump");
    click("obj_complex_brokenpump_clk_removeoldspring");
    EXPECT_EQ(star("brokenpump"), both ? 1 : 0);
    TearDown();
  }
}

struct Globe : Composites {
  // With pin set to false the pin stays in the inventory and the globe stays shut, for the test
  // that closes the window too early.
  void prepare(bool pin = true) {
    boot();
    take("get_snowball");
    take("get_lvl3pin");
    open_window("snowball");
    if (pin) drop("inv_lvl3pin", "obj_complex_snowball_use_lvl3pin");
  }
};

TEST_F(Globe, ThePinOpensTheCoverAndBothResultsAreTakenOneByOne) {
  prepare();
  EXPECT_TRUE(done("use_lvl3pin"));
  EXPECT_EQ(func("anm_complex_snowball"), "func_cover_open");
  EXPECT_EQ(num("anm_complex_snowball", "frame"), 400);
  // Taking the spring is not the end of the globe. The item and its window stay until the horse is
  // taken as well.
  click("spr_complex_snowball_spring", 1.5);
  EXPECT_TRUE(done("get_spring"));
  EXPECT_EQ(count("inv_spring"), 1);
  EXPECT_EQ(count("inv_snowball"), 1) << "the horse is still inside";
  EXPECT_EQ(shown(), "inv_complex_snowball");
  EXPECT_EQ(num("inv_brokenpump_star_light", "alpha"), 1) << "lit whether or not the pump is held";
  // The spring's back layer is a separate sprite and must go together with the spring, or a part
  // of it would stay in the picture.
  EXPECT_FALSE(exists("spr_complex_snowball_spring_backlayer"));
  click("spr_complex_snowball_horse", 1.5);
  EXPECT_EQ(count("inv_horse"), 1);
  // The second result uses up the globe, and only now does the window close by itself.
  EXPECT_EQ(count("inv_snowball"), 0);
  EXPECT_EQ(shown(), "");
}

TEST_F(Globe, ClosingAfterThePinGivesBothOnceAndBeforeItNothing) {
  prepare(false);
  // Closing before the pin is used must leave the globe as it was, so that it can be opened again
  // and finished.
  close();
  EXPECT_FALSE(done("get_spring"));
  EXPECT_EQ(count("inv_snowball"), 1);
  open_window("snowball");
  drop("inv_lvl3pin", "obj_complex_snowball_use_lvl3pin");
  E().sound().stop_all();
  close();
  EXPECT_TRUE(done("get_spring"));
  EXPECT_TRUE(done("get_horse"));
  EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
  // One closing gives both results, and each count must be exactly 1, so neither may be granted
  // twice.
  EXPECT_EQ(count("inv_spring"), 1);
  EXPECT_EQ(count("inv_horse"), 1);
  EXPECT_EQ(count("inv_snowball"), 0);
}

TEST_F(Composites, TheCorkscrewOpensTheVial) {
  boot();
  take("get_vialwithdarkliquid");
  take("get_corkscrew");
  open_window("vialwithdarkliquid");
  drop("inv_corkscrew", "obj_complex_vialwithdarkliquid_use_corkscrew");
  EXPECT_TRUE(done("use_corkscrew"));
  // The corkscrew has no second use and leaves the inventory, unlike the lighter in the lantern.
  EXPECT_EQ(count("inv_corkscrew"), 0);
  EXPECT_EQ(func("anm_complex_vialwithdarkliquid_bottle"), "func_bottle_opn");
  EXPECT_TRUE(flag("obj_complex_vialwithdarkliquid_bottle", "input"));
  // The opened vial is exchanged on the click: the poison comes in, the vial goes out and the
  // window closes.
  click("obj_complex_vialwithdarkliquid_bottle", 1.5);
  EXPECT_EQ(count("inv_poison"), 1);
  EXPECT_EQ(count("inv_vialwithdarkliquid"), 0);
  EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace inventory3_test
