#pragma once
// A chapter's composite items: inventory items that are clicked, not dragged, and open their
// close-up "inv_complex_<x>" in the composite-item window, where parts are dropped on their
// places until the finished object can be taken. A chapter's inventory module derives from
// ChapterInventory and lists its items in `Register`:
//
//   ComplexItems({{.name = "hook",
//                  .result = {.event = "get_ropewithhook", .item = "inv_ropewithhook",
//                             .from = "obj_complex_hook_ropewithhook"},
//                  .complete = {"use_rope"},
//                  .parts = {{.event = "use_rope", .item = "inv_rope", .end = [this] { ... },
//                             .sound = ..., .anim = ...}}}});
//
// Every handler of an item is bound to its close-up (or to "instant"), so a chapter load's
// replay changes the inventory at once and draws the close-up when it is next opened.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/chapter/room_module.hpp"

namespace game {

// A part put into the close-up by a drop. Its event's steps are subscribed under the event
// (`_beg` at the close-up, `_inv` "instant", `_end` at the close-up, in this order) and each
// under its own step id at the close-up.
struct ComplexPart {
  std::string event;     // "use_nails"
  std::string item;      // "inv_nails": removed by `_inv`, the hint's item
  std::string place;     // empty: "obj_complex_<x>_<event>"; deleted by `_beg`
  // The drop function exposed here (empty: the event). `own_drop` false: a room owns the item's
  // drops and runs the steps through ChapterInventory::RunPart after its own test.
  std::string function;
  bool own_drop = true;
  // The drop acts when these are done and `accepts` answers true; otherwise `refused` runs
  // when set, else the drop is a wrong use.
  std::vector<std::string> needs;
  std::function<bool()> accepts;
  std::function<void()> refused;
  // The steps' own parts: after the item's removal, after the place's deletion, the final look.
  std::function<void()> inv, beg, end;
  // The use's sound and animation (UseSteps; `play` for more than one animation).
  std::string sound;
  std::string anim, func;
  double start = 0;
  std::function<void(Sequence&)> play;
  std::function<UseSteps()> steps;  // chooses sound and animation when the drop acts (overrides the above)
  std::function<void()> then;       // after the unlock
};

// The finished item and its take.
struct ComplexResult {
  std::string event;   // "get_ladder"
  std::string item;    // "inv_ladder"
  std::string from;    // the finished object it flies from, and the hint's object
  // Deleted by the result's handler; empty: the sparkle "gfx_<from without its prefix>".
  std::vector<std::string> removes;
  std::function<void()> on_take;  // the click's own part, before the event is marked
};

// A flavour click on the item in its close-up; `texts[0]` for the number 1 (or none), `texts[1]`
// for any other number.
struct ComplexTouch {
  std::string function;
  std::string sound;
  std::vector<std::string> texts;
  std::string anim;
};

struct ComplexItem {
  std::string name;  // "brokenladder": icon inv_<name>, close-up inv_complex_<name>
  ComplexResult result;
  // The close hook grants the result when these are done and it is not taken yet.
  std::vector<std::string> complete;
  std::function<void()> before_close;  // the close hook's first step
  std::vector<ComplexPart> parts;
  std::vector<ComplexTouch> touches;
};

class ChapterInventory : public RoomModule {
 public:
  using RoomModule::RoomModule;

  static std::string Closeup(const std::string& x) { return "inv_complex_" + x; }
  static std::string Icon(const std::string& x) { return "inv_" + x; }
  static std::string StarLight(const std::string& x) { return "inv_" + x + "_star_light"; }
  static constexpr const char* kComplexRoom = "int_complex_inv";

  // Runs a part's steps (fire `_inv` and `_beg`, lock, sound, animation, mark done, fire `_end`,
  // unlock) for a room whose drop found the place; false (logged) for an event no item has or
  // one whose `needs` are not all done.
  bool RunPart(const std::string& event);

 protected:
  // Registers the items: hint records, part steps and drops, result take and handler, close
  // hooks and touches.
  void ComplexItems(std::vector<ComplexItem> items);
  // A hint record inside an item's close-up (room "int_complex_inv", zz the close-up, zz_gate the icon).
  void ComplexHint(const std::string& x, const std::string& event, HintRecord record);
  // The icon's star light on or off.
  void StarLightSet(const std::string& x, bool on);
  // Adds an item to the inventory, flying from a scene object; removes one.
  void InventoryAdd(const std::string& item, const std::string& from);
  void InventoryRemove(const std::string& item);
  // The close-up shown in the window, "" when none is fully shown.
  std::string ShownCloseup();
  // The window is closed, so a click on an icon opens its close-up (an open one it would close).
  bool WindowClosed();

 private:
  struct Registered {
    std::string x;
    std::shared_ptr<ComplexPart> part;
  };
  std::map<std::string, Registered, std::less<>> parts_;

  void RegisterPart(const std::string& x, ComplexPart part);
  void RegisterResult(const std::string& x, const ComplexItem& item);
  void RegisterTouch(ComplexTouch touch);
  SequenceHandle Play(const std::string& x, const ComplexPart& part);
};

}  // namespace game
