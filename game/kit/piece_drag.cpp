/*
 * Carries a dragged piece from its take to a hit or a miss. Take stores the piece's name and
 * position, Drop accepts that name alone and tests it through Hits, and a miss goes back through
 * Return. Which pieces are placed is asked of the owner's callback, so the class itself remembers
 * just the piece taken last and where it lay. UseTool stands apart: it plays a tool's action as a
 * locked sequence between the event's _beg and _end steps.
 */
#include "game/kit/piece_drag.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"

namespace game {

PieceDrag::PieceDrag(Runtime& rt, PieceDragDesc desc)
    : RuntimeAccess(rt), SceneHelpers(rt.engine, "piece drag"), desc_(std::move(desc)) {
  std::set<std::string> names;
  for (const DragPiece& p : desc_.pieces) {
    if (p.name.empty() || p.object.empty()) throw std::invalid_argument("a dragged piece needs a name and an object");
    if (!names.insert(p.name).second) throw std::invalid_argument("the dragged piece '" + p.name + "' is given twice");
    // Hits dereferences desc_.rect for a piece without a place, and this check makes that valid.
    // It applies even when the owner supplies a test of its own.
    if (p.place.empty() && !desc_.rect)
      throw std::invalid_argument("the dragged piece '" + p.name + "' has no place and its board no rectangle");
  }
  for (const std::string& n : desc_.order)
    if (!names.count(n)) throw std::invalid_argument("the order names '" + n + "', which is no dragged piece");
}

const DragPiece* PieceDrag::Find(const std::string& name) const {
  // The pointer leads into desc_.pieces, which no method here changes after construction; Hits
  // relies on that when it compares pieces by address.
  const auto it = std::find_if(desc_.pieces.begin(), desc_.pieces.end(), [&](const DragPiece& p) { return p.name == name; });
  return it == desc_.pieces.end() ? nullptr : &*it;
}

const DragPiece* PieceDrag::taken() const { return taken_.empty() ? nullptr : Find(taken_); }

const DragPiece* PieceDrag::Next() const {
  // With the order a, b, c and only a placed this gives b; if c was placed early as well, it still
  // gives b.
  for (const std::string& n : desc_.order)
    if (const DragPiece* p = Find(n); p && !Placed(*p)) return p;
  return nullptr;
}

// A group number that no piece carries counts as placed, since there is nothing left to fail the
// test.
bool PieceDrag::GroupPlaced(int group) const {
  return std::all_of(desc_.pieces.begin(), desc_.pieces.end(),
                     [&](const DragPiece& p) { return p.group != group || Placed(p); });
}

void PieceDrag::Reset() {
  taken_.clear();
  rest_.reset();
}

std::string PieceDrag::HolderOf(const DragPiece& piece) const {
  return piece.holder.empty() ? desc_.holder : piece.holder;
}

void PieceDrag::FadeTo(const std::string& object, double to, double full, int easing, std::function<void()> then) {
  // Starting from the alpha shown now lets a fade that is reversed halfway go on without a jump.
  const double from = Alpha(object);
  FadeAlpha(object, from, to, FadeSeconds(from, to, full), easing, std::move(then));
}

void PieceDrag::FadeShadows(const DragPiece& piece, double to, std::function<void()> then) {
  // `then` runs once, at the end of the last shadow's fade.
  std::vector<std::string> shadows;
  // Missing shadows are dropped before the loop below, because `then` hangs on the last entry and
  // would be tied to an object that is not there.
  for (const std::string& s : piece.shadows)
    if (Exists(s)) shadows.push_back(s);
  if (shadows.empty()) {
    if (then) then();
    return;
  }
  for (std::size_t i = 0; i < shadows.size(); ++i)
    FadeTo(shadows[i], to, desc_.shadow_fade, engine::kEaseLinear,
           i + 1 == shadows.size() ? then : std::function<void()>());
}

bool PieceDrag::Take(const std::string& name, bool start_drag) {
  const DragPiece* p = Find(name);
  if (!p) {
    eng().log().debug("the drag of '" + name + "' is refused: no such piece");
    return false;
  }
  auto& sc = eng().scene();
  auto& in = eng().input();
  // A drag already under way is accepted when it carries this same piece: that is the case where
  // the layout reports a drag the engine has started.
  if (!sc.exists(p->object) || (in.dragging() && in.dragged() != p->object)) {
    eng().log().debug("the piece '" + name + "' cannot be dragged now");
    return false;
  }
  taken_ = p->name;
  // The position is read before the piece is attached to the fly layer, so it is the one it had
  // under its former parent.
  rest_ = engine::Point{sc.get_prop(p->object, "x").get<double>(), sc.get_prop(p->object, "y").get<double>()};
  if (!desc_.take_sound.empty()) cmn().sound().PlayAudio("snd", desc_.take_sound);
  if (!desc_.fly.empty() && sc.exists(desc_.fly)) sc.attach(p->object, desc_.fly);
  FadeShadows(*p, 0, {});
  if (desc_.taken) desc_.taken(*p);
  if (start_drag && !in.dragging()) in.drag_start(p->object);
  return true;
}

bool PieceDrag::Hits(const DragPiece& piece, engine::Point cursor) {
  // In a fixed order a piece out of turn misses even over its own place. Once every ordered piece
  // is placed, Next gives null and each further drop misses.
  if (!desc_.order.empty() && Next() != &piece) return false;
  if (desc_.test) return desc_.test(piece);
  if (piece.place.empty()) return desc_.rect->Holds(cursor);
  return Exists(piece.place) && cmn().flags().ApplyObj(piece.object, piece.place);
}

bool PieceDrag::Drop(const std::string& name) {
  const DragPiece* p = Find(name);
  if (!p || !Exists(p->object)) {
    eng().log().debug("the drop of '" + name + "' is ignored: no such piece in the scene");
    return false;
  }
  // The engine also tells the drop to the object under the cursor: a piece that another one was
  // dropped onto is not the piece dropped.
  if (name != taken_) {
    eng().log().debug("the drop of '" + name + "' is ignored: it is not the piece taken");
    return false;
  }
  if (!p->light.empty()) Light(name, false);
  auto& sc = eng().scene();
  const std::string holder = HolderOf(*p);
  if (desc_.holder_before_test && sc.exists(holder)) sc.attach(p->object, holder);
  const engine::Point cursor = eng().input().cursor();
  if (Hits(*p, cursor)) {
    rest_.reset();
    if (desc_.hit) desc_.hit(*p, cursor);
    return true;
  }
  cmn().texts().WrongApply(desc_.miss_text_only);
  if (!desc_.miss_sound.empty()) cmn().sound().PlayAudio("snd", desc_.miss_sound);
  // The `missed` callback may run only after the shadows have faded in, so the lambda holds its
  // own copy of the piece.
  const DragPiece piece = *p;
  Return(piece, [this, piece] {
    if (desc_.missed) desc_.missed(piece);
  });
  return false;
}

void PieceDrag::Return(const DragPiece& piece, std::function<void()> then) {
  auto& sc = eng().scene();
  const std::string holder = HolderOf(piece);
  if (sc.exists(piece.object)) {
    if (sc.exists(holder) && sc.parent_of(piece.object) != holder) sc.attach(piece.object, holder);
    // rest_ belongs to the piece taken last; another piece returned through here gets its holder
    // and shadows back but no position.
    if (desc_.back_to_rest && rest_ && taken_ == piece.name) Set(piece.object, {{"x", rest_->x}, {"y", rest_->y}});
  }
  rest_.reset();
  FadeShadows(piece, 1, std::move(then));
}

void PieceDrag::Light(const std::string& name, bool on) {
  const DragPiece* p = Find(name);
  // taken_ outlives the drop, so the outline can still be faded after it; Drop itself uses this to
  // switch the light off.
  if (!p || p->light.empty() || name != taken_) return;
  if (!Exists(p->light)) return eng().log().debug("no outline " + p->light + " to fade");
  FadeTo(p->light, on ? 1 : 0, desc_.light_fade, engine::kEaseOut, {});
}

void PieceDrag::Remove(const std::string& name) {
  const DragPiece* p = Find(name);
  if (!p) return eng().log().debug("no piece '" + name + "' to remove");
  // Shadows or a place that are already gone do no harm here, as each name is deleted only if
  // present.
  std::vector<std::string> objects{p->object};
  objects.insert(objects.end(), p->shadows.begin(), p->shadows.end());
  if (!p->place.empty()) objects.push_back(p->place);
  for (const std::string& o : objects)
    DeleteIfPresent(o);
}

SequenceHandle PieceDrag::UseTool(const ToolUse& use) {
  // The _beg step fires at once, before the sequence is built and the room lock is raised.
  cmn().CallEventHandler(use.event + "_beg", use.place);
  Sequence s(runtime());
  s.Lock({.room = true});
  if (!use.sound.empty()) s.Sound(use.sound);
  if (use.play) use.play(s);
  else if (!use.anim.empty()) s.Frames(use.anim, use.func, use.start);
  // The lock is released before the event is marked done and _end fires, so handlers of _end may
  // start sequences of their own. `use` is captured by value because the steps run after this call
  // may have returned.
  s.Unlock().Then([this, use] {
    cmn().flags().SetEventDone(use.event);
    cmn().CallEventHandler(use.event + "_end", use.place);
    if (use.then) use.then();
  });
  return s.Run();
}

}  // namespace game
