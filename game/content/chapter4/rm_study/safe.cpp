// The safe's lock zz_safe: five buttons pressed in the order of their numbers. The saved state is
// the button expected next ({1} to {6}) in the win record of win_safe; a wrong press only flashes.
// The fifth right press takes the peg if it is still there and opens the door.
#include "engine/engine.hpp"
#include "game/content/chapter4/rm_study/rm_study.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kCode = "anm_safe_code";
constexpr const char* kDoor = "anm_safe_door";
constexpr const char* kInside = "obj_safe_insidesafe";
// Names the same part of the door animation for playing it in OpenSafe and for setting its frame
// in the win_safe handler, so both end on one look.
constexpr const char* kDoorFunc = "func_cover_1_opens";
constexpr int kButtons = 5;
constexpr double kFade = 0.3;
constexpr double kWinPause = 0.5;
std::string Button(int n) { return "spr_safe_button_" + std::to_string(n); }
}  // namespace

void RmStudy::RegisterSafe() {
  lock_.reset();
  // Button turns a key into its object, so key 3 is spr_safe_button_3. The lock judges the presses
  // and calls back: PressLook draws each one, OpenSafe follows the last right one.
  lock_.emplace(runtime(), SequenceLockDesc{.win = "win_safe",
                                            .code = {1, 2, 3, 4, 5},
                                            .wrong = WrongPress::Flash,
                                            .store = PrefixStore::Next,
                                            .place = Button,
                                            .press = [this](Sequence& s, const SequencePress& p) { PressLook(s, p); },
                                            .win_steps = [this] { OpenSafe(); }});
  Hint("win_safe", {.type = "click", .zz = kSafe, .zz_gate = kSafeGate, .use_place = lock_->NextPlace(0)});
  HoldHint("win_safe", "use_codefragment");
  Handlers("win_safe", {{"",
                         [this] {
                           // The win record also carries the progress of a lock that is only
                           // partly solved, so the open look waits for the win itself.
                           if (!Done("win_safe")) return;
                           Delete({kCode, "spr_study_safe_door_closed", "spr_study_safe_codefragment"});
                           SetFrame(kDoor, 400, kDoorFunc);
                           SetInput(kDoor, false);
                           // OpenSafe has already shown the inside without input; this call makes
                           // it usable.
                           Show(kInside);
                           SetAlpha("spr_study_safe_door_open", 1);
                           for (int n = 1; n <= kButtons; ++n) Show(Button(n), 0, false);
                         },
                         Under::Event}});
  SubroomTable& zoom = Zoom(kSafe);
  // Both zoom callbacks act only between the code fragment and the win. Before that the buttons
  // are not in use, and afterwards the handler above has hidden them.
  zoom.PreOpen = [this] {
    if (Done("use_codefragment") && !Done("win_safe")) DrawSafe();
  };
  zoom.Open = [this] {
    if (Done("use_codefragment") && !Done("win_safe")) lock_->Check();
  };
  ExposeChecked("ClickCode", &RmStudy::ClickCode, {.names = {"the button"}, .required = 1, .ranges = {{{1, kButtons}}}});
}

// After two right presses done() is 2 and button 3 is expected; after the fifth the result is 6,
// which matches no button. Without a lock it is 1.
int RmStudy::safe_expected() { return lock_ ? lock_->done() + 1 : 1; }

// The buttons pressed so far are gone; the others wait, clickable.
void RmStudy::DrawSafe() {
  const int expected = safe_expected();
  // With 3 expected, buttons 1 and 2 get alpha 0 and no input, while 3 to 5 are visible and
  // clickable.
  for (int n = 1; n <= kButtons; ++n) Show(Button(n), n < expected ? 0 : 1, n >= expected);
}

void RmStudy::ClickCode(int num) {
  if (!Done("use_codefragment")) return eng().log().debug("rm_study.ClickCode: the lock waits for the code fragment");
  lock_->Press(num);
}

void RmStudy::PressLook(Sequence& s, const SequencePress& p) {
  const std::string button = Button(p.key);
  if (p.right) {
    // Input goes off before the fade, so a vanishing button cannot be pressed a second time.
    s.Sound(Sfx("aud_mmg_zz_safe_click_right")).Then([this, button] { SetInput(button, false); });
    s.Animate(button, engine::Prop::Alpha, {{0, 1}, {kFade, 0, engine::kEaseOut}});
    return;
  }
  s.Sound(Sfx("aud_mmg_zz_safe_click_wrong"));
  // Fades out by 0.15 s and is back by 0.3 s. Input is left alone, since the button is still
  // needed later in the order.
  s.Animate(button, engine::Prop::Alpha, {{0, 1}, {kFade / 2, 0, engine::kEaseOut}, {kFade, 1, engine::kEaseOut}});
}

void RmStudy::OpenSafe() {
  // Marked before the animation and fired after it: the win counts from the first moment, and the
  // handler's Done test passes when Fire reaches it.
  MarkDone("win_safe");
  Show(kInside, 1, false);
  // The chain has an Unlock but no Lock step, so the input lock has to be held already when it
  // starts.
  Seq()
      .Wait(kWinPause)
      .Then([this] {
        PickUpAlong("get_peg");
      })
      .Sound(Sfx("aud_mmg_zz_safe_win"))
      .Animate(kCode, engine::Prop::Alpha, {{0, 1}, {kFade, 0, engine::kEaseOut}})
      .Sound(Sfx("aud_zz_safe_open_safe_mmg"))
      .Frames(kDoor, kDoorFunc, 0)
      .Unlock()
      .Then([this] { Fire("win_safe"); })
      .Run();
}

}  // namespace game
