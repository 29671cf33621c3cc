#pragma once
// The base of the widget-family facades that `Interface` owns. A facade keeps its own state and
// publishes its functions on the table of the module `interface` in its constructor, so the
// names layouts and text calls use stay where they were.
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/module.hpp"

namespace game {

class Interface;

class InterfaceFacade {
 public:
  explicit InterfaceFacade(Interface& ui) : ui_(ui) {}
  InterfaceFacade(const InterfaceFacade&) = delete;
  InterfaceFacade& operator=(const InterfaceFacade&) = delete;

 protected:
  Interface& ui() { return ui_; }
  engine::Engine& eng();
  // A loaded module by global name and type, or null.
  template <class T> T* module(std::string_view name) { return eng().modules().get<T>(name); }

  // Publishes on the module `interface`'s table.
  void expose(const std::string& op, engine::Module::Fn fn);
  template <class F, class R, class... A> void expose(const std::string& op, R (F::*fn)(A...)) {
    expose(op, engine::Module::bind(static_cast<F*>(this), fn));
  }

 private:
  Interface& ui_;
};

}  // namespace game
