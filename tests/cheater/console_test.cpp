// The console: the on-screen keyboard typing into the field (one-shot shift, the two layouts,
// backspace, space, enter), the labels of each state, and a command that is only logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "game/cheater/cheater_console.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "harness/fixture_chapter.hpp"
#include "parts_fixture.hpp"

namespace console_test {
namespace {

using game::CheaterConsole;
using Key = std::pair<int, int>;

// A key is {row, place in the row}, both counted from 1, as KeyPicture and KeyLabel take them. {1,
// 11} is therefore the eleventh key of the first row, labelled "<-", and {4, 1} is the layout
// switch, labelled "123" or "abc".
constexpr Key kBackspace{1, 11}, kShift{3, 1}, kEnter{3, 9}, kSwitch{4, 1}, kSpace{4, 3};

// Every test runs on its own fixture object with the keys bound and the console open, but with the
// keyboard still hidden: a test shows it with KeyboardDown before it presses keys. press() clicks
// a key's picture through the harness, while call() names the panel's functions directly; results
// are read back from the field, the labels and the console's own shift and layout.
struct Console : cheatertest::PanelParts {
  Console() { start(); }
  // Kept apart from the constructor so that a derived fixture can run it again after booting with
  // other options.
  void start() {
    call("InitKeyboard");  // the panel's start-up binds the keys
    OpenConsole();
  }
  CheaterConsole& console() { return panel().console(); }
  bool keyboard_shown() { return prop(CheaterConsole::kKeys, "visible").get<bool>(); }
  void press(Key k) { h->click(CheaterConsole::KeyPicture(k.first, k.second)); }
  std::string label(Key k) { return text(CheaterConsole::KeyLabel(k.first, k.second)); }
  std::string field() { return text(CheaterConsole::kField); }
};

TEST_F(Console, KeysTypeTheirLabelsWithAOneShotShiftAndTheDigitsLayout) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string typed;
  };
  // The expected strings follow from the one-shot shift. In the third case the switch brings the
  // digits, the shift turns key {2, 2} from / into \, and that press uses the shift up, so the
  // same key then types a plain /. In the fourth the 1 has no shifted form but still spends the
  // shift, so {2, 9} gives a double quote first and a single quote only after the second shift.
  const Case cases[] = {
      {"shift holds for one key", {kShift, {2, 1}, {3, 6}}, "Ab"},
      {"shift twice is off again", {kShift, kShift, {1, 1}}, "q"},
      {"digits, shifted backslash, then the slash", {kSwitch, kShift, {2, 2}, {2, 2}}, "\\/"},
      {"shifted digits keep the digits", {kSwitch, kShift, {1, 1}, {2, 9}, kShift, {2, 9}}, "1\"'"},
      {"the layout switch drops the shift", {kShift, kSwitch, {2, 1}}, "#"},
      {"space is one blank and uses the shift", {kShift, kSpace, {1, 3}}, " e"},
      {"backspace takes the last character", {{1, 1}, {1, 2}, kBackspace}, "q"},
      {"backspace on an empty field", {kBackspace, kBackspace}, ""},
      {"comma and full stop in both layouts", {{4, 2}, kSwitch, {4, 4}}, ",."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one console, so each starts by emptying the field and showing the keyboard.
    // KeyboardDown is a toggle: this works only because the case before ended by hiding it.
    // Showing it also brings back the letters, which the cases that end in the digits layout rely
    // on.
    call("ConsoleClearDown");
    call("KeyboardDown");
    ASSERT_TRUE(keyboard_shown());
    for (const Key& k : c.keys) press(k);
    EXPECT_EQ(field(), c.typed);
    EXPECT_EQ(console().shift(), CheaterConsole::Shift::Usual) << "no shift left over";
    call("KeyboardDown");
    EXPECT_FALSE(keyboard_shown());
  }
}

TEST_F(Console, KeysAreRelabelledForEachLayoutAndShift) {
  auto row = [this](int r) {
    std::string labels;
    // kRowKeys counts from 0 and the rows from 1, hence r - 1.
    for (int k = 1; k <= CheaterConsole::kRowKeys[r - 1]; ++k) labels += (k > 1 ? " " : "") + label({r, k});
    return labels;
  };
  call("KeyboardDown");
  EXPECT_EQ(row(1), "q w e r t y u i o p <-");
  EXPECT_EQ(row(3), "shift z x c v b n m enter");
  EXPECT_EQ(row(4), "123 , space .");
  press(kShift);
  EXPECT_EQ(row(2), "A S D F G H J K L");
  press(kShift);
  press(kSwitch);
  EXPECT_EQ(row(1), "1 2 3 4 5 6 7 8 9 0 <-");
  EXPECT_EQ(row(2), "# / { } ( ) * : \"");
  EXPECT_EQ(row(3), "shift [ ] + = - _ ; enter");
  EXPECT_EQ(label(kSwitch), "abc") << "names the layout one switch brings back";
  press(kShift);
  EXPECT_EQ(row(1), "1 2 3 4 5 6 7 8 9 0 <-");
  EXPECT_EQ(row(2), "# \\ { } ( ) * : '");
  // The shift is still on here, so the lower-case row that follows shows that the switch drops it.
  press(kSwitch);
  EXPECT_EQ(row(1), "q w e r t y u i o p <-");
  EXPECT_EQ(label(kSwitch), "123");
}

TEST_F(Console, TheKeyboardButtonBringsBackTheLettersWithoutShift) {
  // Both the layout and the shift are moved off their defaults before the keyboard is hidden, so
  // the checks after the reopening can pass only if both are reset.
  call("KeyboardDown");
  press(kSwitch);
  press(kShift);
  ASSERT_EQ(console().layout(), CheaterConsole::Layout::Digits);
  call("KeyboardDown");
  EXPECT_FALSE(keyboard_shown());
  // "visible" and "input" are separate properties: a hidden keyboard must also stop taking
  // presses.
  EXPECT_FALSE(prop(CheaterConsole::kKeys, "input").get<bool>());
  call("KeyboardDown");
  EXPECT_TRUE(keyboard_shown());
  EXPECT_TRUE(prop(CheaterConsole::kKeys, "input").get<bool>());
  EXPECT_EQ(console().layout(), CheaterConsole::Layout::Abc);
  EXPECT_EQ(console().shift(), CheaterConsole::Shift::Usual);
  EXPECT_EQ(label({1, 1}), "q");
  EXPECT_EQ(label({2, 2}), "s");
  // The switch key names the digits again, the layout its next press brings.
  EXPECT_EQ(label(kSwitch), "123");
  press({1, 1});
  EXPECT_EQ(field(), "q");
}

TEST_F(Console, KeysHighlightUnderThePointer) {
  call("KeyboardDown");
  const std::string key = CheaterConsole::KeyPicture(2, 3);
  const engine::Point at = scene().field_position(key);
  // The 5 added each way puts the pointer inside the key instead of on its position point. The
  // highlight is read from the red channel, 0 under the pointer and 1 away from it, and the cursor
  // changes with it.
  ASSERT_TRUE(h->run("move " + std::to_string(at.x + 5) + " " + std::to_string(at.y + 5)).ok());
  EXPECT_EQ(prop(key, "r"), 0);
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  ASSERT_TRUE(h->run("move 1000 700").ok());
  EXPECT_EQ(prop(key, "r"), 1);
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
}

TEST_F(Console, EnterLogsTheTextHidesTheKeyboardAndKeepsTheText) {
  call("KeyboardDown");
  for (const Key& k : {Key{1, 5}, Key{2, 5}, Key{1, 5}}) press(k);  // "tgt"
  press(kEnter);
  EXPECT_FALSE(keyboard_shown());
  EXPECT_EQ(field(), "tgt");
  // Outside the editor the core's "unknown" level is off: nothing is written.
  EXPECT_FALSE(h->log_has("Code executed"));
  // Emptying the field is left to the clear call, which works with the keyboard hidden.
  call("ConsoleClearDown");
  EXPECT_EQ(field(), "");
}

// The base constructor has already opened the console on the default boot. Booting again with the
// editor on needs a second start() to bind the keys and open the console there.
struct EditorConsole : Console {
  EditorConsole() {
    harness::HarnessOptions o;
    o.editor = true;
    boot(o);
    start();
  }
};

TEST_F(EditorConsole, ACommandIsLoggedAndNeverRun) {
  // The command is one whose effect would show: had it run, the sound switch or the soundtrack
  // volume read below would have changed.
  const std::string command = "cheater.SoundOnOff()";
  ASSERT_TRUE(E().text_fields().type_into(CheaterConsole::kField, command));
  const double before = E().sound().channel_volume(engine::Channel::Soundtrack);
  const std::size_t written = E().log().written();
  call("ConsoleDown");
  // An assertion rather than an expectation, because back() on the next line needs at least one
  // line in the log.
  ASSERT_EQ(E().log().written(), written + 1);
  EXPECT_EQ(E().log().lines().back(), "[ cmn.UNKNOWN ] || Code executed: " + command);
  EXPECT_TRUE(panel().switches().sound_on());
  EXPECT_DOUBLE_EQ(E().sound().channel_volume(engine::Channel::Soundtrack), before);
  EXPECT_EQ(field(), command);
}

TEST_F(EditorConsole, ThePressedFieldTakesTypedTextAndItsOwnEnterExecutesNothing) {
  h->click(CheaterConsole::kField);
  EXPECT_EQ(E().text_fields().focused(), CheaterConsole::kField);
  // The newline stands for the field's own enter: it neither lands in the text nor logs a command,
  // unlike the console's enter.
  E().dev().synthetic_text("abc\n");
  EXPECT_EQ(field(), "abc");
  EXPECT_FALSE(h->log_has("Code executed"));
  call("KeyboardDown");
  press({1, 1});
  EXPECT_EQ(field(), "abcq") << "the keys type at the end of the typed text";
}

// The whole panel in a chapter, shown by Alt+F1, with each list opened in turn by its button and
// the console's keyboard shown by its own: every button on show lies wholly on the screen and a
// press at its centre reaches it, in either height mode.
struct PanelOnScreen : cheatertest::PanelParts {
  // The order matters: the fixture chapter is installed before the engine boots, the profile
  // exists before the level is started, and the panel is asked for last, over the running chapter.
  PanelOnScreen() {
    harness::HarnessOptions o;
    o.extra_asset_roots = {harness::fixture("chapter")};
    o.before_boot = [](engine::Engine& e) { fixture::install(e, {}); };
    boot(o);
    h->add_fresh_profile();
    E().modules().get<game::Common>("common")->LevelSwitch("level1", engine::Json());
    h->advance(1.2);
    E().bus().send(engine::msg::CheatPanel);
  }
  // The buttons on show: what takes a press under the panel's root.
  std::vector<std::string> buttons() {
    std::vector<std::string> out;
    // An object counts as a button when it takes input, has an input rectangle and has a press
    // handler. cheater_close is left out; the test presses it itself at the end of each round.
    scene().for_each_drawn([&](engine::ObjectId id, int) {
      const engine::Object* o = scene().get(id);
      if (o->name != "cheater_close" && scene().takes_input(id) && o->input_rect && scene().handler(id, engine::on::Down))
        out.push_back(o->name);
    }, scene().find("cheater"));
    return out;
  }
  // Why the button cannot be pressed where it shows; empty when it can.
  std::string unreachable(const std::string& button) {
    const engine::ObjectId id = scene().find(button);
    const engine::Rect b = scene().field_bounds(id), v = E().display().screen_field();
    // Touching an edge is allowed. On a field 1000 wide starting at 0, x 950 with w 50 passes and
    // x 951 does not.
    if (b.x < v.x || b.y < v.y || b.x + b.w > v.x + v.w || b.y + b.h > v.y + v.h)
      return "lies off the screen (x " + std::to_string(b.x) + " w " + std::to_string(b.w) + ", y " + std::to_string(b.y) +
             " h " + std::to_string(b.h) + ")";
    const engine::ObjectId top = scene().hit({b.x + b.w / 2, b.y + b.h / 2});
    // The topmost object may be a child lying on the button, so descent is tested rather than
    // equality.
    if (!scene().descends_from(top, id)) return "is covered at its centre by " + scene().get(top)->name;
    return "";
  }
};

TEST_F(PanelOnScreen, EveryButtonShownLiesOnTheScreenAndTakesAPressAtItsCentre) {
  struct Case {
    const char* mode;
    bool wide;
  };
  for (const Case& c : {Case{"custom", false}, Case{"wide", true}}) {
    SCOPED_TRACE(c.mode);
    // The mode button toggles, so it is pressed only when the panel is not yet in the wanted mode.
    if (c.wide != (panel().height_mode() == game::Cheater::HeightMode::Wide)) {
      ASSERT_TRUE(h->click("spr_cheater_mode_back"));
    }
    ASSERT_EQ(panel().height_mode() == game::Cheater::HeightMode::Wide, c.wide);
    for (const char* list : game::Cheater::kLists) {
      SCOPED_TRACE(list);
      ASSERT_TRUE(h->click(std::string("spr_cheater_") + list + "_back"));
      ASSERT_EQ(prop(std::string("cheater_") + list + "_list", "visible"), true);
      // The keyboard belongs to this list's round only. It is opened before the buttons are
      // gathered, so that its keys are checked too, and closed again before the round ends.
      if (std::string(list) == "execute") {
        ASSERT_TRUE(h->click("spr_cheater_console_keyboard")) << "the keyboard opens from its button";
        ASSERT_EQ(prop(CheaterConsole::kKeys, "visible"), true);
      }
      const std::vector<std::string> shown = buttons();
      // Guards the loop below, which would pass with nothing checked if buttons() came back empty.
      for (const char* must : {"spr_cheater_progress_check_back", "spr_cheater_console_clear", "spr_cheater_console_keyboard"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), must), shown.end()) << must << " is not on show";
      for (const std::string& b : shown) EXPECT_EQ(unreachable(b), "") << b;
      if (std::string(list) == "execute") {
        ASSERT_TRUE(h->click("spr_cheater_console_keyboard"));
      }
      ASSERT_TRUE(h->click("cheater_close"));
    }
  }
}

}  // namespace
}  // namespace console_test
