// Chapter 4's composite items in their close-ups: every part in with its own steps in each order
// allowed, ending in one completed look (the bottle's fire, the figurine's gluing, the planks'
// bottle use, the gun opened by the ammo's drop under one lock, the album's seal and pages in
// order); the star lights; the results taken by a click or by closing; wrong uses; the flavour
// texts; and a chapter load taken mid-item drawing the close-up as live play left it.
#include <algorithm>
#include <functional>
#include <map>

#include "level4/inventory4_fixture.hpp"

namespace inventory4_test {
namespace {

using game::Inventory4;

constexpr const char* kHandkerchief = "inv_handkerchief>obj_complex_lvl4bottle_use_handkerchief";
constexpr const char* kFlint = "run:use_flint2";
constexpr const char* kGlue = "inv_lvl4glue>obj_complex_brokenfigurine_use_lvl4glue";
constexpr const char* kPart = "inv_figurinepart>obj_complex_brokenfigurine_use_figurinepart";
constexpr const char* kOpenGun = "obj_complex_childgun_clk_opengun";
constexpr const char* kAmmo = "inv_ammo>obj_complex_childgun_use_ammo";
constexpr const char* kSeal = "inv_sealpart>obj_complex_familyalbum_use_sealpart";
constexpr const char* kTie = "obj_complex_bedsheets_clk_tieintorope";
constexpr const char* kStone = "run:use_cobblestone2";
constexpr const char* kLiquid = "inv_fireproofliquid>obj_complex_woodenplanks_use_fireproofliquid";

std::string Page(int n) { return "obj_complex_familyalbum_clk_turnpages_" + std::to_string(n); }

// A composite, what it is given, its steps in each order allowed, and what completes it.
struct Item {
  const char* x;
  std::vector<std::string> gets;
  std::vector<std::vector<std::string>> orders;
  const char* finish_sound;  // the completion's sound, played by the last step
  const char* result;        // the result's event, item and click object
  const char* result_item;
  const char* result_object;
  const char* sparkle;
  // More of the completed look, checked after every order.
  std::function<void(Composites&)> finished;
};

std::vector<Item> Items() {
  const std::vector<std::string> seal_and_pages = {kSeal, Page(1), Page(2), Page(3)};
  return {
      {"lvl4bottle",
       {"get_lvl4bottle", "get_handkerchief", "get_flint"},
       {{kHandkerchief, kFlint}, {kFlint, kHandkerchief}},
       "aud_inv_lvl4bottle_fire",
       "get_bottlebomb",
       "inv_bottlebomb",
       "obj_complex_lvl4bottle_bottlebomb",
       "gfx_complex_lvl4bottle_bottlebomb",
       [](Composites& t) {
         EXPECT_FALSE(t.exists("anm_complex_lvl4bottle_flint"));
         EXPECT_EQ(t.func("anm_complex_lvl4bottle"), "func_fire");
         EXPECT_EQ(t.count("inv_handkerchief"), 0);
         EXPECT_EQ(t.count("inv_flint"), 1) << "the flint stays for the fire pit";
       }},
      {"brokenfigurine",
       {"get_brokenfigurine", "get_lvl4glue", "get_figurinepart"},
       {{kGlue, kPart}, {kPart, kGlue}},
       "aud_inv_brokenfigurine_glue",
       "get_gnomefigurine",
       "inv_gnomefigurine",
       "obj_complex_brokenfigurine",
       "gfx_complex_brokenfigurine_gnomefigurine",
       [](Composites& t) {
         EXPECT_FALSE(t.exists("anm_complex_brokenfigurine_glue"));
         EXPECT_FALSE(t.exists("anm_complex_brokenfigurine_hand"));
         EXPECT_EQ(t.func("anm_complex_brokenfigurine"), "func_glue_use");
         EXPECT_EQ(t.num("anm_complex_brokenfigurine", "frame"), 400);
         EXPECT_EQ(t.count("inv_lvl4glue") + t.count("inv_figurinepart"), 0);
       }},
      {"childgun",
       {"get_childgun", "get_ammo"},
       {{kOpenGun, kAmmo}, {kAmmo}},
       "aud_use_ammo",
       "get_loadedgun",
       "inv_loadedgun",
       "obj_complex_childgun",
       "gfx_complex_childgun_loadedgun",
       [](Composites& t) {
         EXPECT_TRUE(t.done("clk_opengun"));
         EXPECT_FALSE(t.exists("obj_complex_childgun_clk_opengun"));
         EXPECT_FALSE(t.exists("obj_complex_childgun_use_ammo"));
         EXPECT_EQ(t.func("anm_complex_childgun"), "func_shotgun_load");
         EXPECT_EQ(t.num("anm_complex_childgun", "frame"), 400);
         EXPECT_EQ(t.count("inv_ammo"), 0);
       }},
      {"familyalbum",
       {"get_familyalbum", "get_sealpart1", "get_sealpart2", "get_sealpart3"},
       {seal_and_pages},
       "aud_clk_turnpages",
       "get_diskwithpicture",
       "inv_diskwithpicture",
       "anm_complex_familyalbum_3",
       "gfx_complex_familyalbum_diskwithpicture",
       [](Composites& t) {
         EXPECT_EQ(t.num("anm_complex_familyalbum_1", "alpha"), 0);
         EXPECT_EQ(t.num("anm_complex_familyalbum_2", "alpha"), 0);
         EXPECT_EQ(t.num("anm_complex_familyalbum_3", "alpha"), 1) << "the last page shows";
         EXPECT_EQ(t.func("anm_complex_familyalbum_3"), "func_page3");
         EXPECT_EQ(t.num("anm_complex_familyalbum_3", "frame"), 400);
         EXPECT_EQ(t.count("inv_sealpart"), 0) << "the whole seal went in";
       }},
      {"bedsheets",
       {"get_bedsheets"},
       {{kTie}},
       "aud_clk_tieintorope",
       "get_bedsheetrope",
       "inv_bedsheetrope",
       "obj_complex_bedsheets",
       "gfx_complex_bedsheets_bedsheetrope",
       [](Composites& t) {
         EXPECT_EQ(t.func("anm_complex_bedsheets"), "func_first_knot");
         EXPECT_EQ(t.num("anm_complex_bedsheets", "frame"), 400);
       }},
      {"woodenplanks",
       {"get_woodenplanks", "get_cobblestone", "get_fireproofliquid"},
       {{kStone, kLiquid}, {kLiquid, kStone}},
       "aud_use_fireproofliquid",
       "get_improvisedbridge",
       "inv_improvisedbridge",
       "obj_complex_woodenplanks",
       "gfx_complex_woodenplanks_improvisedbridge",
       [](Composites& t) {
         EXPECT_FALSE(t.exists("spr_complex_woodenplanks_bottle"));
         EXPECT_EQ(t.func("anm_complex_woodenplanks"), "func_wooden_planks_bottle_use");
         EXPECT_EQ(t.num("anm_complex_woodenplanks", "frame"), 400);
         EXPECT_EQ(t.count("inv_fireproofliquid"), 0);
         EXPECT_EQ(t.count("inv_cobblestone"), 1) << "the cobblestone stays for the bridge";
       }},
  };
}

// Every part goes in with its own steps in each order allowed; the last step plays the
// completion and every order ends in the same completed look.
TEST_F(Composites, EveryPartGoesInWithItsOwnStepsInEachOrder) {
  for (const Item& item : Items()) {
    SCOPED_TRACE(item.x);
    engine::Json first_look;
    for (const auto& order : item.orders) {
      SCOPED_TRACE(order.front());
      boot();
      act(item.gets);
      open_window(item.x);
      for (std::size_t i = 0; i < order.size(); ++i) {
        const bool last = i + 1 == order.size();
        if (last) E().sound().stop_all();
        act(order[i]);
        EXPECT_FALSE(locked());
        EXPECT_EQ(flag(item.result_object, "input"), last) << order[i];
      }
      EXPECT_TRUE(playing(item.finish_sound));
      EXPECT_TRUE(flag(item.sparkle, "visible"));
      EXPECT_TRUE(flag(item.sparkle, "active"));
      item.finished(*this);
      h->advance(2);  // the bottle's fire burns out the same in every order
      const engine::Json look = complextest::CloseupLook(scene(), std::string("inv_complex_") + item.x);
      if (first_look.is_null()) first_look = look;
      else EXPECT_EQ(look, first_look) << "one completed look for every order";
      TearDown();
    }
  }
}

// The result by a click on it (the window closes) or by closing the finished composite: the
// result flies in with the take sound, the composite's icon and the sparkle go, and the close
// hook after the click adds nothing.
TEST_F(Composites, TheResultIsTakenByAClickOrByClosing) {
  for (const Item& item : Items()) {
    for (const bool by_click : {true, false}) {
      SCOPED_TRACE(std::string(item.x) + (by_click ? ", click" : ", close"));
      boot();
      act(item.gets);
      open_window(item.x);
      act(item.orders.front());
      E().sound().stop_all();
      if (by_click) click(item.result_object, 1.5);
      else close();
      EXPECT_TRUE(done(item.result));
      EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
      EXPECT_EQ(shown(), "");
      EXPECT_EQ(count(item.result_item), 1);
      EXPECT_EQ(count(std::string("inv_") + item.x), 0);
      EXPECT_FALSE(exists(item.sparkle));
      TearDown();
    }
  }
}

// Closing a composite with a part still missing hands nothing over.
TEST_F(Composites, ClosingAnUnfinishedCompositeGivesNothing) {
  for (const Item& item : Items()) {
    const auto& order = item.orders.front();
    if (order.size() < 2) continue;
    SCOPED_TRACE(item.x);
    boot();
    act(item.gets);
    open_window(item.x);
    act(order.front());
    close();
    EXPECT_FALSE(done(item.result));
    EXPECT_EQ(count(std::string("inv_") + item.x), 1);
    TearDown();
  }
}

// The star light's rules: a step puts the mark out only when a part is still to be found.
TEST_F(Composites, AStepPutsTheStarOutOnlyWhileAPartIsMissing) {
  struct Case {
    const char* what;
    const char* x;
    std::vector<std::string> steps;
    double star;
  };
  for (const Case& c : {
           Case{"handkerchief, flint found", "lvl4bottle", {"get_lvl4bottle", "get_handkerchief", "get_flint", "open:lvl4bottle", kHandkerchief}, 1},
           Case{"handkerchief, no flint", "lvl4bottle", {"get_lvl4bottle", "get_handkerchief", "open:lvl4bottle", kHandkerchief}, 0},
           Case{"flint, no handkerchief", "lvl4bottle", {"get_lvl4bottle", "get_flint", "open:lvl4bottle", kFlint}, 0},
           Case{"glue, no figurine part", "brokenfigurine", {"get_brokenfigurine", "get_lvl4glue", "open:brokenfigurine", kGlue}, 0},
           Case{"figurine part, glue found", "brokenfigurine", {"get_brokenfigurine", "get_lvl4glue", "get_figurinepart", "open:brokenfigurine", kPart}, 1},
           Case{"gun opened, no ammo", "childgun", {"get_childgun", "open:childgun", kOpenGun}, 0},
           Case{"gun opened, ammo found", "childgun", {"get_childgun", "get_ammo", "open:childgun", kOpenGun}, 1},
           Case{"album open, pages to turn", "familyalbum", {"get_familyalbum", "get_sealpart1", "get_sealpart2", "get_sealpart3", "open:familyalbum", kSeal}, 1},
           Case{"stone, no liquid", "woodenplanks", {"get_woodenplanks", "get_cobblestone", "open:woodenplanks", kStone}, 0},
           Case{"liquid, stone found", "woodenplanks", {"get_woodenplanks", "get_cobblestone", "get_fireproofliquid", "open:woodenplanks", kLiquid}, 1},
           Case{"liquid, no stone", "woodenplanks", {"get_woodenplanks", "get_fireproofliquid", "open:woodenplanks", kLiquid}, 0},
       }) {
    SCOPED_TRACE(c.what);
    boot();
    act(c.steps);
    EXPECT_EQ(star(c.x), c.star);
    TearDown();
  }
}

// The album's light comes with the third seal part only; a seal dropped short of it is a wrong use.
TEST_F(Composites, TheSealGoesInOnlyWhole) {
  boot();
  act({"get_familyalbum", "get_sealpart1", "get_sealpart2", "open:familyalbum"});
  EXPECT_EQ(star("familyalbum"), 0);
  act(kSeal);
  EXPECT_EQ(bbt(), "bbt_wrongapply");
  EXPECT_FALSE(done("use_sealpart"));
  EXPECT_GT(count("inv_sealpart"), 0) << "the two parts stay";
  EXPECT_TRUE(exists("obj_complex_familyalbum_use_sealpart"));
  take("get_sealpart3");
  EXPECT_EQ(star("familyalbum"), 1);
  act(kSeal);
  EXPECT_TRUE(done("use_sealpart"));
  EXPECT_EQ(count("inv_sealpart"), 0);
}

// The pages turn in order: a page ahead of its turn, a page turned twice or a page the album has
// not does nothing.
TEST_F(Composites, TheAlbumsPagesTurnOnlyInOrder) {
  boot();
  act({"get_familyalbum", "get_sealpart1", "get_sealpart2", "get_sealpart3", "open:familyalbum"});
  call("clk_turnpages", {1});
  EXPECT_FALSE(done("clk_turnpages1")) << "the album is sealed";
  act(kSeal);
  EXPECT_EQ(func("anm_complex_familyalbum_1"), "func_page1");
  EXPECT_EQ(num("anm_complex_familyalbum_1", "frame"), 0);
  EXPECT_TRUE(flag(Page(1), "input"));
  EXPECT_EQ(num("anm_complex_familyalbum_2", "alpha"), 1);
  call("clk_turnpages", {2});
  EXPECT_FALSE(done("clk_turnpages2"));
  for (int n : {0, 4}) {
    h->clear_log();
    call("clk_turnpages", {n});
    EXPECT_TRUE(E().log().contains("no page " + std::to_string(n)));
  }
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    click(Page(n));
    EXPECT_TRUE(done("clk_turnpages" + std::to_string(n)));
    EXPECT_FALSE(exists(Page(n)));
    if (n < 3) {
      EXPECT_TRUE(flag(Page(n + 1), "input")) << "the next page's place";
    }
  }
  call("clk_turnpages", {3});
  EXPECT_FALSE(locked()) << "a turned page does not turn again";
  EXPECT_TRUE(flag("anm_complex_familyalbum_3", "input"));
}

// The ammo dropped on the closed gun opens it first: one input lock from the drop to the end,
// the opening's sound, done flag and look, then the loading.
TEST_F(Composites, TheAmmoOnTheClosedGunOpensItFirstUnderOneLock) {
  boot();
  act({"get_childgun", "get_ammo", "open:childgun"});
  ASSERT_TRUE(h->drag("inv_ammo", "obj_complex_childgun_use_ammo"));
  h->advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(playing("aud_clk_opengun"));
  EXPECT_FALSE(playing("aud_use_ammo"));
  h->advance(1.0);
  EXPECT_TRUE(done("clk_opengun"));
  EXPECT_TRUE(locked()) << "the lock goes on with the loading";
  EXPECT_TRUE(playing("aud_use_ammo"));
  EXPECT_EQ(func("anm_complex_childgun"), "func_shotgun_load");
  h->advance(1.5);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("use_ammo"));
}

// The fireproof liquid before the cobblestone is set down on the planks; the stone then plays
// its use, the bottle fades out in 0.2 s and the bottle use follows.
TEST_F(Composites, TheLiquidFirstIsSetDownAndUsedByTheStone) {
  boot();
  act({"get_woodenplanks", "get_cobblestone", "get_fireproofliquid", "open:woodenplanks"});
  ASSERT_TRUE(h->drag("inv_fireproofliquid", "obj_complex_woodenplanks_use_fireproofliquid"));
  h->advance(0.1);
  EXPECT_TRUE(playing("aud_inv_woods_put_stuff"));
  EXPECT_FALSE(playing("aud_use_fireproofliquid"));
  h->advance(1);
  EXPECT_EQ(num("spr_complex_woodenplanks_bottle", "alpha"), 1);
  EXPECT_FALSE(flag("obj_complex_woodenplanks", "input"));
  ASSERT_TRUE(inv().RunPart(Inventory4::kCobblestoneStep));
  h->advance(1.1);
  EXPECT_EQ(func("anm_complex_woodenplanks"), "func_wooden_planks_bottle_use");
  EXPECT_TRUE(playing("aud_use_fireproofliquid"));
  h->advance(0.15);
  EXPECT_LT(num("spr_complex_woodenplanks_bottle", "alpha"), 0.5);
  h->advance(2);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done(Inventory4::kCobblestoneStep));
  EXPECT_TRUE(flag("obj_complex_woodenplanks", "input"));
}

// The flint leaves the bar with whichever of its two uses comes second.
TEST_F(Composites, TheFlintLeavesWithItsSecondUse) {
  for (const bool pit_first : {false, true}) {
    SCOPED_TRACE(pit_first ? "fire pit first" : "bottle first");
    boot();
    act({"get_lvl4bottle", "get_flint", "open:lvl4bottle"});
    if (pit_first) mark("use_flint1");
    act(kFlint);
    EXPECT_EQ(count("inv_flint"), pit_first ? 0 : 1);
    EXPECT_EQ(func("anm_complex_lvl4bottle_flint"), "func_flint");
    EXPECT_EQ(num("anm_complex_lvl4bottle_flint", "frame"), 400);
    TearDown();
  }
}

// The icon's click on the open finished bottle closes it, and the close hook hands the bomb over.
TEST_F(Composites, TheIconClosesTheFinishedBottleAndTheBombComes) {
  boot();
  act({"get_lvl4bottle", "get_handkerchief", "get_flint", "open:lvl4bottle", kHandkerchief, kFlint});
  E().modules().call(Inventory4::kName, "opn_lvl4bottle");
  h->advance(0.6);
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(done("get_bottlebomb"));
  EXPECT_EQ(count("inv_bottlebomb"), 1);
  EXPECT_EQ(count("inv_lvl4bottle"), 0);
}

// Flavour texts tell what a place needs; the bottle's plays its sound and animation only once
// the handkerchief is in.
TEST_F(Composites, TouchesShowWhatThePartLacks) {
  struct Case {
    const char* x;
    const char* op;
    int n;
    const char* text;
    const char* sound;
  };
  for (const Case& c : {Case{"brokenfigurine", "touch_brokenfigurine", 1, "obj_complex_brokenfigurine_use_figurinepart",
                             "aud_xx_inv_brokenfigurine"},
                        Case{"familyalbum", "touch_familyalbum", 1, "obj_complex_familyalbum_use_sealpart",
                             "aud_xx_inv_familyalbum"},
                        Case{"woodenplanks", "touch_woodenplanks", 1, "obj_complex_woodenplanks_use_cobblestone2",
                             "aud_xx_inv_woodenplanks"}}) {
    SCOPED_TRACE(c.op);
    boot();
    take(std::string("get_") + c.x);
    open_window(c.x);
    E().sound().stop_all();
    call(c.op, {c.n}, 0.1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(playing(c.sound));
    EXPECT_EQ(bbt(), std::string("bbt_") + c.text);
    h->advance(3);
    EXPECT_FALSE(locked());
    TearDown();
  }

  boot();
  act({"get_lvl4bottle", "get_handkerchief", "open:lvl4bottle"});
  E().sound().stop_all();
  call("touch_lvl4bottle", {2}, 0.1);
  EXPECT_EQ(bbt(), "bbt_obj_complex_lvl4bottle_use_flint2");
  EXPECT_FALSE(playing("aud_xx_inv_lvl4bottle")) << "no sound before the handkerchief";
  EXPECT_FALSE(locked()) << "the text alone releases the lock at once";
  h->advance(3);
  act(kHandkerchief);
  call("touch_lvl4bottle", {1}, 0.1);
  EXPECT_EQ(bbt(), "bbt_obj_complex_lvl4bottle_use_handkerchief");
  EXPECT_TRUE(playing("aud_xx_inv_lvl4bottle"));
  EXPECT_TRUE(locked());
  h->advance(3);
  EXPECT_FALSE(locked());
}

// A drop anywhere but on its own place in its open close-up is a wrong use and changes nothing.
TEST_F(Composites, APartOnAnotherPlaceIsAWrongUse) {
  boot();
  act({"get_lvl4bottle", "get_handkerchief", "get_brokenfigurine", "get_lvl4glue", "open:lvl4bottle"});
  act("inv_lvl4glue>obj_complex_lvl4bottle_use_handkerchief");
  EXPECT_EQ(bbt(), "bbt_wrongapply");
  EXPECT_FALSE(done("use_lvl4glue"));
  EXPECT_EQ(count("inv_lvl4glue"), 1);
  EXPECT_TRUE(exists("obj_complex_lvl4bottle_use_handkerchief"));
}

// A chapter load taken mid-item: the bar and the star lights are back at once, and the close-up's
// first opening shows what live play left, in whatever order the parts went in.
TEST_F(Composites, AChapterLoadMidItemEqualsLivePlay) {
  struct Case {
    const char* what;
    const char* x;
    std::vector<std::string> steps;
    bool star_at_opening = false;
  };
  for (const Case& c : {
           Case{"bottle, the handkerchief in", "lvl4bottle", {"get_lvl4bottle", "get_handkerchief", "open:lvl4bottle", kHandkerchief}},
           Case{"bottle, the flint in", "lvl4bottle", {"get_lvl4bottle", "get_flint", "open:lvl4bottle", kFlint}},
           Case{"bottle, flint then handkerchief", "lvl4bottle",
                {"get_lvl4bottle", "get_flint", "get_handkerchief", "open:lvl4bottle", kFlint, kHandkerchief}},
           Case{"figurine, the glue in", "brokenfigurine", {"get_brokenfigurine", "get_lvl4glue", "open:brokenfigurine", kGlue}},
           Case{"figurine, part then glue", "brokenfigurine",
                {"get_brokenfigurine", "get_lvl4glue", "get_figurinepart", "open:brokenfigurine", kPart, kGlue}},
           Case{"gun, opened", "childgun", {"get_childgun", "open:childgun", kOpenGun}, true},
           Case{"gun, loaded closed", "childgun", {"get_childgun", "get_ammo", "open:childgun", kAmmo}},
           Case{"album, two pages turned", "familyalbum",
                {"get_familyalbum", "get_sealpart1", "get_sealpart2", "get_sealpart3", "open:familyalbum", kSeal, Page(1), Page(2)}},
           Case{"album, all pages turned", "familyalbum",
                {"get_familyalbum", "get_sealpart1", "get_sealpart2", "get_sealpart3", "open:familyalbum", kSeal, Page(1), Page(2), Page(3)}},
           Case{"sheets, tied", "bedsheets", {"get_bedsheets", "open:bedsheets", kTie}},
           Case{"planks, the liquid set down", "woodenplanks", {"get_woodenplanks", "get_fireproofliquid", "open:woodenplanks", kLiquid}},
           Case{"planks, the stone in", "woodenplanks", {"get_woodenplanks", "get_cobblestone", "open:woodenplanks", kStone}, true},
           Case{"planks, liquid then stone", "woodenplanks",
                {"get_woodenplanks", "get_cobblestone", "get_fireproofliquid", "open:woodenplanks", kLiquid, kStone}},
       }) {
    SCOPED_TRACE(c.what);
    boot();
    act(c.steps);
    h->advance(2);
    const std::string closeup = std::string("inv_complex_") + c.x;
    const engine::Json live = complextest::CloseupLook(scene(), closeup);
    auto items = ui().inventory().InventoryItems();
    const double own_star = star(c.x);
    restart();  // saved with the close-up open: closing a finished item would grant its result
    auto loaded_items = ui().inventory().InventoryItems();
    std::sort(items.begin(), items.end());
    std::sort(loaded_items.begin(), loaded_items.end());
    EXPECT_EQ(loaded_items, items);
    // The rules of the `_inv` steps hold at once, those of the `_beg` steps (the gun's opening,
    // the cobblestone) once the close-up is first opened.
    if (!c.star_at_opening) {
      EXPECT_EQ(star(c.x), own_star);
    }
    if (std::string(c.x) == "lvl4bottle") E().modules().call(Inventory4::kName, "opn_lvl4bottle");
    else flags().ShowComplexItem(c.x);
    h->advance(0.6);
    ASSERT_EQ(shown(), closeup);
    if (done("use_handkerchief") && done("use_flint2")) {
      EXPECT_EQ(func("anm_complex_lvl4bottle"), "func_fire");
      EXPECT_LT(num("anm_complex_lvl4bottle", "frame"), 400) << "the opening relit the fire";
    }
    h->advance(2);
    EXPECT_EQ(star(c.x), own_star);
    const engine::Json loaded = complextest::CloseupLook(scene(), closeup);
    EXPECT_EQ(loaded, live) << "live " << live.dump() << "\nloaded " << loaded.dump();
    TearDown();
  }
}

// After a load with only the handkerchief in, the bottle shows it and its shadow, the cap hidden
// and the flint's place clickable.
TEST_F(Composites, ALoadWithTheHandkerchiefInShowsItAtTheFirstOpening) {
  boot();
  act({"get_lvl4bottle", "get_handkerchief", "open:lvl4bottle", kHandkerchief});
  close();
  restart();
  E().modules().call(Inventory4::kName, "opn_lvl4bottle");
  h->advance(0.6);
  ASSERT_EQ(shown(), "inv_complex_lvl4bottle");
  EXPECT_EQ(num("spr_complex_lvl4bottle_handkerchief", "alpha"), 1);
  EXPECT_EQ(num("spr_complex_lvl4bottle_handkerchief_sh", "alpha"), 1);
  EXPECT_EQ(num("spr_complex_lvl4bottle_cap", "alpha"), 0);
  EXPECT_TRUE(flag(Inventory4::kFlintPlace, "input"));
  EXPECT_EQ(func("anm_complex_lvl4bottle"), "func_bottle_clk");
}

}  // namespace
}  // namespace inventory4_test
