#pragma once
// The progress list with its stepping and jumps, the room list, and the list machinery (lines, columns, paging) both share.
#include "game/shared/cheater/cheater_part.hpp"

namespace game {

class CheaterLists : public CheaterPart {
 public:
  explicit CheaterLists(Cheater& panel);
  // Its part of the panel's start-up (state reset, bindings).
  void Init();
};

}  // namespace game
