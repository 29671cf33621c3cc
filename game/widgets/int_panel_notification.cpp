/*
 * Shows one notification panel at a time and queues the rest in order of arrival. Show either
 * starts a notification or queues it; the look slides the panel in, a timer or a press sends it
 * out, and the end of the slide out starts the next in the queue. State, current type and queue
 * are shared by these methods, and OnStepEnd moves the state on when a slide ends. The look also
 * applies the notification's text settings and fades a highlight under the pointer.
 */
#include "game/widgets/int_panel_notification.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kShortName = "panel_notification";

// A type is tied to its layout by name alone: the type string is built into the object names. Show
// refuses a type whose text is absent, whereas a missing highlight is merely logged.
std::string text_of(const std::string& type) { return "txt_int_panel_notification_" + type; }
std::string focus_of(const std::string& type) { return "spr_int_panel_notification_" + type + "_goto_focus"; }
}  // namespace

// --- behaviour ----------------------------------------------------------------------------------

IntPanelNotification::IntPanelNotification(Runtime& rt) : Widget(kObject, rt) {
  // The type is required and a call without a string there throws; the data may be left out and
  // then counts as an empty record.
  expose("Show", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("int_panel_notification.Show needs a type");
    Show(a[0].get<std::string>(), a.size() > 1 ? a[1] : engine::Json::object());
    return engine::Json();
  });
  expose("Hide", [this](const engine::Args& a) {
    Hide(a.empty() ? engine::Json::object() : a[0]);
    return engine::Json();
  });
  expose("MouseDown", &IntPanelNotification::MouseDown);
}

void IntPanelNotification::InitWidget(double z) {
  auto& E = eng();
  auto& scene = E.scene();
  LoadLook();
  AttachRoot(z);
  // The store holds the groups of notifications that are not on show; SetUp takes a group out and
  // the end of the hide step puts it back.
  if (scene.exists(IntPanelNotificationImpl::kStoreContent) && scene.exists(kStore))
    scene.attach(IntPanelNotificationImpl::kStoreContent, kStore);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate(kShortName);
    return engine::Json();
  });
  if (E.timers().create(kTimer, name())) {
    E.timers().set_duration(kTimer, IntPanelNotificationImpl::kDelayTime);
    E.timers().set_on_end(kTimer, [this] { Hide(); });
  }
  queue_.clear();
  type_.clear();
  state_ = State::Hide;
  scene.set_many({{name(), {{"active", false}, {"visible", false}, {"input", false}}}});
}

void IntPanelNotification::Show(const std::string& type, const engine::Json& data) {
  // Checked before queuing, so a type without its group or text never enters the queue and cannot
  // stall it later.
  if (type.empty() || !eng().scene().exists(Group(type)) || !eng().scene().exists(text_of(type))) {
    eng().log().warning("int_panel_notification: no layout objects for the notification type '" + type +
                        "'; it is not shown");
    return;
  }
  if (!data.is_object() && !data.is_null()) {
    eng().log().warning("int_panel_notification: the data of a '" + type + "' notification is not a record: " +
                        data.dump());
    return;
  }
  Notification n{type, data.is_null() ? engine::Json::object() : data};
  // Any state but Hide means the panel is in use, sliding out included, so the notification waits
  // for the hide step to end.
  if (state_ != State::Hide) {
    queue_.push_back(std::move(n));
    return;
  }
  // Set before the slide starts: Slide can call EndStep at once when its animation is refused, and
  // OnStepEnd accepts the show step only in Showing.
  state_ = State::Showing;
  SetUp(n);
  SlideIn();
}

void IntPanelNotification::SetUp(const Notification& n) {
  // Kept until the next SetUp, since both the click message and the return of the group to the
  // store need it.
  type_ = n.type;
  eng().scene().attach(Group(n.type), IntPanelNotificationImpl::kRoot);
  if (auto* l = look<IntPanelNotificationImpl>()) l->SetExtended(n.type, n.data);
}

void IntPanelNotification::SlideIn() {
  // Input stays off while the panel moves; the end of the show step turns it on.
  eng().scene().set_many({{name(), {{"active", true}, {"visible", true}, {"input", false}}}});
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void IntPanelNotification::Hide(const engine::Json& params) {
  // Covers the timer and a press alike: whichever comes second finds the state already changed and
  // does nothing.
  if (state_ != State::Show) {
    eng().log().debug("int_panel_notification: Hide ignored; the panel is not fully in");
    return;
  }
  state_ = State::Hiding;
  // However it leaves, its stay ends: the next notification gets its full 4 s.
  eng().timers().stop(kTimer);
  eng().scene().set_prop(name(), "input", false);
  StartStep(kHideStep, params, "HideAnim");
}

void IntPanelNotification::MouseDown() {
  if (state_ != State::Show) {
    eng().log().debug("int_panel_notification: press ignored; the panel is not fully in");
    return;
  }
  // Copied before Hide, because a hide step that ends at once would already set up the next queued
  // notification and overwrite type_.
  const std::string type = type_;
  Hide();
  eng().bus().send(msg::Event_PanelNotification_Click, {{"notification_type", type}});
}

void IntPanelNotification::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& E = eng();
  auto& scene = E.scene();
  // The step id must fit the state; an end that arrives in another state is logged and changes
  // nothing.
  if (id == kShowStep && state_ == State::Showing) {
    state_ = State::Show;
    scene.set_prop(name(), "input", true);
    if (!E.timers().playing(kTimer)) E.timers().start(kTimer);
  } else if (id == kHideStep && state_ == State::Hiding) {
    state_ = State::Hide;
    scene.set_many({{name(), {{"input", false}, {"visible", false}, {"active", false}}}});
    // Must come before the next SetUp, or the old group would stay under the root beside the new
    // one. If the next has the same type, SetUp simply attaches the group again.
    if (!type_.empty() && scene.exists(Group(type_)) && scene.exists(IntPanelNotificationImpl::kStoreContent))
      scene.attach(Group(type_), IntPanelNotificationImpl::kStoreContent);
    if (!queue_.empty() && state_ == State::Hide) {
      state_ = State::Showing;
      // Moved into a local first, as pop_front destroys the queue's own element.
      const Notification next = std::move(queue_.front());
      queue_.pop_front();
      SetUp(next);
      SlideIn();
    }
  } else {
    E.log().debug("int_panel_notification: step end '" + id + "' does not match the panel's state");
  }
}

// --- look ---------------------------------------------------------------------------------------

IntPanelNotificationImpl::IntPanelNotificationImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  // It keeps to the screen's left edge on a wide screen.
  direction = -1;
  position = 0;
  expose("SetExtended", &IntPanelNotificationImpl::SetExtended);
  expose("ShowAnim", &IntPanelNotificationImpl::ShowAnim);
  expose("HideAnim", &IntPanelNotificationImpl::HideAnim);
  expose("GotoEnter", &IntPanelNotificationImpl::GotoEnter);
  expose("GotoLeave", &IntPanelNotificationImpl::GotoLeave);
  expose("WideScreenUpdate", [](const engine::Args&) { return engine::Json(); });
}

void IntPanelNotificationImpl::SetExtended(const std::string& type, const engine::Json& data) {
  static const char* const kAllowed[] = {"text", "text_params", "r", "g", "b", "alpha"};
  if (!data.is_object()) return;
  const std::string text = text_of(type);
  // Keys outside the list are logged and skipped one by one, and the rest still apply: {"text":
  // "a", "x": 5} sets the text and leaves x alone.
  for (const auto& [key, value] : data.items()) {
    bool allowed = false;
    for (const char* k : kAllowed) allowed = allowed || key == k;
    if (!allowed) {
      eng().log().warning("int_panel_notification: a notification may not set '" + key + "' of " + text);
      continue;
    }
    eng().scene().set_prop(text, key, value);
  }
}

void IntPanelNotificationImpl::ShowAnim(const std::string& id) { Slide(kHideX, kShowX, engine::kEaseOut, id); }

void IntPanelNotificationImpl::HideAnim(const std::string& id) { Slide(kShowX, kHideX, engine::kEaseIn, id); }

// The first key puts the panel at the start position whatever its current x, so a slide does not
// depend on where the last one stopped.
void IntPanelNotificationImpl::Slide(double from, double to, int easing, const std::string& id) {
  const auto a = eng().anim().animate(kRoot, engine::Prop::X, {{0, from}, {kSlideTime, to, easing}}, false,
                                      [this, id] { EndStep(id); });
  if (a == engine::kNoAnim) EndStep(id);  // refused (logged): the step must not hang
}

void IntPanelNotificationImpl::GotoEnter(const std::string& type) {
  eng().cursors().set(CURSOR_HAND);
  Highlight(type, 1);
}

void IntPanelNotificationImpl::GotoLeave(const std::string& type) {
  eng().cursors().set(CURSOR_DEFAULT);
  Highlight(type, 0);
}

void IntPanelNotificationImpl::Highlight(const std::string& type, double to) {
  auto& scene = eng().scene();
  const std::string focus = focus_of(type);
  if (!scene.exists(focus)) {
    eng().log().debug("int_panel_notification: no go-to highlight for the type '" + type + "'");
    return;
  }
  auto& anim = eng().anim();
  // The running fade is stopped before alpha is read, so the new one starts from the value on
  // screen without a jump.
  anim.stop_prop(focus, engine::Prop::Alpha);
  const double from = scene.num(scene.find(focus), engine::Prop::Alpha);
  // Time shrinks with the distance left, which keeps the average speed the same: leaving at alpha
  // 0.4 takes 0.4 of kOverTime, a full fade all of it.
  const double time = kOverTime * std::abs(to - from);
  // Alpha is already at its target, so it is set directly instead of starting an animation of no
  // length.
  if (time <= 0) {
    scene.set_prop(focus, "alpha", to);
    return;
  }
  anim.animate(focus, engine::Prop::Alpha, {{0, from}, {time, to, engine::kEaseInOut}});
}

}  // namespace game
