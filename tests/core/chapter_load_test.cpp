// The level switch and the chapter load: records in quest order, the replay of done and started
// events, the saved or start room, chapter resets by slot, and what happens when the profile
// cannot be loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/profiles.hpp"
#include "game/widgets/interface.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace chapter_load_test {
namespace {

struct ChapterLoad : ::testing::Test {
  explicit ChapterLoad(fixture::ChapterPlan plan = {}) {
    harness::HarnessOptions opts;
    opts.extra_asset_roots = {harness::fixture("chapter")};
    opts.before_boot = [this, plan](engine::Engine& e) { journal = fixture::install(e, plan); };
    h = std::make_unique<harness::Harness>(opts);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  // A player profile made the way the menu makes one, saved.
  void make_profile(const std::string& name = "Tester") {
    auto& p = E().profiles();
    ASSERT_TRUE(p.add(name));
    ASSERT_TRUE(p.set_current(name));
    common().ProfileInit();
    ASSERT_TRUE(p.holds_current());
    ASSERT_TRUE(p.save());
  }
  // Marks events in the stored profile, as an earlier session would have left them.
  void store_events(const std::map<std::string, engine::Json>& records, const std::string& room = "") {
    auto& g = E().profiles().vy_global();
    for (const auto& [ev, rec] : records) g["progress"]["std"][ev] = rec;
    if (!room.empty()) g["progress"]["std"]["common"]["currentroom"] = room;
    ASSERT_TRUE(E().profiles().save());
  }
  void enter_chapter(const engine::Json& param = engine::Json()) {
    common().LevelSwitch("level1", param);
    h->advance(1.2);
  }
  std::string room_on_screen() { return E().modules().call("room", "GetCurrentRoom")->get<std::string>(); }
  engine::Json stored(const std::string& pointer) {
    std::ifstream in(E().profiles().file_of("Tester"));
    const auto doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded()) return engine::Json();
    const auto ptr = engine::Json::json_pointer("/vy_global" + pointer);
    return doc.contains(ptr) ? doc[ptr] : engine::Json();
  }

  std::unique_ptr<harness::Harness> h;
  std::shared_ptr<fixture::Journal> journal;
};

TEST_F(ChapterLoad, AFreshChapterGetsEveryRecordAndOpensInItsStartRoom) {
  make_profile();
  enter_chapter();
  EXPECT_EQ(room_on_screen(), "rm_fxa");
  for (const char* ev : {"beg_fx", "get_fxcoin", "use_fxcoin", "opn_fxbox", "clk_fxdoor"})
    EXPECT_EQ(h->get(std::string("/progress/std/") + ev), (engine::Json{{"done", 0}, {"start", 0}})) << ev;
  EXPECT_EQ(h->get("/currentprogress"), "std");
  EXPECT_EQ(h->get("/progress/std/common/chapter"), "level1");
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), "rm_fxa");
  EXPECT_EQ(h->get("/progress/std/common/gamestart"), true);
  // Nothing was done, so nothing was replayed; the first room needs no fade to black.
  EXPECT_FALSE(journal->has("handler:"));
  EXPECT_TRUE(journal->has("rm_fxa.PreOpen@"));
  EXPECT_TRUE(journal->has("rm_fxa.Open@"));
  // The entry saved the new records at once.
  EXPECT_EQ(stored("/progress/std/clk_fxdoor"), (engine::Json{{"done", 0}, {"start", 0}}));
}

// A stored event that is no record (text, list, number, flag) gets a fresh one, with a log line
// naming what it held, as the other damaged values do.
TEST_F(ChapterLoad, AnEventStoredAsAnotherKindIsMadeAfreshWithALogLine) {
  make_profile();
  const std::map<std::string, engine::Json> damaged = {
      {"get_fxcoin", "done"}, {"use_fxcoin", engine::Json::array({1, 1})}, {"opn_fxbox", 1}, {"clk_fxdoor", true}};
  store_events(damaged);
  enter_chapter();
  for (const auto& [ev, bad] : damaged) {
    SCOPED_TRACE(ev);
    EXPECT_EQ(h->get("/progress/std/" + ev), (engine::Json{{"done", 0}, {"start", 0}}));
    EXPECT_TRUE(h->log_has("saved state: progress/std/" + ev + " " + bad.dump() + " is not valid; a fresh record is used"));
  }
  // A record that was only missing is made without one.
  EXPECT_FALSE(h->log_has("saved state: progress/std/beg_fx"));
}

TEST_F(ChapterLoad, ModulesAreInitialisedWithFreshRelationsThenLoadedAfterTheProfile) {
  make_profile();
  enter_chapter();
  const auto& calls = journal->calls;
  auto at = [&](const std::string& prefix) {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(at("rm_fxa.Init"), at("rm_fxb.Init"));
  EXPECT_LT(at("rm_fxb.Init"), at("rm_fxa.Load"));
  EXPECT_LT(at("rm_fxa.Load"), at("rm_fxb.Load"));
  EXPECT_LT(at("rm_fxb.Load"), at("rm_fxa.PreOpen"));
}

TEST_F(ChapterLoad, DoneAndStartedEventsReplayInQuestOrderEachInItsRoom) {
  make_profile();
  // Done in another order than the quest's; one only started.
  store_events({{"opn_fxbox", {{"done", 1}, {"start", 1}}},
                {"beg_fx", {{"done", 1}, {"start", 1}}},
                {"get_fxcoin", {{"done", 0}, {"start", 1}}},
                {"use_fxcoin", {{"done", 1}, {"start", 1}}}});
  enter_chapter();
  // Instant and start-room handlers ran during the entry, in quest order, before PreOpen.
  std::vector<std::string> order;
  for (const auto& c : journal->calls)
    if (c.rfind("handler:", 0) == 0 || c.rfind("rm_fxa.PreOpen", 0) == 0) order.push_back(c.substr(0, c.find('@')));
  EXPECT_EQ(order, (std::vector<std::string>{"handler:beg_fx", "handler:get_fxcoin", "handler:opn_fxbox", "rm_fxa.PreOpen"}));
  // The other room's handler waits for that room.
  EXPECT_FALSE(journal->has("handler:use_fxcoin"));
  common().GotoRoom("rm_fxb");
  h->advance(1.1);
  EXPECT_EQ(journal->count("handler:use_fxcoin"), 1);
  EXPECT_FALSE(journal->has("handler:clk_fxdoor"));
}

TEST_F(ChapterLoad, TheSavedRoomIsEnteredAndABadOneFallsBackToTheStartRoom) {
  make_profile();
  store_events({}, "rm_fxb");
  enter_chapter();
  EXPECT_EQ(room_on_screen(), "rm_fxb");

  store_events({}, "rm_nowhere");
  enter_chapter();
  EXPECT_EQ(room_on_screen(), "rm_fxa");
  EXPECT_TRUE(h->log_has("rm_nowhere"));
}

TEST_F(ChapterLoad, ASlotParameterResetsTheChapterAndOpensTheStartRoom) {
  for (const engine::Json& param : {engine::Json(2), engine::Json("2")}) {
    SCOPED_TRACE(param.dump());
    h.reset();
    h = std::make_unique<harness::Harness>([this] {
      harness::HarnessOptions o;
      o.extra_asset_roots = {harness::fixture("chapter")};
      o.before_boot = [this](engine::Engine& e) { journal = fixture::install(e, {}); };
      return o;
    }());
    make_profile();
    store_events({{"beg_fx", {{"done", 1}, {"start", 1}, {"state", 3}}}, {"win_notinchapter", {{"done", 1}}}}, "rm_fxb");
    enter_chapter(param);
    EXPECT_EQ(room_on_screen(), "rm_fxa");
    EXPECT_EQ(h->get("/progress/std/beg_fx"), (engine::Json{{"done", 0}, {"start", 0}}));
    EXPECT_FALSE(journal->has("handler:"));
    // Records outside the chapter's quest order are left alone.
    EXPECT_EQ(h->get("/progress/std/win_notinchapter/done"), 1);
  }
}

TEST_F(ChapterLoad, AProfileThatCannotBeLoadedGoesBackToTheMenuAndIsNeverOverwritten) {
  make_profile();
  store_events({{"beg_fx", {{"done", 1}, {"start", 1}}}});
  // Damage the stored profile behind the game's back, then start the chapter as a new run of
  // the application would (no state of this profile in memory).
  const std::string file = E().profiles().file_of("Tester");
  { std::ofstream(file) << "{ not json"; }
  const std::string dir = E().profiles().data_dir();
  E().profiles().open(dir);
  E().profiles().vy_global() = engine::Json::object();
  ASSERT_TRUE(h->start_level("level1"));
  h->advance(1.2);
  EXPECT_TRUE(h->log_has("FATAL ERROR!!! Save doesn't exist!"));
  EXPECT_FALSE(journal->has("rm_fxa.PreOpen"));
  EXPECT_EQ(E().current_start().level, "menu");
  EXPECT_TRUE(h->log_has("corrupt"));
  // The damaged file was kept aside; the chapter wrote nothing, and the menu's start set the
  // profile up afresh in a new file.
  bool kept_aside = false;
  for (const auto& f : std::filesystem::directory_iterator(E().profiles().data_dir() + "/profiles"))
    if (f.path().string().find(".damaged-") != std::string::npos) {
      kept_aside = true;
      std::ifstream in(f.path());
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ not json");
    }
  EXPECT_TRUE(kept_aside);
  const engine::Json stored = engine::parse_json([&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  EXPECT_EQ(stored["vy_global"]["progress"]["std"].contains("beg_fx"), false);
  EXPECT_EQ(stored["vy_global"]["currentprogress"], "std");
}

// A progress flag of a type or range the game never writes is damage, as a file that does not
// parse is: the chapter does not run on it, the player is told in the menu, the file is kept aside
// byte for byte, and the profile starts again.
TEST(ChapterLoadFlags, AFlagTheGameNeverWritesIsDamageAsAFileThatDoesNotParse) {
  struct Case {
    const char* field;
    const char* value;  // as it stands in the file
    const char* named;  // as the log names it
  };
  const Case cases[] = {{"done", "2", "2"},          {"done", "-1", "-1"},          {"done", "1.5", "1.5"},
                        {"done", "\"yes\"", "\"yes\""}, {"done", "1e20", "1e+20"},     {"done", "true", "true"},
                        {"done", "1.0", "1.0"},      {"start", "2", "2"},           {"start", "\"1\"", "\"1\""}};
  struct Run : ChapterLoad {
    void TestBody() override {}
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value);
    Run t;
    t.make_profile();
    const std::string file = t.E().profiles().file_of("Tester");
    const std::string other = std::string(c.field) == "done" ? "start" : "done";
    const std::string text = std::string(R"({"name": "Tester", "vy_global": {"gamemode": 1, "currentprogress": "std", )") +
                             R"("progress": {"std": {"common": {"chapter": "level1", "gamestart": true}, )" +
                             R"("get_fxcoin": {")" + other + R"(": 1, ")" + c.field + R"(": )" + c.value + "}}}}}";
    { std::ofstream(file) << text; }
    t.E().profiles().open(t.E().profiles().data_dir());
    t.E().profiles().vy_global() = engine::Json::object();
    ASSERT_TRUE(t.h->start_level("level1"));
    t.h->advance(1.2);
    EXPECT_FALSE(t.journal->has("rm_fxa.PreOpen")) << "the chapter ran on the damaged state";
    EXPECT_EQ(t.E().current_start().level, "menu");
    EXPECT_TRUE(t.h->log_has("corrupt"));
    EXPECT_TRUE(t.h->log_has(std::string("progress/std/get_fxcoin/") + c.field + " is " + c.named + ", not 0 or 1"));
    std::ifstream aside(file + ".damaged-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
    EXPECT_EQ(t.stored("/progress/std/get_fxcoin"), engine::Json()) << "the profile starts again";
    EXPECT_EQ(t.stored("/gamemode"), 0);
  }
}

// What the game writes loads as it stands: 0 and 1, and a flag left null by a look-up.
TEST_F(ChapterLoad, TheFlagsTheGameWritesLoadWithNoDamage) {
  make_profile();
  store_events({{"beg_fx", {{"done", 1}, {"start", 1}}},
                {"get_fxcoin", {{"done", 0}, {"start", 1}}},
                {"use_fxcoin", {{"done", nullptr}, {"start", 0}}}});
  const std::string dir = E().profiles().data_dir();
  E().profiles().open(dir);
  E().profiles().vy_global() = engine::Json::object();
  ASSERT_TRUE(h->start_level("level1"));
  h->advance(1.2);
  EXPECT_EQ(E().current_start().level, "level1");
  EXPECT_FALSE(h->log_has("damaged"));
  EXPECT_EQ(h->get("/progress/std/beg_fx/done"), 1);
}

TEST_F(ChapterLoad, WhatTheCallerWritesAfterTheSwitchIsSaved) {
  make_profile();
  // A dialog's action: choose the mode, switch, then write the chapter it starts.
  E().guard([&] {
    E().profiles().vy_global()["gamemode"] = 2;
    common().LevelSwitch("level1");
    E().profiles().vy_global()["progress"]["std"]["common"]["gamewin"] = false;
    E().profiles().vy_global()["custom_marker"] = "after";
  });
  EXPECT_EQ(stored("/gamemode"), 2);
  EXPECT_EQ(stored("/custom_marker"), "after");
}

TEST_F(ChapterLoad, ALevelSwitchTheEngineWouldRefuseLeavesTheLevelAsItIs) {
  auto* ui = E().modules().get<game::Interface>("interface");
  ASSERT_NE(E().modules().find("int_window"), nullptr);  // one of the menu's widgets
  const int starts = E().starts();
  for (const auto& [level, param] : {std::pair<std::string, engine::Json>{"level9", nullptr}, {"menu", {{"a", 1}}}}) {
    SCOPED_TRACE(level);
    E().guard([&] { common().LevelSwitch(level, param); });
    EXPECT_TRUE(h->log_has("LevelSwitch refused: no level '" + level + "'"));
  }
  EXPECT_EQ(E().starts(), starts);
  EXPECT_NE(E().modules().find("int_window"), nullptr) << "the widgets stay registered";
  EXPECT_FALSE(E().loading_screen_visible());
  EXPECT_FALSE(ui->registry().registered().empty());
}

TEST_F(ChapterLoad, ALevelSwitchDestroysEveryWidgetOfTheWidgetLayer) {
  struct Widget : game::GameModule {
    Widget(game::Runtime& rt, int& destroyed) : GameModule("int_testwidget", rt) {
      expose("Destroy", [&destroyed](const engine::Args&) {
        ++destroyed;
        return engine::Json();
      });
    }
  };
  int destroyed = 0;
  game::Runtime* rt = &common().runtime();
  E().modules().add_factory("test/widget", [rt, &destroyed] { return std::make_unique<Widget>(*rt, destroyed); });
  E().modules().load("test/widget");
  E().scene().create("int_testwidget", engine::Kind::Plain, game::Interface::kOriginHub);
  E().guard([&] {
    common().LevelSwitch("menu", "game");
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(E().loading_screen_visible());
  });
  EXPECT_FALSE(E().loading_screen_visible()) << "the menu has started";
}

}  // namespace
}  // namespace chapter_load_test
