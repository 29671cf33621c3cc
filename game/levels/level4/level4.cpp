#include "game/levels/level4/level4.hpp"

#include "game/interface/int_button_map_impl.hpp"
#include "game/interface/int_map_impl.hpp"
#include "game/interface/interface_impl.hpp"
#include "game/levels/chapter/placeholder_room.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/shared/hubs.hpp"
#include "game/shared/module_names.hpp"

namespace game {

namespace {
ChapterDesc Desc() {
  ChapterDesc s = ChapterDesc::Story(Level4::kName, Level4::kStartRoom, Level4::kInventoryPath);
  s.prg_type = Level4::kPrgType;
  s.test_profile = true;
  return s;
}
}  // namespace

Level4::Level4(Runtime& rt) : ChapterModule(rt, Desc()) {}

void Level4::Start(const engine::Json& param) {
  // Bound to "instant" before the chapter load, so a load with the beginning done begins again.
  // The real start room subscribes the beginning itself; this one serves its stand-in only.
  cmn().AddSubscriber(
      kBeginEvent,
      [this] {
        if (StartRoomStoodIn()) Begin();
      },
      kInstant);
  ChapterModule::Start(param);
}

bool Level4::StartRoomStoodIn() { return module<PlaceholderModule>(kStartRoom) != nullptr; }

void Level4::Begin() {
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kStartRoom);
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->SetCurrentGlobalTask(kFirstGlobalTask);
}

void Level4::AfterStart() {
  // In this chapter the map is there from the first room on.
  if (auto* button = module<IntButtonMapImpl>(IntButtonMapImpl::kObject)) button->MapSetActive(std::nullopt);
  else eng().log().debug(name() + ": the map button is not loaded");
  // The start room marks the beginning in its first entry; a stand-in has none, so the
  // chapter's first entry begins at once.
  if (cmn().flags().IsEventDone(kBeginEvent) || !StartRoomStoodIn()) return;
  cmn().flags().SetEventDone(kBeginEvent);
  cmn().CallEventHandler(kBeginEvent);
}

}  // namespace game
