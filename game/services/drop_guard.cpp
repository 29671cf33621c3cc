// The drop guard of scene places, the name postfix, and the cursor setter that honours the
// game mode's icon switch.
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/room_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

// The item and target must match first; after that the drop is still refused while something else
// holds the screen: a change in progress, an open complex inventory item, a note, a dialog or a
// video. A room look or interface that is not loaded blocks nothing.
bool ProgressFlags::ApplyObj(const std::string& item, const std::string& target) {
  if (!common().ApplyObj(item, target)) return false;
  if (auto* look = module<RoomImpl>(module_name::kRoomImpl); look && look->change_inprogress) return false;
  if (auto* ui = module<Interface>(module_name::kInterface); ui && !ui->inventory().GetCurrentComplexInv().empty()) return false;
  if (!texts().GetCurrentNote().empty()) return false;
  if (!dialog_buttons().current_dialog.empty()) return false;
  return !videos().VideoInProgress();
}

// "hall_door" with "_" gives "door", a text without the separator comes back whole, and one that
// ends in it gives "".
std::string ProgressFlags::FindStringLastSub(const std::string& text, const std::string& separator) {
  // An empty separator would be found at the same place again and again, and the loop below would
  // not end.
  if (separator.empty()) return text;
  // From the left, one separator after another, so overlapping separators count once.
  std::string::size_type rest = 0;
  for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, rest))
    rest = at + separator.size();
  return text.substr(rest);
}

std::string ProgressFlags::GetObjectPostfix(const std::string& name) { return FindStringLastSub(name, "_"); }

void ProgressFlags::ShowCursor(int cursor) {
  SavedState s = saved();
  const int mode = s.gamemode();
  bool icons = true;
  // Mode 3 alone reads the saved switch. False or the number 0 turns the icons off; a missing
  // record or field, or a value of another type, leaves them on.
  if (mode == 3) {
    const engine::Json& vy = s.root();
    const engine::Json* custom = vy.is_object() && vy.contains("custom_gamemode") ? &vy["custom_gamemode"] : nullptr;
    if (custom && custom->is_object() && custom->contains("icon")) {
      const engine::Json& icon = (*custom)["icon"];
      icons = icon.is_boolean() ? icon.get<bool>() : !(icon.is_number() && icon.get<double>() == 0);
    }
  }
  eng().cursors().set(mode == 2 || !icons ? CURSOR_DEFAULT : cursor);
}

}  // namespace game
