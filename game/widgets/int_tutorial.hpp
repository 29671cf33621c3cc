#pragma once
// The tutorial box `int_tutorial` and its look `int_tutorial_impl`: one tutorial text in a frame
// 500 wide at a point of the field, with arrows that bob towards what it explains and answer
// buttons. A press on a button sends Event_Tutorial_Click {button_id}; the box never closes by
// itself. It goes closed -> showing (0.3 s fade) -> shown -> closing (0.3 s fade) -> closed, and
// takes Show only when closed, Hide and answers only when shown.
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntTutorial : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_tutorial";
  static constexpr const char* kObject = "int_tutorial";
  static constexpr const char* kText = "txt_int_tutorial";
  // Full-screen catcher (black bars included): on while the box blocks the scene (and during the fade-out).
  static constexpr const char* kInputCatcher = "obj_int_tutorial_input";
  // The catcher's four pieces around an opening: they take its place while a box that lets one
  // item through is up (above, below, left and right of the item).
  static constexpr const char* kCatcherPieces[] = {"obj_int_tutorial_input_above", "obj_int_tutorial_input_below",
                                                   "obj_int_tutorial_input_left", "obj_int_tutorial_input_right"};
  // The box's own area: sends "empty" when a box without input block is pressed off its buttons.
  static constexpr const char* kTransparent = "obj_int_tutorial_transpanent";
  // Where the facade parks a tutorial that waits for the box to close.
  static constexpr const char* kRetryTimer = "tmr_int_tutorial";
  // The left answer button: "yes" on the opening question, "ok" once rebound for the others.
  static constexpr const char* kLeftButton = "obj_int_tutorial_buttons_left";
  enum class Phase { Closed, Showing, Shown, Closing };

  explicit IntTutorial(Runtime& rt);
  void InitWidget(double z) override;

  // True from a Show until the end of the fade-out.
  bool IsActive() const { return phase_ != Phase::Closed; }
  // Only from closed: the text at pos with the arrows [{pos_x, pos_y, ang}] (null: none),
  // the input catcher on when input_block is set. A blocking box with an opening lets the
  // pointer reach that object (the item the box asks the player to drag) where it lies when
  // the box shows and when its fade-in ends; everything around it stays blocked.
  void Show(const std::string& text, bool input_block, engine::Point pos, const engine::Json& arrows,
            const std::string& opening = {});
  // Only from shown: arrows fade out, the whole scene stays blocked while the box fades out.
  void Hide();
  // Only from shown: sends Event_Tutorial_Click {button_id}; the box stays up.
  void MouseDown(const std::string& button_id);
  // The phone back button: on a shown box answers as a press of its left button would ("yes"
  // or the box's own "ok"; "yes" when the button has no press handler) and answers true.
  bool GetTutorialActive();
  // End the phase of a running fade-in / fade-out at once; the fades and their end steps run on.
  void ForceShowEnd();
  void ForceHideEnd();

  Phase phase() const { return phase_; }
  bool input_block() const { return input_block_; }
  // Arrows of the current box; none when it was shown without arrows.
  std::optional<int> arrow_count() const { return arrow_count_; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  // The catcher as the phase wants it: off, whole, or around the opening's object.
  void BlockScene(bool on, bool with_opening);

  Phase phase_ = Phase::Closed;
  bool input_block_ = false;
  std::string opening_;
  std::optional<int> arrow_count_;
};

class IntTutorialImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_tutorial_impl";
  static constexpr const char* kObject = "int_tutorial_impl";
  static constexpr const char* kArrowPicture = "assets/interface/resources/tutorial_arrow";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  // Frame cells.
  static constexpr double kCornerW = 89, kCornerH = 64, kMidW = 4, kMidH = 4;
  static constexpr double kShowTime = 0.3;   // fades of the box and of the arrows
  static constexpr double kHoverTime = 0.3;  // a full highlight fade of a button
  static constexpr double kArrowBob = 20;    // how far an arrow bobs along its direction
  static constexpr double kArrowBobTime = 0.7;

  explicit IntTutorialImpl(Runtime& rt);
  // Sets the frame constants (width 500, height text + 10 and at least 100) and binds the
  // presses of the buttons and the transparent area and the hover of the buttons.
  void Init() override;
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  // The sprite spr_int_tutorial_arrow_<n> on the look at the record's place and angle.
  void ArrowShow(int n, const engine::Json& arrow);
  void ArrowHide(int n);
  // Bobs the sprite 20 units along its angle and back every 1.4 s.
  void ArrowAnim(const std::string& sprite);

  static std::string ArrowName(int n) { return "spr_int_tutorial_arrow_" + std::to_string(n); }

 private:
  void Fade(const std::string& id, double from, double to);
};

}  // namespace game
