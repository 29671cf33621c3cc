// The chapter layer's character dialog: what it refuses to be built from, a Skip that comes when
// no phrase runs, and two speakers whose heads take turns. Its run through phrases, end and skip
// with one speaker is played by the highway's tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/core/common.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace character_dialog_test {
namespace {

// The runtime comes back by reference from the harness's own engine, so each test declares its
// harness before the dialog built on it and the dialog is destroyed first.
game::Runtime& RuntimeOf(harness::Harness& h) { return h.engine().modules().get<game::Common>("common")->runtime(); }

// The accepted baseline: the refusal cases each spoil one field of a fresh copy, so it must stay
// valid itself.
game::CharacterDialogDesc Good() {
  return {.place = "lyr", .dialog = "keeper", .phrases = {{"dlg_keeper_phrase_1", "", 1.5, ""}}};
}

// A started chapter of the fixture room rm_fxa, where a test lays out its dialog.
std::unique_ptr<harness::Harness> ChapterOfOneRoom() {
  fixture::ChapterPlan plan;
  plan.widgets = true;
  plan.rooms = {"rm_fxa"};
  plan.subscriptions.clear();
  harness::HarnessOptions opts;
  // The plan is captured by copy, so the callback kept in the options does not depend on this
  // local variable.
  opts.before_boot = [plan](engine::Engine& e) { fixture::install(e, plan); };
  auto h = std::make_unique<harness::Harness>(opts);
  h->add_fresh_profile();
  h->start_level("level1");
  // Time runs on after the level start, so the tests add their layout to a room that is already
  // up.
  h->advance(1.5);
  return h;
}

// Each case breaks a single field, so a throw can be put down to that field. The untouched spec is
// built at the end to show that the baseline passes; without it, a constructor that always threw
// would satisfy every case.
TEST(CharacterDialog, RefusesSpecsItCouldNotRun) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; one with a capture
    // would not convert.
    void (*spoil)(game::CharacterDialogDesc&);
  };
  const std::vector<Case> cases = {
      {"no place", [](game::CharacterDialogDesc& s) { s.place = ""; }},
      {"a place that is no plain name", [](game::CharacterDialogDesc& s) { s.place = "ly r"; }},
      {"a dialog name with a quote", [](game::CharacterDialogDesc& s) { s.dialog = "kee'per"; }},
      {"no phrases", [](game::CharacterDialogDesc& s) { s.phrases.clear(); }},
      {"a phrase without a line", [](game::CharacterDialogDesc& s) { s.phrases[0].line = ""; }},
      {"a phrase of no time", [](game::CharacterDialogDesc& s) { s.phrases[0].time = 0; }},
      {"a phrase of a time that is no number", [](game::CharacterDialogDesc& s) { s.phrases[0].time = std::nan(""); }},
  };
  harness::Harness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::CharacterDialogDesc desc = Good();
    c.spoil(desc);
    // The dialog is never begun here, so the refusal has to come from the constructor.
    EXPECT_THROW(game::CharacterDialog(RuntimeOf(h), desc), std::invalid_argument);
  }
  const game::CharacterDialog ok(RuntimeOf(h), Good());
  // The object names are derived from place and dialog: "lyr" and "keeper" give
  // obj_lyr_dialog_keeper, the head adds _head, and the picture and timer carry anm_ and tmr_ in
  // place of obj_. The layouts in the tests below must follow this pattern.
  EXPECT_EQ(ok.layout(), "obj_lyr_dialog_keeper");
  EXPECT_EQ(ok.head(), "obj_lyr_dialog_keeper_head");
  EXPECT_EQ(ok.head_picture(), "anm_lyr_dialog_keeper_head");
  EXPECT_EQ(ok.timer(), "tmr_lyr_dialog_keeper_timer");
}

TEST(CharacterDialog, SkipOutsideThePhrasesChangesNothing) {
  harness::Harness h;
  h.add_fresh_profile();
  h.start_level("menu", "game");
  h.advance(1.5);
  bool finished = false;
  game::CharacterDialogDesc desc = Good();
  desc.finish = [&finished](bool) { finished = true; };
  game::CharacterDialog dialog(RuntimeOf(h), desc);
  auto& services = *h.engine().modules().get<game::CommonImpl>("common_impl");
  // The lock is compared with its value just before the Skip, so the test does not depend on what
  // the menu left it at.
  const bool locked = services.input_lock().lock_state;
  dialog.Skip();
  EXPECT_FALSE(finished);
  EXPECT_EQ(services.input_lock().lock_state, locked);
  EXPECT_TRUE(h.log_has("the dialog's phrases do not run"));
}

// While the room gives a reason, a Skip is refused with it and the phrases run on; once none, it skips.
TEST(CharacterDialog, ASkipTheRoomRefusesWaitsForItsPhraseToPass) {
  auto chapter = ChapterOfOneRoom();
  harness::Harness& h = *chapter;
  const std::string d = "obj_fxa_dialog_held";
  const engine::Json layout = {{"objects",
                                {{{"name", d},
                                  {"children",
                                   {{{"name", d + "_head"}}, {{"name", "anm_fxa_dialog_held_head"}, {"kind", "picture"}},
                                    {{"name", "tmr_fxa_dialog_held_timer"}, {"kind", "timer"}}}}}}}};
  ASSERT_TRUE(h.engine().layouts().load_value(layout, "rm_fxa", "a held phrase"));
  bool holds = true, skipped = false;
  // An empty string from skip_refused lets the skip through. The callback reads `holds` by
  // reference at each Skip, so flipping the local changes the next answer. The phrase lasts 5 and
  // only 1 is played, so the dialog cannot end here by running out.
  game::CharacterDialog dialog(RuntimeOf(h),
                               {.place = "fxa",
                                .dialog = "held",
                                .phrases = {{.line = "dlg_held_phrase_1", .time = 5}},
                                .finish = [&skipped](bool s) { skipped = s; },
                                .skip_refused = [&holds] { return std::string(holds ? "the phrase holds" : ""); }});
  dialog.Begin();
  dialog.Skip();
  EXPECT_TRUE(h.log_has("skip_dlg_held: the phrase holds"));
  EXPECT_TRUE(dialog.running());
  // Phrases are counted from 1, so this is still the first.
  EXPECT_EQ(dialog.phrase(), 1u);
  holds = false;
  dialog.Skip();
  h.advance(1);
  // The finish callback receives true when the dialog was ended by a skip.
  EXPECT_TRUE(skipped);
  EXPECT_FALSE(dialog.running());
}

// Two speakers: each phrase's lip-sync plays under its speaker's head and hides only that
// speaker's still picture; the one who stops talking shows the still again, and a skip shows both.
TEST(CharacterDialog, TwoSpeakersTakeTurnsAndASkipShowsBothHeads) {
  auto chapter = ChapterOfOneRoom();
  harness::Harness& h = *chapter;
  auto& E = h.engine();
  const std::string d = "obj_fxa_dialog_pair";
  auto video = [](const std::string& name) {
    // The video's length of 5 outlasts a phrase's time of 1, so a lip-sync that is gone after its
    // phrase was removed by the dialog and did not just play out.
    return engine::Json{{"name", name}, {"kind", "video"}, {"video_length", 5}};
  };
  const engine::Json layout = {{"objects",
                                {{{"name", d},
                                  {"children",
                                   {{{"name", d + "_head"}}, {{"name", "anm_fxa_dialog_pair_head"}, {"kind", "picture"}},
                                    {{"name", d + "_head_2"}}, {{"name", "anm_fxa_dialog_pair_head_2"}, {"kind", "picture"}},
                                    {{"name", "tmr_fxa_dialog_pair_timer"}, {"kind", "timer"}}, video("vid_pair_1"),
                                    video("vid_pair_2")}}}}}};
  ASSERT_TRUE(E.layouts().load_value(layout, "rm_fxa", "two speakers"));
  // Phrases without an anchor and a still use the dialog's own head and head picture; the second
  // phrase names both to hand the talk to the other speaker.
  game::CharacterDialog dialog(
      RuntimeOf(h), {.place = "fxa",
                     .dialog = "pair",
                     .phrases = {{.line = "dlg_pair_phrase_1", .time = 1, .lipsync = "vid_pair_1"},
                                 {.line = "dlg_pair_phrase_2", .time = 1, .lipsync = "vid_pair_2",
                                  .anchor = d + "_head_2", .still = "anm_fxa_dialog_pair_head_2"},
                                 {.line = "dlg_pair_phrase_3", .time = 1}}});
  auto alpha = [&E](const std::string& o) { return E.scene().get_prop(o, "alpha").get<double>(); };
  const std::string first = dialog.head_picture(), second = "anm_fxa_dialog_pair_head_2";
  dialog.Begin();
  EXPECT_EQ(E.scene().parent_of("vid_pair_1"), dialog.head());
  EXPECT_EQ(alpha(first), 0);
  EXPECT_EQ(alpha(second), 1);
  // Just past the first phrase's time of 1 and well short of the second's end at 2.
  h.advance(1.05);
  ASSERT_EQ(dialog.phrase(), 2u);
  EXPECT_FALSE(E.scene().exists("vid_pair_1"));
  EXPECT_EQ(E.scene().parent_of("vid_pair_2"), d + "_head_2");
  EXPECT_TRUE(E.video().playing("vid_pair_2"));
  EXPECT_EQ(alpha(first), 1) << "the first speaker has stopped talking";
  EXPECT_EQ(alpha(second), 0);
  // The skip lands while the second still is hidden at alpha 0. No time is advanced afterwards, so
  // removing the video and showing both stills must happen within the Skip call.
  dialog.Skip();
  EXPECT_FALSE(E.scene().exists("vid_pair_2"));
  EXPECT_EQ(alpha(first), 1);
  EXPECT_EQ(alpha(second), 1);
}

}  // namespace
}  // namespace character_dialog_test
