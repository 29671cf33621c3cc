// The cell's differences search zz_cell (ZoomSearch): three pages of 3, 4 and 5 spots in a panel
// that the skull amulet opens; the page and the found flags live in the win record of win_cell.
#include "engine/engine.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/content/chapter1/rm_policedepartment/rm_policedepartment.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// The index is the page number itself, counted from 1; entry 0 is padding so that kSpots[2] reads
// as the 4 spots of page 2.
constexpr int kSpots[4] = {0, 3, 4, 5};
constexpr const char* kCounter = "txt_cel_task_num";
// Layer 1 is the difference still to find, layer 2 the mark that replaces it. Spot(2, 3, 1) gives
// "spr_cell_ho_diff_2_3_1".
std::string Spot(int p, int i, int layer) {
  return "spr_cell_ho_diff_" + std::to_string(p) + "_" + std::to_string(i) + "_" + std::to_string(layer);
}
std::string Page(int p, int layer) { return "obj_cell_page_" + std::to_string(p) + "_" + std::to_string(layer); }

}  // namespace

void RmPolicedepartment::RegisterCell() {
  cell_.reset();
  cell_.emplace(runtime(), ZoomSearchDesc{
      .record = "win_cell",
      .opener = "use_skullamulet",
      .pages = {kSpots[1], kSpots[2], kSpots[3]},
      .item = [](int p, int i) { return Spot(p, i, 1); },
      .counter = kCounter,
      .find =
          [this](Sequence& s, int p, int num) {
            // The spot fades out beside the sequence, while the mark's fade in is a step of it.
            const std::string spot = Spot(p, num, 1), mark = Spot(p, num, 2);
            if (Exists(spot)) eng().anim().animate(spot, engine::Prop::Alpha, {{0, 1}, {0.3, 0}});
            s.Animate(mark, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
          },
      .draw_found =
          [this](int p, int i) {
            // A find from earlier is drawn without animation: its spot is deleted and its mark set
            // to full alpha at once.
            DeleteIfPresent(Spot(p, i, 1));
            SetAlpha(Spot(p, i, 2), 1);
          },
      .drawn =
          [this](int p) {
            for (int q = 1; q <= 3; ++q) {
              SetAlpha(Page(q, 1), q == p ? 1 : 0);
              Show(Page(q, 2), q == p ? 1 : 0, q == p);
            }
          },
      .page_done = [this](int p) { TurnPage(p); },
      .won = [this] { CellWin(); }});
  Hint("win_cell", {.type = "click", .zz = "zz_cell", .zz_gate = kCellGate, .use_place = Spot(1, 1, 1)});
  Handlers("win_cell", {{"",
                         [this] {
                           // The handler also runs with the search unfinished, and then it must
                           // leave the panel as it is. Once won, it clears the panel and gives
                           // input to the tile and the code beneath.
                           if (!Done("win_cell")) return;
                           Delete({"obj_cell_layer_2", "obj_cell_miniho_texts"});
                           SetFrame("anm_cell_ho_win", 300);
                           SetInput("obj_cell_page_2_con", false);
                           SetInput("spr_cell_tile3", true);
                           SetInput("spr_cell_code", true);
                         },
                         Under::Event}});
  cell_->Install(Zoom("zz_cell"));
  expose("DifferenceFound", [this](const engine::Args& a) {
    // 5 is the most spots a page has, so 4 or 5 passes here on page 1 too, which has 3; the range
    // is not narrowed to the current page.
    const auto n = a.empty() ? std::nullopt : engine::to_int(a[0], 1, 5);
    if (!n) return eng().log().debug("rm_policedepartment.DifferenceFound: needs a spot 1 to 5"), engine::Json();
    cell_->Find(*n);
    return engine::Json();
  });
}

void RmPolicedepartment::LoadCell() {
  if (cell_ && cell_->Ensure()) eng().log().debug("rm_policedepartment: the cell's search starts on its first page");
}

// 0 means no search has been built yet, since pages count from 1.
int RmPolicedepartment::cell_page() { return cell_ ? cell_->page() : 0; }

std::vector<int> RmPolicedepartment::cell_found(int page) { return cell_ ? cell_->flags(page) : std::vector<int>(); }

int RmPolicedepartment::cell_animations() const { return cell_ ? cell_->in_flight() : 0; }

// The lock taken here is released in the sequence's last step. There MarkDone has to come before
// Fire, because the win_cell handler returns early while the event is not done.
void RmPolicedepartment::CellWin() {
  cmn().Lock(1);
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_game_miniho_win");
  if (Exists("obj_cell_miniho_texts"))
    eng().anim().animate("obj_cell_miniho_texts", engine::Prop::Alpha, {{0, 1}, {0.3, 1}, {0.6, 0}});
  Seq()
      .Animate("obj_cell_miniho_int", engine::Prop::X, {{0, 0}, {0.6, 150}})
      .Sound(level1::Sfx("aud_inv_mmg_notes_off"))
      .Frames("anm_cell_ho_win")
      .Then([this] {
        cmn().Lock(0);
        MarkDone("win_cell");
        Fire("win_cell");
      })
      .Run();
}

// Page p is complete and the next one stored: the pages and the counter turn.
void RmPolicedepartment::TurnPage(int p) {
  // Page p + 1 must exist. Input stays locked until both pages have finished fading.
  cmn().Lock(1);
  Seq()
      .Wait(0.5)
      .Sound(level1::Sfx("aud_inv_mmg_notes_turn"))
      .Then([this, p] {
        auto& A = eng().anim();
        for (int layer = 1; layer <= 2; ++layer) {
          if (Exists(Page(p, layer))) A.animate(Page(p, layer), engine::Prop::Alpha, {{0, 1}, {0.5, 0}});
          // The next page's layer 2 fades in beside the sequence; its layer 1 is the sequence's
          // own step below, so the closing step waits for that fade.
          if (layer == 2 && Exists(Page(p + 1, 2))) A.animate(Page(p + 1, 2), engine::Prop::Alpha, {{0, 0}, {0.5, 1}});
        }
        // The number changes while the text is invisible: 0.25 s out, rewrite, 0.25 s in, which
        // together match the 0.5 s page fade.
        if (Exists(kCounter))
          Seq()
              .Animate(kCounter, engine::Prop::Alpha, {{0, 1}, {0.25, 0}})
              .Then([this, p] { cell_->WriteCounter(p + 1); })
              .Animate(kCounter, engine::Prop::Alpha, {{0, 0}, {0.25, 1}})
              .Run();
      })
      .Animate(Page(p + 1, 1), engine::Prop::Alpha, {{0, 0}, {0.5, 1}})
      .Then([this, p] {
        cmn().Lock(0);
        SetInput(Page(p, 2), false);
        SetInput(Page(p + 1, 2), true);
      })
      .Run();
}

}  // namespace game
