// The chapter layer's character dialog: what it refuses to be built from, and a Skip that comes
// when no phrase runs. Its run through phrases, end and skip is played by the highway's tests.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/profiles.hpp"
#include "game/levels/chapter/character_dialog.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/levels/common/input_lock.hpp"
#include "game/shared/common.hpp"
#include "harness/harness.hpp"

namespace {

game::Runtime& RuntimeOf(harness::Harness& h) { return h.engine().modules().get<game::Common>("common")->runtime(); }

game::CharacterDialogDesc Good() {
  return {.place = "lyr", .dialog = "keeper", .phrases = {{"dlg_keeper_phrase_1", "", 1.5, ""}}};
}

TEST(CharacterDialog, RefusesSpecsItCouldNotRun) {
  struct Case {
    const char* name;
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
    EXPECT_THROW(game::CharacterDialog(RuntimeOf(h), desc), std::invalid_argument);
  }
  const game::CharacterDialog ok(RuntimeOf(h), Good());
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
  const bool locked = services.input_lock().lock_state;
  dialog.Skip();
  EXPECT_FALSE(finished);
  EXPECT_EQ(services.input_lock().lock_state, locked);
  EXPECT_TRUE(h.log_has("the dialog's phrases do not run"));
}

}  // namespace
