/*
 * Keeps the four lens flags in the saved state and derives the rest from them: the drawn scene,
 * the next hint and the win. Opening draws the flags and tests them; a click swings one lens,
 * writes its flag at the end of the swing and hands over to CheckWin, which either retargets the
 * hint and unlocks input or plays the win. The win's event handler, subscribed in Init, then sets
 * the won look, as a chapter load's replay does too.
 */
#include "game/content/chapter4/inventory4/lens_puzzle.hpp"

#include <array>
#include <optional>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter4/inventory4/puzzle_calls.hpp"
#include "game/core/common.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/sequence.hpp"

namespace game {

namespace {
constexpr double kSwing = 0.3, kQuick = 0.1, kTinted = 0.6;
// The board counts looks from 1 while the saved flags count from 0, so CheckWin turns flag 1 into
// look 2 before it asks the board.
constexpr int kOut = 1, kIn = 2;  // the looks of a lens on the cycle board

engine::Json StartState() { return engine::Json::array({0, 0, 0, 0}); }
}  // namespace

double LensPuzzle::Angle(int i) {
  static constexpr std::array<double, kLenses> kAngles = {1.09, -1.15, -1.58, -1.81};
  return i >= 1 && i <= kLenses ? kAngles[i - 1] : 0;
}

bool LensPuzzle::Usable(const engine::Json& state) {
  if (!state.is_array() || state.size() != kLenses) return false;
  for (const auto& f : state)
    if (f != 0 && f != 1) return false;
  return true;
}

LensPuzzle::LensPuzzle(RoomModule& inventory)
    : RuntimeAccess(inventory.runtime()), SceneHelpers(inventory.runtime().engine, kTable),
      board_({.looks = {2, 2, 2, 2}, .start = {kOut, kOut, kOut, kOut}, .target = {kIn, kIn, kIn, kOut}}),
      state_(inventory.runtime(), kWin, StartState, Usable, kProgress) {
  auto call = [&](const char* op, void (LensPuzzle::*fn)(int)) {
    // The range of 1 to 4 keeps num - 1 inside the flags vector; ClickLens and ClickLensBack do
    // not check it themselves.
    PublishCall(inventory, eng(), this, std::string(kTable) + "_" + op, fn,
                {.names = {"the lens number"}, .required = 1, .ranges = {{{1, kLenses}}}});
  };
  call("ClickLens", &LensPuzzle::ClickLens);
  call("ClickLensBack", &LensPuzzle::ClickLensBack);
}

bool LensPuzzle::Won() { return cmn().flags().IsEventDone(kWin); }

void LensPuzzle::Init() {
  ctx().game->hint[kWin] = HintRecord{.type = "click",
                                      .room = "int_complex_inv",
                                      .zz = kCloseup,
                                      .zz_gate = kIcon,
                                      .use_place = OutLook(1)};
  // A chapter load also replays a started win: an unwon puzzle stays as it is.
  cmn().AddSubscriber(
      kWin,
      [this] {
        if (Won()) WonLook();
      },
      kCloseup);
}

bool LensPuzzle::StartConditions() {
  engine::Json* rec = saved().event(kProgress, kWin);
  if (!rec || !rec->is_object()) {
    eng().log().warning(std::string(kTable) + ": no saved record " + kWin + "; the puzzle cannot start");
    return false;
  }
  state_.Ensure();
  if (!rec->contains("skip")) (*rec)["skip"] = 0;
  return true;
}

void LensPuzzle::Open(bool playable) {
  // StartConditions stands first so that the record gets its start state even when the puzzle is
  // not playable yet. CheckWin then sets the hint: with all four lenses out it names lens 3, as
  // lens 4 already belongs out.
  if (!StartConditions() || !playable || Won()) return;
  DrawScene();
  CheckWin();
}

std::vector<int> LensPuzzle::Flags() {
  const std::optional<engine::Json> s = state_.Get();
  return s ? s->get<std::vector<int>>() : std::vector<int>(kLenses, 0);
}

void LensPuzzle::SetFlag(int num, int flag) {
  std::vector<int> flags = Flags();
  flags[static_cast<std::size_t>(num - 1)] = flag;
  state_.Set(engine::Json(flags));
}

std::string LensPuzzle::HintTarget() {
  // A find leaves the hint table as it is, where operator[] would add an empty record.
  const auto it = ctx().game->hint.find(kWin);
  return it == ctx().game->hint.end() ? std::string() : it->second.use_place;
}

void LensPuzzle::DrawScene() {
  const std::vector<int> flags = Flags();
  for (int i = 1; i <= kLenses; ++i) {
    const int s = flags[static_cast<std::size_t>(i - 1)];
    Show(OutLook(i), 1 - s, s == 0);
    SetAlpha(Tint(i), kTinted * s);
    SetInput(InArea(i), s == 1);
    Set(Holder(i), {{"angle", Angle(i) * s}});
  }
}

void LensPuzzle::ClickLens(int num) {
  if (Flags()[static_cast<std::size_t>(num - 1)] == 1) return eng().log().debug("lens puzzle: lens " + std::to_string(num) + " is in");
  Seq()
      .Lock()
      .Sound(level4::kSounds.Sfx("aud_mmg_glass_in"))
      .Then([this, num] {
        // The out look holds for 0.2 and gives way to the tint in the last 0.1, so both end
        // together with the 0.3 swing.
        Animate(OutLook(num), engine::Prop::Alpha, {{0, 1}, {0.2, 1}, {kSwing, 0}});
        Animate(Tint(num), engine::Prop::Alpha, {{0, 0}, {0.2, 0}, {kSwing, kTinted}});
      })
      .Animate(Holder(num), engine::Prop::Angle, {{0, 0}, {kSwing, Angle(num)}})
      .Then([this, num] {
        SetInput(OutLook(num), false);
        SetInput(InArea(num), true);
        SetFlag(num, 1);
        // The lock is still on here: CheckWin releases it or keeps it for the win.
        CheckWin();
      })
      .Run();
}

void LensPuzzle::ClickLensBack(int num) {
  if (Flags()[static_cast<std::size_t>(num - 1)] == 0) return eng().log().debug("lens puzzle: lens " + std::to_string(num) + " is out");
  // Taking a lens out leaves the other lenses free to click.
  cmn().Lock(0);
  cmn().PlayAudio("snd", level4::kSounds.Sfx("aud_mmg_glass_out"));
  // Goes off at once, and the out look turns clickable only when the swing ends, so the lens takes
  // no second click on its way.
  SetInput(InArea(num), false);
  Animate(OutLook(num), engine::Prop::Alpha, 0, 1, kQuick);
  Animate(Tint(num), engine::Prop::Alpha, kTinted, 0, kQuick);
  Animate(Holder(num), engine::Prop::Angle, Angle(num), 0, kSwing, engine::kEaseLinear, [this, num] {
    SetInput(OutLook(num), true);
    SetFlag(num, 0);
    CheckWin();
  });
}

void LensPuzzle::CheckWin() {
  const std::vector<int> flags = Flags();
  Looks board;
  for (int f : flags) board.push_back(f == 1 ? kIn : kOut);
  // The highest-numbered wrong lens is the next change.
  for (int k = kLenses; k >= 1; --k) {
    if (board_.RightAt(board, k)) continue;
    // With flags 1, 0, 1, 1 lens 4 is wrong first and the hint goes to its in area; once it is
    // out, lens 2's out look is next.
    ctx().game->hint[kWin].use_place = flags[static_cast<std::size_t>(k - 1)] == 1 ? InArea(k) : OutLook(k);
    cmn().Lock(0);
    return;
  }
  if (Won()) {
    cmn().Lock(0);
    return;
  }
  Seq()
      .Lock()
      .Then([this] {
        // Must come before the handler call below, since that handler draws the won look only when
        // Won() is true.
        cmn().flags().SetEventDone(kWin);
        // Stops before lens 4, which is already out on a winning board.
        for (int i = 1; i < kLenses; ++i) {
          Animate(OutLook(i), engine::Prop::Alpha, 0, 1, kQuick);
          Animate(Tint(i), engine::Prop::Alpha, kTinted, 0, kQuick);
          Animate(Holder(i), engine::Prop::Angle, Angle(i), 0, kSwing);
        }
      })
      .Sound(level4::kSounds.Sfx("aud_mmg_glass_win"))
      .Then([this] { FadeAlpha(kLensesIn, 0, 1, kSwing); })
      .Animate(kMark, engine::Prop::Alpha, {{0, 0}, {kSwing, 1}})
      .Unlock()
      .Then([this] { cmn().CallEventHandler(kWin, kCloseup); })
      .Run();
}

void LensPuzzle::WonLook() {
  SetInput(kEyepieceArea, true);
  SetInput(kEyepiece, false);
  SetAlpha(kLensesIn, 1);
  SetAlpha(kMark, 1);
  SetInput(kStashPhoto, true);
  for (const char* s : {kStashSparkle, kEyepieceSparkle}) Set(s, {{"active", true}, {"visible", true}});
}

}  // namespace game
