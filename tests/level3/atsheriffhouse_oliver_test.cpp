// The yard's first entry, Oliver's dialog (its timers, Continue and Skip) after which he stands
// in the yard and the treehouse shows its second picture, a chapter load after it, the flavour
// clicks of the four zooms and the wind.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/timers.hpp"
#include "level3/atsheriffhouse_fixture.hpp"

namespace atsheriffhouse_oliver_test {
namespace {

using namespace atsheriffhousetest;

using chaptertest::kContinue;
constexpr const char* kOliver = "anm_atsheriffhouse_oliver";
// Seen only on the way down: it has alpha 1 while Oliver descends and no longer exists once he
// stands in the yard. The ladder is the other way round, alpha 0 during the descent and 1 after
// it.
constexpr const char* kComingDown = "anm_atsheriffhouse_oliver_1";
constexpr const char* kLadder = "anm_atsheriffhouse_ladder";
// The still head stands in for a video: alpha 1 in phrase 2, which has no lipsync, and back to 0
// in phrase 3.
constexpr const char* kHead = "anm_atsheriffhouse_dialog_oliver1_head";
constexpr const char* kWhiskeyPlace = "obj_atsheriffhouse_use_lvl3whiskeybottle2";
constexpr const char* kWindTimer = "tmr_atsheriffhouse_timer_wind";
// n counts the videos, not the phrases: phrase 1 plays number 1, phrase 2 none and phrase 3 number
// 2.
std::string Lipsync(int n) { return "vid_atsheriffhouse_dialog_oliver1_lipsync" + std::to_string(n); }

struct Oliver : Yard {
  // Looked up anew on each call, because the tests replace h or reload the game halfway and a kept
  // reference would belong to the earlier game.
  RmAtsheriffhouse& room() { return *E().modules().get<RmAtsheriffhouse>(RmAtsheriffhouse::kName); }
  // Also called after the dialog's end and after a chapter load, so oliver1() has to yield a
  // dialog there too, one whose running() is false.
  const game::CharacterDialog& dialog() { return *room().oliver1(); }
  int task() { return h->get("/global_task_first").get<int>(); }
  // The yard entered with the treehouse won: the dialog fades in and its first phrase runs.
  void start_dialog() {
    start_before(RmAtsheriffhouse::kDialogEvent);
    // A failed ASSERT leaves just this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(dialog().running());
    ASSERT_EQ(dialog().phrase(), 1u);
  }
  // Calls the room's own skip method by name. No game time passes here, so a caller advances
  // before it looks at the result.
  void skip() { E().modules().call(RmAtsheriffhouse::kName, "skip_dlg_oliver1"); }
  // Oliver down in the yard, the treehouse in its second look, task 26.
  void expect_oliver_in_the_yard() {
    EXPECT_FALSE(dialog().running());
    EXPECT_EQ(current_dialog(), "");
    EXPECT_FALSE(exists(RmAtsheriffhouse::kDialog));
    EXPECT_FALSE(exists(kComingDown));
    EXPECT_EQ(alpha(kOliver), 1);
    EXPECT_EQ(alpha(kLadder), 1);
    EXPECT_TRUE(takes_input(kWhiskeyPlace));
    // The second look drops layers 1 to 3 and keeps layer 4, together with the changed back
    // picture.
    for (int layer = 1; layer <= 3; ++layer) EXPECT_FALSE(exists("obj_treehouse_layer_" + std::to_string(layer)));
    EXPECT_EQ(alpha("obj_treehouse_layer_4"), 1);
    EXPECT_EQ(prop("spr_treehouse_back", "picture"), "assets/levels/level3/rm_atsheriffhouse/zz_treehouse/anm2/back2");
    EXPECT_EQ(task(), RmAtsheriffhouse::kDialogTask);
    for (int n = 1; n <= 2; ++n) EXPECT_FALSE(exists(Lipsync(n)));
  }
};

TEST_F(Oliver, TheFirstEntryShowsItsTextOnceSetsTaskTwentyFiveAndLeavesTheInputFree) {
  // The save stops short of the opening event, so it is the entry itself that marks it done, shows
  // the text and sets the task.
  start_before("opn_atsheriffhouse");
  EXPECT_TRUE(done("opn_atsheriffhouse"));
  EXPECT_TRUE(h->log_has("bbt_atsheriffhouse_open"));
  EXPECT_EQ(task(), RmAtsheriffhouse::kFirstTask);
  EXPECT_TRUE(tables().map_rooms.at(RmAtsheriffhouse::kName).open);
  EXPECT_EQ(music(), "assets/levels/common/audio/aud_mus_env_5_mus");
  EXPECT_FALSE(locked());
  // A chapter load replays the map and the task, not the text.
  restart_with_saved(saved_in(RmAtsheriffhouse::kName));
  enter_chapter();
  advance(0.5);
  // The first entry did log this text, so the check relies on the restart beginning with a new
  // log.
  EXPECT_FALSE(h->log_has("bbt_atsheriffhouse_open"));
  EXPECT_EQ(task(), RmAtsheriffhouse::kFirstTask);
}

TEST_F(Oliver, LeftToItsTimersTheDialogRunsItsThreePhrasesAndOliverComesDown) {
  start_dialog();
  EXPECT_EQ(current_dialog(), RmAtsheriffhouse::kDialog) << "no item can be used during the dialog";
  EXPECT_EQ(dialog().lipsync(), Lipsync(1));
  EXPECT_FALSE(locked());
  // The seconds until phrase n is on.
  auto until = [this](std::size_t n) {
    // Steps of 0.05 s make the result exact to about one step, hence the tolerance of 0.1 below.
    // The 30 s limit ends the loop if the phrase never comes; the result of about 30 then fails
    // the comparison with 7.
    double t = 0;
    for (; dialog().phrase() != n && t < 30; t += 0.05) advance(0.05);
    return t;
  };
  // The result is dropped: this call just brings the clock to the start of phrase 2, so that the
  // next one measures that phrase's full length.
  until(2);
  EXPECT_EQ(dialog().lipsync(), "");
  EXPECT_FALSE(exists(Lipsync(1)));
  EXPECT_EQ(alpha(kHead), 1);
  EXPECT_NEAR(until(3), 7, 0.1);
  EXPECT_EQ(dialog().lipsync(), Lipsync(2));
  EXPECT_EQ(alpha(kHead), 0);
  // Phrase 3 lasts 5.6 s. At 5.4 s it must still be on, and the 0.3 s added below reach 5.7 s,
  // just past its end.
  advance(5.6 - 0.2);
  EXPECT_EQ(dialog().phrase(), 3u);
  advance(0.3);
  // The fade and Oliver coming down: no lock, but still no item use.
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(kComingDown), 1);
  EXPECT_EQ(alpha(kLadder), 0);
  // The phrases are over, but the dialog stays the current one until Oliver is down; that is what
  // keeps items unusable without a lock.
  EXPECT_EQ(current_dialog(), RmAtsheriffhouse::kDialog);
  EXPECT_TRUE(sound_plays("assets/levels/level3/audio/sfx/aud_rm_atsheriffhouse_oliver_down"));
  advance(2.2);
  expect_oliver_in_the_yard();
  EXPECT_TRUE(h->log_has("bbt_atsheriffhousedlg_after_dialog"));
}

TEST_F(Oliver, ContinueInThePhraseTwoMovesOnAtOnceAndPhraseThreeRunsItsOwnTime) {
  start_dialog();
  ASSERT_TRUE(click(kContinue));
  advance(0.1);
  ASSERT_EQ(dialog().phrase(), 2u);
  ASSERT_TRUE(click(kContinue));
  advance(0.1);
  EXPECT_EQ(dialog().phrase(), 3u);
  EXPECT_EQ(dialog().lipsync(), Lipsync(2));
  // With the 0.1 s above this makes 5.4 s of phrase 3, short of its 5.6 s; the next 0.4 s lead to
  // 5.8 s. Moving on early from phrase 2 must neither shorten nor stretch it.
  advance(5.3);
  EXPECT_EQ(dialog().phrase(), 3u);
  advance(0.4);
  EXPECT_NE(dialog().phrase(), 3u);
}

TEST_F(Oliver, SkipInAnyPhraseBringsOliverDownUnderTheLockWithoutTheAfterText) {
  const struct {
    double at;
    int phrase;
    // The times add up the phrase lengths, 5.6 s and then 7 s: 6.6 s lies one second into phrase 2
    // and 13.6 s one second into phrase 3.
    std::string lipsync;
  } cases[] = {{0.5, 1, Lipsync(1)}, {5.6 + 1, 2, ""}, {5.6 + 7 + 1, 3, Lipsync(2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phrase);
    h = std::make_unique<harness::Harness>();
    start_dialog();
    advance(c.at);
    ASSERT_EQ(dialog().phrase(), static_cast<std::size_t>(c.phrase));
    ASSERT_EQ(dialog().lipsync(), c.lipsync);
    skip();
    advance(0.1);
    // Here a skip differs from the dialog's natural end, which lets Oliver come down without a
    // lock.
    EXPECT_TRUE(locked()) << "locked until Oliver has come down";
    // Phrase 2 has no video, so there is no object whose removal could be checked.
    if (!c.lipsync.empty()) {
      EXPECT_FALSE(exists(c.lipsync));
    }
    EXPECT_EQ(alpha(kComingDown), 1);
    EXPECT_TRUE(sound_plays(game::CharacterDialog::kSkipSound));
    advance(2.2);
    EXPECT_FALSE(locked());
    expect_oliver_in_the_yard();
    EXPECT_FALSE(h->log_has("bbt_atsheriffhousedlg_after_dialog"));
  }
}

TEST_F(Oliver, AChapterLoadAfterTheDialogOrDuringItEqualsTheDialogsEnd) {
  for (bool during : {false, true}) {
    SCOPED_TRACE(during ? "left during the dialog" : "after it");
    h = std::make_unique<harness::Harness>();
    start_dialog();
    if (!during) {
      skip();
      advance(2.5);
    }
    // The order matters: with `during` set the state is saved first and the dialog skipped
    // afterwards, so a save from the middle of the dialog is compared with the look its end leaves
    // in live play.
    const engine::Json saved = saved_in(RmAtsheriffhouse::kName);
    if (during) {
      skip();
      advance(2.5);
    }
    const RoomLook live = yard_look();
    restart_with_saved(saved);
    enter_chapter();
    advance(0.5);
    EXPECT_FALSE(dialog().running()) << "the dialog does not come again";
    expect_oliver_in_the_yard();
    ExpectSameLook(live, yard_look());
    EXPECT_FALSE(locked());
  }
  // Oliver takes the whiskey.
  use("inv_lvl3whiskeybottle", kWhiskeyPlace, 4);
  // This runs in the game of the loop's last pass, the one loaded from the save taken during the
  // dialog, and shows that the bottle's place really works there.
  EXPECT_TRUE(done("use_lvl3whiskeybottle"));
}

TEST_F(Oliver, EachFlavourClickPlaysUnderTheLockWithItsSoundAndText) {
  // A row holds the gate, the zoom behind it, the object clicked, its sound and its text. Apart
  // from the knocker's, the texts are named after an item's place in the same zoom, not after the
  // object clicked.
  level3test::ExpectZoomTouches(*this, "get_letters", {
      {RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor, "obj_lvl3housedoor_touch_house",
       "aud_xx_zz_lvl3housedoor_house", "bbt_obj_lvl3housedoor_use_bell"},
      {RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor, "obj_lvl3housedoor_touch_knocker",
       "aud_xx_zz_lvl3housedoor_knocker", "bbt_lvl3housedoor_knocker"},
      {RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse, "obj_treehouse_touch_box", "aud_xx_zz_treehouse_box",
       "bbt_obj_treehouse_use_amuletmotorcycle"},
      {RmAtsheriffhouse::kTreehouseGate, RmAtsheriffhouse::kTreehouse, "obj_treehouse_touch_casket",
       "aud_xx_zz_treehouse_casket", "bbt_obj_treehouse_use_signet"},
      {RmAtsheriffhouse::kBarnGate, RmAtsheriffhouse::kBarn, "obj_barn_touch_door", "aud_xx_zz_barn_door", "bbt_obj_barn_use_barnkey"},
      {RmAtsheriffhouse::kBarnGate, RmAtsheriffhouse::kBarn, "obj_barn_touch_jack", "aud_xx_zz_barn_jack", "bbt_obj_barn_use_pliers"},
      {RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing, "obj_swing_touch_pin", "aud_xx_zz_swing_pin", "bbt_obj_swing_use_chopsticks"},
      {RmAtsheriffhouse::kSwingGate, RmAtsheriffhouse::kSwing, "obj_swing_touch_tire", "aud_xx_zz_swing_tire", "bbt_obj_swing_use_pruners1"},
  }, 2.2);
}

TEST_F(Oliver, TheBarnPumpShowsItsTextAloneUntilTheFunctioningPumpStandsThere) {
  for (bool pump : {false, true}) {
    SCOPED_TRACE(pump ? "pump there" : "no pump");
    h = std::make_unique<harness::Harness>();
    // Even with the pump in place use_tire stays undone: with all three barn uses done the set-off
    // would be due on entry.
    start_before("use_pliers", pump ? done_records({"use_pliers", "use_functioningpump"}) : Events{});
    open(RmAtsheriffhouse::kBarnGate, RmAtsheriffhouse::kBarn);
    ASSERT_TRUE(click("obj_barn_touch_pump"));
    advance(0.1);
    EXPECT_TRUE(h->log_has("bbt_obj_barn_use_tire"));
    // Without the pump the click gives the text but neither lock nor sound, so `pump` itself is
    // the expected value of both checks.
    EXPECT_EQ(locked(), pump);
    EXPECT_EQ(sound_plays("assets/levels/level3/audio/sfx/aud_xx_zz_barn_pump"), pump);
    advance(2);
    EXPECT_FALSE(locked());
  }
}

// Once its small door is open, the house's idle would show it closed: the house does not react.
TEST_F(Oliver, TheHouseStopsReactingOnceItsSmallDoorIsOpen) {
  start_before("get_woodenpart4");
  open(RmAtsheriffhouse::kHouseDoorGate, RmAtsheriffhouse::kHouseDoor);
  // The click must still succeed; what is gone is the reaction, so neither the lock nor the sound
  // follows.
  ASSERT_TRUE(click("obj_lvl3housedoor_touch_house"));
  advance(0.1);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(sound_plays("assets/levels/level3/audio/sfx/aud_xx_zz_lvl3housedoor_house"));
}

TEST_F(Oliver, TheWindBlowsAfterWholeSecondPausesFromFourToEightAndTheCloudsStartOnce) {
  auto delays = [this] {
    std::vector<double> seen;
    start_before("get_letters");
    for (int gust = 0; gust < 8; ++gust) {
      const double d = E().timers().duration(kWindTimer);
      EXPECT_EQ(d, static_cast<int>(d));
      EXPECT_GE(d, 4);
      EXPECT_LE(d, 8);
      seen.push_back(d);
      // time() is what is left of the pause, which may have begun before this point, while
      // duration() is its whole length. Half a second more lands inside the gust.
      advance(E().timers().time(kWindTimer) + 0.5);
      EXPECT_TRUE(E().anim().busy("anm_atsheriffhouse_p_wind"));
      advance(2.5);
    }
    return seen;
  };
  const std::vector<double> first = delays();
  // Eight equal pauses would pass the range checks too, so at least two different ones are
  // required.
  EXPECT_GT(std::set<double>(first.begin(), first.end()).size(), 1u);
  // The clouds loop from 30 s on.
  const double at = frame("anm_atsheriffhouse_clouds_2");
  // Eight pauses of at least 4 s make 32 s or more, so the clouds are already looping and half a
  // second is enough to change the frame.
  advance(0.5);
  EXPECT_NE(frame("anm_atsheriffhouse_clouds_2"), at) << "the clouds move after 30 s";
  h = std::make_unique<harness::Harness>();
  EXPECT_EQ(delays(), first) << "the same seed gives the same wind";
}

}  // namespace
}  // namespace atsheriffhouse_oliver_test
