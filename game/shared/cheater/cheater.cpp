/*
 * Builds the hidden panel object, starts the four parts and keeps the room and subroom labels.
 * Other modules reach Destroy and the two label updates by name through the exposed table.
 */
#include "game/shared/cheater/cheater.hpp"

#include "engine/clock.hpp"
#include "game/shared/module_names.hpp"

namespace game {

Cheater::Cheater(Runtime& rt) : GameModule(module_name::kCheater, rt) {
  expose("Destroy", &Cheater::Destroy);
  expose("UpdateRoom", &Cheater::UpdateRoom);
  expose("StartUpdateSubroom", &Cheater::StartUpdateSubroom);
}

void Cheater::Init() {
  auto& scene = eng().scene();
  // The panel hangs under the scene root, so it outlives a level switch until Destroy.
  scene.create(kPanel, engine::Kind::Plain, engine::Scene::kRoot);
  scene.set_many({{kPanel, {{"visible", false}, {"active", false}, {"input", false}}}});
  lists_.Init();
  console_.Init();
  switches_.Init();
  review_.Init();
}

void Cheater::Destroy() {
  review_.Destroy();
  auto& scene = eng().scene();
  // Each name is looked up first, so an object that was never created is passed over.
  for (const char* name : {"hub_cheater_default", kPanel, "txt_cheater_review_field"})
    if (scene.exists(name)) scene.remove(name);
}

void Cheater::UpdateRoom(std::optional<std::string> room) {
  if (room) room_ = *room;
  // A call without a room keeps the room label but still empties the subroom label.
  subroom_.clear();
}

void Cheater::StartUpdateSubroom(const std::string& subroom) {
  // The lambda holds its own copy of the name, as the caller's string may be gone 0.625 seconds
  // later.
  eng().clock().after(0.625, [this, subroom] { subroom_ = subroom; });
}

}  // namespace game
