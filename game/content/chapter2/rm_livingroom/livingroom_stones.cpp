// The spirit table's ritual: four stones of three looks each, turned by clicks until they show
// 2, 2, 1 and 1. The looks live in the `state` of the win's record and are read through a check,
// so a damaged record starts the ritual afresh.
#include "engine/engine.hpp"
#include "game/content/chapter2/rm_livingroom/rm_livingroom.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
std::string Shadow(int stone) { return RmLivingroom::Stone(stone, 1) + "_sh"; }
}  // namespace

CycleRules RmLivingroom::StoneRules() { return {.looks = {3, 3, 3, 3}, .start = {1, 1, 1, 1}, .target = {2, 2, 1, 1}}; }

std::string RmLivingroom::Stone(int stone, int look) {
  return "spr_spirittable_stone_" + std::to_string(stone) + "_" + std::to_string(look);
}

Looks RmLivingroom::StoneBoard() {
  if (stones_)
    if (auto v = stones_->Get())
      if (auto board = board_.Read(*v)) return *board;
  return board_.start();
}

void RmLivingroom::RegisterStones() {
  stones_.reset();
  stones_.emplace(runtime(), "win_spirittable", [this] { return board_.Write(board_.start()); },
                  [this](const engine::Json& v) { return board_.Valid(v); });
  Hint("win_spirittable", {.type = "click", .zz = kTableZoom, .zz_gate = kTableGate, .use_place = Stone(1, 1)});
  Handlers("win_spirittable", {{"", [this] { Delete(kTableGate); }, Under::Event}});
}

void RmLivingroom::DrawStones() {
  const Looks board = StoneBoard();
  CyclePictures(eng(), kName, board_, &RmLivingroom::Stone).Draw(board);
  for (int i = 1; i <= board_.size(); ++i) SetAlpha(Shadow(i), board[static_cast<std::size_t>(i - 1)] == 1 ? 1 : 0);
}

void RmLivingroom::ClickStone(int num) {
  if (Won("win_spirittable", "ClickStone")) return;
  if (Exists("anm_spirittable_stones"))
    return eng().log().debug("rm_livingroom: the stones wait for the list, the brew and the photo");
  Looks board = StoneBoard();
  const int from = board[static_cast<std::size_t>(num - 1)];
  const auto turn = board_.Turn(board, num);
  if (!turn) return eng().log().debug("rm_livingroom: stone " + std::to_string(num) + " does not turn");
  cmn().Lock(1);
  cmn().PlayAudio("snd", kSounds.Sfx("aud_zz_spirittable_click_move"));
  if (from == 1) FadeAlpha(Shadow(num), 1, 0, kStoneFade);
  if (turn->to == 1) FadeAlpha(Shadow(num), 0, 1, kStoneFade);
  CyclePictures(eng(), kName, board_, &RmLivingroom::Stone).CrossFade(*turn, kStoneFade, [this, board] {
    stones_->Set(board_.Write(board));
    CheckWin();
  });
}

void RmLivingroom::CheckWin() {
  if (Done("win_spirittable")) return;
  const Looks board = StoneBoard();
  if (const int wrong = board_.FirstWrong(board)) {
    HintTo("win_spirittable", Stone(wrong, board[static_cast<std::size_t>(wrong - 1)]));
    cmn().Lock(0);
    return;
  }
  // The lock stays on through the zoom's close and the spirit's appearance.
  MarkDone("win_spirittable");
  Fire("win_spirittable");
  common().CloseSubRoom();
}

}  // namespace game
