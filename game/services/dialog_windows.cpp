/*
 * Gives dialog buttons, check boxes and option sliders their sounds, cursors and focus fades, and
 * lets the core reach the game services' dialog state. The constructor exposes the operations by
 * name; hover operations build a picture name and end in Fade, while slider clicks, drags and
 * drops go on to the core's OptionsDialogs. In the other direction the core calls
 * DialogServicesAdapter, which looks up CommonImpl on each call and passes the request to the
 * component concerned. RegisterDialogServices has to run before the core finds that adapter in its
 * links.
 */
#include "game/services/dialog_windows.hpp"

#include <memory>
#include <string_view>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

// The core raises and lowers the lock's catcher by this name.
static_assert(std::string_view(Common::kTopLock) == InterfaceImpl::kTopLock);

namespace {
constexpr const char* kAudio = "assets/levels/common/audio/";
constexpr const char* kCreditsRoom = "rm_credits";
constexpr const char* kMainMenuRoom = "rm_menu";

std::string Audio(const char* name) { return std::string(kAudio) + name; }
}  // namespace

DialogWindows::DialogWindows(CommonImpl& owner) : ServiceComponent(owner) {
  // Two of the three arguments are required, so a call may leave out the parameter.
  expose("DialogButtonMouseDown", &DialogWindows::DialogButtonMouseDown,
         {.names = {"the dialog", "the button", "the parameter"}, .required = 2});
  expose("DialogButtonMouseEnter", &DialogWindows::DialogButtonMouseEnter, {.names = {"the dialog", "the side"}, .required = 2});
  expose("DialogButtonMouseLeave", &DialogWindows::DialogButtonMouseLeave, {.names = {"the dialog", "the side"}, .required = 2});
  expose("DialogCheckMouseEnter", &DialogWindows::DialogCheckMouseEnter, {.names = {"the check box"}, .required = 1});
  expose("DialogCheckMouseLeave", &DialogWindows::DialogCheckMouseLeave, {.names = {"the check box"}, .required = 1});
  expose("DialogButtonCreditsMouseDown", &DialogWindows::DialogButtonCreditsMouseDown);
  expose("DialogCommonThxPlaying", &DialogWindows::DialogCommonThxPlaying);
  expose("DialogOptionsScrollDown", &DialogWindows::DialogOptionsScrollDown, {.names = {"the slider"}, .required = 1});
  expose("DialogOptionsScrollMouseEnter", &DialogWindows::DialogOptionsScrollMouseEnter, {.names = {"the slider"}, .required = 1});
  expose("DialogOptionsScrollMouseLeave", &DialogWindows::DialogOptionsScrollMouseLeave, {.names = {"the slider"}, .required = 1});
  expose("DialogOptionsScrollGrab", &DialogWindows::DialogOptionsScrollGrab, {.names = {"the slider"}, .required = 1});
  expose("DialogOptionsScrollDrag", &DialogWindows::DialogOptionsScrollDrag, {.names = {"the slider"}, .required = 1});
  expose("DialogOptionsScrollDrop", &DialogWindows::DialogOptionsScrollDrop, {.names = {"the slider"}, .required = 1});
  // Its parameter and position are ignored.
  expose("DialogHelpOpen", [this](const engine::Args&) {
    DialogHelpOpen();
    return engine::Json();
  });
  expose("DialogIsDialogOpen", &DialogWindows::DialogIsDialogOpen);
}

// The order of the tests decides the sound: the profile's name field comes first, then a check
// button of whichever dialog, and only then whether the player is in the menu. A "check" in the
// options dialog thus sounds the same in the menu and in the game.
void DialogWindows::DialogButtonMouseDown(const std::string& dialog_name, const std::string& button,
                                          const engine::Json& param) {
  eng().log().debug("dialog " + dialog_name + ": button " + button + (param.is_null() ? "" : " " + param.dump()));
  const char* sound = nullptr;
  if (dialog_name == "profile" && button == "name") sound = "aud_menu_click_username";
  else if (button == "check") sound = "aud_menu_options_click_obgects";
  else if (cmn().is_inmenunow) sound = "aud_menu_other_elements";
  else sound = "aud_menu_clk";
  // The local variable hides the component's sound() accessor, hence the explicit this.
  this->sound().PlayAudio("snd", Audio(sound));
}

// Sets the cursor and starts the fade together for buttons, check boxes and slider knobs. A hover
// on dialog "options", side "right" arrives here as "spr_dialog_options_button_right_focus".
void DialogWindows::Fade(const std::string& picture, bool in) {
  eng().cursors().set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  FocusFade({picture}, in);
}

void DialogWindows::DialogButtonMouseEnter(const std::string& dialog_name, const std::string& side) {
  Fade("spr_dialog_" + dialog_name + "_button_" + side + "_focus", true);
}
void DialogWindows::DialogButtonMouseLeave(const std::string& dialog_name, const std::string& side) {
  Fade("spr_dialog_" + dialog_name + "_button_" + side + "_focus", false);
}
void DialogWindows::DialogCheckMouseEnter(const std::string& s) { Fade("spr_dialog_" + s + "_check_focus", true); }
void DialogWindows::DialogCheckMouseLeave(const std::string& s) { Fade("spr_dialog_" + s + "_check_focus", false); }

// Closes the options in one of three ways and then goes to the credits in each case: from the main
// menu just the window, elsewhere through the dialog's own Close, or the window alone with a
// warning when there is no Close to call.
void DialogWindows::DialogButtonCreditsMouseDown() {
  sound().PlayAudio("snd", Audio(cmn().is_inmenunow ? "aud_menu_other_elements" : "aud_menu_clk"));
  Common& c = common();
  Room* rooms = module<Room>(module_name::kRoom);
  // Read before GotoRoom changes the current room; without a room module the name is empty, and
  // the main-menu branch is not taken.
  const std::string room = rooms ? rooms->GetCurrent() : "";
  c.SetPreviousRoom(room);
  if (room == kMainMenuRoom) {
    // In the main menu the options are left unsaved, but they are closed.
    c.options_dialogs().is_open = false;
    c.DialogWindowHide("options");
  } else if (const auto it = c.dialog.find("options"); it != c.dialog.end() && it->second.Close) {
    it->second.Close("right");
  } else {
    eng().log().warning("DialogButtonCreditsMouseDown: the options dialog has no Close; only its window closes");
    c.DialogWindowHide("options");
  }
  c.GotoRoom(kCreditsRoom, std::nullopt, true);
}

// The track click, drag and drop need the slider's values, which OptionsDialogs keeps. The grab
// below needs just the engine and the knob's object name, so it goes straight to KnobDrag.
void DialogWindows::DialogOptionsScrollDown(const std::string& s) { common().options_dialogs().ScrollDown(s); }
void DialogWindows::DialogOptionsScrollMouseEnter(const std::string& s) {
  Fade(OptionsDialogs::KnobPicture(s) + "_focus", true);
}
void DialogWindows::DialogOptionsScrollMouseLeave(const std::string& s) {
  Fade(OptionsDialogs::KnobPicture(s) + "_focus", false);
}
void DialogWindows::DialogOptionsScrollGrab(const std::string& s) { KnobDrag::Grab(eng(), OptionsDialogs::KnobObject(s)); }
void DialogWindows::DialogOptionsScrollDrag(const std::string& s) { common().options_dialogs().ScrollDrag(s); }
void DialogWindows::DialogOptionsScrollDrop(const std::string& s) { common().options_dialogs().ScrollDrop(s); }

// The level switch happens whether or not the message dialog is registered with a Close; a missing
// one is passed over silently.
void DialogWindows::DialogCommonThxPlaying() {
  Common& c = common();
  // Both the entry and its Close are tested, because a dialog may be registered with an empty
  // Close.
  if (const auto it = c.dialog.find("common"); it != c.dialog.end() && it->second.Close) it->second.Close(std::nullopt);
  c.LevelSwitch("menu", "game");
}

namespace {

// The core's way into the game services, usable also while they are not loaded: setters and clicks
// then do nothing, and the questions answer false. A new method should keep the same null test on
// impl().
class DialogServicesAdapter final : public DialogServices {
 public:
  explicit DialogServicesAdapter(Runtime& rt) : rt_(rt) {}

  bool Loaded() override { return impl() != nullptr; }
  void SetDialogOpen(bool open) override {
    if (CommonImpl* c = impl()) c->dialog_windows().dialog.is_open = open;
  }
  void SetDialogReset(bool on) override {
    if (CommonImpl* c = impl()) c->dialog_windows().dialog.is_reset = on;
  }
  bool LockHeld() override {
    CommonImpl* c = impl();
    return c && c->input_lock().lock_state;
  }
  bool MapOpen() override {
    CommonImpl* c = impl();
    // Only the value 1 counts as an open map, not every non-zero one.
    return c && c->is_in_map == 1;
  }
  void DialogButtonMouseDown(const std::string& dialog, const std::string& button, const engine::Json& param) override {
    if (CommonImpl* c = impl()) c->dialog_windows().DialogButtonMouseDown(dialog, button, param);
  }
  bool SkipPuzzle() override {
    CommonImpl* c = impl();
    // False can mean that the services are not loaded or that the puzzle operation itself answered
    // false.
    return c && c->minigame().RunPuzzleOp(MiniGameFrame::PuzzleOp::Skip);
  }

 private:
  // Asked anew on each call instead of keeping the pointer, since the services, and the dialog
  // flags with them, are made afresh on each load.
  CommonImpl* impl() { return impl_.get(rt_.engine.modules()); }
  Runtime& rt_;
  engine::ModuleRef<CommonImpl> impl_{module_name::kCommonImpl};
};

}  // namespace

// Calling it again keeps the adapter already registered. The adapter holds rt by reference, so the
// runtime must outlive the links that own it.
void RegisterDialogServices(Runtime& rt) {
  GameServiceLinks& links = rt.ctx->links;
  if (!links.dialogs) links.dialogs = std::make_unique<DialogServicesAdapter>(rt);
}

}  // namespace game
