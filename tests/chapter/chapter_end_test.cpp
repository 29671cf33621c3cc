// A chapter's ends on a small chapter: the hand-over into each stand-in chapter, and the end of
// the story ("std" and "ext") in the credits, played live and resumed on an entry after a load.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/kit/chapter_end.hpp"
#include "game/kit/chapter_module.hpp"
#include "harness/stand_ins.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter2/level2.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/content/menu/rm_credits/rm_credits.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace chapter_end_test {
namespace {

using engine::Json;

// Any outro with its music and voice: the bridge's.
const game::OutroVideo kOutro = {"assets/levels/level1/rm_bridge/vid_lvl1outro",
                                 "assets/levels/level1/audio/mus/aud_vid_lvl1outro_mus",
                                 "assets/levels/level1/audio/voc/aud_vid_lvl1outro_voc"};
constexpr const char* kRoom = "rm_fxa";

struct ChapterEnds : ::testing::Test {
  void Boot(const std::string& level, const std::string& prg_type) {
    fixture::ChapterPlan plan;
    plan.level = level;
    plan.prg_type = prg_type;
    plan.widgets = true;
    plan.rooms = {kRoom};
    plan.start_room = kRoom;
    plan.events = {"clk_fxend"};
    plan.subscriptions.clear();
    harness::HarnessOptions opts;
    opts.before_boot = [plan](engine::Engine& e) { fixture::install(e, plan); };
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    h->start_level(level);
    h->advance(1.5);
    ASSERT_EQ(common().CurrentPlace(), kRoom);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Runtime& rt() { return common().runtime(); }
  bool locked() { return rt().ctx->cmn.input_lock().lock_state; }
  bool video() { return E().video().playing(game::Videos::kVideoObject); }
  double red(const std::string& o) { return E().scene().get_prop(o, "r").get<double>(); }
  // Plays the outro to its end (the headless videos run 6 s).
  void PlayOutro() {
    ASSERT_TRUE(video());
    h->advance(6.5);
  }
  std::unique_ptr<harness::Harness> h;
};

// Each later chapter, real or stood in for, takes the hand-over: it starts in its start room
// under its progress type, and the switch's own save holds the next chapter and its room.
TEST_F(ChapterEnds, EachStandInChapterTakesTheHandOver) {
  const game::StandInChapter level3 = {game::Level3::kName, "std", game::Level3::kStartRoom};
  const game::StandInChapter level4 = {game::Level4::kName, game::Level4::kPrgType, game::Level4::kStartRoom};
  for (const game::StandInChapter& c : {level3, level4}) {
    SCOPED_TRACE(c.level);
    Boot("level1", "std");
    game::ChapterHandOver end(rt(), {.room = kRoom, .outro = kOutro, .level = c.level, .param = 2,
                                     .start_room = c.start_room, .prg_type = c.prg_type});
    end.Play();
    PlayOutro();
    const std::string file = E().profiles().file_of(E().profiles().current());
    h->advance(2.5);
    EXPECT_EQ(E().current_start().level, c.level);
    EXPECT_EQ(common().CurrentPlace(), c.start_room);
    EXPECT_EQ(h->get("/currentprogress"), c.prg_type);
    std::ifstream in(file);
    const Json on_disk = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    ASSERT_TRUE(on_disk.is_object());
    const Json& saved = on_disk["vy_global"]["progress"][c.prg_type]["common"];
    EXPECT_EQ(saved["chapter"], c.level);
    EXPECT_EQ(saved["currentroom"], c.start_room);
  }
}

TEST_F(ChapterEnds, AHandOverResumedOnEntryUnlocksAndPlaysTheOutroAgain) {
  Boot("level1", "std");
  game::ChapterHandOver end(rt(), {.room = kRoom, .outro = kOutro, .level = game::Level2::kName, .param = 2,
                                   .start_room = game::Level2::kStartRoom});
  end.ResumeLook();
  EXPECT_TRUE(locked());
  EXPECT_EQ(red(kRoom), 0);
  end.Resume();
  EXPECT_FALSE(locked());
  PlayOutro();
  h->advance(2.5);
  EXPECT_EQ(common().CurrentPlace(), game::Level2::kStartRoom);
}

// The end of a story, live and resumed, for the main story and the bonus chapter: the widgets
// off and hidden, the progress won (the whole game only by the main story), the credits entered
// without recording them, and the credits' exit going to the main menu.
TEST_F(ChapterEnds, TheEndOfAStoryEntersTheCreditsAndTheirExitLeadsToTheMenu) {
  struct Case {
    const char* level;
    const char* prg_type;
    bool resumed;
    bool global_win;
  };
  const Case cases[] = {{"level3", "std", false, true}, {"level3", "std", true, true},
                        {"level4", "ext", false, false}, {"level4", "ext", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + (c.resumed ? " resumed" : " live"));
    Boot(c.level, c.prg_type);
    // The fixture's chapter loads no credits room; the chapters' start does.
    ASSERT_NE(E().load_module(game::RmCredits::kPath), nullptr);
    E().modules().get<game::RmCredits>(game::RmCredits::kName)->Init();
    auto* chapter = E().modules().get<game::ChapterModule>(c.level);
    ASSERT_NE(chapter, nullptr);
    ASSERT_TRUE(chapter->in_progress);
    game::StoryEnd end(rt(), {.room = kRoom, .outro = kOutro, .level = c.level, .prg_type = c.prg_type});
    end.ClearInProgress();
    EXPECT_FALSE(chapter->in_progress);
    int room_steps = 0;
    if (c.resumed) {
      end.ResumeLook();
      EXPECT_TRUE(locked());
      EXPECT_EQ(red(kRoom), 0);
      end.Resume();
      EXPECT_FALSE(locked());
    } else {
      end.Play([&room_steps] { ++room_steps; });
    }
    PlayOutro();
    EXPECT_EQ(room_steps, c.resumed ? 0 : 1);
    EXPECT_EQ(red(kRoom), 0);
    auto* ui = E().modules().get<game::Interface>("interface");
    for (const char* id : game::StoryEnd::kEndWidgets) {
      SCOPED_TRACE(id);
      const std::string widget = ui->WidgetName(id);
      ASSERT_TRUE(E().scene().exists(widget));
      EXPECT_EQ(E().scene().get_prop(widget, "visible"), false);
      EXPECT_EQ(E().scene().get_prop(widget, "input"), false);
    }
    EXPECT_EQ(h->get("/progress/" + std::string(c.prg_type) + "/common/gamewin"), true);
    EXPECT_EQ(h->get("/global_gamewin") == true, c.global_win);
    h->advance(1.5);
    EXPECT_EQ(common().CurrentPlace(), game::RmCredits::kName);
    EXPECT_EQ(h->get("/progress/" + std::string(c.prg_type) + "/common/currentroom"), kRoom)
        << "the credits are not recorded";
    E().modules().call(game::RmCredits::kName, "Exit");
    h->advance(2.5);
    EXPECT_EQ(E().current_start().level, "menu");
  }
}

}  // namespace
}  // namespace chapter_end_test
