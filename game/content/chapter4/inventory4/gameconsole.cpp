// The game console: the cover opened by a click (or by the batteries' drop on the closed
// console), the batteries and the button in either order, then the golem game on its screen,
// whose win shows the golem control to take.
#include "game/kit/chapter_sounds.hpp"
#include "game/content/chapter4/inventory4/inventory4.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_complex_inv.hpp"

namespace game {

namespace {
constexpr const char* kX = "gameconsole";
constexpr const char* kCover = "anm_complex_gameconsole_cover";
constexpr const char* kConsole = "anm_complex_gameconsole_console";
constexpr const char* kButton = "anm_complex_gameconsole_button";
constexpr const char* kBatteriesPlace = "obj_complex_gameconsole_use_batteries";
constexpr const char* kNotice = "obj_complex_gameconsole_needbutton";
constexpr const char* kCoverClick = "clk_openconsolecover";
constexpr const char* kBatteries = "use_batteries";
constexpr const char* kConsoleButton = "use_gameconsolebutton";
constexpr engine::Point kConsoleButtonPos{380, -330};
}  // namespace

bool Inventory4::ConsolePlayable() { return Done(kBatteries) && Done(kConsoleButton) && !golem_.Won(); }

void Inventory4::ConsoleScreen() {
  // Both parts' final looks set it, and a game beyond stage 1 has removed the screen.
  DeleteIfPresent(kNotice);
  if (Exists(GolemGame::Screen(1))) Show(GolemGame::Screen(1));
}

void Inventory4::PrepareConsole(bool opens) {
  golem_.StartConditions();
  // The frame comes with the console's own opening, not with a click that closes another item.
  if (!opens) return;
  if (auto* look = module<IntComplexInvImpl>(IntComplexInvImpl::kObject)) look->button_pos = kConsoleButtonPos;
  if (!ConsolePlayable()) return;
  // The frame takes an open zoom's name over its own.
  if (common().IsInSubRoom()) common().CloseSubRoom();
  golem_.DrawScene();
  if (!golem_.shown) {
    golem_.ShowFrame();
    golem_.CheckWin();
  }
}

ComplexItem Inventory4::GameConsole() {
  ComplexPart cover{.event = kCoverClick,
                    .click = true,
                    .end =
                        [this] {
                          SetFrame(kCover, kLast);
                          // The batteries' drop on the closed console has taken the place already.
                          if (Exists(kBatteriesPlace)) SetInput(kBatteriesPlace, true);
                        },
                    .sound = level4::kSounds.Sfx("aud_clk_openconsolecover"),
                    .anim = kCover};
  ComplexPart batteries{
      .event = kBatteries,
      .item = "inv_batteries",
      .got = "get_batteries",
      .first = kCoverClick,
      .end =
          [this] {
            Delete(kCover);
            SetFrame(kConsole, kLast);
            if (Done(kConsoleButton)) ConsoleScreen();
            else Set(kNotice, {{"scale_y", 1}});
          },
      .sound = level4::kSounds.Sfx("aud_use_batteries"),
      .play =
          [this](Sequence& s) {
            s.Frames(kConsole);
            if (Done(kConsoleButton)) s.Animate(GolemGame::Screen(1), engine::Prop::Alpha, {{0, 0}, {kFade, 1}});
            else s.Animate(kNotice, engine::Prop::ScaleY, {{0, 0}, {kFade, 1}});
          },
      .then = [this] { ConsoleComplete(); }};
  ComplexPart button{.event = kConsoleButton,
                     .item = "inv_gameconsolebutton",
                     .got = "get_gameconsolebutton",
                     .end =
                         [this] {
                           SetFrame(kButton, kLast);
                           if (Done(kBatteries)) ConsoleScreen();
                         },
                     .sound = level4::kSounds.Sfx("aud_use_gameconsolebutton"),
                     .play =
                         [this](Sequence& s) {
                           s.Frames(kButton);
                           if (!Done(kBatteries)) return;
                           s.Animate(kNotice, engine::Prop::ScaleY, {{0, 1}, {kFade, 0}});
                           s.Animate(GolemGame::Screen(1), engine::Prop::Alpha, {{0, 0}, {kFade, 1}});
                         },
                     .then = [this] { ConsoleComplete(); }};
  return {.name = kX,
          .results = {{.event = "get_golemcontrol",
                       .item = "inv_golemcontrol",
                       .from = GolemGame::kControlArea,
                       .removes = {GolemGame::kControlSparkle}}},
          .complete = {GolemGame::kWin},
          .glow = true,
          .before_close =
              [this] {
                if (auto* look = module<IntComplexInvImpl>(IntComplexInvImpl::kObject))
                  look->button_pos = IntComplexInvImpl::kDefaultButtonPos;
                if (ConsolePlayable()) golem_.HideFrame();
              },
          .parts = {cover, batteries, button},
          .opener = {.function = "opn_gameconsole", .before = [this](bool opens) { PrepareConsole(opens); }}};
}

void Inventory4::ConsoleComplete() {
  // The second part makes the game playable: its frame for the open console.
  if (ConsolePlayable()) golem_.ShowFrame();
}

}  // namespace game
