// The character dialog buttons: their slide in and out on the dialog's scene object, Skip
// resolved through the registry, the hover focus, and the phrase chain driven by its timer or
// Continue.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "game/services/dialogs.hpp"
#include "game/core/common.hpp"
#include "harness/presentation_fixture.hpp"

namespace dialogs_test {
namespace {

using game::CommonImpl;

// The buttons build this name from the place and the dialog: "talk" and "chat" give
// obj_talk_dialog_chat. An object with another name would not be found as their parent.
constexpr const char* kHolder = "obj_talk_dialog_chat";
constexpr const char* kVoice1 = "assets/levels/level1/audio/voc/aud_test_1_voc";
constexpr const char* kVoice2 = "assets/levels/level1/audio/voc/aud_test_2_voc";

struct DialogButtons : presentationtest::World {
  DialogButtons() { setup(); }
  // Kept apart from the constructor because a test that boots again with another screen width
  // starts from a new world and has to create the dialog object and the recorder once more.
  void setup() {
    object(kHolder);
    recorder("rm_talk", {"skip_dlg_chat"});
  }
  // This is the panel's own x. Tests whose dialog object sits at the field's centre compare
  // field_position instead, since there the two differ.
  double panel_x() { return prop(game::DialogButtons::kDialogButtons, "x"); }
  bool has_up(const std::string& obj) { return scene().handler(scene().find(obj), engine::on::Up) != nullptr; }
  // Shows the buttons and lets them slide in.
  void shown_buttons(int buttons = 2) {
    // The slide takes about half a second, so 0.55 s is just past its end, when the buttons take
    // input.
    impl().dialog_buttons().CharacterDialogButtonsShow("talk", "chat", buttons);
    h->advance(0.55);
  }
};

TEST_F(DialogButtons, SlideInOnTheDialogObjectAndOutAgainShiftedOnAWideScreen) {
  struct Case {
    int width;
    double shown, hidden;
  };
  // The wide screen is 342 units wider, and half of that, 171, is added to both places: 944
  // becomes 1115 and 1110 becomes 1281.
  for (const Case c : {Case{1024, 944, 1110}, Case{1366, 1115, 1281}}) {
    harness::HarnessOptions o;
    o.screen_w = c.width;
    boot(o);
    setup();
    const double mid = (c.shown + c.hidden) / 2;
    impl().dialog_buttons().CharacterDialogButtonsShow("talk", "chat", 2);
    EXPECT_EQ(impl().dialog_buttons().current_dialog, kHolder);
    EXPECT_EQ(scene().parent_of(game::DialogButtons::kDialogButtons), kHolder);
    EXPECT_DOUBLE_EQ(panel_x(), c.hidden) << c.width;
    // Input stays off for the whole slide in, so a press cannot land on a moving button; it comes
    // on only when the panel has arrived.
    EXPECT_FALSE(flag(game::DialogButtons::kDialogButtons, "input"));
    h->advance(0.25);
    EXPECT_LT(panel_x(), mid) << "decelerating: past half way at half time";
    EXPECT_GT(panel_x(), c.shown);
    EXPECT_FALSE(flag(game::DialogButtons::kDialogButtons, "input"));
    h->advance(0.3);
    EXPECT_DOUBLE_EQ(panel_x(), c.shown) << c.width;
    EXPECT_TRUE(flag(game::DialogButtons::kDialogButtons, "input"));

    // Hiding turns the input off at once but keeps the buttons' handlers until the slide is over.
    // Only then are they unbound and the panel taken off the dialog object.
    impl().dialog_buttons().CharacterDialogButtonsHide();
    EXPECT_FALSE(flag(game::DialogButtons::kDialogButtons, "input"));
    h->advance(0.25);
    EXPECT_LT(panel_x(), mid) << "accelerating: short of half way at half time";
    EXPECT_TRUE(has_up(game::DialogButtons::kDialogSkip));
    h->advance(0.3);
    EXPECT_DOUBLE_EQ(panel_x(), c.hidden) << c.width;
    EXPECT_EQ(scene().parent_of(game::DialogButtons::kDialogButtons), "");
    for (const char* b : {game::DialogButtons::kDialogSkip, game::DialogButtons::kDialogContinue, game::DialogButtons::kDialogContinueArea})
      EXPECT_FALSE(has_up(b)) << b;
    // The dialog stays under way until its room ends it.
    EXPECT_EQ(impl().dialog_buttons().current_dialog, kHolder);
  }
}

// The rooms' dialog objects are full-screen objects centred on the field: the buttons still show
// at their places on the screen, on a 4:3 and a wide screen, and a player can press them there.
TEST_F(DialogButtons, TheButtonsShowOnTheScreenOnADialogObjectCentredOnTheField) {
  for (const int width : {1024, 1366}) {
    SCOPED_TRACE(width);
    harness::HarnessOptions o;
    o.screen_w = width;
    boot(o);
    // The recorded calls outlive the new boot, so without clearing them the second width would
    // find two skips in the list.
    recorded.clear();
    setup();
    // Places the dialog object at the centre at full size, unlike the plain one from setup(). The
    // panel must make up for that offset of 512, 384 to appear at the same spot on the screen.
    object(kHolder, {512, 384}, 1024, 768);
    const double shift = (width - 1024) / 2.0;
    shown_buttons();
    EXPECT_EQ(scene().field_position(game::DialogButtons::kDialogButtons), (engine::Point{944 + shift, 620}));
    ASSERT_TRUE(h->click(game::DialogButtons::kDialogSkip));
    EXPECT_EQ(recorded["rm_talk"], std::vector<std::string>{"skip_dlg_chat[]"});
    // During the slide out only x may change: the panel moves right and keeps its height of 620,
    // so the parent's offset is handled on both axes.
    impl().dialog_buttons().CharacterDialogButtonsHide();
    h->advance(0.3);
    EXPECT_GT(scene().field_position(game::DialogButtons::kDialogButtons).x, 944 + shift);
    EXPECT_EQ(scene().field_position(game::DialogButtons::kDialogButtons).y, 620);
  }
}

// A room may delete its dialog's object (the character) while the panel slides out: the panel
// slides on over the level, seen where it was, and the next dialog shows it again.
TEST_F(DialogButtons, ThePanelOutlivesTheDialogsObjectDeletedDuringItsSlideOut) {
  object(kHolder, {512, 384}, 1024, 768);
  shown_buttons();
  impl().dialog_buttons().CharacterDialogButtonsHide();
  const engine::Point before = scene().field_position(game::DialogButtons::kDialogButtons);
  EXPECT_EQ(before, (engine::Point{944, 620}));
  h->advance(0.2);
  // The object goes 0.2 s into the slide. If the panel were removed along with its parent, the
  // next dialog would have no buttons to show.
  scene().remove(kHolder);
  ASSERT_TRUE(scene().exists(game::DialogButtons::kDialogButtons));
  EXPECT_GT(scene().field_position(game::DialogButtons::kDialogButtons).x, 944);
  // Brings the total to 0.55 s, past the slide's end, so the panel has finished without its first
  // parent.
  h->advance(0.35);
  EXPECT_EQ(scene().parent_of(game::DialogButtons::kDialogButtons), "");
  object("obj_talk_dialog_other", {512, 384}, 1024, 768);
  impl().dialog_buttons().CharacterDialogButtonsShow("talk", "other", 2);
  h->advance(0.55);
  EXPECT_EQ(scene().parent_of(game::DialogButtons::kDialogButtons), "obj_talk_dialog_other");
  EXPECT_EQ(scene().field_position(game::DialogButtons::kDialogButtons), (engine::Point{944, 620}));
  EXPECT_TRUE(scene().takes_input(scene().find(game::DialogButtons::kDialogSkip)));
}

TEST_F(DialogButtons, SkipCallsTheRoomsSkipThroughTheRegistry) {
  shown_buttons();
  ASSERT_TRUE(h->click(game::DialogButtons::kDialogSkip));
  EXPECT_EQ(recorded["rm_talk"], std::vector<std::string>{"skip_dlg_chat[]"});

  // A room without that skip: the press is logged and nothing else happens.
  object("obj_talk_dialog_other");
  // Shown again without hiding first: the panel moves over to the new dialog object and Skip now
  // calls for the other dialog.
  impl().dialog_buttons().CharacterDialogButtonsShow("talk", "other", 2);
  h->advance(0.55);
  ASSERT_TRUE(h->click(game::DialogButtons::kDialogSkip));
  EXPECT_TRUE(h->log_has("ignored a call to an unknown function: rm_talk.skip_dlg_other()"));
  // Still one entry, so the second press did not fall back to the first dialog's skip.
  EXPECT_EQ(recorded["rm_talk"].size(), 1u);
}

TEST_F(DialogButtons, NamesThatAreNotPlainIdentifiersAreRefused) {
  // Both names become part of a text call such as rm_talk.skip_dlg_chat(), so a dot, brackets, a
  // quote, a space or an empty name would change or break that call. Each is refused before the
  // panel is attached or a handler bound.
  const std::pair<const char*, const char*> cases[] = {
      {"talk.x", "chat"}, {"talk", "chat()"}, {"", "chat"}, {"talk", "a\"b"}, {"talk", "chat x"}};
  for (const auto& [loc, dlg] : cases) {
    impl().dialog_buttons().CharacterDialogButtonsShow(loc, dlg, 2);
    EXPECT_EQ(impl().dialog_buttons().current_dialog, "") << loc << " " << dlg;
    EXPECT_EQ(scene().parent_of(game::DialogButtons::kDialogButtons), "");
    EXPECT_FALSE(has_up(game::DialogButtons::kDialogSkip));
  }
  EXPECT_TRUE(h->log_has("CharacterDialogButtonsShow: 'talk.x' and 'chat' must be a place and a dialog name"));
}

TEST_F(DialogButtons, ContinueIsHiddenAndTakesNoClicksWithSkipAlone) {
  // The order 1, 2, 1 checks both directions: Continue has to come back after having been hidden,
  // and has to go again after having been shown.
  for (const int buttons : {1, 2, 1}) {
    shown_buttons(buttons);
    const bool with_continue = buttons != 1;
    EXPECT_DOUBLE_EQ(prop(game::DialogButtons::kDialogContinue, "alpha"), with_continue ? 1 : 0) << buttons;
    // Alpha 0 alone would not stop clicks, so the input of Continue and of its larger area is
    // checked separately from the picture.
    EXPECT_EQ(scene().takes_input(scene().find(game::DialogButtons::kDialogContinueArea)), with_continue) << buttons;
    EXPECT_EQ(scene().takes_input(scene().find(game::DialogButtons::kDialogContinue)), with_continue) << buttons;
    EXPECT_TRUE(scene().takes_input(scene().find(game::DialogButtons::kDialogSkip)));
  }
}

TEST_F(DialogButtons, HoverFadesTheFocusOverTheShareOfTheFocusTimeLeft) {
  shown_buttons();
  const std::string pic = "spr_character_dialog_skip_focus", txt = "txt_character_dialog_skip_focus";
  // The layout binds the hover: the pointer onto Skip.
  E().input().move(scene().field_position(game::DialogButtons::kDialogSkip));
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h->advance(0.15);  // half of animtime
  EXPECT_NEAR(prop(pic, "alpha"), 0.5, 0.06);
  EXPECT_NEAR(prop(txt, "alpha"), 0.5, 0.06);

  // Leaving at 0.5 fades out in half the focus time.
  E().input().move({100, 100});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  h->advance(0.1);
  EXPECT_GT(prop(pic, "alpha"), 0);
  h->advance(0.07);
  EXPECT_DOUBLE_EQ(prop(pic, "alpha"), 0);
  EXPECT_DOUBLE_EQ(prop(txt, "alpha"), 0);

  impl().dialog_buttons().CharacterDialogButtonMouseEnter("continue");
  h->advance(0.31);
  EXPECT_DOUBLE_EQ(prop("spr_character_dialog_continue_focus", "alpha"), 1);
  // An unknown button name is only logged, and the call returns without an exception.
  impl().dialog_buttons().CharacterDialogButtonMouseEnter("close");
  EXPECT_TRUE(h->log_has("CharacterDialogButtonMouseEnter: 'close' is not"));
}

TEST_F(DialogButtons, APhraseChainMovesOnByItsTimerOrContinueWhicheverComesFirst) {
  // The buttons are shown before the chain starts, because the test also moves the chain on by
  // clicking Continue.
  shown_buttons();
  int ended = 0, lipsync = 0;
  // Each phrase gives its line, its voice, its length in seconds and an optional step. The third
  // has no voice, and its step counts how often it runs.
  game::PhraseChain chain(impl(), "tmr_talk_dialog_chat_timer",
                          {{"dlg_bob1_phrase_1", kVoice1, 2, {}},
                           {"dlg_bob1_phrase_2", kVoice2, 3, {}},
                           {"dlg_bob1_phrase_3", "", 1, [&] { ++lipsync; }}},
                          [&] { ++ended; });
  // Starting shows the first phrase at once, without waiting for the timer. The text object's name
  // is the phrase's line with bbt_ in front.
  chain.Start();
  EXPECT_EQ(chain.phrase(), 1u);
  EXPECT_EQ(bbt(), "bbt_dlg_bob1_phrase_1");
  EXPECT_TRUE(plays(engine::Channel::Voice, kVoice1));

  h->advance(1.9);
  EXPECT_EQ(chain.phrase(), 1u);
  h->advance(0.2);  // the timer's end
  EXPECT_EQ(chain.phrase(), 2u);
  EXPECT_EQ(bbt(), "bbt_dlg_bob1_phrase_2");
  EXPECT_FALSE(plays(engine::Channel::Voice, kVoice1)) << "the previous voice fades out";
  EXPECT_TRUE(plays(engine::Channel::Voice, kVoice2));

  h->advance(0.5);
  ASSERT_TRUE(h->click(game::DialogButtons::kDialogContinueArea));  // before phrase 2's 3 s are up
  EXPECT_EQ(chain.phrase(), 3u);
  EXPECT_EQ(bbt(), "bbt_dlg_bob1_phrase_3");
  // The step runs once, as its phrase begins, and not when the phrase ends.
  EXPECT_EQ(lipsync, 1);

  h->advance(0.9);  // phrase 3's own second, not what was left of phrase 2's
  EXPECT_EQ(ended, 0);
  // This is 1.1 s after phrase 3 began. Phrase 2 had about 2.4 s left when Continue was pressed,
  // so a timer that kept its old time would not have ended the chain yet.
  h->advance(0.2);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(chain.running());
  // At its end the chain unbinds Continue, so a later press cannot call into a chain that is over.
  // The 5 s below confirm that the end step ran only once.
  EXPECT_FALSE(has_up(game::DialogButtons::kDialogContinueArea));
  h->advance(5);
  EXPECT_EQ(ended, 1);
}

TEST_F(DialogButtons, AStoppedChainNeverReachesItsEndStep) {
  shown_buttons();
  int ended = 0;
  game::PhraseChain chain(impl(), "tmr_talk_dialog_chat_timer",
                          {{"dlg_bob1_phrase_1", kVoice1, 2, {}}, {"dlg_bob1_phrase_2", kVoice2, 2, {}}},
                          [&] { ++ended; });
  chain.Start();
  h->advance(0.5);
  chain.Stop();
  EXPECT_FALSE(chain.running());
  EXPECT_FALSE(has_up(game::DialogButtons::kDialogContinue));
  // Ten seconds are far more than the chain's 4 s in all, so a timer left running would have
  // reached the end step.
  h->advance(10);
  EXPECT_EQ(ended, 0);
  // Stopping leaves the current line on display and does not clear it.
  EXPECT_EQ(bbt(), "bbt_dlg_bob1_phrase_1");
}

TEST_F(DialogButtons, AChainWithoutTimerPhrasesLinesOrTimesIsRefused) {
  using game::Phrase;
  // NaN needs its own case: each ordered comparison with it is false, so a test for zero or less
  // would let it through.
  const std::vector<std::pair<std::string, std::vector<Phrase>>> cases = {
      {"", {{"dlg_a_phrase_1", "", 1, {}}}},
      {"tmr_a", {}},
      {"tmr_a", {{"", "", 1, {}}}},
      {"tmr_a", {{"dlg_a_phrase_1", "", 0, {}}}},
      {"tmr_a", {{"dlg_a_phrase_1", "", -2, {}}}},
      {"tmr_a", {{"dlg_a_phrase_1", "", std::nan(""), {}}}},
  };
  // The refusal comes from the constructor, so a chain that could not run does not come into being
  // and Start is not reached.
  for (const auto& [timer, phrases] : cases)
    EXPECT_THROW(game::PhraseChain(impl(), timer, phrases, {}), std::invalid_argument) << timer;
}

}  // namespace
}  // namespace dialogs_test
