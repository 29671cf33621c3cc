#pragma once
// The game's interface glue `interface_impl`: at every level start it makes the top lock, the
// full-screen click catcher of the input lock (input off until a lock raises it), and it
// registers and drives the hint teleport dialog and the achievement notice panels, and hands
// them their notices; it holds the bonus counters' pick-ups and counts.
#include <optional>
#include <string>
#include <vector>

#include "game/services/ho_panel_glue.hpp"
#include "game/core/runtime.hpp"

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

  // The bonus counters (interface_impl_bonus.cpp). Morphs are kind 1 (`obj_bonus_<n>`, saved in
  // `bonus`), eyes kind 2 (`spr_col_eye_<n>`, saved in `bonus_ravens`); the counts are pairs
  // {kind 1, kind 2} of the saved state. The eye totals 7, 15 and 25 invite to the secret room
  // once each per profile; the 28th of a kind completes its achievement.
  static constexpr const char* kBonusPath = "assets/interface/int_bonus";
  static constexpr const char* kBonus = "int_bonus";
  static constexpr const char* kBonusTakeSound = "assets/levels/common/audio/aud_bonus_stuff_take";
  static constexpr const char* kBonusEffect = "assets/levels/menu/rm_collectable/fx/p_collectable";
  static constexpr double kBonusEffectZ = 99;
  static constexpr int kBonusSlots = 150;
  static constexpr int kBonusPerKind = 28;
  static constexpr int kPortalCosts[3] = {7, 15, 25};
  static constexpr double kBonusPulseEnd = 0.8, kBonusFadeEnd = 1.1;
  void BonusAdd();
  // The pick-up of object n of the kind (a click on it), `count` added to the counts.
  void GetBonus(int n, int count, int kind);
  void ShowBonus(int k);
  void HideBonus(int k);
  void SetBonus(int k);
  // Every chapter start: the objects collected already leave the chapter's rooms.
  void RemoveFlowersTotal();
  void AnimBonusObj(const std::string& object, int kind);
  void AnimBonusObjEnd(const std::string& object, int kind);

  // The hidden-object panel glue.
  HoPanelGlue& panels() { return panels_; }

 private:
  friend class HoPanelGlue;
  void Publish(const std::string& op, Fn fn) { expose(op, std::move(fn)); }
  static constexpr std::size_t kFigurines = 12;
  void GrantCollector();
  // Entry n of the flags `bonus` (kind 1) or `bonus_ravens` (kind 2); the list made when missing.
  engine::Json* BonusFlags(int kind, bool make);
  void BonusAchievement(int kind);
  void BonusInvitation();
  // The first-notice tutorial, when it is due; only beside a notice shown or waiting.
  void OfferAchievTutorial();
  static constexpr const char* kTutorLockTimer = "tmr_tutorial_tutor";
  HoPanelGlue panels_{*this};
};

}  // namespace game
