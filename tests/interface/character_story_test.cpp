// The character dialog and the story dialog: when each takes clicks, the fixed frame, phrase and
// line changes that keep the dialog's callbacks, new speakers, the close and the speaker given
// back, the open-overlay entry, the delayed Skip, phones, wide screens, and the facades with the
// inventory bar's input given back as it was.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_character.hpp"
#include "game/widgets/int_dialog_story.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/rooms_fixture.hpp"

namespace character_story_test {
namespace {

using engine::Json;
using game::IntDialogCharacter;
using game::IntDialogCharacterImpl;
using game::IntDialogStory;
using game::IntDialogStoryImpl;
namespace W = game::widget;

// The speakers start under kHome, so a speaker's parent tells its state: kHome before a show, the
// dialog's root while it is shown, and an empty name once the close has detached it.
constexpr const char* kAnna = "spr_test_anna";
constexpr const char* kBob = "spr_test_bob";
constexpr const char* kHome = "obj_test_portraits";
using Char = IntDialogCharacter;
using Story = IntDialogStory;

// The base world and its scene exist once the base constructor has run, so the constructor can
// fill them at once. setup() is separate because a test that calls boot() with other options gets
// a new world and must run setup() again before it uses ui(), chr() or story().
struct CharacterStory : roomstest::World {
  CharacterStory() { setup(); }
  void setup() {
    // The lengths of these labels matter: label_rect(4) and label_rect(8) are worked out for
    // "Skip" and "Continue", so a changed word needs a changed count in the tests.
    E().strings().set("str_int_dialog_character_skip", "Skip");
    E().strings().set("str_int_dialog_character_continue", "Continue");
    E().strings().set("str_int_dialog_story_skip", "Skip");
    E().strings().set("str_int_dialog_story_continue", "Continue");
    E().strings().set("str_test_short", "Hello.");
    // One unbroken run of 400 characters and then many empty lines, so the text is both too wide
    // and too tall for the frame. A frame that followed its text would change in both directions.
    E().strings().set("str_test_long", std::string(400, 'x') + "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nend");
    E().strings().set("str_test_next", "And then?");
    scene().create(kHome, engine::Kind::Plain, engine::Scene::kLevelLayer);
    for (const char* s : {kAnna, kBob}) {
      scene().create(s, engine::Kind::Picture, kHome);
      // Gives the speakers a depth of their own before any show; the tests read z again afterwards
      // and expect the dialog's kSpeakerZ.
      scene().set_prop(s, "z", 7);
    }
    EXPECT_TRUE(ui().WidgetAdd(W::InterfaceWidget_DialogCharacter, 310));
    EXPECT_TRUE(ui().WidgetAdd(W::InterfaceWidget_DialogStory, 320));
  }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  Char& chr() { return *E().modules().get<Char>(Char::kObject); }
  Story& story() { return *E().modules().get<Story>(Story::kObject); }
  // Asks the scene whether the object would take a click now, while flag(o, "input") reads one
  // property of that object alone. The tests use live() for what a player can press and flag() for
  // what the dialog has set.
  bool live(const std::string& o) { return scene().takes_input(scene().find(o)); }
  std::string text(const std::string& o) { return scene().get_prop(o, "text").get<std::string>(); }
  Json rect(const std::string& o) { return scene().get_prop(o, "input_rect"); }
  // Reads the points from the frame object's own data, since they are what the frame is drawn from
  // and are not a plain property like the others.
  Json grid() { return scene().get(scene().find(Char::kFrameObject))->data["grid_points"]; }

  // Every show takes the next tag, and its two callbacks record that tag. After two shows, a click
  // that leaves {1} in skips proves that the first show's callback is still the one in use, and
  // {2} that the second replaced it. A missing x or y is passed on as absent, not as 0.
  void say(const std::string& speaker, const std::string& line, std::optional<double> x = std::nullopt,
           std::optional<double> y = std::nullopt) {
    const int tag = ++shows;
    ui().speakers().DialogCharacterShow(speaker, line, [this, tag] { continues.push_back(tag); },
                             [this, tag] { skips.push_back(tag); }, x, y);
  }
  // Shares the tag counter with say(), so tags stay unique when a test opens both dialogs. A
  // refused show uses up a tag too. The delay is in seconds and holds back only Skip.
  void tell(const std::string& speaker, const std::string& line, double delay = 0) {
    const int tag = ++shows;
    ui().speakers().DialogStoryShow(speaker, line, [this, tag] { continues.push_back(tag); }, [this, tag] { skips.push_back(tag); },
                         delay);
  }
  // A member of the fixture, so it counts on through a second boot() and through the cases of a
  // loop; such tests compare with shows and not with a fixed number.
  int shows = 0;
  std::vector<int> continues, skips;  // which show's callback ran
};

// A label of 4 (Skip) or 8 (Continue) characters at font 20: 10 per character, 24 high.
Json label_rect(int chars) {
  // For "Skip" w is 4 * 10 + 10 = 50 and h is 34, which gives x -50, y -17, w 60, h 34. The area
  // therefore reaches from 50 left of the object's position to 10 right of it, centred in height.
  // For "Continue" it is x -90 and w 100.
  const double w = chars * 10 + 10, h = 24 + 10;
  return {{"x", -w}, {"y", -h / 2}, {"w", w + 10}, {"h", h}};
}

// --- character dialog -----------------------------------------------------------------------------

TEST_F(CharacterStory, TheCharacterDialogFadesInAndTakesClicksFromTheEndOfTheFade) {
  // The checks up to the first advance look at the state in the same moment as the show: the root
  // is already switched on, but it is fully transparent and its buttons cannot be pressed yet.
  say(kAnna, "str_test_short");
  for (const char* p : {"active", "visible", "input"}) EXPECT_TRUE(flag(Char::kObject, p)) << p;
  EXPECT_DOUBLE_EQ(prop(Char::kObject, "alpha"), 0);
  EXPECT_EQ(scene().parent_of(kAnna), Char::kObject);
  EXPECT_DOUBLE_EQ(prop(kAnna, "z"), Char::kSpeakerZ);
  EXPECT_EQ(text(Char::kText), "str_test_short");
  EXPECT_EQ(ui().overlays(), std::vector<std::string>{Char::kObject});
  EXPECT_EQ(rect(Char::kSkip), label_rect(4));
  EXPECT_EQ(rect(Char::kContinue), label_rect(8));
  // The fade takes about 0.6 s. The samples at 0.55 s and 0.65 s stand on either side of its end,
  // so input that came on early or late would be seen.
  h->advance(0.55);
  EXPECT_FALSE(live(Char::kSkip)) << "still fading in";
  EXPECT_FALSE(live(Char::kContinueArea));
  h->advance(0.1);
  EXPECT_DOUBLE_EQ(prop(Char::kObject, "alpha"), 1);
  ASSERT_TRUE(h->click(Char::kSkip));
  EXPECT_TRUE(chr().skip_clicked());
  // The Continue label and the large area are separate objects that lead to the same callback,
  // hence two entries for show 1 below. Nothing is consumed by a click: each press runs the
  // callback again.
  ASSERT_TRUE(h->click(Char::kContinue));
  ASSERT_TRUE(h->click(Char::kContinueArea));
  EXPECT_EQ(skips, std::vector<int>{1});
  EXPECT_EQ(continues, (std::vector<int>{1, 1}));
  EXPECT_EQ(chr().speaker(), kAnna) << "the dialog never closes by itself";
}

TEST_F(CharacterStory, TheFrameHasOneSizeWhateverTheText) {
  // The second case also passes an x, so that both ways of placing the frame are checked together
  // with both lengths of text.
  const std::pair<const char*, std::optional<double>> cases[] = {{"str_test_short", std::nullopt}, {"str_test_long", 300.0}};
  // Columns and rows of the 16 points: corners 87 x 63 inside a 500 x 300 frame.
  const double cols[] = {-250, -163, 163, 250}, rows[] = {-150, -87, 87, 150};
  Json points = Json::array();
  // Rows are the outer loop, so the points run from left to right and then downwards, starting at
  // (-250, -150). The comparison with grid() depends on this order.
  for (double y : rows)
    for (double x : cols) points.push_back({x, y});
  for (const auto& [line, x] : cases) {
    say(kAnna, line, x);
    EXPECT_EQ(grid(), points) << line;
    EXPECT_EQ(rect(Char::kFrameObject), Json({{"x", -250}, {"y", -150}, {"w", 500}, {"h", 300}})) << line;
    EXPECT_DOUBLE_EQ(prop(Char::kFrameObject, "x"), x.value_or(512)) << "without a position the layout's place";
    ui().speakers().DialogCharacterHide();
    // The close must be over before the next case. A show for the same speaker during the fade-out
    // would only change the phrase, and the dialog would still close under it.
    h->advance(1);
  }
  // A much larger size is asked for and the answer is still the fixed one, so the request has no
  // influence on the frame.
  EXPECT_EQ(ui().GetParamsForGrid(IntDialogCharacterImpl::kObject, 1000, 1000), (engine::Point{500, 300}));
}

TEST_F(CharacterStory, TheSameSpeakerChangesOnlyThePhraseAndKeepsTheFirstCallbacks) {
  // Both coordinates are given here and only x in the second show, which lets the test see each
  // one handled by itself: x must move to 400 and y must stay at 200.
  say(kAnna, "str_test_short", 300, 200);
  h->advance(0.7);
  say(kAnna, "str_test_next", 400);
  EXPECT_FALSE(live(Char::kSkip)) << "no clicks while the phrase changes";
  EXPECT_EQ(ui().overlays().size(), 1u);
  // The phrase change has two halves of about 0.4 s each. At 0.35 s the old phrase is nearly gone,
  // at 0.45 s the text and the position have changed while the frame is almost invisible, and at
  // 0.85 s the new phrase stands in full.
  h->advance(0.35);
  EXPECT_EQ(text(Char::kText), "str_test_short") << "the old phrase fades out first";
  EXPECT_LT(prop(Char::kFrameObject, "alpha"), 0.5);
  h->advance(0.1);
  EXPECT_EQ(text(Char::kText), "str_test_next");
  EXPECT_DOUBLE_EQ(prop(Char::kFrameObject, "x"), 400);
  EXPECT_DOUBLE_EQ(prop(Char::kFrameObject, "y"), 200) << "an absent y keeps the stored one";
  // Having the new text in place is not enough: input returns only when the second half of the
  // change has ended.
  EXPECT_FALSE(live(Char::kSkip));
  h->advance(0.4);
  EXPECT_DOUBLE_EQ(prop(Char::kFrameObject, "alpha"), 1);
  EXPECT_DOUBLE_EQ(prop(Char::kObject, "alpha"), 1) << "the dialog itself does not fade";
  ASSERT_TRUE(h->click(Char::kSkip));
  ASSERT_TRUE(h->click(Char::kContinueArea));
  // The second show had tag 2, and neither of its callbacks is ever called. A caller that shows
  // another phrase for the same speaker cannot give new callbacks with it.
  EXPECT_EQ(skips, std::vector<int>{1});
  EXPECT_EQ(continues, std::vector<int>{1});
}

TEST_F(CharacterStory, ANewSpeakerStartsANewDialogAndTheFormerOneStaysUnderTheRoot) {
  say(kAnna, "str_test_short");
  h->advance(0.7);
  // With another speaker there is no cross-fade of the phrase: the new text is in place at once,
  // and the whole dialog fades in again, so clicks need another 0.7 s.
  say(kBob, "str_test_next");
  EXPECT_EQ(scene().parent_of(kBob), Char::kObject);
  EXPECT_EQ(scene().parent_of(kAnna), Char::kObject) << "not handed back to its room";
  EXPECT_EQ(ui().overlays(), std::vector<std::string>{Char::kObject}) << "one entry while the dialog is up";
  EXPECT_EQ(text(Char::kText), "str_test_next");
  h->advance(0.7);
  ASSERT_TRUE(h->click(Char::kContinueArea));
  EXPECT_EQ(continues, std::vector<int>{2}) << "the new dialog's callbacks";
  ui().speakers().DialogCharacterHide();
  // The overlay entry goes in the hide call itself, while the speaker is detached and the root
  // switched off only when the fade-out ends.
  EXPECT_TRUE(ui().overlays().empty());
  h->advance(0.7);
  EXPECT_EQ(ui().GetIntShown(), "");
  EXPECT_EQ(scene().parent_of(kBob), "") << "the speaker is detached";
  // The close detaches only the current speaker. The former one keeps the root as its parent and
  // is out of sight only because the root is hidden.
  EXPECT_EQ(scene().parent_of(kAnna), Char::kObject) << "hidden with the root";
  EXPECT_FALSE(flag(Char::kObject, "visible"));
}

TEST_F(CharacterStory, TheCloseClearsTheDialogAndDetachesTheSpeaker) {
  say(kAnna, "str_test_short");
  h->advance(0.7);
  // With a second entry on top, removing the last entry of the list instead of the dialog's own
  // would leave the wrong name behind.
  ui().AddIntToList("int_window");  // an overlay opened above it
  ui().speakers().DialogCharacterHide();
  EXPECT_EQ(ui().overlays(), std::vector<std::string>{"int_window"}) << "its own entry goes, not the top";
  EXPECT_FALSE(live(Char::kSkip));
  // Stops in the middle of the fade-out, where a fade begun again would show as a different alpha
  // right after the second hide.
  h->advance(0.3);
  const double a = prop(Char::kObject, "alpha");
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 1);
  ui().speakers().DialogCharacterHide();
  EXPECT_DOUBLE_EQ(prop(Char::kObject, "alpha"), a) << "a second hide does not start the fade again";
  EXPECT_TRUE(h->log_has("while it closes already"));
  // 0.3 s and 0.35 s make 0.65 s since the first hide. The dialog is closed by then only if the
  // second hide did not lengthen the fade.
  h->advance(0.35);
  for (const char* p : {"active", "visible", "input"}) EXPECT_FALSE(flag(Char::kObject, p)) << p;
  EXPECT_EQ(scene().parent_of(kAnna), "") << "detached, not handed back to its room";
  EXPECT_TRUE(scene().exists(kAnna));
  EXPECT_FALSE(chr().speaker());
  EXPECT_FALSE(chr().pos_x());
  // Called directly, because the closed dialog can no longer be clicked. Both calls must be
  // harmless when no callback is stored.
  chr().ContinueClick();
  chr().SkipClick();
  EXPECT_TRUE(continues.empty()) << "the callbacks went with the dialog";
  EXPECT_TRUE(skips.empty());
  // A hide has three outcomes: it starts the fade, it is ignored during the fade, or it finds
  // nothing open. The last two leave different log lines, which is how the test tells them apart.
  ui().speakers().DialogCharacterHide();
  EXPECT_TRUE(h->log_has("int_dialog_character: Hide with no dialog open"));
}

TEST_F(CharacterStory, TheSameSpeakerDuringTheFadeOutChangesThePhraseAndTheDialogClosesAnyway) {
  say(kAnna, "str_test_short");
  h->advance(0.7);
  ui().speakers().DialogCharacterHide();
  h->advance(0.2);
  // 0.2 s into the fade-out the speaker still counts as present, so this is treated as a phrase
  // change and not as a new dialog; it neither stops nor delays the close.
  say(kAnna, "str_test_next");
  h->advance(0.45);
  EXPECT_FALSE(chr().speaker()) << "closed at the end of the fade-out";
  EXPECT_FALSE(flag(Char::kObject, "visible"));
  // The phrase change began 0.2 s after the hide and would end after the close. Waiting past that
  // moment checks that its end does not give input back to a closed dialog.
  h->advance(0.5);
  EXPECT_FALSE(live(Char::kSkip));
  // A speaker shown again opens a new dialog.
  say(kAnna, "str_test_short");
  EXPECT_EQ(chr().speaker(), kAnna);
  EXPECT_EQ(ui().overlays(), std::vector<std::string>{Char::kObject});
}

TEST_F(CharacterStory, TheOverlayListClosesTheCharacterDialogThroughItsSkip) {
  // The overlay list does not hide the dialog itself; it acts as a press on Skip. The dialog
  // closes here only because this skip callback asks for it, and the continue callback may be left
  // empty.
  ui().speakers().DialogCharacterShow(kAnna, "str_test_short", {}, [this] { ui().speakers().DialogCharacterHide(); });
  h->advance(0.7);
  EXPECT_EQ(ui().HideInt(), Char::kObject);
  EXPECT_TRUE(chr().skip_clicked());
  EXPECT_TRUE(chr().hiding());
  // The list is empty as soon as the close begins, although the dialog is still fading out until
  // the next advance.
  EXPECT_EQ(ui().GetIntShown(), "");
  h->advance(0.7);
  EXPECT_FALSE(chr().speaker());
}

TEST_F(CharacterStory, BadShowsAreRefusedAndChangeNothing) {
  // One case each for an empty text id, a speaker that is not in the scene and an empty speaker
  // name. Both dialogs get every case, and both must stay closed, hidden and off the overlay list.
  const std::pair<const char*, const char*> cases[] = {{kAnna, ""}, {"spr_test_nobody", "str_test_short"}, {"", "str_test_short"}};
  for (const auto& [speaker, line] : cases) {
    say(speaker, line);
    tell(speaker, line);
    EXPECT_FALSE(chr().speaker()) << speaker << " / " << line;
    EXPECT_FALSE(story().speaker()) << speaker << " / " << line;
    EXPECT_FALSE(flag(Char::kObject, "visible"));
    EXPECT_FALSE(flag(Story::kObject, "visible"));
    EXPECT_TRUE(ui().overlays().empty());
  }
  EXPECT_TRUE(h->log_has("int_dialog_character: there is no speaker object 'spr_test_nobody'"));
  EXPECT_TRUE(h->log_has("int_dialog_story: Show without a text id"));
}

// --- story dialog ---------------------------------------------------------------------------------

TEST_F(CharacterStory, TheStorySkipShowsAndTakesClicksAtItsTimes) {
  // The times count from the show. visible and live are kept apart because Skip can be seen, while
  // it fades in, before it can be pressed.
  struct Sample {
    double at;
    bool visible, live;
  };
  struct Case {
    double delay;
    std::vector<Sample> samples;
  };
  // The delay starts when the dialog's own fade of about 0.6 s ends, and Skip then fades in for
  // about 0.3 s. With a delay of 3 it appears near 0.6 + 3 = 3.6 s and takes clicks near 3.9 s,
  // which the samples enclose. With no delay it comes in together with the dialog.
  const Case cases[] = {
      {0, {{0, true, false}, {0.55, true, false}, {0.65, true, true}}},
      {3, {{0.65, false, false}, {3.55, false, false}, {3.7, true, false}, {3.85, true, false}, {3.97, true, true}}},
  };
  for (const Case& c : cases) {
    tell(kAnna, "str_test_short", c.delay);
    EXPECT_EQ(scene().parent_of(kAnna), Story::kObject);
    EXPECT_DOUBLE_EQ(prop(kAnna, "z"), Story::kSpeakerZ);
    EXPECT_TRUE(ui().overlays().empty()) << "the story dialog stays off the overlay list";
    EXPECT_EQ(rect(Story::kSkip), label_rect(4));
    EXPECT_EQ(rect(Story::kContinue), label_rect(8));
    double now = 0;
    for (const Sample& s : c.samples) {
      // The samples hold absolute times and advance() takes a step, so the difference is passed;
      // the samples must be in rising order.
      h->advance(s.at - now);
      now = s.at;
      EXPECT_EQ(flag(Story::kSkip, "visible"), s.visible) << c.delay << " at " << s.at;
      EXPECT_EQ(live(Story::kSkip), s.live) << c.delay << " at " << s.at;
      // The continue area does not wait for the delay: it works from the end of the dialog's fade
      // in both cases.
      EXPECT_EQ(live(Story::kContinueArea), s.at > 0.6) << c.delay << " at " << s.at;
    }
    EXPECT_DOUBLE_EQ(prop(Story::kSkip, "alpha"), 1);
    ASSERT_TRUE(h->click(Story::kSkip));
    ASSERT_TRUE(h->click(Story::kContinue));
    // The counter is not reset between the cases, so the tag expected is the latest one and not 1.
    EXPECT_EQ(skips, std::vector<int>{shows});
    EXPECT_EQ(continues, std::vector<int>{shows});
    ui().speakers().DialogStoryHide();
    EXPECT_FALSE(live(Story::kSkip));
    EXPECT_FALSE(live(Story::kContinueArea));
    h->advance(0.7);
    EXPECT_EQ(scene().parent_of(kAnna), "");
    for (const char* p : {"active", "visible", "input"}) EXPECT_FALSE(flag(Story::kObject, p)) << p;
    // The next case expects exactly one entry in each list, so the clicks of this one must be
    // dropped.
    skips.clear();
    continues.clear();
  }
}

TEST_F(CharacterStory, EveryStoryLineCrossFadesAndTheSameSpeakerKeepsItsDialog) {
  // Even the first line of a new dialog goes through the cross-fade. Its first half lasts about
  // 0.15 s, so the text is not there at 0.1 s and is there at 0.2 s.
  tell(kAnna, "str_test_short", 3);
  h->advance(0.1);
  EXPECT_NE(text(Story::kText), "str_test_short") << "the line comes in after the fade-out half";
  h->advance(0.1);
  EXPECT_EQ(text(Story::kText), "str_test_short");
  h->advance(1);
  EXPECT_DOUBLE_EQ(prop(Story::kText, "alpha"), 1);
  tell(kAnna, "str_test_next", 0);  // same speaker: its own delay of 3 s runs on
  h->advance(0.12);
  EXPECT_EQ(text(Story::kText), "str_test_short");
  EXPECT_LT(prop(Story::kText, "alpha"), 0.5);
  h->advance(0.23);
  EXPECT_EQ(text(Story::kText), "str_test_next");
  EXPECT_DOUBLE_EQ(prop(Story::kText, "alpha"), 1);
  EXPECT_FALSE(flag(Story::kSkip, "visible")) << "still waiting for the first dialog's delay";
  // The first show's delay ends at about 3.6 s and the fade of Skip at about 3.9 s, so Skip must
  // be live at 4.05 s. The second show's delay of 0 must not have brought it in earlier.
  h->advance(2.5);  // 4.05 s in
  EXPECT_TRUE(live(Story::kSkip));
  ASSERT_TRUE(h->click(Story::kContinue));
  EXPECT_EQ(continues, std::vector<int>{1});
}

TEST_F(CharacterStory, AStoryHideLetsTheDelayRunAndTheNextDialogResetsSkip) {
  tell(kAnna, "str_test_short", 3);
  // The delay has been running since about 0.6 s when the hide comes, so it still has more than 2
  // s to go when the dialog is closed.
  h->advance(1);
  ui().speakers().DialogStoryHide();
  h->advance(0.3);
  EXPECT_TRUE(E().timers().playing(Story::kSkipTimer)) << "the hide does not stop the delay";
  tell(kAnna, "str_test_next");  // the same speaker while fading out: only the line
  h->advance(0.35);
  EXPECT_FALSE(story().speaker()) << "closed at the end of the fade-out";
  // 4.15 s after the first show, past the 3.6 s at which the delay ends. The timer still switches
  // Skip on inside the hidden root, so the next dialog has to put it back, which the show for kBob
  // checks.
  h->advance(2.5);  // the delay runs out in the closed box
  EXPECT_TRUE(flag(Story::kSkip, "visible"));
  EXPECT_FALSE(flag(Story::kSkip, "input")) << "prepared, but it takes no press";
  tell(kBob, "str_test_short", 2);
  EXPECT_FALSE(flag(Story::kSkip, "visible")) << "the new dialog's delay starts over";
  EXPECT_FALSE(E().timers().playing(Story::kSkipTimer));
  // The timer starts only after the fade-in: it is not playing right after the show and is playing
  // at 0.65 s.
  h->advance(0.65);
  EXPECT_TRUE(E().timers().playing(Story::kSkipTimer));
  EXPECT_FALSE(live(Story::kSkip));
  tell(kAnna, "str_test_short", 0);  // another speaker while open: a new dialog with Skip at once
  EXPECT_EQ(scene().parent_of(kBob), Story::kObject) << "the former speaker stays under the root";
  EXPECT_TRUE(flag(Story::kSkip, "visible"));
  h->advance(0.65);
  EXPECT_TRUE(live(Story::kSkip));
  // The delay of kBob's dialog would have ended about 2.6 s after its show. This moment lies 3.3 s
  // after it, so a timer left running would have fired and started the fade of Skip again.
  h->advance(2);
  EXPECT_TRUE(live(Story::kSkip)) << "the former delay was stopped";
  EXPECT_DOUBLE_EQ(prop(Story::kSkip, "alpha"), 1);
}

TEST_F(CharacterStory, TheSkipHighlightsFadeWithTheInterfacesHover) {
  const std::pair<const char*, const char*> cases[] = {{Char::kSkip, IntDialogCharacterImpl::kSkipFocus},
                                                      {Story::kSkip, IntDialogStoryImpl::kSkipFocus}};
  for (const auto& [button, focus] : cases) {
    // Compares pointers and not text. That works because the cases hold the very constants that
    // are compared here.
    button == Char::kSkip ? say(kAnna, "str_test_short") : tell(kBob, "str_test_short");
    h->advance(0.7);
    const engine::Point at = scene().field_position(button);
    // 5 to the left of the position lies well inside the click area, which reaches from -50 to +10
    // around it.
    E().input().move({at.x - 5, at.y});
    EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND) << button;
    h->advance(0.32);
    EXPECT_DOUBLE_EQ(prop(focus, "alpha"), 1) << button;
    E().input().move({100, 100});
    // The cursor changes with the move itself, while the highlight needs its fade of about 0.3 s
    // in both directions.
    EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT) << button;
    h->advance(0.32);
    EXPECT_DOUBLE_EQ(prop(focus, "alpha"), 0) << button;
    button == Char::kSkip ? ui().speakers().DialogCharacterHide() : ui().speakers().DialogStoryHide();
    h->advance(0.7);
  }
}

// --- both, on other screens -----------------------------------------------------------------------

TEST_F(CharacterStory, TheButtonsFollowAWideScreen) {
  // The layout is made for a width of 1024. On 1366 the extra (1366 - 1024) / 2 = 171 is added to
  // the buttons' x.
  for (const auto& [width, shift] : {std::pair{1024, 0.0}, std::pair{1366, 171.0}}) {
    harness::HarnessOptions o;
    o.screen_w = width;
    boot(o);
    setup();
    EXPECT_DOUBLE_EQ(prop(Char::kSkip, "x"), 977 + shift) << width;
    EXPECT_DOUBLE_EQ(prop(Story::kSkip, "x"), 465 + shift) << width;
    EXPECT_DOUBLE_EQ(prop(Story::kContinue, "x"), 465 + shift) << width;
    EXPECT_DOUBLE_EQ(prop(IntDialogCharacterImpl::kObject, "x"), 0) << "the look itself stays";
  }
  // The loop ends on the wide screen, so the buttons stand 171 further right here. Going back to
  // 1024 must move them without a new show or a new world.
  ASSERT_TRUE(E().display().set_screen_size(1024, 768));
  EXPECT_DOUBLE_EQ(prop(Char::kSkip, "x"), 977) << "placed again when the screen changes";
  EXPECT_DOUBLE_EQ(prop(Story::kContinue, "x"), 465);
}

TEST_F(CharacterStory, OnAPhoneEachDialogReportsItsOwnSkip) {
  harness::HarnessOptions o;
  o.platform = "android";
  boot(o);
  setup();
  using Event = std::pair<int, Json>;
  // A reference to the engine's list, so later events are seen through it. It must be taken after
  // boot(), which replaces the engine that owns the list.
  const auto& ev = E().phone().usage_events();
  for (const bool character : {true, false}) {
    for (const bool skipped : {true, false}) {
      SCOPED_TRACE(std::string(character ? "character" : "story") + (skipped ? ", skipped" : ", not skipped"));
      const char* speaker = character ? kAnna : kBob;
      character ? say(speaker, "str_test_short") : tell(speaker, "str_test_short");
      // The show reports at once with the speaker alone; the report with "yes" or "no" is looked
      // for after the close has finished.
      EXPECT_EQ(ev.back(), (Event{11, Json::array({speaker})}));
      h->advance(0.7);
      if (skipped) {
        ASSERT_TRUE(h->click(character ? Char::kSkip : Story::kSkip));
      }
      character ? ui().speakers().DialogCharacterHide() : ui().speakers().DialogStoryHide();
      h->advance(0.7);
      EXPECT_EQ(ev.back(), (Event{12, Json::array({speaker, skipped ? "yes" : "no"})}));
    }
  }
  // The flag is the porting layer's, shared by the dialogs: the next close on a phone reads and
  // clears it, whichever dialog was skipped.
  say(kAnna, "str_test_short");
  // The character dialog is skipped but stays open, and the story dialog, whose Skip was not
  // pressed, closes first. It reports "yes" and clears the flag, so the character dialog, closed
  // last, reports "no".
  h->advance(0.7);
  ASSERT_TRUE(h->click(Char::kSkip));
  EXPECT_TRUE(E().modules().get<game::Port>("port")->skip_click);
  tell(kBob, "str_test_short");
  h->advance(0.7);
  ui().speakers().DialogStoryHide();
  h->advance(0.7);
  EXPECT_EQ(ev.back(), (Event{12, Json::array({kBob, "yes"})}));
  EXPECT_FALSE(E().modules().get<game::Port>("port")->skip_click);
  ui().speakers().DialogCharacterHide();
  h->advance(0.7);
  EXPECT_EQ(ev.back(), (Event{12, Json::array({kAnna, "no"})}));
}

TEST_F(CharacterStory, OnADesktopNothingIsReported) {
  // Both dialogs are open at the same time here, so one pass covers both shows and both closes on
  // the default platform.
  say(kAnna, "str_test_short");
  tell(kBob, "str_test_short");
  h->advance(0.7);
  ui().speakers().DialogCharacterHide();
  ui().speakers().DialogStoryHide();
  h->advance(0.7);
  EXPECT_TRUE(E().phone().usage_events().empty());
}

// --- facades and the inventory bar ----------------------------------------------------------------

TEST_F(CharacterStory, TheInventorysInputEndsAsItWasBeforeTheDialog) {
  ASSERT_TRUE(ui().WidgetAdd(W::InterfaceWidget_Inventory, 3));
  const std::string bar = ui().WidgetName(W::InterfaceWidget_Inventory);
  struct Case {
    const char* label;
    bool before;
    int shows;          // later shows change the phrase and must not take "off" for the state before
    bool on_meanwhile;  // the panel that held it off goes while the dialog is up
    bool after;
  };
  // "held off" expects the bar to stay off after the hide, since it was off before the show. In
  // the last case something else turns it on during the dialog, and the hide must not turn it off
  // again.
  const Case cases[] = {{"on before", true, 1, false, true},
                        {"held off by a hidden-object panel", false, 1, false, false},
                        {"on before, three phrases", true, 3, false, true},
                        {"the panel goes during the dialog", false, 1, true, true}};
  for (const bool character : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(character ? "character: " : "story: ") + c.label);
      ui().WidgetSetInput(W::InterfaceWidget_Inventory, c.before);
      // All shows come without time between them, so the second and third already find the bar
      // off. Only the state found by the first one may be remembered.
      for (int i = 0; i < c.shows; ++i) character ? say(kAnna, "str_test_short") : tell(kAnna, "str_test_short");
      EXPECT_FALSE(flag(bar, "input"));
      h->advance(1);
      if (c.on_meanwhile) ui().WidgetSetInput(W::InterfaceWidget_Inventory, true);
      character ? ui().speakers().DialogCharacterHide() : ui().speakers().DialogStoryHide();
      // Input comes back with the hide call and not with the end of the fade; the second check,
      // one second later, makes sure that the end of the close does not change it again.
      EXPECT_EQ(flag(bar, "input"), c.after);
      h->advance(1);
      EXPECT_EQ(flag(bar, "input"), c.after);
    }
  }
  // A hide without a show, and a show the dialog refuses, leave the bar alone.
  ui().WidgetSetInput(W::InterfaceWidget_Inventory, false);
  // With no show before them there is no remembered state to give back, so the bar must keep the
  // value set just above.
  ui().speakers().DialogCharacterHide();
  ui().speakers().DialogStoryHide();
  EXPECT_FALSE(flag(bar, "input"));
  ui().WidgetSetInput(W::InterfaceWidget_Inventory, true);
  say("spr_test_nobody", "str_test_short");
  tell("spr_test_nobody", "str_test_short");
  EXPECT_TRUE(flag(bar, "input"));
}

TEST_F(CharacterStory, TheFacadesTakeTextCallsAndRefuseBadArguments) {
  auto& M = E().modules();
  // Text callers pass the callbacks as call strings, or null for none. Here the third argument is
  // the continue call, the fourth, skip, is absent, and the fifth is x.
  ASSERT_TRUE(M.call("interface", "DialogCharacterShow",
                     {kAnna, "str_test_short", "interface.DialogCharacterHide()", nullptr, 200}));
  h->advance(0.7);
  EXPECT_DOUBLE_EQ(prop(Char::kFrameObject, "x"), 200);
  ASSERT_TRUE(h->click(Char::kContinueArea));
  EXPECT_TRUE(chr().hiding()) << "the continue call ran";
  h->advance(0.7);
  ASSERT_TRUE(M.call("interface", "DialogStoryShow", {kBob, "str_test_short", nullptr, "interface.DialogStoryHide()", 0, 1}));
  h->advance(0.7);
  ASSERT_TRUE(h->click(Story::kSkip));
  EXPECT_TRUE(story().hiding()) << "the skip call ran";
  h->advance(0.7);
  // In order: nothing at all, no line, a number as the line, a callback text that is not a call,
  // and a word where a number belongs. The same list fits both facades, because their first four
  // arguments have the same meaning.
  const std::vector<engine::Args> bad = {
      {},
      {kAnna},
      {kAnna, 5},
      {kAnna, "str_test_short", "not a call"},
      {kAnna, "str_test_short", nullptr, nullptr, "left"},
  };
  for (const auto& args : bad) {
    EXPECT_THROW(M.call("interface", "DialogCharacterShow", args), std::invalid_argument) << Json(args).dump();
    EXPECT_THROW(M.call("interface", "DialogStoryShow", args), std::invalid_argument) << Json(args).dump();
  }
}

// The same world without setup(), so neither dialog widget is ever added and the facades have
// nothing to pass a show on to.
struct NoCharacterStory : roomstest::World {
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
};

TEST_F(NoCharacterStory, WithoutTheWidgetsTheFacadesOnlySwitchTheInventory) {
  ASSERT_TRUE(ui().WidgetAdd(W::InterfaceWidget_Inventory, 3));
  const std::string bar = ui().WidgetName(W::InterfaceWidget_Inventory);
  // Created straight under the level layer, as kHome is not made here; the parent check at the end
  // shows that the speaker was not touched.
  scene().create(kAnna, engine::Kind::Picture, engine::Scene::kLevelLayer);
  int calls = 0;
  ui().speakers().DialogCharacterShow(kAnna, "str_test_short", [&] { ++calls; }, [&] { ++calls; });
  EXPECT_FALSE(flag(bar, "input"));
  ui().speakers().DialogCharacterHide();
  EXPECT_TRUE(flag(bar, "input"));
  ui().speakers().DialogStoryShow(kAnna, "str_test_short", [&] { ++calls; }, [&] { ++calls; }, 2);
  EXPECT_FALSE(flag(bar, "input"));
  ui().speakers().DialogStoryHide();
  EXPECT_TRUE(flag(bar, "input"));
  EXPECT_EQ(scene().parent_of(kAnna), engine::Scene::kLevelLayer);
  // Neither callback runs, so a caller that waits for one of them gets no answer when the dialog
  // is not loaded; the only traces are the two log lines below.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(h->log_has("DialogCharacterShow: no character dialog is loaded"));
  EXPECT_TRUE(h->log_has("DialogStoryShow: no story dialog is loaded"));
}

}  // namespace
}  // namespace character_story_test
