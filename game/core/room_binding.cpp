/*
 * Keeps the current room binding and the room last entered on the start's context, and compares
 * the two to tell steps whose room was left.
 */
#include "game/core/room_binding.hpp"

#include "game/core/hubs.hpp"
#include "game/core/runtime.hpp"

namespace game {

RoomBound::RoomBound(Runtime& rt, std::shared_ptr<RoomBinding> binding) : rt_(rt) {
  if (!rt_.ctx) return;
  before_ = std::move(rt_.ctx->cmn.room_binding);
  rt_.ctx->cmn.room_binding = std::move(binding);
  set_ = true;
}

RoomBound::~RoomBound() {
  if (set_ && rt_.ctx) rt_.ctx->cmn.room_binding = std::move(before_);
}

std::shared_ptr<RoomBinding> CurrentRoomBinding(Runtime& rt) { return rt.ctx ? rt.ctx->cmn.room_binding : nullptr; }

std::string AwayFromBoundRoom(Runtime& rt) {
  if (!rt.ctx) return {};
  const Cmn& cmn = rt.ctx->cmn;
  if (!cmn.room_binding || cmn.room_binding->room.empty() || cmn.room_entered.empty()) return {};
  // Bound to "rm_study" with "rm_shop" entered gives "rm_study"; equal names give an empty text.
  return cmn.room_binding->room == cmn.room_entered ? std::string() : cmn.room_binding->room;
}

void RoomSwitched(Runtime& rt, const std::string& room) {
  if (!rt.ctx) return;
  Cmn& cmn = rt.ctx->cmn;
  // Changes the shared object itself, so everyone holding this binding sees the new room.
  if (cmn.room_binding && !cmn.room_binding->room.empty()) cmn.room_binding->room = room;
  cmn.room_entered = room;
}

}  // namespace game
