#pragma once
// The fight continued from a save: every event before its first opening done (the bridge's
// opening among them), the fight as the saved room (a chapter load enters it directly; the bridge
// is still a stand-in). The path is drawn with the pointer: a press on circle 1, moves from circle
// centre to circle centre, a release.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "engine/input.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/content/chapter1/mg_fight/mg_fight.hpp"
#include "level1/street_fixture.hpp"

namespace fighttest {

using game::MgFight;

inline constexpr const char* kTownRooms[] = {"rm_neartowngates",        "rm_street",           "rm_courtyard",
                                             "rm_nearpolicedepartment", "rm_policedepartment", "rm_investigationroom"};

struct Fight : chaptertest::MiniGameFixture<streettest::Street, MgFight> {
  static std::map<std::string, engine::Json> BeforeTheFight() { return DoneBefore("opn_fight"); }
  // Enters the fight from the save; by default past its first opening (opn_fight done).
  void start_fight(std::map<std::string, engine::Json> more = {{"opn_fight", streettest::kDone}},
                   const std::string& room = "mg_fight") {
    auto events = BeforeTheFight();
    for (auto& [ev, rec] : more) events[ev] = rec;
    start(events, {}, room);
    advance(1);
  }

  MgFight& fight() { return *E().modules().get<MgFight>("mg_fight"); }
  engine::Point at(const std::string& o) { return E().scene().field_position(o); }
  engine::Point circle(int n) { return at(MgFight::Circle(n)); }
  static std::vector<int> InOrder() {
    std::vector<int> all;
    for (int c = 1; c <= MgFight::kCircles; ++c) all.push_back(c);
    return all;
  }

  // Presses circle 1 and moves over the circles after it in turn; the button stays down.
  void press_path(const std::vector<int>& circles) {
    auto& in = E().input();
    in.press(circle(circles.front()));
    for (std::size_t i = 1; i < circles.size(); ++i) in.move(circle(circles[i]));
  }
  void release() { E().input().release(E().input().cursor()); }
  // The path 1 to 25 released, and the stage change played to its end.
  void solve_path() {
    press_path(InOrder());
    release();
    advance(3.5);
  }
  // Clicks two hands and lets the pair test play out.
  void pair(int a, int b, double wait = 3) {
    ASSERT_TRUE(click(MgFight::Hand(a)));
    advance(0.4);
    ASSERT_TRUE(click(MgFight::Hand(b)));
    advance(wait);
  }
  void expect_at_place(int hand) {
    const engine::Point p = at(MgFight::Hand(hand));
    EXPECT_NEAR(p.x, MgFight::HandAt(hand).place.x, 0.01) << "hand " << hand;
    EXPECT_NEAR(p.y, MgFight::HandAt(hand).place.y, 0.01) << "hand " << hand;
    EXPECT_NEAR(num(MgFight::Hand(hand), "angle"), 0, 1e-9) << "hand " << hand;
  }
  void expect_fogs(std::vector<int> shown) {
    for (int k = 1; k <= MgFight::kSilhouettes; ++k) {
      const bool on = std::find(shown.begin(), shown.end(), k) != shown.end();
      EXPECT_NEAR(num(MgFight::Fog(k), "alpha"), on ? 1 : 0, 1e-9) << "fog " << k;
    }
  }
  // The bridge's opening blocks the town rooms on the map; the bridge is a stand-in, so the test
  // does it, and gives the bridge its gate into the fight.
  void block_town_and_give_the_bridge_its_gate() {
    auto* map = E().modules().get<game::IntMapImpl>(game::IntMapImpl::kObject);
    ASSERT_NE(map, nullptr);
    for (const char* room : kTownRooms) map->BlockRoom(room);
    const engine::Json gate = {{"name", MgFight::kHostGate}, {"parent", MgFight::kHostRoom}};
    ASSERT_TRUE(E().layouts().load_value({{"objects", {gate}}}, "", "the bridge's gate"));
  }
};

}  // namespace fighttest
