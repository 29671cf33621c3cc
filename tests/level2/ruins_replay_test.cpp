// The ruins replayed from the extras room under "secret": each run starts from the scene's start
// look (a second run undoes the first run's actions and brings its finds back), ends in the
// result window and leaves the story's records alone.
#include <string>

#include "engine/profiles.hpp"
#include "menu/extras_fixture.hpp"
#include "ruins_fixture.hpp"

namespace ruins_replay_test {
namespace {

using engine::Json;
using game::HoRuins;
using ruinstest::kLockedItems;

struct RuinsReplay : extrastest::ExtrasRoom {
  // The replay's own record, kept under "secret" beside the story's "std"; the checks on stage,
  // unmarks and done below read this one.
  Json& record() { return h->vy_global()["progress"]["secret"]["win_ruins"]; }
};

TEST_F(RuinsReplay, EachRunStartsFromTheStartLookAndEndsInTheResultWindow) {
  Enter([](Json& vy) {
    vy["gamemode"] = 1;
    vy["playedhops"]["win_ruins"] = 1;
    vy["progress"]["std"]["win_ruins"] = {{"done", 1}, {"start", 1}};
  });
  // A copy, not a reference, taken after the setup's writes, so the comparison at the end sees
  // only what the two runs changed.
  const Json story_before = h->vy_global()["progress"]["std"];
  // The first run meets a fresh record; the second meets one left at stage 2 with its unmarks
  // done, so only it proves the reset.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    play_from_its_page("ho", 5);
    ASSERT_EQ(room(), HoRuins::kName);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    EXPECT_EQ(record()["stage"], Json({{"current", 1}, {"last", 2}}));
    for (const std::string& item : kLockedItems) {
      EXPECT_EQ(record()["unmark"][item], Json({{"done", 0}, {"start", 0}})) << item;
      EXPECT_TRUE(scene().exists(HoRuins::LockOf(item))) << item;
      EXPECT_FALSE(takes_input(HoRuins::Sprite(item))) << item << " waits for its action";
    }
    for (const HoRuins::Action& a : HoRuins::kActions) {
      EXPECT_EQ(h->vy_global()["progress"]["secret"][a.event].value("done", 0), 0) << a.event;
      EXPECT_TRUE(takes_input(a.place)) << a.place;
    }
    for (const char* o : {HoRuins::kAxe, HoRuins::kAxeShadow, HoRuins::kRaven, "spr_ruins_boot", "spr_ruins_boot_shadow",
                          "obj_ruins_lizard_2", "itm_ruins_boot"})
      EXPECT_TRUE(scene().exists(o)) << o << " is back";
    // The raven's action leaves the feather at alpha 1, so 0 here shows the second run hid it
    // again.
    EXPECT_EQ(scene().get_prop(HoRuins::kFeather, "alpha"), 0);
    EXPECT_FALSE(takes_input(HoRuins::kGasMask));
    // In a replay the gate must lead back to the extras room, not to the road; the null check
    // comes first because the handler is dereferenced next.
    const engine::Handler* up = scene().handler(scene().find(HoRuins::kGate), "up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.GoToSecretroom()");

    // A failed ASSERT inside this helper returns only from the helper, so the stage check after it
    // is what stops the test.
    ruinstest::play_stage1(*h);
    ASSERT_EQ(record()["stage"]["current"], 2);
    ruinstest::find_gasmask(*h);
    leave_by_the_result_window("win_ruins", HoRuins::kGate);
    EXPECT_EQ(record()["done"], 1);
  }
  EXPECT_EQ(h->vy_global()["progress"]["std"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace ruins_replay_test
