// The bench: the paintbrush frees the press buttons, one button alone flashes and leaves the
// suitcase shut, the second opens it; the disk refused before both and the box after its disk
// sequence; the stash by shell and star in either order; the mermaid's wreath; the composite
// items; the fourth glass's star mark; the small gear's task, zoom and gate.
#include <gtest/gtest.h>

#include "level4/outsidemansion_fixture.hpp"

namespace outsidemansion_bench_test {
namespace {

using namespace outsidemansiontest;

struct Bench : Room {
  void drop(const std::string& item, const std::string& place, double wait = 4) {
    in(G::kBenchGate, G::kBench, item, "obj_bench_use_" + place, wait);
  }
  void press(int n) {
    ASSERT_TRUE(click("obj_bench_clk_pressbutton_" + std::to_string(n)));
  }
};

TEST_F(Bench, ThePaintbrushMakesTheButtonsClickable) {
  start_before("use_paintbrush", {}, {"inv_paintbrush"});
  open(G::kBenchGate, G::kBench);
  EXPECT_FALSE(takes_input("obj_bench_clk_pressbutton_1"));
  drop("inv_paintbrush", "paintbrush");
  EXPECT_TRUE(done("use_paintbrush"));
  EXPECT_FALSE(has("inv_paintbrush"));
  EXPECT_EQ(func("anm_bench_suitcase"), "func_brush_use");
  EXPECT_TRUE(takes_input("obj_bench_clk_pressbutton_1"));
  EXPECT_TRUE(takes_input("obj_bench_clk_pressbutton_2"));
}

TEST_F(Bench, OneButtonFlashesTheSecondOpensTheSuitcase) {
  for (const int first : {1, 2}) {
    SCOPED_TRACE(first);
    const int second = 3 - first;
    h = std::make_unique<harness::Harness>();
    start_before("clk_pressbutton1", {{"clk_pressbutton2", kUndone}});
    open(G::kBenchGate, G::kBench);
    press(first);
    advance(0.15);
    EXPECT_TRUE(locked());
    EXPECT_NEAR(alpha("spr_bench_suitcase_button_" + std::to_string(first)), 1, 0.1);
    EXPECT_FALSE(exists("obj_bench_clk_pressbutton_" + std::to_string(first)));
    advance(0.3);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("clk_pressbutton" + std::to_string(first)));
    EXPECT_FALSE(exists("spr_bench_suitcase_button_" + std::to_string(first)));
    EXPECT_FALSE(done("clk_pressbutton"));
    EXPECT_FALSE(takes_input("obj_bench_suitcase_inside"));
    press(second);
    advance(0.4);
    EXPECT_TRUE(sound_plays(G::kSounds.Sfx("aud_zz_bench_open_suitcase")));
    EXPECT_TRUE(sound_plays("assets/levels/common/audio/aud_mus_env_3_mus"));
    advance(2);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("clk_pressbutton"));
    EXPECT_FALSE(exists("spr_outsidemansion_bench_cover_closed"));
    EXPECT_EQ(alpha("spr_outsidemansion_bench_cover_open"), 1);
    EXPECT_TRUE(takes_input("obj_bench_suitcase_inside"));
  }
}

TEST_F(Bench, TheDiskOpensTheBoxAfterItsThreeLights) {
  start_before("use_diskwithpicture", {}, {"inv_diskwithpicture"});
  drop("inv_diskwithpicture", "diskwithpicture", 0.45);
  EXPECT_GT(alpha("spr_bench_suitcasebox_disk_1"), 0.1);
  EXPECT_GT(alpha("spr_bench_suitcasebox_disk_2"), 0.1);
  EXPECT_EQ(alpha("spr_bench_suitcasebox_disk_3"), 0);
  advance(0.4);
  EXPECT_GT(alpha("spr_bench_suitcasebox_disk_3"), 0.5);
  EXPECT_FALSE(done("use_diskwithpicture"));
  advance(3);
  EXPECT_TRUE(done("use_diskwithpicture"));
  EXPECT_FALSE(exists("spr_bench_suitcasebox_disk_3"));
  EXPECT_FALSE(exists("spr_outsidemansion_bench_box_cover"));
  EXPECT_TRUE(takes_input("spr_bench_smallkey"));
  EXPECT_TRUE(takes_input("spr_bench_smallgear"));
}

TEST_F(Bench, TheStashOpensWithTheSecondOfShellAndStar) {
  for (const bool shell_first : {true, false}) {
    SCOPED_TRACE(shell_first ? "shell first" : "star first");
    const char* first = shell_first ? "seashell" : "seastar";
    const char* second = shell_first ? "seastar" : "seashell";
    h = std::make_unique<harness::Harness>();
    start_before("use_seastar", {{"use_seashell", kUndone}}, {"inv_seashell", "inv_seastar"});
    drop(std::string("inv_") + first, first, 0.1);
    EXPECT_TRUE(sound_plays(G::kSounds.Sfx("aud_use_seashell")));
    advance(4);
    EXPECT_FALSE(sound_plays(G::kSounds.Sfx("aud_zz_bench_stone_open")));
    EXPECT_FALSE(takes_input("spr_bench_coloredglass4"));
    EXPECT_EQ(alpha(std::string("spr_outsidemansion_bench_") + first), 1);
    drop(std::string("inv_") + second, second, 1.2);
    EXPECT_TRUE(sound_plays(G::kSounds.Sfx("aud_zz_bench_stone_open")));
    advance(3);
    EXPECT_TRUE(done("use_seashell"));
    EXPECT_TRUE(done("use_seastar"));
    EXPECT_EQ(func("anm_bench_stash"), "func_stash_opens");
    EXPECT_TRUE(takes_input("spr_bench_coloredglass4"));
  }
}

TEST_F(Bench, TheWreathGoesToTheMermaid) {
  start_before("use_wreath", {}, {"inv_wreath"});
  drop("inv_wreath", "wreath");
  EXPECT_TRUE(done("use_wreath"));
  EXPECT_EQ(func("anm_bench_mermaid"), "func_wreath_use");
  EXPECT_EQ(alpha("spr_outsidemansion_bench_wreath"), 1);
  EXPECT_EQ(alpha("spr_outsidemansion_bench_hand"), 1);
}

TEST_F(Bench, TheAlbumAndTheEyepieceComeAsCompositeItems) {
  for (const char* it : {"familyalbum", "brokeneyepiece"}) {
    SCOPED_TRACE(it);
    h = std::make_unique<harness::Harness>();
    start_before(std::string("get_") + it);
    open(G::kBenchGate, G::kBench);
    take(std::string("spr_bench_") + it);
    EXPECT_TRUE(done(std::string("get_") + it));
    EXPECT_TRUE(has(std::string("inv_") + it));
    EXPECT_FALSE(exists(std::string("spr_outsidemansion_bench_") + it));
  }
}

// The fourth glass lights the eyepiece's star mark only when the other three are in hand; it is
// the bench's last item here, so its take closes the zoom and the gate goes.
TEST_F(Bench, TheFourthGlassLightsTheStarOnlyWithTheOthers) {
  for (const bool others : {true, false}) {
    SCOPED_TRACE(others ? "glasses 1 to 3 taken" : "glass 3 missing");
    h = std::make_unique<harness::Harness>();
    // The eyepiece's other parts are not at hand, so only the glass can light its star.
    start_before("get_coloredglass4", {{"get_coloredglass1", kDone}, {"get_coloredglass2", kDone},
                                       {"get_coloredglass3", others ? kDone : kUndone},
                                       {"get_lvl4thread", kUndone}, {"get_photowithsecret", kUndone},
                                       // the glass the bench's last thing: the mermaid has her wreath
                                       {"use_wreath", kDone}});
    open(G::kBenchGate, G::kBench);
    take("spr_bench_coloredglass4");
    EXPECT_TRUE(has("inv_coloredglass"));
    EXPECT_EQ(alpha("inv_brokeneyepiece_star_light") == 1, others);
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists(G::kBenchGate));
  }
}

TEST_F(Bench, TheSmallGearEndsTheTaskAndClosesTheZoom) {
  start_before("get_smallgear");
  const int tasks = open_tasks();
  open(G::kBenchGate, G::kBench);
  take("spr_bench_smallgear");
  EXPECT_TRUE(has("inv_smallgear"));
  EXPECT_EQ(open_tasks(), tasks - 1);
  EXPECT_EQ(zoom(), "");
  // The stash and the mermaid still wait: the gate stays for them.
  ASSERT_TRUE(exists(G::kBenchGate));
  EXPECT_FALSE(exists("spr_bench_smallgear"));
}

}  // namespace
}  // namespace outsidemansion_bench_test
