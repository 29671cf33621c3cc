#pragma once
// The text dialog `int_dialog` and its look `int_dialog_impl`: a nine-slice box that shows one
// text id at a point of the field, sized from the text's drawn size within fixed limits, and
// closes when the mouse button is released over it.
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntDialog : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog";
  static constexpr const char* kObject = "int_dialog";
  static constexpr const char* kText = "txt_int_dialog";
  static constexpr const char* kFrame = "int_dialog";  // the frame object is grd_int_dialog
  static constexpr const char* kClickArea = "obj_dialog_transpanent";
  enum class State { Hidden, Showing, Shown, Hiding };

  explicit IntDialog(Runtime& rt);
  void InitWidget(double z) override;

  // Sizes the box for the text, places it centred at (x, y), makes it take input at once and
  // fades it in. Runs in every state: a shown box is re-measured, moved and faded in afresh.
  // An empty text id is refused (logged).
  void Show(const std::string& text, double x, double y);
  // Input off and the fade-out. Ignored (logged) while the box is hidden or already hiding.
  void Hide();
  // The release over the click area: the same as Hide.
  void MouseDown() { Hide(); }

  State state() const { return state_; }
  // True from the end of the fade-in until the next hide.
  bool shown() const { return state_ == State::Shown; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  State state_ = State::Hidden;
};

class IntDialogImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_impl";
  static constexpr const char* kObject = "int_dialog_impl";
  static constexpr double kCornerW = 89, kCornerH = 64;
  static constexpr double kMidW = 4, kMidH = 4;
  static constexpr double kBorderW = 20, kBorderH = 10;
  static constexpr double kMinW = 300, kMaxW = 500;
  static constexpr double kMinH = 100, kMaxH = 500;
  static constexpr double kShowTime = 0.3;

  explicit IntDialogImpl(Runtime& rt);
  // Sets the grid constants.
  void Init() override;

  // Puts the dialog on the open-overlay list and fades the widget in; the end ends the step.
  void ShowAnim(const std::string& id);
  // Takes the dialog's entry off the list and fades the widget out; the end ends the step.
  void HideAnim(const std::string& id);

 private:
  void Fade(double from, double to, const std::string& id);
  bool listed_ = false;  // the dialog's entry is on the open-overlay list
};

}  // namespace game
