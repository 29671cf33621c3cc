#pragma once
// The rate-and-feedback room `rm_sequel` of the menu level: a question naming the game, three
// screenshots that a click enlarges (and shrinks again) and that the arrows browse while one is
// enlarged, and three buttons: rate and feedback hand the request to the phone bridge and go
// back to the main menu, back goes there at once. Its state lives as long as the menu level.
#include <array>
#include <optional>
#include <string>

#include "game/core/runtime.hpp"

namespace game {

class RmSequel : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_sequel/mod_sequel";
  static constexpr const char* kName = "rm_sequel";

  static constexpr const char* kText = "txt_sequel_text";
  static constexpr const char* kSneakPeak = "txt_sequel_sneakpeak";
  static constexpr const char* kBlack = "spr_sequel_screen_black";
  static constexpr const char* kArrows = "obj_sequel_btn_screen_hub";
  static constexpr const char* kCircles = "spr_sequel_circles";
  static constexpr const char* kCircle = "spr_sequel_circle";
  static constexpr const char* kQuestionId = "str_sequel_text_1";
  static constexpr const char* kTitleId = "window_title_qe";

  static constexpr int kScreens = 3;
  struct Pose {
    double x, y, z, angle;
  };
  // Where the layout shows the thumbnails: the pose a screenshot reached with the arrows goes
  // back to.
  static constexpr std::array<Pose, kScreens> kThumbPoses = {{{230, 640, 3, 0}, {230, 400, 2, 0}, {230, 160, 1, 0}}};
  // The page marker's x on the page indicator, by screenshot.
  static constexpr std::array<double, kScreens> kCircleX = {-48, 0, 47};
  static constexpr double kThumbScale = 0.3;
  static constexpr double kCentreX = 512, kCentreY = 384, kEnlargedZ = 11;
  static constexpr double kBlackAlpha = 0.6;
  static constexpr double kZoomTapBlock = 0.7, kBrowseTapBlock = 1.3;

  static std::string ScreenName(int n) { return "spr_sequel_screen_" + std::to_string(n); }

  explicit RmSequel(Runtime& rt);
  // Parks the room and writes the question.
  void Init() override;
  void Open() {}
  void PreClose() {}
  // A click on screenshot n (1 to 3; none: the current one): enlarges it, or shrinks it when it
  // is enlarged. Ignored while a zoom or browse runs.
  void ScreenDown(std::optional<int> n);
  // A browse arrow (1 next, -1 previous) while a screenshot is enlarged. Ignored while a zoom or
  // browse runs.
  void ArrowDown(int way);
  void BackDown();
  // The phone bridge's rating and feedback requests; then back to the main menu.
  void SequelDown();
  void SequelFeedbackDown();

  int screen_curr() const { return screen_curr_; }
  bool sliding() const { return slide_animation_ != 0; }
  const std::string& enlarged() const { return screen_; }

 private:
  void Shrink(const std::string& screen);
  void Enlarge(int n, const std::string& screen);
  void BackToMenu();

  int screen_curr_ = 0;      // the current screenshot, 1 to 3 once one has been enlarged
  int slide_animation_ = 0;  // 1 while a zoom or browse animation runs
  std::string screen_;       // the screenshot shown large
  Pose start_{0, 0, 0, 0};   // where the enlarged screenshot returns to
};

}  // namespace game
