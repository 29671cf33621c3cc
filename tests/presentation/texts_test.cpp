// Black-bar texts with the wrong-use lock and the custom mode's texts switch, the close-up
// notes with their backing and click handler, and the tutorials with the game modes.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "game/core/common.hpp"
#include "game/core/messages.hpp"
#include "harness/presentation_fixture.hpp"

namespace texts_test {
namespace {

using engine::Channel;
using engine::Json;
using game::CommonImpl;

// Adds nothing to the shared world; the separate type gives the black-bar tests a suite name of
// their own, and they start without the room or records that the note and tutorial fixtures set
// up.
struct Texts : presentationtest::World {};

constexpr const char* kNote = "obj_desk_note";

// Puts one note in a room and gives it a mouse-up handler that only counts. The counter lets
// own_handler tell the note's own click from anything the text service binds in its place.
struct Notes : presentationtest::World {
  Notes() {
    // The note starts hidden and deaf to clicks (alpha 0, input false), so a visible, clickable
    // note in a test can only come from ShowNote. Its z of 5 is what the backing's z is checked
    // against.
    add_room("rm_desk", {}, Json::array({{{"name", kNote}, {"x", 512}, {"y", 384}, {"z", 5}, {"alpha", 0},
                                          {"input", false}, {"input_rect", {-100, -100, 200, 200}}}}));
    enter("rm_desk");
    scene().set_handler(kNote, engine::on::Up, {"", [this](const engine::InputEvent&) { ++note_clicks; }});
  }
  // Whether the note's own mouse-up handler is bound (fires it to make sure).
  bool own_handler() {
    // A missing handler or an empty function counts as not bound. Otherwise the handler is really
    // run: the note's own raises the counter by exactly one, while a foreign one has its full
    // effect on the scene, so a call here is not a pure query.
    const engine::Handler* up = scene().handler(scene().find(kNote), engine::on::Up);
    if (!up || !up->fn) return false;
    const int before = note_clicks;
    up->fn({});
    return note_clicks == before + 1;
  }
  int note_clicks = 0;
};

// Starts each test with known tutorial records in a mode that shows tutorials, and with a recorder
// in the map module's place, so that CloseLd calls end up in recorded["int_map_impl"].
struct Tutorials : presentationtest::World {
  Tutorials() {
    fresh_records();
    game_mode(0);  // casual shows the tutorials; the core starts in advanced
    recorder("int_map_impl", {"CloseLd"});
  }
  // Three tutorials still to be shown and one already done. Tests that run several cases call this
  // again, because a tutorial skipped by its mode leaves done at 1 and would never show in the
  // next case.
  void fresh_records() {
    records({{"tutor_enable", {{"done", 0}, {"start", 0}}},
             {"tutor_1", {{"done", 0}, {"start", 0}}},
             {"tutor_2", {{"done", 0}, {"start", 0}}},
             {"tutor_seen", {{"done", 1}, {"start", 1}}}});
  }
};

// --- black-bar texts ------------------------------------------------------------------------------

TEST_F(Texts, AWrongUseDropsNarrationsForThreeTenthsOfASecond) {
  // One time on each side of the 0.3 s lock: at 0.2 s the narration is dropped and the old text
  // stays, at 0.4 s it replaces it.
  const std::pair<double, bool> cases[] = {{0.2, false}, {0.4, true}};
  for (const auto& [after, shows] : cases) {
    impl().texts().WrongApply();
    EXPECT_EQ(bbt(), "bbt_wrongapply");
    EXPECT_TRUE(plays(Channel::Effects, game::Texts::kWrongApplySound));
    EXPECT_TRUE(impl().texts().wrongapply_bbt_lock());
    h->advance(after);
    impl().texts().ShowBbt("street_first");
    EXPECT_EQ(bbt(), shows ? "bbt_street_first" : "bbt_wrongapply") << after;
    // Outlasts any lock still running, so the next pass and the checks after the loop start
    // unlocked.
    h->advance(1);
  }
  EXPECT_FALSE(impl().texts().wrongapply_bbt_lock());
  EXPECT_EQ(scene().parent_of(game::Texts::kWrongApplyTimer), "") << "the lock's timer detaches at its end";

  // A second wrong use starts the 0.3 s again.
  impl().texts().WrongApply();
  // 0.2 s after the first wrong use and 0.2 s after the second make 0.4 s in all. A lock that kept
  // its first deadline would be over by then; the restarted one still has 0.1 s to go.
  h->advance(0.2);
  impl().texts().WrongApply();
  h->advance(0.2);
  impl().texts().ShowBbt("street_first");
  EXPECT_EQ(bbt(), "bbt_wrongapply");
}

TEST_F(Texts, WrongApplyWithoutSoundShowsOnlyTheText) {
  impl().texts().WrongApply(true);
  EXPECT_EQ(bbt(), "bbt_wrongapply");
  EXPECT_FALSE(plays(Channel::Effects, game::Texts::kWrongApplySound));
}

TEST_F(Texts, TheCustomTextsSwitchSilencesNarrationsButNotDialogLinesOrNotes) {
  struct Case {
    int mode;
    Json custom;
    bool narrations;
  };
  // In mode 3 the texts value decides; in mode 1 the same value of 0 is ignored and narrations
  // still show.
  const Case cases[] = {{3, {{"texts", 0}, {"tutorial", 1}}, false},
                        {3, {{"texts", 1}}, true},
                        {1, {{"texts", 0}}, true}};  // the switch counts only in the custom mode
  object("obj_test_note", {512, 384}, 100, 100);
  for (const Case& c : cases) {
    game_mode(c.mode, c.custom);
    // Empties the bar first, so that an empty bar after WrongApply means the text was held back.
    // The sound is expected in every case: the switch silences words, not effects.
    ui().video().BBTHide();
    impl().texts().WrongApply();
    EXPECT_TRUE(plays(Channel::Effects, game::Texts::kWrongApplySound));
    EXPECT_EQ(bbt(), c.narrations ? "bbt_wrongapply" : "") << c.custom.dump();
    // Longer than the 0.3 s lock, so ShowBbt below is judged by the texts switch alone.
    h->advance(0.5);
    ui().video().BBTHide();
    impl().texts().ShowBbt("look");
    EXPECT_EQ(bbt(), c.narrations ? "bbt_look" : "") << c.custom.dump();
    impl().texts().ShowDlgBbt("dlg_bob1_phrase_1");
    EXPECT_EQ(bbt(), "bbt_dlg_bob1_phrase_1");
    ui().video().BBTHide();
    impl().texts().ShowNote("obj_test_note");
    EXPECT_EQ(bbt(), "bbt_obj_test_note");
    // Closes the note at once, so the next case does not begin with one open.
    impl().texts().HideNote(0);
  }
}

TEST_F(Texts, DialogLinesIgnoreTheWrongUseLockAndCarryTheSpeaker) {
  // No time passes in this test, so the lock set here is still on for all three lines.
  impl().texts().WrongApply();
  struct Case {
    const char* id;
    std::optional<int> character;
    bool no_prefix;
    const char* text;
    Json params;
  };
  // The bar's text is the id with "bbt_" in front, unless no_prefix is set: then "raw_line" is
  // shown as it is. The parameters hold a character only when one was given; otherwise they are an
  // empty object, not a null.
  const Case cases[] = {{"dlg_bob1_phrase_1", std::nullopt, false, "bbt_dlg_bob1_phrase_1", Json::object()},
                        {"dlg_bob1_phrase_2", 2, false, "bbt_dlg_bob1_phrase_2", {{"character", 2}}},
                        {"raw_line", std::nullopt, true, "raw_line", Json::object()}};
  for (const Case& c : cases) {
    impl().texts().ShowDlgBbt(c.id, c.character, c.no_prefix);
    EXPECT_EQ(bbt(), c.text);
    EXPECT_EQ(bbt_params(), c.params) << c.id;
  }
  EXPECT_TRUE(h->log_has("bbt: raw_line"));
}

// --- notes ----------------------------------------------------------------------------------------

TEST_F(Notes, ANoteFadesInOverItsBackingInThePlaceOnScreen) {
  impl().texts().ShowNote(kNote);
  EXPECT_EQ(impl().texts().GetCurrentNote(), kNote);
  EXPECT_EQ(cmn().texts().GetCurrentNote(), kNote);
  EXPECT_EQ(bbt(), "bbt_obj_desk_note");
  EXPECT_TRUE(plays(Channel::Effects, game::Texts::kNoteShowSound));
  EXPECT_EQ(scene().parent_of(game::Texts::kNoteBack), "rm_desk");
  // One below the note's own z of 5, so the backing lies directly behind it.
  EXPECT_DOUBLE_EQ(prop(game::Texts::kNoteBack, "z"), 4);
  EXPECT_TRUE(flag(kNote, "input"));
  // The fade-in is over by 0.32 s. The backing stops at half opacity while the note becomes fully
  // opaque.
  h->advance(0.32);
  EXPECT_DOUBLE_EQ(prop(game::Texts::kNoteBack, "alpha"), 0.5);
  EXPECT_DOUBLE_EQ(prop(kNote, "alpha"), 1);

  // Without its text and with a sound of its own.
  impl().texts().HideNote(0);
  // Removes the text left by the first showing; without this the empty bar expected below would
  // prove nothing.
  ui().video().BBTHide();
  const std::string sound = "assets/levels/level1/audio/sfx/aud_test_page";
  impl().texts().ShowNote(kNote, false, sound, false, true);
  EXPECT_EQ(bbt(), "");
  EXPECT_TRUE(plays(Channel::Effects, sound));
}

TEST_F(Notes, AFadingHideKeepsTheNoteNamedUntilItsEndThenGivesItsClickBack) {
  impl().texts().ShowNote(kNote);
  h->advance(0.4);
  impl().texts().HideNote();
  EXPECT_TRUE(plays(Channel::Effects, game::Texts::kNoteHideSound));
  EXPECT_FALSE(own_handler()) << "no closing click while it fades";
  // The fade-out ends somewhere between 0.2 and 0.35 s. Until then the note still counts as the
  // current one; at the end its name, input and backing go together and its own click returns.
  h->advance(0.2);
  EXPECT_EQ(impl().texts().GetCurrentNote(), kNote);
  h->advance(0.15);
  EXPECT_EQ(impl().texts().GetCurrentNote(), "");
  EXPECT_FALSE(flag(kNote, "input"));
  EXPECT_EQ(scene().parent_of(game::Texts::kNoteBack), "");
  EXPECT_TRUE(own_handler());
}

TEST_F(Notes, HideNoteWithoutANoteDoesNothingSoundIncluded) {
  impl().texts().HideNote();
  impl().texts().HideNote(0);
  EXPECT_FALSE(plays(Channel::Effects, game::Texts::kNoteHideSound));
  EXPECT_TRUE(E().sound().playing(Channel::Effects).empty());
}

TEST_F(Notes, TwoFadingHidesLeaveTheNoteWithItsOwnClick) {
  impl().texts().ShowNote(kNote);
  h->advance(0.4);
  impl().texts().HideNote();
  h->advance(0.1);
  // The second hide arrives 0.1 s into the first one's fade, when the note's own click is not
  // bound. The click found at the end must be the note's own, not the state the second call met.
  impl().texts().HideNote();
  h->advance(0.4);
  EXPECT_EQ(impl().texts().GetCurrentNote(), "");
  EXPECT_TRUE(own_handler());
}

TEST_F(Notes, AHideAtOnceIsSilentAndCutsAFadeShort) {
  impl().texts().ShowNote(kNote);
  h->advance(0.4);
  impl().texts().HideNote();
  h->advance(0.1);
  // Stops the sound of the fading hide, so any effect heard after this line would come from
  // HideNote(0).
  E().sound().stop_all();
  impl().texts().HideNote(0);
  EXPECT_TRUE(E().sound().playing(Channel::Effects).empty());
  EXPECT_EQ(impl().texts().GetCurrentNote(), "");
  EXPECT_DOUBLE_EQ(prop(kNote, "alpha"), 0);
  EXPECT_DOUBLE_EQ(prop(game::Texts::kNoteBack, "alpha"), 0);
  EXPECT_EQ(scene().parent_of(game::Texts::kNoteBack), "");
  EXPECT_TRUE(own_handler());
  // Runs past the time the cut fade would have ended, to show that nothing of it is left to change
  // the note's alpha.
  h->advance(1);
  EXPECT_DOUBLE_EQ(prop(kNote, "alpha"), 0);
}

TEST_F(Notes, ANoteShownAgainWhileItFadesOutKeepsItsClick) {
  impl().texts().ShowNote(kNote);
  h->advance(0.4);
  impl().texts().HideNote();
  h->advance(0.1);
  impl().texts().ShowNote(kNote);
  // Now 0.4 s after the reopening and 0.5 s after the hide, whose end would have come by 0.35 s.
  // Had it not been cancelled, it would have cleared the current note and faded it out.
  h->advance(0.4);
  EXPECT_EQ(impl().texts().GetCurrentNote(), kNote);
  EXPECT_DOUBLE_EQ(prop(kNote, "alpha"), 1);
  EXPECT_TRUE(own_handler());
}

TEST_F(Notes, AnotherNoteReplacesTheOpenOne) {
  object("obj_desk_letter", {300, 300}, 50, 50);
  impl().texts().ShowNote(kNote);
  h->advance(0.4);
  // No time passes after this call, so the checks below show the first note closed at once,
  // without a fade, and with its own click back.
  impl().texts().ShowNote("obj_desk_letter");
  EXPECT_EQ(impl().texts().GetCurrentNote(), "obj_desk_letter");
  EXPECT_DOUBLE_EQ(prop(kNote, "alpha"), 0);
  EXPECT_FALSE(flag(kNote, "input"));
  EXPECT_TRUE(own_handler());
}

// --- tutorials ------------------------------------------------------------------------------------

TEST_F(Tutorials, ADoneOrUnknownTutorialDoesNothingEvenWithTheMapOpen) {
  // With the map open, a tutorial that does show calls CloseLd; the empty record at the end shows
  // that a refused one leaves the map alone.
  impl().is_in_map = 1;
  for (const char* ev : {"tutor_seen", "tutor_unknown", ""}) {
    impl().texts().TutorialShow(ev);
    EXPECT_EQ(impl().texts().tutorial.current, "") << ev;
    EXPECT_EQ(tutorial_box().text, "") << ev;
  }
  EXPECT_TRUE(recorded["int_map_impl"].empty());
}

TEST_F(Tutorials, ModesWithoutTutorialsMarkThemDoneForGood) {
  struct Case {
    int mode;
    Json custom;
    bool shows;
  };
  // Mode 0 shows tutorials, modes 1 and 2 do not, and mode 3 follows its tutorial value, whatever
  // the texts value beside it.
  const Case cases[] = {{0, Json(), true},
                        {1, Json(), false},
                        {2, Json(), false},
                        {3, {{"tutorial", 1}, {"texts", 1}}, true},
                        {3, {{"tutorial", 0}, {"texts", 1}}, false}};
  const Json arrows = Json::array({{{"pos_x", 10}, {"pos_y", -40}, {"ang", 1.57}}});
  for (const Case& c : cases) {
    fresh_records();
    game_mode(c.mode, c.custom);
    impl().texts().tutorial.current = "";
    // The box of the case before opens fully, then closes at once.
    h->advance(0.4);
    ui().tutorial().TutorialHide(true);
    recorded["int_map_impl"].clear();
    impl().is_in_map = 1;
    impl().texts().TutorialShow("tutor_1", true, 300, 200, arrows);
    const std::string label = std::to_string(c.mode) + " " + c.custom.dump();
    if (c.shows) {
      EXPECT_EQ(impl().texts().tutorial.current, "tutor_1") << label;
      EXPECT_EQ(tutorial_box().text, "str_tutor_1") << label;
      EXPECT_EQ(tutorial_box().input, 1);
      EXPECT_EQ(tutorial_box().pos, (engine::Point{300, 200}));
      EXPECT_EQ(tutorial_box().arrows, arrows);
      EXPECT_EQ(recorded["int_map_impl"], std::vector<std::string>{"CloseLd[]"}) << label;
      // Showing a tutorial does not complete it; only a mode without tutorials sets done here, in
      // the branch below.
      EXPECT_EQ(record("tutor_1")["done"], 0) << label;
    } else {
      EXPECT_EQ(impl().texts().tutorial.current, "") << label;
      EXPECT_EQ(tutorial_box().text, "") << label;
      EXPECT_TRUE(recorded["int_map_impl"].empty()) << "the map stays open: " << label;
      EXPECT_EQ(record("tutor_1")["done"], 1) << label;
      // Mode 0 would show the tutorial, so its absence now comes from the done mark alone.
      game_mode(0);
      impl().texts().TutorialShow("tutor_1");
      EXPECT_EQ(tutorial_box().text, "") << "skipped for good: " << label;
    }
  }
}

TEST_F(Tutorials, ABoxOpensItsBlockerAndTheNextTutorialNamesItselfAtOnce) {
  object("obj_tutorial_tutor_1", {512, 384}, 300, 200);
  // Switched off first, so the check after TutorialShow proves that the call turned the blocker
  // on. The blocker is found by name: "obj_tutorial_" followed by the tutorial's name.
  scene().set_prop("obj_tutorial_tutor_1", "input", false);
  impl().texts().TutorialShow("tutor_1");
  EXPECT_TRUE(flag("obj_tutorial_tutor_1", "input"));
  // The current name changes at once, but the box changes only after the old one has closed, so
  // for a while the two disagree. The false passed here does not keep the box from blocking input.
  impl().texts().TutorialShow("tutor_2", false, 100, 100);
  EXPECT_EQ(impl().texts().tutorial.current, "tutor_2");
  EXPECT_EQ(tutorial_box().text, "str_tutor_1") << "the box of tutor_2 waits for the old one to close";
  h->advance(1.0);
  EXPECT_EQ(tutorial_box().text, "str_tutor_2");
  EXPECT_EQ(tutorial_box().input, 1) << "the box always blocks input";
  EXPECT_TRUE(recorded["int_map_impl"].empty()) << "the map was closed";
}

TEST_F(Tutorials, ATutorialAnswersOkOrSkipButTheOpeningQuestionKeepsItsButtons) {
  std::vector<std::string> answers;
  E().bus().subscribe(game::msg::Event_Tutorial_Click, [&answers](const Json& p) {
    answers.push_back(p.value("button_id", ""));
    return Json();
  });

  impl().texts().TutorialShow("tutor_enable");
  EXPECT_EQ(scene().get_prop("txt_int_tutorial_buttons_left", "text"), "str_int_tutorial_yes");
  EXPECT_TRUE(flag("obj_int_tutorial_buttons_center", "visible"));
  EXPECT_EQ(tutorial_box().text, "str_tutor_enable");
  EXPECT_EQ(tutorial_box().input, 1);

  impl().texts().TutorialShow("tutor_1");
  EXPECT_EQ(scene().get_prop("txt_int_tutorial_buttons_left", "text"), "str_int_tutorial_ok");
  EXPECT_EQ(scene().get_prop("txt_int_tutorial_buttons_right", "text"), "str_int_tutorial_skip");
  EXPECT_DOUBLE_EQ(prop("spr_int_tutorial_buttons_left_text", "scale_x"), 0.5);
  EXPECT_DOUBLE_EQ(prop("spr_int_tutorial_buttons_right_text", "scale_x"), 0.5);
  EXPECT_DOUBLE_EQ(prop("obj_int_tutorial_buttons_left", "x"), -137);
  EXPECT_DOUBLE_EQ(prop("obj_int_tutorial_buttons_right", "x"), 137);
  // The middle button is hidden, inactive and deaf to clicks, leaving the two answers placed
  // evenly at -137 and 137.
  for (const char* p : {"visible", "active", "input"}) EXPECT_FALSE(flag("obj_int_tutorial_buttons_center", p)) << p;

  h->advance(1.5);  // the opening question's box closes, the tutorial's box opens
  ASSERT_EQ(tutorial_box().text, "str_tutor_1");
  // Both buttons of the one box: the game's answer (which closes the box) is left out.
  impl().replace("Tutorial_Click", [](const Json&) { return Json(); });
  ASSERT_TRUE(h->click("obj_int_tutorial_buttons_left"));
  EXPECT_TRUE(plays(Channel::Effects, game::Texts::kTutorialClickSound));
  ASSERT_TRUE(h->click("obj_int_tutorial_buttons_right"));
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "skip"}));
}

TEST_F(Tutorials, ThePhoneBackButtonAnswersAsTheLeftButtonOfTheBoxOnScreen) {
  std::vector<std::string> answers;
  E().bus().subscribe(game::msg::Event_Tutorial_Click, [&answers](const Json& p) {
    answers.push_back(p.value("button_id", ""));
    return Json();
  });
  // Despite its name this call is more than a query: with a box open it returns true and also
  // sends the left button's answer; with none it returns false and sends nothing.
  const auto back = [this] { return E().modules().call("int_tutorial", "GetTutorialActive"); };
  EXPECT_EQ(back(), Json(false)) << "no box";
  impl().texts().TutorialShow("tutor_enable");
  h->advance(0.5);
  EXPECT_EQ(back(), Json(true));
  impl().texts().TutorialShow("tutor_1");
  h->advance(1.5);
  // Makes sure the second box has replaced the first; otherwise the next call would answer the
  // opening question again.
  ASSERT_EQ(tutorial_box().text, "str_tutor_1");
  EXPECT_EQ(back(), Json(true));
  EXPECT_EQ(answers, (std::vector<std::string>{"yes", "ok"}));
}

TEST_F(Tutorials, HubAliasesReachTheSameServices) {
  cmn().texts().TutorialShow("tutor_2");
  EXPECT_EQ(impl().texts().tutorial.current, "tutor_2");
  cmn().texts().ShowBbt("look");
  EXPECT_EQ(bbt(), "bbt_look");
  E().run_text_call(R"(common_impl.TutorialShow("tutor_1", true, 200, 100))");
  h->advance(1.0);  // after the box of tutor_2 has closed
  EXPECT_EQ(tutorial_box().pos, (engine::Point{200, 100}));
  // The tutorial is already the current one and not done, so it is shown again, this time at the
  // default 512, 384 instead of the earlier 200, 100.
  E().run_text_call(R"(common_impl.TutorialShow("tutor_1"))");
  h->advance(1.0);
  EXPECT_EQ(tutorial_box().pos, (engine::Point{512, 384})) << "missing positions take the defaults";
}

}  // namespace
}  // namespace texts_test
