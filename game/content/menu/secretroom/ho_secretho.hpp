#pragma once
// The secret room's timed challenges ho_secretho1..3: a hidden-object scene searched pair by
// pair under the progress type "secret", entered only through the secret room's portals with
// its record reset and the clock at zero. The three differ only in their item count and the
// names of their stage animation's pieces (HoSecrethoDesc); this class is all the rest.
//
// A run: the task panel shows the current pair as two picture tasks and the count still to
// find; the second find of a pair locks input until the next pair's list has faded in (the
// stage change waits for both finds to reach the panel); after the last pair the clock stops,
// the win animation plays and the result window leads back to the secret room. The exit gate
// asks before it leaves and is dead from the last find on.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/scene_snapshot.hpp"
#include "game/services/ho_scene.hpp"
#include "game/widgets/task_panel_scene.hpp"
#include "game/core/sequence.hpp"

namespace game {

struct HoSecrethoDesc {
  int n = 1;      // the challenge's number: "ho_secretho<n>"
  int items = 10;  // N, an even count: stage s holds items 2s-1 and 2s
  // The stage animation's frame functions: the intro and idle of stage s, its end (that of
  // the last stage is the win animation).
  std::function<std::string(int)> intro, idle, end;
  // The containers' animation tags of each stage (entry s - 1): {con_1, con_2}, two digits each.
  std::vector<std::pair<int, int>> tags;
};

class HoSecretho : public RoomModule, public HoScene, public TaskPanelScene {
 public:
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_ho_mg_mus";
  static constexpr const char* kExitRoom = "rm_secretroom";
  static constexpr const char* kExtraTrack = "assets/levels/menu/rm_extra/music/soundtrack_";  // + game.num_track
  static constexpr double kFade = 0.3;
  static constexpr double kShift = 171;

  HoSecretho(Runtime& rt, HoSecrethoDesc desc);

  const HoSecrethoDesc& desc() const { return desc_; }
  int stages() const { return desc_.items / 2; }
  std::string scene() const { return "secretho" + std::to_string(desc_.n); }
  std::string win_event() const { return "win_" + scene(); }
  std::string Item(int k) const;      // spr_secretho<n>_item<k>, the picture clicked
  std::string Find(int k) const;      // obj_secretho<n>_item<k>, the find that flies
  std::string TaskImg(int k) const;   // spr_secretho<n>_item<k>_task_img
  std::string Container(int c) const; // obj_secretho<n>_item_con_<c>
  std::string Holder() const;         // obj_secretho<n>_hoitems
  std::string TaskHolder() const;     // obj_secretho<n>_tasks_img
  std::string StageAnim() const;      // anm_secretho<n>_stage
  std::string Gate() const;           // grm_secretho<n>_secretroom
  std::string Ambience() const;
  static std::string Tag(int digits);  // "tag_glow_<nn>"

  // The pair counter: 0 or 1 between finds.
  int current_items() const { return current_items_; }
  std::size_t snapshot_size() const { return start_.size(); }

  // A click on the picture of "item<k>".
  void ItemFound(const std::string& item);
  // The stage change to stage s (2 to S), and the win after the last pair.
  void StageChange(int s);
  void win();

  // HoScene
  std::vector<std::string> tasks_img() const override;
  std::optional<int> task_count_show() const override { return desc_.items; }
  int stage_count() const override { return stages(); }
  void HoComplete() override;
  bool Stage(int s) override;
  bool has_win() const override { return true; }
  void Win() override { win(); }
  // TaskPanelScene
  std::string change_stage_anim_type() const override { return "alp"; }
  std::vector<std::string> panel_tasks_img() const override { return tasks_img(); }
  std::optional<int> panel_task_count_show() const override { return desc_.items; }

 protected:
  void Register() final;
  void Load() override {}
  void PreOpen() final;
  void Open() final;
  void PreClose() final;
  void Close() final;

 private:
  engine::Json* Record();
  int CurrentStage();
  // The task list of stage s; for s >= 2 the input moves from the last pair to this one.
  engine::Json StagesTask(int s);
  void ResetScene();
  void CreateNewObjects();
  void SetPair(int s);
  // The item number of "item<k>"; 0 when it is none.
  int ItemNumber(const std::string& item) const;

  HoSecrethoDesc desc_;
  int current_items_ = 0;
  SceneSnapshot start_;
  SequenceHandle run_;
};

}  // namespace game
