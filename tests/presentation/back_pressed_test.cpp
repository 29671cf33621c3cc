// The Android back button on each view: the top-most thing closes or is left, rooms decide
// what a press means when nothing covers them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/room.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace back_pressed_test {
namespace {

using Stack = std::vector<std::string>;

// An Android phone with a profile, in the fixture chapter or the menu level.
struct Phone {
  // Chapter and Menu start a level. ColdMenu and NoProfile start none and stay where the boot
  // leaves them, the former with a profile and consent given, the latter with neither.
  enum class Start { Chapter, Menu, ColdMenu, NoProfile };
  explicit Phone(Start start) {
    harness::HarnessOptions o;
    o.platform = "android";
    o.extra_asset_roots = {harness::fixture("chapter")};
    fixture::ChapterPlan plan;
    // Provides the FixtureHoScene room that the hidden-object case enters.
    plan.ho_scene = true;
    plan.widgets = true;
    // The fixture chapter and the consent have to be in place before the engine boots, hence the
    // hook. It captures by value, so it does not depend on this constructor's locals.
    o.before_boot = [plan, start](engine::Engine& e) {
      fixture::install(e, plan);
      if (start != Start::NoProfile) e.phone().set_consent(true);  // no consent question in the intro
    };
    h = std::make_unique<harness::Harness>(o);
    if (start != Start::NoProfile) {
      E().profiles().add("Tester");
      E().profiles().set_current("Tester");
      // Runs once the new profile is current and before the save that follows.
      common().ProfileInit();
      E().profiles().save();
    }
    if (start == Start::Chapter) h->start_level("level1");
    if (start == Start::Menu) h->start_level("menu", "game");
    h->advance(1.2);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  std::string room() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  Stack windows() { return E().modules().get<game::IntWindow>("int_window")->stack(); }
  // Sends the platform's own message over the bus instead of calling a handler, so the whole route
  // of a press is tested. `then` is the time given to its effect: the default leaves room for a
  // room change, while the menu case passes less for steps that only open or close something.
  void back(double then = 1.2) {
    E().bus().send(engine::msg::AndroidBack);
    h->advance(then);
  }

  // Owns the engine that E(), common() and ui() refer to, so their references last no longer than
  // this Phone.
  std::unique_ptr<harness::Harness> h;
};

// Each row's setup builds a view and asserts that it is really there; the second function presses
// back and checks the result. The expected window stack tells a press that closed something from
// one that reached the room below.
TEST(BackPressed, EachViewClosesOrLeavesWhatIsOnTop) {
  struct Case {
    const char* view;
    Phone::Start start;
    std::function<void(Phone&)> setup;
    std::function<void(Phone&)> presses_and_checks;
  };
  const std::vector<Case> cases = {
      {"options dialog open", Phone::Start::Chapter,
       [](Phone& p) {
         p.common().DialogWindowShow("options", "game", true);
         p.h->advance(0.5);
         ASSERT_EQ(p.windows(), Stack{"wnd_dialog_options"});
         // Paused by hand, so the later check for an unpaused level passes only if the press
         // lifted the pause.
         p.E().display().set_level_paused(true);
       },
       [](Phone& p) {
         p.back();
         EXPECT_EQ(p.windows(), Stack{});
         EXPECT_FALSE(p.E().display().level_paused());
         EXPECT_EQ(p.room(), "rm_fxa");
       }},
      {"composite item open", Phone::Start::Chapter,
       [](Phone& p) {
         p.E().scene().create("inv_complex_box", engine::Kind::Plain, "");
         p.ui().inventory().ComplexInvShow("inv_complex_box");
         p.h->advance(0.6);
         ASSERT_EQ(p.ui().inventory().GetCurrentComplexInv(), "inv_complex_box");
       },
       [](Phone& p) {
         p.back();
         EXPECT_EQ(p.ui().inventory().GetCurrentComplexInv(), "");
         // A press that also reached the room would open wnd_dialog_options, as it does in the
         // bare chapter room; the empty stack rules that out.
         EXPECT_EQ(p.windows(), Stack{}) << "the press ends with the close-up";
       }},
      {"subroom open", Phone::Start::Chapter,
       [](Phone& p) {
         // A plain object under room_hub is enough to serve as a subroom here.
         p.E().scene().create("zz_fxa_box", engine::Kind::Plain, "room_hub");
         p.common().GotoSubRoom("zz_fxa_box");
         p.h->advance(0.6);
         ASSERT_TRUE(p.common().IsInSubRoom());
       },
       [](Phone& p) {
         p.back();
         EXPECT_FALSE(p.common().IsInSubRoom());
         EXPECT_EQ(p.windows(), Stack{});
       }},
      {"chapter room", Phone::Start::Chapter, [](Phone&) {},
       [](Phone& p) {
         p.back();
         EXPECT_EQ(p.windows(), Stack{"wnd_dialog_options"});
       }},
      {"hidden-object scene", Phone::Start::Chapter,
       [](Phone& p) {
         p.common().GotoRoom(fixture::FixtureHoScene::kName);
         p.h->advance(1.2);
         ASSERT_EQ(p.room(), fixture::FixtureHoScene::kName);
       },
       [](Phone& p) {
         // The scene is not left: with nothing on top, a press opens the options as in a chapter
         // room.
         p.back();
         EXPECT_EQ(p.windows(), Stack{"wnd_dialog_options"});
       }},
      {"main menu with the gear sub-menu", Phone::Start::Menu,
       [](Phone& p) {
         ASSERT_EQ(p.room(), "rm_menu");
         p.E().modules().call("rm_menu", "openGearSubMenu");
         p.h->advance(0.6);  // the sub-menu opens after its tap block
       },
       [](Phone& p) {
         // Three presses in turn: the first only closes the sub-menu, the second opens the quit
         // question, and the third closes that question without quitting.
         p.back(0.6);
         EXPECT_EQ(p.E().modules().call("rm_menu", "sub_menu_active"), engine::Json(false));
         EXPECT_EQ(p.windows(), Stack{});
         p.back(0.5);
         EXPECT_EQ(p.windows(), Stack{"wnd_dialog_common"}) << "the quit question";
         p.back(0.5);
         EXPECT_EQ(p.windows(), Stack{});
         EXPECT_FALSE(p.E().quit_requested());
       }},
      {"collectables room entered from the menu level", Phone::Start::Menu,
       [](Phone& p) {
         p.common().GotoRoom("rm_collectable");
         p.h->advance(1.2);
         ASSERT_EQ(p.room(), "rm_collectable");
       },
       [](Phone& p) {
         // The room was entered straight from the main menu, yet back leads to rm_extra: the
         // target is fixed by the room, not by where the player came from.
         p.back();
         EXPECT_EQ(p.room(), "rm_extra");
       }},
      {"intro", Phone::Start::ColdMenu, [](Phone& p) { ASSERT_EQ(p.room(), "rm_intro"); },
       [](Phone& p) {
         // Compared with the stack before the press, not with an empty one, so the case holds
         // whatever windows the intro has open.
         const Stack before = p.windows();
         p.back();
         EXPECT_EQ(p.room(), "rm_intro");
         EXPECT_EQ(p.windows(), before);
       }},
      {"no profile yet", Phone::Start::NoProfile,
       [](Phone& p) { ASSERT_EQ(p.E().profiles().current(), engine::Profiles::kNoProfiles); },
       [](Phone& p) {
         const Stack before = p.windows();
         const std::string room = p.room();
         p.back();
         EXPECT_EQ(p.windows(), before);
         EXPECT_EQ(p.room(), room);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    // A new Phone for each row, so no window, room or profile carries over to the next.
    Phone p(c.start);
    c.setup(p);
    // An ASSERT in a setup returns only from its lambda, so the failure is looked up here. The
    // return skips the presses, which would mean nothing without the view, and all later rows.
    if (::testing::Test::HasFatalFailure()) return;
    c.presses_and_checks(p);
  }
}

}  // namespace
}  // namespace back_pressed_test
