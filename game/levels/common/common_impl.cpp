#include "game/levels/common/common_impl.hpp"

#include "game/shared/common.hpp"

namespace game {

CommonImpl::CommonImpl(Runtime& rt) : GameModule("common_impl", rt) {
  expose("IsSubscribersIncluded", &CommonImpl::IsSubscribersIncluded);
}

void CommonImpl::Init() {
  ctx().game.emplace();
  cmn().gamemode_types = {"casual", "advanced", "hardcore", "custom"};
  Common& c = common();
  for (const auto& cursor : kStandardCursors) c.CursorLoad(cursor.id, cursor.picture, cursor.system_cursor);
  for (int n = 1; n <= 4; ++n) c.SetCheaterKeyF(n, "level" + std::to_string(n));
}

}  // namespace game
