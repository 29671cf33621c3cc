#pragma once
// The mansion door lock continued from a save: every event before its win done, the game as the
// saved room (a chapter load enters it directly). The game is played by the player's pointer:
// clicks on the keyholes, keys, valves and turn buttons.
#include <map>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "engine/services.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/chapter4/mg_lvl4ondoor/mg_lvl4ondoor.hpp"
#include "level4/chapter4_fixture.hpp"

namespace lvl4ondoortest {

using game::MgLvl4ondoor;
using M = MgLvl4ondoor;
using Op = game::MiniGameFrame::PuzzleOp;

struct DoorLock : chaptertest::MiniGameFixture<level4test::Chapter4, M> {
  // A stage-2 board: turns of each keyhole, counters, depths and the keyhole holding the key.
  static engine::Json Board2(std::vector<std::vector<int>> turns, std::vector<int> counters, std::vector<int> depths,
                             int inserted) {
    engine::Json t = engine::Json::array();
    for (const auto& ti : turns) t.push_back(ti);
    t.push_back(counters);
    return engine::Json::array({2, t, depths, inserted});
  }

  void start(const Events& more = {}, const std::string& room = M::kName) {
    continue_before("win_lvl4ondoor", more, room);
    advance(1.5);
  }


  void click_path(int kind, int n) {
    ASSERT_TRUE(click(kind == 1 ? M::Keyhole1(n) : M::Key1(n))) << kind << "/" << n;
    advance(0.8);
  }
  // Links the three keyholes and waits for stage 2.
  void link_all() {
    for (int i = 1; i <= M::kKeyholes; ++i) {
      click_path(1, i);
      click_path(2, M::KeyOf(i));
    }
    advance(0.5);
    ASSERT_EQ(game().StageNow(), 2);
  }
  void click_part(int k) {
    ASSERT_TRUE(click(M::Valve(k))) << "valve " << k;
    advance(0.5);
  }
  // Clicks each valve until the key has the keyhole's profile.
  void set_profile(int keyhole) {
    for (int k = 1; k <= M::kParts; ++k)
      for (int n = 0; n < 8 && game().Depth(k) != M::Profile(keyhole)[static_cast<std::size_t>(k - 1)]; ++n) click_part(k);
  }
  void insert(int keyhole) {
    ASSERT_TRUE(click(M::Keyhole2(keyhole))) << "keyhole " << keyhole;
    advance(0.5);
  }
  // One quarter turn: button 1 turns +1, button 2 turns -1.
  void turn(int dir) {
    ASSERT_TRUE(click(dir > 0 ? "obj_lvl4ondoor_stage_2_keybutton_1" : "obj_lvl4ondoor_stage_2_keybutton_2")) << dir;
    advance(1.5);
  }
  // Sets the profile, inserts the key and turns the keyhole's code: its column opens.
  void open_keyhole(int keyhole) {
    set_profile(keyhole);
    insert(keyhole);
    ASSERT_EQ(game().Inserted(), keyhole);
    for (int code : M::Code(keyhole))
      for (int n = 0; n < std::abs(code); ++n) turn(code > 0 ? 1 : -1);
    ASSERT_EQ(game().Counter(keyhole), M::kOpen);
  }
};

}  // namespace lvl4ondoortest
