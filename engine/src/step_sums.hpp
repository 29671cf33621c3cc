#pragma once
// The total of n steps of `dt` from `from` as a running sum makes it (the same bits), without the
// n additions when `from` is 0: a table of the sums from 0 for the step length in use grows with
// the longest total asked for (up to kKept steps).
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class StepSums {
 public:
  double after(double from, std::uint64_t n, double dt) {
    if (from == 0 && n != 0) {
      const std::uint64_t k = n < kKept ? n : kKept;
      from = k < sums_.size() && dt == dt_ ? sums_[k] : grow(k, dt);
      n -= k;
    }
    for (; n != 0; --n) from += dt;
    return from;
  }

 private:
  static constexpr std::uint64_t kKept = 1 << 16;

  [[gnu::noinline]] double grow(std::uint64_t k, double dt) {
    if (!(dt == dt_)) sums_.assign(1, 0.0), dt_ = dt;
    while (sums_.size() <= k) sums_.push_back(sums_.back() + dt);
    return sums_[k];
  }

  double dt_ = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> sums_{0.0};
};

}  // namespace engine
