// The stage list of a staged mini-game: each operation reaches the entry of the stage in play
// with the state it was given, a stage without an entry (an end room, a damaged number) runs
// nothing, and Skip hands its finish the game's way on.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/kit/minigame_room.hpp"

namespace game_stages_test {
namespace {

// A game of two stages whose operations write what ran.
struct Walk {
  std::vector<std::string> ran;
  void StartA() { ran.push_back("start a"); }
  void StartB() { ran.push_back("start b"); }
  void DrawA(const std::vector<int>& s) { Note("draw a", s); }
  void DrawB(const std::vector<int>& s) { Note("draw b", s); }
  void ResetA(const std::vector<int>& s) { Note("reset a", s); }
  void ResetB(const std::vector<int>& s) { Note("reset b", s); }
  void SkipA(const std::vector<int>& s, std::function<void()> then) {
    Note("skip a", s);
    then();
  }
  void SkipB(const std::vector<int>& s, std::function<void()> then) {
    Note("skip b", s);
    then();
  }
  void Note(const std::string& what, const std::vector<int>& s) { ran.push_back(what + " " + std::to_string(s.at(0))); }
};

using Stages = game::GameStages<Walk, std::vector<int>>;

Stages TwoStages(Walk& w) {
  return Stages(w, {{&Walk::StartA, &Walk::DrawA, &Walk::ResetA, &Walk::SkipA},
                    {&Walk::StartB, &Walk::DrawB, &Walk::ResetB, &Walk::SkipB}});
}

TEST(GameStages, EachOperationReachesTheStageInPlayWithItsState) {
  struct Row {
    int stage;
    bool runs;
    std::vector<std::string> ran;  // by Draw, Reset and Skip (with its way on) in turn
  };
  const Row rows[] = {
      {1, true, {"draw a 7", "reset a 7", "skip a 7", "way on"}},
      {2, true, {"draw b 7", "reset b 7", "skip b 7", "way on"}},
      {3, false, {}},  // the end room
      {0, false, {}},
      {-1, false, {}},
  };
  for (const Row& r : rows) {
    Walk w;
    const Stages stages = TwoStages(w);
    EXPECT_EQ(stages.Draw(r.stage, {7}), r.runs) << r.stage;
    EXPECT_EQ(stages.Reset(r.stage, {7}), r.runs) << r.stage;
    EXPECT_EQ(stages.Skip(r.stage, {7}, [&w] { w.ran.push_back("way on"); }), r.runs) << r.stage;
    EXPECT_EQ(w.ran, r.ran) << r.stage;
  }
}

TEST(GameStages, StartLooksRunInOrderAndMissingEntriesAreSkipped) {
  Walk w;
  const Stages stages(w, {{&Walk::StartA, &Walk::DrawA, nullptr, &Walk::SkipA}, {.start = &Walk::StartB}});
  EXPECT_EQ(stages.size(), 2);
  stages.StartAll();
  EXPECT_EQ(w.ran, (std::vector<std::string>{"start a", "start b"}));
  w.ran.clear();
  EXPECT_FALSE(stages.Reset(1, {1})) << "stage 1 has no reset";
  EXPECT_FALSE(stages.Draw(2, {1}));
  EXPECT_FALSE(stages.Skip(2, {1}, [&w] { w.ran.push_back("way on"); })) << "no finish, so no way on";
  EXPECT_TRUE(w.ran.empty());
}

}  // namespace
}  // namespace game_stages_test
