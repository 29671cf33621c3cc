// The widget sets of the level starts. The order matters: a widget registered without a z takes
// the count of registrations so far, and some widgets read those registered before them (the
// panels take their looks from the task header's files).
#include "engine/services.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"

namespace game {

namespace {
// The hint button's idle video, registered with the developer services at every chapter start.
constexpr const char* kHintIdleVideo = "vid_int_button_hint_static";
// The hint button's look, moved below the screen while the menu level waits for a challenge.
constexpr const char* kHintLook = "int_button_hint_impl";
constexpr double kHintLookHiddenY = 720;
}  // namespace

void Interface::RegisterChapterWidgets(const std::function<void()>& before_secretroom) {
  using namespace widget;
  InterfaceGlue* impl = glue();
  WidgetAdd(InterfaceWidget_Pause, 1800);
  WidgetAdd(InterfaceWidget_BtnMenu, 10);
  WidgetAdd(InterfaceWidget_BtnGuide, 6);
  WidgetAdd(InterfaceWidget_BtnHint, 5);
  WidgetAdd(InterfaceWidget_BtnSkip, 5);
  WidgetAdd(InterfaceWidget_BtnInfo, 6);
  WidgetAdd(InterfaceWidget_BtnReset, 7);
  eng().dev().register_hint_video(kHintIdleVideo);
  WidgetAdd(InterfaceWidget_FrameSubroom, 0);
  WidgetAdd(InterfaceWidget_TaskHeader, 1);
  WidgetAdd(InterfaceWidget_Inventory, 3);
  WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  WidgetAdd(InterfaceWidget_Effects, 50);
  WidgetAdd(InterfaceWidget_BtnMap, 2);
  WidgetAdd(InterfaceWidget_DialogHo, 260);
  CustomWidgetAdd(InterfaceWidget_BtnLock, "assets/shared/interface/int_button_lock", "int_button_lock");
  WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  WidgetAdd(InterfaceWidget_Popup, 250);
  WidgetAdd(InterfaceWidget_BlackBarText, 1500);
  WidgetAdd(InterfaceWidget_Dialog);
  WidgetAdd(InterfaceWidget_DialogVideo, 300);
  WidgetAdd(InterfaceWidget_Window);
  WidgetAdd(InterfaceWidget_Tutorial, 700);
  WidgetAdd(InterfaceWidget_Map, 200);
  notification().PanelNotificationAdd();
  CustomWidgetAdd(InterfaceWidget_ComplexInv, "assets/shared/interface/int_complex_inv", "int_complex_inv");
  if (impl) impl->DialogHintAdd(std::nullopt);
  CustomWidgetAdd(InterfaceWidget_GlobalTask, "assets/interface/int_global_task", "int_global_task");
  if (before_secretroom) before_secretroom();
  CustomWidgetAdd(InterfaceWidget_Secretroom, "assets/interface/int_dialog_secretroom", "int_dialog_secretroom", 260);
  CustomWidgetAdd(InterfaceWidget_PopupAchievement, "assets/interface/int_popup_achievements",
                  "int_popup_achievements");
  if (impl) impl->AchievAdd();
  CustomWidgetAdd(InterfaceWidget_Bonus, "assets/interface/int_bonus", "int_bonus", 250);
  WidgetAdd(InterfaceWidget_StrategyGuide);
}

void Interface::RegisterMenuWidgets() {
  using namespace widget;
  WidgetAdd(InterfaceWidget_Window);
  WidgetAdd(InterfaceWidget_Pause, 666);
  WidgetAdd(InterfaceWidget_DialogVideo);
  WidgetAdd(InterfaceWidget_Effects);
  WidgetAdd(InterfaceWidget_StrategyGuide);
  WidgetAdd(InterfaceWidget_BtnHint, 4);
  WidgetAdd(InterfaceWidget_BtnInfo, 6);
  WidgetAdd(InterfaceWidget_BtnReset, 7);
  // The menu has no hints of its own: the button waits hidden, below the screen, for the
  // secret room's challenges that show it.
  WidgetSetInput(InterfaceWidget_BtnHint, false);
  WidgetSetVisible(InterfaceWidget_BtnHint, false);
  if (eng().scene().exists(kHintLook)) eng().scene().set_prop(kHintLook, "y", kHintLookHiddenY);
  eng().dev().register_hint_video(kHintIdleVideo);
  WidgetAdd(InterfaceWidget_TaskHeader, 1);
  WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  WidgetAdd(InterfaceWidget_Popup, 250);
  WidgetAdd(InterfaceWidget_BlackBarText, 1500);
  WidgetAdd(InterfaceWidget_Dialog);
  WidgetAdd(InterfaceWidget_FrameSubroom, 0);
  CustomWidgetAdd(InterfaceWidget_Secretroom, "assets/interface/int_dialog_secretroom", "int_dialog_secretroom", 260);
  CustomWidgetAdd(InterfaceWidget_Bonus, "assets/interface/int_bonus", "int_bonus", 250);
  CustomWidgetAdd(InterfaceWidget_PopupAchievement, "assets/interface/int_popup_achievements",
                  "int_popup_achievements");
}

}  // namespace game
