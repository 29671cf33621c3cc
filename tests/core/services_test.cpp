// The game services' set-up, the game-mode broadcast, the interface timers written at closing,
// the hint and skip buttons' recharges and the interface facades they sit behind.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_button_hint.hpp"
#include "game/widgets/int_button_skip.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "harness/harness.hpp"

namespace services_test {
namespace {

using engine::Json;

// Stands in for the room module so a test can say which room is on screen.
class TestRoom : public game::GameModule {
 public:
  // Static, so a test can set the name before any instance exists. The handler reads it at call
  // time, so a new value shows at once. It outlives a test, which is why the Services constructor
  // clears it.
  static inline std::string here;
  explicit TestRoom(game::Runtime& rt) : GameModule("room", rt) {
    expose("GetCurrentRoom", [](const engine::Args&) { return Json(here); });
  }
};

// A widget stand-in that records the calls made on it and answers from a table.
class Recorder : public game::GameModule {
 public:
  Recorder(game::Runtime& rt, std::string name, std::vector<std::string>* calls, std::map<std::string, Json> answers)
      : GameModule(std::move(name), rt) {
    for (const std::string op : {"CloseLd", "GetAutohide", "SetAutohide", "SetLock", "Show", "Hide"}) {
      expose(op, [this, op, calls, answers](const engine::Args& a) {
        // An entry is the module name, a dot, the operation and the arguments as a JSON array,
        // such as int_inventory.SetAutohide[true,false]. A call without arguments ends in [].
        calls->push_back(this->name() + "." + op + Json(a).dump());
        auto it = answers.find(op);
        return it == answers.end() ? Json() : it->second;
      });
    }
  }
};

// Boots one game per test. The accessors look their module up on every call because a level start
// replaces the instances, so a reference kept across a restart would point at the old one.
struct Services : ::testing::Test {
  // The harness boots here rather than in SetUp, so the constructor of a derived fixture can
  // already write saved state through vy().
  explicit Services(harness::HarnessOptions opts = {}) {
    TestRoom::here = "";
    h = std::make_unique<harness::Harness>(std::move(opts));
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::Runtime& rt() { return common().runtime(); }
  Json& vy() { return h->vy_global(); }

  // Loads a widget by its own path and runs Init before handing it out, so the test gets it ready
  // for use.
  template <class M> M& load() {
    auto* m = E().load_module(M::kPath);
    EXPECT_NE(m, nullptr);
    m->Init();
    return *dynamic_cast<M*>(m);
  }
  // Registers and loads a recording stand-in under a module name.
  void stand_in(const std::string& name, std::map<std::string, Json> answers = {}) {
    // The engine keeps the factory after this function returns, so it captures pointers and
    // copies. A reference to a local would dangle.
    game::Runtime* r = &rt();
    auto* calls = &this->calls;
    const std::string path = "test/" + name;
    E().modules().add_factory(path, [r, name, calls, answers] { return std::make_unique<Recorder>(*r, name, calls, answers); });
    E().modules().load(path);
  }
  void fake_room(const std::string& room) {
    TestRoom::here = room;
    game::Runtime* r = &rt();
    E().modules().add_factory("test/room", [r] { return std::make_unique<TestRoom>(*r); });
    E().modules().load("test/room");
  }
  // A null custom leaves an earlier custom_gamemode in place, so switching from mode 3 to mode 2
  // does not erase the custom settings.
  void set_mode(int mode, Json custom = Json()) {
    vy()["gamemode"] = mode;
    if (!custom.is_null()) vy()["custom_gamemode"] = custom;
  }
  // Compares the whole entry, arguments included, so a call with other arguments does not count.
  bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  std::unique_ptr<harness::Harness> h;
  std::vector<std::string> calls;
};

// --- set-up ---------------------------------------------------------------------------------

TEST_F(Services, InitBuildsTheLevelsTablesAndThePortingRecord) {
  auto& c = h->engine();
  EXPECT_EQ(rt().ctx->cmn.gamemode_types, (std::vector<std::string>{"casual", "advanced", "hardcore", "custom"}));
  EXPECT_TRUE(rt().ctx->game.has_value());
  EXPECT_EQ(impl().is_in_map, 0);
  EXPECT_DOUBLE_EQ(impl().animtime, 0.3);
  ASSERT_NE(common().CheaterKey(4), nullptr);
  EXPECT_EQ(common().CheaterKey(4)->level, "level4");
  EXPECT_EQ(c.cursors().count(), 13);
  EXPECT_EQ(vy()["achiev"].size(), 27u);  // the level-start defaults
  auto* port = c.modules().get<game::Port>("port");
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(c.scene().exists(game::Port::kTapBlocker));
  EXPECT_EQ(c.scene().get_prop(game::Port::kTapBlocker, "input"), false);

  // A level start rebuilds the porting record with its flags cleared.
  port->active_popup = true;
  port->skip_mg = true;
  ASSERT_TRUE(h->start_level("menu", "game"));
  // The flags were set to true first, so finding them false shows a new record. The pointer has to
  // be fetched again because the old one belongs to the record from before the start.
  port = c.modules().get<game::Port>("port");
  EXPECT_FALSE(port->active_popup);
  EXPECT_FALSE(port->skip_mg);
}

TEST_F(Services, TheHubAliasesReachTheServices) {
  // This reference points into the current context, which a level switch replaces. The switch
  // therefore comes last, and cmn is not used after it.
  auto& cmn = rt().ctx->cmn;
  cmn.PlayAudio("voc", "assets/levels/level1/audio/voc_karen_1");
  EXPECT_EQ(impl().sound().audio.voc, "assets/levels/level1/audio/voc_karen_1");
  cmn.PlayAudio("env", "assets/levels/level1/audio/env_street");
  // Pausing keeps the sound's entry and sets its value to 0, so unpausing can return it to 1.
  // Stopping removes the entries, leaving nothing to resume.
  cmn.sound().PauseAllEnv();
  EXPECT_EQ(impl().sound().audio.env.at("assets/levels/level1/audio/env_street"), 0);
  cmn.sound().UnPauseAllEnv();
  EXPECT_EQ(impl().sound().audio.env.at("assets/levels/level1/audio/env_street"), 1);
  cmn.sound().StopAllEnv();
  EXPECT_TRUE(impl().sound().audio.env.empty());
  cmn.PlayAudio("mus", "assets/levels/common/audio/aud_ho_mg_mus", 1);
  cmn.sound().StopAllMus();
  EXPECT_EQ(impl().sound().GetCurrentMusic(), "");
  EXPECT_EQ(game::Cmn::GetObjectPrefix("mg_fight"), "mg");
  EXPECT_EQ(game::Cmn::GetObjectName("mg_fight"), "fight");
  E().guard([&] { cmn.LevelSwitch("menu", "game"); });
  // The boot counts as the first start, so the switch makes two.
  EXPECT_EQ(E().starts(), 2);
}

// --- game mode ------------------------------------------------------------------------------

TEST_F(Services, UpdateGameModeSendsTheModeAsModeAndRealModeAndKeepsTheSavedMode) {
  std::vector<Json> got;
  E().bus().subscribe(game::msg::Interface_GameMode, [&](const Json& p) {
    got.push_back(p);
    return Json();
  });
  set_mode(3);
  for (int mode : {0, 1, 2, 3}) common().UpdateGameMode(mode);
  ASSERT_EQ(got.size(), 4u);
  // The modes were sent in the order 0 to 3, so the index into got is also the mode expected
  // there.
  for (int mode : {0, 1, 2, 3}) EXPECT_EQ(got[mode], (Json{{"mode", mode}, {"realmode", mode}}));
  EXPECT_EQ(vy()["gamemode"], 3);  // the custom set-up sends 0 while the saved mode stays 3
  EXPECT_EQ(common().GetGameMode(), 3);

  // Both values lie just outside 0..3. They must be refused before the broadcast, so the count
  // stays at four.
  common().UpdateGameMode(4);
  common().UpdateGameMode(-1);
  EXPECT_EQ(got.size(), 4u);
  EXPECT_TRUE(h->log_has("UpdateGameMode: 4 is not a game mode"));
}

TEST_F(Services, GetGameModeIsZeroWithoutAValidSavedMode) {
  vy().erase("gamemode");
  EXPECT_EQ(common().GetGameMode(), 0);
  // A saved value of the wrong type counts as no mode, just like a missing key, and is not
  // converted.
  vy()["gamemode"] = "hardcore";
  EXPECT_EQ(common().GetGameMode(), 0);
  vy()["gamemode"] = 2;
  EXPECT_EQ(common().GetGameMode(), 2);
}

// --- hint and skip recharges ------------------------------------------------------------------

struct ReloadCase {
  // Becomes the end of the test's name, so it must be unique and use letters, digits and
  // underscores only.
  const char* what;
  int mode;
  Json custom;  // custom_gamemode, or null for none
  // Settings that override the configuration, written as key=value. A value of null unsets the
  // key.
  std::vector<std::string> config;
  double fraction;
  double left;  // whole seconds expected
  double full;
};

class HintReload : public Services, public ::testing::WithParamInterface<ReloadCase> {
 public:
  // Static because it runs to build the argument for the Services base, before that base exists.
  // GetParam can be called there since googletest holds the parameter statically.
  static harness::HarnessOptions options() {
    harness::HarnessOptions o;
    o.config = GetParam().config;
    return o;
  }
  HintReload() : Services(options()) {}
};

TEST_P(HintReload, FullTimeByModeAndWholeSecondsLeft) {
  const ReloadCase& c = GetParam();
  // The saved mode has to be in place before Reload, which derives the full time from it.
  set_mode(c.mode, c.custom);
  auto& hint = load<game::IntButtonHint>();
  hint.Reload(c.fraction);
  EXPECT_DOUBLE_EQ(hint.FullTime(), c.full);
  EXPECT_EQ(hint.charging(), c.left > 0);
  if (c.left > 0) {
    EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonHint::kReloadTimer), c.left);
    // The share is taken from the whole seconds left, not from the fraction passed in. With a full
    // time of 62.5 the timer gets 62, and the share read back is 62 / 62.5 = 0.992.
    EXPECT_DOUBLE_EQ(ui().buttons().ButtonHintGetTime(), c.left / c.full);
  } else {
    EXPECT_EQ(ui().buttons().ButtonHintGetTime(), 0);
  }
}

// The time left is the share, held to at most 1, times the full time, cut to whole seconds. So
// 0.01 of 90 is 0.9, which becomes 0 and leaves the button ready. Custom mode uses hint_rechange
// only when use_hint is on; with it off, the 30 is ignored and 90 applies.
INSTANTIATE_TEST_SUITE_P(
    Modes, HintReload,
    ::testing::Values(
        ReloadCase{"advanced", 1, Json(), {}, 1, 90, 90},
        ReloadCase{"casual", 0, Json(), {}, 1, 60, 60},
        ReloadCase{"custom_with_use_hint", 3, Json{{"use_hint", 1}, {"hint_rechange", 30}}, {}, 1, 30, 30},
        ReloadCase{"custom_without_use_hint", 3, Json{{"use_hint", 0}, {"hint_rechange", 30}}, {}, 1, 90, 90},
        ReloadCase{"hardcore_still_recharges", 2, Json(), {}, 1, 90, 90},
        ReloadCase{"half", 1, Json(), {}, 0.5, 45, 90},
        ReloadCase{"third_of_casual", 0, Json(), {}, 1.0 / 3, 20, 60},
        ReloadCase{"under_a_second_is_ready", 1, Json(), {}, 0.01, 0, 90},
        ReloadCase{"zero_is_ready", 1, Json(), {}, 0, 0, 90},
        ReloadCase{"unset_time_is_60", 1, Json(), {"hint_time.adv=null"}, 1, 60, 60},
        ReloadCase{"fractional_full_time", 1, Json(), {"hint_time.adv=62.5"}, 1, 62, 62.5},
        ReloadCase{"above_one_is_clamped", 1, Json(), {}, 3, 90, 90}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Services, HintRechargeRunsOutAndStartsOverOnReload) {
  set_mode(1);
  auto& hint = load<game::IntButtonHint>();
  EXPECT_EQ(ui().buttons().ButtonHintGetTime(), 0);  // no recharge in this level yet
  hint.Reload(1);
  h->advance(30);
  // 90 s less 30 s leaves 60, a share of two thirds. The comparison allows for rounding because
  // the clock is moved in floating point.
  EXPECT_NEAR(ui().buttons().ButtonHintGetTime(), 60.0 / 90, 1e-6);
  // The share read back resumes the same remaining time.
  ui().buttons().ButtonHintReload(ui().buttons().ButtonHintGetTime());
  // The round trip must not lose a second: 60 / 90 is not exact in binary, yet multiplied by 90 it
  // still has to give 60.
  EXPECT_NEAR(E().timers().time(game::IntButtonHint::kReloadTimer), 60, 1e-6);
  // The extra tenth of a second carries the clock clearly past the end, so the result does not
  // hang on rounding.
  h->advance(60.1);
  EXPECT_FALSE(hint.charging());
  EXPECT_EQ(ui().buttons().ButtonHintGetTime(), 0);
  ui().buttons().ButtonHintReload(1);
  EXPECT_TRUE(hint.charging());
  // A share of 0 ends a recharge that is already running, instead of being ignored.
  ui().buttons().ButtonHintReload(0);
  EXPECT_FALSE(hint.charging());
  EXPECT_EQ(ui().buttons().ButtonHintGetTime(), 0);
}

TEST_F(Services, TheGameModeMessageRestartsARunningRechargeAtTheSameShare) {
  set_mode(1);
  auto& hint = load<game::IntButtonHint>();
  auto& skip = load<game::IntButtonSkip>();
  hint.Reload(1);  // 90 s
  skip.Reload(1);  // 90 s
  h->advance(45);

  // Custom mode with a 30 s hint time: half of it left, in whole seconds.
  set_mode(3, Json{{"use_hint", 1}, {"hint_rechange", 30}, {"use_skip", 1}, {"skip_time", 60}});
  common().UpdateGameMode(3);
  // After 45 of 90 s both buttons have half left. Half of the 30 s hint time is 15, and half of
  // the 60 s skip time is 30.
  EXPECT_NEAR(E().timers().time(game::IntButtonHint::kReloadTimer), 15, 1e-6);
  EXPECT_NEAR(E().timers().time(game::IntButtonSkip::kReloadTimer), 30, 1e-6);
  EXPECT_FALSE(hint.hardcore());

  // The custom set-up sends 0 while the saved mode stays 3: the custom times still apply.
  h->advance(5);
  common().UpdateGameMode(0);
  // 10 of 30 s are left and the custom time still applies, so the restart gives 10 again. Had the
  // 0 in the message been used as the mode, a third of the casual 60 s would have given 20.
  EXPECT_NEAR(E().timers().time(game::IntButtonHint::kReloadTimer), 10, 1e-6);

  // Mode 2 shows the blocked look from the saved state and leaves the recharge running.
  set_mode(2);
  // The half second tells a running timer from a restarted one: a restart cuts to whole seconds,
  // so 9.5 can only mean that the timer was left alone.
  h->advance(0.5);
  common().UpdateGameMode(2);
  EXPECT_TRUE(hint.hardcore());
  EXPECT_TRUE(skip.hardcore());
  EXPECT_NEAR(E().timers().time(game::IntButtonHint::kReloadTimer), 9.5, 1e-6);

  // The look follows the saved state, not the message.
  set_mode(3, Json{{"use_hint", 0}, {"use_skip", 1}, {"skip_time", 60}});
  // In custom mode a button gets the blocked look when its own use flag is 0, so here the hint is
  // blocked and the skip is not.
  common().UpdateGameMode(0);
  EXPECT_TRUE(hint.hardcore());
  EXPECT_FALSE(skip.hardcore());

  // A ready button is not started by the message.
  hint.Reload(0);
  common().UpdateGameMode(1);
  // Otherwise a change of mode would take a ready hint away from the player.
  EXPECT_FALSE(hint.charging());
}

TEST_F(Services, SkipReloadScalesTheShareAndTheFacadeReadsItBack) {
  set_mode(1);  // "adv": 90 s
  auto& skip = load<game::IntButtonSkip>();
  // The second argument multiplies the share: 0.5 times 2 is 1, the full 90 s.
  ui().buttons().ButtonSkipReload(0.5, 2);
  EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonSkip::kReloadTimer), 90);
  EXPECT_DOUBLE_EQ(ui().buttons().ButtonSkipGetTime(), 1);
  ui().buttons().ButtonSkipReload(0.25);
  EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonSkip::kReloadTimer), 22);
  // 0.25 of 90 is 22.5, cut to 22, so the share read back is about 0.244 and not the 0.25 passed
  // in.
  EXPECT_DOUBLE_EQ(ui().buttons().ButtonSkipGetTime(), 22.0 / 90);
  // The full time is worked out at each reload, so a new saved mode applies from the next one
  // without loading the widget again.
  set_mode(0);  // "casual": 60 s as configured
  ui().buttons().ButtonSkipReload(1);
  EXPECT_DOUBLE_EQ(E().timers().time(game::IntButtonSkip::kReloadTimer), 60);
  ui().buttons().ButtonSkipReload(0);
  EXPECT_FALSE(skip.charging());
  EXPECT_EQ(ui().buttons().ButtonSkipGetTime(), 0);
}

TEST_F(Services, ReloadRefusesWhatIsNotAShare) {
  load<game::IntButtonHint>();
  // Goes through the module's by-name entry, where arguments are untyped and a text can arrive in
  // place of a number.
  E().guard([&] { E().modules().call("int_button_hint", "Reload", {"full"}); });
  EXPECT_TRUE(h->log_has("int_button_hint.Reload needs a recharge share"));
  EXPECT_EQ(ui().buttons().ButtonHintGetTime(), 0);
  // NaN has the right type, so it has to be caught by its value. The button stays ready.
  ui().buttons().ButtonHintReload(std::nan(""));
  EXPECT_EQ(ui().buttons().ButtonHintGetTime(), 0);
}

// --- interface facades ----------------------------------------------------------------------

TEST_F(Services, FacadesDoNothingWithoutTheirWidgets) {
  for (const std::string& w : ui().registry().registered()) E().modules().retire(w);
  // The opposite of the getter's default of true, so a save that wrote the default would show.
  vy()["inventory_autohide"] = false;
  ui().buttons().ButtonHintReload(1);
  ui().buttons().ButtonSkipReload(1, 2);
  EXPECT_EQ(ui().buttons().ButtonHintGetTime(), 0);
  EXPECT_EQ(ui().buttons().ButtonSkipGetTime(), 0);
  ui().tutorial().PopupShow("pop_street");
  ui().inventory().InventoryAutoHideSet(true, true);
  ui().inventory().InventoryAutoHideLoad();
  EXPECT_TRUE(ui().inventory().InventoryAutoHideGet());
  ui().inventory().InventoryAutoHideSave();  // the player's saved choice is not replaced by the default
  EXPECT_EQ(vy()["inventory_autohide"], false);
}

TEST_F(Services, AutoHideFacadesDriveTheBarAndTheLockButton) {
  // The bar answers false while the saved value is true. That separates loading, which pushes the
  // saved value to the bar, from getting and saving, which take the bar's answer.
  stand_in("int_inventory", {{"GetAutohide", false}});
  stand_in("int_button_lock");
  stand_in("int_popup");
  vy()["inventory_autohide"] = true;
  ui().inventory().InventoryAutoHideLoad();
  EXPECT_TRUE(called("int_inventory.SetAutohide[true,false]"));
  EXPECT_TRUE(called("int_button_lock.SetLock[true]"));
  EXPECT_FALSE(ui().inventory().InventoryAutoHideGet());
  ui().inventory().InventoryAutoHideSave();
  EXPECT_EQ(vy()["inventory_autohide"], false);
  ui().tutorial().PopupShow("inv_coin", {"1", "2"});
  // The popup receives six arguments whatever the caller gives; the missing texts are filled with
  // empty strings.
  EXPECT_TRUE(called(R"(int_popup.Show["inv_coin","1","2","","",""])"));
}

// --- interface timers at closing ---------------------------------------------------------------

struct ClosingTimers : Services {
  // Mode 1 gives both buttons a 90 s full time. The stored 0.5 is a marker: it stays when nothing
  // is saved and becomes 0.0 when a save runs without a hint button.
  ClosingTimers() {
    set_mode(1);
    vy()["currentprogress"] = "std";
    vy()["progress"]["std"]["common"] = Json{{"hinttimer", 0.5}};
  }
  // The index operator creates a missing record, so this must not be used to ask whether one
  // exists.
  Json& win(const std::string& name) { return vy()["progress"]["std"]["win_" + name]; }
};

TEST_F(ClosingTimers, AStartedUnwonMiniGameStoresItsSkipRecharge) {
  // The prefix mg marks a mini-game room, and the rest of the name picks its record, here win_x.
  fake_room("mg_x");
  win("x") = Json{{"start", 1}, {"done", 0}, {"skiptimer", 1}};
  load<game::IntButtonSkip>().Reload(1);  // 90 s
  h->advance(30);
  common().SaveInterfaceTimers();
  EXPECT_NEAR(win("x")["skiptimer"].get<double>(), 60.0 / 90, 1e-6);
  EXPECT_EQ(vy()["progress"]["std"]["common"]["hinttimer"], 0.0);  // no hint button
}

TEST_F(ClosingTimers, AWonOrUnstartedMiniGameKeepsItsStoredSkipRecharge) {
  // A recharge has to be running, so that a mistaken write would replace 0.25 with about 0.667 and
  // be seen.
  load<game::IntButtonSkip>().Reload(1);
  h->advance(30);
  const std::vector<std::pair<std::string, Json>> cases{
      {"mg_x", Json{{"start", 1}, {"done", 1}, {"skiptimer", 0.25}}},
      {"mg_x", Json{{"start", 0}, {"done", 0}, {"skiptimer", 0.25}}},
      {"zz_x", Json{{"start", 1}, {"done", 0}, {"skiptimer", 0.25}}},  // not a mini-game room
  };
  for (const auto& [room, rec] : cases) {
    fake_room(room);
    win("x") = rec;
    common().SaveInterfaceTimers();
    EXPECT_EQ(win("x")["skiptimer"], 0.25) << room << " " << rec.dump();
  }
  fake_room("mg_y");  // no record at all: nothing is made for it
  common().SaveInterfaceTimers();
  // Asks with contains, since win("y") would itself create the record.
  EXPECT_FALSE(vy()["progress"]["std"].contains("win_y"));
}

TEST_F(ClosingTimers, TheHintRechargeIsStoredForTheProgressInPlay) {
  vy()["currentprogress"] = "ext";
  // Starts at 0, so the 0.5 found later can only come from the save: 45 of 90 s left.
  vy()["progress"]["ext"]["common"] = Json{{"hinttimer", 0}};
  load<game::IntButtonHint>().Reload(1);
  h->advance(45);
  common().SaveInterfaceTimers();
  EXPECT_NEAR(vy()["progress"]["ext"]["common"]["hinttimer"].get<double>(), 0.5, 1e-6);
  EXPECT_EQ(vy()["progress"]["std"]["common"]["hinttimer"], 0.5);  // another type: untouched
}

TEST_F(ClosingTimers, ApplicationCloseOutsideTheMenuWritesTheTimersAndTheAutoHide) {
  stand_in("int_inventory", {{"GetAutohide", true}});
  vy()["inventory_autohide"] = false;
  common().ApplicationClose();  // in the menu level: nothing
  EXPECT_EQ(vy()["progress"]["std"]["common"]["hinttimer"], 0.5);
  EXPECT_EQ(vy()["inventory_autohide"], false);
  // The menu flag alone decides whether closing saves, so clearing it is enough and no level has
  // to be loaded.
  rt().ctx->cmn.is_inmenunow = false;
  common().ApplicationClose();
  EXPECT_EQ(vy()["progress"]["std"]["common"]["hinttimer"], 0.0);
  EXPECT_EQ(vy()["inventory_autohide"], true);
}

// --- room-switch hook -----------------------------------------------------------------------

TEST_F(Services, TheRoomSwitchHookClosesTheMapAndTheCloseUpOfAMiniGame) {
  stand_in("int_map_impl");
  std::string shown = "inv_complex_townmap";
  int hides = 0;
  // The replaced operations capture locals by reference, so a later assignment to shown changes
  // what the next call answers.
  ui().replace("GetCurrentComplexInv", [&](const engine::Args&) { return Json(shown); });
  ui().replace("ComplexInvHide", [&](const engine::Args&) {
    ++hides;
    return Json();
  });

  impl().GotoRoom("rm_street", Json(), false);
  EXPECT_FALSE(called("int_map_impl.CloseLd[]"));
  EXPECT_EQ(hides, 0);  // not a mini-game: the close-up stays open

  // The map counted as closed during the first call. With it marked open, the switch to a
  // mini-game also closes it.
  impl().is_in_map = 1;
  impl().GotoRoom("mg_fight", Json(), false);
  EXPECT_TRUE(called("int_map_impl.CloseLd[]"));
  EXPECT_EQ(hides, 1);

  // An empty name means no close-up is on screen, so there is nothing to hide and the count stays
  // at 1.
  shown = "";
  impl().GotoRoom("mg_fight", Json(), true);
  EXPECT_EQ(hides, 1);
}

// --- phone language -----------------------------------------------------------------------------

struct LanguageCase {
  const char* platform;
  const char* language;
  bool small;
};

class ButtonFont : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ButtonFont, FrenchPhonesGetSmallerDialogButtonTexts) {
  const LanguageCase& c = GetParam();
  harness::HarnessOptions o;
  o.platform = c.platform;
  // The language has to be set before the boot, because the dialog's texts already exist when the
  // harness constructor returns. Capturing c by reference is enough, as the boot happens within
  // this function.
  o.before_boot = [&](engine::Engine& e) { e.phone().set_language(c.language); };
  // The labels come from the message dialog's own layout; the center one keeps its size.
  harness::Harness h(o);
  for (const char* t : {"txt_dialog_common_button_left", "txt_dialog_common_button_right"})
    EXPECT_EQ(h.engine().scene().get_prop(t, "text_params")["font_size"], c.small ? 18 : 22) << t;
  EXPECT_EQ(h.engine().scene().get_prop("txt_dialog_common_button_center", "text_params")["font_size"], 22);
}

// The smaller size needs both a phone and French: German and English phones keep 22, and so do
// French computers. The generated names look like ios_fr.
INSTANTIATE_TEST_SUITE_P(Platforms, ButtonFont,
                         ::testing::Values(LanguageCase{"ios", "fr", true}, LanguageCase{"android", "fr", true},
                                           LanguageCase{"ios", "de", false}, LanguageCase{"ios", "en", false},
                                           LanguageCase{"pc", "fr", false}, LanguageCase{"mac", "fr", false}),
                         [](const auto& info) { return std::string(info.param.platform) + "_" + info.param.language; });

}  // namespace
}  // namespace services_test
