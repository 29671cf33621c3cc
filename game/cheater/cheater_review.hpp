#pragma once
// Review mode: marks with notes over a frozen level, saved as a screenshot with the notes as
// its report. The review key (Pause, F12) opens the review field; each press on it places a
// mark with a note; the next review key press saves the screenshot, and the engine's report
// that it is saved clears the field and lets the level go on.
#include <optional>
#include <string>

#include "engine/bus.hpp"
#include "engine/scene.hpp"
#include "game/cheater/cheater_part.hpp"

namespace game {

class CheaterReview : public CheaterPart {
 public:
  static constexpr const char* kLayout = "assets/shared/cheater/cheater_review.json";
  static constexpr const char* kHub = "hub_cheater_default";
  static constexpr const char* kField = "obj_cheater_review_field";
  static constexpr const char* kLabel = "txt_cheater_review_field";
  // The review key and the size keys (virtual-key codes of the developer-key message).
  static constexpr int kKeyPause = 19, kKeyF12 = 123;
  static constexpr int kKeyPlusPad = 107, kKeyPlus = 187, kKeyMinusPad = 109, kKeyMinus = 189;

  explicit CheaterReview(Cheater& panel);
  ~CheaterReview();
  // Its part of the panel's start-up: loads the templates into the panel (the panel then binds
  // them and calls InitReviewMode, which takes their copies).
  void Init();
  // Its part of the panel's teardown: a review under way is ended without a screenshot, so
  // nothing of it outlives the panel (the field hangs under the scene root).
  void Destroy();

  void InitReviewMode();
  void ReviewMode();
  void ReviewMark();
  void ReviewTextEditingDone();
  void ReviewBackUpdate();
  void ReviewMarkDragStart(int n);
  void ReviewMarkDrag(int n);
  void ReviewMarkDrop(int n);
  void ReviewBackDragStart(int n);
  void ReviewBackDrag(int n);
  void ReviewBackDrop(int n);
  void ReviewLinkUpdatePos(int n);
  void ReviewMarkUp();
  void ReviewMarkDown();
  void ReleaseReview();

  // What the panel's hot keys and the test bot ask.
  bool reviewmode_enabled() const { return enabled_; }
  bool review_text_editing() const { return editing_; }
  int review_mark_count() const { return count_; }
  std::optional<int> review_mark_dragged() const { return dragged_; }
  // A screenshot was asked for and its report has not come yet.
  bool screenshot_pending() const { return waiting_ != 0; }
  // The file of the last screenshot saved by review mode; empty before the first.
  const std::string& last_screenshot() const { return last_screenshot_; }

  static std::string MarkName(int n) { return "spr_cheater_review_field_mark_" + std::to_string(n); }
  static std::string BackName(int n) { return "spr_cheater_review_field_back_" + std::to_string(n); }
  static std::string InputName(int n) { return "ted_cheater_review_field_text_" + std::to_string(n); }
  static std::string NoteName(int n) { return "txt_cheater_review_field_text_" + std::to_string(n); }
  static std::string LinkName(int n) { return "grd_cheater_review_field_link_" + std::to_string(n); }
  static std::string TimerName(int n) { return "tmr_cheater_review_field_text_" + std::to_string(n); }

 private:
  // The property copies of the five templates, taken at start-up.
  struct Defaults {
    engine::Object review_field, review_field_mark, review_field_text, review_field_back, review_field_link;
  };
  // Makes `name` from a template under the field at a point of the field's own frame.
  bool Make(const std::string& name, const engine::Object& proto, engine::Point at);
  // The cursor's position in the field's frame.
  engine::Point CursorOnField();
  void SetDragActions(const std::string& object, const char* part, int n);
  // The notes on the field, one line each, for the screenshot's report.
  std::string Report();
  // Holds the level's animations and timers while review mode is on (unless the level is
  // paused already), and lets them go again.
  void HoldLevel();
  void ReleaseLevel();
  void StopWaiting();

  std::optional<Defaults> default_;
  bool enabled_ = false;
  int count_ = 0;
  bool editing_ = false;
  std::optional<int> dragged_;
  engine::SubscriptionId waiting_ = 0;
  bool level_held_ = false;
  int held_in_start_ = 0;
  std::string last_screenshot_;
};

}  // namespace game
