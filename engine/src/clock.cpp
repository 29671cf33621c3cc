/*
 * Runs delayed callbacks in order of due time, equal times in order of request. The queue is
 * sorted by due time and sequence number; the index maps an id to that key for cancel.
 */
#include "engine/clock.hpp"

namespace engine {

CallbackId Clock::after(double delay, std::function<void()> fn) {
  if (delay < 0) delay = 0;
  const Key key{now_ + delay, ++seq_};
  const CallbackId id = seq_;
  queue_.emplace(key, std::make_pair(id, std::move(fn)));
  index_.emplace(id, key);
  return id;
}

void Clock::cancel(CallbackId id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  queue_.erase(it->second);
  index_.erase(it);
}

bool Clock::run_due(double t, const std::function<void(const std::function<void()>&)>& run,
                    const std::function<bool()>& stop) {
  while (!queue_.empty()) {
    auto it = queue_.begin();
    if (it->first.due > t + kDrift) break;
    if (it->first.due > now_) now_ = it->first.due;
    // Out of both maps before it runs, so the callback may schedule or cancel freely.
    auto fn = std::move(it->second.second);
    index_.erase(it->second.first);
    queue_.erase(it);
    run(fn);
    if (stop && stop()) return false;
  }
  return true;
}

}  // namespace engine
