// The input lock over scripted sequences, and the multi-part items that share one slot.
#include "game/services/input_lock.hpp"

#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/room.hpp"
#include "game/core/module_names.hpp"

namespace game {

InputLock::InputLock(CommonImpl& owner) : ServiceComponent(owner) {
  expose("Lock", &InputLock::Lock, {.names = {"the state", "the options"}, .required = 1});
  expose("GetMultyObject", &InputLock::GetMultyObject);
  expose("CheckMultiObject", &InputLock::CheckMultiObject);
}

namespace {
constexpr const char* kMapLook = "int_map_impl";
}

// The tests run from the strongest block down: an open dialog or a non-empty window stack refuses,
// then the "secret" progress allows without asking about the map. Past that the map module must be
// loaded, and only a GetMapOpen answer of boolean true refuses; no answer, or one that is not a
// boolean, counts as a closed map.
bool InputLock::TopLockMayRise() {
  if (dialog_windows().dialog.is_open) return false;
  // Any window on the stack stays usable, also one beneath a dialog that has closed.
  auto* ui = module<Interface>(module_name::kInterface);
  const auto* stack = ui ? ui->WidgetAs<IntWindow>(widget::InterfaceWidget_Window) : nullptr;
  if (stack && !stack->stack().empty()) return false;
  if (saved().currentprogress() == "secret") return true;
  auto& modules = eng().modules();
  if (!modules.find(kMapLook)) return false;  // no map: the menu level
  const auto open = modules.call(kMapLook, "GetMapOpen");
  return !(open && open->is_boolean() && open->get<bool>());
}

// State 0 releases everything and ignores the options; any other state locks. The interface option
// is tested first, so with both flags set only the interface's input goes off and lock_state stays
// as it was.
void InputLock::Lock(int state, Cmn::LockOptions options) {
  auto& scene = eng().scene();
  Interface* ui = module<Interface>(module_name::kInterface);
  if (state == 0) {
    lock_state = false;
    if (ui) ui->InterfaceSetInput(true);
    scene.set_prop(InterfaceImpl::kTopLock, "input", false);
    return;
  }
  if (options.interface) {
    if (ui) ui->InterfaceSetInput(false);
    return;
  }
  if (!options.room) {
    // A hidden-object scene guards its own clicks, unless a subroom of it is open.
    std::string place = cmn().current_zz;
    if (place.empty())
      if (auto* rooms = module<Room>(module_name::kRoom)) place = rooms->GetCurrent();
    if (Common::GetObjectPrefix(place) == "ho") return;
  }
  // Set before the top lock is tried, and kept when it may not rise: the windows and the map read
  // this flag to raise the lock later.
  lock_state = true;
  if (TopLockMayRise()) scene.set_prop(InterfaceImpl::kTopLock, "input", true);
}

// Example: with count 3 and get_<name>1 and get_<name>3 done, parts 1 and 3 show, part 2 is hidden
// and taken is 2. The loop hides every counter, so the matching one can be shown only after it;
// with nothing taken no counter shows.
void InputLock::GetMultyObject(const std::string& name, int count) {
  if (count < 1) {
    eng().log().warning("GetMultyObject: " + name + " needs a part count above 0, not " + std::to_string(count));
    return;
  }
  auto& scene = eng().scene();
  int taken = 0;
  for (int i = 1; i <= count; ++i) {
    const std::string part = std::to_string(i);
    const bool done = flags().IsEventDone("get_" + name + part);
    taken += done ? 1 : 0;
    scene.set_prop("inv_" + name + part, "alpha", done ? 1 : 0);
    scene.set_prop("inv_" + name + "_num" + part, "alpha", 0);
  }
  if (taken > 0) scene.set_prop("inv_" + name + "_num" + std::to_string(taken), "alpha", 1);
}

bool InputLock::CheckMultiObject(const std::string& name, int count) {
  // Without this test a count of 0 would compare 0 with 0 and report a complete item.
  if (count < 1) {
    eng().log().warning("CheckMultiObject: " + name + " needs a part count above 0, not " + std::to_string(count));
    return false;
  }
  int taken = 0;
  for (int i = 1; i <= count; ++i) taken += flags().IsEventDone("get_" + name + std::to_string(i)) ? 1 : 0;
  return taken == count;
}

}  // namespace game
