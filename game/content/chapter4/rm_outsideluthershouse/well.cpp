// The well's symbol-pair puzzle: ten hands carry ten symbols in five fixed pairs. A pick shows
// its symbol and waits for the partner; a right partner withdraws both hands, a wrong one flashes
// both symbols. The found pairs are the flags of the win record's state (a zoom search of five
// items), so every find is saved and a chapter load draws them as the profile holds them.
#include <array>

#include "engine/engine.hpp"
#include "game/content/chapter4/rm_outsideluthershouse/rm_outsideluthershouse.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
using Room = RmOutsideluthershouse;
constexpr std::array<std::array<int, 2>, Room::kPairs> kSymbPairs = {{{1, 8}, {2, 6}, {3, 9}, {4, 7}, {5, 10}}};
constexpr double kShowSeconds = 0.3;
constexpr double kShownUntil = 0.7;
constexpr double kPanelSlide = 0.6;
const std::vector<engine::Key> kSymbolFlash = {{0, 1}, {0.2, 0}, {0.4, 1}, {0.6, 0}};
}  // namespace

int RmOutsideluthershouse::PairFirst(int pair) {
  return pair >= 1 && pair <= kPairs ? kSymbPairs[static_cast<std::size_t>(pair - 1)][0] : 0;
}
int RmOutsideluthershouse::PairSecond(int pair) {
  return pair >= 1 && pair <= kPairs ? kSymbPairs[static_cast<std::size_t>(pair - 1)][1] : 0;
}

int RmOutsideluthershouse::FindPairNumber(int n) {
  for (int p = 1; p <= kPairs; ++p)
    if (PairFirst(p) == n || PairSecond(p) == n) return p;
  return 0;
}

int RmOutsideluthershouse::CountFound() { return well_ ? kPairs - well_->Left(1) : 0; }

void RmOutsideluthershouse::InitWell() {
  chosen_ = 0;
  picking_ = false;
  well_.reset();
  well_.emplace(runtime(),
                ZoomSearchDesc{.record = kWin,
                               .opener = "use_ghosttrap",
                               .pages = {kPairs},
                               .item = [](int, int p) { return Symbol(PairFirst(p)); },
                               .click_sound = "",
                               .point = [this](int, int) { CheckHint(); },
                               .counter = kCounter,
                               .counter_text = kCounterText,
                               .find = [this](Sequence& s, int, int p) { PairFind(s, p); },
                               .draw_found =
                                   [this](int, int p) {
                                     for (int n : {PairFirst(p), PairSecond(p)})
                                       DeleteIfPresent(Hand(n));
                                   },
                               .won = [this] { WellWon(); }});
  SubroomTable& zoom = Zoom(kWell);
  well_->Install(zoom, [this] { picking_ = false; });
  // The hands move again at the first opening after a load that finds them risen.
  zoom.Open = [this, open = zoom.Open] {
    if (!anim_progress2_ && Done("get_woodenplanks") && !Done(kWin)) {
      anim_progress2_ = true;
      StartHands();
    }
    if (open) open();
  };
  Hint(kWin, {.type = "use", .zz = kWell, .zz_gate = kWellGate, .use_place = Symbol(8), .inv_obj = Symbol(1)});
  Handlers(kWin, {{"", [this] { WellWinLook(); }, Under::Event}});
}

void RmOutsideluthershouse::WellWinLook() {
  if (!Done(kWin)) return;
  for (int n = 1; n <= kSymbols; ++n)
    DeleteIfPresent(Hand(n));
  DeleteIfPresent(kPanel);
  if (Exists(kStash)) {
    SetFrame(kStash, 400);
    SetInput(kStash, true);
  }
  SetInput("spr_well_fireproofliquid", true);
}

void RmOutsideluthershouse::ChooseSymbol(int num) {
  if (Won(kWin, "ChooseSymbol")) return;
  auto refuse = [this](const std::string& why) { eng().log().debug(std::string(kName) + ".ChooseSymbol: " + why); };
  if (!well_ || !well_->UnderWay()) return refuse("the puzzle is not under way");
  if (picking_) return refuse("a pick is still under way");
  if (num == chosen_) return refuse("symbol " + std::to_string(num) + " is waiting already");
  const auto found = well_->flags(1);
  const int pair = FindPairNumber(num);
  if (pair == 0 || found.size() != kPairs || found[static_cast<std::size_t>(pair - 1)] == 1)
    return refuse("symbol " + std::to_string(num) + " is found already");
  picking_ = true;
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sfx("aud_mmg_zz_well_click"));
  if (chosen_ == 0) {
    chosen_ = num;
    SetInput(Symbol(num), false);
    Seq()
        .Animate(Symbol(num), engine::Prop::Alpha, {{0, 0}, {kShowSeconds, 1}})
        .Then([this] {
          CheckHint();
          picking_ = false;
          cmn().Lock(0);
        })
        .Run();
    return;
  }
  const int old = chosen_;
  chosen_ = 0;
  if (FindPairNumber(old) != pair) return WrongPair(old, num);
  pending_old_ = old;
  pending_new_ = num;
  if (!well_->Find(pair)) {
    picking_ = false;
    cmn().Lock(0);
  }
}

// A found pair: the second symbol shows, then both hands withdraw and go; the end of the first
// one's withdrawal ends the find (the search then points the hint on, or wins).
void RmOutsideluthershouse::PairFind(Sequence& s, int) {
  const int old = pending_old_;
  const int num = pending_new_;
  s.Animate(Symbol(num), engine::Prop::Alpha, {{0, 0}, {kShowSeconds, 1}})
      .Wait(kShownUntil - kShowSeconds)
      .Then([this, old, num] {
        cmn().PlayAudio("snd", Sfx("aud_mmg_zz_well_right"));
        for (int n : {old, num}) SetInput(Symbol(n), false);
        if (Exists(Hand(num))) eng().anim().play_frames(Hand(num), "func_hand_" + std::to_string(num) + "_out");
      })
      .Frames(Hand(old), "func_hand_" + std::to_string(old) + "_out", 0)
      .Then([this, old, num] {
        // Withdrawn hands are gone, as the next drawing (and a load) leaves them.
        for (int n : {old, num})
          DeleteIfPresent(Hand(n));
        picking_ = false;
      });
}

// A wrong pair: the second symbol shows, then both flash and end hidden; the first takes clicks again.
void RmOutsideluthershouse::WrongPair(int old, int num) {
  Seq()
      .Animate(Symbol(num), engine::Prop::Alpha, {{0, 0}, {kShowSeconds, 1}})
      .Wait(kShownUntil - kShowSeconds)
      .Then([this, old] {
        SetInput(Symbol(old), true);
        cmn().PlayAudio("snd", Sfx("aud_mmg_zz_well_wrong"));
        Animate(Symbol(old), engine::Prop::Alpha, kSymbolFlash);
      })
      .Animate(Symbol(num), engine::Prop::Alpha, kSymbolFlash)
      .Then([this] {
        CheckHint();
        picking_ = false;
        cmn().Lock(0);
      })
      .Run();
}

// The hint: both symbols of the first pair not found yet, or the partner of the waiting symbol.
void RmOutsideluthershouse::CheckHint() {
  if (chosen_ != 0) {
    const int p = FindPairNumber(chosen_);
    const int partner = PairFirst(p) == chosen_ ? PairSecond(p) : PairFirst(p);
    // A click record marks its place alone; the record's other symbol stays as it was.
    const auto it = ctx().game->hint.find(kWin);
    const std::string last = it == ctx().game->hint.end() ? Symbol(1) : it->second.inv_obj;
    Hint(kWin, {.type = "click", .zz = kWell, .zz_gate = kWellGate, .use_place = Symbol(partner), .inv_obj = last});
    return;
  }
  int first = 1;
  const auto found = well_ ? well_->flags(1) : std::vector<int>{};
  for (int p = 1; p <= static_cast<int>(found.size()); ++p)
    if (found[static_cast<std::size_t>(p - 1)] == 0) {
      first = p;
      break;
    }
  Hint(kWin, {.type = "use", .zz = kWell, .zz_gate = kWellGate, .use_place = Symbol(PairSecond(first)),
              .inv_obj = Symbol(PairFirst(first))});
}

// All five pairs: the panel slides away and the stash opens; the win is marked at its end.
void RmOutsideluthershouse::WellWon() {
  Seq()
      .Lock()
      .Animate(kPanel, engine::Prop::X, {{0, kPanelIn}, {kPanelSlide, kPanelOut}})
      .Sound(Sfx("aud_zz_stash_win_mmg"))
      .Frames(kStash)
      .Unlock()
      .Then([this] {
        MarkDone(kWin);
        Fire(kWin);
      })
      .Run();
}

}  // namespace game
