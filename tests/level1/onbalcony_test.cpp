// The balcony's hidden-object scene on the real chapter, entered from the street: the finds on the
// balcony and in the three notes, the two locked tasks freed by the knife and the amulet, the win
// with the silver eye, re-entry and a chapter load, wrong drops and bad calls, the hint, and a
// replay under "secret".
#include <cmath>
#include <string>
#include <vector>

#include "game/widgets/int_taskpanel.hpp"
#include "level1/onbalcony_fixture.hpp"

namespace onbalcony_test {
namespace {

using game::HoOnbalcony;
using onbalconytest::Onbalcony;
using chaptertest::kDone;

// Field positions of the hint's comet rings now showing, by the object each was aimed at.
struct HintShot {
  bool at(Onbalcony& t, const std::string& ring, const std::string& target) {
    if (!t.exists(ring) || !t.exists(target)) return false;
    const engine::Point a = t.E().scene().field_position(ring), b = t.E().scene().field_position(target);
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
  }
};
constexpr const char* kRing = "fx_hint_place_ho_onbalcony_2";
constexpr const char* kPairRing = "fx_hint_place_ho_onbalcony_double_hint_2";

TEST_F(Onbalcony, TheBalconyIsPlayedToItsWinAndHandsTheSilverEyeOver) {
  start();
  enter();
  // A fresh scene: twelve rows, sixteen finds, the locked rows and the notes' rows light blue.
  EXPECT_EQ(countdown(), 16);
  EXPECT_EQ(record()["start"], 1);
  EXPECT_EQ(record()["unmark"]["gloves"]["done"], 0);
  EXPECT_EQ(record()["unmark"]["silvereye"]["done"], 0);
  for (int row : {1, 6, 8, 11, 12}) EXPECT_EQ(row_colour(row), blue()) << row;
  for (int row : {2, 3, 4, 5, 7, 9, 10}) EXPECT_EQ(row_colour(row), white()) << row;
  EXPECT_FALSE(input_flag("obj_onbalcony_gloves"));
  EXPECT_FALSE(input_flag("obj_onbalcony_silvereye"));
  // A note's item hangs on its small note, where a click opens the note instead of finding it.
  EXPECT_EQ(parent("obj_onbalcony_trebleclef"), HoOnbalcony::SmallNote(1));
  EXPECT_TRUE(input_flag("obj_onbalcony_trebleclef"));
  EXPECT_FALSE(E().input().click("obj_onbalcony_trebleclef")) << "the small note lies over it";

  // Each battery is a find of its own; the row counts down and completes at the fifth.
  for (int k = 1; k <= 5; ++k) find("battery" + std::to_string(k));
  ASSERT_EQ(record()["found"].size(), 5u);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(record()["found"][k - 1],
              engine::Json({{"task", "battery"}, {"object", "spr_onbalcony_battery" + std::to_string(k)}}));
    EXPECT_FALSE(exists("spr_onbalcony_battery" + std::to_string(k) + "_shadow"));
  }
  EXPECT_EQ(record()["state"][3][5], engine::Json({1, 1, 1, 1, 1}));
  EXPECT_EQ(scene().selected_multi_tasks().size(), 5u);
  EXPECT_EQ(countdown(), 11);
  for (const char* i : {"shoe", "watch", "lock", "feather", "collar", "corkscrew"}) find(i);

  // Note 1: opened from its small note, its row white and every other open row blue; its item's
  // find closes it and the small note opens no more.
  open_note(1);
  EXPECT_TRUE(h->log_has("bbt_obj_onbalcony_note_1"));
  EXPECT_EQ(num(HoOnbalcony::Note(1), "alpha"), 1);
  EXPECT_EQ(row_colour(1), white());
  EXPECT_EQ(row_colour(12), blue());
  EXPECT_EQ(parent("obj_onbalcony_trebleclef"), "spr_onbalcony_trebleclef");
  EXPECT_FALSE(input_flag("obj_onbalcony_bird"));
  find("trebleclef", 0.4);
  EXPECT_EQ(scene().current_screen(), HoOnbalcony::kBalcony);
  EXPECT_EQ(num(HoOnbalcony::Note(1), "alpha"), 0);
  EXPECT_FALSE(takes_input(HoOnbalcony::SmallNote(1)));
  EXPECT_EQ(row_colour(12), blue());
  // Notes 2 and 3, one closed by hand before its item is found.
  open_note(2);
  ASSERT_TRUE(h->click(HoOnbalcony::Note(2)));
  h->advance(0.5);
  EXPECT_EQ(scene().current_screen(), HoOnbalcony::kBalcony);
  EXPECT_TRUE(takes_input(HoOnbalcony::SmallNote(2)));
  open_note(2);
  find("bird");
  open_note(3);
  EXPECT_FALSE(h->log_has("bbt_obj_onbalcony_note_3")) << "note 3 has no text";
  find("ladder");
  EXPECT_EQ(record()["state"], engine::Json::parse("[[1],[1],[1],[1,1,1,1,1,[1,1,1,1,1],0,1,0]]"));
  EXPECT_EQ(countdown(), 2);

  // The knife opens the suitcase: the gloves are unlocked at once and fly from beside it.
  use_tool("knife");
  EXPECT_TRUE(done("use_holvl1knife"));
  EXPECT_FALSE(exists("spr_onbalcony_knife"));
  EXPECT_FALSE(exists("obj_onbalcony_use_knife"));
  EXPECT_EQ(num("anm_onbalcony_suitcase", "frame"), 300);
  EXPECT_EQ(record()["unmark"]["gloves"]["done"], 1);
  EXPECT_EQ(row_colour(8), white());
  EXPECT_EQ(row_colour(11), blue()) << "the silver eye stays locked";
  const double gloves_x = num("spr_onbalcony_gloves", "x");
  ASSERT_TRUE(h->click("obj_onbalcony_gloves"));
  EXPECT_EQ(num("spr_onbalcony_gloves", "x"), gloves_x + 171);
  EXPECT_EQ(num("obj_onbalcony_gloves_name", "x"), gloves_x) << "the caption shows where the gloves lay";
  h->advance(1.2);
  use_tool("amulet");
  EXPECT_TRUE(done("use_holvl1amulet"));
  EXPECT_EQ(num("anm_onbalcony_casket", "frame"), 300);
  find("silvereye", 2.5);

  EXPECT_EQ(record()["done"], 1);
  EXPECT_EQ(h->vy_global()["playedhops"]["win_onbalcony"], 1);
  EXPECT_EQ(h->vy_global()["nohintho"]["win_onbalcony"], 1);
  EXPECT_EQ(record()["found"].size(), 16u);
  EXPECT_EQ(record()["unmark"], engine::Json({{"gloves", {{"done", 1}}}, {"silvereye", {{"done", 1}}}}));
  EXPECT_EQ(h->vy_global()["progress"]["std"]["common"]["currentroom"], "rm_street");
  ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
  h->advance(1.5);
  EXPECT_TRUE(done("win_onbalcony"));
  EXPECT_EQ(room_on_screen(), "rm_street");
  EXPECT_TRUE(has("inv_silvereye"));
  EXPECT_FALSE(exists(HoOnbalcony::kHostGate));
  // A chapter load keeps the reward and the gate gone.
  reload();
  EXPECT_TRUE(has("inv_silvereye"));
  EXPECT_FALSE(exists(HoOnbalcony::kHostGate));
}

// What a player reads on the task list: the batteries' row counts down with each find, and the
// row of a task found whole reads as its name, crossed out.
TEST_F(Onbalcony, TheTaskRowsReadTheCountLeftAndAFoundTaskCrossedOut) {
  start();
  enter();
  const auto row = [this](const std::string& task) {
    const std::string look = h->run("look").output;
    for (const auto& [r, rec] : E().modules().get<game::IntTaskPanel>(game::IntTaskPanel::kObject)->task_params)
      if (rec.value("name", "") == "tsk_onbalcony_" + task) {
        const std::string line = "text txt_int_taskpanel_task_" + std::to_string(r) + ": ";
        const std::size_t at = look.find(line);
        return at == std::string::npos ? std::string("(not shown)") : look.substr(at + line.size(), look.find('\n', at) - at - line.size());
      }
    return std::string("(no row)");
  };
  EXPECT_EQ(row("battery"), "\"Batteries (5)\"");
  EXPECT_EQ(row("shoe"), "\"Shoe\"");
  find("battery1");
  EXPECT_EQ(row("battery"), "\"Batteries (4)\"");
  for (const char* b : {"battery2", "battery3", "battery4"}) find(b);
  EXPECT_EQ(row("battery"), "\"Batteries (1)\"") << "a row counted down keeps its count";
  find("shoe");
  EXPECT_EQ(row("shoe"), "\"Shoe\" (crossed out)");
}

TEST_F(Onbalcony, ReentryKeepsTheOpenNoteAndAChapterLoadRestoresTheBalconyFromItsRecord) {
  start();
  enter();
  find("shoe");
  find("battery2");
  use_tool("knife");
  open_note(2);
  leave();
  ASSERT_EQ(room_on_screen(), "rm_street");
  // Back during the same chapter load: note 2 is still open, with its item to find.
  enter();
  EXPECT_EQ(scene().current_screen(), 2);
  EXPECT_EQ(num(HoOnbalcony::Note(2), "alpha"), 1);
  EXPECT_TRUE(takes_input("obj_onbalcony_bird"));
  EXPECT_FALSE(input_flag("obj_onbalcony_watch"));
  EXPECT_FALSE(exists("spr_onbalcony_shoe"));
  EXPECT_FALSE(exists("spr_onbalcony_battery2"));
  ASSERT_TRUE(h->click(HoOnbalcony::Note(2)));
  h->advance(0.5);
  leave();

  reload();
  enter();
  // The balcony view, the found items gone, no knife, the suitcase open and the gloves findable.
  EXPECT_EQ(scene().current_screen(), HoOnbalcony::kBalcony);
  EXPECT_EQ(num(HoOnbalcony::Note(2), "alpha"), 0);
  for (const char* o : {"spr_onbalcony_shoe", "spr_onbalcony_shoe_shadow", "spr_onbalcony_battery2",
                        "spr_onbalcony_battery2_shadow", "spr_onbalcony_knife", "spr_onbalcony_knife_sh",
                        "obj_onbalcony_use_knife"})
    EXPECT_FALSE(exists(o)) << o;
  EXPECT_TRUE(exists("spr_onbalcony_battery1"));
  EXPECT_EQ(num("anm_onbalcony_suitcase", "frame"), 300);
  EXPECT_EQ(countdown(), 14);
  EXPECT_EQ(row_colour(8), white());
  EXPECT_TRUE(takes_input("obj_onbalcony_gloves"));
  EXPECT_FALSE(input_flag("obj_onbalcony_silvereye"));
  find("gloves");
  EXPECT_EQ(record()["state"][3][6], 1);
  EXPECT_EQ(countdown(), 13);
}

// A drop beside the use place, or of the wrong tool, records nothing; the tool returns.
TEST_F(Onbalcony, AWrongToolDropRecordsNothing) {
  start();
  enter();
  const engine::Json rec_before = record();
  const double x = num("spr_onbalcony_knife", "x"), y = num("spr_onbalcony_knife", "y");
  for (const char* target : {"obj_onbalcony_use_amulet", "spr_onbalcony_lock"}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(h->drag("spr_onbalcony_knife", target));
    EXPECT_EQ(parent("spr_onbalcony_knife"), HoOnbalcony::kName);
    EXPECT_EQ(num("spr_onbalcony_knife", "x"), x);
    EXPECT_EQ(num("spr_onbalcony_knife", "y"), y);
    h->advance(0.3);
    EXPECT_EQ(num("spr_onbalcony_knife_sh", "alpha"), 1) << "the shadow fades back";
    EXPECT_FALSE(done("use_holvl1knife"));
    EXPECT_FALSE(done("use_holvl1amulet"));
    EXPECT_EQ(record(), rec_before);
    EXPECT_TRUE(exists("obj_onbalcony_use_knife"));
    EXPECT_FALSE(input_flag("obj_onbalcony_gloves"));
  }
}

// Calls with names or numbers the layout never gives, or finds that cannot happen now, change
// nothing.
TEST_F(Onbalcony, RefusedCallsChangeNothing) {
  start();
  enter();
  const engine::Json rec_before = record();
  struct Case {
    const char* op;
    engine::Args args;
  };
  const std::vector<Case> cases = {
      {"ItemFound", {"nothing"}},        {"ItemFound", {"battery"}},     {"ItemFound", {"battery", 6}},
      {"ItemFound", {"battery", 0}},     {"ItemFound", {"battery", 1.5}}, {"ItemFound", {"trebleclef"}},
      {"ItemFound", {"gloves"}},         {"ItemFound", {"silvereye"}},    {"ItemFound", {42}},
      {"OpenNote", {0}},                 {"OpenNote", {4}},               {"OpenNote", {"1"}},
      {"CloseNote", {2}},                {"StartDrag", {"spoon"}},        {"use_amulet", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op + (c.args.empty() ? std::string() : " " + c.args[0].dump()));
    E().modules().call(HoOnbalcony::kName, c.op, c.args);
    h->advance(0.5);
    EXPECT_EQ(record(), rec_before);
    EXPECT_EQ(scene().current_screen(), HoOnbalcony::kBalcony);
    EXPECT_TRUE(exists("spr_onbalcony_amulet"));
    EXPECT_FALSE(done("use_holvl1amulet"));
  }
  // A battery found twice counts once.
  find("battery3");
  E().modules().call(HoOnbalcony::kName, "ItemFound", {"battery", 3});
  EXPECT_EQ(record()["found"].size(), 1u);
}

// The hint never points at a locked task: once only the locked ones are left it shows the tool
// and its use place, the knife first, then, with the gloves found, the amulet.
TEST_F(Onbalcony, TheHintFallsBackToTheToolsUseOnlyWhenTheLockedTasksAreLeft) {
  start();
  enter();
  auto hint = [this] {
    E().modules().call("common_impl", "ButtonHint_Click", {true});
  };
  auto clear = [this] { h->advance(4); };
  HintShot shot;
  find_unlocked();
  hint();
  EXPECT_TRUE(shot.at(*this, kRing, "obj_onbalcony_use_knife"));
  EXPECT_TRUE(shot.at(*this, kPairRing, "spr_onbalcony_knife"));
  EXPECT_EQ(record()["is_hint"], 1);
  clear();
  use_tool("knife");
  hint();
  EXPECT_TRUE(shot.at(*this, kRing, "obj_onbalcony_gloves")) << "the freed gloves are an ordinary task";
  clear();
  find("gloves");
  hint();
  EXPECT_TRUE(shot.at(*this, kRing, "obj_onbalcony_use_amulet"));
  EXPECT_TRUE(shot.at(*this, kPairRing, "spr_onbalcony_amulet"));
  clear();
  use_tool("amulet");
  find("silvereye", 2.5);
  EXPECT_EQ(record()["done"], 1);
  EXPECT_FALSE(h->vy_global().contains("nohintho") && h->vy_global()["nohintho"].contains("win_onbalcony"));
  EXPECT_EQ(h->vy_global()["playedhops"]["win_onbalcony"], 1);
}

// With the balcony on screen a note's item is hinted on its small note; with a note open only
// that note's item is.
TEST_F(Onbalcony, TheHintFollowsTheViewOnScreen) {
  start();
  enter();
  HintShot shot;
  for (const char* i : {"shoe", "watch", "lock", "feather", "collar", "corkscrew", "battery1", "battery2", "battery3",
                        "battery4", "battery5"})
    find(i);
  // Left: the three notes' items, hanging on their small notes.
  E().modules().call("common_impl", "ButtonHint_Click", {true});
  const bool on_small_note = shot.at(*this, kRing, HoOnbalcony::SmallNote(1)) ||
                             shot.at(*this, kRing, HoOnbalcony::SmallNote(2)) ||
                             shot.at(*this, kRing, HoOnbalcony::SmallNote(3));
  EXPECT_TRUE(on_small_note);
  h->advance(4);
  open_note(3);
  for (int i = 0; i < 3; ++i) {
    E().modules().call("common_impl", "ButtonHint_Click", {true});
    EXPECT_TRUE(shot.at(*this, kRing, "obj_onbalcony_ladder"));
    h->advance(4);
  }
}

// A replay starts from the start look (balcony view, tools back, both marked tasks locked) even
// after a replay left with a note open and a tool used; the story is left alone.
TEST_F(Onbalcony, AReplayLeavesTheStoryAloneAndStartsFromTheStartLook) {
  start();
  enter();
  find("shoe");
  use_tool("knife");
  leave();
  auto& g = h->vy_global();
  const engine::Json story_before = g["progress"]["std"];
  const engine::Json achievements_before = g.value("achievements", engine::Json());
  const engine::Json played_before = g.value("playedhops", engine::Json());
  const auto items_before = ui().inventory().InventoryItems();

  g["progress"]["secret"]["win_onbalcony"] = {{"done", 0}, {"start", 0}};
  // The town gates entered under the replay's type play their arrival again, whose ghost went
  // with the story's arrival (a replay from the extras room loads the chapter anew): three
  // operations of each run name it.
  h->expect_missing_objects(6);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ctx().prg.current = "secret";
    g["currentprogress"] = "secret";
    ctx().cmn.GotoRoom(HoOnbalcony::kName);
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), HoOnbalcony::kName);
    EXPECT_EQ(scene().current_screen(), HoOnbalcony::kBalcony);
    EXPECT_EQ(num(HoOnbalcony::Note(2), "alpha"), 0);
    for (const char* o : {"spr_onbalcony_knife", "spr_onbalcony_knife_sh", "obj_onbalcony_use_knife", "spr_onbalcony_shoe",
                          "spr_onbalcony_shoe_shadow", "spr_onbalcony_amulet"})
      EXPECT_TRUE(exists(o)) << o << " is back";
    EXPECT_EQ(parent("spr_onbalcony_knife"), HoOnbalcony::kName);
    EXPECT_NE(num("anm_onbalcony_suitcase", "frame"), 300);
    EXPECT_FALSE(input_flag("obj_onbalcony_gloves"));
    EXPECT_EQ(record("secret")["unmark"]["gloves"], engine::Json({{"done", 0}, {"start", 0}}));
    EXPECT_EQ(record("secret")["unmark"]["silvereye"], engine::Json({{"done", 0}, {"start", 0}}));
    EXPECT_EQ(g["progress"]["secret"]["use_holvl1knife"], engine::Json({{"done", 0}, {"start", 0}}));
    EXPECT_EQ(countdown(), 16);
    EXPECT_EQ(row_colour(8), blue());
    // Part of a run: a find, the knife, note 2 left open.
    find("shoe");
    use_tool("knife");
    EXPECT_EQ(record("secret")["unmark"]["gloves"]["done"], 1);
    open_note(2);
    // The next replay start, as the extras room gives it.
    ctx().cmn.GotoRoom("rm_neartowngates");
    h->advance(1.5);
    g["progress"]["secret"]["win_onbalcony"]["done"] = 0;
    g["progress"]["secret"]["win_onbalcony"]["start"] = 0;
    g["progress"]["secret"]["win_onbalcony"]["found"] = engine::Json::array();
  }
  // A whole replay, won: the result window instead of the reward, the street's gate stays.
  ctx().prg.current = "secret";
  g["currentprogress"] = "secret";
  ctx().cmn.GotoRoom(HoOnbalcony::kName);
  h->advance(1.5);
  find_unlocked();
  use_tool("knife");
  find("gloves");
  use_tool("amulet");
  find("silvereye", 2.5);
  EXPECT_EQ(record("secret")["done"], 1);
  EXPECT_FALSE(takes_input(HoOnbalcony::kGate)) << "the way out is the result window";
  EXPECT_TRUE(exists(HoOnbalcony::kHostGate));
  EXPECT_FALSE(has("inv_silvereye"));
  EXPECT_EQ(g["progress"]["std"], story_before);
  EXPECT_EQ(g.value("achievements", engine::Json()), achievements_before);
  EXPECT_EQ(g.value("playedhops", engine::Json()), played_before);
  EXPECT_EQ(ui().inventory().InventoryItems(), items_before);
}

// A damaged saved state is rebuilt from the finds the record lists.
TEST_F(Onbalcony, ADamagedStateIsRebuiltFromTheFinds) {
  engine::Json rec = {{"done", 0}, {"start", 1}, {"stage", {{"current", 1}, {"last", 1}}},
                      {"unmark", {{"gloves", {{"done", 0}}}, {"silvereye", {{"done", 0}}}}},
                      {"found", {{{"task", "shoe"}, {"object", "spr_onbalcony_shoe"}},
                                 {{"task", "battery"}, {"object", "spr_onbalcony_battery4"}}}}};
  for (const engine::Json& bad : {engine::Json("x"), engine::Json::parse("[[0],[0]]"),
                                  engine::Json::parse("[[0],[0],[0],[0,0,0,0,0,[0,0],0,0,0]]")}) {
    SCOPED_TRACE(bad.dump());
    rec["state"] = bad;
    h = std::make_unique<harness::Harness>();
    start({{"win_onbalcony", rec}});
    enter();
    EXPECT_EQ(record()["state"], engine::Json::parse("[[0],[0],[0],[1,0,0,0,0,[0,0,0,1,0],0,0,0]]"));
    EXPECT_EQ(countdown(), 14);
    find("battery1");
    EXPECT_EQ(record()["state"][3][5], engine::Json({1, 0, 0, 1, 0}));
  }
}

}  // namespace
}  // namespace onbalcony_test
