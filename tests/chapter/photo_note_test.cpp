// A two-sided note over a backdrop whose back holds a photo (PhotoNote) on scene objects of a
// small chapter: the open with the sheet and the backdrop fading in, the one turn to the back, the
// back left with the backdrop fading out, and the note shut again on its front.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "game/kit/photo_note.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "chapter/note_room.hpp"

namespace photo_note_test {
namespace {

constexpr const char* kSheet = "obj_fxsheet";
constexpr const char* kFront = "obj_fxsheet_1";
constexpr const char* kBack = "obj_fxsheet_2";
constexpr const char* kBackdrop = "spr_fx_backdrop";
constexpr const char* kOpenSound = "assets/levels/common/audio/aud_game_paper_1";
constexpr const char* kTurnSound = "assets/levels/common/audio/aud_game_paper_turn";

struct PhotoNotes : notetest::NoteRoom {
  void SetUp() override {
    StartRoom();
    for (const char* p : {kSheet, kFront, kBack, kBackdrop}) E().scene().create(p, engine::Kind::Plain, "rm_fxa");
    for (const char* p : {kSheet, kBack, kBackdrop}) E().scene().set_prop(p, "alpha", 0.0);
    E().sound().set_length(kOpenSound, 100);
    E().sound().set_length(kTurnSound, 100);
    HintOnTheClosedNote();
  }
  game::PhotoNoteDesc Desc() {
    return {.note = {.pages = {kFront, kBack},
                     .turn_sound = kTurnSound,
                     .turned_text = "fx_note_turned",
                     .event = "get_fxphoto",
                     .hints = {kFront, "spr_fx_photo"},
                     .closed_hint = "spr_fx_small"},
            .sheet = kSheet,
            .backdrop = kBackdrop,
            .backdrop_alpha = 0.6,
            .open_sound = kOpenSound,
            .open_text = "fx_note_open",
            .owner = "rm_fxa"};
  }
  // Opened and, when asked, turned, each step played out.
  void OpenNote(game::PhotoNote& note, bool turn) {
    ASSERT_TRUE(note.Open());
    h->advance(0.5);
    if (!turn) return;
    ASSERT_TRUE(note.Turn());
    h->advance(0.5);
  }
};

TEST_F(PhotoNotes, OpensOverItsBackdropUnderTheLockWithTheHintOnTheFront) {
  game::PhotoNote note(rt(), Desc());
  ASSERT_TRUE(note.Open());
  h->advance(0.1);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(E().sound().is_playing(kOpenSound));
  h->advance(0.4);
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(kSheet), 1);
  EXPECT_TRUE(input(kSheet));
  EXPECT_DOUBLE_EQ(alpha(kBackdrop), 0.6);
  EXPECT_EQ(alpha(kBack), 0);
  EXPECT_TRUE(input(kFront));
  EXPECT_EQ(bbt(), "bbt_fx_note_open");
  EXPECT_EQ(hint(), kFront);
  EXPECT_FALSE(note.turned());
  // Open already: nothing starts again.
  EXPECT_FALSE(note.Open());
  EXPECT_FALSE(locked());
}

// The note does not open once its photo is taken or its sheet is gone, and turns only while open.
TEST_F(PhotoNotes, RefusesToOpenWithoutItsPhotoAndToTurnWhileShut) {
  struct Case {
    const char* name;
    bool done;
    bool sheet;
  };
  for (const Case c : {Case{"photo taken", true, true}, Case{"sheet gone", false, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.done) cmn().flags().SetEventDone("get_fxphoto");
    if (!c.sheet) E().scene().remove(kSheet);
    game::PhotoNote note(rt(), Desc());
    EXPECT_FALSE(note.CanOpen());
    EXPECT_FALSE(note.Open());
    EXPECT_FALSE(locked());
    EXPECT_EQ(hint(), "spr_fx_small");
  }
  SetUp();
  game::PhotoNote note(rt(), Desc());
  EXPECT_FALSE(note.Turn());
  EXPECT_FALSE(note.turned());
  EXPECT_EQ(alpha(kBack), 0);
}

TEST_F(PhotoNotes, TurnsOnceToTheBackWithTheHintOnThePhoto) {
  game::PhotoNote note(rt(), Desc());
  OpenNote(note, true);
  EXPECT_TRUE(note.turned());
  EXPECT_EQ(alpha(kFront), 0);
  EXPECT_EQ(alpha(kBack), 1);
  EXPECT_TRUE(input(kBack));
  EXPECT_FALSE(input(kFront));
  EXPECT_EQ(bbt(), "bbt_fx_note_turned");
  EXPECT_EQ(hint(), "spr_fx_photo");
  EXPECT_FALSE(note.Turn());
  EXPECT_FALSE(locked());
  EXPECT_EQ(alpha(kBack), 1);
}

// Only a turned note hands its photo over; the backdrop fades out as the back is left.
TEST_F(PhotoNotes, LeavingTheBackFadesTheBackdropOutOnce) {
  game::PhotoNote note(rt(), Desc());
  OpenNote(note, false);
  EXPECT_FALSE(note.LeaveBack());
  EXPECT_DOUBLE_EQ(alpha(kBackdrop), 0.6);
  ASSERT_TRUE(note.Turn());
  h->advance(0.5);
  EXPECT_TRUE(note.LeaveBack());
  EXPECT_FALSE(note.turned());
  h->advance(0.5);
  EXPECT_EQ(alpha(kBackdrop), 0);
  EXPECT_FALSE(note.LeaveBack());
}

// Shut with its photo still there, the note is back on its front, hidden, the backdrop gone and
// the hint on the closed object; once the photo is taken the scene is left as it is.
TEST_F(PhotoNotes, ShuttingPutsAnUntakenNoteBackOnItsFront) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "taken" : "still there");
    SetUp();
    game::PhotoNote note(rt(), Desc());
    OpenNote(note, true);
    ASSERT_TRUE(note.LeaveBack());
    if (taken) cmn().flags().SetEventDone("get_fxphoto");
    note.Shut();
    EXPECT_FALSE(cmn().hint_effects().hint_dont_close_note);
    EXPECT_EQ(note.pages().page(), 1);
    if (taken) {
      EXPECT_EQ(alpha(kBack), 1);
      EXPECT_EQ(hint(), "spr_fx_photo");
      continue;
    }
    EXPECT_EQ(alpha(kSheet), 0);
    EXPECT_FALSE(input(kSheet));
    EXPECT_EQ(alpha(kFront), 1);
    EXPECT_TRUE(input(kFront));
    EXPECT_EQ(alpha(kBack), 0);
    EXPECT_FALSE(input(kBack));
    EXPECT_EQ(alpha(kBackdrop), 0);
    EXPECT_EQ(hint(), "spr_fx_small");
    // It opens again from its front.
    OpenNote(note, false);
    EXPECT_EQ(alpha(kSheet), 1);
    EXPECT_EQ(hint(), kFront);
  }
}

TEST_F(PhotoNotes, ANoteNeedsTwoSidesAndASheet) {
  game::PhotoNoteDesc one = Desc();
  one.note.pages = {kFront};
  EXPECT_THROW(game::PhotoNote(rt(), one), std::invalid_argument);
  game::PhotoNoteDesc no_sheet = Desc();
  no_sheet.sheet.clear();
  EXPECT_THROW(game::PhotoNote(rt(), no_sheet), std::invalid_argument);
}

}  // namespace
}  // namespace photo_note_test
