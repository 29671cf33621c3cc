// The on-device cheat panel: loaded and set up as a build that wants it does, its buttons,
// step and lists over the chapter's events, the search keyboard, the log capture and the info
// texts; and nothing of it outside cheater mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/text_metrics.hpp"
#include "engine/timers.hpp"
#include "game/services/cheater_ios.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "game/widgets/int_window.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace ios_panel_test {
namespace {

using game::CheaterIos;

// Boot comes first in a test, since h is null until then and the helpers go through it; Load then
// brings in the panel. Tests act by real clicks or by calling the panel's functions by name, move
// time on with advance(), and read the outcome from scene properties, the saved state under
// /progress, the engine's log and the journal of handlers that ran. Nothing happens between
// advances, so blinks, tap blocks and room changes are reached by stating how long to wait.
struct IosPanel : ::testing::Test {
  // An ios device in cheater mode, in the fixture chapter's start room.
  void Boot(fixture::ChapterPlan plan = {}, bool cheater = true, bool chapter = true) {
    harness::HarnessOptions o;
    o.platform = "ios";
    o.cheater = cheater;
    o.extra_asset_roots = {harness::fixture("chapter")};
    // The journal is set from inside the callback, while the harness is being constructed, so it
    // is ready before the chapter starts. The plan is captured by value and does not depend on the
    // caller's argument.
    o.before_boot = [this, plan](engine::Engine& e) { journal = fixture::install(e, plan); };
    // A second Boot in one test builds the new harness before the old one is destroyed. References
    // taken from the old engine, such as the one Load returns, must not be used after that.
    h = std::make_unique<harness::Harness>(o);
    // Without the chapter there is no profile and no level, only the menu start; the tests that
    // ask for this advance the 1.2 s themselves.
    if (!chapter) return;
    h->add_fresh_profile();
    h->start_level("level1");
    h->advance(1.2);
  }
  // What a build that wants the panel does at the game services' set-up.
  CheaterIos& Load() {
    engine::Module* m = E().load_module(CheaterIos::kPath);
    EXPECT_NE(m, nullptr);
    // Init is called here because nothing at start-up does it for this module. The returned
    // reference lasts only as long as the loaded module, so a test that starts the level again
    // takes a new one from Load.
    m->Init();
    return *dynamic_cast<CheaterIos*>(m);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  engine::Json prop(const std::string& object, const std::string& p) { return E().scene().get_prop(object, p); }
  // The three channels as one array, so that a colour is compared in a single expectation.
  engine::Json colour(const std::string& object) { return {prop(object, "r"), prop(object, "g"), prop(object, "b")}; }
  void cheat(const std::string& id) {
    // The call goes straight to the function behind the buttons, so it works with the panel hidden
    // and whether or not the button takes input.
    E().modules().call("cheater_ios", "CheIOS_Cheater", {id});
    h->advance(0.2);  // past the tap block
  }
  // An event without a record reads as null, which is not 1, so it counts as not done.
  bool done(const std::string& event) { return h->get("/progress/std/" + event + "/done") == 1; }
  void toggle() {
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(h->click(CheaterIos::kToggle));
    h->advance(0.2);
  }

  void TearDown() override {
    if (!h) return;
  }

  std::unique_ptr<harness::Harness> h;
  std::shared_ptr<fixture::Journal> journal;
};

// The chapter's widget set too (the zoom-in frame, the window stack, the hint button).
fixture::ChapterPlan WithWidgets() {
  fixture::ChapterPlan p;
  p.widgets = true;
  return p;
}

fixture::ChapterPlan Events(std::vector<std::string> events) {
  fixture::ChapterPlan p;
  p.events = std::move(events);
  // The default plan's subscriptions go together with its events, so no handler is bound to an
  // event that the new list may lack.
  p.subscriptions.clear();
  return p;
}

// --- loading and set-up --------------------------------------------------------------------------

TEST_F(IosPanel, NoStartUpStepLoadsItAndInitSetsUpTheWindowOnly) {
  Boot();
  EXPECT_EQ(E().modules().find("cheater_ios"), nullptr);
  EXPECT_FALSE(E().scene().exists(CheaterIos::kRoot));

  CheaterIos& p = Load();
  EXPECT_TRUE(p.built());
  EXPECT_EQ(E().scene().parent_of(CheaterIos::kRoot), engine::Scene::kInterfaceLayer);
  EXPECT_EQ(prop(CheaterIos::kRoot, "alpha"), 1.0);
  EXPECT_EQ(prop(CheaterIos::kRoot, "input"), true);
  EXPECT_EQ(prop(CheaterIos::kButtons, "alpha"), 0.0);
  EXPECT_EQ(prop(CheaterIos::kButtons, "input"), false);
  // The frame is switched off in four ways at once. alpha is a number and the other three are
  // flags, so the expected value is chosen by name, through std::string so that the text and not
  // the pointer is compared.
  for (const char* f : {"alpha", "input", "active", "visible"})
    EXPECT_EQ(prop(CheaterIos::kListFrame, f), f == std::string("alpha") ? engine::Json(0.0) : engine::Json(false)) << f;
  // No readout, no capture, no subscription of its own.
  EXPECT_FALSE(E().timers().playing(CheaterIos::kFpsTimer));
  // Loading alone must not divert the log; the capture waits for the first opening of the log
  // view.
  EXPECT_FALSE(p.capturing());
  EXPECT_FALSE(E().log().debug_output_replaced());
  EXPECT_EQ(p.value, 0);
  EXPECT_TRUE(p.log_text.empty());
  // Empty until a key of the search keyboard is tapped; after that it holds the last key.
  EXPECT_FALSE(p.old_char);
}

TEST_F(IosPanel, OutsideCheaterModeItBuildsAndDoesNothing) {
  Boot({}, /*cheater=*/false);
  CheaterIos& p = Load();
  EXPECT_FALSE(p.built());
  EXPECT_FALSE(E().scene().exists(CheaterIos::kRoot));
  EXPECT_TRUE(h->log_has("cheater_ios: not in cheater mode; the panel is not built"));
  // One id for each kind of effect: "finish" would mark the win, "next" would do beg_fx and
  // "level2" would start a chapter. The saved win, the event and the pending restart are checked
  // for them below, and the debug output for the log view.
  for (const char* op : {"finish", "next", "level2"}) E().modules().call("cheater_ios", "CheIOS_Cheater", {op});
  E().modules().call("cheater_ios", "CheIOS_LogShow");
  h->advance(0.5);
  EXPECT_TRUE(h->log_has("cheater_ios.CheIOS_Cheater: the panel is not built (cheater mode only); ignored"));
  EXPECT_EQ(h->get("/progress/std/common/gamewin"), false);
  EXPECT_FALSE(done("beg_fx"));
  EXPECT_FALSE(E().restart_pending());
  EXPECT_FALSE(E().log().debug_output_replaced());
}

// --- the toggle and the info texts -------------------------------------------------------------

TEST_F(IosPanel, TheToggleShowsAndHidesTheButtonsWithTheInfoAndTheFrameRate) {
  Boot();
  CheaterIos& p = Load();
  toggle();
  EXPECT_EQ(prop(CheaterIos::kToggleLabel, "text"), "Hide");
  EXPECT_EQ(prop(CheaterIos::kButtons, "alpha"), 1.0);
  EXPECT_EQ(prop(CheaterIos::kButtons, "input"), true);
  for (const char* b : {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next", "wnd_dialog_cheater_rooms", "wnd_dialog_cheater_progress"}) {
    EXPECT_EQ(prop(b, "input"), true) << b;
    EXPECT_EQ(colour(b), (engine::Json{1.0, 1.0, 1.0})) << b;
  }
  EXPECT_EQ(prop("txt_dialog_cheater_room", "text"), "rm_fxa");
  EXPECT_EQ(prop("txt_dialog_cheater_info_prog", "text"), "beg_fx");
  EXPECT_EQ(prop("txt_dialog_cheater_info_prog", "visible"), true);
  EXPECT_EQ(prop("txt_dialog_cheater_info_level", "text"), "level1");
  EXPECT_EQ(prop(CheaterIos::kFpsText, "text"), "60");
  // The readout ticks every 0.1 s while the panel is shown, each tick clearing the cache.
  const int clears = E().display().resource_cache_clears();
  h->advance(1.0);
  // Ten ticks are due in 1.0 s at 0.1 s each. Asking for 8 leaves room for how the ticks fall on
  // the frames.
  EXPECT_GE(E().display().resource_cache_clears() - clears, 8);
  EXPECT_TRUE(E().timers().playing(CheaterIos::kFpsTimer));
  // The toggle bound the log button.
  EXPECT_EQ(E().scene().get(E().scene().find(CheaterIos::kLogButton))->handlers.at("down").call, "cheater_ios.CheIOS_LogShow()");

  // The second press must undo everything the first did, the timer included. The cache counter
  // standing still for a whole second shows that no tick is left running.
  toggle();
  EXPECT_EQ(prop(CheaterIos::kToggleLabel, "text"), "Show");
  EXPECT_EQ(prop(CheaterIos::kButtons, "alpha"), 0.0);
  EXPECT_EQ(prop(CheaterIos::kButtons, "input"), false);
  EXPECT_FALSE(E().timers().playing(CheaterIos::kFpsTimer));
  const int after = E().display().resource_cache_clears();
  h->advance(1.0);
  EXPECT_EQ(E().display().resource_cache_clears(), after);
  EXPECT_EQ(p.value, 0);
}

TEST_F(IosPanel, InTheMenuRoomsTheChapterButtonsAreGreyAndTakeNoPress) {
  Boot({}, true, /*chapter=*/false);
  h->advance(1.2);
  // The call's result may be empty, so it is tested before it is read, in the condition as well as
  // in the message.
  const auto room = E().modules().call("room", "GetCurrentRoom");
  ASSERT_TRUE(room && (*room == "rm_intro" || *room == "rm_menu")) << (room ? room->dump() : "none");
  Load();
  toggle();
  // These are the same four buttons that are white and take input in a chapter room.
  for (const char* b : {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next", "wnd_dialog_cheater_rooms", "wnd_dialog_cheater_progress"}) {
    EXPECT_EQ(prop(b, "input"), false) << b;
    EXPECT_EQ(colour(b), (engine::Json{0.5, 0.5, 0.5})) << b;
  }
  // The lists do nothing in the menu level.
  cheat("progress");
  EXPECT_EQ(prop(CheaterIos::kListFrame, "visible"), false);
  EXPECT_FALSE(E().scene().exists(CheaterIos::kList));
}

TEST_F(IosPanel, TheFrameRateShowsItsFirstTwoCharacters) {
  struct Case {
    double rate;
    const char* shown;
  };
  // The text is cut, not rounded: 120 shows "12", 59.94 shows "59" and 8.5 keeps its point as
  // "8.". A rate with a single character stays whole.
  for (const Case& c : {Case{120, "12"}, Case{8.5, "8."}, Case{60, "60"}, Case{59.94, "59"}, Case{5, "5"}})
    EXPECT_EQ(CheaterIos::FpsText(c.rate), c.shown) << c.rate;
  Boot();
  Load();
  // The same cut through the running panel. The step is set before the toggle because the toggle
  // itself writes the first readout, which is read without any further wait.
  E().clock().set_step(1.0 / 120);
  toggle();
  EXPECT_EQ(prop(CheaterIos::kFpsText, "text"), "12");
}

TEST_F(IosPanel, InfoTextsShowTheOpenSubroomAndHideWhatIsLeftEmpty) {
  // A single event, so that one step leaves nothing open. The widgets are needed for the zoom-in.
  fixture::ChapterPlan plan = Events({"beg_fx"});
  plan.widgets = true;
  Boot(plan);
  Load();
  common().GotoSubRoom("zz_fxa_box");
  h->advance(1.0);  // past the zoom's tap block
  toggle();
  EXPECT_EQ(prop("txt_dialog_cheater_sub", "text"), "zz_fxa_box");
  EXPECT_EQ(prop("txt_dialog_cheater_sub", "visible"), true);
  // The info texts are checked after a toggle that shows the panel, so it is hidden here, the step
  // is taken, and the next toggle writes them afresh.
  toggle();
  // With every event done the next-event text is emptied and hidden.
  cheat("next");
  ASSERT_TRUE(done("beg_fx"));
  toggle();
  EXPECT_EQ(prop("txt_dialog_cheater_info_prog", "text"), "");
  EXPECT_EQ(prop("txt_dialog_cheater_info_prog", "visible"), false);
}

// --- step and execution ----------------------------------------------------------------------

TEST_F(IosPanel, TheStepMarksTheFirstOpenEventAndPassesOverEventsWithoutARecord) {
  Boot();
  Load();
  // beg_fx loses its record: the step takes the next event.
  h->vy_global()["progress"]["std"].erase("beg_fx");
  cheat("next");
  EXPECT_TRUE(done("get_fxcoin"));
  // The step sets "done" without touching "start".
  EXPECT_EQ(h->get("/progress/std/get_fxcoin/start"), 0);
  // Passing over an event must not create a record for it.
  EXPECT_EQ(h->get("/progress/std/beg_fx"), nullptr);
  EXPECT_TRUE(journal->has("handler:get_fxcoin"));  // bound to the recorded room rm_fxa
  cheat("next");
  EXPECT_TRUE(done("use_fxcoin"));
  EXPECT_FALSE(journal->has("handler:use_fxcoin"));  // waits for rm_fxb
  // With true the answer is the event's place in the chapter's list, counted from 1; with false it
  // is its name. beg_fx has no record and the next two are done, so the first open one is the
  // fourth.
  EXPECT_EQ(E().modules().call("cheater_ios", "CheIOS_ProgressFind", {true}), 4);
  EXPECT_EQ(E().modules().call("cheater_ios", "CheIOS_ProgressFind", {false}), "opn_fxbox");
  cheat("next");
  cheat("next");
  // Every event done: the step marks nothing, and Find answers the last entry.
  const engine::Json before = h->vy_global()["progress"]["std"];
  cheat("next");
  EXPECT_EQ(h->vy_global()["progress"]["std"], before);
  // The fifth place is also where the last event stands while it is open, so this answer alone
  // does not tell whether anything is left to do.
  EXPECT_EQ(E().modules().call("cheater_ios", "CheIOS_ProgressFind", {true}), 5);
  EXPECT_EQ(E().modules().call("cheater_ios", "CheIOS_ProgressFind", {false}), "clk_fxdoor");
  // Marking an event and running its handler are separate: the handlers bound to the other room
  // have waited since their events were marked and run once it is entered.
  E().modules().call("common", "GotoRoom", {"rm_fxb"});
  h->advance(1.2);
  EXPECT_TRUE(journal->has("handler:use_fxcoin"));
  EXPECT_TRUE(journal->has("handler:clk_fxdoor"));
}

// --- the progress list -----------------------------------------------------------------------

TEST_F(IosPanel, ThePressOnTheFifthRowExecutesTheFirstFiveOpenEventsBeforeTheQueueRuns) {
  Boot();
  CheaterIos& p = Load();
  // When the first handler runs, every event up to the row is already marked.
  bool all_marked_first = false;
  // The subscriber looks at the last event while the first one's handler runs. If events were
  // marked and run one by one, clk_fxdoor would still be open at that moment. The flag is captured
  // by reference and has to live until the press below.
  common().cmn().AddSubscriber("beg_fx", [&] { all_marked_first = done("clk_fxdoor"); }, "instant");
  toggle();
  cheat("progress");
  EXPECT_EQ(prop(CheaterIos::kListFrame, "visible"), true);
  EXPECT_EQ(prop(CheaterIos::kKeyboard, "visible"), true);
  // The list's resting height; the scroll test subtracts its offset from the same -233.
  EXPECT_EQ(prop(CheaterIos::kList, "y"), -233.0);
  // Rows are 32 apart and start at 0, so the fifth lies at 4 * 32 = 128.
  EXPECT_EQ(prop("obj_dialog_cheater_progress_5", "y"), 128.0);
  EXPECT_EQ(prop("txt_dialog_cheater_progress_5", "text"), "clk_fxdoor");
  EXPECT_EQ(p.value, 0);
  EXPECT_EQ(prop(CheaterIos::kScrollBar, "alpha"), 0.0);
  ASSERT_TRUE(h->click("spr_dialog_cheater_progress_5"));
  for (const char* ev : {"beg_fx", "get_fxcoin", "use_fxcoin", "opn_fxbox", "clk_fxdoor"}) EXPECT_TRUE(done(ev)) << ev;
  EXPECT_TRUE(all_marked_first);
  EXPECT_TRUE(journal->has("handler:get_fxcoin"));
  EXPECT_TRUE(journal->has("handler:opn_fxbox"));
  // The event is marked, but its handler waits for the other room.
  EXPECT_FALSE(journal->has("handler:clk_fxdoor"));
  // The list closed; its rows stay until the next build.
  EXPECT_EQ(prop(CheaterIos::kListFrame, "visible"), false);
  EXPECT_EQ(prop(CheaterIos::kKeyboard, "visible"), false);
  EXPECT_TRUE(E().scene().exists("obj_dialog_cheater_progress_5"));
}

TEST_F(IosPanel, ThePressOnTheFirstRowExecutesThatEventAloneAndDoneEventsHaveNoRow) {
  Boot();
  Load();
  toggle();
  cheat("next");  // beg_fx
  // An event without a record gets no row, just like one that is done.
  h->vy_global()["progress"]["std"].erase("use_fxcoin");
  cheat("progress");
  EXPECT_FALSE(E().scene().exists("obj_dialog_cheater_progress_1"));
  EXPECT_FALSE(E().scene().exists("obj_dialog_cheater_progress_3"));
  // Rows are named by the event's place in the chapter's list and laid out in order.
  EXPECT_EQ(prop("obj_dialog_cheater_progress_2", "y"), 0.0);
  EXPECT_EQ(prop("obj_dialog_cheater_progress_4", "y"), 32.0);
  EXPECT_EQ(prop("obj_dialog_cheater_progress_5", "y"), 64.0);
  // The first row shown is event 2, so "everything up to the row" is that event alone and the
  // later ones stay open.
  ASSERT_TRUE(h->click("spr_dialog_cheater_progress_2"));
  EXPECT_TRUE(done("get_fxcoin"));
  EXPECT_FALSE(done("opn_fxbox"));
  EXPECT_FALSE(done("clk_fxdoor"));
}

TEST_F(IosPanel, SeventeenOpenEventsNeedTheScrollBarAndSixteenDoNot) {
  for (int events : {16, 17}) {
    SCOPED_TRACE(events);
    Boot(fixture::ChapterPlan::generated(2, events));
    CheaterIos& p = Load();
    toggle();
    cheat("progress");
    if (events == 16) {
      // Sixteen rows of 32 take 512 and still fit, so the bar is both transparent and closed to
      // input.
      EXPECT_EQ(p.value, 0);
      EXPECT_EQ(prop(CheaterIos::kScrollBar, "alpha"), 0.0);
      EXPECT_EQ(prop(CheaterIos::kScrollBar, "input"), false);
      continue;
    }
    // The seventeenth row brings the list to 544, 32 more than fits. value is the list's movement
    // per unit of thumb travel: 32 / 474, about 0.0675, so the full travel of 474 moves the list
    // by exactly the 32 that is hidden.
    EXPECT_DOUBLE_EQ(p.value, 32.0 / 474);
    EXPECT_EQ(prop(CheaterIos::kScrollBar, "alpha"), 1.0);
    EXPECT_EQ(prop(CheaterIos::kScrollBar, "input"), true);
    // The thumb follows the cursor's y less 20 within 0..474; the list moves by value.
    E().input().move({450, 100});
    // The drag reads the cursor's place at the moment of the call, so the move has to come first.
    // 100 less 20 puts the thumb at 80, and the list goes up by 80 * 32 / 474, about 5.4.
    E().modules().call("cheater_ios", "CheIOS_drag");
    EXPECT_EQ(prop(CheaterIos::kScrollThumb, "y"), 80.0);
    EXPECT_DOUBLE_EQ(prop(CheaterIos::kList, "y").get<double>(), -233 - 80 * 32.0 / 474);
    E().input().move({450, 700});
    // 700 less 20 is 680, past the end, so the thumb stops at 474 and the list at -265.
    E().modules().call("cheater_ios", "CheIOS_drag");
    EXPECT_EQ(prop(CheaterIos::kScrollThumb, "y"), 474.0);
    EXPECT_DOUBLE_EQ(prop(CheaterIos::kList, "y").get<double>(), -233 - 32.0);
    // Puts both the thumb and value back to 0, so a list opened later starts without the old
    // offset.
    E().modules().call("cheater_ios", "CheIOS_clk");
    EXPECT_EQ(prop(CheaterIos::kScrollThumb, "y"), 0.0);
    EXPECT_EQ(p.value, 0);
  }
}

TEST_F(IosPanel, RowsAreTintedByTheirPlaceAndColouredByTheirKind) {
  Boot(Events({"win_fxa", "opn_fxb", "vid_fxc", "clk_fxd", "use_fxe", "get_fxf"}));
  Load();
  toggle();
  cheat("progress");
  struct Row {
    int i;
    engine::Json picture, text;
  };
  const engine::Json white{1.0, 1.0, 1.0}, grey{0.5, 0.5, 0.5}, red{1.0, 0.7, 0.7}, blue{0.7, 0.7, 1.0}, green{0.7, 1.0, 0.7};
  // The text's colour goes by the first part of the event's name: win and opn red, vid and clk
  // blue, use green, get white. The picture alternates by place, white for odd rows and grey for
  // even ones, except that a win event's picture is red as well: row 1 would otherwise be white.
  for (const Row& r : {Row{1, red, red}, Row{2, grey, red}, Row{3, white, blue}, Row{4, grey, blue}, Row{5, white, green},
                       Row{6, grey, white}}) {
    EXPECT_EQ(colour("spr_dialog_cheater_progress_" + std::to_string(r.i)), r.picture) << r.i;
    EXPECT_EQ(colour("txt_dialog_cheater_progress_" + std::to_string(r.i)), r.text) << r.i;
  }
  EXPECT_EQ(prop("txt_dialog_cheater_progress_1", "x"), -110.0);
  // The caption takes no input itself; the press belongs to the row's picture, which is what the
  // tests click.
  EXPECT_EQ(prop("txt_dialog_cheater_progress_1", "input"), false);
  EXPECT_EQ(prop("spr_dialog_cheater_progress_1", "picture"), "assets/levels/common/cheater_ios/back_list");
}

// --- the room list ---------------------------------------------------------------------------

TEST_F(IosPanel, TheRoomListGoesToTheRoomPressedWithoutTheKeyboard) {
  Boot();
  CheaterIos& p = Load();
  toggle();
  // The progress list is opened first so that the room list has something to replace: both use the
  // same frame, and the old rows and the keyboard must be gone.
  cheat("progress");
  cheat("rooms");
  EXPECT_EQ(prop(CheaterIos::kListFrame, "visible"), true);
  EXPECT_EQ(prop(CheaterIos::kKeyboard, "visible"), false);
  EXPECT_FALSE(E().scene().exists("obj_dialog_cheater_progress_1"));
  EXPECT_EQ(prop("txt_dialog_cheater_room_2", "text"), "rm_fxb");
  EXPECT_EQ(prop("obj_dialog_cheater_room_2", "y"), 32.0);
  EXPECT_EQ(p.value, 0);
  ASSERT_TRUE(h->click("spr_dialog_cheater_room_2"));
  h->advance(1.2);
  EXPECT_EQ(E().modules().call("room", "GetCurrentRoom"), "rm_fxb");
  // The room change is checked in the saved state too, not only in the room module.
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), "rm_fxb");
  EXPECT_EQ(prop(CheaterIos::kListFrame, "visible"), false);
}

// --- the search keyboard ---------------------------------------------------------------------

TEST_F(IosPanel, TheSearchDimsTheOtherOpenEventsAndReportsTheCount) {
  Boot();
  CheaterIos& p = Load();
  toggle();
  cheat("progress");
  const engine::Json full{1.0, 1.0, 1.0}, dim{0.3, 0.3, 0.3};
  const auto info = [&] { return prop(CheaterIos::kSearchInfo, "text"); };
  // Every event name here contains an f, so the first key finds all five and dims none.
  ASSERT_TRUE(h->click("wnd_cheater_ios_keyboard_f"));
  EXPECT_EQ(p.old_char, "f");
  EXPECT_EQ(prop(CheaterIos::kSearchText, "text"), "f");
  EXPECT_EQ(info(), "Found: 5");
  ASSERT_TRUE(h->click("wnd_cheater_ios_keyboard_x"));
  ASSERT_TRUE(h->click("wnd_cheater_ios_keyboard_c"));
  // The search matches anywhere in the name: "fxc" is in the two coin events, while beg_fx,
  // opn_fxbox and clk_fxdoor lack it.
  EXPECT_EQ(info(), "Found: 2");  // get_fxcoin, use_fxcoin
  EXPECT_EQ(colour(CheaterIos::kSearchInfo), (engine::Json{1.0, 1.0, 0.0}));
  EXPECT_EQ(colour("obj_dialog_cheater_progress_1"), dim);
  EXPECT_EQ(colour("obj_dialog_cheater_progress_2"), full);
  EXPECT_EQ(colour("obj_dialog_cheater_progress_3"), full);
  EXPECT_EQ(colour("obj_dialog_cheater_progress_4"), dim);
  // The key sounded and flashed.
  EXPECT_EQ(colour("wnd_cheater_ios_keyboard_c"), (engine::Json{1.0, 1.0, 1.0}));
  // The flash is followed by time: full at the press, about 0.6 after 0.15 s and full again by
  // 0.45 s.
  h->advance(0.15);
  EXPECT_NEAR(prop("wnd_cheater_ios_keyboard_c", "r").get<double>(), 0.6, 0.03);
  h->advance(0.3);
  EXPECT_EQ(prop("wnd_cheater_ios_keyboard_c", "r"), 1.0);

  ASSERT_TRUE(h->click("wnd_cheater_ios_keyboard_q"));
  // The text is now "fxcq". With no match the rows all go back to full colour instead of dimming
  // together; the red message alone reports the failure.
  EXPECT_EQ(info(), "Not Found");
  EXPECT_EQ(colour(CheaterIos::kSearchInfo), (engine::Json{1.0, 0.0, 0.0}));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(colour("obj_dialog_cheater_progress_" + std::to_string(i)), full) << i;

  ASSERT_TRUE(h->click("wnd_dialog_cheater_keyboard_backspace"));
  // A backspace searches again with the shorter text, so the earlier count and the dimming come
  // back.
  EXPECT_EQ(prop(CheaterIos::kSearchText, "text"), "fxc");
  EXPECT_EQ(info(), "Found: 2");
  EXPECT_EQ(colour("obj_dialog_cheater_progress_5"), dim);
  // Three more presses empty the text. An empty search reports nothing, which differs from "Not
  // Found", and every row is full again.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(h->click("wnd_dialog_cheater_keyboard_backspace"));
  EXPECT_EQ(prop(CheaterIos::kSearchText, "text"), "");
  EXPECT_EQ(info(), "");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(colour("obj_dialog_cheater_progress_" + std::to_string(i)), full) << i;
  // Backspace on an empty text changes nothing.
  ASSERT_TRUE(h->click("wnd_dialog_cheater_keyboard_backspace"));
  EXPECT_EQ(info(), "");
  // A dimmed row still takes its press.
  ASSERT_TRUE(h->click("wnd_cheater_ios_keyboard_q"));
  ASSERT_TRUE(h->click("spr_dialog_cheater_progress_1"));
  EXPECT_TRUE(done("beg_fx"));
  // Executing from the list clears the search, so the next opening does not start with an old
  // text.
  EXPECT_EQ(prop(CheaterIos::kSearchText, "text"), "");
  EXPECT_EQ(info(), "");
}

TEST_F(IosPanel, TheSearchTakesFifteenCharactersAndASixteenthOnlySounds) {
  Boot();
  Load();
  toggle();
  cheat("progress");
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(h->click("wnd_cheater_ios_keyboard_x"));
  EXPECT_EQ(prop(CheaterIos::kSearchText, "text"), std::string(15, 'x'));
  ASSERT_TRUE(h->click("wnd_cheater_ios_keyboard_a"));
  // The text stays at fifteen x's, and the report below is still the one for them.
  EXPECT_EQ(prop(CheaterIos::kSearchText, "text"), std::string(15, 'x'));
  EXPECT_EQ(prop(CheaterIos::kSearchInfo, "text"), "Not Found");
  // An unknown key is refused before anything happens.
  E().modules().call("cheater_ios", "CheIOS_ButtonTap", {"nokey"});
  EXPECT_TRUE(h->log_has("there is no key 'nokey'; ignored"));
}

// --- the log capture -------------------------------------------------------------------------

TEST_F(IosPanel, TheLogCaptureStartsAtTheFirstOpeningAndStillFeedsTheEnginesLog) {
  Boot();
  CheaterIos& p = Load();
  // Logged before the capture exists, so it must not turn up in the panel's text at the end of the
  // test.
  E().log().debug("before the first opening");
  toggle();
  ASSERT_TRUE(h->click(CheaterIos::kLogButton));
  EXPECT_TRUE(p.capturing());
  EXPECT_EQ(prop(CheaterIos::kLogWindow, "visible"), true);
  EXPECT_EQ(prop(CheaterIos::kLogText, "text"), "");
  E().log().debug("a\tline");
  E().dev().debug_log("second");
  // Each captured entry is preceded by a space and a newline, and a tab becomes four spaces. Both
  // ways of logging used above end up in the same text, in order.
  const std::string tail = " \na    line \nsecond";
  // Keeps the subtraction on the next line from wrapping round, as sizes are unsigned.
  ASSERT_GE(p.log_text.size(), tail.size());
  EXPECT_EQ(p.log_text.substr(p.log_text.size() - tail.size()), tail);
  // Every line still reaches the engine's own log.
  EXPECT_TRUE(h->log_has("a\tline"));
  EXPECT_TRUE(h->log_has("second"));
  // Lines logged while the view is open appear at its next opening.
  EXPECT_EQ(prop(CheaterIos::kLogText, "text").get<std::string>().find("second"), std::string::npos);
  // The view copies the text when it opens, so it is closed and opened again to show the lines
  // logged since.
  ASSERT_TRUE(h->click(CheaterIos::kLogButton));
  EXPECT_EQ(prop(CheaterIos::kLogWindow, "visible"), false);
  ASSERT_TRUE(h->click(CheaterIos::kLogButton));
  EXPECT_EQ(prop(CheaterIos::kLogText, "text"), p.log_text);
  EXPECT_EQ(p.log_text.find("before the first opening"), std::string::npos);
  // Installing again changes nothing.
  const auto id = E().log().debug_output_id();
  E().modules().call("cheater_ios", "init_log_switch");
  EXPECT_EQ(E().log().debug_output_id(), id);
  E().log().debug("third");
  // find() gives the first occurrence. At five characters from the end, the length of "third", it
  // is also the last, so the line was captured once.
  EXPECT_EQ(p.log_text.find("third"), p.log_text.size() - 5);
}

TEST_F(IosPanel, TheCapturedLogDropsItsOldestEntriesAndCutsOneThatIsTooLong) {
  Boot();
  CheaterIos& p = Load();
  E().modules().call("cheater_ios", "CheIOS_LogShow");
  // Entries from 10 on take 100 bytes each: 2 for the separator, 8 for "entry 59" and 90 dots. The
  // one-digit ones take 99.
  for (int i = 0; i < 60; ++i) E().log().debug("entry " + std::to_string(i) + std::string(90, '.'));
  EXPECT_LE(p.log_text.size(), CheaterIos::kLogLimit);
  // Only whole entries are dropped, and no more than needed, so the text stays less than about one
  // entry below the limit. 110 allows a little over the 100 bytes of an entry.
  EXPECT_GT(p.log_text.size(), CheaterIos::kLogLimit - 110);
  EXPECT_EQ(p.log_text.rfind(" \nentry 59", std::string::npos), p.log_text.size() - 2 - 8 - 90);
  EXPECT_EQ(p.log_text.find("entry 0."), std::string::npos);
  // The log always begins with a whole entry.
  EXPECT_EQ(p.log_text.rfind(" \nentry ", 0), 0u);
  // One entry longer than the limit is cut to it (at a character boundary) and ends the loop.
  std::string huge;
  for (int i = 0; i < 3000; ++i) huge += "\xD0\xB6";  // 6000 bytes of a two-byte letter
  E().log().debug(huge);
  EXPECT_LE(p.log_text.size(), CheaterIos::kLogLimit);
  // When the limit falls in the middle of a two-byte letter the cut moves back by one byte, hence
  // the allowance of 1. A text ending in 0xD0 would hold half a letter.
  EXPECT_GE(p.log_text.size(), CheaterIos::kLogLimit - 1);
  EXPECT_EQ(p.log_text.rfind(" \n\xD0\xB6", 0), 0u);
  EXPECT_NE(static_cast<unsigned char>(p.log_text.back()), 0xD0);
  E().log().debug("after");
  // The huge entry fills the text by itself, so the next one can be added only by dropping it
  // whole.
  EXPECT_EQ(p.log_text, " \nafter");
  // The cut applies to the panel's copy; the engine's log gets the entry in full.
  EXPECT_TRUE(h->log_has(huge));
}

TEST_F(IosPanel, AReplacedPanelPutsTheEnginesLogBackAndTheNewOneStartsEmpty) {
  Boot();
  Load();
  E().modules().call("cheater_ios", "CheIOS_LogShow");
  E().log().debug("captured by the first panel");
  // The next level start loads the panel again; the old one goes with the restart after it.
  h->start_level("level1");
  h->advance(1.2);
  CheaterIos& again = Load();
  EXPECT_TRUE(again.log_text.empty());
  h->start_level("level1");
  h->advance(1.2);
  // The second panel did not open its log view, so with the first one gone nothing may still hold
  // the debug output.
  EXPECT_FALSE(E().log().debug_output_replaced());
  E().log().debug("to the engine");
  EXPECT_TRUE(h->log_has("to the engine"));
}

TEST_F(IosPanel, TheLogThumbScrollsTheTextByItsDrawnHeight) {
  Boot();
  Load();
  E().modules().call("cheater_ios", "CheIOS_LogShow");
  for (int i = 0; i < 30; ++i) E().log().debug("line " + std::to_string(i));
  // The lines were logged while the view was open, so it is closed and reopened to bring them into
  // the text that is measured next.
  E().modules().call("cheater_ios", "CheIOS_LogHide");
  E().modules().call("cheater_ios", "CheIOS_LogShow");
  const engine::Object* text = E().scene().get(E().scene().find(CheaterIos::kLogText));
  const double height = engine::measure_text(text->text, engine::text_metric(*text)).y;
  // With a height of 0 every expected offset would be 0 and the scroll checks would prove nothing.
  ASSERT_GT(height, 0);
  struct Case {
    double cursor_y, thumb_y, fraction;
  };
  // The thumb stands at the cursor's y less 411, kept within -276 to 305. 425.5 gives 14.5, which
  // is 290.5 down a travel of 581, so half the text height has scrolled past. 20 would give -391
  // and 760 would give 349; both stop at the ends.
  for (const Case& c : {Case{135, -276, 0}, Case{425.5, 14.5, 0.5}, Case{716, 305, 1}, Case{20, -276, 0}, Case{760, 305, 1}}) {
    E().input().move({850, c.cursor_y});
    E().modules().call("cheater_ios", "CheIOS_LogScrollDrag");
    EXPECT_DOUBLE_EQ(prop(CheaterIos::kLogThumb, "y").get<double>(), c.thumb_y) << c.cursor_y;
    EXPECT_NEAR(prop(CheaterIos::kLogText, "y").get<double>(), -height * c.fraction, 1e-9) << c.cursor_y;
  }
  E().modules().call("cheater_ios", "CheIOS_LogScrollDragDrop");
  // The drag object catches up with the thumb only when it is dropped, so that the next drag is
  // taken from where the thumb stands.
  EXPECT_EQ(prop(CheaterIos::kLogDrag, "y"), 305.0);
  E().modules().call("cheater_ios", "CheIOS_LogHide");
  // Hiding puts the thumb, the drag object and the text back to their starting places, so the view
  // opens at the top next time.
  EXPECT_EQ(prop(CheaterIos::kLogThumb, "y"), -276.0);
  EXPECT_EQ(prop(CheaterIos::kLogDrag, "y"), -276.0);
  EXPECT_EQ(prop(CheaterIos::kLogText, "y"), 0.0);
  EXPECT_EQ(prop(CheaterIos::kLogText, "text"), "");
}

// --- the other buttons -----------------------------------------------------------------------

TEST_F(IosPanel, AChapterButtonWithoutAProfileAddsAndSelectsCheaterFirst) {
  Boot({}, true, /*chapter=*/false);
  h->advance(1.2);
  // Confirms the starting point: with a profile selected the button would add none, as the next
  // test shows.
  ASSERT_EQ(E().profiles().current(), engine::Profiles::kNoProfiles);
  Load();
  const int starts = E().starts();
  E().modules().call("cheater_ios", "CheIOS_Cheater", {"level1"});
  h->advance(1.5);
  EXPECT_EQ(E().profiles().current(), "Cheater");
  EXPECT_EQ(E().profiles().list(), (std::vector<std::string>{"Cheater"}));
  // The profile dialogs keep an index of their own, which has to agree with the engine's new
  // selection.
  EXPECT_EQ(common().profile_dialogs().current, 1);
  // F1 starts the chapter afresh from its slot.
  EXPECT_EQ(E().starts(), starts + 1);
  EXPECT_EQ(E().current_start().level, "level1");
  EXPECT_EQ(E().current_start().param, 1);
  EXPECT_EQ(E().modules().call("room", "GetCurrentRoom"), "rm_fxa");
}

TEST_F(IosPanel, WithAProfileTheChapterButtonsOnlySendTheCheatKey) {
  Boot();
  Load();
  const auto profiles = E().profiles().list();
  const int starts = E().starts();
  // Searches everything sent on the bus so far for a payload equal to this code and nothing else.
  // The first two checks come after both presses, so they do not tie a code to one button.
  const auto sent = [&](int code) {
    for (const auto& [id, payload] : E().bus().sent())
      if (id == engine::msg::CheatKey && payload == engine::Json{{"code", code}}) return true;
    return false;
  };
  cheat("levelscr");
  cheat("levelalt");
  EXPECT_TRUE(sent(116));
  EXPECT_TRUE(sent(117));
  EXPECT_EQ(E().starts(), starts);
  cheat("level1");
  EXPECT_TRUE(sent(112));
  // Of the three presses only "level1" starts the level again, so the count rises by exactly one
  // from the value taken before them.
  EXPECT_EQ(E().starts(), starts + 1);
  EXPECT_EQ(E().profiles().list(), profiles);
}

TEST_F(IosPanel, ButtonsBlockTapsAndBlinkExceptTheDragSwitches) {
  Boot();
  Load();
  toggle();
  // Called directly instead of through cheat(), whose 0.2 s would let the tap block pass before
  // the next lines can see it.
  E().modules().call("cheater_ios", "CheIOS_Cheater", {"drag0"});
  EXPECT_FALSE(E().phone().drag_mode());
  EXPECT_EQ(prop("obj_port_tap_down", "input"), true);
  h->advance(0.2);
  EXPECT_EQ(prop("obj_port_tap_down", "input"), false);
  E().modules().call("cheater_ios", "CheIOS_Cheater", {"drag1"});
  EXPECT_TRUE(E().phone().drag_mode());

  E().modules().call("cheater_ios", "CheIOS_Cheater", {"finish"});
  h->advance(0.2);
  // The blink is caught on the way: half transparent after 0.2 s and back to full after 0.45 s.
  EXPECT_NEAR(prop("wnd_dialog_cheater_finish", "alpha").get<double>(), 0.5, 0.05);
  h->advance(0.25);
  EXPECT_EQ(prop("wnd_dialog_cheater_finish", "alpha"), 1.0);
  // The win is marked in both progress records, not only in the one being played.
  EXPECT_EQ(h->get("/progress/std/common/gamewin"), true);
  EXPECT_EQ(h->get("/progress/ext/common/gamewin"), true);
  // A progress the saved state lacks is reported, not made up.
  h->vy_global()["progress"].erase("ext");
  // The "std" record is still there, so this press covers the case where only one of the two can
  // be marked.
  E().modules().call("cheater_ios", "CheIOS_Cheater", {"finish"});
  EXPECT_TRUE(h->log_has("the saved state has no progress 'ext'; its win is not marked"));
  EXPECT_EQ(h->get("/progress/ext"), nullptr);

  E().modules().call("cheater_ios", "CheIOS_Cheater", {"nonsense"});
  EXPECT_TRUE(h->log_has("'nonsense' is not a button id; ignored"));
}

TEST_F(IosPanel, TheHintButtonMakesARegisteredHintButtonReady) {
  Boot(WithWidgets());
  Load();
  // Sets the hint button recharging. Without it the time left might already be 0 and the check
  // after the cheat would prove nothing.
  E().modules().call("interface", "ButtonHintReload", {1});
  ASSERT_GT(E().modules().call("interface", "ButtonHintGetTime")->get<double>(), 0);
  cheat("hint");
  EXPECT_EQ(E().modules().call("interface", "ButtonHintGetTime")->get<double>(), 0.0);
}

TEST_F(IosPanel, TheExampleButtonLogsAndActsAsTheBackButton) {
  Boot(WithWidgets());
  Load();
  // The example button is clicked for real, so the panel has to be shown first for its buttons to
  // take input.
  toggle();
  ASSERT_TRUE(h->click(CheaterIos::kExample));
  h->advance(1.2);
  // The logged name begins with the two bytes D1 81 and not with an ASCII letter, so they are
  // written as escapes; a plain letter here would not match. The h that follows is not a hex
  // digit, so it ends the second escape.
  EXPECT_TRUE(h->log_has("\xD1\x81heater_ios.example_function"));
  // In a chapter room the back button opens the options.
  EXPECT_EQ(E().modules().get<game::IntWindow>("int_window")->stack(), (std::vector<std::string>{"wnd_dialog_options"}));
}

}  // namespace
}  // namespace ios_panel_test
