// The end of the bonus chapter: the last cobblestone on the bridge's place (shown as the pocket
// watch's end shows it) plays the outro, marks "ext" won and enters the credits without recording
// them; the saved room stays the bridge.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "level4/insidemansion_fixture.hpp"

namespace ending_test {
namespace {

using namespace insidemansiontest;

struct Ending : Room {
  // In the bridge with everything before the last use done: the place is the bridge layout's,
  // shown by the pocket watch's end.
  void start(Events more = {}) { start_before("use_cobblestone3", std::move(more), RmInsidemansion::kBridge); }
  engine::Json on_disk() {
    E().profiles().wait_for_writes();
    std::ifstream in(E().profiles().file_of(E().profiles().current()));
    return engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  }
};

TEST_F(Ending, TheLastStoneOnTheBridgeEndsTheBonusChapterInTheCredits) {
  start();
  EXPECT_TRUE(takes_input(RmInsidemansion::kBridgePlace)) << "the pocket watch's end shows the place";
  use("inv_cobblestone", RmInsidemansion::kBridgePlace, 0.5);
  EXPECT_TRUE(done("use_cobblestone3"));
  EXPECT_TRUE(video());
  EXPECT_FALSE(locked());
  advance(60);
  EXPECT_EQ(room_on_screen(), "rm_credits");
  EXPECT_EQ(h->get("/progress/ext/common/gamewin"), true);
  EXPECT_EQ(h->get("/progress/ext/common/currentroom"), RmInsidemansion::kBridge);
  EXPECT_NE(h->get("/progress/std/common/gamewin"), true) << "the main story's flag is not the bonus chapter's";
  const engine::Json file = on_disk();
  ASSERT_TRUE(file.is_object());
  EXPECT_EQ(file["vy_global"]["progress"]["ext"]["common"]["gamewin"], true);
  EXPECT_EQ(file["vy_global"]["progress"]["ext"]["use_cobblestone3"]["done"], 1);
  EXPECT_EQ(file["vy_global"]["progress"]["ext"]["common"]["currentroom"], RmInsidemansion::kBridge);
}

TEST_F(Ending, BeforeThePocketWatchTheBridgesPlaceIsAWrongUse) {
  start({{"use_pocketwatch", kUndone}});
  EXPECT_FALSE(takes_input(RmInsidemansion::kBridgePlace));
  use("inv_cobblestone", RmInsidemansion::kBridgePlace, 1);
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_FALSE(done("use_cobblestone3"));
  EXPECT_FALSE(video());
  EXPECT_TRUE(has("inv_cobblestone"));
}

// A load with the last use done: the chapter comes up on the bridge, whose entry plays the end
// again, the outro and the credits, and marks the chapter won again.
TEST_F(Ending, AChapterLoadAfterTheLastUseResumesTheEndOnTheBridge) {
  start({{"use_cobblestone3", kDone}});
  EXPECT_EQ(room_on_screen(), RmInsidemansion::kBridge);
  EXPECT_TRUE(video());
  EXPECT_FALSE(has("inv_cobblestone"));
  advance(60);
  EXPECT_EQ(room_on_screen(), "rm_credits");
  EXPECT_EQ(h->get("/progress/ext/common/gamewin"), true);
  EXPECT_EQ(h->get("/progress/ext/common/currentroom"), RmInsidemansion::kBridge);
}

}  // namespace
}  // namespace ending_test
