// A quit between a bonus-chapter scene's last find and its win: the last find has moved the stage
// past the last one, the win dialog comes only after the panel's animation. The next entry after a
// restart runs the win: the dialog, its close handing the reward over on the way to the exit room.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/content/chapter4/ho_inpictures/ho_inpictures.hpp"
#include "game/content/chapter4/ho_insidedebris/ho_insidedebris.hpp"
#include "game/content/chapter4/ho_insidefountain/ho_insidefountain.hpp"
#include "chapter/last_find_quit.hpp"
#include "level4/chapter4_fixture.hpp"

namespace last_find_quit_test {
namespace {

using engine::Json;
using game::HoInpictures;
using game::HoInsidedebris;
using game::HoInsidefountain;
using Chapter4 = level4test::Chapter4;

struct Scene {
  const char* name;  // "insidedebris": the room ho_insidedebris, the record win_insidedebris
  const char* exit_room;
  const char* reward;
  Json record;       // the scene's record at its last stage, one find left
  std::string last;  // that find
};

Json DebrisRecord() {
  Json found = Json::array();
  for (const auto& i : HoInsidedebris::kItems)
    if (std::string(i.name) != "hat")
      found.push_back({{"item", HoInsidedebris::Panel(i.name)}, {"object", HoInsidedebris::Sprite(i.name)}});
  return {{"done", 0}, {"start", 1}, {"stage", {{"current", 1}, {"last", 1}}}, {"found", found}};
}

Json LastStage(int last) { return {{"done", 0}, {"start", 1}, {"stage", {{"current", last}, {"last", last}}}, {"found", Json::array()}}; }

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"insidedebris", HoInsidedebris::kParent, "inv_pocketwatch", DebrisRecord(), HoInsidedebris::Sprite("hat")},
      {"inpictures", HoInpictures::kParent, "inv_candles", LastStage(HoInpictures::kCandlesStage), HoInpictures::kCandles},
      {"insidefountain", HoInsidefountain::kParent, "inv_unusualkey", LastStage(HoInsidefountain::kKeyStage),
       HoInsidefountain::kKey},
  };
  return scenes;
}

struct LastFindQuit : chaptertest::LastFindQuitBase<Chapter4> {
  void settle() override { wait_notices(); }
};

TEST_F(LastFindQuit, TheNextEntryRunsTheWinAndHandsTheRewardOver) {
  for (const Scene& s : Scenes()) {
    SCOPED_TRACE(s.name);
    const std::string room = std::string("ho_") + s.name, win = std::string("win_") + s.name;
    h = std::make_unique<harness::Harness>();
    continue_in(Upto(win, {{win, s.record}}), room);
    ASSERT_EQ(room_on_screen(), room);
    for (int i = 0; i < 40 && !takes_input(s.last); ++i) advance(0.1);
    wait_notices();
    ASSERT_TRUE(takes_input(s.last)) << s.last;
    ASSERT_TRUE(click(s.last));
    QuitAndExpectTheWinOnEntry(s.name, room, s.exit_room, s.reward);
  }
}

}  // namespace
}  // namespace last_find_quit_test
