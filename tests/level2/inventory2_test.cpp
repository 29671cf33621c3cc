// Chapter 2's composite items of the archive district in their close-ups: the burnt gun's three
// steps in order and refused out of order, its glow and the cutters' two uses, its result by a
// click or by closing; the paper's four steps in every order with the assembly after the last,
// its general area, its glow, its two results; the flavour clicks; and a chapter load taken
// mid-composite drawing the close-up as live play left it.
#include <algorithm>
#include <map>
#include <numeric>

#include "level2/chapter2_fixture.hpp"
#include "level2/inventory2_fixture.hpp"

namespace inventory2_test {
namespace {

using game::Inventory2;


struct BurntGun : Composites {
  // The burnt gun won, the cutters found (or not), its close-up open.
  void prepare(bool cutters = true) {
    boot();
    take("win_shot");
    scene().set_prop("inv_burntgun_star_light", "alpha", 0);
    if (cutters) take("get_cutters");
    open("burntgun");
  }
  void magazine() { click("obj_complex_burntgun_clk_takeoutmagazine"); }
  void bullets() { click("obj_complex_burntgun_clk_takeoutbullets"); }
  void cut() {
    ASSERT_TRUE(inv().RunPart(Inventory2::kCuttersStep));
    h->advance(5);
  }
};

TEST_F(BurntGun, TheShootingGamesRewardOpensItsCloseUp) {
  boot();
  take("win_shot");
  EXPECT_EQ(count("inv_burntgun"), 1);
  ASSERT_TRUE(h->click("inv_burntgun"));
  h->advance(0.6);
  EXPECT_EQ(shown(), "inv_complex_burntgun");
}

TEST_F(BurntGun, TheThreeStepsInOrderGiveTheBlankAmmunition) {
  prepare();
  E().sound().stop_all();
  ASSERT_TRUE(h->click("obj_complex_burntgun_clk_takeoutmagazine"));
  h->advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(playing("aud_clk_takeoutmagazine"));
  EXPECT_FALSE(exists("obj_complex_burntgun_clk_takeoutmagazine"));
  EXPECT_FALSE(done("clk_takeoutmagazine")) << "marked at the end of its animation";
  h->advance(5);
  EXPECT_TRUE(done("clk_takeoutmagazine"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(func("anm_complex_burntgun_gun"), "func_magazin_glock_static");
  EXPECT_EQ(num("anm_complex_burntgun_gun", "frame"), 0);
  EXPECT_TRUE(flag("obj_complex_burntgun_clk_takeoutbullets", "input"));
  EXPECT_EQ(num("anm_complex_burntgun_magazine", "alpha"), 1);

  bullets();
  EXPECT_TRUE(done("clk_takeoutbullets"));
  EXPECT_FALSE(exists("obj_complex_burntgun_clk_takeoutbullets"));
  EXPECT_FALSE(exists("anm_complex_burntgun_magazine"));
  EXPECT_TRUE(flag(Inventory2::kCuttersPlace, "input"));
  EXPECT_EQ(num("obj_complex_burntgun_blankammo", "alpha"), 1);
  EXPECT_FALSE(flag("obj_complex_burntgun_blankammo", "input"));
  EXPECT_EQ(num("spr_complex_burntgun_magazine_2", "alpha"), 1);

  E().sound().stop_all();
  ASSERT_TRUE(inv().RunPart(Inventory2::kCuttersStep));
  h->advance(0.1);
  EXPECT_TRUE(playing("aud_use_cutters2"));
  EXPECT_EQ(func("anm_complex_burntgun_bullets"), "func_tongs");
  EXPECT_FALSE(exists(Inventory2::kCuttersPlace));
  h->advance(5);
  EXPECT_TRUE(done("use_cutters2"));
  EXPECT_TRUE(flag("obj_complex_burntgun_blankammo", "input"));
  EXPECT_EQ(num("anm_complex_burntgun_bullets", "frame"), 400);
  EXPECT_TRUE(flag("gfx_complex_burntgun_blankammo", "visible"));
  EXPECT_TRUE(flag("gfx_complex_burntgun_blankammo", "active"));

  ASSERT_TRUE(h->click("obj_complex_burntgun_blankammo"));
  EXPECT_TRUE(done("get_blankammo"));
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(scene().parent_of("obj_complex_burntgun_blankammo" + std::to_string(i)), "anm_complex_burntgun_bullets");
  h->advance(0.1);
  EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
  h->advance(1.5);
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(count("inv_blankammo"), 1);
  EXPECT_EQ(count("inv_burntgun"), 0);
  EXPECT_EQ(glow("paper"), 1) << "the blank ammunition is a part of the paper";
  EXPECT_FALSE(exists("gfx_complex_burntgun_blankammo"));
}

// A step before the one it waits for does nothing: the areas take no click yet, and the calls
// that the layout binds are refused.
TEST_F(BurntGun, StepsOutOfOrderAreRefused) {
  prepare();
  EXPECT_FALSE(scene().takes_input(scene().find("obj_complex_burntgun_clk_takeoutbullets")));
  E().modules().call(Inventory2::kName, "clk_takeoutbullets");
  EXPECT_FALSE(inv().RunPart(Inventory2::kCuttersStep));
  h->advance(3);
  EXPECT_FALSE(done("clk_takeoutbullets"));
  EXPECT_FALSE(done("use_cutters2"));
  EXPECT_TRUE(exists("obj_complex_burntgun_clk_takeoutbullets"));
  EXPECT_FALSE(locked());
  magazine();
  EXPECT_FALSE(inv().RunPart(Inventory2::kCuttersStep)) << "the cartridges are still in the magazine";
  EXPECT_TRUE(h->log_has("the part use_cutters2 needs clk_takeoutbullets done first"));
  E().modules().call(Inventory2::kName, "clk_takeoutmagazine");
  h->advance(3);
  EXPECT_FALSE(locked()) << "a done click runs again";
  EXPECT_FALSE(scene().takes_input(scene().find("obj_complex_burntgun_blankammo"))) << "no result before the cut";
  E().modules().call(Inventory2::kName, "get_blankammo");
  EXPECT_FALSE(done("get_blankammo"));
  EXPECT_TRUE(h->log_has("get_blankammo waits for clk_takeoutbullets"));
  EXPECT_EQ(count("inv_burntgun"), 1);
}

// Taking the cartridges out puts the glow out while the cutters are still to be found; the cut
// leaves the glow as it is.
TEST_F(BurntGun, TheCartridgesPutTheGlowOutOnlyWithoutTheCutters) {
  for (const bool cutters : {false, true}) {
    SCOPED_TRACE(cutters ? "the cutters at hand" : "no cutters yet");
    prepare(cutters);
    scene().set_prop("inv_burntgun_star_light", "alpha", 1);
    magazine();
    EXPECT_EQ(glow("burntgun"), 1) << "the magazine leaves the glow alone";
    bullets();
    EXPECT_EQ(glow("burntgun"), cutters ? 1 : 0);
    if (!cutters) {
      take("get_cutters");
      EXPECT_EQ(glow("burntgun"), 1) << "the cutters' pick-up lights it again";
    }
    cut();
    EXPECT_EQ(glow("burntgun"), 1);
    TearDown();
  }
}

// The cutters stay after the first of their two uses and leave with the second, whichever it is.
TEST_F(BurntGun, TheCuttersLeaveWithTheirSecondUse) {
  for (const bool memorial_first : {true, false}) {
    SCOPED_TRACE(memorial_first ? "the memorial first" : "the burnt gun first");
    prepare();
    if (memorial_first) take("use_cutters1");
    EXPECT_EQ(count("inv_cutters"), 1);
    magazine();
    bullets();
    cut();
    EXPECT_EQ(count("inv_cutters"), memorial_first ? 0 : 1);
    if (!memorial_first) {
      take("use_cutters1");
      EXPECT_EQ(count("inv_cutters"), 0);
    }
    TearDown();
  }
}

// Closing the gun once it is cut grants the blank ammunition with the cartridges; closing it
// earlier grants nothing.
TEST_F(BurntGun, ClosingTheCutGunGrantsTheBlankAmmunition) {
  prepare();
  magazine();
  bullets();
  close();
  EXPECT_FALSE(done("get_blankammo"));
  EXPECT_EQ(count("inv_burntgun"), 1);
  open("burntgun");
  cut();
  E().sound().stop_all();
  close();
  EXPECT_TRUE(done("get_blankammo"));
  EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(scene().parent_of("obj_complex_burntgun_blankammo" + std::to_string(i)), "anm_complex_burntgun_bullets");
  h->advance(1.5);
  EXPECT_EQ(count("inv_blankammo"), 1);
  EXPECT_EQ(count("inv_burntgun"), 0);
  EXPECT_EQ(glow("paper"), 1);
}

struct Paper : Composites {
  // The paper found with its three parts at hand, its close-up open.
  void prepare() {
    boot();
    take("get_paper");
    take("get_wicks");
    take("get_glue");
    take("win_shot");
    mark("clk_takeoutmagazine");
    mark("clk_takeoutbullets");
    mark("use_cutters2");
    take("get_blankammo");
    h->advance(1.5);
    ASSERT_EQ(count("inv_blankammo"), 1);
    open("paper");
  }
  struct Step {
    const char* event;
    const char* item;  // nullptr: the tear, a click
    const char* place;
    const char* anim;
  };
  static const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"clk_tearpaper", nullptr, "obj_complex_paper_clk_tearpaper", "anm_complex_paper_cracker"},
        {"use_wicks", "inv_wicks", "obj_complex_paper_use_wicks", "anm_complex_paper_wicks"},
        {"use_glue", "inv_glue", "obj_complex_paper_use_glue", "anm_complex_paper_glue"},
        {"use_blankammo", "inv_blankammo", "obj_complex_paper_use_blankammo", "anm_complex_paper_powder"}};
    return steps;
  }
  void run(const Step& s, const std::string& place = "") {
    if (!s.item) return click(s.place);
    drop(s.item, place.empty() ? s.place : place);
  }
  void expect_finished() {
    for (const Step& s : Steps()) EXPECT_TRUE(done(s.event)) << s.event;
    for (const char* gone : {"anm_complex_paper_wicks", "anm_complex_paper_glue", "anm_complex_paper_powder",
                             "obj_complex_paper_apply", "obj_complex_paper_clk_tearpaper"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(scene().parent_of("obj_complex_paper_paperpiece"), "anm_complex_paper_cracker");
    EXPECT_TRUE(flag("obj_complex_paper_improvisedcracker", "input"));
    EXPECT_EQ(num("spr_complex_paper_paperpiece", "alpha"), 1);
    EXPECT_TRUE(flag("spr_complex_paper_paperpiece", "input"));
    EXPECT_EQ(func("anm_complex_paper_cracker"), "func_bomb");
    EXPECT_EQ(num("anm_complex_paper_cracker", "frame"), 400);
    for (const char* gfx : {"gfx_complex_paper_improvisedcracker", "gfx_complex_paper_paperpiece"}) {
      EXPECT_TRUE(flag(gfx, "visible")) << gfx;
      EXPECT_TRUE(flag(gfx, "active")) << gfx;
    }
    for (const char* item : {"inv_wicks", "inv_glue", "inv_blankammo"}) EXPECT_EQ(count(item), 0) << item;
  }
};

// Every one of the 24 orders ends on the same finished paper; the first three steps rest on
// their own looks and only the fourth plays the assembly.
TEST_F(Paper, TheFourStepsInEveryOrderGiveTheSameFinishedPaper) {
  std::vector<int> order = {0, 1, 2, 3};
  engine::Json first_look;
  do {
    SCOPED_TRACE(testing::PrintToString(order));
    prepare();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Step& s = Steps()[static_cast<std::size_t>(order[i])];
      E().sound().stop_all();
      if (!s.item) ASSERT_TRUE(h->click(s.place));
      else ASSERT_TRUE(h->drag(s.item, s.place));
      h->advance(1.1);  // the step's own animation is over
      const bool last = i + 1 == order.size();
      EXPECT_EQ(E().sound().is_playing(kSfx.Sfx("aud_inv_paper_make_crackers")), last) << s.event;
      h->advance(5);
      EXPECT_TRUE(done(s.event));
      EXPECT_FALSE(exists(s.place));
      EXPECT_FALSE(locked());
      if (last) continue;
      if (!s.item) {
        EXPECT_EQ(func(s.anim), "func_hh_paper");
        EXPECT_EQ(num(s.anim, "frame"), 0);
      } else {
        EXPECT_EQ(num(s.anim, "frame"), 300) << s.anim;
        EXPECT_EQ(num(s.anim, "z"), 2) << s.anim;
        EXPECT_EQ(count(s.item), 0);
      }
      EXPECT_FALSE(flag("obj_complex_paper_improvisedcracker", "input"));
    }
    expect_finished();
    const engine::Json look = complextest::CloseupLook(scene(), "inv_complex_paper");
    if (first_look.is_null()) first_look = look;
    EXPECT_EQ(look, first_look);
    TearDown();
  } while (std::next_permutation(order.begin(), order.end()));
}

// The three parts also go in on the paper's general area; once the paper is finished the area
// is gone.
TEST_F(Paper, ThePartsAlsoGoInOnThePapersArea) {
  prepare();
  for (std::size_t i = 1; i < Steps().size(); ++i) {
    const Step& s = Steps()[i];
    SCOPED_TRACE(s.event);
    run(s, "obj_complex_paper_apply");
    EXPECT_TRUE(done(s.event));
    EXPECT_FALSE(exists(s.place));
    EXPECT_EQ(num(s.anim, "frame"), 300);
  }
  EXPECT_TRUE(exists("obj_complex_paper_apply"));
  run(Steps()[0]);
  expect_finished();
}

// A drop off its place or on another item's close-up is a wrong use: nothing marked, the item
// back in its slot.
TEST_F(Paper, MisplacedDropsAreWrongUses) {
  prepare();
  drop("inv_glue", "obj_complex_paper_touch", 2);
  EXPECT_EQ(bbt(), "bbt_wrongapply");
  EXPECT_FALSE(done("use_glue"));
  close();
  take("win_shot");
  open("burntgun");
  drop("inv_wicks", "obj_complex_burntgun_clk_takeoutmagazine", 2);
  EXPECT_FALSE(done("use_wicks"));
  EXPECT_EQ(count("inv_wicks"), 1);
  EXPECT_EQ(count("inv_glue"), 1);
  EXPECT_FALSE(locked());
}

// A step puts the glow out when no other part found is still to go in, also when it finishes
// the paper; the tear counts all three parts.
TEST_F(Paper, TheGlowGoesOutWhenNoFoundPartWaits) {
  struct Case {
    const char* what;
    std::vector<const char*> found;  // pick-ups done before the step
    std::vector<const char*> used;   // steps done before the step
    int step;
    double glow;
  };
  for (const Case& c : {Case{"wicks, glue found", {"get_wicks", "get_glue"}, {}, 1, 1},
                        Case{"wicks alone", {"get_wicks"}, {}, 1, 0},
                        Case{"wicks, the glue in already", {"get_wicks", "get_glue"}, {"use_glue"}, 1, 0},
                        Case{"tear, wicks waiting", {"get_wicks"}, {}, 0, 1},
                        Case{"tear, nothing found", {}, {}, 0, 0},
                        Case{"tear, the ammunition waiting", {"get_wicks", "get_glue", "get_blankammo"},
                             {"use_wicks", "use_glue"}, 0, 1},
                        Case{"tear, every found part in", {"get_wicks", "get_glue"}, {"use_wicks", "use_glue"}, 0, 0},
                        Case{"the last step", {"get_wicks", "get_glue", "get_blankammo"},
                             {"use_glue", "use_blankammo", "clk_tearpaper"}, 1, 0}}) {
    SCOPED_TRACE(c.what);
    boot();
    take("get_paper");
    for (const char* e : c.found) take(e);
    for (const char* e : c.used) mark(e);
    scene().set_prop("inv_paper_star_light", "alpha", 1);
    open("paper");
    const Step& s = Steps()[static_cast<std::size_t>(c.step)];
    run(s);
    ASSERT_TRUE(done(s.event));
    EXPECT_EQ(glow("paper"), c.glow);
    TearDown();
  }
}

// Taking one result leaves the window open and the paper in the bar; the second closes it and
// takes the paper out. Closing before either is taken grants both, piece first, one take sound.
TEST_F(Paper, BothResultsAreTakenOnce) {
  struct Case {
    const char* what;
    std::vector<const char*> clicks;
  };
  for (const Case& c : {Case{"piece, then cracker", {"spr_complex_paper_paperpiece", "obj_complex_paper_improvisedcracker"}},
                        Case{"cracker, then piece", {"obj_complex_paper_improvisedcracker", "spr_complex_paper_paperpiece"}},
                        Case{"the cracker, then closed", {"obj_complex_paper_improvisedcracker"}},
                        Case{"closed at once", {}}}) {
    SCOPED_TRACE(c.what);
    prepare();
    for (const Step& s : Steps()) run(s);
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      ASSERT_TRUE(h->click(c.clicks[i]));
      h->advance(1.5);
      const bool last = i + 1 == 2;
      EXPECT_EQ(shown(), last ? "" : "inv_complex_paper");
      EXPECT_EQ(count("inv_paper"), last ? 0 : 1);
    }
    if (c.clicks.size() < 2) {
      E().sound().stop_all();
      close();
      EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
      h->advance(1.5);
    }
    EXPECT_TRUE(done("get_paperpiece"));
    EXPECT_TRUE(done("get_improvisedcracker"));
    EXPECT_EQ(count("inv_paperpiece"), 1);
    EXPECT_EQ(count("inv_improvisedcracker"), 1);
    EXPECT_EQ(count("inv_paper"), 0);
    EXPECT_FALSE(exists("gfx_complex_paper_paperpiece"));
    EXPECT_FALSE(exists("gfx_complex_paper_improvisedcracker"));
    TearDown();
  }
}

TEST_F(Paper, ClosingGrantsThePieceBeforeTheCracker) {
  prepare();
  for (const Step& s : Steps()) run(s);
  close();
  h->advance(1.5);
  const auto list = ui().inventory().InventoryItems();
  const auto piece = std::find(list.begin(), list.end(), "inv_paperpiece");
  const auto cracker = std::find(list.begin(), list.end(), "inv_improvisedcracker");
  ASSERT_NE(piece, list.end());
  ASSERT_NE(cracker, list.end());
  EXPECT_LT(piece, cracker);
}

// The flavour clicks: their sound, the text of the place they name, an animation under the lock;
// the paper says only its text until it is torn; with the custom mode's texts off no text shows.
TEST_F(Composites, FlavourClicks) {
  struct Case {
    const char* what;
    const char* x;
    std::vector<const char*> before;  // steps done first
    const char* area;
    const char* sound;  // nullptr: none plays
    bool texts = true;
  };
  for (const Case& c : {Case{"burnt gun", "burntgun", {}, "obj_complex_burntgun_touch", "aud_xx_inv_burntgun"},
                        Case{"burnt gun, texts off", "burntgun", {}, "obj_complex_burntgun_touch", "aud_xx_inv_burntgun", false},
                        Case{"paper before the tear", "paper", {}, "obj_complex_paper_touch", nullptr},
                        Case{"paper torn", "paper", {"clk_tearpaper"}, "obj_complex_paper_touch", "aud_xx_inv_paper"},
                        Case{"paper torn, texts off", "paper", {"clk_tearpaper"}, "obj_complex_paper_touch", "aud_xx_inv_paper",
                             false}}) {
    SCOPED_TRACE(c.what);
    boot(c.texts ? engine::Json::object() : engine::Json{{"gamemode", 3}, {"custom_gamemode", {{"texts", false}}}});
    take(std::string(c.x) == "paper" ? "get_paper" : "win_shot");
    for (const char* e : c.before) mark(e);
    open(c.x);
    E().sound().stop_all();
    ASSERT_TRUE(h->click(c.area));
    h->advance(0.05);
    const std::string text = std::string("bbt_") + (std::string(c.x) == "paper" ? "obj_complex_paper_use_blankammo"
                                                                                 : Inventory2::kCuttersPlace);
    EXPECT_EQ(bbt(), c.texts ? text : "");
    for (const char* s : {"aud_xx_inv_paper", "aud_xx_inv_burntgun"})
      EXPECT_EQ(playing(s), c.sound && std::string(c.sound) == s) << s;
    EXPECT_EQ(locked(), c.sound != nullptr);
    h->advance(3);
    EXPECT_FALSE(locked());
    TearDown();
  }
}

// A chapter load from a save taken after any step draws the close-up, the bar and the glows as
// live play left them, once the close-up is opened; its second opening runs nothing again.
TEST_F(Composites, AChapterLoadMidCompositeEqualsLivePlay) {
  // Steps in the chapter's order: "get_x"/"win_x" a room's pick-up, "open" the case's item,
  // "cut" the cutters on the gun, "gun" the blank ammunition made and taken, "item>place" a
  // drop, anything else an object clicked.
  struct Case {
    const char* what;
    const char* x;
    std::vector<const char*> steps;
  };
  const char* kMagazine = "obj_complex_burntgun_clk_takeoutmagazine";
  const char* kBullets = "obj_complex_burntgun_clk_takeoutbullets";
  for (const Case& c :
       {Case{"gun, magazine out", "burntgun", {"win_shot", "open", kMagazine}},
        Case{"gun, cartridges out", "burntgun", {"win_shot", "open", kMagazine, kBullets}},
        Case{"gun, cut", "burntgun", {"win_shot", "open", kMagazine, kBullets, "get_cutters", "cut"}},
        Case{"paper, wicks and tear", "paper",
             {"get_glue", "get_wicks", "get_paper", "open", "inv_wicks>obj_complex_paper_use_wicks",
              "obj_complex_paper_clk_tearpaper"}},
        Case{"paper, glue on its area", "paper",
             {"get_glue", "get_wicks", "get_paper", "open", "inv_glue>obj_complex_paper_apply"}},
        Case{"paper, finished", "paper",
             {"win_shot", "get_glue", "get_cutters", "get_wicks", "gun", "get_paper", "open",
              "inv_wicks>obj_complex_paper_use_wicks", "inv_glue>obj_complex_paper_use_glue",
              "inv_blankammo>obj_complex_paper_use_blankammo", "obj_complex_paper_clk_tearpaper"}},
        Case{"paper, the cracker taken", "paper",
             {"win_shot", "get_glue", "get_cutters", "get_wicks", "gun", "get_paper", "open",
              "obj_complex_paper_clk_tearpaper", "inv_blankammo>obj_complex_paper_use_blankammo",
              "inv_glue>obj_complex_paper_use_glue", "inv_wicks>obj_complex_paper_apply",
              "obj_complex_paper_improvisedcracker"}},
        Case{"stick, dreamcatcher in", "selfiestick",
             {"get_selfiestick", "get_dreamcatcher", "open", "inv_dreamcatcher>obj_complex_selfiestick_use_dreamcatcher"}},
        Case{"stick, wound", "selfiestick",
             {"get_selfiestick", "get_strings", "get_dreamcatcher", "open", "inv_strings>obj_complex_selfiestick_use_strings",
              "inv_dreamcatcher>obj_complex_selfiestick_use_dreamcatcher"}},
        Case{"figurine, the hand in", "unfinishedfigurine",
             {"get_unfinishedfigurine", "get_figurinehand", "open",
              "inv_figurinehand>obj_complex_unfinishedfigurine_use_figurinehand"}},
        Case{"figurine, finished", "unfinishedfigurine",
             {"get_unfinishedfigurine", "get_figurinehand", "get_figurineleg", "open",
              "inv_figurinehand>obj_complex_unfinishedfigurine_use_figurinehand",
              "inv_figurineleg>obj_complex_unfinishedfigurine_use_figurineleg"}},
        Case{"doll, the file in", "russiandoll",
             {"get_russiandoll", "get_nailfile", "open", "inv_nailfile>obj_complex_russiandoll_use_nailfile"}},
        Case{"doll, the dolls out", "russiandoll",
             {"get_russiandoll", "get_nailfile", "open", "inv_nailfile>obj_complex_russiandoll_use_nailfile",
              "obj_complex_russiandoll_clk_takeoutrussiandolls"}}}) {
    SCOPED_TRACE(c.what);
    boot();
    const std::string x = c.x;
    for (const std::string step : c.steps) {
      if (step.rfind("get_", 0) == 0 || step.rfind("win_", 0) == 0) {
        take(step);
      } else if (step == "open") {
        open(x);
      } else if (step == "cut") {
        ASSERT_TRUE(inv().RunPart(Inventory2::kCuttersStep));
        h->advance(5);
      } else if (step == "gun") {
        open("burntgun");
        click(kMagazine);
        click(kBullets);
        ASSERT_TRUE(inv().RunPart(Inventory2::kCuttersStep));
        h->advance(5);
        click("obj_complex_burntgun_blankammo", 1.5);
      } else if (const auto cut = step.find('>'); cut != std::string::npos) {
        drop(step.substr(0, cut), step.substr(cut + 1));
      } else {
        click(step, step.rfind("obj_complex_paper_improvisedcracker", 0) == 0 ? 1.5 : 5);
      }
    }
    const engine::Json live = complextest::CloseupLook(scene(), "inv_complex_" + x);
    const auto items = ui().inventory().InventoryItems();
    const double paper_glow = glow("paper");
    const double gun_glow = glow("burntgun");
    const double own_glow = glow(x);
    restart();  // saved with the close-up open: closing a finished item would grant its result
    EXPECT_EQ(ui().inventory().InventoryItems(), items);
    EXPECT_EQ(glow("paper"), paper_glow);
    EXPECT_EQ(glow("burntgun"), gun_glow);
    EXPECT_EQ(glow(x), own_glow);
    open(x);
    const engine::Json loaded = complextest::CloseupLook(scene(), "inv_complex_" + x);
    EXPECT_EQ(loaded, live) << "live " << live.dump() << "\nloaded " << loaded.dump();
    // The replay ran once: a frame changed now stays through another opening.
    const std::map<std::string, std::string> anims = {{"paper", "anm_complex_paper_cracker"},
                                                      {"burntgun", "anm_complex_burntgun_gun"},
                                                      {"selfiestick", "anm_complex_selfiestick_stick"},
                                                      {"unfinishedfigurine", "anm_complex_unfinishedfigurine_balletdancer"},
                                                      {"russiandoll", "anm_complex_russiandoll_russiandollset"}};
    const std::string anim = anims.at(x);
    E().anim().set_frame(anim, 5);
    close();
    open(x);
    EXPECT_EQ(num(anim, "frame"), 5);
    TearDown();
  }
}

// Every hint the module registers points into its item's close-up at an object there that can
// take a click or a drop, and leads to the item's icon while the close-up is shut.
TEST_F(Composites, EveryHintPointsAtAnObjectOfItsCloseUp) {
  boot();
  const auto& hints = common().runtime().ctx->game->hint;
  const std::vector<std::string> events = {"get_blankammo", "use_cutters2",  "clk_takeoutmagazine",   "clk_takeoutbullets",
                                           "get_paperpiece", "get_improvisedcracker", "use_wicks", "use_glue",
                                           "use_blankammo", "clk_tearpaper", "get_improvisednet", "use_strings",
                                           "use_dreamcatcher", "get_russiandollset", "use_nailfile",
                                           "clk_takeoutrussiandolls", "get_balletdancer", "use_figurineleg",
                                           "use_figurinehand"};
  for (const std::string& event : events) {
    SCOPED_TRACE(event);
    const auto it = hints.find(event);
    ASSERT_NE(it, hints.end());
    const auto& rec = it->second;
    EXPECT_EQ(rec.room, game::ChapterInventory::kComplexRoom);
    ASSERT_EQ(rec.zz.rfind("inv_complex_", 0), 0u);
    EXPECT_EQ(rec.zz_gate, "inv_" + rec.zz.substr(12));
    EXPECT_EQ(scene().parent_of(rec.zz_gate), Inventory2::kHub);
    const std::string target = rec.type == "get" ? rec.get_obj : rec.use_place;
    ASSERT_TRUE(exists(target));
    EXPECT_TRUE(scene().descends_from(scene().find(target), scene().find(rec.zz)));
    EXPECT_TRUE(scene().get(scene().find(target))->input_rect.has_value());
    if (rec.type == "use") {
      EXPECT_TRUE(exists(rec.inv_obj)) << rec.inv_obj;
    }
  }
  EXPECT_EQ(hints.at("use_cutters2").inv_obj, "inv_cutters");
  EXPECT_EQ(hints.at("get_paperpiece").get_obj, "spr_complex_paper_paperpiece");
}

}  // namespace
}  // namespace inventory2_test

namespace inventory2_chapter_test {
namespace {

// The real chapter start loads the module with its layout; the window calls its close hook by
// the chapter's name. The rooms that give the items are not built yet: they are put in hand.
struct InTheChapter : level2test::Chapter2 {
  void SetUp() override { h->add_fresh_profile(); }
};

TEST_F(InTheChapter, TheBurntGunIsFinishedThroughTheChaptersWindow) {
  enter_chapter();
  ASSERT_NE(E().modules().get<game::Inventory2>(game::Inventory2::kName), nullptr);
  services().flags().InventoryComplexItemAdd("inv_burntgun", "");
  services().flags().SetEventDone("get_cutters");
  ui().inventory().InventoryItemAdd("inv_cutters", "");
  advance(0.5);
  services().flags().ShowComplexItem("burntgun");
  advance(0.6);
  ASSERT_EQ(ui().inventory().GetCurrentComplexInv(), "inv_complex_burntgun");
  for (const char* area : {"obj_complex_burntgun_clk_takeoutmagazine", "obj_complex_burntgun_clk_takeoutbullets"}) {
    ASSERT_TRUE(click(area));
    advance(3);
  }
  ASSERT_TRUE(E().modules().get<game::Inventory2>(game::Inventory2::kName)->RunPart(game::Inventory2::kCuttersStep));
  advance(3);
  ASSERT_TRUE(done("use_cutters2"));
  ASSERT_TRUE(click(game::IntComplexInvImpl::kCloseButton));
  advance(1.5);
  EXPECT_TRUE(done("get_blankammo"));
  EXPECT_TRUE(has("inv_blankammo"));
  EXPECT_FALSE(has("inv_burntgun"));
  EXPECT_TRUE(has("inv_cutters")) << "their use at the memorial is still to come";
}

}  // namespace
}  // namespace inventory2_chapter_test

// The house's composite items: the selfie stick and the figurine with their two parts in either
// order, the nesting doll's two steps and its collected set, the ingredient list's pages; their
// glows, close hooks, flavour clicks and a chapter load with one part in.
namespace inventory2_house_test {
namespace {

using inventory2_test::Composites;

struct House : Composites {
  // The item given and its close-up open, with the pick-ups of `found` done first.
  void prepare(const std::string& entry, const std::string& x, const std::vector<const char*>& found) {
    boot();
    take(entry);
    for (const char* e : found) take(e);
    open(x);
  }
};

// Either order of the strings and the dreamcatcher winds the net: the second part's animation,
// then the make sound and the winding, then the net to take.
TEST_F(House, TheSelfieStickTakesItsPartsInEitherOrder) {
  struct Case {
    const char* first;
    const char* first_place;
    const char* second;
    const char* second_place;
  };
  for (const Case& c : {Case{"inv_strings", "obj_complex_selfiestick_use_strings", "inv_dreamcatcher",
                             "obj_complex_selfiestick_use_dreamcatcher"},
                        Case{"inv_dreamcatcher", "obj_complex_selfiestick_use_dreamcatcher", "inv_strings",
                             "obj_complex_selfiestick_use_strings"}}) {
    SCOPED_TRACE(c.first);
    const bool strings_first = std::string(c.first) == "inv_strings";
    // Only the first part found: putting it in leaves nothing waiting.
    prepare("get_selfiestick", "selfiestick", {strings_first ? "get_strings" : "get_dreamcatcher"});
    EXPECT_EQ(glow("selfiestick"), 1);
    drop(c.first, c.first_place);
    EXPECT_EQ(glow("selfiestick"), 0);
    if (strings_first) {
      EXPECT_EQ(frame("anm_complex_selfiestick_thread_use"), 400);
    } else {
      EXPECT_EQ(num("spr_complex_selfiestick_dreamcatcher", "alpha"), 1);
      EXPECT_TRUE(flag("obj_complex_selfiestick_use_strings", "input"));
    }
    EXPECT_FALSE(flag("obj_complex_selfiestick", "input"));
    // The second part found elsewhere: the glow shows it can go in.
    take(strings_first ? "get_dreamcatcher" : "get_strings");
    EXPECT_EQ(glow("selfiestick"), 1);
    E().sound().stop_all();
    ASSERT_TRUE(h->drag(c.second, c.second_place));
    h->advance(1.1);
    EXPECT_TRUE(playing("aud_inv_dreamcatcher_make"));
    EXPECT_EQ(func("anm_complex_selfiestick_stick"), "func_thread_winding");
    EXPECT_TRUE(locked());
    EXPECT_FALSE(done(strings_first ? "use_dreamcatcher" : "use_strings")) << "done once the net is wound";
    h->advance(2);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("use_strings"));
    EXPECT_TRUE(done("use_dreamcatcher"));
    EXPECT_EQ(glow("selfiestick"), 0);
    EXPECT_FALSE(exists("anm_complex_selfiestick_thread_use"));
    EXPECT_FALSE(exists("anm_complex_selfiestick_dreamcatcher_use"));
    EXPECT_EQ(frame("anm_complex_selfiestick_stick"), 400);
    EXPECT_TRUE(flag("gfx_complex_selfiestick_improvisednet", "visible"));
    EXPECT_EQ(num("spr_complex_selfiestick_dreamcatcher", "alpha"), 1);
    click("obj_complex_selfiestick", 1.5);
    EXPECT_TRUE(done("get_improvisednet"));
    EXPECT_EQ(count("inv_improvisednet"), 1);
    EXPECT_EQ(count("inv_selfiestick"), 0);
    EXPECT_EQ(count("inv_strings") + count("inv_dreamcatcher"), 0);
    EXPECT_FALSE(exists("gfx_complex_selfiestick_improvisednet"));
    EXPECT_EQ(shown(), "");
    TearDown();
  }
}

// Leg then hand and hand then leg both end on frame 300 of the hand's function, clickable; after
// the first part alone the figurine waits on its flavour function.
TEST_F(House, TheFigurineTakesItsPartsInEitherOrder) {
  struct Case {
    const char* first;
    const char* second;
    const char* first_piece;
  };
  for (const Case& c : {Case{"leg", "hand", "obj_complex_unfinishedfigurine_leg"},
                        Case{"hand", "leg", "obj_complex_unfinishedfigurine_arm"}}) {
    SCOPED_TRACE(c.first);
    prepare("get_unfinishedfigurine", "unfinishedfigurine", {"get_figurineleg", "get_figurinehand"});
    const std::string first = c.first, second = c.second;
    drop("inv_figurine" + first, "obj_complex_unfinishedfigurine_use_figurine" + first);
    EXPECT_TRUE(done("use_figurine" + first));
    EXPECT_FALSE(exists(c.first_piece));
    EXPECT_EQ(glow("unfinishedfigurine"), 1) << "the other part waits";
    EXPECT_EQ(func("anm_complex_unfinishedfigurine_balletdancer"), "func_balerin_clk");
    EXPECT_EQ(frame("anm_complex_unfinishedfigurine_balletdancer"), 0);
    EXPECT_FALSE(flag("obj_complex_unfinishedfigurine_balletdancer", "input"));
    // The flavour click plays the waiting figurine.
    ASSERT_TRUE(h->click("obj_complex_unfinishedfigurine_touch"));
    h->advance(0.05);
    EXPECT_EQ(bbt(), "bbt_obj_complex_unfinishedfigurine_use_figurineleg");
    EXPECT_TRUE(playing("aud_xx_inv_unfinishedfigurine"));
    EXPECT_EQ(func("anm_complex_unfinishedfigurine_balletdancer"), "func_balerin_clk");
    h->advance(2);
    drop("inv_figurine" + second, "obj_complex_unfinishedfigurine_use_figurine" + second);
    EXPECT_EQ(glow("unfinishedfigurine"), 0);
    EXPECT_EQ(func("anm_complex_unfinishedfigurine_balletdancer"), "func_hand_use");
    EXPECT_EQ(frame("anm_complex_unfinishedfigurine_balletdancer"), 300);
    EXPECT_TRUE(flag("obj_complex_unfinishedfigurine_balletdancer", "input"));
    EXPECT_TRUE(flag("gfx_complex_unfinishedfigurine_balletdancer", "visible"));
    click("obj_complex_unfinishedfigurine_balletdancer", 1.5);
    EXPECT_EQ(count("inv_balletdancer"), 1);
    EXPECT_EQ(count("inv_unfinishedfigurine"), 0);
    TearDown();
  }
}

// The dolls come out only after the nail file; the set is collected with its animation when
// clicked, or granted at once by closing; the glow stays on until the doll leaves.
TEST_F(House, TheNestingDollsSetIsCollectedOrGrantedOnce) {
  for (const bool by_click : {true, false}) {
    SCOPED_TRACE(by_click ? "clicked" : "closed");
    prepare("get_russiandoll", "russiandoll", {"get_nailfile"});
    EXPECT_FALSE(flag("obj_complex_russiandoll_clk_takeoutrussiandolls", "input"));
    drop("inv_nailfile", "obj_complex_russiandoll_use_nailfile");
    EXPECT_EQ(glow("russiandoll"), 1) << "no step of the doll puts its glow out";
    EXPECT_EQ(func("anm_complex_russiandoll_russiandollset"), "func_use_file");
    EXPECT_EQ(frame("anm_complex_russiandoll_russiandollset"), 400);
    EXPECT_EQ(num("obj_complex_russiandoll_clk_takeoutrussiandolls", "alpha"), 1);
    click("obj_complex_russiandoll_clk_takeoutrussiandolls");
    EXPECT_TRUE(done("clk_takeoutrussiandolls"));
    EXPECT_EQ(frame("anm_complex_russiandoll_russiandollset"), 400);
    EXPECT_EQ(func("anm_complex_russiandoll_russiandollset"), "func_open_russiandoll");
    EXPECT_TRUE(flag("obj_complex_russiandollset", "input"));
    EXPECT_TRUE(flag("gfx_complex_russiandoll_russiandollset", "visible"));
    EXPECT_EQ(glow("russiandoll"), 1);
    E().sound().stop_all();
    if (by_click) {
      ASSERT_TRUE(h->click("obj_complex_russiandollset"));
      h->advance(0.1);
      EXPECT_TRUE(done("get_russiandollset")) << "marked before the collection";
      EXPECT_TRUE(locked());
      EXPECT_TRUE(playing("aud_inv_russiandoll_together"));
      EXPECT_EQ(func("anm_complex_russiandoll_russiandollset"), "func_collection");
      EXPECT_FALSE(flag("gfx_complex_russiandoll_russiandollset", "visible"));
      EXPECT_EQ(count("inv_russiandollset"), 0) << "handed over at the collection's end";
      EXPECT_FALSE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
      h->advance(1.6);
      EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
      h->advance(1);
      EXPECT_FALSE(locked());
      EXPECT_EQ(shown(), "");
    } else {
      close();
      EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
      EXPECT_FALSE(playing("aud_inv_russiandoll_together"));
      EXPECT_NE(func("anm_complex_russiandoll_russiandollset"), "func_collection");
      h->advance(1);
    }
    EXPECT_EQ(count("inv_russiandollset"), 1);
    EXPECT_EQ(count("inv_russiandoll"), 0);
    EXPECT_EQ(glow("russiandoll"), -1) << "the glow leaves with the doll";
    EXPECT_FALSE(exists("gfx_complex_russiandoll_russiandollset"));
    TearDown();
  }
}

// A chapter load with one part of the selfie stick in draws the stick as the part left it.
TEST_F(House, AChapterLoadWithOnePartInDrawsTheSelfieStick) {
  struct Case {
    const char* done;
    const char* found;
  };
  for (const Case& c : {Case{"use_strings", "get_strings"}, Case{"use_dreamcatcher", "get_dreamcatcher"}}) {
    SCOPED_TRACE(c.done);
    boot();
    take("get_selfiestick");
    take(c.found);
    mark(c.done);
    restart();
    EXPECT_EQ(glow("selfiestick"), 0) << "nothing waits to go in";
    EXPECT_EQ(count(std::string("inv_") + (std::string(c.done) == "use_strings" ? "strings" : "dreamcatcher")), 0);
    open("selfiestick");
    if (std::string(c.done) == "use_strings") {
      EXPECT_EQ(frame("anm_complex_selfiestick_thread_use"), 400);
      EXPECT_FALSE(exists("obj_complex_selfiestick_use_strings"));
      EXPECT_EQ(num("spr_complex_selfiestick_dreamcatcher", "alpha"), 0);
    } else {
      EXPECT_EQ(num("spr_complex_selfiestick_dreamcatcher", "alpha"), 1);
      EXPECT_TRUE(flag("obj_complex_selfiestick_use_strings", "input"));
      EXPECT_FALSE(exists("obj_complex_selfiestick_use_dreamcatcher"));
    }
    EXPECT_FALSE(flag("obj_complex_selfiestick", "input"));
    TearDown();
  }
}

// The close hooks of the stick and the figurine grant their result once both parts are in.
TEST_F(House, ClosingAFinishedItemGrantsItsResult) {
  struct Case {
    const char* entry;
    const char* x;
    std::vector<const char*> steps;
    const char* result;
  };
  for (const Case& c : {Case{"get_selfiestick", "selfiestick", {"use_strings", "use_dreamcatcher"}, "inv_improvisednet"},
                        Case{"get_unfinishedfigurine", "unfinishedfigurine", {"use_figurineleg", "use_figurinehand"},
                             "inv_balletdancer"}}) {
    SCOPED_TRACE(c.x);
    boot();
    take(c.entry);
    for (const char* e : c.steps) mark(e);
    open(c.x);
    E().sound().stop_all();
    close();
    EXPECT_TRUE(E().sound().is_playing(game::ChapterInventory::kTakeSound));
    h->advance(1);
    EXPECT_EQ(count(c.result), 1);
    EXPECT_EQ(count(std::string("inv_") + c.x), 0);
    TearDown();
  }
}

// The ingredient list turns over and back with its button, keeps its page between openings and
// lies on page 1 after a chapter load; a click during a turn does nothing.
TEST_F(House, TheIngredientListTurnsBetweenItsTwoPages) {
  prepare("get_ingredientlist", "ingredientlist", {});
  EXPECT_EQ(inv().ingredientlist_page(), 1);
  EXPECT_EQ(num("spr_complex_ingredientlist_page1", "alpha"), 1);
  ASSERT_TRUE(h->click("obj_complex_ingredientlist_button"));
  h->advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_EQ(func("anm_complex_ingredientlist"), "func_paper1rotation");
  EXPECT_FALSE(h->run("click obj_complex_ingredientlist_button").ok()) << "the turn holds the lock";
  h->advance(1.2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(inv().ingredientlist_page(), 2);
  EXPECT_EQ(num("spr_complex_ingredientlist_page2", "alpha"), 1);
  EXPECT_EQ(num("spr_complex_ingredientlist_page1", "alpha"), 0);
  close();
  open("ingredientlist");
  EXPECT_EQ(inv().ingredientlist_page(), 2) << "the list keeps its page";
  EXPECT_EQ(num("spr_complex_ingredientlist_page2", "alpha"), 1);
  ASSERT_TRUE(h->click("obj_complex_ingredientlist_button"));
  h->advance(0.1);
  EXPECT_EQ(func("anm_complex_ingredientlist"), "func_paper2rotation");
  h->advance(1.2);
  EXPECT_EQ(inv().ingredientlist_page(), 1);
  EXPECT_EQ(num("spr_complex_ingredientlist_page1", "alpha"), 1);
  ASSERT_TRUE(h->click("obj_complex_ingredientlist_button"));
  h->advance(1.3);
  ASSERT_EQ(inv().ingredientlist_page(), 2);
  restart();
  EXPECT_EQ(inv().ingredientlist_page(), 1);
  open("ingredientlist");
  EXPECT_EQ(num("spr_complex_ingredientlist_page1", "alpha"), 1);
  EXPECT_EQ(num("spr_complex_ingredientlist_page2", "alpha"), 0);
}

// The page button's focus: in, timed up to 0.8, and out, each part-way from where it stands.
TEST_F(House, ThePageButtonsFocusFadesFromWhereItStands) {
  prepare("get_ingredientlist", "ingredientlist", {});
  const char* focus = "spr_complex_ingredientlist_button_focus";
  struct Case {
    double from;
    int inout;
    double seconds;  // 0: at once
  };
  for (const Case& c : {Case{0.4, 0, 0.12}, Case{0.4, 1, 0.12}, Case{0.9, 1, 0}, Case{0, 1, 0.24}}) {
    SCOPED_TRACE(std::to_string(c.from) + (c.inout ? " in" : " out"));
    scene().set_prop(focus, "alpha", c.from);
    E().modules().call(game::Inventory2::kName, "FocusIngredientlistButton", {c.inout});
    const double to = c.inout ? 1 : 0;
    if (c.seconds > 0) {
      h->advance(c.seconds - 0.03);
      EXPECT_NE(num(focus, "alpha"), to) << "still fading";
    }
    h->advance(0.05);
    EXPECT_DOUBLE_EQ(num(focus, "alpha"), to);
  }
  scene().set_prop(focus, "alpha", 0.5);
  E().modules().call(game::Inventory2::kName, "FocusIngredientlistButton", {2});
  h->advance(0.5);
  EXPECT_DOUBLE_EQ(num(focus, "alpha"), 0.5) << "an inout other than 0 or 1 is refused";
}

}  // namespace
}  // namespace inventory2_house_test
