/*
 * Looks the progress record up anew in each operation, then reads, checks or writes one field of
 * it with the two callbacks given at construction. Get runs Ensure first, so it hands out a
 * checked or freshly made value. Set checks before it writes, while Reset writes the start value
 * unchecked.
 */
#include "game/levels/chapter/closeup_puzzle.hpp"

#include "engine/engine.hpp"
#include "game/shared/saved_state.hpp"

namespace game {

PuzzleState::PuzzleState(Runtime& rt, std::string record, Make start, Check valid, std::string progress,
                         std::string field)
    : rt_(rt), record_(std::move(record)), progress_(std::move(progress)), field_(std::move(field)),
      start_(std::move(start)), valid_(std::move(valid)) {}

engine::Json* PuzzleState::Record() {
  SavedState s(rt_.engine);
  // With no progress type given, the type in play is read at each call, so one object follows a
  // change of progress.
  const std::string type = progress_.empty() ? rt_.ctx->prg.current : progress_;
  engine::Json* rec = s.event(type, record_);
  return rec && rec->is_object() ? rec : nullptr;
}

bool PuzzleState::Ensure() {
  engine::Json* rec = Record();
  if (!rec) return false;
  auto it = rec->find(field_);
  if (it != rec->end() && valid_(*it)) return false;
  if (it != rec->end())
    rt_.engine.log().debug(record_ + ": the saved " + field_ + " cannot be used (" + it->dump() +
                           "); back to the start state");
  (*rec)[field_] = start_();
  return true;
}

std::optional<engine::Json> PuzzleState::Get() {
  Ensure();
  // Ensure answers false both for a missing record and for a usable value, so the record is looked
  // up again here.
  engine::Json* rec = Record();
  if (!rec) return std::nullopt;
  return (*rec)[field_];
}

bool PuzzleState::Set(engine::Json state) {
  engine::Json* rec = Record();
  if (!rec) {
    rt_.engine.log().warning(record_ + ": no progress record to store the puzzle state in");
    return false;
  }
  if (!valid_(state)) {
    rt_.engine.log().warning(record_ + ": refused a puzzle state the puzzle cannot use: " + state.dump());
    return false;
  }
  (*rec)[field_] = std::move(state);
  return true;
}

void PuzzleState::Reset() {
  if (engine::Json* rec = Record()) (*rec)[field_] = start_();
}

}  // namespace game
