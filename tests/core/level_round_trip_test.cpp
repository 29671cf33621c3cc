// Chapter, menu, chapter: progress made in a chapter survives a visit to the menu, whose level
// start writes its defaults into memory without loading the profile.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/profiles.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace level_round_trip_test {
namespace {

// Fixture that boots one harness with the test chapter installed. Its helpers let a test compare
// the two places where profile data lives: the state in memory, through h->get, and the file on
// disk, through stored().
class LevelRoundTrip : public ::testing::Test {
 protected:
  LevelRoundTrip() {
    harness::HarnessOptions opts;
    opts.extra_asset_roots = {harness::fixture("chapter")};
    // Installed before the boot, so the chapter's level is already known when a test switches to
    // it.
    opts.before_boot = [](engine::Engine& e) { fixture::install(e, {}); };
    h = std::make_unique<harness::Harness>(opts);
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  // The switch is requested under the engine's guard, then 1.2 s of game time run so that the new
  // level has started before a test looks at it.
  void level_switch(const std::string& level, const engine::Json& param = engine::Json()) {
    E().guard([&] { common().LevelSwitch(level, param); });
    h->advance(1.2);
  }
  // Reads the file afresh on each call, never memory. A missing file, text that does not parse and
  // an absent path all give a null value, so a comparison fails instead of throwing.
  engine::Json stored(const std::string& pointer) {
    std::ifstream in(E().profiles().file_of("Tester"));
    const auto doc = engine::Json::parse(in, nullptr, false);
    const auto ptr = engine::Json::json_pointer("/vy_global" + pointer);
    return !doc.is_discarded() && doc.contains(ptr) ? doc[ptr] : engine::Json();
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(LevelRoundTrip, ChapterProgressSurvivesTheMenu) {
  auto& p = E().profiles();
  ASSERT_TRUE(p.add("Tester"));
  ASSERT_TRUE(p.set_current("Tester"));
  common().ProfileInit();
  ASSERT_TRUE(p.save());

  level_switch("level1");
  ASSERT_EQ(E().current_start().level, "level1");
  // Written to memory only. The test makes no save of its own after this, so finding the values on
  // disk later shows that the switch stored them.
  h->vy_global()["achiev"]["collector"]["count"] = 1;
  h->vy_global()["playedhops"]["ho_fx"] = 1;

  level_switch("menu", "game");
  ASSERT_EQ(E().current_start().level, "menu");
  EXPECT_EQ(stored("/achiev/collector/count"), 1) << "the switch to the menu saves the chapter";
  EXPECT_EQ(h->get("/achiev/collector/count"), 1) << "the menu's start loads the stored profile";
  EXPECT_TRUE(p.holds_current());

  level_switch("level1");
  ASSERT_EQ(E().current_start().level, "level1");
  EXPECT_EQ(stored("/achiev/collector/count"), 1);
  // Compares the whole record, so a lost entry and an extra one both fail.
  EXPECT_EQ(stored("/playedhops"), (engine::Json{{"ho_fx", 1}}));
  EXPECT_EQ(h->get("/achiev/collector/count"), 1);
  EXPECT_EQ(h->get("/playedhops"), (engine::Json{{"ho_fx", 1}}));
  EXPECT_EQ(h->get("/progress/std/common/chapter"), "level1");
}

// A level that loads or creates the profile in its own start still saves it at its switch.
TEST_F(LevelRoundTrip, AProfileMadeInTheMenuIsSavedByTheSwitch) {
  level_switch("menu", "game");
  auto& p = E().profiles();
  E().guard([&] {
    ASSERT_TRUE(p.add("Tester"));
    ASSERT_TRUE(p.set_current("Tester"));
    common().ProfileInit();
    // Set after ProfileInit has laid down the defaults and before the switch, so only a save made
    // by the switch can bring the 2 to disk.
    h->vy_global()["gamemode"] = 2;
    common().LevelSwitch("level1");
  });
  h->advance(1.2);
  EXPECT_EQ(stored("/gamemode"), 2);
  EXPECT_EQ(h->get("/gamemode"), 2);
}

}  // namespace
}  // namespace level_round_trip_test
