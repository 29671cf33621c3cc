/*
 * Scrolls the credit lines and the logo past while two independent chains play, one of sketches
 * and one of stand effects. PreOpen silences the ambience, hides the interface, lays out the lines
 * and starts the scroll; Open sees to the music and starts both chains, each alternating between a
 * timer and a frame animation. The end of the scroll calls Exit, which is also exposed as an
 * operation, and leaving_ lets just the first call through. Exit picks the menu or the recorded
 * room, and Close puts the scene back for the next visit.
 */
#include "game/content/menu/rm_credits/rm_credits.hpp"

#include <algorithm>
#include <array>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/sound.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
using engine::Prop;

// The lines that open a group (a heading, or the first name after one) stand an extra step lower.
constexpr std::array<int, 38> kHeadingLines = {1,  2,  3,  5,  7,  8,  10, 14, 16, 18, 20, 21, 23, 26, 28, 31, 41, 43, 45,
                                               48, 50, 53, 55, 57, 59, 62, 73, 75, 77, 79, 82, 85, 87, 90, 93, 102, 105, 106};
constexpr double kGlowTime = 0.5;       // the room buttons' glow
constexpr double kSkipGlowTime = 0.5;   // the skip glow from one end to the other
// Seconds the door sketch is taken to last; the door's closing keyframes are counted back from it,
// so it has to match the length of that animation.
constexpr double kDoorSketchTime = 9.5;

std::string LineName(int i) { return "txt_credits_" + std::to_string(i) + "_text"; }
}  // namespace

double RmCredits::LineY(int line) {
  double y = 0;
  for (int i = 1; i <= std::min(line, kLineCount); ++i) {
    if (i == kMakerLogoLine) y += kMakerLogoGap;
    else if (std::find(kHeadingLines.begin(), kHeadingLines.end(), i) != kHeadingLines.end()) y += kHeadingGap;
    y += kLineStep;
  }
  return y;
}

RmCredits::RmCredits(Runtime& rt) : GameModule(module_name::kRmCredits, rt) {
  expose("PreOpen", &RmCredits::PreOpen);
  expose("Open", &RmCredits::Open);
  expose("Close", &RmCredits::Close);
  expose("Exit", &RmCredits::Exit);
  expose("MouseEnter", &RmCredits::MouseEnter, {.names = {"the button"}, .required = 1});
  expose("MouseLeave", &RmCredits::MouseLeave, {.names = {"the button"}, .required = 1});
  expose("SkipMouseEnterAnim", &RmCredits::SkipMouseEnterAnim);
  expose("SkipMouseLeaveAnim", &RmCredits::SkipMouseLeaveAnim);
  expose("WideScreenUpdate", &RmCredits::WideScreenUpdate);
}

void RmCredits::Init() {
  leaving_ = false;
  // The room is defined only when its layout is in the scene; otherwise a debug line is all that
  // happens.
  if (Room* rooms = module<Room>(module_name::kRoom); rooms && eng().scene().exists(kName)) rooms->Define(kName);
  else eng().log().debug("rm_credits: the room's layout is not loaded; the credits cannot be entered");
}

void RmCredits::PreOpen() {
  auto& E = eng();
  auto& scene = E.scene();
  leaving_ = false;
  // Opened from secret play (a challenge, a replay): that play ends first by its own leave, so
  // the credits run and return under the player's type with the chapter's widgets back.
  if (Room* rooms = module<Room>(module_name::kRoom)) rooms->LeaveSecretPlay();
  Sound& sound = cmn().sound();
  sound.StopAllEnv();
  sound.PlayAudio("env", kAmbience, 1);
  if (common().IsInSubRoom()) common().CloseSubRoom();
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    ui->InterfaceSetVisible(false, true);
    ui->InterfaceSetInput(false);
  }
  scene.set_prop(kLogoQe, "alpha", 1);

  const engine::Json params = {{"font", kFont}, {"size", kFontSize}, {"outline", true}, {"outline_size", 1}};
  for (int i = 1; i <= kLineCount; ++i) {
    const std::string line = LineName(i);
    engine::Object* text = scene.at(line, "rm_credits.PreOpen");
    if (!text) continue;
    text->data["font_size"] = kFontSize;
    scene.set_many({{line, {{"x", kLineX}, {"y", LineY(i)}, {"text_params", params}}}});
  }

  scene.set_many({{kTexts, {{"y", kTextsStartY}}}, {kLogo, {{"alpha", 0}, {"y", kLogoStartY}}}});
  auto& anim = E.anim();
  // The scroll isn't looped, and its end leaves the credits by the same path as the exposed Exit.
  anim.animate(kTexts, Prop::Y, {{0, kTextsStartY}, {kScrollTime, kTextsEndY}}, false, [this] { Exit(); });
  // The logo stands at 330 for 5 seconds, then climbs 1250 units in 25 seconds, 50 a second, and
  // rests at -920 from second 30.
  anim.animate(kLogo, Prop::Y, {{0, 330}, {5, 330}, {30, -920}});
  anim.animate(kLogo, Prop::Alpha, {{0, 0}, {0.5, 1}, {59, 1}, {65, 0}});
}

void RmCredits::Open() {
  // The theme is started afresh only when the menu isn't playing it already, so coming from the
  // menu doesn't cut the music and begin it again.
  const auto* menu = module<RmMenu>(module_name::kRmMenu);
  if (!menu || !menu->playing_main_theme()) {
    Sound& sound = cmn().sound();
    sound.StopAllMus();
    sound.PlayAudio("mus", kMainTheme, 1);
  }
  RunTimer(kPicsTimer, kPicsFirstTime, &RmCredits::ShowScetch, 1);
  RunTimer(kFxTimer, kFxFirstTime, &RmCredits::ShowStandFx, 1);
}

// Sets one timer to call a step with its number when it ends. Both chains come through here with
// their own timer, so neither delays the other; if the timer can't be created, that chain simply
// ends.
void RmCredits::RunTimer(const char* timer, double seconds, void (RmCredits::*step)(int), int arg) {
  auto& timers = eng().timers();
  if (!timers.create(timer, kName)) return;
  timers.set_duration(timer, seconds);
  timers.set_on_end(timer, [this, step, arg] { (this->*step)(arg); });
  timers.start(timer);
}

void RmCredits::StopFrames(const char* object) {
  auto& E = eng();
  if (!E.scene().exists(object)) return;
  E.anim().set_frame(object, 0);
  E.scene().set_prop(object, "frame_func", "");
}

// Sketch numbers start at 1, so the name table is read at n - 1. When the frames end, the next
// number waits on the timer, and the chain goes on until Close breaks it.
void RmCredits::ShowScetch(int n) {
  auto& E = eng();
  cmn().sound().PlayAudio("snd", kSketchSound + std::to_string(n));
  if (n == kDoorSketch) {
    auto& anim = E.anim();
    const double t = kDoorSketchTime;
    // With t at 9.5, the closed door fades out between 0.2 and 0.4 seconds, stays hidden until 9.3
    // and is back at 9.5. The open door mirrors this, and the hook disappears and returns with the
    // closed one.
    anim.animate(kDoorClosed, Prop::Alpha, {{0, 1}, {0.2, 1}, {0.4, 0}, {t - 0.2, 0}, {t, 1}});
    anim.animate(kDoorOpen, Prop::Alpha, {{0, 0}, {0.2, 0}, {0.4, 1}, {t - 0.2, 1}, {t, 0}});
    anim.animate(kHook, Prop::Alpha,
                 {{0, 1, engine::kEaseOut},
                  {0.2, 1, engine::kEaseOut},
                  {0.4, 0, engine::kEaseOut},
                  {t - 0.2, 0, engine::kEaseOut},
                  {t, 1, engine::kEaseOut}});
  }
  E.scene().set_prop(kCharacter, "alpha", 1);
  // Wraps round without a special case: for the last sketch the remainder is 0, so the next number
  // is 1.
  const int next = n % kPicsCount + 1;
  E.anim().play_frames(kCharacter, kAnimNames[n - 1], false, [this, next] {
    StopFrames(kCharacter);
    RunTimer(kPicsTimer, kPicsChangeTime, &RmCredits::ShowScetch, next);
  });
}

void RmCredits::ShowStandFx(int k) {
  auto& E = eng();
  E.scene().set_prop(kStandFx, "alpha", 1);
  // The same wrap as for the sketches, but over the number of effect names, so the two chains
  // needn't repeat in step.
  const int next = k % static_cast<int>(kFxNames.size()) + 1;
  E.anim().play_frames(kStandFx, kFxNames[k - 1], false, [this, next] {
    StopFrames(kStandFx);
    RunTimer(kFxTimer, kFxChangeTime, &RmCredits::ShowStandFx, next);
  });
}

void RmCredits::Close() {
  auto& E = eng();
  auto& anim = E.anim();
  // The animations are stopped before the start values are written; one still running would move
  // the texts and logo away again.
  anim.stop_prop(kTexts, Prop::Y);
  anim.stop_prop(kLogo, Prop::Y);
  anim.stop_prop(kLogo, Prop::Alpha);
  E.scene().set_many({{kTexts, {{"y", kTextsStartY}}}, {kLogo, {{"alpha", 0}, {"y", kLogoStartY}}}});
  StopFrames(kCharacter);
  StopFrames(kStandFx);
  for (const char* timer : {kPicsTimer, kFxTimer}) {
    if (!E.scene().exists(timer)) continue;
    // The end callback is removed before the timer is stopped, so a closed room cannot start
    // another sketch or effect.
    E.timers().set_on_end(timer, {});
    E.timers().stop(timer);
  }
  // A door left open by the third sketch closes with the visit.
  for (const char* part : {kDoorClosed, kDoorOpen, kHook}) anim.stop_prop(part, Prop::Alpha);
  E.scene().set_many({{kDoorClosed, {{"alpha", 1}}}, {kDoorOpen, {{"alpha", 0}}}, {kHook, {{"alpha", 1}}}});
  leaving_ = false;
}

// Returns to the main menu when the credits were opened there, when the chapter is won and not
// being played again, or when no room is recorded. In all other cases play resumes in the recorded
// room.
void RmCredits::Exit() {
  auto& E = eng();
  if (leaving_) {
    E.log().debug("rm_credits.Exit: the credits are being left already");
    return;
  }
  leaving_ = true;
  cmn().sound().StopAllMus();
  if (cmn().is_inmenunow) return common().LevelSwitch("menu", "game");

  // The chapter in play, as its load recorded it; a name that is no chapter counts as the level
  // running now.
  const std::string type = prg().current;
  const engine::Json* record = saved().common_record(type);
  // The running level is the fallback; the recorded chapter replaces it only if it is one of the
  // four known names, since the name is used below to address a module.
  std::string chapter = E.current_start().level;
  if (record && record->contains("chapter")) {
    const engine::Json& named = (*record)["chapter"];
    static const std::array<std::string, 4> kChapters = {"level1", "level2", "level3", "level4"};
    if (named.is_string() && std::find(kChapters.begin(), kChapters.end(), named.get<std::string>()) != kChapters.end())
      chapter = named.get<std::string>();
    else E.log().debug("rm_credits.Exit: the progress '" + type + "' names no chapter (" + named.dump() +
                       "); the running level " + chapter + " is asked");
  }
  bool in_progress = false;
  // A chapter without this operation counts as not in progress; an answer may be a boolean or a
  // number, where nonzero means yes.
  if (E.modules().has_op(chapter, "in_progress")) {
    const auto r = E.modules().call(chapter, "in_progress");
    in_progress = r && (r->is_boolean() ? r->get<bool>() : r->is_number() && r->get<double>() != 0);
  }
  const bool won = args::FieldIsTrue(record, "gamewin");
  const std::optional<std::string> room = common().GetCurrentRoom();
  // A won chapter that reports being in progress still goes back to its room, and so does one not
  // yet won, whatever it reports.
  if (won && !in_progress) return common().LevelSwitch("menu", "game");
  if (!room) {
    E.log().debug("rm_credits.Exit: no room was recorded in this chapter; back to the main menu");
    return common().LevelSwitch("menu", "game");
  }
  // Undoes what PreOpen did to the interface. It happens just on the way back into a room, not on
  // the returns to the menu.
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    ui->InterfaceSetVisible(true, true);
    ui->InterfaceSetInput(true);
  }
  common().GotoRoom(*room);
  cmn().sound().PlayBackgroundMusic();
}

// Derives the glow from the button's name: obj_back lights spr_back_focus. A sender of another
// form, or one without a glow sprite, is logged and leaves the cursor as it was.
void RmCredits::FadeGlow(const std::string& sender, bool enter, const char* operation) {
  auto& E = eng();
  const auto prefix = Common::GetObjectPrefix(sender);
  const auto rest = Common::GetObjectName(sender);
  if (!prefix || *prefix != "obj" || !rest || rest->empty()) {
    E.log().debug(std::string("rm_credits.") + operation + ": '" + sender + "' is no button obj_<name>");
    return;
  }
  const std::string glow = "spr_" + *rest + "_focus";
  const engine::ObjectId id = E.scene().find(glow);
  if (id == engine::kNoObject) return E.log().missing_object(std::string("rm_credits.") + operation, glow);
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  // Starts from the present alpha, so a quick leave doesn't flicker; the fade takes 0.5 seconds
  // however far it has to go.
  E.anim().animate(glow, Prop::Alpha, {{0, E.scene().num(id, Prop::Alpha)}, {kGlowTime, enter ? 1.0 : 0.0}});
}

void RmCredits::MouseEnter(const std::string& sender) { FadeGlow(sender, true, "MouseEnter"); }
void RmCredits::MouseLeave(const std::string& sender) { FadeGlow(sender, false, "MouseLeave"); }

void RmCredits::SkipMouseEnterAnim() {
  eng().cursors().set(CURSOR_HAND);
  FadeFocus(eng(), {kSkipFocus}, true, kSkipGlowTime, "rm_credits.SkipMouseEnterAnim");
}

void RmCredits::SkipMouseLeaveAnim() {
  eng().cursors().set(CURSOR_DEFAULT);
  FadeFocus(eng(), {kSkipFocus}, false, kSkipGlowTime, "rm_credits.SkipMouseLeaveAnim");
}

// Adds half of the width beyond 1024 to the button's normal place: an app width of 1366 gives 1011
// + 171 = 1182, while a display that isn't wide keeps 1011.
void RmCredits::WideScreenUpdate() {
  auto& display = eng().display();
  const double x = 1011 + (display.wide_screen() ? 0.5 * (display.app_size().x - 1024) : 0);
  eng().scene().set_prop(kSkip, "x", x);
}

}  // namespace game
