#pragma once
// The study continued from a save: every event of the chapter's order before a given one done,
// the study as the saved room (advanced mode: no tutorials).
#include <string>
#include <vector>

#include "game/content/chapter4/rm_study/rm_study.hpp"
#include "level4/chapter4_fixture.hpp"

namespace studytest {

using chaptertest::kDone;
using game::RmStudy;

// From the entry: 1 s wait, 0.5 s fade-in, then the five phrases.
inline constexpr double kBeforeDialog = 1 + 0.5 + 0.1;
inline constexpr double kPhrases[] = {3.4, 6.8, 13.6, 13.8, 3};
// After the last phrase: 0.6 s fade, Rick's hand 1.2 s, the vision's 0.4 s.
inline constexpr double kToVideo = 0.6 + 1.2 + 0.4 + 0.2;
using chaptertest::kContinue;
inline constexpr const char* kSkip = "spr_character_dialog_skip";

struct Study : level4test::Chapter4 {
  void start(const Events& events) { continue_in(events, RmStudy::kName); }
  void start_before(const std::string& event) { start(DoneBefore(event)); }
  RmStudy& room() { return *E().modules().get<RmStudy>(RmStudy::kName); }
  void safe() { open(RmStudy::kSafeGate, RmStudy::kSafe); }
  void globe() { open(RmStudy::kGlobeGate, RmStudy::kGlobe); }
  void collection() { open(RmStudy::kCollectionGate, RmStudy::kCollection); }
  void stash() { open(RmStudy::kStashGate, RmStudy::kStash); }
  void press(int n) {
    ASSERT_TRUE(click("spr_safe_button_" + std::to_string(n))) << n;
    advance(0.5);
  }
  engine::Json safe_state() { return h->vy_global()["progress"][prg]["win_safe"].value("state", engine::Json()); }
  RoomLook study_look() {
    RoomLook l = look_of(RmStudy::kName, {RmStudy::kName, RmStudy::kCollection, RmStudy::kSafe, RmStudy::kGlobe,
                                          RmStudy::kStash});
    std::erase_if(l.objects, [](const auto& o) {
      return o.first.find("int_frame_subroom") != std::string::npos || o.first.find("focus") != std::string::npos;
    });
    return l;
  }
  void take(const std::string& object) {
    ASSERT_TRUE(click(object)) << object;
    advance(1);
  }
};

}  // namespace studytest
