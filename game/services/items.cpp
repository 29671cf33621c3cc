// Composite items: the close-up opened from an inventory icon, the drop test inside it, and the
// icon that can only be clicked.
#include "engine/input.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kComplexPrefix = "inv_complex_";
}

// Splits at every underscore and keeps empty parts: "inv_complex_lamp" gives "inv", "complex",
// "lamp"; "a__b" gives "a", "", "b"; and "a_" ends with an empty part. Empty text gives no parts
// at all.
std::vector<std::string> ProgressFlags::StringDivide(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::string::size_type from = 0;
  for (;;) {
    const auto cut = text.find('_', from);
    parts.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
    if (cut == std::string::npos) return parts;
    from = cut + 1;
  }
}

// Acts as a toggle: if any close-up is open it is hidden, whatever `name` says, and only otherwise
// is the named one opened. The steps after the branch run in both cases.
void ProgressFlags::ShowComplexItem(const std::string& name) {
  auto& E = eng();
  Interface* ui = module<Interface>(module_name::kInterface);
  if (!ui) throw std::logic_error("ShowComplexItem: the module 'interface' is not loaded");
  Common& core = common();

  if (ui->inventory().GetCurrentComplexInv().empty()) {
    const std::string closeup = kComplexPrefix + name;
    sound().PlayAudio("snd", kComplexClickSound);
    if (auto* look = module<IntComplexInvImpl>(IntComplexInvImpl::kObject))
      E.scene().set_many({{IntComplexInvImpl::kCloseButton, {{"x", look->button_pos.x}, {"y", look->button_pos.y}}}});
    // A close-up opened for the first time after a chapter load shows its done events.
    core.CallRoomEventHandlers(closeup);
    ui->inventory().ComplexInvShow(closeup);
  } else {
    ui->inventory().ComplexInvHide();
  }

  if (core.IsInSubRoom()) core.CloseSubRoom();
  E.modules().call(module_name::kInterfaceImpl, "DialogHintHide");
  auto* rooms = module<Room>(module_name::kRoom);
  // A room with the "mg" prefix is left for the previous room, if there is one.
  if (rooms && Common::GetObjectPrefix(rooms->GetCurrent()) == "mg") {
    if (auto prev = core.GetPrevRoom(); prev && !prev->empty()) core.GotoRoom(*prev);
    else E.log().warning("ShowComplexItem: no previous room to return to from " + rooms->GetCurrent());
  }
}

void ProgressFlags::HideComplexItem() {
  if (Interface* ui = module<Interface>(module_name::kInterface)) ui->inventory().ComplexInvHide();
}

void ProgressFlags::InventoryComplexItemAdd(const std::string& item, const std::string& from,
                                         std::function<void()> on_arrive) {
  Interface* ui = module<Interface>(module_name::kInterface);
  if (!ui) throw std::logic_error("InventoryComplexItemAdd: the module 'interface' is not loaded");
  ui->inventory().InventoryItemAdd(item, from, std::move(on_arrive));
  // Dragging can be switched off only once the icon is in the bar, hence after the add and behind
  // the HasObject test.
  if (auto* bar = module<IntInventory>(IntInventory::kObject); bar && bar->HasObject(item)) bar->SetDrag(item, false);
}

// Without `complex`, the close-up comes from the target's third part: "a_b_lamp_c" gives
// "inv_complex_lamp". An item whose own name contains an underscore would be cut short, so its
// close-up must be passed.
bool ProgressFlags::ObjIntersectCheck(const std::string& dragged, const std::string& target,
                                   std::optional<std::string> complex) {
  if (!complex) {
    const std::vector<std::string> parts = StringDivide(target);
    if (parts.size() < 3 || parts[2].empty()) {
      eng().log().warning("ObjIntersectCheck: '" + target + "' names no composite item; give its close-up");
      return false;
    }
    complex = kComplexPrefix + parts[2];
  }
  Interface* ui = module<Interface>(module_name::kInterface);
  // A drop counts only while that very close-up is the open one.
  if (!ui || ui->inventory().GetCurrentComplexInv() != *complex) return false;
  return eng().input().drop_hits(dragged, target);
}

// Runs the tests in order and stops at the first that returns true, so later ones are not called.
// Empty functions are skipped, and an empty list gives false.
bool ProgressFlags::UseItem(const std::vector<std::function<bool()>>& tests) {
  for (const auto& test : tests)
    if (test && test()) return true;
  return false;
}

}  // namespace game
