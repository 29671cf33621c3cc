// The collection after a chapter load: the used tools gone with their shadows and places, the
// actions' final looks, the freed objects clickable and the found ones gone with every shadow,
// the same as live play left it; a won scene not yet recorded shows the win dialog at once; a
// damaged record is read without a crash.
#include <string>
#include <vector>

#include "level3/collection_fixture.hpp"

namespace collection_load_test {
namespace {

using collectiontest::Collection;
using engine::Json;
using game::HoCollection;

TEST_F(Collection, ALoadInTheMiddleGivesWhatLivePlayLeft) {
  start();
  for (const char* tool : {"horn", "chain", "hammer", "wing", "key"}) use_tool(tool);
  for (const char* task : {"horns", "watch", "umbrella"}) find(task);
  ASSERT_TRUE(h->click(HoCollection::kGate));
  advance(2);
  enter(HoCollection::kName);
  ASSERT_EQ(room_on_screen(), HoCollection::kName);
  // The finds' quick-find timer is made by the finds themselves, not part of the scene's look.
  const auto look = [this] {
    RoomLook l = look_of(HoCollection::kExitRoom, {HoCollection::kName});
    l.objects.erase("tmr_collection_object_achiev");
    return l;
  };
  const RoomLook live = look();

  reload();
  if (room_on_screen() != HoCollection::kName) enter(HoCollection::kName);
  ASSERT_EQ(room_on_screen(), HoCollection::kName);
  // The found objects are gone with their shadows, the horns' second part's shadow too.
  for (const char* o : {"spr_collection_horns", "spr_collection_horns_shadow", "spr_collection_horns_2_sh",
                        "spr_collection_horns_2", "spr_collection_watch", "spr_collection_watch_shadow",
                        "spr_collection_umbrella"})
    EXPECT_FALSE(exists(o)) << o;
  for (const char* tool : {"horn", "chain", "hammer", "wing", "key"}) {
    const auto& t = collectiontest::ToolOf(tool);
    for (const std::string& o : {HoCollection::Sprite(tool), HoCollection::ToolShadow(t), HoCollection::UsePlace(t)})
      EXPECT_FALSE(exists(o)) << o;
  }
  EXPECT_EQ(frame("anm_collection_jar"), HoCollection::kOpenedFrame);
  EXPECT_EQ(frame("anm_collection_chest"), HoCollection::kOpenedFrame);
  EXPECT_EQ(alpha("spr_collection_shackles_2_sh"), 1) << "a freed object not yet found keeps its look";
  EXPECT_TRUE(input_flag("spr_collection_shackles"));
  EXPECT_TRUE(input_flag("spr_collection_angel"));
  EXPECT_FALSE(input_flag("spr_collection_gloves"));
  ExpectSameLook(live, look());
  // Play goes on from there.
  find("shackles");
  EXPECT_EQ(record()["found"].size(), 4u);
}

TEST_F(Collection, AllFoundButTheWinNotRecordedShowsTheWinDialogAtOnce) {
  std::vector<std::string> tools, tasks;
  for (const auto& t : HoCollection::kTools) tools.push_back(t.name);
  for (const char* t : HoCollection::kTaskNames) tasks.push_back(t);
  start(Saved(tools, tasks));
  advance(1);
  EXPECT_EQ(record()["done"], 1);
  for (const char* t : HoCollection::kTaskNames) EXPECT_FALSE(exists(HoCollection::Sprite(t))) << t;
  ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), HoCollection::kExitRoom);
  EXPECT_TRUE(has(HoCollection::kReward));
}

// A damaged record is repaired where it is read: the scene opens and plays on.
TEST_F(Collection, ADamagedRecordIsReadWithoutACrash) {
  const std::vector<Json> damaged = {
      {{"done", 0}, {"start", 1}, {"stage", {{"current", 1}, {"last", 1}}}, {"found", 5}, {"unmark", "x"}},
      {{"done", 0}, {"start", 1}, {"stage", "x"}, {"found", Json::array({3, {{"task", 1}}})},
       {"unmark", {{"watch", 7}}}},
      {{"done", 0}, {"start", 1}, {"found", Json::array({{{"task", "watch"}, {"object", 9}}})}},
  };
  for (const Json& rec : damaged) {
    SCOPED_TRACE(rec.dump());
    h = std::make_unique<harness::Harness>();
    start({{"win_collection", rec}});
    use_tool("hammer");
    EXPECT_TRUE(done("use_lvl3hohammer"));
    find("watch");
    EXPECT_FALSE(exists("spr_collection_watch_shadow"));
    EXPECT_TRUE(record()["found"].is_array());
  }
}

}  // namespace
}  // namespace collection_load_test
