// The cell's differences search zz_cell: three pages of 3, 4 and 5 spots in a panel that the
// skull amulet opens; the page and the found flags live in the win record of win_cell.
#include "engine/engine.hpp"
#include "game/levels/level1/rm_policedepartment/rm_policedepartment.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/module_names.hpp"
#include "game/shared/subroom.hpp"

namespace game {

namespace {
// Indexed by page number, with a 0 in front so that pages 1 to 3 need no offset. The sizes must
// agree with the flag lists in CellStart, since ValidCell compares against them.
constexpr int kSpots[4] = {0, 3, 4, 5};
constexpr const char* kCounter = "txt_cel_task_num";
std::string Sfx(const std::string& name) { return "assets/levels/level1/audio/sfx/" + name; }
// Layer 1 is the picture that waits for the click, layer 2 the mark that appears once it is found.
// Spot(2, 3, 1) gives spr_cell_ho_diff_2_3_1.
std::string Spot(int p, int i, int layer) {
  return "spr_cell_ho_diff_" + std::to_string(p) + "_" + std::to_string(i) + "_" + std::to_string(layer);
}
std::string Page(int p, int layer) { return "obj_cell_page_" + std::to_string(p) + "_" + std::to_string(layer); }

// Element 0 is the current page, and elements 1 to 3 are the flag lists of those pages, so
// state[p] is page p's list directly.
engine::Json CellStart() {
  return engine::Json::array({1, engine::Json::array({0, 0, 0}), engine::Json::array({0, 0, 0, 0}),
                              engine::Json::array({0, 0, 0, 0, 0})});
}
// Accepts just the shape the other methods index without checks. The array and its size are tested
// before v[0] is read; a page of 4, or a list of three flags for page 2, is refused.
bool ValidCell(const engine::Json& v) {
  if (!v.is_array() || v.size() != 4 || !v[0].is_number_integer()) return false;
  const int page = v[0].get<int>();
  if (page < 1 || page > 3) return false;
  for (int p = 1; p <= 3; ++p) {
    const auto& flags = v[p];
    if (!flags.is_array() || static_cast<int>(flags.size()) != kSpots[p]) return false;
    for (const auto& f : flags)
      if (!f.is_number_integer() || (f.get<int>() != 0 && f.get<int>() != 1)) return false;
  }
  return true;
}
}  // namespace

void RmPolicedepartment::RegisterCell() {
  // HoUnlock gives the interface back only when this count reaches 0, so a count left over from
  // before must not survive a new registration.
  current_items_ = 0;
  cell_.reset();
  cell_.emplace(runtime(), "win_cell", CellStart, ValidCell);
  Hint("win_cell", {.type = "click", .zz = "zz_cell", .zz_gate = kCellGate, .use_place = Spot(1, 1, 1)});
  Handlers("win_cell", {{"",
                         [this] {
                           // Sets the solved look at once, without animation. It does nothing
                           // until win_cell is done, which is why CheckCellWin calls MarkDone
                           // before Fire.
                           if (!Done("win_cell")) return;
                           Delete({"obj_cell_layer_2", "obj_cell_miniho_texts"});
                           SetFrame("anm_cell_ho_win", 300);
                           SetInput("obj_cell_page_2_con", false);
                           SetInput("spr_cell_tile3", true);
                           SetInput("spr_cell_code", true);
                         },
                         Under::Event}});
  SubroomTable& zoom = Zoom("zz_cell");
  zoom.PreOpen = [this] { CellPreOpen(); };
  zoom.Open = [this] { CellOpen(); };
  expose("DifferenceFound", [this](const engine::Args& a) {
    // 5 is the limit of the largest page; DifferenceFound checks the number against the page on
    // show.
    const auto n = a.empty() ? std::nullopt : engine::to_int(a[0], 1, 5);
    if (!n) return eng().log().debug("rm_policedepartment.DifferenceFound: needs a spot 1 to 5"), engine::Json();
    DifferenceFound(*n);
    return engine::Json();
  });
}

void RmPolicedepartment::LoadCell() {
  if (cell_ && cell_->Ensure()) eng().log().debug("rm_policedepartment: the cell's search starts on its first page");
}

// Returns 0 when there is no state, a value no valid record holds as its page, so callers can use
// it as the sign for "nothing to draw".
int RmPolicedepartment::cell_page() {
  const auto s = cell_ ? cell_->Get() : std::nullopt;
  return s ? (*s)[0].get<int>() : 0;
}

// Gives a copy of the page's flags, and an empty list without a state or for a page outside 1 to
// 3.
std::vector<int> RmPolicedepartment::cell_found(int page) {
  const auto s = cell_ ? cell_->Get() : std::nullopt;
  std::vector<int> out;
  if (s && page >= 1 && page <= 3)
    for (const auto& f : (*s)[page]) out.push_back(f.get<int>());
  return out;
}

// Shows how many spots are left, not how many are found: flags 1, 0, 0, 1 put a 2 on the counter.
void RmPolicedepartment::CountItems(int page) {
  int left = 0;
  for (int f : cell_found(page)) left += f == 0;
  Set(kCounter, {{"text", std::to_string(left)}});
}

void RmPolicedepartment::DrawCell() {
  const int p = cell_page();
  if (p == 0) return;
  const auto found = cell_found(p);
  for (int i = 1; i <= static_cast<int>(found.size()); ++i)
    if (found[i - 1] == 1) {
      if (Exists(Spot(p, i, 1))) Delete(Spot(p, i, 1));
      SetAlpha(Spot(p, i, 2), 1);
    }
  // Goes over all three pages, so those not current are hidden as well. Only layer 2 of the
  // current page takes input.
  for (int q = 1; q <= 3; ++q) {
    SetAlpha(Page(q, 1), q == p ? 1 : 0);
    Show(Page(q, 2), q == p ? 1 : 0, q == p);
  }
  CountItems(p);
}

void RmPolicedepartment::CellPreOpen() { DrawCell(); }

// Also catches up on a page whose last find was stored before the game was left: CheckCellWin then
// turns the page or plays the win.
void RmPolicedepartment::CellOpen() {
  if (Done("use_skullamulet") && !Done("win_cell")) CheckCellWin();
}

void RmPolicedepartment::DifferenceFound(int num) {
  if (Done("win_cell") || !Done("use_skullamulet"))
    return eng().log().debug("rm_policedepartment.DifferenceFound: the search does not run");
  const int p = cell_page();
  // On page 1 a num of 4 is refused, as 4 > 3. Without a state p is 0 and kSpots[0] is 0, so any
  // num from 1 up returns here, before Get is dereferenced below.
  if (num > kSpots[p]) return eng().log().debug("rm_policedepartment.DifferenceFound: page " + std::to_string(p) +
                                                " has no spot " + std::to_string(num));
  auto state = *cell_->Get();
  if (state[p][num - 1] == 1) return eng().log().debug("rm_policedepartment.DifferenceFound: the spot is found");
  // The interface goes quiet with the first find animation and comes back with the last.
  if (++current_items_ == 1)
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(false);
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_game_miniho_click");
  state[p][num - 1] = 1;
  // Saved before the mark fades in, so a find counts even if the game is left during the
  // animation.
  cell_->Set(state);
  CountItems(p);
  const std::string spot = Spot(p, num, 1), mark = Spot(p, num, 2);
  SetInput(spot, false);
  if (Exists(spot)) eng().anim().animate(spot, engine::Prop::Alpha, {{0, 1}, {0.3, 0}});
  Seq().Animate(mark, engine::Prop::Alpha, {{0, 0}, {0.3, 1}}).Then([this] { HoUnlock(); }).Run();
}

// Runs at the end of each find's animation. Waiting for the count to reach 0 keeps the page from
// turning while another mark is still fading in.
void RmPolicedepartment::HoUnlock() {
  if (current_items_ > 0) --current_items_;
  if (current_items_ != 0) return;
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
  CheckCellWin();
}

// Has three outcomes: with a spot left, the hint moves to the first such spot; with page 3
// complete, the win plays; with page 1 or 2 complete, the next page comes up.
void RmPolicedepartment::CheckCellWin() {
  const int p = cell_page();
  if (p == 0) return cmn().Lock(0);
  const auto found = cell_found(p);
  for (int i = 1; i <= static_cast<int>(found.size()); ++i)
    if (found[i - 1] == 0) {
      ctx().game->hint["win_cell"].use_place = Spot(p, i, 1);
      return cmn().Lock(0);
    }
  if (p == 3) {
    cmn().Lock(1);
    cmn().PlayAudio("snd", "assets/levels/common/audio/aud_game_miniho_win");
    if (Exists("obj_cell_miniho_texts"))
      eng().anim().animate("obj_cell_miniho_texts", engine::Prop::Alpha, {{0, 1}, {0.3, 1}, {0.6, 0}});
    Seq()
        .Animate("obj_cell_miniho_int", engine::Prop::X, {{0, 0}, {0.6, 150}})
        .Sound(Sfx("aud_inv_mmg_notes_off"))
        .Frames("anm_cell_ho_win")
        .Then([this] {
          cmn().Lock(0);
          MarkDone("win_cell");
          Fire("win_cell");
        })
        .Run();
    return;
  }
  // The page turns; the new page is stored at once, so a game left now reopens on it.
  cmn().Lock(1);
  // The state is known to exist here, because p would be 0 without it and the method would have
  // returned above.
  auto state = *cell_->Get();
  state[0] = p + 1;
  cell_->Set(state);
  ctx().game->hint["win_cell"].use_place = Spot(p + 1, 1, 1);
  Seq()
      .Wait(0.5)
      .Sound(Sfx("aud_inv_mmg_notes_turn"))
      .Then([this, p] {
        auto& A = eng().anim();
        // Layer 1 of the new page is left out here because the outer sequence fades it in as its
        // next step, in the same 0.5 seconds. That step also holds back the unlocking until the
        // turn is over.
        for (int layer = 1; layer <= 2; ++layer) {
          if (Exists(Page(p, layer))) A.animate(Page(p, layer), engine::Prop::Alpha, {{0, 1}, {0.5, 0}});
          if (layer == 2 && Exists(Page(p + 1, 2))) A.animate(Page(p + 1, 2), engine::Prop::Alpha, {{0, 0}, {0.5, 1}});
        }
        // A sequence of its own, so it runs beside the page fade. The number changes at 0.25
        // seconds, when the counter is fully transparent, and the jump from 0 to the new page's
        // count is not seen.
        if (Exists(kCounter))
          Seq()
              .Animate(kCounter, engine::Prop::Alpha, {{0, 1}, {0.25, 0}})
              .Then([this, p] { CountItems(p + 1); })
              .Animate(kCounter, engine::Prop::Alpha, {{0, 0}, {0.25, 1}})
              .Run();
      })
      .Animate(Page(p + 1, 1), engine::Prop::Alpha, {{0, 0}, {0.5, 1}})
      .Then([this, p] {
        cmn().Lock(0);
        // Input passes from the old page to the new one only after the fade, matching what
        // DrawCell sets for a reopened zoom.
        SetInput(Page(p, 2), false);
        SetInput(Page(p + 1, 2), true);
      })
      .Run();
}

}  // namespace game
