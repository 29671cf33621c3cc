// The secret room: its portals by the eye total (locked with the cost plate, unlocking once,
// open for good), the best times on the open portals, the saved portal flags mended on load,
// a challenge loaded once and started afresh, and the profile never saved with "secret" as the
// type in play.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "menu/secretroom_fixture.hpp"

namespace secretroom_test {
namespace {

using engine::Json;
using game::RmSecretroom;

struct Secret : secretroom::Game {
  void eyes(int total, Json shown = Json()) {
    h->vy_global()["bonus_count_total"] = Json::array({0, total});
    if (!shown.is_null()) h->vy_global()["secretroom"]["prize_shown"] = shown;
  }
  std::string portal(int i, const std::string& part) { return "obj_secretroom_portal_" + std::to_string(i) + "_" + part; }
  double frame(int i) { return prop("anm_secretroom_portal_" + std::to_string(i), "frame").get<double>(); }
  double alpha(const std::string& o) { return prop(o, "alpha").get<double>(); }
  bool input(const std::string& o) { return prop(o, "input").get<bool>(); }
  Json shown() { return h->vy_global()["secretroom"]["prize_shown"]; }
  void leave_and_return() {
    ASSERT_TRUE(h->click("obj_secretroom_exit"));
    h->advance(1.2);
    from_map();
  }
  // The stored profile's file, as the last save left it.
  Json stored() {
    std::ifstream in(E().profiles().file_of(E().profiles().current()));
    return Json::parse(in, nullptr, false);
  }
  // Lets every unlock run out.
  void unlocks_end() { h->advance(RmSecretroom::kPlateFade + 2.6); }
};

TEST_F(Secret, APortalUnlocksWhenTheEyeTotalReachesItsCostAndShowsThePlateBelowIt) {
  struct Case {
    int total;
    std::vector<bool> unlocking;
    std::vector<std::string> plates;  // the cost plates' texts
  };
  const std::vector<Case> cases = {
      {6, {false, false, false}, {"6/7", "6/15", "6/25"}},
      {7, {true, false, false}, {"7/7", "7/15", "7/25"}},
      {14, {true, false, false}, {"14/7", "14/15", "14/25"}},
      // Two costs passed since the last visit: both unlock in the same opening.
      {15, {true, true, false}, {"15/7", "15/15", "15/25"}},
      {28, {true, true, true}, {"28/7", "28/15", "28/25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    chapter();
    eyes(c.total);
    from_map();
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(prop("txt_secretroom_flowers_" + std::to_string(i), "text"), c.plates[static_cast<std::size_t>(i - 1)]) << i;
      EXPECT_EQ(shown()[static_cast<std::size_t>(i - 1)], c.unlocking[static_cast<std::size_t>(i - 1)] ? 1 : 0) << i;
    }
    const bool any = c.unlocking[0];
    EXPECT_EQ(locked(), any) << "an unlock holds the lock";
    unlocks_end();
    EXPECT_FALSE(locked());
    for (int i = 1; i <= 3; ++i) {
      const bool open = c.unlocking[static_cast<std::size_t>(i - 1)];
      SCOPED_TRACE(i);
      EXPECT_EQ(input(portal(i, "go")), open);
      EXPECT_EQ(input(portal(i, "blocked")), !open);
      EXPECT_DOUBLE_EQ(alpha("spr_secretroom_flowers_" + std::to_string(i)), open ? 0 : 1);
      EXPECT_EQ(frame(i) >= 299, open) << frame(i);
    }
  }
}

TEST_F(Secret, AnOpenPortalStaysOpenWhateverTheTotalAndNeverUnlocksAgain) {
  chapter();
  eyes(7);
  from_map();
  // Left while the unlock still plays (the back key ignores the lock).
  h->advance(0.2);
  back_key();
  ASSERT_EQ(room(), "rm_onhighway");
  eyes(0);
  from_map();
  EXPECT_EQ(shown(), Json::array({1, 0, 0}));
  EXPECT_DOUBLE_EQ(frame(1), RmSecretroom::kPortalOpenFrame) << "no animation: the open state at once";
  EXPECT_TRUE(input(portal(1, "go")));
  EXPECT_DOUBLE_EQ(alpha("spr_secretroom_flowers_1"), 0);
  EXPECT_EQ(prop("txt_secretroom_flowers_2", "text"), "0/15");
  EXPECT_FALSE(locked());
}

TEST_F(Secret, TheBestTimeShowsOnAnOpenPortalAndADamagedOneHidesThePlate) {
  struct Case {
    Json stored;  // null: no record
    const char* text;  // "": the plate hidden
  };
  const std::vector<Case> cases = {
      {Json::array({0, 0, 7}), "0:07"},     {Json::array({0, 12, 5}), "12:05"}, {Json::array({1, 2, 3}), "1:02:03"},
      {Json::array({1, 12, 3}), "1:12:03"}, {Json(), ""},                      {Json::array({0, 75, 3}), ""},
      {Json("1:00"), ""},                   {Json::array({0, -1, 3}), ""},
  };
  chapter();
  eyes(0, Json::array({1, 0, 0}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    h->vy_global()["replay_time"] = Json::object();
    if (!c.stored.is_null()) h->vy_global()["replay_time"]["win_secretho1"] = c.stored;
    from_map();
    ASSERT_EQ(room(), RmSecretroom::kName);
    EXPECT_DOUBLE_EQ(alpha("spr_secretroom_time_1"), *c.text ? 1 : 0);
    if (*c.text) {
      EXPECT_EQ(prop("txt_secretroom_hop_1_time", "text"), c.text);
    }
    EXPECT_DOUBLE_EQ(alpha("spr_secretroom_time_2"), 0) << "a locked portal shows no time";
    back_key();
  }
  // Without any table of best times.
  h->vy_global().erase("replay_time");
  from_map();
  EXPECT_DOUBLE_EQ(alpha("spr_secretroom_time_1"), 0);
}

TEST_F(Secret, SavedPortalFlagsAreCheckedOnLoad) {
  struct Case {
    Json stored;
    Json mended;
  };
  const std::vector<Case> cases = {
      {Json(), Json::array({0, 0, 0})},
      {Json("open"), Json::array({0, 0, 0})},
      {Json::array({1, "a", 5}), Json::array({1, 0, 0})},
      {Json::array({1}), Json::array({1, 0, 0})},
      {Json::array({0, 1, 0, 1}), Json::array({0, 1, 0})},
      {Json::array({1, 1.5, -1}), Json::array({1, 0, 0})},
  };
  chapter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    auto& secret = h->vy_global()["secretroom"];
    if (c.stored.is_null()) secret.erase("prize_shown");
    else secret["prize_shown"] = c.stored;
    E().guard([&] { room_module().Load(); });
    EXPECT_EQ(shown(), c.mended);
  }
  // A secretroom entry that is no record is made afresh (the eye counters' flags with it).
  h->vy_global()["secretroom"] = 3;
  E().guard([&] { room_module().Load(); });
  EXPECT_EQ(shown(), Json::array({0, 0, 0}));
  EXPECT_TRUE(h->vy_global()["secretroom"].contains("prize_unlocked"));
}

TEST_F(Secret, AChallengeStartedTwiceIsLoadedOnceAndStartsAfresh) {
  chapter();
  eyes(7, Json::array({1, 0, 0}));
  from_map();
  E().guard([&] { room_module().ClickPlay_hop(1); });
  h->advance(1.2);
  ASSERT_EQ(room(), "ho_secretho1");
  EXPECT_EQ(common().GetCurrentRoom(), "rm_onhighway") << "not recorded";
  auto* clock = E().modules().get<game::IntDialogSecretroom>(game::IntDialogSecretroom::kObject);
  ASSERT_NE(clock, nullptr);
  h->advance(61);
  EXPECT_EQ(clock->count_timer(), 1);
  h->vy_global()["progress"]["secret"]["win_secretho1"]["found"].push_back({{"task", "item1"}});
  E().guard([&] { room_module().GoToSecretroom_end(); });
  h->advance(1.2);
  ASSERT_EQ(room(), RmSecretroom::kName);
  const auto* first = E().modules().find("ho_secretho1");
  E().guard([&] { room_module().ClickPlay_hop(1); });
  EXPECT_EQ(E().modules().find("ho_secretho1"), first) << "not loaded again";
  EXPECT_EQ(room_module().loaded_challenges(), std::vector<std::string>{"secretho1"});
  EXPECT_EQ(clock->count_timer(), 0);
  const Json& rec = h->vy_global()["progress"]["secret"]["win_secretho1"];
  EXPECT_EQ(rec["found"], Json::array());
  EXPECT_EQ(rec["done"], 0);
  h->advance(1.2);
  EXPECT_EQ(room(), "ho_secretho1");
  // A portal that is not open, or none at all, starts nothing.
  E().guard([&] { room_module().ClickPlay_hop(4); });
  EXPECT_TRUE(h->log_has("there is no portal 4"));
}

TEST_F(Secret, NoSaveStoresSecretAsTheTypeInPlay) {
  chapter();
  eyes(7, Json::array({1, 0, 0}));
  from_map();
  ASSERT_EQ(progress(), "secret");
  // Into a challenge and back: both switches save at their black point.
  E().guard([&] { room_module().ClickPlay_hop(1); });
  h->advance(1.2);
  ASSERT_EQ(room(), "ho_secretho1");
  EXPECT_EQ(progress(), "secret");
  EXPECT_EQ(stored()["vy_global"]["currentprogress"], "std");
  EXPECT_EQ(stored()["vy_global"]["progress"]["secret"]["win_secretho1"]["found"], Json::array()) << "the rest is saved";
  E().guard([&] { room_module().GoToSecretroom_end(); });
  h->advance(1.2);
  EXPECT_EQ(stored()["vy_global"]["currentprogress"], "std");
  // The level switch's save, from inside the room.
  E().guard([&] { common().LevelSwitch("menu", "game"); });
  h->advance(0.1);
  EXPECT_EQ(stored()["vy_global"]["currentprogress"], "std");
}

}  // namespace
}  // namespace secretroom_test
