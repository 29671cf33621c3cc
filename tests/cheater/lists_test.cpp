// The cheat panel's progress stepping and jumps, the progress and room lists (lines, columns,
// paging, colours) on the fixture chapter in cheater mode.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/transporter.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace lists_test {
namespace {

// Drives the cheat panel's lists end to end in a harness with the fixture chapter. A test first
// calls boot, which builds the harness, enters level1 and stands in the scene objects the lists
// need. It then presses list buttons, clicks lines or runs text calls, and reads the outcome from
// three places: the progress records, the scene objects and the journal of handler calls. The
// helpers turn those into plain values such as line numbers, colours or handler names. They work
// on the harness and journal that boot sets, so none of that state may be read before it.
struct Lists : ::testing::Test {
  void boot(fixture::ChapterPlan plan = {}) {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.extra_asset_roots = {harness::fixture("chapter")};
    // The plan is captured by copy because the hook is kept in the options and runs later, during
    // the harness's start. The journal is assigned inside the hook, so the member stays null until
    // then.
    opts.before_boot = [this, plan](engine::Engine& e) { journal = fixture::install(e, plan); };
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    common().LevelSwitch("level1");
    h->advance(1.2);
    ASSERT_NE(panel(), nullptr);
    stand_in_panel();
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  // Looked up afresh at each call instead of being kept, because entering a chapter builds the
  // panel again and a pointer from before the switch would be stale.
  game::Cheater* panel() { return E().modules().get<game::Cheater>("cheater"); }
  game::CheaterLists& lists() { return panel()->lists(); }

  // The panel's objects the lists live in, where its layout has not made them; the panel is
  // shown as Alt+F1 shows it. The list buttons open and close their list and fill it.
  void stand_in_panel() {
    auto ensure = [&](const std::string& name, const std::string& parent, engine::Kind kind = engine::Kind::Plain) {
      if (!scene().exists(name)) scene().create(name, kind, parent);
    };
    for (const std::string t : {"progress", "room"}) {
      // Parents come before children: the names group and the arrows are created inside this list
      // object, so it has to exist first.
      ensure("cheater_" + t + "_list", "cheater");
      ensure("cheater_" + t + "_names", "cheater_" + t + "_list");
      ensure("spr_cheater_" + t + "_back", "cheater", engine::Kind::Picture);
      for (const char* side : {"left", "right"}) ensure("obj_cheater_" + t + "_arrow_" + side, "cheater_" + t + "_list");
      if (!scene().handler(scene().find("spr_cheater_" + t + "_back"), engine::on::Down)) {
        const std::string list = "cheater_" + t + "_list";
        const std::string show = t == "progress" ? "ShowProgress" : "ShowRooms";
        // Handler carries either a text call or a function. The text is left empty here, which is
        // what press_list_button tests to choose between the two. The list and show names are
        // copied because they are loop locals and the handler outlives the loop.
        scene().set_handler("spr_cheater_" + t + "_back", engine::on::Down,
                            engine::Handler{"", [this, list, show](const engine::InputEvent&) {
                                              // The new state is the opposite of the current
                                              // visibility. Visible and input change together so
                                              // that a hidden list takes no presses, and the list
                                              // is filled on opening only, after it has been made
                                              // visible.
                                              const bool open = !scene().get_prop(list, "visible").get<bool>();
                                              scene().set_many({{list, {{"visible", open}, {"input", open}}}});
                                              if (open) E().modules().call("cheater", show);
                                            }});
        scene().set_many({{list, {{"visible", false}, {"input", false}}}});
      }
    }
    ensure("txt_cheater_progress_check", "cheater", engine::Kind::Text);
    scene().set_many({{"cheater", {{"visible", true}, {"active", true}, {"input", true}}}});
  }
  // A press on a list button, as the panel's binding makes it.
  void press_list_button(const std::string& t) {
    const engine::Handler* hd = scene().handler(scene().find("spr_cheater_" + t + "_back"), engine::on::Down);
    ASSERT_TRUE(hd && *hd);
    // The event is made by hand and given straight to the handler, so no hit test takes place and
    // the button needs no area under the pointer. Clicks on the lines themselves go through
    // h->click instead.
    if (!hd->call.empty()) E().run_text_call(hd->call);
    else hd->fn(engine::InputEvent{engine::on::Down, "spr_cheater_" + t + "_back", {}, ""});
  }
  bool list_open(const std::string& t) { return scene().get_prop("cheater_" + t + "_list", "visible").get<bool>(); }

  int done(const std::string& event) {
    const engine::Json v = h->get("/progress/std/" + event + "/done");
    // Returns -1 when the event has no record or its flag is not a number, which keeps a missing
    // event apart from an open one at 0.
    return v.is_number() ? v.get<int>() : -1;
  }
  // Lines of list t that are on screen (attached to a column under the hub), in number order.
  std::vector<int> shown_lines(const std::string& t, int up_to) {
    std::vector<int> out;
    for (int n = 1; n <= up_to; ++n) {
      const std::string back = "spr_cheater_" + t + "_" + std::to_string(n);
      // Existence alone is not enough, since lines left from a longer list or another page are
      // detached and not deleted. After 40 lines shrink to 15, objects 16 to 40 still exist but
      // are not reported. Lines above up_to are not looked at, so pass the longest list's length.
      if (scene().exists(back) && scene().attached(back)) out.push_back(n);
    }
    return out;
  }
  std::string line_text(const std::string& t, int n) {
    return scene().get_prop("txt_cheater_" + t + "_" + std::to_string(n), "text").get<std::string>();
  }
  std::string column_of(const std::string& t, int n) { return scene().parent_of("spr_cheater_" + t + "_" + std::to_string(n)); }
  bool arrow(const std::string& t, const std::string& side) {
    const std::string a = "obj_cheater_" + t + "_arrow_" + side;
    // Both properties must be on for true. A false result therefore means that at least one is
    // off, not that both are.
    return scene().get_prop(a, "visible").get<bool>() && scene().get_prop(a, "input").get<bool>();
  }
  std::vector<double> rgb(const std::string& name) {
    return {scene().get_prop(name, "r").get<double>(), scene().get_prop(name, "g").get<double>(),
            scene().get_prop(name, "b").get<double>()};
  }
  std::vector<std::string> handlers_run() {
    std::vector<std::string> out;
    for (const std::string& c : journal->calls)
      if (c.rfind("handler:", 0) == 0) out.push_back(c.substr(8, c.find('@') - 8));
    return out;
  }
  void mark_done(const std::vector<std::string>& events) {
    // Writes the flags straight into the progress data. No step or jump is involved, so the
    // events' subscribers are not queued and the journal stays as it was.
    for (const std::string& e : events) h->vy_global()["progress"]["std"][e]["done"] = 1;
  }
  // Both ends are included, and a greater than b gives an empty list. It is static so that the
  // room cases can use it outside a test object.
  static std::vector<int> range(int a, int b) {
    std::vector<int> r;
    for (int i = a; i <= b; ++i) r.push_back(i);
    return r;
  }

  std::unique_ptr<harness::Harness> h;
  std::shared_ptr<fixture::Journal> journal;
};

// --- stepping ---------------------------------------------------------------------------------------

TEST_F(Lists, AStepMarksTheNextOpenEventAndRunsTheQueueOfThePanelsRoom) {
  boot();
  // Drops what was logged while the chapter started, so that the sequences compared below hold
  // only handlers run by the steps.
  journal->calls.clear();
  std::vector<bool> flag_seen;
  // The flag is sampled inside the handler because it is down again once the step returns. The
  // single true expected below also shows that the handler ran exactly once.
  common().AddSubscriber("get_fxcoin", [&] { flag_seen.push_back(panel()->is_progress_executing_now); }, "rm_fxa");

  // beg_fx has no record in this progress: passed over, and none is made for it.
  h->vy_global()["progress"]["std"].erase("beg_fx");
  E().run_text_call("cheater.Step()");
  EXPECT_TRUE(h->get("/progress/std/beg_fx").is_null());
  EXPECT_EQ(done("get_fxcoin"), 1);
  EXPECT_EQ(done("use_fxcoin"), 0) << "one event per step";
  EXPECT_EQ(h->get("/progress/std/get_fxcoin/start"), 0) << "a step sets only done";
  EXPECT_EQ(handlers_run(), (std::vector<std::string>{"get_fxcoin"}));
  EXPECT_EQ(flag_seen, (std::vector<bool>{true}));
  EXPECT_FALSE(panel()->is_progress_executing_now);

  // use_fxcoin waits for rm_fxb; entering it there runs it, outside the step.
  E().run_text_call("cheater.Step()");
  EXPECT_EQ(done("use_fxcoin"), 1);
  // The count is still one: the event is marked done at once, but its handler stays queued because
  // the panel's room is rm_fxa. Marking and running are separate, and the test relies on seeing
  // them apart.
  EXPECT_EQ(handlers_run().size(), 1u);
  E().modules().call("interface", "CheaterStep", {"rm_fxa"});
  EXPECT_EQ(done("opn_fxbox"), 1) << "the interface's step forwards to the panel";
  EXPECT_EQ(handlers_run(), (std::vector<std::string>{"get_fxcoin", "opn_fxbox"}));
  common().GotoRoom("rm_fxb");
  h->advance(1.2);
  EXPECT_EQ(handlers_run(), (std::vector<std::string>{"get_fxcoin", "opn_fxbox", "use_fxcoin"}));
}

TEST_F(Lists, WithEveryEventDoneAStepMarksNothingButRunsWhatWaitsForTheRoom) {
  boot();
  mark_done({"beg_fx", "get_fxcoin", "use_fxcoin", "opn_fxbox", "clk_fxdoor"});
  journal->calls.clear();
  // Queued for rm_fxa earlier (a replay that waited for it).
  common().AddSubscriber("clk_waiting", [&] { journal->add(E(), "handler:clk_waiting"); }, "rm_fxa");
  // Queues the subscriber without running it. The step that follows finds no event to mark, so the
  // journal entry can only come from its running of the queue.
  common().AddSubscribersToQueue("clk_waiting");
  // A full copy of the progress tree, so the comparison after the step catches a change to any
  // record, not just to the done flags.
  const engine::Json before = h->vy_global()["progress"]["std"];
  E().run_text_call("cheater.Step()");
  EXPECT_EQ(h->vy_global()["progress"]["std"], before);
  EXPECT_EQ(handlers_run(), (std::vector<std::string>{"clk_waiting"}));
  EXPECT_EQ(E().run_text_call("cheater.ProgressFind()"), 5) << "no open event: the last position";
}

TEST_F(Lists, AHandlerThatFailsDuringAStepLeavesTheFlagCleared) {
  boot();
  common().AddSubscriber("beg_fx", [] { throw std::runtime_error("broken handler"); }, "rm_fxa");
  // guard keeps the exception from ending the test, so the state after the failure can be checked.
  // The event stays done because it was marked before its handler ran, while the flag has to be
  // cleared even though the handler never returned normally.
  E().guard([&] { E().run_text_call("cheater.Step()"); }, "test");
  EXPECT_EQ(done("beg_fx"), 1);
  EXPECT_FALSE(panel()->is_progress_executing_now);
}

// --- jumps --------------------------------------------------------------------------------------------

TEST_F(Lists, AJumpMarksInOrderAndItsItemsArriveWithoutAFlightTheirSceneObjectsDeleted) {
  fixture::ChapterPlan plan;
  plan.widgets = true;
  boot(plan);
  journal->calls.clear();
  // Pick-ups in the room on screen and one that waits for rm_fxb.
  auto pick_up = [&](const std::string& event, const std::string& object, const std::string& room) {
    scene().create(object, engine::Kind::Picture, room);
    // Cutting the four characters of "obj_" pairs the names: obj_fxcoin in the room becomes
    // inv_fxcoin on the level layer. The handler below builds the same name again, so the two must
    // stay in step.
    scene().create("inv_" + object.substr(4), engine::Kind::Picture, engine::Scene::kLevelLayer);
    scene().set_prop(object, "input_rect", engine::Json::array({-20, -20, 40, 40}));
    common().AddSubscriber(event, [this, object] {
      E().modules().call("interface", "InventoryItemAdd", {"inv_" + object.substr(4), object});
    }, room);
  };
  pick_up("get_fxcoin", "obj_fxcoin", "rm_fxa");
  pick_up("opn_fxbox", "obj_fxkey", "rm_fxa");
  pick_up("use_fxcoin", "obj_fxgem", "rm_fxb");

  press_list_button("progress");
  ASSERT_TRUE(list_open("progress"));
  ASSERT_EQ(line_text("progress", 4), "opn_fxbox");
  ASSERT_TRUE(h->click("spr_cheater_progress_4"));

  for (const char* ev : {"beg_fx", "get_fxcoin", "use_fxcoin", "opn_fxbox"}) EXPECT_EQ(done(ev), 1) << ev;
  EXPECT_EQ(done("clk_fxdoor"), 0);
  EXPECT_EQ(handlers_run(), (std::vector<std::string>{"beg_fx", "get_fxcoin", "opn_fxbox"}))
      << "the queue runs in quest order for the panel's room";
  EXPECT_FALSE(scene().exists("obj_fxcoin"));
  EXPECT_FALSE(scene().exists("obj_fxkey"));
  auto* bar = E().modules().get<game::IntInventory>(game::IntInventory::kObject);
  ASSERT_NE(bar, nullptr);
  // Checked before any time passes, because a flight could have ended after an advance and the
  // count would then prove nothing.
  EXPECT_EQ(bar->flights(), 0);
  EXPECT_EQ(E().modules().get<game::Interface>("interface")->inventory().InventoryItems(),
            (std::vector<std::string>{"inv_fxcoin", "inv_fxkey"}));
  EXPECT_FALSE(panel()->is_progress_executing_now);
  EXPECT_FALSE(list_open("progress")) << "the press closes the list";

  // The handler that waited for rm_fxb adds its item with the normal flight.
  common().GotoRoom("rm_fxb");
  EXPECT_TRUE(journal->has("handler:use_fxcoin"));
  // Read before the advance for the same reason: the item is still in flight here, and the next
  // 1.2 seconds let it land.
  EXPECT_EQ(bar->flights(), 1);
  h->advance(1.2);
  // The gem comes last although its event is third in the quest, because the inventory follows the
  // order in which the handlers ran.
  EXPECT_EQ(E().modules().get<game::Interface>("interface")->inventory().InventoryItems(),
            (std::vector<std::string>{"inv_fxcoin", "inv_fxkey", "inv_fxgem"}));
}

TEST_F(Lists, AJumpWalksFromTheFirstOpenEventAndAPressBeforeItMarksNothing) {
  // The arguments are the numbers of rooms and events. Event names count from zero while positions
  // and lines count from one, so clk_gen009 is position 10.
  boot(fixture::ChapterPlan::generated(3, 40));
  std::vector<std::string> first_nine;
  for (int i = 0; i < 9; ++i) first_nine.push_back("clk_gen00" + std::to_string(i));
  mark_done(first_nine);
  journal->calls.clear();

  // Hide-done mode: the first open event (position 10) stands on line 1; line 16 is event 25.
  press_list_button("progress");
  EXPECT_EQ(line_text("progress", 1), "clk_gen009");
  // Nine of the 40 events are done, which leaves 31 lines numbered from 1 without gaps.
  EXPECT_EQ(shown_lines("progress", 40), range(1, 31));
  std::vector<std::string> queued;
  for (int i = 9; i < 25; ++i) {
    // The number is padded to three digits, so alphabetical order equals quest order. The
    // is_sorted check below depends on that.
    const std::string ev = "clk_gen0" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    common().AddSubscriber(ev, [&queued, ev] { queued.push_back(ev); });
  }
  ASSERT_TRUE(h->click("spr_cheater_progress_16"));
  for (int i = 9; i < 40; ++i) {
    const std::string ev = "clk_gen0" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    EXPECT_EQ(done(ev), i < 25 ? 1 : 0) << ev;
  }
  ASSERT_EQ(queued.size(), 16u);
  EXPECT_EQ(queued.front(), "clk_gen009");
  EXPECT_EQ(queued.back(), "clk_gen024");
  EXPECT_TRUE(std::is_sorted(queued.begin(), queued.end())) << "marked and queued in quest order";

  // Show-done mode: every event on the line of its position; a press on a done one marks nothing.
  press_list_button("progress");
  E().run_text_call("cheater.ProgressCheckDown()");
  // The label names what the next press will do, not the present mode: while done events are shown
  // it reads "hide done".
  EXPECT_EQ(scene().get_prop("txt_cheater_progress_check", "text"), "hide done");
  EXPECT_EQ(shown_lines("progress", 40), range(1, 40));
  EXPECT_EQ(line_text("progress", 26), "clk_gen025");
  EXPECT_EQ(rgb("spr_cheater_progress_3"), (std::vector<double>{0, 1, 0.8}));
  EXPECT_EQ(rgb("spr_cheater_progress_26"), (std::vector<double>{0.7, 1, 1}));
  const engine::Json before = h->vy_global()["progress"]["std"];
  ASSERT_TRUE(h->click("spr_cheater_progress_3"));
  EXPECT_EQ(h->vy_global()["progress"]["std"], before);
  EXPECT_FALSE(list_open("progress"));
  E().run_text_call("cheater.ProgressCheckDown()");
  EXPECT_EQ(scene().get_prop("txt_cheater_progress_check", "text"), "show done");
  // The list is closed here, yet its lines have been refilled by the mode change. The helpers read
  // text and attachment, not visibility, so they work on a closed list. Of 40 events 25 are done,
  // which leaves 15 lines.
  EXPECT_EQ(line_text("progress", 1), "clk_gen025");
  EXPECT_EQ(shown_lines("progress", 40), range(1, 15)) << "lines left over from the longer list are detached";
}

TEST_F(Lists, EventsWithoutARecordArePassedOverByTheJumpAndTheList) {
  boot();
  auto& prg = h->vy_global()["progress"]["std"];
  prg.erase("get_fxcoin");
  press_list_button("progress");
  EXPECT_EQ(line_text("progress", 1), "beg_fx");
  EXPECT_EQ(line_text("progress", 2), "use_fxcoin");
  EXPECT_EQ(shown_lines("progress", 5), range(1, 4));
  ASSERT_TRUE(h->click("spr_cheater_progress_2"));
  EXPECT_EQ(done("beg_fx"), 1);
  EXPECT_EQ(done("use_fxcoin"), 1);
  EXPECT_TRUE(h->get("/progress/std/get_fxcoin").is_null()) << "no record is made";
  // Positions still count the event that has no record: beg_fx 1, get_fxcoin 2, use_fxcoin 3, and
  // so opn_fxbox, the first open one, is 4.
  EXPECT_EQ(E().run_text_call("cheater.ProgressFind()"), 4);

  // In show-done mode the event keeps its position and its line stays empty.
  press_list_button("progress");
  E().run_text_call("cheater.ProgressCheckDown()");
  EXPECT_EQ(shown_lines("progress", 5), (std::vector<int>{1, 3, 4, 5}));
  // Jumps given positions past the list mark what lies within and say so.
  E().run_text_call("cheater.ProgressExecute(4, 9)");
  EXPECT_EQ(done("opn_fxbox"), 1);
  EXPECT_EQ(done("clk_fxdoor"), 1);
  EXPECT_TRUE(h->log_has("ProgressExecute: positions 4 to 9"));
}

// --- paging and hover -----------------------------------------------------------------------------

TEST_F(Lists, ProgressPagesHoldFiveColumnsAndPageByOneColumn) {
  boot(fixture::ChapterPlan::generated(4, 180));
  press_list_button("progress");
  // A column holds 35 lines and a page five columns, so 5 * 35 = 175 of the 180 lines fit. Line n
  // is in column (n - 1) / 35 + 1 with whole division: 35 gives 1, 36 gives 2 and 175 gives 5.
  EXPECT_EQ(shown_lines("progress", 180), range(1, 175));
  EXPECT_EQ(column_of("progress", 35), "cheater_progress_column_1");
  EXPECT_EQ(column_of("progress", 36), "cheater_progress_column_2");
  EXPECT_EQ(column_of("progress", 175), "cheater_progress_column_5");
  EXPECT_DOUBLE_EQ(scene().get_prop("spr_cheater_progress_36", "y").get<double>(), 0);
  EXPECT_DOUBLE_EQ(scene().get_prop("spr_cheater_progress_37", "y").get<double>(), 20);
  // Columns are 160 apart, so the third starts at 2 * 160 = 320. The names group moves by the same
  // 160 when the list is paged.
  EXPECT_DOUBLE_EQ(scene().get_prop("cheater_progress_column_3", "x").get<double>(), 320);
  EXPECT_TRUE(arrow("progress", "right"));
  EXPECT_FALSE(arrow("progress", "left"));

  E().run_text_call("cheater.MoveList(\"right\", \"progress\")");
  EXPECT_EQ(lists().column().progress, 1);
  EXPECT_EQ(shown_lines("progress", 180), range(36, 180));
  EXPECT_EQ(column_of("progress", 180), "cheater_progress_column_6");
  EXPECT_DOUBLE_EQ(scene().get_prop("cheater_progress_names", "x").get<double>(), -160);
  EXPECT_TRUE(arrow("progress", "left"));
  EXPECT_FALSE(arrow("progress", "right"));

  // Hovering line 50 on this page lights 36 to 50.
  lists().ProgressMouseOver(50, true);
  // Tests both edges of the lit span: 35 is on the column that was paged out and stays dark, 36
  // and 50 are the ends, and 51 lies just past the pointer.
  for (int n : {35, 36, 50, 51})
    EXPECT_DOUBLE_EQ(scene().get_prop("spr_cheater_progress_" + std::to_string(n) + "_over", "alpha").get<double>(),
                     n >= 36 && n <= 50 ? 0.6 : 0)
        << n;
  lists().ProgressMouseOver(50, false);
  EXPECT_DOUBLE_EQ(scene().get_prop("spr_cheater_progress_40_over", "alpha").get<double>(), 0);

  E().run_text_call("cheater.MoveList(\"left\", \"progress\")");
  EXPECT_EQ(shown_lines("progress", 180), range(1, 175));
  EXPECT_FALSE(arrow("progress", "left"));
  // Nothing pages left of the first page, nor an unknown list.
  E().run_text_call("cheater.MoveList(\"left\", \"progress\")");
  E().run_text_call("cheater.MoveList(\"right\", \"shelf\")");
  EXPECT_EQ(lists().column().progress, 0);
  EXPECT_TRUE(h->log_has("MoveList: the progress list is on its first page"));
  EXPECT_TRUE(h->log_has("MoveList: no list shelf"));

  // Show-done mode and back returns to page 0.
  E().run_text_call("cheater.MoveList(\"right\", \"progress\")");
  E().run_text_call("cheater.ProgressCheckDown()");
  E().run_text_call("cheater.ProgressCheckDown()");
  EXPECT_EQ(lists().column().progress, 0);
  EXPECT_EQ(shown_lines("progress", 180), range(1, 175));
}

TEST_F(Lists, LinesAreColouredByTheEventsKind) {
  fixture::ChapterPlan plan;
  plan.events = {"beg_fx", "get_fxcoin", "use_fxcoin", "clk_fxdoor", "win_fxlock", "opn_fxbox", "tutor_1"};
  boot(plan);
  press_list_button("progress");
  // One colour for each event in plan order, so line n is compared with entry n - 1. The opn_ and
  // tutor events share the plain white of beg_fx, and the hover overlay is the same grey for all
  // seven.
  const std::vector<std::vector<double>> want = {{1, 1, 1},       {1, 0.93, 0.773},         {0.741, 0.745, 0.878},
                                                 {0.7, 1, 1},     {0.941, 0.874, 0.976},    {1, 1, 1},
                                                 {1, 1, 1}};
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(rgb("spr_cheater_progress_" + std::to_string(n)), want[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(rgb("spr_cheater_progress_" + std::to_string(n) + "_over"), (std::vector<double>{0.5, 0.5, 0.5}));
  }
  EXPECT_EQ(scene().get_prop("txt_cheater_progress_1", "text_params")["font"], "assets/shared/cheater/courier_new");
  EXPECT_DOUBLE_EQ(scene().get_prop("txt_cheater_progress_1", "x").get<double>(), -80);
}

// --- room list -----------------------------------------------------------------------------------------

struct RoomCase {
  int rooms;
  // Line numbers attached when the list opens. Must not be empty, since the test takes its last
  // element.
  std::vector<int> first_page;
  // Column that holds the last line of the first page.
  int last_column;
  // Also decides whether the test goes on to page right or ends after the first page.
  bool right_arrow;
};

struct RoomPages : Lists, ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomPages, ARoomListPageHoldsFiveColumnsOrSixForOneLeftOver) {
  const RoomCase c = GetParam();
  boot(fixture::ChapterPlan::generated(c.rooms, 1));
  press_list_button("room");
  EXPECT_EQ(shown_lines("room", c.rooms), c.first_page);
  EXPECT_EQ(column_of("room", c.first_page.back()), "cheater_room_column_" + std::to_string(c.last_column));
  EXPECT_EQ(arrow("room", "right"), c.right_arrow);
  EXPECT_FALSE(arrow("room", "left"));
  if (!c.right_arrow) return;
  E().run_text_call("cheater.MoveList(\"right\", \"room\")");
  EXPECT_EQ(shown_lines("room", c.rooms), range(36, c.rooms));
  EXPECT_EQ(column_of("room", 36), "cheater_room_column_2");
  EXPECT_EQ(column_of("room", c.rooms), "cheater_room_column_6");
  EXPECT_TRUE(arrow("room", "left"));
  EXPECT_FALSE(arrow("room", "right"));
}

// The cases sit on both sides of the limit. 15 rooms fit in one column. 176 is 5 * 35 + 1, and the
// single extra line gets a sixth column instead of a page. 177 leaves two over, so the page stops
// at 175 and the right arrow appears.
INSTANTIATE_TEST_SUITE_P(Sizes, RoomPages,
                         ::testing::Values(RoomCase{15, Lists::range(1, 15), 1, false},
                                           RoomCase{176, Lists::range(1, 176), 6, false},
                                           RoomCase{177, Lists::range(1, 175), 5, true}));

TEST_F(Lists, APressOnARoomLineSwitchesThereAndRunsWhatWaitsForIt) {
  fixture::ChapterPlan plan;
  plan.rooms = {"rm_fxa", "rm_fxb", "ho_fxpile", "mg_fxdial"};
  boot(plan);
  press_list_button("room");
  EXPECT_EQ(shown_lines("room", 4), range(1, 4));
  EXPECT_EQ(rgb("spr_cheater_room_1"), (std::vector<double>{1, 0.95, 0.95}));
  EXPECT_EQ(rgb("spr_cheater_room_3"), (std::vector<double>{1, 1.00, 0.95}));
  EXPECT_EQ(rgb("spr_cheater_room_4"), (std::vector<double>{1, 0.95, 1.00}));
  EXPECT_EQ(E().run_text_call("cheater.GetRoomNames()"), (engine::Json{"rm_fxa", "rm_fxb", "ho_fxpile", "mg_fxdial"}));

  ASSERT_TRUE(h->run("move " + std::to_string(scene().field_position("spr_cheater_room_2").x) + " " +
                     std::to_string(scene().field_position("spr_cheater_room_2").y))
                  .ok());
  EXPECT_DOUBLE_EQ(scene().get_prop("spr_cheater_room_2", "r").get<double>(), 0);

  // use_fxcoin is done and waits for rm_fxb.
  E().run_text_call("cheater.ProgressExecute(3, 3)");
  journal->calls.clear();
  ASSERT_TRUE(h->click("spr_cheater_room_2"));
  EXPECT_EQ(panel()->room_label(), "rm_fxb") << "the label changes as the switch is asked for";
  EXPECT_FALSE(list_open("room"));
  // The label and the waiting handler are checked before time advances, since both react to the
  // request itself. The room module and the saved currentroom are read only after the 1.2 seconds.
  EXPECT_EQ(handlers_run(), (std::vector<std::string>{"use_fxcoin"}));
  h->advance(1.2);
  EXPECT_EQ(E().modules().call("room", "GetCurrentRoom")->get<std::string>(), "rm_fxb");
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), "rm_fxb");
}

}  // namespace
}  // namespace lists_test
