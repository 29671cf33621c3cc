#pragma once
// The two-layer widget protocol. A behaviour module `int_<w>` stores a step's parameters under
// an event id and asks its look `int_<w>_impl` to animate with that id; the look ends the step
// by calling the behaviour's `EventAnimEnd(id)` and the behaviour does the end work with the
// stored parameters.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bus.hpp"
#include "game/core/scene_properties.hpp"
#include "game/core/runtime.hpp"

namespace game {

// Parameters of started steps, keyed by event id. A step started again under the same id
// before its end replaces the stored parameters.
template <class Params = engine::Json>
class PendingSteps {
 public:
  void Start(const std::string& id, Params params) { pending_[id] = std::move(params); }
  // The parameters of the step, taken out; none for an id that is not pending.
  std::optional<Params> End(const std::string& id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return std::nullopt;
    Params p = std::move(it->second);
    pending_.erase(it);
    return p;
  }
  bool Pending(const std::string& id) const { return pending_.count(id) != 0; }
  std::size_t size() const { return pending_.size(); }
  void Clear() { pending_.clear(); }

 private:
  std::map<std::string, Params, std::less<>> pending_;
};

// Base of a behaviour module. The registry calls InitWidget with the z-order; the look's end
// callback arrives through the exposed `EventAnimEnd`; `Destroy` drops every subscription made
// with Subscribe.
class Widget : public GameModule {
 public:
  // The step ids of a widget's show and hide.
  static constexpr const char* kShowStep = "show";
  static constexpr const char* kHideStep = "hide";

  Widget(std::string name, Runtime& rt);

  // Registration: attach the root, load the look, subscribe. Clears the pending steps first.
  virtual void InitWidget(double z) = 0;
  void Destroy();
  void EventAnimEnd(const std::string& id);

  // A copy: a call on the look may unload this widget while the engine still reads the name.
  std::string look_name() const { return look_name_; }
  const PendingSteps<>& steps() const { return steps_; }

 protected:
  // The end work of a step; called once per started step with its latest parameters.
  virtual void OnStepEnd(const std::string& id, const engine::Json& params) = 0;
  // Stores the parameters and calls the look's operation with the id followed by `args`.
  // Without the look (or the operation) the step ends at once, so the widget never waits.
  void StartStep(const std::string& id, engine::Json params, const std::string& look_op, engine::Args args = {});
  // Stores a step that something else than a look animation ends (a timer's end), or drops it.
  void PendStep(const std::string& id, engine::Json params = {}) { steps_.Start(id, std::move(params)); }
  void DropStep(const std::string& id) { steps_.End(id); }
  // Hangs the root object `name()` in the widget layer with the z-order.
  void AttachRoot(double z);
  // Loads the look (from "assets/interface/<file>", default `<name>_impl`) through the
  // interface's LoadImplementation; null when it cannot be loaded (logged).
  engine::Module* LoadLook(const std::string& file = "");
  template <class L> L* look() { return module<L>(look_name()); }
  void Subscribe(const std::string& message, engine::MessageHandler handler);
  std::size_t subscriptions() const { return subs_.size(); }

 private:
  std::string look_name_;  // `<name>_impl`, made once
  PendingSteps<> steps_;
  std::vector<engine::SubscriptionId> subs_;
};

// The look's side: ends the step `id` of the behaviour module (nothing when it is not loaded).
void EndWidgetStep(engine::Engine& engine, const std::string& behaviour, const std::string& id);

}  // namespace game
