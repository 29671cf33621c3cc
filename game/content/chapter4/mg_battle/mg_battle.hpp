#pragma once
// The battle with the ghost of the dining room, in two stages on one screen.
//
// Stage 1, three waves of four monsters: the glowing head of the monster to send away next follows
// the cursor (the kit's cursor-following loop), and the four monsters of a wave are clicked in a
// fixed order; a click on another monster does nothing. Stage 2, the ghost's hands: the ghost
// shows a sequence of hand moves (four, then five) that the player repeats with four arrow
// buttons; a wrong button makes the ghost attack and show the same sequence again. The win plays
// a video and goes back to the dining room, whose gate and ghost are then gone, and opens the farm
// on the map.
//
// The record's `state` is {stage, wave or sequence, marks}: one mark per step, a run of 1s then
// 0s (the steps are done in order, as the kit's sequence code keeps them). `stage` repeats the
// stage for the rules text. Every change is written into the record at once.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/cursor_follow.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/kit/sequence_lock.hpp"

namespace game {

class MgBattle : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mg_battle/mod_battle";
  static constexpr const char* kName = "mg_battle";
  static constexpr const char* kHostRoom = "rm_diningroom";
  static constexpr const char* kHostGate = "gmg_diningroom_battle";
  static constexpr const char* kHostGhost = "obj_diningroom_ghost";
  static constexpr const char* kExitGate = "grm_battle_diningroom";
  static constexpr const char* kOpenEvent = "opn_battle";
  static constexpr int kWaves = 3, kMonsters = 4, kHands = 4, kSequences = 2;
  static constexpr double kFade = 0.3;
  // The head shows only while the cursor is inside this rectangle (both ends inside).
  static constexpr int kLeft = 25, kRight = 985, kTop = 15, kBottom = 615;

  static constexpr const char* kStage1 = "obj_battle_stage_1";
  static constexpr const char* kStage2 = "obj_battle_stage_2";
  static constexpr const char* kRise = "anm_battle_stage_1_monsters";
  static constexpr const char* kHead = "spr_battle_stage_1_head";
  // The head's picture under it, standing at the step's drawing offset from the cursor point.
  static constexpr const char* kHeadArt = "spr_battle_stage_1_head_glow";
  static constexpr const char* kButtons = "obj_battle_stage_2_buttons";
  static constexpr const char* kGhost = "anm_battle_ghost";
  static constexpr const char* kAttack = "anm_battle_attack";
  static constexpr const char* kBoy = "anm_battle_boy";
  static constexpr const char* kTimer = "tmr_battle_timer";
  static constexpr const char* kVideo = "assets/levels/level4/mg_battle/vid_lewisrunsaway";
  static constexpr const char* kVideoMusic = "assets/levels/level4/audio/mus/aud_vid_lewisrunsaway_mus";

  struct Wave {
    std::array<int, kMonsters> art;    // the art each monster object shows
    std::array<int, kMonsters> order;  // the monster objects in click order
    std::array<engine::Point, kMonsters> offset;  // the head's drawing offset per step
  };
  static const Wave& WaveOf(int w);  // w 1..3 (anything else: wave 1)
  // The hands of sequence s (1 or 2) in the order the ghost shows them.
  static const std::vector<int>& HandsOf(int s);
  // The head's art for step k (1..4) of wave w: the art of the monster that step asks for.
  static int HeadArt(int w, int k);

  static std::string Monster(int n) { return "anm_battle_stage_1_monster_" + std::to_string(n); }
  static std::string Place(int k) { return "obj_battle_stage_1_place_" + std::to_string(k); }
  static std::string Idle(int art) { return "func_monster_" + std::to_string(art); }
  static std::string Exit(int art) { return Idle(art) + "_out"; }
  static std::string HeadPicture(int art) {
    return "assets/levels/level4/mg_battle/monster_" + std::to_string(art) + "_glow";
  }
  static std::string Hand(int h) { return "anm_battle_stage_2_hand_" + std::to_string(h); }
  static std::string HandFunc(int h) {
    return std::string(h <= 2 ? "func_left_" : "func_right_") + std::to_string(h <= 2 ? h : h - 2);
  }
  static std::string Panel(int s) { return "obj_battle_stage_2_sequence_" + std::to_string(s); }
  static std::string Mark(int s, int i) {
    return "spr_battle_sequence_" + std::to_string(s) + "_ellipse_" + std::to_string(i) + "_1";
  }
  static std::string Button(int n) { return "obj_battle_stage_2_button_" + std::to_string(n); }
  static std::string ButtonFocus(int n) { return "spr_battle_stage_2_button_" + std::to_string(n) + "_focus"; }
  static std::string ButtonPress(int n) { return "spr_battle_stage_2_button_" + std::to_string(n) + "_press"; }
  static std::string Sfx(const std::string& name) { return "assets/levels/level4/audio/sfx/aud_mg_battle_" + name; }

  explicit MgBattle(Runtime& rt);

  // The scene's public operations (the layout binds them).
  void ClickHead(int n);
  void FocusArrow(int n, int inout);
  void ClickArrow(int n);
  void Reset() override;
  void Skip() override;

  // The stored state ({0, 0, {}} without a record).
  int Stage();
  int Step();  // the wave in stage 1, the sequence in stage 2
  std::vector<int> Marks();
  // The steps done in the current wave or sequence.
  int DoneSteps();
  bool head_loop() const { return anim_head_; }

 protected:
  void RegisterGame() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void OpenGame() override;
  void OpenReplay() override;
  // The story's own end: the video, then the dining room; the held notices show at the switch.
  void Ending() override;
  void PreClose() override;

 private:
  bool anim_head_ = true;  // the head loop runs (false: it stops at its next tick)
  bool stop_drag_ = true;  // the head is hidden or fading out
  std::optional<CursorFollow> follow_;

  SequenceCode Code(int stage, int step) const;
  void Store(int stage, int step, int done);
  bool HeadTick(engine::Point cursor);
  void StartHead();
  void HeadLook(int w, int k);
  void PlaceInput(int w, bool on);
  void IdleMonsters(int w);
  void FirstRise();
  void CheckWin();
  void CheckStage1();
  void NextWave(int w);
  void EndStage1();
  void ShowHandSequence(int s, int move = 1);
  void WrongArrow(int n, int s);
  void SequenceOneDone();
  void WinPlays();
  // The board as the win's animation leaves it, under the video.
  void WonLook();
  void ResetStage1(int w);
  void ResetStage2(int s);
  void SkipFromStage1(int w, int done);
  void SkipFromSequence2();
  void ReplayLook();
  void Loop(const std::string& object, const std::string& func = "");
  void Sound(const std::string& name);
};

}  // namespace game
