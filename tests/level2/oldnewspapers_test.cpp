// The old newspapers: three screens of strips played by clicks, the print and the take; the
// screens' tables, Reset and Skip, saved boards checked where they are read, a record stored in
// the middle of a screen change or of the win finished on entry, re-entry and chapter loads, and
// the replay under "secret".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "chapter2_fixture.hpp"
#include "menu/extras_fixture.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter2/mg_oldnewspapers/mg_oldnewspapers.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/core/saved_state.hpp"

namespace oldnewspapers_test {
namespace {

using game::Looks;
using game::MgOldnewspapers;

using chaptertest::kDone;
using chaptertest::kUndone;
const Looks kStart1{1, 2, 3, 2, 3}, kStart2{3, 2, 2, 1, 2, 4}, kStart3{2, 1, 3, 2, 3, 1, 2, 3};

// The game continued from a save with every event before its win done, entered directly (its
// archive is a stand-in).
struct Newspapers : chaptertest::MiniGameFixture<level2test::Chapter2, MgOldnewspapers> {
  void start_game(std::map<std::string, engine::Json> more = {}, const std::string& room = MgOldnewspapers::kName) {
    if (!started_) {
      started_ = true;
      h->add_fresh_profile();
      h->vy_global()["gamemode"] = 1;
      auto events = DoneBefore("win_oldnewspapers");
      for (auto& [ev, rec] : more) events[ev] = rec;
      store_events(events, room);
      enter_chapter();
    } else {
      // A later call stores the records into the profile in play and loads the chapter again.
      auto& progress = h->vy_global()["progress"]["std"];
      for (auto& [ev, rec] : more) progress[ev] = rec;
      progress["common"]["currentroom"] = room;
      reload();
    }
    advance(1);
  }
  // Saves as a room switch would, leaves for the main menu and continues the chapter.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    advance(1.2);
    enter_chapter();
  }
  bool started_ = false;

  static engine::Json saved(int screen, const Looks& strips, int done = 0) {
    return {{"done", done}, {"start", 1}, {"skip", 0}, {"skiptimer", 1}, {"state", engine::Json::array({screen, strips})}};
  }
  std::string hint_place() {
    const auto at = ctx().cmn.hint_search().FindCurrentHintPlace(room_on_screen());
    return at ? *at : "";
  }
  // The picture strip j of the screen shows now.
  std::string shown(int screen, int strip) {
    return MgOldnewspapers::Part(screen, strip, game().Strips()[static_cast<std::size_t>(strip - 1)]);
  }
  // Clicks a strip as the player does and lets its cross-fade end.
  void turn(int strip) {
    const int screen = game().ScreenNow();
    ASSERT_TRUE(click(shown(screen, strip))) << strip;
    advance(0.35);
  }
  // Every strip of the screen on the monitor turned to picture 1 by clicks.
  void solve_screen() {
    const int screen = game().ScreenNow();
    for (int j = 1; j <= MgOldnewspapers::Screen(screen).size(); ++j)
      while (game().ScreenNow() == screen && game().Strips()[static_cast<std::size_t>(j - 1)] != 1) turn(j);
  }
  // Each strip of the screen shows exactly its stored picture, which alone takes input.
  void expect_drawn(int screen, const Looks& strips) {
    const auto& rules = MgOldnewspapers::Screen(screen);
    for (int j = 1; j <= rules.size(); ++j)
      for (int k = 1; k <= rules.LooksOf(j); ++k) {
        const std::string part = MgOldnewspapers::Part(screen, j, k);
        const bool on = strips[static_cast<std::size_t>(j - 1)] == k;
        EXPECT_EQ(alpha(part), on ? 1 : 0) << part;
        EXPECT_EQ(prop(part, "input"), on) << part;
      }
  }
  // A replay under "secret", as the extras room starts one.
  void start_replay() {
    game::SavedState s(E());
    s.set_event("secret", "win_oldnewspapers", {{"done", 0}, {"start", 0}});
    s.set_currentprogress("secret");
    services().flags().SetCurrentProgress("secret");
    common().GotoRoom(MgOldnewspapers::kName, std::nullopt, true);
    advance(1.5);
  }
};

TEST_F(Newspapers, ThreeScreensOfStripsThenThePrintAndTheTake) {
  start_game({{"opn_oldnewspapers", kUndone}});
  ASSERT_EQ(room_on_screen(), "mg_oldnewspapers");
  EXPECT_EQ(record()["state"], engine::Json::array({1, kStart1}));
  EXPECT_EQ(record()["start"], 1);
  EXPECT_TRUE(done("opn_oldnewspapers"));
  EXPECT_TRUE(h->log_has("bbt_oldnewspapers_date")) << "the date is told on the first entry";
  dismiss_text();
  EXPECT_FALSE(locked());
  expect_drawn(1, kStart1);
  EXPECT_TRUE(takes_input(MgOldnewspapers::Stage(1)));
  EXPECT_FALSE(takes_input(MgOldnewspapers::Stage(2)));

  // A click: locked through the cross-fade; the record changes at its end.
  ASSERT_TRUE(click(shown(1, 2)));
  EXPECT_TRUE(locked());
  EXPECT_EQ(record()["state"][1][1], 2);
  advance(0.35);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"][1][1], 3);
  expect_drawn(1, {1, 3, 3, 2, 3});

  // The fewest clicks for screen 1 are six: the fifth leaves it unsolved.
  for (int strip : {2, 4, 4, 3}) turn(strip);
  EXPECT_EQ(game().Strips(), (Looks{1, 1, 1, 1, 3}));
  EXPECT_FALSE(locked());
  turn(5);
  EXPECT_TRUE(locked());
  EXPECT_EQ(game().ScreenNow(), 1);
  advance(1);
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(1)), 1);
  // Screen 2 slides in within 1 s with its start pictures.
  EXPECT_EQ(alpha(MgOldnewspapers::Stage(2)), 1);
  EXPECT_LT(prop(MgOldnewspapers::Stage(1), "y").get<double>(), 0);
  EXPECT_GT(prop(MgOldnewspapers::Stage(2), "y").get<double>(), 0);
  advance(1.05);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"], engine::Json::array({2, kStart2}));
  EXPECT_EQ(prop(MgOldnewspapers::Stage(2), "y"), 0);
  EXPECT_EQ(alpha(MgOldnewspapers::Stage(1)), 0);
  EXPECT_FALSE(takes_input(MgOldnewspapers::Stage(1)));
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(1)), 1);
  expect_drawn(2, kStart2);

  solve_screen();
  advance(2.1);
  EXPECT_EQ(record()["state"], engine::Json::array({3, kStart3}));
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(2)), 1);
  solve_screen();
  EXPECT_TRUE(locked());
  advance(0.3);
  EXPECT_EQ(alpha(MgOldnewspapers::kMarker), 1);
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(3)), 1);
  EXPECT_FALSE(done("win_oldnewspapers"));
  advance(1.1);
  EXPECT_EQ(record()["state"], engine::Json::array({4, Looks(8, 1)}));
  EXPECT_FALSE(takes_input(MgOldnewspapers::Part(3, 1, 1)));
  EXPECT_FALSE(takes_input(MgOldnewspapers::kMonitor));
  advance(1.6);
  ASSERT_TRUE(done("win_oldnewspapers"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(room_on_screen(), "mg_oldnewspapers") << "the player stays for the print";
  EXPECT_EQ(alpha(MgOldnewspapers::kFiles), 1);
  EXPECT_TRUE(takes_input(MgOldnewspapers::kPrintButton));
  EXPECT_EQ(h->get("/playedgames/win_oldnewspapers"), 1);
  EXPECT_EQ(h->get("/noskipgames/win_oldnewspapers"), 1);
  EXPECT_EQ(hint_place(), "clk_print");

  ASSERT_TRUE(click(MgOldnewspapers::kPrintButton));
  EXPECT_FALSE(exists(MgOldnewspapers::kPrintButton));
  EXPECT_TRUE(locked());
  advance(1.35);
  EXPECT_NEAR(prop(MgOldnewspapers::kScene, "x").get<double>(), MgOldnewspapers::kPrintedX, 1e-6);
  EXPECT_NEAR(prop(MgOldnewspapers::kScene, "scale_y").get<double>(), MgOldnewspapers::kPrintedScale, 1e-6);
  EXPECT_FALSE(done("clk_print"));
  advance(2.1);
  ASSERT_TRUE(done("clk_print"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(E().scene().parent_of(MgOldnewspapers::kArticleGroup), MgOldnewspapers::kPrinting);
  EXPECT_TRUE(takes_input(MgOldnewspapers::kArticle));
  EXPECT_EQ(hint_place(), "get_newspaperarticle");

  ASSERT_TRUE(click(MgOldnewspapers::kArticle));
  EXPECT_TRUE(done("get_newspaperarticle"));
  EXPECT_TRUE(has("inv_newspaperarticle"));
  EXPECT_FALSE(exists("spr_oldnewspapers_newspaperarticle_sh1"));
  EXPECT_FALSE(exists("gfx_oldnewspapers_newspaperarticle"));
  advance(2);
  EXPECT_EQ(room_on_screen(), "rm_archive");
  // The board after the win is kept as the win left it.
  EXPECT_EQ(record()["state"], engine::Json::array({4, Looks(8, 1)}));
  EXPECT_EQ(record()["done"], 1);
}

TEST_F(Newspapers, TheScreensTablesAsTheStripsTurn) {
  struct Case {
    const char* what;
    int screen, strip;
    std::vector<int> pictures;  // the strip's pictures click by click, from its start
  };
  const Case cases[] = {
      {"screen 2 strip 3 alternates", 2, 3, {2, 1, 2, 1}},
      {"screen 3 strip 4 alternates", 3, 4, {2, 1, 2}},
      {"screen 2 strip 6 from 4 to 1 in one click", 2, 6, {4, 1, 2}},
      {"screen 1 strip 3 round its three", 1, 3, {3, 1, 2, 3}},
  };
  start_game();
  dismiss_text();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_game({{"win_oldnewspapers", saved(c.screen, MgOldnewspapers::Screen(c.screen).start())}});
    for (std::size_t i = 0; i < c.pictures.size(); ++i) {
      EXPECT_EQ(game().Strips()[static_cast<std::size_t>(c.strip - 1)], c.pictures[i]) << i;
      if (i + 1 < c.pictures.size()) turn(c.strip);
    }
    EXPECT_EQ(game().ScreenNow(), c.screen);
  }
  // The fewest clicks: 6, 7 and 8.
  const int fewest[] = {6, 7, 8};
  for (int s = 1; s <= MgOldnewspapers::kScreens; ++s) {
    const auto& rules = MgOldnewspapers::Screen(s);
    int clicks = 0;
    for (int j = 1; j <= rules.size(); ++j) clicks += *rules.ClicksToRight(j, rules.start()[static_cast<std::size_t>(j - 1)]);
    EXPECT_EQ(clicks, fewest[s - 1]) << s;
  }
}

TEST_F(Newspapers, ResetOnScreenOneTurnsBackOnlyTheChangedStripsAndLaterScreensStartOver) {
  start_game();
  dismiss_text();
  // Nothing changed: nothing moves and the input is free at once.
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_FALSE(locked());
  turn(1);
  turn(4);
  ASSERT_EQ(game().Strips(), (Looks{2, 2, 3, 3, 3}));
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  EXPECT_TRUE(locked());
  advance(0.15);
  EXPECT_LT(alpha(MgOldnewspapers::Part(1, 1, 2)), 1);
  EXPECT_EQ(alpha(MgOldnewspapers::Part(1, 2, 2)), 1) << "an unchanged strip stays as it is";
  advance(0.2);
  EXPECT_EQ(game().Strips(), kStart1);
  advance(0.3);
  EXPECT_FALSE(locked());
  expect_drawn(1, kStart1);

  // On screen 3 the game restarts at screen 1: both marks go and every screen is back at its start.
  start_game({{"win_oldnewspapers", saved(3, {1, 1, 3, 2, 3, 1, 2, 3})}});
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(1)), 1);
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(2)), 1);
  turn(1);
  h->vy_global()["progress"]["std"]["win_oldnewspapers"]["skip"] = 1;
  game().Reset();
  EXPECT_TRUE(locked());
  EXPECT_FALSE(takes_input(MgOldnewspapers::Stage(3)));
  advance(0.65);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"], engine::Json::array({1, kStart1}));
  EXPECT_EQ(record()["skip"], 0);
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(1)), 0);
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(2)), 0);
  EXPECT_EQ(alpha(MgOldnewspapers::Stage(3)), 0);
  EXPECT_EQ(alpha(MgOldnewspapers::Stage(1)), 1);
  EXPECT_TRUE(takes_input(MgOldnewspapers::Stage(1)));
  expect_drawn(1, kStart1);
  expect_drawn(2, kStart2);
  expect_drawn(3, kStart3);
}

TEST_F(Newspapers, SkipOnScreenTwoPlaysOutTheRestAndWinsWithoutTheNoSkipEntry) {
  start_game({{"win_oldnewspapers", saved(2, {1, 2, 2, 1, 2, 4})}});
  h->vy_global().erase("playedgames");
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  EXPECT_EQ(record()["skip"], 1);
  EXPECT_TRUE(locked());
  advance(0.65);
  EXPECT_EQ(game().Strips(), Looks(6, 1));
  expect_drawn(2, Looks(6, 1));
  advance(1.1);
  EXPECT_EQ(record()["state"], engine::Json::array({3, kStart3}));
  EXPECT_EQ(alpha(MgOldnewspapers::Mark(2)), 1);
  EXPECT_TRUE(locked());
  advance(6);
  EXPECT_TRUE(done("win_oldnewspapers"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"], engine::Json::array({4, Looks(8, 1)}));
  EXPECT_TRUE(h->get("/noskipgames/win_oldnewspapers").is_null());
  EXPECT_EQ(h->get("/playedgames/win_oldnewspapers"), 1);
  EXPECT_TRUE(takes_input(MgOldnewspapers::kPrintButton));
  // Won: Reset, Skip and clicks are refused.
  game().Skip();
  game().ClickNewspaperPart(1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("mg_oldnewspapers.Skip: the newspapers are solved or winning"));
}

TEST_F(Newspapers, ABoardTheGameCannotUseStartsOverWithOneLogLine) {
  struct Case {
    const char* what;
    engine::Json state;
  };
  const Case cases[] = {
      {"screen 5", engine::Json::array({5, kStart1})},
      {"screen 0", engine::Json::array({0, kStart1})},
      {"strips of another screen", engine::Json::array({1, kStart2})},
      {"a picture past the strip's count", engine::Json::array({2, {1, 1, 3, 1, 1, 1}})},
      {"the screen as text", engine::Json::array({"2", kStart2})},
      {"a won screen with a wrong strip", engine::Json::array({4, {1, 1, 1, 1, 1, 1, 1, 2}})},
      {"no strips", engine::Json::array({1})},
      {"not a list", engine::Json("1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Json rec = saved(1, kStart1);
    rec["state"] = c.state;
    start_game({{"win_oldnewspapers", rec}});
    ASSERT_EQ(room_on_screen(), "mg_oldnewspapers");
    EXPECT_EQ(record()["state"], engine::Json::array({1, kStart1}));
    EXPECT_FALSE(done("win_oldnewspapers"));
    EXPECT_FALSE(locked());
    expect_drawn(1, kStart1);
    EXPECT_TRUE(h->log_has("win_oldnewspapers: the saved state cannot be used (" + c.state.dump() + ")"));
  }
}

// A record stored in the middle of a sequence is finished on the next story entry.
TEST_F(Newspapers, ARecordStoredMidwayIsFinishedOnEntry) {
  // Screen 1 solved, its change not yet made: the mark, then screen 2 slides in.
  start_game({{"win_oldnewspapers", saved(1, Looks(5, 1))}});
  EXPECT_TRUE(locked());
  advance(2.1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["state"], engine::Json::array({2, kStart2}));
  expect_drawn(2, kStart2);
  // The third screen solved, its win not yet run: the win plays.
  start_game({{"win_oldnewspapers", saved(3, Looks(8, 1))}});
  advance(3);
  EXPECT_TRUE(done("win_oldnewspapers"));
  EXPECT_TRUE(takes_input(MgOldnewspapers::kPrintButton));
  // Stored during the window's animation (screen counter 4, the win not done): the window opens
  // again and the win is done, so the print button is there to go on.
  start_game({{"win_oldnewspapers", saved(4, Looks(8, 1))}, {"clk_print", kUndone}});
  advance(2);
  EXPECT_TRUE(done("win_oldnewspapers"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input(MgOldnewspapers::kPrintButton));
  EXPECT_EQ(h->get("/playedgames/win_oldnewspapers"), 1);
  EXPECT_EQ(hint_place(), "clk_print");
}

TEST_F(Newspapers, LeavingAndComingBackOrAChapterLoadShowsTheSameGame) {
  start_game({{"win_oldnewspapers", saved(2, kStart2)}});
  EXPECT_FALSE(h->log_has("bbt_oldnewspapers_date")) << "the date is told only once";
  turn(1);
  turn(2);
  const Looks now{1, 3, 2, 1, 2, 4};
  ASSERT_EQ(game().Strips(), now);
  auto expect_screen_2 = [&] {
    EXPECT_EQ(game().ScreenNow(), 2);
    EXPECT_EQ(alpha(MgOldnewspapers::Mark(1)), 1);
    EXPECT_EQ(alpha(MgOldnewspapers::Mark(2)), 0);
    EXPECT_EQ(alpha(MgOldnewspapers::Stage(2)), 1);
    EXPECT_EQ(alpha(MgOldnewspapers::Stage(1)), 0);
    EXPECT_TRUE(takes_input(MgOldnewspapers::Stage(2)));
    expect_drawn(2, now);
    EXPECT_FALSE(locked());
  };
  ASSERT_TRUE(click(MgOldnewspapers::kExit));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), "rm_archive");
  common().GotoRoom(MgOldnewspapers::kName);
  advance(1.5);
  expect_screen_2();
  start_game();
  ASSERT_EQ(room_on_screen(), "mg_oldnewspapers");
  expect_screen_2();
  turn(2);
  EXPECT_EQ(record()["state"][1][1], 1);
}

TEST_F(Newspapers, AfterTheWinTheSolvedLookThePrintAndTheArticleAreRebuilt) {
  // Won, left before printing: the solved look and the print button again, no mini-game buttons.
  start_game({{"win_oldnewspapers", saved(4, Looks(8, 1), 1)}});
  auto expect_solved = [&] {
    EXPECT_EQ(frame(MgOldnewspapers::kWindow), MgOldnewspapers::kEndFrame);
    EXPECT_EQ(alpha(MgOldnewspapers::kFiles), 1);
    EXPECT_EQ(alpha(MgOldnewspapers::kMarker), 1);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(alpha(MgOldnewspapers::Mark(s)), 1) << s;
    EXPECT_EQ(alpha(MgOldnewspapers::Stage(3)), 1);
    EXPECT_FALSE(takes_input(MgOldnewspapers::kMonitor));
    EXPECT_FALSE(locked());
  };
  expect_solved();
  EXPECT_TRUE(takes_input(MgOldnewspapers::kPrintButton));
  EXPECT_FALSE(takes_input("int_button_skip"));
  ASSERT_TRUE(click(MgOldnewspapers::kExit));
  // The archive's first entry after the win plays its alarm under the lock.
  advance(6);
  ASSERT_FALSE(locked());
  common().GotoRoom(MgOldnewspapers::kName);
  advance(1.5);
  expect_solved();
  EXPECT_TRUE(takes_input(MgOldnewspapers::kPrintButton));

  // Printed, not taken: the article in the printer, clickable, and no print button.
  start_game({{"clk_print", kDone}});
  expect_solved();
  EXPECT_FALSE(exists(MgOldnewspapers::kPrintButton));
  EXPECT_EQ(frame(MgOldnewspapers::kPrinting), MgOldnewspapers::kEndFrame);
  EXPECT_NEAR(prop(MgOldnewspapers::kScene, "x").get<double>(), MgOldnewspapers::kPrintedX, 1e-6);
  EXPECT_TRUE(takes_input(MgOldnewspapers::kArticle));
  EXPECT_EQ(hint_place(), "get_newspaperarticle");

  // Taken: a load hands the item over again and the take is refused once done.
  start_game({{"get_newspaperarticle", kDone}}, "rm_archive");
  EXPECT_TRUE(has("inv_newspaperarticle"));
  game().GetNewspaperArticle();
  EXPECT_TRUE(h->log_has("mg_oldnewspapers.get_newspaperarticle: the article is not printed or already taken"));
}

TEST_F(Newspapers, AStartedUnwonGameKeepsItsBoardThroughAChapterLoad) {
  start_game({{"win_oldnewspapers", saved(3, kStart3)}});
  EXPECT_EQ(frame(MgOldnewspapers::kWindow), 0);
  EXPECT_EQ(alpha(MgOldnewspapers::kMarker), 0);
  EXPECT_FALSE(takes_input(MgOldnewspapers::kPrintButton));
  EXPECT_TRUE(takes_input(MgOldnewspapers::kMonitor));
  expect_drawn(3, kStart3);
}

TEST_F(Newspapers, TheStripHoverRisesToItsLevelAndFallsInItsShare) {
  start_game();
  const std::string focus = MgOldnewspapers::Focus(1, 2, 2);
  game().FocusNewspaperPart(2, true);
  advance(0.12);
  EXPECT_GT(alpha(focus), 0);
  EXPECT_LT(alpha(focus), 0.2);
  advance(0.13);
  EXPECT_NEAR(alpha(focus), 0.2, 1e-9);
  game().FocusNewspaperPart(2, false);
  advance(0.07);
  EXPECT_EQ(alpha(focus), 0);
  // A click under the pointer hands the highlight on to the picture the strip shows next.
  game().FocusNewspaperPart(2, true);
  advance(0.3);
  game().ClickNewspaperPart(2);
  advance(0.35);
  EXPECT_NEAR(alpha(MgOldnewspapers::Focus(1, 2, 3)), 0.2, 1e-9);
  EXPECT_EQ(alpha(focus), 0);
  game().FocusNewspaperPart(2, false);
  advance(0.07);
  EXPECT_EQ(alpha(MgOldnewspapers::Focus(1, 2, 3)), 0);
}

TEST_F(Newspapers, AReplayStartsFromItsStartLookAndEndsInTheResultWindowWithoutThePrint) {
  start_game({{"win_oldnewspapers", saved(4, Looks(8, 1), 1)}, {"clk_print", kDone}});
  const engine::Json story = record();
  const engine::Json played = h->get("/playedgames"), noskip = h->get("/noskipgames");
  start_replay();
  ASSERT_EQ(room_on_screen(), "mg_oldnewspapers");
  EXPECT_EQ(record("secret")["state"], engine::Json::array({1, kStart1}));
  EXPECT_EQ(record("secret")["start"], 1);
  EXPECT_TRUE(takes_input(MgOldnewspapers::kMonitor));
  EXPECT_EQ(frame(MgOldnewspapers::kWindow), 0);
  EXPECT_EQ(alpha(MgOldnewspapers::kFiles), 0);
  EXPECT_EQ(alpha(MgOldnewspapers::kMarker), 0);
  EXPECT_EQ(prop(MgOldnewspapers::kScene, "x"), 0);
  EXPECT_EQ(prop(MgOldnewspapers::kScene, "scale_x"), 1);
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(alpha(MgOldnewspapers::Mark(s)), 0) << s;
    EXPECT_EQ(alpha(MgOldnewspapers::Stage(s)), s == 1 ? 1 : 0) << s;
    expect_drawn(s, MgOldnewspapers::Screen(s).start());
  }
  EXPECT_FALSE(takes_input(MgOldnewspapers::kPrintButton));
  EXPECT_FALSE(takes_input("int_button_skip"));
  EXPECT_TRUE(takes_input(MgOldnewspapers::kExit));
  EXPECT_EQ(E().scene().handler(E().scene().find(MgOldnewspapers::kExit), "up")->call, "rm_extra.GoToSecretroom()");

  for (int s = 1; s <= 3; ++s) {
    solve_screen();
    advance(2.1);
  }
  advance(2);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), "mg_oldnewspapers");
  EXPECT_FALSE(takes_input(MgOldnewspapers::kExit));
  EXPECT_FALSE(takes_input(MgOldnewspapers::kPrintButton));
  game().ClkPrint();
  EXPECT_EQ(record(), story);
  EXPECT_EQ(h->get("/playedgames"), played);
  EXPECT_EQ(h->get("/noskipgames"), noskip);
}

// The extras room's replay: the won game's page plays it in the menu level under "secret".
struct NewspapersReplay : extrastest::ExtrasRoom {};

TEST_F(NewspapersReplay, TheExtrasRoomReplaysTheGameToItsResultWindow) {
  Enter([](engine::Json& vy) {
    vy["playedgames"]["win_oldnewspapers"] = 1;
    vy["progress"]["std"]["win_oldnewspapers"] = kDone;
  });
  int page = 0;
  for (std::size_t i = 0; i < game::RmExtra::kMinigameNames.size(); ++i)
    if (std::string(game::RmExtra::kMinigameNames[i].name) == "oldnewspapers") page = static_cast<int>(i) + 1;
  play_from_its_page("mg", page);
  auto& E = h->engine();
  engine::Json& vy = h->vy_global();
  auto room = [&] {
    const auto r = E.modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : std::string();
  };
  ASSERT_EQ(room(), "mg_oldnewspapers");
  EXPECT_EQ(vy["currentprogress"], "secret");
  EXPECT_EQ(h->get("/progress/secret/win_oldnewspapers/state"), engine::Json::array({1, kStart1}));
  auto* game = E.modules().get<MgOldnewspapers>(MgOldnewspapers::kName);
  ASSERT_NE(game, nullptr);
  for (int screen = 1; screen <= MgOldnewspapers::kScreens; ++screen) {
    const auto& rules = MgOldnewspapers::Screen(screen);
    for (int j = 1; j <= rules.size(); ++j)
      while (game->ScreenNow() == screen && game->Strips()[static_cast<std::size_t>(j - 1)] != 1) {
        ASSERT_TRUE(h->click(MgOldnewspapers::Part(screen, j, game->Strips()[static_cast<std::size_t>(j - 1)])));
        h->advance(0.35);
      }
    h->advance(2.1);
  }
  h->advance(2);
  EXPECT_EQ(h->get("/progress/secret/win_oldnewspapers/done"), 1);
  EXPECT_TRUE(E.scene().get_prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_EQ(vy["progress"]["std"]["win_oldnewspapers"], kDone) << "the story's record stays as it was";
  EXPECT_TRUE(vy["replay_time"].contains("win_oldnewspapers"));
  leave_by_the_result_window("win_oldnewspapers", MgOldnewspapers::kExit);
}

}  // namespace
}  // namespace oldnewspapers_test
