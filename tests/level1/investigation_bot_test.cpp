// The test bot plays the investigation room by its hints from saves taken at each of the room's
// trips: the switch and the free items, the fax and the vacuum cleaner up to the opener, the
// evidence box, and the board into the case files and back for the caught video. The items that
// stand-in rooms would have handed over are given at the start.
#include <gtest/gtest.h>

#include "game/cheater/cheater_bot.hpp"
#include "level1/investigation_fixture.hpp"

namespace investigation_bot_test {
namespace {

struct InvestigationBot : investigation::Investigation {
  InvestigationBot() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
  }
};

TEST_F(InvestigationBot, TheBotPlaysEachTripOfTheRoomByItsHints) {
  struct Trip {
    const char* from;  // the first event not yet done
    std::vector<std::string> items;
    const char* until;
    std::string ends_in = investigation::Room::kName;  // the room on screen by then
  };
  for (const Trip& t : std::vector<Trip>{
           {"opn_investigationroom", {"inv_gloves", "inv_tape"}, "get_redthread"},
           {"use_file", {"inv_file", "inv_wallplug"}, "get_opener"},
           {"use_policebadge", {"inv_policebadge"}, "get_hatchet"},
           {"use_sheriffnotebook", {"inv_sheriffnotebook"}, "get_karensmedallion", investigation::Room::kOutside}}) {
    SCOPED_TRACE(t.from);
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile("cheater");
    store_events(DoneBefore(t.from), investigation::Room::kName);
    ASSERT_TRUE(h->start_level("level1", engine::Json()));
    h->advance(0.05);
    for (const std::string& i : t.items) ui().inventory().InventoryItemAdd(i);
    for (int i = 0; i < 600 && !E().quit_requested() && !(done(t.until) && room_on_screen() == t.ends_in); ++i) h->advance(1);
    EXPECT_TRUE(done(t.until));
    EXPECT_EQ(room_on_screen(), t.ends_in);
    EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
  }
}

}  // namespace
}  // namespace investigation_bot_test
