#pragma once
// The achievement notice panels `int_achiev`: three panels at the left edge, each sliding in
// with a notice (an achievement's, or a collectable figurine's "qe_col_<n>"), standing until
// 4 s after its slide-in began, sliding out for 1 s. Notices that find every panel taken wait
// in `stack_name` and take the first panel that frees. A hovered panel is held on screen; a
// click leads to the achievements or the collectables room. One module, no look: the panels
// animate themselves.
#include <array>
#include <deque>
#include <string>

#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntAchiev : public Widget {
 public:
  static constexpr const char* kPath = "assets/interface/int_achiev";
  static constexpr const char* kObject = "int_achiev";
  static constexpr int kPanels = 3;
  static constexpr double SHOW_ANIM_TIME = 1;
  static constexpr double HIDE_ANIM_TIME = 1;
  static constexpr double SET_ANIM_TIME = 4;
  static constexpr double kParkedX = -180;
  static constexpr double kSlide = 347;
  static constexpr double kShownX = kParkedX + kSlide;
  static constexpr const char* kAppearSound = "assets/levels/common/audio/aud_game_help_appears";
  static constexpr const char* kDisappearSound = "assets/levels/common/audio/aud_game_help_dissappears";
  static constexpr const char* kAchievPictures = "assets/levels/common/achievement/";
  static constexpr const char* kCollectablePictures = "assets/levels/common/collectable/";
  static constexpr const char* kHideStepId = "hide";

  static bool IsCollectable(const std::string& key) { return key.rfind("qe_col_", 0) == 0; }
  static std::string Panel(int i) { return "spr_int_achiev_" + std::to_string(i); }
  static std::string Title(int i) { return "txt_int_achiev_" + std::to_string(i); }
  static std::string Line(int i) { return Title(i) + "_text"; }
  static std::string Picture(int i) { return "spr_int_achiev_pic_" + std::to_string(i); }
  static std::string Counter(int i) { return Title(i) + "_collectable"; }
  static std::string Timer(int i) { return "tmr_ach_" + std::to_string(i); }

  explicit IntAchiev(Runtime& rt);
  // Keeps the layout's depth whatever z it is given; every panel free and parked.
  void InitWidget(double z) override;
  // On a wide screen the root moves left by half the width beyond 1024, else it stands at 0.
  void CheckScreen();
  // Puts the key on the first free panel and takes it out of the queue; with every panel taken
  // the key stays queued.
  void SetAchiev(const std::string& key);
  // The slide-in; unless the panel is held its hide timer starts at 4 s.
  void ShowAnim(const std::string& id, int panel);
  // The slide-out, 347 px to the left from where the panel stands; its end frees the panel.
  void HideAnim(const std::string& id, int panel);
  // The end of a hide timer: the slide-out through the glue's HideAchiev.
  void TimerEnd(const std::string& id, int panel);
  // The end of a slide-out: the panel is free and takes the first waiting key.
  void HideAchiev(int panel);
  // Hover: holds the panel (bringing it back from a slide-out); the tutorial code passes
  // from_tutor, which leaves the cursor alone.
  void AchMouseEnter(int panel, bool from_tutor = false);
  // Releases the hold: the hide timer starts again at 4 s, or with from_tutor the slide-out
  // starts at once.
  void AchMouseLeave(int panel, bool from_tutor = false);
  // Marks the panel held without moving it.
  void AchMouseEnterSet(int panel);
  // The panels' clicks: leave the chapter for the achievements or the collectables room.
  void GotoAchievements();
  void GotoCollectable();

  bool Busy(int panel) const { return Valid(panel) && busy_panel[Index(panel)] != 0; }
  int held() const { return mouseon_; }

  std::deque<std::string> stack_name;
  std::array<int, kPanels> busy_panel{};
  int close_id = 0;

 protected:
  void OnStepEnd(const std::string&, const engine::Json&) override {}

 private:
  static bool Valid(int panel) { return panel >= 1 && panel <= kPanels; }
  static std::size_t Index(int panel) { return static_cast<std::size_t>(panel - 1); }
  // False, with a warning, for a panel number outside 1 to 3.
  bool Check(const char* op, int panel);
  void Fill(int panel, const std::string& key);
  void StartTimer(int panel);
  void LeaveForBonusRoom(const char* room);

  int mouseon_ = 0;
  double pos_x_ = 0;
  double pos_x_new_ = 0;
};

}  // namespace game
