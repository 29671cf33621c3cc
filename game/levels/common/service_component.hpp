#pragma once
// The base of the components the game services `common_impl` own. A component keeps its own
// state and publishes its functions on the table of `common_impl` in its own constructor, so
// the names layouts and text calls use stay where they were. No component needs another while
// constructed, so their order does not matter; at call time they reach each other through the
// owner.
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/module.hpp"
#include "game/shared/runtime.hpp"

namespace game {

// The component classes are declared in game/shared/hubs.hpp.
class CommonImpl;
class Interface;

class ServiceComponent : protected RuntimeAccess {
 public:
  explicit ServiceComponent(CommonImpl& owner);
  ServiceComponent(const ServiceComponent&) = delete;
  ServiceComponent& operator=(const ServiceComponent&) = delete;

 protected:
  CommonImpl& owner() { return owner_; }
  // The module `interface`, or null.
  Interface* interface();

  // The owner's other components.
  Sound& sound();
  ProgressFlags& flags();
  InputLock& input_lock();
  Texts& texts();
  DialogButtons& dialog_buttons();
  Videos& videos();
  SubroomScroll& scroll();
  HintEffects& hint_effects();
  HintSearch& hint_search();
  HintButton& hint_button();
  Achievements& achievements();
  MiniGameFrame& minigame();
  DialogWindows& dialog_windows();
  ButtonHandlers& buttons();
  HiddenObjects& hidden_objects();
  Gates& gates();

  // Publishes on the table of `common_impl`. Member and static functions have their arguments
  // converted by engine::Module::bind (signature: required arguments, defaults, names for the
  // errors); callbacks given as text calls run through the engine.
  void expose(const std::string& op, engine::Module::Fn fn);
  template <class F, class R, class... A>
  void expose(const std::string& op, R (F::*fn)(A...), engine::ArgSpec signature = {}) {
    expose(op, engine::Module::bind(static_cast<F*>(this), fn, Spec(op, std::move(signature))));
  }
  template <class F, class R, class... A>
  void expose(const std::string& op, R (F::*fn)(A...) const, engine::ArgSpec signature = {}) {
    expose(op, engine::Module::bind(static_cast<const F*>(this), fn, Spec(op, std::move(signature))));
  }
  template <class R, class... A>
  void expose(const std::string& op, R (*fn)(A...), engine::ArgSpec signature = {}) {
    expose(op, engine::Module::bind(fn, Spec(op, std::move(signature))));
  }

 private:
  engine::ArgSpec Spec(const std::string& op, engine::ArgSpec signature);

  CommonImpl& owner_;
};

}  // namespace game
