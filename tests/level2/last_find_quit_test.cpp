// A quit between a scene's last find and its win: the last find has moved the stage past the
// last one, the win dialog comes only after the panel's animation. The next entry after a restart
// runs the win: the dialog, its close handing the reward over on the way to the exit room.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/content/chapter2/ho_greenhouse/ho_greenhouse.hpp"
#include "game/content/chapter2/ho_inwater/ho_inwater.hpp"
#include "game/content/chapter2/ho_ruins/ho_ruins.hpp"
#include "chapter/last_find_quit.hpp"
#include "level2/chapter2_fixture.hpp"

namespace last_find_quit_test {
namespace {

using engine::Json;
using game::HoGreenhouse;
using game::HoInwater;
using game::HoRuins;

struct Scene {
  const char* name;  // "ruins": the room ho_ruins, the record win_ruins
  const char* exit_room;
  const char* reward;
  // The save the scene is entered from: every record the chapter holds, the scene at its last stage.
  std::function<std::map<std::string, Json>()> save;
  // The finds of the last stage, clicked in turn; the quit follows the last one.
  std::vector<std::string> finds;
};

using Chapter2 = level2test::Chapter2;

std::map<std::string, Json> RuinsSave() {
  Json rec = {{"done", 0}, {"start", 1}, {"stage", {{"current", 2}, {"last", 2}}}, {"found", Json::array()},
              {"unmark", Json::object()}};
  for (const HoRuins::Item& item : HoRuins::kItemList) {
    if (item.freed_by) rec["unmark"][item.name] = {{"done", 1}};
    rec["found"].push_back({{"item", HoRuins::Picture(item.name)}, {"object", HoRuins::Sprite(item.name)}});
  }
  auto all = Chapter2::DoneBefore("use_holvl2axe");
  for (const HoRuins::Action& a : HoRuins::kActions) all[a.event] = chaptertest::kDone;
  all["win_ruins"] = rec;
  return all;
}

std::map<std::string, Json> InwaterSave() {
  auto all = Chapter2::DoneBefore(HoInwater::kIntroEvent);
  all[HoInwater::kIntroEvent] = chaptertest::kDone;
  all["win_inwater"] = {{"done", 0}, {"start", 1}, {"stage", {{"current", HoInwater::kStages}, {"last", HoInwater::kStages}}},
                        {"found", Json::array()}};
  return all;
}

std::map<std::string, Json> GreenhouseSave() {
  std::map<std::string, Json> more;
  for (const auto& t : HoGreenhouse::kToolList) more[HoGreenhouse::Event(t.name)] = chaptertest::kDone;
  more["win_greenhouse"] = {{"start", 1}, {"stage", {{"current", 2}, {"last", 2}}}, {"items_found", {1, 1, 1, 1, 1, 1, 1}}};
  return Chapter2::Upto("use_lvl2hokey", more);
}

std::vector<std::string> InwaterFinds() {
  std::vector<std::string> out;
  for (const HoInwater::Task& t : HoInwater::kStageList[HoInwater::kStages - 1].tasks) out.push_back(HoInwater::Sprite(t.name));
  return out;
}

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"ruins", HoRuins::kExitRoom, HoRuins::kReward, RuinsSave, {HoRuins::kGasMask}},
      {"inwater", HoInwater::kExitRoom, HoInwater::kReward, InwaterSave, InwaterFinds()},
      {"greenhouse", HoGreenhouse::kExitRoom, HoGreenhouse::kReward, GreenhouseSave, {HoGreenhouse::kHerbs}},
  };
  return scenes;
}

struct LastFindQuit : chaptertest::LastFindQuitBase<Chapter2> {
  // Clicks the object once it takes input (a stage's list may still be coming in).
  void click_when_ready(const std::string& object) {
    for (int i = 0; i < 40 && !takes_input(object); ++i) advance(0.1);
    ASSERT_TRUE(takes_input(object)) << object;
    ASSERT_TRUE(click(object)) << object;
  }
};

TEST_F(LastFindQuit, TheNextEntryRunsTheWinAndHandsTheRewardOver) {
  for (const Scene& s : Scenes()) {
    SCOPED_TRACE(s.name);
    const std::string room = std::string("ho_") + s.name;
    h = std::make_unique<harness::Harness>();
    continue_in(s.save(), room);
    ASSERT_EQ(room_on_screen(), room);
    for (std::size_t i = 0; i < s.finds.size(); ++i) {
      click_when_ready(s.finds[i]);
      ASSERT_FALSE(HasFatalFailure());
      if (i + 1 < s.finds.size()) advance(1.5);
    }
    QuitAndExpectTheWinOnEntry(s.name, room, s.exit_room, s.reward);
  }
}

}  // namespace
}  // namespace last_find_quit_test
