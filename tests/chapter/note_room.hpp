#pragma once
// The small chapter the note tests play in: one room, rm_fxa, and the photo's event get_fxphoto
// with its hint record on the closed note's object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/services/input_lock.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace notetest {

struct NoteRoom : ::testing::Test {
  // Boots the chapter in its room; the test then lays out its note's objects.
  void StartRoom() {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.rooms = {"rm_fxa"};
    plan.start_room = "rm_fxa";
    plan.events = {"get_fxphoto"};
    plan.subscriptions.clear();
    harness::HarnessOptions o;
    o.before_boot = [plan](engine::Engine& e) { fixture::install(e, plan); };
    h = std::make_unique<harness::Harness>(o);
    h->add_fresh_profile();
    h->start_level("level1");
    h->advance(1.5);
  }
  void HintOnTheClosedNote() { game().hint["get_fxphoto"] = {.type = "get", .room = "rm_fxa", .get_obj = "spr_fx_small"}; }

  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Runtime& rt() { return common().runtime(); }
  game::Game& game() { return *rt().ctx->game; }
  game::Cmn& cmn() { return rt().ctx->cmn; }
  bool locked() { return cmn().input_lock().lock_state; }
  double alpha(const std::string& o) { return E().scene().get_prop(o, "alpha").get<double>(); }
  bool input(const std::string& o) { return E().scene().get_prop(o, "input").get<bool>(); }
  std::string bbt() {
    auto* b = E().modules().get<game::IntBlackBarText>(game::IntBlackBarText::kObject);
    return b ? b->text() : "";
  }
  const std::string& hint() { return game().hint.at("get_fxphoto").get_obj; }

  std::unique_ptr<harness::Harness> h;
};

}  // namespace notetest
