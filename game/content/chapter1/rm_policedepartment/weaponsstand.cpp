// The weapons stand's keypad zz_weaponsstand, a sequence lock: the digits entered so far live in the
// win record of win_weaponsstand (only ever a right beginning of the code); a wrong digit blinks and
// goes, the fourth right one opens the doors.
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/content/chapter1/rm_policedepartment/rm_policedepartment.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kDisplay = "obj_weaponsstand_number";
constexpr double kFocusFade = 0.3;
std::string Digit(int k) { return "spr_weaponsstand_number_" + std::to_string(k); }
std::string Button(int d) { return "spr_weaponsstand_button_" + std::to_string(d); }
std::string Led(int d) { return "assets/levels/level1/rm_policedepartment/zz_weaponsstand/led_number_" + std::to_string(d); }
}  // namespace

void RmPolicedepartment::RegisterWeaponsstand() {
  keypad_.reset();
  keypad_.emplace(runtime(), SequenceLockDesc{.win = "win_weaponsstand",
                                              .code = {std::begin(kCode), std::end(kCode)},
                                              .wrong = WrongPress::Drop,
                                              .store = PrefixStore::Keys,
                                              .place = Button,
                                              .press = [this](Sequence& s, const SequencePress& p) { PressLook(s, p); },
                                              .win_steps = [this] { OpenStand(); }});
  Hint("win_weaponsstand",
       {.type = "click", .zz = "zz_weaponsstand", .zz_gate = kStandGate, .use_place = keypad_->NextPlace(0)});
  Handlers("win_weaponsstand", {{"",
                                 [this] {
                                   if (!Done("win_weaponsstand")) return;
                                   Delete({"anm_weaponsstand_doors", "obj_weaponsstand_game_1",
                                           "spr_policedepartment_weaponsstand_doors_close"});
                                   SetInput("obj_weaponsstand_forcode", true);
                                   SetAlpha("spr_policedepartment_weaponsstand_doors_open", 1);
                                 },
                                 Under::Event}});
  SubroomTable& zoom = Zoom("zz_weaponsstand");
  zoom.PreOpen = [this] { StandPreOpen(); };
  zoom.Open = [this] { StandOpen(); };
  ExposeChecked("FocusCode", &RmPolicedepartment::FocusCode,
                {.names = {"the digit", "inout"}, .required = 2, .ranges = {{{0, 9}}}});
  ExposeChecked("ClickCode", &RmPolicedepartment::ClickCode, {.names = {"the digit"}, .required = 1, .ranges = {{{0, 9}}}});
}

void RmPolicedepartment::LoadWeaponsstand() {
  if (keypad_ && keypad_->Ensure()) eng().log().debug("rm_policedepartment: the keypad starts with no digit entered");
}

std::vector<int> RmPolicedepartment::entered() {
  const int n = keypad_ ? keypad_->done() : 0;
  return {std::begin(kCode), std::begin(kCode) + n};
}

void RmPolicedepartment::DrawKeypad() {
  const auto digits = entered();
  const int n = static_cast<int>(digits.size());
  // Each entered digit stands at its place with its picture, shown; the places beyond are empty.
  for (int k = 1; k <= 4; ++k) {
    if (k <= n)
      Set(Digit(k), {{"x", kPlaces[n - k]}, {"picture", Led(digits[k - 1])}, {"alpha", 1}});
    else
      SetAlpha(Digit(k), 0);
  }
}

void RmPolicedepartment::StandPreOpen() {
  if (Done("use_code") && !Done("win_weaponsstand")) DrawKeypad();
}

void RmPolicedepartment::StandOpen() {
  if (Done("use_code") && !Done("win_weaponsstand")) keypad_->Check();
}

void RmPolicedepartment::FocusCode(int num, int inout) {
  const std::string glow = Button(num);
  if (!Exists(glow)) return eng().log().debug("rm_policedepartment.FocusCode: no button " + std::to_string(num));
  HoverFocus(glow, inout == 1, {.seconds = kFocusFade});
}

void RmPolicedepartment::ClickCode(int num) {
  if (!Done("use_code")) return eng().log().debug("rm_policedepartment.ClickCode: the keypad waits for the code note");
  keypad_->Press(num);
}

void RmPolicedepartment::PressLook(Sequence& s, const SequencePress& p) {
  // The digit pressed comes in at the right of the display and the others slide one place left;
  // a wrong one is never stored, so a game closed during its blink comes back without it.
  const int n = p.before + 1;
  s.Sound(level1::Sfx("aud_zz_weaponsstand_click")).Then([this, n, num = p.key] {
    for (int k = 1; k < n; ++k)
      if (Exists(Digit(k)))
        eng().anim().animate(Digit(k), engine::Prop::X, {{0, kPlaces[n - k - 1]}, {0.3, kPlaces[n - k], engine::kEaseOut}});
    Set(Digit(n), {{"x", kPlaces[0]}, {"picture", Led(num)}, {"alpha", 0}});
  });
  s.Animate(Digit(n), engine::Prop::Alpha, {{0, 0}, {0.3, 1, engine::kEaseOut}});
  if (p.right) return;
  // A wrong digit: it blinks and goes, the others slide back.
  s.Sound(level1::Sfx("aud_zz_weaponsstand_wrong"));
  s.Animate(Digit(n), engine::Prop::Alpha, {{0, 1}, {0.15, 0}, {0.3, 1}, {0.45, 0}, {0.6, 1}, {0.75, 0}});
  if (n == 1) return;
  s.Then([this, n] {
    for (int k = 1; k < n; ++k)
      if (Exists(Digit(k)))
        eng().anim().animate(Digit(k), engine::Prop::X, {{0, kPlaces[n - k]}, {0.2, kPlaces[n - k - 1], engine::kEaseOut}});
  });
  s.Wait(0.2);
}

void RmPolicedepartment::OpenStand() {
  MarkDone("win_weaponsstand");
  Seq()
      .Wait(0.5)
      .Animate(kDisplay, engine::Prop::Alpha, {{0, 1}, {0.3, 0, engine::kEaseOut}})
      .Sound(level1::Sfx("aud_zz_weaponsstand_open_stand_weapon"))
      .Frames("anm_weaponsstand_doors", "func_door_open")
      .Then([this] {
        cmn().Lock(0);
        Fire("win_weaponsstand");
      })
      .Run();
}

}  // namespace game
