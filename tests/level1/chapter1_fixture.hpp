#pragma once
// The real game with a player's profile, started in chapter 1 as the level switch starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/profiles.hpp"
#include "game/levels/level1/level1.hpp"
#include "game/shared/common.hpp"
#include "harness/harness.hpp"

namespace level1test {

struct Chapter1 : ::testing::Test {
  explicit Chapter1(harness::HarnessOptions opts = {}) { h = std::make_unique<harness::Harness>(std::move(opts)); }
  // Every event of the quest order before `event`, done: a save from just before it.
  static std::map<std::string, engine::Json> DoneBefore(const std::string& event) {
    std::map<std::string, engine::Json> out;
    for (const std::string& ev : game::Level1::ChapterTables1().progress_names) {
      if (ev == event) break;
      out[ev] = {{"done", 1}, {"start", 1}};
    }
    return out;
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Context& ctx() { return *common().runtime().ctx; }
  game::Game& tables() { return *ctx().game; }

  // Starts chapter 1 (continued without a parameter) and lets the first room open.
  void enter_chapter(const engine::Json& param = engine::Json()) {
    ASSERT_TRUE(h->start_level("level1", param));
    h->advance(1.2);
  }
  // Sets events in the stored profile, as an earlier session would have left them.
  void store_events(const std::map<std::string, engine::Json>& records, const std::string& room = "") {
    auto& g = E().profiles().vy_global();
    for (const auto& [ev, rec] : records) g["progress"]["std"][ev] = rec;
    g["progress"]["std"]["common"]["chapter"] = "level1";
    if (!room.empty()) g["progress"]["std"]["common"]["currentroom"] = room;
    ASSERT_TRUE(E().profiles().save());
  }
  std::string room_on_screen() {
    const auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }
  // Position of an event in the quest order; -1 when it is not listed.
  long index_of(const std::string& event) {
    const auto& names = tables().progress_names;
    const auto it = std::find(names.begin(), names.end(), event);
    return it == names.end() ? -1 : static_cast<long>(it - names.begin());
  }

  std::unique_ptr<harness::Harness> h;
};

}  // namespace level1test
