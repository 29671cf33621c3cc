// The two scene frames' hooks on a small scene and game of their own: a hidden-object scene that
// owns its ending (the win under the room lock, the switch asked for before the lock goes, a
// second start refused, the ending again on an entry once it is due, the progress names published
// for the hint button) and a mini-game's Open steps after the win and in a replay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/services/interface_impl.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/services/achievements.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/core/saved_state.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace scene_frames_test {
namespace {

using engine::Json;

constexpr const char* kHost = "rm_fxa";
constexpr const char* kScene = "ho_fxend";
constexpr const char* kGame = "mg_fxhook";
constexpr const char* kQuiet = "mg_fxquiet";
constexpr const char* kLate = "mg_fxlate";
constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_bridge_env";

// What the scene and the game ran, in order.
using Notes = std::vector<std::string>;

void MakeRoomObject(engine::Engine& e, const std::string& name) {
  auto& scene = e.scene();
  if (!scene.exists(name)) scene.create(name, engine::Kind::Plain, scene.exists("room_hub") ? "room_hub" : "");
}

class HoFxend : public game::HoSceneFrame {
 public:
  HoFxend(game::Runtime& rt, std::shared_ptr<Notes> notes)
      : HoSceneFrame(rt, {.scene = "fxend", .exit_room = kHost, .exit_gate = "grm_fxend_fxa",
                          .ambience = kAmbience, .win_hint = {.room = kHost, .zz = kScene, .zz_gate = "gho_fxa_fxend"}, .win_room = kHost}),
        notes_(std::move(notes)) {
    MakeRoomObject(eng(), kScene);
    if (!eng().scene().exists("spr_fxend_cup")) eng().scene().create("spr_fxend_cup", engine::Kind::Picture, kScene);
  }
  std::vector<std::string> ho_hint_progress_names() const override { return {"clk_fxendbox"}; }

 protected:
  // Two in-scene clicks on the standard use steps: the box under the room lock, the lid under the
  // plain one.
  void RegisterScene() override {
    auto steps = [](const char* event, bool room_lock) {
      return game::Click{.event = event, .hint = false,
                         .use = game::UseSteps{.play = [](game::Sequence& s) { s.Wait(0.5); }, .fire_inv = false,
                                               .room_lock = room_lock}};
    };
    Clicks({steps("clk_fxendbox", true), steps("clk_fxendlid", false)});
  }
  Json StageList(int) override {
    Json list = Json::array();
    game::HoPanelFacade::TaskPanelTaskAdd(list, "cup", 1, 0, Json::array({{"spr_fxend_cup"}}));
    return list;
  }
  void WinSteps(game::Sequence& s) override {
    s.Then([this] { notes_->push_back("closing"); }).Wait(0.5).Then([this] { notes_->push_back("closed"); });
  }
  void ReplayOpen() override { notes_->push_back("replay open"); }

 private:
  std::shared_ptr<Notes> notes_;
};

class MgFxhook : public game::MiniGameRoom {
 public:
  // game: "fxhook" with the frame's music, "fxquiet" with none (the game starts its own),
  // "fxlate" ending itself after its win, the notices held for it.
  MgFxhook(game::Runtime& rt, std::shared_ptr<Notes> notes, const std::string& game = "fxhook")
      : MiniGameRoom("mg_" + game, rt, {.game = game, .host_room = kHost, .host_gate = "gmg_fxa_" + game,
                                        .exit_gate = "grm_" + game + "_fxa", .exit_sender = game + "_fxa", .ambience = kAmbience,
                                        .music = game == "fxquiet" ? "" : game::HoSceneFrame::kMusic,
                                        .back_to_host = game != "fxlate", .notices_at_end = game == "fxlate"}),
        notes_(std::move(notes)) {
    MakeRoomObject(eng(), name());
    const std::string gate = "grm_" + game + "_fxa";
    if (!eng().scene().exists(gate)) eng().scene().create(gate, engine::Kind::Plain, name());
  }
  void Reset() override {}
  void Skip() override {}
  void WinNow() {
    Win();
    WinEnd();
  }

 protected:
  std::vector<game::WinHandler> WinHandlers() override { return {}; }
  Json StartRecord() override { return {{"state", 0}}; }
  bool ValidBoard(const Json& board) override { return board.is_number(); }
  void DrawScene() override {}
  void OpenGame() override { notes_->push_back("open game"); }
  void OpenAfterWin() override { notes_->push_back("open after win"); }
  void OpenReplay() override { notes_->push_back("open replay"); }

 private:
  std::shared_ptr<Notes> notes_;
};

struct SceneFrames : ::testing::Test {
  void SetUp() override {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.rooms = {kHost, kScene, kGame, kQuiet, kLate};
    plan.start_room = kHost;
    plan.events = {"clk_fxendbox", "clk_fxendlid", "win_fxend", "win_fxhook", "win_fxquiet", "win_fxlate"};
    plan.subscriptions.clear();
    harness::HarnessOptions opts;
    auto n = notes;
    opts.before_boot = [plan, n](engine::Engine& e) {
      fixture::install(e, plan);
      auto rt = [&e]() -> game::Runtime& { return e.modules().get<game::Common>("common")->runtime(); };
      e.modules().add_factory(game::Common::LevelModulePath("level1", kScene),
                              [rt, n] { return std::make_unique<HoFxend>(rt(), n); });
      e.modules().add_factory(game::Common::LevelModulePath("level1", kGame),
                              [rt, n] { return std::make_unique<MgFxhook>(rt(), n); });
      e.modules().add_factory(game::Common::LevelModulePath("level1", kQuiet),
                              [rt, n] { return std::make_unique<MgFxhook>(rt(), n, "fxquiet"); });
      e.modules().add_factory(game::Common::LevelModulePath("level1", kLate),
                              [rt, n] { return std::make_unique<MgFxhook>(rt(), n, "fxlate"); });
    };
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    h->start_level("level1");
    h->advance(1.5);
    ASSERT_EQ(common().CurrentPlace(), kHost);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return common().runtime().ctx->cmn; }
  HoFxend& scene() { return *E().modules().get<HoFxend>(kScene); }
  bool locked() { return cmn().input_lock().lock_state; }
  bool done(const std::string& e) { return cmn().flags().IsEventDone(e); }
  void Enter(const std::string& room) {
    common().GotoRoom(room);
    h->advance(1.5);
    ASSERT_EQ(common().CurrentPlace(), room);
  }
  std::shared_ptr<Notes> notes = std::make_shared<Notes>();
  std::unique_ptr<harness::Harness> h;
};

TEST_F(SceneFrames, ASceneThatOwnsItsEndingHoldsTheRoomLockUntilItsSwitch) {
  Enter(kScene);
  ASSERT_TRUE(scene().has_win());
  scene().Win();
  EXPECT_TRUE(locked());
  EXPECT_TRUE(done("win_fxend"));
  scene().Win();
  EXPECT_TRUE(h->log_has("the ending runs already"));
  EXPECT_EQ(*notes, (Notes{"closing"})) << "a second start plays nothing";
  h->advance(0.4);
  EXPECT_TRUE(locked()) << "the closing sequence runs under the lock";
  EXPECT_EQ(common().CurrentPlace(), kScene);
  h->advance(0.2);
  EXPECT_EQ(*notes, (Notes{"closing", "closed"}));
  EXPECT_FALSE(locked());
  h->advance(1.5);
  EXPECT_EQ(common().CurrentPlace(), kHost);
}

// A stage's rows: each object of a task its own hint group, an opened task's objects taking
// input (a missing one passed over without a line), an item row only while its object lies in
// the scene.
TEST_F(SceneFrames, AStagesRowsGroupEachObjectAndOpenOrListOnlyWhatIsThere) {
  Enter(kScene);
  const std::string cup = "spr_fxend_cup", gone = "spr_fxend_gone";
  E().scene().set_many({{cup, {{"input", false}}}});
  game::StageRows rows(scene());
  rows.OpenTask("cup", {cup, gone}, 2).Task("lid", {cup}, 1, true).ItemIfPresent("cup", cup).ItemIfPresent("gone", gone);
  const Json& list = rows.list();
  ASSERT_EQ(list.size(), 3u) << list.dump();
  EXPECT_EQ(list[0]["hint"], Json::array({Json::array({cup}), Json::array({gone})}));
  EXPECT_EQ(list[0]["count"], 2);
  EXPECT_EQ(list[0]["marked"], 0);
  EXPECT_EQ(list[1]["marked"], 1);
  EXPECT_EQ(list[2]["hint"], cup);
  EXPECT_EQ(E().scene().get_prop(cup, "input"), Json(true));
  EXPECT_FALSE(h->log_has(gone));
}

TEST_F(SceneFrames, AnEntryOnceTheEndingIsDuePlaysItAgainAfterAPause) {
  cmn().flags().SetEventDone("win_fxend");
  Enter(kScene);
  // The entry's 1.5 s hold the 0.3 s pause and the closing sequence's 0.5 s.
  EXPECT_EQ(*notes, (Notes{"closing", "closed"}));
  h->advance(1.5);
  EXPECT_EQ(common().CurrentPlace(), kHost);
  EXPECT_FALSE(locked());
}

TEST_F(SceneFrames, AReplaysEndingMarksOnlyTheReplayAndReleasesTheLockInPlace) {
  common().runtime().ctx->prg.current = "secret";
  auto* secret = game::SavedState(E()).progress("secret");
  ASSERT_NE(secret, nullptr);
  (*secret)["win_fxend"] = {{"done", 0}, {"start", 0}};
  Enter(kScene);
  EXPECT_EQ(*notes, (Notes{"replay open"}));
  scene().Win();
  EXPECT_TRUE(locked());
  h->advance(0.6);
  EXPECT_EQ(*notes, (Notes{"replay open", "closing", "closed"}));
  EXPECT_FALSE(locked());
  EXPECT_EQ(common().CurrentPlace(), kScene) << "a replay's ending changes no room";
  EXPECT_EQ(h->get("/progress/secret/win_fxend/done"), 1);
  EXPECT_FALSE(game::SavedState(E()).event("std", "win_fxend")->value("done", 0) == 1);
}

// Inside a hidden-object scene only the room lock holds: an in-scene action's use steps take it.
TEST_F(SceneFrames, AnInSceneActionHoldsTheRoomLockForItsSteps) {
  Enter(kScene);
  struct Case {
    const char* click;
    bool held;
  };
  for (const Case c : {Case{"clk_fxendbox", true}, Case{"clk_fxendlid", false}}) {
    SCOPED_TRACE(c.click);
    E().modules().call(kScene, c.click);
    h->advance(0.3);
    EXPECT_EQ(locked(), c.held);
    EXPECT_FALSE(done(c.click));
    h->advance(0.3);
    EXPECT_TRUE(done(c.click));
    EXPECT_FALSE(locked());
  }
}

TEST_F(SceneFrames, TheSceneNamesTheEventsOfItsActionsForTheHintButton) {
  EXPECT_EQ(E().modules().call(kScene, "ho_hint_progress_names"), Json::array({"clk_fxendbox"}));
}

TEST_F(SceneFrames, AMiniGameOpensByItsStateAndAReplayHasItsOwnOpenSteps) {
  struct Case {
    const char* name;
    bool won;
    const char* progress;
    const char* note;
  };
  const Case cases[] = {{"unwon", false, "std", "open game"},
                        {"won", true, "std", "open after win"},
                        {"replay", false, "secret", "open replay"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes->clear();
    if (c.won) cmn().flags().SetEventDone("win_fxhook");
    common().runtime().ctx->prg.current = c.progress;
    if (!game::SavedState(E()).event(c.progress, "win_fxhook"))
      (*game::SavedState(E()).progress(c.progress))["win_fxhook"] = {{"done", 0}, {"start", 0}};
    Enter(kGame);
    EXPECT_EQ(*notes, (Notes{c.note}));
    common().runtime().ctx->prg.current = "std";
    Enter(kHost);
  }
}

TEST_F(SceneFrames, AMiniGameWithoutMusicOfItsOwnLeavesTheMusicAlone) {
  const std::string tune = "assets/levels/common/audio/aud_fight_1_mus";
  cmn().PlayAudio("mus", tune, 1);
  Enter(kQuiet);
  EXPECT_EQ(*notes, (Notes{"open game"}));
  EXPECT_TRUE(E().sound().is_playing(tune)) << "the music that played plays on";
  EXPECT_FALSE(E().sound().is_playing(game::HoSceneFrame::kMusic));
  EXPECT_FALSE(h->log_has("PlayAudio: no sound given")) << "no music is asked for";
  Enter(kHost);
  Enter(kGame);
  EXPECT_TRUE(E().sound().is_playing(game::HoSceneFrame::kMusic));
}

// A stored board the game cannot draw is replaced at the load by the start record, with one log line.
TEST_F(SceneFrames, AMiniGameLoadRepairsADamagedBoardWithOneLogLine) {
  (*game::SavedState(E()).progress("std"))["win_fxhook"] = {{"done", 0}, {"start", 1}, {"skip", 1}, {"state", "x"}};
  ASSERT_TRUE(E().profiles().save());
  ASSERT_TRUE(h->start_level("level1"));
  h->advance(1.5);
  EXPECT_EQ(h->get("/progress/std/win_fxhook/state"), 0);
  EXPECT_EQ(h->get("/progress/std/win_fxhook/skip"), 0);
  int lines = 0;
  for (const std::string& line : E().log().lines()) lines += line.find("win_fxhook: the saved state cannot be used") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A story win shows the held achievement notices at once, unless the game ends itself after the
// win (a video first) and shows them there.
TEST_F(SceneFrames, AStoryWinHoldsTheNoticesOnlyForAGameThatShowsThemAtItsOwnEnd) {
  struct Case {
    const char* room;
    int held;
    const char* room_after;
  };
  for (const Case& c : {Case{kGame, 0, kHost}, Case{kLate, 1, kLate}}) {
    SCOPED_TRACE(c.room);
    Enter(c.room);
    E().modules().get<MgFxhook>(c.room)->WinNow();
    h->advance(1.5);
    EXPECT_TRUE(done(std::string("win_") + (std::string(c.room) == kGame ? "fxhook" : "fxlate")));
    EXPECT_EQ(cmn().achiev().pause_achiev, c.held);
    EXPECT_EQ(common().CurrentPlace(), c.room_after);
    EXPECT_FALSE(locked());
    cmn().achiev().PauseAchiev(0);
    if (common().CurrentPlace() != kHost) Enter(kHost);
  }
}

}  // namespace
}  // namespace scene_frames_test
