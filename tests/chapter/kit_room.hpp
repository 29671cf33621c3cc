#pragma once
// Boots a chapter of one test room (its layout among the chapter fixtures) with the game's
// widgets, the room module made by `make` from the runtime, and starts it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/common.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace kittest {

using MakeRoom = std::function<std::unique_ptr<engine::Module>(game::Runtime&)>;

inline std::unique_ptr<harness::Harness> BootRoom(const std::string& room, std::vector<std::string> events, MakeRoom make) {
  fixture::ChapterPlan plan;
  plan.widgets = true;
  plan.rooms = {room};
  plan.start_room = room;
  plan.events = std::move(events);
  plan.subscriptions.clear();
  harness::HarnessOptions opts;
  opts.extra_asset_roots = {harness::fixture("chapter")};
  opts.before_boot = [plan, room, make](engine::Engine& e) {
    fixture::install(e, plan);
    e.modules().add_factory(game::Common::LevelModulePath("level1", room),
                            [&e, make] { return make(e.modules().get<game::Common>("common")->runtime()); });
  };
  auto h = std::make_unique<harness::Harness>(opts);
  h->add_fresh_profile();
  h->engine().modules().get<game::Common>("common")->LevelSwitch("level1");
  h->advance(1.5);
  EXPECT_EQ(h->engine().current_start().level, "level1");
  return h;
}

}  // namespace kittest
