#pragma once
// Progress flags of the progress type in play, item use and composite items, the drop guard,
// names, the cursor and geometry.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/service_component.hpp"

namespace game {

class ProgressFlags : public ServiceComponent {
 public:
  explicit ProgressFlags(CommonImpl& owner);

  // Progress flags (progress.cpp): the event's record under `current` of `prg`. An event
  // without a record reads as not done and not started; a write to it logs a warning and
  // changes nothing. On phones SetEventDone of "opn_<x>" / "get_<x>" also sends usage event
  // 13 / 16 with <x>.
  void SetEventDone(const std::string& event);
  bool IsEventDone(const std::string& event);
  // For a walk over many events: the records of the progress type in play, read once (null when
  // there are none), and IsEventDone's answer from them. The records are read as they are when
  // asked, so a walk that sets flags must read them again.
  const engine::Json* ProgressInPlay();
  static bool IsEventDoneIn(const engine::Json* progress, const std::string& event);
  void SetEventStart(const std::string& event);
  bool IsEventStart(const std::string& event);
  // Sets the progress type in play; a name that is not a progress type is refused, logged.
  void SetCurrentProgress(const std::string& type);
  // Gives every event of the level's progress_names a record {done 0, start 0} under `type`
  // where it has none; existing records stay as they are.
  void CreateMenuProgress(const std::string& type);

  // Composite items (items.cpp): the close-up "inv_complex_<x>" opens in the composite-item
  // window; its progress handlers are bound to that name as their place.
  static constexpr const char* kComplexClickSound = "assets/levels/common/audio/aud_game_click_inv_stuff";
  // Opens the close-up of <x> when none is fully shown, else hides the open one (whichever it
  // is); then closes an open subroom and the hint teleport dialog, and leaves a mini-game for
  // the previous room.
  void ShowComplexItem(const std::string& name);
  void HideComplexItem();
  // Adds the icon as InventoryItemAdd of `interface` does, then makes it click-only.
  void InventoryComplexItemAdd(const std::string& item, const std::string& from,
                               std::function<void()> on_arrive = {});
  // True when the composite item (default "inv_complex_" + the target's third "_" part) is
  // the one fully shown and the dragged object lies on the target.
  bool ObjIntersectCheck(const std::string& dragged, const std::string& target,
                         std::optional<std::string> complex = std::nullopt);
  // Runs the place tests in turn until one answers true; answers whether one did.
  static bool UseItem(const std::vector<std::function<bool()>>& tests);

  // Drop guard, names, cursor (drop_guard.cpp) and geometry (geometry.cpp).
  // The drop counts when the drop test of `common` passes and no room switch, composite-item
  // close-up, note, character dialog or full-screen video is under way.
  bool ApplyObj(const std::string& item, const std::string& target);
  // The part after the last "_" (a name without one is its own postfix).
  static std::string GetObjectPostfix(const std::string& name);
  // The part after the last separator (the whole text when it holds none).
  static std::string FindStringLastSub(const std::string& text, const std::string& separator);
  // Sets the cursor; the default one in hardcore and in custom mode with cursor icons off.
  void ShowCursor(int cursor);
  static const struct Geometry math;

 private:
  // The event's record under the progress type in play, or null.
  engine::Json* EventRecord(const std::string& event);
  // The same for a write: null, with a warning naming the operation, when there is none.
  engine::Json* EventRecordForWrite(const std::string& event, const char* operation);
  // The parts of a text between underscores ("a__b_" gives "a", "", "b", "").
  static std::vector<std::string> StringDivide(const std::string& text);
};

}  // namespace game
