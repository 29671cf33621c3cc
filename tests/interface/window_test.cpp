// The modal window stack: shading and input of piled windows, the black back, the flights to and
// from the home position, hiding by name and the open-overlay entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/common.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/harness.hpp"

namespace window_test {
namespace {

using game::IntWindow;
// For values sampled in mid-animation; values that have settled are held to 1e-9 instead.
constexpr double kTol = 0.05;
constexpr const char* kModPath = "test/mod_windows";

// A module whose layout would hold windows: its Init makes them and counts its calls.
class WindowsModule : public game::GameModule {
 public:
  WindowsModule(game::Runtime& rt, std::shared_ptr<int> inits) : GameModule("mod_windows", rt), inits_(std::move(inits)) {}
  void Init() override {
    ++*inits_;
    // Windows that already exist are left alone, so a repeated Init would raise the count but not
    // make duplicates.
    for (const char* w : {"wnd_a", "wnd_b", "wnd_c"})
      if (!eng().scene().exists(w)) {
        eng().scene().create(w, engine::Kind::Plain, "");
        eng().scene().get(eng().scene().find(w))->input_rect = engine::Rect{-50, -50, 100, 100};
      }
  }

 private:
  // Shared with the fixture, so a test can read the count without reaching into the module.
  std::shared_ptr<int> inits_;
};

struct Window : ::testing::Test {
  // The member initializers run before this body, so `inits` already holds its counter when it is
  // copied for the factory.
  Window() {
    h = std::make_unique<harness::Harness>();
    auto* r = &E().modules().get<game::Common>("common")->runtime();
    auto n = inits;
    // Registered before any show, since a show names this path to have the module made. The lambda
    // holds the counter by value and the runtime by plain pointer, so it must not be called once
    // that runtime is gone.
    E().modules().add_factory(kModPath, [r, n] { return std::make_unique<WindowsModule>(*r, n); });
  }
  engine::Engine& E() { return h->engine(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntWindow& stack() { return *E().modules().get<IntWindow>("int_window"); }
  void add() { ASSERT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_Window)); }
  // The open function given to the stack records the name in `opened`, so a test sees whether and
  // how often it ran. It copies `w` because the caller's string may be a temporary.
  void show(const std::string& w, std::optional<engine::Point> beg = std::nullopt,
            std::optional<engine::Point> end = std::nullopt) {
    ui().windows().WindowShow(kModPath, "mod_windows", w, [this, w] { opened.push_back(w); }, beg, end);
  }
  double num(const std::string& o, engine::Prop p) { return E().scene().num(E().scene().find(o), p); }
  bool flag(const std::string& o, const char* p) { return E().scene().get_prop(o, p).get<bool>(); }
  bool input(const std::string& o) { return flag(o, "input"); }
  std::vector<std::string> overlays() { return ui().overlays(); }

  std::unique_ptr<harness::Harness> h;
  std::shared_ptr<int> inits = std::make_shared<int>(0);
  std::vector<std::string> opened;
};

constexpr const char* kBack = IntWindow::kBlackBack;

TEST_F(Window, SecondWindowShadesTheFirstAndTheBackClosesOnlyTheTop) {
  add();
  EXPECT_EQ(num("int_window", engine::Prop::Z), 664);
  EXPECT_FALSE(flag(kBack, "visible"));

  show("wnd_a");
  // Nothing loaded the module beforehand: the first show made it and ran its Init.
  EXPECT_EQ(*inits, 1);
  EXPECT_EQ(opened, std::vector<std::string>{"wnd_a"});  // filled before it grows
  EXPECT_EQ(E().scene().parent_of("wnd_a"), IntWindow::kHub);
  EXPECT_TRUE(flag(kBack, "visible") && flag(kBack, "active") && flag(kBack, "input"));
  EXPECT_FALSE(input("wnd_a"));
  // The animation takes 0.3 s, so 0.15 is its middle: the back is at 0.75 / 2 = 0.375 and the
  // scale at 0.5. The further 0.2 runs past the end, where the values are exact.
  h->advance(0.15);
  EXPECT_NEAR(num(kBack, engine::Prop::Alpha), 0.375, kTol);
  EXPECT_NEAR(num("wnd_a", engine::Prop::Alpha), 0, 1e-9);  // held at 0 for the first half
  EXPECT_NEAR(num("wnd_a", engine::Prop::ScaleX), 0.5, kTol);
  EXPECT_FALSE(input("wnd_a"));
  h->advance(0.2);
  EXPECT_NEAR(num(kBack, engine::Prop::Alpha), 0.75, 1e-9);
  EXPECT_NEAR(num("wnd_a", engine::Prop::Alpha), 1, 1e-9);
  EXPECT_NEAR(num("wnd_a", engine::Prop::X), 512, 1e-9);
  EXPECT_TRUE(input("wnd_a"));

  show("wnd_b", engine::Point{100, 200}, engine::Point{600, 300});
  EXPECT_FALSE(input("wnd_a"));  // covered at once
  EXPECT_FALSE(input("wnd_b"));
  h->advance(0.15);
  // Halfway from full colour 1 to the shade 0.5.
  EXPECT_NEAR(num("wnd_a", engine::Prop::R), 0.75, kTol);
  // Halfway from 100 to 600 is 350; the margin is wider because the path is 500 units long.
  EXPECT_NEAR(num("wnd_b", engine::Prop::X), 350, 30);
  h->advance(0.2);
  for (auto p : {engine::Prop::R, engine::Prop::G, engine::Prop::B}) EXPECT_NEAR(num("wnd_a", p), 0.5, 1e-9);
  // The shade falls on the covered window only, not on the one above it.
  EXPECT_NEAR(num("wnd_b", engine::Prop::R), 1, 1e-9);
  EXPECT_NEAR(num("wnd_b", engine::Prop::X), 600, 1e-9);
  EXPECT_NEAR(num("wnd_b", engine::Prop::Y), 300, 1e-9);
  EXPECT_TRUE(input("wnd_b"));
  EXPECT_FALSE(input("wnd_a"));
  EXPECT_EQ(stack().stack(), (std::vector<std::string>{"wnd_a", "wnd_b"}));

  // The back button closes the top only: B flies home, A brightens and takes input again.
  ui().windows().WindowHide("wnd_b");
  EXPECT_FALSE(input("wnd_b"));
  // A is the top again but stays without input until the animation ends, so for that time neither
  // window takes a press.
  EXPECT_FALSE(input("wnd_a"));
  h->advance(0.15);
  EXPECT_NEAR(num("wnd_a", engine::Prop::R), 0.75, kTol);
  EXPECT_NEAR(num("wnd_b", engine::Prop::Alpha), 0, 1e-9);
  h->advance(0.2);
  EXPECT_NEAR(num("wnd_a", engine::Prop::R), 1, 1e-9);
  EXPECT_TRUE(input("wnd_a"));
  // Home is the starting point given to the show, here (100, 200).
  EXPECT_NEAR(num("wnd_b", engine::Prop::X), 100, 1e-9);
  EXPECT_NEAR(num("wnd_b", engine::Prop::Y), 200, 1e-9);
  EXPECT_NEAR(num("wnd_b", engine::Prop::ScaleX), 0, 1e-9);
  EXPECT_TRUE(E().scene().exists("wnd_b"));  // kept, only detached
  EXPECT_EQ(E().scene().parent_of("wnd_b"), "");
  // The back stays at full strength while any window is left in the stack.
  EXPECT_NEAR(num(kBack, engine::Prop::Alpha), 0.75, 1e-9);
  EXPECT_EQ(stack().stack(), std::vector<std::string>{"wnd_a"});

  ui().windows().WindowHide("wnd_a");
  h->advance(0.15);
  EXPECT_NEAR(num(kBack, engine::Prop::Alpha), 0.375, kTol);
  // The back must stay visible while it fades; its flags drop only at the end of the fade.
  EXPECT_TRUE(flag(kBack, "visible"));
  h->advance(0.2);
  EXPECT_NEAR(num(kBack, engine::Prop::Alpha), 0, 1e-9);
  EXPECT_FALSE(flag(kBack, "visible") || flag(kBack, "active") || flag(kBack, "input"));
  EXPECT_TRUE(stack().stack().empty());
  EXPECT_TRUE(overlays().empty());
  // No animation step may be left behind once the last window has gone.
  EXPECT_EQ(stack().steps().size(), 0u);
}

TEST_F(Window, HideClosesTheNamedWindowNotTheTop) {
  add();
  show("wnd_a");
  show("wnd_b");
  h->advance(0.35);
  ui().windows().WindowHide("wnd_a");  // the lower one
  EXPECT_EQ(stack().stack(), std::vector<std::string>{"wnd_b"});
  h->advance(0.35);
  EXPECT_TRUE(input("wnd_b"));  // the top keeps its input and full colour
  EXPECT_NEAR(num("wnd_b", engine::Prop::R), 1, 1e-9);
  EXPECT_EQ(E().scene().parent_of("wnd_a"), "");
  EXPECT_NEAR(num(kBack, engine::Prop::Alpha), 0.75, 1e-9);
  // Two shows and one hide leave one entry. Entries carry the widget's name, not the window's.
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_window"});

  // A window that is not shown changes nothing.
  ui().windows().WindowHide("wnd_c");
  // Already hidden above, so a second hide must not take away the entry that B still needs.
  ui().windows().WindowHide("wnd_a");
  EXPECT_EQ(stack().stack(), std::vector<std::string>{"wnd_b"});
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_window"});
  EXPECT_TRUE(input("wnd_b"));
}

TEST_F(Window, AWindowHiddenWhileShadedComesBackAtFullColour) {
  add();
  show("wnd_a");
  show("wnd_b");
  h->advance(0.35);
  // Without a real shade here the colour checks below would prove nothing.
  ASSERT_NEAR(num("wnd_a", engine::Prop::R), 0.5, 1e-9);
  ui().windows().WindowHide("wnd_a");  // the lower, shaded one
  ui().windows().WindowHide("wnd_b");
  h->advance(0.35);
  show("wnd_a");
  h->advance(0.35);
  EXPECT_EQ(stack().stack(), std::vector<std::string>{"wnd_a"});
  for (auto p : {engine::Prop::R, engine::Prop::G, engine::Prop::B}) EXPECT_NEAR(num("wnd_a", p), 1, 1e-9);
  EXPECT_TRUE(input("wnd_a"));

  // Shown again while its shade still runs: the shade does not come back either.
  show("wnd_b");
  // A third of the way into the 0.3 s shade, so A is only partly darkened when it is hidden.
  h->advance(0.1);
  ui().windows().WindowHide("wnd_a");
  ui().windows().WindowHide("wnd_b");
  // No time passes between the hides and this show, so a shade step still pending could darken A
  // again if it were not dropped.
  show("wnd_a");
  h->advance(0.35);
  EXPECT_NEAR(num("wnd_a", engine::Prop::R), 1, 1e-9);
  EXPECT_TRUE(input("wnd_a"));
}

TEST_F(Window, TheInterfacesHideIntClosesTheTopWindow) {
  add();
  show("wnd_a");
  show("wnd_b");
  h->advance(0.35);
  // HideInt returns the name of the overlay it closed, and an empty string when none is open.
  EXPECT_EQ(ui().HideInt(), "int_window");
  EXPECT_EQ(stack().stack(), std::vector<std::string>{"wnd_a"});
  h->advance(0.35);
  EXPECT_TRUE(input("wnd_a"));
  EXPECT_EQ(ui().HideInt(), "int_window");
  EXPECT_TRUE(stack().stack().empty());
  EXPECT_TRUE(overlays().empty());
  EXPECT_EQ(ui().HideInt(), "");
}

TEST_F(Window, OverlayEntryOncePerShowAndRemovedByName) {
  add();
  show("wnd_a");
  show("wnd_a");  // already shown: only the open function runs
  EXPECT_EQ(opened, (std::vector<std::string>{"wnd_a", "wnd_a"}));
  EXPECT_EQ(*inits, 1);
  EXPECT_EQ(stack().stack(), std::vector<std::string>{"wnd_a"});
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_window"});

  ui().AddIntToList("int_dialog");  // another overlay opened above the window
  ui().windows().WindowHide("wnd_a");
  // Removing the latest entry instead of the named one would have left int_window here.
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_dialog"});
}

TEST_F(Window, ShowOrHideDuringAnAnimation) {
  add();
  show("wnd_a");
  h->advance(0.1);
  show("wnd_b");  // A is covered before its show ends: it must not take input at that end
  // Runs past both ends, A's 0.2 s from here and B's at 0.3 s, so A's finished show has had its
  // chance to switch input on.
  h->advance(0.35);
  EXPECT_FALSE(input("wnd_a"));
  EXPECT_TRUE(input("wnd_b"));

  ui().windows().WindowHide("wnd_b");
  ui().windows().WindowHide("wnd_a");
  h->advance(0.1);
  show("wnd_a");  // shown again before the back has faded out and before A was detached
  // The interrupted hide would have ended 0.2 s into this stretch; its detaching of A and
  // switching off of the back must not happen any more.
  h->advance(0.35);
  EXPECT_TRUE(flag(kBack, "visible"));
  EXPECT_NEAR(num(kBack, engine::Prop::Alpha), 0.75, 1e-9);
  EXPECT_EQ(E().scene().parent_of("wnd_a"), IntWindow::kHub);
  EXPECT_TRUE(input("wnd_a"));
}

TEST_F(Window, FacadesNeedTheRegisteredWidgetAndAnExistingWindow) {
  E().modules().retire("int_window");  // the menu's own registration
  // With no widget registered, the show neither loads the module nor runs the open function, and
  // the hide does nothing.
  show("wnd_a");
  ui().windows().WindowHide("wnd_a");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(*inits, 0);
  EXPECT_TRUE(overlays().empty());

  add();
  // Init makes only wnd_a, wnd_b and wnd_c, so this name is not in the scene. The show must give
  // up before it touches the stack or the overlays, leaving just a log line with the name.
  ui().windows().WindowShow(kModPath, "mod_windows", "wnd_missing", [this] { opened.push_back("x"); });
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(stack().stack().empty());
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(h->log_has("wnd_missing"));
}

}  // namespace
}  // namespace window_test
