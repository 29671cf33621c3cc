#pragma once
// The global names of the game's modules, for lookups and calls through the module registry.
namespace game::module_name {

inline constexpr const char* kCheater = "cheater";
inline constexpr const char* kCommon = "common";
inline constexpr const char* kCommonImpl = "common_impl";
inline constexpr const char* kInterface = "interface";
inline constexpr const char* kInterfaceImpl = "interface_impl";
inline constexpr const char* kMenu = "menu";
inline constexpr const char* kPort = "port";
inline constexpr const char* kRoom = "room";
// The menu level's rooms.
inline constexpr const char* kRmIntro = "rm_intro";
inline constexpr const char* kRmMenu = "rm_menu";
inline constexpr const char* kRmExtra = "rm_extra";
inline constexpr const char* kRmCredits = "rm_credits";
inline constexpr const char* kRoomImpl = "room_impl";
inline constexpr const char* kSubroom = "subroom";
inline constexpr const char* kSubroomImpl = "subroom_impl";

}  // namespace game::module_name
