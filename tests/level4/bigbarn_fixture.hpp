#pragma once
// The big barn continued from a save: every event of the chapter's order before a given one done,
// the barn as the saved room (advanced mode: no tutorials).
#include <string>
#include <vector>

#include "game/content/chapter4/rm_bigbarn/rm_bigbarn.hpp"
#include "level4/chapter4_fixture.hpp"

namespace bigbarntest {

using chaptertest::kDone;
using game::RmBigbarn;

inline constexpr double kGreg1Seconds = 0.6 + 11 + 2;
inline constexpr double kGreg2Seconds = 0.6 + 10.2 + 7.7 + 10.3 + 2;
using chaptertest::kContinue;
inline constexpr const char* kSkip = "spr_character_dialog_skip";

struct Barn : level4test::Chapter4 {
  void start(const Events& events) { continue_in(events, RmBigbarn::kName); }
  void start_before(const std::string& event) { start(DoneBefore(event)); }
  RmBigbarn& room() { return *E().modules().get<RmBigbarn>(RmBigbarn::kName); }
  // Greg's first dialog heard to its end and the gun taken.
  void gun() {
    ASSERT_TRUE(click("obj_bigbarn_clk_bigbarnfirst_2"));
    advance(kGreg1Seconds);
    ASSERT_TRUE(click("spr_bigbarn_childgun"));
    advance(1);
  }
  void stable() { open(RmBigbarn::kStableGate, RmBigbarn::kStable); }
  void secondfloor() { open(RmBigbarn::kSecondFloorGate, RmBigbarn::kSecondFloor); }
  void barrel() { open(RmBigbarn::kBarrelGate, RmBigbarn::kBarrel); }
  // What a player sees of the barn, its dialogs and its zooms; the zoom frame, which stays with
  // the zoom it last framed, is left out.
  RoomLook barn_look() {
    RoomLook l = look_of(RmBigbarn::kName, {RmBigbarn::kName, RmBigbarn::kDialog1, RmBigbarn::kDialog2,
                                            RmBigbarn::kStable, RmBigbarn::kSecondFloor, RmBigbarn::kBarrel});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("int_frame_subroom") != std::string::npos; });
    return l;
  }
  // A take in the open zoom.
  void take(const std::string& object) {
    ASSERT_TRUE(click(object)) << object;
    advance(1);
  }
};

}  // namespace bigbarntest
