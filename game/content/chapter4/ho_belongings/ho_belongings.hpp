#pragma once
// The belongings at the town ruins, the bonus chapter's word-list hidden-object scene, entered by
// the ruins' gate after the second shot at the tree. Twelve words on the task panel: ten on the
// main screen, two on a note opened from a small note lying in the scene. The toothbrush lies
// shut in a pencil case: its task stays marked until the case is clicked open. The win hands the
// axe over.
#include <array>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoBelongings : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level4/ho_belongings/mod_belongings";
  static constexpr const char* kName = "ho_belongings";
  static constexpr const char* kScene = "belongings";
  static constexpr const char* kParent = "rm_townruins";
  static constexpr const char* kGate = "grm_belongings_townruins";
  static constexpr const char* kHostGate = "gho_townruins_belongings";
  static constexpr const char* kHints = "obj_belongings_hints";
  static constexpr const char* kSmallNote = "spr_belongings_note_small_1";
  static constexpr const char* kSmallNoteHolder = "obj_belongings_note_small_1";
  static constexpr const char* kNote = "obj_belongings_note_1";
  static constexpr const char* kPencilCase = "clk_holvl4pencilcase";
  static constexpr const char* kPencilCaseArea = "obj_belongings_clk_pencilcase";
  static constexpr const char* kPencilCaseAnim = "anm_belongings_pencilcase";
  static constexpr const char* kMarked = "toothbrush";
  static constexpr int kNoteScreen = 1;
  static constexpr int kMainScreen = 2;
  static constexpr int kMainFlags = 13;  // the main screen's saved list: ten words and three spare flags
  static constexpr double kNoteFade = 0.3;
  static constexpr int kOpenFrame = 400;
  // The words by screen, in the order of the saved state's lists.
  static const std::array<std::vector<const char*>, 2> kWords;
  // The twelve tasks in the panel's row order.
  static const std::array<const char*, 12> kTasks;

  explicit HoBelongings(Runtime& rt);

  // HoScene
  std::vector<std::string> ho_hint_progress_names() const override { return {kPencilCase}; }

  void ItemFound(const std::string& word);
  void OpenNote(int n);
  void CloseNote(int n);
  void clk_holvl4pencilcase();

  int current_screen() const { return current_screen_; }

  static std::string Sprite(const std::string& w) { return "spr_belongings_" + w; }
  static std::string Area(const std::string& w) { return "obj_belongings_" + w; }
  static std::string Shadow(const std::string& w) { return Sprite(w) + "_shadow"; }
  // The panel row of a word (1 to 12); 0 for no word of the scene.
  static int RowOf(const std::string& word);

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void StoryEntry() override;
  void KeepFromFinds() override;
  void ReplayReset() override;
  engine::Json StageList(int n) override;
  void DrawScene() override { CheckHint(); }
  void Rewarded() override;

 private:
  // The record's found flags; a damaged shape is rebuilt from `found`.
  engine::Json* State();
  bool Found(int screen, int pos);
  bool Locked(const std::string& word);
  bool NoteComplete();
  void CheckHint();
  void CheckHintInput();
  void CaseOpened();

  int current_screen_ = kMainScreen;
  SequenceHandle note_seq_, case_seq_;
};

}  // namespace game
