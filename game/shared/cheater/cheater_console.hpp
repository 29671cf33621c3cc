#pragma once
// The console list: its text field, clear button and on-screen keyboard. A command is only logged.
#include "game/shared/cheater/cheater_part.hpp"

namespace game {

class CheaterConsole : public CheaterPart {
 public:
  explicit CheaterConsole(Cheater& panel);
  // Its part of the panel's start-up (state reset, bindings).
  void Init();
};

}  // namespace game
