#pragma once
// The credits room reached as a player reaches it: from the main menu of a menu level entered
// from a chapter, or from the options dialog of chapter 1 continued in a room of the town.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/clock.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/core/common.hpp"
#include "game/core/messages.hpp"
#include "harness/harness.hpp"

namespace creditstest {

struct CreditsFixture : ::testing::Test {
  CreditsFixture() {
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  std::string room() {
    const auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }
  void call(const std::string& module, const std::string& op, const engine::Args& args = {}) {
    E().guard([&] { E().modules().call(module, op, args); });
  }

  // The main menu of a menu level that a chapter started.
  void main_menu() {
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    ASSERT_EQ(room(), "rm_menu");
  }
  // Chapter 1 continued in `where`, every event before `next_event` done.
  void chapter(const std::string& where, const std::string& next_event) {
    auto& g = E().profiles().vy_global();
    for (const std::string& ev : game::Level1::ChapterTables1().progress_names) {
      if (ev == next_event) break;
      g["progress"]["std"][ev] = {{"done", 1}, {"start", 1}};
    }
    g["progress"]["std"]["common"]["chapter"] = "level1";
    g["progress"]["std"]["common"]["currentroom"] = where;
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("level1"));
    h->advance(1.2);
    ASSERT_EQ(room(), where);
  }
  // The credits through the main menu's entry point, as its credits button calls it.
  void credits_from_main_menu() {
    call("common", "MenuCredits");
    switched();
  }
  // The credits through the options dialog's button.
  void credits_from_options() {
    E().guard([&] { E().bus().send(game::msg::Event_ButtonMenu_Click, engine::Json::object()); });
    h->advance(0.8);
    ASSERT_TRUE(h->click("dialog_options_button_credits"));
    switched();
  }
  // A switch puts the new room up at its black point after 0.5 s and opens it after 1 s.
  void switched() {
    attached_at = E().clock().now() + 0.5;
    opened_at = attached_at + 0.5;
  }
  // Advances to `t` seconds after the credits room opened.
  void at_open(double t) { h->advance(opened_at + t - E().clock().now()); }
  void at_attach(double t) { h->advance(attached_at + t - E().clock().now()); }

  int background_tracks() {
    int n = 0;
    for (const auto& s : E().sound().playing(engine::Channel::Soundtrack))
      if (s.path.find("aud_mus_env_") != std::string::npos) ++n;
    return n;
  }
  std::string prop_text(const std::string& object, const std::string& prop) {
    const engine::Json v = E().scene().get_prop(object, prop);
    return v.is_string() ? v.get<std::string>() : v.dump();
  }
  double num(const std::string& object, const std::string& prop) {
    const engine::Json v = E().scene().get_prop(object, prop);
    return v.is_number() ? v.get<double>() : -12345;
  }

  std::unique_ptr<harness::Harness> h;
  double attached_at = 0, opened_at = 0;
};

}  // namespace creditstest
