// Scene paths that must grow linearly with the number of siblings, at 1x, 10x and 100x:
// removing a group with flat children, and z changes among many siblings.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace {

std::vector<std::string> names(int n) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back("child" + std::to_string(i));
  return out;
}

void BM_RemoveFlatGroup(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto children = names(n);
  engine::Engine eng;
  engine::Scene& scene = eng.scene();
  for (auto _ : state) {
    state.PauseTiming();
    scene.create("group");
    for (const auto& c : children) scene.create(c, engine::Kind::Plain, "group");
    state.ResumeTiming();
    scene.remove("group");
  }
  state.counters["per_child"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_RemoveFlatGroup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// 100 z changes per round among n siblings spread over ten z values; each child moves by one
// z group, as a raised or lowered object does.
void BM_ZChange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto children = names(n);
  engine::Engine eng;
  engine::Scene& scene = eng.scene();
  scene.create("group");
  std::vector<engine::ObjectId> ids;
  for (int i = 0; i < n; ++i) {
    ids.push_back(scene.create(children[static_cast<std::size_t>(i)], engine::Kind::Plain, "group"));
    scene.set_z(ids.back(), i % 10);
  }
  constexpr int kChanges = 100;
  const int stride = n / kChanges;
  int round = 0;
  for (auto _ : state) {
    const double shift = round++ % 2 == 0 ? 1 : -1;
    for (int k = 0; k < kChanges; ++k) {
      const engine::ObjectId id = ids[static_cast<std::size_t>(k * stride)];
      scene.set_z(id, scene.num(id, engine::Prop::Z) + shift);
    }
  }
  state.counters["per_change"] = benchmark::Counter(kChanges, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
