/*
 * Keeps a puzzle's board in the progress record of its win event and drives the frame around it
 * from opening to win. PuzzleState looks the record up afresh whenever it reads or writes, and
 * stores a value only if the puzzle's own check passes it or its start function made it.
 * CloseupPuzzle holds one such state for the same record and adds the skip mark, the start fields,
 * the frame and the win. WinStart must be followed by WinEnd, which drops the input lock and ends
 * the achievement pause.
 */
#include "game/kit/closeup_puzzle.hpp"

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/achievements.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/core/saved_state.hpp"

namespace game {

PuzzleState::PuzzleState(Runtime& rt, std::string record, Make start, Check valid, std::string progress,
                         std::string field)
    : rt_(rt), record_(std::move(record)), progress_(std::move(progress)), field_(std::move(field)),
      start_(std::move(start)), valid_(std::move(valid)) {}

engine::Json* PuzzleState::Record() {
  SavedState s(rt_.engine);
  const std::string type = progress_.empty() ? rt_.ctx->prg.current : progress_;
  engine::Json* rec = s.event(type, record_);
  return rec && rec->is_object() ? rec : nullptr;
}

// False covers two cases, a usable state and no record at all, so a caller that must tell them
// apart looks the record up itself, as StartConditions does.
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

namespace game {

// The base is built from desc.table before desc is moved away; after that the initialisers read
// desc_. Members are built in declared order, so desc_ must stay ahead of win_, and win_ ahead of
// state_.
CloseupPuzzle::CloseupPuzzle(RoomModule& owner, CloseupDesc desc)
    : RuntimeAccess(owner.runtime()), SceneHelpers(owner.runtime().engine, desc.table), desc_(std::move(desc)),
      win_("win_" + desc_.game), state_(owner.runtime(), win_, desc_.start, desc_.valid, desc_.progress) {
  owner.AddPuzzle(desc_.table, *this);
}

std::string CloseupPuzzle::Progress() { return desc_.progress.empty() ? prg().current : desc_.progress; }

engine::Json* CloseupPuzzle::Record() {
  engine::Json* rec = saved().event(Progress(), win_);
  return rec && rec->is_object() ? rec : nullptr;
}

bool CloseupPuzzle::Won() { return cmn().flags().IsEventDone(win_); }

void CloseupPuzzle::Init() {
  shown = false;
  HintRecord hint = desc_.hint;
  hint.type = "win";
  ctx().game->hint[win_] = std::move(hint);
  // A chapter load also replays a started win: an unwon puzzle stays as it is.
  cmn().AddSubscriber(
      win_,
      [this] {
        if (Won()) WonLook();
      },
      desc_.place);
}

bool CloseupPuzzle::StartConditions() {
  engine::Json* rec = Record();
  if (!rec) {
    eng().log().warning(desc_.table + ": no saved record " + win_ + "; the puzzle cannot start");
    return false;
  }
  const bool made = state_.Ensure();
  rec = Record();
  if (made) {
    // A remade board takes its side fields back too: with start_fields {"stage": 1}, a record at
    // stage 3 whose board fails the check returns to stage 1 and unskipped.
    for (auto it = desc_.start_fields.begin(); it != desc_.start_fields.end(); ++it) (*rec)[it.key()] = *it;
    (*rec)["skip"] = 0;
  } else if (!rec->contains("skip")) {
    (*rec)["skip"] = 0;
  }
  return made;
}

void CloseupPuzzle::ShowFrame() {
  if (shown) return;
  shown = true;
  cmn().MiniGameShow(desc_.game);
  if (desc_.drag_mode_off) eng().phone().set_drag_mode(false);
}

void CloseupPuzzle::HideFrame() {
  if (Won()) return;
  shown = false;
  cmn().MiniGameHide(desc_.game);
  if (desc_.drag_mode_off) eng().phone().set_drag_mode(true);
}

void CloseupPuzzle::MarkSkipped() {
  // The lock stays up when this returns; WinEnd is where it is lowered.
  cmn().Lock(1);
  if (engine::Json* rec = Record()) (*rec)["skip"] = 1;
}

void CloseupPuzzle::WinStart() {
  cmn().Lock(1);
  cmn().achiev().PauseAchiev(1);
  cmn().MiniGameHide(desc_.game);
  shown = false;
}

void CloseupPuzzle::WinEnd() {
  cmn().Lock(0);
  cmn().achiev().PauseAchiev(0);
  if (desc_.drag_mode_off) eng().phone().set_drag_mode(true);
  // Marked before the handlers are called, because the one Init subscribed draws the won look only
  // when Won() answers true.
  cmn().flags().SetEventDone(win_);
  cmn().CallEventHandler(win_, desc_.place);
  // A skipped puzzle is won without the no-skip achievement.
  cmn().achiev().NoSkipRule(desc_.game);
}

}  // namespace game
