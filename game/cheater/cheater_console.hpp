#pragma once
// The console list: its text field, clear button and on-screen keyboard. A command is only
// logged, never run.
#include <string>

#include "game/cheater/cheater_part.hpp"

namespace game {

class CheaterConsole : public CheaterPart {
 public:
  static constexpr const char* kLayout = "assets/shared/cheater/cheater_console.json";
  static constexpr const char* kField = "ted_cheater_execute";
  static constexpr const char* kKeys = "cheater_console_keyboard_keys";
  static constexpr const char* kKeyboardButton = "spr_cheater_console_keyboard";
  // Keys per row of the on-screen keyboard.
  static constexpr int kRows = 4;
  static constexpr int kRowKeys[kRows] = {11, 9, 9, 4};

  enum class Layout { Abc, Digits };
  enum class Shift { Usual, Shifted };

  explicit CheaterConsole(Cheater& panel);
  // Its part of the panel's start-up: the keyboard state and the console's objects.
  void Init();

  // Writes the field's text to the core's log; nothing is run, the field keeps it.
  void ConsoleDown();
  void ConsoleClearDown();
  // The console list has nothing to fill when it opens.
  void ShowConsole() {}
  // Binds every key: the key press or its special action, and the highlight.
  void InitKeyboard();
  // The keyboard button: the keyboard shows or hides, letters and no shift again.
  void KeyboardDown();

  // The key's picture and label objects (row and key from 1).
  static std::string KeyPicture(int row, int key);
  static std::string KeyLabel(int row, int key);
  Layout layout() const { return layout_; }
  Shift shift() const { return shift_; }

 private:
  enum class Special { None, Backspace, Shift, Enter, Switch, Space };
  static Special SpecialOf(int row, int key);

  void Relabel();
  void KeyPress(int row, int key);
  void Type(const std::string& text);
  void Backspace();
  void ShiftDown();
  void SwitchDown();
  void Enter();
  void Highlight(int row, int key, bool on);

  Layout layout_ = Layout::Abc;
  Shift shift_ = Shift::Usual;
};

}  // namespace game
