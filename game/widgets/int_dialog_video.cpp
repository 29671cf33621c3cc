/*
 * Borrows a video object from its owner, shows it under a skip button and subtitles, and hands it
 * back after the fade-out. Show takes the object and starts a step; the look plays the fade and
 * ends the step, and OnStepEnd then arms the skip button or returns the object. What is held and
 * the closing flag give the state: Show is refused while an object is held, Hide when none is held
 * or the dialog is closing already. A skip only sets a shared flag and runs the owner's callback,
 * so the dialog stays up until Hide is called.
 */
#include "game/widgets/int_dialog_video.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kSkipShowStep = "skip_show";
constexpr const char* kSubtitleShowStep = "subtitle_show";
constexpr const char* kSubtitleHideStep = "subtitle_hide";

// Accepts the flag as a boolean or a number: true and 1 mean show, while 2, the string "1", a
// missing field or a record that is no object mean hide.
bool show_flag(const engine::Json& record) {
  if (!record.is_object()) return false;
  const auto it = record.find("show");
  if (it == record.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_number() && it->get<double>() == 1;
}
}  // namespace

// --- behaviour ------------------------------------------------------------------------------------

IntDialogVideo::IntDialogVideo(Runtime& rt) : Widget(kObject, rt) {
  expose("Hide", &IntDialogVideo::Hide);
  expose("SkipClick", &IntDialogVideo::SkipClick);
  // Callers by name get the object's name, or an empty value while nothing is held.
  expose("GetDialogVideoActive", [this](const engine::Args&) {
    const auto held = GetDialogVideoActive();
    return held ? engine::Json(*held) : engine::Json();
  });
  // Takes (message, record). A call without a record passes an empty one, which show_flag reads as
  // hide, so it takes the subtitle down.
  expose("ShowSubtitle", [this](const engine::Args& a) {
    ShowSubtitle(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : "", a.size() > 1 ? a[1] : engine::Json());
    return engine::Json();
  });
  expose("HideSubtitle", &IntDialogVideo::HideSubtitle);
}

void IntDialogVideo::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  held_.Clear();
  skip_ = nullptr;
  hiding_ = false;
  // The flag is shared with other dialogs, so a press left over from one of them would otherwise
  // count as a skip of the next video.
  if (PortQueries* port = port_queries()) port->SetSkipClick(false);
  subtitle_on_ = false;
  SetFlags(kObject, false);
  // The catcher lies at the field's centre and covers every screen shape.
  if (eng().scene().exists(kInputCatcher)) {
    const engine::Rect cover = Common::ScreenCover(Common::kDialogCentre);
    eng().scene().set_prop(kInputCatcher, "input_rect", {cover.x, cover.y, cover.w, cover.h});
  }
  // The engine's subtitle message {video, text}: an empty text takes the subtitle down.
  Subscribe(engine::msg::VideoSubtitle, [this](const engine::Json& payload) {
    const engine::Json text = payload.is_object() ? payload.value("text", engine::Json()) : engine::Json();
    // The engine's message has no show flag, so a text is wrapped in the record that ShowSubtitle
    // expects. A payload that is no object counts as an empty text.
    if (text.is_string() && !text.get<std::string>().empty())
      ShowSubtitle(engine::msg::VideoSubtitle, engine::Json{{"show", 1}, {"text_id", text}});
    else
      HideSubtitle();
    return engine::Json();
  });
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("dialog_video");
    return engine::Json();
  });
}

void IntDialogVideo::SetFlags(const std::string& object, bool on) {
  auto& scene = eng().scene();
  if (!scene.exists(object)) {
    scene.log().missing_object("switch the video dialog", object);
    return;
  }
  scene.set_many({{object, {{"active", on}, {"visible", on}, {"input", on}}}});
}

void IntDialogVideo::Show(const std::string& object, int input_block, std::function<void()> skip, double skip_delay) {
  auto& E = eng();
  auto& scene = E.scene();
  // The checks come before any change, so a refused Show leaves the present video, its callback
  // and its button as they are. The caller gets no answer, only the log does.
  if (!held_.empty()) {
    E.log().debug("int_dialog_video: Show of '" + object + "' ignored while '" + held_.name() + "' is held");
    return;
  }
  // The dialog's own root is refused as well, since it cannot be held under itself.
  if (object.empty() || object == kObject || !scene.exists(object)) {
    E.log().warning("int_dialog_video: there is no object '" + object + "' to show");
    return;
  }
  // An infinite delay would keep the button away for the whole video, so it is treated like the
  // other values that are no time.
  if (!std::isfinite(skip_delay) || skip_delay < 0) {
    E.log().debug("int_dialog_video: the skip delay of '" + object + "' is not a time; the skip button shows at once");
    skip_delay = 0;
  }
  if (E.phone().in_devices()) {
    E.phone().set_keep_awake(true);
    E.phone().usage_event(kUsageShown, engine::Json::array({object}));
  }
  SetFlags(kObject, true);

  // The button of an earlier video may still be appearing: it starts over hidden and dead.
  E.timers().stop(kSkipTimer);
  E.anim().stop_prop(kSkip, engine::Prop::Alpha);
  scene.set_many({{kSkip, {{"input", false}, {"visible", skip_delay == 0}, {"alpha", 1}}}});
  // The press area is measured from the label as drawn, anew at each Show. Without the interface
  // module the earlier area stays.
  if (auto* ui = module<Interface>(module_name::kInterface))
    scene.set_prop(kSkip, "input_rect", LabelInputRect(ui->TextDrawnSize(kSkipText)));

  // From here the dialog counts as busy, until the end of the hide step gives the object back.
  held_.Take(scene, object, kObject, kHeldZ);
  skip_ = std::move(skip);
  // Any value but 0 blocks the clicks below; 0 also undoes the block of an earlier Show.
  scene.set_prop(kInputCatcher, "input", input_block != 0);
  hiding_ = false;
  // The delay is counted from the end of the fade-in: with 3 s, the button starts to appear at 3.6
  // s and takes presses at 3.9 s.
  StartStep(kShowStep, engine::Json{{"delay", skip_delay}}, "ShowAnim");
}

void IntDialogVideo::Hide() {
  if (held_.empty()) {
    eng().log().debug("int_dialog_video: Hide with no video held");
    return;
  }
  // HideAnim starts from full alpha, so a second run would make the half-faded video flash back.
  if (hiding_) {
    eng().log().debug("int_dialog_video: Hide of '" + held_.name() + "' while it closes already");
    return;
  }
  hiding_ = true;
  // The button goes dead before the fade starts, so a press during the fade-out does not reach the
  // owner's callback.
  eng().scene().set_prop(kSkip, "input", false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

// Still names the object during the fade-out, because it is held until that step ends.
std::optional<std::string> IntDialogVideo::GetDialogVideoActive() const {
  if (held_.empty()) return std::nullopt;
  return held_.name();
}

bool IntDialogVideo::skip_clicked() {
  PortQueries* port = port_queries();
  return port && port->SkipClick();
}

void IntDialogVideo::SkipClick() {
  // The flag is set even when there is no callback or nothing is held; the usage event at closing
  // reports it.
  if (PortQueries* port = port_queries()) port->SetSkipClick(true);
  if (!skip_ || held_.empty()) return;
  // A copy: the callback may hide the dialog or show another video.
  const auto skip = skip_;
  skip();
}

void IntDialogVideo::ShowSubtitle(const std::string& message, const engine::Json& record) {
  if (!show_flag(record)) {
    HideSubtitle();
    return;
  }
  // show_flag has let only an object through, so reading a field by name is possible here. A
  // record that asks to show but names no text leaves the present subtitle alone.
  const engine::Json text = record.value("text_id", engine::Json());
  if (!text.is_string() || text.get<std::string>().empty()) {
    eng().log().debug("int_dialog_video: subtitle " + record.dump() + (message.empty() ? "" : " from " + message) +
                      " has no text id; nothing shows");
    return;
  }
  eng().scene().set_prop(kSubtitleText, "text", text);
  subtitle_on_ = true;
  StartStep(kSubtitleShowStep, engine::Json::object(), "SubtitleShowAnim");
}

// The flag drops at once, so subtitle() is empty while the old text is still fading out. The text
// itself stays in place for that fade.
void IntDialogVideo::HideSubtitle() {
  subtitle_on_ = false;
  StartStep(kSubtitleHideStep, engine::Json::object(), "SubtitleHideAnim");
}

bool IntDialogVideo::SkipClickable() {
  const auto& scene = eng().scene();
  return scene.takes_input(scene.find(kSkip));
}

std::string IntDialogVideo::subtitle() {
  if (!subtitle_on_) return "";
  const auto text = eng().scene().get_prop(kSubtitleText, "text");
  return text.is_string() ? text.get<std::string>() : "";
}

void IntDialogVideo::StartSkipDelay(double delay) {
  auto& timers = eng().timers();
  timers.set_duration(kSkipTimer, delay);
  // SkipShowAnim makes the button visible, so the timer has only to start the step.
  timers.set_on_end(kSkipTimer, [this] { StartStep(kSkipShowStep, engine::Json::object(), "SkipShowAnim"); });
  timers.start(kSkipTimer);
}

void IntDialogVideo::OnStepEnd(const std::string& id, const engine::Json& params) {
  auto& E = eng();
  if (id == kShowStep) {
    // A Hide during the fade-in makes this step end too late: arming the button or starting the
    // delay now would act on a closing dialog.
    if (hiding_ || held_.empty()) return;
    const double delay = params.value("delay", 0.0);
    // With no delay, Show has made the button visible already and only its input is missing.
    if (delay == 0) E.scene().set_prop(kSkip, "input", true);
    else StartSkipDelay(delay);
  } else if (id == kSkipShowStep) {
    // A delay that outlived its video only prepares the button; a closing dialog takes no press.
    if (!hiding_) E.scene().set_prop(kSkip, "input", true);
  } else if (id == kHideStep) {
    // Read while the object is still held, because the usage event below needs the name after it
    // has been given back.
    const std::string object = held_.name();
    // Given back, not detached: a video its owner starts from the previous one's end plays in
    // its place (this dialog ignores a show while it fades out).
    held_.GiveBack(E.scene(), E.log(), kObject);
    if (E.phone().in_devices()) {
      PortQueries* port = port_queries();
      E.phone().set_keep_awake(false);
      // The event reads the skip flag, so the flag may be cleared only after it.
      E.phone().usage_event(kUsageClosed, engine::Json::array({object, port && port->SkipClick() ? "yes" : "no"}));
      if (port) port->SetSkipClick(false);
    }
    hiding_ = false;
    // The object has left the root by now, so switching the root off does not switch off the video
    // with it.
    SetFlags(kObject, false);
  }
}

// --- look -----------------------------------------------------------------------------------------

IntDialogVideoImpl::IntDialogVideoImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntDialogVideoImpl::ShowAnim);
  expose("HideAnim", &IntDialogVideoImpl::HideAnim);
  expose("SkipShowAnim", &IntDialogVideoImpl::SkipShowAnim);
  expose("SubtitleShowAnim", &IntDialogVideoImpl::SubtitleShowAnim);
  expose("SubtitleHideAnim", &IntDialogVideoImpl::SubtitleHideAnim);
  expose("SkipMouseEnterAnim", &IntDialogVideoImpl::SkipMouseEnterAnim);
  expose("SkipMouseLeaveAnim", &IntDialogVideoImpl::SkipMouseLeaveAnim);
  expose("WideScreenUpdate", &IntDialogVideoImpl::WideScreenUpdate);
}

void IntDialogVideoImpl::Init() {
  direction = 0;
  position = 0;
  auto& scene = eng().scene();
  scene.set_handler(IntDialogVideo::kSkip, engine::on::Down,
                    engine::Handler{"", [this](const engine::InputEvent&) { SkipPress(); }});
  scene.set_handler(IntDialogVideo::kSkip, engine::on::Enter,
                    engine::Handler{"", [this](const engine::InputEvent&) { SkipMouseEnterAnim(); }});
  scene.set_handler(IntDialogVideo::kSkip, engine::on::Leave,
                    engine::Handler{"", [this](const engine::InputEvent&) { SkipMouseLeaveAnim(); }});
}

void IntDialogVideoImpl::ShowAnim(const std::string& id) {
  // The dialog joins the interface's list as the fade-in starts and leaves it as the fade-out
  // starts, so it is off the list while the object is still held.
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->AddIntToList(behaviour_name());
  eng().anim().animate(behaviour_name(), engine::Prop::Alpha, {{0, 0}, {kShowTime, 1, engine::kEaseInOut}}, false,
                       [this, id] { EndStep(id); });
}

void IntDialogVideoImpl::HideAnim(const std::string& id) {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->RemoveIntFromList(behaviour_name());
  eng().anim().animate(behaviour_name(), engine::Prop::Alpha, {{0, 1}, {kShowTime, 0, engine::kEaseInOut}}, false,
                       [this, id] { EndStep(id); });
}

void IntDialogVideoImpl::SkipShowAnim(const std::string& id) {
  eng().scene().set_prop(IntDialogVideo::kSkip, "visible", true);
  eng().anim().animate(IntDialogVideo::kSkip, engine::Prop::Alpha, {{0, 0}, {kSkipAppearTime, 1, engine::kEaseInOut}},
                       false, [this, id] { EndStep(id); });
}

void IntDialogVideoImpl::SubtitleShowAnim(const std::string& id) {
  // Subtitles can follow or cancel each other in mid-fade, so both directions go on from the
  // present alpha instead of jumping to 0 or 1.
  FadeShare(IntDialogVideo::kSubtitle, 1, kSubtitleTime, engine::kEaseInOut, id);
}

void IntDialogVideoImpl::SubtitleHideAnim(const std::string& id) {
  FadeShare(IntDialogVideo::kSubtitle, 0, kSubtitleTime, engine::kEaseInOut, id);
}

void IntDialogVideoImpl::SkipMouseEnterAnim() { SkipHover(true); }
void IntDialogVideoImpl::SkipMouseLeaveAnim() { SkipHover(false); }

void IntDialogVideoImpl::SkipHover(bool in) {
  eng().cursors().set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  // Both highlights follow the first one's alpha.
  const double a = eng().scene().num(eng().scene().find(kSkipFocus), engine::Prop::Alpha);
  // With equal starting alphas the two fades also last equally long, so the highlights stay
  // together when the pointer leaves halfway.
  eng().scene().set_prop(kSkipTextFocus, "alpha", a);
  const int curve = in ? engine::kEaseOut : engine::kEaseIn;
  // The empty id means that no step waits for the highlight.
  FadeShare(kSkipFocus, in ? 1 : 0, kHoverTime, curve, "");
  FadeShare(kSkipTextFocus, in ? 1 : 0, kHoverTime, curve, "");
}

void IntDialogVideoImpl::WideScreenUpdate() {
  // At a width of 1280 the offset is (1280 - 1024) / 2 = 128, so the button moves from 465 to 593.
  const double offset = (eng().display().app_size().x - engine::Display::kFieldW) / 2;
  eng().scene().set_prop(IntDialogVideo::kSkip, "x", kSkipX + offset);
}

void IntDialogVideoImpl::SkipPress() {
  if (auto* dialog = module<IntDialogVideo>(behaviour_name())) dialog->SkipClick();
  eng().modules().call(module_name::kCommonImpl, "PlayAudio", {"snd", kClickSound});
}

void IntDialogVideoImpl::FadeShare(const std::string& object, double to, double full, int easing, const std::string& id) {
  auto& scene = eng().scene();
  auto& anim = eng().anim();
  const double a = scene.num(scene.find(object), engine::Prop::Alpha);
  // The speed stays the same wherever the fade starts: from alpha 0.25 to 1 with a full time of
  // 0.3 s it takes 0.75 * 0.3 = 0.225 s.
  const double time = std::abs(to - a) * full;
  // Already at the target, as when a hidden subtitle is hidden again. A fade still running is
  // stopped so that it cannot pull the alpha away, and the step ends here because no animation
  // will end it.
  if (time <= 0) {
    anim.stop_prop(object, engine::Prop::Alpha);
    scene.set_prop(object, "alpha", to);
    if (!id.empty()) EndStep(id);
    return;
  }
  std::function<void()> end;
  if (!id.empty()) end = [this, id] { EndStep(id); };
  // A fade the engine refuses (the object is gone) ends its step at once, so the dialog never waits.
  if (anim.animate(object, engine::Prop::Alpha, {{0, a}, {time, to, easing}}, false, std::move(end)) == engine::kNoAnim &&
      !id.empty())
    EndStep(id);
}

}  // namespace game
