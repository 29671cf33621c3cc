#pragma once
// Game mode 3 (custom): the dialog `custom` that switches each help on or off and sets the hint
// and skip recharge times in the saved state, and the search-area effects the game mode gives
// the chapter's gates and effect objects.
#include <string>
#include <vector>

#include "game/services/service_component.hpp"
#include "game/core/dialogs/knob_drag.hpp"

namespace game {

class CustomGameMode : public ServiceComponent {
 public:
  explicit CustomGameMode(CommonImpl& owner);

  // The switches of `custom_gamemode`, in drawing order.
  static const std::vector<std::string>& Switches();
  // The sliders: "hint_rechange" and "skip_time".
  static constexpr const char* kHintSlider = "hint_rechange";
  static constexpr const char* kSkipSlider = "skip_time";
  // The sliders' travel on the field and the times they span, in seconds.
  static constexpr double kTravel = 216;
  static constexpr int kMinTime = 15;
  static constexpr int kMaxTime = 90;
  static constexpr const char* kEmptyFx = "assets/levels/common/fx/empty";
  static constexpr const char* kSparkleFx = "assets/levels/common/fx/sparkle_effect";
  static constexpr const char* kHoFx = "assets/levels/common/fx/ho_effect";

  // Draws every switch and both sliders from the saved settings (the `Open` of `custom`).
  void DialogCustomOpen();
  // Flips one switch.
  void DialogCustomCheckDown(const std::string& key);
  // Closes and returns to the game-mode dialog with custom lit: its new-game form for a story
  // never started or after a reset outside the options, else its options form.
  void DialogCustomClose();
  // A slider's track click, the press on its knob, its knob's drag events and its drop.
  void DialogCustomScrollDown(const std::string& slider);
  void DialogCustomScrollGrab(const std::string& slider);
  void DialogCustomScrollDrag(const std::string& slider);
  void DialogCustomScrollDrop(const std::string& slider);
  // The knob's focus fade, with the hand cursor while over it.
  void DialogCustomScrollMouseEnter(const std::string& slider);
  void DialogCustomScrollMouseLeave(const std::string& slider);
  // Applies the saved game mode to the chapter's search-area effects.
  void DialogCustomUpdate();

  // The effect objects the last update collected, in collecting order.
  const std::vector<std::string>& collected() const { return collected_; }

 private:
  // Enables and places the sliders.
  void DialogCustomCheckScroll();
  // Puts the knob picture at x and stores the time of x.
  void DialogCustomScrollSet(const std::string& slider, double x);
  // Appends every effect object (prefix gfx, gmg or gzz) below the object, depth first.
  void DialogCustomGetItems(const std::string& object);

  // The saved settings record, made when missing.
  engine::Json& Settings();
  // A saved value, the fresh profile's when absent or not a number.
  double Value(const std::string& key);
  bool KnownSlider(const std::string& slider);

  KnobDrag knob_drag_;
  std::vector<std::string> collected_;
};

}  // namespace game
