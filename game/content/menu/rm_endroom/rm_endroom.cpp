/*
 * Runs the end room as two mirrored steps and one way out. PreOpen stops the ambience and switches
 * the game's widgets off through SetWidgets, and PreClose switches them on again through the same
 * method. Exit picks its route by whether the menu level is running. The room stores nothing at
 * entry, so PreClose sets fixed values, not the ones it found.
 */
#include "game/content/menu/rm_endroom/rm_endroom.hpp"

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
constexpr const char* kInventory = "int_inventory";
constexpr const char* kTaskPanel = "int_taskpanel";
constexpr double kExitGlowTime = 0.3;
}  // namespace

RmEndroom::RmEndroom(Runtime& rt) : GameModule(kName, rt) {
  expose("PreOpen", &RmEndroom::PreOpen);
  expose("PreClose", &RmEndroom::PreClose);
  expose("Exit", &RmEndroom::Exit);
  expose("MouseEnterBack", &RmEndroom::MouseEnterBack);
  expose("MouseLeaveBack", &RmEndroom::MouseLeaveBack);
}

void RmEndroom::SetWidgets(bool on) {
  auto* ui = module<Interface>(module_name::kInterface);
  // The return comes before any change, so without the interface module the inventory keeps its
  // state too.
  if (!ui) return eng().log().debug("rm_endroom: no interface; the widgets stay as they are");
  for (const char* id : kWidgets) ui->WidgetSetInput(id, on);
  for (std::size_t i = 1; i < kWidgets.size(); ++i) ui->WidgetSetVisible(kWidgets[i], on, true);
  auto& scene = eng().scene();
  // Alpha and input change in one call, so an invisible inventory does not go on taking clicks.
  if (scene.exists(kInventory)) scene.set_many({{kInventory, {{"alpha", on ? 1 : 0}, {"input", on}}}});
  if (!on && scene.exists(kTaskPanel)) scene.set_prop(kTaskPanel, "input", false);
}

void RmEndroom::PreOpen() {
  cmn().sound().StopAllEnv();
  SetWidgets(false);
}

void RmEndroom::PreClose() { SetWidgets(true); }

void RmEndroom::Exit() {
  if (cmn().is_inmenunow) {
    if (Room* rooms = module<Room>(module_name::kRoom)) rooms->Switch(module_name::kRmMenu);
    return;
  }
  common().LevelSwitch("menu", "game");
}

void RmEndroom::MouseEnterBack() {
  auto& E = eng();
  const engine::ObjectId id = E.scene().find(kExitFocus);
  if (id == engine::kNoObject) return E.log().missing_object("rm_endroom.MouseEnterBack", kExitFocus);
  E.cursors().set(CURSOR_HAND);
  // The fade starts from the glow's present alpha: a pointer that returns while the glow is at 0.4
  // goes on from 0.4 to 1 without a jump.
  E.anim().animate(kExitFocus, engine::Prop::Alpha, {{0, E.scene().num(id, engine::Prop::Alpha)}, {kExitGlowTime, 1}});
}

void RmEndroom::MouseLeaveBack() {
  auto& E = eng();
  const engine::ObjectId id = E.scene().find(kExitFocus);
  if (id == engine::kNoObject) return E.log().missing_object("rm_endroom.MouseLeaveBack", kExitFocus);
  E.cursors().set(CURSOR_DEFAULT);
  E.anim().animate(kExitFocus, engine::Prop::Alpha, {{0, E.scene().num(id, engine::Prop::Alpha)}, {kExitGlowTime, 0}});
}

}  // namespace game
