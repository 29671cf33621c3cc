#pragma once
// The menu and guide buttons (`int_button_menu`, `int_button_guide`) and their looks. They stand
// on every chapter screen with no show or hide of their own (the interface's visibility and input
// calls switch them); a click, taken on the release, sends the button's message and then plays
// the menu click. On phones the guide reports its press as a usage event first.
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntButtonPlain : public Widget {
 public:
  void InitWidget(double z) override;
  // Sends the button's click message.
  virtual void MouseDown();

 protected:
  IntButtonPlain(Runtime& rt, std::string name, std::string short_name, std::string message);
  void OnStepEnd(const std::string&, const engine::Json&) override {}

 private:
  std::string short_name_;  // "button_menu", "button_guide"
  std::string message_;
};

class IntButtonMenu : public IntButtonPlain {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_menu";
  static constexpr const char* kObject = "int_button_menu";
  explicit IntButtonMenu(Runtime& rt);
};

class IntButtonGuide : public IntButtonPlain {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_guide";
  static constexpr const char* kObject = "int_button_guide";
  static constexpr int kUsageGuide = 17;
  explicit IntButtonGuide(Runtime& rt);
  // The usage event on phones, then the message.
  void MouseDown() override;
};

// The look of both: the hover fade and the click followed by the menu click sound.
class IntButtonPlainImpl : public WidgetLook {
 public:
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kHoverTime = 0.3;

  void Init() override;
  void MouseEnterAnim();
  void MouseLeaveAnim();
  void Click();

 protected:
  IntButtonPlainImpl(Runtime& rt, std::string name, std::string button, std::string focus);

 private:
  std::string button_, focus_;
};

class IntButtonMenuImpl : public IntButtonPlainImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_menu_impl";
  static constexpr const char* kObject = "int_button_menu_impl";
  static constexpr const char* kButton = "obj_int_button_menu";
  static constexpr const char* kFocus = "spr_int_button_menu_focus";
  explicit IntButtonMenuImpl(Runtime& rt);
};

class IntButtonGuideImpl : public IntButtonPlainImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_guide_impl";
  static constexpr const char* kObject = "int_button_guide_impl";
  static constexpr const char* kButton = "obj_int_button_guide";
  static constexpr const char* kFocus = "spr_int_button_guide_focus";
  explicit IntButtonGuideImpl(Runtime& rt);
};

}  // namespace game
