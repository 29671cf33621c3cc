#pragma once
// What a test needs to let the test bot play a real chapter from a saved state: the chapter's
// level name, its tables, and the harness options of cheater mode with the bot set to start there.
#include <string>

#include "game/content/chapter1/level1.hpp"
#include "game/content/chapter2/level2.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/content/chapter4/level4.hpp"
#include "chapter/chapter_fixture.hpp"
#include "game/core/module_names.hpp"
#include "harness/harness.hpp"

namespace chaptertest {

inline std::string Level(int chapter) { return "level" + std::to_string(chapter); }

inline game::ChapterTables Tables(int chapter) {
  switch (chapter) {
    case 1: return game::Level1::ChapterTables1();
    case 2: return game::Level2::ChapterTables2();
    case 3: return game::Level3::ChapterTables3();
    default: return game::Level4::ChapterTables4();
  }
}

inline harness::HarnessOptions BotOptions(int chapter) {
  harness::HarnessOptions opts;
  opts.cheater = true;
  opts.config = {"autobot.auto_start_lvl=\"" + std::to_string(chapter) + "\""};
  return opts;
}

// A real chapter in cheater mode with the bot set to start there, in the chapter's own progress;
// `bot(on)` presses the bot's button only when the bot must change (the button toggles it).
struct ChapterBotFixture : ChapterFixtureBase {
  explicit ChapterBotFixture(int chapter) : ChapterFixtureBase(Level(chapter), BotOptions(chapter)) {
    if (chapter == 4) prg = game::Level4::kPrgType;
  }
  void bot(bool on) {
    if (bot_on_ == on) return;
    ASSERT_TRUE(E().modules().call(game::module_name::kCheater, "AutoBotStart").has_value());
    bot_on_ = on;
  }
  bool bot_on_ = false;
};

}  // namespace chaptertest
