#pragma once
// What lives for the whole run of the application (the engine, the hubs of the running start,
// and the few values the first start makes), and the base class of every game module.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "game/core/hubs.hpp"
#include "game/core/module_names.hpp"
#include "game/core/random.hpp"
#include "game/core/saved_state.hpp"

namespace game {

class Common;

class Runtime {
 public:
  explicit Runtime(engine::Engine& engine) : engine(engine), random(engine) {}

  engine::Engine& engine;
  // The game's one random source, seeded once per run.
  Random random;
  // The hubs of the running start; replaced by every start.
  std::unique_ptr<Context> ctx;

  // Run-wide values, kept across level switches.
  bool events_defined = false;          // the game's message ids and the core's subscriptions exist
  bool android_back_subscribed = false;
  bool is_enabled_show_window = true;   // the screen-mode notice may show
  std::map<std::string, int, std::less<>> cursor_ids;
  std::vector<engine::SubscriptionId> core_subscriptions;
  // The event marked done last in this run, whatever the chapter.
  std::string last_done_event;
  // The pick-ups a step of this run has taken along, taken then or before (RoomModule::TakeAlong),
  // in order: the sweep's recorded run reads which pick-ups no player leaves past such a step.
  std::vector<std::string> taken_along;
  // The test bot has left the main menu for play once in this run (a later menu start follows
  // an end of play, the first one may continue a saved game).
  bool autobot_played = false;
  // A message dialog the next menu start shows (a chapter that could not load its profile
  // goes back to the menu with "corrupt").
  std::string pending_menu_message;
  // The entry module and the game services, asked for many times a step: looked up again only
  // when the module registry changes.
  engine::ModuleRef<Common> common_module{module_name::kCommon};
  engine::ModuleRef<engine::Module> services_module{module_name::kCommonImpl};
};

// A module found by a name that changes from call to call (a scene's module, by the scene on
// screen), cast to T: a ModuleRef of the last name asked, so its cast is kept until the name or
// the registry changes (a cast to a side base of a module takes about a thousand instructions).
template <class T> class LastModuleRef {
 public:
  T* get(const engine::ModuleRegistry& modules, std::string_view name) {
    if (!ref_ || ref_->name() != name) ref_.emplace(std::string(name));
    return ref_->get(modules);
  }

 private:
  std::optional<engine::ModuleRef<T>> ref_;
};

// What game code reaches through the runtime: the engine, the hubs of this start, the saved
// state, the game layer's implementations and modules by name. Game modules and the game
// services' components derive from it.
class RuntimeAccess {
 public:
  explicit RuntimeAccess(Runtime& rt) : rt_(rt) {}

  Runtime& runtime() { return rt_; }
  engine::Engine& eng() { return rt_.engine; }
  Context& ctx() { return *rt_.ctx; }
  Cmn& cmn() { return rt_.ctx->cmn; }
  Prg& prg() { return rt_.ctx->prg; }
  Random& random() { return rt_.random; }
  Common& common();
  // Points the hint record of event at place (a puzzle's next button, a search's next item);
  // false, and nothing written, when the event has no record.
  bool HintTo(const std::string& event, const std::string& place);
  // Accessors over the current profile's saved state.
  SavedState saved() { return SavedState(rt_.engine); }

  // The game layer's implementations (game_services.hpp) while their modules are loaded, else null.
  GameServices* services() { return Loaded(rt_.ctx ? rt_.ctx->links.services.get() : nullptr); }
  PortQueries* port_queries() { return Loaded(rt_.ctx ? rt_.ctx->links.port.get() : nullptr); }
  InterfaceGlue* glue() { return Loaded(rt_.ctx ? rt_.ctx->links.glue.get() : nullptr); }
  DialogServices* dialog_services() { return Loaded(rt_.ctx ? rt_.ctx->links.dialogs.get() : nullptr); }
  SceneLooks* looks() { return rt_.ctx ? rt_.ctx->links.looks.get() : nullptr; }
  template <class T> static T* Loaded(T* p) { return p && p->Loaded() ? p : nullptr; }

  // A loaded module by global name and type, or null.
  template <class T> T* module(std::string_view name) { return eng().modules().get<T>(name); }

 protected:
  Runtime& rt_;
};

// A game module: an engine module that knows the runtime and reaches the hubs of this start.
class GameModule : public engine::Module, public RuntimeAccess {
 public:
  GameModule(std::string name, Runtime& rt) : engine::Module(std::move(name)), RuntimeAccess(rt) {}

 protected:
  // Exposes a member function with typed, checked arguments (engine::ArgSignature: names,
  // required, defaults, ranges). A bad argument (the wrong kind, missing, out of range) is logged
  // as one line naming the function and the argument, and the call is ignored: a layout's or a
  // saved call's mistake never throws into the game. Callbacks given as text calls run here.
  template <class M, class R, class... A>
  void ExposeChecked(const std::string& op, R (M::*fn)(A...), engine::ArgSignature signature = {}) {
    expose(op, fn, Checked(std::move(signature)));
  }
  // The same for a member function of a helper object the exposed function keeps alive.
  template <class H, class R, class... A>
  void ExposeChecked(const std::string& op, std::shared_ptr<H> self, R (H::*fn)(A...), engine::ArgSignature signature = {}) {
    if (signature.op.empty()) signature.op = op;
    expose(op, [self, call = bind(self.get(), fn, Checked(std::move(signature)))](const engine::Args& args) { return call(args); });
  }

 private:
  // The signature with this module's refusal (one log line) and text-call runner.
  engine::ArgSignature Checked(engine::ArgSignature signature) {
    engine::Engine* E = &eng();
    const std::string who = name();
    signature.refuse = [E, who](const std::string& why) { E->log().debug(who + "." + why + "; the call is ignored"); };
    if (!signature.run_text) signature.run_text = [E](const std::string& call) { E->run_text_call(call); };
    return signature;
  }
};

}  // namespace game
