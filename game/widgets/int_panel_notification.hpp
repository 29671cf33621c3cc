#pragma once
// The notification panel `int_panel_notification` and its look `int_panel_notification_impl`:
// one notification at a time slides in from the left edge, stays 4 s and slides out, then the
// next queued one follows. A press on its go-to button hides it at once and reports the press
// with Event_PanelNotification_Click {notification_type}.
//
// A notification has a type, which names its layout objects (the group
// `obj_int_panel_notification_<type>` with its text `txt_int_panel_notification_<type>`), and a
// data record of property values for that text.
#include <deque>
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntPanelNotification : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_panel_notification";
  static constexpr const char* kObject = "int_panel_notification";
  static constexpr const char* kStore = "int_panel_notification_storage";
  static constexpr const char* kTimer = "tmr_int_panel_notification";
  enum class State { Hide, Showing, Show, Hiding };

  explicit IntPanelNotification(Runtime& rt);
  // Loads the look, hangs the root and the look's store, and starts hidden with an empty queue.
  void InitWidget(double z) override;

  // Slides the notification in when the panel is hidden, else queues it. A type without
  // layout objects, or data that is not a record, is refused with a warning.
  void Show(const std::string& type, const engine::Json& data);
  // Slides out; only while fully in (ignored otherwise). The parameters are kept with the step.
  void Hide(const engine::Json& params = engine::Json::object());
  // The go-to press while fully in: hides and reports the press with the current type.
  void MouseDown();

  State state() const { return state_; }
  const std::string& type() const { return type_; }
  std::size_t queued() const { return queue_.size(); }
  static std::string Group(const std::string& type) { return "obj_int_panel_notification_" + type; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  struct Notification {
    std::string type;
    engine::Json data;
  };
  void SetUp(const Notification& n);
  void SlideIn();

  State state_ = State::Hide;
  std::string type_;
  std::deque<Notification> queue_;
};

class IntPanelNotificationImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_panel_notification_impl";
  static constexpr const char* kObject = "int_panel_notification_impl";
  static constexpr const char* kRoot = "int_panel_notification_impl_root";
  static constexpr const char* kStoreContent = "int_panel_notification_storage_impl";
  static constexpr double kDelayTime = 4;    // seconds a notification stays in
  static constexpr double kShowX = 128;      // the sliding root's x when in
  static constexpr double kHideX = -128;     // and when out
  static constexpr double kSlideTime = 0.6;  // slide in and slide out
  static constexpr double kOverTime = 0.3;   // a full highlight fade of a go-to button

  explicit IntPanelNotificationImpl(Runtime& rt);
  // Sets the data record's properties on the type's text. Only the text and its looks may be
  // set (text, text_params, r, g, b, alpha); other fields are refused with a warning.
  void SetExtended(const std::string& type, const engine::Json& data);
  // The root from x -128 to 128 in 0.6 s (ease-out), then the step ends.
  void ShowAnim(const std::string& id);
  // The root from x 128 to -128 in 0.6 s (ease-in), then the step ends.
  void HideAnim(const std::string& id);
  // Hover on the type's go-to button: its highlight fades in (out) from where it stands, in
  // the share of 0.3 s left, with the hand (default) cursor.
  void GotoEnter(const std::string& type);
  void GotoLeave(const std::string& type);

 private:
  void Slide(double from, double to, int easing, const std::string& id);
  void Highlight(const std::string& type, double to);
};

}  // namespace game
