#pragma once
// The trunk of the old car on the bridge, chapter 1's hidden-object scene with a cube. Stage 1:
// twelve symbols on the four sides of a cube are found through the item panel; a symbol can be
// found only while its side is shown, the cube's strip stands within 6 units of the symbol's own
// strip position and the symbol is among the first seven unfound ones. The player turns the cube
// with two arrows and slides the strip with a slider. Stage 2: the cube opens and the police
// badge, the reward, is found on the task panel.
#include <array>
#include <cstdint>
#include <string>

#include "engine/bus.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoIntrunk : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level1/ho_intrunk/mod_intrunk";
  static constexpr const char* kName = "ho_intrunk";
  static constexpr const char* kScene = "intrunk";
  static constexpr const char* kGate = "grm_intrunk_bridge";
  static constexpr const char* kCube = "obj_intrunk_cube";
  static constexpr const char* kSides = "obj_intrunk_cube_sides";
  static constexpr const char* kCubeWin = "anm_intrunk_cube_win";
  static constexpr const char* kInterface = "obj_intrunk_interface";
  static constexpr const char* kDrag = "obj_intrunk_interface_drag";
  static constexpr const char* kKnob = "spr_intrunk_arrow_3";
  static constexpr const char* kBadge = "spr_intrunk_badge";
  static constexpr const char* kBadgeShadow = "spr_intrunk_badge_shadow";
  static constexpr const char* kItems = "obj_intrunk_items";
  static constexpr const char* kTimer = "tmr_intrunk_timer";
  static constexpr const char* kSoundTimer = "tmr_intrunk_timer_snd";
  static constexpr const char* kWinFunc = "func_intrunk_cube_win";
  static constexpr int kSymbols = 12;
  static constexpr int kSeenWindow = 7;
  static constexpr int kTolerance = 6;
  static constexpr int kKnobMin = 586, kKnobMax = 915;
  static constexpr int kStripMin = -489, kStripMax = 0;
  static constexpr double kWinFrame = 400;

  struct Symbol {
    const char* name;
    int strip;  // the strip x at which the symbol stands exactly in place
    int side;   // 1 to 4
  };
  // In list order: the position (1 to 12) is the symbol's number.
  static const std::array<Symbol, kSymbols> kTasks;

  explicit HoIntrunk(Runtime& rt);

  bool no_item_input() const override { return true; }

  // The knob and strip x for a slider position p (0 to 1).
  static int KnobX(double p);
  static int StripX(double p);
  // The strip x for a knob x (clamped to the knob's range).
  static int StripAtKnob(int knob_x);
  // The number (1 to 12) of the last symbol the panel shows, from the found flags.
  static int CountSeen(const std::array<int, kSymbols>& found);
  // Whether symbol n (1 to 12) is findable with the strip at strip_x and side shown.
  static bool InPlace(int n, int strip_x, int side);
  // The turn arrow (1 or 2) that leads from the shown side to the symbol's side.
  static int ArrowTowards(int shown_side, int symbol_side);

  // --- scene-bound handlers ---
  void ItemFound(const std::string& item_name);
  void BadgeFound();
  void FocusArrow(int num, int inout);
  void ChangeCube(int dir);
  void StartDragSlider();
  void DragSlider();
  void DropSlider();

  // Module state, for tests.
  double slider_pos() const { return slider_pos_; }
  int cube_side() const { return cube_side_; }
  bool active(int n) const { return n >= 1 && n <= kSymbols && active_[n - 1] == 1; }

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void ReplayReset() override;
  void ReplayEntry() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void StoryTutorials() override;

 private:
  static std::string Find(int n);   // obj_intrunk_<name>
  static std::string Click(int n);  // obj_intrunk_click_<name>
  static std::string Light(int n);  // spr_intrunk_<name>
  static std::string Side(int side);
  static std::string Arrow(int num);

  std::array<int, kSymbols> FoundFlags();
  void MarkFound(int n);
  int SavedSide();
  void SaveSide();
  // Re-evaluates the active symbols: animated (flags and fades) or direct (looks only).
  void CheckActiveObjects(int strip_x, bool animated);
  void CreateHint();
  void PlaceKnobAndStrip(int knob_x, int strip_x);
  int DragKnobX();
  void PlayMoveSound();
  void RestartSoundGate();
  void ShowCubeForStage(int stage);
  void Stage2();
  void CubeWinEnded();
  // The test bot presses where the hint ring lands: a hint at the slider is played as a drag.
  void OnHintShown(const engine::Json& payload);

  double slider_pos_ = 1;
  int cube_side_ = 1;
  std::array<int, kSymbols> active_{};
  int slider_dev_ = 0;
  int old_drag_ = kKnobMax;
  bool snd_flag_ = true;
  SceneSnapshot item_snapshot_;
  SequenceHandle bot_drag_;
  bool bot_drag_pending_ = false;
};

}  // namespace game
