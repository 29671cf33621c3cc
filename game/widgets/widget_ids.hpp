/*
 * Gives the interface's widgets and some of its commands one shared spelling, so that code using a
 * constant fails to compile on a misspelling instead of carrying a text that matches nothing. Each
 * constant is an inline constexpr pointer to a string literal: every source file that includes it
 * sees the same variable, and the text lives as long as the program, so nobody owns or frees it.
 * There is no logic or state here, and no constant depends on another or on its place in the list.
 */
#pragma once
// Widget ids: texts equal to their names.
namespace game::widget {

// Compare an id by its text, through std::string or std::string_view: == between two const char*
// values compares addresses, and an equal text from elsewhere may have another address.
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
inline constexpr const char* InterfaceWidget_BlackBarText = "InterfaceWidget_BlackBarText";
inline constexpr const char* InterfaceWidget_DialogVideo = "InterfaceWidget_DialogVideo";
inline constexpr const char* InterfaceWidget_Tutorial = "InterfaceWidget_Tutorial";
inline constexpr const char* InterfaceWidget_Map = "InterfaceWidget_Map";
inline constexpr const char* InterfaceWidget_Window = "InterfaceWidget_Window";
inline constexpr const char* InterfaceWidget_Achiev = "InterfaceWidget_Achiev";
inline constexpr const char* InterfaceWidget_Bonus = "InterfaceWidget_Bonus";

// This text is also the start of the DialogHo, DialogVideo, DialogStory, DialogCharacter and
// DialogHint ids, so ids need a whole-text comparison; a prefix test would take all of them for
// this one.
inline constexpr const char* InterfaceWidget_Dialog = "InterfaceWidget_Dialog";
inline constexpr const char* InterfaceWidget_StrategyGuide = "InterfaceWidget_StrategyGuide";
inline constexpr const char* InterfaceWidget_DialogStory = "InterfaceWidget_DialogStory";
inline constexpr const char* InterfaceWidget_DialogCharacter = "InterfaceWidget_DialogCharacter";
inline constexpr const char* InterfaceWidget_GlobalTask = "InterfaceWidget_GlobalTask";
inline constexpr const char* InterfaceWidget_Secretroom = "InterfaceWidget_Secretroom";
inline constexpr const char* InterfaceWidget_PopupAchievement = "InterfaceWidget_PopupAchievement";
// Ids that map to no widget.
inline constexpr const char* InterfaceWidget_Custom = "InterfaceWidget_Custom";
inline constexpr const char* InterfaceWidget_Top = "InterfaceWidget_Top";
inline constexpr const char* InterfaceWidget_Transporter = "InterfaceWidget_Transporter";
// Ids of widgets this game does not have; nothing registers them.
inline constexpr const char* InterfaceWidget_BtnGlobalTask = "InterfaceWidget_BtnGlobalTask";
inline constexpr const char* InterfaceWidget_CluesPanel = "InterfaceWidget_CluesPanel";
inline constexpr const char* InterfaceWidget_Debugger = "InterfaceWidget_Debugger";
inline constexpr const char* InterfaceWidget_Diary = "InterfaceWidget_Diary";
// Spelled with Button where the other button ids have Btn, so a search for Btn passes over it.
inline constexpr const char* InterfaceWidget_ButtonDiary = "InterfaceWidget_ButtonDiary";
// Ids that their registration facades map (the id table knows them only after that).
inline constexpr const char* InterfaceWidget_PanelNotification = "InterfaceWidget_PanelNotification";
inline constexpr const char* InterfaceWidget_BtnLock = "InterfaceWidget_BtnLock";
inline constexpr const char* InterfaceWidget_ComplexInv = "InterfaceWidget_ComplexInv";
inline constexpr const char* InterfaceWidget_DialogHint = "InterfaceWidget_DialogHint";

// The one constant here whose text differs from its name: InterfaceWidget_Top holds
// "InterfaceWidget_Top", this one "int_top", so the two are not interchangeable as keys.
inline constexpr const char* InterfaceWidget_Top_Name = "int_top";
inline constexpr const char* Command_TaskPanel_DecreaseZ = "Command_TaskPanel_DecreaseZ";
inline constexpr const char* Command_TaskPanel_IncreaseZ = "Command_TaskPanel_IncreaseZ";
inline constexpr const char* Command_Inventory_IncreaseZ = "Command_Inventory_IncreaseZ";
inline constexpr const char* Command_Inventory_DecreaseZ = "Command_Inventory_DecreaseZ";
// The command says Effect where the widget id says Effects, so a command's text cannot be derived
// from the id.
inline constexpr const char* Command_Effect_ShowHoHint = "Command_Effect_ShowHoHint";
inline constexpr const char* Command_DialogHint_Show = "Command_DialogHint_Show";
inline constexpr const char* Command_DialogHint_Hide = "Command_DialogHint_Hide";

}  // namespace game::widget
