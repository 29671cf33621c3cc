#pragma once
// Luther's room, the chapter's last room. Three zooms: the barrel (cloth, signet, empty can and
// the three uses that end the story), the worktop (the second sphere part and a search in three
// stages that builds the figurine set) and the bookcase (the jaw, the mechanism, the sketches and
// a swap of three figurines that uncovers the collection scene's gate). Once the collection is
// won the villain stands in the room.
//
// rm_luthersroom.cpp: registration, events, drops, pick-ups, the barrel, the lifecycle;
// luthersroom_puzzles.cpp: the worktop search and the bookcase swap.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_end.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/swap_board.hpp"
#include "game/kit/zoom_search.hpp"

namespace game {

class RmLuthersroom : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_luthersroom/mod_luthersroom";
  static constexpr const char* kName = "rm_luthersroom";
  static constexpr const char* kBarrel = "zz_barrel";
  static constexpr const char* kWorktop = "zz_worktop";
  static constexpr const char* kBookcase = "zz_bookcase";
  static constexpr const char* kBarrelGate = "gzz_luthersroom_barrel";
  static constexpr const char* kWorktopGate = "gzz_luthersroom_worktop";
  static constexpr const char* kBookcaseGate = "gzz_luthersroom_bookcase";
  static constexpr const char* kCollectionGate = "gho_luthersroom_collection";
  static constexpr const char* kAmbience = "assets/levels/level3/audio/env/aud_rm_luthersroom_env";
  static constexpr const char* kVisionMusic = "assets/levels/common/audio/aud_mus_env_2_mus";
  static constexpr double kVisionMusicSeconds = 150;
  static constexpr const char* kFightMusic = "assets/levels/common/audio/aud_fight_1_mus";
  static constexpr const char* kOutro = "assets/levels/level3/rm_luthersroom/vid_lvl3outro";
  static constexpr const char* kOutroMusic = "assets/levels/level3/audio/mus/aud_vid_lvl3outro_mus";
  static constexpr const char* kOutroVoice = "assets/levels/level3/audio/voc/aud_vid_lvl3outro_voc";
  static constexpr const char* kVillain = "anm_luthersroom_skarrow_2";
  static constexpr int kMorph = 19;
  static constexpr ChapterSounds kSounds{3};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  // The worktop search: parts per stage, the counter and its text.
  static constexpr int kStages = 3;
  static constexpr int kParts[kStages] = {3, 4, 6};
  static constexpr const char* kCounter = "txt_worktop_miniho_task";
  static constexpr const char* kCounterText = "tsk_worktop_miniho_1";
  static constexpr const char* kHub = "obj_worktop_miniho_interface_hub";
  static constexpr const char* kStand = "anm_worktop_stand";
  static std::string Part(int stage, int j) {
    return "obj_worktop_figurine_" + std::to_string(stage) + "_" + std::to_string(j);
  }
  static std::string PartPicture(int stage, int j) {
    return "spr_worktop_figurine_" + std::to_string(stage) + "_" + std::to_string(j);
  }
  static std::string Mark(int stage, int j) {
    return "spr_worktop_sketch_" + std::to_string(stage) + "_" + std::to_string(j);
  }

  // The bookcase swap: slot -> figurine, figurine 1 fixed on slot 1.
  static constexpr int kFigurines = 4;
  static constexpr const char* kBookcaseGame = "obj_bookcase_game";
  static const SwapBoard& BookcaseRules();
  static std::string Figurine(int n) { return "spr_bookcase_figurine_" + std::to_string(n); }
  static std::string FigurineShadow(int n) { return Figurine(n) + "_sh"; }
  static std::string FigurineFocus(int n) { return Figurine(n) + "_focus"; }

  explicit RmLuthersroom(Runtime& rt);

  // The bookcase board as saved; empty when the record holds none.
  Slots Bookcase();
  int chosen() const { return pick_.selected(); }
  ZoomSearch* worktop() { return worktop_ ? &*worktop_ : nullptr; }

  // The layout's calls.
  void ItemFound(int j);
  void FocusFigurine(int n, int inout);
  void ChooseFigurine(int n);
  // The end of the main story: the widgets off, the story won, the credits.
  void EndLevel();

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // rm_luthersroom.cpp
  void RegisterPickUps();
  void RegisterUses();
  void RegisterBarrel();
  void RegisterEntries();
  void RegisterTouches();
  void OpenMechanism();
  void UseRealHook();
  void Vision();
  void VillainArrives();
  void FightMusic();
  void TouchBarrelWood(int n);
  // All three barrel uses done: the story has ended here.
  bool Ended();
  StoryEnd& End();

  // luthersroom_puzzles.cpp
  void RegisterWorktop();
  void RegisterBookcase();
  void WorktopRoomPicture();
  void WorktopFind(Sequence& s, int stage, int j);
  void WorktopDrawn(int stage);
  void FoundPartLook(int stage, int j);
  void FoundLook(int stage, int parts);
  void WorktopStageDone(int stage);
  void WorktopWon();
  void WorktopSearchStart(Sequence& s);
  bool BookcaseRuns();
  void DrawBookcase();
  void BookcaseRoomPicture();
  void PlaceFigurine(int n, int slot);
  void SwapFigurines(int n, int m);
  bool PointBookcaseHint();
  void CheckBookcase();
  void BookcaseWinSequence();
  void StoreBookcase(const Slots& board);

  bool mus_play_ = false;
  bool bookcase_busy_ = false;
  std::optional<ZoomSearch> worktop_;
  std::optional<PuzzleState> bookcase_;
  SwapPick pick_;
  std::shared_ptr<StoryEnd> end_;
};

}  // namespace game
