#pragma once
// The Skip and Continue buttons of character dialogs.
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/service_component.hpp"
#include "game/core/sequence.hpp"

namespace game {

class DialogButtons : public ServiceComponent {
 public:
  explicit DialogButtons(CommonImpl& owner);

  // The character dialog under way, "obj_<place>_dialog_<dialog>"; empty when none. Set when
  // the dialog buttons show, emptied by the room when its dialog ends.
  std::string current_dialog;

  // A name that may go into an object name or a text call: letters, digits and "_".
  static bool IsPlainName(const std::string& name);

  // Character dialog buttons (dialogs.cpp). The panel rests detached; shown, it hangs on the
  // dialog's scene object at field x 944, y 620, hidden it slides to field x 1110 (both x plus
  // half of the width beyond 1024 on a wide screen). The places are where the screen shows it,
  // taken into the frame of the dialog's object (a full-screen object centred on the field).
  static constexpr const char* kDialogButtons = "obj_character_dialog_buttons";
  static constexpr const char* kDialogSkip = "spr_character_dialog_skip";
  static constexpr const char* kDialogContinue = "spr_character_dialog_continue";
  static constexpr const char* kDialogContinueArea = "obj_character_dialog_continue";
  static constexpr double kDialogButtonsShownX = 944;
  static constexpr double kDialogButtonsHiddenX = 1110;
  static constexpr double kDialogButtonsY = 620;
  static constexpr double kDialogButtonsSlide = 0.5;
  // loc: the place without its prefix ("onhighway"); dlg: the dialog ("farmer1"); buttons 1:
  // Skip alone, any other number: Skip and Continue. Skip's mouse-up becomes the text call
  // "rm_<loc>.skip_dlg_<dlg>()". Names that are not plain identifiers are refused, logged.
  void CharacterDialogButtonsShow(const std::string& loc, const std::string& dlg, int buttons);
  // Slides the panel out over the level's layer (no longer on the dialog's object, which its room
  // may delete meanwhile); at the end the buttons' mouse-up handlers go and it is detached.
  void CharacterDialogButtonsHide();
  // Hover of "skip" or "continue": hand cursor and focus fade-in; leave: the reverse.
  void CharacterDialogButtonMouseEnter(const std::string& butt_name);
  void CharacterDialogButtonMouseLeave(const std::string& butt_name);

  // The character dialog under way, from its first phrase until its finish: its room and what
  // ends it for a player who leaves that room (given the room he goes to, empty for a zoom of
  // it). Answers the dialog's token for DialogOver.
  std::uint64_t DialogUnderWay(const std::string& room, std::function<void(const std::string& to)> leave);
  // The dialog of that token is over; a later one stays.
  void DialogOver(std::uint64_t token);
  bool dialog_under_way() const { return static_cast<bool>(dialog_leave_); }
  // A room switch to `room`, or a zoom opening (room empty): a dialog under way in another
  // room, or under any zoom, ends as its leave says.
  void LeaveDialog(const std::string& room);

 private:
  // Half of (application width - 1024): the wide-screen shift of the dialog buttons.
  double WideShift();
  // Moves the panel from the dialog's object onto the level's layer, where it shows.
  void HangOnTheLevel();
  // The highest z among the children of `parent` but the panel (0 when none).
  double TopZBeside(const std::string& parent);
  void FadeFocus(const std::string& button, bool in);
  // The hover of a button by name (op names the function for the log): cursor and focus fade.
  void Hover(const char* op, const std::string& button, bool in);
  // Slides the panel along x from one rest to the other (plus the wide-screen shift); then runs
  // at the end. A slide takes the place of the one under way, whose `then` never runs.
  void Slide(double from, double to, int curve, std::function<void()> then);
  SequenceHandle slide_;
  std::string dialog_room_;
  std::function<void(const std::string& to)> dialog_leave_;
  std::uint64_t dialog_token_ = 0;
};

}  // namespace game
