// The eight-word search in the old car's card box (ZoomSearch): the found flags are the state
// of win_oldcar, so each find is saved at once; the hint points at the first word not found.
// Once all eight are found the word panel slides away and the box opens on the seal part and
// the paint brush.
#include "engine/engine.hpp"
#include "game/content/chapter4/rm_lvl4bridge/rm_lvl4bridge.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kWinSound = "assets/levels/common/audio/aud_game_miniho_win";
constexpr double kGrey = 0.4;

std::string Item(int n) { return "spr_oldcar_miniho_item_" + std::to_string(n); }
std::string Holder(int n) { return "obj_oldcar_miniho_item_" + std::to_string(n); }
std::string Word(int n) { return "txt_oldcar_miniho_" + std::to_string(n); }
std::string Line(int n) { return "spr_oldcar_miniho_line_" + std::to_string(n); }
// Items 2, 4, 5 and 6 have a shadow.
bool HasShadow(int n) { return n == 2 || n == 4 || n == 5 || n == 6; }
}  // namespace

void RmLvl4bridge::RegisterOldcar() {
  oldcar_.reset();
  oldcar_.emplace(runtime(), ZoomSearchDesc{.record = "win_oldcar",
                                            .opener = "use_card",
                                            .pages = {kSearchItems},
                                            .item = [](int, int n) { return Item(n); },
                                            .find = [this](Sequence& s, int, int n) { FindSteps(s, n); },
                                            .draw_found =
                                                [this](int, int n) {
                                                  DeleteIfPresent(Item(n));
                                                  if (HasShadow(n) && Exists(Item(n) + "_sh")) Delete(Item(n) + "_sh");
                                                  Set(Word(n), {{"r", kGrey}, {"g", kGrey}, {"b", kGrey}});
                                                  SetAlpha(Line(n), 1);
                                                },
                                            .won = [this] { OldcarWon(); }});
  Hint("win_oldcar", {.type = "click", .zz = kOldcar, .zz_gate = kOldcarGate, .use_place = Item(1)});
  Handlers("win_oldcar", {{"", [this] { OldcarWinLook(); }, Under::Event}});
  // The found items go as the zoom closes and as the bridge opens, so a load looks as live play.
  oldcar_->Install(Zoom(kOldcar), [this] { DrawOldcar(); });
}

void RmLvl4bridge::DrawOldcar() {
  if (oldcar_ && !Done("win_oldcar")) oldcar_->Draw();
}

void RmLvl4bridge::ItemFound(int n) {
  if (oldcar_) (void)oldcar_->Find(n);
}

// Two pulses, then the picture and its shadow fade while the word greys and is struck through.
void RmLvl4bridge::FindSteps(Sequence& s, int n) {
  auto& anim = eng().anim();
  const std::vector<engine::Key> pulse{{0, 1}, {0.2, 1.1}, {0.4, 1}, {0.6, 1.1}, {0.8, 1}};
  const std::vector<engine::Key> fade{{0, 1}, {0.8, 1}, {kFindTime, 0}};
  if (Exists(Item(n))) {
    anim.animate(Item(n), engine::Prop::ScaleX, pulse);
    anim.animate(Item(n), engine::Prop::ScaleY, pulse);
  }
  if (HasShadow(n) && Exists(Item(n) + "_sh")) anim.animate(Item(n) + "_sh", engine::Prop::Alpha, fade);
  if (Exists(Word(n)))
    for (engine::Prop p : {engine::Prop::R, engine::Prop::G, engine::Prop::B})
      anim.animate(Word(n), p, {{0, 1}, {0.8, 1}, {kFindTime, kGrey}});
  if (Exists(Line(n))) anim.animate(Line(n), engine::Prop::Alpha, {{0, 0}, {0.8, 0}, {kFindTime, 1}});
  s.Animate(Item(n), engine::Prop::Alpha, fade);
}

// All eight found: the panel slides away and the box opens, under the lock.
void RmLvl4bridge::OldcarWon() {
  Seq()
      .Lock()
      .Sound(kWinSound)
      .Animate(kSearchPanel, engine::Prop::X, {{0, kPanelIn}, {kPanelSlide, kPanelOut}})
      .Sound(kSounds.Sfx("aud_zz_oldcar_grab_things"))
      .Frames(kBox, "func_ho_win", 0)
      .Unlock()
      .Then([this] {
        MarkDone("win_oldcar");
        Fire("win_oldcar");
      })
      .Run();
}

// The won box, live and at a chapter load: the search gone, the seal part and the brush takeable.
void RmLvl4bridge::OldcarWinLook() {
  if (!Done("win_oldcar")) return;
  for (const std::string& o : {std::string(kSearchPanel), std::string("spr_lvl4bridge_oldcar_miniho")})
    DeleteIfPresent(o);
  for (int n = 1; n <= kSearchItems; ++n) {
    DeleteIfPresent(Item(n));
    if (HasShadow(n) && Exists(Item(n) + "_sh")) Delete(Item(n) + "_sh");
    if (Exists(Holder(n))) SetInput(Holder(n), false);
  }
  SetFrame(kBox, 400, "func_ho_win");
  for (const char* o : {"obj_oldcar_sealpart1", "obj_oldcar_paintbrush"})
    if (Exists(o)) SetInput(o, true);
  SetAlpha("spr_lvl4bridge_oldcar_miniho_after", 1);
}

}  // namespace game
