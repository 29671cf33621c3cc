// The traps' saved board and replay: a chapter load draws what live play left, a stage left with
// every trap disarmed completes at the entry, and the replay under "secret" starts afresh and ends in
// the result window with the story's records untouched.
#include <gtest/gtest.h>

#include "game/widgets/int_dialog_secretroom.hpp"
#include "level3/traps_fixture.hpp"

namespace traps_load_test {
namespace {

using trapstest::M;
using trapstest::Traps;

TEST_F(Traps, AChapterLoadDrawsWhatLivePlayLeft) {
  const std::vector<std::string> roots{M::StageBoard(1), M::StageBoard(2), M::kBlack, M::kExitGate,
                                       "obj_traps_interface_action_pull"};
  start();
  person(1);
  action(3);
  person(1);  // deselects: a load starts without a selection
  ASSERT_EQ(game().current_person(), 0);
  const RoomLook stage1 = look_of(M::kHostRoom, roots);
  reload();
  advance(1);
  ExpectSameLook(stage1, look_of(M::kHostRoom, roots));

  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 2, {1, 1, 1}, 0))}});
  person(3);
  action(1);
  person(1);
  place(2);
  person(1);
  action(2);
  person(1);  // trap 8 is disarmed: a click on the selected Rick deselects
  ASSERT_EQ(game().current_person(), 0);
  const RoomLook stage2 = look_of(M::kHostRoom, roots);
  reload();
  advance(1);
  ExpectSameLook(stage2, look_of(M::kHostRoom, roots));
}

TEST_F(Traps, AStageLeftCompleteChangesOrWinsAtTheEntry) {
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 1, {4, 6, 5}, 0))}});
  advance(2);
  EXPECT_EQ(game().Stage(), 2);
  EXPECT_EQ(state()[3], (engine::Json::array({1, 1, 1})));
  EXPECT_FALSE(locked());
  // A stage change cut short by leaving leaves neither the black nor the lock behind.
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 1, {4, 6, 5}, 0))}}, M::kHostRoom);
  common().GotoRoom(M::kName);
  for (int i = 0; i < 60 && alpha(M::kBlack) < 0.5; ++i) advance(0.05);
  ASSERT_GE(alpha(M::kBlack), 0.5) << "the stage change is under way";
  enter(M::kHostRoom);
  EXPECT_FALSE(locked());
  enter(M::kName);
  EXPECT_EQ(alpha(M::kBlack), 0);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input(M::StageBoard(2)));
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 2, {6, 6, 6}, 0))}});
  advance(2);
  EXPECT_TRUE(done("win_traps"));
  EXPECT_EQ(room_on_screen(), M::kNextRoom);
}

TEST_F(Traps, AReplayStartsAfreshAndEndsInTheResultWindow) {
  start({{"win_traps", Unwon(Board({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 2, {6, 6, 6}, 0))}});
  advance(2);
  ASSERT_TRUE(done("win_traps"));
  const engine::Json story = record(), noskip = h->get("/noskipgames");
  to_extras();
  enter_replay("mg", "traps", M::kName);
  EXPECT_EQ(record("secret")["state"], M::StartBoard());
  EXPECT_TRUE(takes_input(M::StageBoard(1)));
  EXPECT_TRUE(takes_input(M::kExitGate));
  EXPECT_FALSE(exists("int_button_skip") && takes_input("int_button_skip"));
  EXPECT_FALSE(locked());
  solve();
  advance(3);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_EQ(room_on_screen(), M::kName);
  EXPECT_TRUE(prop(game::IntDialogSecretroom::kObject, "visible") == true);
  EXPECT_FALSE(takes_input(M::kExitGate));
  EXPECT_EQ(record(), story);
  EXPECT_EQ(h->get("/noskipgames"), noskip);
  // The next replay begins afresh.
  leave_replay();
  enter_replay("mg", "traps", M::kName);
  EXPECT_EQ(record("secret")["state"], M::StartBoard());
  EXPECT_EQ(game().current_person(), 0);
  EXPECT_EQ(prop(M::Person(1), "x"), 132);
}

}  // namespace
}  // namespace traps_load_test
