// The altar's sixteen candles: the rules (counts, pair sums, the hint candle), the saved board
// read through a checked reader, and the scene steps of a click, the win test and the won look.
#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter4/rm_insidemansion/rm_insidemansion.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// The pair sums, tested in this order: groups {1, 2}, {2, 3}, {3, 4}, {1, 4}.
constexpr int kPairs[4][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}};
// The four counts form a ring, so the sums must agree: 4 + 4 and 5 + 3 both add up to all burning
// candles, which makes 8. Changing one sum alone leaves no solution. With a burning in group 1 the
// answer is {a, 4 - a, 1 + a, 3 - a}, for a from 0 to 3.
constexpr int kSums[4] = {4, 5, 4, 3};
}  // namespace

// --- the rules ------------------------------------------------------------------------------------

CandleAltar::Counts CandleAltar::CountsOf(const Board& b) {
  // Dividing the zero-based index by 4 gives the group: candles 5 to 8 sit at 4 to 7 and count in
  // c[1].
  Counts c{};
  for (int i = 0; i < kCandles; ++i) c[i / 4] += b[i] != 0 ? 1 : 0;
  return c;
}

// Gives the number, from 1, of the first sum that is off, or 0 when all hold: {1, 3, 2, 2} gives
// 0, while {1, 3, 1, 2} gives 2 because 3 + 1 is not 5.
int CandleAltar::FirstFailingSum(const Counts& c) {
  for (int k = 0; k < 4; ++k)
    if (c[kPairs[k][0]] + c[kPairs[k][1]] != kSums[k]) return k + 1;
  return 0;
}

// Picks one candle whose click the hint should ask for. On an unlit board every sum is short, so
// it settles on group 1, wanted 0, and returns candle 1.
int CandleAltar::HintCandle(const Board& b) {
  const Counts l = CountsOf(b);
  const int p1 = l[0] + l[1], p2 = l[1] + l[2], p3 = l[2] + l[3], p4 = l[0] + l[3];
  int group = 0, wanted = 0;  // wanted 1: a burning candle to put out; 0: one to light
  // A full group 1 or 4 can't belong to a solution, since those two together must hold 3, so it is
  // reduced before any sum is weighed.
  if (l[0] == 4) {
    group = 1, wanted = 1;
  } else if (l[3] == 4) {
    group = 4, wanted = 1;
  } else if (p1 != 4 && p4 != 3) {
    // Group 1 is filled to three at most, so following the hint never makes it full and trips the
    // first test on the next click.
    if (p1 > 4) group = 1, wanted = 1;
    else if (p1 < 4 && l[0] < 3) group = 1, wanted = 0;
    else if (p4 > 3) group = 4, wanted = 1;
    else group = 4, wanted = 0;
  } else if (p1 != 4 && p2 != 5) {
    if (p1 > 4) group = 1, wanted = 1;
    else if (p1 < 4 && l[0] < 3) group = 1, wanted = 0;
    else if (p2 > 5) group = 2, wanted = 1;
    else group = 2, wanted = 0;
  } else if (p2 != 5 && p3 != 4) {
    // Here the first sum is right and groups 1 and 2 are left alone; group 3 is the one shared by
    // both failing sums.
    group = 3, wanted = p3 > 4 ? 1 : 0;
  } else {
    group = 4, wanted = p4 > 3 ? 1 : 0;
  }
  // Group 3 covers candles 9 to 12; the lowest one in the wanted state is returned.
  for (int i = 4 * group - 3; i <= 4 * group; ++i)
    if ((b[i - 1] != 0 ? 1 : 0) == wanted) return i;
  return 1;  // not reached on a board that does not win
}

std::optional<CandleAltar::Board> CandleAltar::Read(const engine::Json& value) {
  if (!value.is_array() || value.size() != kCandles) return std::nullopt;
  Board b{};
  for (int i = 0; i < kCandles; ++i) {
    const engine::Json& v = value[i];
    if (!v.is_number_integer()) return std::nullopt;
    // The value is read wide and tested before it is narrowed, so a huge number can't wrap round
    // to 0 or 1.
    const auto n = v.get<long long>();
    if (n != 0 && n != 1) return std::nullopt;
    b[i] = static_cast<int>(n);
  }
  return b;
}

engine::Json CandleAltar::Start() { return engine::Json(std::vector<int>(kCandles, 0)); }

// --- the scene ------------------------------------------------------------------------------------

void RmInsidemansion::RegisterAltar() {
  altar_ = std::make_unique<PuzzleState>(
      runtime(), kAltarWin, [] { return CandleAltar::Start(); },
      [](const engine::Json& v) { return CandleAltar::Read(v).has_value(); });
  // Candle 1 is what HintCandle gives for an unlit board; CheckWin aims the hint anew after each
  // click.
  Hint(kAltarWin, {.type = "click", .zz = kAltar, .zz_gate = kAltarGate, .use_place = Candle(1)});
  Handlers(kAltarWin, {{"", [this] { AltarWonLook(); }, Under::Event}});
  SubroomTable& zoom = Zoom(kAltar);
  zoom.PreOpen = [this] {
    if (Done("use_candles")) DrawScene();
  };
  // Tests the stored board on opening, which aims the hint at its present state and completes a
  // solved board whose win was not marked yet.
  zoom.Open = [this] {
    if (Done("use_candles") && !Done(kAltarWin)) CheckWin();
  };
  ExposeChecked("FocusCandle", &RmInsidemansion::FocusCandle,
                {.names = {"the candle", "in or out"}, .required = 2,
                 .ranges = {{{1, CandleAltar::kCandles}}, {{0, 1}}}});
  ExposeChecked("ClickCandle", &RmInsidemansion::ClickCandle,
                {.names = {"the candle"}, .required = 1, .ranges = {{{1, CandleAltar::kCandles}}}});
}

CandleAltar::Board RmInsidemansion::Altar() {
  if (altar_)
    if (const auto v = altar_->Get())
      if (const auto b = CandleAltar::Read(*v)) return *b;
  return CandleAltar::Board{};
}

// Rewrites the whole board for one candle. The index is not checked here, so num must be 1 to 16,
// the range given where the click is exposed.
bool RmInsidemansion::SetCandle(int num, int value) {
  CandleAltar::Board b = Altar();
  b[num - 1] = value;
  return altar_ && altar_->Set(engine::Json(std::vector<int>(b.begin(), b.end())));
}

void RmInsidemansion::DrawScene() {
  const CandleAltar::Board b = Altar();
  for (int i = 1; i <= CandleAltar::kCandles; ++i)
    if (b[i - 1] != 0 && Exists(Flame(i))) eng().anim().play_frames(Flame(i), "func_fire_burn");
}

void RmInsidemansion::FocusCandle(int num, int inout) {
  HoverFocus(Candle(num) + "_focus", inout == 1, Hover{.seconds = 0.3, .timed_in = 0.8});
}

void RmInsidemansion::ClickCandle(int num) {
  if (!Done("use_candles")) return eng().log().debug("rm_insidemansion: no candles on the altar yet");
  if (Won(kAltarWin, "ClickCandle")) return;
  const bool burns = Altar()[num - 1] != 0;
  Sequence s = Seq();
  s.Lock();
  if (!burns) {
    s.Sound(Sfx(random().Variant("aud_mmg_zz_lvl4altar_fire_", 3)));
    s.Frames(Flame(num), "func_fire_01", 0);
    // The new state is stored after the lighting frames and before the CheckWin step, which reads
    // the board again.
    s.Then([this, num] {
      if (Exists(Flame(num))) eng().anim().play_frames(Flame(num), "func_fire_burn");
      SetCandle(num, 1);
    });
  } else {
    s.Sound(Sfx("aud_mmg_zz_lvl4altar_off"));
    s.Frames(Flame(num), "func_fire_02", 0);
    s.Then([this, num] { SetCandle(num, 0); });
  }
  // The win test releases the lock when the altar is not solved yet.
  s.Then([this] { CheckWin(); });
  s.Run();
}

void RmInsidemansion::CheckWin() {
  const CandleAltar::Board b = Altar();
  if (!CandleAltar::Wins(b)) {
    Hint(kAltarWin, {.type = "click", .zz = kAltar, .zz_gate = kAltarGate,
                     .use_place = Candle(CandleAltar::HintCandle(b))});
    cmn().Lock(0);
    return;
  }
  // Needed when the zoom's opening calls this, as no click has locked the input then.
  cmn().Lock(1);
  MarkDone(kAltarWin);
  // The board is captured by value because the sequence runs these steps after this call has
  // returned.
  auto burning = [this, b](const std::string& func) {
    for (int i = 1; i <= CandleAltar::kCandles; ++i)
      if (b[i - 1] != 0 && Exists(Flame(i))) eng().anim().play_frames(Flame(i), func);
  };
  Seq()
      .Then([burning] { burning("func_fire_win"); })
      .Sound(Sfx("aud_mmg_zz_lvl4altar_win"))
      .Wait(kFlare)
      .Then([burning] { burning("func_fire_burn"); })
      .Frames(kSecretDoor, "func_open_secretdoor", 0)
      .Unlock()
      .Then([this] { Fire(kAltarWin); })
      .Run();
}

void RmInsidemansion::AltarWonLook() {
  if (!Done(kAltarWin)) return;
  if (Exists(kCandles)) SetInput(kCandles, false);
  SetFrame(kSecretDoor, 400, "func_open_secretdoor");
  for (const char* o : {"obj_lvl4altar_goldenfinger", "obj_lvl4altar_seastar"})
    if (Exists(o)) SetInput(o, true);
  SetAlpha("anm_insidemansion_lvl4altar_candles", 1);
}

}  // namespace game
