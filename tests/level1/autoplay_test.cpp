// The unattended run of chapter 1 on the real game: the bot plays from the main menu until it
// reaches a room that is not built yet, where the run ends cleanly and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runner.hpp"
#include "engine/profiles.hpp"
#include "harness/harness.hpp"
#include "game/levels/chapter/placeholder_room.hpp"
#include "game/shared/cheater/cheater_bot.hpp"

namespace {

namespace fs = std::filesystem;

// The bot plays the highway, the town gates' close-ups and the diary's hidden-object scene by
// its hints (its two tutorials, its twelve words and the pencil), takes the pencil to Rick's car
// and uses it there. The run now ends in the car's zoom: once the things in the bag are sorted out
// the next hint asks for the nails on the broken ladder's close-up in the inventory, the bot's
// clicks on the hint's place in the open zoom change nothing, and it stops with its stall notice.
TEST(Autoplay1, TheRunPlaysTheDiaryAndEndsAtRicksCarAfterThePencil) {
  std::string dir = (fs::temp_directory_path() / "autoplay1-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string log = dir + "/debug.log";
  std::istringstream in;
  std::ostringstream out, err;
  const int rc = app::run_game({"game", "--autoplay", "1", "--data-dir", dir, "--log", log}, in, out, err);
  std::ifstream f(log);
  std::stringstream text;
  text << f.rdbuf();
  const std::string l = text.str();
  std::error_code ec;
  fs::remove_all(dir, ec);
  EXPECT_NE(l.find("1 autobot go lvl1"), std::string::npos);
  // The gates' close-ups are played: the wall, Rick's car, the shield with the broken ladder's
  // tutorial, the hammer on the nails and the boards, the lighter on the web; then the diary
  // with its tutorials, and the pencil it hands over.
  for (const char* step : {"bbt_wall_open", "tutorial: str_tutor_5", "tutorial: str_tutor_8", "autobot: drag inv_clawhammer",
                           "autobot: drag inv_lighter", "autobot: click fx_hint_place_zz_rickscar", "tutorial: str_tutor_6",
                           "tutorial: str_tutor_7", "autobot: click fx_hint_place_ho_story", "autobot: drag inv_pencil"})
    EXPECT_NE(l.find(step), std::string::npos) << step;
  EXPECT_LT(l.find("tutorial: str_tutor_6"), l.find("autobot: drag inv_pencil"));
  EXPECT_EQ(l.find(std::string(game::PlaceholderModule::kBotRunEnd) + "ho_story"), std::string::npos)
      << "the diary is no stand-in any more";
  // Where the run ends now: stalled in Rick's car after the pencil.
  EXPECT_NE(rc, 0);
  const auto stall = l.find(game::CheaterBot::kStallNotice);
  ASSERT_NE(stall, std::string::npos) << err.str() << "\n" << l.substr(l.size() > 4000 ? l.size() - 4000 : 0);
  EXPECT_GT(stall, l.find("autobot: drag inv_pencil"));
  EXPECT_NE(l.rfind("autobot: click fx_hint_place_zz_rickscar", stall), std::string::npos);
}

}  // namespace

namespace {

// A bot run that reaches a stand-in room ends there and names the last event done in the quest
// order; tutorials, which one answer marks all at once, are passed over.
TEST(Autoplay1, TheRunEndNamesTheLastEventDoneInTheQuestOrder) {
  harness::HarnessOptions opts;
  opts.cheater = true;
  opts.config = {"autobot.auto_start_lvl=\"1\""};
  harness::Harness h(opts);
  h.add_fresh_profile("cheater");
  auto& g = h.engine().profiles().vy_global();
  for (const char* ev : {"get_pin", "opn_street", "tutor_18", "tutor_1"}) g["progress"]["std"][ev] = {{"done", 1}, {"start", 1}};
  g["progress"]["std"]["common"]["currentroom"] = "rm_bridge";
  ASSERT_TRUE(h.engine().profiles().save());
  ASSERT_TRUE(h.start_level("level1", engine::Json()));
  h.advance(0.5);
  EXPECT_TRUE(h.log_has(std::string(game::PlaceholderModule::kBotRunEnd) + "rm_bridge after the event get_pin"));
  EXPECT_TRUE(h.engine().quit_requested());
}

}  // namespace
