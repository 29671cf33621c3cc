#pragma once
// A sequence lock: keys pressed in the order of a fixed code. Its state is the number of right
// presses so far (the right beginning of the code), stored in one of three spellings. A wrong press
// keeps that beginning (`Drop`: the key is shown and taken off again; `Flash`: it only flashes) or
// clears it (`Restart`). The hint goes to the key the code needs next.
//
// `SequenceCode` is the puzzle state alone (a puzzle whose state sits inside a larger record uses
// it directly); `SequenceLock` keeps it in a win record and runs the presses of a room's zoom:
//
//   lock_.emplace(runtime(), SequenceLockDesc{.win = "win_safe", .code = {1, 2, 3, 4, 5},
//       .wrong = WrongPress::Flash, .store = PrefixStore::Next, .place = Button,
//       .press = [this](Sequence& s, const SequencePress& p) { ... the press's look ... },
//       .win_steps = [this] { ... the win, under the lock ... }});
//   expose("ClickCode", ... lock_->Press(n) ...);   zoom.Open: lock_->Check();
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/core/runtime.hpp"
#include "game/core/sequence.hpp"

namespace game {

enum class WrongPress { Drop, Flash, Restart };

// How the saved state spells `done` right presses of a code of n keys:
//   Keys  the keys pressed so far, in order: {5, 4} (at most n entries);
//   Marks one flag per step, a run of 1s then 0s: {1, 1, 0, 0} (n entries);
//   Next  the step expected next, counted from 1: {3} (n + 1 once all are pressed).
enum class PrefixStore { Keys, Marks, Next };

class SequenceCode {
 public:
  // code: the keys in their order (a key may come more than once).
  SequenceCode(std::vector<int> code, WrongPress wrong, PrefixStore store);

  int size() const { return static_cast<int>(code_.size()); }
  const std::vector<int>& code() const { return code_; }
  WrongPress wrong() const { return wrong_; }
  bool Complete(int done) const { return done >= size(); }
  // The key expected after `done` right presses; 0 once the code is complete.
  int Expected(int done) const;
  bool Right(int done, int key) const { return Expected(done) != 0 && key == Expected(done); }
  // The right presses after a press of `key`: one more when right, else as the wrong rule says.
  int After(int done, int key) const;

  engine::Json Encode(int done) const;
  // The right presses a saved value holds; nullopt for a value this code never writes.
  std::optional<int> Decode(const engine::Json& value) const;

 private:
  std::vector<int> code_;
  WrongPress wrong_;
  PrefixStore store_;
};

// One press as the room's look sees it; the new state is stored before the look runs, so a game
// closed during the look comes back with it.
struct SequencePress {
  int key = 0;
  int before = 0;  // right presses before it
  int after = 0;   // right presses after it
  bool right = false;
};

struct SequenceLockDesc {
  std::string win;  // the win event; its record keeps the state
  std::vector<int> code;
  WrongPress wrong = WrongPress::Drop;
  PrefixStore store = PrefixStore::Keys;
  std::function<std::string(int key)> place;  // the hint's object for a key
  // The press's look, added to the press's sequence (the click sound, the key's animation, a
  // wrong key's blink); the lock's check follows it.
  std::function<void(Sequence&, const SequencePress&)> press;
  // The win, run by the check with the input locked; it ends by releasing the lock.
  std::function<void()> win_steps;
  std::string progress;  // the progress type of the record; empty: the one in play
};

class SequenceLock : public RuntimeAccess {
 public:
  SequenceLock(Runtime& rt, SequenceLockDesc desc);
  SequenceLock(const SequenceLock&) = delete;
  SequenceLock& operator=(const SequenceLock&) = delete;

  const SequenceCode& code() const { return code_; }
  // The right presses so far; 0 without the record.
  int done();
  // The load's repair of the saved state; true when it wrote the start state.
  bool Ensure() { return state_.Ensure(); }
  // A press of `key`: refused (logged, an empty handle) once the win is done or the code complete;
  // otherwise stores the new state and runs a sequence that locks the input, plays the look and
  // ends in Check.
  SequenceHandle Press(int key);
  // Complete: the win steps (the lock held). Otherwise the hint goes to the key expected next and
  // the input lock is released (the zoom's Open calls it too).
  void Check();
  // The hint's object for the key expected after `done` right presses (the first key once complete).
  std::string NextPlace(int done) const;

 private:
  SequenceLockDesc desc_;
  SequenceCode code_;
  PuzzleState state_;
};

}  // namespace game
