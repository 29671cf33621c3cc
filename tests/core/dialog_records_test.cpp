// The game services' records in the registry of standard dialogs, made at every level start.
#include <gtest/gtest.h>

#include "game/core/dialogs/options_dialogs.hpp"

#include "harness/harness.hpp"
#include "engine/profiles.hpp"
#include "game/core/common.hpp"

namespace dialog_records_test {
namespace {

TEST(DialogRecords, EveryStartAddsCustomHelpTheSliderTravelAndThanksForPlaying) {
  harness::Harness h;
  for (int start = 0; start < 2; ++start) {
    auto& c = *h.engine().modules().get<game::Common>("common");
    ASSERT_TRUE(c.dialog.count("custom"));
    ASSERT_TRUE(c.dialog.count("help"));
    EXPECT_TRUE(c.dialog["custom"].Open);
    EXPECT_FALSE(c.dialog["custom"].Close);
    EXPECT_TRUE(c.dialog["help"].Open);
    EXPECT_EQ(c.options_dialogs().slider_width, 218);
    // Its Open draws the custom settings of the saved state.
    h.engine().profiles().vy_global()["custom_gamemode"]["fx"] = 0;
    c.dialog["custom"].Open("", {512, 384});
    EXPECT_EQ(h.engine().scene().get_prop("spr_dialog_custom_fx_check_light", "alpha"), 0);
    ASSERT_TRUE(h.start_level("menu", "game"));
  }
  auto& c = *h.engine().modules().get<game::Common>("common");
  ASSERT_TRUE(c.dialog["common"].actions.count("ThxPlaying"));
  const int starts = h.engine().starts();
  h.engine().guard([&] { c.dialog["common"].actions["ThxPlaying"](); });
  EXPECT_EQ(h.engine().starts(), starts + 1);
  EXPECT_EQ(h.engine().current_start().level, "menu");
  EXPECT_EQ(h.engine().current_start().param, "game");
}

}  // namespace
}  // namespace dialog_records_test
