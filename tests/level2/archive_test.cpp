// The archive: the computer (on, cable, gum and slides in either order into the old newspapers),
// the photo and the racks, the racks' clock-hand puzzle (the win test's edges, drags, Reset,
// Skip, the hover glows, the stored angles), the book's note and the gear, the first entry and
// the alarm, each from a save made just before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "chapter/hover_fades.hpp"
#include "engine/input.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/services/port.hpp"
#include "game/services/texts.hpp"
#include "game/core/module_names.hpp"
#include "game/content/chapter2/rm_archive/rm_archive.hpp"
#include "level2/chapter2_fixture.hpp"

namespace archive_test {
namespace {

using game::RmArchive;
constexpr double kPi = std::numbers::pi;
using chaptertest::kDone;
using chaptertest::kUndone;

// --- the win test ---------------------------------------------------------------------------------

TEST(RacksClock, BothHandsWithinTheToleranceWin) {
  struct Row {
    double h1, h2;
    bool wins;
  };
  const Row rows[] = {
      {1.85, 0.30, true},  {1.75, 0.34, false}, {1.9, 0.45, false}, {1.9, 0.34, true},
      {1.8, 0.24, true},   {2.0, 0.44, true},   {1.79, 0.34, false}, {2.01, 0.34, false},
      {1.9, 0.23, false},  {1.9, 0.45, false},  {0.02, -0.02, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.h1 << ", " << r.h2);
    EXPECT_EQ(RmArchive::OnTarget({r.h1, r.h2}), r.wins);
  }
}

TEST(RacksClock, ARangeStepBringsAnAngleBackByOneWholeTurn) {
  struct Row {
    double angle, stepped;
  };
  const Row rows[] = {{1.9 + 2 * kPi, 1.9}, {2 * kPi, 2 * kPi}, {-kPi, -kPi}, {-kPi - 0.1, kPi - 0.1},
                      {0.34 - 2 * kPi, 0.34}, {1.0, 1.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.angle);
    EXPECT_NEAR(RmArchive::RangeStep(r.angle), r.stepped, 1e-12);
  }
  EXPECT_TRUE(RmArchive::OnTarget({RmArchive::RangeStep(1.9 + 2 * kPi), RmArchive::RangeStep(0.34 - 2 * kPi)}));
}

// --- the room from saves --------------------------------------------------------------------------

struct Archive : level2test::Chapter2 {
  using Events = std::map<std::string, engine::Json>;
  // Every event before `event` done, plus `more`, continued in the archive with `items` in hand
  // (the rooms that hand them over are stand-ins).
  void start(const std::string& event, Events more = {}, std::vector<std::string> items = {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    auto events = DoneBefore(event);
    for (auto& [ev, rec] : more) events[ev] = rec;
    store_events(events, RmArchive::kName);
    enter_chapter();
    for (const auto& i : items) ui().inventory().InventoryItemAdd(i);
    advance(1);
    dismiss_text();
  }
  RmArchive& room() { return *E().modules().get<RmArchive>(RmArchive::kName); }
  double num(const std::string& o, const char* p) { return prop(o, p).get<double>(); }
  // Drops an item on a place and lets its steps run.
  void use(const std::string& item, const std::string& place, double wait = 3) {
    ASSERT_TRUE(has(item)) << item;
    ASSERT_TRUE(drag(item, place)) << item << " on " << place;
    advance(wait);
  }
};

TEST_F(Archive, TheFirstEntrySetsTaskSixteenWithItsTextAndMusicOnce) {
  start("opn_archive");
  EXPECT_TRUE(done("opn_archive"));
  EXPECT_TRUE(h->log_has("bbt_archive_open"));
  EXPECT_TRUE(sound_plays(RmArchive::kOpenMusic));
  E().sound().stop_all();
  common().GotoRoom("rm_reception");
  advance(1.5);
  common().GotoRoom(RmArchive::kName);
  advance(1.5);
  EXPECT_FALSE(sound_plays(RmArchive::kOpenMusic)) << "a later entry plays nothing";
}

// The way back to the reception blinks from the first entry and leads there on a click.
TEST_F(Archive, TheExitLeadsBackToTheReception) {
  start("use_photowithnumber");
  auto* port = E().modules().get<game::Port>(game::module_name::kPort);
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(port->IsBlinking("grm_archive_reception_focus"));
  ASSERT_TRUE(click("grm_archive_reception"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), "rm_reception");
}

TEST_F(Archive, TheComputerTakesTheCableOnlyOnceItIsOn) {
  start("clk_turnonpc", {}, {"inv_torncable"});
  // Dropped on the gate before the computer is on, the cable opens the close-up and flies back.
  use("inv_torncable", RmArchive::kComputerGate, 1);
  ASSERT_EQ(zoom(), "zz_computer");
  EXPECT_TRUE(has("inv_torncable"));
  EXPECT_FALSE(takes_input("obj_computer_use_torncable"));
  ASSERT_TRUE(click("obj_computer_clk_turnonpc"));
  EXPECT_TRUE(locked());
  advance(2);
  ASSERT_TRUE(done("clk_turnonpc"));
  EXPECT_FALSE(locked());
  EXPECT_DOUBLE_EQ(alpha("spr_computer_cable_icon"), 1);
  EXPECT_TRUE(takes_input("obj_computer_use_torncable"));
  EXPECT_TRUE(takes_input("obj_computer_use_slides"));
  use("inv_torncable", "obj_computer_use_torncable");
  EXPECT_TRUE(done("use_torncable"));
  EXPECT_FALSE(has("inv_torncable"));
  EXPECT_TRUE(takes_input("obj_computer_use_gum"));
}

// Gum and slides in either order: the second closes the close-up and enters the newspapers.
TEST_F(Archive, WhicheverOfGumAndSlidesComesSecondStartsTheNewspapers) {
  struct Case {
    const char* first_item;
    const char* first_place;
    const char* second_item;
    const char* second_place;
  };
  const Case cases[] = {{"inv_gum", "obj_computer_use_gum", "inv_slides", "obj_computer_use_slides"},
                        {"inv_slides", "obj_computer_use_slides", "inv_gum", "obj_computer_use_gum"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_item);
    h = std::make_unique<harness::Harness>(harness::HarnessOptions{});
    start("use_gum", {{"clk_turnonpc", kDone}, {"use_torncable", kDone}, {"get_slides", kDone}},
          {"inv_gum", "inv_slides"});
    open(RmArchive::kComputerGate, "zz_computer");
    use(c.first_item, c.first_place);
    EXPECT_EQ(zoom(), "zz_computer") << "the first of them keeps the close-up";
    EXPECT_FALSE(locked());
    use(c.second_item, c.second_place, 4);
    EXPECT_TRUE(done("use_gum"));
    EXPECT_TRUE(done("use_slides"));
    EXPECT_EQ(room_on_screen(), "mg_oldnewspapers");
    EXPECT_FALSE(locked());
  }
}

TEST_F(Archive, ALoadWithGumAndSlidesInShowsTheNewspapersGate) {
  start("opn_oldnewspapers", {{"get_idcard", kDone}});
  EXPECT_FALSE(exists(RmArchive::kComputerGate)) << "the computer close-up is gone";
  EXPECT_TRUE(takes_input(RmArchive::kNewspapersGate));
  EXPECT_EQ(prop("obj_archive_monitor_noise_1", "parent"), "anm_archive_monitor");
  EXPECT_FALSE(has("inv_gum"));
}

// A card left on the desk keeps the computer's gate until it is taken.
TEST_F(Archive, TheIdCardLeftBehindKeepsTheComputerOpen) {
  start("opn_oldnewspapers", {{"get_idcard", kUndone}});
  EXPECT_TRUE(exists(RmArchive::kComputerGate));
  open(RmArchive::kComputerGate, "zz_computer");
  ASSERT_TRUE(click("spr_computer_idcard"));
  advance(1.5);
  EXPECT_TRUE(has("inv_idcard"));
  close_zoom();
  EXPECT_FALSE(exists(RmArchive::kComputerGate));
}

TEST_F(Archive, ThePhotoAndTheTwoRacksOpenTheRacksCloseUp) {
  start("use_photowithnumber", {}, {"inv_photowithnumber"});
  EXPECT_FALSE(takes_input(RmArchive::kRacksGate));
  use("inv_photowithnumber", "obj_archive_use_photowithnumber");
  ASSERT_TRUE(done("use_photowithnumber"));
  EXPECT_TRUE(takes_input("obj_archive_clk_moverack1"));
  ASSERT_TRUE(click("obj_archive_clk_moverack1"));
  advance(2);
  ASSERT_TRUE(done("clk_moverack1"));
  ASSERT_TRUE(click("obj_archive_clk_moverack2"));
  advance(2.5);
  ASSERT_TRUE(done("clk_moverack2"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("anm_archive_photo_2"));
  EXPECT_TRUE(takes_input(RmArchive::kRacksGate));
  open(RmArchive::kRacksGate, "zz_racks");
  ASSERT_TRUE(click("spr_racks_slides"));
  advance(1.5);
  EXPECT_TRUE(has("inv_slides"));
}

TEST_F(Archive, AMissedDropGivesTheWrongUseAndTheItemStays) {
  start("use_photowithnumber", {}, {"inv_photowithnumber"});
  use("inv_photowithnumber", "obj_archive_clk_moverack2", 1);
  EXPECT_FALSE(done("use_photowithnumber"));
  EXPECT_TRUE(has("inv_photowithnumber"));
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
}

// --- the alarm --------------------------------------------------------------------------------------

TEST_F(Archive, TheFirstEntryAfterTheNewspapersPlaysTheAlarmOnce) {
  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;
  store_events(DoneBefore("opn_archiveaftermg"), RmArchive::kName);
  enter_chapter();
  EXPECT_TRUE(locked());
  EXPECT_TRUE(done("opn_archiveaftermg")) << "marked at once";
  advance(6);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmArchive::kAlarm));
  // A load afterwards: no alarm again.
  ASSERT_TRUE(E().profiles().save());
  ASSERT_TRUE(h->start_level("menu", "game"));
  advance(1.2);
  enter_chapter();
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmArchive::kAlarm));
}

// --- the racks' clock ------------------------------------------------------------------------------

struct Racks : Archive {
  // The three items in and the clock's record as given (no state: made at the load).
  void ready(engine::Json win = kUndone) {
    start("win_racks", {{"win_racks", win}});
    open(RmArchive::kRacksGate, "zz_racks");
  }
  static engine::Json Stored(double h1, double h2, int skip = 0) {
    engine::Json rec = kUndone;
    rec["state"] = engine::Json::array({h1, h2});
    rec["skip"] = skip;
    return rec;
  }
  int noskip_count() { return services().achievements().Count("one_mg_without_skip"); }
  // Presses hand `n` at `from` and drags through `to` (field points), then lets go.
  void turn(int n, engine::Point from, engine::Point to) {
    SCOPED_TRACE(n);
    auto& in = E().input();
    in.press(from);
    in.move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    in.move(to);
    in.release(to);
  }
};

TEST_F(Racks, ANewProgressStartsAtTheStartAngles) {
  ready();
  EXPECT_EQ(room().hands(), (std::vector<double>{0.02, -0.02}));
  EXPECT_EQ(h->get("/progress/std/win_racks/skip"), 0);
  EXPECT_TRUE(takes_input(RmArchive::Hand(1)));
  EXPECT_FALSE(locked());
}

TEST_F(Racks, AStoredStateOnTargetWinsAsTheCloseUpOpens) {
  ready(Stored(1.9 + 2 * kPi, 0.3));
  const int before = noskip_count();
  advance(2.5);
  ASSERT_TRUE(done("win_racks"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(h->get("/noskipgames/win_racks"), 1);
  EXPECT_EQ(noskip_count(), before + 1);
  EXPECT_FALSE(exists("anm_racks_clockhands"));
  EXPECT_TRUE(takes_input(RmArchive::kSmallNote));
}

TEST_F(Racks, HandsNearButOutsideTheTargetDoNotWin) {
  ready(Stored(1.75, 0.34));
  advance(1);
  EXPECT_FALSE(done("win_racks"));
  EXPECT_FALSE(locked());
}

TEST_F(Racks, AHandFollowsTheCursorAndIsStoredWhenLetGo) {
  ready();
  // Hand 1 pressed above the pivot (477, 282), beyond hand 2's tip, and dragged left of it: a
  // quarter turn counter-clockwise on the screen.
  turn(1, {477, 217}, {412, 282});
  const auto a = room().hands();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[0], 0.02 + kPi / 2, 1e-9);
  EXPECT_NEAR(num(RmArchive::Hand(1), "angle"), 0.02 + kPi / 2, 1e-9);
  EXPECT_EQ(a[1], -0.02);
  EXPECT_FALSE(done("win_racks"));
  EXPECT_FALSE(locked());
}

TEST_F(Racks, TheDragThatBringsBothHandsOnTargetWins) {
  ready(Stored(1.9, 0.34 - kPi / 2));
  // Hand 2 pressed left of the pivot, where the scene draws it, and dragged below it: +pi/2,
  // to 0.34.
  turn(2, {427, 282}, {477, 332});
  EXPECT_NEAR(room().hands()[1], 0.34, 1e-9);
  EXPECT_TRUE(locked());
  advance(2.5);
  EXPECT_TRUE(done("win_racks"));
  EXPECT_FALSE(locked());
}

TEST_F(Racks, ASkipWinsWithoutCountingTheNoSkipAchievements) {
  ready();
  const int before = noskip_count();
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  EXPECT_TRUE(locked());
  advance(3);
  ASSERT_TRUE(done("win_racks"));
  EXPECT_EQ(h->get("/progress/std/win_racks/skip"), 1);
  EXPECT_TRUE(h->get("/noskipgames/win_racks").is_null());
  EXPECT_EQ(noskip_count(), before);
}

TEST_F(Racks, ResetTurnsOnlyTheMovedHandBackTheShortWay) {
  ready(Stored(0.02 + 2 * kPi - 0.5, -0.02));
  EXPECT_NEAR(num(RmArchive::Hand(1), "angle"), 0.02 + 2 * kPi - 0.5, 1e-9) << "drawn at its stored angle";
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  advance(0.15);
  EXPECT_GT(num(RmArchive::Hand(1), "angle"), 0.02 - 0.5) << "up through 0, not back down the long way";
  EXPECT_LT(num(RmArchive::Hand(1), "angle"), 0.02);
  advance(0.3);
  EXPECT_EQ(room().hands(), (std::vector<double>{0.02, -0.02}));
  EXPECT_FALSE(locked());
  // At the start state Reset turns nothing and unlocks at once.
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_FALSE(locked());
}

TEST_F(Racks, TheHandsGlowWithoutANegativeFade) {
  ready();
  chaptertest::ExpectHoverFades(*this, RmArchive::Hand(1) + "_focus", [this](bool in) {
    E().modules().call(RmArchive::kName, "FocusArrow", {1, in ? 1 : 0});
  });
}

TEST_F(Racks, ADamagedStoredStateStartsOver) {
  engine::Json rec = kUndone;
  rec["state"] = engine::Json::array({"x", 1});
  ready(rec);
  EXPECT_EQ(room().hands(), (std::vector<double>{0.02, -0.02}));
}

TEST_F(Racks, ClosingMidPuzzleKeepsTheAngles) {
  ready(Stored(1.0, 2.0));
  close_zoom();
  open(RmArchive::kRacksGate, "zz_racks");
  EXPECT_DOUBLE_EQ(num(RmArchive::Hand(1), "angle"), 1.0);
  EXPECT_DOUBLE_EQ(num(RmArchive::Hand(2), "angle"), 2.0);
}

// --- the note and the gear -------------------------------------------------------------------------

TEST_F(Archive, TheNoteOpensOnPageOneAndItsLastPageGivesTheGear) {
  start("clk_openbookracks", {{"get_gear3", kUndone}});
  open(RmArchive::kRacksGate, "zz_racks");
  ASSERT_TRUE(click(RmArchive::kSmallNote));
  advance(1.5);
  ASSERT_EQ(services().texts().GetCurrentNote(), RmArchive::kNote);
  EXPECT_EQ(room().cur_page(), 1);
  EXPECT_TRUE(done("clk_openbookracks"));
  ASSERT_TRUE(click("spr_racks_note_1"));
  advance(0.5);
  ASSERT_TRUE(click("spr_racks_note_2"));
  advance(0.5);
  EXPECT_EQ(room().cur_page(), 3);
  E().modules().call(RmArchive::kName, "racks_close_note");
  advance(1.5);
  EXPECT_TRUE(done("get_gear3"));
  EXPECT_TRUE(has("inv_gear"));
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(takes_input(RmArchive::kRacksGate)) << "the racks cannot be opened again";
}

TEST_F(Archive, ClosingTheNoteEarlyPointsTheGearHintBackAtTheSmallNote) {
  start("clk_openbookracks", {{"get_gear3", kUndone}});
  open(RmArchive::kRacksGate, "zz_racks");
  ASSERT_TRUE(click(RmArchive::kSmallNote));
  advance(1.5);
  ASSERT_TRUE(click("spr_racks_note_1"));
  advance(0.5);
  EXPECT_EQ(tables().hint["get_gear3"].get_obj, "spr_racks_note_2");
  E().modules().call(RmArchive::kName, "racks_close_note");
  advance(0.5);
  EXPECT_FALSE(done("get_gear3"));
  EXPECT_EQ(room().cur_page(), 1);
  EXPECT_EQ(tables().hint["get_gear3"].get_obj, RmArchive::kSmallNote);
}

// --- chapter loads --------------------------------------------------------------------------------

struct ArchiveLoad : Archive {
  struct Look {
    Objects objects;
    std::vector<std::string> items;
    std::vector<int> map_room;
    engine::Json task;
  };
  Look look() {
    Look l;
    for (const char* root : {RmArchive::kName, "zz_computer", "zz_racks"}) collect(root, l.objects);
    // The stand-ins' items come in after the load: the order is not compared.
    l.items = ui().inventory().InventoryItems();
    std::sort(l.items.begin(), l.items.end());
    const auto& r = tables().map_rooms.at(RmArchive::kName);
    l.map_room = {r.open, r.tasks_done, r.open_tasks, r.blocked, r.collectables};
    l.task = h->get("/global_task_first");
    return l;
  }
  engine::Json saved_now() {
    engine::Json vy = h->vy_global();
    vy["progress"]["std"]["common"]["currentroom"] = RmArchive::kName;
    return vy;
  }
  // The save loaded in a fresh game gives the live look.
  void expect_load_equals(const engine::Json& vy, const Look& live, const std::vector<std::string>& handed) {
    restart_with_saved(vy);
    enter_chapter();
    // What the stand-in rooms hand over live is not rebuilt by them at a load.
    for (const auto& i : handed)
      if (!has(i)) ui().inventory().InventoryItemAdd(i);
    advance(2);
    EXPECT_FALSE(locked());
    const Look loaded = look();
    EXPECT_EQ(loaded.items, live.items);
    EXPECT_EQ(loaded.map_room, live.map_room);
    EXPECT_EQ(loaded.task, live.task);
    ExpectSameObjects(live.objects, loaded.objects);
  }

 private:
  // The room and its close-ups without the interface's zoom frame left in them.
  // A closed zoom's own transform is the frame's zoom-out, and the note's pages are drawn afresh at
  // every opening: their contents are compared, not their own look. The morph and the exit's
  // highlight blink on their own.
  void collect(const std::string& name, std::map<std::string, std::vector<engine::Json>>& out) {
    if (!exists(name) || name.find("_int_") != std::string::npos || name.rfind("spr_bonus_", 0) == 0) return;
    if (name.rfind("grm_", 0) == 0 && name.ends_with("_focus")) return;
    const bool own = name.rfind("zz_", 0) != 0 && name.rfind("spr_racks_note_", 0) != 0;
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "x", "y", "scale_x", "scale_y", "frame", "frame_func", "parent"})
      props.push_back(own ? prop(name, p) : engine::Json());
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

// The photo, both racks and the slides played live, then the computer to its second item's
// close: each save, loaded, gives the room, the close-ups, the inventory and the map as live play.
TEST_F(ArchiveLoad, AChapterLoadAfterTheRacksAndTheComputerEqualsLivePlay) {
  start("use_photowithnumber", {{"clk_turnonpc", kDone}, {"use_torncable", kDone}, {"use_gum", kUndone}},
        {"inv_photowithnumber", "inv_gum"});
  use("inv_photowithnumber", "obj_archive_use_photowithnumber");
  ASSERT_TRUE(click("obj_archive_clk_moverack1"));
  advance(2);
  ASSERT_TRUE(click("obj_archive_clk_moverack2"));
  advance(2.5);
  open(RmArchive::kRacksGate, "zz_racks");
  ASSERT_TRUE(click("spr_racks_slides"));
  advance(1.5);
  close_zoom();
  ASSERT_TRUE(done("get_slides"));
  const engine::Json racks = saved_now();
  const Look racks_look = look();
  open(RmArchive::kComputerGate, "zz_computer");
  use("inv_gum", "obj_computer_use_gum");
  ASSERT_TRUE(done("use_gum"));
  close_zoom();
  const engine::Json gum = saved_now();
  const Look gum_look = look();
  {
    SCOPED_TRACE("after the racks");
    expect_load_equals(racks, racks_look, {"inv_gum"});
  }
  {
    SCOPED_TRACE("after the gum");
    expect_load_equals(gum, gum_look, {});
  }
}

// The three items into the racks (the puzzle starts with the third, the close-up open), the
// skip's win, the book opened and the gear taken: a load after the win and after the gear gives
// the live look.
TEST_F(ArchiveLoad, TheRacksItemsThePuzzleAndTheGearLoadAsPlayed) {
  start("use_hands", {{"use_oil", kUndone}, {"use_newspaperarticle", kUndone}},
        {"inv_hands", "inv_oil", "inv_newspaperarticle"});
  open(RmArchive::kRacksGate, "zz_racks");
  EXPECT_FALSE(takes_input("obj_racks_use_newspaperarticle"));
  use("inv_hands", "obj_racks_use_hands");
  EXPECT_FALSE(takes_input("obj_racks_use_newspaperarticle"));
  use("inv_oil", "obj_racks_use_oil");
  EXPECT_TRUE(takes_input("obj_racks_use_newspaperarticle")) << "oil and hands in: the article's place shows";
  use("inv_newspaperarticle", "obj_racks_use_newspaperarticle");
  EXPECT_EQ(zoom(), "zz_racks") << "the puzzle starts without closing the close-up";
  EXPECT_EQ(h->get("/progress/std/win_racks/start"), 1);
  EXPECT_TRUE(takes_input(RmArchive::Hand(1)));
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  advance(3);
  ASSERT_TRUE(done("win_racks"));
  close_zoom();
  const engine::Json won = saved_now();
  const Look won_look = look();
  open(RmArchive::kRacksGate, "zz_racks");
  ASSERT_TRUE(click(RmArchive::kSmallNote));
  advance(1.5);
  ASSERT_TRUE(click("spr_racks_note_1"));
  advance(0.5);
  ASSERT_TRUE(click("spr_racks_note_2"));
  advance(0.5);
  ASSERT_TRUE(click("spr_racks_gear3"));
  advance(2);
  ASSERT_TRUE(done("get_gear3"));
  EXPECT_EQ(zoom(), "");
  EXPECT_EQ(tables().map_rooms.at(RmArchive::kName).open_tasks, 0) << "the gear was the room's task";
  const engine::Json gear = saved_now();
  const Look gear_look = look();
  {
    SCOPED_TRACE("after the win");
    expect_load_equals(won, won_look, {});
  }
  {
    SCOPED_TRACE("after the gear");
    expect_load_equals(gear, gear_look, {});
  }
}

// --- touches and hints ----------------------------------------------------------------------------

TEST_F(Archive, TheBookAndTheComputerTellWhatTheyLack) {
  start("use_oil", {{"win_racks", kUndone}}, {"inv_oil"});
  open(RmArchive::kRacksGate, "zz_racks");
  struct Row {
    int num;
    const char* text;
  };
  for (const Row& r : {Row{1, "bbt_obj_racks_use_oil"}, Row{2, "bbt_obj_racks_use_hands"}}) {
    SCOPED_TRACE(r.num);
    E().modules().call(RmArchive::kName, "touch_racks_book", {r.num});
    EXPECT_TRUE(locked());
    advance(1.2);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(h->log_has(r.text));
  }
  // The oil's place is a touch until the oil is in; the drop there is the use.
  use("inv_oil", "obj_racks_use_oil");
  EXPECT_TRUE(done("use_oil"));
}

TEST_F(Archive, TheWinsHintLeadsToTheRacksAndTheGearsIntoTheOpenNote) {
  start("win_racks", {{"win_racks", kUndone}});
  const auto at = ctx().cmn.hint_search().FindCurrentHintPlace(room_on_screen());
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, "win_racks");
  EXPECT_EQ(tables().hint["win_racks"].zz_gate, RmArchive::kRacksGate);
  EXPECT_EQ(tables().hint["get_gear3"].get_obj, RmArchive::kSmallNote);
}

}  // namespace
}  // namespace archive_test
