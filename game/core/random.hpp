#pragma once
// The game's one random source. It is seeded once per run, on its first draw, from the
// configuration value `random_seed` (a whole number 0 to 4294967295), else from a fixed seed, so
// every run (tests, scripts, bot runs and play) takes the same steps every time. The seed used is
// logged, so any run can be repeated with --config random_seed=N.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace engine {
class Engine;
}

namespace game {

class Random {
 public:
  static constexpr const char* kSeedKey = "random_seed";
  // The seed when the configuration names none (tests, scripts, bot runs).
  static constexpr std::uint32_t kFixedSeed = 20240601;

  explicit Random(engine::Engine& engine) : engine_(engine) {}

  // A whole number in [lo, hi]; lo when hi < lo.
  int Int(int lo, int hi);
  // An index in [0, n); 0 when n is 0.
  std::size_t Index(std::size_t n);
  // A variant number 1..n (a sound of n takes, a song of n); 1 when n < 1.
  int Variant(int n) { return Int(1, n); }
  // `prefix` followed by a variant number: Variant("aud_take_", 3) is "aud_take_1".."aud_take_3".
  std::string Variant(const std::string& prefix, int n) { return prefix + std::to_string(Variant(n)); }
  // A real number in [lo, hi).
  double Real(double lo, double hi);
  // True with probability p (clamped to [0, 1]).
  bool Chance(double p);
  // A seed for a module that keeps a generator of its own.
  std::uint32_t Seed();

  // The seed of this run (seeding it when nothing has drawn yet).
  std::uint32_t seed();
  // Starts the sequence again from `seed` (tests).
  void Reseed(std::uint32_t seed);

  // The configured seed: none when unset; a value that is not a whole number in range is refused
  // with a warning (none).
  static std::optional<std::uint32_t> ConfiguredSeed(engine::Engine& engine);

 private:
  std::mt19937& gen();

  engine::Engine& engine_;
  std::optional<std::uint32_t> seed_;
  std::mt19937 gen_;
};

}  // namespace game
