#pragma once
// The case files on the investigation room's board, a mini-game in two stages on one screen.
//
// Stage 1, the board: seven photos and seven notes lie in seven slots, four for the victims
// (slots 1 to 4) and three for the suspects (5 to 7). The player drags them between the slots until
// every photo lies on its own side and every note under its own photo (note k belongs to photo k).
// A hint button on the notebook opens a hint note.
// Stage 2, the map: the notebook shows clue n of eight; the player clicks the two map tiles of pair
// n (tiles 2n-1 and 2n), which draws path n and turns the page. After the eighth pair the game is
// won: in the story the evidence bag opens and holds Karen's medallion, whose take sends the player
// back to the investigation room.
//
// The board is the record's `state`: {stage, {photos by slot, notes by slot}, pair}, slots 1 to 7
// at indices 0 to 6; a card being dragged leaves 0 in the slot it came from; pair is 9 once every
// pair is connected. Every move is written into the record at once.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/minigame_room.hpp"

namespace game {

class MgCasefiles : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mg_casefiles/mod_casefiles";
  static constexpr const char* kName = "mg_casefiles";
  static constexpr int kSlots = 7, kTiles = 18, kPairs = 8;
  static constexpr const char* kBoard = "obj_casefiles_stage_1";
  static constexpr const char* kFly = "obj_casefiles_stage_1_fly";
  static constexpr const char* kVictimsSign = "spr_casefiles_paper_victims_sign";
  static constexpr const char* kSuspectsSign = "spr_casefiles_paper_suspects_sign";
  static constexpr const char* kMap = "anm_casefiles_map";
  static constexpr const char* kNotebook = "anm_casefiles_notebook";
  static constexpr const char* kClue = "txt_casefiles_notebook_text";
  static constexpr const char* kHintButton = "spr_casefiles_hintbutton";
  static constexpr const char* kHintFocus = "spr_casefiles_hintbutton_focus";
  static constexpr const char* kHintNote = "obj_casefiles_note";
  static constexpr const char* kBag = "anm_casefiles_evidencebag";
  static constexpr const char* kMedallion = "spr_casefiles_karensmedallion";
  static constexpr const char* kTimer = "tmr_casefiles_timer";
  static constexpr const char* kDropTimer = "tmr_casefiles_drop";
  static constexpr const char* kExit = "grm_casefiles_investigationroom";
  static constexpr const char* kHostRoom = "rm_investigationroom";
  static constexpr const char* kHostGate = "gmg_investigationroom_casefiles";
  static constexpr double kBagOpen = 400;  // the bag's and the map's frame once open
  // The notebook's stage-2 place; its layout place is the group's origin.
  static constexpr engine::Point kNotebookAside{-171, 0};
  static constexpr engine::Point kNotebookHome{0, 0};

  // Photos and notes are one shape: a card lying in one of the seven slots, dropped onto a slot
  // when the drop point lies strictly inside the slot's box of the card's kind.
  enum class Card { Photo = 0, Note = 1 };
  struct CardKind {
    const char* word;  // "photo", "note": the objects' names
    double half_w, half_h;
    std::array<engine::Point, kSlots + 1> points;  // index 0 unused
  };
  static const CardKind& Kind(Card c);
  static std::string CardObject(Card c, int n);
  static std::string CardShadow(Card c, int n) { return "spr" + CardObject(c, n).substr(3) + "_sh"; }
  static std::string RestLayer(Card c) { return std::string(kBoard) + "_" + Kind(c).word + "s"; }
  static std::string Tile(int n) { return "spr_casefiles_tile_" + std::to_string(n); }
  static std::string Path(int n) { return "spr_casefiles_path_" + std::to_string(n); }
  static std::string Pin(int n) { return "obj_casefiles_knob_" + std::to_string(n); }
  static std::string ClueText(int n) { return "str_casefiles_map_text_" + std::to_string(n); }
  static const std::vector<int>& StartPhotos();
  static const std::vector<int>& StartNotes();
  // The first slot whose box of the kind holds the point; 0 for none.
  static int SlotAt(Card c, engine::Point at);

  explicit MgCasefiles(Runtime& rt);

  // The scene's public operations (the layout binds them).
  void FocusHint(bool in);
  void ClickNotebook(int num);
  void FocusItem(Card c, int n, bool in);
  void StartDrag(Card c, int n, bool keep_start);
  void Drop(Card c, int n, engine::Point at);
  void FocusTile(int n, bool in);
  void ClickTile(int n);
  void GetKarensMedallion();
  void Reset() override;
  void Skip() override;

  // The stored board (zeros / empty when the record is missing).
  int Stage();
  std::vector<int> Slots(Card c);
  int Pair();
  int selected() const { return selected_; }
  bool note_open() const { return note_open_; }
  // The board test of stage 1: every photo on its side, every note under its own photo.
  bool BoardSolved();

 protected:
  void RegisterGame() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void OpenGame() override;
  void Close() override;

 private:
  int selected_ = 0;
  bool note_open_ = false;
  std::array<engine::Point, 2> drag_start_{};

  engine::Json* State();
  void SetSlot(Card c, int slot, int n);
  void SetPair(int n);
  void SetStage(int n);
  void Land(Card c, int n, int slot, bool test);
  void PlaceCard(Card c, int n, int slot);
  void CheckForSign();
  void CheckWin();
  void StageChange();
  void CheckConnection();
  void TurnPage();
  void WinSequence();
  void SkipStage1();
  void SkipStage2();
  void CloseNote(double seconds);
  void RestoreStartLook();
  void Sound(const std::string& name);
  void Scale(const std::string& object, bool in);
};

}  // namespace game
