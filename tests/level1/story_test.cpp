// The diary's hidden-object scene on the real chapter: opened from the diary in the inventory
// at the town gates, its four spreads of words and the pencil, the win with its reward and saved
// sets, re-entry and a chapter load mid-way, the saved exit room, and a replay under "secret".
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/ho_story/ho_story.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/saved_state.hpp"

namespace story_test {
namespace {

using game::HoStory;
using chaptertest::kDone;

struct Story : level1test::Chapter1 {
  // Everything before the diary's first opening, in the quest order.
  static std::map<std::string, engine::Json> BeforeTheDiary() { return DoneBefore("opn_story"); }
  void start(std::map<std::string, engine::Json> more = {}, const std::string& room = "rm_neartowngates") {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    auto all = BeforeTheDiary();
    for (auto& [ev, rec] : more) all[ev] = rec;
    store_events(all, room);
    enter_chapter();
    // The bar stays open, so the diary in it can be clicked at any time.
    E().modules().get<game::IntInventory>(game::IntInventory::kObject)->SetAutohide(false, true);
    h->advance(0.5);
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
  }
  HoStory& story() { return *E().modules().get<HoStory>(HoStory::kName); }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_story"]; }
  int stage(const std::string& type = "std") { return record(type)["stage"].value("current", 0); }
  int countdown() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown; }
  void open_diary(double wait = 1.5) {
    // The diary's press (recorded under its gate) and its release, as the bar's click gives them.
    E().modules().call("common_impl", "GotoRoomMDown", {HoStory::kSender});
    E().modules().call("inventory1", "opn_diary");
    h->advance(wait);
  }
  // Clicks a word (or the pencil) on the page and lets its find animation end.
  void find(const std::string& word, double wait = 1.5) {
    ASSERT_TRUE(takes_input("spr_story_" + word)) << word;
    ASSERT_TRUE(h->click("spr_story_" + word)) << word;
    h->advance(wait);
  }
  void find_spread(int p) {
    for (const char* w : HoStory::kWords[p - 1]) find(w);
    h->advance(1.5);  // the page turn
  }
  // The win dialog's click, as the player gives it.
  void close_win_dialog() {
    ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
    h->advance(1.5);
  }
};

TEST_F(Story, TheDiaryIsPlayedToItsWinAndHandsThePencilOver) {
  start();
  ASSERT_TRUE(has("inv_diary"));
  open_diary();
  ASSERT_EQ(room_on_screen(), HoStory::kName);
  EXPECT_TRUE(done("opn_story"));
  EXPECT_FALSE(exists("inv_diary1")) << "the diary shows open";
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(stage(), 1);
  EXPECT_EQ(countdown(), 3);
  EXPECT_TRUE(takes_input("obj_story_page_1_1"));
  EXPECT_FALSE(takes_input("spr_story_following")) << "the second spread's words wait";

  // A word of a later spread, a word twice and a stranger are refused.
  E().modules().call(HoStory::kName, "ItemFound", {"farm"});
  E().modules().call(HoStory::kName, "ItemFound", {"nothing"});
  EXPECT_EQ(record()["voice_found"][1][1], 0);
  for (int p = 1; p <= HoStory::kSpreads; ++p) {
    SCOPED_TRACE(p);
    ASSERT_EQ(stage(), p);
    EXPECT_TRUE(takes_input("obj_story_page_" + std::to_string(p) + "_1"));
    find_spread(p);
    EXPECT_EQ(record()["voice_found"][p - 1], engine::Json::array({1, 1, 1}));
  }
  EXPECT_EQ(stage(), 5);
  EXPECT_EQ(story().hop_type(), "") << "the pencil is a plain task";
  EXPECT_FALSE(exists("obj_story_hook_2")) << "a word's further parts go with it";
  ASSERT_TRUE(takes_input("spr_story_pencil"));
  // The replay unlock is written also when the saved state has no such set yet.
  h->vy_global().erase("playedhops");
  find("pencil", 2.5);
  EXPECT_FALSE(exists("spr_story_pencil_shadow"));
  EXPECT_EQ(stage(), 6);
  EXPECT_EQ(record()["done"], 1);
  // The win: unlocked for replays, won without a hint; the save resumes at the town gates.
  EXPECT_EQ(h->vy_global()["playedhops"]["win_story"], 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_story"], 1);
  EXPECT_EQ(h->vy_global()["progress"]["std"]["common"]["currentroom"], "rm_neartowngates");
  close_win_dialog();
  EXPECT_TRUE(done("win_story"));
  EXPECT_EQ(room_on_screen(), "rm_neartowngates");
  EXPECT_TRUE(has("inv_pencil"));
  EXPECT_FALSE(has("inv_diary"));
  // A chapter load keeps the pencil in the inventory and the diary gone.
  reload();
  EXPECT_TRUE(has("inv_pencil"));
  EXPECT_FALSE(has("inv_diary"));
}

TEST_F(Story, ReentryAndAChapterLoadRestoreTheSpreadFromItsRecord) {
  start();
  open_diary();
  find_spread(1);
  find("following");
  find("farm");
  ASSERT_EQ(stage(), 2);
  // Left by the exit gate, the diary opens again at the same spread.
  ASSERT_TRUE(h->click(HoStory::kGate));
  h->advance(1.5);
  EXPECT_EQ(room_on_screen(), "rm_neartowngates");
  const auto check = [this](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(room_on_screen(), HoStory::kName);
    EXPECT_EQ(stage(), 2);
    EXPECT_FALSE(exists("spr_story_following"));
    EXPECT_FALSE(exists("spr_story_farm"));
    EXPECT_FALSE(exists("spr_story_hook"));
    EXPECT_TRUE(takes_input("spr_story_disappearing"));
    EXPECT_EQ(countdown(), 1) << "only the word still to find counts";
    EXPECT_TRUE(takes_input("obj_story_page_2_1"));
    EXPECT_FALSE(takes_input("obj_story_page_1_1"));
  };
  open_diary();
  check("re-entry");
  reload();
  EXPECT_TRUE(done("opn_story"));
  EXPECT_FALSE(exists("inv_diary1")) << "a chapter load shows the diary open";
  open_diary();
  check("after a chapter load");
  find("disappearing");
  h->advance(1.5);
  EXPECT_EQ(stage(), 3);
}

TEST_F(Story, AWonDiaryOnAChapterLoadGivesThePencil) {
  start({{"opn_story", kDone}, {"tutor_6", kDone}, {"tutor_7", kDone}, {"win_story", kDone}});
  EXPECT_TRUE(has("inv_pencil"));
  EXPECT_FALSE(has("inv_diary"));
}

// Entered at the pencil: spread 5 and the pencil as a plain task; a hint used on an earlier visit
// keeps the scene out of the no-hint set, and the replay is unlocked all the same.
TEST_F(Story, AHintOnAnEarlierVisitKeepsTheWinOutOfTheNoHintSet) {
  engine::Json rec = {{"done", 0}, {"start", 1}, {"is_hint", 1}, {"exitroom", "rm_neartowngates"},
                      {"stage", {{"current", 5}, {"last", 5}}}, {"found", engine::Json::array()},
                      {"voice_found", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}};
  start({{"opn_story", kDone}, {"tutor_6", kDone}, {"tutor_7", kDone}, {"win_story", rec}});
  open_diary();
  ASSERT_EQ(room_on_screen(), HoStory::kName);
  EXPECT_TRUE(takes_input("obj_story_page_5_2"));
  EXPECT_FALSE(takes_input("obj_story_page_1_1"));
  EXPECT_EQ(story().hop_type(), "");
  EXPECT_EQ(countdown(), 1);
  find("pencil", 2.5);
  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_story"], 1);
  EXPECT_FALSE(h->vy_global().contains("nohintho") && h->vy_global()["nohintho"].contains("win_story"));
}

// Entered at the pencil, the panel's row shows the pencil from its first frame on: the phrase
// mode of the spreads is over before the list comes up, so no phrase id reaches the row.
TEST_F(Story, EnteredAtThePencilTheRowNeverHoldsAPhrase) {
  engine::Json rec = {{"done", 0}, {"start", 1}, {"exitroom", "rm_neartowngates"},
                      {"stage", {{"current", 5}, {"last", 5}}}, {"found", engine::Json::array()},
                      {"voice_found", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}};
  start({{"opn_story", kDone}, {"tutor_6", kDone}, {"tutor_7", kDone}, {"win_story", rec}});
  open_diary(0);
  const std::string row = game::IntTaskPanelImpl::Text(1);
  bool shown = false;
  for (int frame = 0; frame < 120; ++frame) {
    h->advance(1.0 / 60);
    if (!E().scene().exists(row)) continue;
    const engine::Json params = E().scene().get_prop(row, "text_params");
    if (!params.is_array() || params.size() < 4) continue;
    shown = true;
    const std::string text = params[3].is_string() ? params[3].get<std::string>() : params[3].dump();
    EXPECT_EQ(text.find("phrase"), std::string::npos) << text << " at frame " << frame;
    if (text.find("phrase") != std::string::npos) break;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(room_on_screen(), HoStory::kName);
}

// The exit room is read back from the save: only a room of the chapter is taken.
TEST_F(Story, TheSavedExitRoomMustBeARoomOfTheChapter) {
  struct Case {
    const char* saved;
    const char* exit;
  };
  const std::vector<std::string> rooms = game::Level1::ChapterTables1().room_names;
  const Case cases[] = {{"rm_street", "rm_street"},          {"rm_onhighway", "rm_onhighway"},
                        {"rm_nosuchroom", "rm_neartowngates"}, {"ho_story", "rm_neartowngates"},
                        {"../rm_street", "rm_neartowngates"},  {"rm_street/../x", "rm_neartowngates"},
                        {"", "rm_neartowngates"}};
  for (const Case& c : cases) EXPECT_EQ(HoStory::ChapterRoomOr(c.saved, rooms), c.exit) << c.saved;
  start({{"opn_story", kDone}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // The opener writes the room on screen; a damaged save stands in its place here.
    if (std::string(c.exit) != "rm_neartowngates") continue;
    record()["exitroom"] = c.saved;
    ctx().cmn.GotoRoom(HoStory::kName);
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), HoStory::kName);
    EXPECT_EQ(ctx().cmn.ho().ExitRoom("story"), c.exit);
    ASSERT_TRUE(h->click(HoStory::kGate));
    h->advance(1.5);
    EXPECT_EQ(room_on_screen(), c.exit);
    EXPECT_EQ(record()["exitroom"], "rm_neartowngates") << "the damaged name is not kept";
  }
}

// A replay under "secret" starts from the start look and leaves the story untouched.
TEST_F(Story, AReplayLeavesTheStoryAloneAndStartsFromTheStartLook) {
  start();
  open_diary();
  find_spread(1);
  find("following");
  ASSERT_TRUE(h->click(HoStory::kGate));
  h->advance(1.5);
  const engine::Json story_before = h->vy_global()["progress"]["std"];
  const engine::Json played_before = h->vy_global().value("playedhops", engine::Json());
  const engine::Json nohint_before = h->vy_global().value("nohintho", engine::Json());
  const auto items_before = ui().inventory().InventoryItems();

  auto& g = h->vy_global();
  g["progress"]["secret"]["win_story"] = {{"done", 0}, {"start", 0}};
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // The extras room's replay start puts the game under "secret".
    ctx().prg.current = "secret";
    g["currentprogress"] = "secret";
    ctx().cmn.GotoRoom(HoStory::kName);
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), HoStory::kName);
    EXPECT_EQ(stage("secret"), 1);
    EXPECT_EQ(record("secret")["voice_found"][0], engine::Json::array({0, 0, 0}));
    for (const char* o : {"spr_story_hook", "obj_story_hook_2", "spr_story_following", "spr_story_pencil",
                          "spr_story_pencil_shadow"})
      EXPECT_TRUE(exists(o)) << o << " is back in its start place";
    EXPECT_EQ(E().scene().parent_of("spr_story_hook"), "obj_story_page_1_1");
    EXPECT_TRUE(takes_input("spr_story_hook"));
    EXPECT_EQ(story().hop_type(), "voice2");
    const engine::Handler* up = E().scene().handler(E().scene().find(HoStory::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()") << "the exit gate asks before it leaves";
    for (int p = 1; p <= HoStory::kSpreads; ++p) find_spread(p);
    find("pencil", 2.5);
    EXPECT_EQ(record("secret")["done"], 1);
    EXPECT_FALSE(takes_input(HoStory::kGate)) << "the way out is the result window";
    // Next run: the result window goes, and the record is reset as the extras room's replay start does.
    E().modules().call("int_dialog_secretroom", "HideAnim");
    h->advance(0.7);  // the window pops out before its way back
    ctx().cmn.GotoRoom("rm_neartowngates");
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), "rm_neartowngates");
    g["progress"]["secret"]["win_story"]["done"] = 0;
    g["progress"]["secret"]["win_story"]["start"] = 0;
    g["progress"]["secret"]["win_story"]["found"] = engine::Json::array();
  }
  EXPECT_EQ(g["progress"]["std"], story_before);
  EXPECT_EQ(g.value("playedhops", engine::Json()), played_before);
  EXPECT_EQ(g.value("nohintho", engine::Json()), nohint_before);
  EXPECT_EQ(ui().inventory().InventoryItems(), items_before);
  EXPECT_FALSE(has("inv_pencil"));
}

}  // namespace
}  // namespace story_test
