// The bot switched on by its panel button takes the game over from a player: what the player
// left open (the map, the guide, the options window, the hint's text box) is closed before the
// bot plays on, and the screen takes input as it did before the player opened it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/game_run.hpp"

namespace bot_takeover_test {
namespace {

// What takes input in the n-th `look` the run printed, the cheat panel's own controls left out
// (a running bot switches its speed buttons off).
std::string input_line(const std::string& out, int n) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("input:", 0) == 0 && n-- == 0) {
      std::istringstream words(line);
      std::string kept;
      for (std::string w; words >> w;)
        if (w.find("cheater") == std::string::npos) kept += w + " ";
      return kept;
    }
  return {};
}

struct Case {
  const char* what;
  const char* opens;  // the player's click that opens it
};

TEST(BotTakeOver, WhatThePlayerLeftOpenIsClosedBeforeTheBotPlaysOn) {
  const Case cases[] = {{"the map", "obj_int_button_map"},
                        {"the guide", "obj_int_button_guide"},
                        {"the options window", "obj_int_button_menu"},
                        {"the hint's text box", "obj_int_button_hint_button"}};
  for (const Case& c : cases) {
    app_test::TempDir dir;
    // At 60 s the bot stands in the hood's close-up; the bar text's line is taken away first.
    const std::string script = dir.file("s.txt", std::string("#! --cheater --config autobot.auto_start_lvl=\"1\"\n"
                                                             "wait 60\nclick spr_cheater_autobot\nwait 1\n"
                                                             "click obj_int_blackbartext_transpanent\nwait 1\nlook\n"
                                                             "click ") + c.opens + "\nwait 1\nlook\n"
                                                             "click spr_cheater_autobot\nwait 1.5\nlook\n");
    const app_test::GameRun r = app_test::game({"--script", script, "--data-dir", (dir.path / "data").string()});
    ASSERT_EQ(r.rc, 0) << c.what << "\n" << r.err;
    const std::string before = input_line(r.out, 0), open = input_line(r.out, 1), after = input_line(r.out, 2);
    ASSERT_FALSE(before.empty()) << r.out;
    EXPECT_NE(open, before) << c.what << " did not open";
    EXPECT_EQ(after, before) << c.what << " is still open";
  }
}

}  // namespace
}  // namespace bot_takeover_test
