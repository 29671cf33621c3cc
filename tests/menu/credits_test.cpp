// The credits: the line layout, the scroll and its end, the sketch and stand-effect chains, the
// ways back to the main menu and to a chapter's room, and a visit that ends cleanly.
#include <gtest/gtest.h>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/kit/chapter_module.hpp"
#include "game/content/menu/rm_credits/rm_credits.hpp"
#include "game/widgets/interface.hpp"
#include "menu/credits_fixture.hpp"

namespace credits_test {
namespace {

using creditstest::CreditsFixture;
using game::RmCredits;

struct Credits : CreditsFixture {
  // The interface layer as the player sees it: shown, opaque and taking input.
  void expect_interface_shown(const std::string& where) {
    EXPECT_EQ(E().scene().get_prop("interface", "visible"), true) << where;
    EXPECT_DOUBLE_EQ(num("interface", "alpha"), 1) << where;
    EXPECT_EQ(E().scene().get_prop(game::Interface::kOriginHub, "input"), true) << where;
  }
};

TEST_F(Credits, TheLinesStandInTheirPlacesAndTheMakersLogoScrollsWithThem) {
  main_menu();
  credits_from_main_menu();
  // The scroll is already moving at this point, yet the line positions are compared exactly. That
  // works because the scroll moves the parent kTexts and the lines keep their own y within it.
  at_attach(0.1);
  const struct {
    int line;
    double y;
  } cases[] = {{1, 72}, {2, 144}, {3, 216}, {4, 252}, {45, 2304}, {46, 2550}, {47, 2586}, {106, 5394}};
  for (const auto& c : cases) {
    const std::string line = "txt_credits_" + std::to_string(c.line) + "_text";
    EXPECT_DOUBLE_EQ(num(line, "y"), c.y) << line;
    EXPECT_DOUBLE_EQ(num(line, "x"), 504) << line;
    EXPECT_EQ(E().scene().parent_of(line), RmCredits::kTexts) << line;
    EXPECT_EQ(E().scene().get_prop(line, "text_params")["size"], 22) << line;
  }
  EXPECT_EQ(E().scene().parent_of("spr_credits_maker_logo"), "txt_credits_46_text");
}

TEST_F(Credits, FromTheMainMenuTheScrollEndsAfter120SecondsInAFreshMainMenuWithTheInterfaceShown) {
  main_menu();
  // Gives the id of the main theme now playing, or 0 if there is none. A copy that is fading out
  // is passed over. An equal id later proves the same playback, where comparing paths would also
  // accept a restart.
  const auto theme = [&]() -> engine::SoundId {
    for (const auto& s : E().sound().playing(engine::Channel::Soundtrack))
      if (s.path == RmCredits::kMainTheme && !s.stopping) return s.id;
    return 0;
  };
  const engine::SoundId playing = theme();
  ASSERT_NE(playing, 0u);
  const int starts = E().starts();
  credits_from_main_menu();
  at_attach(1);
  EXPECT_EQ(room(), "rm_credits");
  EXPECT_EQ(theme(), playing) << "the theme goes on without a restart";
  EXPECT_EQ(E().scene().get_prop("interface", "visible"), false);
  EXPECT_EQ(E().scene().get_prop(game::Interface::kOriginHub, "input"), false);
  at_attach(60);
  // The texts start at y 710 and travel 6200 in 120 s, so halfway they stand at 710 - 3100 =
  // -2390. At about 52 units a second, the tolerance of 1 allows roughly 0.02 s.
  EXPECT_NEAR(num(RmCredits::kTexts, "y"), 710 - 6200.0 / 2, 1);
  at_attach(119.9);
  EXPECT_EQ(room(), "rm_credits");
  // The count of level starts brackets the end of the scroll: unchanged at 119.9 s after the
  // attach, one more at 120.1 s.
  EXPECT_EQ(E().starts(), starts);
  at_attach(120.1);
  EXPECT_EQ(E().starts(), starts + 1) << "the menu level starts afresh";
  EXPECT_EQ(E().current_start().level, "menu");
  EXPECT_EQ(E().current_start().param, "game");
  h->advance(1.2);
  EXPECT_EQ(room(), "rm_menu") << "no intro";
  expect_interface_shown("after the credits");
}

// Two independent chains, each pausing after its last item ends. Effects start at 2 s and pause 8
// s: the first ends at 4, the second runs from 12 to 13.5, the third starts at 21.5. Sketches
// start at 7 s and pause 6 s: sitting ends at 11, sleeping runs from 17 to 22, standing from 28 to
// 31, cleaning from 37 to 41.5, and sitting returns at 47.5. The rows sample just before or after
// these moments.
TEST_F(Credits, TheSketchesAndTheStandEffectsTakeTurnsWithoutEnd) {
  main_menu();
  credits_from_main_menu();
  // Layout lengths: sitting 4 s, sleeping 5 s, standing 3 s, cleaning 4.5 s; stand effects 2 s
  // (func_stand_fx_2) and 1.5 s (func_stand_fx_1).
  const struct {
    double t;  // seconds after Open
    const char* sketch;
    const char* fx;
    // Expected alpha of the open door; the closed door and the hook must show the complement. The
    // door stays open past the third sketch and closes within the first 0.6 s of the fourth.
    double door_open;
    int sound;  // the sketch whose sound plays, 0 for none
  } cases[] = {
      {1.9, "", "", 0, 0},
      {2.1, "", "func_stand_fx_2", 0, 0},
      {4.1, "", "", 0, 0},
      {6.9, "", "", 0, 0},
      {7.1, "func_sitting", "", 0, 1},
      {11.1, "", "", 0, 0},
      {12.1, "", "func_stand_fx_1", 0, 0},
      {17.1, "func_sleeping", "", 0, 2},
      {21.6, "func_sleeping", "func_stand_fx_2", 0, 0},
      {28.1, "func_standing", "", 0, 3},
      {28.5, "func_standing", "", 1, 3},  // the door opens between 0.2 s and 0.4 s into the third sketch
      {37.1, "func_cleaning", "", 1, 4},
      {37.6, "func_cleaning", "", 0, 4},
      {47.6, "func_sitting", "", 0, 1},  // the first again after the fourth
  };
  for (const auto& c : cases) {
    // The time is absolute and at_open advances by the difference from now, so the rows must stay
    // in ascending order.
    at_open(c.t);
    EXPECT_EQ(prop_text(RmCredits::kCharacter, "frame_func"), c.sketch) << c.t;
    EXPECT_EQ(prop_text(RmCredits::kStandFx, "frame_func"), c.fx) << c.t;
    EXPECT_NEAR(num(RmCredits::kDoorOpen, "alpha"), c.door_open, 1e-6) << c.t;
    EXPECT_NEAR(num(RmCredits::kDoorClosed, "alpha"), 1 - c.door_open, 1e-6) << c.t;
    EXPECT_NEAR(num(RmCredits::kHook, "alpha"), 1 - c.door_open, 1e-6) << c.t;
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(E().sound().is_playing(std::string(RmCredits::kSketchSound) + std::to_string(n)), n == c.sound)
          << c.t << " sound " << n;
  }
}

TEST_F(Credits, FromAChapterTheCreditsGoBackToTheRoomWithTheInterfaceAndTheMusic) {
  chapter("rm_neartowngates", "opn_story");
  // Both passes share one harness, so the second also shows that the credits can be entered again
  // after a return. Its close-up must be gone once the credits are up.
  for (const bool in_closeup : {false, true}) {
    if (in_closeup) {
      E().guard([&] { common().GotoSubRoom("zz_rickscar"); });
      h->advance(0.6);
      ASSERT_TRUE(common().IsInSubRoom());
    }
    credits_from_options();
    at_open(0.5);
    EXPECT_EQ(room(), "rm_credits") << in_closeup;
    EXPECT_FALSE(common().IsInSubRoom()) << in_closeup;
    // The saved room must remain the chapter's room during the credits, although the room on
    // screen is rm_credits.
    EXPECT_EQ(h->get("/progress/std/common/currentroom"), "rm_neartowngates") << "the credits record nothing";
    EXPECT_TRUE(h->click(RmCredits::kSkip));
    h->advance(1.2);
    EXPECT_EQ(room(), "rm_neartowngates") << in_closeup;
    EXPECT_EQ(E().current_start().level, "level1");
    expect_interface_shown(in_closeup ? "from a close-up" : "from the room");
    h->advance(2.5);  // the music stopped by the credits has faded out
    // Exactly one track rules out both silence after the return and a second copy started over the
    // first.
    EXPECT_EQ(background_tracks(), 1);
  }
}

TEST_F(Credits, TheEndOfTheStoryGoesToTheMainMenuAndAChapterWhosePlayGoesOnBackToItsRoom) {
  // The main menu follows just when the game is won and the chapter is no longer in progress, as
  // in the fourth row. Either condition alone leads back to the chapter's room.
  const struct {
    bool won, in_progress;
    const char* level;
    const char* saved_chapter;  // as the saved progress names the chapter in play
  } cases[] = {{false, true, "level1", "level1"},
               {true, true, "level1", "level1"},
               {false, false, "level1", "level1"},
               {true, false, "menu", "level1"},
               // A saved name that is no chapter is not looked up: the running chapter is asked.
               {true, true, "level1", "rm_credits"},
               {true, true, "level1", "level9"}};
  for (const auto& c : cases) {
    // A new harness for each row keeps the flags and the level change of one case out of the next.
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    chapter("rm_neartowngates", "opn_story");
    h->vy_global()["progress"]["std"]["common"]["gamewin"] = c.won;
    h->vy_global()["progress"]["std"]["common"]["chapter"] = c.saved_chapter;
    // The won flag and the chapter name live in the profile, but this flag is on the running
    // chapter's module, so it can be set only after chapter() has started the level.
    E().modules().get<game::ChapterModule>("level1")->in_progress = c.in_progress;
    E().guard([&] { common().GotoRoom("rm_credits", std::nullopt, true); });
    // Must directly follow the room change, since it takes the current clock as the start of the
    // switch and at_open counts from it.
    switched();
    at_open(1);
    call("rm_credits", "Exit");
    h->advance(1.5);
    const std::string why = std::to_string(c.won) + std::to_string(c.in_progress) + " " + c.saved_chapter;
    EXPECT_EQ(E().current_start().level, c.level) << why;
    EXPECT_EQ(room(), c.level == std::string("menu") ? "rm_menu" : "rm_neartowngates") << why;
    expect_interface_shown("the end of the credits");
  }
}

TEST_F(Credits, ExitActsOncePerVisitWhenASecondWayOutComesDuringTheSkipsSwitch) {
  const struct {
    const char* platform;
    bool back_key;  // else the end of the scroll
  } cases[] = {{"pc", false}, {"android", true}};
  for (const auto& c : cases) {
    harness::HarnessOptions opts;
    opts.platform = c.platform;
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    chapter("rm_neartowngates", "opn_story");
    credits_from_options();
    // On pc the skip comes at 119.8 s, so the scroll ends at 120 s, inside the 0.5 s the switch
    // needs to reach black. On android the scroll is far from its end at 30 s, and the back key
    // 0.2 s after the skip is the second way out.
    at_attach(c.back_key ? 30 : 119.8);
    EXPECT_TRUE(h->click(RmCredits::kSkip));
    h->advance(0.2);
    if (c.back_key) {
      ASSERT_TRUE(h->run("message engine.android_back").ok());
    }
    h->advance(0.2);  // the scroll has ended by now while the switch out fades to black
    h->advance(1.2);
    EXPECT_EQ(room(), "rm_neartowngates") << c.platform;
    // A second run of the exit would show as another return to the room and an extra background
    // track.
    EXPECT_EQ(background_tracks(), 1) << c.platform << ": one return, one background track";
  }
}

TEST_F(Credits, TheEndRoomHidesTheButtonsAndTheInventoryUntilItIsLeft) {
  chapter("rm_neartowngates", "opn_story");
  auto* ui = E().modules().get<game::Interface>("interface");
  ASSERT_NE(ui, nullptr);
  // The scene knows the widget by its root object's name, so the widget id has to be translated
  // before its properties can be read.
  const std::string hint = ui->WidgetName("InterfaceWidget_BtnHint");
  ASSERT_FALSE(hint.empty());
  E().guard([&] { common().GotoRoom("rm_endroom", std::nullopt, true); });
  h->advance(1.7);
  EXPECT_EQ(room(), "rm_endroom");
  EXPECT_EQ(E().scene().get_prop(hint, "visible"), false);
  EXPECT_EQ(E().scene().get_prop(hint, "input"), false);
  EXPECT_DOUBLE_EQ(num("int_inventory", "alpha"), 0);
  EXPECT_EQ(E().scene().get_prop("int_inventory", "input"), false);
  EXPECT_EQ(E().scene().get_prop("int_taskpanel", "input"), false);
  // Leaving by a plain room change, without the end room's own button, must already bring the hint
  // button and inventory back.
  E().guard([&] { common().GotoRoom("rm_neartowngates"); });
  h->advance(1.7);
  EXPECT_EQ(E().scene().get_prop(hint, "visible"), true);
  EXPECT_EQ(E().scene().get_prop(hint, "input"), true);
  EXPECT_DOUBLE_EQ(num("int_inventory", "alpha"), 1);

  // The second visit leaves by the room's exit button instead, which starts the menu level.
  E().guard([&] { common().GotoRoom("rm_endroom", std::nullopt, true); });
  h->advance(1.2);
  ASSERT_TRUE(h->click("obj_endroom_exit"));
  h->advance(1.5);
  EXPECT_EQ(E().current_start().level, "menu");
  EXPECT_EQ(room(), "rm_menu");
}

TEST_F(Credits, NothingOfAVisitRunsOnAfterItAndTheNextVisitStartsAfresh) {
  chapter("rm_neartowngates", "opn_story");
  credits_from_options();
  // Chosen as the moment with the most to undo: a sketch is playing, the door is open and the
  // scroll is under way.
  at_open(28.5);  // the third sketch, the stand's door open
  ASSERT_EQ(prop_text(RmCredits::kCharacter, "frame_func"), "func_standing");
  EXPECT_TRUE(h->click(RmCredits::kSkip));
  // A minute is longer than the pauses of 6 s and 8 s, so a chain that had survived the exit would
  // have moved on by now and set a sketch, an effect or a timer again.
  h->advance(60);
  EXPECT_EQ(room(), "rm_neartowngates");
  for (const char* timer : {RmCredits::kPicsTimer, RmCredits::kFxTimer}) EXPECT_FALSE(E().timers().playing(timer)) << timer;
  EXPECT_EQ(prop_text(RmCredits::kCharacter, "frame_func"), "");
  EXPECT_EQ(prop_text(RmCredits::kStandFx, "frame_func"), "");
  EXPECT_DOUBLE_EQ(num(RmCredits::kDoorClosed, "alpha"), 1);
  EXPECT_DOUBLE_EQ(num(RmCredits::kDoorOpen, "alpha"), 0);
  EXPECT_DOUBLE_EQ(num(RmCredits::kTexts, "y"), 710);

  credits_from_options();
  at_attach(0.1);
  // In 0.1 s the scroll covers about 5 units (6200 / 120 * 0.1), hence the tolerance of 6 around
  // the starting height.
  EXPECT_NEAR(num(RmCredits::kTexts, "y"), 710, 6);
  at_open(6.9);
  EXPECT_EQ(prop_text(RmCredits::kCharacter, "frame_func"), "");
  at_open(7.1);
  EXPECT_EQ(prop_text(RmCredits::kCharacter, "frame_func"), "func_sitting");
  // Comes to 119.6 s after the opening. The room opens 0.5 s after the attach, so this is 120.1 s
  // on the scroll's own clock, just past its end.
  at_open(119.5 - 0.5 + 0.6);  // 120 s after the attach
  h->advance(1.5);
  EXPECT_EQ(room(), "rm_neartowngates") << "the second visit's scroll ends the same way";
}

TEST_F(Credits, TheGlowsMoveAtTheirOwnSpeed) {
  main_menu();
  credits_from_main_menu();
  at_open(0.1);
  auto& scene = E().scene();
  // The skip glow takes 0.5 s from end to end, so from 0.4 entering takes 0.3 s and leaving 0.2 s.
  scene.set_prop(RmCredits::kSkipFocus, "alpha", 0.4);
  call("rm_credits", "SkipMouseEnterAnim");
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  // Samples on both sides of the 0.3 s: not yet full at 0.25 s, full at 0.35 s. The leaving fade
  // is bracketed the same way at 0.15 s and 0.25 s around its 0.2 s.
  h->advance(0.25);
  EXPECT_LT(num(RmCredits::kSkipFocus, "alpha"), 1);
  h->advance(0.1);
  EXPECT_DOUBLE_EQ(num(RmCredits::kSkipFocus, "alpha"), 1);
  scene.set_prop(RmCredits::kSkipFocus, "alpha", 0.4);
  call("rm_credits", "SkipMouseLeaveAnim");
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  h->advance(0.15);
  EXPECT_GT(num(RmCredits::kSkipFocus, "alpha"), 0);
  h->advance(0.1);
  EXPECT_DOUBLE_EQ(num(RmCredits::kSkipFocus, "alpha"), 0);

  // A room button's glow takes 0.5 s from wherever it stands; a sender that is no button is refused.
  call("rm_credits", "MouseEnter", {"obj_int_credits_skip"});
  h->advance(0.45);
  EXPECT_GT(num(RmCredits::kSkipFocus, "alpha"), 0.5);
  EXPECT_LT(num(RmCredits::kSkipFocus, "alpha"), 1);
  h->advance(0.1);
  EXPECT_DOUBLE_EQ(num(RmCredits::kSkipFocus, "alpha"), 1);
  // The name starts with spr_ and not obj_, so the call is logged and changes nothing: the glow is
  // still at 1 after 0.6 s, when an accepted leave would have faded it out.
  call("rm_credits", "MouseLeave", {"spr_int_credits_skip_focus"});
  h->advance(0.6);
  EXPECT_DOUBLE_EQ(num(RmCredits::kSkipFocus, "alpha"), 1);
  EXPECT_TRUE(E().log().contains("'spr_int_credits_skip_focus' is no button obj_<name>"));
}

TEST_F(Credits, TheSkipButtonFollowsTheDrawnWidth) {
  for (const bool wide : {false, true}) {
    harness::HarnessOptions opts;
    // The screen is 1366 wide in both passes, so the flag alone decides. Wide mode shifts the
    // button by half the extra width, 0.5 * 342 = 171, from 1011 to 1182; otherwise it stays at
    // 1011.
    opts.screen_w = 1366;
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    main_menu();
    E().display().set_wide_screen(wide);
    call("rm_credits", "WideScreenUpdate");
    EXPECT_DOUBLE_EQ(num(RmCredits::kSkip, "x"), wide ? 1011 + 0.5 * (1366 - 1024) : 1011) << wide;
  }
}

}  // namespace
}  // namespace credits_test
