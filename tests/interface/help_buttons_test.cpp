// The info, reset, menu and guide buttons in a chapter: the slides of info and reset with the
// wide-screen shift, clicks taken on the release with their sound before (info, reset) or after
// (menu, guide) the message, the info button's attention blink, the guide's usage event on
// phones and the hover fade of all four.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_button_info.hpp"
#include "game/widgets/int_button_menu.hpp"
#include "game/widgets/int_dialog.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace help_buttons_test {
namespace {

using game::IntButtonInfoImpl;
using game::IntButtonSlide;
using game::IntButtonSlideImpl;

// Each test calls boot itself, some several times with another width or platform. The four
// buttons' messages are written down in sent at the moment they arrive, together with the click
// sounds then playing and the usage events so far, so a test can read the order of sound, event
// and message from one string.
struct HelpButtons : ::testing::Test {
  void boot(int width = 1024, const std::string& platform = "pc") {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.rooms = {"rm_fxa", "rm_fxb", fixture::FixtureMiniGame::kRoom};
    plan.events.push_back(fixture::FixtureMiniGame::kWin);
    harness::HarnessOptions opts;
    opts.platform = platform;
    opts.screen_w = width;
    opts.extra_asset_roots = {harness::fixture("chapter")};
    // The hook works on the engine it is handed and not through E(), because h takes the new
    // harness only after its constructor has returned. The plan is captured by value, so the hook
    // does not depend on the local variable.
    opts.before_boot = [plan, this](engine::Engine& e) { journal = fixture::install(e, plan); };
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    E().modules().get<game::Common>("common")->LevelSwitch("level1");
    h->advance(1.2);
    ASSERT_EQ(E().current_start().level, "level1");
    // Subscribed anew in each boot, since the bus belongs to the engine that boot has just made.
    for (const char* m : {game::msg::Event_ButtonInfo_Click, game::msg::Event_ButtonReset_Click,
                          game::msg::Event_ButtonMenu_Click, game::msg::Event_ButtonGuide_Click})
      E().bus().subscribe(m, [this, m](const engine::Json&) {
        // What was heard when the message left: the click sounds playing and the usage events sent.
        std::string line = m;
        // Builds a line such as "<message> after <sound> usage 0". A sound that starts after the
        // message leaves no " after " part, which is how the tests tell the two orders apart.
        for (const char* s : {IntButtonInfoImpl::kClickSound, game::IntButtonResetImpl::kClickSound,
                              game::IntButtonPlainImpl::kClickSound})
          if (E().sound().is_playing(s)) line += " after " + std::string(s);
        // This is the total since the engine started, so a test on phones has to compare it with a
        // count taken before the click.
        line += " usage " + std::to_string(E().phone().usage_events().size());
        sent.push_back(line);
        return engine::Json();
      });
    // Five seconds keep a click sound playing through the later checks. A sound from an earlier
    // click can therefore still be named in the line of the next one.
    for (const char* s : {IntButtonInfoImpl::kClickSound, game::IntButtonResetImpl::kClickSound,
                          game::IntButtonPlainImpl::kClickSound})
      E().sound().set_length(s, 5);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntButtonSlide& slide(const std::string& w) { return *E().modules().get<IntButtonSlide>(w); }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  engine::Point at(const std::string& o) { return scene().field_position(o); }
  // Needs a finished boot. The 1.7 s cover the room switch and the 0.6 s slide of the buttons, so
  // the caller can click them straight away.
  void enter_minigame() {
    E().modules().get<game::Common>("common")->GotoRoom(fixture::FixtureMiniGame::kRoom);
    h->advance(1.7);
    ASSERT_EQ(E().modules().get<game::Common>("common")->GetCurrentRoom(), fixture::FixtureMiniGame::kRoom);
  }

  std::unique_ptr<harness::Harness> h;
  // Filled by the hook in boot and replaced by each further boot; the fixture rooms and mini-game
  // report here what was called on them.
  std::shared_ptr<fixture::Journal> journal;
  // Not emptied by boot, so a test that boots in a loop and counts messages clears it first.
  std::vector<std::string> sent;
};

TEST_F(HelpButtons, InfoAndResetSlideBetweenTheEdgeAndTheirPlaceShiftedForWideScreens) {
  struct Case {
    int width;
    double rest, out;
  };
  // The shift is half the extra width: (1366 - 1024) / 2 = 171, so 956 becomes 1127 and 1120
  // becomes 1291. The way travelled stays 164 in both cases.
  for (const Case c : {Case{1024, 956, 1120}, Case{1366, 1127, 1291}}) {
    SCOPED_TRACE(c.width);
    boot(c.width);
    for (const std::string w : {"int_button_info", "int_button_reset"}) {
      SCOPED_TRACE(w);
      // The state is split over two objects: the widget carries visible, active and input, while
      // its look carries the x that slides.
      const std::string look = w + "_impl";
      EXPECT_FALSE(flag(w, "visible")) << "hidden until the first show";
      EXPECT_DOUBLE_EQ(num(look, "x"), c.rest);
      w == "int_button_info" ? ui().buttons().ButtonInfoShow() : ui().buttons().ButtonResetShow();
      EXPECT_TRUE(flag(w, "active"));
      EXPECT_TRUE(flag(w, "visible"));
      EXPECT_FALSE(flag(w, "input")) << "input only once in place";
      // Read without advancing the clock: the look stands at its rest place while hidden, so the
      // show itself has to put it outside before the slide begins.
      EXPECT_DOUBLE_EQ(num(look, "x"), c.out);
      h->advance(0.3);
      // Half of the 0.6 s slide; at width 1024 that is (1120 + 956) / 2 = 1038, give or take 3.
      EXPECT_NEAR(num(look, "x"), (c.out + c.rest) / 2, 3);
      h->advance(0.32);
      EXPECT_DOUBLE_EQ(num(look, "x"), c.rest);
      EXPECT_TRUE(flag(w, "input"));
      EXPECT_EQ(slide(w).state(), IntButtonSlide::State::Shown);

      w == "int_button_info" ? ui().buttons().ButtonInfoHide() : ui().buttons().ButtonResetHide();
      // The hide mirrors the show: input goes first, while visible and active stay on until the
      // slide has ended, or the button would vanish on its way out.
      EXPECT_FALSE(flag(w, "input")) << "input off at once";
      EXPECT_TRUE(flag(w, "visible"));
      h->advance(0.62);
      EXPECT_DOUBLE_EQ(num(look, "x"), c.out);
      EXPECT_FALSE(flag(w, "visible"));
      EXPECT_FALSE(flag(w, "active"));
    }
  }
}

TEST_F(HelpButtons, AShowDuringTheHideEndsShownAndAHideDuringTheShowEndsHidden) {
  boot();
  auto& info = slide("int_button_info");
  ui().buttons().ButtonInfoShow();
  h->advance(0.3);
  ui().buttons().ButtonInfoHide();
  h->advance(0.7);
  EXPECT_EQ(info.state(), IntButtonSlide::State::Hidden);
  EXPECT_FALSE(flag("int_button_info", "visible"));
  // The show that was cut off would have ended 0.3 s into the hide. Its end must not come through
  // any more and switch the input on for a hidden button.
  EXPECT_FALSE(flag("int_button_info", "input"));

  ui().buttons().ButtonInfoShow();
  h->advance(0.7);
  ui().buttons().ButtonInfoHide();
  h->advance(0.2);
  // The same the other way round: the old hide had 0.4 s to go, and its end must not hide the
  // button that is being shown again.
  ui().buttons().ButtonInfoShow();
  h->advance(0.7);
  EXPECT_EQ(info.state(), IntButtonSlide::State::Shown);
  EXPECT_TRUE(flag("int_button_info", "visible"));
  EXPECT_TRUE(flag("int_button_info", "input"));
  EXPECT_DOUBLE_EQ(num("int_button_info_impl", "x"), IntButtonSlideImpl::kRestX);
}

TEST_F(HelpButtons, InfoAndResetActOnTheReleaseWithTheirSoundFirst) {
  boot();
  enter_minigame();
  ASSERT_TRUE(flag("int_button_info", "input")) << "the mini-game frame shows the buttons";
  const engine::Point info = at("obj_int_button_info");
  // Press and release are sent apart, since a single click could not tell which of them sends the
  // message.
  E().input().press(info);
  EXPECT_TRUE(sent.empty()) << "the press alone reports nothing";
  E().input().release(info);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string(game::msg::Event_ButtonInfo_Click) + " after " + IntButtonInfoImpl::kClickSound + " usage 0");
  auto* dialog = E().modules().get<game::IntDialog>("int_dialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(scene().get_prop(game::IntDialog::kText, "text"), "info_fxlock_1") << "the rules of the stage on screen";

  // The info click has opened the rules dialog; it is closed and given a second to go before reset
  // is clicked.
  h->advance(1);
  ui().dialogs().DialogHide();
  h->advance(1);
  ASSERT_TRUE(E().input().click("obj_int_button_reset"));
  ASSERT_EQ(sent.size(), 2u);
  // Compared by its start and by its sound and not as a whole, because the info sound of 5 s may
  // still play 2 s later and would then be in the line too.
  EXPECT_EQ(sent[1].rfind(game::msg::Event_ButtonReset_Click, 0), 0u) << sent[1];
  EXPECT_NE(sent[1].find(std::string(" after ") + game::IntButtonResetImpl::kClickSound), std::string::npos) << sent[1];
  EXPECT_TRUE(journal->has("mg_fxlock.Reset")) << "the mini-game's own Reset";
}

TEST_F(HelpButtons, TheInfoBlinkTwiceInOneSecondAndAHalfAndIgnoresClicksMeanwhile) {
  boot();
  enter_minigame();
  auto* look = E().modules().get<IntButtonInfoImpl>(IntButtonInfoImpl::kObject);
  ASSERT_NE(look, nullptr);
  E().run_text_call("int_button_info_impl.AnimChangeInfo()");
  EXPECT_FALSE(flag(IntButtonInfoImpl::kButton, "input"));
  struct Probe {
    double t, alpha;
  };
  double now = 0;
  // The focus moves in legs of 0.3 s: up, down, up, and down again in the last 0.32 s below. Probe
  // times count from the start, so each advance is the difference to the one before.
  for (const Probe p : {Probe{0.3, 1}, Probe{0.6, 0}, Probe{0.9, 1}}) {
    h->advance(p.t - now);
    now = p.t;
    EXPECT_NEAR(num(IntButtonInfoImpl::kFocus, "alpha"), p.alpha, 0.05) << p.t;
  }
  // A click and a hover during the blink change nothing.
  E().input().move(at(IntButtonInfoImpl::kButton));
  E().input().press(at(IntButtonInfoImpl::kButton));
  E().input().release(at(IntButtonInfoImpl::kButton));
  EXPECT_TRUE(sent.empty());
  h->advance(0.32);
  // The pointer still rests on the button from the move above, so an alpha of 0 also shows that
  // the hover was not taken up.
  EXPECT_NEAR(num(IntButtonInfoImpl::kFocus, "alpha"), 0, 1e-9);
  EXPECT_TRUE(flag(IntButtonInfoImpl::kButton, "input"));
  EXPECT_FALSE(look->blinking());
  ASSERT_TRUE(E().input().click(IntButtonInfoImpl::kButton));
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(HelpButtons, MenuAndGuideSendTheirMessageThenPlayTheClickAndTheGuideCountsOnPhones) {
  boot();
  ASSERT_TRUE(E().input().click("obj_int_button_menu"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string(game::msg::Event_ButtonMenu_Click) + " usage 0") << "the sound after the message";
  EXPECT_TRUE(E().sound().is_playing(game::IntButtonPlainImpl::kClickSound));
  EXPECT_TRUE(E().display().level_paused()) << "the core opens the in-game options";

  for (const char* platform : {"pc", "ios", "android"}) {
    SCOPED_TRACE(platform);
    sent.clear();
    boot(1024, platform);
    // Taken after the boot, so that events sent while starting do not count as the guide's.
    const std::size_t before = E().phone().usage_events().size();
    ASSERT_TRUE(E().input().click("obj_int_button_guide"));
    ASSERT_EQ(sent.size(), 1u);
    const bool phone = std::string(platform) != "pc";
    EXPECT_EQ(sent[0], std::string(game::msg::Event_ButtonGuide_Click) + " usage " + std::to_string(before + (phone ? 1 : 0)))
        << "the usage event before the message, the sound after it";
    EXPECT_TRUE(E().sound().is_playing(game::IntButtonPlainImpl::kClickSound));
    if (phone) {
      EXPECT_EQ(E().phone().usage_events().back().first, game::IntButtonGuide::kUsageGuide);
    }
  }
}

TEST_F(HelpButtons, EveryButtonFadesItsFocusOnHoverAndBackFromWhereItStood) {
  boot(1024, "ios");  // no platform test: phones hover as desktops do
  ui().buttons().ButtonInfoShow();
  ui().buttons().ButtonResetShow();
  // Info and reset take input only at the end of their slide; without this wait the pointer would
  // find no hover on them.
  h->advance(0.7);
  const engine::Point away{512, 300};
  for (const std::string b : {"info", "reset", "menu", "guide"}) {
    SCOPED_TRACE(b);
    const std::string area = "obj_int_button_" + b, focus = "spr_int_button_" + b + "_focus";
    E().input().move(away);
    h->advance(0.4);
    E().input().move(at(area));
    EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
    h->advance(0.15);
    const double half = num(focus, "alpha");
    EXPECT_GT(half, 0.2);
    EXPECT_LT(half, 0.95);
    E().input().move(away);
    EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
    // An alpha of 0.5 needs 0.15 s to fall, plus 0.02 s to spare. A leave that took the full 0.3 s
    // would still be above 0 here.
    h->advance(half * 0.3 + 0.02);
    EXPECT_EQ(num(focus, "alpha"), 0) << "the leave takes the share of 0.3 s the enter had reached";
    E().input().move(at(area));
    h->advance(0.32);
    EXPECT_EQ(num(focus, "alpha"), 1);
  }
}

}  // namespace
}  // namespace help_buttons_test
