#pragma once
// The base of the cheat panel's parts (lists, console, switches, review marks): each keeps its
// own state and publishes its functions on the table of the module `cheater` in its
// constructor, so the panel's layout binds them by the names `cheater.<op>`.
#include "engine/engine.hpp"
#include "game/core/module_part.hpp"

namespace game {

class Cheater;

class CheaterPart : public ModulePart {
 public:
  explicit CheaterPart(Cheater& panel);

 protected:
  Cheater& panel() { return panel_; }
  engine::Engine& eng();

 private:
  Cheater& panel_;
};

}  // namespace game
