#pragma once
// The expansion-file download screen `rm_obb`: a full-screen page for Android phones whose game
// data comes in an expansion file. On entry it asks the expansion-file service: with the data
// present it fades its hub out in 0.1 s and goes on to the intro; while a download runs it
// follows the downloader's state, progress and completion messages (developer mode shows a text
// for each state). The game's start-up asks the same service itself, so no switch of the game
// enters this room; it does what it does when one does.
//
// Loaded (Init, no subscription) -> PreOpen asks -> "download": three subscriptions, the page stays
// until a switch leaves it (PreClose ends them) | "error": the error text stays | anything else:
// hide 0.1 s -> rm_intro.
#include <string>

#include "engine/bus.hpp"
#include "engine/value.hpp"
#include "game/core/runtime.hpp"

namespace game {

class RmObb : public GameModule {
 public:
  static constexpr const char* kName = "rm_obb";
  static constexpr const char* kPath = "assets/levels/menu/rm_obb/mod_obb";
  static constexpr const char* kBack = "spr_obb_bg";
  static constexpr const char* kHub = "obj_obb_hub";
  static constexpr const char* kProgressGroup = "obj_obb_progress";
  static constexpr const char* kStateText = "txt_obb_progress_download";
  static constexpr const char* kProgressText = "txt_obb_progress";
  static constexpr const char* kProgressTimer = "tmr_obb_progress";
  static constexpr const char* kLogPrefix = "[menu::obb] ";
  static constexpr const char* kStateTextPrefix = "str_rm_obb_progress_";
  static constexpr const char* kUnknownState = "OBB_STATE_UNKOWN";
  // What the page shows after the service's answer "error".
  static constexpr const char* kErrorText = "str_rm_obb_download_error";
  static constexpr double kHideTime = 0.1;
  static constexpr double kHideFrom = 0.1;
  static constexpr double kProgressTime = 1;
  // The state names the downloader sends, each with its text in the string table; a name
  // outside the list is taken as kUnknownState.
  static const char* const kStates[];

  explicit RmObb(Runtime& rt);
  void Init() override;
  void PreOpen();
  void Open();
  void PreClose();
  void Close();

  // The downloader's messages.
  void UpdateProgress(const engine::Json& message);
  void DownloadCompleted();
  void DownloadStateChanged(const engine::Json& message);

  const std::string& need_download_obb() const { return need_download_obb_; }
  const std::string& str_progress() const { return str_progress_; }
  // The subscriptions held: state, completion, progress.
  bool subscribed_state() const { return sub_state_ != 0; }
  bool subscribed_completed() const { return sub_completed_ != 0; }
  bool subscribed_progress() const { return sub_progress_ != 0; }

 private:
  void Log(const std::string& text);
  void StartTimerProgress();
  void StopTimerProgress();
  void StartAnimHideByLocalObb();
  void EndAnimHide();
  void DownloadError();
  void Unsubscribe(engine::SubscriptionId& sub);
  bool DeveloperMode();

  std::string need_download_obb_ = "ready";
  bool show_ = false;
  double progress_state_ = 0;
  std::string str_progress_;
  double progress_ = 0;
  engine::SubscriptionId sub_state_ = 0;
  engine::SubscriptionId sub_completed_ = 0;
  engine::SubscriptionId sub_progress_ = 0;
};

}  // namespace game
