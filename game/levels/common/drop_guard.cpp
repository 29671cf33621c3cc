// The drop guard of scene places, the name postfix, and the cursor setter that honours the
// game mode's icon switch.
#include "engine/services.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/levels/common/room_impl.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/interface.hpp"

namespace game {

// The drop counts only when the item and target match and nothing covers the scene: no room
// change, open complex item, note, dialog or video. A module that isn't there blocks nothing.
bool CommonImpl::ApplyObj(const std::string& item, const std::string& target) {
  if (!common().ApplyObj(item, target)) return false;
  if (auto* look = module<RoomImpl>("room_impl"); look && look->change_inprogress) return false;
  if (auto* ui = module<Interface>("interface"); ui && !ui->GetCurrentComplexInv().empty()) return false;
  if (!GetCurrentNote().empty()) return false;
  if (!current_dialog.empty()) return false;
  return !VideoInProgress();
}

std::string CommonImpl::FindStringLastSub(const std::string& text, const std::string& separator) {
  // An empty separator is found at every position without moving `rest` forward, so the loop below
  // would never end.
  if (separator.empty()) return text;
  // From the left, one separator after another, so overlapping separators count once.
  std::string::size_type rest = 0;
  // "spr_big_key" with "_" gives "key"; "aaa" with "aa" gives "a". Without a separator the whole
  // text comes back, and a text ending in one gives "".
  for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, rest))
    rest = at + separator.size();
  return text.substr(rest);
}

std::string CommonImpl::GetObjectPostfix(const std::string& name) { return FindStringLastSub(name, "_"); }

void CommonImpl::ShowCursor(int cursor) {
  SavedState s = saved();
  const int mode = s.gamemode();
  // Icons stay on unless mode 3 has a custom record that turns them off; a missing record or key
  // changes nothing.
  bool icons = true;
  if (mode == 3) {
    const engine::Json& vy = s.root();
    const engine::Json* custom = vy.is_object() && vy.contains("custom_gamemode") ? &vy["custom_gamemode"] : nullptr;
    if (custom && custom->is_object() && custom->contains("icon")) {
      const engine::Json& icon = (*custom)["icon"];
      // A boolean is taken as it is. Of the other values only the number 0 switches icons off, so
      // a text or null leaves them on.
      icons = icon.is_boolean() ? icon.get<bool>() : !(icon.is_number() && icon.get<double>() == 0);
    }
  }
  // Mode 2 shows the default cursor whatever was asked for, as does mode 3 with icons off.
  eng().cursors().set(mode == 2 || !icons ? CURSOR_DEFAULT : cursor);
}

bool Cmn::ApplyObj(const std::string& item, const std::string& target) { return CommonImpl::Of(*rt).ApplyObj(item, target); }
void Cmn::ShowCursor(int cursor) { CommonImpl::Of(*rt).ShowCursor(cursor); }

}  // namespace game
