// The fire pit: the dustpan frees the valve, the fire from the papers and the flint in either
// order, the flint's two places and when it leaves the hand, the casting in any order of cauldron,
// ingot and mold, the crest's sound only at the last, and the crest's take closing the zoom.
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "game/content/chapter4/inventory4/inventory4.hpp"
#include "level4/outsidemansion_fixture.hpp"

namespace outsidemansion_firepit_test {
namespace {

using namespace outsidemansiontest;

struct Firepit : Room {
  void drop(const std::string& item, const std::string& place, double wait = 4) {
    in(G::kFirepitGate, G::kFirepit, item, "obj_firepit_use_" + place, wait);
  }
  bool fire_lit() {
    return !exists("anm_firepit_flint") && !exists("spr_firepit_hook") && alpha("spr_outsidemansion_firepit_fire") == 1 &&
           takes_input("obj_firepit_use_cauldron") && func("anm_firepit_oldpapers") == "func_flint_use";
  }
  bool cast() {
    return !exists("anm_firepit_ingot") && !exists("spr_outsidemansion_firepit_ingot") &&
           !exists("spr_outsidemansion_firepit_cauldron") && func("anm_firepit_pot") == "func_melted_use" &&
           takes_input("spr_firepit_familycrest");
  }
};

TEST_F(Firepit, TheDustpanClearsTheGroundAndFreesTheValve) {
  start_before("use_dustpan", {}, {"inv_dustpan"});
  open(G::kFirepitGate, G::kFirepit);
  EXPECT_FALSE(takes_input("spr_firepit_lvl4valve"));
  drop("inv_dustpan", "dustpan");
  EXPECT_TRUE(done("use_dustpan"));
  EXPECT_FALSE(has("inv_dustpan"));
  EXPECT_FALSE(exists("spr_outsidemansion_firepit_ground"));
  EXPECT_EQ(func("anm_firepit_ground"), "func_scoop_use");
  EXPECT_TRUE(takes_input("spr_firepit_lvl4valve"));
}

// Papers first: no flint animation, the fire at once; flint first: the papers' own animation,
// then the fire. Either way the flint stays in hand while its bottle use is undone.
TEST_F(Firepit, TheFireIsLitByPapersAndFlintInEitherOrder) {
  for (const bool papers_first : {true, false}) {
    SCOPED_TRACE(papers_first ? "papers first" : "flint first");
    h = std::make_unique<harness::Harness>();
    start_before("use_flint1", {{"use_flint2", kUndone}}, {"inv_flint", "inv_oldpapers"});
    if (papers_first) {
      drop("inv_oldpapers", "oldpapers");
      EXPECT_TRUE(done("use_oldpapers"));
      EXPECT_FALSE(done("use_flintpapers"));
      drop("inv_flint", "flint", 0.1);
      EXPECT_TRUE(sound_plays(G::kSounds.Sfx("aud_zz_firepit_make_fire")));
      EXPECT_EQ(func("anm_firepit_oldpapers"), "func_flint_use");
    } else {
      drop("inv_flint", "flint", 0.1);
      EXPECT_TRUE(sound_plays(G::kSounds.Sfx("aud_use_flint1")));
      advance(4);
      EXPECT_EQ(frame("anm_firepit_flint"), 400);
      EXPECT_FALSE(done("use_flintpapers"));
      drop("inv_oldpapers", "oldpapers", 0.1);
      EXPECT_TRUE(sound_plays(G::kSounds.Sfx("aud_use_oldpapers")));
    }
    advance(5);
    EXPECT_TRUE(done("use_flint1"));
    EXPECT_TRUE(done("use_oldpapers"));
    EXPECT_TRUE(done("use_flintpapers"));
    EXPECT_TRUE(fire_lit());
    EXPECT_TRUE(has("inv_flint"));
    EXPECT_FALSE(has("inv_oldpapers"));
    EXPECT_FALSE(locked());
  }
}

// The flint leaves the hand with whichever of its two uses comes second.
TEST_F(Firepit, TheFlintLeavesWithItsSecondUse) {
  start_before("use_flint1", {{"use_flint2", kDone}, {"use_handkerchief", kDone}}, {"inv_flint"});
  drop("inv_flint", "flint");
  EXPECT_TRUE(done("use_flint1"));
  EXPECT_FALSE(has("inv_flint"));
}

// The flint's one drop also serves the bottle's close-up: before the handkerchief, only the flint
// goes in, the bottle bomb is not made yet, and the flint stays for the fire pit.
TEST_F(Firepit, TheFlintOnTheBottlesCloseUpRunsTheBottlesStep) {
  // The bottle not made yet: in the quest order it is made on the bridge before the grounds.
  start_before("use_flint1",
               {{"use_handkerchief", kUndone}, {"use_flint2", kUndone}, {"get_bottlebomb", kUndone},
                {"use_bottlebomb", kUndone}},
               {"inv_flint"});
  ASSERT_TRUE(has("inv_lvl4bottle"));
  E().run_text_call("common_impl.ShowComplexItem(\"lvl4bottle\")");
  advance(0.6);
  use("inv_flint", game::Inventory4::kFlintPlace, 5);
  EXPECT_TRUE(done("use_flint2"));
  EXPECT_FALSE(done("use_flint1"));
  EXPECT_FALSE(done("get_bottlebomb"));
  EXPECT_TRUE(has("inv_flint"));
  EXPECT_FALSE(locked());
}

TEST_F(Firepit, AFlintDropOnNeitherPlaceIsAWrongUse) {
  start_before("use_flint1", {}, {"inv_flint"});
  open(G::kFirepitGate, G::kFirepit);
  use("inv_flint", "spr_firepit_hook");
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_TRUE(has("inv_flint"));
  EXPECT_FALSE(done("use_flint1"));
}

// All six orders of cauldron, ingot and mold end in the cast; only the last plays the crest sound.
TEST_F(Firepit, EveryOrderOfTheCastingEndsInTheCast) {
  std::array<int, 3> order = {0, 1, 2};
  const char* items[] = {"inv_cauldron", "inv_metallicingot", "inv_crestmold"};
  const char* places[] = {"cauldron", "metallicingot", "crestmold"};
  const std::string crest_sound = G::kSounds.Sfx("aud_zz_firepit_make_crest");
  do {
    SCOPED_TRACE(std::string(places[order[0]]) + " " + places[order[1]] + " " + places[order[2]]);
    h = std::make_unique<harness::Harness>();
    start_before("use_cauldron", {{"use_metallicingot", kUndone}, {"use_crestmold", kUndone}},
                 {"inv_cauldron", "inv_metallicingot", "inv_crestmold"});
    for (int i = 0; i < 3; ++i) {
      const bool last = i == 2;
      drop(items[order[i]], places[order[i]], 0.1);
      bool crest = false;
      for (int t = 0; t < 60 && locked(); ++t) {
        crest = crest || sound_plays(crest_sound);
        advance(0.1);
      }
      EXPECT_EQ(crest, last) << places[order[i]];
      EXPECT_FALSE(has(items[order[i]]));
      // The ingot then the cauldron leave the room's ingot until the cast; the other way removes it.
      if (i == 1 && order[0] == 1 && order[1] == 0) {
        EXPECT_TRUE(exists("spr_outsidemansion_firepit_ingot"));
      }
      if (i == 1 && order[0] == 0 && order[1] == 1) {
        EXPECT_FALSE(exists("spr_outsidemansion_firepit_ingot"));
      }
    }
    EXPECT_TRUE(cast());
    EXPECT_FALSE(locked());
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Firepit, TheCrestsTakeClosesTheZoomAndTheFirePitForGood) {
  start_before("get_familycrest");
  open(G::kFirepitGate, G::kFirepit);
  EXPECT_EQ(hint_target(), "spr_firepit_familycrest");
  take("spr_firepit_familycrest");
  EXPECT_TRUE(has("inv_familycrest"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(G::kFirepitGate));
}

// The crest taken while the cobblestone still lies there: the zoom closes, the gate stays.
TEST_F(Firepit, TheCrestLeavesTheGateWhileTheCobblestoneLies) {
  start_before("get_familycrest", {{"get_cobblestone", kUndone}});
  open(G::kFirepitGate, G::kFirepit);
  take("spr_firepit_familycrest");
  EXPECT_EQ(zoom(), "");
  ASSERT_TRUE(exists(G::kFirepitGate));
  open(G::kFirepitGate, G::kFirepit);
  take("spr_firepit_cobblestone");
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(exists(G::kFirepitGate));
}

TEST_F(Firepit, TheCauldronsTextShakesItOnlyOnTheFireWithoutTheIngot) {
  for (const bool shakes : {true, false}) {
    SCOPED_TRACE(shakes ? "on the fire" : "not yet there");
    h = std::make_unique<harness::Harness>();
    start_before("use_metallicingot", {{"use_cauldron", shakes ? kDone : kUndone}});
    open(G::kFirepitGate, G::kFirepit);
    // Before its use the cauldron's place, after it the fire pit's pot area carries the text.
    ASSERT_TRUE(click(shakes ? "obj_firepit_touch_cauldron" : "obj_firepit_use_cauldron"));
    advance(0.1);
    EXPECT_TRUE(h->log_has("bbt_obj_firepit_use_cauldron"));
    EXPECT_EQ(locked(), shakes);
    EXPECT_EQ(sound_plays(G::kSounds.Sfx("aud_xx_zz_firepit_cauldron")), shakes);
    advance(2);
    EXPECT_FALSE(locked());
  }
}

}  // namespace
}  // namespace outsidemansion_firepit_test
