// The chapter's character dialogs walked out of: an exit clicked during the phrases takes the
// player into the next room, where nothing of the dialog's end follows him however long he stays
// (no video, no text, no sound, ambience or music of the room he left), while what its end records
// is kept. The spirit's dialog, whose end closes the rooms around for good, still hands him over to
// the kitchen, without its video.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chapter/room_left_checks.hpp"
#include "game/content/chapter2/rm_livingroom/rm_livingroom.hpp"
#include "game/content/chapter2/rm_reception/rm_reception.hpp"
#include "game/widgets/widget_ids.hpp"
#include "level2/chapter2_fixture.hpp"

namespace leave_dialog_test {
namespace {

using chaptertest::kDone;
using game::RmLivingroom;

struct Walk : level2test::Chapter2 {
  void expect_interface_works() { chaptertest::ExpectInterfaceWorks(*this); }
};

struct Case {
  const char* name;
  const char* room;
  std::map<std::string, engine::Json> save;
  std::function<void(Walk&)> begin;  // brings the dialog to its phrases
  const char* layout;
  const char* exit;  // the room's exit and where it leads
  const char* to;
  const char* kept;  // the event its end records
};

TEST_F(Walk, NothingOfADialogsEndFollowsThePlayerIntoTheNextRoomAndItsRecordsAreKept) {
  const Case cases[] = {
      {"the medium's dialog in the living room", RmLivingroom::kName, Upto("clk_livingroomfirst"),
       [](Walk& w) {
         ASSERT_TRUE(w.click("obj_livingroom_clk_livingroomfirst"));
         w.advance(1.2 + 1);
       },
       RmLivingroom::kMedium, "grm_livingroom_nearhouse", "rm_nearhouse", "clk_livingroomfirst"},
      {"the worker's dialog in the reception", game::RmReception::kName, Upto("opn_reception"),
       [](Walk& w) { w.advance(1 + 1); }, game::RmReception::kLady, "grm_reception_neararchive", "rm_neararchive",
       "opn_reception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    continue_in(c.save, c.room);
    ASSERT_EQ(room_on_screen(), c.room);
    c.begin(*this);
    ASSERT_EQ(current_dialog(), c.layout) << "the phrases run";
    chaptertest::LeaveAndExpectNothingOfTheRoomFollows(*this, c.room, c.exit, c.to);
    expect_interface_works();
    EXPECT_TRUE(done(c.kept));
  }
}

TEST_F(Walk, TheSpiritsDialogLeftStillHandsThePlayerOverToTheKitchenWithoutItsVideo) {
  continue_in(Upto("opn_livingroomdlg", {{"win_spirittable", kDone}}), RmLivingroom::kName);
  advance(3);
  ASSERT_EQ(current_dialog(), RmLivingroom::kTroy);
  ASSERT_TRUE(click("grm_livingroom_nearhouse"));
  for (int i = 0; i < 80; ++i) {
    advance(0.25);
    ASSERT_FALSE(E().video().playing(game::Videos::kVideoObject)) << i * 0.25 << " s after the exit";
  }
  EXPECT_EQ(room_on_screen(), RmLivingroom::kKitchen);
  EXPECT_TRUE(done("opn_livingroomdlg"));
  for (const char* blocked : {"rm_neararchive", "rm_reception", "rm_archive", "rm_nearhouse", "rm_livingroom"})
    EXPECT_EQ(tables().map_rooms.at(blocked).blocked, 1) << blocked;
  EXPECT_EQ(h->get("/progress/std/common/currentroom"), RmLivingroom::kKitchen);
}

}  // namespace
}  // namespace leave_dialog_test
