#include "game/levels/level1/inventory1/townmap.hpp"

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/shared/common.hpp"
#include "game/shared/hubs.hpp"
#include "game/shared/saved_state.hpp"
#include "game/levels/common/progress_flags.hpp"

namespace game {

namespace {
const engine::Json kStartGrid = {{5, 1, 0, 0, 0}, {0, 0, 0, 4, 9}, {3, 8, 0, 0, 0}, {0, 7, 2, 0, 6}};
const engine::Json kSolvedGrid = {{0, 0, 0, 0, 0}, {1, 2, 0, 8, 9}, {0, 3, 0, 7, 0}, {0, 4, 5, 6, 0}};
constexpr int kHouses = 5;
}  // namespace

void Townmap::Init() {
  current = 0;
  shown = false;
  ctx().game->hint[kWin] = HintRecord{.type = "win", .room = "int_complex_inv", .zz = kCloseup, .zz_gate = kIcon};
  cmn().AddSubscriber(kWin, [this] { WonLook(); }, kCloseup);
}

void Townmap::WonLook() {
  if (!cmn().flags().IsEventDone(kWin)) return;
  auto& scene = eng().scene();
  for (const char* o : {kGame1, kGame2, kAddressNote})
    if (scene.exists(o)) scene.remove(o);
  if (scene.exists(kAddress)) scene.set_prop(kAddress, "input", true);
  if (scene.exists(kAddressSparkle)) scene.set_many({{kAddressSparkle, {{"active", true}, {"visible", true}}}});
  if (scene.exists(kMap)) {
    scene.set_prop(kMap, "frame_func", "func_burn_map");
    eng().anim().set_frame(kMap, 400);
  }
}

bool Townmap::HasState() {
  const engine::Json* rec = saved().event(kProgress, kWin);
  return rec && rec->contains("state") && (*rec)["state"].is_array();
}

void Townmap::StartConditions() {
  engine::Json* rec = saved().event(kProgress, kWin);
  if (!rec) {
    eng().log().warning(std::string("the town map has no saved record ") + kWin + "; its puzzle cannot start");
    return;
  }
  (*rec)["skip"] = 0;
  (*rec)["state"] = engine::Json::array({engine::Json::array({0, 0, 0, 0, 0}), kStartGrid});
  (*rec)["stage"] = 1;
}

int Townmap::Stage() {
  const engine::Json* rec = saved().event(kProgress, kWin);
  if (!rec || !rec->contains("stage") || !(*rec)["stage"].is_number()) return 1;
  return (*rec)["stage"].get<int>();
}

void Townmap::DrawScene() {
  auto& scene = eng().scene();
  auto set = [&scene, this](const std::string& o, engine::Json props) {
    if (scene.exists(o)) scene.set_many({{o, std::move(props)}});
    else eng().log().debug("town map: no object " + o + " to draw");
  };
  const engine::Json* rec = saved().event(kProgress, kWin);
  if (Stage() == 2) {
    set(kGame1, {{"alpha", 0}, {"input", false}});
    set(kAddressNote, {{"alpha", 0}});
    set(kMap, {{"alpha", 0}, {"frame_func", "func_burn_map"}});
    if (scene.exists(kMap)) eng().anim().set_frame(kMap, 400);
    set(kGame2, {{"alpha", 1}, {"input", true}});
    set("spr_complex_townmap_rick", {{"alpha", 1}});
    return;
  }
  set(kGame1, {{"alpha", 1}, {"input", true}});
  set(kGame2, {{"alpha", 0}, {"input", false}});
  const engine::Json marks = rec && HasState() ? (*rec)["state"][0] : engine::Json::array();
  for (int n = 1; n <= kHouses; ++n) {
    const bool picked = marks.is_array() && marks.size() >= static_cast<std::size_t>(n) && marks[n - 1] == 1;
    const double c = picked ? 0.6 : 1;
    set("spr_complex_townmap_icon_" + std::to_string(n), {{"input", !picked}, {"r", c}, {"g", c}, {"b", c}});
  }
  if (marks.is_array() && !marks.empty() && marks[0] == 1) {
    set("spr_complex_townmap_icon_1_name", {{"alpha", 1}});
    set("spr_complex_townmap_icon_1_win", {{"alpha", 1}});
    set(kGame1, {{"input", false}});
  }
}

void Townmap::CheckWin() {
  const engine::Json* rec = saved().event(kProgress, kWin);
  bool pending = false;
  if (rec && HasState()) {
    const engine::Json& state = (*rec)["state"];
    pending = Stage() == 2 ? state[1] == kSolvedGrid : state[0].is_array() && !state[0].empty() && state[0][0] == 1;
  }
  if (pending) eng().log().warning("town map: a solved stage waits for the puzzle's stage change or win, which is not built yet");
  cmn().Lock(0);
}

void Townmap::Reset() { eng().log().warning("town map: the puzzle's reset is not built yet"); }

void Townmap::Skip() { eng().log().warning("town map: the puzzle's skip is not built yet"); }

}  // namespace game
