/*
 * Draws all numbers from one generator that gen() seeds lazily. The first draw reads the
 * configured seed or falls back to the fixed one, and Reseed stores it and restarts the sequence.
 * As the draws share one sequence, adding or dropping a draw changes the results that follow.
 */
#include "game/core/random.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/services.hpp"

namespace game {

std::optional<std::uint32_t> Random::ConfiguredSeed(engine::Engine& engine) {
  const engine::Json v = engine.config().get(kSeedKey);
  if (v.is_null()) return std::nullopt;
  // A text that is a number counts (--config random_seed="7").
  double s = -1;
  if (v.is_number()) s = v.get<double>();
  else if (v.is_string()) {
    try {
      std::size_t used = 0;
      const std::string t = v.get<std::string>();
      s = std::stod(t, &used);
      // stod stops at the first character it cannot use: "7x" reads 7 but uses 1 of 2 characters,
      // so it is refused.
      if (used != t.size()) s = -1;
    } catch (const std::exception&) {
      s = -1;
    }
  }
  // The range is tested before the cast, as converting an out-of-range double is undefined.
  if (s >= 0 && s <= 4294967295.0 && std::floor(s) == s) return static_cast<std::uint32_t>(s);
  engine.log().debug(std::string("random: the seed ") + v.dump() + " is not a whole number from 0 to 4294967295; the fixed seed is used");
  return std::nullopt;
}

std::mt19937& Random::gen() {
  if (!seed_) {
    const auto configured = ConfiguredSeed(engine_);
    Reseed(configured.value_or(kFixedSeed));
  }
  return gen_;
}

void Random::Reseed(std::uint32_t seed) {
  seed_ = seed;
  gen_.seed(seed);
  engine_.log().debug("random: seed " + std::to_string(seed));
}

std::uint32_t Random::seed() {
  gen();
  return *seed_;
}

int Random::Int(int lo, int hi) {
  // Returns without a draw, so the sequence does not move on.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(gen());
}

std::size_t Random::Index(std::size_t n) {
  // For 0, n - 1 would wrap to the largest size_t.
  if (n <= 1) return 0;
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen());
}

double Random::Real(double lo, double hi) {
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<double>(lo, hi)(gen());
}

bool Random::Chance(double p) { return std::bernoulli_distribution(std::clamp(p, 0.0, 1.0))(gen()); }

std::uint32_t Random::Seed() { return static_cast<std::uint32_t>(gen()()); }

}  // namespace game
