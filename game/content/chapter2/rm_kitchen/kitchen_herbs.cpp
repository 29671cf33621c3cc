// The kitchen table: the hint piece, and the herbs from the greenhouse laid out and dragged into
// the mortar one at a time, only in the order 2, 3, 1. The herbs accepted so far are saved in
// the state of win_kitchentable as they are accepted.
#include <algorithm>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter2/rm_kitchen/rm_kitchen.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kMortar = "anm_kitchentable_mortar";
constexpr const char* kMortarStill = "spr_kitchentable_mortar";
constexpr const char* kMortarShadow = "spr_kitchentable_mortar_sh";
constexpr const char* kLaidHerbs = "obj_kitchentable_collectedherbs";
// The name carries the count of herbs in the mortar: k = 2 gives "func_mortar_use2". HerbHit,
// DrawScene and the win handler all build it here, so played and restored frames agree.
std::string Grinding(std::size_t k) { return "func_mortar_use" + std::to_string(k); }
}  // namespace

// Accepts only a beginning of the right order 2, 3, 1: [], [2], [2, 3] and [2, 3, 1] pass, while
// [3] or [2, 1] fail. CheckWin relies on this when it takes the next herb from the number of used
// ones.
bool RmKitchen::ValidHerbs(const engine::Json& used) {
  // The size is tested first, which keeps the index into kRightOrder below three.
  if (!used.is_array() || used.size() > 3) return false;
  for (std::size_t i = 0; i < used.size(); ++i)
    if (!used[i].is_number_integer() || used[i].get<int>() != kRightOrder[i]) return false;
  return true;
}

// Reads the saved state afresh on each call. Without a state object or a stored record the result
// is empty, which callers treat as no herb used yet.
std::vector<int> RmKitchen::used_herbs() {
  std::vector<int> out;
  if (!herb_state_) return out;
  if (const auto state = herb_state_->Get())
    for (const auto& n : *state) out.push_back(n.get<int>());
  return out;
}

// True from the drop of the collected herbs until the win; dragging, redrawing and the win check
// on opening depend on it.
bool RmKitchen::HerbsPlayable() { return Done("use_collectedherbs") && !Done(kHerbsWin); }

void RmKitchen::RegisterHerbs() {
  herb_state_.reset();
  herb_state_.emplace(runtime(), kHerbsWin, [] { return engine::Json::array(); }, &RmKitchen::ValidHerbs);
  std::vector<DragPiece> pieces;
  // A piece's name is its bare number, so the drag callbacks get the herb back with std::stoi and
  // StartDrag and StopDrag find it with std::to_string.
  for (int n = 1; n <= 3; ++n)
    pieces.push_back({.name = std::to_string(n), .object = Herb(n), .shadows = {Herb(n) + "_sh"}, .holder = HerbHolder(n)});
  herbs_.reset();
  herbs_.emplace(runtime(),
                 PieceDragDesc{.pieces = std::move(pieces),
                               .fly = "obj_kitchentable_fly",
                               .take_sound = Sfx("aud_zz_kitchentable_take"),
                               .back_to_rest = true,
                               .rect = DropRect{kEndX + kRectLeft, kEndY + kRectTop, kEndX + kRectRight, kEndY + kRectBottom},
                               .order = {"2", "3", "1"},
                               .placed =
                                   [this](const DragPiece& p) {
                                     // Asks the saved list instead of a flag of the drag, so a
                                     // herb accepted before a load still counts as placed.
                                     const auto used = used_herbs();
                                     return std::find(used.begin(), used.end(), std::stoi(p.name)) != used.end();
                                   },
                               .hit = [this](const DragPiece& p, engine::Point) { HerbHit(std::stoi(p.name)); },
                               // The lock of the drop ends once the herb's shadow is back.
                               .missed = [this](const DragPiece&) { cmn().Lock(0); }});

  // The hint starts at herb 2, the first of the order; CheckWin moves it on after each accepted
  // herb.
  Hint(kHerbsWin, {.type = "click", .zz = kTable, .zz_gate = kTableGate, .use_place = Herb(kRightOrder[0]),
                   .drag_to = "obj_kitchentable_mortar"});
  Handlers(kHerbsWin, {{"",
                        [this] {
                          Delete({kLaidHerbs, kMortarShadow, kMortarStill, "spr_kitchen_kitchentable_herbs"});
                          // The mortar becomes the object that get_cutherbs picks up, so it must
                          // take input from the win on.
                          SetInput("obj_kitchentable_mortar", true);
                          SetFrame(kMortar, 400, Grinding(3));
                          SetAlpha(kMortar, 1);
                          Set("gfx_kitchentable_cutherbs", {{"active", true}, {"visible", true}});
                          SetAlpha("spr_kitchen_kitchentable_cutherbs", 1);
                        },
                        Under::Event}});
  ExposeChecked("StartDrag", &RmKitchen::StartDrag, {.names = {"the herb"}, .required = 1, .ranges = {{{1, 3}}}});
  ExposeChecked("StopDrag", &RmKitchen::StopDrag, {.names = {"the herb"}, .required = 1, .ranges = {{{1, 3}}}});

  Drops({{.function = "use_collectedherbs",
          .item = "inv_collectedherbs",
          .places = {{.target = kTableGate, .zoom = kTable, .free_frame = true},
                     {.target = "obj_kitchentable_use_collectedherbs",
                      .action =
                          [this] {
                            // The zoom is already open here and its PreOpen found the herbs not
                            // yet playable, so the drag mode has to be switched for the herbs at
                            // this point too.
                            Use({.event = "use_collectedherbs", .sound = Sfx("aud_use_collectedherbs"),
                                 .anim = "anm_kitchentable_collectedherbs",
                                 .then = [this] { eng().phone().set_drag_mode(false); }});
                          },
                      .event = "use_collectedherbs",
                      .in_zoom = kTable}}}});
  UsePlaceSteps("use_collectedherbs", "inv_collectedherbs", "obj_kitchentable_use_collectedherbs", [this] {
    Delete("anm_kitchentable_collectedherbs");
    Show(kLaidHerbs);
    SetAlpha("spr_kitchen_kitchentable_herbs", 1);
  });
  PickUps({{.event = "get_cutherbs", .item = "inv_cutherbs", .object = "obj_kitchentable_mortar", .zoom = kTable,
            .removes = {"gfx_kitchentable_cutherbs", "spr_kitchen_kitchentable_mortar", "spr_kitchen_kitchentable_cutherbs"},
            .closes_zoom = true}});

  SubroomTable& zoom = Zoom(kTable);
  zoom.PreOpen = [this] {
    if (!HerbsPlayable()) return;
    DrawScene();
    eng().phone().set_drag_mode(false);
  };
  // HerbHit saves the third herb before its grinding plays, so a saved game can hold three herbs
  // without the win. Opening the table then runs the win; with fewer herbs it only points the hint
  // at the next one.
  zoom.Open = [this] {
    if (HerbsPlayable()) CheckWin();
  };
  // Undoes the drag mode set for the herbs, whether or not they were finished.
  zoom.Close = [this] {
    cmn().texts().HideNote(0);
    eng().phone().set_drag_mode(true);
  };
}

void RmKitchen::StartDrag(int n) {
  if (!HerbsPlayable()) return eng().log().debug("rm_kitchen: the herbs cannot be taken now");
  herbs_->Take(std::to_string(n), true);
}

// Refuses a drop unless herb n is the very piece now held and its object still exists. These tests
// come before the lock, as a refused drop would have nothing to release it.
void RmKitchen::StopDrag(int n) {
  const DragPiece* taken = herbs_->taken();
  if (!HerbsPlayable() || !taken || taken->name != std::to_string(n) || !Exists(taken->object))
    return eng().log().debug("rm_kitchen: no herb " + std::to_string(n) + " was dropped");
  // Locked until the grinding or the herb's return has ended.
  cmn().Lock(1);
  // Both outcomes release the lock: a miss does so in its callback, a hit through HerbHit and then
  // CheckWin.
  herbs_->Drop(taken->name);
}

void RmKitchen::HerbHit(int n) {
  cmn().sound().PlayAudio("snd", Sfx("aud_zz_kitchentable_use_stone"));
  // The herb is saved before anything is shown, so used.size() below already counts it: after herb
  // 3 the list is [2, 3] and "func_mortar_use2" plays.
  auto used = herb_state_->Get().value_or(engine::Json::array());
  used.push_back(n);
  if (!herb_state_->Set(used)) {
    // A record gone from the saved state: the herb goes back as after a miss.
    herbs_->Return(*herbs_->Find(std::to_string(n)), [this] { cmn().Lock(0); });
    return;
  }
  Attach(Herb(n), HerbHolder(n));
  // Hidden and without input, the herb can't be taken a second time while the grinding plays.
  Set(Herb(n), {{"alpha", 0}, {"input", false}});
  auto s = Seq();
  // The first herb swaps the still mortar and its shadow for the animated one, which is already on
  // view for the later herbs.
  if (used.size() == 1) {
    s.Then([this] {
      SetAlpha(kMortarStill, 0);
      SetAlpha(kMortarShadow, 0);
      SetAlpha(kMortar, 1);
    });
    s.Frames(kMortar);
  } else {
    s.Frames(kMortar, Grinding(used.size()));
  }
  // The check waits for the grinding, because it releases the lock taken in StopDrag.
  s.Then([this] { CheckWin(); }).Run();
}

// Three herbs in: the win. Otherwise the hint goes to the next herb of the order.
void RmKitchen::CheckWin() {
  const auto used = used_herbs();
  if (used.size() >= 3) {
    cmn().Lock(0);
    eng().phone().set_drag_mode(true);
    MarkDone(kHerbsWin);
    Fire(kHerbsWin);
    return;
  }
  // The return above keeps the index below three: with one herb in, kRightOrder[1] is herb 3.
  HintTo(kHerbsWin, Herb(kRightOrder[used.size()]));
  cmn().Lock(0);
}

// Rebuilds the table from the saved list when the zoom opens. With no herb used the still mortar
// stays, and no grinding function numbered 0 is asked for.
void RmKitchen::DrawScene() {
  const auto used = used_herbs();
  if (used.empty()) return;
  Delete({kMortarStill, kMortarShadow});
  SetFrame(kMortar, 400, Grinding(used.size()));
  SetAlpha(kMortar, 1);
  for (int n : used) Delete(HerbHolder(n));
}

}  // namespace game
