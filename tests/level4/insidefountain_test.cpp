// The fountain scene: the door rows in either order, the glass doors over the panel, the box ring
// and the ink bottle on their locks (a drop elsewhere refused), the middle columns and the waiting
// words that never take a door row's place, the key in stage 2 and the reward; re-entries and
// chapter loads that rebuild the doors from the record; damaged records; leaving puts the panel
// back as it was.
#include <string>
#include <vector>

#include "game/services/texts.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "insidefountain_fixture.hpp"

namespace insidefountain_test {
namespace {

using engine::Json;
using fountaintest::Fountain;
using game::HoInsidefountain;
using namespace fountaintest;

// The task header's tabs stay above the scene: a press at a tab's centre switches the panel, whatever
// the doors on the panel hold, their use places taking input included.
TEST_F(Fountain, APressAtATabsCentreReachesTheTabNotAUsePlace) {
  start();
  enter();
  auto& scene = E().scene();
  for (const char* place : {"obj_insidefountain_use_boxring", "obj_insidefountain_use_inkbottle"})
    scene.set_many({{place, {{"active", true}, {"visible", true}, {"input", true}}}});
  for (const char* tab : game::IntTaskHeaderImpl::kTabObject) {
    ASSERT_TRUE(takes_input(tab)) << tab;
    const engine::Rect r = scene.field_bounds(scene.find(tab));
    const engine::ObjectId hit = scene.hit({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_TRUE(scene.descends_from(hit, scene.find(tab)))
        << "a press at the centre of " << tab << " (" << r.x + r.w / 2 << ", " << r.y + r.h / 2 << ") reaches "
        << (hit == engine::kNoObject ? std::string("nothing") : scene.get(hit)->name);
  }
}

TEST_F(Fountain, TheDoorsTheItemsAndTheKeyArePlayedToTheWin) {
  start();
  enter();
  EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 2}}));
  EXPECT_EQ(record()["state"], Json({0, 0}));
  EXPECT_EQ(record()["complete"], Json::parse("[[0,0,0],[0,0,0]]"));
  EXPECT_EQ(parent(HoInsidefountain::kDoors), HoInsidefountain::kPanelLook);
  EXPECT_EQ(num(HoInsidefountain::kTaskGroup, "y"), HoInsidefountain::kStageOneTasksY);
  for (int n : {2, 3, 6, 7, 10, 11}) EXPECT_EQ(place_alpha(n), 0) << n;
  for (int n : {1, 4, 5, 8, 9, 12}) EXPECT_EQ(place_alpha(n), 1) << n;
  EXPECT_TRUE(pairs().empty());
  // A locked column's word takes no click yet.
  for (const auto& t : kBoxringColumn) EXPECT_FALSE(input_flag(HoInsidefountain::Sprite(t))) << t;
  EXPECT_FALSE(E().input().click(HoInsidefountain::Sprite("arrow")));

  // The fourth column first: its glass door opens while the first stays shut. The lock is up from
  // the third find; the row's places stay two seconds, then fade.
  find_all({"seal", "maraca"});
  find("shell", 0.5);
  EXPECT_TRUE(locked());
  EXPECT_EQ(pairs(), std::vector<std::string>{pair(1)});
  EXPECT_GT(place_alpha(8), 0);
  h->advance(2.2);
  EXPECT_TRUE(sound_plays("assets/levels/level4/audio/sfx/aud_ho_insidefountain_glass"));
  h->advance(1);
  EXPECT_FALSE(locked());
  for (int n : {4, 8, 12}) EXPECT_EQ(place_alpha(n), 0) << n;
  EXPECT_EQ(num("anm_insidefountain_door_4", "frame"), HoInsidefountain::kDoorOpenFrame);
  EXPECT_TRUE(input_flag("obj_insidefountain_door_4"));
  EXPECT_EQ(num("anm_insidefountain_door_1", "frame"), 0);
  EXPECT_FALSE(input_flag("obj_insidefountain_door_1"));
  EXPECT_EQ(record()["complete"], Json::parse("[[0,0,0],[1,1,1]]"));

  // The ink bottle on the box ring's lock is refused: the wrong-use text, back in its holder with
  // its shadow.
  drop(1, HoInsidefountain::UsePlace(0));
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  dismiss_text();
  EXPECT_EQ(record()["state"], Json({0, 0}));
  EXPECT_EQ(parent(HoInsidefountain::ItemSprite(1)), HoInsidefountain::ItemHolder(1));
  EXPECT_EQ(num(HoInsidefountain::ItemShadow(1), "alpha"), 1);
  EXPECT_TRUE(input_flag(HoInsidefountain::ItemSprite(1)));

  // Both doors open, the box ring used first: both pairs stay until the ink bottle is used.
  open_row(kRow1);
  EXPECT_EQ(pairs(), (std::vector<std::string>{pair(1), pair(0)}));
  use(0);
  EXPECT_EQ(record()["state"], Json({1, 0}));
  EXPECT_EQ(pairs(), (std::vector<std::string>{pair(1), pair(0)}));
  EXPECT_FALSE(input_flag(HoInsidefountain::ItemSprite(0)));
  EXPECT_EQ(num("anm_insidefountain_door_2", "frame"), HoInsidefountain::kLockOpenFrame);
  EXPECT_FALSE(input_flag("obj_insidefountain_door_2"));
  for (int n : {2, 6, 10}) EXPECT_EQ(place_alpha(n), 1) << n;
  for (const auto& t : kBoxringColumn) EXPECT_TRUE(input_flag(HoInsidefountain::Sprite(t))) << t;
  use(1);
  EXPECT_EQ(record()["state"], Json({1, 1}));
  EXPECT_TRUE(pairs().empty());

  // The middle columns' finds bring the waiting words in their order, never into a door row's
  // place.
  find("arrow", 2);
  EXPECT_EQ(row_task(2), "airplane");
  find_all({"mirror", "flower"}, 2);
  find_all(kInkbottleColumn, 2);
  EXPECT_EQ(row_task(6), "shoe");
  EXPECT_EQ(row_task(10), "scrap");
  for (const std::string& t : kWaiting) {
    if (record()["stage"]["current"] != 1) break;
    if (input_flag(HoInsidefountain::Sprite(t))) find(t, 2);
    for (int n : {1, 5, 9, 4, 8, 12})
      for (const std::string& w : kWaiting) EXPECT_NE(row_task(n), w) << n;
  }
  for (int i = 0; i < 3 && record()["stage"]["current"] == 1; ++i)
    for (const std::string& t : kWaiting)
      if (input_flag(HoInsidefountain::Sprite(t))) find(t, 2);

  // Stage 2: the overlay leaves the panel, the key rises and its row takes the first place.
  h->advance(3);
  EXPECT_FALSE(locked());
  EXPECT_EQ(record()["stage"]["current"], 2);
  EXPECT_EQ(parent(HoInsidefountain::kDoors), HoInsidefountain::kName);
  EXPECT_EQ(num(HoInsidefountain::kTaskGroup, "y"), HoInsidefountain::kStageTwoTasksY);
  EXPECT_EQ(place_alpha(1), 1);
  EXPECT_EQ(num(HoInsidefountain::kWater, "frame"), HoInsidefountain::kWaterUpFrame);
  EXPECT_EQ(row_task(1), "unusualkey");
  const double key_x = num(HoInsidefountain::kKey, "x");
  wait_notices();
  ASSERT_TRUE(h->click(HoInsidefountain::kKey));
  EXPECT_EQ(num(HoInsidefountain::kKey, "x"), key_x + 171);
  h->advance(2.5);
  EXPECT_EQ(record()["done"], 1);
  ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
  h->advance(1.5);
  EXPECT_EQ(room_on_screen(), HoInsidefountain::kParent);
  EXPECT_TRUE(has("inv_unusualkey"));
  EXPECT_FALSE(exists(HoInsidefountain::kHostGate));
  // Leaving put the panel back for the next scene.
  EXPECT_EQ(num(HoInsidefountain::kTaskGroup, "y"), HoInsidefountain::kPanelTasksY);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(place_alpha(n), 1) << n;
  reload();
  EXPECT_TRUE(has("inv_unusualkey"));
}

TEST_F(Fountain, TheFirstRowsDoorFirstAndAFindOutOfTurnChangesNothing) {
  start();
  enter();
  open_row(kRow1);
  EXPECT_EQ(pairs(), std::vector<std::string>{pair(0)});
  EXPECT_EQ(num("anm_insidefountain_door_1", "frame"), HoInsidefountain::kDoorOpenFrame);
  EXPECT_EQ(num("anm_insidefountain_door_4", "frame"), 0);
  // A word of a locked column, the key in stage 1 and an unknown word are each one log line.
  const Json before = record();
  E().modules().call(HoInsidefountain::kName, "ItemFound", {"ball"});
  E().modules().call(HoInsidefountain::kName, "ItemFound", {"tassel"});
  E().modules().call(HoInsidefountain::kName, "ItemFound", {"lamp"});
  E().modules().call(HoInsidefountain::kName, "KeyFound");
  E().modules().call(HoInsidefountain::kName, "StartDrag", {"inkbottle"});
  E().modules().call(HoInsidefountain::kName, "use_inkbottle");
  h->advance(1);
  EXPECT_EQ(record(), before);
  EXPECT_TRUE(h->log_has("ho_insidefountain.ItemFound: 'ball' cannot be found now"));
  EXPECT_TRUE(h->log_has("ho_insidefountain.ItemFound: 'tassel' cannot be found now"));
  EXPECT_TRUE(h->log_has("'lamp' is no word of the scene"));
  EXPECT_TRUE(h->log_has("ho_insidefountain.KeyFound: the key cannot be found now"));
  EXPECT_TRUE(h->log_has("the inkbottle cannot be taken now"));
  // The box ring dropped beside its lock goes back to its holder, its shadow fading in.
  drop(0, "spr_insidefountain_back");
  EXPECT_EQ(record()["state"], Json({0, 0}));
  EXPECT_EQ(parent(HoInsidefountain::ItemSprite(0)), HoInsidefountain::ItemHolder(0));
  EXPECT_EQ(num(HoInsidefountain::ItemShadow(0), "alpha"), 1);
  EXPECT_EQ(pairs(), std::vector<std::string>{pair(0)});
}

TEST_F(Fountain, ReEntriesAndChapterLoadsRebuildTheDoorsFromTheRecord) {
  start();
  enter();
  open_row(kRow1);
  // Row 1 complete, the box ring not used: the door open without its animation, the pair back.
  reload_inside();
  EXPECT_EQ(num("anm_insidefountain_door_1", "frame"), HoInsidefountain::kDoorOpenFrame);
  EXPECT_TRUE(input_flag("obj_insidefountain_door_1"));
  EXPECT_FALSE(locked());
  for (int n : {1, 5, 9}) EXPECT_EQ(place_alpha(n), 0) << n;
  EXPECT_EQ(pairs(), std::vector<std::string>{pair(0)});
  for (const auto& t : kRow1) EXPECT_FALSE(exists(HoInsidefountain::Sprite(t))) << t;
  EXPECT_FALSE(exists(HoInsidefountain::Shadow("globe")));
  // The box ring used: its lock open, its column shown and findable.
  use(0);
  find("arrow", 2);
  reload_inside();
  EXPECT_EQ(num("anm_insidefountain_door_2", "frame"), HoInsidefountain::kLockOpenFrame);
  EXPECT_FALSE(input_flag("obj_insidefountain_door_2"));
  EXPECT_EQ(alpha(HoInsidefountain::ItemSprite(0)), 0);
  for (int n : {2, 6, 10}) EXPECT_EQ(place_alpha(n), 1) << n;
  for (int n : {3, 7, 11}) EXPECT_EQ(place_alpha(n), 0) << n;
  EXPECT_TRUE(pairs().empty());
  EXPECT_EQ(row_task(2), "airplane");
  EXPECT_TRUE(input_flag(HoInsidefountain::Sprite("mirror")));
  EXPECT_FALSE(input_flag(HoInsidefountain::Sprite("ball")));
  for (int n : {1, 5, 9, 4, 8, 12})
    for (const std::string& w : kWaiting) EXPECT_NE(row_task(n), w) << n;
  // A plain re-entry without a load shows the same.
  leave();
  enter();
  EXPECT_EQ(num("anm_insidefountain_door_2", "frame"), HoInsidefountain::kLockOpenFrame);
  EXPECT_EQ(row_task(2), "airplane");
}

TEST_F(Fountain, AChapterLoadInStageTwoShowsTheKeyTask) {
  start();
  enter();
  play_stage_one();
  ASSERT_EQ(record()["stage"]["current"], 2);
  reload_inside();
  EXPECT_EQ(parent(HoInsidefountain::kDoors), HoInsidefountain::kName);
  EXPECT_EQ(num(HoInsidefountain::kWater, "frame"), HoInsidefountain::kWaterUpFrame);
  EXPECT_EQ(num(HoInsidefountain::kTaskGroup, "y"), HoInsidefountain::kStageTwoTasksY);
  EXPECT_EQ(row_task(1), "unusualkey");
  EXPECT_TRUE(pairs().empty());
  wait_notices();
  ASSERT_TRUE(h->click(HoInsidefountain::kKey));
  h->advance(2.5);
  EXPECT_EQ(record()["done"], 1);
  // A done record goes straight to the win dialog.
  ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
  h->advance(1.5);
  EXPECT_TRUE(has("inv_unusualkey"));
}

TEST_F(Fountain, LeavingInStageOnePutsThePanelBack) {
  start();
  enter();
  open_row(kRow2);
  leave();
  EXPECT_EQ(parent(HoInsidefountain::kDoors), HoInsidefountain::kName);
  EXPECT_EQ(num(HoInsidefountain::kTaskGroup, "y"), HoInsidefountain::kPanelTasksY);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(place_alpha(n), 1) << n;
  // The next entry lays the overlay on the panel again, with the open door's pair.
  enter();
  EXPECT_EQ(parent(HoInsidefountain::kDoors), HoInsidefountain::kPanelLook);
  for (int n : {4, 8, 12}) EXPECT_EQ(place_alpha(n), 0) << n;
  EXPECT_EQ(pairs(), std::vector<std::string>{pair(1)});
}

// Damaged saved states are rebuilt from the finds the record lists, with one log line each.
TEST_F(Fountain, DamagedRecordsAreRebuiltFromTheFinds) {
  struct Case {
    const char* what;
    Json state, complete;
    Json want_state, want_complete;
  };
  const std::vector<Case> cases = {
      {"state not a list", "x", Json::parse("[[1,1,1],[0,0,0]]"), {1, 0}, Json::parse("[[1,1,1],[0,0,0]]")},
      {"state too short", {1}, Json::parse("[[1,1,1],[0,0,0]]"), {1, 0}, Json::parse("[[1,1,1],[0,0,0]]")},
      {"a flag of 2", {2, 0}, Json::parse("[[1,1,1],[0,0,0]]"), {1, 0}, Json::parse("[[1,1,1],[0,0,0]]")},
      {"complete short", {1, 0}, Json::parse("[[1,1]]"), {1, 0}, Json::parse("[[1,1,1],[0,0,0]]")},
      {"complete a number", {1, 0}, 7, {1, 0}, Json::parse("[[1,1,1],[0,0,0]]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json found = Json::array();
    for (const char* t : {"tassel", "globe", "tin", "arrow"})
      found.push_back({{"task", t}, {"object", HoInsidefountain::Sprite(t)}});
    h = std::make_unique<harness::Harness>();
    continue_in(Upto("win_insidefountain", {{"win_insidefountain",
                                             {{"start", 1}, {"stage", {{"current", 1}, {"last", 2}}}, {"found", found},
                                              {"state", c.state}, {"complete", c.complete}}}}),
                HoInsidefountain::kParent);
    enter();
    EXPECT_EQ(record()["state"], c.want_state);
    EXPECT_EQ(record()["complete"], c.want_complete);
    EXPECT_EQ(num("anm_insidefountain_door_1", "frame"), HoInsidefountain::kDoorOpenFrame);
    EXPECT_EQ(num("anm_insidefountain_door_2", "frame"), HoInsidefountain::kLockOpenFrame);
    EXPECT_TRUE(h->log_has("win_insidefountain: the saved"));
  }
}

}  // namespace
}  // namespace insidefountain_test
