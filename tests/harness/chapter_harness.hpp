#pragma once
// The chapter made from a plan (fixture_chapter.hpp) under the test harness: its layouts found in
// the fixture folder, its modules installed before the boot, and a fresh player in it.
#include <memory>
#include <string>
#include <utility>

#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace fixture {

// `opts` with the fixture folder's chapter layouts searched first and the plan's modules
// installed before the boot.
inline harness::HarnessOptions chapter_options(ChapterPlan plan, harness::HarnessOptions opts = {}) {
  opts.extra_asset_roots.push_back(harness::fixture("chapter"));
  opts.before_boot = [plan = std::move(plan)](engine::Engine& e) { install(e, plan); };
  return opts;
}

// A harness on `opts` with a fresh profile, switched to `level` as the game's level switch does
// and run for `settle` seconds, into its first room.
inline std::unique_ptr<harness::Harness> in_chapter(harness::HarnessOptions opts, double settle = 1.2,
                                                    const std::string& level = "level1") {
  auto h = std::make_unique<harness::Harness>(std::move(opts));
  h->add_fresh_profile();
  h->engine().modules().get<game::Common>("common")->LevelSwitch(level);
  h->advance(settle);
  return h;
}

}  // namespace fixture
