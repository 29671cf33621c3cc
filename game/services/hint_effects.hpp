#pragma once
// Hint effects: comets to a place, the close-button ring and the inventory highlight.
#include <memory>
#include <optional>
#include <string>

#include "game/services/service_component.hpp"

namespace game {

class Cheater;

class HintEffects : public ServiceComponent {
 public:
  explicit HintEffects(CommonImpl& owner);

  // Hint effects (hint_effects.cpp). Effect key: the open subroom, else the room on screen;
  // "int_complex_inv" for an action inside the open composite-item close-up; "_double_hint"
  // appended for the pair key. One comet per key: holder "obj_hint_place_<key>" under
  // "int_effects_impl", line "fx_hint_place_<key>", landing circle "fx_hint_place_<key>_2".
  static constexpr const char* kEffectsLayer = "int_effects_impl";
  static constexpr const char* kComplexInvClose = "btn_int_complex_inv_impl_close";
  static constexpr const char* kPairSuffix = "_double_hint";
  static constexpr double kCometLife = 3.5;     // seconds from the start to the holder's end
  static constexpr double kRingLife = 2.34;     // close-button ring
  static constexpr double kInvHintLife = 3.0;   // inventory highlight
  // A comet to the object `place`. event: the hint event, which moves the comet under the
  // close-up key when its record's room is "int_complex_inv" and the close-up is on screen;
  // pair: the pair key; silent: no sound. Refused (nothing shown, no sound) while the key's
  // comet still lives or when the place does not exist; an open note is hidden either way
  // unless hint_dont_close_note is set.
  void HintShowPlace(const std::string& place, const std::string& event = "", bool pair = false, bool silent = false);
  // Where the comet to `place` lands: the place's position when a press there reaches it, else
  // the point of its uncovered part farthest from whatever covers it and from its edges (a later
  // gate or exit over a gate that still holds something); its position when no press reaches it.
  // `log`: the move to the uncovered part is logged. `reached`, when given, is set to whether a
  // hit test showed that a press at the point reaches the place.
  engine::Point HintPoint(const std::string& place, bool log = true, bool* reached = nullptr);
  // The frame scroll button to press to bring `place` into view in the scrolling subroom
  // `subroom` (orientation 1 or 2), or none when it is in view.
  std::optional<std::string> CheckScrollSubroomHintPos(const std::string& subroom, int orient, const std::string& place);
  // Fade the comet of the open subroom's key / the room on screen's key out in 0.25 s and
  // delete it; nothing when none lives.
  void HintSoftClearSubroom();
  void HintSoftClearRoom();
  // The inventory highlight on a bar item `inv_<item>` for 3 s, then the bar is asked to hide;
  // nothing while the item's highlight runs or when the item does not exist. For the hint
  // search; not reachable by text calls.
  void HintShowAnim(const std::string& item);
  // {"dialog": false or the event the teleport offer was made for, "<inv item>": true while the
  // item's highlight runs}; made anew by every level start.
  engine::Json show_hint = {{"dialog", false}};
  // Rooms set it while a note must stay open during hints.
  bool hint_dont_close_note = false;

  // Level start: show_hint anew with the teleport flag off.
  void HintInit();

  // The event's hint record in this level's tables, or null.
  const HintRecord* HintRecordOf(const std::string& event);

  // The scroll-visibility test behind CheckScrollSubroomHintPos (for the hint search).
  std::optional<std::string> CheckScrollSubroomPos(const std::string& subroom, int orient, const std::string& place);

 private:

  // The close-button ring on button B (silent: no sound).
  void HintRing(const std::string& button, bool silent);
  // End of a comet or ring holder: the test bot's step, then the holder goes.
  void HintCleanUp(const std::string& holder, bool pair);
  void HintSoftClear(const std::string& key);
  // The key of the place the player is in: the open subroom, else the room on screen.
  std::string HintPlaceKey();
  // For the test bot's reach check at its press: every other place of the location `key` that
  // holds an undone quest event the player can do now by a press there (a pick-up, a click, the
  // gate of a close-up) is checked at its hint point as the hinted place is. A press that lands
  // on the own place of another such event (what the room asks first) counts as reaching; the
  // bar's items and a room under a character dialog are not checked.
  void CheckUndonePlacesReach(Cheater& bot, const std::string& key, const std::string& hinted);
  // For the test bot's press at a ring in the room `key` on screen (no close-up, character dialog
  // or note over it): every exit zone of the room pressed at its centre (CheaterBot::CheckExits).
  void CheckExitsReach(Cheater& bot, const std::string& key, const std::string& hinted, const std::string& event);
  // Held by the checks handed to the bot: a check that outlives this object does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace game
