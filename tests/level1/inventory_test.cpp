// Chapter 1's composite items in their close-ups: parts dropped in, the results granted by the
// close hook or taken by a click, the canned food in either order, the refused nails, the case's
// buttons and note, the town map's frame, the replay after a chapter load, the broken ladder's
// tutorial and the diary's opener.
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "level1/inventory_fixture.hpp"

namespace inventory1_test {
namespace inventory_test {
namespace {

using game::Inventory1;

struct LadderItem : ComplexItems {
  // The broken ladder with its nails and planks in, the hammer at hand.
  void prepare() {
    boot();
    take("get_brokenladder");
    mark("tutor_9");
    take("get_nails1");
    take("get_nails2");
    take("get_planks");
    take("get_clawhammer");
    open("brokenladder");
    drop("inv_nails", "obj_complex_brokenladder_use_nails");
    drop("inv_planks", "obj_complex_brokenladder_use_planks");
  }
};

TEST_F(LadderItem, NailsAndPlanksRestOnTheirFramesAndOpenTheHammerPlace) {
  prepare();
  EXPECT_TRUE(done("use_nails"));
  EXPECT_TRUE(done("use_planks"));
  EXPECT_EQ(bar().GetCount("inv_nails"), 0);
  EXPECT_EQ(bar().GetCount("inv_planks"), 0);
  for (const char* a : {"anm_complex_brokenladder_nails", "anm_complex_brokenladder_planks"}) {
    EXPECT_EQ(num(a, "frame"), 300) << a;
    EXPECT_EQ(num(a, "z"), 2) << a;
  }
  EXPECT_FALSE(scene().exists("obj_complex_brokenladder_use_nails"));
  EXPECT_TRUE(flag("obj_complex_brokenladder_use_clawhammer3", "input"));
  EXPECT_EQ(num("obj_complex_brokenladder_use_clawhammer3", "alpha"), 1);
  EXPECT_FALSE(done("get_ladder"));
}

// The hammer's third use comes from the town gates' drop; the ladder is then given once,
// whether the player clicks it or just closes the window.
TEST_F(LadderItem, TheLadderIsGivenOnceByAClickOrByClosing) {
  for (const bool click : {true, false}) {
    SCOPED_TRACE(click ? "click on the ladder" : "close without a click");
    prepare();
    ASSERT_TRUE(inv().RunPart("use_clawhammer3"));
    h->advance(3);
    EXPECT_TRUE(done("use_clawhammer3"));
    EXPECT_EQ(bar().GetCount("inv_clawhammer"), 0);
    EXPECT_FALSE(scene().exists("anm_complex_brokenladder_nails"));
    EXPECT_EQ(func("anm_complex_brokenladder_ladder"), "func_use_all");
    EXPECT_EQ(num("anm_complex_brokenladder_ladder", "frame"), 400);
    EXPECT_TRUE(flag("gfx_complex_brokenladder_ladder", "visible"));
    if (click) ASSERT_TRUE(h->click("obj_complex_brokenladder_ladder"));
    else close();
    h->advance(0.1);
    EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
    h->advance(1);
    EXPECT_TRUE(done("get_ladder"));
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(bar().GetCount("inv_ladder"), 1);
    EXPECT_EQ(bar().GetCount("inv_brokenladder"), 0);
    EXPECT_FALSE(scene().exists("gfx_complex_brokenladder_ladder"));
    TearDown();
  }
}

TEST_F(ComplexItems, TheHammerStepWaitsForNailsAndPlanks) {
  boot();
  EXPECT_FALSE(inv().RunPart("use_clawhammer3"));
  EXPECT_TRUE(h->log_has("the part use_clawhammer3 needs use_nails done first"));
  EXPECT_FALSE(inv().RunPart("use_nothing"));
}

// One nail part: the nails' own text, nothing marked, the nails back in the bar; one spinner
// part is an ordinary wrong use.
TEST_F(ComplexItems, AnIncompleteTwoPartItemIsRefused) {
  struct Case {
    const char* closeup;
    const char* composite;
    const char* part_event;
    const char* item;
    const char* place;
    const char* use;
    const char* text;
  };
  for (const Case& c : {Case{"brokenladder", "get_brokenladder", "get_nails1", "inv_nails",
                             "obj_complex_brokenladder_use_nails", "use_nails", "bbt_complex_brokenladder_nails_not_all"},
                        Case{"casewithsecret", "get_casewithsecret", "get_spinner2", "inv_spinner",
                             "obj_complex_casewithsecret_use_spinner", "use_spinner", "bbt_wrongapply"}}) {
    SCOPED_TRACE(c.item);
    boot();
    mark("tutor_9");
    take(c.composite);
    take(c.part_event);
    open(c.closeup);
    drop(c.item, c.place, 2);
    EXPECT_EQ(bbt(), c.text);
    EXPECT_FALSE(done(c.use));
    EXPECT_EQ(bar().GetCount(c.item), 1);
    EXPECT_TRUE(scene().exists(c.place));
    EXPECT_FALSE(common().runtime().ctx->cmn.input_lock().lock_state);
    TearDown();
  }
}

// The draught and the opener in either order give the same finished can; the second part plays
// the combined steps.
TEST_F(ComplexItems, TheCannedFoodInEitherOrder) {
  struct Case {
    const char* first_item;
    const char* first_place;
    const char* second_item;
    const char* second_place;
    std::vector<const char*> second_sounds;
    std::vector<const char*> not_played;
  };
  for (const Case& c :
       {Case{"inv_opener", "obj_complex_cannedfood_use_opener", "inv_sleepingdraught",
             "obj_complex_cannedfood_use_sleepingdraught", {"aud_inv_cannedfood_use_pills"}, {"aud_use_sleepingdraught"}},
        Case{"inv_sleepingdraught", "obj_complex_cannedfood_use_sleepingdraught", "inv_opener",
             "obj_complex_cannedfood_use_opener",
             {"aud_use_opener", "aud_inv_cannedfood_take_pills", "aud_inv_cannedfood_use_pills"}, {}}}) {
    SCOPED_TRACE(c.first_item);
    boot();
    take("get_cannedfood");
    take("get_sleepingdraught");
    take("get_opener");
    open("cannedfood");
    drop(c.first_item, c.first_place);
    EXPECT_FALSE(flag("obj_complex_cannedfood_sleepingcannedfood", "input"));
    E().sound().stop_all();
    drop(c.second_item, c.second_place);
    for (const char* s : c.second_sounds) EXPECT_TRUE(playing(s)) << s;
    for (const char* s : c.not_played) EXPECT_FALSE(playing(s)) << s;
    EXPECT_TRUE(done("use_sleepingdraught"));
    EXPECT_TRUE(done("use_opener"));
    EXPECT_FALSE(scene().exists("anm_complex_cannedfood_pills"));
    EXPECT_TRUE(flag("obj_complex_cannedfood_sleepingcannedfood", "input"));
    EXPECT_EQ(func("anm_complex_cannedfood_can"), "func_pills_using");
    EXPECT_EQ(num("anm_complex_cannedfood_can", "frame"), 400);
    EXPECT_TRUE(flag("gfx_complex_cannedfood_sleepingcannedfood", "visible"));
    ASSERT_TRUE(h->click("obj_complex_cannedfood_sleepingcannedfood"));
    h->advance(1.5);
    EXPECT_EQ(bar().GetCount("inv_sleepingcannedfood"), 1);
    EXPECT_EQ(bar().GetCount("inv_cannedfood"), 0);
    TearDown();
  }
}

// A part used while the other is not yet taken puts the star out; with the other at hand it stays.
TEST_F(ComplexItems, TheStarGoesOutWhenNoPartIsLeft) {
  struct Case {
    const char* x;
    std::vector<const char*> parts;  // pick-ups of the part used
    const char* item;
    const char* place;
    std::vector<const char*> others;  // the other part's pick-ups that are done
    bool star;
  };
  for (const Case& c :
       {Case{"cannedfood", {"get_opener"}, "inv_opener", "obj_complex_cannedfood_use_opener", {}, false},
        Case{"cannedfood", {"get_opener"}, "inv_opener", "obj_complex_cannedfood_use_opener", {"get_sleepingdraught"}, true},
        Case{"cannedfood", {"get_sleepingdraught"}, "inv_sleepingdraught", "obj_complex_cannedfood_use_sleepingdraught", {}, false},
        Case{"brokenladder", {"get_planks"}, "inv_planks", "obj_complex_brokenladder_use_planks", {"get_nails1"}, false},
        Case{"brokenladder", {"get_planks"}, "inv_planks", "obj_complex_brokenladder_use_planks", {"get_nails1", "get_nails2"}, true},
        Case{"brokenladder", {"get_nails1", "get_nails2"}, "inv_nails", "obj_complex_brokenladder_use_nails", {}, false},
        Case{"brokenladder", {"get_nails1", "get_nails2"}, "inv_nails", "obj_complex_brokenladder_use_nails", {"get_planks"}, true}}) {
    SCOPED_TRACE(std::string(c.item) + " with " + std::to_string(c.others.size()) + " other pick-ups");
    boot();
    mark("tutor_9");
    const std::string star = "inv_" + std::string(c.x) + "_star_light";
    take("get_" + std::string(c.x));
    scene().set_prop(star, "alpha", 1);
    for (const char* p : c.parts) take(p);
    for (const char* o : c.others) mark(o);
    open(c.x);
    drop(c.item, c.place);
    EXPECT_EQ(num(star, "alpha"), c.star ? 1 : 0);
    TearDown();
  }
}

// A click on an item in its close-up: its sound, the text of what is missing, an animation, and
// the input back at its end.
TEST_F(ComplexItems, TouchesNameWhatIsMissing) {
  struct Case {
    const char* x;
    const char* object;
    const char* sound;
    const char* text;
  };
  for (const Case& c :
       {Case{"brokenladder", "obj_complex_brokenladder_touch_1", "aud_xx_inv_brokenladder", "obj_complex_brokenladder_use_nails"},
        Case{"brokenladder", "obj_complex_brokenladder_touch_2", "aud_xx_inv_brokenladder", "obj_complex_brokenladder_use_clawhammer3"},
        Case{"casewithsecret", "obj_complex_casewithsecret_touch", "aud_xx_inv_casewithsecret", "obj_complex_casewithsecret_use_spinner"},
        Case{"hook", "obj_complex_hook_touch", "aud_xx_inv_hook", "obj_complex_hook_use_rope"},
        Case{"cannedfood", "obj_complex_cannedfood_touch_1", "aud_xx_inv_cannedfood", "obj_complex_cannedfood_use_opener"},
        Case{"cannedfood", "obj_complex_cannedfood_touch_2", "aud_xx_inv_cannedfood", "obj_complex_cannedfood_use_sleepingdraught"},
        Case{"townmap", "anm_complex_townmap_map", "aud_xx_inv_townmap", "obj_complex_townmap_use_incompleteaddress"}}) {
    SCOPED_TRACE(c.object);
    boot();
    mark("tutor_9");
    take("get_" + std::string(c.x));
    open(c.x);
    E().sound().set_length(game::level1::Sfx(c.sound), 100);
    ASSERT_TRUE(h->click(c.object));
    h->advance(0.05);
    EXPECT_TRUE(playing(c.sound));
    EXPECT_EQ(bbt(), std::string("bbt_") + c.text);
    EXPECT_TRUE(common().runtime().ctx->cmn.input_lock().lock_state);
    h->advance(3);
    EXPECT_FALSE(common().runtime().ctx->cmn.input_lock().lock_state);
    TearDown();
  }
}

// The three buttons in any order: the box opens after the third, the note follows; closing the
// window while the note shows hides it and gives the amulet.
TEST_F(ComplexItems, TheSpinnerButtonsInAnyOrder) {
  for (const std::vector<int>& order : {std::vector<int>{1, 2, 3}, {3, 1, 2}, {2, 3, 1}}) {
    SCOPED_TRACE(testing::PrintToString(order));
    boot();
    take("get_casewithsecret");
    take("get_spinner1");
    take("get_spinner2");
    open("casewithsecret");
    drop("inv_spinner", "obj_complex_casewithsecret_use_spinner");
    ASSERT_TRUE(done("use_spinner"));
    EXPECT_EQ(num("anm_complex_casewithsecret_box", "alpha"), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::string n = std::to_string(order[i]);
      ASSERT_TRUE(h->click("obj_complex_casewithsecret_clk_spinner" + n));
      h->advance(3);
      EXPECT_TRUE(done("clk_spinner" + n));
      EXPECT_FALSE(scene().exists("obj_complex_casewithsecret_clk_spinner" + n));
      if (i + 1 < order.size()) {
        EXPECT_EQ(num("anm_complex_casewithsecret_click_" + n, "frame"), 200);
        EXPECT_FALSE(flag("anm_complex_casewithsecret_box", "input"));
        EXPECT_FALSE(inv().casewithsecret_note());
      }
    }
    EXPECT_FALSE(scene().exists("anm_complex_casewithsecret_click_1"));
    EXPECT_EQ(func("anm_complex_casewithsecret_box"), "func_box_opn");
    EXPECT_EQ(num("anm_complex_casewithsecret_box", "frame"), 400);
    EXPECT_TRUE(flag("anm_complex_casewithsecret_box", "input"));
    EXPECT_TRUE(inv().casewithsecret_note());
    EXPECT_EQ(num(Inventory1::kNote, "alpha"), 1);
    EXPECT_EQ(bbt(), std::string("bbt_") + Inventory1::kNote);
    close();
    EXPECT_FALSE(inv().casewithsecret_note());
    EXPECT_EQ(num(Inventory1::kNote, "alpha"), 0);
    EXPECT_TRUE(done("get_skullamulet"));
    h->advance(1);
    EXPECT_EQ(bar().GetCount("inv_skullamulet"), 1);
    EXPECT_EQ(bar().GetCount("inv_casewithsecret"), 0);
    TearDown();
  }
}

// Every item's close hook grants its result when the item is complete, and not before.
TEST_F(ComplexItems, EachCloseHookGrantsItsResultWhenComplete) {
  struct Case {
    const char* x;
    std::vector<const char*> complete;
    const char* result;
    const char* item;
    std::vector<const char*> deleted;
  };
  for (const Case& c :
       {Case{"brokenladder", {"use_planks", "use_nails", "use_clawhammer3"}, "get_ladder", "inv_ladder", {"gfx_complex_brokenladder_ladder"}},
        Case{"casewithsecret", {"clk_spinner1", "clk_spinner2", "clk_spinner3"}, "get_skullamulet", "inv_skullamulet",
             {"gfx_complex_casewithsecret_skullamulet", "spr_complex_casewithsecret_skullamulet_sh"}},
        Case{"townmap", {"win_townmap"}, "get_policedepartmentaddress", "inv_policedepartmentaddress",
             {"gfx_complex_townmap_policedepartmentaddress"}},
        Case{"hook", {"use_rope"}, "get_ropewithhook", "inv_ropewithhook", {"gfx_complex_hook_ropewithhook"}},
        Case{"cannedfood", {"use_sleepingdraught", "use_opener"}, "get_sleepingcannedfood", "inv_sleepingcannedfood",
             {"gfx_complex_cannedfood_sleepingcannedfood"}}}) {
    SCOPED_TRACE(c.x);
    boot();
    mark("tutor_9");
    take("get_" + std::string(c.x));
    for (std::size_t i = 0; i + 1 < c.complete.size(); ++i) mark(c.complete[i]);
    open(c.x);
    close();
    EXPECT_FALSE(done(c.result)) << "granted with a step missing";
    mark(c.complete.back());
    open(c.x);
    close();
    EXPECT_TRUE(done(c.result));
    h->advance(1);
    EXPECT_EQ(bar().GetCount(c.item), 1);
    EXPECT_EQ(bar().GetCount(std::string("inv_") + c.x), 0);
    for (const char* o : c.deleted) EXPECT_FALSE(scene().exists(o)) << o;
    TearDown();
  }
}

// Closing the town map while its puzzle runs ends the frame and keeps the skip recharge, whether
// the window's close button or the map's own icon closes it; the next opening starts the frame
// again from where the recharge stood.
TEST_F(ComplexItems, TheTownMapClosedWhileThePuzzleRunsKeepsTheRecharge) {
  for (const bool by_icon : {false, true}) {
    SCOPED_TRACE(by_icon ? "closed by the icon" : "closed by the button");
    boot();
    take("get_townmap");
    take("get_incompleteaddress");
    open("townmap");
    EXPECT_TRUE(h->get("/progress/std/win_townmap/state").is_array());  // the start conditions
    EXPECT_EQ(h->get("/progress/std/win_townmap/stage"), 1);
    drop("inv_incompleteaddress", "obj_complex_townmap_use_incompleteaddress", 3);
    ASSERT_TRUE(done("use_incompleteaddress"));
    EXPECT_EQ(num(game::Townmap::kAddressNote, "frame"), 300);
    EXPECT_TRUE(flag(game::Townmap::kGame1, "input"));
    EXPECT_EQ(num(game::Townmap::kGame1, "alpha"), 1);
    EXPECT_TRUE(inv().townmap().shown);
    EXPECT_TRUE(flag("int_button_skip", "visible"));
    EXPECT_FALSE(flag("int_button_hint", "visible"));
    h->advance(10);
    const double left = ui().buttons().ButtonSkipGetTime();
    ASSERT_LT(left, 1);
    if (by_icon) {
      E().modules().call("inventory1", "opn_townmap");
      h->advance(0.6);
    } else {
      close();
    }
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(inv().townmap().shown);
    EXPECT_TRUE(flag("int_button_hint", "visible"));
    EXPECT_FALSE(flag("int_button_skip", "visible"));
    const engine::Json kept = h->get("/progress/std/win_townmap/skiptimer");
    ASSERT_TRUE(kept.is_number());
    EXPECT_GT(kept.get<double>(), 0);
    EXPECT_NEAR(kept.get<double>(), left, 0.005);
    open("townmap");
    EXPECT_TRUE(inv().townmap().shown);
    EXPECT_TRUE(flag("int_button_skip", "visible"));
    EXPECT_TRUE(flag(game::Townmap::kGame1, "input"));
    close();
    EXPECT_LE(h->get("/progress/std/win_townmap/skiptimer").get<double>(), kept.get<double>());
    TearDown();
  }
}

// A chapter load replays the uses: the inventory at once, the close-up's look when it is first
// opened and not before.
TEST_F(ComplexItems, AfterAChapterLoadUsedPartsAppearWhenFirstOpened) {
  boot();
  take("get_hook");
  take("get_rope");
  open("hook");
  drop("inv_rope", "obj_complex_hook_use_rope");
  ASSERT_TRUE(done("use_rope"));
  restart();
  EXPECT_EQ(bar().GetCount("inv_rope"), 0);
  EXPECT_EQ(bar().GetCount("inv_hook"), 1);
  EXPECT_TRUE(scene().exists("obj_complex_hook_use_rope"));
  EXPECT_FALSE(flag("obj_complex_hook_ropewithhook", "input"));
  open("hook");
  EXPECT_FALSE(scene().exists("obj_complex_hook_use_rope"));
  EXPECT_TRUE(flag("obj_complex_hook_ropewithhook", "input"));
  EXPECT_EQ(func("anm_complex_hook_ropewithhook"), "func_rope_use");
  EXPECT_EQ(num("anm_complex_hook_ropewithhook", "frame"), 400);
  EXPECT_TRUE(flag("gfx_complex_hook_ropewithhook", "visible"));
}

// The broken ladder's tutorial blocks the screen only while it is shown.
TEST_F(ComplexItems, TheLadderTutorialBlocksOnlyWhileShown) {
  struct Case {
    int mode;
    bool shown;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.mode);
    boot(c.mode);
    take("get_brokenladder");
    take("get_planks");
    open("brokenladder");
    EXPECT_EQ(done("tutor_9"), !c.shown);
    EXPECT_EQ(flag(Inventory1::kTutor9Blocker, "input"), c.shown);
    if (!c.shown) {
      drop("inv_planks", "obj_complex_brokenladder_use_planks");
      EXPECT_TRUE(done("use_planks")) << "the close-up is usable without the tutorial";
    }
    TearDown();
  }
}

TEST_F(ComplexItems, TheLadderTutorialPointsAtThePlanksSlot) {
  boot();
  take("get_brokenladder");
  take("get_planks");
  open("brokenladder");
  EXPECT_EQ(num(Inventory1::kTutor9Target, "x"), std::floor(num("hub_int_inventory_planks", "x")));
  EXPECT_EQ(num(Inventory1::kTutor9Target, "y"), 710);
  EXPECT_FALSE(bar().GetAutohide());
}

struct DiaryOpener : ComplexItems {
  void SetUp() override {
    boot();
    take("get_diary");
    bar().SetAutohide(false, true);
    h->advance(1);
  }
};

// The first click fades the cover and then enters the story scene, remembering the way back.
TEST_F(DiaryOpener, TheFirstClickFadesTheCoverBeforeTheSceneOpens) {
  ASSERT_TRUE(h->click("inv_diary"));
  EXPECT_TRUE(done("opn_story"));
  h->advance(0.15);
  EXPECT_GT(num("inv_diary1", "alpha"), 0);
  EXPECT_LT(num("inv_diary1", "alpha"), 1);
  EXPECT_EQ(room(), "rm_neartowngates");
  h->advance(2);
  EXPECT_EQ(room(), "ho_story");
  EXPECT_EQ(h->get("/progress/std/win_story/exitroom"), "rm_neartowngates");
  EXPECT_EQ(num("inv_diary2", "alpha"), 1);
}

// Later openings go through the diary's own press; a release without it goes nowhere.
TEST_F(DiaryOpener, LaterOpeningsNeedTheDiarysOwnPress) {
  mark("opn_story");
  E().modules().call("common_impl", "GotoRoomMDown", {"gho_elsewhere"});
  E().modules().call("inventory1", "opn_diary");
  h->advance(2);
  EXPECT_EQ(room(), "rm_neartowngates");
  ASSERT_TRUE(h->click("inv_diary"));
  h->advance(2);
  EXPECT_EQ(room(), "ho_story");
}

TEST_F(DiaryOpener, AClickInAZoomClosesTheZoom) {
  mark("opn_story");
  scene().create("zz_neartowngates_wall", engine::Kind::Plain, "room_hub");
  common().GotoSubRoom("zz_neartowngates_wall");
  h->advance(1);
  ASSERT_TRUE(common().IsInSubRoom());
  ASSERT_TRUE(h->click("inv_diary"));
  EXPECT_FALSE(common().GetCurrentSubRoom().has_value());
  h->advance(2);
  EXPECT_EQ(room(), "ho_story");
}

// The town map's saved puzzle state is made at the first opening and checked at every one: a
// state the puzzle cannot use goes back to the start values, a usable one stays.
TEST_F(ComplexItems, TheTownMapsSavedStateIsCheckedWhenOpened) {
  const engine::Json start = {{0, 0, 0, 0, 0}, {{5, 1, 0, 0, 0}, {0, 0, 0, 4, 9}, {3, 8, 0, 0, 0}, {0, 7, 2, 0, 6}}};
  const engine::Json midway = {{0, 1, 0, 0, 0}, {{0, 0, 0, 0, 0}, {1, 2, 0, 8, 9}, {0, 3, 0, 7, 0}, {5, 4, 0, 6, 0}}};
  struct Case {
    const char* what;
    engine::Json saved;  // null: no state
    int stage;
    engine::Json expected;
    int expected_stage;
  };
  const engine::Json twice = {{0, 0, 0, 0, 0}, {{5, 5, 0, 0, 0}, {0, 0, 0, 4, 9}, {3, 8, 0, 0, 0}, {0, 7, 2, 0, 6}}};
  for (const Case& c : {Case{"none", engine::Json(), 0, start, 1},
                        Case{"a piece twice", twice, 2, start, 1},
                        Case{"four houses", {{0, 0, 0, 0}, start[1]}, 1, start, 1},
                        Case{"not a table", "broken", 2, start, 1},
                        Case{"midway", midway, 2, midway, 2}}) {
    SCOPED_TRACE(c.what);
    boot();
    take("get_townmap");
    engine::Json& rec = h->vy_global()["progress"]["std"]["win_townmap"];
    if (!c.saved.is_null()) {
      rec["state"] = c.saved;
      rec["stage"] = c.stage;
    }
    open("townmap");
    EXPECT_EQ(h->get("/progress/std/win_townmap/state"), c.expected);
    EXPECT_EQ(h->get("/progress/std/win_townmap/stage"), c.expected_stage);
    TearDown();
  }
}

// The note closes by a click on it; the amulet is then taken from the open box, turned over.
TEST_F(ComplexItems, TheNoteClosesByAClickAndTheAmuletIsTakenFromTheBox) {
  boot();
  take("get_casewithsecret");
  take("get_spinner1");
  take("get_spinner2");
  open("casewithsecret");
  drop("inv_spinner", "obj_complex_casewithsecret_use_spinner");
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(h->click("obj_complex_casewithsecret_clk_spinner" + std::to_string(n)));
    h->advance(3);
  }
  ASSERT_TRUE(inv().casewithsecret_note());
  ASSERT_TRUE(h->click(Inventory1::kNote));
  h->advance(0.5);
  EXPECT_FALSE(inv().casewithsecret_note());
  EXPECT_EQ(num(Inventory1::kNote, "alpha"), 0);
  EXPECT_FALSE(flag(Inventory1::kNote, "input"));
  ASSERT_TRUE(h->click("spr_complex_casewithsecret_skullamulet"));
  EXPECT_EQ(num("spr_complex_casewithsecret_skullamulet", "scale_x"), -1);
  EXPECT_TRUE(done("get_skullamulet"));
  h->advance(1.5);
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(bar().GetCount("inv_skullamulet"), 1);
  EXPECT_FALSE(scene().exists("spr_complex_casewithsecret_skullamulet_sh"));
}

// A click on the ladder's or the town map's icon while another close-up is open only closes that
// one: no tutorial and no puzzle frame over a closed window.
TEST_F(ComplexItems, AnIconClickThatClosesAnotherCloseUpStartsNothing) {
  for (const char* opener : {"open_brokenladder", "opn_townmap"}) {
    SCOPED_TRACE(opener);
    boot();
    take("get_hook");
    take("get_brokenladder");
    take("get_planks");
    take("get_townmap");
    mark("use_incompleteaddress");
    open("hook");
    E().modules().call("inventory1", opener);
    h->advance(1);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(done("tutor_9"));
    EXPECT_FALSE(flag(Inventory1::kTutor9Blocker, "input"));
    EXPECT_FALSE(inv().townmap().shown);
    EXPECT_FALSE(flag("int_button_skip", "visible"));
    EXPECT_TRUE(flag("int_button_hint", "visible"));
    TearDown();
  }
}

// Every hint the module registers points into its item's close-up at an object there that can
// take a click or a drop, and leads to the item's icon while the close-up is shut.
TEST_F(ComplexItems, EveryHintPointsAtAnObjectOfItsCloseUp) {
  boot();
  const auto& hints = common().runtime().ctx->game->hint;
  ASSERT_TRUE(hints.count("use_clawhammer3") && hints.count("clk_spinner3") && hints.count("win_townmap"));
  for (const auto& [event, rec] : hints) {
    if (rec.room != game::ChapterInventory::kComplexRoom) continue;
    SCOPED_TRACE(event);
    ASSERT_EQ(rec.zz.rfind("inv_complex_", 0), 0u);
    EXPECT_EQ(rec.zz_gate, "inv_" + rec.zz.substr(12));
    EXPECT_EQ(scene().parent_of(rec.zz_gate), Inventory1::kHub);
    const std::string target = rec.type == "get" ? rec.get_obj : rec.use_place;
    if (rec.type == "win") {
      EXPECT_TRUE(target.empty());
      continue;
    }
    ASSERT_TRUE(scene().exists(target));
    EXPECT_TRUE(scene().descends_from(scene().find(target), scene().find(rec.zz)));
    EXPECT_TRUE(scene().get(scene().find(target))->input_rect.has_value());
    if (rec.type == "use") {
      EXPECT_TRUE(scene().exists(rec.inv_obj)) << rec.inv_obj;
    }
  }
}

// What the bar shows of an item.
struct Look {
  int count;
  double x;
  bool input;
  bool operator==(const Look&) const = default;
};
void PrintTo(const Look& l, std::ostream* os) { *os << "count " << l.count << ", x " << l.x << ", input " << l.input; }

// A drop of a bar item on anything of the interface leaves every item of the bar as it was (its
// count, its slot, its input) and marks nothing, unless the records name the use; the item flies
// home, and the game goes on: the icon opens its close-up and the parts go onto their places.
TEST_F(ComplexItems, ADropOnTheInterfaceLeavesEveryItemAsItWas) {
  struct Case {
    const char* what;
    const char* item;
    const char* target;
    bool closeup = false;       // dropped while the ladder's close-up is open
    const char* use = nullptr;  // the use the records name for it
  };
  const Case cases[] = {
      {"another item of the bar", "inv_clawhammer", "inv_planks"},
      {"a part onto another part in the bar", "inv_planks", "inv_nails"},
      {"a composite item's icon", "inv_planks", "inv_brokenladder"},
      {"an item on the window's left edge", "inv_clawhammer", "inv_sleepingdraught"},
      {"the hint button", "inv_planks", "obj_int_button_hint_button"},
      {"the global task button", "inv_planks", "obj_int_inventory_btn_global_task"},
      {"the lock button", "inv_nails", "obj_int_button_lock"},
      {"the menu button", "inv_nails", "obj_int_button_menu"},
      {"the guide button", "inv_nails", "obj_int_button_guide"},
      {"the bar's left arrow", "inv_planks", "obj_int_inventory_btn_left"},
      {"the bar's right arrow (out of use)", "inv_planks", "obj_int_inventory_btn_right"},
      {"another item while the close-up is open", "inv_clawhammer", "inv_planks", true},
      {"the close-up's close button", "inv_planks", game::IntComplexInvImpl::kCloseButton, true},
      {"the close-up's back", "inv_clawhammer", game::IntComplexInvImpl::kBack, true},
      {"another part's place in the close-up", "inv_clawhammer", "obj_complex_brokenladder_use_planks", true},
      {"its own place in the close-up", "inv_nails", "obj_complex_brokenladder_use_nails", true, "use_nails"},
  };
  auto looks = [this] {
    std::map<std::string, Look> out;
    for (const auto& it : bar().items())
      out[it.name] = {it.count, num(game::IntInventory::HubOf(it.name), "x"), scene().takes_input(scene().find(it.name))};
    return out;
  };
  auto marked = [this] {
    std::vector<std::string> out;
    for (const std::string& e : kEvents)
      if (done(e)) out.push_back(e);
    return out;
  };
  // One case: a failed step ends the case, not the table.
  auto play = [&](const Case& c) {
    boot();
    mark("tutor_9");
    // More items than slots, the ladder and its parts last: the window shows them and the left
    // arrow scrolls.
    for (const char* e : {"get_hook", "get_rope", "get_cannedfood", "get_sleepingdraught", "get_opener", "get_townmap",
                          "get_brokenladder", "get_nails1", "get_nails2", "get_planks", "get_clawhammer"})
      take(e);
    h->advance(2);
    if (c.closeup) {
      click("inv_brokenladder", 0.8);
      ASSERT_EQ(shown(), "inv_complex_brokenladder");
    }
    std::map<std::string, Look> before = looks();
    std::vector<std::string> events = marked();
    ASSERT_TRUE(before.at(c.item).input);
    drop(c.item, c.target, 3);
    if (c.use) {
      before.erase(c.item);
      events.push_back(c.use);
    }
    std::sort(events.begin(), events.end());
    std::vector<std::string> after_events = marked();
    std::sort(after_events.begin(), after_events.end());
    EXPECT_EQ(after_events, events);
    const std::map<std::string, Look> after = looks();
    for (const auto& [name, look] : before) {
      ASSERT_TRUE(after.count(name)) << name << " has left the bar";
      // A use takes its item out: the others re-pack.
      const Look expected = c.use ? Look{look.count, after.at(name).x, look.input} : look;
      EXPECT_EQ(after.at(name), expected) << name;
    }
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(bar().flights(), 0);
    EXPECT_FALSE(bar().GetDraggingObject());
    if (!c.use) {
      EXPECT_EQ(scene().parent_of(game::IntInventory::HolderOf(c.item)), game::IntInventory::SubOf(c.item)) << "home again";
    }
    EXPECT_EQ(shown(), c.closeup ? "inv_complex_brokenladder" : "");
    EXPECT_FALSE(locked());

    // The game goes on: the icon opens the close-up, the parts go onto their places.
    if (!c.closeup) {
      click("inv_brokenladder", 0.8);
      ASSERT_EQ(shown(), "inv_complex_brokenladder");
    }
    if (!done("use_nails")) drop("inv_nails", "obj_complex_brokenladder_use_nails");
    drop("inv_planks", "obj_complex_brokenladder_use_planks");
    EXPECT_TRUE(done("use_nails") && done("use_planks"));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(c);
    TearDown();
  }
}

}  // namespace
}  // namespace inventory_test
}  // namespace inventory1_test
