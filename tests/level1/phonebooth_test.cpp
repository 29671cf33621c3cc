// The street's phone booth played by clicks and drags: the scene of its first opening with the
// melting receiver, the phone book, the ruler and the torn-out address, and the booth's gate.
#include <gtest/gtest.h>

#include "level1/street_fixture.hpp"

namespace phonebooth_test {
namespace {

using streettest::kDone;
using streettest::Street;

constexpr const char* kBells = "assets/levels/common/audio/aud_bells_mus";

TEST_F(Street, TheBoothsFirstOpeningStopsTheBellsAndPlaysThePhoneSceneUnderTheLock) {
  start(AfterTheDialog());
  // The bells of Karen's dialog still ring.
  E().modules().get<game::CommonImpl>("common_impl")->sound().PlayAudio("mus", kBells);
  // Without this check the later test that the current music is no longer the bells could pass on
  // a street that had been silent from the start.
  ASSERT_TRUE(playing(kBells));
  ASSERT_TRUE(click("gzz_street_phonebooth"));
  advance(0.3);
  // The lock is tested 0.3 s after the click and the event 0.5 s later, so the player is already
  // held while the zoom still moves and before the scene is marked as done.
  EXPECT_TRUE(locked()) << "from the zoom-in's start";
  advance(0.5);
  EXPECT_TRUE(done("opn_phonebooth"));
  EXPECT_NE(services().sound().GetCurrentMusic(), kBells);
  advance(1);
  EXPECT_TRUE(h->log_has("bbt_phonebooth_help_voc"));
  EXPECT_TRUE(playing("assets/levels/level1/audio/voc/aud_1lvl_phone_voc"));
  // The loop enters 1.8 s after the click and tests the lock before each of its 17 half-second
  // steps, the last time at 9.8 s. With the 0.6 s that follow, the lock must be gone by 10.9 s.
  for (double t = 0; t < 8.5; t += 0.5) {
    EXPECT_TRUE(locked()) << t;
    advance(0.5);
  }
  advance(0.6);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(h->log_has("bbt_phonebooth_open"));
  EXPECT_TRUE(playing(game::RmStreet::kAppearMusic));
  EXPECT_FALSE(exists("spr_street_phonebooth_phone_1"));
  EXPECT_EQ(prop("spr_street_phonebooth_phone_2", "alpha"), 1);
  // The second opening shows the molten receiver at once, with no lock.
  close();
  ASSERT_TRUE(click("gzz_street_phonebooth"));
  advance(0.3);
  EXPECT_FALSE(locked());
  advance(0.5);
  EXPECT_EQ(prop("anm_phonebooth_phone", "frame_func"), "func_phone_melt");
}

TEST_F(Street, AChapterLoadAfterThePhoneSceneDoesNotPlayItAgain) {
  // Closed during the scene: the event is done, so the scene is over.
  start(AfterTheDialog({{"opn_phonebooth", kDone}}));
  // Tested before the zoom is opened: the chapter load itself has to take the old receiver out of
  // the street view.
  EXPECT_FALSE(exists("spr_street_phonebooth_phone_1"));
  open("phonebooth");
  EXPECT_FALSE(locked());
  EXPECT_EQ(prop("anm_phonebooth_phone", "frame_func"), "func_phone_melt");
}

TEST_F(Street, TheRulerTearsTheAddressOutOfTheOpenedBookOnly) {
  start(AfterTheDialog({{"opn_phonebooth", kDone}, {"get_ruler", kDone}}), {"inv_ruler"});
  open("phonebooth");
  // The ruler is in hand but the book is still closed, so the drop must be refused and the item
  // kept. The release must not count as a click on the book either, which would open it.
  ASSERT_TRUE(drag("inv_ruler", "obj_phonebooth_use_ruler"));
  advance(0.3);
  EXPECT_TRUE(h->log_has("bbt_wrongapply")) << "the closed book takes no ruler";
  EXPECT_TRUE(has("inv_ruler"));
  EXPECT_FALSE(done("clk_openphonebook")) << "the drop's release opens nothing";
  ASSERT_TRUE(click("obj_phonebooth_clk_openphonebook"));
  EXPECT_TRUE(locked());
  EXPECT_FALSE(exists("obj_phonebooth_clk_openphonebook"));
  advance(1.1);
  EXPECT_TRUE(done("clk_openphonebook"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input("obj_phonebooth_use_ruler"));
  EXPECT_EQ(prop("anm_phonebooth_book", "frame_func"), "func_book_open_xx");
  // The same drag that was refused above. Of the events, the opened book is what has changed in
  // between, so it is what makes the ruler fit.
  ASSERT_TRUE(drag("inv_ruler", "obj_phonebooth_use_ruler"));
  EXPECT_TRUE(locked());
  advance(1.6);
  EXPECT_TRUE(done("use_ruler"));
  EXPECT_FALSE(has("inv_ruler"));
  EXPECT_TRUE(h->log_has("bbt_phonebooth_address"));
  EXPECT_EQ(prop("anm_phonebooth_book", "frame_func"), "func_book_open_take_address_2");
  EXPECT_TRUE(takes_input("obj_phonebooth_incompleteaddress2_get"));
  EXPECT_EQ(prop("gfx_phonebooth_incompleteaddress", "visible"), true);
}

// Tearing the address out closes the booth; its gate goes only once the cloud is out too.
TEST_F(Street, TheAddressClosesTheBoothAndItsGateGoesOnceTheCloudIsTaken) {
  for (bool cloud_taken : {true, false}) {
    SCOPED_TRACE(cloud_taken ? "cloud taken" : "cloud still inside");
    // Each pass gets a new harness, so the address taken and the gate removed in the first pass
    // cannot reach the second.
    h = std::make_unique<harness::Harness>();
    std::map<std::string, engine::Json> events = {{"opn_phonebooth", kDone}, {"clk_openphonebook", kDone},
                                                   {"get_ruler", kDone}, {"use_ruler", kDone}};
    if (cloud_taken) events["get_wroughtcloud"] = kDone;
    start(AfterTheDialog(events));
    open("phonebooth");
    ASSERT_TRUE(click("obj_phonebooth_incompleteaddress2_get"));
    EXPECT_TRUE(done("get_incompleteaddress"));
    EXPECT_FALSE(exists("gfx_phonebooth_incompleteaddress"));
    EXPECT_TRUE(locked());
    advance(1.1);
    EXPECT_TRUE(has("inv_incompleteaddress"));
    EXPECT_EQ(prop("inv_townmap_star_light", "alpha"), 1);
    advance(1.5);
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(locked());
    // One line serves both passes: with the cloud taken the gate must be gone, with the cloud
    // inside it must still be there.
    EXPECT_EQ(exists("gzz_street_phonebooth"), !cloud_taken);
    if (cloud_taken) continue;
    // From here on only the pass with the cloud left inside runs. The reload shows that the gate's
    // survival follows from the saved events, and taking the cloud then removes it.
    reload();
    ASSERT_TRUE(exists("gzz_street_phonebooth")) << "a chapter load keeps it too";
    open("phonebooth");
    ASSERT_TRUE(click("spr_phonebooth_wroughtcloud"));
    advance(1.5);
    EXPECT_TRUE(has("inv_wroughtcloud"));
    EXPECT_FALSE(exists("gzz_street_phonebooth"));
  }
}

}  // namespace
}  // namespace phonebooth_test
