#pragma once
// The balcony over the street, chapter 1's third hidden-object scene, entered by the street's
// fire-escape gate. Twelve tasks on the task panel, sixteen finds (five batteries): nine tasks
// lie on the balcony, three in small notes that open a view of their own, and two (the gloves
// and the silver eye) stay locked until a tool lying in the scene is dragged onto its container:
// the knife onto the suitcase, the amulet onto the casket. The win hands the silver eye over.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoOnbalcony : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level1/ho_onbalcony/mod_onbalcony";
  static constexpr const char* kName = "ho_onbalcony";
  static constexpr const char* kScene = "onbalcony";
  static constexpr const char* kGate = "grm_onbalcony_street";
  static constexpr const char* kHostGate = "gho_street_onbalcony";
  static constexpr const char* kHints = "obj_onbalcony_hints";
  static constexpr const char* kFly = "obj_onbalcony_fly";
  static constexpr const char* kClickSound = "assets/levels/level1/audio/sfx/aud_ho_onbalcony_click";
  static constexpr const char* kUnclickSound = "assets/levels/level1/audio/sfx/aud_ho_onbalcony_unclick";
  static constexpr const char* kTakeToolSound = "assets/levels/common/audio/aud_game_take_inventory";
  static constexpr int kBalcony = 4;  // the view numbers: 1 to 3 the notes, 4 the balcony
  static constexpr int kNotes = 3;
  static constexpr int kBatteries = 5;
  static constexpr double kNoteFade = 0.3;
  static constexpr int kOpenedFrame = 300;
  // Row tints, the same as the task panel's plain and marked colours.

  struct TaskRow {
    const char* task;
    int count;
    bool marked;
    int view;
    bool shadow;
  };
  // The twelve tasks in the panel's row order.
  static const std::array<TaskRow, 12> kTasks;
  // Items by view, in the order of the saved state's lists.
  static const std::array<std::vector<const char*>, kBalcony> kItemNames;
  struct Tool {
    const char* name;  // "knife"
    const char* event;
    const char* anim;
    const char* sound;
    const char* frees;
  };
  static const std::array<Tool, 2> kTools;

  explicit HoOnbalcony(Runtime& rt);

  // HoScene
  std::vector<std::string> ho_hint_progress_names() const override;

  // A click area of a task item (k: the battery's number, batteries only).
  void ItemFound(const std::string& item, std::optional<int> k = std::nullopt);
  void OpenNote(int n);
  void CloseNote(int n);
  void StartDrag(const std::string& tool);
  void use_knife() { UseTool(0); }
  void use_amulet() { UseTool(1); }

  int current_screen() const { return current_screen_; }
  const std::vector<std::string>& selected_multi_tasks() const { return selected_multi_tasks_; }

  static std::string Sprite(const std::string& item) { return "spr_onbalcony_" + item; }
  static std::string Area(const std::string& item) { return "obj_onbalcony_" + item; }
  static std::string Note(int n) { return "obj_onbalcony_note_" + std::to_string(n); }
  static std::string SmallNote(int n) { return "obj_onbalcony_note_small_" + std::to_string(n); }
  static std::string UsePlace(const Tool& t) { return std::string("obj_onbalcony_use_") + t.name; }

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void ReplayReset() override;
  void ReplayEntry() override;
  void StoryEntry() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;

 private:
  // The record's found flags, repaired from `found` when the saved shape is damaged.
  engine::Json* State();
  bool Found(int view, int pos, int k = 0);
  bool BatteriesFound(int view, int pos);
  bool Locked(const std::string& task);
  // An item still to find that can be found once its view is on screen.
  bool OpenItem(int view, int pos);
  bool NoteComplete(int view);
  std::vector<std::string> AreasOf(const std::string& item) const;
  std::string SpriteOfArea(const std::string& item, int k) const;
  void CheckHint();
  void CheckHintInput();
  void UseTool(int i);
  void ToolHit(const DragPiece& tool);
  static int RowOf(const std::string& task);

  int current_screen_ = kBalcony;
  std::vector<std::string> selected_multi_tasks_;
  SequenceHandle note_seq_, tool_seq_;
  std::optional<PieceDrag> tools_;
  SceneSnapshot actions_, shadows_;
};

}  // namespace game
