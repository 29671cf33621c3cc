// The street's shop window played by clicks and drags: its takes, the money box and its coin
// parts, the chimera's eyes and photo, the eyes lock (right and wrong presses, its state kept
// across visits and chapter loads), and the bowl and the halo with the zoom's gate.
#include <gtest/gtest.h>

#include "level1/street_fixture.hpp"

namespace shopwindow_test {
namespace {

using streettest::kDone;
using streettest::Street;

// Numbers run from 1 to 3 for silver, golden and bronze, which is also the order the lock wants.
// Eye(2) gives "spr_shopwindow_eye_2".
std::string Eye(int n) { return "spr_shopwindow_eye_" + std::to_string(n); }

// Fixture whose helpers build on each other: lock_ready fills in events and calls begin, which
// adds the first takes and starts the street. Tests that loop over cases replace the harness
// before calling either, so no case inherits progress from the one before.
struct ShopWindow : Street {
  // The street past Karen's dialog with the shop window's first takes done and `more`.
  void begin(std::map<std::string, engine::Json> more = {}, const std::vector<std::string>& items = {}) {
    // Only missing keys are filled in, so a test that passes get_pin with done 0 keeps the pin
    // untaken.
    for (const char* ev : {"get_pin", "get_wroughtmoon", "get_ouroborosring"})
      if (!more.count(ev)) more[ev] = kDone;
    start(AfterTheDialog(more), items);
  }
  // The three eyes and the photo in (unless `more` says otherwise): the lock waits for its presses.
  void lock_ready(std::map<std::string, engine::Json> more = {}) {
    // win_shopwindow is left out on purpose: the lock starts unsolved unless the caller passes a
    // record for it.
    for (const char* ev : {"win_onbalcony", "get_goldeneye", "get_bronzeeye", "get_lightstruckphoto", "use_silvereye",
                           "use_goldeneye", "use_bronzeeye", "use_lightstruckphoto", "use_coin", "get_coin1",
                           "get_coin2", "get_coin3"})
      if (!more.count(ev)) more[ev] = kDone;
    begin(more);
    open("shopwindow");
  }
  void press(int n) {
    ASSERT_TRUE(click(Eye(n)));
    // Outlasts a wrong press, which goes down and springs back within 0.62 s, so the input lock is
    // off again before the next press.
    advance(0.65);
  }
  // Element n - 1 belongs to eye n, with 1 for pressed: after press(1) alone this is {1, 0, 0}.
  std::array<int, 3> state() { return street().eyes(); }
  double scale(int n) { return prop(Eye(n), "scale_x").get<double>(); }
  int street_tasks() { return tables().map_rooms.at("rm_street").open_tasks; }
};

TEST_F(ShopWindow, ThePinTheMoonAndTheRingAreTakenWithTheirStreetViewPictures) {
  begin({{"get_pin", {{"done", 0}, {"start", 0}}},
         {"get_wroughtmoon", {{"done", 0}, {"start", 0}}},
         {"get_ouroborosring", {{"done", 0}, {"start", 0}}}});
  open("shopwindow");
  for (const char* name : {"pin", "wroughtmoon", "ouroborosring"}) {
    SCOPED_TRACE(name);
    const std::string n = name;
    ASSERT_TRUE(click("spr_shopwindow_" + n));
    // The event is done at the click itself, while the item is looked for in the bar only after
    // its flight.
    EXPECT_TRUE(done("get_" + n));
    EXPECT_FALSE(locked()) << "takes do not lock";
    advance(1.2);
    EXPECT_TRUE(has("inv_" + n));
    // The last of the three names is the street's own picture, so a take must change the view
    // outside the zoom as well.
    for (const std::string& gone : {"gfx_shopwindow_" + n, "spr_shopwindow_" + n + "_sh", "spr_street_shopwindow_" + n})
      EXPECT_FALSE(exists(gone)) << gone;
  }
}

TEST_F(ShopWindow, TheMoneyBoxTakesTheCoinOnlyWithAllThreeParts) {
  for (int parts = 1; parts <= 3; ++parts) {
    SCOPED_TRACE(parts);
    h = std::make_unique<harness::Harness>();
    std::map<std::string, engine::Json> taken;
    // Parts are added cumulatively: the second pass has get_coin1 and get_coin2 done and lacks
    // only the third.
    for (int i = 1; i <= parts; ++i) taken["get_coin" + std::to_string(i)] = kDone;
    begin(taken, {"inv_coin"});
    open("shopwindow");
    // The drag succeeds as a gesture in each pass. Whether the box accepted the coin shows only
    // below: with one or two parts the coin is back in the bar and the wrong use is logged, with
    // three it is spent.
    ASSERT_TRUE(drag("inv_coin", "obj_shopwindow_use_coin"));
    advance(1.2);
    EXPECT_EQ(done("use_coin"), parts == 3);
    EXPECT_EQ(has("inv_coin"), parts < 3);
    EXPECT_EQ(h->log_has("bbt_wrongapply"), parts < 3);
    EXPECT_EQ(exists("spr_street_shopwindow_moneybox_cover"), parts < 3);
    EXPECT_EQ(takes_input("anm_shopwindow_moneybox"), parts == 3);
  }
}

// The photo's place takes drops once the three eyes are in; the eyes answer once the photo is in.
TEST_F(ShopWindow, TheEyesGoInFirstThenThePhotoThenTheEyesAnswer) {
  begin({{"win_onbalcony", kDone}, {"get_goldeneye", kDone}, {"get_bronzeeye", kDone}, {"get_lightstruckphoto", kDone}},
        {"inv_silvereye", "inv_goldeneye", "inv_bronzeeye", "inv_lightstruckphoto"});
  open("shopwindow");
  const char* eyes[] = {"silvereye", "goldeneye", "bronzeeye"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(eyes[n - 1]);
    const std::string e = eyes[n - 1];
    // Tried before each eye goes in, so the photo is refused with none, one and two eyes in place.
    ASSERT_TRUE(drag("inv_lightstruckphoto", "obj_shopwindow_use_lightstruckphoto"));
    advance(0.3);
    EXPECT_FALSE(done("use_lightstruckphoto")) << "the photo waits for the eyes";
    EXPECT_TRUE(has("inv_lightstruckphoto"));
    ASSERT_TRUE(drag("inv_" + e, "obj_shopwindow_use_" + e));
    EXPECT_TRUE(locked());
    advance(1.1);
    EXPECT_TRUE(done("use_" + e));
    EXPECT_FALSE(has("inv_" + e));
    EXPECT_EQ(prop(Eye(n), "alpha"), 1);
    EXPECT_EQ(prop(Eye(n) + "_b", "alpha"), 1);
  }
  EXPECT_FALSE(exists("anm_shopwindow_use_silvereye"));
  EXPECT_FALSE(takes_input("anm_shopwindow_chimera"));
  // The click itself must land, since press asserts it. Only the lock's state shows that the eye
  // ignored it.
  press(1);
  EXPECT_EQ(state(), (std::array<int, 3>{0, 0, 0})) << "no press before the photo";
  ASSERT_TRUE(drag("inv_lightstruckphoto", "obj_shopwindow_use_lightstruckphoto"));
  advance(1.1);
  EXPECT_TRUE(done("use_lightstruckphoto"));
  EXPECT_TRUE(takes_input("anm_shopwindow_chimera"));
  EXPECT_TRUE(takes_input("obj_shopwindow_photo_bbt"));
  EXPECT_EQ(prop("spr_street_shopwindow_photo", "alpha"), 1);
  EXPECT_EQ(tables().hint["win_shopwindow"].use_place, Eye(1));
}

TEST_F(ShopWindow, WrongPressesSpringBackAndKeepWhatIsPressed) {
  lock_ready();
  // With nothing pressed yet only eye 1 is right, so both of the others must fail.
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(click(Eye(n)));
    EXPECT_TRUE(locked());
    // Two steps of 0.31 s split the motion: the first ends near the bottom at scale 0.85, the
    // second after the return to 1, when input is free again.
    advance(0.31);
    EXPECT_NEAR(scale(n), 0.85, 0.02) << "pressed";
    advance(0.31);
    EXPECT_NEAR(scale(n), 1, 0.001) << "sprung back";
    EXPECT_FALSE(locked());
    EXPECT_EQ(state(), (std::array<int, 3>{0, 0, 0}));
  }
  press(1);
  EXPECT_EQ(state(), (std::array<int, 3>{1, 0, 0}));
  EXPECT_FALSE(takes_input(Eye(1)));
  EXPECT_NEAR(scale(1), 0.85, 0.001);
  EXPECT_EQ(tables().hint["win_shopwindow"].use_place, Eye(2));
  // Eye 3 is wrong here because eye 2 is still out. The state stays {1, 0, 0}, so a wrong press
  // costs no earlier progress.
  press(3);
  EXPECT_EQ(state(), (std::array<int, 3>{1, 0, 0})) << "bronze before golden springs back";
  EXPECT_NEAR(scale(1), 0.85, 0.001) << "the silver eye stays pressed";
  press(2);
  press(3);
  EXPECT_TRUE(done("win_shopwindow"));
  EXPECT_TRUE(locked()) << "the chimera opens";
  advance(1.6);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("spr_street_shopwindow_chimera_1"));
  EXPECT_EQ(prop("spr_street_shopwindow_chimera_2", "alpha"), 1);
  EXPECT_TRUE(takes_input("spr_shopwindow_bowl"));
  EXPECT_TRUE(takes_input("spr_shopwindow_halo"));
  EXPECT_EQ(prop("obj_shopwindow_bowl_2", "parent"), "anm_shopwindow_stash");
}

TEST_F(ShopWindow, ThePressedEyesAreKeptAcrossVisitsAndChapterLoads) {
  lock_ready();
  press(1);
  close();
  // Makes sure the zoom has really closed, or the next open would not be a second visit.
  ASSERT_EQ(zoom(), "");
  open("shopwindow");
  EXPECT_NEAR(scale(1), 0.85, 0.001);
  EXPECT_EQ(prop(Eye(1), "r"), 0.7);
  EXPECT_FALSE(takes_input(Eye(1)));
  EXPECT_TRUE(takes_input(Eye(2)));
  EXPECT_EQ(tables().hint["win_shopwindow"].use_place, Eye(2));
  close();
  reload();
  ASSERT_EQ(room_on_screen(), "rm_street");
  EXPECT_EQ(state(), (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(tables().hint["win_shopwindow"].use_place, Eye(1)) << "until the zoom is opened";
  open("shopwindow");
  EXPECT_EQ(tables().hint["win_shopwindow"].use_place, Eye(2));
  EXPECT_FALSE(takes_input(Eye(1)));
  // Two presses finish the lock, which shows that the first one, made before the reload, still
  // counts.
  press(2);
  press(3);
  advance(1.6);
  EXPECT_TRUE(done("win_shopwindow"));
}

TEST_F(ShopWindow, ADamagedLockRecordStartsWithNoEyePressed) {
  // One record of the wrong type, one array that is too short, and one of the right length whose 2
  // is neither pressed nor unpressed.
  for (const engine::Json& bad : {engine::Json("open"), engine::Json::array({1, 1}), engine::Json::array({1, 2, 0})}) {
    SCOPED_TRACE(bad.dump());
    h = std::make_unique<harness::Harness>();
    lock_ready({{"win_shopwindow", {{"done", 0}, {"start", 0}, {"state", bad}}}});
    EXPECT_EQ(state(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(takes_input(Eye(1)));
    press(1);
    // The first good press replaces the damaged record with a well-formed array.
    EXPECT_EQ(h->get("/progress/std/win_shopwindow/state"), engine::Json::array({1, 0, 0}));
  }
}

TEST_F(ShopWindow, TheBowlBringsTheHaloClosesTheZoomAndCountsBothMapTasks) {
  struct Case {
    const char* name;
    bool halo_first;
  };
  for (const Case& c : {Case{"bowl first", false}, Case{"halo first", true}}) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    lock_ready({{"win_shopwindow", {{"done", 1}, {"start", 1}, {"state", {1, 1, 1}}}}});
    // Read before either item is taken, so the drop of two below covers the bowl and the halo in
    // both orders.
    const int tasks = street_tasks();
    if (c.halo_first) {
      ASSERT_TRUE(click("spr_shopwindow_halo"));
      advance(1.2);
      EXPECT_TRUE(has("inv_halo"));
      EXPECT_EQ(zoom(), "zz_shopwindow") << "the zoom stays open for the bowl";
      EXPECT_TRUE(exists("gzz_street_shopwindow"));
    }
    // In the bowl-first case the halo is never clicked, yet it must be in the bar afterwards.
    ASSERT_TRUE(click("spr_shopwindow_bowl"));
    advance(1.5);
    EXPECT_TRUE(has("inv_bowl"));
    EXPECT_TRUE(has("inv_halo"));
    EXPECT_FALSE(exists("spr_shopwindow_bowl_2"));
    EXPECT_FALSE(exists("spr_street_shopwindow_bowl"));
    EXPECT_EQ(zoom(), "");
    EXPECT_FALSE(exists("gzz_street_shopwindow"));
    EXPECT_EQ(street_tasks(), tasks - 2);
    EXPECT_EQ(tables().map_rooms.at("rm_street").tasks_done, 1);
  }
}

// The gate goes with the bowl and the halo only once nothing else is left in the window.
TEST_F(ShopWindow, TheGateStaysWhileAnItemOrTheMoneyBoxIsLeftInside) {
  struct Case {
    const char* left;
    std::map<std::string, engine::Json> undone;
  };
  const engine::Json no = {{"done", 0}, {"start", 0}};
  // Each case leaves exactly one thing undone. For use_coin the three coin parts are taken and
  // only the coin's use is open.
  for (const Case& c : {Case{"get_pin", {{"get_pin", no}}}, Case{"get_ouroborosring", {{"get_ouroborosring", no}}},
                        Case{"use_coin", {{"use_coin", no}}}}) {
    SCOPED_TRACE(c.left);
    h = std::make_unique<harness::Harness>();
    // A copy, because the case is const and the solved lock has to be added to its events.
    auto events = c.undone;
    events["win_shopwindow"] = {{"done", 1}, {"start", 1}, {"state", {1, 1, 1}}};
    lock_ready(events);
    ASSERT_TRUE(click("spr_shopwindow_bowl"));
    advance(1.5);
    EXPECT_TRUE(exists("gzz_street_shopwindow"));
    reload();
    EXPECT_TRUE(exists("gzz_street_shopwindow")) << "also after a chapter load";
  }
}

// The photo's place takes drops only once the three eyes are in, so the hint leaves the photo
// alone while the silver eye, the last to come, is still out.
TEST_F(ShopWindow, TheHintWaitsWithThePhotoUntilTheSilverEyeIsIn) {
  // Neither win_onbalcony nor use_silvereye is listed, so the silver eye is the one still out
  // while the photo is already in hand.
  begin({{"get_goldeneye", kDone}, {"get_bronzeeye", kDone}, {"use_goldeneye", kDone}, {"use_bronzeeye", kDone},
         {"get_lightstruckphoto", kDone}, {"get_coin1", kDone}, {"get_coin2", kDone}, {"get_coin3", kDone},
         {"use_coin", kDone}, {"get_compartmentcover", kDone}, {"opn_phonebooth", kDone}, {"get_wroughtcloud", kDone},
         {"clk_openphonebook", kDone}, {"clk_casewithsecret", kDone}, {"get_casewithsecret", kDone},
         {"use_wroughtsun", kDone}, {"use_wroughtmoon", kDone}, {"use_wroughtcloud", kDone}, {"win_ondoor", kDone}},
        {"inv_lightstruckphoto"});
  EXPECT_FALSE(takes_input("obj_shopwindow_use_lightstruckphoto"));
  EXPECT_NE(hint_place(), "use_lightstruckphoto");
  // Writes the balcony's win straight into the saved state and hands over the eye, in place of
  // playing that scene. The hint must then move to the eye, and to the photo only after the eye is
  // in.
  game::SavedState(E()).set_event("std", "win_onbalcony", kDone);
  give({"inv_silvereye"});
  EXPECT_EQ(hint_place(), "use_silvereye");
  open("shopwindow");
  ASSERT_TRUE(drag("inv_silvereye", "obj_shopwindow_use_silvereye"));
  advance(1.1);
  EXPECT_TRUE(takes_input("obj_shopwindow_use_lightstruckphoto"));
  EXPECT_EQ(hint_place(), "use_lightstruckphoto");
}

}  // namespace
}  // namespace shopwindow_test
