#pragma once
// The bonus counters `int_bonus`, one widget without a look: panel 1 counts the morphs, panel 2
// the eyes. Each shows a three-digit number drawn by two strips of the digits 0 to 9 per digit.
// A pick-up slides its panel in from the right edge, rolls the number up one step at a time
// and slides it out 2 s after the roll; the secret room keeps panel 2 in view meanwhile. A click
// on a panel in a chapter leaves for the picture-puzzle room (1) or the secret room (2).
// The pick-up itself and the saved counts are `interface_impl`'s (interface_impl_bonus.cpp).
#include <array>
#include <string>

#include "game/widgets/widget_protocol.hpp"

namespace engine {
class Engine;
}

namespace game {

class IntBonus : public Widget {
 public:
  static constexpr const char* kPath = "assets/interface/int_bonus";
  static constexpr const char* kObject = "int_bonus";
  static constexpr const char* kTickSound = "assets/levels/common/audio/aud_bonus_stuff_take_clock";
  static constexpr const char* kSecretRoom = "rm_secretroom";
  static constexpr const char* kPuzzleRoom = "rm_collectable2";
  static constexpr double kRootX = 1125;
  static constexpr double kInViewX = -156;
  static constexpr double kOutX = -18;
  static constexpr double kSlideTime = 1;
  static constexpr double kWaitTime = 2;
  static constexpr double kStepTime = 0.3;
  static constexpr double kDigitH = 50;
  static constexpr double kStripH = 500;
  static constexpr int kDigits = 3;

  explicit IntBonus(Runtime& rt);
  // Keeps the layout's depth whatever z it is given; both panels out of view, then placed.
  void InitWidget(double z) override;
  void CheckScreen();

  // Slide in (stops the hide timer), slide out, start the 2 s hide timer, begin a roll. The
  // label matters only for a roll: one begun with "increase" starts the hide timer at its end.
  void ShowAnim(const std::string& label, int k);
  void HideAnim(const std::string& label, int k);
  void WaitAnim(const std::string& label, int k);
  void CountTotal(const std::string& label, int k);
  // Puts the digits on the saved `bonus_count` of kind k at once and ends any roll.
  void SetBonus(int k);

  void BonusMouseEnter(bool from_tutor, int k);
  void BonusMouseLeave(int k);
  void GotoSecretroom(int k);

  // The number the digits of panel k show now.
  int Shown(int k);
  // The time of one step of a roll of n steps: the roll lasts 0.3 s times the n-th harmonic number.
  static double StepTime(int n);

  static std::string Panel(int k) { return "spr_int_bonus" + std::to_string(k); }
  static std::string Timer(int k) { return "tmr_bonus" + std::to_string(k); }
  // Digit d: 1 hundreds, 2 tens, 3 units; the second strip carries the suffix "_1".
  static std::string Strip(int k, int d, bool second) {
    return Panel(k) + "_count_" + std::to_string(d) + (second ? "_1" : "");
  }

  // Entry k (1 or 2) of a saved pair {kind 1, kind 2}; 0 when the pair is missing or damaged.
  static int Pair(engine::Engine& E, const char* field, int k);
  // Writes entry k, making the pair {0, 0} afresh (logged) when it is missing or damaged.
  static void SetPair(engine::Engine& E, const char* field, int k, int value);

  // Widget state by kind, entries 1 and 2 (entry 0 unused).
  std::array<int, 3> show_bonus{}, iter{}, state{}, event_id{}, fly{}, mouseon{};

 protected:
  void OnStepEnd(const std::string&, const engine::Json&) override {}

 private:
  static bool Kind(int k) { return k == 1 || k == 2; }
  bool Refused(const char* op, int k);
  void DrawNewCount(int k);
  // Rolls digit d one place up in t seconds (the higher digit first when d shows 9); answers
  // whether its strips exist. `then` runs when the movement ends.
  bool DrawSwap(int k, int d, double t, std::function<void()> then = {});
  void RunHideTimer(int k);
  int Digit(int k, int d);

  std::array<double, 3> step_time_{};
  std::array<std::string, 3> label_{};
};

}  // namespace game
