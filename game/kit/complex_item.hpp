#pragma once
// A chapter's composite items: inventory items that are clicked, not dragged, and open their
// close-up "inv_complex_<x>" in the composite-item window, where parts are dropped on their
// places and areas clicked until the finished objects can be taken. A chapter's inventory
// module derives from ChapterInventory and lists its items in `Register`:
//
//   ComplexItems({{.name = "hook",
//                  .results = {{.event = "get_ropewithhook", .item = "inv_ropewithhook",
//                               .from = "obj_complex_hook_ropewithhook"}},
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

#include "game/kit/room_module.hpp"

namespace game {

// A step of a composite item: a part put into the close-up by a drop, or a click on an area of
// it. A drop's steps are subscribed under the event (`_beg` at the close-up, `_inv` "instant",
// `_end` at the close-up, in this order), a click's as `_inv` (when it has one), `_beg`, `_end`;
// each also under its own step id at the close-up ("instant" for a click's `_inv`). A drop fires
// `_inv` then `_beg`, a click `_beg` then `_inv`.
struct ComplexPart {
  std::string event;     // "use_nails", "clk_tearpaper"
  std::string item;      // "inv_nails": removed by `_inv`, the hint's item; empty for a click
  // Unset: `_inv` removes the item. Set: only when it answers true (an item with a second use
  // elsewhere leaves with whichever use comes second).
  std::function<bool()> item_leaves;
  // The item's pick-up event: with the item's glow rule on, the part counts as waiting while
  // this is done and the part's event is not.
  std::string got;
  bool click = false;    // a click step: no item, no overlap test, a "click" hint record
  std::string place;     // empty: "obj_complex_<x>_<event>"; deleted by `_beg`
  // More areas the drop accepts as the place (the item's general area); gone areas miss.
  std::vector<std::string> also;
  // A click step of the same item that runs first, under the same lock, while it is not done
  // (the drop of a new lens takes the broken one out first).
  std::string first;
  // The function exposed here (empty: the event). `own_drop` false: a room owns the item's
  // drops (or the module its numbered clicks) and runs the steps through
  // ChapterInventory::RunPart after its own test.
  std::string function;
  bool own_drop = true;
  // The step acts when these are done and `accepts` answers true; otherwise `refused` runs
  // when set, else a drop is a wrong use and a click is logged and ignored.
  std::vector<std::string> needs;
  std::function<bool()> accepts;
  std::function<void()> refused;
  // The steps' own parts: after the item's removal, after the place's deletion, the final look.
  std::function<void()> inv, beg, end;
  // The use's sound and animation (UseSteps; `play` for more than one animation).
  std::string sound;
  std::string anim, func;
  double start = 0;
  bool from_current_frame = false;  // `anim` on from the frame it shows, with the function it has
  std::function<void(Sequence&)> play;
  std::function<UseSteps()> steps;  // chooses sound and animation when the drop acts (overrides the above)
  std::function<void()> then;       // after the unlock
};

// A finished object and its take. An item with more than one result keeps its icon and its
// window open until the last of them is taken.
struct ComplexResult {
  std::string event;   // "get_ladder"
  std::string item;    // "inv_ladder"
  std::string from;    // the finished object it flies from, and the hint's object
  // Deleted by the result's handler; empty: the sparkle "gfx_<from without its prefix>".
  std::vector<std::string> removes;
  std::function<void()> on_take;  // the click's own part, before the event is marked
  // An animated take: the event is marked at once, these steps play under the input lock, and at
  // their end the event fires, the take sound plays and the window closes. Empty: the plain take.
  std::function<void(Sequence&)> collect;
  std::function<void()> given;    // the result handler's own part ("instant": also at a chapter load)
};

// A flavour click on the item in its close-up; `texts[0]` for the number 1 (or none), `texts[1]`
// for any other number.
struct ComplexTouch {
  std::string function;
  std::string sound;
  std::vector<std::string> texts;
  std::string anim;
  bool from_current_frame = false;  // `anim` on from the frame it shows instead of frame 0
  // Unset: the sound and the animation always play. Set: only when it answers true; otherwise
  // the text shows alone and the lock goes at once.
  std::function<bool()> plays;
};

// The steps that finish an item together, in any order: the last one to start plays the
// assembly after its own animation, and its end waits for the assembly's. `play` is told which
// step came last (a step may add its own look to the assembly).
struct ComplexAssembly {
  std::vector<std::string> group;  // empty: no assembly
  std::string sound;
  std::function<void(Sequence&, const std::string& last)> play;
};

// The icon's click function "opn_<x>": `before` prepares the close-up, then the window is
// shown (or an open one closed), then `after` runs; `opens` tells whether the click opens it.
struct ComplexOpener {
  std::string function;  // empty: the icon calls the window itself
  std::function<void(bool opens)> before, after;
};

struct ComplexItem {
  std::string name;  // "brokenladder": icon inv_<name>, close-up inv_complex_<name>
  std::vector<ComplexResult> results;
  // The close hook grants every result not taken yet, in order and with one take sound, when
  // these are done.
  std::vector<std::string> complete;
  // The glow rule: a step's `_inv` switches the icon's glow off when no other part with a `got`
  // event is waiting. The step that finishes the item puts it out too: nothing can go in any
  // more, and a chapter load, whose replay sees every step done, draws it the same way.
  bool glow = false;
  std::function<void()> before_close;  // the close hook's first step
  ComplexAssembly assembly;
  std::vector<ComplexPart> parts;
  ComplexOpener opener;
  std::vector<ComplexTouch> touches;
};

class ChapterInventory : public RoomModule {
 public:
  using RoomModule::RoomModule;

  static std::string Closeup(const std::string& x) { return "inv_complex_" + x; }
  static std::string Icon(const std::string& x) { return "inv_" + x; }
  static std::string StarLight(const std::string& x) { return "inv_" + x + "_star_light"; }
  static constexpr const char* kComplexRoom = "int_complex_inv";

  // Runs a step (fire `_inv` and `_beg`, lock, sound, animation, mark done, fire `_end`,
  // unlock) for a room whose drop found the place, or for a module's numbered click; false
  // (logged) for an event no item has, a done click, or one whose `needs` are not all done.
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
  // The porting layer's fixes for the chapter's icons: tap instead of hover on the hub's
  // children, the videos sized in this module, the interface fixed.
  void PortFixes(const std::string& hub);
  // The close-up shown in the window, "" when none is fully shown.
  std::string ShownCloseup();
  // The window is closed, so a click on an icon opens its close-up (an open one it would close).
  bool WindowClosed();

 private:
  struct Shared;  // what an item's steps read of the item
  struct Registered {
    std::shared_ptr<const Shared> item;
    std::shared_ptr<ComplexPart> part;
  };
  std::map<std::string, Registered, std::less<>> parts_;

  void RegisterPart(const std::shared_ptr<const Shared>& item, ComplexPart part);
  void HoldResultHints(const std::shared_ptr<std::vector<ComplexResult>>& results,
                       const std::vector<std::string>& complete);
  void RegisterResults(const std::shared_ptr<const Shared>& item, const ComplexItem& desc);
  void RegisterOpener(const std::string& x, ComplexOpener opener);
  void RegisterTouch(ComplexTouch touch);
  bool Acts(const ComplexPart& part);
  void Glow(const Shared& item, const ComplexPart& part);
  void FireStart(const std::string& closeup, const ComplexPart& part);
  void PlayOwn(Sequence& s, const ComplexPart& part);
  SequenceHandle Play(const Registered& at);
};

}  // namespace game
