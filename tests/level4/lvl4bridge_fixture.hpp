#pragma once
// The bridge continued from a save: every event of the chapter's order before a given one done,
// the bridge as the saved room (advanced mode: no tutorials).
#include <string>
#include <vector>

#include "game/content/chapter4/rm_lvl4bridge/rm_lvl4bridge.hpp"
#include "level4/chapter4_fixture.hpp"

namespace bridgetest {

using chaptertest::kDone;
using game::RmLvl4bridge;

// A ghost's dialog: its fade-in, its 8 s phrase, its fade-out.
inline constexpr double kGhostSeconds = 0.5 + 8 + 0.6 + 1;
inline constexpr const char* kSkip = "spr_character_dialog_skip";

struct Bridge : level4test::Chapter4 {
  void start(const Events& events) { continue_in(events, RmLvl4bridge::kName); }
  void start_before(const std::string& event) { start(DoneBefore(event)); }
  RmLvl4bridge& room() { return *E().modules().get<RmLvl4bridge>(RmLvl4bridge::kName); }
  void monster() { open(RmLvl4bridge::kMonsterGate, RmLvl4bridge::kMonster); }
  void debris() { open(RmLvl4bridge::kDebrisGate, RmLvl4bridge::kDebris); }
  void oldcar() { open(RmLvl4bridge::kOldcarGate, RmLvl4bridge::kOldcar); }
  // What a player sees of the bridge, its dialogs and its zooms; the zoom frame is left out.
  RoomLook bridge_look() {
    RoomLook l = look_of(RmLvl4bridge::kName,
                         {RmLvl4bridge::kName, "obj_lvl4bridge_dialog_ghost2", "obj_lvl4bridge_dialog_ghost3",
                          RmLvl4bridge::kMonster, RmLvl4bridge::kDebris, RmLvl4bridge::kOldcar});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("int_frame_subroom") != std::string::npos; });
    return l;
  }
  // A take in the open zoom.
  void take(const std::string& object) {
    ASSERT_TRUE(click(object)) << object;
    advance(1.5);
  }
  // The search's item n clicked, its find played out.
  void find(int n) {
    ASSERT_TRUE(click("spr_oldcar_miniho_item_" + std::to_string(n))) << n;
    advance(RmLvl4bridge::kFindTime + 0.1);
  }
  std::vector<int> found() {
    game::ZoomSearch* s = room().oldcar();
    return s ? s->flags(1) : std::vector<int>{};
  }
};

}  // namespace bridgetest
