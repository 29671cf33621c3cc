// A room's close-ups declared once (RoomModule::Closeups) on the small room rm_shp: the gate bound
// at each entry or where the room says, its rows taking its gate, and the gate closing for good
// with the last event its zoom's rows record, live and at a chapter load.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/common.hpp"
#include "game/kit/room_module.hpp"
#include "game/services/progress_flags.hpp"
#include "harness/harness.hpp"
#include "kit_room.hpp"

namespace closeups_test {
namespace {

constexpr const char* kZoom = "zz_shp_box";
constexpr const char* kGate = "gzz_shp_box";

// What the room declares: how its box's gate is bound, whether it closes it, and a row that
// names another gate for the box.
struct Plan {
  game::GateBinding bind = game::GateBinding::Entry;
  bool closes = true;
  bool wrong_gate = false;
};

class RmCup : public game::RoomModule {
 public:
  RmCup(game::Runtime& rt, Plan plan) : RoomModule("rm_shp", rt), plan_(std::move(plan)) {}
  using RoomModule::BindCloseup;
  using RoomModule::Closeups;

 protected:
  void Register() override {
    // The rows name only the zoom; the click lies inside it too, the bead is a take of the room.
    PickUps({{.event = "get_shpkey", .item = "inv_shpkey", .object = "spr_shpbox_key", .zoom = kZoom},
             {.event = "get_shpcoin",
              .item = "inv_shpcoin",
              .object = "spr_shpbox_coin",
              .zoom = kZoom,
              .gate = plan_.wrong_gate ? "gzz_shp_other" : ""},
             {.event = "get_shpbead", .item = "inv_shpbead", .object = "spr_shpbox_bead"}});
    // Declared between its rows: what it closes with is read once the room is registered.
    Closeups({{.zoom = kZoom, .gate = kGate, .bind = plan_.bind, .closes = plan_.closes}});
    Clicks({{.event = "clk_shpstep2",
             .place = "obj_shp_clk_step2",
             .zoom = kZoom,
             .use = game::UseSteps{.fire_inv = false}}});
  }

 private:
  Plan plan_;
};

struct Closeups : ::testing::Test {
  void Boot(Plan plan = {}) {
    h = kittest::BootRoom("rm_shp", {"get_shpkey", "get_shpcoin", "get_shpbead", "clk_shpstep2"},
                          [plan](game::Runtime& rt) { return std::make_unique<RmCup>(rt, plan); });
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return common().runtime().ctx->cmn; }
  RmCup& room() { return *E().modules().get<RmCup>("rm_shp"); }
  // The player's press on the gate: true when the zoom opened.
  bool Opens() {
    if (!E().scene().exists(kGate) || !h->click(kGate)) return false;
    h->advance(1.2);
    const bool open = common().GetCurrentSubRoom() == kZoom;
    if (open) common().CloseSubRoom();
    h->advance(1.2);
    return open;
  }
  void Do(const std::string& event) {
    E().modules().call("rm_shp", event);
    h->advance(1.2);
  }
  void Reload() {
    common().LevelSwitch("level1");
    h->advance(1.5);
  }
  std::unique_ptr<harness::Harness> h;
};

// The gate stays while anything its rows record is undone (the click inside too), goes with the
// last of them live, and is gone again after a chapter load; a take outside the zoom keeps
// nothing.
TEST_F(Closeups, TheGateGoesWithTheLastEventOfItsRowsLiveAndAtALoad) {
  struct Case {
    std::vector<std::string> steps;
    bool gone;
  };
  const Case cases[] = {
      {{"get_shpkey"}, false},
      {{"get_shpkey", "get_shpcoin", "get_shpbead"}, false},  // the click inside is still to do
      {{"clk_shpstep2", "get_shpcoin", "get_shpkey"}, true},
      {{"get_shpkey", "get_shpcoin", "clk_shpstep2"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.steps));
    Boot();
    for (const std::string& step : c.steps) Do(step);
    EXPECT_EQ(!E().scene().exists(kGate), c.gone);
    EXPECT_EQ(Opens(), !c.gone);
    Reload();
    EXPECT_EQ(!E().scene().exists(kGate), c.gone) << "after a chapter load";
    EXPECT_EQ(Opens(), !c.gone) << "after a chapter load";
  }
}

// A gate the room closes itself stays however much is done.
TEST_F(Closeups, AGateTheRoomClosesItselfStays) {
  Boot({.closes = false});
  for (const char* step : {"get_shpkey", "get_shpcoin", "clk_shpstep2"}) Do(step);
  EXPECT_TRUE(Opens());
}

// The rows name only the zoom; their hint records lead through the close-up's gate.
TEST_F(Closeups, TheRowsInsideTakeTheGate) {
  Boot();
  const auto& hints = common().runtime().ctx->game->hint;
  for (const char* event : {"get_shpkey", "get_shpcoin", "clk_shpstep2"}) {
    SCOPED_TRACE(event);
    ASSERT_TRUE(hints.count(event));
    EXPECT_EQ(hints.at(event).zz_gate, kGate);
  }
  EXPECT_EQ(hints.at("get_shpbead").zz_gate, "") << "a take outside the zoom";
}

// Bound at each entry, the gate opens its zoom; bound by the room, it takes no press before the
// room binds it, and then opens it; bound by the layout, nothing here binds it.
TEST_F(Closeups, TheGateIsBoundWhereItsBindingSays) {
  Boot();
  EXPECT_TRUE(Opens());

  for (const game::GateBinding bind : {game::GateBinding::Room, game::GateBinding::Layout}) {
    SCOPED_TRACE(static_cast<int>(bind));
    Boot({.bind = bind});
    EXPECT_FALSE(Opens());
    EXPECT_EQ(E().scene().handler(E().scene().find(kGate), "up"), nullptr);
  }
  room().BindCloseup(kZoom);
  EXPECT_TRUE(Opens());
}

// A second declaration of a zoom, a row inside it behind another gate and the binding of a zoom
// never declared are registration errors.
TEST_F(Closeups, WhatDoesNotFitTheDeclarationIsAnError) {
  Boot();
  EXPECT_THROW(room().Closeups({{.zoom = kZoom}}), std::logic_error);
  EXPECT_THROW(room().BindCloseup("zz_shp_none"), std::logic_error);
  Boot({.wrong_gate = true});
  EXPECT_THROW(room().Init(), std::logic_error);
}

}  // namespace
}  // namespace closeups_test
