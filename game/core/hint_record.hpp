#pragma once
// The hint record of a quest event and the rows of the chapter tables the hint search reads.
// Records are registered by the modules' Init and may be rewritten while the game runs (a
// close-up puzzle points `use_place` at its next piece, a scene switches `type` between "use"
// and "click"); `room`, `zz` and `zz_gate` keep their registered values.
#include <string>
#include <string_view>

namespace game {

struct HintRecord {
  // "get", "use", "click" (also written "clk") or "win".
  std::string type;
  // The room that holds the action (`rm_*`), or "int_complex_inv" for a composite item's close-up.
  std::string room;
  // The place inside the room (`zz_*`, `ho_*`, `mg_*` or `inv_complex_*`); empty when the action
  // lies in the room itself.
  std::string zz;
  // The object that leads into `zz` (a gate, or the composite item's `inv_*` in the bar); set
  // exactly when `zz` is.
  std::string zz_gate;
  std::string get_obj;    // type get: the object to take
  std::string use_place;  // types use and click (optional for win): the target
  std::string inv_obj;    // type use: the dropped item or dragged scene object
  // Type click on a scene piece that the player drags (a herb into the mortar): the object the
  // test bot carries the hinted piece to; empty: the bot clicks it.
  std::string drag_to;

  enum class Kind { Get, Use, Click, Win, Other };
  Kind kind() const {
    if (type == "get") return Kind::Get;
    if (type == "use") return Kind::Use;
    if (type == "click" || type == "clk") return Kind::Click;
    if (type == "win") return Kind::Win;
    return Kind::Other;
  }
  bool has_zz() const { return !zz.empty(); }
};

// The hint record's room of an action inside a composite item's close-up.
inline constexpr std::string_view kComplexInvRoom = "int_complex_inv";

// {event, prerequisite event}: a row of progress_multyuse, progress_blockeduse or
// progress_exeptions. The first row whose event matches counts.
struct HintRow {
  std::string event;
  std::string prerequisite;
};

// {use event, part count}: the item is put together from get_<name>1 .. get_<name><parts>.
struct MultiObjectRow {
  std::string event;
  int parts = 0;
};

// {piece, partner}: a pair of scene objects of a hidden-object scene's pair hint; both the
// same object for a single one.
struct HintPair {
  std::string piece;
  std::string partner;
};

// A room of the chapter's map: five numbers in this order.
struct MapRoomRecord {
  int open = 0;          // 0 or 1
  int tasks_done = 0;    // 0 or 1
  int open_tasks = 0;    // 99: never done
  int blocked = 0;       // 0 or 1
  int collectables = 0;  // in the room
};

}  // namespace game
