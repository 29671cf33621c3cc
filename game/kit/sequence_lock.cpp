/*
 * Turns key presses into progress along a fixed code and keeps that progress in the win record.
 * The code object works only on a count of right presses, while the lock decodes this count from
 * the record each time it needs it and holds no counter of its own. A press stores the new count,
 * plays its look with the input locked, and ends in the check that either starts the win or moves
 * the hint.
 */
#include "game/kit/sequence_lock.hpp"

#include "engine/engine.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/sequence.hpp"

namespace game {

SequenceCode::SequenceCode(std::vector<int> code, WrongPress wrong, PrefixStore store)
    : code_(std::move(code)), wrong_(wrong), store_(store) {}

int SequenceCode::Expected(int done) const {
  // 0 means that no key is expected, so the keys of a code must be nonzero: Right refuses an
  // expected 0.
  return done >= 0 && done < size() ? code_[static_cast<std::size_t>(done)] : 0;
}

int SequenceCode::After(int done, int key) const {
  if (Right(done, key)) return done + 1;
  // The wrong key is not tried as a new first press: with code {1, 2, 3}, Restart and done 2, key
  // 1 gives 0, not 1.
  return wrong_ == WrongPress::Restart ? 0 : done;
}

engine::Json SequenceCode::Encode(int done) const {
  engine::Json out = engine::Json::array();
  switch (store_) {
    case PrefixStore::Keys:
      for (int i = 0; i < done && i < size(); ++i) out.push_back(code_[static_cast<std::size_t>(i)]);
      break;
    case PrefixStore::Marks:
      for (int i = 0; i < size(); ++i) out.push_back(i < done ? 1 : 0);
      break;
    case PrefixStore::Next:
      out.push_back(done + 1);
      break;
  }
  return out;
}

std::optional<int> SequenceCode::Decode(const engine::Json& value) const {
  if (!value.is_array()) return std::nullopt;
  const int n = static_cast<int>(value.size());
  switch (store_) {
    case PrefixStore::Keys: {
      if (n > size()) return std::nullopt;
      // The saved keys must match the beginning of the code: for {5, 4, 3}, a saved {5, 4} gives
      // 2, {5, 3} is rejected and an empty list gives 0.
      for (int i = 0; i < n; ++i)
        if (engine::to_int(value[static_cast<std::size_t>(i)]) != code_[static_cast<std::size_t>(i)])
          return std::nullopt;
      return n;
    }
    case PrefixStore::Marks: {
      if (n != size()) return std::nullopt;
      int done = 0;
      for (int i = 0; i < n; ++i) {
        const auto mark = engine::to_int(value[static_cast<std::size_t>(i)], 0, 1);
        // done counts the 1s so far and equals i only while no 0 has come: in {1, 0, 1} it is 1 at
        // i = 2, so the value is rejected.
        if (!mark || (*mark == 1 && done != i)) return std::nullopt;  // a 1 after a 0
        done += *mark;
      }
      return done;
    }
    case PrefixStore::Next: {
      const auto next = n == 1 ? engine::to_int(value[0], 1, size() + 1) : std::nullopt;
      if (!next) return std::nullopt;
      return *next - 1;
    }
  }
  return std::nullopt;
}

// desc_ is declared first because code_ and state_ are built from it. The two lambdas hold this,
// so the lock must stay where it was made.
SequenceLock::SequenceLock(Runtime& rt, SequenceLockDesc desc)
    : RuntimeAccess(rt),
      desc_(std::move(desc)),
      code_(desc_.code, desc_.wrong, desc_.store),
      state_(
          rt, desc_.win, [this] { return code_.Encode(0); },
          [this](const engine::Json& v) { return code_.Decode(v).has_value(); }, desc_.progress) {}

int SequenceLock::done() {
  const auto value = state_.Get();
  // A missing or undecodable record counts as no progress.
  return value ? code_.Decode(*value).value_or(0) : 0;
}

std::string SequenceLock::NextPlace(int done) const {
  const int key = code_.Expected(done);
  return desc_.place ? desc_.place(key != 0 ? key : code_.Expected(0)) : std::string();
}

SequenceHandle SequenceLock::Press(int key) {
  const std::string who = desc_.win + ": the press of key " + std::to_string(key);
  const int before = done();
  if (cmn().flags().IsEventDone(desc_.win) || code_.Complete(before)) {
    eng().log().debug(who + " is refused; the lock is open or its code complete");
    return {};
  }
  const SequencePress press{
      .key = key, .before = before, .after = code_.After(before, key), .right = code_.Right(before, key)};
  // A wrong press that changes nothing, as under Drop or Flash, skips the write but still gets its
  // look and the check.
  if (press.after != before) state_.Set(code_.Encode(press.after));
  // The sequence holds the lock, so a press cut off (a restart, a cancel) never leaves it held.
  Sequence s(runtime());
  s.Lock();
  if (desc_.press) desc_.press(s, press);
  return s.Then([this] { Check(); }).Run();
}

void SequenceLock::Check() {
  const int now = done();
  if (code_.Complete(now)) {
    // The zoom's opening can also lead here with no press holding the lock, so it is taken before
    // the win steps run.
    cmn().Lock(1);
    if (desc_.win_steps) return desc_.win_steps();
    return cmn().Lock(0);
  }
  HintTo(desc_.win, NextPlace(now));
  cmn().Lock(0);
}

}  // namespace game
