// The items used in the graveyard's zooms: the gates that open the zooms, the groups that finish
// in either order (the dolls, the letters, the altar's opening and its offerings), the sharp
// stone's two items, the pruners' cut served for the sheriff's yard, and the wrong uses.
#include <gtest/gtest.h>

#include "engine/media.hpp"
#include "level3/graveyard_uses_fixture.hpp"

namespace graveyard_uses_test {
namespace {

using namespace graveyardtest;

struct ZoomUses : Uses {
  // Continued before `event` with `undone` still to do and `done` done, holding `items`.
  void from(const std::string& event, std::vector<std::string> undone, std::vector<std::string> done_too,
            std::vector<std::string> items) {
    Events more;
    for (const std::string& e : undone) more[e] = chaptertest::kUndone;
    for (const std::string& e : done_too) more[e] = kDone;
    fresh(Upto(event, more));
    for (const std::string& i : items) give(i);
  }
};

// Dropped on its zoom's gate an item opens the zoom and stays; the first straw doll and the odd
// crystal only once the flare gun is taken (before, the sheriff's talk refuses every drop, and a
// drop on the gate is a wrong use).
TEST_F(ZoomUses, AnItemOnItsGateOpensTheZoomAndStays) {
  struct Case {
    const char* item;
    const char* gate;
    const char* zoom;
  };
  const Case cases[] = {{"inv_sharpstone", RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree},
                        {"inv_strawdoll1", RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree},
                        {"inv_tiewithhook", RmGraveyard::kPrecipiceGate, RmGraveyard::kPrecipice},
                        {"inv_letters", RmGraveyard::kTroysgraveGate, RmGraveyard::kTroysgrave},
                        {"inv_oddcrystal", RmGraveyard::kAltarGate, RmGraveyard::kAltar},
                        {"inv_feathers", RmGraveyard::kAltarGate, RmGraveyard::kAltar}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    from("get_bell", {}, {}, {c.item});
    drop(c.item, c.gate, 1.5);
    EXPECT_EQ(zoom(), c.zoom);
    EXPECT_TRUE(has(c.item));
    EXPECT_FALSE(wrong_use());
  }
}

TEST_F(ZoomUses, BeforeTheFlareGunTheDollAndTheCrystalOpenNothing) {
  for (const char* item : {"inv_strawdoll1", "inv_oddcrystal"}) {
    SCOPED_TRACE(item);
    // Between the talk's end and the flare gun every drop is refused.
    from("get_flaregun", {}, {}, {});
    drop(item, std::string(item) == "inv_strawdoll1" ? RmGraveyard::kBigtreeGate : RmGraveyard::kAltarGate, 1.5);
    EXPECT_EQ(zoom(), "");
    EXPECT_TRUE(wrong_use());
    // Before the sheriff is out of the grave the talk is not on: the gate itself refuses.
    from("clk_handgrab", {}, {}, {});
    drop(item, std::string(item) == "inv_strawdoll1" ? RmGraveyard::kBigtreeGate : RmGraveyard::kAltarGate, 1.5);
    EXPECT_EQ(zoom(), "");
    EXPECT_TRUE(wrong_use());
  }
}

TEST_F(ZoomUses, TheSharpStoneHandsOverTheBentBranchAndTheFirstWoodenPart) {
  from("use_sharpstone", {}, {}, {});
  open(RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree);
  drop("inv_sharpstone", "obj_bigtree_use_sharpstone", 0.5);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(has("inv_sharpstone"));
  EXPECT_FALSE(exists("obj_bigtree_use_sharpstone"));
  advance(3);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("use_sharpstone"));
  EXPECT_TRUE(done("get_bentbranch"));
  EXPECT_TRUE(done("get_woodenpart1"));
  EXPECT_TRUE(has("inv_bentbranch"));
  EXPECT_TRUE(has("inv_woodenpart"));
  EXPECT_EQ(frame("anm_bigtree_hook"), 400);
  EXPECT_TRUE(takes_input("anm_bigtree_hook"));
  EXPECT_FALSE(exists("gfx_bigtree_woodenpart1"));
}

// One doll shows itself; the second, in either order, also lets the dolls take input.
TEST_F(ZoomUses, TheSecondStrawDollInEitherOrderCompletesTheTree) {
  for (const bool first_one : {true, false}) {
    SCOPED_TRACE(first_one ? "doll 1 first" : "doll 2 first");
    const char* a = first_one ? "inv_strawdoll1" : "inv_strawdol2";
    const char* b = first_one ? "inv_strawdol2" : "inv_strawdoll1";
    from("use_strawdoll1", {}, {}, {"inv_strawdoll1", "inv_strawdol2"});
    open(RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree);
    drop(a, std::string("obj_bigtree_use_") + (a + 4), 0.15);
    const char* n = first_one ? "3" : "5";
    const double half = alpha(std::string("spr_bigtree_minigame_doll_") + n);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    advance(1);
    EXPECT_EQ(alpha(std::string("spr_bigtree_minigame_doll_") + n), 1);
    EXPECT_EQ(alpha(std::string("spr_bigtree_minigame_shadow_") + n), 1);
    EXPECT_EQ(alpha(first_one ? "spr_graveyard_bigtree_doll1" : "spr_graveyard_bigtree_doll2"), 1);
    EXPECT_FALSE(takes_input("anm_bigtree_dolls"));
    EXPECT_FALSE(has(a));
    drop(b, std::string("obj_bigtree_use_") + (b + 4), 1);
    EXPECT_TRUE(done("use_strawdoll1"));
    EXPECT_TRUE(done("use_strawdol2"));
    EXPECT_TRUE(takes_input("anm_bigtree_dolls"));
    // The tree's puzzle starts on the mini-game frame.
    EXPECT_EQ(h->get("/progress/std/win_bigtree/start"), 1);
    EXPECT_FALSE(done("win_bigtree"));
  }
}

TEST_F(ZoomUses, TheTieWithHookBringsTheOldLanternUp) {
  from("use_tiewithhook", {}, {}, {});
  open(RmGraveyard::kPrecipiceGate, RmGraveyard::kPrecipice);
  ASSERT_FALSE(takes_input("spr_precipice_oldlantern"));
  drop("inv_tiewithhook", "obj_precipice_use_tiewithhook", 3);
  EXPECT_TRUE(done("use_tiewithhook"));
  EXPECT_FALSE(has("inv_tiewithhook"));
  EXPECT_FALSE(exists("anm_precipice_lantern"));
  EXPECT_TRUE(takes_input("spr_precipice_oldlantern"));
  EXPECT_EQ(alpha("spr_precipice_oldlantern_sh"), 1);
  ASSERT_TRUE(click("spr_precipice_oldlantern"));
  advance(1.5);
  EXPECT_TRUE(has("inv_oldlantern"));
}

// The pruners' drop (the sheriff's yard owns it) runs the graveyard's cut; the skull and the vial can then be taken.
TEST_F(ZoomUses, ThePrunersCutOpensTheSkullAndTheVial) {
  from("use_pruners2", {}, {}, {"inv_pruners"});
  open(RmGraveyard::kPrecipiceGate, RmGraveyard::kPrecipice);
  drop("inv_pruners", RmGraveyard::kPrunersPlace, 0.5);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(exists(RmGraveyard::kPrunersPlace));
  advance(3);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("use_pruners2"));
  EXPECT_FALSE(exists("spr_graveyard_precipice_branch_1"));
  EXPECT_TRUE(takes_input("spr_precipice_lvl3skull"));
  EXPECT_EQ(prop("gfx_precipice_lvl3skull", "visible"), true);
  take("get_lvl3skull");
  EXPECT_TRUE(has("inv_lvl3skull"));
}

// The pruners stay after their first use, at either place, and leave at the second.
TEST_F(ZoomUses, ThePrunersLeaveTheHandOnlyAtTheirSecondUse) {
  for (const bool swing_done : {false, true}) {
    SCOPED_TRACE(swing_done ? "after the swing" : "before the swing");
    from("use_pruners2", swing_done ? std::vector<std::string>{} : std::vector<std::string>{"use_pruners1"}, {}, {});
    give("inv_pruners");
    ASSERT_TRUE(has("inv_pruners"));
    open(RmGraveyard::kPrecipiceGate, RmGraveyard::kPrecipice);
    drop("inv_pruners", RmGraveyard::kPrunersPlace);
    EXPECT_TRUE(done("use_pruners2"));
    EXPECT_EQ(has("inv_pruners"), !swing_done);
  }
}

// The first letter shows on its shaft; the second, in either order, melts the vane (video,
// melting cube, smoke) under the lock.
TEST_F(ZoomUses, TheSecondLetterInEitherOrderMeltsTheVane) {
  for (const bool s_first : {true, false}) {
    SCOPED_TRACE(s_first ? "S first" : "E first");
    const std::string a = s_first ? "letters" : "lettere";
    const std::string b = s_first ? "lettere" : "letters";
    from("use_letters", {"get_owlfigurine"}, {}, {"inv_letters", "inv_lettere"});
    open(RmGraveyard::kTroysgraveGate, RmGraveyard::kTroysgrave);
    drop("inv_" + a, "obj_troysgrave_use_" + a, 3);
    EXPECT_TRUE(done("use_" + a));
    EXPECT_EQ(alpha("spr_troysgrave_" + a), 1);
    EXPECT_EQ(alpha("spr_graveyard_troysgrave_" + a), 1);
    EXPECT_TRUE(exists("spr_graveyard_troysgrave_vane_1"));
    drop("inv_" + b, "obj_troysgrave_use_" + b, 1.6);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(E().video().playing("vid_troysgrave_melting"));
    EXPECT_FALSE(done("use_" + b));
    advance(6);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("use_" + b));
    for (const char* gone : {"anm_troysgrave_we", "spr_troysgrave_shaft1", "vid_troysgrave_melting",
                             "obj_troysgrave_letters", "spr_graveyard_troysgrave_vane_1"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(alpha("anm_troysgrave_p_smoke"), 1);
    EXPECT_EQ(alpha("anm_graveyard_troysgrave_vane_2"), 1);
    EXPECT_EQ(frame("anm_troysgrave_sn"), 400);
  }
}

// The crystal alone leaves the altar closed; the paint alone the painted podium; the second of
// the two, in either order, opens it.
TEST_F(ZoomUses, TheAltarOpensWithTheSecondOfCrystalAndPaint) {
  for (const bool crystal_first : {true, false}) {
    SCOPED_TRACE(crystal_first ? "crystal first" : "paint first");
    const std::string a = crystal_first ? "oddcrystal" : "paint";
    const std::string b = crystal_first ? "paint" : "oddcrystal";
    from("use_oddcrystal", {}, {}, {"inv_oddcrystal", "inv_paint"});
    open(RmGraveyard::kAltarGate, RmGraveyard::kAltar);
    drop("inv_" + a, "obj_altar_use_" + a, 3);
    EXPECT_TRUE(done("use_" + a));
    EXPECT_TRUE(exists("spr_graveyard_altar_closed"));
    EXPECT_FALSE(takes_input("obj_altar_hearthtile2"));
    drop("inv_" + b, "obj_altar_use_" + b, 1.6);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(sound_plays(RmGraveyard::kSounds.Sfx("aud_zz_altar_open")));
    advance(3);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("use_" + b));
    for (const char* gone : {"anm_altar_crystal", "anm_altar_crystals", "spr_graveyard_altar_closed"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_TRUE(takes_input("obj_altar_hearthtile2"));
    EXPECT_TRUE(takes_input("obj_altar_amuletmotorcycle"));
    EXPECT_EQ(alpha("spr_graveyard_altar_open_1"), 1);
  }
}

// The skull before the totem is laid down, and the totem seats it; the third offering, whichever
// it is, opens the podium on the protective amulet.
TEST_F(ZoomUses, TheThirdOfferingInAnyOrderOpensThePodium) {
  const std::vector<std::vector<std::string>> orders = {{"lvl3skull", "oldtotem", "feathers"},
                                                        {"oldtotem", "feathers", "lvl3skull"},
                                                        {"feathers", "lvl3skull", "oldtotem"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0] + ", " + order[1] + ", " + order[2]);
    from("use_oldtotem", {}, {}, {"inv_oldtotem", "inv_feathers", "inv_lvl3skull"});
    open(RmGraveyard::kAltarGate, RmGraveyard::kAltar);
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_FALSE(takes_input("obj_altar_protectiveamulet"));
      drop("inv_" + order[i], "obj_altar_use_" + order[i], 5);
      EXPECT_TRUE(done("use_" + order[i]));
      EXPECT_FALSE(locked());
      if (order[i] == "lvl3skull" && i == 0) {
        // Laid down: its two pictures.
        EXPECT_EQ(alpha("spr_altar_skull_jaw"), 1);
        EXPECT_EQ(alpha("spr_altar_skull_sh"), 1);
      }
    }
    EXPECT_TRUE(takes_input("obj_altar_protectiveamulet"));
    EXPECT_EQ(alpha("spr_graveyard_altar_open_2"), 1);
    for (const char* gone : {"anm_altar_totem", "anm_altar_feathers", "anm_altar_skull", "spr_altar_skull_jaw",
                             "spr_graveyard_altar_open_1"})
      EXPECT_FALSE(exists(gone)) << gone;
    take("get_protectiveamulet");
    EXPECT_TRUE(has("inv_protectiveamulet"));
  }
}

// A drop on a use place that is hidden or takes no input is a wrong use: nothing is marked and the
// item stays.
TEST_F(ZoomUses, ADropOnAHiddenOrInputlessPlaceIsAWrongUse) {
  struct Case {
    const char* before;
    const char* item;
    const char* gate;
    const char* zoom;
    const char* place;
    const char* prop;  // what the case turns off on the place ("" : the layout's own state)
  };
  const Case cases[] = {
      {"use_flaregun", "inv_flaregun", "", "", "obj_graveyard_use_flaregun", ""},
      {"use_lantern", "inv_lantern", "", "", "obj_graveyard_use_lantern", "visible"},
      {"use_lantern", "inv_lantern", "", "", "obj_graveyard_use_lantern", "input"},
      {"use_sharpstone", "inv_sharpstone", RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree,
       "obj_bigtree_use_sharpstone", "input"},
      {"use_paint", "inv_paint", RmGraveyard::kAltarGate, RmGraveyard::kAltar, "obj_altar_use_paint", "visible"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + c.prop);
    from(c.before, {"use_lantern"}, {}, {c.item});
    if (*c.zoom) open(c.gate, c.zoom);
    if (*c.prop) E().scene().set_prop(c.place, c.prop, false);
    drop(c.item, c.place, 2);
    const std::string event = std::string("use_") + (c.item + 4);
    EXPECT_FALSE(done(event));
    EXPECT_TRUE(has(c.item));
    EXPECT_TRUE(wrong_use());
    EXPECT_FALSE(locked());
  }
}

TEST_F(ZoomUses, AChapterLoadShowsTheZoomsAsTheUsesLeftThem) {
  from("use_sharpstone", {}, {}, {});
  open(RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree);
  drop("inv_sharpstone", "obj_bigtree_use_sharpstone", 4);
  close_zoom();
  const auto look = [this] {
    return look_of(RmGraveyard::kName, {RmGraveyard::kName, RmGraveyard::kBigtree, RmGraveyard::kPrecipice,
                                        RmGraveyard::kTroysgrave, RmGraveyard::kAltar});
  };
  const RoomLook live = look();
  restart_with_saved(saved_in(RmGraveyard::kName));
  enter_chapter();
  advance(0.5);
  ExpectSameLook(live, look());
  // Every group complete: the melted vane, the open altar and podium, the dolls and the cut.
  Events all = DoneBefore("get_bell");
  for (const char* e : {"use_sharpstone", "get_bentbranch", "get_woodenpart1", "use_tiewithhook", "use_strawdoll1",
                        "use_strawdol2", "use_letters", "use_lettere", "use_oddcrystal", "use_paint", "use_pruners2",
                        "use_oldtotem", "use_lvl3skull", "use_feathers"})
    all[e] = kDone;
  fresh(all);
  EXPECT_FALSE(exists("vid_troysgrave_melting"));
  EXPECT_EQ(alpha("anm_graveyard_troysgrave_vane_2"), 1);
  EXPECT_FALSE(exists("spr_graveyard_altar_closed"));
  EXPECT_EQ(alpha("spr_graveyard_altar_open_2"), 1);
  // The zooms are closed: their objects' own input switches.
  EXPECT_EQ(prop("obj_altar_protectiveamulet", "input"), true);
  EXPECT_EQ(prop("anm_bigtree_dolls", "input"), true);
  EXPECT_FALSE(exists("spr_graveyard_precipice_branch_1"));
}

// Live uses, whole groups and halves of them, then a chapter load: the same look, without the
// melting video or any sequence.
TEST_F(ZoomUses, AChapterLoadAfterEachGroupShowsWhatLivePlayLeft) {
  struct Case {
    const char* name;
    const char* before;
    const char* gate;
    const char* zoom;
    std::vector<std::string> uses;  // the items' short names, in the order dropped
    bool cut = false;               // the pruners' cut done before
  };
  const Case cases[] = {
      {"one letter", "use_letters", RmGraveyard::kTroysgraveGate, RmGraveyard::kTroysgrave, {"lettere"}},
      {"both letters", "use_letters", RmGraveyard::kTroysgraveGate, RmGraveyard::kTroysgrave, {"letters", "lettere"}},
      {"crystal alone", "use_oddcrystal", RmGraveyard::kAltarGate, RmGraveyard::kAltar, {"oddcrystal"}},
      {"paint alone", "use_oddcrystal", RmGraveyard::kAltarGate, RmGraveyard::kAltar, {"paint"}},
      {"skull laid down", "use_oldtotem", RmGraveyard::kAltarGate, RmGraveyard::kAltar, {"lvl3skull"}},
      {"skull seated", "use_oldtotem", RmGraveyard::kAltarGate, RmGraveyard::kAltar, {"lvl3skull", "oldtotem"}},
      {"podium", "use_oldtotem", RmGraveyard::kAltarGate, RmGraveyard::kAltar, {"feathers", "lvl3skull", "oldtotem"}},
      {"one doll", "use_strawdoll1", RmGraveyard::kBigtreeGate, RmGraveyard::kBigtree, {"strawdol2"}},
      {"tie and cut", "use_tiewithhook", RmGraveyard::kPrecipiceGate, RmGraveyard::kPrecipice, {"tiewithhook"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> items;
    for (const std::string& u : c.uses) items.push_back("inv_" + u);
    // The pruners come from the house, which is not built: the cut is in the save already.
    from(c.before, {}, c.cut ? std::vector<std::string>{"use_pruners2"} : std::vector<std::string>{}, items);
    open(c.gate, c.zoom);
    for (const std::string& u : c.uses) {
      const std::string place = std::string("obj_") + (c.zoom + 3) + "_use_" + u;
      drop("inv_" + u, place, 8);
      ASSERT_TRUE(done("use_" + u));
    }
    close_zoom();
    const auto look = [this] {
      RoomLook l = look_of(RmGraveyard::kName, {RmGraveyard::kName, RmGraveyard::kBigtree, RmGraveyard::kPrecipice,
                                                RmGraveyard::kTroysgrave, RmGraveyard::kAltar});
      // The altar carries the zoom frame once opened: the frame is the interface's, not the room's.
      std::erase_if(l.objects, [](const auto& o) { return o.first.find("int_frame_subroom") != std::string::npos; });
      return l;
    };
    const RoomLook live = look();
    restart_with_saved(saved_in(RmGraveyard::kName));
    enter_chapter();
    advance(0.5);
    ExpectSameLook(live, look());
  }
}

}  // namespace
}  // namespace graveyard_uses_test
