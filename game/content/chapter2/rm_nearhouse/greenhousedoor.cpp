// The greenhouse door's keypad in zz_greenhousedoor, a sequence lock: inert until the door code
// is on the door; the keys typed so far live in the win record of win_greenhousedoor (only ever a
// right beginning of the code); a wrong key blinks on the display and goes; the fourth right key
// opens the door. No reset, no skip.
#include "engine/engine.hpp"
#include "game/content/chapter2/rm_nearhouse/rm_nearhouse.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
std::string Select(int key) { return "spr_greenhousedoor_minigame_button_" + std::to_string(key) + "_select"; }
}  // namespace

std::string RmNearhouse::Label(int key) {
  if (key >= 1 && key <= 9) return std::to_string(key);
  if (key == 10) return "*";
  if (key == 11) return "0";
  if (key == 12) return "#";
  return "";
}

void RmNearhouse::RegisterKeypad() {
  keypad_.reset();
  keypad_.emplace(runtime(), SequenceLockDesc{.win = "win_greenhousedoor",
                                              .code = {std::begin(kCode), std::end(kCode)},
                                              .wrong = WrongPress::Drop,
                                              .store = PrefixStore::Keys,
                                              .place = Key,
                                              .press = [this](Sequence& s, const SequencePress& p) { PressLook(s, p); },
                                              .win_steps = [this] { OpenDoor(); }});
  Hint("win_greenhousedoor", {.type = "click", .zz = kGreenhouseDoor, .zz_gate = kGreenhouseDoorGate,
                              .use_place = keypad_->NextPlace(0)});
  SubroomTable& zoom = Zoom(kGreenhouseDoor);
  zoom.PreOpen = [this] { KeypadPreOpen(); };
  zoom.Open = [this] { KeypadOpen(); };
  ExposeChecked("FocusCode", &RmNearhouse::FocusCode,
                {.names = {"the key", "inout"}, .required = 2, .ranges = {{{1, kKeys}}, {{0, 1}}}});
  ExposeChecked("ClickCode", &RmNearhouse::ClickCode, {.names = {"the key"}, .required = 1, .ranges = {{{1, kKeys}}}});
}

int RmNearhouse::typed() { return keypad_ ? keypad_->done() : 0; }

// Each typed key stands in its display slot; the slots beyond keep what they show.
void RmNearhouse::DrawKeypad() {
  const int n = typed();
  for (int k = 1; k <= n; ++k) Set(Slot(k), {{"text", Label(kCode[k - 1])}, {"alpha", 1}});
}

void RmNearhouse::KeypadPreOpen() {
  if (Done("use_doorcode") && !Done("win_greenhousedoor")) DrawKeypad();
}

void RmNearhouse::KeypadOpen() {
  if (Done("use_doorcode") && !Done("win_greenhousedoor")) keypad_->Check();
}

void RmNearhouse::FocusCode(int num, int inout) {
  HoverFocus(Select(num), inout == 1, {.seconds = kKeyFade});
}

void RmNearhouse::ClickCode(int num) {
  if (Won("win_greenhousedoor", "ClickCode")) return;
  if (!Done("use_doorcode")) return eng().log().debug("rm_nearhouse.ClickCode: the keypad waits for the door code");
  keypad_->Press(num);
}

// The key's label comes into the next slot; a wrong one blinks once and goes (it is never stored,
// so a game closed during its blink comes back without it).
void RmNearhouse::PressLook(Sequence& s, const SequencePress& p) {
  const std::string slot = Slot(p.before + 1);
  s.Sound(Sfx("aud_mmg_zz_greenhousedoor_click"))
      .Then([this, slot, key = p.key] { Set(slot, {{"text", Label(key)}, {"alpha", 0}}); })
      .Animate(slot, engine::Prop::Alpha, {{0, 0}, {kKeyFade, 1}});
  if (p.right) return;
  s.Sound(Sfx("aud_mmg_zz_greenhousedoor_wrong"))
      .Animate(slot, engine::Prop::Alpha, {{0, 0}, {0.15, 1}, {0.3, 0}})
      .Then([this, slot] { Set(slot, {{"text", ""}}); });
}

// The win, under the lock: the green light, the display and the code fade, the door opens; at the
// door's end the greenhouse gate shows and the zoom closes.
void RmNearhouse::OpenDoor() {
  MarkDone("win_greenhousedoor");
  const std::string shadow = std::string(kDoorCode) + "_sh";
  Seq()
      .Sound(Sfx("aud_mmg_zz_greenhousedoor_win"))
      .Animate(kGreenLight, engine::Prop::Alpha, {{0, 0}, {0.15, 1}, {0.3, 1}})
      .Then([this, shadow] {
        FadeAlpha(kDoorCode, 1, 0, kKeyFade);
        FadeAlpha(shadow, 1, 0, kKeyFade);
      })
      .Animate(kScreen, engine::Prop::Alpha, {{0, 1}, {kKeyFade, 0}})
      .Sound(Sfx("aud_mmg_zz_greenhousedoor_open_door_after_mmg"))
      .Then([this] {
        if (Exists(kHandle)) eng().anim().play_frames(kHandle, "func_door_open2");
        Set(kKeypad, {{"visible", false}, {"input", false}});
      })
      .Frames(kDoor, "func_door_open")
      .Then([this] {
        cmn().Lock(0);
        Fire("win_greenhousedoor");
        common().CloseSubRoom();
      })
      .Run();
}

// The open door as the win leaves it (a chapter load draws it too, while the bird may still lie
// in the zoom).
void RmNearhouse::DoorOpenLook() {
  for (int k = 1; k <= 4; ++k) Set(Slot(k), {{"text", Label(kCode[k - 1])}, {"alpha", 1}});
  Set(kKeypad, {{"visible", false}, {"input", false}});
  SetAlpha(kScreen, 0);
  SetAlpha(kDoorCode, 0);
  SetAlpha(std::string(kDoorCode) + "_sh", 0);
  SetAlpha(kGreenLight, 1);
  SetFrame(kDoor, 400, "func_door_open");
  SetFrame(kHandle, 400, "func_door_open2");
}

}  // namespace game
