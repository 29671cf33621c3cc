#pragma once
// The base of the parts of a module that publish their own functions on its table in their
// constructors: the components of the game services and the facades of the interface. Member
// and static functions have their arguments converted by engine::Module::bind (signature:
// required arguments, defaults, names for the errors), named after the operation; callbacks
// given as text calls run through the engine.
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "engine/module.hpp"

namespace game {

class ModulePart {
 public:
  ModulePart(const ModulePart&) = delete;
  ModulePart& operator=(const ModulePart&) = delete;

 protected:
  // Puts a function on the owning module's table.
  using Publisher = std::function<void(const std::string&, engine::Module::Fn)>;
  ModulePart(engine::Engine& E, Publisher publish) : engine_(E), publish_(std::move(publish)) {}
  ~ModulePart() = default;

  void expose(const std::string& op, engine::Module::Fn fn) { publish_(op, std::move(fn)); }
  template <class F, class R, class... A>
  void expose(const std::string& op, R (F::*fn)(A...), engine::ArgSignature signature = {}) {
    expose(op, engine::Module::bind(static_cast<F*>(this), fn, Signature(op, std::move(signature))));
  }
  template <class F, class R, class... A>
  void expose(const std::string& op, R (F::*fn)(A...) const, engine::ArgSignature signature = {}) {
    expose(op, engine::Module::bind(static_cast<const F*>(this), fn, Signature(op, std::move(signature))));
  }
  template <class R, class... A>
  void expose(const std::string& op, R (*fn)(A...), engine::ArgSignature signature = {}) {
    expose(op, engine::Module::bind(fn, Signature(op, std::move(signature))));
  }

 private:
  engine::ArgSignature Signature(const std::string& op, engine::ArgSignature signature) {
    if (signature.op.empty()) signature.op = op;
    engine::Engine* E = &engine_;
    signature.run_text = [E](const std::string& text) { E->run_text_call(text); };
    return signature;
  }

  engine::Engine& engine_;
  Publisher publish_;
};

}  // namespace game
