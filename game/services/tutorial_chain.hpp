#pragma once
// What follows the answer to a tutorial box: the tutorial is marked done, its box closes, what
// it changed comes back, and the next tutorial of its chain shows; declining ends the chapter's
// tutorials.
//
// The achievement notice panels (`int_achiev`), the map button's look (`int_button_map_impl`)
// and the inventory bar (`int_inventory`) are reached by name through the module registry:
// `busy_panel(i)` answers 1 while panel i shows a notice, `AchMouseLeave(i)` restarts its
// hiding, `in_map()` is true while the map is being opened, `GetAutohide()` and `Hide(false)`
// are the bar's. Without one of them its part does nothing.
#include <string>

#include "engine/value.hpp"
#include "game/services/service_component.hpp"

namespace game {

class TutorialChain : public ServiceComponent {
 public:
  explicit TutorialChain(CommonImpl& owner);

  // button_id: "yes", "no", "some" (the opening question), "ok", "skip", or "empty" (closed by
  // the caller without a button). Acts on the tutorial shown last (`current` of the tutorial
  // record of Texts).
  void Tutorial_Click(const std::string& button_id);

  // Each achievement notice panel that is busy gets its mouse-leave handling.
  void ReleaseBusyAchievPanels();

 private:
  // Marks tutor_<i> for i in [from, to] done where it has a record.
  void MarkRange(int from, int to);
  // Marks the tutorial done in the saved state's current progress; nothing without a record.
  void MarkDone(const std::string& tutorial);
  bool Done(const std::string& event);
  void Decline(const std::string& current);
  void Some();
  void FollowUp(const std::string& current);
  void Hide();
  // The saved inventory auto-hide comes back; the bar is asked to hide when it is on.
  void RestoreInventory();
  // Each panel out on screen (its picture right of x -182) gets its mouse-leave handling.
  void ReleaseShownAchievPanels();
  void Show(const std::string& tutorial, double x, double y, const engine::Json& arrow);
  // "tutor_14" when it is not done and the first morph is not taken.
  void OfferMorphTutorial();
};

}  // namespace game
