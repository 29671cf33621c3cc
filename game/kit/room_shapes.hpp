#pragma once
// The declarative shapes of a room's actions (RoomModule::PickUps, Drops, Clicks, Touches, Use).
// Each names its progress event, its objects and the few steps that are the room's own; the
// room base registers the hint record, subscribes the handlers and exposes the function.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Sequence;

// A pick-up: the click on `object` marks `event` done, fires it and plays the take sound.
// Its handlers, under the event: `_inv` (any place) adds `item` flying from `object` (as a
// composite item, click-only, with `composite`); `_end` (the room) deletes `removes`.
//
// A staged pick-up (`dialog` set: an item held out at the end of a character dialog) is taken
// only while `offered` answers true: it marks the event done, fires `_inv` and `_mid` (which
// deletes `removes`), plays the take sound and clears the current dialog; under the lock the
// dialog object fades out over `fade` seconds, then `_end` deletes it. Its three steps are
// subscribed under the event and under their step ids.
struct PickUp {
  std::string event;   // "get_newbelt"; also the exposed function's name unless `function`
  std::string item;    // "inv_newbelt"
  std::string object;  // the scene object taken (the hint's get_obj)
  std::string zoom;    // the zoom that holds it, with the gate into it (hint only)
  std::string gate;
  bool composite = false;
  // Deleted by the `_end` step (a staged one's: `_mid`). Empty: the shadow "<object>_sh" and the sparkle "gfx_<name>"
  // (the object's name without its prefix), where they exist.
  std::vector<std::string> removes;
  std::function<void()> on_take;  // the room's own part of the click, before the event fires
  std::function<void()> on_inv;   // after the item is added (the star light of a composite)
  std::function<void()> on_arrive;  // when the item lands in its slot (a multi-part item's count)
  std::function<void()> on_end;   // after the removals (a staged one's: after the dialog's)
  std::string function;           // exposed name; empty: the event
  bool hint = true;               // registers the hint record
  // After the take (a staged one's: once the dialog is cleared, before the fade) `on_taken`
  // runs; then, once every event of `close_once` is done too (empty:
  // at once), each undone event of `brings` comes along (marked and fired under the take's one
  // sound: what still lies with it) and, with `closes_zoom`, the open zoom closes.
  std::vector<std::string> brings;
  std::function<void()> on_taken;
  bool closes_zoom = false;
  std::vector<std::string> close_once;
  // With `last_in_zoom` every other event inside `zoom` (RoomModule::ZoomEvents) counts as one of
  // `close_once` too: the take that leaves the zoom empty closes it.
  bool last_in_zoom = false;
  // The staged pick-up's dialog object, its fade and its offer (unset: always offered).
  std::string dialog;
  double fade = 0.5;
  std::function<bool()> offered;
};

// One place of a drop's chain. The drop hits it when the dragged item meets `target` under the
// drop guard (ApplyObj), or, for a place inside a composite item's close-up, ObjIntersectCheck.
struct DropPlace {
  std::string target;
  // A zoom gate: the drop opens this zoom from the cursor (the frame widget's frame, or the frame
  // the zoom carries itself with `free_frame`) and does nothing else.
  std::string zoom;
  bool free_frame = false;
  // For a zoom gate and a use place alike: every event here must be done, and `accepts` (when
  // set) must answer true.
  std::vector<std::string> needs;
  std::function<bool()> accepts;
  std::function<void()> action;
  // The place's own reaction to a hit before its needs hold (a text under a short lock); unset,
  // such a hit goes on down the chain.
  std::function<void()> refused;
  bool closeup = false;
  // The hint record of the use (type "use", the drop's item, the target as its place), written
  // when `event` is set; `in_zoom`/`gate` when the place lies in a zoom, `room` when the place
  // lies in another room's module (a foreign place served by this drop).
  std::string event;
  std::string in_zoom;
  std::string gate;
  std::string room;
};

// A drop handler: the places are tested in order and the first hit whose needs hold acts; a
// drop that acts nowhere runs `on_miss` and then the wrong-use reaction. Numbered uses of one
// item (use_x1, use_x2 under one function use_x) are one drop whose places carry those events.
struct Drop {
  std::string function;  // "use_newbelt"
  std::string item;      // "inv_newbelt"
  std::vector<DropPlace> places;
  std::function<void()> on_miss;
};

// A use's handlers (RoomModule::UsePlaceSteps), each under the event and its step id, in this
// order: `_beg` deletes the use places, then runs `beg`; `_inv` (any place) takes `item` out of
// the bar (none when empty), then runs `inv`; `_end` is the use's own look (none when unset). An item with two uses
// leaves the bar only at the second of them, whichever comes first: `spent_with` names the event
// that must be done too.
struct UseHandlers {
  std::string event;
  std::string item;
  std::vector<std::string> places;
  std::function<void()> end;
  std::function<void()> beg;  // after the places go
  std::function<void()> inv;  // after the item leaves (a miniature, a global task)
  std::string spent_with;
};

// The standard use steps (RoomModule::Use).
struct UseSteps {
  std::string event;
  std::string sound;               // played on the effects channel; empty: none
  std::string anim;                // the frame animation; empty: none (the steps go on at once)
  std::string func;                // its frame function; empty: the one it has
  double start = 0;                // the frame it plays from
  bool from_current_frame = false;  // from the frame it shows instead (with the function it has)
  // The animation steps in place of `anim` when a use plays more than one (set, `anim` is unused).
  std::function<void(Sequence&)> play;
  std::string place = "";          // where the steps fire; empty: the module's place
  bool fire_inv = true;            // fire <event>_inv first
  bool keep_lock = false;          // leave the lock up after the end (the room goes on locked)
  bool room_lock = false;          // the room lock, which holds also inside a hidden-object scene
  std::function<void()> then;      // after the end step
  // A use that ends in a full-screen video (with its music): the event is marked done before the
  // video, `_end` fires at its end. Without an animation no lock is taken: the video holds the screen.
  std::string video;
  std::string video_music;
  bool closes_zoom = false;        // the open zoom closes once the event is marked, before the lock goes
  std::string room;                // switched to at the very end, after `then`; empty: none
};

// A click: exposes `function` (default: the event) running `action`, and writes the hint
// record of type "click" for `place` (inside `zoom` behind `gate`) unless `hint` is false.
// The release that ends a drag over the place is the drop's: the click does not run.
// With `use` (and no `action`: both is a registration error) the click runs those standard use
// steps (their event, when empty, the click's) once: a click whose event is done logs one line
// and does nothing.
struct Click {
  std::string event;
  std::string place;
  std::function<void()> action;
  std::string zoom;
  std::string gate;
  std::string function;
  bool hint = true;
  std::optional<UseSteps> use;
};

// Numbered clicks: one exposed function `function` taking a number n (1 to the count of clicks;
// another, or none, is one log line and the call is ignored) that runs the n-th click as a
// `Click` runs. Each click has its own event (when empty: `function` followed by n), hint record
// and steps; its own `function` must stay empty (a registration error otherwise).
struct ClickSet {
  std::string function;  // "clk_sortingoutthings": events clk_sortingoutthings1, clk_sortingoutthings2
  std::vector<Click> clicks;
};

// A flavour touch: locks input, plays the effect, shows the black-bar text, plays `anim` (its
// frame function `func`, or the one it has) and unlocks when that ends. The release of an item
// dropped on a use place under a touch area is the drop's, not a touch. A touch that explains a
// use place stops once that use is done (`until`): its text would name a place already used.
struct Touch {
  std::string function;  // "touch_battery"
  std::string sound;
  std::string bbt;       // the id passed to ShowBbt
  std::string anim;
  std::string func;
  bool from_current_frame = false;  // with the function it has: on from the frame it shows
  std::string idle;                 // played looping once the touch is over; empty: none
  std::string until;                // the use of the place the text names: once done, no touch
  bool room_lock = false;           // the room lock, which holds also inside a hidden-object scene
};

// A room's first entry, run by its Open while `event` is undone (RoomModule::RunOpening). The
// event is marked done as the sequence starts, so that a save taken during it replays the event's
// handlers and never the sequence; `play` fills the sequence (a video, an animation); then the
// event is fired, the black-bar text shows, the global task panel slides out, the music starts and
// the input lock that the entry's PreOpen raised (RoomModule::EntryLook) is released.
struct Opening {
  std::string event;                    // "opn_onfarm"
  std::function<void(Sequence&)> play;  // empty: nothing plays
  std::string text;                     // the ShowBbt id; empty: "<room after rm_>_open"
  bool task_panel = true;
  std::string music;                    // empty: none
  std::optional<double> music_time;     // where the music starts; unset: its start
  bool unlock = true;                   // false: the entry raised no lock, and none is released
};

// Two uses that make one step possible in either order. The hint of `next` waits for both:
// each part's `_inv` holds it back until the other part is done (HoldHint), live and at a
// chapter load. `both` (a look, safe to repeat) runs at the `_end` of a part whose other part is
// done: live at the second part, at a chapter load at both.
struct UsePair {
  std::string first;
  std::string second;
  std::string next;
  std::function<void()> both;
  // Where the parts' steps fire live (a composite item's close-up); empty: the module's place.
  std::string place;
};

// A zoom gate's press and release (RoomModule::BindZoomGates): the press starts the gate's
// drag-to-open under `key`, the release opens `zoom` (with the frame it carries itself when
// `free_frame`).
struct ZoomGate {
  std::string gate;  // "gzz_courtyard_bicycle"
  std::string key;   // "courtyard_bicycle"
  std::string zoom;  // "zz_bicycle"
  bool free_frame = false;
};

// A zoom gate that closes for good once every event in `events` is done: the zoom's own
// condition and every pick-up or click that lies inside it, so closing never strands an item.
// Closed means deleted (`remove`), or inactive and invisible.
struct GateClose {
  std::string gate;
  std::vector<std::string> events;
  bool remove = true;
};

// How a close-up's gate is bound to its opening (RoomModule::Closeups).
enum class GateBinding {
  Entry,   // at each entry of the room, after its PreOpen (a gate already gone is skipped)
  Room,    // by the room itself (BindCloseup), at the moment of its story that opens the way, or
           // where its entry binds the gate differently for a while
  Layout,  // by the room's layout, whose gate carries its press and release
};

// A close-up of the room: the zoom `zz_<name>` that shows it and the gate `gzz_<room>_<name>` of
// the room that opens it (RoomModule::Closeups). Its rows are the room's ordinary table rows that
// name the zoom (a PickUp's or a Click's `zoom`, a DropPlace's `in_zoom`): each takes the
// close-up's gate as its own (its `gate` left empty). The room base binds the gate as `bind`
// says and closes it for good (a GateClose) once every event of its rows is done (ZoomEvents),
// read once the whole room is registered.
struct Closeup {
  std::string zoom;         // "zz_bicycle"
  std::string gate;         // empty: "gzz_<room without its prefix>_<zoom without zz_>"
  std::string key;          // the gate's drag key; empty: the gate's name without "gzz_"
  bool free_frame = false;  // the zoom opens with the frame it carries itself
  GateBinding bind = GateBinding::Entry;
  bool remove = true;  // closed means deleted; false: inactive and invisible
  bool closes = true;  // false: nothing here closes the gate (the room's own last step does)
};

// Places that `event` closes for good: rooms (blocked on the map, the way in gone) and the
// close-ups of rooms that stay (their gates switched off). Every pick-up still lying in them and
// every use the hint would lead to there, each undone "get" or "use" hint record of one of the
// places, is handed over with it, live and at a chapter load alike: the item comes into the
// hand, a use's item leaves it, so closing never strands an item nor leaves the hint pointing at
// a dead place.
struct RoomsClose {
  std::string event;
  std::vector<std::string> rooms;
  std::vector<std::string> closeups_of;  // rooms whose every close-up closes
};

}  // namespace game
