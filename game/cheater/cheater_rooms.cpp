// The cheat panel's room list: every module of the chapter, a press switches to it.
#include "game/cheater/cheater.hpp"
#include "game/cheater/cheater_lists.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {

constexpr const char* kRoomList = "room";

// Green and blue by the module's kind; red is left to the hover.
CheaterLists::LineColour RoomColour(const std::string& room) {
  const std::string p = room.substr(0, room.find('_'));
  if (p == "rm") return {std::nullopt, 0.95, 0.95};
  if (p == "ho") return {std::nullopt, 1.00, 0.95};
  if (p == "mg") return {std::nullopt, 0.95, 1.00};
  return {};
}

}  // namespace

std::vector<std::string> CheaterLists::GetRoomNames() {
  auto& ctx = panel().ctx();
  return ctx.game ? ctx.game->room_names : std::vector<std::string>{};
}

void CheaterLists::ShowRooms(std::optional<int> shift) {
  auto& scene = eng().scene();
  const std::vector<std::string> rooms = GetRoomNames();
  const int n_rooms = static_cast<int>(rooms.size());
  int k = shift.value_or(0);
  if (!shift) {
    column_.room = 0;
    SetArrow("obj_cheater_room_arrow_left", false);
    scene.set_prop("cheater_room_names", "x", 0);
    for (int c = kColumnMaxCount; scene.exists("cheater_room_column_" + std::to_string(c)); ++c) DetachColumn(kRoomList, c);
  }
  int columns = k;
  bool full = false;
  for (int i = k * kLineMaxCount + 1; i <= n_rooms; ++i) {
    if (i > kLineMaxCount * columns) {
      // A single entry left after a full page gets a column of its own instead of the arrow.
      if (columns >= k + kColumnMaxCount && i < n_rooms) {
        full = true;
        break;
      }
      CreateColumn(kRoomList, ++columns);
    }
    const std::string room = rooms[static_cast<std::size_t>(i - 1)];
    const std::string back = "spr_cheater_room_" + std::to_string(i);
    LineHandlers on;
    on.press = [this, room] {
      panel().cmn().GotoRoom(room);
      PressListButton(kRoomList);
    };
    on.enter = [this, back] {
      eng().cursors().set(CURSOR_HAND);
      eng().scene().set_prop(back, "r", 0);
    };
    on.leave = [this, back] {
      eng().cursors().set(CURSOR_DEFAULT);
      eng().scene().set_prop(back, "r", 1);
    };
    CreateRecord(kRoomList, i, columns, room, RoomColour(room), std::move(on));
  }
  SetArrow("obj_cheater_room_arrow_right", full);
}

}  // namespace game
