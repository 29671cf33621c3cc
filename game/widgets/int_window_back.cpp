// The phone back button's routing through the window stack: the top window first, then in a
// chapter the overlays that cover the scene, topmost first.
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_window.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
// A flag answered by a call; no answer or anything else reads false.
bool answers_true(const std::optional<engine::Json>& v) { return v && args::FlagOf(*v).value_or(false); }
}  // namespace

std::optional<bool> IntWindow::GetIntShown() {
  auto& E = eng();
  auto& modules = E.modules();
  if (!stack_.empty()) {
    const std::string top = stack_.back();
    const std::size_t cut = top.rfind('_');
    const std::string dialog_name = cut == std::string::npos ? top : top.substr(cut + 1);
    Common& c = common();
    const auto it = c.dialog.find(dialog_name);
    if (it != c.dialog.end() && it->second.Close) {
      it->second.Close(std::nullopt);
    } else {
      Hide(top);
    }
    if (stack_.empty()) E.display().set_level_paused(false);
    return true;
  }
  if (!ctx().game) return false;
  if (ctx().game->room_names.empty()) return std::nullopt;  // the menu handles its own rooms

  auto* inv = module<IntComplexInv>(IntComplexInv::kObject);
  if (inv && inv->IsOnScreen()) {
    inv->Hide();
    return true;
  }
  if (answers_true(modules.call("int_strategy_guide", "isActive"))) {
    modules.call("int_strategy_guide", "Hide");
    return true;
  }
  GameServices* impl = services();
  if (impl && impl->MapOrBonusRoomOpen()) {
    // The bonus rooms are entered without being recorded: the one on screen is left through its
    // Exit, which gives the chapter its widgets, input and progress type back.
    const Room* rooms = module<Room>(module_name::kRoom);
    const std::string room = rooms ? rooms->GetCurrent() : std::string();
    const bool bonus_room =
        room == "rm_collectable" || room == "rm_collectable2" || room == "rm_achievements" || room == "rm_secretroom";
    if (room == "rm_secretroom" || (bonus_room && modules.has_op(room, "Exit"))) modules.call(room, "Exit");
    else if (bonus_room) modules.call(room, "Hide");
    else modules.call("int_map", "Close");
    return true;
  }
  if (impl && impl->HintTeleportOffered()) {
    if (InterfaceGlue* g = glue()) g->DialogHintHide();
    return true;
  }
  if (answers_true(modules.call("int_tutorial", "GetTutorialActive"))) return true;
  return false;
}

}  // namespace game
