// Numbers from scripts and text calls become integers only when they fit: a hostile value is
// refused with a clear error instead of overflowing the conversion.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/module.hpp"
#include "game/core/common.hpp"
#include "harness/harness.hpp"

namespace checked_numbers_test {
namespace {

using engine::Json;

TEST(CheckedNumbers, CallsRefuseNumbersThatDoNotFitAnInteger) {
  struct Case {
    const char* module;
    const char* op;
    engine::Args args;
    const char* says;
  } cases[] = {
      {"common", "GotoRoom", {"rm_x", 1e308}, "GotoRoom: the fade 1e+308 is out of range"},
      {"common", "GotoRoom", {"rm_x", -2147483649LL}, "GotoRoom: the fade -2147483649 is out of range"},
      {"common_impl", "HideNote", {1e308}, "HideNote: hide_anm must be a whole number within range"},
      {"common_impl", "HideNote", {-1e308}, "HideNote: hide_anm must be a whole number within range"},
      {"common_impl", "PlayFullscreenVideo", {"vid", nullptr, nullptr, nullptr, 4294967296LL},
       "PlayFullscreenVideo: skipmus must be a whole number within range"},
      {"common_impl", "PlayCutScene", {"cs", "anim", nullptr, nullptr, nullptr, nullptr, 1e300},
       "PlayCutScene: skipmus must be a whole number within range"},
      {"common_impl", "CheckScrollSubroomHintPos", {"zz_a", 1e308, "rm_a"}, "needs a subroom, an orientation and a place"},
  };
  harness::Harness h;
  for (const Case& c : cases) {
    try {
      h.engine().modules().call(c.module, c.op, c.args);
      ADD_FAILURE() << c.module << "." << c.op << " took " << Json(c.args).dump();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(CheckedNumbers, ALogLevelThatDoesNotFitWritesNothing) {
  harness::HarnessOptions opts;
  opts.cheater = true;
  opts.editor = true;
  harness::Harness h(opts);
  // Cut to an int, 2^32 + LOG_WARNING would have been the warning level, which is written.
  h.engine().modules().call("common", "LogTrace", {Json((1LL << 32) + game::LOG_WARNING), "wrapped level"});
  EXPECT_FALSE(h.log_has("wrapped level"));
  h.engine().modules().call("common", "LogTrace", {Json(game::LOG_WARNING), "plain level"});
  EXPECT_TRUE(h.log_has("plain level"));
}

}  // namespace
}  // namespace checked_numbers_test
