#pragma once
// The length of an alpha fade that may start part-way (hover glows, focus pictures, lights):
// every such fade in the game takes its time from here.
#include <cmath>

namespace game {

// A fade from alpha `from` to `to` when a whole fade (0 to 1) takes full_seconds: proportional
// to the way still to go, so a fade that starts half-way takes half as long, and never negative
// (a glow already past its hover level fades back to it).
inline double FadeSeconds(double from, double to, double full_seconds) {
  return std::abs(to - from) * full_seconds;
}

}  // namespace game
