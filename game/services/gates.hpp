#pragma once
// Gates between places: direct gates by name, the press-and-release gates of the scene data
// (a gate reacts only when the button is pressed and released on the same gate), the exit-zone
// hover with its focus fade and popup, and the tooltip popups "pop_<place>".
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/services/service_component.hpp"

namespace game {

class Gates : public ServiceComponent {
 public:
  explicit Gates(CommonImpl& owner);

  // "rm_<name>", "ho_<name>", "mg_<name>" through the room switch; GotoHo first takes the
  // inventory's input away while the scene is unfinished.
  void GotoRm(const std::string& name, int fade = 1);
  void GotoHo(const std::string& name, int fade = 1);
  void GotoMg(const std::string& name, int fade = 1);
  // Opens "zz_<name>", zooming from the start point or, without one, from the cursor.
  void GotoZz(const std::string& name, std::optional<engine::Point> start = std::nullopt);

  // A press records the gate until the next release; a release on the recorded gate goes.
  void GotoRoomMDown(const std::string& gate);
  void GotoRoomMUp(const std::string& gate, const std::string& room);
  void GotoSubRoomMDown(const std::string& gate);
  void GotoSubRoomMUp(const std::string& gate, const std::string& subroom, std::optional<engine::Point> end = std::nullopt,
                      bool free = false);
  const std::string& Get_goto_objname() const { return goto_objname_; }

  // Exit zone "grm_<gate>": the cursor, its focus "grm_<gate>_focus" fading in (0.3 s for the
  // whole way) and the popup of the destination (default: the part after the last "_").
  void GateMouseEnter(const std::string& gate, std::optional<int> cursor = std::nullopt,
                      std::optional<std::string> destination = std::nullopt);
  // The default cursor, the focus fading out (1 s for the whole way), the popup hidden.
  void GateMouseLeave(const std::string& gate);

  void PopupShow(const std::string& text);
  void ShowPopupInv(const std::string& object, std::optional<int> cursor = std::nullopt);
  void PopupHide();
  void HidePopupInv();

  // Full fade-out time of an exit zone's focus, seconds.
  static constexpr double kFocusFadeOut = 1;

 private:
  void Record(const std::string& gate);

  std::string goto_objname_;
};

}  // namespace game
