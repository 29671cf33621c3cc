// Every hidden-object scene of the four chapters, left in the moment between its last find and its
// win: the test bot plays the scene by its hints up to the last find, then the player presses the
// scene's exit at its centre, or takes the map's travel, a few tenths of a second later. The win
// still belongs to the scene: its dialog comes, its answer hands the reward over into the bar and
// the player lands in the exit room (or the scene's own ending takes him on), and the bot plays the
// story on from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "chapter/chapter_bot_run.hpp"
#include "chapter/chapter_fixture.hpp"
#include "game/cheater/cheater.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/content/chapter2/level2.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/int_button_map_impl.hpp"
#include "game/widgets/int_dialog_ho.hpp"

namespace last_find_leave_test {
namespace {

using engine::Json;

enum class Way { Exit, Map };

struct Case {
  int chapter;        // 1 .. 4
  const char* scene;  // "story": the room ho_story, the record win_story
  Way way;
  double after;  // seconds after the last find
};

using chaptertest::Level;
using chaptertest::Tables;

struct LastFindLeave : chaptertest::ChapterBotFixture, ::testing::WithParamInterface<Case> {
  LastFindLeave() : ChapterBotFixture(GetParam().chapter) {}
  const Case& c() { return GetParam(); }
  std::string room() { return std::string("ho_") + c().scene; }
  std::string win() { return std::string("win_") + c().scene; }
  const game::HoSceneDesc& desc() { return E().modules().get<game::HoSceneFrame>(room())->desc(); }

  // The saved state of a player who has played the chapter up to the scene, standing in it.
  void start_in_the_scene() {
    h->add_fresh_profile("cheater");
    if (prg != "std") h->vy_global()["currentprogress"] = prg;
    // The scene's first event: its win, or an action inside it that the quest lists earlier.
    ASSERT_TRUE(h->start_level(Level(c().chapter), Json()));
    advance(0.1);
    auto* frame = E().modules().get<game::HoSceneFrame>(room());
    ASSERT_NE(frame, nullptr) << room();
    std::vector<std::string> own = frame->ho_hint_progress_names();
    own.push_back(win());
    std::map<std::string, Json> records;
    for (const std::string& ev : Tables(c().chapter).progress_names) {
      if (std::find(own.begin(), own.end(), ev) != own.end()) break;
      records[ev] = chaptertest::kDone;
    }
    store_events(records, room());
    ASSERT_TRUE(h->start_level(Level(c().chapter), Json()));
    bot_on_ = true;
  }
  bool dialog_shown() {
    auto* d = E().modules().get<game::IntDialogHo>(game::IntDialogHo::kObject);
    return d && d->state() == game::IntDialogHo::State::Shown;
  }
  engine::Point centre(const std::string& object) {
    const engine::Rect b = E().scene().field_bounds(E().scene().find(object));
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  // A press and its release where the player sees the object, whatever lies over it now.
  void press_on(const std::string& object) {
    ASSERT_TRUE(exists(object)) << object;
    press_at(centre(object));
  }
  // A room the map travels to from the scene: open on the map, not blocked, not the scene's way back.
  // Else the scene's way back, which the map takes as staying in the scene.
  std::string travel_target() {
    for (const auto& [name, r] : tables().map_rooms)
      if (r.open == 1 && r.blocked == 0 && name != desc().exit_room && name != room() &&
          exists("spr_int_map_" + name))
        return name;
    return desc().exit_room;
  }

  // The scene's list has ended: its last find is made.
  bool last_find_made() { return !services().hidden_objects().IsUnfinished(c().scene); }
};

TEST_P(LastFindLeave, TheWinBelongsToTheSceneAndItsRewardArrives) {
  start_in_the_scene();
  ASSERT_FALSE(HasFatalFailure());
  // The bot plays the scene by its hints up to its last find.
  for (int i = 0; i < 60 * 900 && !last_find_made(); ++i) {
    advance(1.0 / 60);
    ASSERT_FALSE(E().quit_requested());
  }
  ASSERT_TRUE(last_find_made()) << "the bot found everything";
  ASSERT_EQ(room_on_screen(), room());
  bot(false);
  ASSERT_FALSE(HasFatalFailure());
  const game::HoSceneDesc d = desc();
  const std::string gate = d.exit_gate;

  advance(c().after);
  if (c().way == Way::Exit) {
    press_on(gate);
  } else {
    const std::string target = travel_target();
    press_on(game::IntButtonMapImpl::kButton);
    advance(1.2);
    // The map opened: its room takes the press.
    if (takes_input("spr_int_map_" + target)) press_on("spr_int_map_" + target);
  }
  ASSERT_FALSE(HasFatalFailure());
  advance(1.5);

  if (d.win_room.empty()) {
    for (int i = 0; i < 40 && !dialog_shown(); ++i) advance(0.1);
    ASSERT_TRUE(dialog_shown()) << "the win dialog, " << c().after << " s after the last find";
    EXPECT_EQ(room_on_screen(), room()) << "the dialog shows over its own scene";
    // The notices that slide in at the win lie over the dialog's button for a while.
    advance(3);
    ASSERT_TRUE(click("obj_int_dialog_ho_get"));
    advance(2);
    EXPECT_EQ(room_on_screen(), d.exit_room);
  } else {
    for (int i = 0; i < 300 && room_on_screen() != d.win_room; ++i) advance(0.1);
    EXPECT_EQ(room_on_screen(), d.win_room) << "the scene's own ending";
  }
  EXPECT_TRUE(done(win()));
  if (!d.reward.empty()) {
    EXPECT_TRUE(has(d.reward)) << d.reward << " in the bar";
  }
  EXPECT_FALSE(h->log_has("has no exit room"));

  // The story goes on: the bot plays the next event of the quest.
  const auto& names = Tables(c().chapter).progress_names;
  auto it = std::find(names.begin(), names.end(), win());
  ASSERT_NE(it, names.end());
  std::string next;
  for (++it; it != names.end() && next.empty(); ++it)
    if (!done(*it)) next = *it;
  if (next.empty()) return;
  bot(true);
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 300 && !done(next) && !E().quit_requested(); ++i) advance(1);
  EXPECT_TRUE(done(next)) << "the bot plays on to " << next;
}

std::vector<Case> Cases() {
  const std::vector<std::pair<int, const char*>> scenes = {
      {1, "story"},        {1, "decorationshop"}, {1, "onbalcony"},     {1, "intrunk"},
      {2, "ruins"},        {2, "inwater"},        {2, "greenhouse"},    {3, "collection"},
      {3, "release"},      {3, "throughforest"},  {4, "belongings"},    {4, "insidefountain"},
      {4, "inpictures"},   {4, "insidedebris"}};
  std::vector<Case> out;
  for (const auto& [chapter, scene] : scenes) {
    for (double after : {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8}) out.push_back({chapter, scene, Way::Exit, after});
    for (double after : {0.1, 0.3, 0.5}) out.push_back({chapter, scene, Way::Map, after});
  }
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  return std::string(c.scene) + (c.way == Way::Exit ? "_exit_" : "_map_") +
         std::to_string(static_cast<int>(c.after * 10 + 0.5)) + "tenths";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, LastFindLeave, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace last_find_leave_test
