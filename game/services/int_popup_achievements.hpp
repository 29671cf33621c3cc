#pragma once
// The achievement popup `int_popup_achievements`: pairs of lines (a title and a description,
// each in its own colours) in a frame near the cursor, shown 0.35 s after the request and kept
// inside the screen. The bonus rooms show it while the pointer rests on an achievement or a
// collectable. One module, no look.
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntPopupAchievements : public Widget {
 public:
  static constexpr const char* kPath = "assets/interface/int_popup_achievements";
  static constexpr const char* kObject = "int_popup_achievements";
  static constexpr const char* kFrame = "grd_int_popup_achievements";
  static constexpr const char* kHub = "obj_int_popup_achievements_hub";
  static constexpr const char* kTitleTemplate = "txt_int_popup_achievements_1_default";
  static constexpr const char* kLineTemplate = "txt_int_popup_achievements_2_default";
  static constexpr const char* kDelayTimer = "tmr_int_popup_achievements_show";
  static constexpr double kDepth = 240;
  static constexpr double SHOW_TIME = 0.35;
  static constexpr double kAnimTime = 0.2;
  static constexpr double GRID_CORNER_W = 60, GRID_CORNER_H = 25, GRID_MID_W = 4, GRID_MID_H = 4;
  static constexpr double kMargin = 25;
  static constexpr double kCursorW = 32;

  static std::string Header(int k) { return "txt_int_popup_achievements_header_" + std::to_string(k); }
  static std::string Description(int k) { return "txt_int_popup_achievements_description_" + std::to_string(k); }

  struct Entry {
    std::string str_1, str_2;
    double r1 = 1, g1 = 1, b1 = 1, r2 = 1, g2 = 1, b2 = 1;
  };

  explicit IntPopupAchievements(Runtime& rt);
  // Depth 240 whatever z it is given; the delay timer moves to the top layer.
  void InitWidget(double z) override;
  // Keeps the list and (re)starts the delay; Show runs at its end.
  void ShowLater(const engine::Json& lines);
  // Cancels a pending delay and hides a popup that is up. During a show the hide waits for
  // the show's end.
  void RequestHide();
  // The end of the delay: lays out the lines and the frame and opens at the cursor.
  void Show();
  void ShowAnim(engine::Point start, engine::Point end, const std::string& id);
  void HideAnim(const std::string& id);
  void AnimEnd(const std::string& id);
  // Where the popup of the size w by h opens for the cursor, within the screen's bounds.
  static engine::Point Place(engine::Point cursor, double w, double h, double app_w);

  bool ishideanim = false;
  std::vector<Entry> event_tmr_end;
  bool waiting();
  bool showing() const { return showing_; }

 protected:
  void OnStepEnd(const std::string&, const engine::Json&) override {}

 private:
  // Starts the hide of the popup that is up, once.
  void HideShown();
  bool showing_ = false;
  bool hide_after_show_ = false;
};

}  // namespace game
