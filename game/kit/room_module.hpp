#pragma once
// The base of a chapter's room modules (rooms, and a chapter's inventory module, whose place is
// a composite item's close-up): the module's place as the binding room of its handlers, its
// handler tables, its lifecycle with the first-entry hook, its hint records and zooms, and the
// shapes every room repeats, written as tables (room_shapes.hpp): pick-ups, drops with their
// chain of places, clicks, flavour touches and the standard use steps.
//
// A room is then its tables, registered in `Register`, plus its few unique sequences:
//
//   void Register() override {
//     Hint("clk_chargerwire", {.type = "click", .use_place = "obj_onhighway_clk_chargerwire"});
//     Handlers("clk_chargerwire", {{"_beg", [this] { Delete("obj_onhighway_clk_chargerwire"); }},
//                                  {"_end", [this] { ... }}});
//     PickUps({{.event = "get_newbelt", .item = "inv_newbelt", .object = "spr_onhighway_newbelt"}});
//   }
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation.hpp"
#include "engine/value.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/room_shapes.hpp"
#include "game/kit/scene_helpers.hpp"
#include "game/core/hint_record.hpp"
#include "game/services/minigame_module.hpp"
#include "game/core/common.hpp"
#include "game/core/hint_record.hpp"
#include "game/core/runtime.hpp"
#include "game/core/sequence.hpp"

namespace game {

struct SubroomTable;

// The events inside a zoom: those whose hint record (of a table of records by event) lies in
// `room` and names `zoom`, in name order.
template <class Hints>
std::vector<std::string> EventsInZoom(const Hints& hints, std::string_view room, std::string_view zoom) {
  std::vector<std::string> events;
  for (const auto& [event, record] : hints)
    if (record.has_zz() && record.room == room && record.zz == zoom) events.push_back(event);
  std::sort(events.begin(), events.end());
  return events;
}

// Under which ids a step's handler is subscribed: the event's own id (what a chapter load
// replays), the step's id (event + suffix, what the live action fires), or both.
enum class Under { Event, Step, Both };

// How a hover focus looks: its picture's whole fade (0 to 1) in seconds, the cursor over it, the
// level the way in is timed to (a glow measured to its hover level still fades above it) and the
// alpha the way in ends at.
struct Hover {
  double seconds;
  int cursor = CURSOR_HAND;
  double timed_in = 1;
  double to = 1;
};

// A binding place of a handler: the module's own place, kInstant (any place, hubs.hpp) or a named one.
inline constexpr const char* kHere = "";

// One step of an event's handler table.
struct Step {
  std::string suffix;  // "_inv", "_beg", "_end", "_map"; "" for an event's one handler
  std::function<void()> fn;
  Under under = Under::Both;
  std::string event_place = kHere;  // its binding under the event id
  std::string step_place = kHere;   // its binding under the step id
};

class RoomModule : public GameModule, public SceneHelpers, public PuzzleTables {
 public:
  // name: the module's global name and its place ("rm_onhighway"); first_entry: the event whose
  // being undone at PreOpen makes the entry a first one (empty: none).
  RoomModule(std::string name, Runtime& rt, std::string first_entry = "");

  // Runs Register (hints, handler tables, shapes, zooms) once per chapter load.
  void Init() final;

  // The place the module's handlers are bound to; the room's name unless a derived module says
  // otherwise (a close-up's place changes with the item).
  const std::string& place() const { return place_; }

  // The puzzles inside the module's zooms or close-ups, by table name ("zz_target"): what the
  // mini-game frame's buttons reach. A puzzle registers itself (CloseupPuzzle); a second one
  // under the same name is refused.
  void AddPuzzle(const std::string& table, MiniGameModule& puzzle);
  MiniGameModule* PuzzleTable(std::string_view table) override;

  // The events inside one of the module's zooms, as its tables' hint records name them
  // (EventsInZoom): what closes the zoom's gate for good (GateCloses) once all are done. Read
  // once the tables are registered.
  std::vector<std::string> ZoomEvents(const std::string& zoom);

  // The sound of every take (Take).
  static constexpr const char* kTakeSound = "assets/levels/common/audio/aud_game_take_stuff";

 protected:
  // The registrations of the module (Init).
  virtual void Register() {}
  // Lifecycle operations; the room switch and the chapter load call them through the module's
  // table (Load, PreOpen, Open, PreClose, Close).
  virtual void Load() {}
  virtual void PreOpen() {}
  virtual void Open() {}
  virtual void PreClose() {}
  virtual void Close() {}
  // True from a PreOpen that found the first-entry event undone until the next PreOpen.
  bool FirstEntry() const { return first_entry_now_; }

  // --- progress ---
  bool Done(const std::string& event);
  // Every one of the events done (a zoom whose every event inside is done).
  bool AllDone(const std::vector<std::string>& events);
  // The zoom closes when it is the one open and every event inside it is done (after the use or
  // the take that was its last).
  void CloseZoomIfDone(const std::string& zoom);
  void MarkDone(const std::string& event);
  // Runs the subscribers of the id bound to the place (kHere: this module's place) or to
  // "instant"; the others wait in the queue for their place.
  void Fire(const std::string& id, const std::string& place = kHere);
  // The win guard of a puzzle's handler: true, with one line naming the handler, once `win` is
  // done (`if (Won("win_x", "ClickEye")) return;`).
  bool Won(const std::string& win, const std::string& handler);
  // Casual mode, or custom mode with its tutorial switch on.
  bool TutorialModes();
  // Casual mode, or custom mode with the hidden-object scenes' effect switch on.
  bool HoEffectModes();

  // --- tables ---
  // Subscribes the steps of an event in table order: under the event id those whose `under`
  // says so, then each under its step id.
  void Handlers(const std::string& event, std::vector<Step> steps);
  // Writes the event's hint record; an empty room is this module's place.
  void Hint(const std::string& event, HintRecord record);
  // Holds the hint for `event` back until `prerequisite` is done, in place of the chapter's row.
  void HoldHint(const std::string& event, const std::string& prerequisite);
  // The event's row in the chapter's blocked-use table (its first); null when it has none.
  HintRow* BlockedUseRow(const std::string& event);
  // Holds the hints of `held` until every one of `parts` is done, in whatever order they come:
  // their blocked-use rows name the first part not yet done, moved on as each part's `_end` runs
  // (live, and at a chapter load as the part's event is replayed).
  void HoldHintUntil(const std::vector<std::string>& held, const std::vector<std::string>& parts);
  // The zoom's table of optional operations (subroom.Define).
  SubroomTable& Zoom(const std::string& zoom);
  // The declarative shapes (room_shapes.hpp): each registers its hint records and handlers and
  // exposes its functions on the module's table.
  void PickUps(std::vector<PickUp> pickups);
  void Drops(std::vector<Drop> drops);
  void Clicks(std::vector<Click> clicks);
  void NumberedClicks(ClickSet set);
  void Touches(std::vector<Touch> touches);
  // Subscribes each pair's hint hold and its `both` step after the handlers registered before it.
  void UsePairs(std::vector<UsePair> pairs);
  // Binds each gate's press and release to the zoom's opening; a gate already gone is skipped.
  void BindZoomGates(const std::vector<ZoomGate>& gates);
  // Each gate is checked under every one of its events' ids (a chapter load, a take) and their
  // `_end` steps (a live use), after the handlers registered before it. While its close-up holds
  // something the player can do now, each gate takes a press over its whole area: it lies above
  // every other gate or exit of the room that overlaps it, which takes presses where they do not
  // overlap (ordered at each entry and each event marked by the room).
  void GateCloses(std::vector<GateClose> closes);
  // The room's close-ups (Closeup), declared before or after their rows: once Register is over,
  // each row of the room inside a declared zoom takes its gate (a row naming another gate is a
  // registration error), and each gate closes with its zoom's events (GateCloses, after every
  // handler of the room's tables). An Entry gate is bound at each entry, after the room's PreOpen.
  // A zoom declared twice is a registration error.
  void Closeups(std::vector<Closeup> closeups);
  // Binds the gate of a close-up declared with GateBinding::Room, where the room says (with
  // `free_frame`, the frame the zoom opens with at that moment of the story in place of its
  // own); a gate already gone is skipped, an undeclared zoom is an error.
  void BindCloseup(const std::string& zoom, std::optional<bool> free_frame = std::nullopt);
  // The declared close-up of `zoom`; null when none.
  const Closeup* CloseupOf(const std::string& zoom) const;
  // Each event's instant handler hands over what is left in its rooms and close-ups, after the
  // handlers registered before it.
  void RoomsCloseForGood(std::vector<RoomsClose> closes);
  // Makes the room's character dialog in `slot` (again at every chapter load) and exposes its
  // Skip as "skip_dlg_<dialog>", the name the dialog buttons call.
  void Dialog(std::optional<CharacterDialog>& slot, CharacterDialogDesc desc);
  // The handlers of a use (UseHandlers): `_beg` deletes the use places, `_inv` (any place) takes
  // the item out of the bar, `_end` is the use's own look; each under both ids. The short form
  // is the use of one place.
  void UsePlaceSteps(UseHandlers use);
  void UsePlaceSteps(const std::string& event, const std::string& item, const std::string& place,
                     std::function<void()> end);
  // The standard use: fires <event>_inv and <event>_beg, locks (inside a hidden-object scene
  // only the room lock holds: `room_lock`), plays the sound on the effects
  // channel and the frame animation; at its end marks the event done, fires <event>_end (with
  // `closes_zoom` the zoom closes), unlocks (unless `keep_lock`), runs `then` and switches to
  // `room`. With a `video` the event is marked (and the zoom closed) at the animation's end, the
  // lock goes, the ambiences stop and the video plays; its end fires <event>_end, runs `then` and
  // switches to `room`. Answers the running sequence.
  SequenceHandle Use(const UseSteps& use);
  // A take: marks the event done, fires it at the place and plays the take sound.
  void Take(const std::string& event, const std::string& place = kHere);
  // A step that takes a pick-up along if the player has left it (the tape still on the staff the
  // knife cuts loose): Take unless done. Either way the runtime notes it (`taken_along`): past
  // this step no player has the pick-up still to take.
  void TakeAlong(const std::string& event, const std::string& place = kHere);
  // The same through the pick-up's own function of this module (its flight and steps).
  void PickUpAlong(const std::string& event);
  // A flavour touch's steps: lock, the sound, the black-bar text, the animation, unlock at its
  // end, then its idle loop. Refused while a character dialog runs.
  void PlayTouch(const Touch& touch);

  // --- scene ---
  // Set, Delete, Show, FadeAlpha, After, Fly and the others come from SceneHelpers.
  // A text call of this module's function: Call("clk_readnotebook") is "rm_onhighway.clk_readnotebook()".
  std::string Call(const std::string& function, const std::string& args = "") const;
  // The inventory: an item into the bar (flying from `from` when given) and out of it; without an
  // interface (a test's bare chapter) nothing happens.
  void AddItem(const std::string& item, const std::string& from = "");
  void RemoveItem(const std::string& item);
  // The room's colour: r, g and b of its object set to c (0 dark, 1 lit).
  void Tint(double c);
  // The room's ambience on entry: the other ambiences stop and this one plays (kept if it plays).
  void Ambience(const std::string& ambience);
  // A first entry's dark start, before its video lights the room: the input lock on, every
  // ambience off and the room tinted dark.
  void DarkEntry();
  // PreOpen's part of a room with a first entry: on the first entry the input lock (with `dark`,
  // DarkEntry's dark start for a first-entry video), on the others the room's ambience.
  void EntryLook(const std::string& ambience, bool dark = false);
  // Open's part: runs the first-entry sequence while its event is undone; true when it started.
  bool RunOpening(const Opening& opening);
  // A full-screen video that leaves the room for another: at its end the room is tinted dark,
  // the switch goes and the music stops.
  void VideoToRoom(const std::string& video, const std::string& music, const std::string& room);
  // An endless loop of the room's ambience (birds, wind, leaves): after a whole random number of
  // seconds from `min` to `max` on `timer` (the seeded random source) `play` fills a sequence,
  // whose end starts the next wait. A missing timer is reported and nothing loops.
  void RandomLoop(const std::string& timer, int min, int max, std::function<void(Sequence&)> play);
  // A hover focus: the cursor (the hover's on the way in, the default on the way out) and the
  // focus picture's alpha eased out to the hover's `to` or 0 in the time its part-way start leaves (FadeSeconds);
  // end runs after the fade. A missing picture is one log line; the cursor still changes.
  void HoverFocus(const std::string& focus, bool in, const Hover& hover, std::function<void()> end = {});
  // Makes global task n the current one (nothing without the interface).
  void GlobalTask(int n);
  // Slides the current global task in (nothing without the interface).
  void ShowGlobalTask();

  // --- sequences ---
  Sequence Seq() { return Sequence(runtime()); }

 private:
  // The binding of the room being entered, for what its PreOpen and Open start; null before the
  // first switch of the start.
  std::shared_ptr<RoomBinding> EntryBinding();
  std::string place_;
  std::string first_entry_;
  std::map<std::string, MiniGameModule*, std::less<>> puzzles_;
  bool first_entry_now_ = false;

  void RunClick(const Click& click);
  void TakeStaged(const PickUp& pickup);
  void AfterTake(const PickUp& pickup);
  void Dispatch(const Drop& drop);
  void HandOverLeft(const RoomsClose& close);
  // A gate of GateCloses with its depth in the layout, and the gates and exits among its siblings
  // that may come over it (each with whether it comes after the gate), as the siblings stood at
  // `stamp`: the walk over the room's objects is made again only when they change.
  struct KeptGate {
    std::shared_ptr<GateClose> desc;
    double z = 0;
    engine::ObjectId gate = engine::kNoObject, parent = engine::kNoObject;
    std::uint64_t stamp = 0;
    std::vector<std::pair<engine::ObjectId, bool>> rivals;
  };
  std::vector<KeptGate> kept_gates_;
  std::vector<Closeup> closeups_;
  void BindGate(const Closeup& closeup, bool free_frame);
  void BindCloseupsAtEntry();
  void CloseCloseups();
  // Each kept gate whose close-up holds something the player can do now lies just above the
  // highest gate or exit of its room that overlaps it; the others at their layout depth.
  static constexpr double kAboveGate = 0.01;
  void OrderKeptGates();
  bool Hits(const Drop& drop, const DropPlace& at);
};

}  // namespace game
