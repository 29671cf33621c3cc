/*
 * Runs the shared opening and closing of a bonus room, driven by the switches in desc_. Register,
 * PreOpen, Open, PreClose and Close each do the frame's work first and then call the room's hook.
 * The widgets PreOpen hides in a chapter come back in two stages: they are shown again in PreClose
 * and take input again in Close. exiting_ ties those stages to Exit, which raises it before the
 * room switch; PreClose and Close test it, and Close lowers it. In the menu level InChapter is
 * false and these chapter steps are skipped.
 */
#include "game/content/menu/bonus_room_frame.hpp"

#include <array>

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
// The widgets a bonus room hides in a chapter (and shows again), with their input.
constexpr std::array<const char*, 5> kHidden{widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint,
                                             widget::InterfaceWidget_BtnGuide, widget::InterfaceWidget_BtnMap,
                                             widget::InterfaceWidget_BtnMenu};
}  // namespace

bool BonusRoomFrame::IsBonusRoom(const std::string& room) {
  return room == "rm_achievements" || room == "rm_collectable" || room == "rm_collectable2" || room == "rm_secretroom";
}

// The base class is initialised before desc_, so desc.room is read before the move empties desc.
// The body must therefore use desc_, not the parameter.
BonusRoomFrame::BonusRoomFrame(Runtime& rt, BonusRoomDesc desc) : RoomModule(desc.room, rt), desc_(std::move(desc)) {
  expose("Exit", [this](const engine::Args&) {
    Exit();
    return engine::Json();
  });
  if (desc_.offers_hide)
    expose("Hide", [this](const engine::Args&) {
      Exit();
      return engine::Json();
    });
  expose("MouseEnterBack", [this](const engine::Args&) {
    MouseEnterBack();
    return engine::Json();
  });
  expose("MouseLeaveBack", [this](const engine::Args&) {
    MouseLeaveBack();
    return engine::Json();
  });
}

bool BonusRoomFrame::InChapter() { return !cmn().is_inmenunow; }

void BonusRoomFrame::Register() {
  exiting_ = false;
  RoomInit();
}

void BonusRoomFrame::SetInAchievements(bool on) {
  auto& modules = eng().modules();
  // The call goes through the module table by name, so a room can set the flag without holding the
  // achievements room. The has_op test covers a level where that operation is not offered.
  if (modules.has_op(kAchievementsRoom, "SetInRmAcievements")) modules.call(kAchievementsRoom, "SetInRmAcievements", {on});
  else eng().log().debug(name() + ": the achievements room keeps no open flag here; it stays as it is");
}

void BonusRoomFrame::SetLookInput(const std::string& look, bool on) {
  if (eng().scene().exists(look)) eng().scene().set_prop(look, "input", on);
  else eng().log().debug(name() + ": no look object " + look + " to turn " + (on ? "on" : "off"));
}

// --- entering -----------------------------------------------------------------------------------

void BonusRoomFrame::PreOpen() {
  if (desc_.sets_in_achievements) SetInAchievements(true);
  // No bonus room takes the hint's teleport into a chapter room.
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->DialogHintHide();
  if (desc_.drag_mode_off) eng().phone().set_drag_mode(false);
  auto& sound = cmn().sound();
  // Naming the ambience spares it from the stop, so a loop that is already running is not cut. The
  // play request below is made in both cases, unless the room has no ambience.
  if (desc_.keeps_own_ambience) sound.StopAllEnv(desc_.ambience);
  else sound.StopAllEnv();
  if (!desc_.ambience.empty()) sound.PlayAudio("env", desc_.ambience);
  if (InChapter()) ChapterWidgetsOff();
  RoomPreOpen();
}

void BonusRoomFrame::ChapterWidgetsOff() {
  Interface* ui = module<Interface>(module_name::kInterface);
  // Returning here also skips the look objects below, so without an interface their input and the
  // hint look's position stay unchanged.
  if (!ui) return eng().log().debug(name() + ": no interface; the chapter's widgets stay as they are");
  ui->WidgetSetInput(widget::InterfaceWidget_Achiev, false);
  if (desc_.bonus_widget_off) ui->WidgetSetInput(widget::InterfaceWidget_Bonus, false);
  // Input goes off for the whole list before the first widget is hidden, so none of them can take
  // a click while another is being hidden.
  for (const char* id : kHidden) ui->WidgetSetInput(id, false);
  for (const char* id : kHidden) ui->WidgetSetVisible(id, false, true);
  SetLookInput(kInventoryLook, false);
  if (desc_.task_panel_off) SetLookInput(kTaskPanelLook, false);
  if (desc_.moves_hint_look && eng().scene().exists(kHintLook)) Set(kHintLook, {{"y", kHintLookAway}});
}

void BonusRoomFrame::Open() {
  if (InChapter() && desc_.inventory_off_at_open) SetLookInput(kInventoryLook, false);
  RoomOpen();
}

// --- leaving ------------------------------------------------------------------------------------

void BonusRoomFrame::PreClose() {
  if (desc_.drag_mode_off) eng().phone().set_drag_mode(true);
  if (desc_.hides_popup_on_leave)
    if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->PopupAchievementHide();
  if (desc_.stops_ambience_on_leave) cmn().sound().StopAllEnv();
  // Close repeats this test, and the two must agree or widgets would be visible without input, or
  // the reverse. With restores_only_through_exit set and exiting_ false, the result is false and
  // the widgets stay hidden; with exiting_ true, or the switch unset, they come back.
  if (InChapter() && (exiting_ || !desc_.restores_only_through_exit)) ChapterWidgetsBack();
  RoomPreClose();
}

void BonusRoomFrame::ChapterWidgetsBack() {
  if (Interface* ui = module<Interface>(module_name::kInterface))
    for (const char* id : kHidden) ui->WidgetSetVisible(id, true, true);
  if (desc_.moves_hint_look && eng().scene().exists(kHintLook)) Set(kHintLook, {{"y", kHintLookHome}});
}

void BonusRoomFrame::Close() {
  if (auto* impl = module<CommonImpl>(module_name::kCommonImpl)) impl->go_acievements = false;
  if (InChapter() && (exiting_ || !desc_.restores_only_through_exit)) ChapterInputBack();
  // Lowered only after the test above has used it, and before the hook: RoomPreClose can still see
  // exiting() as true, while RoomClose sees false.
  exiting_ = false;
  RoomClose();
}

void BonusRoomFrame::ChapterInputBack() {
  // The room the player came from may still hold the lock (a composite item's close-up open).
  cmn().Lock(0);
  if (Interface* ui = module<Interface>(module_name::kInterface)) {
    ui->WidgetSetInput(widget::InterfaceWidget_Achiev, true);
    ui->WidgetSetInput(widget::InterfaceWidget_Bonus, true);
    for (const char* id : kHidden) ui->WidgetSetInput(id, true);
  }
  SetLookInput(kInventoryLook, true);
}

void BonusRoomFrame::Exit() {
  if (desc_.exit_click) cmn().sound().PlayAudio("snd", kClickSound);
  // Must be set before the switch, because the PreClose and Close that follow the switch decide by
  // it whether the chapter's widgets return.
  exiting_ = true;
  OnExit();
  Room* rooms = module<Room>(module_name::kRoom);
  if (!rooms) return eng().log().warning(name() + ": no room module; the room cannot be left");
  // The menu path leaves before the flag is cleared below, so the extras room still finds the
  // achievements flag set.
  if (!InChapter()) return rooms->Switch(kExtraRoom);
  if (desc_.sets_in_achievements) SetInAchievements(false);
  // A missing room name and an empty one are treated alike: a warning is logged and no switch is
  // made.
  const std::string back = common().GetCurrentRoom().value_or("");
  if (back.empty()) return eng().log().warning(name() + ": no chapter room is recorded to return to");
  rooms->Switch(back);
}

// Calls the two restoring steps directly, without the exiting_ test, and leaves exiting_ as it is
// because no Close follows to lower it. The caller has to enter the next room itself.
void BonusRoomFrame::LeaveElsewhere() {
  OnExit();
  if (!InChapter()) return;
  if (desc_.sets_in_achievements) SetInAchievements(false);
  ChapterWidgetsBack();
  ChapterInputBack();
}

// --- the exit button's focus --------------------------------------------------------------------

void BonusRoomFrame::MouseEnterBack() {
  FadeAlpha(desc_.exit_focus, 1, kFocusFade);
  eng().cursors().set(CURSOR_HAND);
}

void BonusRoomFrame::MouseLeaveBack() {
  FadeAlpha(desc_.exit_focus, 0, kFocusFade);
  eng().cursors().set(CURSOR_DEFAULT);
}

}  // namespace game
