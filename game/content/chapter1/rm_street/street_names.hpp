#pragma once
// Names the street's three files share: its zooms and their gates, the wrought door's symbols by
// their numbers, and the sound folders.
#include <string>

#include "game/content/chapter1/level1_sounds.hpp"

namespace game::street {

inline constexpr const char* kDoorZoom = "zz_wroughtdoor";
inline constexpr const char* kLadderZoom = "zz_fireescapeladder";
inline constexpr const char* kShopZoom = "zz_shopwindow";
inline constexpr const char* kBoothZoom = "zz_phonebooth";
inline constexpr const char* kDoorGate = "gzz_street_wroughtdoor";
inline constexpr const char* kLadderGate = "gzz_street_fireescapeladder";
inline constexpr const char* kShopGate = "gzz_street_shopwindow";
inline constexpr const char* kBoothGate = "gzz_street_phonebooth";
inline constexpr const char* kForecourtFocus = "grm_street_nearpolicedepartment_focus";
// The street's morphing bonus object.
inline constexpr int kMorph = 2;

// The door's symbols by the number their drop passes on: 2 sun, 3 moon, 4 cloud.
inline std::string SymbolShort(int n) { return n == 2 ? "sun" : n == 3 ? "moon" : "cloud"; }
inline std::string Symbol(int n) { return "wrought" + SymbolShort(n); }
// The slot mark of a symbol ("wroughtsun" gives "obj_wroughtdoor_sun").
inline std::string SlotMark(const std::string& symbol) { return "obj_wroughtdoor_" + symbol.substr(7); }

using level1::Sfx;
using level1::Voc;

}  // namespace game::street
