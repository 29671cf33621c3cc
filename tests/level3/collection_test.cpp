// The collection in the story: twelve marked objects freed one by one by the twelve tools in any
// order, wrong drops that record nothing, refused finds, the hint's fall-back to the first unused
// tool, and the win dialog that hands the real hook over and returns to Luther's room.
#include <cmath>
#include <string>
#include <vector>

#include "level3/collection_fixture.hpp"

namespace collection_test {
namespace {

using collectiontest::Collection;
using collectiontest::ToolOf;
using engine::Json;
using game::HoCollection;

constexpr const char* kRing = "fx_hint_place_ho_collection_2";

bool RingOn(Collection& t, const std::string& ring, const std::string& target) {
  if (!t.exists(ring) || !t.exists(target)) return false;
  const engine::Point a = t.E().scene().field_position(ring), b = t.E().scene().field_position(target);
  return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
}

TEST_F(Collection, EachToolFreesExactlyItsObjectInAnyOrderAndTheWinHandsTheRealHookOver) {
  start();
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 1}}));
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/env/aud_ho_collection_env"));
  for (const char* task : HoCollection::kTaskNames) {
    EXPECT_EQ(record()["unmark"][task], Json({{"done", 0}})) << task;
    EXPECT_FALSE(input_flag(HoCollection::Sprite(task))) << task;
  }
  // A reversed order: each use unmarks its own row only.
  std::vector<std::string> used;
  for (auto it = HoCollection::kTools.rbegin(); it != HoCollection::kTools.rend(); ++it) {
    const HoCollection::Tool& t = *it;
    SCOPED_TRACE(t.name);
    use_tool(t.name);
    used.push_back(t.name);
    EXPECT_TRUE(done(HoCollection::Event(t)));
    EXPECT_FALSE(locked());
    for (const std::string& o : {HoCollection::Sprite(t.name), HoCollection::ToolShadow(t), HoCollection::UsePlace(t)})
      EXPECT_FALSE(exists(o)) << o;
    if (t.anim) {
      EXPECT_EQ(frame(t.anim), HoCollection::kOpenedFrame);
    } else {
      EXPECT_EQ(alpha(HoCollection::Part(t)), 1);
    }
    if (t.part_shadow) {
      EXPECT_EQ(alpha(HoCollection::PartShadow(t)), 1);
    }
    EXPECT_TRUE(input_flag(HoCollection::Sprite(t.frees)));
    for (const auto& u : HoCollection::kTools) {
      const bool is_used = std::find(used.begin(), used.end(), u.name) != used.end();
      EXPECT_EQ(unmarked(u.frees), is_used) << u.frees;
    }
  }
  // The finds: the shadows go at once, the horns' second part's too.
  find("horns");
  EXPECT_FALSE(exists(HoCollection::Shadow("horns")));
  EXPECT_FALSE(exists("spr_collection_horns_2_sh"));
  EXPECT_EQ(record()["found"][0], Json({{"task", "horns"}, {"object", "spr_collection_horns"}}));
  // An object freed from a container flies from beside where it lay.
  const double watch_x = num("spr_collection_watch", "x");
  ASSERT_TRUE(h->click("spr_collection_watch"));
  EXPECT_EQ(num("spr_collection_watch", "x"), watch_x + 171);
  advance(1.5);
  for (const char* task : HoCollection::kTaskNames)
    if (std::string(task) != "horns" && std::string(task) != "watch") find(task, std::string(task) == "angel" ? 2.5 : 1.5);
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(record()["stage"]["current"], 2);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_collection"], 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_collection"], 1);
  EXPECT_EQ(h->vy_global()["progress"]["std"]["common"]["currentroom"], HoCollection::kExitRoom);
  ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
  advance(1.5);
  EXPECT_EQ(room_on_screen(), HoCollection::kExitRoom);
  EXPECT_TRUE(has(HoCollection::kReward));
  EXPECT_EQ(h->get("/global_task_first"), HoCollection::kGlobalTask);
  EXPECT_TRUE(task_shown()) << "leaving after the win shows the next task";
}

// A drop anywhere but the tool's own place records nothing and gives the tool its look back.
TEST_F(Collection, AWrongDropRecordsNothingAndPutsTheToolBack) {
  start();
  const Json before = record();
  for (const auto& t : HoCollection::kTools) {
    SCOPED_TRACE(t.name);
    const std::string tool = HoCollection::Sprite(t.name);
    const double x = num(tool, "x"), y = num(tool, "y");
    // The place of the tool after it in the table.
    const auto& other = HoCollection::kTools[(&t - HoCollection::kTools.data() + 1) % HoCollection::kTools.size()];
    ASSERT_TRUE(h->drag(tool, HoCollection::UsePlace(other)));
    EXPECT_EQ(parent(tool), HoCollection::kName);
    EXPECT_EQ(num(tool, "x"), x);
    EXPECT_EQ(num(tool, "y"), y);
    advance(0.3);
    if (t.shadow) {
      EXPECT_EQ(alpha(HoCollection::ToolShadow(t)), 1) << "the shadow fades back";
    }
    EXPECT_EQ(num(tool, "angle"), 0) << "the chain turns back";
    EXPECT_FALSE(done(HoCollection::Event(t)));
    EXPECT_TRUE(exists(HoCollection::UsePlace(t)));
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(locked());
  }
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
}

TEST_F(Collection, TheChainIsCarriedTurned) {
  start();
  E().run_text_call("ho_collection.StartDrag('chain')");
  advance(0.3);
  EXPECT_NEAR(num("spr_collection_chain", "angle"), 1.5, 1e-9);
  EXPECT_EQ(parent("spr_collection_chain"), HoCollection::kFly);
  EXPECT_EQ(alpha("spr_collection_chain_sh"), 0);
}

// Finds of marked, unknown or found objects, and calls the layout never makes, change nothing.
TEST_F(Collection, RefusedCallsChangeNothing) {
  start();
  use_tool("glove");
  find("gloves");
  const Json before = record();
  for (const char* call : {"ho_collection.ItemFound('watch')", "ho_collection.ItemFound('gloves')",
                           "ho_collection.ItemFound('nothing')", "ho_collection.ItemFound(3)",
                           "ho_collection.StartDrag('spoon')", "ho_collection.use_glove()", "ho_collection.use_hammer()"}) {
    SCOPED_TRACE(call);
    E().run_text_call(call);
    advance(0.5);
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(done("use_lvl3hohammer"));
  }
}

// With no freed object left, the hint shows the first unused tool in quest order: the hammer,
// even when later tools are used already.
TEST_F(Collection, TheHintFallsBackToTheFirstUnusedTool) {
  start();
  use_tool("wing");
  use_tool("glove");
  E().modules().call("common_impl", "ButtonHint_Click", {true});
  const bool on_freed = RingOn(*this, kRing, "spr_collection_angel") || RingOn(*this, kRing, "spr_collection_gloves");
  EXPECT_TRUE(on_freed) << "a freed object is an ordinary task";
  advance(30);
  find("angel");
  find("gloves");
  advance(30);
  E().modules().call("common_impl", "ButtonHint_Click", {true});
  EXPECT_TRUE(RingOn(*this, kRing, "obj_collection_use_hammer"));
  // The hammer's place lies over the watch; no other marked object is hinted.
  for (const char* task : HoCollection::kTaskNames)
    if (std::string(task) != "watch") {
      EXPECT_FALSE(RingOn(*this, kRing, HoCollection::Sprite(task))) << "a marked object is never hinted: " << task;
    }
}

// Luther's room's hint reaches the scene only once the bookcase, which opens its gate, is won.
TEST_F(Collection, TheRoomsHintWaitsForTheBookcase) {
  continue_in(DoneBefore("win_bookcase"), HoCollection::kExitRoom);
  ASSERT_EQ(room_on_screen(), HoCollection::kExitRoom);
  EXPECT_NE(hint_event(), "win_collection");
  EXPECT_NE(hint_event().rfind("use_lvl3ho", 0), 0u);
  h = std::make_unique<harness::Harness>();
  continue_in(DoneBefore("use_lvl3hohammer"), HoCollection::kExitRoom);
  EXPECT_EQ(hint_target(), HoCollection::kHostGate);
}

TEST_F(Collection, LeavingBeforeTheWinShowsNoTask) {
  start();
  use_tool("hammer");
  ASSERT_TRUE(h->click(HoCollection::kGate));
  advance(2);
  ASSERT_EQ(room_on_screen(), HoCollection::kExitRoom);
  EXPECT_FALSE(task_shown());
  EXPECT_FALSE(has(HoCollection::kReward));
}

}  // namespace
}  // namespace collection_test
