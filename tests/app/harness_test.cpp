// The shared harness on the real game: a private data directory, level starts, saved state.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/profiles.hpp"
#include "harness/harness.hpp"

namespace harness_test {
namespace {

TEST(Harness, BootsTheGameInATemporaryDataDirectoryThatItRemoves) {
  std::string dir;
  {
    harness::Harness h;
    dir = h.data_dir();
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(h.engine().profiles().data_dir(), dir);
    EXPECT_EQ(h.engine().log().missing_object_warnings(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(Harness, StartsLevelsAndRefusesUnknownOnes) {
  harness::Harness h;
  const int starts = h.engine().starts();
  ASSERT_TRUE(h.start_level("menu", 2));
  EXPECT_EQ(h.engine().current_start().level, "menu");
  EXPECT_EQ(h.engine().current_start().param, 2);
  EXPECT_EQ(h.engine().starts(), starts + 1);
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(h.start_level("level9")), "restart refused");
  EXPECT_EQ(h.engine().current_start().param, 2);
}

TEST(Harness, ReadsTheSavedStateByPointer) {
  harness::Harness h;
  h.vy_global()["progress"]["std"]["get_pin"] = {{"done", 1}};
  EXPECT_EQ(h.get("/progress/std/get_pin/done"), 1);
  EXPECT_TRUE(h.get("/progress/std/nothing").is_null());
  EXPECT_TRUE(h.get("not a pointer").is_null());
  EXPECT_TRUE(h.run("expect /progress/std/get_pin/done 1").ok());
  EXPECT_NONFATAL_FAILURE(h.click("obj_not_in_any_layout"), "no object named");
}

// The harness ends by expecting the missing-object warnings it was told of, no more and no
// fewer, naming the objects; a clear of its log checks what came before the clear.
void NameAMissingObject(harness::Harness& h) { h.engine().scene().set_prop("obj_nowhere", "x", 1); }

TEST(Harness, EndsByCheckingTheMissingObjectWarningsItWasToldOf) {
  EXPECT_NONFATAL_FAILURE({
    harness::Harness h;
    NameAMissingObject(h);
  }, "1 missing-object warnings, 0 expected:\n  WARNING: set: no object named 'obj_nowhere'");
  EXPECT_NONFATAL_FAILURE({
    harness::Harness h;
    NameAMissingObject(h);
    h.clear_log();
  }, "1 missing-object warnings, 0 expected");
  EXPECT_NONFATAL_FAILURE({
    harness::Harness h;
    h.expect_missing_objects(1);
  }, "0 missing-object warnings, 1 expected");
  harness::Harness h;
  h.expect_missing_objects(1);
  NameAMissingObject(h);
}

}  // namespace
}  // namespace harness_test
