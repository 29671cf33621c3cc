/*
 * Checks the town-map puzzle's stored state, draws its current stage and brings back the look of a
 * won puzzle. The saved record decides what is shown: Stage reads the stage from it, and the state
 * holder supplies the house marks and the grid. StartConditions has to come before drawing so that
 * there is a state to draw. Scene objects are tested for existence before they are touched, so a
 * layout without one of them still works.
 */
#include "game/levels/level1/inventory1/townmap.hpp"

#include <optional>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/shared/common.hpp"
#include "game/shared/hubs.hpp"
#include "game/shared/saved_state.hpp"
#include "game/levels/common/progress_flags.hpp"

namespace game {

namespace {
// Rows from top to bottom, 0 for an empty cell, 1 to 9 for a piece. Piece 5 starts in row 1,
// column 1 and belongs in row 4, column 3.
const engine::Json kStartGrid = {{5, 1, 0, 0, 0}, {0, 0, 0, 4, 9}, {3, 8, 0, 0, 0}, {0, 7, 2, 0, 6}};
const engine::Json kSolvedGrid = {{0, 0, 0, 0, 0}, {1, 2, 0, 8, 9}, {0, 3, 0, 7, 0}, {0, 4, 5, 6, 0}};
constexpr int kHouses = 5;
constexpr int kRows = 4, kColumns = 5, kPieces = 9;

// Five house marks of 0 or 1, and a grid of four rows of five cells holding each piece once.
bool Usable(const engine::Json& state) {
  if (!state.is_array() || state.size() != 2) return false;
  const engine::Json& marks = state[0];
  if (!marks.is_array() || marks.size() != kHouses) return false;
  for (const auto& m : marks)
    if (m != 0 && m != 1) return false;
  const engine::Json& grid = state[1];
  if (!grid.is_array() || grid.size() != kRows) return false;
  std::vector<int> seen(kPieces + 1, 0);
  for (const auto& row : grid) {
    if (!row.is_array() || row.size() != kColumns) return false;
    for (const auto& cell : row) {
      if (!cell.is_number_integer()) return false;
      const int p = cell.get<int>();
      // The range test has to precede the count, since the number is used as an index into `seen`.
      if (p < 0 || p > kPieces) return false;
      ++seen[static_cast<std::size_t>(p)];
    }
  }
  // Index 0 counts the empty cells and needs no test: nine pieces found once each leave exactly 11
  // of the 20 cells empty. A doubled or missing piece fails here.
  for (int p = 1; p <= kPieces; ++p)
    if (seen[static_cast<std::size_t>(p)] != 1) return false;
  return true;
}
}  // namespace

Townmap::Townmap(Runtime& rt)
    : RuntimeAccess(rt),
      state_(rt, kWin, [] { return engine::Json::array({engine::Json::array({0, 0, 0, 0, 0}), kStartGrid}); }, Usable,
             kProgress) {}

// Needs `ctx().game` to be set, as the hint record is written straight into it.
void Townmap::Init() {
  current = 0;
  shown = false;
  ctx().game->hint[kWin] = HintRecord{.type = "win", .room = "int_complex_inv", .zz = kCloseup, .zz_gate = kIcon};
  cmn().AddSubscriber(kWin, [this] { WonLook(); }, kCloseup);
}

void Townmap::WonLook() {
  // The handler may run before the win; it then leaves the scene alone.
  if (!cmn().flags().IsEventDone(kWin)) return;
  auto& scene = eng().scene();
  for (const char* o : {kGame1, kGame2, kAddressNote})
    if (scene.exists(o)) scene.remove(o);
  if (scene.exists(kAddress)) scene.set_prop(kAddress, "input", true);
  if (scene.exists(kAddressSparkle)) scene.set_many({{kAddressSparkle, {{"active", true}, {"visible", true}}}});
  if (scene.exists(kMap)) {
    // Shows the burnt map at frame 400 directly instead of playing the animation, the same picture
    // DrawScene gives stage 2.
    scene.set_prop(kMap, "frame_func", "func_burn_map");
    eng().anim().set_frame(kMap, 400);
  }
}

bool Townmap::StartConditions() {
  engine::Json* rec = saved().event(kProgress, kWin);
  if (!rec) {
    eng().log().warning(std::string("the town map has no saved record ") + kWin + "; its puzzle cannot start");
    return false;
  }
  // False means a usable state was already stored, so stage and skip keep their values and a
  // puzzle left halfway goes on where it was.
  if (!state_.Ensure()) return false;
  (*rec)["skip"] = 0;
  (*rec)["stage"] = 1;
  return true;
}

int Townmap::Stage() {
  const engine::Json* rec = saved().event(kProgress, kWin);
  // Anything but stage 2 is the house choice.
  return rec && rec->contains("stage") && (*rec)["stage"] == 2 ? 2 : 1;
}

void Townmap::DrawScene() {
  auto& scene = eng().scene();
  auto set = [&scene, this](const std::string& o, engine::Json props) {
    if (scene.exists(o)) scene.set_many({{o, std::move(props)}});
    else eng().log().debug("town map: no object " + o + " to draw");
  };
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
  const std::optional<engine::Json> state = state_.Get();
  // With no state the marks are an empty array, and the size test below draws all five houses as
  // not yet picked.
  const engine::Json marks = state ? (*state)[0] : engine::Json::array();
  for (int n = 1; n <= kHouses; ++n) {
    const bool picked = marks.is_array() && marks.size() >= static_cast<std::size_t>(n) && marks[n - 1] == 1;
    // A picked house is darkened to 0.6 and takes no more clicks: marks [0, 0, 1, 0, 0] dim house
    // 3 alone.
    const double c = picked ? 0.6 : 1;
    set("spr_complex_townmap_icon_" + std::to_string(n), {{"input", !picked}, {"r", c}, {"g", c}, {"b", c}});
  }
  // Mark 0 belongs to house 1, the right one. This must follow the drawing above, which switched
  // the input of the first stage on; here it goes off again.
  if (marks.is_array() && !marks.empty() && marks[0] == 1) {
    set("spr_complex_townmap_icon_1_name", {{"alpha", 1}});
    set("spr_complex_townmap_icon_1_win", {{"alpha", 1}});
    set(kGame1, {{"input", false}});
  }
}

void Townmap::CheckWin() {
  bool pending = false;
  // Stage 2 compares the whole grid, empty cells included. Stage 1 asks only for the mark of house
  // 1, whatever wrong houses were picked before.
  if (const std::optional<engine::Json> state = state_.Get())
    pending = Stage() == 2 ? (*state)[1] == kSolvedGrid : (*state)[0][0] == 1;
  if (pending) eng().log().warning("town map: a solved stage waits for the puzzle's stage change or win, which is not built yet");
  cmn().Lock(0);
}

void Townmap::Reset() { eng().log().warning("town map: the puzzle's reset is not built yet"); }

void Townmap::Skip() { eng().log().warning("town map: the puzzle's skip is not built yet"); }

}  // namespace game
