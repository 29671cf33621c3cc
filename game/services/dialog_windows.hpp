#pragma once
// The game services' half of the standard dialog windows: the dialog state the input lock and the
// custom game-mode dialog read, the click sound and the focus fades of dialog buttons and check
// boxes, the options dialog's credits button and the message dialog's thanks-for-playing action.
// The windows themselves open and close through the core (Common::DialogWindowShow/Hide).
#include <string>

#include "engine/value.hpp"
#include "game/services/service_component.hpp"

namespace game {

class DialogWindows : public ServiceComponent {
 public:
  explicit DialogWindows(CommonImpl& owner);

  // `dialog` of `common_impl`, fresh with every load of the game services.
  struct DialogState {
    // Set by every dialog opening, cleared by every closing: one flag, not a count.
    bool is_open = false;
    // Set by the message dialog's progress resets; the custom game-mode dialog's close reads
    // and clears it.
    bool is_reset = false;
  };
  DialogState dialog;

  // The click sound of a dialog button, after a debug line naming the dialog and the button.
  void DialogButtonMouseDown(const std::string& dialog_name, const std::string& button, const engine::Json& param);
  // Hand cursor and the focus picture "spr_dialog_<dialog>_button_<side>_focus" fading in;
  // leaving: default cursor, fading out. One full alpha takes `animtime`.
  void DialogButtonMouseEnter(const std::string& dialog_name, const std::string& side);
  void DialogButtonMouseLeave(const std::string& dialog_name, const std::string& side);
  // The same for a check box's "spr_dialog_<s>_check_focus" (s: the dialog and the check's name).
  void DialogCheckMouseEnter(const std::string& s);
  void DialogCheckMouseLeave(const std::string& s);
  // The options dialog's credits button: the options close (in the main menu only the window,
  // and the dialog counts as closed) and the credits room opens without recording the room.
  void DialogButtonCreditsMouseDown();
  // The options sliders (s: "sfx", "env", "mus", "voc", "gamma"): a click on the track; the
  // knob's focus fade on "spr_dialog_options_<s>_scroll_slider_focus"; the knob object's press
  // (starts its drag), drag events and drop.
  void DialogOptionsScrollDown(const std::string& s);
  void DialogOptionsScrollMouseEnter(const std::string& s);
  void DialogOptionsScrollMouseLeave(const std::string& s);
  void DialogOptionsScrollGrab(const std::string& s);
  void DialogOptionsScrollDrag(const std::string& s);
  void DialogOptionsScrollDrop(const std::string& s);
  // Closes the message dialog and goes back to the main menu.
  void DialogCommonThxPlaying();
  // The help dialog has nothing to show.
  void DialogHelpOpen() {}
  bool DialogIsDialogOpen() const { return dialog.is_open; }

 private:
  void Fade(const std::string& picture, bool in);
};

// Registers the core's view of this component (DialogServices) in the running start.
void RegisterDialogServices(Runtime& rt);

}  // namespace game
