#include "game/levels/level3/level3.hpp"

#include "game/interface/int_button_map_impl.hpp"
#include "game/interface/int_map_impl.hpp"
#include "game/interface/interface_impl.hpp"
#include "game/levels/chapter/placeholder_room.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/shared/hubs.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/module_names.hpp"

namespace game {

namespace {
ChapterDesc Desc() {
  ChapterDesc s = ChapterDesc::Story(Level3::kName, Level3::kStartRoom, Level3::kInventoryPath);
  s.test_profile = true;
  return s;
}
}  // namespace

Level3::Level3(Runtime& rt) : ChapterModule(rt, Desc()) {}

void Level3::Start(const engine::Json& param) {
  // Bound to "instant" before the chapter load: a load with the beginning done hands the items
  // over again.
  cmn().AddSubscriber(kBeginEvent, [this] { Begin(); }, kInstant);
  ChapterModule::Start(param);
}

void Level3::Begin() {
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kStartRoom);
  if (auto* ui = module<Interface>(module_name::kInterface))
    for (const char* item : kStartItems) ui->inventory().InventoryItemAdd(item);
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->SetCurrentGlobalTask(kFirstGlobalTask);
}

void Level3::AfterStart() {
  if (auto* button = module<IntButtonMapImpl>(IntButtonMapImpl::kObject)) button->MapSetActive(std::nullopt);
  else eng().log().debug(name() + ": the map button is not loaded");
  // The start room marks the beginning after its intro; a stand-in has no intro, so the
  // chapter's first entry begins at once.
  if (cmn().flags().IsEventDone(kBeginEvent) || !module<PlaceholderModule>(kStartRoom)) return;
  cmn().flags().SetEventDone(kBeginEvent);
  cmn().CallEventHandler(kBeginEvent);
}

}  // namespace game
