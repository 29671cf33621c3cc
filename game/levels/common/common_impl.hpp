#pragma once
// The game services `common_impl`. Until they are built, their set-up makes the `game` hub,
// loads the standard cursors, fills the chapter-jump keys F1 to F4 and names the four game modes.
#include "game/shared/runtime.hpp"

namespace game {

class CommonImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_common_impl";
  explicit CommonImpl(Runtime& rt);
  void Init() override;
  bool IsSubscribersIncluded() { return true; }
};

}  // namespace game
