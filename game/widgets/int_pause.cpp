/*
 * Swaps the picture and the top layer on request and, on a phone, freezes what is running until
 * the overlay leaves. Engine messages and script calls both end in Show or Hide, which start a
 * step naming the look's method; the look changes the scene and reports back with EndStep. hold_
 * ties the two sides together: TakeHold fills it on the first show and ReleaseHold empties it on
 * the hide.
 */
#include "game/widgets/int_pause.hpp"

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// Run as a script call when the picture is pressed, so it has to match kObject and the name
// exposed for Hide.
constexpr const char* kHidePress = "int_pause.Hide()";
}  // namespace

// --- behaviour ----------------------------------------------------------------------------------

IntPause::IntPause(Runtime& rt) : Widget(kObject, rt) {
  expose("Show", &IntPause::Show);
  expose("Hide", &IntPause::Hide);
}

bool IntPause::OnPhone() { return eng().phone().in_devices(); }

void IntPause::InitWidget(double /*z*/) {
  shown_ = false;
  hold_ = Hold{};
  LoadLook();
  AttachRoot(kZ);
  auto show = [this](const engine::Json&) {
    Show();
    return engine::Json();
  };
  auto hide = [this](const engine::Json&) {
    Hide();
    return engine::Json();
  };
  Subscribe(engine::msg::PauseOverlayShow, show);
  Subscribe(engine::msg::PauseOverlayHide, hide);
  // The platform's name decides the subscriptions, while OnPhone() asks in_devices(). Where the
  // name is a phone's but in_devices() is false, Show leaves the picture's input on and the press
  // bound here can hide it.
  const std::string platform = eng().display().platform();
  if (platform == "android" || platform == "ios") {
    Subscribe(engine::msg::Pause, show);
    Subscribe(platform == "android" ? engine::msg::Resume : engine::msg::Unpause, hide);
    if (eng().scene().exists(IntPauseImpl::kPicture))
      eng().scene().set_handler(IntPauseImpl::kPicture, engine::on::Down, engine::Handler{kHidePress, {}});
  }
}

void IntPause::Show() {
  if (eng().dev().editor()) return;
  // Read before shown_ changes; a repeated show must not run TakeHold again, which would start
  // from an empty hold and forget what the first one paused.
  const bool first = !shown_;
  shown_ = true;
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
  // The input goes off after StartStep because ShowAnim turns it on.
  if (!OnPhone()) return;
  // The player cannot dismiss it on a phone: it leaves with the notice that the application is back.
  if (eng().scene().exists(IntPauseImpl::kPicture)) eng().scene().set_prop(IntPauseImpl::kPicture, "input", false);
  if (first) TakeHold();
}

void IntPause::Hide() {
  if (eng().dev().editor()) return;
  // Without a show the fade still runs; the hold gives back only what a show took.
  if (!shown_) eng().log().debug("int_pause: Hide without a shown overlay; the fade runs, nothing to give back");
  shown_ = false;
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
  if (OnPhone()) ReleaseHold();  // at once, not after the fade
}

// Notes a thing only when this call changed it. With sound A playing and sound B already paused,
// just A is listed, so B stays paused after the hide.
void IntPause::TakeHold() {
  auto& E = eng();
  hold_ = Hold{};
  if (!E.display().level_paused()) {
    E.display().set_level_paused(true);
    hold_.level = true;
  }
  for (const auto& s : E.sound().playing()) {
    if (s.paused) continue;
    E.sound().pause(s.id, true);
    hold_.sounds.push_back(s.id);
  }
  std::string video;
  if (auto* ui = module<Interface>(module_name::kInterface)) video = ui->video().GetDialogVideoActive();
  if (!video.empty() && E.video().playing(video) && !E.video().paused(video)) {
    E.video().pause(video, true);
    hold_.video = video;
  }
  hold_.character = TakeDialog(kDialogCharacter);
  hold_.story = TakeDialog(kDialogStory);
}

void IntPause::ReleaseHold() {
  auto& E = eng();
  if (hold_.level) E.display().set_level_paused(false);
  // A sound may have ended or been resumed since the show; it is touched only if it is still found
  // and still paused.
  for (const engine::SoundId id : hold_.sounds) {
    const auto s = E.sound().find(id);
    if (s && s->paused) E.sound().pause(id, false);
  }
  if (!hold_.video.empty() && E.video().paused(hold_.video)) E.video().pause(hold_.video, false);
  if (hold_.character) ReleaseDialog(kDialogCharacter);
  if (hold_.story) ReleaseDialog(kDialogStory);
  // Emptied so that a second hide finds nothing to give back.
  hold_ = Hold{};
}

// True only if the dialog was active and has been switched off here; that answer decides whether
// ReleaseHold switches it on again.
bool IntPause::TakeDialog(const char* root) {
  auto& scene = eng().scene();
  if (!scene.exists(root) || !scene.get_prop(root, "active").get<bool>()) return false;
  scene.set_prop(root, "active", false);
  return true;
}

void IntPause::ReleaseDialog(const char* root) {
  if (eng().scene().exists(root)) eng().scene().set_prop(root, "active", true);
}

// --- look ---------------------------------------------------------------------------------------

IntPauseImpl::IntPauseImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntPauseImpl::ShowAnim);
  expose("HideAnim", &IntPauseImpl::HideAnim);
}

// Flights of the object transporter move objects inside their own parents, so the top layer
// is the only layer to make transparent.
void IntPauseImpl::ShowAnim(const std::string& id) {
  auto& E = eng();
  // A show during the hide's fade takes the picture back at once.
  E.anim().stop_prop(kPicture, engine::Prop::Alpha);
  // Both fades are stopped before the values are set, or a running hide would go on writing its
  // own alpha over them.
  E.anim().stop_prop(Interface::kTopHub, engine::Prop::Alpha);
  E.scene().set_many({{kPicture, {{"active", true}, {"visible", true}, {"input", true}, {"alpha", 1}}},
                      {Interface::kTopHub, {{"alpha", 0}}}});
  EndStep(id);
}

void IntPauseImpl::HideAnim(const std::string& id) {
  auto& anim = eng().anim();
  anim.animate(Interface::kTopHub, engine::Prop::Alpha, {{0, 0}, {kHideTime, 1, engine::kEaseInOut}});
  const auto a = anim.animate(kPicture, engine::Prop::Alpha, {{0, 1}, {kHideTime, 0, engine::kEaseInOut}}, false,
                              [this, id] { HideEnd(id); });
  if (a == engine::kNoAnim) HideEnd(id);  // refused (logged): the step must not hang
}

// Reached from the picture's fade or directly when that fade was refused. The layer's fade may
// still be running then, so it is stopped before the alpha is set to 1.
void IntPauseImpl::HideEnd(const std::string& id) {
  auto& scene = eng().scene();
  if (scene.exists(kPicture))
    scene.set_many({{kPicture, {{"active", false}, {"visible", false}, {"input", false}}}});
  if (scene.exists(Interface::kTopHub)) {
    eng().anim().stop_prop(Interface::kTopHub, engine::Prop::Alpha);
    scene.set_prop(Interface::kTopHub, "alpha", 1);
  }
  EndStep(id);
}

}  // namespace game
