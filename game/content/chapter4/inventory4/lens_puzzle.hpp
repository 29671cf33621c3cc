#pragma once
// The lens puzzle inside the broken eyepiece's close-up: four coloured lenses swing into the
// eyepiece or out of it (a cycle puzzle of two looks per lens); with the green, blue and red lens
// in and the yellow one out it is won. It has no mini-game frame: no rules, reset or skip, and
// the hint stays on, pointing at the next lens to change, the highest-numbered wrong one first.
//
// The saved record is "win_brokeneyepiece" of the "ext" progress: `state` [four flags, lens 1
// first, 1 in and 0 out] and `skip` 0. Every lens change is written when the lens arrives. A
// stored state the puzzle cannot use is the start state with one log line (PuzzleState).
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/cycle_puzzle.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/scene_helpers.hpp"
#include "game/core/runtime.hpp"
#include "game/core/sequence.hpp"

namespace game {

class LensPuzzle : public RuntimeAccess, public SceneHelpers {
 public:
  static constexpr const char* kCloseup = "inv_complex_brokeneyepiece";
  static constexpr const char* kIcon = "inv_brokeneyepiece";
  static constexpr const char* kWin = "win_brokeneyepiece";
  static constexpr const char* kTable = "complex_brokeneyepiece";
  static constexpr const char* kProgress = "ext";
  static constexpr const char* kLensesIn = "spr_complex_brokeneyepiece_lens_win";
  static constexpr const char* kMark = "spr_complex_brokeneyepiece_mark";
  static constexpr const char* kStashPhoto = "spr_complex_brokeneyepiece_stashphoto";
  static constexpr const char* kStashSparkle = "gfx_complex_brokeneyepiece_stashphoto";
  static constexpr const char* kEyepieceArea = "obj_complex_brokeneyepiece_unusualeyepiece_get";
  static constexpr const char* kEyepiece = "obj_complex_brokeneyepiece_unusualeyepiece";
  static constexpr const char* kEyepieceSparkle = "gfx_complex_brokeneyepiece_unusualeyepiece";
  static constexpr int kLenses = 4;

  static std::string OutLook(int i) { return "spr_complex_brokeneyepiece_lens_" + std::to_string(i) + "_1"; }
  static std::string Tint(int i) { return "spr_complex_brokeneyepiece_lens_" + std::to_string(i) + "_2"; }
  static std::string InArea(int i) { return "spr_complex_brokeneyepiece_lens_" + std::to_string(i); }
  static std::string Holder(int i) { return "obj_complex_brokeneyepiece_lens_" + std::to_string(i); }
  // The holder's angle with lens i in (radians).
  static double Angle(int i);
  // Four flags of 0 or 1.
  static bool Usable(const engine::Json& state);

  // inventory: the chapter's inventory module, which publishes the puzzle's clicks.
  explicit LensPuzzle(RoomModule& inventory);

  // At every chapter start: the hint record (its target lens 1's out look) and the won look
  // subscribed under the win at the close-up.
  void Init();
  // The opening's part: the record's start state when it has none (false, logged, without a
  // record); and with the parts in and the puzzle unwon, the lenses drawn and the hint retargeted.
  bool StartConditions();
  void Open(bool playable);
  void DrawScene();
  void CheckWin();

  void ClickLens(int num);
  void ClickLensBack(int num);

  bool Won();
  // The saved flags (the start state for a record the puzzle cannot use).
  std::vector<int> Flags();
  // The hint's target now.
  std::string HintTarget();
  PuzzleState& state() { return state_; }

 private:
  CycleBoard board_;
  PuzzleState state_;

  Sequence Seq() { return Sequence(runtime()); }
  void SetFlag(int num, int flag);
  void WonLook();
};

}  // namespace game
