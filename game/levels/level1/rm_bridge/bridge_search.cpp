// The seven-item search inside zz_onbridge: its state is the list of seven found flags in the
// record of win_onbridge, so every find is part of the saved state at once.
#include "engine/engine.hpp"
#include "game/levels/common/input_lock.hpp"
#include "game/levels/common/sound.hpp"
#include "game/levels/level1/rm_bridge/rm_bridge.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/module_names.hpp"
#include "game/shared/subroom.hpp"

namespace game {

namespace {
constexpr const char* kClickSound = "assets/levels/common/audio/aud_game_miniho_click";
constexpr const char* kWinSound = "assets/levels/common/audio/aud_game_miniho_win";
constexpr const char* kPanel = "obj_onbridge_miniho_interface";
// Shared by DrawScene and the fade in ItemFound, so a found item's name looks the same after a
// reload as after the animation.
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

// Empty until RegisterSearch has created the record, and also when the record has no value to
// give, so callers test the result before they index it.
std::optional<engine::Json> RmBridge::SearchState() { return search_ ? search_->Get() : std::nullopt; }

void RmBridge::RegisterSearch() {
  search_.emplace(
      runtime(), "win_onbridge", [] { return engine::Json(std::vector<int>(kSearchItems, 0)); },
      [](const engine::Json& s) {
        // The exact length matters: the other methods index the flags with n - 1 for n from 1 to
        // kSearchItems and do no range check of their own. Flags are compared as doubles, so 1 and
        // 1.0 both pass.
        if (!s.is_array() || s.size() != static_cast<std::size_t>(kSearchItems)) return false;
        for (const auto& v : s)
          if (!v.is_number() || (v.get<double>() != 0 && v.get<double>() != 1)) return false;
        return true;
      });
  Hint("win_onbridge",
       {.type = "click", .zz = kBridgeZoom, .zz_gate = kBridgeGate, .use_place = Item(1)});
  // The win takes the zoom's gate away (RmBridge::Register's gate closes).
  SubroomTable& zoom = Zoom(kBridgeZoom);
  zoom.PreOpen = [this] {
    if (!Done("win_onbridge")) DrawScene();
  };
  // If the game was left after the last find was stored but before the win was marked, all flags
  // are 1 here and CheckWin plays the win. Otherwise it points the hint at an item still to be
  // found.
  zoom.Open = [this] {
    if (Done("use_ldmonogram") && !Done("win_onbridge")) CheckWin();
  };
}

// Puts each found item straight into the state in which ItemFound's animations end: picture and
// companions gone, name grey, line drawn.
void RmBridge::DrawScene() {
  const auto state = SearchState();
  if (!state) return;
  for (int n = 1; n <= kSearchItems; ++n) {
    if ((*state)[static_cast<std::size_t>(n - 1)].get<double>() != 1) continue;
    Delete(Item(n));
    for (const std::string& o : Companions(n)) Delete(o);
    Set(Name(n), {{"r", kGrey}, {"g", kGrey}, {"b", kGrey}});
    SetAlpha(Line(n), 1);
  }
}

// Stores one find and starts its animations. Several finds may run at once; finds_running_ counts
// them, and the win is looked at only when the last has ended.
void RmBridge::ItemFound(int n) {
  auto state = SearchState();
  // winning_ covers the time of the panel's slide, when win_onbridge is not marked yet.
  if (!state || !Done("use_ldmonogram") || Done("win_onbridge") || winning_)
    return eng().log().debug("rm_bridge.ItemFound: the search is not under way");
  if ((*state)[static_cast<std::size_t>(n - 1)].get<double>() == 1 || !Exists(Item(n)))
    return eng().log().debug("rm_bridge.ItemFound: item " + std::to_string(n) + " is found already");
  // Only the step from 0 to 1 turns the interface off. With two overlapping finds the count goes
  // 1, 2, 1, 0, and FindEnded turns it on again at 0.
  if (++finds_running_ == 1)
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(false);
  cmn().PlayAudio("snd", kClickSound);
  (*state)[static_cast<std::size_t>(n - 1)] = 1;
  // Stored before the animations start, so leaving the game during the pulse does not lose the
  // find.
  search_->Set(*state);
  SetInput(Item(n), false);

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
  // The fade-out's end counts the find as over, also if the picture went meanwhile.
  Seq().Animate(Item(n), engine::Prop::Alpha, fade).Then([this] { FindEnded(); }).Run();
}

void RmBridge::FindEnded() {
  if (finds_running_ > 0) --finds_running_;
  if (finds_running_ > 0) return;
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
  CheckWin();
}

// Looks for the first flag that is not 1 and moves the hint there: with 1, 1, 0, 1, 0, 0, 0 it
// goes to item 3. With no such flag it starts the win.
void RmBridge::CheckWin() {
  const auto state = SearchState();
  if (!state || winning_) return;
  for (int n = 1; n <= kSearchItems; ++n) {
    if ((*state)[static_cast<std::size_t>(n - 1)].get<double>() == 1) continue;
    if (ctx().game) ctx().game->hint["win_onbridge"].use_place = Item(n);
    cmn().Lock(0);
    return;
  }
  // Set before the sequence runs, so a further call during the slide returns early and the win
  // cannot start twice.
  winning_ = true;
  Seq()
      .Lock()
      .Sound(kWinSound)
      .Animate(kPanel, engine::Prop::Y, {{0, 0}, {kPanelSlide, kPanelOut}})
      .Unlock()
      .Then([this] {
        // Marked done before winning_ is cleared, so ItemFound has no gap in which it would accept
        // another find.
        MarkDone("win_onbridge");
        Fire("win_onbridge");  // the zoom's gate goes
        common().CloseSubRoom();
        winning_ = false;
        Outro(true);
      })
      .Run();
}

}  // namespace game
