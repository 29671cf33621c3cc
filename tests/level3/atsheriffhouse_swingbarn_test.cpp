// The swing and the barn: the chopsticks and the pruners take the pin and the tire without a
// click, the pruners' two uses (one at the graveyard's precipice) in either order, the barn key
// with and without the hearth tile, the order of the motorcycle's three uses and the set-off.
#include <gtest/gtest.h>

#include "level3/atsheriffhouse_fixture.hpp"

namespace atsheriffhouse_swingbarn_test {
namespace {

using namespace atsheriffhousetest;

struct SwingBarn : Yard {
  void open_barn() { open(RmAtsheriffhouse::kBarnGate, RmAtsheriffhouse::kBarn); }
};

TEST_F(SwingBarn, TheChopsticksFreeThePinAndHandItOverWithoutAClick) {
  start_before("use_chopsticks");
  open(RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing);
  use("inv_chopsticks", "obj_swing_use_chopsticks", 0.5);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(prop("gfx_swing_lvl3pin", "visible").get<bool>());
  advance(3);
  EXPECT_TRUE(done("get_lvl3pin"));
  EXPECT_TRUE(has("inv_lvl3pin"));
  EXPECT_TRUE(done("use_chopsticks"));
  EXPECT_FALSE(has("inv_chopsticks"));
  EXPECT_FALSE(exists("obj_swing_animpin"));
  EXPECT_EQ(alpha("anm_swing_pin"), 0);
  // The tire still hangs there.
  EXPECT_EQ(zoom(), RmAtsheriffhouse::kSwing);
  EXPECT_TRUE(exists(RmAtsheriffhouse::kSwingGate));
  EXPECT_FALSE(locked());
}

TEST_F(SwingBarn, ThePrunersCutTheTireLooseAndTheSwingClosesForGood) {
  start_before("use_pruners1");
  open(RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing);
  use("inv_pruners", "obj_swing_use_pruners1", 3);
  EXPECT_TRUE(done("use_pruners1"));
  EXPECT_TRUE(done("get_tire"));
  EXPECT_TRUE(has("inv_tire"));
  EXPECT_FALSE(exists("gfx_swing_tire"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmAtsheriffhouse::kSwingGate));
  EXPECT_EQ(prop("obj_atsheriffhouse_swing_tire", "parent"), "anm_atsheriffhouse_swing");
  // Their second use, at the precipice, is still to come.
  EXPECT_TRUE(has("inv_pruners"));
}

// Before the pin is freed the tire closes the zoom, but the gate stays for the chopsticks; the
// pin, freed last, closes the swing for good.
TEST_F(SwingBarn, TheSwingKeepsItsGateWhileThePinIsLeft) {
  start_before("use_chopsticks");
  open(RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing);
  use("inv_pruners", "obj_swing_use_pruners1", 3);
  EXPECT_EQ(zoom(), "");
  ASSERT_TRUE(exists(RmAtsheriffhouse::kSwingGate));
  open(RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing);
  use("inv_chopsticks", "obj_swing_use_chopsticks", 3);
  EXPECT_TRUE(done("use_chopsticks"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(RmAtsheriffhouse::kSwingGate));
}

TEST_F(SwingBarn, ThePrunersLeaveTheBarWithTheirSwingUseWhenThePrecipiceWasFirst) {
  start_before("use_pruners1", done_records({"use_pruners2"}));
  use("inv_pruners", RmAtsheriffhouse::kSwingGate, 1);
  ASSERT_EQ(zoom(), RmAtsheriffhouse::kSwing);
  use("inv_pruners", "obj_swing_use_pruners1", 3);
  EXPECT_TRUE(done("use_pruners1"));
  EXPECT_FALSE(has("inv_pruners"));
}

// The same drop serves the graveyard: its gate opens the precipice, its place cuts the branches.
TEST_F(SwingBarn, InTheGraveyardThePrunersCutTheBranchesAtThePrecipice) {
  // The precipice first: the swing's use is still to come.
  continue_in(Upto("use_pruners2", {{"use_pruners1", engine::Json::object()}, {"get_tire", engine::Json::object()}}),
              RmAtsheriffhouse::kGraveyard);
  ASSERT_EQ(room_on_screen(), RmAtsheriffhouse::kGraveyard);
  give("inv_pruners");
  // Anywhere else in the graveyard they are a wrong use.
  use("inv_pruners", "gzz_graveyard_altar", 1);
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(has("inv_pruners"));
  EXPECT_EQ(hint_target(), RmAtsheriffhouse::kPrecipiceGate);
  use("inv_pruners", RmAtsheriffhouse::kPrecipiceGate, 1);
  ASSERT_EQ(zoom(), RmAtsheriffhouse::kPrecipice);
  EXPECT_TRUE(has("inv_pruners"));
  EXPECT_EQ(hint_target(), "obj_precipice_use_pruners2");
  use("inv_pruners", "obj_precipice_use_pruners2", 0.5);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(done("use_pruners2"));
  advance(2);
  EXPECT_TRUE(done("use_pruners2"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(has("inv_pruners")) << "they go with their second use";
}

TEST_F(SwingBarn, TheBarnKeyTakesTheHearthTileStillLyingThereBeforeTheDoorOpens) {
  for (bool tile_taken : {false, true}) {
    SCOPED_TRACE(tile_taken ? "tile taken" : "tile in place");
    h = std::make_unique<harness::Harness>();
    start_before("use_barnkey", tile_taken ? Events{} : Events{{"get_hearthtile1", engine::Json::object()}});
    open_barn();
    use("inv_barnkey", "obj_barn_use_barnkey", 0.3);
    EXPECT_TRUE(done("get_hearthtile1"));
    EXPECT_FALSE(done("use_barnkey"));
    EXPECT_FALSE(exists("spr_barn_hearthtile1_over"));
    EXPECT_TRUE(has("inv_hearthtile"));
    advance(2);
    EXPECT_EQ(alpha("inv_hearthtile1"), 1);
    EXPECT_TRUE(done("use_barnkey"));
    EXPECT_FALSE(exists("spr_atsheriffhouse_barn_door_closed"));
    EXPECT_EQ(alpha("spr_atsheriffhouse_barn_door_open"), 1);
    EXPECT_EQ(frame("anm_barn_door"), 400);
    EXPECT_TRUE(takes_input("obj_barn_insidebarn"));
    EXPECT_EQ(zoom(), RmAtsheriffhouse::kBarn) << "the fifth wooden part still lies inside";
  }
}

TEST_F(SwingBarn, TheMotorcycleWaitsForTheBarnKey) {
  start_before("use_barnkey");
  open_barn();
  give("inv_pliers");
  use("inv_pliers", "obj_barn_use_pliers", 2);
  EXPECT_FALSE(done("use_pliers"));
  EXPECT_TRUE(has("inv_pliers"));
}

TEST_F(SwingBarn, ThePliersOpenThePumpsPlaceAndThePumpTheTires) {
  start_before("use_pliers");
  open_barn();
  EXPECT_FALSE(takes_input("obj_barn_use_functioningpump"));
  EXPECT_FALSE(takes_input("obj_barn_use_tire"));
  EXPECT_EQ(hint_target(), "obj_barn_use_pliers");
  use("inv_pliers", "obj_barn_use_pliers", 2);
  EXPECT_TRUE(done("use_pliers"));
  EXPECT_EQ(frame("anm_barn_motorcycle"), 400);
  EXPECT_TRUE(takes_input("obj_barn_use_functioningpump"));
  EXPECT_FALSE(takes_input("obj_barn_use_tire"));
  // The tire is no use before the pump.
  use("inv_tire", "obj_barn_use_tire", 1);
  EXPECT_TRUE(has("inv_tire"));
  EXPECT_EQ(hint_target(), "obj_barn_use_functioningpump");
  use("inv_functioningpump", "obj_barn_use_functioningpump", 2);
  EXPECT_TRUE(done("use_functioningpump"));
  EXPECT_TRUE(takes_input("obj_barn_use_tire"));
  EXPECT_EQ(hint_target(), "obj_barn_use_tire");
}

// Whichever of the three comes last: its animation, the motorcycle readied, the zoom closed, the
// video (watched or skipped), then the open exit, the ready motorcycle and the switch to
// Luther's yard with the scare music.
TEST_F(SwingBarn, TheLastOfTheThreeBarnUsesRunsTheSetOff) {
  struct Case {
    const char* last;
    const char* item;
    bool skip;
  };
  const Case cases[] = {{"use_tire", "inv_tire", false},
                        {"use_tire", "inv_tire", true},
                        {"use_pliers", "inv_pliers", false},
                        {"use_functioningpump", "inv_functioningpump", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last) + (c.skip ? ", skipped" : ""));
    h = std::make_unique<harness::Harness>();
    Events more;
    for (const char* e : RmAtsheriffhouse::kBarnUses) more[e] = std::string(e) == c.last ? engine::Json::object() : kDone;
    start_before("use_plierspumptire", more);
    open_barn();
    use(c.item, std::string("obj_barn_") + c.last, 0.2);
    EXPECT_TRUE(locked());
    advance(4);
    ASSERT_TRUE(video());
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(locked());
    EXPECT_EQ(music(), RmAtsheriffhouse::kSetoffMusic);
    EXPECT_FALSE(done("use_plierspumptire"));
    if (c.skip) skip_video();
    else advance(6.5);
    EXPECT_FALSE(video());
    EXPECT_TRUE(done(c.last));
    EXPECT_TRUE(done("use_plierspumptire"));
    EXPECT_EQ(alpha("spr_atsheriffhouse_setoff_bike"), 1);
    EXPECT_TRUE(prop(RmAtsheriffhouse::kLutherExit, "input").get<bool>());
    EXPECT_FALSE(exists(RmAtsheriffhouse::kBarnGate));
    advance(2);
    EXPECT_EQ(room_on_screen(), RmAtsheriffhouse::kLutherYard);
    EXPECT_EQ(music(), RmAtsheriffhouse::kScareMusic);
  }
}

}  // namespace
}  // namespace atsheriffhouse_swingbarn_test
