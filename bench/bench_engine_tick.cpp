// One engine step on a scene the size of a busy chapter: 10,000 objects a few levels deep,
// 1,000 running animations (keyframe tracks and frame animations) and 200 running timers.
// Budget: 0.17 ms per step. The animation benchmarks run the animator alone on the same scene
// with 1,000 and 10,000 running animations and report the time per running animation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/timers.hpp"

namespace {

constexpr int kRooms = 10;
constexpr int kGroupsPerRoom = 9;
constexpr int kLeavesPerGroup = 106;  // 10 + 90 + 9,540 + 200 timers + 160 spare = 10,000 objects
constexpr int kAnimations = 1000;
constexpr int kTimers = 200;
constexpr int kObjects = 10000;

struct ChapterScene {
  engine::Engine eng;

  explicit ChapterScene(int animations = kAnimations) {
    engine::Scene& scene = eng.scene();
    engine::Animator& anim = eng.anim();
    engine::Timers& timers = eng.timers();
    std::vector<std::string> leaves;
    for (int r = 0; r < kRooms; ++r) {
      const std::string room = "room" + std::to_string(r);
      scene.create(room, engine::Kind::Plain, engine::Scene::kLevelLayer);
      for (int g = 0; g < kGroupsPerRoom; ++g) {
        const std::string group = room + "_g" + std::to_string(g);
        scene.create(group, engine::Kind::Plain, room);
        for (int o = 0; o < kLeavesPerGroup; ++o) {
          const std::string leaf = group + "_o" + std::to_string(o);
          scene.create(leaf, o % 5 == 0 ? engine::Kind::FrameAnim : engine::Kind::Picture, group);
          leaves.push_back(leaf);
        }
      }
    }
    for (int t = 0; t < kTimers; ++t) {
      const std::string name = "timer" + std::to_string(t);
      timers.create(name, "room" + std::to_string(t % kRooms));
      timers.set_duration(name, 1e9);
      timers.set_on_end(name, [] {});
      timers.set_count_up(name, t % 4 == 0);
      timers.start(name);
    }
    for (int i = 0; scene.size() < static_cast<std::size_t>(kObjects) + 3; ++i)
      scene.create("spare" + std::to_string(i), engine::Kind::Plain, "room0_g0");

    // Spread the animations over the leaves and over the kinds a chapter plays: looping
    // multi-key tracks, frame animations and long one-shot moves.
    // More than 1,000 take the leaves in turn, a different property on each round.
    const std::size_t n = leaves.size();
    for (int a = 0; a < animations; ++a) {
      const auto u = static_cast<std::size_t>(a);
      const bool spread = animations <= kAnimations;
      const std::string& leaf = leaves[spread ? u * 9 % n : u % n];
      switch (spread ? a % 5 : static_cast<int>((u % 5 + u / n) % 5)) {
        case 0:
          scene.get(scene.find(leaf))->data = engine::Json{{"frames", {{"idle", 1.5}}}};
          anim.play_frames(leaf, "idle", true);
          break;
        case 1:
          anim.animate(leaf, engine::Prop::Alpha, {{0, 0}, {0.5, 1, 2}, {1.5, 1}, {2, 0, 1}}, true);
          break;
        case 2:
          anim.animate(leaf, engine::Prop::Angle, {{0, -10, 0}, {1, 10, 3}, {2, -10, 3}}, true);
          break;
        case 3:
          anim.animate(leaf, engine::Prop::Y, {{0, 0}, {0.7, -20, 2}, {1.4, 0, 1}}, true);
          break;
        default:
          anim.animate(leaf, engine::Prop::X, {{1e6, 500, 3}}, false, [] {});
          break;
      }
    }
  }
};

void BM_EngineTickChapterScene(benchmark::State& state) {
  ChapterScene s;
  if (s.eng.anim().count() != kAnimations || s.eng.timers().running() != kTimers) {
    state.SkipWithError("the scene was not built as intended");
    return;
  }
  for (auto _ : state) s.eng.step();
  state.counters["objects"] = static_cast<double>(s.eng.scene().size());
  state.counters["animations"] = static_cast<double>(s.eng.anim().count());
  state.counters["timers"] = static_cast<double>(s.eng.timers().running());
}
BENCHMARK(BM_EngineTickChapterScene)->Unit(benchmark::kMicrosecond);

void BM_AnimationUpdate(benchmark::State& state) {
  const int animations = static_cast<int>(state.range(0));
  ChapterScene s(animations);
  if (s.eng.anim().count() != static_cast<std::size_t>(animations)) {
    state.SkipWithError("the animations were not started as intended");
    return;
  }
  for (auto _ : state) s.eng.anim().update(engine::Clock::kDefaultStep);
  state.counters["per_animation"] = benchmark::Counter(
      static_cast<double>(animations), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
