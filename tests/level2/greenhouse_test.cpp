// The greenhouse: the seven tools found in their close-ups and used from the item panel, the
// flower bed's order, the scoop that digs the puzzle piece out, the close-ups whose gates go once
// complete, the herbs of stage 2 and the win; the hints of the uses in whichever close-up is
// open; a tool found once also after a chapter load; a chapter load equal to live play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/services/texts.hpp"
#include "game/core/subroom.hpp"
#include "greenhouse_fixture.hpp"

namespace greenhouse_test {
namespace {

using engine::Json;
using game::HoGreenhouse;
using greenhousetest::Greenhouse;
using greenhousetest::kPlay;
// The close-up indexes that GateOf and ZoomOf take and that kPlay's steps carry: {4, "find:scoop"}
// is a find in the tree. They have to stay in step with both.
constexpr int kBox = 0, kCasket = 1, kDrawer = 2, kFlower = 3, kTree = 4;
const char* kClose = HoGreenhouse::kCloseButton;

// Tells where an object hangs at the moment. A missing object or one without a parent gives an
// empty string, so a comparison with a real name fails instead of reading through null.
std::string parent_of(engine::Engine& E, const std::string& o) {
  auto& sc = E.scene();
  const engine::Object* obj = sc.get(sc.find(o));
  const engine::Object* p = obj ? sc.get(obj->parent) : nullptr;
  return p ? p->name : "";
}

// --- the whole scene -------------------------------------------------------------------------------

TEST_F(Greenhouse, TheToolsTheHerbsAndTheWinReturnToTheYardWithTheHerbs) {
  start();
  EXPECT_EQ(stage(), 1);
  // One flag for each tool, in the order of the panel list below: bottle 0, puzzle 1, handle 2,
  // scoop 3, key 4, pruners 5, seed 6. The other tests index items_found by these positions.
  EXPECT_EQ(record()["items_found"], Json({0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(panel_items(), (std::vector<std::string>{"bottle", "puzzle", "handle", "scoop", "key", "pruners", "seed"}));
  EXPECT_FALSE(takes_input(HoGreenhouse::kHerbs)) << "the herbs wait for their list";
  // Each close-up's gate goes once everything in it is found and used.
  const std::map<std::size_t, int> completes = {{3, kBox}, {7, kFlower}, {11, kDrawer}, {12, kCasket}};
  // Runs steps 0 to 12; the last use is left out because it also changes the stage. The keys of
  // the map are indexes into kPlay: 3 finds the seed, the last thing left in the box; 7 uses the
  // bottle, the bed's third tool; 11 finds the pruners in the drawer; 12 uses the key on the
  // casket, whose handle was found at step 8.
  for (std::size_t i = 0; i + 1 < kPlay.size(); ++i) {
    SCOPED_TRACE(kPlay[i].second);
    step(kPlay[i].first, kPlay[i].second);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(locked());
    if (auto it = completes.find(i); it != completes.end()) {
      EXPECT_EQ(zoom(), "") << "the complete close-up closes";
      EXPECT_FALSE(takes_input(HoGreenhouse::GateOf(it->second)));
      EXPECT_EQ(alpha(HoGreenhouse::GateOf(it->second)), 0);
    }
  }
  // After step 12 every tool is found but the pruners are not yet used, so the flags are all 1
  // while the panel still holds one entry: finding sets a flag, using removes an entry.
  EXPECT_EQ(record()["items_found"], Json({1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(panel_items(), std::vector<std::string>{"pruners"});
  step(kPlay.back().first, kPlay.back().second);
  // The seventh use closes its close-up and turns the panel to the herbs.
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(takes_input(HoGreenhouse::GateOf(kTree)));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(alpha("spr_greenhouse_herb_get_" + std::to_string(n)), 1);
  // The turn to the second stage needs time to finish; the herbs are taken only once the scene is
  // unlocked again.
  advance(2);
  EXPECT_FALSE(locked());
  take_herbs();
  EXPECT_FALSE(exists(HoGreenhouse::kHerbsShadow));
  // The win comes some time after the herbs' click, so the event is awaited for at most 5 seconds
  // before it is required.
  for (int i = 0; i < 10 && !done("win_greenhouse"); ++i) advance(0.5);
  ASSERT_TRUE(done("win_greenhouse"));
  EXPECT_EQ(h->get("/playedhops/win_greenhouse"), 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_greenhouse"], 1) << "won without a hint";
  close_win_dialog();
  EXPECT_EQ(room_on_screen(), HoGreenhouse::kExitRoom);
  EXPECT_TRUE(has(HoGreenhouse::kReward));
}

// --- uses -------------------------------------------------------------------------------------------

TEST_F(Greenhouse, TheFlowerBedTakesTheScoopTheSeedAndTheBottleInThatOrder) {
  start();
  // Steps 0 to 4 leave the bottle, the seed and the scoop on the panel together, so each can be
  // tried in the bed at any point of the order.
  play_until(5);  // the piece, the box, the bottle, the seed and the scoop found
  open_zoom(kFlower);
  struct Row {
    const char* tool;
    bool takes;
  };
  // Dropped on its own place out of order, a tool gives the wrong-use reaction and stays.
  for (const Row& r : {Row{"bottle", false}, Row{"seed", false}, Row{"scoop", true}, Row{"bottle", false},
                       Row{"seed", true}, Row{"bottle", true}}) {
    SCOPED_TRACE(r.tool);
    // The log is emptied before each drop, so a wrong-use line from an earlier row cannot count
    // for this one.
    h->clear_log();
    use(r.tool);
    EXPECT_EQ(done(HoGreenhouse::Event(r.tool)), r.takes);
    EXPECT_EQ(h->log_has("bbt_wrongapply"), !r.takes);
    const auto items = panel_items();
    EXPECT_EQ(std::find(items.begin(), items.end(), r.tool) != items.end(), !r.takes);
  }
}

TEST_F(Greenhouse, TheScoopDigsOutThePuzzlePieceUnlessItWasFound) {
  for (const bool clicked : {false, true}) {
    SCOPED_TRACE(clicked);
    // Each case needs its own game, because the first one leaves the scoop used and the piece
    // found.
    h = std::make_unique<harness::Harness>();
    start();
    step(kTree, "find:scoop");
    if (clicked) step(kFlower, "find:puzzle");
    open_zoom(kFlower);
    use("scoop");
    EXPECT_TRUE(done("use_lvl2hoscoop"));
    // Index 1 is the puzzle piece: the scoop's use has to set the same flag as a click on the
    // piece.
    EXPECT_EQ(record()["items_found"][1], 1);
    const auto items = panel_items();
    EXPECT_NE(std::find(items.begin(), items.end(), "puzzle"), items.end()) << "the piece waits on the panel";
    EXPECT_TRUE(takes_input(HoGreenhouse::PanelItem("puzzle")));
    // The list holds found tools not yet used. The scoop leaves it on use, so the piece alone
    // remains: added by the digging in the first case, and already there from the click, not
    // entered twice, in the second.
    EXPECT_EQ(record()["found_items_for_use"].size(), 1u);
  }
}

TEST_F(Greenhouse, AGateDropOpensTheCloseUpWhereTheToolIsUsed) {
  start();
  // Both tools are found in other close-ups than those they are used in, and the last one is
  // closed, so that the drops below start from the bare scene with the gates in reach.
  step(kTree, "find:scoop");
  step(kDrawer, "find:key");
  close_zoom();
  // The key opens the casket in the standard frame, the other tools in the frame fitted to it.
  struct Row {
    const char* tool;
    int zoom;
    bool fitted;
  };
  for (const Row& r : {Row{"scoop", kFlower, true}, Row{"key", kCasket, false}}) {
    SCOPED_TRACE(r.tool);
    ASSERT_TRUE(drag(HoGreenhouse::PanelItem(r.tool), HoGreenhouse::GateOf(r.zoom)));
    advance(1);
    EXPECT_EQ(zoom(), HoGreenhouse::ZoomOf(r.zoom));
    // The frame is told by where the free frame's grid hangs: under the opened close-up when the
    // frame is fitted, elsewhere when it is the standard one.
    EXPECT_EQ(parent_of(E(), game::Subroom::kFreeFrameGrid) == HoGreenhouse::ZoomOf(r.zoom), r.fitted);
    // A drop on a gate only opens the close-up; the use itself takes a second drag onto the tool's
    // place inside.
    EXPECT_FALSE(done(HoGreenhouse::Event(r.tool)));
    EXPECT_TRUE(takes_input(HoGreenhouse::PanelItem(r.tool))) << "the tool is back on the panel";
    close_zoom();
  }
}

TEST_F(Greenhouse, TheKeyUsedBeforeTheHandleIsFoundLeavesTheCasketOpenUntilTheHandle) {
  start();
  step(kDrawer, "find:key");
  step(kCasket, "use:key");
  // The casket is complete only with the key used and the handle found, in either order. Here the
  // use comes first, so the close-up stays open and the find closes it.
  EXPECT_EQ(zoom(), HoGreenhouse::ZoomOf(kCasket));
  EXPECT_TRUE(takes_input(HoGreenhouse::Sprite("handle")));
  find("handle");
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(takes_input(HoGreenhouse::GateOf(kCasket)));
}

TEST_F(Greenhouse, TheLockedToolsWaitForTheirContainers) {
  start();
  open_zoom(kDrawer);
  EXPECT_FALSE(takes_input(HoGreenhouse::Sprite("pruners")));
  EXPECT_FALSE(takes_input(HoGreenhouse::HintObject("pruners")));
  // Calls the find directly, past the picture and hint object that take no clicks, to show that
  // the scene itself refuses a tool whose container is shut.
  E().guard([&] { E().modules().call(HoGreenhouse::kName, "ItemFound", {"pruners", 1}); });
  EXPECT_EQ(record()["items_found"][5], 0) << "a locked tool is not found";
  close_zoom();
  step(kCasket, "find:handle");
  // The handle's use opens the drawer and unmarks the pruners as a task, which is what makes them
  // findable. The hint object stays without input for the rest of this visit;
  // LeftInStageOneTheSceneComesBackAsItWasLeft shows it taking clicks after a new entry.
  step(kDrawer, "use:handle");
  EXPECT_TRUE(services().hidden_objects().IsUnmarkedTask("greenhouse", "pruners"));
  EXPECT_TRUE(takes_input(HoGreenhouse::Sprite("pruners"))) << "its picture takes clicks at once";
  EXPECT_FALSE(takes_input(HoGreenhouse::HintObject("pruners"))) << "its hint object from the next entry";
  find("pruners");
  EXPECT_EQ(record()["items_found"][5], 1);
}

// --- faults mended -----------------------------------------------------------------------------------

TEST_F(Greenhouse, AToolFoundBeforeAChapterLoadIsNotFoundAgain) {
  start();
  // A second find while the first one's picture still flies is ignored: its flag is set.
  open_zoom(kCasket);
  ASSERT_TRUE(click(HoGreenhouse::Sprite("handle")));
  // Short enough that the picture is still in flight and exists, so the second find meets a tool
  // that is flagged but not yet gone from the scene.
  advance(0.05);
  ASSERT_TRUE(exists(HoGreenhouse::Sprite("handle")));
  E().guard([&] { E().modules().call(HoGreenhouse::kName, "ItemFound", {"handle", 1}); });
  advance(1.5);
  // One entry although the find was called twice; a second entry would list the handle as two
  // tools waiting for use.
  EXPECT_EQ(record()["found_items_for_use"].size(), 1u);
  step(kDrawer, "find:key");
  close_zoom();
  // Saves the profile and goes through the menu, so what follows is built from the stored records
  // and not from objects left in memory.
  reload();
  ASSERT_EQ(room_on_screen(), HoGreenhouse::kName);
  for (const char* tool : {"handle", "key"}) {
    SCOPED_TRACE(tool);
    EXPECT_FALSE(exists(HoGreenhouse::Sprite(tool)));
    EXPECT_FALSE(exists(HoGreenhouse::HintObject(tool))) << "the hint object went with its picture";
    EXPECT_TRUE(takes_input(HoGreenhouse::PanelItem(tool))) << "the found tool can be dragged";
  }
  // A find of a found tool, however it comes, is ignored.
  open_zoom(kCasket);
  E().guard([&] { E().modules().call(HoGreenhouse::kName, "ItemFound", {"handle", 1}); });
  advance(1.5);
  // Still the handle and the key, two entries: the repeated find adds nothing after a load either.
  EXPECT_EQ(record()["found_items_for_use"].size(), 2u);
  EXPECT_EQ(record()["items_found"], Json({0, 0, 1, 0, 1, 0, 0}));
  // The casket completes with the key's use only.
  close_zoom();
  // The handle's find already counts from before the load, so the key's use is the last thing
  // missing and closes the casket.
  step(kCasket, "use:key");
  EXPECT_EQ(zoom(), "");
  EXPECT_FALSE(takes_input(HoGreenhouse::GateOf(kCasket)));
}

TEST_F(Greenhouse, TheHerbsTakeNoFindInStageOne) {
  start();
  EXPECT_FALSE(takes_input(HoGreenhouse::kHerbs));
  // The herbs take no click in this stage, so the find is called directly. It must leave no entry,
  // no stage change and no lock behind.
  E().guard([&] { E().modules().call(HoGreenhouse::kName, "HerbsFound"); });
  advance(2);
  EXPECT_EQ(record()["found"].size(), 0u);
  EXPECT_EQ(stage(), 1);
  EXPECT_FALSE(locked());
}

TEST_F(Greenhouse, ADamagedFoundListIsRebuiltFromTheFinds) {
  // items_found is a string here instead of a list, and the only trace of a find is the key's
  // entry among the tools waiting for use. The entry into the scene has to build the seven flags
  // from it, which sets index 4, and then treat the key as found.
  start({{"win_greenhouse",
          {{"start", 1}, {"stage", {{"current", 1}, {"last", 2}}}, {"items_found", "broken"}, {"unmark", {{"pruners", {{"done", 0}}}, {"seed", {{"done", 0}}}}},
           {"found", Json::array()},
           {"found_items_for_use", {{{"item", "itm_greenhouse_key"}, {"object", "spr_greenhouse_key"}}}}}}});
  EXPECT_EQ(record()["items_found"], Json({0, 0, 0, 0, 1, 0, 0}));
  EXPECT_TRUE(takes_input(HoGreenhouse::PanelItem("key")));
  EXPECT_FALSE(exists("spr_greenhouse_holvl2drawer_key"));
}

// --- the hints ---------------------------------------------------------------------------------------

TEST_F(Greenhouse, TheHintsPointAtTheNextUsefulClickInTheOpenCloseUp) {
  start();
  // First entry: the piece lies in the flower bed.
  EXPECT_EQ(hint("puzzle").type, "click");
  // With no close-up open, a hint for something inside one points at that close-up's gate; once it
  // is open the hint moves to the object itself.
  EXPECT_EQ(hint("puzzle").use_place, HoGreenhouse::GateOf(kFlower));
  EXPECT_EQ(hint("puzzle").room, HoGreenhouse::kExitRoom);
  EXPECT_EQ(hint("puzzle").zz_gate, HoGreenhouse::kHostGate);
  // Parked on a gate, a hint object leaves its clicks to the gate.
  EXPECT_EQ(parent_of(E(), HoGreenhouse::HintObject("puzzle")), HoGreenhouse::GateOf(kFlower));
  EXPECT_FALSE(takes_input(HoGreenhouse::HintObject("puzzle")));
  open_zoom(kFlower);
  EXPECT_EQ(hint("puzzle").use_place, HoGreenhouse::HintObject("puzzle"));
  EXPECT_EQ(parent_of(E(), HoGreenhouse::HintObject("puzzle")), HoGreenhouse::Sprite("puzzle"));
  EXPECT_TRUE(takes_input(HoGreenhouse::HintObject("puzzle")));
  // The key lies in the drawer, but while the open flower bed still holds something to find, the
  // hints of other tools lead to that first. The key's own hint object is parked on the close
  // button meanwhile.
  EXPECT_EQ(hint("key").use_place, HoGreenhouse::HintObject("puzzle")) << "every click leads to the piece";
  EXPECT_EQ(parent_of(E(), HoGreenhouse::HintObject("key")), kClose);
  find("puzzle");
  EXPECT_EQ(hint("puzzle").type, "click");
  // With the piece taken and its place in another close-up, the next useful click is to leave this
  // one.
  EXPECT_EQ(hint("puzzle").use_place, kClose);
  close_zoom();
  EXPECT_EQ(hint("puzzle").use_place, HoGreenhouse::GateOf(kBox));
  open_zoom(kBox);
  // In the box the piece can be applied, so its hint turns from a click into a use that names both
  // the panel entry to drag and the place to drop it on.
  EXPECT_EQ(hint("puzzle").type, "use");
  EXPECT_EQ(hint("puzzle").inv_obj, HoGreenhouse::PanelItem("puzzle"));
  EXPECT_EQ(hint("puzzle").use_place, "obj_holvl2box_apply_puzzle");
  EXPECT_EQ(hint("bottle").use_place, HoGreenhouse::HintObject("bottle")) << "the seed is still locked";
  EXPECT_EQ(hint("seed").use_place, HoGreenhouse::HintObject("bottle"));
  close_zoom();
  // The drawer: clicks lead to the key, a found handle to its use on the drawer.
  step(kCasket, "find:handle");
  // The key is the only thing to click here, since the pruners are still locked in, so the click
  // hints of the scoop, the pruners and the puzzle all give way to it. The handle can be used in
  // this close-up and keeps its own hint.
  open_zoom(kDrawer);
  EXPECT_EQ(hint("key").use_place, HoGreenhouse::HintObject("key"));
  EXPECT_EQ(hint("scoop").use_place, HoGreenhouse::HintObject("key"));
  EXPECT_EQ(hint("pruners").use_place, HoGreenhouse::HintObject("key"));
  EXPECT_EQ(hint("puzzle").use_place, HoGreenhouse::HintObject("key"));
  EXPECT_EQ(hint("handle").type, "use");
  EXPECT_EQ(hint("handle").use_place, "obj_holvl2drawer_apply_handle");
  find("key");
  // With the key gone nothing in the drawer can be clicked, so the scoop's hint leads out. The
  // pruners need the handle first, so their hint borrows the handle's use.
  EXPECT_EQ(hint("scoop").use_place, kClose);
  EXPECT_EQ(hint("pruners").type, "use") << "the blocked pruners lead to the handle's use";
  EXPECT_EQ(hint("pruners").inv_obj, HoGreenhouse::PanelItem("handle"));
  use("handle");
  // The used handle frees the pruners, and they take over the key's part as the click all others
  // lead to.
  EXPECT_EQ(hint("scoop").use_place, HoGreenhouse::HintObject("pruners"));
}

TEST_F(Greenhouse, TheBlockedPrunersLeadToTheHandleFromAnywhere) {
  // Builds a stored list of finds in the form the scene saves: one record for each tool with its
  // panel entry and its picture.
  auto found = [](std::vector<const char*> tools) {
    Json list = Json::array();
    for (const char* t : tools)
      list.push_back({{"item", HoGreenhouse::PanelItem(t)}, {"object", HoGreenhouse::Sprite(t)}});
    return list;
  };
  // Puzzle, scoop, seed, bottle and key used, the handle found but not used.
  const Json done = {{"done", 1}, {"start", 1}};
  // The chain left is handle, then pruners. The stored lists have to agree with the flags: five
  // tools in "found", the handle alone in "found_items_for_use", and a 0 at index 5 for the
  // pruners.
  start({{"use_lvl2hokey", done}, {"use_lvl2hopuzzle", done}, {"use_lvl2hoscoop", done}, {"use_lvl2hoseed", done},
         {"use_lvl2hobottle", done},
         {"win_greenhouse",
          {{"start", 1}, {"stage", {{"current", 1}, {"last", 2}}}, {"items_found", {1, 1, 1, 1, 1, 0, 1}},
           {"unmark", {{"pruners", {{"done", 0}}}, {"seed", {{"done", 1}}}}},
           {"found", found({"puzzle", "scoop", "seed", "bottle", "key"})},
           {"found_items_for_use", found({"handle"})}}}});
  EXPECT_EQ(panel_items(), (std::vector<std::string>{"handle", "pruners"}));
  EXPECT_EQ(hint("pruners").use_place, HoGreenhouse::GateOf(kDrawer));
  open_zoom(kTree);
  // The tree is open, but the hint names the handle's place in the drawer: the blocked pruners
  // lead there whichever close-up is showing.
  EXPECT_EQ(hint("pruners").type, "use");
  EXPECT_EQ(hint("pruners").inv_obj, HoGreenhouse::PanelItem("handle"));
  EXPECT_EQ(hint("pruners").use_place, "obj_holvl2drawer_apply_handle");
  EXPECT_FALSE(takes_input(HoGreenhouse::GateOf(kBox))) << "the complete box has no gate";
  EXPECT_FALSE(takes_input(HoGreenhouse::GateOf(kFlower)));
}

TEST_F(Greenhouse, WithNeitherFoundTheBlockedPrunersPointAtTheHandlesCasket) {
  const Json done = {{"done", 1}, {"start", 1}};
  // Five uses are stored as done, but no find of the handle is given. The pruners need the
  // handle's use and the handle needs finding, so the hint goes back two steps, to the casket and
  // not the drawer.
  start({{"use_lvl2hokey", done}, {"use_lvl2hopuzzle", done}, {"use_lvl2hoscoop", done}, {"use_lvl2hoseed", done},
         {"use_lvl2hobottle", done}});
  EXPECT_EQ(hint("pruners").use_place, HoGreenhouse::GateOf(kCasket));
}

// --- entries -------------------------------------------------------------------------------------

TEST_F(Greenhouse, LeftInStageOneTheSceneComesBackAsItWasLeft) {
  start();
  // The steps are chosen to leave each kind of state behind: used tools (piece and handle), a
  // found but unused one (bottle), unfound ones, and the pruners freed but not taken.
  play_until(3);  // the piece found and used, the bottle found
  step(kCasket, "find:handle");
  step(kDrawer, "use:handle");
  close_zoom();
  ASSERT_TRUE(click(HoGreenhouse::kGate));
  advance(1.5);
  ASSERT_EQ(room_on_screen(), HoGreenhouse::kExitRoom);
  // The yard is another room's; the way back in is its gate's switch.
  E().guard([&] { common().GotoRoom(HoGreenhouse::kName); });
  advance(3);
  ASSERT_EQ(room_on_screen(), HoGreenhouse::kName);
  // The two used tools have lost their entries; unfound tools keep theirs, but without input, as
  // the scoop shows below.
  EXPECT_EQ(panel_items(), (std::vector<std::string>{"bottle", "scoop", "key", "pruners", "seed"}));
  EXPECT_TRUE(takes_input(HoGreenhouse::PanelItem("bottle"))) << "a found tool can be dragged";
  EXPECT_FALSE(takes_input(HoGreenhouse::PanelItem("scoop")));
  for (const char* used : {"puzzle", "handle"}) EXPECT_FALSE(exists(HoGreenhouse::PanelItem(used))) << used;
  EXPECT_TRUE(takes_input(HoGreenhouse::GateOf(kCasket))) << "the handle's casket is not complete yet";
  EXPECT_EQ(hint("puzzle").type, "use") << "a used tool's record keeps its last values";
  EXPECT_EQ(hint("scoop").use_place, HoGreenhouse::GateOf(kTree));
  EXPECT_EQ(hint("key").use_place, HoGreenhouse::GateOf(kDrawer));
  // The unmarked pruners take their hint object's clicks from this entry on.
  open_zoom(kDrawer);
  EXPECT_TRUE(takes_input(HoGreenhouse::HintObject("pruners")));
  ASSERT_TRUE(click(HoGreenhouse::HintObject("pruners")));
  advance(1.5);
  EXPECT_EQ(record()["items_found"][5], 1);
}

TEST_F(Greenhouse, AStoredSceneWithEveryUseDoneTurnsToTheHerbsAtTheNextEntry) {
  const Json used = {{"done", 1}, {"start", 1}};
  std::map<std::string, Json> more;
  for (const auto& t : HoGreenhouse::kToolList) more[HoGreenhouse::Event(t.name)] = used;
  // The stage still says 1 although all seven uses are done, a state live play leaves at the
  // seventh use. The entry has to notice this and turn to the herbs, or nothing would be left to
  // do in the scene.
  more["win_greenhouse"] = {{"start", 1}, {"stage", {{"current", 1}, {"last", 2}}}, {"items_found", {1, 1, 1, 1, 1, 1, 1}}};
  start(more);
  advance(2);
  EXPECT_EQ(stage(), 2);
  EXPECT_FALSE(locked());
  take_herbs();
  for (int i = 0; i < 10 && !done("win_greenhouse"); ++i) advance(0.5);
  EXPECT_TRUE(done("win_greenhouse"));
}

TEST_F(Greenhouse, AStoredScenePastItsLastStageShowsTheWinDialogAtOnce) {
  const Json used = {{"done", 1}, {"start", 1}};
  std::map<std::string, Json> more;
  for (const auto& t : HoGreenhouse::kToolList) more[HoGreenhouse::Event(t.name)] = used;
  // A current stage of 3 against a last of 2 means there is no stage left to play, so the entry
  // goes straight to the win.
  more["win_greenhouse"] = {{"start", 1}, {"stage", {{"current", 3}, {"last", 2}}}, {"items_found", {1, 1, 1, 1, 1, 1, 1}}};
  start(more);
  advance(1);
  EXPECT_TRUE(done("win_greenhouse"));
  close_win_dialog();
  EXPECT_EQ(room_on_screen(), HoGreenhouse::kExitRoom);
  EXPECT_TRUE(has(HoGreenhouse::kReward));
}

TEST_F(Greenhouse, AChapterLoadAfterTheWinHandsTheHerbsOverAndLowersTheYardsTasks) {
  const Json used = {{"done", 1}, {"start", 1}};
  std::map<std::string, Json> more;
  for (const auto& t : HoGreenhouse::kToolList) more[HoGreenhouse::Event(t.name)] = used;
  more["win_greenhouse"] = used;
  // Entered in the yard, so the greenhouse never shows: the reward, the yard's task count and the
  // vanished gate have to follow from the stored win alone.
  start(more, HoGreenhouse::kExitRoom);
  EXPECT_TRUE(has(HoGreenhouse::kReward));
  EXPECT_EQ(tables().map_rooms.at(HoGreenhouse::kExitRoom).open_tasks, 0);
  EXPECT_FALSE(exists(HoGreenhouse::kHostGate));
}

TEST_F(Greenhouse, AFlavourClickLocksTheSceneForItsAnimationAndEndsOnceItsPlaceIsUsed) {
  start();
  step(kFlower, "find:puzzle");
  open_zoom(kBox);
  h->clear_log();
  // A click on the drop place without a tool only plays its animation and text. The piece must
  // still be usable there afterwards, once the lock has ended.
  ASSERT_TRUE(click("obj_holvl2box_apply_puzzle"));
  advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(h->log_has("bbt_obj_holvl2box_apply_puzzle"));
  advance(1.5);
  EXPECT_FALSE(locked());
  use("puzzle");
  EXPECT_FALSE(exists("obj_holvl2box_apply_puzzle")) << "the used place and its text are gone";
  EXPECT_EQ(frame("anm_holvl2box_box"), HoGreenhouse::kUsedFrame);
  EXPECT_EQ(alpha("spr_greenhouse_box_open"), 1);
  EXPECT_TRUE(takes_input(HoGreenhouse::Sprite("seed")));
}

// --- a chapter load ----------------------------------------------------------------------------------

struct GreenhouseLoad : Greenhouse {
  // What a load is compared by: the properties of each object, the names on the panel, and type
  // and target of each tool's hint.
  struct Look {
    Objects objects;
    std::vector<std::string> panel;
    std::map<std::string, std::string> hints;
  };
  Look look() {
    Look l;
    collect(HoGreenhouse::kName, l.objects);
    for (int c = 0; c < HoGreenhouse::kZooms; ++c) collect(HoGreenhouse::ZoomOf(c), l.objects);
    l.panel = panel_items();
    for (const auto& t : HoGreenhouse::kToolList) l.hints[t.name] = hint(t.name).type + " " + hint(t.name).use_place;
    return l;
  }
  // The scene and its close-ups; the panel's entries are compared as the panel's list (their hub
  // rides with the panel while it shows) and the find stopwatch is the session's.
  void collect(const std::string& name, Objects& out) {
    if (!exists(name) || name.find("_int_") != std::string::npos || name == HoGreenhouse::kItems ||
        name.rfind("tmr_", 0) == 0)
      return;
    // A close-up's root gets empty values in place of its nine properties, so only its presence is
    // recorded; its children are still read in full.
    const bool own = name.rfind("zz_", 0) != 0;
    std::vector<Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "x", "y", "frame", "frame_func", "z"})
      props.push_back(own ? prop(name, p) : Json());
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

TEST_F(GreenhouseLoad, AChapterLoadAfterAnyStepEqualsLivePlay) {
  start();
  for (std::size_t n = 0; n < kPlay.size(); ++n) {
    SCOPED_TRACE(kPlay[n].second);
    step(kPlay[n].first, kPlay[n].second);
    ASSERT_FALSE(HasFatalFailure());
    // Both looks are taken with no close-up open and after two quiet seconds, so running
    // animations do not count as differences.
    if (!zoom().empty()) close_zoom();
    advance(2);
    // Compares after steps 1, 4, 7, 10 and 13: three uses and two finds, the last of them past the
    // turn to the herbs. The play then goes on from the loaded game, so later comparisons also
    // cover steps made after a load.
    if (n % 3 != 1 && n + 1 != kPlay.size()) continue;
    const Look live = look();
    // The records are copied before the restart, so the new session begins with exactly what the
    // live look was taken from.
    Json vy = h->vy_global();
    restart_with_saved(vy);
    enter_chapter();
    advance(2);
    ASSERT_EQ(room_on_screen(), HoGreenhouse::kName);
    EXPECT_FALSE(locked());
    const Look loaded = look();
    EXPECT_EQ(loaded.panel, live.panel);
    EXPECT_EQ(loaded.hints, live.hints);
    ExpectSameObjects(live.objects, loaded.objects);
  }
}

}  // namespace
}  // namespace greenhouse_test
