// The highway played by clicks and drags, its dialogs and notebook, the belt's drop chain, and
// chapter loads from saves taken along the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/media.hpp"
#include "engine/transporter.hpp"
#include "game/services/int_button_map_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/texts.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "level1/highway_fixture.hpp"

namespace highway_test {
namespace {

using highway::Game;

constexpr const char* kYes = "obj_int_tutorial_buttons_left";  // also OK on the other boxes
constexpr const char* kNo = "obj_int_tutorial_buttons_right";
constexpr const char* kMapButton = game::IntButtonMapImpl::kButton;

// Compares exact names, so an empty inventory gives false. The belt tests use it to tell a drop
// that consumed inv_newbelt from one that gave it back.
bool HasItem(Game& g, const std::string& item) {
  for (const auto& i : g.ui().inventory().InventoryItems())
    if (i == item) return true;
  return false;
}

// The volume of the sound of that path; -1 when none plays.
double Volume(Game& g, const std::string& path) {
  // Returns at the first match. The -1 keeps a sound that has ended apart from one still playing
  // but faded down to 0.
  for (const auto& s : g.E().sound().playing())
    if (s.path == path) return s.volume;
  return -1;
}

// Gives the name alone and says nothing about visibility; tests that need both pair it with
// TutorialShown.
std::string Tutorial(Game& g) { return g.services().texts().tutorial.current; }
// Comparing with true turns the property into a plain bool, so a value other than true counts as
// not shown.
bool TutorialShown(Game& g) { return g.prop("int_tutorial", "visible") == true; }

// Runs the clock until the object takes input (at most `most` seconds).
bool WaitForInput(Game& g, const std::string& object, double most = 3) {
  auto& scene = g.E().scene();
  // Looks before it advances, so an object that is already ready costs no game time. With the
  // default of 3 s it makes about 180 steps of 1/60 s. exists comes before find, because the
  // object may not have been created yet.
  for (double t = 0; t < most; t += 1.0 / 60) {
    if (scene.exists(object) && scene.takes_input(scene.find(object))) return true;
    g.advance(1.0 / 60);
  }
  return false;
}

// --- the stages, played as a player does --------------------------------------------------------

void Intro(Game& g, const char* answer = kNo) {
  // A failed ASSERT in this and the other stage helpers returns from the helper only, and the
  // calling test runs on. When a test reports several failures, the first one is usually the cause
  // of the rest.
  g.start();
  g.advance(10.8);  // the intro video and its fade
  if (!TutorialShown(g)) return;  // the modes without tutorials
  ASSERT_EQ(Tutorial(g), "tutor_enable");
  // The box can be visible before its buttons take input, so the click waits for the chosen button
  // instead of following the visibility check directly.
  ASSERT_TRUE(WaitForInput(g, answer));
  ASSERT_TRUE(g.click(answer));
  g.advance(0.5);
}
void Scare(Game& g) {
  ASSERT_TRUE(g.click("obj_onhighway_clk_onhighwayfirst"));
  // 5.1 s in all. The click locks the room, and by the end of this time the lock is gone, the
  // scare animation is deleted and clk_onhighwayfirst is done.
  g.advance(1.5 + 3.6);
}
void AnswerOk(Game& g) {
  // Waits for the button itself, so calls can be chained: when answering one box brings up the
  // next, as tutor_10 does with tutor_3, the second call simply waits until its button is ready.
  ASSERT_TRUE(WaitForInput(g, kYes));
  ASSERT_TRUE(g.click(kYes));
  g.advance(0.4);
}
void ReadNotebook(Game& g, int pages = 4) {
  // Needs Scare first, since the journal does not open a note before it.
  ASSERT_TRUE(g.click("spr_onhighway_journal"));
  g.advance(0.4);
  // Clicking page n turns to page n + 1, so 4 pages take three clicks, on notes 1, 2 and 3. With
  // pages = 1 the loop does nothing and the notebook is closed from its first page.
  for (int n = 1; n < pages; ++n) {
    ASSERT_TRUE(g.click("obj_onhighway_note_" + std::to_string(n)));
    g.advance(0.4);
  }
  // The first reading is closed through the hint object and later ones through the close object,
  // so the helper picks by what exists and serves both.
  ASSERT_TRUE(g.click(g.exists("obj_onhighway_note_hint") ? "obj_onhighway_note_hint" : "obj_onhighway_note_close"));
  g.advance(2);  // the map's flight and the notebook's fade
}
void TakeBelt(Game& g) {
  // Needs the notebook closed once before: that is what the tests check as having turned on the
  // belt's input.
  ASSERT_TRUE(g.click("spr_onhighway_newbelt"));
  g.advance(1.5);
}
void OpenHood(Game& g) {
  // Opens the zoom at most stages, but not between the fitting of the belt and the first dialog,
  // where the same gate starts that dialog instead.
  ASSERT_TRUE(g.click("gzz_onhighway_hood"));
  g.advance(0.7);
}
void RemoveTornBelt(Game& g) {
  // Needs the hood zoom open. After the half second the torn belt is gone and the place for the
  // new one is fully visible.
  ASSERT_TRUE(g.click("obj_hood_clk_removetornbelt"));
  g.advance(0.5);
}
void FitBelt(Game& g) {
  // Expects the torn belt to be gone already. With it still there the drop would first run the
  // removal, and the times below would no longer fit.
  ASSERT_TRUE(g.drag("inv_newbelt", "obj_hood_use_newbelt"));
  g.advance(2.2);  // the fitting and the zoom-out
  g.advance(6.8);  // the help video
}
void FirstDialog(Game& g) {
  ASSERT_TRUE(g.click("obj_onhighway_clk_startdialogue"));
  // 0.5 s for the layout's fade-in, 6 s for the phrases (1.8 + 2.2 + 2), 0.6 s for the fade-out
  // and 2.2 s until the room is free again. A change to a phrase's length must be carried into
  // this sum.
  g.advance(0.5 + 6 + 0.6 + 2.2);
}
void LayWire(Game& g) {
  ASSERT_TRUE(g.click("obj_onhighway_clk_chargerwire"));
  g.advance(0.5 + 1.6);
}
void Plugs(Game& g) {
  // Starts from the room with the wire laid. The second plug is ready for its click only after the
  // first has had its 1.1 s, so the two clicks can't be moved together.
  OpenHood(g);
  ASSERT_TRUE(g.click("obj_hood_clk_onplug1"));
  g.advance(1.1);
  ASSERT_TRUE(g.click("obj_hood_clk_onplug2"));
  g.advance(1 + 2 + 0.7);  // wire 2, the battery, the zoom-out
}

// Plays on to the end of the first dialog with tutorials declined.
void ToWire(Game& g) {
  // The order is the game's own: the journal waits for the scare, the belt for the notebook and
  // the dialog for the fitted belt. At the end the charger wire takes input and nothing has been
  // clicked on it yet.
  Intro(g);
  Scare(g);
  ReadNotebook(g);
  TakeBelt(g);
  OpenHood(g);
  RemoveTornBelt(g);
  FitBelt(g);
  FirstDialog(g);
}

// --- the opening --------------------------------------------------------------------------------

TEST(Highway, IntroPlaysWithTheInterfaceHiddenThenAsksForTutorials) {
  Game g;
  g.start();
  // A widget that does not exist at this point passes, since what matters is that the player sees
  // no interface during the video.
  for (const char* w : {"int_inventory", "int_button_hint"})
    if (g.exists(w)) {
      EXPECT_EQ(g.prop(w, "visible"), false) << w;
    }
  EXPECT_TRUE(g.done("beg_level1"));
  EXPECT_TRUE(g.E().video().playing("vid_fullscreen_video"));
  // This and the task are read now and again after 10.8 s. The pair of readings ties the change to
  // the end of the video and not to the start of the level.
  EXPECT_EQ(g.prop("rm_onhighway", "r"), 0);
  EXPECT_EQ(g.h->get("/global_task_first"), 0) << "task 1 comes with the video's end";
  g.advance(10.8);
  EXPECT_EQ(g.prop("rm_onhighway", "r"), 1);
  EXPECT_EQ(g.h->get("/global_task_first"), 1);
  EXPECT_EQ(g.E().sound().is_playing(game::RmOnhighway::kAmbience), true);
  EXPECT_EQ(Tutorial(g), "tutor_enable");
  EXPECT_TRUE(TutorialShown(g));
  // The question is on screen without a lock, otherwise its buttons could not be answered.
  EXPECT_FALSE(g.locked());
}

// The opening question names its centre answer, and the player reads that answer on the button.
TEST(Highway, TheOpeningQuestionsButtonsReadAsItsTextNamesThem) {
  Game g;
  g.start();
  g.advance(10.8);
  ASSERT_EQ(Tutorial(g), "tutor_enable");
  ASSERT_TRUE(WaitForInput(g, "obj_int_tutorial_buttons_center"));
  const std::string look = g.h->run("look").output;
  // The look output escapes quotes inside a text, so the string searched for holds a backslash
  // before each quote around Some. In the literal that takes three backslashes and a quote.
  for (const char* line : {"text txt_int_tutorial: \"Would you like to see tutorials? Choose \\\"Some\\\" to see only the first ones.\"",
                           "text txt_int_tutorial_buttons_left: \"Yes\"", "text txt_int_tutorial_buttons_center: \"Some\"",
                           "text txt_int_tutorial_buttons_right: \"No\""})
    EXPECT_NE(look.find(line), std::string::npos) << line << "\n" << look;
}

// Skipping the intro does what its end does, with its music stopped and its voice faded out.
TEST(Highway, IntroSkipEndsAsTheVideoDoes) {
  Game g;
  g.start();
  // Even with the full 3 s of waiting that follows, the click comes at 6.6 s at the latest, well
  // inside the 10.8 s intro, so the end seen below is due to the skip.
  g.advance(3.6);
  ASSERT_TRUE(WaitForInput(g, "obj_int_dialog_video_skip"));
  ASSERT_TRUE(g.click("obj_int_dialog_video_skip"));
  g.advance(0.1);
  // The two sounds end differently: the music must be gone 0.1 s after the click, while the voice
  // gets 0.8 s for its fade.
  EXPECT_FALSE(g.E().sound().is_playing("assets/levels/level1/audio/mus/aud_vid_lvl1intro_mus"));
  g.advance(0.7);
  EXPECT_FALSE(g.E().sound().is_playing("assets/levels/level1/audio/voc/aud_vid_lvl1intro_voc"));
  EXPECT_EQ(g.prop("rm_onhighway", "r"), 1);
  EXPECT_EQ(g.h->get("/global_task_first"), 1);
  EXPECT_TRUE(g.E().sound().is_playing(game::RmOnhighway::kAmbience));
  EXPECT_TRUE(g.h->log_has("bbt_onhighway_open"));
  EXPECT_EQ(Tutorial(g), "tutor_enable");
}

TEST(Highway, ScareBindsTheHoodAndTheJournalAndShowsTutorOneInTutorialModes) {
  // The three cases separate the two ways of having no tutorials: declined in a mode that asks,
  // and a mode that does not ask at all.
  struct Case {
    const char* name;
    int gamemode;
    const char* answer;
    bool tutor_1_shown;
  };
  for (const Case& c : std::vector<Case>{{"casual, tutorials wanted", 0, kYes, true},
                                          {"casual, tutorials declined", 0, kNo, false},
                                          {"advanced", 1, kNo, false}}) {
    SCOPED_TRACE(c.name);
    Game g(c.gamemode);
    g.start();
    g.advance(10.8);
    if (TutorialShown(g)) {
      ASSERT_TRUE(WaitForInput(g, c.answer));
      ASSERT_TRUE(g.click(c.answer));
      g.advance(0.5);
      // A yes is followed by tutor_2, which has to be closed before the room can be played; after
      // a no there is no such box.
      if (Tutorial(g) == "tutor_2") AnswerOk(g);
    }
    // The result of this click is left unchecked on purpose, as it may or may not be accepted
    // before the scare. What counts is that no note is open afterwards.
    g.h->click("spr_onhighway_journal");
    g.advance(0.4);
    EXPECT_EQ(g.services().texts().GetCurrentNote(), "") << "the journal waits for the scare";
    ASSERT_TRUE(g.click("obj_onhighway_clk_onhighwayfirst"));
    EXPECT_TRUE(g.locked());
    g.advance(1.5 + 3.6);
    EXPECT_FALSE(g.locked());
    EXPECT_TRUE(g.done("clk_onhighwayfirst"));
    EXPECT_FALSE(g.exists("anm_onhighway_scare"));
    EXPECT_FALSE(g.exists("obj_onhighway_clk_onhighwayfirst"));
    // Name and visibility are tested together, because a name left over from an earlier box would
    // not mean that tutor_1 is on screen.
    EXPECT_EQ(TutorialShown(g) && Tutorial(g) == "tutor_1", c.tutor_1_shown);
    // Where the box does show, the event is still open at this moment; it is not marked until the
    // player answers.
    EXPECT_EQ(g.done("tutor_1"), !c.tutor_1_shown) << "marked at once where no box shows";
    if (c.tutor_1_shown) AnswerOk(g);
    OpenHood(g);
    EXPECT_EQ(g.common().GetCurrentSubRoom().value_or(""), "zz_hood");
  }
}

// --- the notebook -------------------------------------------------------------------------------

TEST(Highway, NotebookFirstClosingSendsTheMapToTheMapButton) {
  struct Case {
    const char* name;
    int pages_read;
    double map_flies_after;  // page 4 fades in first when it is not on
  };
  // Closed on page 1, the notebook fades page 4 in for 0.3 s before the map leaves. Closed on page
  // 4, there is nothing to fade in and the map leaves at once.
  for (const Case& c : std::vector<Case>{{"closed on page 1", 1, 0.3}, {"closed on page 4", 4, 0}}) {
    SCOPED_TRACE(c.name);
    Game g;
    Intro(g);
    Scare(g);
    ASSERT_TRUE(g.click("spr_onhighway_journal"));
    g.advance(0.4);
    EXPECT_EQ(g.services().texts().GetCurrentNote(), "obj_onhighway_note");
    EXPECT_EQ(g.E().modules().get<game::CommonImpl>("common_impl")->hint_effects().hint_dont_close_note, true);
    // While the notebook is open, the hint for reading it points at an object inside it instead of
    // the journal in the room.
    EXPECT_EQ(g.common().ctx().game->hint["clk_readnotebook"].use_place, "obj_onhighway_note_hint");
    for (int n = 1; n < c.pages_read; ++n) {
      ASSERT_TRUE(g.click("obj_onhighway_note_" + std::to_string(n)));
      EXPECT_TRUE(g.locked());
      g.advance(0.4);
      // Pages count from 1, so the click on note 1 leads to page 2. The input check after it makes
      // sure the new page can be clicked for the next turn.
      EXPECT_EQ(g.room_module().page(), n + 1);
      EXPECT_EQ(g.prop("obj_onhighway_note_" + std::to_string(n + 1), "input"), true);
    }
    EXPECT_EQ(g.prop(kMapButton, "visible"), false);
    ASSERT_TRUE(g.click("obj_onhighway_note_hint"));
    EXPECT_TRUE(g.done("clk_readnotebook"));
    EXPECT_EQ(g.prop("spr_onhighway_newbelt", "input"), true);
    EXPECT_FALSE(g.exists("gfx_onhighway_map"));
    // Binds only in the page 1 case. For page 4 map_flies_after is 0, the condition is false and
    // the check passes whether or not the map has already left.
    EXPECT_FALSE(g.E().transporter().flying_object("spr_onhighway_map") && c.map_flies_after > 0)
        << "the map waits for page 4's fade";
    // Looks 0.05 s after the expected start of the flight: at 0.35 s for page 1 and at 0.05 s for
    // page 4. From here on both cases expect the same.
    g.advance(c.map_flies_after + 0.05);
    EXPECT_EQ(g.prop("obj_onhighway_note_4", "alpha"), 1);
    EXPECT_TRUE(g.E().transporter().flying_object("spr_onhighway_map"));
    g.advance(2);
    EXPECT_FALSE(g.exists("spr_onhighway_map"));
    EXPECT_EQ(g.prop(kMapButton, "visible"), true);
    EXPECT_EQ(g.prop(kMapButton, "input"), true);
    EXPECT_EQ(g.services().texts().GetCurrentNote(), "");
    EXPECT_FALSE(g.locked());
    // The flag set on opening must be cleared with the first closing, or it would outlive the
    // reading it belongs to.
    EXPECT_FALSE(g.E().modules().get<game::CommonImpl>("common_impl")->hint_effects().hint_dont_close_note);
  }
}

TEST(Highway, TutorTenHoldsTheLockUntilTheMapHasLanded) {
  Game g;
  Intro(g, kYes);
  AnswerOk(g);  // tutor_2
  Scare(g);
  AnswerOk(g);  // tutor_1
  ASSERT_TRUE(g.click("spr_onhighway_journal"));
  g.advance(0.4);
  ASSERT_TRUE(g.click("obj_onhighway_note_hint"));
  // At 0.6 s both fades are over but the map is still in the air, which is the moment where a lock
  // tied to the notebook alone would already be released.
  g.advance(0.3 + 0.3);  // page 4's fade, then the notebook's: the lock stays while the map flies
  EXPECT_TRUE(g.E().transporter().flying_object("spr_onhighway_map"));
  EXPECT_TRUE(g.locked());
  // 2.1 s after the click the map has landed, and the lock and tutor_10 are checked together: the
  // box needs a free room to be answered.
  g.advance(1.5);
  EXPECT_FALSE(g.locked());
  EXPECT_EQ(Tutorial(g), "tutor_10");
  EXPECT_TRUE(TutorialShown(g));
  AnswerOk(g);
  EXPECT_EQ(Tutorial(g), "tutor_3") << "the belt still lies in the room";
}

TEST(Highway, NotebookLaterReadingMovesNothingAndReleasesTheLockAfterItsFade) {
  Game g;
  Intro(g, kYes);
  AnswerOk(g);
  Scare(g);
  AnswerOk(g);
  ReadNotebook(g);
  AnswerOk(g);  // tutor_10
  AnswerOk(g);  // tutor_3
  // Taken after the first reading and its two boxes, so that a comparison at the end shows whether
  // the second reading added or changed an event.
  const engine::Json before = g.h->vy_global()["progress"]["std"];
  ASSERT_TRUE(g.click("spr_onhighway_journal"));
  g.advance(0.4);
  ASSERT_TRUE(g.click("obj_onhighway_note_close"));
  EXPECT_TRUE(g.locked());
  // The lock is seen at 0.2 s and gone at 0.35 s, which brackets the notebook's 0.3 s fade from
  // both sides.
  g.advance(0.2);
  EXPECT_TRUE(g.locked());
  g.advance(0.15);
  EXPECT_FALSE(g.locked());
  EXPECT_EQ(g.h->vy_global()["progress"]["std"], before);
  EXPECT_EQ(Tutorial(g), "tutor_3") << "shown again while the belt lies there";
}

// --- the belt -----------------------------------------------------------------------------------

TEST(Highway, BeltIsTakenTornBeltRemovedAndTheNewOneFitted) {
  Game g;
  Intro(g);
  Scare(g);
  ReadNotebook(g);
  TakeBelt(g);
  EXPECT_TRUE(HasItem(g, "inv_newbelt"));
  EXPECT_FALSE(g.exists("gfx_onhighway_newbelt"));
  OpenHood(g);
  EXPECT_TRUE(g.done("opn_hood2")) << "at once without tutorials";
  RemoveTornBelt(g);
  EXPECT_TRUE(g.done("clk_removetornbelt"));
  EXPECT_FALSE(g.exists("anm_hood_scare"));
  EXPECT_EQ(g.prop("obj_hood_use_newbelt", "alpha"), 1);
  EXPECT_FALSE(g.locked());
  // Done by hand instead of through FitBelt, because the checks below need to stop between the
  // fitting and the help video.
  ASSERT_TRUE(g.drag("inv_newbelt", "obj_hood_use_newbelt"));
  // Checked without advancing the clock: the belt leaves the inventory on the drop itself, while
  // use_newbelt is checked after the 2.2 s.
  EXPECT_FALSE(HasItem(g, "inv_newbelt"));
  EXPECT_EQ(g.h->get("/rooms_minibacks/rm_onhighway"), 2);
  g.advance(2.2);
  EXPECT_TRUE(g.done("use_newbelt"));
  EXPECT_FALSE(g.common().IsInSubRoom());
  EXPECT_TRUE(g.services().videos().VideoInProgress());
  EXPECT_EQ(g.prop("obj_onhighway_farmer", "alpha"), 0) << "the farmer arrives with the video's end";
  g.advance(6.8);
  EXPECT_EQ(g.prop("obj_onhighway_farmer", "alpha"), 1);
  EXPECT_EQ(g.prop("obj_onhighway_clk_startdialogue", "input"), true);
  EXPECT_TRUE(g.E().sound().is_playing(game::RmOnhighway::kChickens));
}

// The places of the belt's drop, tried in order, and what each drop does.
TEST(Highway, BeltDropChain) {
  struct Case {
    const char* name;
    int gamemode;
    // nullptr makes an empty std::function, which the loop tests before calling; such a case
    // starts straight from the room.
    std::function<void(Game&)> before;  // from the belt in hand, room on screen
    const char* target;
    std::function<void(Game&)> check;
  };
  const std::vector<Case> cases = {
      {"on the hood gate: the zoom opens", 1, nullptr, "gzz_onhighway_hood",
       [](Game& g) {
         // The gate treats the dropped belt like a click. The belt stays in hand and no wrong use
         // is logged, so the player can go on to drop it inside the zoom.
         g.advance(0.7);
         EXPECT_EQ(g.common().GetCurrentSubRoom().value_or(""), "zz_hood");
         EXPECT_TRUE(HasItem(g, "inv_newbelt"));
         EXPECT_FALSE(g.h->log_has("bbt_wrongapply"));
       }},
      {"on the place with the torn belt there: removed, then fitted in one locked run", 1, OpenHood,
       "obj_hood_use_newbelt",
       [](Game& g) {
         EXPECT_TRUE(g.locked());
         // The two halves of the run are seen apart: at 0.35 s the removal is done but not the
         // fitting, and at 1.95 s both are. The lock in between keeps the player from acting on a
         // half-changed engine.
         g.advance(0.35);
         EXPECT_TRUE(g.done("clk_removetornbelt"));
         EXPECT_FALSE(g.done("use_newbelt"));
         EXPECT_TRUE(g.locked());
         g.advance(1.6);
         EXPECT_TRUE(g.done("use_newbelt"));
       }},
      {"elsewhere in the zoom: wrong use, the belt stays", 1, OpenHood, "anm_hood_battery",
       [](Game& g) {
         EXPECT_TRUE(HasItem(g, "inv_newbelt"));
         EXPECT_FALSE(g.done("use_newbelt"));
         EXPECT_TRUE(g.E().sound().is_playing(game::Texts::kWrongApplySound));
       }},
      {"tutorial modes, within 0.31 s of the zoom-in: wrong use, tutor_4 stays", 0,
       [](Game& g) {
         // OpenHood is not used here because its 0.7 s would leave less of the short wait. At 0.55
         // s tutor_4 is up while opn_hood2 is still missing, and the two ASSERTs confirm that the
         // case really starts in that gap.
         ASSERT_TRUE(g.click("gzz_onhighway_hood"));
         g.advance(0.55);
         ASSERT_EQ(Tutorial(g), "tutor_4");
         ASSERT_FALSE(g.done("opn_hood2"));
       },
       "obj_hood_use_newbelt",
       [](Game& g) {
         EXPECT_FALSE(g.done("opn_hood2"));
         EXPECT_FALSE(g.done("clk_removetornbelt"));
         EXPECT_TRUE(HasItem(g, "inv_newbelt"));
         EXPECT_TRUE(TutorialShown(g));
         EXPECT_FALSE(g.done("tutor_4"));
       }},
      {"tutorial modes, after the permission, anywhere: tutor_4 answered", 0,
       [](Game& g) {
         OpenHood(g);
         // Together with OpenHood this makes 1.1 s after the click, past the wait, so opn_hood2 is
         // done before the drop.
         g.advance(0.4);
         ASSERT_TRUE(g.done("opn_hood2"));
       },
       "anm_hood_battery",
       [](Game& g) {
         // The event is marked on the drop itself, while the box needs another 0.3 s to disappear.
         // The battery is not a place for the belt, yet here the drop counts as an answer.
         EXPECT_TRUE(g.done("tutor_4"));
         g.advance(0.3);
         EXPECT_FALSE(TutorialShown(g));
         EXPECT_TRUE(HasItem(g, "inv_newbelt"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(c.gamemode);
    // In advanced mode Intro returns before it uses the answer, so the kNo passed there has no
    // effect.
    Intro(g, c.gamemode == 0 ? kYes : kNo);
    if (Tutorial(g) == "tutor_2") AnswerOk(g);
    Scare(g);
    if (TutorialShown(g)) AnswerOk(g);
    // With tutorials on, the first reading brings tutor_10 and then tutor_3. The loop after it
    // closes boxes until none is left, so the belt is not taken from under an open one; without
    // tutorials it does not run.
    ReadNotebook(g);
    while (TutorialShown(g)) AnswerOk(g);
    TakeBelt(g);
    if (c.before) c.before(g);
    ASSERT_TRUE(g.drag("inv_newbelt", c.target));
    c.check(g);
  }
}

// --- the dialogs --------------------------------------------------------------------------------

struct DialogRun {
  std::string dialog;
  double phrases;  // seconds of phrases without clicks
  int count;
};

TEST(Highway, DialogsRunTheirPhrasesByTimeOrContinue) {
  Game g;
  ToWire(g);  // the first dialog runs by its timers inside
  EXPECT_TRUE(g.done("clk_startdialogue"));
  EXPECT_FALSE(g.exists("obj_onhighway_dialog_farmer1"));
  EXPECT_EQ(g.prop("obj_onhighway_clk_chargerwire", "input"), true);
  EXPECT_EQ(g.services().dialog_buttons().current_dialog, "");

  // The first dialog once more in a fresh game, with Continue at every phrase.
  Game c;
  Intro(c);
  Scare(c);
  ReadNotebook(c);
  TakeBelt(c);
  OpenHood(c);
  RemoveTornBelt(c);
  FitBelt(c);
  // Between the fitting and the dialog the hood gate starts the dialog on its release.
  c.E().input().press(c.E().scene().field_position("gzz_onhighway_hood"));
  c.advance(0.1);
  EXPECT_FALSE(c.done("clk_startdialogue")) << "a press alone does nothing";
  // The gate acts on release. No time passes between this and the next check, so the dialog's
  // event has to be marked in the release itself.
  c.E().input().release(c.E().scene().field_position("gzz_onhighway_hood"));
  EXPECT_TRUE(c.done("clk_startdialogue"));
  EXPECT_FALSE(c.common().IsInSubRoom());
  EXPECT_TRUE(c.E().sound().is_playing("assets/levels/common/audio/aud_bells_mus"));
  c.advance(0.55);
  EXPECT_EQ(c.services().dialog_buttons().current_dialog, "obj_onhighway_dialog_farmer1");
  EXPECT_EQ(c.room_module().lipsync(), "vid_onhighway_dialog_farmer1_lipsync1");
  EXPECT_FALSE(c.locked());
  // Half a second is well short of the first phrase's 1.8 s, so it is the click on Continue that
  // ends the phrase and not its timer.
  c.advance(0.5);
  ASSERT_TRUE(c.click(game::DialogButtons::kDialogContinueArea));
  // The second phrase has no lip-sync video. The name is empty, the video of the first phrase is
  // deleted and the still head is visible again.
  EXPECT_EQ(c.room_module().lipsync(), "");
  EXPECT_FALSE(c.exists("vid_onhighway_dialog_farmer1_lipsync1"));
  EXPECT_EQ(c.prop("anm_onhighway_dialog_farmer1_head", "alpha"), 1);
  ASSERT_TRUE(c.click(game::DialogButtons::kDialogContinueArea));
  EXPECT_EQ(c.room_module().lipsync(), "vid_onhighway_dialog_farmer1_lipsync2");
  // The video hangs under the head object of the layout. The still head is hidden meanwhile, so
  // that only one of the two is seen.
  EXPECT_EQ(c.E().scene().get(c.E().scene().find("vid_onhighway_dialog_farmer1_lipsync2"))->parent,
            c.E().scene().find("obj_onhighway_dialog_farmer1_head"));
  EXPECT_EQ(c.prop("anm_onhighway_dialog_farmer1_head", "alpha"), 0);
  ASSERT_TRUE(c.click(game::DialogButtons::kDialogContinueArea));
  EXPECT_FALSE(c.exists("vid_onhighway_dialog_farmer1_lipsync2"));
  EXPECT_EQ(c.prop("anm_onhighway_dialog_farmer1_head", "alpha"), 1);
  c.advance(0.6 + 2.2);
  EXPECT_FALSE(c.exists("obj_onhighway_dialog_farmer1"));
  EXPECT_EQ(c.services().dialog_buttons().current_dialog, "");
  OpenHood(c);
  EXPECT_EQ(c.common().GetCurrentSubRoom().value_or(""), "zz_hood") << "after the dialog the gate opens the zoom again";
  // The flat battery's flavour text, under a lock until its animation has played.
  ASSERT_TRUE(c.click("obj_hood_battery_touch"));
  // The lock keeps the battery from being clicked again while its animation plays; 2.1 s later it
  // must be free.
  EXPECT_TRUE(c.locked());
  EXPECT_TRUE(c.h->log_has("bbt_hood_battery_dead"));
  c.advance(2.1);
  EXPECT_FALSE(c.locked());
}

// The phrases' times without clicks: the end comes after the sum of the phrase times.
TEST(Highway, DialogPhraseTimes) {
  struct Case {
    const char* dialog;
    double phrases;
    std::function<void(Game&)> to_start;
    const char* layout;
  };
  // The phrase times add up to 6 s for the first dialog and 18 s for the second. The same totals
  // appear as plain numbers in the other tests, so they have to change together.
  const std::vector<Case> cases = {
      {"farmer1", 1.8 + 2.2 + 2,
       [](Game& g) {
         Intro(g);
         Scare(g);
         ReadNotebook(g);
         TakeBelt(g);
         OpenHood(g);
         RemoveTornBelt(g);
         FitBelt(g);
         ASSERT_TRUE(g.click("obj_onhighway_clk_startdialogue"));
       },
       "obj_onhighway_dialog_farmer1"},
      {"farmer2", 1.8 + 5.8 + 2.2 + 8.2,
       [](Game& g) {
         ToWire(g);
         LayWire(g);
         OpenHood(g);
         ASSERT_TRUE(g.click("obj_hood_clk_onplug1"));
         g.advance(1.1);
         ASSERT_TRUE(g.click("obj_hood_clk_onplug2"));
         // Stops before the 0.7 s of the zoom-out, so the loop below can catch the moment when the
         // second dialog becomes current.
         g.advance(1 + 2);  // the zoom-out begins
       },
       "obj_onhighway_dialog_farmer2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    Game g;
    c.to_start(g);
    // The layout fades in (the zoom-out first for the second dialog), then the phrases run.
    double t = 0;
    // Steps one frame at a time so that the start of the phrases is known to within 1/60 s, about
    // 0.017 s. That error has to stay below the 0.05 s margin used next. The limit of 3 s ends the
    // loop if no dialog comes.
    while (g.services().dialog_buttons().current_dialog.empty() && t < 3) {
      g.advance(1.0 / 60);
      t += 1.0 / 60;
    }
    ASSERT_EQ(g.services().dialog_buttons().current_dialog, c.layout);
    // For the first dialog this looks at 5.95 s and, after the next step, at 6.05 s. The buttons
    // must still take input at the first moment and no longer at the second.
    g.advance(c.phrases - 0.05);
    EXPECT_EQ(g.prop("obj_character_dialog_buttons", "input"), true) << "still in the last phrase";
    g.advance(0.1);
    EXPECT_EQ(g.prop("obj_character_dialog_buttons", "input"), false) << "the end has begun";
    g.advance(0.6);
    // Both outcomes count as finished: a layout already deleted, or one still there but fully
    // faded out.
    EXPECT_TRUE(!g.exists(c.layout) || g.prop(c.layout, "alpha") == 0);
  }
}

// Skip in each phrase: the lip-sync video of that phrase goes, the voice fades over 1 s.
TEST(Highway, SkipInEveryPhrase) {
  struct Case {
    int dialog;
    int phrase;
    const char* video;  // the phrase's lip-sync video, deleted by the skip
  };
  // nullptr marks a phrase without a lip-sync video. Skipping there must leave both videos of the
  // dialog as they were.
  const std::vector<Case> cases = {{1, 1, "vid_onhighway_dialog_farmer1_lipsync1"},
                                   {1, 2, nullptr},
                                   {1, 3, "vid_onhighway_dialog_farmer1_lipsync2"},
                                   {2, 1, nullptr},
                                   {2, 2, "vid_onhighway_dialog_farmer2_lipsync1"},
                                   {2, 4, "vid_onhighway_dialog_farmer2_lipsync2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " phrase " + std::to_string(c.phrase));
    Game g;
    if (c.dialog == 1) {
      Intro(g);
      Scare(g);
      ReadNotebook(g);
      TakeBelt(g);
      OpenHood(g);
      RemoveTornBelt(g);
      FitBelt(g);
      ASSERT_TRUE(g.click("obj_onhighway_clk_startdialogue"));
    } else {
      ToWire(g);
      LayWire(g);
      Plugs(g);
    }
    // In the first dialog 0.5 s of this is the fade-in, which leaves the test about 0.6 s into a
    // phrase of 1.8 s, so the timers have not moved it on.
    g.advance(1.1);
    // Phrase 3, for example, is reached with two clicks on Continue, and phrase 1 with none.
    for (int p = 1; p < c.phrase; ++p) {
      ASSERT_TRUE(g.click(game::DialogButtons::kDialogContinueArea));
      g.advance(0.1);
    }
    // The path is kept before the skip, as it is needed afterwards to follow the fading sound.
    const std::string voice = g.services().sound().audio.voc;
    const std::vector<std::string> other_videos = {
        "vid_onhighway_dialog_farmer" + std::to_string(c.dialog) + "_lipsync1",
        "vid_onhighway_dialog_farmer" + std::to_string(c.dialog) + "_lipsync2"};
    std::vector<bool> there;
    // Which videos exist depends on the phrase reached, so their state is recorded first and
    // compared after the skip instead of being written into the cases.
    for (const auto& v : other_videos) there.push_back(g.exists(v));
    ASSERT_TRUE(g.click("spr_character_dialog_skip"));
    EXPECT_TRUE(g.locked());
    EXPECT_EQ(g.room_module().lipsync(), "");
    for (std::size_t i = 0; i < other_videos.size(); ++i) {
      // The test of c.video comes first, since comparing a std::string with a null pointer is not
      // allowed. In the case of dialog 1, phrase 1, this is true for lipsync1 and false for
      // lipsync2, which must stay as it was.
      const bool skipped_one = c.video && other_videos[i] == c.video;
      EXPECT_EQ(g.exists(other_videos[i]), there[i] && !skipped_one) << other_videos[i];
    }
    EXPECT_EQ(g.prop("anm_onhighway_dialog_farmer" + std::to_string(c.dialog) + "_head", "alpha"), 1);
    g.advance(0.5);
    // Halfway through a 1 s fade from full volume the value is about 0.5. The tolerance allows for
    // the length of a frame. At 1.1 s the sound must be gone.
    EXPECT_NEAR(Volume(g, voice), 0.5, 0.05) << "the voice fades over 1 s";
    g.advance(0.6);
    EXPECT_FALSE(g.E().sound().is_playing(voice));
    if (c.dialog == 1) {
      g.advance(2.2);
      EXPECT_FALSE(g.locked());
      EXPECT_TRUE(g.h->log_has("bbt_onhighway_after_dialog_1"));
      EXPECT_EQ(g.prop("obj_onhighway_clk_chargerwire", "input"), true);
    } else {
      // The second dialog does not return to the room but leads straight into the video, and the
      // lock taken by the skip must not last into it.
      EXPECT_TRUE(g.services().videos().VideoInProgress()) << "the drive-apart video";
      EXPECT_FALSE(g.locked());
    }
    EXPECT_EQ(g.services().dialog_buttons().current_dialog, "");
  }
}

TEST(Highway, WirePlugsAndTheSwitchToTheTownGates) {
  Game g;
  ToWire(g);
  ASSERT_TRUE(g.click("obj_onhighway_clk_chargerwire"));
  g.advance(0.5 + 1.6);
  EXPECT_TRUE(g.done("clk_chargerwire"));
  // Laying the wire shows its pictures one after another. At the end the five steps are hidden
  // again and only the finished wire remains.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(g.prop("spr_onhighway_farmer_wire_" + std::to_string(n), "alpha"), 0) << n;
  EXPECT_EQ(g.prop("spr_onhighway_farmer_wires_2_1", "alpha"), 1);
  EXPECT_FALSE(g.locked());
  OpenHood(g);
  ASSERT_TRUE(g.click("obj_hood_clk_onplug1"));
  g.advance(1.1);
  EXPECT_TRUE(g.done("clk_onplug1"));
  EXPECT_EQ(g.prop("obj_hood_clk_onplug2", "input"), true);
  ASSERT_TRUE(g.click("obj_hood_clk_onplug2"));
  // 0.1 s into the zoom-out. The lock has to hold across the gap between the last plug and the
  // dialog, or the player could click in the room in between.
  g.advance(1 + 2 + 0.1);
  EXPECT_TRUE(g.done("clk_onplug2"));
  EXPECT_TRUE(g.locked()) << "until the second dialog starts";
  // Taken before the second dialog starts, so a soundtrack started by the dialog would carry a
  // later time and fail the comparison below.
  const double dialog2 = g.E().clock().now();
  g.advance(0.6 + 0.6);
  EXPECT_TRUE(g.done("opn_onhighwaydlg"));
  EXPECT_FALSE(g.locked());
  for (const auto& s : g.E().sound().playing(engine::Channel::Soundtrack))
    EXPECT_LT(s.started, dialog2) << s.path << ": no music starts with the second dialog";
  // 18 s of phrases and 0.7 s for the end of the dialog; the video after it is then given 8.6 s,
  // and the change of room 1.2 s.
  g.advance(18 + 0.7);
  EXPECT_TRUE(g.services().videos().VideoInProgress());
  EXPECT_FALSE(g.exists("obj_onhighway_dialog_farmer2"));
  g.advance(8.6 + 1.2);
  EXPECT_EQ(g.room(), "rm_neartowngates");
  EXPECT_EQ(g.h->get("/progress/std/common/currentroom"), "rm_neartowngates");
  // Searches the log of the whole run, which has passed through each stage of the highway by now,
  // so a warning from an earlier stage fails here too.
  for (const auto& line : g.E().log().lines()) EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
}

// A later entry shows the tutorial the room's stage asks for, in the tutorial modes only.
TEST(Highway, LaterEntryTutorials) {
  struct Case {
    const char* name;
    int gamemode;
    std::vector<std::string> done;
    const char* shown;  // "" for none
  };
  const std::vector<Case> cases = {
      {"notebook unread", 0, {"beg_level1", "tutor_enable", "clk_onhighwayfirst"}, "tutor_1"},
      {"notebook read, belt in the room", 0, {"beg_level1", "tutor_enable", "clk_onhighwayfirst", "tutor_1", "clk_readnotebook"},
       "tutor_3"},
      {"belt taken", 0,
       {"beg_level1", "tutor_enable", "clk_onhighwayfirst", "tutor_1", "clk_readnotebook", "get_newbelt"}, ""},
      {"advanced mode", 1, {"beg_level1", "clk_onhighwayfirst"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(c.gamemode);
    g.start();
    // Writes the events straight into the progress instead of playing them, in the form of a
    // finished event. Saving before the second start matters, because that start takes its state
    // from the profile.
    for (const auto& e : c.done) g.h->vy_global()["progress"]["std"][e] = {{"done", 1}, {"start", 0}};
    ASSERT_TRUE(g.E().profiles().save());
    g.start(nullptr);
    g.advance(1);
    // A hidden box counts as none, even if a tutorial's name is still set as the current one.
    EXPECT_EQ(TutorialShown(g) ? Tutorial(g) : std::string(), c.shown);
  }
}

// At every stage the hint names the next event, and the object it lands on takes a click at
// its centre: the gate while its zoom is closed, else the record's own place.
TEST(Highway, HintTargetsTakeClicksAtTheirCentres) {
  // Advanced mode is used so that no tutorial box lies over the objects whose centres are tested.
  Game g(1);
  auto check = [&g](const std::string& expected) {
    SCOPED_TRACE(expected);
    auto& hints = g.services().hint_search();
    // The search is asked about the zoom while one is open and about the room otherwise, as the
    // hint depends on where the player is.
    const std::string zoom = g.common().GetCurrentSubRoom().value_or("");
    const auto event = hints.FindCurrentHintPlace(zoom.empty() ? "rm_onhighway" : zoom);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(*event, expected);
    const game::HintRecord& r = g.common().ctx().game->hint.at(*event);
    std::string target = r.type == "get" ? r.get_obj : r.use_place;
    // While the torn belt is next, for example, the target is the gate as long as the zoom is
    // closed and the record's own place once zz_hood is open. That is why some events are checked
    // twice below, before and after OpenHood.
    if (!r.zz.empty() && zoom != r.zz) target = r.zz_gate;
    auto& scene = g.E().scene();
    ASSERT_TRUE(scene.exists(target)) << target;
    const engine::Rect b = scene.field_bounds(scene.find(target));
    const engine::ObjectId top = scene.hit({b.x + b.w / 2, b.y + b.h / 2});
    // A place for an item only has to accept the drop, so it may lie under something else. Other
    // targets must be the topmost object at their centre, or the click would go elsewhere.
    if (r.type == "use") {
      EXPECT_TRUE(scene.takes_input(scene.find(target))) << target << " takes the drop";
    } else {
      EXPECT_EQ(top, scene.find(target)) << target << " is covered by " << (top ? scene.get(top)->name : "nothing");
    }
  };
  Intro(g);
  Scare(g);
  check("clk_readnotebook");
  ASSERT_TRUE(g.click("spr_onhighway_journal"));
  g.advance(0.4);
  // Same event as before, now with a target inside the notebook, since the journal in the room is
  // no longer what has to be clicked.
  check("clk_readnotebook");  // inside the open notebook
  ASSERT_TRUE(g.click("obj_onhighway_note_hint"));
  g.advance(2);
  check("get_newbelt");
  TakeBelt(g);
  check("clk_removetornbelt");
  OpenHood(g);
  check("clk_removetornbelt");
  RemoveTornBelt(g);
  check("use_newbelt");
  FitBelt(g);
  check("clk_startdialogue");
  FirstDialog(g);
  check("clk_chargerwire");
  LayWire(g);
  check("clk_onplug1");
  OpenHood(g);
  check("clk_onplug1");
  ASSERT_TRUE(g.click("obj_hood_clk_onplug1"));
  g.advance(1.1);
  check("clk_onplug2");
}

// --- chapter loads from saves taken along the way ------------------------------------------------

TEST(Highway, ChapterLoadFromASaveAfterEachEventRebuildsTheRoom) {
  struct Snapshot {
    std::string after;
    engine::Json vy;
  };
  std::vector<Snapshot> saves;
  {
    // The played game lives in this block and is gone before the loads below create theirs; only
    // the snapshots outlast it.
    Game g(1);
    auto save = [&](const std::string& after) {
      // Makes sure that the event is really in the state being kept. Otherwise a stage that came
      // late would give a snapshot with the wrong name.
      ASSERT_TRUE(g.done(after)) << after;
      saves.push_back({after, g.h->vy_global()});
    };
    g.start();
    save("beg_level1");
    g.advance(10.8);
    Scare(g);
    save("clk_onhighwayfirst");
    ReadNotebook(g);
    save("clk_readnotebook");
    TakeBelt(g);
    save("get_newbelt");
    OpenHood(g);
    RemoveTornBelt(g);
    save("clk_removetornbelt");
    // Played without FitBelt so that the save falls after the fitting but while the help video is
    // still running.
    ASSERT_TRUE(g.drag("inv_newbelt", "obj_hood_use_newbelt"));
    g.advance(2.2);
    save("use_newbelt");  // the help video plays
    g.advance(6.8);
    ASSERT_TRUE(g.click("obj_onhighway_clk_startdialogue"));
    g.advance(1);
    save("clk_startdialogue");  // the dialog runs
    g.advance(6 + 0.6 + 2.2);
    LayWire(g);
    save("clk_chargerwire");
    OpenHood(g);
    ASSERT_TRUE(g.click("obj_hood_clk_onplug1"));
    g.advance(1.1);
    save("clk_onplug1");
    ASSERT_TRUE(g.click("obj_hood_clk_onplug2"));
    // 3.1 s is 1 + 2 for the wire and the battery plus 0.1 s of the zoom-out, so the plug is done
    // but the second dialog has not started.
    g.advance(3.1);
    save("clk_onplug2");  // the zoom closes
    g.advance(2);
    save("opn_onhighwaydlg");  // the second dialog runs
    g.advance(18 + 0.7 + 8.6 + 1.2);
    ASSERT_EQ(g.room(), "rm_neartowngates");
    // Added without the save helper, because this name is not an event and g.done could not
    // confirm it.
    saves.push_back({"at the town gates", g.h->vy_global()});
  }

  struct Expect {
    // Fields that are checked the same way for each snapshot; room holds what is special to one
    // stage. A miniback of nullptr means that no value has been stored yet, and it becomes 2 with
    // the fitting of the belt.
    bool belt;
    bool map_button;
    engine::Json miniback;
    std::function<void(Game&)> room;
  };
  // The keys are the names given to the snapshots. From use_newbelt on, the belt is out of the
  // inventory again while the map button stays.
  const std::map<std::string, Expect> expected = {
      {"beg_level1", {false, false, nullptr, [](Game& g) { EXPECT_TRUE(g.exists("obj_onhighway_clk_onhighwayfirst")); }}},
      {"clk_onhighwayfirst", {false, false, nullptr, [](Game& g) {
         EXPECT_FALSE(g.exists("anm_onhighway_scare"));
         EXPECT_TRUE(g.h->click("spr_onhighway_journal"));
       }}},
      {"clk_readnotebook", {false, true, nullptr, [](Game& g) {
         EXPECT_FALSE(g.exists("spr_onhighway_map"));
         EXPECT_EQ(g.prop("spr_onhighway_newbelt", "input"), true);
       }}},
      {"get_newbelt", {true, true, nullptr, [](Game& g) { EXPECT_FALSE(g.exists("spr_onhighway_newbelt")); }}},
      {"clk_removetornbelt", {true, true, nullptr, [](Game& g) {
         EXPECT_FALSE(g.exists("anm_hood_scare"));
         EXPECT_EQ(g.prop("obj_hood_use_newbelt", "input"), true);
       }}},
      {"use_newbelt", {false, true, 2, [](Game& g) {
         // A save made during the help video loads as if the video had ended: the farmer is there,
         // and the text that follows the video is not shown.
         EXPECT_EQ(g.prop("obj_onhighway_farmer", "alpha"), 1) << "the farmer waits, without the video";
         EXPECT_FALSE(g.services().videos().VideoInProgress());
         EXPECT_FALSE(g.h->log_has("bbt_onhighway_after_vid_help"));
       }}},
      {"clk_startdialogue", {false, true, 2, [](Game& g) {
         // The dialog's event is marked when it starts, so a save from the middle of it loads to
         // the state after it, with the wire ready to be clicked.
         EXPECT_FALSE(g.exists("obj_onhighway_dialog_farmer1"));
         EXPECT_EQ(g.prop("obj_onhighway_clk_chargerwire", "input"), true);
         EXPECT_FALSE(g.h->log_has("bbt_onhighway_after_dialog_1"));
       }}},
      {"clk_chargerwire", {false, true, 2, [](Game& g) {
         for (int n = 1; n <= 5; ++n)
           EXPECT_EQ(g.prop("spr_onhighway_farmer_wire_" + std::to_string(n), "alpha"), 0) << "wire picture " << n;
         EXPECT_EQ(g.prop("spr_onhighway_farmer_wires_2_1", "alpha"), 1);
       }}},
      {"clk_onplug1", {false, true, 2, [](Game& g) { EXPECT_FALSE(g.exists("obj_hood_clk_onplug1")); }}},
      {"clk_onplug2", {false, true, 2, [](Game& g) {
         // Here the zoom was closing and the dialog had not begun. The load makes up for it by
         // starting the dialog itself, so the player is not left without a next step.
         EXPECT_TRUE(g.done("opn_onhighwaydlg")) << "the second dialog started at Open";
         EXPECT_EQ(g.services().dialog_buttons().current_dialog, "obj_onhighway_dialog_farmer2");
       }}},
      {"opn_onhighwaydlg", {false, true, 2, [](Game& g) {
         // With the dialog already begun in the save, the load does not repeat it.
         EXPECT_TRUE(g.services().videos().VideoInProgress()) << "straight to the drive-apart video";
         EXPECT_FALSE(g.exists("obj_onhighway_dialog_farmer2"));
       }}},
      {"at the town gates", {false, true, 2, [](Game& g) { EXPECT_EQ(g.room(), "rm_neartowngates"); }}},
  };
  // Catches an expectation without a snapshot, which the loop would pass over. The opposite case,
  // a snapshot without an expectation, fails at expected.at.
  ASSERT_EQ(saves.size(), expected.size());
  for (const Snapshot& s : saves) {
    SCOPED_TRACE("saved after " + s.after);
    const Expect& e = expected.at(s.after);
    Game g(1);
    // The snapshot goes in before the first start and through the profile, so the room is built by
    // loading alone, without the earlier events being played in this game.
    g.h->vy_global() = s.vy;
    ASSERT_TRUE(g.E().profiles().save());
    g.start(nullptr);
    g.advance(1.5);
    EXPECT_EQ(HasItem(g, "inv_newbelt"), e.belt);
    EXPECT_EQ(g.prop(kMapButton, "visible") == true, e.map_button);
    EXPECT_EQ(g.h->get("/rooms_minibacks/rm_onhighway"), e.miniback);
    // The town gates' arrival makes task 2 current.
    EXPECT_EQ(g.h->get("/global_task_first"), s.after == "at the town gates" ? 2 : 1);
    e.room(g);
  }
}

}  // namespace
}  // namespace highway_test
