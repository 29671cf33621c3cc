// The start of the game logic: first start and restarts, hubs, names, log, screen metrics,
// cursors, cheat keys and the project banner.
#include <gtest/gtest.h>

#include "engine/services.hpp"
#include "game/content/menu/menu.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/core/messages.hpp"
#include "harness/harness.hpp"

namespace start_test {
namespace {

// Looks the module up each time, because every restart builds a new instance.
game::Common& common(harness::Harness& h) { return *h.engine().modules().get<game::Common>("common"); }
game::Runtime& rt(harness::Harness& h) { return common(h).runtime(); }
// Needs a start that went through: the context is null when the Android expansion gate stops the
// start, and this dereferences it.
game::Cmn& cmn(harness::Harness& h) { return rt(h).ctx->cmn; }

// Counts lines, not occurrences, so a line holding the text twice counts once.
int count_lines(const engine::Log& log, const std::string& text) {
  int n = 0;
  for (const auto& l : log.lines())
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

// Restarts for a level and runs the deferred restart.
void restart(harness::Harness& h, const std::string& level, const engine::Json& param) {
  // The request merely records the restart, and the next frame carries it out. The tables
  // therefore change during advance, not here. An ASSERT leaves this helper but not the calling
  // test.
  ASSERT_TRUE(h.engine().request_restart(level, param));
  h.engine().advance(1.0 / 60);
}

TEST(Start, FirstStartReachesTheMenuIntroWithEveryHub) {
  harness::Harness h;
  auto& E = h.engine();
  EXPECT_TRUE(E.log().contains("menu level started: intro"));
  EXPECT_TRUE(cmn(h).is_inmenunow);
  EXPECT_TRUE(rt(h).ctx->game.has_value());
  EXPECT_EQ(cmn(h).gamemode_types, (std::vector<std::string>{"casual", "advanced", "hardcore", "custom"}));
  // The modules are found by name, so a renamed one fails here with its name in the message.
  for (const char* m : {"common", "room", "subroom", "interface", "interface_impl", "common_impl", "menu"})
    EXPECT_NE(E.modules().find(m), nullptr) << m;
  EXPECT_TRUE(E.scene().exists("cmn_timers"));
  EXPECT_EQ(E.scene().parent_of("cmn_timers"), engine::Scene::kLevelLayer);
  EXPECT_TRUE(E.scene().exists("int_top"));
  EXPECT_EQ(E.scene().get_prop("int_top", "z"), 665);
  EXPECT_TRUE(E.scene().exists("obj_int_top_lock"));
  // The lock exists from the start but must not take input yet, or it would catch clicks.
  EXPECT_EQ(E.scene().get_prop("obj_int_top_lock", "input"), false);
}

TEST(Start, ReturnToTheMainMenuKeepsTheFirstStartsSubscriptions) {
  harness::Harness h;
  auto& E = h.engine();
  const auto before = E.bus().subscribers(game::msg::Event_ButtonHint_Click);
  EXPECT_EQ(before, 1u);
  // Kept for comparing addresses. It must not be dereferenced after the restart, which replaces
  // the context.
  game::Context* first_hubs = rt(h).ctx.get();

  restart(h, "menu", "game");
  EXPECT_EQ(E.starts(), 2);
  // A restart that subscribed again would raise the count to 2, and one click on the hint button
  // would then be handled twice.
  EXPECT_EQ(E.bus().subscribers(game::msg::Event_ButtonHint_Click), before);
  EXPECT_EQ(E.bus().subscribers(engine::msg::ScriptError), 1u);
  EXPECT_NE(rt(h).ctx.get(), first_hubs);  // rebuilt
  EXPECT_TRUE(E.log().contains("menu level started: main menu"));
  // One instance from the boot and one from the restart.
  EXPECT_EQ(E.modules().instances_loaded("common"), 2u);
}

TEST(Start, CursorsAndCheatKeysAreLoadedAgainAfterALevelSwitch) {
  harness::Harness h;
  // The restart comes first, so the checks look at the second load. Cursors added on top of the
  // first set would give 26 instead of 13.
  restart(h, "menu", "game");
  auto& E = h.engine();
  ASSERT_EQ(E.cursors().count(), 13);
  for (int i = 0; i < 13; ++i) {
    const auto& entry = game::kStandardCursors[static_cast<std::size_t>(i)];
    // A cursor's id is its position in the load order, so the order of kStandardCursors has to
    // match the cursor constants, as the CURSOR_DLG check below confirms.
    EXPECT_EQ(rt(h).cursor_ids.at(entry.id), i) << entry.id;
    EXPECT_EQ(E.cursors().loaded()[static_cast<std::size_t>(i)].picture, entry.picture);
    EXPECT_EQ(E.cursors().loaded()[static_cast<std::size_t>(i)].system_cursor, entry.system_cursor);
  }
  EXPECT_EQ(rt(h).cursor_ids.at("CURSOR_DLG"), game::CURSOR_DLG);
  EXPECT_EQ(common(h).cursor_counter(), 13);
  // Slot 2 lands in chapter 2's start room; the others in the chapter's own start room.
  const std::optional<std::string> start_rooms[] = {std::nullopt, "rm_neartown", std::nullopt, std::nullopt};
  for (int n = 1; n <= 4; ++n) {
    const game::CheatSlot* slot = common(h).CheaterKey(n);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->level, "level" + std::to_string(n));
    EXPECT_FALSE(slot->prg_elem);
    // Slots count from 1 and the array from 0, so slot 2 reads index 1, rm_neartown. No value
    // means that the slot names no room of its own.
    EXPECT_EQ(slot->startroom, start_rooms[n - 1]) << "slot " << n;
  }
  // A number past the last slot gives null, so callers have to check before using the result.
  EXPECT_EQ(common(h).CheaterKey(5), nullptr);
}

TEST(Start, ObjectNameAndPrefixSplitAtTheFirstUnderscore) {
  struct Case {
    const char* name;
    // No value means that the name has no underscore, while an empty text means that the
    // underscore sits at the edge. So "gho_" gives "gho" and "", and "plain" gives nothing for
    // either part.
    std::optional<std::string> prefix;
    std::optional<std::string> rest;
  };
  const Case cases[] = {
      {"rm_street", "rm", "street"},
      {"obj_int_frame_subroom", "obj", "int_frame_subroom"},
      {"zz_safe", "zz", "safe"},
      {"gho_", "gho", ""},
      {"_x", "", "x"},
      {"plain", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::Common::GetObjectPrefix(c.name), c.prefix) << c.name;
    EXPECT_EQ(game::Common::GetObjectName(c.name), c.rest) << c.name;
  }
}

TEST(Start, LogTraceWritesOnlyTheSwitchedOnLevelsInCheaterEditorMode) {
  harness::HarnessOptions opts;
  opts.cheater = true;
  opts.editor = true;
  harness::Harness h(opts);
  auto& log = h.engine().log();
  auto& c = common(h);
  // Without a level the text goes out under the UNKNOWN tag.
  c.LogTrace("plain text");
  EXPECT_TRUE(log.contains("[ cmn.UNKNOWN ] || plain text"));
  // This level is switched off, so nothing is written even though both modes are on.
  c.LogTrace(game::LOG_INFO, "not written");
  EXPECT_FALSE(log.contains("not written"));
  c.LogTrace(game::LOG_WARNING, "careful");
  EXPECT_TRUE(log.contains("[ cmn.WARNING ] || careful"));
  c.LogTrace(game::LOG_ERROR, "broken");
  EXPECT_TRUE(log.contains("[ cmn.ERROR ]   || broken"));
  // Comparing the line count catches any line at all, including one written for the missing text,
  // which could not be searched for.
  const auto n = log.lines().size();
  c.LogTrace(6, "out of range");
  c.LogTrace(0, "out of range");
  c.LogTrace(game::LOG_MESSAGE, std::nullopt);
  EXPECT_EQ(log.lines().size(), n);
  // The tags have equal width so that the texts line up in the log: "[ cmn.WARNING ]" is 15
  // characters long, and the shorter ERROR tag is padded with two spaces.
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(std::string(game::Common::LogTag(level)).size(), 15u);
}

TEST(Start, LogTraceWritesNothingOutsideCheaterEditorMode) {
  // The three combinations in which at least one mode is off. Even errors stay out of the log
  // there.
  for (auto [cheater, editor] : {std::pair{false, false}, {true, false}, {false, true}}) {
    harness::HarnessOptions opts;
    opts.cheater = cheater;
    opts.editor = editor;
    harness::Harness h(opts);
    common(h).LogTrace("hidden");
    common(h).LogTrace(game::LOG_ERROR, "hidden");
    EXPECT_FALSE(h.engine().log().contains("hidden")) << cheater << editor;
  }
}

TEST(Start, InterfaceScaleIsTheSmallerScreenRatio) {
  struct Case {
    int w, h;
    double scale;
  };
  // The ratios are taken against a field of 1024 by 768. For 1366 x 768 they are about 1.33 and 1,
  // and the smaller keeps the interface on the screen. For 800 x 600 both are 0.78125.
  for (const Case c : {Case{2048, 1536, 2.0}, Case{1366, 768, 1.0}, Case{1024, 768, 1.0}, Case{800, 600, 600.0 / 768}}) {
    harness::HarnessOptions opts;
    opts.screen_w = c.w;
    opts.screen_h = c.h;
    harness::Harness h(opts);
    EXPECT_DOUBLE_EQ(cmn(h).GetInterfaceScale(), c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(cmn(h).GetScreenSize(), (engine::Point{double(c.w), double(c.h)}));
    // The game field keeps its size on every screen; the scale makes up the difference.
    EXPECT_EQ(cmn(h).GetGameFieldSize(), (engine::Point{1024, 768}));
  }
}

TEST(Start, CorrectCoordsScalesRecordsInPlaceAndPairsIntoNewPairs) {
  harness::HarnessOptions opts;
  opts.screen_w = 2048;
  opts.screen_h = 1536;
  harness::Harness h(opts);
  game::PosRecord rec{512, 384};
  game::PosRecord& same = cmn(h).CorrectCoords(rec);
  // The record itself is changed and returned, so correcting the same one twice would scale it
  // twice: 512 becomes 1024 and then 2048.
  EXPECT_EQ(&same, &rec);
  EXPECT_DOUBLE_EQ(rec.pos_x, 1024);
  EXPECT_DOUBLE_EQ(rec.pos_y, 768);
  EXPECT_EQ(cmn(h).CorrectCoords(engine::Point{10, 20}), (engine::Point{20, 40}));
  // An empty pair stays empty instead of turning into the point 0, 0.
  EXPECT_FALSE(cmn(h).CorrectCoords(std::optional<engine::Point>{}));
}

TEST(Start, IsPCIsFalseOnlyOnPhones) {
  for (auto [platform, pc] : {std::pair{"pc", true}, {"mac", true}, {"ios", false}, {"android", false}}) {
    harness::HarnessOptions opts;
    opts.platform = platform;
    harness::Harness h(opts);
    EXPECT_EQ(cmn(h).IsPC(), pc) << platform;
  }
}

TEST(Start, AndroidExpansionGate) {
  struct Case {
    const char* state;
    bool proceeds;
    bool picture_shown;
    bool multitouch_after;
  };
  // A start that goes on enters the intro, which switches multitouch off (no pinch zoom there).
  for (const Case c : {Case{"download", false, true, false}, Case{"error", false, true, true},
                       Case{"ready", true, false, false}, Case{"unknown", true, false, false}}) {
    harness::HarnessOptions opts;
    opts.platform = "android";
    // The state is read during the start, so it has to be set before the boot.
    opts.before_boot = [&c](engine::Engine& e) { e.phone().set_expansion_state(c.state); };
    harness::Harness h(opts);
    auto& E = h.engine();
    EXPECT_TRUE(E.log().contains(std::string("expansion files: ") + c.state)) << c.state;
    EXPECT_EQ(E.log().contains("menu level started"), c.proceeds) << c.state;
    // A stopped start never builds the context, so these cases must not go through cmn(). The
    // unknown state does not hold the game back; download and error do.
    EXPECT_EQ(rt(h).ctx != nullptr, c.proceeds) << c.state;
    EXPECT_EQ(E.scene().get_prop("spr_common_loading", "visible"), c.picture_shown) << c.state;
    EXPECT_EQ(E.phone().multitouch(), c.multitouch_after) << c.state;
    EXPECT_EQ(E.pinch_zoom(), false);
  }
}

TEST(Start, VersionBannerOnlyOnAColdStart) {
  harness::HarnessOptions opts;
  opts.cheater = true;
  harness::Harness h(opts);
  auto& log = h.engine().log();
  const std::string stars(92, '*');
  // The banner is framed by two lines of 92 stars, so one banner counts as 2 and a second one
  // would make it 4.
  EXPECT_EQ(count_lines(log, stars), 2);
  const auto& project = common(h).project();
  ASSERT_TRUE(project);
  EXPECT_TRUE(log.contains("Project < " + project->name + " > version: " + project->version + " ( COLLECTORS CHEATER )."));
  EXPECT_FALSE(project->name.empty());
  restart(h, "menu", "game");
  EXPECT_EQ(count_lines(log, stars), 2);
  // The new common instance still has the project data, although the banner is not written again.
  EXPECT_TRUE(common(h).project());
}

TEST(Start, CheatPanelIsRebuiltOnlyInCheaterMode) {
  {
    harness::Harness h;
    EXPECT_EQ(h.engine().modules().find("cheater"), nullptr);
  }
  // The first harness ends with the block above, so the two games do not run side by side.
  harness::HarnessOptions opts;
  opts.cheater = true;
  harness::Harness h(opts);
  auto& E = h.engine();
  ASSERT_NE(E.modules().find("cheater"), nullptr);
  EXPECT_TRUE(E.scene().exists("cheater"));
  // Two panels are built in total, one per start.
  restart(h, "menu", "game");
  // The old panel was destroyed before the new one was built: exactly one panel object.
  EXPECT_EQ(E.modules().instances_loaded("cheater"), 2u);
  EXPECT_TRUE(E.scene().exists("cheater"));
  EXPECT_EQ(E.log().warnings(), 0);
}

TEST(Start, CheatKeysJumpToTheirSlotsAndAlwaysReachTheDeveloperKeys) {
  struct Case {
    int code;
    bool cheater;
    bool switches;
  };
  // The slot is the key code minus 111, so 112 and 113 pick slots 1 and 2. Codes 111, 116 and 124
  // give 0, 5 and 13, outside 1..4, and switch nothing.
  for (const Case c : {Case{113, true, true}, Case{112, true, true}, Case{124, true, false}, Case{111, true, false},
                       Case{116, true, false}, Case{113, false, false}, Case{112, false, false}}) {
    harness::HarnessOptions opts;
    opts.cheater = c.cheater;
    harness::Harness h(opts);
    auto& E = h.engine();
    std::vector<engine::Json> passed;
    // Replaced before the key is sent, so the key is recorded here and the real developer action
    // does not run.
    E.modules().find("common_impl")->replace("CheaterKeyPress", [&passed](const engine::Args& a) {
      passed.push_back(a.at(0));
      return engine::Json();
    });
    E.bus().send(engine::msg::CheatKey, {{"code", c.code}});
    // Compares with more than one rather than exactly two, because the failed level is followed by
    // a further start back into the menu.
    EXPECT_EQ(E.starts() > 1, c.switches) << c.code << " cheater " << c.cheater;
    // The developer keys hear every key, the chapter jump or not (they check cheater mode themselves).
    EXPECT_EQ(passed, std::vector<engine::Json>{c.code}) << c.code;
    if (!c.cheater) {
      EXPECT_TRUE(E.log().contains("jumps only in cheater mode; ignored")) << c.code;
    }
    if (c.switches) {
      // The switch reaches the level and falls back to the menu: chapters 1 and 2 find no
      // profile to load, the chapters after them are not built yet.
      const int chapter = c.code - 111;
      EXPECT_TRUE(E.log().contains(chapter <= 2 ? std::string("FATAL ERROR!!! Save doesn't exist!")
                                                : "the level module of 'level" + std::to_string(chapter) +
                                                      "' cannot be loaded"))
          << chapter;
      EXPECT_EQ(E.current_start().level, "menu");
    }
  }
}

TEST(Start, ScriptErrorsAreLoggedOnceAndNeverNested) {
  harness::Harness h;
  auto& E = h.engine();
  E.guard([] { throw std::runtime_error("boom"); }, "test");
  // The guard turns the exception into a script error message. Its record is written in the
  // TableToString format: a line break first, then one key per line, with texts in quotes.
  EXPECT_TRUE(E.log().contains("Handle_Script_Error sError = \nerror = 'boom'\nwhere = 'test'\n"));
  // An error raised while one is being written is dropped.
  cmn(h).bError = 1;
  E.bus().send(engine::msg::ScriptError, {{"error", "second"}});
  EXPECT_FALSE(E.log().contains("second"));
  // The flag marks an error being written. It has to be cleared again, or later errors would be
  // dropped too.
  cmn(h).bError = 0;
  E.bus().send(engine::msg::ScriptError, engine::Json(5));
  EXPECT_TRUE(E.log().contains("Handle_Script_Error sError = "));
}

TEST(Start, TableToStringNestsRecords) {
  const engine::Json rec = {{"a", 1}, {"b", {{"c", "x"}}}};
  EXPECT_EQ(game::Common::TableToString(rec), "\na = 1\nb = table\n\tc = 'x'\n");
  // A value that is not a record gives an empty text, without even the leading line break.
  EXPECT_EQ(game::Common::TableToString(engine::Json("text")), "");
}

TEST(Start, CheatKeysOutsideTheKeyCodesAreRefusedWithALogLine) {
  harness::HarnessOptions opts;
  opts.cheater = true;
  harness::Harness h(opts);
  auto& E = h.engine();
  // Values just outside the range, values beyond an int, and a text and an array that hold a valid
  // code. The range has to be checked before conversion: casting 1e308 to int is undefined in C++,
  // and the largest unsigned value could wrap to -1.
  const engine::Json hostile[] = {-2147483648LL, 2147483647, -2147483649LL, 1e308, -1e308, -1, 256,
                                  18446744073709551615ULL, "113", engine::Json::array({113})};
  for (const engine::Json& code : hostile) {
    E.bus().send(engine::msg::CheatKey, {{"code", code}});
    EXPECT_EQ(E.starts(), 1) << code.dump();
    EXPECT_TRUE(E.log().contains("is not a key code 0..255; ignored")) << code.dump();
    // Cleared on every pass, so a message left by an earlier code cannot satisfy the check for the
    // next.
    h.clear_log();
  }
  // Through the command line as well.
  EXPECT_TRUE(h.run("message engine.cheat_key {\"code\": 1e308}").ok());
  EXPECT_TRUE(E.log().contains("Handle_CheatKey: 1e+308 is not a key code 0..255; ignored"));
  EXPECT_EQ(E.starts(), 1);
  // A whole number within range still jumps.
  E.bus().send(engine::msg::CheatKey, {{"code", 113.0}});
  // A whole number stored as a floating value is accepted: 113.0 is code 113 and jumps to slot 2.
  EXPECT_GT(E.starts(), 1);
}

TEST(Start, TableToStringKeepsItsFormat) {
  using engine::Json;
  struct Case {
    Json rec;
    // The number of indents before the first level. At depth 0 the text opens with the separator;
    // at a greater depth it does not, which is why the case with depth 2 starts straight with four
    // dots.
    int depth;
    const char* sep;
    // Repeated once per level, so an empty one flattens the layout but keeps every line. Array
    // entries are numbered from 1, and a null value is written as nil.
    const char* indent;
    const char* text;
  } cases[] = {
      {Json::object(), 0, "\n", "\t", "\n"},
      {Json::array(), 0, "\n", "\t", "\n"},
      {Json(nullptr), 0, "\n", "\t", ""},
      {Json{{"n", nullptr}, {"t", true}, {"f", 2.5}, {"i", -3}, {"s", "it's"}}, 0, "\n", "\t",
       "\nf = 2.5\ni = -3\nn = nil\ns = 'it's'\nt = true\n"},
      {Json::array({"a", Json::array({1, Json::object()}), 7}), 0, "\n", "\t",
       "\n1 = 'a'\n2 = table\n\t1 = 1\n\t2 = table\n3 = 7\n"},
      {Json{{"a", {{"b", {{"c", 1}}}, {"d", 2}}}, {"e", 3}}, 0, "\n", "\t",
       "\na = table\n\tb = table\n\t\tc = 1\n\td = 2\ne = 3\n"},
      {Json{{"a", {{"b", 1}}}}, 2, "|", "..", "....a = table|......b = 1|"},
      {Json{{"a", {{"b", 1}}}}, 0, "; ", "", "; a = table; b = 1; "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::Common::TableToString(c.rec, c.depth, c.sep, c.indent), c.text) << c.rec.dump();
}

TEST(Start, TableToStringOfADeepRecordStopsAtTheCapAndMarksTheCut) {
  // 100,000 levels: the recursive version overflowed the stack; the walk writes the first
  // kDumpDepth levels and one line for the cut.
  constexpr int kDepth = 100000;
  engine::Json rec = engine::Json::object();
  engine::Json* cur = &rec;
  // cur follows the innermost object while each pass hangs an empty one below it. The outer object
  // counts as the first level, so the loop starts at 1.
  for (int i = 1; i < kDepth; ++i) cur = &((*cur)["k"] = engine::Json::object());
  std::string expected = "\n";
  // With an empty indent every level writes the same line, so the expected text is that line
  // kDumpDepth times, followed by the mark for the cut.
  for (std::size_t i = 0; i < game::Common::kDumpDepth; ++i) expected += "k = table\n";
  expected += std::string(game::Common::kDumpCut) + "\n";
  EXPECT_EQ(game::Common::TableToString(rec, 0, "\n", ""), expected);

  // At the cap itself nothing is cut: a record nested kDumpDepth deep is written whole.
  engine::Json fits = engine::Json::object();
  cur = &fits;
  // Builds exactly kDumpDepth nested objects. The leaf goes into the innermost one, so finding it
  // shows that the walk reached the last permitted level.
  for (std::size_t i = 1; i < game::Common::kDumpDepth; ++i) cur = &((*cur)["k"] = engine::Json::object());
  (*cur)["leaf"] = 1;
  const std::string text = game::Common::TableToString(fits, 0, "\n", "");
  EXPECT_EQ(text.find(game::Common::kDumpCut), std::string::npos);
  EXPECT_NE(text.find("leaf = 1\n"), std::string::npos);
}

TEST(Start, TableStringOfADeepRecordMarksTheCutInsteadOfOverflowing) {
  harness::Harness h;
  constexpr int kDepth = 100000;
  engine::Json deep = engine::Json::object();
  engine::Json* cur = &deep;
  for (int i = 1; i < kDepth; ++i) cur = &((*cur)["k"] = engine::Json::object());
  engine::Json rec = {{"a", 1}, {"b", "x"}, {"c", {{"d", 2}}}};
  rec["deep"] = std::move(deep);  // moved: a copy would recurse once per level
  // This format covers one level: each entry gets the prefix, texts stand without quotes and a
  // nested record appears as compact JSON. Only the value that is nested too deeply is replaced by
  // the mark; its neighbours are written in full.
  EXPECT_EQ(cmn(h).TableString(rec, "> "),
            std::string("\n> a=>1\n> b=>x\n> c=>{\"d\":2}\n> deep=>") + game::Common::kDumpCut);
}

TEST(Start, AnUnknownLevelIsRefusedAndAMissingLevelModuleIsLogged) {
  harness::Harness h;
  auto& E = h.engine();
  // Refused requests return false and start nothing: an unknown level, a parameter of the wrong
  // type and a text that the menu does not know.
  EXPECT_FALSE(E.request_restart("level9"));
  EXPECT_FALSE(E.request_restart("menu", engine::Json::array()));
  EXPECT_FALSE(E.request_restart("menu", "gam"));
  EXPECT_EQ(E.starts(), 1);
  // A chapter whose module cannot be made.
  E.modules().add_factory(game::Common::LevelStartPath("level3"), [] { return std::unique_ptr<engine::Module>(); });
  restart(h, "level3", 1);
  EXPECT_TRUE(E.log().contains("the level module of 'level3' cannot be loaded"));
  EXPECT_EQ(E.current_start().level, "menu");
  // The fallback carries the parameter "game", so the player lands in the main menu and not in the
  // intro.
  EXPECT_EQ(E.current_start().param, "game");
  EXPECT_TRUE(E.log().contains("menu level started: main menu"));
}

TEST(Start, TheLevelReceivesANumericParameterAsText) {
  harness::Harness h;
  restart(h, "menu", 2);
  // The number 2 is accepted and turned into "2", so level code can compare the parameter as text
  // whichever way it was given.
  EXPECT_EQ(common(h).start_param(), "2");
  restart(h, "menu", "game");
  EXPECT_EQ(common(h).start_param(), "game");
}

}  // namespace
}  // namespace start_test
