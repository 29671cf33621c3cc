// Every hidden-object scene with stage turns, left in the moments after each turn: the test bot
// plays the scene by its hints, and at every turn to a next stage the player takes one way out a
// little later (the scene's exit, the map's travel to another room, the map's bonus room and back).
// A turn holds the room's input until the panel shows the next stage's list; a way out the scene
// refuses then is held, which is sound. Once out, the turn ends with the scene: the room the player
// went to takes his input within a few seconds (the bonus room's own exit leads back), and the bot
// plays the scene on to its win and the story to its next event.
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
#include "game/services/interface_impl.hpp"
#include "game/services/int_map_impl.hpp"

namespace stage_turn_leave_test {
namespace {

using engine::Json;

enum class Way { Exit, Map, Bonus };

struct Case {
  int chapter;        // 1 .. 4
  const char* scene;  // "ruins": the room ho_ruins, the record win_ruins
  Way way;
  double after;  // seconds after each stage turn
};

constexpr const char* kBonusButton = "obj_int_map_btn_achievements";
constexpr const char* kBonusRoom = "rm_achievements";
constexpr const char* kBonusExit = "obj_achievements_exit";
constexpr const char* kBarText = "obj_int_blackbartext_transpanent";

using chaptertest::Level;
using chaptertest::Tables;

struct StageTurnLeave : chaptertest::ChapterBotFixture, ::testing::WithParamInterface<Case> {
  StageTurnLeave() : ChapterBotFixture(GetParam().chapter) {}
  const Case& c() { return GetParam(); }
  std::string room() { return std::string("ho_") + c().scene; }
  std::string win() { return std::string("win_") + c().scene; }
  game::HoSceneFrame* frame() { return E().modules().get<game::HoSceneFrame>(room()); }

  // A new player's chapter, played by the bot from its start until it enters the scene: the state
  // a player reaches there.
  void play_to_the_scene() {
    h->add_fresh_profile("cheater");
    if (prg != "std") h->vy_global()["currentprogress"] = prg;
    ASSERT_TRUE(h->start_level(Level(c().chapter), Json()));
    bot_on_ = true;
    for (int i = 0; i < 60 * 5000 && room_on_screen() != room(); ++i) {
      advance(1.0 / 60);
      ASSERT_FALSE(E().quit_requested());
    }
    ASSERT_EQ(room_on_screen(), room()) << "the bot entered the scene";
    ASSERT_NE(frame(), nullptr) << room();
  }
  // The stage the scene's record names now.
  int stage() {
    const Json rec = h->get("/progress/" + prg + "/" + win());
    return rec.is_object() && rec.contains("stage") && rec["stage"].is_object() ? rec["stage"].value("current", 1) : 1;
  }
  // A press and its release where the player sees the object, whatever lies over it now.
  void press_on(const std::string& object) {
    ASSERT_TRUE(exists(object)) << object;
    const engine::Rect b = E().scene().field_bounds(E().scene().find(object));
    press_at({b.x + b.w / 2, b.y + b.h / 2});
  }
  // A press where it reaches the object (its middle first, then a grid over it), as a player
  // presses a button where it shows; false when no point of it takes a press now.
  bool press_where_it_takes(const std::string& object) {
    const auto& sc = E().scene();
    const engine::ObjectId id = sc.find(object);
    if (id == engine::kNoObject || !sc.takes_input(id)) return false;
    const engine::Rect b = sc.field_bounds(id);
    std::vector<engine::Point> points{{b.x + b.w / 2, b.y + b.h / 2}};
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 6; ++i) points.push_back({b.x + b.w * (i + 0.5) / 6, b.y + b.h * (j + 0.5) / 6});
    for (const engine::Point& p : points)
      if (const engine::ObjectId hit = sc.hit(p); hit != engine::kNoObject && sc.descends_from(hit, id)) {
        press_at(p);
        return true;
      }
    return false;
  }
  // A room the open map travels to from the scene: open, not blocked, not the scene's way back.
  std::string travel_target() {
    const std::string exit_room = frame()->desc().exit_room;
    for (const auto& [name, r] : ctx().game->map_rooms)
      if (r.open == 1 && r.blocked != 1 && name != exit_room && name != room() && takes_input("spr_int_map_" + name))
        return name;
    return exit_room;
  }
  // Waits while the room's input is locked, at most `limit` seconds.
  void settle(double limit) {
    for (double waited = 0; waited < limit && locked(); waited += 0.5) advance(0.5);
  }

  // The player takes the case's way out `after` seconds after a stage turn; out in another room,
  // its input is free again within a few seconds.
  void leave_after_the_turn(int to_stage) {
    bot(false);
    ASSERT_FALSE(HasFatalFailure());
    advance(c().after);
    const std::string when = std::to_string(c().after) + " s after the turn to stage " + std::to_string(to_stage);
    switch (c().way) {
      case Way::Exit:
        // Under the turn's lock the exit takes no press: the way out is held.
        press_on(frame()->desc().exit_gate);
        break;
      case Way::Map:
      case Way::Bonus: {
        // The map button shows over the room's lock: its uncovered part takes the press.
        if (!press_where_it_takes(game::IntButtonMapImpl::kButton)) break;
        advance(1);
        const std::string target = c().way == Way::Map ? "spr_int_map_" + travel_target() : std::string(kBonusButton);
        if (!press_where_it_takes(target) && press_where_it_takes(game::IntMapImpl::kClose)) advance(1);
        break;
      }
    }
    ASSERT_FALSE(HasFatalFailure());
    advance(3);
    if (room_on_screen() == room()) {
      bot(true);
      return;
    }
    ++left_;
    const std::string away = room_on_screen();
    settle(20);
    EXPECT_FALSE(locked()) << away << " takes no input, " << when;
    EXPECT_FALSE(takes_input(game::InterfaceImpl::kTopLock)) << "the top lock lies over " << away << ", " << when;
    if (c().way == Way::Bonus && away == kBonusRoom) {
      if (takes_input(kBarText)) {
        click(kBarText);
        advance(1);
      }
      EXPECT_TRUE(takes_input(kBonusExit)) << when;
      if (takes_input(kBonusExit)) press_on(kBonusExit);
      advance(3);
      settle(20);
      EXPECT_NE(room_on_screen(), kBonusRoom) << kBonusExit << " leads back, " << when;
    }
    bot(true);
  }

  int left_ = 0;  // the turns after which the player stood in another room
};

TEST_P(StageTurnLeave, TheTurnEndsWithTheSceneAndTheGameGoesOn) {
  play_to_the_scene();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(frame()->desc().last_stage, 1) << room() << " turns stages";
  int seen = stage(), turns = 0;
  for (int i = 0; i < 60 * 1800 && !done(win()); ++i) {
    advance(1.0 / 60);
    ASSERT_FALSE(E().quit_requested());
    if (room_on_screen() != room() || stage() <= seen) continue;
    seen = stage();
    ++turns;
    leave_after_the_turn(seen);
    ASSERT_FALSE(HasFatalFailure());
    if (HasFailure()) return;
  }
  EXPECT_TRUE(done(win())) << "the bot won the scene after " << turns << " turns; in " << room_on_screen()
                           << (locked() ? ", locked" : "") << "\n" << [&] { std::string o; const auto& l = E().log().lines(); for (std::size_t i = l.size() > 60 ? l.size() - 60 : 0; i < l.size(); ++i) o += l[i] + "\n"; return o; }();
  EXPECT_GT(turns, 0);

  // The story goes on: the bot plays the next event of the quest.
  const auto& names = Tables(c().chapter).progress_names;
  auto it = std::find(names.begin(), names.end(), win());
  ASSERT_NE(it, names.end());
  std::string next;
  for (++it; it != names.end() && next.empty(); ++it)
    if (!done(*it)) next = *it;
  if (next.empty()) return;
  for (int i = 0; i < 300 && !done(next) && !E().quit_requested(); ++i) advance(1);
  EXPECT_TRUE(done(next)) << "the bot plays on to " << next;
}

std::vector<Case> Cases() {
  const std::vector<std::pair<int, const char*>> scenes = {
      {1, "story"},      {1, "decorationshop"}, {1, "intrunk"},       {2, "ruins"},      {2, "inwater"},
      {2, "greenhouse"}, {3, "release"},        {3, "throughforest"}, {4, "insidefountain"}, {4, "inpictures"}};
  std::vector<Case> out;
  for (const auto& [chapter, scene] : scenes)
    for (Way way : {Way::Exit, Way::Map, Way::Bonus})
      for (double after : {0.1, 0.6, 1.2}) out.push_back({chapter, scene, way, after});
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  const char* way = c.way == Way::Exit ? "_exit_" : c.way == Way::Map ? "_map_" : "_bonus_";
  return std::string(c.scene) + way + std::to_string(static_cast<int>(c.after * 10 + 0.5)) + "tenths";
}

INSTANTIATE_TEST_SUITE_P(EveryStagedScene, StageTurnLeave, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace stage_turn_leave_test
