#pragma once
// A game in cheater mode with the cheat panel built, for the tests of the panel's parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "game/cheater/cheater.hpp"
#include "harness/harness.hpp"

namespace cheatertest {

struct PanelParts : ::testing::Test {
  PanelParts() { boot(); }

  void boot(harness::HarnessOptions o = {}) {
    o.cheater = true;
    h.reset();
    h = std::make_unique<harness::Harness>(o);
  }

  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Cheater& panel() {
    auto* p = E().modules().get<game::Cheater>("cheater");
    if (!p) throw std::logic_error("the cheat panel is not built");
    return *p;
  }
  engine::Json call(const std::string& op, const engine::Args& args = {}) {
    return E().modules().call("cheater", op, args).value_or(engine::Json());
  }
  engine::Json prop(const std::string& object, const std::string& property) {
    return scene().get_prop(object, property);
  }
  std::string text(const std::string& object) { return prop(object, "text").get<std::string>(); }
  // The panel on screen with its console list open, as Alt+F1 and the console button leave it.
  void OpenConsole() {
    scene().set_many({{"cheater", {{"visible", true}, {"active", true}, {"input", true}}},
                      {"cheater_execute_list", {{"visible", true}, {"input", true}}}});
  }

  std::unique_ptr<harness::Harness> h;
};

}  // namespace cheatertest
