#pragma once
// Pieces dragged onto their places: a scene's pairs, a zoom's herbs, a tool lying in a scene.
// The take plays the take sound, lifts the piece onto the fly layer and fades its shadows out.
// The drop tests the piece: by overlap with its own place under the drop guard (ApplyObj), or,
// for a piece without a place, by the cursor inside the board's rectangle (borders excluded);
// in a fixed order it must also be the next one. A hit runs the owner's step; a miss gives the
// wrong-use reaction, puts the piece back under its holder and fades its shadows in again.
//
//   drag_.emplace(rt, PieceDragDesc{.fly = "obj_onbalcony_fly", .holder = "ho_onbalcony",
//       .take_sound = kTakeToolSound, .back_to_rest = true,
//       .pieces = {{.name = "knife", .object = "spr_onbalcony_knife", .place = "obj_onbalcony_use_knife",
//                   .shadows = {"spr_onbalcony_knife_sh"}}},
//       .hit = [this](const DragPiece& p, engine::Point) { ... }});
//   StartDrag(name) -> drag_->Take(name, true); use_knife() -> drag_->Drop("knife");
//
// What is placed lives in the owner's record: `placed` answers it (the fixed order's next piece
// and a group's completion read it).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/scene_helpers.hpp"
#include "game/core/runtime.hpp"
#include "game/core/sequence.hpp"

namespace game {

struct DragPiece {
  std::string name;    // what the layout passes: "knife", "3"
  std::string object;  // the dragged picture
  std::string place;   // its own place (overlap test); empty: the board's rectangle
  std::vector<std::string> shadows;  // faded out at the take, in again at a miss
  std::string holder;  // a miss puts it back under this; empty: the board's holder
  std::string light;   // its outline, faded by Light while it is the piece taken last
  int group = 0;       // pieces of one group complete it together (0: none)
};

// The cursor rectangle of a drop in field coordinates; a point on a border is outside.
struct DropRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Holds(engine::Point p) const { return p.x > left && p.x < right && p.y > top && p.y < bottom; }
};

struct PieceDragDesc {
  std::vector<DragPiece> pieces;
  std::string fly;         // the layer that carries a dragged piece; empty: none
  std::string holder;      // the pieces' holder unless a piece names its own
  std::string take_sound;  // empty: none
  std::string miss_sound;  // the board's own sound at a miss; empty: none
  bool miss_text_only = false;      // the wrong-use reaction without its sound
  bool back_to_rest = false;        // a miss also puts the piece where it lay at its take
  bool holder_before_test = false;  // every drop puts the piece under its holder before the test
  std::optional<DropRect> rect;     // the test of pieces without a place
  std::vector<std::string> order;   // a fixed order of piece names; empty: any order
  double shadow_fade = 0.15;        // seconds of a whole shadow fade
  double light_fade = 0.3;          // seconds of a whole outline fade
  // The owner's own test of a drop (a composite item's close-up, where the rooms' drop guard
  // refuses every drop); unset: the place's overlap under ApplyObj, or the rectangle.
  std::function<bool(const DragPiece&)> test;
  // The owner's record: true once the piece is placed (unset: nothing is placed).
  std::function<bool(const DragPiece&)> placed;
  // The owner's part of a take, after the board's.
  std::function<void(const DragPiece&)> taken;
  // A hit, with the cursor at the drop.
  std::function<void(const DragPiece&, engine::Point cursor)> hit;
  // After a miss's steps, once the shadows are back (at once without shadows).
  std::function<void(const DragPiece&)> missed;
};

// The use of a scene tool after its hit: fires <event>_beg at `place`, raises the room lock,
// plays the sound and the tool's action (`play`, else the frame animation), releases the lock,
// marks the event done, fires <event>_end and runs `then` (such as unmarking the task it frees).
struct ToolUse {
  std::string event;  // "use_holvl1knife"
  std::string place;  // where its steps fire: the scene's name
  std::string sound;  // empty: none
  std::string anim;   // the frame animation; empty: none
  std::string func;   // its frame function; empty: the one it has
  double start = 0;   // the frame it plays from
  std::function<void(Sequence&)> play;
  std::function<void()> then;
};

class PieceDrag : public RuntimeAccess, public SceneHelpers {
 public:
  // Throws std::invalid_argument for a piece without a name or an object, a name given twice,
  // a piece without a place on a board without a rectangle, or an order naming no piece.
  PieceDrag(Runtime& rt, PieceDragDesc desc);

  // The take of the piece (the layout's drag start); `start_drag`: a press that starts the drag
  // itself. Refused, logged, for an unknown or missing piece or while another piece is dragged.
  bool Take(const std::string& name, bool start_drag = false);
  // The drop of the piece taken last: its test, then the hit or the miss. Answers whether it
  // hit. Any other piece's drop is ignored (logged): the engine tells a drop also to the object
  // under the cursor, which may be another piece lying there.
  bool Drop(const std::string& name);
  // The outline of the piece taken last fades towards on (1) or off (0); others do not react.
  void Light(const std::string& name, bool on);
  // The miss's return without the reaction: under its holder (and at its rest), shadows in.
  void Return(const DragPiece& piece, std::function<void()> then = {});
  // Deletes the piece, its shadows and its place (a tool's `_beg` step).
  void Remove(const std::string& name);
  // A scene tool's use (ToolUse); the running sequence.
  SequenceHandle UseTool(const ToolUse& use);

  const DragPiece* Find(const std::string& name) const;
  // The piece taken last (kept after its drop); null before the first take.
  const DragPiece* taken() const;
  // The fixed order's first piece not placed; null when all are placed or the order is free.
  const DragPiece* Next() const;
  // Every piece of the group is placed.
  bool GroupPlaced(int group) const;
  bool Placed(const DragPiece& piece) const { return desc_.placed && desc_.placed(piece); }
  const std::vector<DragPiece>& pieces() const { return desc_.pieces; }
  // Forgets the piece taken last and its rest (a replay's start).
  void Reset();

 private:
  bool Hits(const DragPiece& piece, engine::Point cursor);
  std::string HolderOf(const DragPiece& piece) const;
  // Fades alpha from where it is towards `to`, a whole fade taking `full` seconds (FadeSeconds),
  // replacing a fade under way; then runs `then` (at once for a fade of no length).
  void FadeTo(const std::string& object, double to, double full, int easing, std::function<void()> then);
  void FadeShadows(const DragPiece& piece, double to, std::function<void()> then);

  PieceDragDesc desc_;
  std::string taken_;
  std::optional<engine::Point> rest_;  // where the piece taken last lay at its take
};

}  // namespace game
