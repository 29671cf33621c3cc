#pragma once
// The stone ring continued from a save: the street done up to the third symbol on the wrought
// door, the ring as the saved room (a chapter load enters it directly).
#include <map>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "game/content/chapter1/mg_ondoor/mg_ondoor.hpp"
#include "level1/street_fixture.hpp"

namespace ondoortest {

using game::MgOndoor;

struct Ondoor : chaptertest::MiniGameFixture<streettest::Street, MgOndoor> {
  // Every event before the ring's win, in the chapter's quest order.
  static std::map<std::string, engine::Json> BeforeTheRing() { return DoneBefore("tutor_13"); }
  void start_ring(std::map<std::string, engine::Json> more = {}, const std::string& room = "mg_ondoor") {
    auto events = BeforeTheRing();
    for (auto& [ev, rec] : more) events[ev] = rec;
    start(events, {}, room);
    advance(1);
  }

  MgOndoor& ring() { return *E().modules().get<MgOndoor>("mg_ondoor"); }
  std::vector<int> board() { return ring().BoardNow(); }
  engine::Point at(const std::string& o) { return E().scene().field_position(o); }
  static engine::Point slot(int i) { return MgOndoor::SlotPoints()[static_cast<std::size_t>(i)]; }
  // Every stone stands on the point of the slot the board gives it.
  void expect_drawn() {
    const auto b = board();
    for (std::size_t i = 0; i < b.size(); ++i) {
      const engine::Point p = at(MgOndoor::Stone(b[i]));
      EXPECT_NEAR(p.x, slot(static_cast<int>(i) + 1).x, 0.01) << "stone " << b[i];
      EXPECT_NEAR(p.y, slot(static_cast<int>(i) + 1).y, 0.01) << "stone " << b[i];
    }
  }
  // Drags stone n to slot `to` as the player does (a press on the stone, the release at the slot).
  void swap_onto(int n, int to, engine::Point offset = {0, 0}) {
    ASSERT_TRUE(drag_to(MgOndoor::Stone(n), {slot(to).x + offset.x, slot(to).y + offset.y})) << n;
  }
  // Puts every stone on its own slot by swaps.
  void solve() {
    for (int i = 2; i <= MgOndoor::kSlots; ++i) {
      if (!MgOndoor::Movable(i) || board()[static_cast<std::size_t>(i - 1)] == i) continue;
      swap_onto(i, i);
      advance(0.6);
    }
  }
};

}  // namespace ondoortest
