// The game's random source: its seed from the configuration, its draws repeating for one seed,
// and the variant helper's range.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/random.hpp"
#include "harness/harness.hpp"

namespace random_test {
namespace {

using engine::Json;

// Takes the generator by reference, so a second call continues the sequence instead of repeating
// it. With 1000001 possible values per draw, two different seeds giving the same 20 numbers is
// practically impossible.
std::vector<int> Draws(game::Random& r, int n = 20) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Int(0, 1000000));
  return out;
}

TEST(Random, TheConfiguredSeedIsReadAndABadOneIsRefusedWithALine) {
  harness::Harness h;
  struct Case {
    Json value;
    std::optional<std::uint32_t> seed;
  };
  // 4294967295 is the largest 32-bit value; one more must be refused, not wrapped to 0. Text
  // counts only when all of it is a number: "12" gives 12, "7 apples" gives nothing.
  const std::vector<Case> cases = {
      {Json(), std::nullopt},      {7, 7u},
      {"12", 12u},                 {0, 0u},
      {4294967295.0, 4294967295u}, {4294967296.0, std::nullopt},
      {-1, std::nullopt},          {1.5, std::nullopt},
      {"x", std::nullopt},         {"7 apples", std::nullopt},
      {true, std::nullopt},        {Json::array({1}), std::nullopt},
  };
  for (const Case& c : cases) {
    h.engine().config().set(game::Random::kSeedKey, c.value);
    EXPECT_EQ(game::Random::ConfiguredSeed(h.engine()), c.seed) << c.value.dump();
  }
  EXPECT_TRUE(h.log_has("random: the seed \"x\" is not a whole number"));
}

TEST(Random, OneSeedGivesOneSequenceAndTheTestsHaveAFixedOne) {
  harness::Harness h;
  game::Random& shared = h.engine().modules().get<game::Common>("common")->random();
  EXPECT_EQ(shared.seed(), game::Random::kFixedSeed);

  harness::HarnessOptions opts;
  opts.config = {"random_seed=99"};
  harness::Harness h2(opts);
  // Each generator keeps its own position, so drawing from one does not move the other.
  game::Random a(h2.engine()), b(h2.engine());
  EXPECT_EQ(a.seed(), 99u);
  EXPECT_TRUE(h2.log_has("random: seed 99"));
  EXPECT_EQ(Draws(a), Draws(b));
  b.Reseed(100);
  EXPECT_NE(Draws(a), Draws(b));
  a.Reseed(100);
  // Both are reseeded because they stand at different places: a has drawn 40 numbers, b 20 since
  // its last reseed.
  b.Reseed(100);
  EXPECT_EQ(Draws(a), Draws(b));
}

TEST(Random, DrawsStayInTheirRanges) {
  harness::Harness h;
  game::Random r(h.engine());
  std::set<int> variants;
  std::set<std::size_t> indices;
  for (int i = 0; i < 300; ++i) {
    variants.insert(r.Variant(3));
    indices.insert(r.Index(4));
    const double x = r.Real(2, 3);
    EXPECT_GE(x, 2);
    EXPECT_LT(x, 3);
  }
  // Comparing whole sets checks both ends and that every value turns up. Variants count from 1,
  // indices from 0. Missing one of four values in 300 fair draws has a chance of about 4 *
  // 0.75^300, practically zero.
  EXPECT_EQ(variants, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(indices, (std::set<std::size_t>{0, 1, 2, 3}));
  // Degenerate ranges answer their low end, never a draw outside.
  EXPECT_EQ(r.Index(0), 0u);
  EXPECT_EQ(r.Variant(0), 1);
  EXPECT_EQ(r.Int(5, 2), 5);
  EXPECT_EQ(r.Real(1, 1), 1);
  EXPECT_FALSE(r.Chance(-1));
  EXPECT_TRUE(r.Chance(2));
  const std::string name = r.Variant("aud_take_", 2);
  EXPECT_TRUE(name == "aud_take_1" || name == "aud_take_2") << name;
}

}  // namespace
}  // namespace random_test
