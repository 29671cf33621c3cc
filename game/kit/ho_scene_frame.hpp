#pragma once
// The base of a chapter's hidden-object scenes ("ho_<scene>"): a room module whose record
// "win_<scene>" holds its stages and finds, played in the story (progress "std", or the chapter's
// own story type) or as a timed replay from the extras room (progress "secret").
//
// The frame does what every scene shares: the exit room and the win hint, the reward handler
// (bound to "instant") and the start handler (bound to the scene) of "win_<scene>", the record
// defaults, entering (ambience, the story's previous room and visit timing, or the replay's
// restore from the start look with the hint button and the exit gate that asks), the scene
// music, leaving, and the completion's bookkeeping. A scene gives its traits (HoSceneDesc) and
// fills the hooks: its list of the current stage, its drawing and its stage turns. The events
// of its in-scene actions (`ho_hint_progress_names`) are published for the hint button; a scene
// may own its ending (`win_room`, `WinSteps`).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/scene_snapshot.hpp"
#include "game/services/ho_scene.hpp"
#include "game/core/hint_record.hpp"
#include "game/widgets/task_panel_scene.hpp"
#include "game/core/sequence.hpp"

namespace game {

class InterfaceImpl;

// A saved find or stage flag of a scene's state: 0 or 1, as any number (IsFlag) or as an
// integer only (IsIntegerFlag).
inline bool IsFlag(const engine::Json& v) { return v.is_number() && (v == 0 || v == 1); }
inline bool IsIntegerFlag(const engine::Json& v) { return v.is_number_integer() && (v == 0 || v == 1); }

// One task of a replay: its objects are what the start look restores.
struct HoReplayTask {
  std::string task;
  int count = 1;
  bool marked = false;
  std::vector<std::string> objects;
};

// An in-scene action of a replay: when its event is done under the progress in play, the replay
// entry sets it back to undone and restores its objects as the scene had them at Init.
struct HoReplayAction {
  std::string event;
  std::vector<std::string> objects;
};

struct HoSceneDesc {
  std::string scene;      // the name without "ho_": "story"
  // The story's progress type when it is not "std" (the bonus chapter's "ext"): the story side
  // runs under it only, the replay side under any other type.
  std::string story_type;
  std::string exit_room;  // the room the scene returns to: "rm_neartowngates"
  std::string exit_gate;  // the scene's exit zone: "grm_story_neartowngates"
  std::string ambience;   // the scene's own ambience (full path)
  std::string music;      // the scene's music (full path); empty: kMusic
  HintRecord win_hint;    // the hint record of "win_<scene>" (type "win")
  std::string reward;     // the item handed over at the win, flying from spr_<scene>_win
  std::vector<std::string> leaves_inventory;  // items that leave the inventory first
  std::vector<std::string> deleted_with_reward;  // the host's gate and the like
  int last_stage = 1;
  bool shadows = false;  // the start handler also deletes the found objects' shadows
  // Stages 1 to item_panel_stages play on the item panel (their StageList gives ItemPanelItemAdd
  // rows), later ones on the task panel; a scene with item stages also hides the item panel on
  // leaving.
  int item_panel_stages = 0;
  // Tasks locked on the first entry until the scene unlocks them (UnmarkTask): in the story
  // declared marked, in a replay written into the record as {done 0, start 0}.
  std::vector<std::string> marked_tasks;
  std::vector<HoReplayTask> replay_tasks;
  // Further objects the play changes (doors, locks, tools), restored after the tasks' objects.
  std::vector<std::string> replay_objects;
  // Shadows a replay brings back only when they are gone (one that still lies is left as it is).
  std::vector<std::string> replay_shadows;
  // In-scene actions a replay undoes (restored after the tasks' objects).
  std::vector<HoReplayAction> replay_actions;
  // A scene that owns its ending (instead of the win dialog) names the room its story ending
  // switches to; empty: the win dialog.
  std::string win_room;
};

// A scene's list of a stage for its panel (StageList's answer), built row by row. Its log lines
// and changes go under the scene's name.
class StageRows : SceneHelpers {
 public:
  explicit StageRows(GameModule& scene) : SceneHelpers(scene.eng(), scene.name()), scene_(scene) {}
  // A task-panel row: the task found `count` times, each object its own hint group.
  StageRows& Task(const std::string& task, const std::vector<std::string>& objects, int count = 1,
                  bool marked = false);
  // The same, and those of its objects that exist take input from here on.
  StageRows& OpenTask(const std::string& task, const std::vector<std::string>& objects, int count = 1);
  // An item-panel row; none without the item panel.
  StageRows& Item(const std::string& item, const std::string& object, bool marked = false);
  // The same, only while the item's object still lies in the scene.
  StageRows& ItemIfPresent(const std::string& item, const std::string& object, bool marked = false);
  // Whether there is an item panel to build rows for; the first miss logs one line.
  bool ItemPanel();
  const engine::Json& list() const { return list_; }

 private:
  GameModule& scene_;
  engine::Json list_ = engine::Json::array();
  InterfaceImpl* impl_ = nullptr;
  bool looked_ = false;
};

class HoSceneFrame : public RoomModule, public HoScene, public TaskPanelScene {
 public:
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_ho_mg_mus";
  static constexpr const char* kSecret = "secret";
  static constexpr double kWonEntryDelay = 0.3;

  HoSceneFrame(Runtime& rt, HoSceneDesc desc);

  const HoSceneDesc& desc() const { return desc_; }
  std::string win_event() const { return "win_" + desc_.scene; }
  // True while the progress in play is the replay's.
  bool Replaying();
  // The record "win_<scene>" under the progress in play; null when there is none.
  engine::Json* SceneRecord();
  // The stage the record names now (1 when it names none).
  int CurrentStage();

  // HoScene
  int stage_count() const override { return desc_.last_stage; }
  void HoComplete() override;
  bool Stage(int n) override;
  // The scene's own ending: the room lock raised, the panels hidden and the win marked (and fired
  // in the story); then the scene's WinSteps, and the switch to `win_room` with the lock held until
  // it is asked for (a replay: the result window and the lock released). A second start while one
  // runs is refused.
  bool has_win() const final { return !desc_.win_room.empty(); }
  void Win() final;
  bool winning() const { return winning_; }

  // The replay restore: every object of the replay tasks and the further replay objects back as
  // the scene had it at Init, created again when it was deleted, put back in place when it
  // exists; the replay shadows only where they are gone; each done replay action undone with its
  // objects restored.
  void CreateNewObjects();
  std::size_t snapshot_size() const { return snapshot_.size(); }

 protected:
  // --- the scene's hooks ---
  // Writes the scene's record defaults (the frame writes `stage` {1, last} first).
  virtual void RecordDefaults(engine::Json& /*rec*/) {}
  // The scene's own registrations (after the frame's).
  virtual void RegisterScene() {}
  // Story entry, before the visit timing: the scene's departures (exit room, gate bindings).
  virtual void StoryEntry() {}
  // Replay entry, after the record defaults and before the restore: per-visit values.
  virtual void ReplayReset() {}
  // Replay entry, after the gate is rebound.
  virtual void ReplayEntry() {}
  // The list of stage n: task rows for the task panel, or item rows for a stage on the item
  // panel (StageRows builds both).
  virtual engine::Json StageList(int n) = 0;
  // Draws the scene's state after the panel is shown (or the completion started).
  virtual void DrawScene() {}
  // True while an entry's intro plays first: the panel then waits for ShowStageList at its end.
  virtual bool PanelWaits() { return false; }
  // A stage turn (n from 2 to last), called after the find animation of stage n - 1's last find.
  virtual bool StageTurn(int /*n*/) { return false; }
  // Open's tutorials, story only.
  virtual void StoryTutorials() {}
  // Open's steps in a replay.
  virtual void ReplayOpen() {}
  // The closing sequence of a scene that owns its ending, appended to the frame's win steps.
  virtual void WinSteps(Sequence& /*s*/) {}
  // An entry into a story scene with its own ending that is finished (won, or its last stage
  // past), 0.3 s after PreOpen under the room lock; by default the ending again. A scene without
  // its own ending shows the win dialog at once.
  virtual void WonEntry() { Win(); }
  // The scene's Close.
  virtual void SceneClose() {}
  // The start handler's first step, before the found objects are deleted: what a find leaves
  // behind (a click area parked elsewhere) is taken out of them, as live play left it.
  virtual void KeepFromFinds() {}
  // The reward handler's further steps (the rewarded state drawn in other rooms).
  virtual void Rewarded() {}
  // Leaving in the story starts the background music shuffle unless this answers false.
  virtual bool BackgroundMusicOnLeave() { return true; }

  // The current stage's list on its panel.
  void ShowStageList();
  // True when stage n plays on the item panel.
  bool ItemPanelStage(int n) const { return n >= 1 && n <= desc_.item_panel_stages; }
  // The turn from the item panel to the task panel showing stage n's list.
  void ItemPanelToTaskPanel(int n);

  // The find of an item freed from a container: the object flies to its row from kBesideShift
  // field units right of where it lay, its caption shows where it lay. FindItemFromBeside is the
  // same for an item of the item panel (its caption only with `caption`).
  static constexpr double kBesideShift = 171;
  void FindFromBeside(const std::string& object, const std::string& task);
  void FindItemFromBeside(const std::string& object, bool caption = true);

  // Colours task-panel row `row` (1 to 12) as an open task, or as a marked one: a scene with
  // several screens marks the rows whose task lies on another screen.
  static constexpr double kTaskRowColour[3] = {1, 1, 1};
  static constexpr double kTaskRowMarkedColour[3] = {0.517647, 0.835294, 0.960784};
  void TintTaskRow(int row, bool marked);

  // The scene's pair hints (`double_hint` of the chapter record under the scene's name): while any
  // are set, the hint button shows a piece and its place instead of a task. None erases the list.
  void SetHintPairs(std::vector<HintPair> pairs);
  std::vector<HintPair> HintPairs();

  // Hands the exit room over to the completion and the win dialog.
  void SetExitRoom(const std::string& room);
  std::string ExitRoom();

  // RoomModule
  void Register() final;
  void Load() override;
  void PreOpen() final;
  void Open() final;
  void PreClose() final;
  void Close() final;

 private:
  void Reward();
  void WriteDefaults();
  void BindReplayGate();
  std::string GateSender() const;
  void TakeSnapshot();
  // True when a story entry of a scene with its own ending finds it finished.
  bool OwnEndingDue();
  void WinEnd();
  // Moves the object kBesideShift right and answers where it lay; none for a missing object.
  std::optional<engine::Point> ShiftBeside(const std::string& object, const char* op);

  HoSceneDesc desc_;
  bool winning_ = false;
  SceneSnapshot snapshot_, shadow_snapshot_;
  std::vector<SceneSnapshot> action_snapshots_;
};

}  // namespace game
