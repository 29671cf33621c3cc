/*
 * Names messages by constant texts and ties click messages, in one table, to a handler name and a
 * payload field. Rows refer to the constants, so changing an id's text changes its route too.
 * Handler names are plain texts that the compiler cannot check against real functions.
 * Interface_GameMode has no row, so the table does not route it.
 */
#pragma once
// The game's own message ids: each is a text equal to its name.
#include <array>

namespace game::msg {

inline constexpr const char* Event_ButtonGuide_Click = "Event_ButtonGuide_Click";
inline constexpr const char* Event_ButtonHint_Click = "Event_ButtonHint_Click";
inline constexpr const char* Event_ButtonInfo_Click = "Event_ButtonInfo_Click";
inline constexpr const char* Event_ButtonReset_Click = "Event_ButtonReset_Click";
inline constexpr const char* Event_ButtonSkip_Click = "Event_ButtonSkip_Click";
inline constexpr const char* Event_ButtonLock_Click = "Event_ButtonLock_Click";
inline constexpr const char* Event_ButtonMap_Click = "Event_ButtonMap_Click";
inline constexpr const char* Event_ButtonMenu_Click = "Event_ButtonMenu_Click";
inline constexpr const char* Event_FrameSubroom_Click = "Event_FrameSubroom_Click";
inline constexpr const char* Event_Tutorial_Click = "Event_Tutorial_Click";
inline constexpr const char* Event_HoHint_NoObjects = "Event_HoHint_NoObjects";
inline constexpr const char* Event_DialogHo_Show = "Event_DialogHo_Show";
inline constexpr const char* Event_DialogHo_Hide = "Event_DialogHo_Hide";
inline constexpr const char* Event_PanelNotification_Click = "Event_PanelNotification_Click";
inline constexpr const char* Interface_GameMode = "Interface_GameMode";  // {mode, realmode}

// The click messages in routing order, with the game services' handler of each and the name
// of its payload field (empty when it has none).
struct Route {
  const char* id;
  // In every row this is the id without its "Event_" prefix.
  const char* handler;
  // Never null in the rows below, so it can be read as text without a check.
  const char* payload;
};
// The size is written out: a row beyond 14 fails to compile, while a removed one leaves a last row
// of null pointers unless the number is lowered too.
inline constexpr std::array<Route, 14> kClickRoutes{{
    {Event_ButtonGuide_Click, "ButtonGuide_Click", ""},
    {Event_ButtonHint_Click, "ButtonHint_Click", "hint_state"},
    {Event_ButtonInfo_Click, "ButtonInfo_Click", ""},
    {Event_ButtonReset_Click, "ButtonReset_Click", ""},
    {Event_ButtonSkip_Click, "ButtonSkip_Click", "skip_ready"},
    {Event_ButtonLock_Click, "ButtonLock_Click", ""},
    {Event_ButtonMap_Click, "ButtonMap_Click", ""},
    {Event_ButtonMenu_Click, "ButtonMenu_Click", ""},
    {Event_FrameSubroom_Click, "FrameSubroom_Click", ""},
    {Event_Tutorial_Click, "Tutorial_Click", "button_id"},
    {Event_HoHint_NoObjects, "HoHint_NoObjects", ""},
    {Event_DialogHo_Show, "DialogHo_Show", ""},
    {Event_DialogHo_Hide, "DialogHo_Hide", ""},
    {Event_PanelNotification_Click, "PanelNotification_Click", "notification_type"},
}};

}  // namespace game::msg
