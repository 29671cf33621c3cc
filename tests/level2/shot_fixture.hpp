#pragma once
// The shooting game continued from a save: every event before its win done (the gun used on the
// road among them), the game as the saved room, so the chapter load enters it directly. Targets
// are shot with the pointer: a click on the target where the swaying slab has it now.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "chapter2_fixture.hpp"
#include "game/content/chapter2/mg_shot/mg_shot.hpp"

namespace shottest {

using game::MgShot;

using chaptertest::kDone;
inline const engine::Json kStartState = {6, {0, 0, 0, 0, 0, 0}, 0};

struct Shot : chaptertest::MiniGameFixture<level2test::Chapter2, MgShot> {
  // A new game, for a table of cases.
  void fresh() { h = std::make_unique<harness::Harness>(); }
  // Enters the game from a save with `more` over every event before its win.
  void start_shot(const std::map<std::string, engine::Json>& more = {}, const std::string& room = MgShot::kName) {
    h->add_fresh_profile();
    auto events = DoneBefore("win_shot");
    for (const auto& [ev, rec] : more) events[ev] = rec;
    store_events(events, room);
    enter_chapter();
    advance(1);
  }
  // Saves as a room switch would, leaves for the main menu and continues the chapter.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
    advance(1);
  }

  MgShot& shot() { return *E().modules().get<MgShot>(MgShot::kName); }
  // A shot by the pointer; the step after it played out (a real hit's cracks and win test, or a
  // decoy's blink and the reset that follows).
  void shoot(int n, double wait = 0.7) {
    ASSERT_TRUE(click(MgShot::Target(n))) << "target " << n;
    advance(wait);
  }
  // The targets that take input and show, in number order.
  std::vector<int> up() {
    std::vector<int> out;
    for (int n = 1; n <= MgShot::kTargets; ++n)
      if (takes_input(MgShot::Target(n)) && num(MgShot::Target(n), "alpha") > 0.99) out.push_back(n);
    return out;
  }
  // The same by the targets' own look and input, whatever their room's state (an entry's fade).
  std::vector<int> drawn_up() {
    std::vector<int> out;
    for (int n = 1; n <= MgShot::kTargets; ++n)
      if (prop(MgShot::Target(n), "input") == true && num(MgShot::Target(n), "alpha") > 0.99) out.push_back(n);
    return out;
  }
  std::vector<int> cracks() {
    std::vector<int> out;
    for (int c = 1; c <= MgShot::kCracks; ++c)
      if (num(MgShot::Crack(c), "alpha") > 0.99) out.push_back(c);
    return out;
  }
  std::vector<int> holes() {
    std::vector<int> out;
    for (int k = 1; k <= MgShot::kFalseHole; ++k)
      if (num(MgShot::Hole(k), "alpha") > 0.99) out.push_back(k);
    return out;
  }
  std::vector<int> bullets() {
    std::vector<int> out;
    for (int b = 1; b <= MgShot::kBullets; ++b)
      if (num(MgShot::Bullet(b), "alpha") > 0.99) out.push_back(b);
    return out;
  }
  // The start look: targets 1, 6, 7 and 8 up, no hole, no crack, six bullets.
  void expect_start_look() {
    EXPECT_EQ(up(), (std::vector<int>{1, 6, 7, 8}));
    for (int n = 1; n <= MgShot::kTargets; ++n) EXPECT_EQ(shot().active(n), MgShot::ShownAtStart(n)) << n;
    EXPECT_EQ(holes(), std::vector<int>{});
    EXPECT_EQ(cracks(), std::vector<int>{});
    EXPECT_EQ(bullets(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }
};

}  // namespace shottest
