#pragma once
// Chapter 1 for the highway's tests: the real chapter start, rm_onhighway and the town gates
// it leads to.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "engine/profiles.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/rm_onhighway/rm_onhighway.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"
#include "harness/harness.hpp"

namespace highway {

// A player's game on the highway; gamemode 0 (casual, tutorials on) unless told otherwise.
struct Game {
  explicit Game(int gamemode = 0) {
    harness::HarnessOptions o;
    o.before_boot = [](engine::Engine& e) { e.phone().set_consent(true); };
    h = std::make_unique<harness::Harness>(o);
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = gamemode;
    E().profiles().save();
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::CommonImpl& services() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::RmOnhighway& room_module() { return *E().modules().get<game::RmOnhighway>("rm_onhighway"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  std::string room() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  bool done(const std::string& event) { return services().flags().IsEventDone(event); }
  engine::Json prop(const std::string& object, const std::string& p) {
    return E().scene().exists(object) ? E().scene().get_prop(object, p) : engine::Json();
  }
  bool exists(const std::string& object) { return E().scene().exists(object); }
  bool locked() { return services().input_lock().lock_state; }

  // 1: the chapter from its start (the first chapter-jump slot); null: from the saved state.
  void start(const engine::Json& param = 1) {
    h->start_level("level1", param);
    h->advance(0.6);
  }
  void advance(double s) { h->advance(s); }
  bool click(const std::string& o) { return h->click(o); }
  bool drag(const std::string& o, const std::string& t) { return h->drag(o, t); }

  std::unique_ptr<harness::Harness> h;
};

}  // namespace highway
