// The notification panel: queued notifications slide in one after another and stay 4 s each,
// a press on the go-to button hides at once and reports the type, and notifications that the
// layout cannot show are refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_panel_notification.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "harness/harness.hpp"

namespace notification_test {
namespace {

using game::IntPanelNotification;
using game::IntPanelNotificationImpl;
using State = IntPanelNotification::State;
// The slide's X tells where the panel stands: -128 is away and 128 is fully in. A type's group
// hangs under the slide while it is shown and returns to the store content once the panel rests.
constexpr const char* kSlide = IntPanelNotificationImpl::kRoot;
constexpr const char* kStoreContent = IntPanelNotificationImpl::kStoreContent;
constexpr const char* kCoinButton = "btn_int_panel_notification_coin_goto";
constexpr const char* kCoinFocus = "spr_int_panel_notification_coin_goto_focus";
constexpr double kStep = 1.0 / 60;
// A little over two steps of 1/60 s (0.033), so a change that is noticed a step or two late still
// passes.
constexpr double kTol = 0.04;

// The constructor boots the engine but leaves the panel out. A test calls add() first, except the
// one that checks the facades with no panel loaded.
struct Notification : ::testing::Test {
  // The width has to be known before the harness is built, so a derived fixture passes it in here
  // rather than setting it later.
  explicit Notification(int screen_w = 1024) {
    harness::HarnessOptions o;
    o.screen_w = screen_w;
    h = std::make_unique<harness::Harness>(o);
    // Keeps the whole payload of each click message, so a test can check both how many presses
    // were reported and what they carried.
    E().bus().subscribe(game::msg::Event_PanelNotification_Click, [this](const engine::Json& p) {
      clicks.push_back(p);
      return engine::Json();
    });
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void add() { ASSERT_TRUE(ui().notification().PanelNotificationAdd()); }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  // Needs add() first, since it dereferences what the module lookup returns.
  IntPanelNotification& panel() { return *E().modules().get<IntPanelNotification>(IntPanelNotification::kObject); }
  double num(const std::string& o, engine::Prop p) { return scene().num(scene().find(o), p); }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  // Wraps the text into the object form that the panel accepts. The refusal test calls the facade
  // directly in order to pass other forms.
  void show(const std::string& type, const std::string& text) { ui().notification().PanelNotificationShow(type, {{"text", text}}); }

  // Steps the clock and notes every change of the panel's state with its time, until the
  // panel rests hidden with nothing queued (or the time runs out).
  struct Change {
    // A snapshot taken after a step, so its time is that of the first step that showed the new
    // state, not the exact moment of the change.
    State state;
    std::string type;
    double at;
  };
  // The first entry is the state at the call, not a change, so the list is one longer than the
  // number of changes. Reaching the limit is not reported as a failure; callers notice it by the
  // size of the list.
  std::vector<Change> run_until_idle(double limit) {
    std::vector<Change> out{{panel().state(), panel().type(), E().clock().now()}};
    for (double t = 0; t < limit; t += kStep) {
      E().step();
      if (panel().state() != out.back().state || panel().type() != out.back().type)
        out.push_back({panel().state(), panel().type(), E().clock().now()});
      // Hide alone does not end the run: with something still queued, another notification is due.
      if (panel().state() == State::Hide && panel().queued() == 0) break;
    }
    return out;
  }

  std::unique_ptr<harness::Harness> h;
  std::vector<engine::Json> clicks;
};

TEST_F(Notification, TheFacadeRegistersTheHiddenPanelAtZZero) {
  add();
  EXPECT_EQ(ui().WidgetName(game::widget::InterfaceWidget_PanelNotification), IntPanelNotification::kObject);
  EXPECT_EQ(scene().parent_of(IntPanelNotification::kObject), game::Interface::kOriginHub);
  EXPECT_EQ(num(IntPanelNotification::kObject, engine::Prop::Z), 0);
  EXPECT_FALSE(flag(IntPanelNotification::kObject, "visible") || flag(IntPanelNotification::kObject, "active"));
  EXPECT_EQ(scene().parent_of(kStoreContent), IntPanelNotification::kStore);
  EXPECT_EQ(num(IntPanelNotificationImpl::kObject, engine::Prop::X), 0);
  EXPECT_EQ(panel().state(), State::Hide);
}

// Also checks that a type used twice gets its group back with the new text: the achievement group
// shows the first text, is stored, and returns with the third.
TEST_F(Notification, ThreeNotificationsOfOneTurnFollowEachOtherWithTheirOwnTexts) {
  add();
  show("achievement", "str_first");
  show("coin", "str_second");
  show("achievement", "str_third");
  // The first show starts at once and leaves the queue, so of three only two wait.
  EXPECT_EQ(panel().queued(), 2u);
  EXPECT_EQ(scene().parent_of(IntPanelNotification::Group("achievement")), kSlide);
  EXPECT_EQ(scene().get_prop("txt_int_panel_notification_achievement", "text"), "str_first");
  EXPECT_TRUE(flag(IntPanelNotification::kObject, "visible") && flag(IntPanelNotification::kObject, "active"));
  EXPECT_FALSE(flag(IntPanelNotification::kObject, "input"));
  h->advance(0.3);
  // Eased out, half the time covers three quarters of the way: -128 + 0.75 * 256 = 64. An even
  // slide would stand at 0 here.
  EXPECT_NEAR(num(kSlide, engine::Prop::X), 64, 1);  // -128 to 128, eased out, half way in time

  // The whole run takes 0.3 + 4 + 0.6 for the rest of the first notification and twice 5.2 for the
  // others, 15.3 s in all, well within the limit of 20.
  const std::vector<Change> changes = run_until_idle(20);
  // The first row is the state at the start of the run. Its slide in has 0.3 s behind it, so Show
  // follows after 0.3 instead of 0.6. The final Hide keeps the type that was shown last.
  const struct {
    State state;
    const char* type;
    double after;  // seconds after the change before it
  } want[] = {{State::Showing, "achievement", 0}, {State::Show, "achievement", 0.3}, {State::Hiding, "achievement", 4},
              {State::Showing, "coin", 0.6},      {State::Show, "coin", 0.6},         {State::Hiding, "coin", 4},
              {State::Showing, "achievement", 0.6}, {State::Show, "achievement", 0.6}, {State::Hiding, "achievement", 4},
              {State::Hide, "achievement", 0.6}};
  // Has to be fatal: the loop below indexes both lists by the same number.
  ASSERT_EQ(changes.size(), std::size(want));
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].state, want[i].state) << i;
    EXPECT_EQ(changes[i].type, want[i].type) << i;
    if (i > 0) {
      EXPECT_NEAR(changes[i].at - changes[i - 1].at, want[i].after, kTol) << i;
    }
  }
  EXPECT_EQ(scene().get_prop("txt_int_panel_notification_achievement", "text"), "str_third");
  EXPECT_EQ(scene().parent_of(IntPanelNotification::Group("achievement")), kStoreContent);
  EXPECT_EQ(scene().parent_of(IntPanelNotification::Group("coin")), kStoreContent);
  EXPECT_FALSE(flag(IntPanelNotification::kObject, "visible") || flag(IntPanelNotification::kObject, "input"));
  EXPECT_NEAR(num(kSlide, engine::Prop::X), -128, 1e-9);
  EXPECT_TRUE(clicks.empty());
}

// The hide is dropped, not remembered: after 0.65 s the panel stands in Show, and it takes a
// second call to send it out.
TEST_F(Notification, AHideDuringTheSlideInIsIgnoredAndEveryStayLastsFourSeconds) {
  add();
  show("coin", "str_first");
  show("achievement", "str_second");
  h->advance(0.3);
  ui().notification().PanelNotificationHide();
  EXPECT_EQ(panel().state(), State::Showing);
  h->advance(0.35);
  EXPECT_EQ(panel().state(), State::Show);
  h->advance(0.5);
  ui().notification().PanelNotificationHide();  // fully in: it slides out early
  EXPECT_EQ(panel().state(), State::Hiding);
  // The second notification is not cut short by the first one's stay.
  const std::vector<Change> changes = run_until_idle(10);
  // Hiding of the first, then Showing, Show, Hiding and Hide of the second. The second is fully in
  // at about 2.35 s; were the first stay's timer still running, it would ring at 4.6 s and cut
  // this stay to about 2.25 s.
  ASSERT_EQ(changes.size(), 5u);
  EXPECT_EQ(changes[2].state, State::Show);
  EXPECT_EQ(changes[3].state, State::Hiding);
  EXPECT_NEAR(changes[3].at - changes[2].at, 4, kTol);
}

TEST_F(Notification, APressOnGoToHidesAtOnceReportsTheTypeAndTheNextFollows) {
  add();
  show("coin", "str_first");
  show("achievement", "str_second");
  EXPECT_FALSE(scene().takes_input(scene().find(kCoinButton)));
  // Calls the handler directly, past the input check, to show that the panel itself refuses a
  // press before it is fully in.
  panel().MouseDown();  // still sliding in: no press yet
  EXPECT_TRUE(clicks.empty());
  h->advance(0.65);
  ASSERT_TRUE(h->click(kCoinButton));
  EXPECT_EQ(panel().state(), State::Hiding);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], (engine::Json{{"notification_type", "coin"}}));
  EXPECT_FALSE(scene().takes_input(scene().find(kCoinButton)));
  h->advance(0.62);
  EXPECT_EQ(panel().state(), State::Showing);
  EXPECT_EQ(panel().type(), "achievement");
  // Long enough to pass the end of the first stay at 4.6 s and of the second at about 5.9 s, so
  // neither timed hide may count as a click.
  h->advance(5);
  EXPECT_EQ(clicks.size(), 1u);  // the first stay's timer was stopped by the press
}

TEST_F(Notification, NotificationsTheLayoutCannotShowAreRefused) {
  add();
  const int before = E().log().warnings();
  // An unknown type, then a known type with a bare string in place of an object. Each costs one
  // warning and queues nothing.
  ui().notification().PanelNotificationShow("star", engine::Json::object());
  ui().notification().PanelNotificationShow("coin", "str_coin");
  EXPECT_EQ(E().log().warnings(), before + 2);
  EXPECT_EQ(panel().state(), State::Hide);
  EXPECT_EQ(panel().queued(), 0u);
  // Only the text's own properties may be set; the rest is refused and the panel still shows.
  ui().notification().PanelNotificationShow("coin", {{"text", "str_coin"}, {"parent", "level"}, {"input_rect", {0, 0, 9, 9}}});
  // One warning for each refused property, parent and input_rect, on top of the two above.
  EXPECT_EQ(E().log().warnings(), before + 4);
  EXPECT_EQ(panel().state(), State::Showing);
  EXPECT_EQ(scene().get_prop("txt_int_panel_notification_coin", "text"), "str_coin");
  EXPECT_EQ(scene().parent_of("txt_int_panel_notification_coin"), IntPanelNotification::Group("coin"));
}

TEST_F(Notification, WithoutThePanelTheFacadesDoNothing) {
  ui().notification().PanelNotificationShow("coin", engine::Json::object());
  ui().notification().PanelNotificationHide();
  E().run_text_call("interface.PanelNotificationShow('coin')");
  EXPECT_TRUE(h->log_has("no notification panel is loaded"));
  EXPECT_FALSE(scene().exists(IntPanelNotification::kObject));
}

TEST_F(Notification, GoToHighlightFadesFromWhereItStands) {
  add();
  show("coin", "str_first");
  // The slide in takes 0.6 s; before its end the button takes no input and its position still
  // changes.
  h->advance(0.65);
  const engine::Point at = scene().field_position(kCoinButton);
  ASSERT_TRUE(h->run("move " + std::to_string(at.x) + " " + std::to_string(at.y)).ok());
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h->advance(0.15);
  EXPECT_NEAR(num(kCoinFocus, engine::Prop::Alpha), 0.5, kTol);
  ASSERT_TRUE(h->run("move 900 700").ok());
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  // From 0.5 to 0 in half the full time: 0.15 s, nine steps.
  h->advance(8 * kStep);
  EXPECT_GT(num(kCoinFocus, engine::Prop::Alpha), 0);
  EXPECT_LT(num(kCoinFocus, engine::Prop::Alpha), 0.05);
  h->advance(kStep);
  EXPECT_EQ(num(kCoinFocus, engine::Prop::Alpha), 0);
}

TEST_F(Notification, DestroyDropsTheScreenSizeSubscription) {
  // Counted before the panel exists, so the test does not depend on who else listens to this
  // message.
  const std::size_t before = E().bus().subscribers(engine::msg::ScreenSizeChanged);
  add();
  EXPECT_EQ(E().bus().subscribers(engine::msg::ScreenSizeChanged), before + 1);
  panel().Destroy();
  EXPECT_EQ(E().bus().subscribers(engine::msg::ScreenSizeChanged), before);
}

struct WideNotification : Notification {
  WideNotification() : Notification(1366) {}
};

TEST_F(WideNotification, ThePanelKeepsToTheLeftEdgeOfAWideScreen) {
  add();
  // Half of the extra width, to the left: (1024 - 1366) / 2 = -171. On a 1024 screen the same X is
  // 0.
  EXPECT_NEAR(num(IntPanelNotificationImpl::kObject, engine::Prop::X), -171, 1e-9);
}

}  // namespace
}  // namespace notification_test
