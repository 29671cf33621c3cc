// The dolls replayed from the extras room under "secret": every entry from the start row with the
// box shut, no Skip, the win opening the box without making it clickable, the result window, and
// the story's records untouched.
#include <gtest/gtest.h>

#include "engine/animation.hpp"
#include "engine/timers.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "level2/dolls_fixture.hpp"

namespace dolls_replay_test {
namespace {

using dollstest::Dolls;
using dollstest::FewestSwaps;
using game::MgDolls;
using M = MgDolls;

TEST_F(Dolls, AReplayFromTheExtrasRoomStartsFreshAndEndsInTheResultWindow) {
  start();
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Skip));
  advance(4);
  ASSERT_TRUE(done("win_dolls"));
  // The game stays on screen after its win: the save is the one a later room switch makes.
  ASSERT_TRUE(E().profiles().save());
  const engine::Json story = record(), played = h->get("/playedgames"), noskip = h->get("/noskipgames");
  to_extras();
  auto enter_replay = [this] { Dolls::enter_replay("mg", "dolls", M::kName); };
  auto expect_start_look = [this] {
    EXPECT_EQ(record("secret")["state"], engine::Json(M::StartState()));
    EXPECT_EQ(record("secret")["start"], 1);
    EXPECT_EQ(record("secret")["skip"], 0);
    for (int d = 1; d <= M::kCount; ++d) {
      EXPECT_EQ(num(M::Doll(d), "x"), M::PlaceX(d)) << d;
      EXPECT_EQ(alpha(M::Selection(d)), 0) << d;
    }
    EXPECT_EQ(frame(M::kBox), 0);
    EXPECT_EQ(frame(M::kDollsAnim), 0);
    EXPECT_EQ(num(M::kDolls, "y"), 0);
    EXPECT_TRUE(takes_input(M::kDolls));
    EXPECT_FALSE(takes_input(M::kBox));
    EXPECT_TRUE(takes_input(M::kExitGate));
    EXPECT_EQ(game().selected(), 0);
    EXPECT_FALSE(locked());
  };
  enter_replay();
  expect_start_look();
  EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
  const engine::Handler* enter = E().scene().handler(E().scene().find(M::kExitGate), "enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->call.rfind("rm_extra.GateMouseEnter('dolls_kitchen'", 0), 0u) << enter->call;
  // A swap, a Reset, a doll left selected, then the fewest swaps to the win.
  swap_places(1, 2);
  ASSERT_TRUE(services().minigame().RunPuzzleOp(game::MiniGameFrame::PuzzleOp::Reset));
  advance(1);
  EXPECT_EQ(record("secret")["state"], engine::Json(M::StartState()));
  for (const auto& [p, q] : FewestSwaps(game().BoardNow())) swap_places(p, q);
  advance(2.5);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_EQ(E().anim().shown_frame(M::kBox), 400);
  EXPECT_FALSE(takes_input(M::kBox));
  EXPECT_FALSE(takes_input(M::kLadle));
  EXPECT_TRUE(prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_FALSE(takes_input(M::kExitGate));
  EXPECT_FALSE(E().timers().playing(game::RmExtra::kChallengeTimer));
  EXPECT_EQ(record(), story);
  EXPECT_EQ(h->get("/playedgames"), played);
  EXPECT_EQ(h->get("/noskipgames"), noskip);
  EXPECT_FALSE(has("inv_ladle"));
  EXPECT_TRUE(h->vy_global()["replay_time"].contains("win_dolls"));
  // The next replay begins afresh, a doll selected last time no longer selected.
  leave_replay();
  enter_replay();
  expect_start_look();
  click_doll(4);
  advance(0.35);
  ASSERT_EQ(game().selected(), 4);
  leave_replay_by(M::kExitGate);
  enter_replay();
  expect_start_look();
}

}  // namespace
}  // namespace dolls_replay_test
