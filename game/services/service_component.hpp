#pragma once
// The base of the components the game services `common_impl` own. A component keeps its own
// state and publishes its functions on the table of `common_impl` in its own constructor
// (ModulePart), so the names layouts and text calls use stay where they were. No component
// needs another while constructed, so their order does not matter; at call time they reach each
// other through the owner.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/module.hpp"
#include "game/core/module_part.hpp"
#include "game/core/runtime.hpp"

namespace game {

// The component classes are declared in game/core/hubs.hpp.
class CommonImpl;
class Interface;

class ServiceComponent : protected RuntimeAccess, public ModulePart {
 public:
  explicit ServiceComponent(CommonImpl& owner);

 protected:
  CommonImpl& owner() { return owner_; }
  // The module `interface`, or null.
  Interface* interface();

  // The owner's other components.
  Sound& sound();
  ProgressFlags& flags();
  InputLock& input_lock();
  Texts& texts();
  DialogButtons& dialog_buttons();
  Videos& videos();
  SubroomScroll& scroll();
  HintEffects& hint_effects();
  HintSearch& hint_search();
  HintButton& hint_button();
  Achievements& achievements();
  MiniGameFrame& minigame();
  DialogWindows& dialog_windows();
  ButtonHandlers& buttons();
  HiddenObjects& hidden_objects();
  Gates& gates();
  CustomGameMode& custom_gamemode();
  Collectables& collectables();
  TutorialChain& tutorial_chain();
  BackButton& back_button();

  // The focus fade of a button: the first object's alpha goes to 1 (in) or 0 over the part of
  // the owner's `animtime` still to run, and the other objects follow it.
  void FocusFade(const std::vector<std::string>& objects, bool in);
  // True, and one log line naming `what`, while the steps running now are bound to a room the
  // player has left (room_binding.hpp): what they would show or play there is dropped.
  bool DroppedAway(const std::string& what);

 private:
  CommonImpl& owner_;
};

}  // namespace game
