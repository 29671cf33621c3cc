#pragma once
// The base of the widget-family facades that `Interface` owns. A facade keeps its own state and
// publishes its functions on the table of the module `interface` in its constructor
// (ModulePart), so the names layouts and text calls use stay where they were.
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/module.hpp"
#include "game/core/module_part.hpp"

namespace game {

class Interface;

class InterfaceFacade : public ModulePart {
 public:
  explicit InterfaceFacade(Interface& ui);

 protected:
  Interface& ui() { return ui_; }
  engine::Engine& eng();
  // A loaded module by global name and type, or null.
  template <class T> T* module(std::string_view name) { return eng().modules().get<T>(name); }

 private:
  Interface& ui_;
};

}  // namespace game
