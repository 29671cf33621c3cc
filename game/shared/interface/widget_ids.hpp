/*
 * Gives each widget id one compile-time constant, which callers hand to lookups such as WidgetAs
 * in the Interface facades; a misspelt constant fails to compile, where a misspelt literal would
 * be noticed at run time at best.
 */
#pragma once
// Widget ids: texts equal to their names.
namespace game::widget {

// These are pointers to characters: == between two of them compares addresses. Turn one side into
// a std::string or std::string_view to compare the texts.
inline constexpr const char* InterfaceWidget_Pause = "InterfaceWidget_Pause";
inline constexpr const char* InterfaceWidget_BtnMenu = "InterfaceWidget_BtnMenu";
inline constexpr const char* InterfaceWidget_BtnGuide = "InterfaceWidget_BtnGuide";
inline constexpr const char* InterfaceWidget_BtnHint = "InterfaceWidget_BtnHint";
inline constexpr const char* InterfaceWidget_BtnSkip = "InterfaceWidget_BtnSkip";
inline constexpr const char* InterfaceWidget_BtnInfo = "InterfaceWidget_BtnInfo";
inline constexpr const char* InterfaceWidget_BtnReset = "InterfaceWidget_BtnReset";
inline constexpr const char* InterfaceWidget_FrameSubroom = "InterfaceWidget_FrameSubroom";
inline constexpr const char* InterfaceWidget_TaskHeader = "InterfaceWidget_TaskHeader";
inline constexpr const char* InterfaceWidget_Inventory = "InterfaceWidget_Inventory";
inline constexpr const char* InterfaceWidget_TaskPanel = "InterfaceWidget_TaskPanel";
inline constexpr const char* InterfaceWidget_Effects = "InterfaceWidget_Effects";
inline constexpr const char* InterfaceWidget_BtnMap = "InterfaceWidget_BtnMap";
inline constexpr const char* InterfaceWidget_DialogHo = "InterfaceWidget_DialogHo";
inline constexpr const char* InterfaceWidget_ItemPanel = "InterfaceWidget_ItemPanel";
inline constexpr const char* InterfaceWidget_Popup = "InterfaceWidget_Popup";
// BBTShow and BBTHide find the narration bar by this id.
inline constexpr const char* InterfaceWidget_BlackBarText = "InterfaceWidget_BlackBarText";
// The DialogVideo calls of Interface find the dialog by this id; DialogVideoSkip also needs the
// look, which it fetches by its module name instead.
inline constexpr const char* InterfaceWidget_DialogVideo = "InterfaceWidget_DialogVideo";
inline constexpr const char* InterfaceWidget_Tutorial = "InterfaceWidget_Tutorial";
inline constexpr const char* InterfaceWidget_Map = "InterfaceWidget_Map";
inline constexpr const char* InterfaceWidget_Window = "InterfaceWidget_Window";
inline constexpr const char* InterfaceWidget_Achiev = "InterfaceWidget_Achiev";
inline constexpr const char* InterfaceWidget_Bonus = "InterfaceWidget_Bonus";

}  // namespace game::widget
