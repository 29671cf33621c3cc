#pragma once
// The vision of the past, entered from the bridge: two stages of six fires, each hidden by a part
// of the picture that opens by a gesture of its own (a click, a click on an animated part, the pull
// of a chain, the drag of a slider, a click on the villain's hand). A found fire flies as a flame
// to the stage's figure. A complete stage waits for one click anywhere: after stage 1 the picture
// changes to stage 2, after stage 2 it fades to black and the story goes on in the graveyard.
//
// The board is the record's `state`: {stage, six part-open flags, six fire-found flags}, all of the
// current stage. It is read through the kit's checked board: a damaged one is the start board again.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/axis_drag.hpp"
#include "game/kit/minigame_room.hpp"

namespace game {

class MgInthepast : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mg_inthepast/mod_inthepast";
  static constexpr const char* kName = "mg_inthepast";
  static constexpr const char* kHostRoom = "rm_lvl3bridge";
  static constexpr const char* kHostGate = "gmg_lvl3bridge_inthepast";
  static constexpr const char* kExitGate = "grm_inthepast_lvl3bridge";
  static constexpr const char* kNextRoom = "rm_graveyard";
  static constexpr const char* kOpened = "opn_inthepast";
  static constexpr const char* kChain = "spr_inthepast_stage_1_part_2_1";
  static constexpr const char* kHook = "obj_inthepast_hook";
  static constexpr const char* kCarrier = "obj_inthepast_sticker";
  static constexpr const char* kVillain1 = "anm_inthepast_stage_1_skarrow";
  static constexpr const char* kFigures = "anm_inthepast_stage_1_mans";
  static constexpr const char* kVillain2 = "anm_inthepast_stage_2_skarrow";
  static constexpr const char* kHand = "obj_inthepast_stage_2_part_4_clk";
  static constexpr const char* kKarenParts = "anm_inthepast_stage_2_karen_parts";
  static constexpr const char* kKaren = "anm_inthepast_stage_2_karen";
  static constexpr const char* kNightTwin = "anm_inthepast_stage_2_part_1_night";
  static constexpr const char* kSecondPicture = "spr_inthepast_stage_1_part_6_2";
  static constexpr const char* kTurned = "spr_inthepast_stage_2_part_5_over";
  static constexpr const char* kCloud = "obj_inthepast_stage_2_text";
  static constexpr const char* kClickArea = "obj_inthepast_clk_inthepast";
  static constexpr const char* kSceneChange = "anm_inthepast_scene_change";
  static constexpr const char* kBlack = "spr_inthepast_black";
  static constexpr const char* kTimer = "tmr_inthepast_timer";
  static constexpr int kCount = 6;
  static constexpr double kChainTop = 133, kChainBottom = 241, kChainPull = 50, kSliderPull = 20;
  static constexpr double kTilt = -0.67;
  static constexpr double kEndFrame = 400;
  static constexpr double kClickAreaZ = 999;  // in the interface's top layer, under the input lock

  enum class Kind { Shift, Anim, Fade, Turn, Hand };
  static Kind PartKind(int stage, int part);
  // The part that slider k (1 or 2) opens in a stage.
  static int SliderPart(int stage, int k);
  // The slider that opens a part, 0 for none.
  static int SliderOf(int stage, int part);
  static engine::Point FirePos(int stage, int n);
  static engine::Point FlameTarget(int stage);
  static engine::Point SliderStart(int stage, int k);
  static engine::Point SliderFinal(int stage, int k);
  // The shift parts of stage 1, closed and open.
  static engine::Point ShiftClosed(int part);
  static engine::Point ShiftOpen(int part);
  // The night layers' alpha with k fires of stage 2 found.
  static double NightLevel(int k);
  static const std::array<const char*, 4>& NightLayers();

  static std::string Group(int s) { return "obj_inthepast_stage_" + std::to_string(s); }
  static std::string Fire(int s, int n) { return "spr_inthepast_stage_" + std::to_string(s) + "_fire_" + std::to_string(n); }
  static std::string Holder(int s, int n) { return "obj_inthepast_stage_" + std::to_string(s) + "_fire_" + std::to_string(n); }
  static std::string Part(int s, int n) { return "spr_inthepast_stage_" + std::to_string(s) + "_part_" + std::to_string(n); }
  static std::string PartClick(int s, int n) {
    return "obj_inthepast_stage_" + std::to_string(s) + "_part_" + std::to_string(n) + "_clk";
  }
  static std::string PartAnim(int s, int n) { return "anm_inthepast_stage_" + std::to_string(s) + "_part_" + std::to_string(n); }
  static std::string Slider(int s, int k) { return "spr_inthepast_stage_" + std::to_string(s) + "_sticker_" + std::to_string(k); }
  static std::string Flame(int s) { return "anm_inthepast_stage_" + std::to_string(s) + "_p_fire"; }
  static std::string Light(int s) { return "anm_inthepast_stage_" + std::to_string(s) + "_p_light"; }
  static engine::Json StartBoard();

  explicit MgInthepast(Runtime& rt);

  // The layout's calls.
  void ClickUsualPart(int part);
  void ClickAnimPart(int part, std::optional<int> kind);
  void ClickHand();
  void StartDragHook();
  void OnDragHook();
  void StopDragHook();
  void StartDrag(int slider);
  void OnDrag();
  void StopDrag();
  void FindFire(int n);
  void ClickAfterStage();
  void Reset() override;
  void Skip() override;

  // The stored board (0 / false without the record).
  int Stage();
  bool PartOpen(int part);
  bool FireFound(int n);
  int firecounter() const { return firecounter_; }
  int current_sticker() const { return current_sticker_; }
  // True while a complete stage waits for the player's click.
  bool WaitingForClick();

 protected:
  void Register() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;
  void PreClose() override;

 private:
  int firecounter_ = 0;
  int current_sticker_ = 0;  // the slider being dragged, 0 for none
  engine::Point start_curspos_{};
  engine::Point carrier_home_{};  // where the dragged carrier rests between drags
  AxisDrag hook_{AxisDrag::Axis::Y, AxisDrag::Side::Growing, static_cast<int>(kChainPull)};
  AxisDrag slide_{AxisDrag::Axis::Y, AxisDrag::Side::Growing, static_cast<int>(kSliderPull)};

  bool Flag(int row, int n);
  void SetFlag(int row, int n);
  void StoreStage(int stage, int value);
  bool StageComplete();
  void StartLook(int s, int n);
  void OpenLook(int s, int n);
  void StartLookOfStage(int s);
  void RestoreStartLook();
  void PlayFigure(const std::string& object, const std::string& func);
  void FadeNight(double from, double to, double seconds);
  void SlideOpen(int part);
  void OpenAnimated(int part, bool fade);
  void StageOneEnd();
  void StageTwoEnd();
  void WaitForClick();
  void SkipStage(int s);
  void FinishSkipStage(int s);
  void CheckWin();
  void CycleCloud();
  // The win record's hint: the click area while a stage waits for it, else no place.
  void HintAtClick(bool on);
  void Sound(const std::string& name);
};

}  // namespace game
