/*
 * Runs an on-screen keyboard that types into a console text field and writes that field's text to
 * the trace log. The key handlers lead either to a special action or to typing the label the key
 * shows at that moment, so the labels on screen are themselves the input data. Layout and shift
 * state choose one of four label tables, and relabelling copies that table onto the keys. Showing
 * or hiding the keyboard goes back to unshifted letters. Scene objects are addressed by names
 * built from row and key numbers counted from 1, while the tables are indexed from 0.
 */
#include "game/cheater/cheater_console.hpp"

#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kUsualShift = "shift";
// The switch key names the layout it brings back.
constexpr const char* kAbcName = "abc";
constexpr const char* kDigitsName = "123";
constexpr const char* kExecuteList = "cheater_execute_list";

// Labels by layout and shift state, row and key; null keeps the label the key shows.
using Row = const char* const[11];
// clang-format off
constexpr Row kAbcUsual[CheaterConsole::kRows] = {
    {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", nullptr},
    {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
    {kUsualShift, "z", "x", "c", "v", "b", "n", "m", nullptr},
    {nullptr, ",", nullptr, "."}};
constexpr Row kAbcShifted[CheaterConsole::kRows] = {
    {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", nullptr},
    {"A", "S", "D", "F", "G", "H", "J", "K", "L"},
    {kUsualShift, "Z", "X", "C", "V", "B", "N", "M", nullptr},
    {nullptr, ",", nullptr, "."}};
// This table has to name each typing key, because the shifted digits change just two of them and
// rely on it both for the rest and for the way back.
constexpr Row kDigitsUsual[CheaterConsole::kRows] = {
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", nullptr},
    {"#", "/", "{", "}", "(", ")", "*", ":", "\""},
    {kUsualShift, "[", "]", "+", "=", "-", "_", ";", nullptr},
    {nullptr, ",", nullptr, "."}};
// Reached only from the digits without shift: only two keys change.
constexpr Row kDigitsShifted[CheaterConsole::kRows] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "\\", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "'"},
    {kUsualShift, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, ",", nullptr, "."}};
// clang-format on

const Row* Labels(CheaterConsole::Layout layout, CheaterConsole::Shift shift) {
  const bool shifted = shift == CheaterConsole::Shift::Shifted;
  if (layout == CheaterConsole::Layout::Abc) return shifted ? kAbcShifted : kAbcUsual;
  return shifted ? kDigitsShifted : kDigitsUsual;
}
}  // namespace

// Registers five methods by name. The remaining key actions are reached through the handlers that
// InitKeyboard sets.
CheaterConsole::CheaterConsole(Cheater& panel) : CheaterPart(panel) {
  expose("ConsoleDown", &CheaterConsole::ConsoleDown);
  expose("ConsoleClearDown", &CheaterConsole::ConsoleClearDown);
  expose("ShowConsole", &CheaterConsole::ShowConsole);
  expose("InitKeyboard", &CheaterConsole::InitKeyboard);
  expose("KeyboardDown", &CheaterConsole::KeyboardDown);
}

void CheaterConsole::Init() {
  layout_ = Layout::Abc;
  shift_ = Shift::Usual;
  // The field and the keys hang in the console list (the layout names it); a rebuilt panel
  // starts from the layout.
  auto& scene = eng().scene();
  // The field stands for the whole layout: when it exists, nothing is loaded a second time.
  if (scene.exists(kField)) return;
  if (!scene.exists(kExecuteList)) {
    eng().log().debug("cheater: no console list in the panel's layout; the console is not built");
    return;
  }
  eng().layouts().load(kLayout, "");
}

// Row and key count from 1: row 2, key 3 ends in "_2_3". KeyLabel differs only in its prefix, so a
// key's picture and its text share the same numbers.
std::string CheaterConsole::KeyPicture(int row, int key) {
  return "spr_" + std::string(kKeys) + "_" + std::to_string(row) + "_" + std::to_string(key);
}

std::string CheaterConsole::KeyLabel(int row, int key) {
  return "txt_" + std::string(kKeys) + "_" + std::to_string(row) + "_" + std::to_string(key);
}

// These positions must agree with the label tables: apart from the shift key, whose label is
// constant, a special key has a null entry there, so relabelling leaves its text alone.
CheaterConsole::Special CheaterConsole::SpecialOf(int row, int key) {
  if (row == 1 && key == 11) return Special::Backspace;
  if (row == 3 && key == 1) return Special::Shift;
  if (row == 3 && key == 9) return Special::Enter;
  if (row == 4 && key == 1) return Special::Switch;
  if (row == 4 && key == 3) return Special::Space;
  return Special::None;
}

void CheaterConsole::ConsoleDown() {
  const engine::Json text = eng().scene().get_prop(kField, "text");
  auto* common = eng().modules().get<Common>(module_name::kCommon);
  if (!common) {
    eng().log().warning("ConsoleDown: the core is not loaded");
    return;
  }
  // A text that is not a string is logged as empty. The field itself is not changed.
  common->LogTrace("Code executed: " + (text.is_string() ? text.get<std::string>() : std::string()));
}

void CheaterConsole::ConsoleClearDown() { eng().scene().set_prop(kField, "text", ""); }

void CheaterConsole::InitKeyboard() {
  auto& scene = eng().scene();
  for (int row = 1; row <= kRows; ++row) {
    for (int key = 1; key <= kRowKeys[row - 1]; ++key) {
      const std::string picture = KeyPicture(row, key);
      // The handlers run long after the loops end, so row and key are captured by value. An
      // ordinary key keeps this default, and the switch replaces it for special ones.
      std::function<void()> press = [this, row, key] { KeyPress(row, key); };
      switch (SpecialOf(row, key)) {
        case Special::Backspace: press = [this] { Backspace(); }; break;
        case Special::Shift: press = [this] { ShiftDown(); }; break;
        case Special::Enter: press = [this] { Enter(); }; break;
        case Special::Switch: press = [this] { SwitchDown(); }; break;
        case Special::Space: press = [this] { Type(" "); }; break;
        case Special::None: break;
      }
      scene.set_handler(picture, engine::on::Down, {"", [press](const engine::InputEvent&) { press(); }});
      scene.set_handler(picture, engine::on::Enter, {"", [this, row, key](const engine::InputEvent&) { Highlight(row, key, true); }});
      scene.set_handler(picture, engine::on::Leave, {"", [this, row, key](const engine::InputEvent&) { Highlight(row, key, false); }});
    }
  }
}

// Toggles the keyboard: the new state is the opposite of the scene's own "visible" value, so no
// separate flag has to be kept in step with it.
void CheaterConsole::KeyboardDown() {
  auto& scene = eng().scene();
  const engine::Json visible = scene.get_prop(kKeys, "visible");
  if (!visible.is_boolean()) return;  // no keyboard: the scene has warned
  const bool show = !visible.get<bool>();
  // Visibility and input change together, so that hidden keys do not go on taking presses.
  scene.set_many({{kKeys, {{"visible", show}, {"input", show}}}});
  layout_ = Layout::Abc;
  shift_ = Shift::Usual;
  // The switch key names the layout it leads to, so it reads the digits again with the letters.
  scene.set_prop(KeyLabel(4, 1), "text", kDigitsName);
  // Labels left over from digits or capitals may stay while the keyboard is hidden; the next
  // showing overwrites them with the full table of small letters.
  if (show) Relabel();
}

void CheaterConsole::Relabel() {
  auto& scene = eng().scene();
  const Row* labels = Labels(layout_, shift_);
  for (int row = 1; row <= kRows; ++row)
    for (int key = 1; key <= kRowKeys[row - 1]; ++key)
      if (const char* label = labels[row - 1][key - 1]) scene.set_prop(KeyLabel(row, key), "text", label);
}

void CheaterConsole::Type(const std::string& text) {
  eng().text_fields().type_into(kField, text);
  // Space comes through here too and so releases the shift; Backspace does not, and leaves it on.
  if (shift_ == Shift::Shifted) {  // the shift holds for one key
    shift_ = Shift::Usual;
    Relabel();
  }
}

void CheaterConsole::KeyPress(int row, int key) {
  // What is typed is the label on screen, not a table entry, so keys that are null in the current
  // table still type what they show. The label is copied before Type may relabel the keys.
  const engine::Json label = eng().scene().get_prop(KeyLabel(row, key), "text");
  if (!label.is_string()) return;  // no label: the scene has warned
  Type(label.get<std::string>());
}

// An empty field stays empty.
void CheaterConsole::Backspace() { eng().text_fields().backspace(kField); }

void CheaterConsole::ShiftDown() {
  shift_ = shift_ == Shift::Usual ? Shift::Shifted : Shift::Usual;
  Relabel();
}

void CheaterConsole::SwitchDown() {
  // Must run before layout_ changes, since the choice depends on the layout being left: from
  // letters the key becomes "abc" and the digits appear; the next press makes it "123" and brings
  // the letters back.
  eng().scene().set_prop(KeyLabel(4, 1), "text", layout_ == Layout::Abc ? kAbcName : kDigitsName);
  layout_ = layout_ == Layout::Abc ? Layout::Digits : Layout::Abc;
  shift_ = Shift::Usual;
  Relabel();
}

void CheaterConsole::Enter() {
  // Logs the text first, then toggles the keyboard, which hides it since Enter is pressed on a
  // visible one. The text stays in the field.
  ConsoleDown();
  KeyboardDown();
}

void CheaterConsole::Highlight(int row, int key, bool on) {
  eng().cursors().set(on ? CURSOR_HAND : CURSOR_DEFAULT);
  // Only the red component changes: 0 under the pointer, 1 once it leaves.
  eng().scene().set_prop(KeyPicture(row, key), "r", on ? 0 : 1);
}

}  // namespace game
