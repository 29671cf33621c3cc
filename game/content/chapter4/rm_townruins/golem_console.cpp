// The golem's console in zz_golem, a sequence lock: buttons 1, 2 and 2 in that order, a wrong press
// blinks the screen and starts over. The step due next lives in the record of win_golem as {1} to
// {4} and is checked where it is read. The win takes the console off, the golem steps aside and
// the way to the bridge opens.
//
// The two click sounds are crossed on purpose: a right press plays the "wrong" click, a wrong
// press the "right" one.
#include <algorithm>

#include "engine/engine.hpp"
#include "game/services/port.hpp"
#include "game/content/chapter4/rm_townruins/rm_townruins.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kBridgeFocus = "grm_townruins_lvl4bridge_focus";
}  // namespace

const char* RmTownruins::FigureFunc(int step) {
  switch (step) {
    case 2: return "func_console_golem_right";
    case 3: return "func_console_golem_right_2";
    default: return "func_console_golem_forwrd";
  }
}

void RmTownruins::RegisterConsole() {
  console_.reset();
  console_.emplace(runtime(), SequenceLockDesc{.win = kConsoleWin,
                                               .code = {std::begin(kCode), std::end(kCode)},
                                               .wrong = WrongPress::Restart,
                                               .store = PrefixStore::Next,
                                               .place = Button,
                                               .press = [this](Sequence& s, const SequencePress& p) { PressLook(s, p); },
                                               .win_steps = [this] { ConsoleWin(); }});
  Hint(kConsoleWin, {.type = "click", .zz = kGolem, .zz_gate = kGolemGate, .use_place = console_->NextPlace(0)});
  Handlers(kConsoleWin, {{"",
                          [this] {
                            if (Done(kConsoleWin)) GlobalTask(kConsoleTask);
                          },
                          Under::Event, kInstant},
                         {"",
                          [this] {
                            if (!Done(kConsoleWin)) return;
                            Delete("anm_townruins_golem_1");
                            Show(kBridgeExit);
                            SetAlpha("anm_townruins_golem_2", 1);
                            // The zoom as the win left it, should its gate still stand (the ammo).
                            Set(kPanel, {{"alpha", 0}, {"input", false}});
                            SetFrame(kConsole, kRest, "func_console_remove");
                            SetFrame(kGolemFigure, kRest, "func_golem_move");
                            if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn(kBridgeFocus);
                          },
                          Under::Event}});
  SubroomTable& zoom = Zoom(kGolem);
  zoom.PreOpen = [this] { ConsolePreOpen(); };
  zoom.Open = [this] { ConsoleOpen(); };
  ExposeChecked("ClickButton", &RmTownruins::ClickButton, {.names = {"the button"}, .required = 1, .ranges = {{{1, 3}}}});
}

void RmTownruins::Load() {
  if (console_ && console_->Ensure()) eng().log().debug("rm_townruins: the golem's console starts at its first press");
}

int RmTownruins::ConsoleStep() {
  return console_ ? console_->done() + 1 : 0;
}

bool RmTownruins::ConsolePlayable() { return Done("use_golemcontrol") && !Done(kConsoleWin); }

void RmTownruins::ConsolePreOpen() {
  if (ConsolePlayable()) DrawConsole();
}

void RmTownruins::ConsoleOpen() {
  if (ConsolePlayable()) console_->Check();
}

void RmTownruins::DrawConsole() {
  const int step = console_->done() + 1;
  for (int k = 1; k <= 3; ++k) SetAlpha(Focus(k), k == step ? 1 : 0);
  SetFrame(kFigure, 0, FigureFunc(std::min(step, 3)));
}

void RmTownruins::ClickButton(int num) {
  if (!ConsolePlayable()) return eng().log().debug("rm_townruins.ClickButton: the console is not installed or is done");
  console_->Press(num);
}

void RmTownruins::PressLook(Sequence& s, const SequencePress& p) {
  const int step = p.before + 1;
  s.Then([this, key = p.key] { Animate(Button(key), engine::Prop::Alpha, {{0, 0}, {kFlash, 1}, {2 * kFlash, 0}}); });
  if (p.right) {
    s.Sound(Sfx("aud_mmg_golem2_click_wrong")).Frames(kFigure, FigureFunc(step), 0);
    if (step < 3) {
      s.Then([this, step] { FadeAlpha(Focus(step), 1, 0, kFocusFade); });
      s.Animate(Focus(step + 1), engine::Prop::Alpha, {{0, 0}, {kFocusFade, 1}});
    } else {
      s.Animate(Focus(step), engine::Prop::Alpha, {{0, 1}, {kFocusFade, 0}});
    }
    return;
  }
  s.Sound(Sfx("aud_mmg_golem2_click_right"));
  s.Animate(kScreen, engine::Prop::Alpha, {{0, 1}, {kFlash, 0}, {2 * kFlash, 1}, {3 * kFlash, 0}});
  s.Then([this] {
    SetFrame(kFigure, 0, FigureFunc(1));
    for (int k = 1; k <= 3; ++k) SetAlpha(Focus(k), k == 1 ? 1 : 0);
  });
  s.Animate(kScreen, engine::Prop::Alpha, {{0, 0}, {kPanelFade, 1}});
}

// Under the lock from the check; the lock ends as the golem has moved.
void RmTownruins::ConsoleWin() {
  MarkDone(kConsoleWin);
  Seq()
      .Lock()
      .Animate(kPanel, engine::Prop::Alpha, {{0, 1}, {kPanelFade, 0}})
      .Sound(Sfx("aud_mmg_golem2_win"))
      .Then([this] { SetAlpha(kPanel, 0); })
      .Frames(kConsole, "func_console_remove", 0)
      .Sound(Sfx("aud_use_golemcontrol"))
      .Frames(kGolemFigure, "func_golem_move", 0)
      .Unlock()
      .Then([this] {
        Fire(kConsoleWin);
        common().CloseSubRoom();
        ShowGlobalTask();
      })
      .Run();
}

}  // namespace game
