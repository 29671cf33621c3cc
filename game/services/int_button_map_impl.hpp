#pragma once
// The map button's look `int_button_map_impl`: hidden until a chapter activates it (at once,
// or by flying the picked-up map into it), an unfold animation with sounds while hovered, and
// the click that folds it, closes a shown composite item and offers chapter 1's map tutorial.
// While a room switch is under way (RoomImpl::change_inprogress) the click opens nothing: the
// map's travel would replace the room the switch goes to.
#include <optional>
#include <string>

#include "engine/animation.hpp"
#include "game/widgets/widget_look.hpp"

namespace game {

class IntButtonMapImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_map_impl";
  static constexpr const char* kObject = "int_button_map_impl";
  static constexpr const char* kButton = "obj_int_button_map";
  static constexpr const char* kTextFocus = "spr_int_button_map_button_text_focus";
  static constexpr const char* kUnfold = "anm_int_button_map_1";
  static constexpr const char* kFold = "anm_int_button_map_2";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_game_click_globe_open";
  static constexpr const char* kArrowSound = "assets/levels/common/audio/aud_game_globe_arrow";
  static constexpr const char* kUnfoldSound = "assets/levels/common/audio/aud_map_down_left_1";
  static constexpr const char* kFoldSound = "assets/levels/common/audio/aud_map_down_left_2";
  static constexpr int kFrames = 25;
  static constexpr double kHoverTime = 0.3;
  static constexpr double kActivateFade = 0.3;
  static constexpr double kFlightTime = 1.0;
  static constexpr double kSoundFade = 0.5;

  // 0 no animation, 1 unfolding, 2 folding.
  int STATE = 0;
  bool in_map = false;

  explicit IntButtonMapImpl(Runtime& rt);
  void Init() override;

  // Shows the button with input at once and deletes the scene object, if given.
  void MapSetActive(const std::optional<std::string>& object);
  // Flies the scene object into the button, fades the button in, then runs the function.
  void MapActivate(const std::string& object, const engine::Json& function);
  void MouseDown();
  void MouseEnterAnim();
  void MouseLeaveAnim();

  // The frame (0 to 25) an animation stands on.
  int frame_of(const char* anim);

 private:
  // Plays `anim` from `start`, detaching `other`; STATE goes back to 0 at its end.
  void Play(const char* anim, const char* other, int start, int state);
  int Reverse(const char* running);

  engine::AnimId play_ = engine::kNoAnim;
};

}  // namespace game
