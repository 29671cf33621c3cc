#pragma once
// The game's interface glue `interface_impl`: at every level start it makes the top lock, the
// full-screen click catcher of the input lock (input off until a lock raises it), and it
// registers and drives the hint teleport dialog and the achievement notice panels, and hands
// them their notices.
#include <optional>
#include <string>
#include <vector>

#include "game/interface/ho_panel_glue.hpp"
#include "game/shared/runtime.hpp"

namespace game {

class InterfaceImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/interface/mod_interface_impl";
  static constexpr const char* kTopLock = "obj_int_top_lock";
  static constexpr const char* kDialogHintPath = "assets/interface/int_dialog_hint";
  static constexpr const char* kDialogHint = "int_dialog_hint";
  static constexpr const char* kAchievPath = "assets/interface/int_achiev";
  static constexpr const char* kAchiev = "int_achiev";
  static constexpr double kAchievZ = 250;

  explicit InterfaceImpl(Runtime& rt);
  void Init() override;
  // Registers the hint teleport dialog (z 0 when none is given).
  void DialogHintAdd(std::optional<double> z);
  // Asks the dialog to show the room's picture ({"room": room}); false when no dialog takes the
  // message, so the caller leaves its teleport flag off.
  bool DialogHintShow(const std::string& room);
  void DialogHintHide();
  // Registers the replay result window (its layout keeps its own depth) and shows it.
  static constexpr const char* kSecretroomPath = "assets/interface/int_dialog_secretroom";
  static constexpr const char* kSecretroom = "int_dialog_secretroom";
  void SecretroomAdd();
  void ShowStarsWindow();
  // The global task panel: registered at every chapter start (its layout keeps its own depth);
  // the current task's number is saved; a show while one runs is dropped.
  static constexpr const char* kGlobalTaskPath = "assets/interface/int_global_task";
  static constexpr const char* kGlobalTask = "int_global_task";
  void GlobalTaskAdd(std::optional<double> z);
  void SetCurrentGlobalTask(int n);
  // `then` (a text call) runs once the panel is in.
  void ShowGlobalTask(const std::string& then);
  void HideGlobalTask();
  // The game has no clues panel: the inventory's clues button does nothing.
  void ShowCluesPanel() {}
  // Registers the achievement notice panels at z 250 and places them for the screen.
  void AchievAdd();
  // The notice of an achievement, or of a collectable ("qe_col_<n>"), handed to the notice
  // panels. An achievement's notice is put up only when its count now equals its target, so
  // counting one up past its target shows nothing again; the first achievement notice may
  // bring its tutorial. The twelfth figurine's notice also grants `collector` once.
  void ShowAchiev(const std::string& name);
  // The slide-out of the panel `close_id` of the notice panels.
  void HideAchiev();
  // Opens the achievement tutorial tutor_<n> beside notice panel p, its arrow at the panel.
  void ShowAchieveTutor(int p, int n);
  // The achievement popup of the bonus rooms: registration, a show after its delay (a list of
  // lines {str_1, str_2, color_r_1 ... color_b_2}) and its hide.
  static constexpr const char* kPopupAchievPath = "assets/interface/int_popup_achievements";
  static constexpr const char* kPopupAchiev = "int_popup_achievements";
  void PopupAchievementAdd();
  void PopupAchievementShow(const engine::Json& lines);
  void PopupAchievementHide();
  // The notices handed to the panels in this level start, in order.
  std::vector<std::string> notices;

  // The hidden-object panel glue.
  HoPanelGlue& panels() { return panels_; }

 private:
  friend class HoPanelGlue;
  void Publish(const std::string& op, Fn fn) { expose(op, std::move(fn)); }
  static constexpr std::size_t kFigurines = 12;
  void GrantCollector();
  // The first-notice tutorial, when it is due; only beside a notice shown or waiting.
  void OfferAchievTutorial();
  static constexpr const char* kTutorLockTimer = "tmr_tutorial_tutor";
  HoPanelGlue panels_{*this};
};

}  // namespace game
