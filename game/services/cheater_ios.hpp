#pragma once
// The on-device cheat panel `cheater_ios` (cheater mode only): a window that stays on screen
// with a toggle for its button panel (chapter jumps, one step, hint ready, story won, drag
// mode), two scrolling lists (the open progress events with a search keyboard, the chapter's
// rooms), a log view over a capture of the debug log, and info texts. No start-up step loads
// it: a build that wants it loads it where the game services set up the porting layer and calls
// its Init. It calls nothing of the desktop panel.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "game/core/runtime.hpp"

namespace game {

class CheaterIos : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/cheater_ios/mod_cheater_ios";
  static constexpr const char* kName = "cheater_ios";
  // The panel's scene data, loaded by Init (in cheater mode only) and attached to the widget layer.
  static constexpr const char* kLayout = "assets/levels/common/cheater_ios/cheater_ios.json";

  static constexpr const char* kRoot = "wnd_dialog_cheater";
  static constexpr const char* kButtons = "wnd_dialog_cheater_button";
  static constexpr const char* kToggle = "spr_dialog_cheater_visible";
  static constexpr const char* kToggleLabel = "txt_dialog_cheater_fps";
  static constexpr const char* kExample = "wnd_dialog_cheater_button_example";
  static constexpr const char* kFpsText = "txt_dialog_cheater_fps_check";
  static constexpr const char* kFpsTimer = "tmr_dialog_cheater_fps";
  static constexpr const char* kListFrame = "obj_dialog_cheater_list_full";
  static constexpr const char* kListParent = "obj_dialog_cheater_full";
  static constexpr const char* kList = "obj_dialog_cheater_list";
  static constexpr const char* kScrollBar = "obj_dialog_cheater_scroll_full";
  static constexpr const char* kScrollThumb = "spr_dialog_cheater_scroll";
  static constexpr const char* kKeyboard = "obj_dialog_cheater_keyboard";
  static constexpr const char* kKeyPrefix = "wnd_cheater_ios_keyboard_";
  static constexpr const char* kSearchText = "txt_dialog_cheater_keyboard";
  static constexpr const char* kSearchInfo = "txt_dialog_cheater_keyboard_info";
  static constexpr const char* kLogButton = "wnd_dialog_cheater_log";
  static constexpr const char* kLogWindow = "wnd_dialog_cheater_log_win";
  static constexpr const char* kLogText = "txt_dialog_cheater_log_text";
  static constexpr const char* kLogThumb = "spr_dialog_cheater_scroll_log_drag";
  static constexpr const char* kLogDrag = "obj_dialog_cheater_scroll_log_drag";
  static constexpr const char* kRowPicture = "assets/levels/common/cheater_ios/back_list";
  static constexpr const char* kRowFont = "assets/levels/common/cheater_ios/font";
  static constexpr const char* kKeySound = "assets/levels/common/keyboard/aud_enter_name";

  // The lists: rows 32 px apart, 16 in view, the list's origin at y -233 in its parent, and a
  // thumb travel of 0 to 474 px (the thumb's y is the cursor's field y less 20).
  static constexpr double kRowStep = 32;
  static constexpr int kRowsInView = 16;
  static constexpr double kListY = -233;
  static constexpr double kThumbTravel = 474;
  static constexpr double kThumbOffset = 20;
  static constexpr int kSearchMax = 15;  // characters
  // The log bar: the cursor's field y from 135 to 716; the thumb's y at the top is -276.
  static constexpr double min_y_log_cur_pos = 135;
  static constexpr double max_y_log_cur_pos = 716;
  static constexpr double min_y_scroll_pos = -276;
  // The captured log holds at most this many bytes; a single longer entry is cut to it.
  static constexpr std::size_t kLogLimit = 5000;

  explicit CheaterIos(Runtime& rt);
  ~CheaterIos() override;

  void Init() override;

  // The handler of every cheat button: "hint", "next", "visible", "level1".."level4",
  // "levelscr", "levelalt", "rooms", "progress", "finish", "drag1", "drag0".
  void CheIOS_Cheater(const std::string& id);
  void CheIOS_fps();
  void CheIOS_checkFps();
  // The first open event: its position in the chapter's event list (from 1) or its id; with
  // none open, the last position or the last id (nothing for an empty list).
  engine::Json CheIOS_ProgressFind(bool is_need_get_number);
  // Marks done every open event from position `first` to `last` (from 1), queues their
  // subscribers in quest order, then runs the queue of the recorded room once.
  void CheIOS_ProgressExecute(std::optional<int> firstevent_number, std::optional<int> lastevent_number);
  void CheIOS_progress_update();
  void CheIOS_room_update();
  void CheIOS_clk();
  void CheIOS_drag();
  void CheIOS_dragdrop() {}
  void CheIOS_ButtonTap(const std::string& key);
  void CheIOS_BackspaceTap();
  void CheIOS_ButtonFadeOn();
  void CheIOS_ButtonFadeOff() {}
  void init_log_switch();
  void CheIOS_LogShow();
  void CheIOS_LogHide();
  void CheIOS_LogScrollDrag();
  void CheIOS_LogScrollDragDrop();
  void example_function();
  void CheIOS_example();

  // The first two characters of a frame rate written as text: 120 -> "12", 8.5 -> "8.".
  static std::string FpsText(double rate);

  // The scroll factor of the open list (list pixels per pixel of thumb travel); 0 when the
  // list needs no scrolling.
  double value = 0;
  // The captured debug log: entries of a blank, a line break and the text, oldest first.
  std::string log_text;
  // The key name last tapped; none at load.
  std::optional<std::string> old_char;
  // Init ran in cheater mode and the panel's objects are in place.
  bool built() const { return built_; }
  bool capturing() const { return output_ != 0; }

 private:
  // False (with a log line) when the panel was not built: outside cheater mode nothing acts.
  bool Ready(std::string_view op);
  void Blink(const std::string& object);
  void Capture(std::string_view text);
  // The progress records of the current progress type; an event without a record is not open.
  engine::Json* Record(const std::string& event);
  bool Open(const std::string& event);
  void MarkAndQueue(const std::string& event);
  void RunRecordedRoomQueue();
  void ChapterButton(int code);
  void Toggle();
  void ShowList(bool keyboard);
  void HideList();
  void BuildList(const std::vector<std::string>& entries, bool progress);
  void SetScroll(int rows);
  // Search over the open events: dims the rows of the others, answers the count.
  int SearchAndDim(const std::string& text);
  void RowsFullColour();
  void SetResult(const std::string& text, double r, double g, double b);
  void PlayKey();
  std::string CurrentProgressType();
  const std::vector<std::string>* ProgressNames();

  bool built_ = false;
  engine::Log::OutputId output_ = 0;
  std::deque<std::size_t> entry_sizes_;  // bytes of each captured entry, oldest first
};

}  // namespace game
