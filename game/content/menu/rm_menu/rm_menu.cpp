/*
 * Drives the main menu room: the button presses, the gear sub-menu, the music, the notices and an
 * unattended bot start. Init binds the buttons and resets the flags, PreOpen prepares the picture,
 * Open handles sound, saved progress and the save, and PreClose stops the gear. Button handlers
 * and most delayed callbacks look the module up by name when they fire instead of keeping a
 * pointer to it. The theme flag is shared with other rooms, and Open reads it to decide whether
 * the music restarts.
 */
#include "game/content/menu/rm_menu/rm_menu.hpp"

#include <cctype>
#include <utility>

#include "engine/animation.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/core/dialogs/play_dialogs.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// Visibility, input and alpha are switched as one set, so an object hidden with kHidden cannot go
// on taking taps.
const engine::Json kShown{{"active", true}, {"visible", true}, {"input", true}, {"alpha", 1}};
const engine::Json kHidden{{"active", false}, {"visible", false}, {"input", false}, {"alpha", 0}};
}  // namespace

RmMenu::RmMenu(Runtime& rt) : GameModule(module_name::kRmMenu, rt) {
  // The names given here are how other modules reach these methods, so renaming a string breaks
  // its callers even though the code still compiles. The last three entries only read state.
  expose("PreOpen", &RmMenu::PreOpen);
  expose("Open", &RmMenu::Open);
  expose("PreClose", &RmMenu::PreClose);
  expose("ButtonSetPos", &RmMenu::ButtonSetPos);
  expose("ChangeMenuState", &RmMenu::ChangeMenuState);
  // The name is optional, so a caller may leave it out.
  expose("SetProfileText", &RmMenu::SetProfileText, {.names = {"name"}, .required = 0, .defaults = {""}});
  expose("openGearSubMenu", &RmMenu::openGearSubMenu);
  expose("closeGearSubMenu", &RmMenu::closeGearSubMenu);
  expose("gearOverAngle", &RmMenu::gearOverAngle);
  expose("GDPRDeleteData", &RmMenu::GDPRDeleteData);
  expose("AutobotGameStart", &RmMenu::AutobotGameStart);
  expose("sub_menu_active", [this](const engine::Args&) { return engine::Json(sub_menu_active_); });
  expose("playing_main_theme", [this](const engine::Args&) { return engine::Json(playing_main_theme_); });
  expose("sneak_next_val", [this](const engine::Args&) { return engine::Json(sneak_next_val_); });
}

// --- set-up ---------------------------------------------------------------------------------------

void RmMenu::Bind(const std::string& button, void (RmMenu::*action)()) {
  auto& scene = eng().scene();
  if (!scene.exists(button)) return scene.log().missing_object("main menu button", button);
  // The handler keeps the runtime and the member pointer, not `this`. It fetches the menu module
  // at the moment of the press, and a press that finds no module does nothing.
  Runtime* rt = &rt_;
  scene.set_handler(button, engine::on::Down, engine::Handler{"", [rt, action](const engine::InputEvent&) {
                                                                 if (auto* m = rt->engine.modules().get<RmMenu>(
                                                                         module_name::kRmMenu))
                                                                   (m->*action)();
                                                               }});
}

void RmMenu::Init() {
  Bind(kPlay, &RmMenu::PlayDown);
  Bind(kOptions, &RmMenu::OptionsDown);
  Bind(kProfile, &RmMenu::ProfileDown);
  Bind(kCredits, &RmMenu::CreditsDown);
  Bind(kExtra, &RmMenu::ExtraDown);
  Bind(kSequel, &RmMenu::SequelDown);
  Bind(kPersonalData, &RmMenu::PersonalDataDown);
  Bind(kSupport, &RmMenu::SupportDown);
  Bind(kTerms, &RmMenu::TermsDown);
  Bind(kPrivacy, &RmMenu::PrivacyDown);
  Bind(kGearButton, &RmMenu::openGearSubMenu);
  Bind(kSubMenuBack, &RmMenu::closeGearSubMenu);
  Bind(kMoreGames, &RmMenu::MoreGamesDown);
  // Only the scene is changed here; the matching flag is cleared at the end of Init.
  ShowSubMenu(false);

  auto& E = eng();
  auto& strings = E.strings();
  const std::string title = strings.get("window_title_qe");
  auto& scene = E.scene();
  // These texts are put together at run time because the version comes from the configuration and
  // the game title is placed inside translated phrases. A title of "Abc" makes the sequel text end
  // in "Abc?".
  const std::pair<const char*, std::string> texts[] = {
      {kVersionText, strings.get("txt_sub_menu_version") + E.config().text("project_version")},
      {kInfoText, strings.get("txt_sub_menu_info_1") + title + strings.get("txt_sub_menu_info_2")},
      {kSequelText, strings.get("str_btn_sneakpeak_like") + title + "?"},
  };
  for (const auto& [object, text] : texts) {
    if (scene.exists(object)) scene.set_prop(object, "text", text);
    else scene.log().missing_object("main menu text", object);
  }

  // PreOpen tests the logo flag and Open tests the theme flag, so clearing them makes the first
  // opening after Init start both the bob and the theme.
  sneak_next_val_ = 0;
  playing_main_theme_ = false;
  logo_bob_started_ = false;
  sub_menu_active_ = false;
}

// --- buttons --------------------------------------------------------------------------------------

void RmMenu::PressThen(const std::string& object, void (*then)(RmMenu*)) {
  eng().scene().set_many({{object, {{"scale_x", 1.1}, {"scale_y", 1.1}}}});
  Runtime* rt = &rt_;
  // The object name is captured by value because this callback can run after PressThen has
  // returned, when the caller's string may be gone.
  auto done = [rt, object, then] {
    // The scale goes back before the module lookup, so the button returns to its size even if the
    // module is no longer there.
    rt->engine.scene().set_many({{object, {{"scale_x", 1}, {"scale_y", 1}}}});
    if (auto* m = rt->engine.modules().get<RmMenu>(module_name::kRmMenu)) then(m);
  };
  // With the port module the action waits for the 0.5 s tap block, which leaves the enlarged
  // button on screen for that time. Without it, both scale changes and the action happen within
  // the same call.
  if (Port* port = module<Port>(module_name::kPort)) {
    port->TapDownTimer(kTapBlock, done);
  } else {
    eng().log().debug("main menu: no porting layer to block taps; the press acts at once");
    done();
  }
}

void RmMenu::PlayDown() {
  cmn().sound().PlayAudio("snd", kClickSound);
  // The next opening of the main menu starts the theme again.
  playing_main_theme_ = false;
  // The unary plus turns the lambda into the plain function pointer PressThen takes, so it cannot
  // capture anything. It has to work through `m`, the module found when the tap block ends.
  PressThen(kPlay, +[](RmMenu* m) { m->common().MenuPlay(); });
}

void RmMenu::OptionsDown() {
  // Unlike PlayDown, this acts at once, with no scaling and no tap block.
  cmn().sound().PlayAudio("snd", kClickSound);
  common().MenuOptions();
}

void RmMenu::ProfileDown() {
  cmn().sound().PlayAudio("snd", kWelcomeSound);
  common().MenuProfile();
}

void RmMenu::CreditsDown() { common().MenuCredits(); }

void RmMenu::ExtraDown() {
  cmn().sound().PlayAudio("snd", kClickSound);
  PressThen(kExtra, +[](RmMenu* m) { m->common().MenuExtra(); });
}

void RmMenu::SequelDown() {
  common().button_click_sound();
  common().MenuSneakPeak();
}

void RmMenu::PersonalDataDown() {
  common().button_click_sound();
  common().DialogWindowShow("common", "personaldata");
}

// Support, terms and privacy share the handlers of the options dialogs, so a change made there
// also changes these three buttons.
void RmMenu::SupportDown() { common().options_dialogs().SupportDown(); }
void RmMenu::TermsDown() { common().options_dialogs().TermsDown(); }
void RmMenu::PrivacyDown() { common().options_dialogs().PolicyDown(); }

void RmMenu::MoreGamesDown() {
  cmn().sound().PlayAudio("snd", kClickSound);
  eng().phone().open_link("moregames");
}

// --- gear sub-menu --------------------------------------------------------------------------------

void RmMenu::ShowSubMenu(bool shown) {
  auto& scene = eng().scene();
  // Callers set sub_menu_active_ themselves; this method touches only the scene objects.
  if (!scene.exists(kSubMenu)) return scene.log().missing_object("main menu", kSubMenu);
  scene.set_many({{kSubMenu, shown ? kShown : kHidden}});
}

void RmMenu::openGearSubMenu() {
  common().button_click_sound();
  // The flag and the picture change together once the press is over, so sub_menu_active() still
  // reports false while the button is enlarged.
  PressThen(kGearButton, +[](RmMenu* m) {
    m->sub_menu_active_ = true;
    m->ShowSubMenu(true);
  });
}

void RmMenu::closeGearSubMenu() {
  common().button_click_sound();
  PressThen(kSubMenuBack, +[](RmMenu* m) {
    m->sub_menu_active_ = false;
    m->ShowSubMenu(false);
  });
}

void RmMenu::gearOverAngle() {
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(kGear)) return scene.log().missing_object("main menu", kGear);
  // Starting from the current angle keeps the gear from jumping when a turn begins. The angle is
  // not wrapped: from 0 it goes to 0.785, then to 1.57, and so on.
  const double from = scene.num(scene.find(kGear), engine::Prop::Angle);
  Runtime* rt = &rt_;
  E.anim().animate(kGear, engine::Prop::Angle, {{0, from}, {kGearTurn, from + kGearStep}}, false, [rt] {
    auto& timers = rt->engine.timers();
    // Each finished turn sets up the pause timer, and the end of the pause calls gearOverAngle
    // again, giving a cycle of 1 + 0.5 = 1.5 s. If the timer cannot be created, the gear rests
    // until the next call from outside.
    if (!timers.create(kGearTimer, module_name::kRmMenu)) return;
    timers.set_duration(kGearTimer, kGearPause);
    timers.set_on_end(kGearTimer, [rt] {
      if (auto* m = rt->engine.modules().get<RmMenu>(module_name::kRmMenu)) m->gearOverAngle();
    });
    timers.start(kGearTimer);
  });
}

// --- opening and closing --------------------------------------------------------------------------

void RmMenu::PreOpen() {
  auto& E = eng();
  auto& scene = E.scene();
  if (scene.exists(kButtons)) scene.set_many({{kButtons, {{"active", true}, {"visible", true}, {"input", true}}}});
  if (scene.exists(kLogoQe)) scene.set_prop(kLogoQe, "alpha", 1);
  // The menu can be opened many times after one Init, and the flag keeps later openings from
  // starting a second bob on the same logo. The keys swing between 148 and 152 and end at 150,
  // where they began.
  if (!logo_bob_started_ && scene.exists(kLogo)) {
    logo_bob_started_ = true;
    E.anim().animate(kLogo, engine::Prop::Y,
                     {{0, 150},
                      {1, 152, engine::kEaseOut},
                      {3, 148, engine::kEaseInOut},
                      {4, 150, engine::kEaseIn}},
                     true);
  }
  // The figure is chosen again at each opening, because the saved story flag may have changed
  // since the last one.
  ChangeMenuState();
  // A menu that was left with the sub-menu open comes back with it closed, in the scene and in the
  // flag alike.
  ShowSubMenu(false);
  sub_menu_active_ = false;
  gearOverAngle();

  const std::string platform = E.display().platform();
  // Other platforms leave the sequel button as the scene has it.
  if (platform == "pc" && scene.exists(kSequel)) scene.set_many({{kSequel, kShown}});
  if (platform == "android") {
    E.display().set_performance_mode(true);
  } else if (platform == "ios") {
    auto& timers = E.timers();
    if (timers.create(kPerformanceTimer, module_name::kRmMenu)) {
      timers.set_duration(kPerformanceTimer, 0.5);
      // The callback needs only the engine, so it holds that pointer and does not depend on this
      // module.
      engine::Engine* e = &E;
      timers.set_on_end(kPerformanceTimer, [e] { e->phone().show_performance_warning(); });
      timers.start(kPerformanceTimer);
    }
  }
}

void RmMenu::SaveProfile(const char* why) {
  auto& profiles = eng().profiles();
  // Only a state that belongs to the current profile is stored; without a profile it waits
  // in memory for the profile the player creates.
  if (!profiles.holds_current()) return;
  // A failed save is logged and the menu carries on. `why` serves only to tell the log lines
  // apart.
  if (!profiles.save()) eng().log().warning(std::string("main menu: the profiles could not be saved (") + why + ")");
}

void RmMenu::Open() {
  SavedState s = saved();
  s.set_currentprogress("std");
  Sound& sound = cmn().sound();
  // The ambience restarts at each opening, while the theme restarts only if its flag is clear.
  // Coming back from a room that left the theme playing therefore does not cut it off.
  sound.StopAllEnv();
  sound.PlayAudio("env", kAmbience, 1);
  if (!playing_main_theme_) {
    playing_main_theme_ = true;
    sound.StopAllMus();
    sound.PlayAudio("mus", kMainTheme, 1);
  }
  engine::Json& vy = s.root();
  // Without a progress object in the save, neither notice is considered.
  if (vy.is_object() && vy.contains("progress") && vy["progress"].is_object()) {
    const engine::Json* std_rec = s.common_record("std");
    const engine::Json* ext_rec = s.common_record("ext");
    const bool story_won = std_rec && args::FieldIsTrue(*std_rec, "gamewin");
    const bool bonus_won = ext_rec && args::FieldIsTrue(*ext_rec, "gamewin");
    // The first notice needs the story won and the bonus chapter not yet won. If both are already
    // won and no notice was shown, this test fails and only the bonus win notice appears. At most
    // one notice is shown per opening.
    if (story_won && !bonus_won && !args::FieldIsTrue(vy, "gamewin_dialog")) {
      // The mark is set before the save further down, which is what keeps the notice from
      // returning after a restart.
      vy["gamewin_dialog"] = true;
      common().DialogWindowShow("common", "bonus_level");
    } else if (bonus_won && !args::FieldIsTrue(vy, "gamewin_dialog_ext")) {
      vy["gamewin_dialog_ext"] = true;
      common().DialogWindowShow("common", "bonus_level_win");
    }
  }
  cmn().flags().CreateMenuProgress("secret");
  // The notices' flags, the progress type and the new records survive a quit or a restart.
  SaveProfile("opening");
  // This comes after the save because it can quit the application or start a chapter.
  AutobotGameStart();
}

void RmMenu::PreClose() {
  // At closing the gear is either turning or pausing, so the animation and the timer both have to
  // be stopped to end the cycle.
  eng().anim().stop_prop(kGear, engine::Prop::Angle);
  // The timer is first created when a turn ends, so an early close may find none.
  if (eng().scene().exists(kGearTimer)) eng().timers().stop(kGearTimer);
}

// --- look and layout ------------------------------------------------------------------------------

void RmMenu::ButtonSetPos() {
  // Each group moves by half of the width beyond 1024. At a width of 1280, e is 128, which puts
  // the left group at 384 and the right one at 640; at 1024 both stand at 512. A narrower width
  // makes e negative and reverses the shift.
  const double e = 0.5 * (eng().display().app_size().x - 1024);
  eng().scene().set_many({{kLeftGroup, {{"x", 512 - e}}}, {kRightGroup, {{"x", 512 + e}}}});
}

void RmMenu::ChangeMenuState() {
  auto& E = eng();
  auto& scene = E.scene();
  const bool villain = args::FieldIsTrue(saved().root(), "skarrow_appeared");
  const char* shown = villain ? kVillain : kScarecrow;
  const char* gone = villain ? kScarecrow : kVillain;
  const engine::Json on{{"visible", true}, {"active", true}, {"alpha", 1}};
  const engine::Json off{{"visible", false}, {"active", false}, {"alpha", 0}};
  // Both figures are switched in one call, so exactly one of them is left switched on.
  scene.set_many({{shown, on}, {gone, off}});
  // The hidden figure's frame animation is stopped as well, since hiding it does not by itself say
  // that its frames should rest.
  if (scene.exists(gone)) E.anim().stop_prop(gone, engine::Prop::Frame);
  if (scene.exists(shown)) E.anim().play_frames(shown, villain ? kVillainFrames : kScarecrowFrames, true);
}

void RmMenu::SetProfileText(const std::string& /*name: the main menu shows no profile name*/) {}

void RmMenu::GDPRDeleteData() {
  cmn().sound().StopAllEnv();
  cmn().sound().StopAllMus();
  playing_main_theme_ = false;
}

// --- unattended test-bot run ----------------------------------------------------------------------

void RmMenu::AutobotGameStart() {
  auto& E = eng();
  // Two conditions must hold: cheater mode is on and the cheater module is present. An ordinary
  // run leaves here without logging anything.
  if (!E.dev().cheater() || !E.modules().find(module_name::kCheater)) return;
  const std::string value = E.config().text("autobot.auto_start_lvl");
  // An empty value or "0" means no bot run was asked for, so it passes silently, while other bad
  // values get a warning.
  if (value.empty() || value == "0") return;
  // The chapter becomes a key code (F1 to F4): other values would press other cheat keys.
  if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
    E.log().warning("autobot.auto_start_lvl: '" + value + "' is not a chapter 1 to 4; no test-bot run");
    return;
  }
  const int chapter = value[0] - '0';
  // Key codes follow the chapter number: chapter 1 gives 112 and chapter 3 gives 112 + 3 - 1 =
  // 114, the code of F3.
  constexpr int kF1 = 112;
  SavedState s = saved();
  const bool story_started = args::FieldIsTrue(s.common_record("std"), "gamestart");
  const bool bonus_started = args::FieldIsTrue(s.common_record("ext"), "gamestart");
  const bool story_won = args::FieldIsTrue(s.common_record("std"), "gamewin");
  const bool bonus_won = args::FieldIsTrue(s.common_record("ext"), "gamewin");
  // A run continued in a new process (after a quit) goes on with the story or the bonus
  // chapter where the profile stands, as the play choice's Continue does.
  const bool first = !std::exchange(runtime().autobot_played, true);
  // The story is tested before the bonus chapter. A story that is won and a bonus chapter started
  // but not won give "ext" on the first pass. Later passes give null and go on to the branches
  // below, which look only at whether each part was started.
  const char* unfinished = !first                          ? nullptr
                           : story_started && !story_won ? "std"
                           : bonus_started && !bonus_won ? "ext"
                                                         : nullptr;
  if (unfinished) {
    E.log().debug(kAutobotContinues + std::string(unfinished));
    auto& timers = E.timers();
    if (!timers.create(kAutobotTimer, module_name::kRmMenu)) return;
    timers.set_duration(kAutobotTimer, 1);
    const std::string type = unfinished;
    // The type is held as its own string because the callback runs a second later, after this
    // method has returned.
    timers.set_on_end(kAutobotTimer, [this, type] { common().play_dialogs().Play(type); });
    timers.start(kAutobotTimer);
  } else if (!story_started && !bonus_started) {
    E.log().debug("1 autobot go lvl" + value);
    std::string profile = E.profiles().current();
    // The new-profile dialog writes the typed "cheater" with a capital letter.
    if (profile != engine::Profiles::kNoProfiles)
      for (char& ch : profile) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (profile == "cheater") {
      E.dev().synthetic_key(kF1 + chapter - 1);
    } else if (profile == engine::Profiles::kNoProfiles) {
      // The new-profile dialog of the first start takes the name.
      PressAfter(2, kF1 + chapter - 1, "cheater");
    } else {
      E.log().debug("autobot: the profile '" + profile + "' is not the bot's; no test-bot run");
    }
  } else if (story_started && !bonus_started) {
    E.log().debug("2 autobot go lvl4");
    if (!E.modules().has_factory(Common::LevelStartPath("level4"))) {
      // Jumping to a chapter that cannot load would bring the run back here for ever.
      E.log().debug("autobot: the bonus chapter is not built yet; the run ends");
      E.display().quit();
      return;
    }
    // The fixed offset selects F4, the key of the bonus chapter, whatever chapter the
    // configuration names.
    PressAfter(1, kF1 + 3);
  } else {
    // Here the bonus chapter has been started, and either it is already won or this is a later
    // pass of the same run, so the bot has nothing further to start.
    E.log().debug("АВТОБОТ: игра пройдена");
    E.display().quit();
  }
}

// After `seconds`: types `typed` with Enter when given, and presses `code` a second later
// (at once when nothing is typed).
void RmMenu::PressAfter(double seconds, int code, const std::string& typed) {
  auto& E = eng();
  auto& timers = E.timers();
  if (!timers.create(kAutobotTimer, module_name::kRmMenu)) return;
  timers.set_duration(kAutobotTimer, seconds);
  // Code and text are copied into the callback and the engine is held by pointer, so nothing
  // refers to this method's arguments once it has returned.
  engine::Engine* e = &E;
  timers.set_on_end(kAutobotTimer, [e, code, typed] {
    if (typed.empty()) {
      e->dev().synthetic_key(code);
      return;
    }
    // The text is sent one character at a time, as separate typed inputs.
    for (char c : typed) e->dev().synthetic_text(std::string(1, c));
    e->dev().synthetic_text("\n");  // Enter confirms the field
    // The same timer gets a new duration and a new end handler from inside its own callback, so
    // the key press needs no second timer.
    auto& t = e->timers();
    t.set_duration(kAutobotTimer, 1);
    t.set_on_end(kAutobotTimer, [e, code] { e->dev().synthetic_key(code); });
    t.start(kAutobotTimer);
  });
  timers.start(kAutobotTimer);
}

}  // namespace game
