#pragma once
// The look of room switching `room_impl`: the black screen that fades in over the old room and
// out over the new one.
#include <string>

#include "game/core/runtime.hpp"

namespace game {

class RoomImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_room_impl";
  static constexpr const char* kBlackScreen = "spr_room_black_screen";
  static constexpr double kFadeTime = 1.0;  // a whole switch; each black fade takes half of it
  static constexpr double kBlackFade = kFadeTime / 2;
  static constexpr double kBlackX = 512, kBlackY = 384;
  static constexpr double kBlackScaleX = 21.3438, kBlackScaleY = 12;

  explicit RoomImpl(Runtime& rt);
  void Init() override;

  // Fade the black screen in (0 to 1) or out (1 to 0); at the end `EventAnimEnd` of `room`
  // with the step id.
  void ShowBlack(const std::string& step);
  void HideBlack(const std::string& step);
  // Attaches the black screen to the level layer at its place, active and visible, with alpha.
  void PlaceBlack(double alpha);
  // Hides the black screen and parks it on the rooms hub.
  void ParkBlack();

  // True from the start of a fade to black until the end of the following fade from black;
  // item uses are refused meanwhile.
  bool change_inprogress = false;
};

}  // namespace game
