#pragma once
// The diary, chapter 1's first hidden-object scene, opened from the diary's close-up in the
// inventory. Each of the first four spreads has a phrase written on the page whose three words
// are found on the spread's pages; then the diary turns to the next spread. The fifth spread holds
// the pencil, the reward; the diary leaves the inventory and the scene returns to the room from
// which it was opened.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/ho_scene_frame.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoStory : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level1/ho_story/mod_story";
  static constexpr const char* kName = "ho_story";
  static constexpr const char* kScene = "story";
  static constexpr const char* kDefaultExit = "rm_neartowngates";
  static constexpr const char* kGate = "grm_story_neartowngates";
  static constexpr const char* kSender = "story_neartowngates";
  static constexpr const char* kTurnSound = "assets/levels/level1/audio/sfx/aud_ho_story_turn";
  static constexpr const char* kChange = "anm_story_change";
  static constexpr const char* kTask = "obj_story_task";
  static constexpr const char* kTimer = "tmr_story_timer";
  static constexpr const char* kPencil = "spr_story_pencil";
  static constexpr int kSpreads = 4;
  static constexpr int kPencilStage = 5;

  // The words of each spread, in the order that numbers them in the phrase.
  static const std::array<std::array<const char*, 3>, kSpreads> kWords;
  struct TaskPos {
    double x, y, size, width;
    const char* font;
  };
  static const std::array<TaskPos, kSpreads> kTaskPos;

  explicit HoStory(Runtime& rt);

  // TaskPanelScene
  std::string hop_type() const override { return hop_type_; }
  std::string change_stage_anim_type() const override { return change_stage_anim_type_; }
  std::vector<std::vector<std::string>> voice_tasks() const override;

  // A word of the spreads was clicked; any other word is refused.
  void ItemFound(const std::string& word);
  void PencilFind();
  // The progress type of the last entry.
  const std::string& cur_progress() const { return cur_progress_; }
  // The room names a room of the chapter; else the diary's default exit room.
  static std::string ChapterRoomOr(const std::string& room, const std::vector<std::string>& rooms);

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void Load() override;
  void StoryEntry() override;
  void ReplayReset() override;
  void ReplayEntry() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void StoryTutorials() override;
  void SceneClose() override;

 private:
  void ShowSpread(int current);
  void SetNewTask(int spread);
  void SetOldTask();
  void TurnPage(int n);
  void LastPage();
  void StyleLine(const std::string& font, double size, double width, bool ink);
  // The replay task's objects of a word (the word sprite and its further parts).
  std::vector<std::string> PartsOf(const std::string& word) const;
  bool WordFound(int spread, int k);

  std::string hop_type_ = "voice2";
  std::string change_stage_anim_type_ = "alp";
  std::string cur_progress_ = "std";
  SequenceHandle turn_;
  struct LookState {
    double alpha;
    bool input;
  };
  std::optional<LookState> look_before_;
};

}  // namespace game
