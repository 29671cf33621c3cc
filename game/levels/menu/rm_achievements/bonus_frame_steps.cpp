/*
 * Takes the chapter's interface away around a bonus room and gives it back, driven by the owner
 * room's own lifecycle. Opening removes input and visibility together, while the return is split:
 * PreClose starts the fade-in and Close restores input, so a widget that is still appearing takes
 * no presses. Exit restores no widgets; it only picks the target and switches rooms. Modules are
 * looked up at the time of each call, and an absent one just loses its step.
 */
#include "game/levels/menu/rm_achievements/bonus_frame_steps.hpp"

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/interface/interface_impl.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/levels/common/sound.hpp"
#include "game/levels/menu/rm_achievements/rm_achievements.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/int_inventory.hpp"
#include "game/shared/interface/int_taskpanel.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/interface/widget_ids.hpp"
#include "game/shared/module_names.hpp"
#include "game/shared/room.hpp"

namespace game {

namespace {
// The widgets that fade out while a bonus room is open, and those that lose their input too.
constexpr const char* kFaded[] = {widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint,
                                  widget::InterfaceWidget_BtnGuide, widget::InterfaceWidget_BtnMap,
                                  widget::InterfaceWidget_BtnMenu};

// The existence check lets the same steps run in levels where the object is not loaded.
void SetInputIfThere(engine::Scene& scene, const char* object, bool on) {
  if (scene.exists(object)) scene.set_prop(object, "input", on);
}
}  // namespace

bool BonusFrameSteps::InChapter() { return !owner_.cmn().is_inmenunow; }

void BonusFrameSteps::PreOpen() {
  auto& E = owner_.eng();
  if (desc_.drag_mode_off) E.phone().set_drag_mode(false);
  // This stands before the InChapter check below, so the mark is set in the menu level as well.
  if (auto* ach = owner_.module<RmAchievements>(RmAchievements::kName)) ach->in_rm_acievements = true;
  else E.log().debug(desc_.room + ": rm_achievements is not loaded; no bonus-room mark");
  auto* impl = owner_.module<InterfaceImpl>(module_name::kInterfaceImpl);
  if (impl) impl->DialogHintHide();
  Sound& sound = owner_.cmn().sound();
  // The order matters: stopping every ambience after PlayAudio would silence the room's own loop
  // too.
  sound.StopAllEnv();
  sound.PlayAudio("env", desc_.ambience);
  if (!InChapter()) return;
  if (auto* ui = owner_.module<Interface>(module_name::kInterface)) {
    ui->WidgetSetInput(widget::InterfaceWidget_Achiev, false);
    if (desc_.counters_input) ui->WidgetSetInput(widget::InterfaceWidget_Bonus, false);
    for (const char* w : kFaded) {
      // Input goes first because the widget stays on screen during its fade and could otherwise
      // still be pressed.
      ui->WidgetSetInput(w, false);
      ui->WidgetSetVisible(w, false, true);
    }
  }
  SetInputIfThere(E.scene(), IntInventory::kBar, false);
  SetInputIfThere(E.scene(), IntTaskPanel::kObject, false);
}

void BonusFrameSteps::PreClose() {
  auto& E = owner_.eng();
  if (desc_.drag_mode_off) E.phone().set_drag_mode(true);
  if (auto* impl = owner_.module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->PopupAchievementHide();
  // With close_stops_ambience false the loop plays on, and it is left to whatever comes next to
  // stop it.
  if (desc_.close_stops_ambience) owner_.cmn().sound().StopAllEnv();
  if (!InChapter()) return;
  // Visibility only. Input stays off until Close walks the same list, so a widget added to kFaded
  // is covered in PreOpen, here and in Close alike.
  if (auto* ui = owner_.module<Interface>(module_name::kInterface))
    for (const char* w : kFaded) ui->WidgetSetVisible(w, true, true);
}

void BonusFrameSteps::Close() {
  auto& E = owner_.eng();
  // Cleared ahead of the InChapter check, so the flag also goes down in the menu level.
  if (auto* impl = owner_.module<CommonImpl>(module_name::kCommonImpl)) impl->go_acievements = false;
  if (!InChapter()) return;
  // The room the player came from may still hold the lock (a composite item's close-up open).
  owner_.cmn().Lock(0);
  if (auto* ui = owner_.module<Interface>(module_name::kInterface)) {
    ui->WidgetSetInput(widget::InterfaceWidget_Achiev, true);
    // Given back whether or not counters_input had it turned off on opening.
    ui->WidgetSetInput(widget::InterfaceWidget_Bonus, true);
    for (const char* w : kFaded) ui->WidgetSetInput(w, true);
  }
  SetInputIfThere(E.scene(), IntInventory::kBar, true);
}

void BonusFrameSteps::Exit() {
  auto& E = owner_.eng();
  owner_.cmn().PlayAudio("snd", kClick);
  Room* room = owner_.module<Room>(module_name::kRoom);
  // Without the switch module nothing can change rooms, so the player stays here and the log gets
  // a warning.
  if (!room) {
    E.log().warning(desc_.room + ": no room switch is loaded; the room cannot be left");
    return;
  }
  if (!InChapter()) {
    room->Switch(kExtraRoom);
    return;
  }
  if (auto* ach = owner_.module<RmAchievements>(RmAchievements::kName)) ach->in_rm_acievements = false;
  // This is the chapter room the core recorded, not the bonus room on screen; that is what makes
  // it usable as the way back.
  const std::optional<std::string> back = owner_.common().GetCurrentRoom();
  if (!back) {
    E.log().warning(desc_.room + ": no chapter room is recorded to return to");
    return;
  }
  room->Switch(*back);
}

void BonusFrameSteps::MouseEnterBack() {
  auto& E = owner_.eng();
  auto& scene = E.scene();
  if (scene.exists(desc_.exit_focus)) {
    // The fade starts from the present alpha, not from 0. If the pointer returns while the sprite
    // is at 0.4, it goes from 0.4 to 1 over kFocusFade without a jump.
    const double a = scene.get_prop(desc_.exit_focus, "alpha").get<double>();
    E.anim().animate(desc_.exit_focus, engine::Prop::Alpha, {{0, a}, {kFocusFade, 1}});
  }
  E.cursors().set(CURSOR_HAND);
}

void BonusFrameSteps::MouseLeaveBack() {
  auto& E = owner_.eng();
  auto& scene = E.scene();
  if (scene.exists(desc_.exit_focus)) {
    // The same rule in reverse: leaving at alpha 0.4 fades from 0.4 to 0, again over the whole 0.3
    // seconds.
    const double a = scene.get_prop(desc_.exit_focus, "alpha").get<double>();
    E.anim().animate(desc_.exit_focus, engine::Prop::Alpha, {{0, a}, {kFocusFade, 0}});
  }
  E.cursors().set(CURSOR_DEFAULT);
}

}  // namespace game
