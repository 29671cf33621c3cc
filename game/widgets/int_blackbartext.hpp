#pragma once
// The narration bar `int_blackbartext` and its look `int_blackbartext_impl`: one line of text in
// a bar across the screen. A new text replaces the shown one (old one out in 0.3 s, new one in
// in 0.3 s); a click on the bar or a hide fades it out. No timer: a text stays, across room
// switches too, until it is clicked, replaced or hidden. The bar takes clicks only while a text
// is fully shown.
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntBlackBarText : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_blackbartext";
  static constexpr const char* kObject = "int_blackbartext";
  static constexpr const char* kText = "txt_int_blackbartext";
  static constexpr const char* kClickArea = "obj_int_blackbartext_transpanent";

  explicit IntBlackBarText(Runtime& rt);
  void InitWidget(double z) override;

  // Shows the text id, or replaces the text on the bar with it. The extended record (an
  // object) goes to the module's optional ShowExtended before the fade-in. An empty text id is
  // refused (logged).
  void Show(const std::string& text, const engine::Json& extended);
  // Fades the bar out and drops a text waiting to replace the shown one; nothing when empty.
  void Hide();
  // A press on the bar takes the text away; the bar keeps taking input until that press's
  // release, so the release does not reach the object beneath.
  void MouseDown();

  // Set from a Show until a Hide (also while a replacement runs).
  bool shown() const { return shown_; }
  // The text on the bar or the one about to replace it, with its extended record; empty (and
  // an empty record) while the bar is empty or fading out.
  const std::string& text() const { return text_; }
  const engine::Json& extended() const { return extended_; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  void SetInput(bool on);
  // Puts the text on the bar and starts the fade-in.
  void FadeIn(const std::string& text, const engine::Json& extended);

  bool shown_ = false;
  std::string text_;
  engine::Json extended_ = engine::Json::object();
};

class IntBlackBarTextImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_blackbartext_impl";
  static constexpr const char* kObject = "int_blackbartext_impl";
  static constexpr const char* kIconPrefix = "spr_int_blackbartext_character_";
  static constexpr double kShowTime = 0.3;
  static constexpr double kHideTime = 0.3;
  static constexpr double kFieldW = 1024;

  explicit IntBlackBarTextImpl(Runtime& rt);
  // Sets the fields and binds the press on the click area to the behaviour's MouseDown.
  void Init() override;

  // The character icons in the layout, numbered from 1.
  int characters = 1;
  // The icon to show beside the next text that fades in; reset once used.
  std::optional<int> character_shown;

  // Places text and icon, then fades the look in from transparent.
  void ShowAnim(const std::string& id);
  // Fades the look out from its present alpha.
  void HideAnim(const std::string& id);

 private:
  void PlaceText();
};

}  // namespace game
