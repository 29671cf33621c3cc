#pragma once
// The pictures of the study's collection, the bonus chapter's two-stage hidden-object scene,
// entered by the study's gate once both pictures hang there. Stage 1: twelve fragments dragged
// onto their outlines, in any order; stage 2: the first picture slides up and uncovers the
// candles, whose click wins the scene and hands them over.
#include <array>
#include <optional>
#include <string>

#include "engine/scene.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoInpictures : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level4/ho_inpictures/mod_inpictures";
  static constexpr const char* kName = "ho_inpictures";
  static constexpr const char* kScene = "inpictures";
  static constexpr const char* kParent = "rm_study";
  static constexpr const char* kGate = "grm_inpictures_study";
  static constexpr const char* kHostGate = "gho_study_inpictures";
  static constexpr const char* kFly = "obj_inpictures_fly";
  static constexpr const char* kPicture1 = "obj_inpictures_picture_1";
  static constexpr const char* kCandles = "spr_inpictures_candles";
  static constexpr const char* kCandlesShadow = "spr_inpictures_candles_shadow";
  static constexpr int kFragments = 12;
  static constexpr int kCandlesStage = 2;
  static constexpr double kSlide = 0.15;
  static constexpr double kPictureSlide = 0.5;
  static constexpr double kPictureUp = -266;
  static constexpr double kTurned = -0.73;
  static constexpr int kPlacedDepth = 7;

  struct Fragment {
    engine::Point start, target;
  };
  static const std::array<Fragment, kFragments> kPlaces;

  explicit HoInpictures(Runtime& rt);

  void StartDragItem(int n);
  void DropDragItem(int n);
  void LightAnim(int n, int to);
  void FoundCandles();

  static std::string Piece(int n) { return "spr_inpictures_pair_" + std::to_string(n); }
  static std::string Outline(int n) { return Piece(n) + "_light"; }
  static std::string Marker(int n) { return "obj_inpictures_pair_" + std::to_string(n); }
  static std::string Placed(int n) { return Piece(n) + "_1"; }
  static std::string Shadow(int n) { return Piece(n) + "_shadow"; }
  static bool HasShadow(int n) { return n == 9 || n == 11; }
  static bool HasPlacedLook(int n) { return n == 1 || n == 8; }
  // The shadow's place at the start and once its fragment is placed.
  static engine::Point ShadowAt(int n, bool placed);

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void StoryEntry() override;
  void ReplayReset() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void Rewarded() override;

 private:
  // The record's twelve placed flags; a damaged list is rebuilt from `found`.
  engine::Json* State();
  bool IsPlaced(int n);
  void SetPiece(const DragPiece& piece, engine::Point from);
  // The pair hints of the fragments' stage: every fragment with its outline.
  void SetDoubleHint();

  std::optional<PieceDrag> pieces_;
};

}  // namespace game
