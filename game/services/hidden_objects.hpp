#pragma once
// Hidden-object scenes: the scene's progress record "win_<h>" (finds, marked tasks, stages),
// the take sound and the floating name caption of a find, the hand-over of finds to the task
// and item panels, the clean-up of found objects on re-entry, and the completion (next stage,
// the scene's own ending or the win dialog) with the way back to the scene's exit room.
// <h> is always the scene's name without "ho_".
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/core/sequence.hpp"
#include "game/services/ho_scene.hpp"
#include "game/services/service_component.hpp"

namespace game {

class HiddenObjects : public ServiceComponent {
 public:
  explicit HiddenObjects(CommonImpl& owner);

  static constexpr const char* kTakeSound = "assets/levels/common/audio/aud_game_ho_take_";  // + 1..3
  static constexpr const char* kWinSound = "assets/levels/common/audio/aud_game_ho_win_1";
  static constexpr const char* kCaptionFont = "assets/fonts/robotomedium";
  static constexpr double kCaptionFontSize = 28;
  static constexpr double kCaptionZ = 200;
  static constexpr double kCaptionLife = 2;
  static constexpr double kCaptionRise = 80;
  static constexpr int kCaptionCopies = 5;  // "_2" .. "_5" beside the first
  // The secret room's replay window.
  static constexpr const char* kSecretDialog = "int_dialog_secretroom";

  // --- the record (hidden_objects.cpp) ---
  // start 1, unmark and found empty (and found_items_for_use in a use-item scene).
  void InitHo(const std::string& scene);
  // Declares a marked task or item: findable only once unmarked.
  void SetMarkedTask(const std::string& scene, const std::string& name);
  // The name becomes findable; the task panel drops the line's mark.
  void UnmarkTask(const std::string& scene, const std::string& task);
  // The same for an item; the scene enables the object itself.
  void UnmarkItem(const std::string& scene, const std::string& item);
  bool IsUnmarkedTask(const std::string& scene, const std::string& name);

  // A task find in the scene on screen: take sound, caption (when `caption`), the find in
  // `found`, the task panel, the find stopwatch, the panel's counter.
  void HoTaskFind(const std::string& object, const std::string& task, bool caption = false,
                  std::optional<engine::Point> at = std::nullopt);
  // An item find: take sound, caption, the find recorded (unless dont_record), the item panel,
  // the find stopwatch. `part` is accepted for the scenes whose items come in parts.
  void HoItemFind(const std::string& object, bool caption = false, bool dont_record = false, bool part = false,
                  std::optional<engine::Point> at = std::nullopt);
  // Records an item find: in a use-item scene it waits in found_items_for_use, else it goes to
  // found and lowers the item panel's countdown. The panel object defaults to "itm_<n>".
  void SetHoItemFind(const std::string& scene, const std::string& object,
                     std::optional<std::string> item = std::nullopt);
  // Use-item scenes: the item found earlier is now used.
  void HoItemUse(const std::string& item);
  // Removes what `found` holds from the scene (and the shadows with `shadows`).
  void ProcessHoStart(const std::string& scene, bool shadows);
  // The floating caption "obj_<n>_name" / "txt_<n>_name" over a found object; answers the
  // container's name, or "" when none is shown (a sixth copy of a showing caption, or an
  // object without a position). Without `suffix` a showing caption is not doubled.
  std::string HoShowObjectName(const std::string& object, const std::string& task, const std::string& scene,
                               bool suffix = true, std::optional<engine::Point> at = std::nullopt);

  // --- the scene's description and state (hidden_objects.cpp) ---
  // The scene's module when it is an HoScene, else null.
  HoScene* SceneOf(const std::string& scene);
  // The scene on screen: the room's name after its prefix ("" when no room is on screen).
  std::string SceneOnScreen();
  // `exitroom` of "ho_<h>" in the level's relations; "" when there is none.
  std::string ExitRoom(const std::string& scene);
  void SetExitRoom(const std::string& scene, const std::string& room);
  struct StageState {
    int current = 1;
    int last = 1;
    bool passed() const { return current > last; }
  };
  // The scene's stages from its record; none in a scene without stages. A damaged record
  // is set back to its start state (stage 1 of the scene's stage count), with a log line.
  std::optional<StageState> Stages(const std::string& scene);
  // The scene's Load: creates `stage` {1, last} when missing (or always with afresh).
  void EnsureStages(const std::string& scene, int last, bool afresh = false);
  // True while finds are left: the scene is not won and its stages are not all passed. A
  // scene past its last stage whose win is not marked yet is finished: its entry runs the win.
  bool IsUnfinished(const std::string& scene);
  // Finds are left in the scene: it is unfinished, or the item panel still counts down.
  bool FindsRemain(const std::string& scene);
  // Entering a scene that is not finished takes the inventory's input away; its PreClose
  // gives it back (InventoryInputOn).
  void HoldInventoryFor(const std::string& scene);
  void InventoryInputOn();

  // What a scene's PreOpen and PreClose do with the bookkeeping. Entering: outside "secret"
  // the visit is timed; a record not started yet is initialised with the marked names. Answers
  // true while the scene is still to be played; otherwise the completion step runs at once,
  // unless the caller runs it itself (`completion` false).
  bool EnterScene(const std::string& scene, const std::vector<std::string>& marked = {}, bool completion = true);
  // Leaving, outside "secret": both panels hidden, the find stopwatch closed, the inventory's
  // input back, achievement notices released.
  void LeaveScene(const std::string& scene);

  // --- completion (hidden_objects_completion.cpp) ---
  // The last find of `scene` is made (its last list has ended): the win is this scene's,
  // whatever room is on screen when its dialog shows or is answered. Outside "secret" the way out is held (the room lock) from here until the win
  // dialog or the scene's own ending takes over, and at most kWinHoldLimit seconds, so the
  // player cannot walk out of the moment between the last find and the win.
  void WinDue(const std::string& scene);
  static constexpr double kWinHoldLimit = 5;
  // The completion step of the scene whose win is due (else of the scene on screen): the next
  // stage, the scene's own ending or the win dialog. developer_skip ends the scene in any stage.
  void DialogHo_Show(bool developer_skip = false);
  // The win dialog was closed: "win_<h>" of the scene it was shown for fires, then its exit room
  // is entered (when that scene is still on screen).
  void DialogHo_Hide();

 private:
  // The record "win_<h>" under the progress type in play; null (logged with `op`) when none.
  engine::Json* Record(const std::string& scene, const char* op);
  // The record's list or map field, made when missing; a damaged one starts over, logged.
  engine::Json& ListField(engine::Json& rec, const std::string& scene, const char* field);
  engine::Json& MapField(engine::Json& rec, const std::string& scene, const char* field);
  void MarkUnmarked(const std::string& scene, const std::string& name, const char* op);
  void PlayTakeSound();
  // Shared steps of the finds: the stopwatch outside "secret".
  void FindStopwatch(const std::string& scene);
  // The panel's item countdown, lowered by one (not below 0).
  int LowerItemCountdown();
  void MarkSceneEventsDone(const std::string& scene);
  void HidePanels();
  LastModuleRef<HoScene> scene_;
  // The scene whose win is due or whose win dialog is open; "" when none.
  std::string won_scene_;
  SequenceHandle win_hold_;
};

}  // namespace game
