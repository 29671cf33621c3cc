// A note with pages or sides (NotePages) on scene objects of a small chapter: the open on page 1,
// the turns one by one under the lock, the sides' and the pages' fades, the text after a turn,
// the hint that follows the note while its event is not done, and the close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "game/kit/note_pages.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "chapter/note_room.hpp"

namespace note_pages_test {
namespace {

constexpr const char* kSound = "assets/levels/common/audio/aud_game_paper_turn";

struct Notes : notetest::NoteRoom {
  void SetUp() override {
    StartRoom();
    for (const std::string& p : kPages) E().scene().create(p, engine::Kind::Plain, "rm_fxa");
    E().sound().set_length(kSound, 100);
    HintOnTheClosedNote();
  }
  // A three-page note whose last page holds the photo.
  game::NoteDesc Desc(bool fade_out) {
    return {.pages = kPages,
            .turn_sound = kSound,
            .fade_out = fade_out,
            .turned_text = "fx_note_turned",
            .event = "get_fxphoto",
            .hints = {"obj_fxnote_1", "", "spr_fx_photo"},
            .closed_hint = "spr_fx_small"};
  }

  inline static const std::vector<std::string> kPages = game::NotePages::Numbered("obj_fxnote_", 3);
};

TEST_F(Notes, OpensOnItsFirstPageWithTheHintInside) {
  game::NotePages note(rt(), Desc(true));
  E().scene().set_prop("obj_fxnote_3", "alpha", 1.0);
  note.Open();
  EXPECT_EQ(note.page(), 1);
  EXPECT_EQ(alpha("obj_fxnote_1"), 1);
  EXPECT_TRUE(input("obj_fxnote_1"));
  for (const char* p : {"obj_fxnote_2", "obj_fxnote_3"}) {
    EXPECT_EQ(alpha(p), 0) << p;
    EXPECT_FALSE(input(p)) << p;
  }
  EXPECT_EQ(hint(), "obj_fxnote_1");
  EXPECT_TRUE(cmn().hint_effects().hint_dont_close_note);
}

TEST_F(Notes, ADoneEventLeavesTheHintAlone) {
  cmn().flags().SetEventDone("get_fxphoto");
  game::NotePages note(rt(), Desc(true));
  note.Open();
  ASSERT_TRUE(note.Turn());
  h->advance(0.5);
  note.Close();
  EXPECT_EQ(hint(), "spr_fx_small");
  EXPECT_FALSE(cmn().hint_effects().hint_dont_close_note);
}

// Sides fade the page left out, pages cover it; either way the turn holds the lock for its fade,
// then shows the text and moves the input and the hint (an empty entry leaves the hint).
TEST_F(Notes, TurnsPageByPage) {
  for (const bool fade_out : {true, false}) {
    SCOPED_TRACE(fade_out ? "sides" : "pages");
    SetUp();
    game::NotePages note(rt(), Desc(fade_out));
    note.Open();
    struct Step {
      int page;
      const char* hint;
    };
    for (const Step s : {Step{2, "obj_fxnote_1"}, Step{3, "spr_fx_photo"}}) {
      const std::string left = kPages[static_cast<std::size_t>(s.page - 2)];
      const std::string next = kPages[static_cast<std::size_t>(s.page - 1)];
      ASSERT_TRUE(note.Turn());
      EXPECT_EQ(note.page(), s.page);
      h->advance(0.1);
      EXPECT_TRUE(locked());
      EXPECT_TRUE(E().sound().is_playing(kSound));
      h->advance(0.4);
      EXPECT_FALSE(locked());
      EXPECT_EQ(alpha(next), 1);
      EXPECT_EQ(alpha(left), fade_out ? 0 : 1);
      EXPECT_TRUE(input(next));
      EXPECT_FALSE(input(left));
      EXPECT_EQ(bbt(), "bbt_fx_note_turned");
      EXPECT_EQ(hint(), s.hint);
    }
    EXPECT_TRUE(note.last());
  }
}

TEST_F(Notes, TurnsOnlyFromThePageOnShowAndNotPastTheLast) {
  game::NotePages note(rt(), Desc(true));
  note.Open();
  EXPECT_FALSE(note.Turn(2));
  EXPECT_EQ(note.page(), 1);
  EXPECT_FALSE(locked());
  ASSERT_TRUE(note.Turn(1));
  h->advance(0.5);
  ASSERT_TRUE(note.Turn(2));
  h->advance(0.5);
  EXPECT_FALSE(note.Turn());
  EXPECT_EQ(note.page(), 3);
  EXPECT_FALSE(locked());
}

TEST_F(Notes, ClosingGoesBackToTheFirstPageAndTheClosedHint) {
  game::NotePages note(rt(), Desc(true));
  note.Open();
  ASSERT_TRUE(note.Turn());
  h->advance(0.5);
  note.Close();
  EXPECT_EQ(note.page(), 1);
  EXPECT_EQ(hint(), "spr_fx_small");
  EXPECT_FALSE(cmn().hint_effects().hint_dont_close_note);
  // The next open starts again on page 1.
  note.Open();
  EXPECT_EQ(alpha("obj_fxnote_2"), 0);
  EXPECT_TRUE(input("obj_fxnote_1"));
}

// A sheet that wraps turns from its last page back to the first, the hint following it there.
TEST_F(Notes, AWrappingSheetTurnsBackToItsFirstPage) {
  game::NoteDesc desc = Desc(true);
  desc.wrap = true;
  game::NotePages note(rt(), desc);
  note.Open();
  for (const int page : {2, 3, 1, 2}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(note.Turn());
    EXPECT_EQ(note.page(), page);
    h->advance(0.5);
    EXPECT_FALSE(locked());
    const std::string& shown = kPages[static_cast<std::size_t>(page - 1)];
    EXPECT_EQ(alpha(shown), 1);
    EXPECT_TRUE(input(shown));
    for (const std::string& other : kPages) {
      if (other != shown) {
        EXPECT_FALSE(input(other)) << other;
      }
    }
    if (page == 1) {
      EXPECT_EQ(hint(), "obj_fxnote_1");
    }
  }
}

TEST_F(Notes, ANoteNeedsAPage) { EXPECT_THROW(game::NotePages(rt(), {}), std::invalid_argument); }

}  // namespace
}  // namespace note_pages_test
