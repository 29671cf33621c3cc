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

}  // namespace
}  // namespace harness_test
