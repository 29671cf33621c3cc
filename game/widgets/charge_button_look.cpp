/*
 * Switches a button between its ready, recharging and hardcore pictures, reading the state from
 * its RechargeButton. ChangeToReload plays the start video when asked to, then ShowCharge starts
 * Reframe, which sets the charge video's frame from the reload timer and restarts a step timer
 * that calls it again. ChangeToStatic plays the charge-end animation and then loops the idle one.
 * Scene objects may be absent at any of these steps, so they are checked at each use and the
 * sequence goes on without them where it can.
 */
#include "game/widgets/charge_button_look.hpp"

#include <utility>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/int_button_hint.hpp"

namespace game {

namespace {
using engine::Json;
constexpr double kFrameSlack = 1e-6;  // 30 s of 60 gives frame 1800, not 1799.99...

// std::floor of a frame number in int's range, in fewer steps than the general rounding
// std::floor compiles to here (the re-framing runs every 0.03 s of a recharge).
int Floor(double x) {
  // The cast cuts toward zero: 2.7 gives 2, while -0.5 gives 0, which is above x and is corrected
  // to -1. x must fit an int, as the cast is undefined beyond it.
  const int n = static_cast<int>(x);
  return n > x ? n - 1 : n;
}
}  // namespace

// Builds the object names from the kind: "hint" gives the root "int_button_hint" and the step
// timer "tmr_int_button_hint_reload_anim". Objects are looked up by these exact texts, "reaload"
// in the three fog names included.
ChargeButtonLook::Names::Names(const std::string& kind) {
  const std::string b = "int_button_" + kind;
  root = b;
  look = b + "_impl";
  step_timer = "tmr_" + b + "_reload_anim";
  static_group = "obj_" + b + "_static";
  idle = "anm_" + b + "_static";
  reload_end = "anm_" + b + "_reload_end";
  fog = "anm_" + b + "_reaload_fog";
  fog_end_holder = "obj_" + b + "_reaload_fog_end";
  fog_holder = "obj_" + b + "_reaload_fog";
  reload_group = "obj_" + b + "_reload";
  begin_video = "vid_" + b + "_reload_begin";
  charge_video = "vid_" + b + "_reload";
  hardcore_group = "obj_" + b + "_hardcore";
  hardcore_anim = "anm_" + b + "_hardcore";
  active_group = "obj_" + b + "_active";
  focus = "spr_" + b + "_button_text_focus";
  button = "obj_" + b + "_button";
}

// The object references are built from names_, so names_ must stay declared before them in the
// class: members are initialised in declaration order.
ChargeButtonLook::ChargeButtonLook(Runtime& rt, const std::string& kind, bool hover_everywhere, bool frame_end)
    : WidgetLook("int_button_" + kind + "_impl", rt),
      names_(kind),
      behaviour_(names_.root),
      step_timer_(names_.step_timer),
      charge_video_(names_.charge_video),
      begin_video_(names_.begin_video),
      idle_(names_.idle),
      reload_end_(names_.reload_end),
      static_group_(names_.static_group),
      reload_group_(names_.reload_group),
      fog_(names_.fog),
      fog_holder_(names_.fog_holder),
      fog_end_holder_(names_.fog_end_holder),
      focus_{names_.focus},
      hover_everywhere_(hover_everywhere),
      frame_end_(frame_end) {
  expose("ShowAnim", &ChargeButtonLook::ShowAnim);
  expose("HideAnim", &ChargeButtonLook::HideAnim);
  expose("ChangeToStatic", &ChargeButtonLook::ChangeToStatic);
  expose("ChangeToReload", &ChargeButtonLook::ChangeToReload);
  expose("SetHardcore", [this](const engine::Args&) {  // the flag is not used: the saved state decides
    SetHardcore();
    return Json();
  });
  expose("MouseEnterAnim", &ChargeButtonLook::MouseEnterAnim);
  expose("MouseLeaveAnim", &ChargeButtonLook::MouseLeaveAnim);
  expose("DisableActivityWhenOpenGameOptions", &ChargeButtonLook::DisableActivityWhenOpenGameOptions);
  expose("EnableActivityWhenCloseGameOptions", &ChargeButtonLook::EnableActivityWhenCloseGameOptions);
  expose("WideScreenUpdate", [](const engine::Args&) { return Json(); });
}

void ChargeButtonLook::Init() {
  // Forgets a deactivation by the options window, so a late EnableActivityWhenCloseGameOptions
  // changes nothing.
  direction = 0;
  deactivated_ = false;
}

RechargeButton* ChargeButtonLook::behaviour() { return behaviour_.get(eng().modules()); }

void ChargeButtonLook::Set(const std::string& object, std::initializer_list<Property> props) {
  SetProperties(eng().scene(), name(), object, props);
}

engine::Object* ChargeButtonLook::Held(const engine::ObjectRef& ref) {
  auto& scene = eng().scene();
  engine::Object* o = scene.get(ref.id(scene));
  if (!o) scene.log().missing_object(name(), ref.name());
  return o;
}

void ChargeButtonLook::MoveFog(const engine::ObjectRef& holder) {
  auto& scene = eng().scene();
  const engine::ObjectId fog = fog_.id(scene), to = holder.id(scene);
  if (fog != engine::kNoObject && to != engine::kNoObject) scene.attach(fog, to);
}

void ChargeButtonLook::Switch(const engine::ObjectRef& group, bool on) {
  if (engine::Object* o = Held(group)) o->active = o->visible = on;
}

namespace {
// Gives direct access to the object's alpha slot, for reading or writing.
double& Alpha(engine::Object& o) { return o.num[static_cast<std::size_t>(engine::Prop::Alpha)]; }
}  // namespace

// --- show and hide -----------------------------------------------------------------------------

void ChargeButtonLook::Fade(const std::string& id, double from, double to) {
  auto& E = eng();
  // The end callback holds the engine and copies of the names, not `this`, so it does not depend
  // on the look still existing.
  engine::Engine* e = &E;
  const std::string behaviour = behaviour_name();
  const auto a = E.anim().animate(names_.root, engine::Prop::Alpha, {{0, from}, {kFadeTime, to}}, false,
                                  [e, behaviour, id] { EndWidgetStep(*e, behaviour, id); });
  // When no animation starts, the step is ended at once; otherwise nothing would report it
  // finished.
  if (a == engine::kNoAnim) EndStep(id);
}

void ChargeButtonLook::ShowAnim(const std::string& id) { Fade(id, 0, 1); }
void ChargeButtonLook::HideAnim(const std::string& id) { Fade(id, 1, 0); }

// --- ready state -------------------------------------------------------------------------------

void ChargeButtonLook::ReadySound() {
  auto& E = eng();
  RechargeButton* b = behaviour();
  // The sound needs a running game whose play_hint_aud is set and a button that is not switched
  // off.
  const bool chapter_ready = rt_.ctx && ctx().game && ctx().game->play_hint_aud;
  if (!chapter_ready || !b || b->SwitchedOff()) return;
  auto& timers = E.timers();
  auto& scene = E.scene();
  const std::string& timer = sound_timer_.name();
  // A running timer means either button sounded less than 5 s ago. If hint gets ready at 10 s and
  // skip at 12 s, skip stays silent; at 16 s it would sound.
  if (sound_timer_.id(scene) != engine::kNoObject && timers.playing(timer)) return;
  if (!timers.create(timer, "")) return;
  // The timer is there now: it and the container are hung by their ids.
  if (const engine::ObjectId container = timer_container_.id(scene); container != engine::kNoObject)
    scene.attach(sound_timer_.id(scene), container);
  timers.set_duration(sound_timer_, kSoundSpacing);
  engine::Engine* e = &E;
  // Uses the shared timer's fixed name and the engine alone, because the timer serves both buttons
  // and is not tied to this look.
  timers.set_on_end(timer, [e] {
    if (e->scene().exists(kSoundTimer)) e->scene().detach(kSoundTimer);
  });
  timers.start(sound_timer_);
  if (services()) cmn().PlayAudio("snd", kReadySound);
  else E.log().debug(name() + ": no game services; the ready sound is not played");
}

void ChargeButtonLook::ChangeToStatic() {
  auto& E = eng();
  ReadySound();
  // The fog hangs under the end holder while the charge-end animation plays; `after` moves it
  // back.
  MoveFog(fog_end_holder_);
  if (engine::Object* idle = Held(idle_)) Alpha(*idle) = 0;
  Switch(static_group_, true);
  Switch(reload_group_, false);
  // Runs when the charge-end animation finishes, or directly when that object is missing or its
  // animation does not start, so the idle picture is not left at alpha 0.
  auto after = [this] {
    auto& sc = eng().scene();
    MoveFog(fog_holder_);
    if (engine::Object* end = Held(reload_end_)) Alpha(*end) = 0;
    engine::Object* idle = sc.get(idle_.id(sc));
    if (!idle) return;
    Alpha(*idle) = 1;
    const std::string func = idle->frame_func;
    eng().anim().play_frames(names_.idle, func, true);
  };
  engine::Object* end = Held(reload_end_);
  if (!end) {
    after();
    return;
  }
  Alpha(*end) = 1;
  const std::string func = end->frame_func;
  if (E.anim().play_frames(names_.reload_end, func, false, after) == engine::kNoAnim) after();
}

// --- recharge state ----------------------------------------------------------------------------

void ChargeButtonLook::ChangeToReload(bool from_begin) {
  auto& E = eng();
  auto& scene = E.scene();
  // Checked first because an absent idle object is acceptable here and has nothing to stop.
  if (idle_.id(scene) != engine::kNoObject) E.anim().stop_prop(names_.idle, engine::Prop::Frame);
  Switch(static_group_, false);
  Switch(reload_group_, true);
  // The start video and the step timer may still run from an earlier recharge, and would bring in
  // ShowCharge or Reframe in the middle of the new one.
  E.video().stop(names_.begin_video);
  if (step_timer_.id(scene) != engine::kNoObject) E.timers().stop(names_.step_timer);
  // A recharge resumed partway skips the start sound and video and goes straight to the frame its
  // timer calls for.
  if (!from_begin) {
    ShowCharge();
    return;
  }
  if (services()) cmn().PlayAudio("snd", kStartSound);
  if (engine::Object* o = Held(charge_video_)) o->visible = false;
  if (engine::Object* o = Held(begin_video_)) o->visible = true;
  // If the start video cannot play, the charge video takes over at once.
  if (!E.video().play(names_.begin_video, false, [this] { ShowCharge(); })) ShowCharge();
}

void ChargeButtonLook::ShowCharge() {
  if (engine::Object* o = Held(begin_video_)) o->visible = false;
  if (engine::Object* o = Held(charge_video_)) o->visible = true;
  Reframe(true);
}

// Flattened: a pass runs every 0.03 s of a recharge, and in a large unity batch the compiler
// may otherwise leave the kept names' checks as calls.
[[gnu::flatten]] void ChargeButtonLook::Reframe(bool first) {
  auto& E = eng();
  auto& scene = E.scene();
  RechargeButton* b = behaviour();
  if (!b || b->reload_timer_ref().id(scene) == engine::kNoObject) return;  // a level switch is under way
  const double full = b->GetTimeFull().value_or(0);
  // A missing or zero full time ends here, before the division below.
  if (full <= 0) return;
  auto& timers = E.timers();
  const double elapsed = full - timers.time(b->reload_timer_ref());
  // With full 40 and 10 s left, elapsed is 30 and the frame is 30 * 3600 / 40 = 2700.
  const int frame = Floor(elapsed * kChargeFrames / full + kFrameSlack);
  if (charge_video_.id(scene) != engine::kNoObject) E.video().set_frame(charge_video_, frame);
  // The two tests differ near the end: with full 60 and elapsed a billionth of a second short of
  // it, the slack lifts the frame to 3600, so the frame test stops while the time test asks for
  // one more pass.
  const bool more = frame_end_ ? frame < kChargeFrames : elapsed < full;
  if (!more) return;
  // The step timer stays from one pass to the next: its parent is looked for only when it is made.
  const engine::Object* step = std::as_const(scene).get(step_timer_.id(scene));  // a read
  // An object of that name that is not a timer counts as missing too.
  const bool made = !(step && step->kind == engine::Kind::Timer);
  if (made && !timers.create(names_.step_timer, scene.exists(names_.look) ? names_.look : engine::Scene::kInterfaceLayer))
    return;
  // Its duration is set again only for another timer object or another period: nothing else
  // sets it, and an ended timer keeps its duration for the next start.
  const double period = b->GetTimeMin();
  // Read again, because the pointer from before the create does not show the new timer.
  if (made) step = std::as_const(scene).get(step_timer_.id(scene));
  // The sequence number tells a new timer from an old one of the same name, which would otherwise
  // pass for already set up.
  if (!step || step->seq != step_seq_ || period != step_period_) {
    timers.set_duration(step_timer_, period);
    step_seq_ = step ? step->seq : 0;
    step_period_ = period;
  }
  // A later pass runs in the end callback of this same timer, which then holds it already.
  if (first || made) timers.set_on_end(names_.step_timer, [this] { Reframe(false); });
  timers.start(step_timer_);
}

// --- hardcore look, hover, options window ------------------------------------------------------

void ChargeButtonLook::SetHardcore() {
  RechargeButton* b = behaviour();
  auto& E = eng();
  // Without a behaviour the button gets its normal look.
  if (b && b->SwitchedOff()) {
    Set(names_.active_group, {{"visible", false}});
    Set(names_.hardcore_group, {{"active", true}, {"visible", true}});
    if (E.scene().exists(names_.hardcore_anim)) {
      const Json func = E.scene().get_prop(names_.hardcore_anim, "frame_func");
      E.anim().play_frames(names_.hardcore_anim, func.is_string() ? func.get<std::string>() : "", true);
    }
  } else {
    Set(names_.hardcore_group, {{"active", false}, {"visible", false}});
    Set(names_.active_group, {{"visible", true}});
    if (E.scene().exists(names_.hardcore_anim)) E.anim().stop_prop(names_.hardcore_anim, engine::Prop::Frame);
  }
}

void ChargeButtonLook::Hover(bool enter) {
  // Off the PC, hover does nothing unless the button was built with hover_everywhere.
  if (!hover_everywhere_ && !cmn().IsPC()) return;
  auto& E = eng();
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  FadeFocus(E, focus_, enter, kHoverTime, name());
}

void ChargeButtonLook::MouseEnterAnim() { Hover(true); }
void ChargeButtonLook::MouseLeaveAnim() { Hover(false); }

void ChargeButtonLook::DisableActivityWhenOpenGameOptions() {
  auto& scene = eng().scene();
  // A root that is already inactive is left alone and not noted, so closing the options window
  // does not switch on a button that was off before it opened.
  if (!scene.exists(names_.root) || scene.get_prop(names_.root, "active") != Json(true)) return;
  scene.set_prop(names_.root, "active", false);
  deactivated_ = true;
}

void ChargeButtonLook::EnableActivityWhenCloseGameOptions() {
  if (!deactivated_) return;
  // Cleared even when the root is gone, so each deactivation is undone at most once.
  deactivated_ = false;
  if (eng().scene().exists(names_.root)) eng().scene().set_prop(names_.root, "active", true);
}

}  // namespace game
