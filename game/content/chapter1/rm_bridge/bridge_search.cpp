// The seven-item search inside zz_onbridge (ZoomSearch): its state is the list of seven found
// flags in the record of win_onbridge, so every find is part of the saved state at once.
#include "engine/engine.hpp"
#include "game/services/sound.hpp"
#include "game/content/chapter1/rm_bridge/rm_bridge.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kWinSound = "assets/levels/common/audio/aud_game_miniho_win";
constexpr const char* kPanel = "obj_onbridge_miniho_interface";
constexpr double kGrey = 0.4;

std::string Item(int n) { return "spr_onbridge_miniho_item_" + std::to_string(n); }
std::string Name(int n) { return "txt_onbridge_miniho_" + std::to_string(n); }
std::string Line(int n) { return "spr_onbridge_miniho_line_" + std::to_string(n); }
// The pictures that fade with the item: its shadow, and for item 6 its overlay too.
std::vector<std::string> Companions(int n) {
  std::vector<std::string> out{Item(n) + "_sh"};
  if (n == 6) out.push_back(Item(n) + "_over");
  return out;
}
}  // namespace

void RmBridge::RegisterSearch() {
  search_.reset();
  search_.emplace(runtime(), ZoomSearchDesc{
      .record = "win_onbridge",
      .opener = "use_ldmonogram",
      .pages = {kSearchItems},
      .item = [](int, int n) { return Item(n); },
      .find = [this](Sequence& s, int, int n) { FindSteps(s, n); },
      .draw_found =
          [this](int, int n) {
            Delete(Item(n));
            for (const std::string& o : Companions(n)) Delete(o);
            Set(Name(n), {{"r", kGrey}, {"g", kGrey}, {"b", kGrey}});
            SetAlpha(Line(n), 1);
          },
      .won = [this] { Win(); }});
  Hint("win_onbridge",
       {.type = "click", .zz = kBridgeZoom, .zz_gate = kBridgeGate, .use_place = Item(1)});
  // The win takes the zoom's gate away (RmBridge::Register's gate closes).
  search_->Install(Zoom(kBridgeZoom));
}

void RmBridge::ItemFound(int n) {
  if (search_) search_->Find(n);
}

// The item pulses and fades with its companions; its name greys and is struck through.
void RmBridge::FindSteps(Sequence& s, int n) {
  auto& anim = eng().anim();
  const std::vector<engine::Key> pulse{{0, 1}, {0.2, 1.1}, {0.4, 1}, {0.6, 1.1}, {0.8, 1}};
  const std::vector<engine::Key> fade{{0, 1}, {0.8, 1}, {kFindTime, 0}};
  anim.animate(Item(n), engine::Prop::ScaleX, pulse);
  anim.animate(Item(n), engine::Prop::ScaleY, pulse);
  for (const std::string& o : Companions(n))
    if (Exists(o)) anim.animate(o, engine::Prop::Alpha, fade);
  if (Exists(Name(n)))
    for (engine::Prop p : {engine::Prop::R, engine::Prop::G, engine::Prop::B})
      anim.animate(Name(n), p, {{0, 1}, {0.8, 1}, {kFindTime, kGrey}});
  if (Exists(Line(n))) anim.animate(Line(n), engine::Prop::Alpha, {{0, 0}, {0.8, 0}, {kFindTime, 1}});
  s.Animate(Item(n), engine::Prop::Alpha, fade);
}

void RmBridge::Win() {
  Seq()
      .Lock()
      .Sound(kWinSound)
      .Animate(kPanel, engine::Prop::Y, {{0, 0}, {kPanelSlide, kPanelOut}})
      .Unlock()
      .Then([this] {
        MarkDone("win_onbridge");
        Fire("win_onbridge");  // the zoom's gate goes
        common().CloseSubRoom();
        Outro(true);
      })
      .Run();
}

}  // namespace game
