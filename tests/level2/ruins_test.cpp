// The ruins' hidden-object scene on the real chapter 2, entered from the road near the town: the
// twelve items with the four locked ones freed by the axe and the three clicks, the gas mask of
// stage 2 and the win with the gas mask and global task 12; the hint, a missed axe, refused
// finds, re-entry, and a chapter load that rebuilds what live play left.
#include <cmath>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "ruins_fixture.hpp"

namespace ruins_test {
namespace {

using engine::Json;
using game::HoRuins;
using ruinstest::kLockedItems;
using ruinstest::kOpenItems;
using ruinstest::Ruins;

using chaptertest::kDone;

TEST_F(Ruins, TheRuinsArePlayedToTheirWinAndHandTheGasMaskOver) {
  start();
  enter();
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 2}}));
  // The panel's first seven: three open items and the four locked ones, marked.
  const auto panel = panel_items();
  ASSERT_EQ(panel.size(), 12u);
  for (const std::string& item : kLockedItems) {
    EXPECT_EQ(record()["unmark"][item]["done"], 0) << item;
    EXPECT_FALSE(input_flag(HoRuins::Sprite(item))) << item;
  }
  for (const char* item : {"boot", "chapelt", "comb"}) EXPECT_TRUE(takes_input(HoRuins::Sprite(item))) << item;
  for (const char* item : {"helmet", "lizard", "pot", "scarf", "toy"})
    EXPECT_FALSE(takes_input(HoRuins::Sprite(item))) << item << " waits beyond the panel's window";
  EXPECT_FALSE(takes_input(HoRuins::kGasMask));

  for (const std::string& item : kOpenItems) {
    SCOPED_TRACE(item);
    ruinstest::find(*h, item);
    EXPECT_FALSE(exists(HoRuins::Sprite(item)));
    EXPECT_FALSE(exists(HoRuins::Shadow(item)));
  }
  // Each action frees its item: the lock and the place gone, the animation at its end.
  for (std::size_t i = 0; i < HoRuins::kActions.size(); ++i) {
    const HoRuins::Action& a = HoRuins::kActions[i];
    SCOPED_TRACE(a.event);
    ruinstest::act(*h, i);
    EXPECT_TRUE(done(a.event));
    EXPECT_FALSE(locked());
    EXPECT_EQ(record()["unmark"][a.frees]["done"], 1);
    EXPECT_FALSE(exists(HoRuins::LockOf(a.frees)));
    EXPECT_FALSE(exists(a.place));
    EXPECT_TRUE(takes_input(HoRuins::Sprite(a.frees)));
    EXPECT_EQ(frame(a.anim), HoRuins::kOpenedFrame);
    EXPECT_EQ(prop(a.anim, "input"), true);
  }
  for (const char* gone : {HoRuins::kAxe, HoRuins::kAxeShadow, HoRuins::kRaven}) EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_EQ(alpha(HoRuins::kFeather), 1);
  // The freed items lay in their containers: each flies from beside it.
  const double flask_x = prop(HoRuins::Sprite("flask"), "x").get<double>();
  ASSERT_TRUE(click(HoRuins::Sprite("flask")));
  EXPECT_NEAR(prop(HoRuins::Sprite("flask"), "x").get<double>(), flask_x + 171, 1e-6);
  advance(1.5);
  for (const char* item : {"diskette", "flashlight", "feather"}) ruinstest::find(*h, item);
  advance(4);

  ASSERT_EQ(stage(), 2);
  EXPECT_EQ(frame(HoRuins::kGasMaskAnim), HoRuins::kOpenedFrame);
  EXPECT_TRUE(takes_input(HoRuins::kGasMask));
  EXPECT_EQ(task_countdown(), 1);
  h->vy_global().erase("playedhops");
  ruinstest::find_gasmask(*h);
  EXPECT_FALSE(exists(HoRuins::kGasMaskShadow));
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_ruins"], 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_ruins"], 1);
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), HoRuins::kExitRoom);
  EXPECT_FALSE(has(HoRuins::kReward)) << "the gas mask comes with the win dialog's click";
  close_win_dialog();
  EXPECT_EQ(room_on_screen(), HoRuins::kExitRoom);
  // The road shows the ruins searched, and their gate is gone; a chapter load shows the same,
  // hands the gas mask over again and keeps the task.
  auto rewarded = [this] {
    EXPECT_TRUE(has(HoRuins::kReward));
    EXPECT_EQ(h->get("/global_task_first"), HoRuins::kGlobalTask);
    for (const char* gone : {HoRuins::kHostGate, "spr_neartown_ho_before", "anm_skarrow_ho_crow"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(alpha(HoRuins::kHostAfter), 1);
  };
  rewarded();
  reload();
  rewarded();
}

// The last item's find turns the stage at once, but the gas mask is revealed only after the
// panel's flight, and the task panel comes once it is.
TEST_F(Ruins, TheGasMaskIsRevealedOnlyAfterTheLastItemsFlight) {
  Json rec = {{"done", 0}, {"start", 1}, {"stage", {{"current", 1}, {"last", 2}}}, {"found", Json::array()},
              {"unmark", Json::object()}};
  for (const HoRuins::Item& item : HoRuins::kItemList) {
    if (item.freed_by) rec["unmark"][item.name] = {{"done", 1}};
    if (std::string(item.name) != "toy") rec["found"].push_back({{"item", HoRuins::Picture(item.name)}, {"object", HoRuins::Sprite(item.name)}});
  }
  std::map<std::string, Json> more = {{"win_ruins", rec}};
  for (const HoRuins::Action& a : HoRuins::kActions) more[a.event] = kDone;
  start(more);
  enter();
  ASSERT_EQ(panel_items().size(), 1u);
  ASSERT_TRUE(click(HoRuins::Sprite("toy")));
  advance(0.1);
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(frame(HoRuins::kGasMaskAnim), 0) << "not before the panel's flight";
  EXPECT_FALSE(takes_input(HoRuins::kGasMask));
  advance(4);
  EXPECT_EQ(frame(HoRuins::kGasMaskAnim), HoRuins::kOpenedFrame);
  EXPECT_TRUE(takes_input(HoRuins::kGasMask));
  EXPECT_EQ(task_countdown(), 1);
  EXPECT_FALSE(locked());
}

// The raven may be the first action: only the feather is freed, the flask stays locked.
TEST_F(Ruins, EachActionFreesOnlyItsOwnItem) {
  start();
  enter();
  ruinstest::act(*h, 3);
  EXPECT_TRUE(done("clk_holvl2raven"));
  EXPECT_TRUE(takes_input(HoRuins::Sprite("feather")));
  EXPECT_FALSE(exists(HoRuins::LockOf("feather")));
  for (const char* item : {"flask", "diskette", "flashlight"}) {
    EXPECT_TRUE(exists(HoRuins::LockOf(item))) << item;
    EXPECT_FALSE(input_flag(HoRuins::Sprite(item))) << item;
    EXPECT_EQ(record()["unmark"][item]["done"], 0) << item;
  }
  EXPECT_FALSE(done("use_holvl2axe"));
  // A locked item's click object takes no input; called all the same, its find is refused.
  E().modules().call(HoRuins::kName, "ItemFound", {"flask", 1});
  EXPECT_TRUE(h->log_has("ho_ruins.ItemFound: 'flask' cannot be found now"));
  EXPECT_TRUE(exists(HoRuins::Sprite("flask")));
  EXPECT_EQ(record()["found"], Json::array());
  ruinstest::find(*h, "feather");
  EXPECT_EQ(record()["found"].size(), 1u);
}

// A saved record whose unmark entries are lost: the done actions still free their items, which
// are found as usual.
TEST_F(Ruins, ADoneActionFreesItsItemWhateverTheSavedUnmarks) {
  start({{"use_holvl2axe", kDone},
         {"win_ruins", {{"done", 0}, {"start", 1}, {"stage", {{"current", 1}, {"last", 2}}}, {"unmark", "lost"},
                        {"found", Json::array()}}}},
        HoRuins::kName);
  ASSERT_EQ(room_on_screen(), HoRuins::kName);
  EXPECT_FALSE(exists(HoRuins::LockOf("flask")));
  ruinstest::find(*h, "flask");
  EXPECT_FALSE(exists(HoRuins::Sprite("flask")));
  EXPECT_EQ(record()["found"].size(), 1u);
  EXPECT_FALSE(input_flag(HoRuins::Sprite("diskette"))) << "an undone action's item stays locked";
}

// Every action and the win are hinted from the road near the town through the scene's gate.
TEST_F(Ruins, TheActionsAndTheWinAreHintedThroughTheScenesGate) {
  start();
  std::vector<std::string> events = scene().ho_hint_progress_names();
  EXPECT_EQ(events, (std::vector<std::string>{"use_holvl2axe", "clk_holvl2toaster", "clk_holvl2case", "clk_holvl2raven"}));
  events.push_back("win_ruins");
  for (const std::string& event : events) {
    SCOPED_TRACE(event);
    ASSERT_TRUE(tables().hint.contains(event));
    const game::HintRecord& r = tables().hint.at(event);
    EXPECT_EQ(r.room, HoRuins::kExitRoom);
    EXPECT_EQ(r.zz, HoRuins::kName);
    EXPECT_EQ(r.zz_gate, HoRuins::kHostGate);
    EXPECT_LT(index_of(event), index_of("win_ruins") + (event == "win_ruins" ? 1 : 0));
  }
  EXPECT_EQ(tables().hint.at("use_holvl2axe").type, "use");
  EXPECT_EQ(tables().hint.at("use_holvl2axe").inv_obj, HoRuins::kAxe);
  EXPECT_EQ(tables().hint.at("use_holvl2axe").use_place, HoRuins::kAxePlace);
  EXPECT_EQ(tables().hint.at("clk_holvl2raven").use_place, "obj_ruins_clk_raven");
}

// During an action's animation the room lock holds every other click off.
TEST_F(Ruins, AnActionHoldsTheRoomLockForItsAnimation) {
  start();
  enter();
  ASSERT_TRUE(click("obj_ruins_clk_toaster"));
  advance(0.3);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(E().input().click(HoRuins::Sprite("boot"))) << "the lock takes the click";
  advance(1.2);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(done("clk_holvl2toaster"));
  EXPECT_TRUE(exists(HoRuins::Sprite("boot")));
}

// A missed axe gives the wrong-use reaction and lies where it was, its shadow back; a release
// over an item finds nothing.
TEST_F(Ruins, AMissedAxeGoesBackAndRecordsNothing) {
  start();
  enter();
  const Json rest = {prop(HoRuins::kAxe, "x"), prop(HoRuins::kAxe, "y")};
  for (const std::string& target : {HoRuins::Sprite("boot"), std::string("obj_ruins_clk_case")}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(drag(HoRuins::kAxe, target));
    advance(0.5);
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    dismiss_text();
    EXPECT_EQ(Json({prop(HoRuins::kAxe, "x"), prop(HoRuins::kAxe, "y")}), rest);
    EXPECT_EQ(E().scene().parent_of(HoRuins::kAxe), HoRuins::kName);
    EXPECT_NEAR(alpha(HoRuins::kAxeShadow), 1, 1e-6);
    EXPECT_FALSE(done("use_holvl2axe"));
    EXPECT_FALSE(done("clk_holvl2case"));
    EXPECT_TRUE(exists(HoRuins::Sprite("boot")));
    EXPECT_EQ(record()["found"], Json::array());
  }
  ruinstest::use_axe(*h);
  EXPECT_TRUE(done("use_holvl2axe"));
}

// The hint shows an item that can be clicked; once none can, the first undone action in the
// order axe, toaster, case, raven: for the axe a comet on the axe and one on its place.
TEST_F(Ruins, TheHintLeadsToTheActionsOnlyWhenNoItemCanBeFound) {
  start();
  enter();
  auto ring_at = [this](const std::string& ring, const std::string& target) {
    if (!exists(ring) || !exists(target)) return false;
    const engine::Point a = E().scene().field_position(ring), b = E().scene().field_position(target);
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
  };
  const std::string ring = "fx_hint_place_ho_ruins_2", pair_ring = "fx_hint_place_ho_ruins_double_hint_2";
  auto hint = [this] { E().modules().call("common_impl", "ButtonHint_Click", {true}); };
  for (const std::string& item : kOpenItems) ruinstest::find(*h, item);
  hint();
  EXPECT_TRUE(ring_at(ring, HoRuins::kAxePlace));
  EXPECT_TRUE(ring_at(pair_ring, HoRuins::kAxe));
  EXPECT_EQ(record()["is_hint"], 1);
  advance(4);
  ruinstest::use_axe(*h);
  hint();
  EXPECT_TRUE(h->log_has("hint: comet to spr_ruins_flask")) << "the freed flask comes first";
  EXPECT_FALSE(ring_at(ring, "obj_ruins_clk_toaster"));
  advance(4);
  ruinstest::find(*h, "flask");
  for (std::size_t i = 1; i < HoRuins::kActions.size(); ++i) {
    SCOPED_TRACE(HoRuins::kActions[i].event);
    hint();
    EXPECT_TRUE(ring_at(ring, HoRuins::kActions[i].place));
    advance(4);
    ruinstest::act(*h, i);
    ruinstest::find(*h, HoRuins::kActions[i].frees);
  }
}

// A chapter load from a save taken at any point rebuilds the scene as live play left it: the
// finds gone with their shadows, the actions' locks and places gone, their animations at their
// end, the freed items clickable and unmarked on the panel.
TEST_F(Ruins, AChapterLoadRebuildsTheSceneAsLivePlayLeftIt) {
  struct Case {
    const char* name;
    std::vector<std::string> finds;
    std::vector<std::size_t> actions;
    bool stage2;
  };
  const std::vector<Case> cases = {
      {"two finds and two actions", {"boot", "comb"}, {0, 3}, false},
      {"a freed item found", {"boot"}, {1}, false},
      {"stage 2", {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    start();
    enter();
    if (c.stage2) {
      ruinstest::play_stage1(*h);
      ASSERT_EQ(stage(), 2);
    }
    for (const std::string& item : c.finds) ruinstest::find(*h, item);
    for (std::size_t i : c.actions) ruinstest::act(*h, i);
    if (c.name == std::string("a freed item found")) ruinstest::find(*h, "diskette");
    // What the scene looks like now, object by object.
    auto look = [this] {
      std::map<std::string, Json> out;
      std::vector<std::string> todo = E().scene().children(HoRuins::kName);
      while (!todo.empty()) {
        const std::string o = todo.back();
        todo.pop_back();
        // The hint's rings, the find stopwatch's timer and the panel's pictures are no part of it.
        if (o.rfind("fx_", 0) == 0 || o.rfind("tmr_", 0) == 0 || o == HoRuins::kItemPictures) continue;
        for (const std::string& c : E().scene().children(o)) todo.push_back(c);
        out[o] = {prop(o, "input"), prop(o, "alpha"), prop(o, "frame"), prop(o, "visible")};
      }
      return out;
    };
    const auto live = look();
    const auto panel = panel_items();
    leave();
    reload();
    enter();
    const auto loaded = look();
    for (const auto& [o, v] : live)
      EXPECT_EQ(loaded.contains(o) ? loaded.at(o) : Json("gone"), v) << o;
    for (const auto& [o, v] : loaded) EXPECT_TRUE(live.contains(o)) << o << " is back after the load";
    EXPECT_EQ(panel_items(), panel);
  }
}

// Leaving and entering again keeps the scene as it was; the item panel lists what is left.
TEST_F(Ruins, ReentryKeepsTheFindsAndTheFreedItems) {
  start();
  enter();
  ruinstest::find(*h, "boot");
  ruinstest::find(*h, "chapelt");
  ruinstest::act(*h, 0);
  ruinstest::act(*h, 2);
  leave();
  enter();
  const auto panel = panel_items();
  EXPECT_EQ(panel, (std::vector<std::string>{"comb", "diskette", "feather", "flashlight", "flask", "helmet", "lizard", "pot",
                                              "scarf", "toy"}));
  for (const char* item : {"flask", "flashlight", "comb", "helmet", "lizard"})
    EXPECT_TRUE(takes_input(HoRuins::Sprite(item))) << item;
  for (const char* item : {"diskette", "feather", "pot"}) EXPECT_FALSE(takes_input(HoRuins::Sprite(item))) << item;
  for (const char* gone : {"spr_ruins_boot", "spr_ruins_boot_shadow", "spr_ruins_chapelt_shadow", "spr_ruins_flask_lock",
                           "spr_ruins_flashlight_lock", "obj_ruins_clk_case", HoRuins::kAxe})
    EXPECT_FALSE(exists(gone)) << gone;
}

}  // namespace
}  // namespace ruins_test
