// A press hit-tests a scene of 10,000 objects: 100 groups of 100 click areas over the field.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/input.hpp"

namespace {

void BM_PressHitTest10k(benchmark::State& state) {
  engine::Engine e;
  engine::Scene& s = e.scene();
  for (int g = 0; g < 100; ++g) {
    const std::string group = "grp" + std::to_string(g);
    s.create(group);
    s.set_prop(group, "x", (g % 10) * 100.0);
    s.set_prop(group, "y", (g / 10) * 76.0);
    for (int i = 0; i < 100; ++i) {
      const std::string name = group + "_" + std::to_string(i);
      s.create(name, engine::Kind::Plain, group);
      s.set_prop(name, "x", (i % 10) * 10.0);
      s.set_prop(name, "y", (i / 10) * 7.6);
      s.set_prop(name, "input_rect", engine::Json{{"x", 0}, {"y", 0}, {"w", 9}, {"h", 7}});
    }
  }
  s.set_handler("grp0_0", engine::on::Down, engine::Handler{"", [](const engine::InputEvent&) {}});
  engine::Input& in = e.input();
  // Alternates between a spot near the bottom of the drawing order and one near the top.
  const engine::Point spots[2] = {{2, 2}, {995, 740}};
  int k = 0;
  for (auto _ : state) {
    in.press(spots[k ^= 1]);
    benchmark::DoNotOptimize(in.hovered());
  }
}
BENCHMARK(BM_PressHitTest10k)->Unit(benchmark::kMicrosecond);

}  // namespace
