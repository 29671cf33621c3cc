// The grounds before the mansion after a chapter load look as live play left them, after each
// kind of step in each zoom, the fire and the casting in more than one order included.
#include <functional>

#include <gtest/gtest.h>

#include "level4/outsidemansion_fixture.hpp"

namespace outsidemansion_load_test {
namespace {

using namespace outsidemansiontest;

// Each step is played live, the room's look is recorded, the game is restarted from a save and the
// look after the load is compared with the record. A step only has to bring the game into its
// state through at(), open(), take() or click(); expect_load_shows_the_same() then does the rest
// in one way for the whole table. It needs a game already started by start_before().
struct OutsideLoad : Room {
  // The comparison is of the room itself, so an open zoom is closed first. A step may also end in
  // another room, as the unusual key does by leading to the door lock, and then the room is
  // entered again. The two seconds at the start let the step's own pictures settle before that.
  void expect_load_shows_the_same() {
    advance(2);
    if (!zoom().empty()) close_zoom();
    if (room_on_screen() != G::kName) enter(G::kName);
    advance(1);
    // The look is taken by value before the restart, because afterwards only the loaded game can
    // be asked.
    const RoomLook live = room_look();
    restart_with_saved(saved_in(G::kName));
    enter_chapter();
    advance(0.5);
    // A load into another room would make the comparison meaningless, so it stops here. The
    // assertion leaves only this helper, and the table's loop goes on with its next row.
    ASSERT_EQ(room_on_screen(), G::kName);
    ExpectSameLook(live, room_look());
  }
  // A zoom already open is kept, another one is closed before the wanted gate is opened, so a step
  // can follow whatever zoom is on screen. The default wait of 5 seconds leaves time for what the
  // drop sets off.
  void at(const char* gate, const char* zz, const char* item, const std::string& place, double wait = 5) {
    if (zoom() != zz) {
      if (!zoom().empty()) close_zoom();
      open(gate, zz);
    }
    use(item, place, wait);
  }
};

TEST_F(OutsideLoad, AChapterLoadAfterEachStepEqualsLivePlay) {
  // A row starts the chapter just before upto, with the events in more overriding that state and
  // the items put in hand. Setting an event to undone there is how a row gets an order other than
  // the default one.
  const struct {
    const char* upto;
    Events more;
    std::vector<std::string> items;
    // The fixture comes in as a parameter, so the lambdas in the table capture nothing.
    std::function<void(OutsideLoad&)> play;
  } steps[] = {
      {G::kFirstEntry, {}, {}, [](OutsideLoad& l) { l.advance(3); }},
      {"get_card3", {}, {}, [](OutsideLoad& l) {
         l.open(G::kDoorGate, G::kDoor);
         l.take("spr_mansiondoor_card3");
       }},
      {"use_spatula", {{"get_cauldron", kUndone}}, {"inv_spatula"}, [](OutsideLoad& l) {
         // With the cauldron still in the fountain this one drop also picks the cauldron up before
         // the spatula does its work, so the load has to show both results.
         l.at(G::kFountainGate, G::kFountain, "inv_spatula", "obj_fountain_use_spatula");
       }},
      {"use_lvl4valve", {}, {"inv_lvl4valve"}, [](OutsideLoad& l) {
         l.at(G::kFountainGate, G::kFountain, "inv_lvl4valve", "obj_fountain_use_lvl4valve");
       }},
      {"use_unusualkey", {}, {"inv_unusualkey"}, [](OutsideLoad& l) {
         l.at(G::kDoorGate, G::kDoor, "inv_unusualkey", "obj_mansiondoor_use_unusualkey");
       }},
      {"use_dustpan", {}, {"inv_dustpan"}, [](OutsideLoad& l) {
         l.at(G::kFirepitGate, G::kFirepit, "inv_dustpan", "obj_firepit_use_dustpan");
       }},
      // The flint's bottle use done: the flint in hand comes from the bridge.
      {"use_flint1", {{"use_flint2", kDone}, {"use_handkerchief", kDone}}, {"inv_flint"}, [](OutsideLoad& l) {
         l.at(G::kFirepitGate, G::kFirepit, "inv_flint", "obj_firepit_use_flint");
       }},
      {"use_oldpapers", {{"use_flint1", kUndone}}, {"inv_oldpapers"}, [](OutsideLoad& l) {
         // Here the papers go in while the flint's step is undone. The next row drops them without
         // that override, so both orders of papers and flint are compared.
         l.at(G::kFirepitGate, G::kFirepit, "inv_oldpapers", "obj_firepit_use_oldpapers");
       }},
      {"use_oldpapers", {}, {"inv_oldpapers"}, [](OutsideLoad& l) {
         l.at(G::kFirepitGate, G::kFirepit, "inv_oldpapers", "obj_firepit_use_oldpapers");
       }},
      {"use_cauldron", {{"use_metallicingot", kUndone}, {"use_crestmold", kUndone}}, {"inv_metallicingot"},
       [](OutsideLoad& l) { l.at(G::kFirepitGate, G::kFirepit, "inv_metallicingot", "obj_firepit_use_metallicingot"); }},
      {"use_cauldron", {{"use_crestmold", kUndone}}, {"inv_cauldron"}, [](OutsideLoad& l) {
         // The row above drops the ingot with the cauldron's step still to come; this one drops
         // the cauldron with only the mould's step set back.
         l.at(G::kFirepitGate, G::kFirepit, "inv_cauldron", "obj_firepit_use_cauldron");
       }},
      {"use_crestmold", {}, {"inv_crestmold"}, [](OutsideLoad& l) {
         l.at(G::kFirepitGate, G::kFirepit, "inv_crestmold", "obj_firepit_use_crestmold");
       }},
      {"get_familycrest", {}, {}, [](OutsideLoad& l) {
         l.open(G::kFirepitGate, G::kFirepit);
         l.take("spr_firepit_familycrest");
       }},
      {"use_paintbrush", {}, {"inv_paintbrush"}, [](OutsideLoad& l) {
         l.at(G::kBenchGate, G::kBench, "inv_paintbrush", "obj_bench_use_paintbrush");
       }},
      {"clk_pressbutton1", {{"clk_pressbutton2", kDone}}, {}, [](OutsideLoad& l) {
         l.open(G::kBenchGate, G::kBench);
         ASSERT_TRUE(l.click("obj_bench_clk_pressbutton_1"));
         // Button 2 is already done, so this press completes the pair and gets 3 seconds, where
         // the lone press in the next row gets 1.
         l.advance(3);
       }},
      {"clk_pressbutton1", {}, {}, [](OutsideLoad& l) {
         l.open(G::kBenchGate, G::kBench);
         ASSERT_TRUE(l.click("obj_bench_clk_pressbutton_1"));
         l.advance(1);
       }},
      {"use_diskwithpicture", {}, {"inv_diskwithpicture"}, [](OutsideLoad& l) {
         l.at(G::kBenchGate, G::kBench, "inv_diskwithpicture", "obj_bench_use_diskwithpicture");
       }},
      {"use_seastar", {}, {"inv_seastar"}, [](OutsideLoad& l) {
         l.at(G::kBenchGate, G::kBench, "inv_seastar", "obj_bench_use_seastar");
       }},
      {"use_seashell", {}, {"inv_seashell"}, [](OutsideLoad& l) {
         l.at(G::kBenchGate, G::kBench, "inv_seashell", "obj_bench_use_seashell");
       }},
      {"use_wreath", {}, {"inv_wreath"}, [](OutsideLoad& l) {
         l.at(G::kBenchGate, G::kBench, "inv_wreath", "obj_bench_use_wreath");
       }},
      {"get_familyalbum", {}, {}, [](OutsideLoad& l) {
         l.open(G::kBenchGate, G::kBench);
         l.take("spr_bench_familyalbum");
       }},
      {"get_smallgear", {}, {}, [](OutsideLoad& l) {
         l.open(G::kBenchGate, G::kBench);
         l.take("spr_bench_smallgear");
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.upto);
    // A new harness for each row keeps events, items and the open zoom of the row before from
    // leaking into this one.
    h = std::make_unique<harness::Harness>();
    start_before(s.upto, s.more, s.items);
    s.play(*this);
    expect_load_shows_the_same();
  }
}

}  // namespace
}  // namespace outsidemansion_load_test
