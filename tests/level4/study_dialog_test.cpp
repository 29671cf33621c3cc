// The study's first entry: the ghost fades in, the dialog's five phrases run by their timers or
// by Continue, Skip ends them at once; the vision and the flashback follow, then opn_study fires.
#include <gtest/gtest.h>

#include <numeric>

#include "study_fixture.hpp"

namespace study_dialog_test {
namespace {

using namespace studytest;

// The second object of the pair has this name with "_2" added, so the checks build it from this
// constant.
constexpr const char* kPair1 = "vid_study_dialog_ghost1_lipsync1";

// The end state shared by the timers, Skip and Continue in the last phrase. Call it only after
// play_video() and one more second, as the tests here do. The checks are EXPECTs, so one mismatch
// does not hide the others.
void ExpectOpenForPlay(Study& f) {
  EXPECT_TRUE(f.done(RmStudy::kFirstEntry));
  EXPECT_FALSE(f.exists(RmStudy::kDialog));
  EXPECT_FALSE(f.exists("obj_study_ghost_boy"));
  EXPECT_FALSE(f.exists("obj_study_rick_hand"));
  EXPECT_EQ(f.h->get("/global_task_first"), RmStudy::kTask);
  EXPECT_TRUE(f.h->log_has("bbt_study_open"));
  EXPECT_TRUE(f.sound_plays(RmStudy::kAmbience));
  EXPECT_TRUE(f.sound_plays("assets/levels/common/audio/aud_arp_mystery_mus"));
  EXPECT_EQ(f.tables().map_rooms.at(RmStudy::kName).open, 1);
  EXPECT_FALSE(f.locked());
  EXPECT_EQ(f.current_dialog(), "");
}

TEST_F(Study, TheDialogRunsByItsTimersThenTheVisionAndTheFlashback) {
  start_before(RmStudy::kFirstEntry);
  EXPECT_TRUE(done(RmStudy::kFirstEntry)) << "marked as the sequence starts";
  EXPECT_TRUE(locked()) << "the ghost fades in under the lock";
  EXPECT_LT(alpha(RmStudy::kDialog), 1);
  advance(kBeforeDialog);
  EXPECT_FALSE(locked());
  EXPECT_EQ(current_dialog(), RmStudy::kDialog);
  EXPECT_EQ(room().ghost1()->phrase(), 1u);
  EXPECT_EQ(room().dlg_lipsync(), kPair1);
  EXPECT_EQ(room().dlg_lipsync2(), std::string(kPair1) + "_2");
  EXPECT_TRUE(sound_plays(RmStudy::kSounds.Voc("aud_4lvl_elijah_1_voc")));
  advance(3.4);
  EXPECT_EQ(room().ghost1()->phrase(), 2u);
  // Phrase 2 has no lipsync pair, so both names must be empty and the first pair deleted, with the
  // two heads fully opaque in its place.
  EXPECT_EQ(room().dlg_lipsync(), "");
  EXPECT_EQ(room().dlg_lipsync2(), "");
  EXPECT_FALSE(exists(kPair1));
  EXPECT_EQ(alpha("anm_study_dialog_ghost1_head_1"), 1);
  EXPECT_EQ(alpha("anm_study_dialog_ghost1_head_2"), 1);
  advance(6.8);
  EXPECT_EQ(room().ghost1()->phrase(), 3u);
  EXPECT_EQ(room().dlg_lipsync2(), "vid_study_dialog_ghost1_lipsync2_2");
  // Phrases 3 and 4 pass in one go: 10.3 + 27.4 = 37.7 s, and phrase 5 begins at 37.6.
  advance(13.6 + 13.8);
  EXPECT_EQ(room().ghost1()->phrase(), 5u);
  EXPECT_FALSE(exists("vid_study_dialog_ghost1_lipsync3_2"));
  advance(3 + kToVideo);
  EXPECT_FALSE(exists("vid_study_dialog_ghost1_lipsync4"));
  EXPECT_FALSE(exists("vid_study_dialog_ghost1_lipsync4_2"));
  play_video();
  advance(1);
  ExpectOpenForPlay(*this);
}

// By the phrase lengths, phrase 1 runs to 3.4 s, phrase 2 to 10.2 and phrase 3 to 23.8, so 1, 5
// and 12 s fall well inside them.
TEST_F(Study, ContinueStartsTheNextPhraseAtOnceAndSkipDeletesOnlyThePairThatPlays) {
  const struct {
    bool skip;
    double at;  // seconds into the phrases
    std::size_t phrase;
    const char* pair;  // the pair playing; empty: none
  } cases[] = {{true, 1, 1, "vid_study_dialog_ghost1_lipsync1"},
               {true, 5, 2, ""},
               {true, 12, 3, "vid_study_dialog_ghost1_lipsync2"},
               {false, 1, 1, "vid_study_dialog_ghost1_lipsync1"},
               {false, 12, 3, "vid_study_dialog_ghost1_lipsync2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.skip ? "skip at " : "continue at ") << c.at);
    h = std::make_unique<harness::Harness>();
    start_before(RmStudy::kFirstEntry);
    advance(kBeforeDialog + c.at);
    ASSERT_EQ(room().ghost1()->phrase(), c.phrase);
    EXPECT_EQ(room().dlg_lipsync(), c.pair);
    if (!c.skip) {
      ASSERT_TRUE(click(kContinue));
      advance(0.1);
      EXPECT_EQ(room().ghost1()->phrase(), c.phrase + 1);
      // The next phrase runs its full time from the click.
      advance(kPhrases[c.phrase] - 0.3);
      // c.phrase counts from one and kPhrases from zero, so kPhrases[c.phrase] is the next
      // phrase's length. After Continue in phrase 1 this is 0.1 + 6.5 = 6.6 s of 6.8; a timer left
      // over from phrase 1 would have moved the dialog on by now.
      EXPECT_EQ(room().ghost1()->phrase(), c.phrase + 1);
      continue;
    }
    ASSERT_TRUE(click(kSkip));
    EXPECT_TRUE(locked()) << "the skip's vision runs under the lock";
    // The phrase 2 case has an empty name, so there is no pair to look for.
    if (*c.pair) {
      EXPECT_FALSE(exists(c.pair));
      EXPECT_FALSE(exists(std::string(c.pair) + "_2"));
    }
    EXPECT_TRUE(exists("vid_study_dialog_ghost1_lipsync4")) << "pairs never attached stay";
    EXPECT_EQ(alpha("anm_study_dialog_ghost1_head_1"), 1);
    EXPECT_EQ(alpha("anm_study_dialog_ghost1_head_2"), 1);
    // The wait trades the 0.6 s fade after the last phrase for 0.51 s: 0.51 + 2.4 - 0.6 = 2.31 s.
    advance(0.51 + kToVideo - 0.6);
    play_video();
    advance(1);
    ExpectOpenForPlay(*this);
  }
}

TEST_F(Study, ContinueInTheLastPhraseEndsTheDialogAsItsTimerDoes) {
  start_before(RmStudy::kFirstEntry);
  advance(kBeforeDialog + 3.4 + 6.8 + 13.6 + 13.8 + 0.5);
  ASSERT_EQ(room().ghost1()->phrase(), 5u);
  ASSERT_TRUE(click(kContinue));
  // The click comes about 0.6 s into the 3 s phrase. Waiting only kToVideo from here shows that
  // Continue ends the dialog at once, since the timer alone would need another 2.4 s before the
  // fade even began.
  advance(kToVideo);
  play_video();
  advance(1);
  ExpectOpenForPlay(*this);
}

TEST_F(Study, ALaterEntryAndAChapterLoadShowNoGhost) {
  start_before(RmStudy::kFirstEntry);
  advance(kBeforeDialog + 1);
  ASSERT_TRUE(click(kSkip));
  advance(3);
  play_video();
  advance(1);
  // An open text would be part of the live look but not of the loaded one, so it goes before the
  // comparison.
  dismiss_text();
  const RoomLook live = study_look();
  restart_with_saved(saved_in(RmStudy::kName));
  enter_chapter();
  advance(0.5);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(RmStudy::kDialog));
  EXPECT_EQ(current_dialog(), "");
  ExpectSameLook(live, study_look());
}

}  // namespace
}  // namespace study_dialog_test
