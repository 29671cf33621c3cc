#pragma once
// The fight with the villain on the bridge, in two stages on one screen.
//
// Stage 1, the path: the player presses circle 1 and, holding the button, draws a path over the 25
// circles, each step to a circle the last one may be followed by, passing the ten symbol circles in
// their order; each symbol reached lights its mark on Rick's hand. A circle that may not come next,
// or a release before all 25 are in, breaks the path (a red flash, then it clears).
// Stage 2, the hands: three silhouettes in turn, eight hands. Two chosen hands fly to the centre and
// turn to their angles for the silhouette; the right pair plays and clears that silhouette's fog.
// After the third the villain leaves and the game is won: six town rooms open again on the map, the
// bridge loses its gate into the game and the story goes back to the bridge.
//
// The record's `state` is {stage, silhouette} (the silhouette is 1 throughout stage 1) and its
// `stage` the same stage, for the rules text. The path, the symbols reached and the chosen hands
// are the module's own: empty at every module load, kept while the player is away.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/scene.hpp"
#include "game/kit/minigame_room.hpp"

namespace game {

class MgFight : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mg_fight/mod_fight";
  static constexpr const char* kName = "mg_fight";
  static constexpr const char* kHostRoom = "rm_bridge";
  static constexpr const char* kHostGate = "gmg_bridge_fight";
  static constexpr int kCircles = 25, kSymbols = 10, kHands = 8, kSilhouettes = 3;
  static constexpr double kFade = 0.3, kFlight = 0.3;
  static constexpr engine::Point kHandCentre{662, 274};

  static constexpr const char* kStage1 = "obj_fight_stage_1";
  static constexpr const char* kStage2 = "obj_fight_stage_2";
  static constexpr const char* kDrag = "obj_fight_stage_1_drag";
  static constexpr const char* kRickHand = "anm_fight_stage_1_hand";
  static constexpr const char* kShield = "anm_fight_shield";
  static constexpr const char* kShield2 = "anm_fight_stage_2_shield";
  static constexpr const char* kVillain = "anm_fight_skarrow";
  static constexpr const char* kPicture = "spr_fight_stage_2_handssilhouette_1";
  static constexpr const char* kPairAnim = "anm_fight_stage_2_hands";
  static constexpr const char* kTimer = "tmr_fight_timer";
  static constexpr const char* kExitGate = "grm_fight_bridge";
  static constexpr const char* kVillainIdle = "func_skarrow_anm";

  // The circles that may follow `circle` as the path's next one (empty outside 1..25).
  static const std::vector<int>& Followers(int circle);
  // The symbol number (1..10) of a symbol circle, 0 for any other circle.
  static int SymbolOf(int circle);
  static int SymbolCircle(int symbol);
  // Hand n's resting place and its angles for the three silhouettes.
  struct HandDesc {
    engine::Point place;
    std::array<double, kSilhouettes> angle;
  };
  static const HandDesc& HandAt(int n);
  // Whether hands a and b, in either order, are the right pair of silhouette k.
  static bool RightPair(int k, int a, int b);

  static std::string Circle(int n) { return "obj_fight_stage_1_circle_" + std::to_string(n); }
  static std::string CircleLook(int n) { return "anm_fight_stage_1_circle_" + std::to_string(n); }
  static std::string Mark(int symbol) { return "spr_fight_stage_1_hand_item_green_" + std::to_string(symbol); }
  static std::string Hand(int n) { return "obj_fight_stage_2_handsilhouette_" + std::to_string(n); }
  static std::string HandGlow(int n) { return "spr_fight_stage_2_handsilhouette_" + std::to_string(n) + "_select"; }
  static std::string HandAnim(int n) { return "anm_fight_stage_2_handsilhouette_" + std::to_string(n); }
  static std::string PairMark(int i) { return "spr_fight_stage_2_handssilhouette_2_" + std::to_string(i); }
  static std::string Fog(int k) { return "anm_fight_fog_" + std::to_string(k); }
  static std::string Silhouette(int k) { return "assets/levels/level1/mg_fight/hands_silhouette_" + std::to_string(k); }

  explicit MgFight(Runtime& rt);

  // The scene's public operations (the layout binds them).
  void StartLine();
  void ConnectCircle(int n);
  void DragLine();
  void DropLine();
  void FocusHand(int n, bool in);
  void ClickHand(int n);
  void Reset() override;
  void Skip() override;

  // The stage and silhouette as stored ({0, 0} when the record is missing).
  int Stage();
  int SilhouetteNow();
  const std::vector<int>& path() const { return dragline_; }
  const std::vector<int>& symbols() const { return symb_inline_; }
  const std::array<int, 2>& chosen() const { return selectedhands_; }
  // Whether circle n may come next on the path as it stands.
  bool CheckCircle(int n) const;
  // Whether the path is complete.
  bool CheckWin() const;

 protected:
  void RegisterGame() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void OpenGame() override;

 private:
  std::vector<int> dragline_, symb_inline_;
  std::array<int, 2> selectedhands_{0, 0};
  bool drawing_ = false;  // from the path's start to its release
  bool busy_ = false;     // a sequence of the game holds the input lock
  bool winning_ = false;  // from the third right pair or Skip to the win end

  void StoreState(int stage, int silhouette);
  void FirstOpening();
  void BreakPath();
  void StageChange();
  // The shield's turn from stage 1 into stage 2 as the stage change and Skip play it: stage 1
  // fades, Rick's hand and the shield (from frame shield_from) play while the villain attacks
  // (the picture set, when one is given); then `turned`, every fog on, the picture fading in and
  // the villain idle before `then`.
  void TurnShield(double shield_from, const std::string& picture, std::function<void()> turned,
                  std::function<void()> then);
  // Fogs 1 to last shown and looping.
  void FogsOn(int last);
  void ReplayStartLook();
  void FlyIn(int hand, std::function<void()> end = {});
  void FlyBack(int hand, std::function<void()> end = {});
  void PairTest();
  void RightPairPlays(int k);
  void WrongPairBlinks();
  void WinPlays();
  void SkipStage1();
  void SkipStage2();
  void ClearChoice() { selectedhands_ = {0, 0}; }
  // Refuses (logged) an action while another is under way or the fight is won.
  bool Busy(const char* op);
  void Hold();
  void Release();

  void Sound(const std::string& name);
  void FadeIn(const std::string& object, std::function<void()> end = {}) { FadeAlpha(object, 0, 1, kFade, 0, std::move(end)); }
  void FadeOut(const std::string& object, std::function<void()> end = {}) {
    FadeAlpha(object, Alpha(object), 0, kFade, 0, std::move(end));
  }
  void Loop(const std::string& object, const std::string& func = "");
  void Stop(const std::string& object);
};

}  // namespace game
