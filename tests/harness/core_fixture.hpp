/*
 * Construction makes the folder, registers the game's modules and only then boots; the accessors
 * look modules up afresh on each call.
 */
#pragma once
// A booted engine with the game registered, in a throw-away data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/engine.hpp"
#include "game/register.hpp"
#include "game/shared/common.hpp"

namespace coretest {

inline std::string temp_dir(const std::string& tag) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("core-" + tag + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

struct Booted {
  // Any data_dir in opts is overwritten; with boot_now false the modules are registered but the
  // caller must boot.
  explicit Booted(engine::EngineOptions opts = {}, bool boot_now = true) {
    dir = temp_dir("data");
    opts.data_dir = dir;
    engine = std::make_unique<engine::Engine>(opts);
    game::register_modules(*engine);
    if (boot_now) engine->boot();
  }
  ~Booted() {
    // The engine goes first, while its data folder still exists; the error code keeps a failed
    // removal from throwing.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  game::Common& common() { return *engine->modules().get<game::Common>("common"); }
  game::Runtime& rt() { return common().runtime(); }
  game::Cmn& cmn() { return rt().ctx->cmn; }

  std::string dir;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace coretest
