#pragma once
// A small world for the tests of the standard dialog windows and the message dialog: the flags
// world with the window stack registered, and readers for what
// the message dialog shows and selects.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/flags_fixture.hpp"

namespace dialogstest {

struct DialogsWorld : flagstest::FlagsWorld {
  DialogsWorld() { prepare(); }

  // After every boot: the window stack.
  void prepare() {
    stand_in_calls.clear();
    EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_Window));
  }
  // The profiles the message dialog selected with their check, in order.
  std::vector<std::string> profile_sets() {
    std::vector<std::string> out;
    const std::string mark = "message dialog: the profile '";
    for (const auto& line : E().log().lines())
      if (const auto at = line.find(mark); at != std::string::npos) {
        const std::string rest = line.substr(at + mark.size());
        out.push_back(rest.substr(0, rest.find('\'')));
      }
    return out;
  }
  void reboot(harness::HarnessOptions opts = {}) {
    boot(std::move(opts));
    prepare();
  }

  game::IntWindow& stack() { return *E().modules().get<game::IntWindow>(game::IntWindow::kObject); }
  std::vector<std::string> windows() { return stack().stack(); }
  bool on_stack(const std::string& window) {
    const auto& s = stack().stack();
    return std::find(s.begin(), s.end(), window) != s.end();
  }
  // Opens a dialog and lets its window grow until it takes input.
  void show(const std::string& name, std::optional<std::string> param = std::nullopt, bool from_cursor = false) {
    common().DialogWindowShow(name, std::move(param), from_cursor);
    h->advance(0.35);
  }
  bool dialog_open() { return impl().dialog_windows().dialog.is_open; }

  // What the message dialog shows: its text and, per place, the label of a shown button ("" for
  // a hidden one). A shown button must take input and a hidden one must not.
  struct Shown {
    std::string text, left, center, right;
    bool operator==(const Shown&) const = default;
  };
  Shown message() {
    Shown s;
    s.text = scene().get_prop("txt_dialog_common", "text").get<std::string>();
    for (auto [place, out] : {std::pair<const char*, std::string*>{"left", &s.left}, {"center", &s.center}, {"right", &s.right}}) {
      const std::string button = std::string("dialog_common_button_") + place;
      const bool visible = flag(button, "visible");
      EXPECT_EQ(flag(button, "input"), visible) << button;
      if (visible) *out = scene().get_prop(std::string("txt_dialog_common_button_") + place, "text").get<std::string>();
    }
    return s;
  }
  bool press(const std::string& place) { return h->click("dialog_common_button_" + place); }

  // Effects playing a path, counted.
  int effects(const std::string& path) {
    int n = 0;
    for (const auto& p : E().sound().playing(engine::Channel::Effects)) n += p.path == path ? 1 : 0;
    return n;
  }
};

inline std::ostream& operator<<(std::ostream& os, const DialogsWorld::Shown& s) {
  return os << "{'" << s.text << "', '" << s.left << "', '" << s.center << "', '" << s.right << "'}";
}

}  // namespace dialogstest
