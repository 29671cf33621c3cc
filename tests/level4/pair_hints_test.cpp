// The scenes of the bonus chapter with pair hints, left by their exit the moment their last pair
// is set and entered again: the hint points at something of the stage on screen that takes a
// press, live and after a chapter load from a save taken at that moment.
#include <string>
#include <vector>

#include "chapter/pair_hint_return.hpp"
#include "game/content/chapter4/ho_inpictures/ho_inpictures.hpp"
#include "insidefountain_fixture.hpp"

namespace pair_hints_test {
namespace {

using fountaintest::Fountain;
using game::HoInpictures;
using game::HoInsidefountain;

struct PairHints : Fountain {
  engine::Json& record(const std::string& scene) { return h->vy_global()["progress"]["ext"]["win_" + scene]; }
  int stage(const std::string& scene) { return record(scene)["stage"].value("current", 0); }
  void drag_on(const std::string& piece, const std::string& place, double wait) {
    wait_notices();
    ASSERT_TRUE(drag(piece, place)) << piece;
    advance(wait);
  }
  void go(const std::string& gate, const std::string& room) {
    wait_notices();
    ASSERT_TRUE(click(gate)) << gate;
    advance(1.5);
    ASSERT_EQ(room_on_screen(), room);
  }
};

TEST_F(PairHints, AReturnAfterTheLastPairHintsWhatTheStageOnScreenHolds) {
  const std::vector<chaptertest::PairHintReturn> cases = {
      {.scene = HoInpictures::kName,
       .target = HoInpictures::kCandles,
       .start =
           [this] {
             continue_in(Upto("win_inpictures"), HoInpictures::kParent);
             go(HoInpictures::kHostGate, HoInpictures::kName);
             for (int n = 1; n < HoInpictures::kFragments; ++n)
               drag_on(HoInpictures::Piece(n), HoInpictures::Outline(n), 1.2);
           },
       .last = [this] { drag_on(HoInpictures::Piece(12), HoInpictures::Outline(12), 0); },
       .over = [this] { return stage(HoInpictures::kScene) == HoInpictures::kCandlesStage; },
       .leave = [this] { go(HoInpictures::kGate, HoInpictures::kParent); },
       .enter = [this] { go(HoInpictures::kHostGate, HoInpictures::kName); }},
      // The fountain's pairs are its two items on their locks; the words of stage 1 go on.
      {.scene = HoInsidefountain::kName,
       .start =
           [this] {
             start();
             enter();
             open_row(fountaintest::kRow2);
             open_row(fountaintest::kRow1);
             use(0);
           },
       .last = [this] { drag_on(HoInsidefountain::ItemSprite(1), HoInsidefountain::UsePlace(1), 0); },
       .over = [this] { return pairs().empty() && !locked(); },
       .leave = [this] { go(HoInsidefountain::kGate, HoInsidefountain::kParent); },
       .enter = [this] {
         go(HoInsidefountain::kHostGate, HoInsidefountain::kName);
         advance(1.5);  // the task panel takes input once it has slid in
       }},
  };
  for (const auto& c : cases) {
    h = std::make_unique<harness::Harness>();
    chaptertest::ExpectPairHintOnReturn(*this, c);
  }
}

}  // namespace
}  // namespace pair_hints_test
