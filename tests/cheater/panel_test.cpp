// The cheat panel `cheater`: built in cheater mode only, hidden until Alt+F1, its labels, hot
// keys, list buttons, height modes, main button and the test bot's configuration values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/keys.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace panel_test {
namespace {

using engine::Json;

// The functions of the other parts that the panel calls by name, recorded as "Op[args]".
constexpr const char* kRecorded[] = {"Step",          "SkipVideo",     "ReviewMode",     "ReviewMarkUp", "ReviewMarkDown",
                                     "ShowProgress",  "ShowRooms",     "ShowConsole",    "AudioShow",    "ShowFPS",
                                     "ControlButtons", "InitReviewMode", "InitKeyboard",  "AutoBotSetSpeed",
                                     "AutoBotScr",    "AutoBotStart",  "AutoBotPlay"};

// The panel with recorders in place of its parts' functions, put in before its Init runs.
class RecordingCheater : public game::Cheater {
 public:
  // The base is built first and the listed functions are then replaced by name. Only calls made by
  // name reach a recorder. A direct C++ call on a part, such as review().ReviewMode(), still runs
  // the real code, which the hot key test uses.
  RecordingCheater(game::Runtime& rt, std::shared_ptr<std::vector<std::string>> calls) : Cheater(rt) {
    for (const char* op : kRecorded) {
      // The list is held by shared pointer because the panel is built more than once in a run. The
      // menu's panel and the chapter's both write to the same list.
      replace(op, [this, calls, name = std::string(op)](const engine::Args& a) {
        // Flips the flag as the sound list's toggle would. Without it the panel would go on seeing
        // the sound list as open after closing it.
        if (name == "AudioShow") audio_is_shown = !audio_is_shown;
        // The arguments are printed as a JSON array after the name, so a call without any reads
        // "Step[]" and a speed of 2 reads "AutoBotSetSpeed[2.0]".
        calls->push_back(name + Json(a).dump());
        return Json();
      });
    }
  }
};

// The panel of the menu level, or of the fixture chapter entered from it.
enum class Level { Menu, Chapter };

// One running game with a recorded cheat panel. It is a plain object and not a gtest fixture, so a
// test can pick the level and configuration, and can build several in turn.
class Panel {
 public:
  explicit Panel(Level level = Level::Menu, std::vector<std::string> config = {}, bool cheater = true) {
    harness::HarnessOptions o;
    o.cheater = cheater;
    o.config = std::move(config);
    o.extra_asset_roots = {harness::fixture("chapter")};
    auto calls = calls_;
    o.before_boot = [calls](engine::Engine& e) {
      fixture::install(e, {});
      // Looked up when a panel is built, not here: the hook runs before the engine has started,
      // and the common module is needed only once the factory is called.
      auto runtime = [&e]() -> game::Runtime& { return e.modules().get<game::Common>("common")->runtime(); };
      // Added after the fixture is installed and kept for the whole run, so a panel rebuilt by a
      // level change is again a recording one.
      e.modules().add_factory(game::Cheater::kPath, [=] { return std::make_unique<RecordingCheater>(runtime(), calls); });
    };
    h = std::make_unique<harness::Harness>(o);
    if (level == Level::Chapter) {
      h->add_fresh_profile();
      // Throws away the calls of the menu's panel. start_calls then holds the chapter build alone,
      // which the tests compare from its first entry.
      calls_->clear();
      E().modules().get<game::Common>("common")->LevelSwitch("level1", Json());
      h->advance(1.2);
    }
    start_calls = take();
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Cheater& panel() {
    auto* c = E().modules().get<game::Cheater>("cheater");
    // Throws because a gtest assertion cannot leave a function that returns a reference. gtest
    // reports the exception as a failure of the test. The reference is good until the panel is
    // next built, so do not hold it across a level switch.
    if (!c) throw std::logic_error("no cheat panel");
    return *c;
  }
  Json prop(const std::string& object, const std::string& p) { return scene().get_prop(object, p); }
  std::vector<std::string> take() {
    auto out = *calls_;
    // Empties the shared list in place, since the recorders keep writing to that same object. Each
    // check therefore sees the calls made since the previous take.
    calls_->clear();
    return out;
  }
  void key(int code) { E().dev().synthetic_key(code); }

  // What the last build of the panel called.
  std::vector<std::string> start_calls;
  // Initialised before the constructor body runs, which copies the pointer into the start hook.
  std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<harness::Harness> h;
};

TEST(CheatPanel, IsBuiltHiddenInCheaterModeOnly) {
  for (const bool cheater : {false, true}) {
    harness::HarnessOptions o;
    o.cheater = cheater;
    // A bare harness is used here, so the panel under test is not a recording one.
    harness::Harness h(o);
    auto& E = h.engine();
    EXPECT_EQ(E.modules().get<game::Cheater>("cheater") != nullptr, cheater);
    EXPECT_EQ(E.scene().exists("cheater"), cheater);
    if (cheater) {
      EXPECT_FALSE(E.scene().get(E.scene().find("cheater"))->visible);
    }
  }
}

TEST(CheatPanel, OutsideCheaterModeTheFacadesAndKeysReachNothing) {
  Panel t(Level::Menu, {}, false);
  auto& modules = t.E().modules();
  modules.call("interface", "CheaterUpdateRoom", {"rm_menu"});
  modules.call("interface", "CheaterUpdateSubroom", {"zz_x"});
  modules.call("interface", "CheaterStep", {"rm_menu"});
  engine::key_press(t.E(), engine::kKeyF1, {.alt = true});
  // Key 81 is the hot key for Step when a panel exists. The second that follows is longer than the
  // 0.625 s wait of a subroom label, so a delayed effect would have shown up too.
  t.key(81);
  t.h->advance(1);
  EXPECT_EQ(modules.find("cheater"), nullptr);
  EXPECT_FALSE(t.scene().exists("cheater"));
  EXPECT_TRUE(t.take().empty());
}

TEST(CheatPanel, InitBuildsTheRootAboveEveryLayerInThePartsOrder) {
  // The chapter's start built the panel again after the menu's: the whole start-up in order.
  Panel t(Level::Chapter);
  EXPECT_EQ(t.start_calls, (std::vector<std::string>{"InitReviewMode[]", "InitKeyboard[]",
                                                R"(ControlButtons[{"mode":1,"skip":1,"sound":1}])", "ShowFPS[true]"}));
  auto& s = t.scene();
  EXPECT_EQ(s.parent_of("cheater"), engine::Scene::kRoot);
  EXPECT_EQ(t.prop("cheater", "z"), 13);
  for (const char* p : {"visible", "active", "input"}) EXPECT_EQ(t.prop("cheater", p), false) << p;
  EXPECT_FALSE(t.panel().on_screen());
  EXPECT_EQ(t.panel().height_mode(), game::Cheater::HeightMode::Custom);
  // The rebuild tore the old panel down: one panel object, one subscription per message.
  EXPECT_EQ(t.E().bus().subscribers(engine::msg::CheatPanel), 1u);
  t.E().bus().send(engine::msg::CheatPanel);
  EXPECT_TRUE(t.panel().on_screen());
  // Destroy deletes the panel and ends its subscriptions.
  t.panel().Destroy();
  EXPECT_FALSE(s.exists("cheater"));
  EXPECT_EQ(t.E().bus().subscribers(engine::msg::CheatPanel), 0u);
  t.key(81);
  EXPECT_TRUE(t.take().empty());
}

TEST(CheatPanel, AltF1ShowsAndHidesThePanelAndNeverReachesTheF1Key) {
  Panel t;
  for (const bool shown : {true, false}) {
    ASSERT_TRUE(t.h->run("key 112 alt").ok());
    EXPECT_EQ(t.panel().on_screen(), shown);
    for (const char* p : {"visible", "active", "input"}) EXPECT_EQ(t.prop("cheater", p), shown) << p;
  }
  // Goes through all messages sent since the start, so neither of the two Alt+F1 presses may have
  // been passed on as a plain key.
  for (const auto& [id, payload] : t.E().bus().sent()) EXPECT_NE(id, engine::msg::CheatKey) << payload.dump();
  // With another key held it is F1 as ever.
  engine::key_press(t.E(), engine::kKeyF1, {.alt = true, .shift = true});
  // The loop ended with the panel hidden, so this shows that the Alt+Shift press did not toggle
  // it.
  EXPECT_FALSE(t.panel().on_screen());
  Json key;
  // Keeps the last key message. If none was sent, key stays null and the comparison below fails.
  for (const auto& [id, payload] : t.E().bus().sent())
    if (id == engine::msg::CheatKey) key = payload;
  EXPECT_EQ(key, (Json{{"code", 112}, {"alt", true}, {"ctrl", false}, {"shift", true}}));
}

TEST(CheatPanel, RoomAndSubroomLabelsFollowTheAnnouncements) {
  Panel t(Level::Chapter);
  auto& modules = t.E().modules();
  auto& p = t.panel();
  EXPECT_EQ(p.room_label(), "rm_fxa") << "the room on screen at the build";
  EXPECT_EQ(p.currentroom(), "rm_fxa");

  // A saving switch names the target at once and empties the subroom label.
  modules.call("interface", "CheaterUpdateSubroom", {"zz_fxbox"});
  // The label waits 0.625 s. At 0.6 s it is still empty, and the next 0.05 brings the total to
  // 0.65 s, just past the wait.
  t.h->advance(0.6);
  EXPECT_EQ(p.subroom_label(), "");
  t.h->advance(0.05);
  EXPECT_EQ(p.subroom_label(), "zz_fxbox");
  t.E().modules().get<game::Common>("common")->GotoRoom("rm_fxb");
  EXPECT_EQ(p.room_label(), "rm_fxb");
  EXPECT_EQ(p.currentroom(), "rm_fxb");
  EXPECT_EQ(p.subroom_label(), "");
  t.h->advance(1.2);

  // Into a subroom and out by its frame within 0.625 s: the label stays empty.
  modules.call("interface", "CheaterUpdateSubroom", {"zz_fxbox"});
  t.h->advance(0.3);
  modules.call("interface", "CheaterUpdateSubroom", {""});
  // 0.3 + 0.5 = 0.8 s is past the moment the first request would have written its name. The
  // further 0.2 reaches 1.0 s, past 0.3 + 0.625 = 0.925 s, when a wait begun by the second request
  // would end.
  t.h->advance(0.5);
  EXPECT_EQ(p.subroom_label(), "");
  t.h->advance(0.2);
  EXPECT_EQ(p.subroom_label(), "");

  // A room switch while the label waits empties it at once; the timer still writes its name.
  modules.call("interface", "CheaterUpdateSubroom", {"zz_fxbox"});
  t.h->advance(0.3);
  // Clears the label but leaves the running wait alone, so 0.3 + 0.4 = 0.7 s after the request the
  // name is written after all. An absent name means that the current room is kept.
  p.UpdateRoom(std::nullopt);
  EXPECT_EQ(p.room_label(), "rm_fxb") << "without a name the room stays";
  EXPECT_EQ(p.subroom_label(), "");
  t.h->advance(0.4);
  EXPECT_EQ(p.subroom_label(), "zz_fxbox");
}

TEST(CheatPanel, HotKeysCallTheirPartsAndQAndSRestInReviewMode) {
  Panel t;
  const std::vector<int> codes = {81, 83, 19, 123, 107, 187, 109, 189, 72, 200};
  // In the order of the codes: 81 and 83 give one call each, the next three calls come in pairs
  // from two keys each, and 72 and 200 call nothing.
  const std::vector<std::string> all = {"Step[]",         "SkipVideo[]",    "ReviewMode[]",   "ReviewMode[]",
                                        "ReviewMarkUp[]", "ReviewMarkUp[]", "ReviewMarkDown[]", "ReviewMarkDown[]"};
  for (const bool review : {false, true}) {
    if (review) {
      // The review part itself, not its recorders.
      t.panel().review().InitReviewMode();
      t.panel().review().ReviewMode();
    }
    ASSERT_EQ(t.panel().review().reviewmode_enabled(), review);
    for (int code : codes) t.key(code);
    std::vector<std::string> want = all;
    // The first two entries are Step and SkipVideo, the keys that do nothing while review mode is
    // on.
    if (review) want.erase(want.begin(), want.begin() + 2);
    EXPECT_EQ(t.take(), want) << (review ? "review mode on" : "review mode off");
  }
}

TEST(CheatPanel, AtMostOneListIsOpenAndTheCatcherClosesIt) {
  Panel t(Level::Chapter);
  t.E().bus().send(engine::msg::CheatPanel);
  // Returns the names of the open lists joined together, so two open at once would give a string
  // no check expects. On the way it checks that input follows visibility, that the button's colour
  // matches, and that the catcher takes presses exactly while a list is open.
  auto open = [&t]() {
    std::string out;
    for (const char* l : game::Cheater::kLists) {
      const std::string list = std::string("cheater_") + l + "_list";
      const bool shown = t.prop(list, "visible") == true;
      EXPECT_EQ(t.prop(list, "input"), shown) << list;
      EXPECT_EQ(t.prop(std::string("spr_cheater_") + l + "_back", "b"), shown ? 0 : 1) << l;
      if (shown) out += l;
    }
    EXPECT_EQ(t.prop("cheater_close", "input"), !out.empty());
    return out;
  };
  ASSERT_TRUE(t.h->click("spr_cheater_progress_back"));
  EXPECT_EQ(open(), "progress");
  ASSERT_TRUE(t.h->click("spr_cheater_room_back"));
  EXPECT_EQ(open(), "room");
  ASSERT_TRUE(t.h->click("spr_cheater_room_back"));
  EXPECT_EQ(open(), "") << "the open list's button closes it";
  // Three presses but two calls: the third one closed the room list, and closing does not fill it.
  EXPECT_EQ(t.take(), (std::vector<std::string>{"ShowProgress[]", "ShowRooms[]"})) << "filled afresh at each opening";

  // The sound list closes with any list button.
  t.panel().audio_is_shown = true;
  ASSERT_TRUE(t.h->click("spr_cheater_execute_back"));
  EXPECT_EQ(open(), "execute");
  EXPECT_EQ(t.take(), (std::vector<std::string>{"ShowConsole[]", "AudioShow[]"}));
  EXPECT_FALSE(t.panel().audio_is_shown);
  ASSERT_TRUE(t.h->click("cheater_close"));
  EXPECT_EQ(open(), "");
  EXPECT_TRUE(t.take().empty());
  t.panel().CloseDown();
  EXPECT_EQ(open(), "") << "with no list open the catcher does nothing";
}

TEST(CheatPanel, TheHeightSwitchFlipsTheLayoutAndTwoPressesRestoreIt) {
  Panel t(Level::Chapter);
  t.E().bus().send(engine::msg::CheatPanel);
  // The parts' objects that the height moves, as their layouts bring them.
  for (const char* o : {"spr_cheater_progress_check", "cheater_progress_check"}) t.scene().create(o, engine::Kind::Plain, "cheater");
  auto layout = [&t]() {
    std::vector<Json> out;
    for (const auto& [o, p] : std::vector<std::pair<std::string, std::string>>{
             {"spr_cheater_room_back", "scale_y"}, {"cheater_execute_back", "y"}, {"spr_cheater_progress_check", "scale_y"},
             {"cheater_progress_check", "y"}, {"spr_cheater_but", "scale_y"}, {"spr_cheater_but", "y"},
             {"cheater_buttons", "y"}, {"cheater_progress_list", "y"}})
      out.push_back(t.prop(o, p));
    return out;
  };
  // The objects were created after the build had laid the panel out. One press goes to the wide
  // mode and the second back, which places them and leaves the starting mode in force.
  t.panel().ModeDown();
  t.panel().ModeDown();  // the parts' objects above are laid out now
  // Values in the order of the pairs in layout(). The list's y, for instance, goes from 40 to 100
  // in the wide mode and back again.
  const std::vector<Json> custom = {10, 10, 10, 30, 10, 10, 0, 40};
  EXPECT_EQ(layout(), custom);
  ASSERT_TRUE(t.h->click("spr_cheater_mode_back"));
  EXPECT_EQ(t.panel().height_mode(), game::Cheater::HeightMode::Wide);
  EXPECT_EQ(layout(), (std::vector<Json>{30, 30, 30, 70, 30, 30, 20, 100}));
  ASSERT_TRUE(t.h->click("spr_cheater_mode_back"));
  EXPECT_EQ(layout(), custom);
}

TEST(CheatPanel, TheMainButtonOffersTheListsOfTheLevelAndSwitchesTheReadout) {
  {
    Panel t(Level::Menu, {"project_version="});
    EXPECT_EQ(t.start_calls.back(), "ShowFPS[true]") << "the readout starts with the build";
    EXPECT_EQ(t.prop("txt_cheater_current_version", "text"), "ver: 1.0 / unknown");
    // The menu has no progress or rooms to list, so both groups are hidden and take no input,
    // while the execute list stays available.
    for (const char* g : {"cheater_progress", "cheater_room"}) {
      EXPECT_EQ(t.prop(g, "visible"), false) << g;
      EXPECT_EQ(t.prop(g, "input"), false) << g;
    }
    EXPECT_EQ(t.prop("cheater_execute", "visible"), true);
    EXPECT_EQ(t.prop("cheater_autobot", "alpha"), 0);
    EXPECT_EQ(t.prop("cheater_autobot", "input"), false);
  }
  Panel t(Level::Chapter);
  EXPECT_EQ(t.prop("txt_cheater_current_version", "text"), "ver: 1.0 / 1.0.0");
  for (const char* g : {"cheater_progress", "cheater_room", "cheater_execute"}) {
    EXPECT_EQ(t.prop(g, "visible"), true) << g;
    EXPECT_EQ(t.prop(g, "input"), true) << g;
  }
  EXPECT_EQ(t.prop("cheater_autobot", "alpha"), 1);
  // A running readout stops with the next press.
  t.E().timers().create(game::Cheater::kFpsTimer, "cheater");
  t.E().timers().set_duration(game::Cheater::kFpsTimer, 0.2);
  t.E().timers().start(game::Cheater::kFpsTimer);
  t.E().bus().send(engine::msg::CheatPanel);
  ASSERT_TRUE(t.h->click("spr_cheater_but"));
  EXPECT_EQ(t.take(), (std::vector<std::string>{"ShowFPS[false]"}));
  EXPECT_EQ(t.prop("cheater_content", "visible"), true) << "the main button leaves the body alone";
}

TEST(CheatPanel, HoversColourTheButtonsAndShowTheMainButtonOnlyUnderThePointer) {
  Panel t(Level::Chapter);
  t.E().bus().send(engine::msg::CheatPanel);
  auto over = [&t](const std::string& object) {
    const engine::Point at = t.scene().field_position(object);
    // Moves the pointer through the harness's script command, so the hover comes from a real hit
    // test on the object's position in the field. A failed assertion leaves only this lambda.
    ASSERT_TRUE(t.h->run("move " + std::to_string(at.x) + " " + std::to_string(at.y)).ok());
  };
  auto away = [&t] { ASSERT_TRUE(t.h->run("move 900 600").ok()); };
  over("spr_cheater_sound_back");
  EXPECT_EQ(t.prop("spr_cheater_sound_back", "r"), 0);
  EXPECT_EQ(t.E().cursors().current(), game::CURSOR_HAND);
  away();
  EXPECT_EQ(t.prop("spr_cheater_sound_back", "r"), 0.9);
  EXPECT_EQ(t.E().cursors().current(), game::CURSOR_DEFAULT);
  t.scene().create("spr_cheater_progress_step", engine::Kind::Picture, "cheater");
  // The last argument false means that the pointer leaves. The object is created first because the
  // test needs a button of this list that is not a back.
  t.panel().ButtonOver("progress", "step", false);
  EXPECT_EQ(t.prop("spr_cheater_progress_step", "r"), 1) << "only a back rests at 0.9";
  t.panel().ArrowOver(true);
  EXPECT_EQ(t.E().cursors().current(), game::CURSOR_LEFT);

  // While the body shows, the main button stays as it is; hidden, it shows under the pointer.
  over("spr_cheater_but");
  EXPECT_EQ(t.prop("spr_cheater_but", "alpha"), 1);
  away();
  EXPECT_EQ(t.prop("spr_cheater_but", "alpha"), 1);
  // With the body hidden the button's alpha follows the pointer, 1 over it and 0 off it. The
  // checks before this line show it staying at 1 in both places.
  t.scene().set_prop("cheater_content", "visible", false);
  away();
  over("spr_cheater_but");
  EXPECT_EQ(t.prop("spr_cheater_but", "alpha"), 1);
  EXPECT_EQ(t.E().cursors().current(), game::CURSOR_HAND);
  away();
  EXPECT_EQ(t.prop("spr_cheater_but", "alpha"), 0);
  EXPECT_EQ(t.E().cursors().current(), game::CURSOR_DEFAULT);
}

struct BotConfigCase {
  std::vector<std::string> config;
  std::vector<std::string> calls;  // after the build's own calls
  // True in just those cases where AutoBotPlay is called, since an automatic start also shows the
  // panel.
  bool shown;
  std::string log;  // a line the build writes, when one
};

TEST(CheatPanel, TheBotsConfigurationIsReadInAChapterAndBadValuesAreIgnored) {
  // The cases cover plain numbers, zeros and missing values that ask for nothing, quoted numbers
  // that count as numbers, and text, fractions or chapters outside 1 to 4 that are logged and
  // ignored. One bad value does not stop the others: in the fourth case the speed is set although
  // the start level is refused.
  const std::vector<BotConfigCase> cases = {
      {{"autobot.speed=2", "autobot.save_scr=1", "autobot.auto_start_lvl=3"},
       {"AutoBotSetSpeed[2.0]", "AutoBotScr[]", "AutoBotPlay[]"}, true, ""},
      {{"autobot.auto_start_lvl=0", "autobot.save_scr=0", "autobot.speed="}, {}, false, ""},
      {{"autobot.speed=fast"}, {}, false, "cheater: autobot.speed \"fast\" is not a number; ignored"},
      {{"autobot.speed=\"1.5\"", "autobot.auto_start_lvl=2.5"},
       {"AutoBotSetSpeed[1.5]"}, false, "cheater: autobot.auto_start_lvl 2.5 is not a chapter 1 to 4; ignored"},
      {{"autobot.auto_start_lvl=5"}, {}, false, "cheater: autobot.auto_start_lvl 5 is not a chapter 1 to 4; ignored"},
      {{"autobot.auto_start_lvl=first"}, {}, false, "cheater: autobot.auto_start_lvl \"first\" is not a chapter 1 to 4; ignored"},
      {{"autobot.auto_start_lvl=\"4\""}, {"AutoBotPlay[]"}, true, ""},
  };
  for (const BotConfigCase& c : cases) {
    const std::string what = ::testing::PrintToString(c.config);
    Panel t(Level::Chapter, c.config);
    // Must stop the test here, because the next line steps four entries into the list. Those four
    // are the build's own calls, from InitReviewMode to ShowFPS, and what follows them comes from
    // the configuration.
    ASSERT_GE(t.start_calls.size(), 4u) << what;
    EXPECT_EQ(std::vector<std::string>(t.start_calls.begin() + 4, t.start_calls.end()), c.calls) << what;
    EXPECT_EQ(t.panel().on_screen(), c.shown) << what;
    EXPECT_EQ(t.prop("cheater", "visible"), c.shown) << what;
    if (!c.log.empty()) {
      EXPECT_TRUE(t.h->log_has(c.log)) << what;
    }
  }
  // The menu level reads none of them.
  Panel menu(Level::Menu, {"autobot.speed=2", "autobot.save_scr=1", "autobot.auto_start_lvl=3"});
  // The same settings as the first case, but the count stays at the build's own four calls.
  EXPECT_EQ(menu.start_calls.size(), 4u) << ::testing::PrintToString(menu.start_calls);
  EXPECT_FALSE(menu.panel().on_screen());
}

}  // namespace
}  // namespace panel_test
