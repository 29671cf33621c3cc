#pragma once
// Full-screen videos and cut-scenes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/service_component.hpp"

namespace game {

class Videos : public ServiceComponent {
 public:
  explicit Videos(CommonImpl& owner);

  // True from the start of a full-screen video until its fade-out ends.
  bool VideoInProgress() const { return video_inprogress_; }
  // A full-screen video plays and its end (or its skip) has not run yet; its fade-out is after.
  bool FullscreenVideoRuns() const { return !video_.finished; }

  // Full-screen videos and cut-scenes (videos.cpp).
  static constexpr const char* kVideoObject = "vid_fullscreen_video";
  static constexpr const char* kCutSceneTimer = "tmr_common_cutscene";
  static constexpr const char* kStripeTop = "spr_int_dialog_video_top";
  static constexpr const char* kStripeBot = "spr_int_dialog_video_bot";
  // Plays the video asset full screen with its music and voice; Skip after skiptime seconds.
  // trg runs at the end or skip, once. One video at a time: a request while another plays
  // is refused, logged (during the other's fade-out it starts at once). Asked for by steps bound
  // to a room the player has left (room_binding.hpp), nothing plays and trg runs on the next clock
  // step; trg runs under the binding the video was started under.
  void PlayFullscreenVideo(const std::string& vidname, std::function<void()> trg = {},
                           std::optional<std::string> mus = std::nullopt, std::optional<std::string> voc = std::nullopt,
                           int skipmus = 1, double skiptime = 3.5, bool no_stripes = false, bool no_mus_after = false,
                           bool dont_stop_mus = false);
  // Plays the frame animation "cs_<name>" of the asset vidname with subtitle i
  // ("s_cs_<name>_<i>") from timers[i-1] seconds; times must be finite, not negative and not
  // decreasing, else the cut-scene plays without subtitles (logged).
  void PlayCutScene(const std::string& name, const std::string& vidname, std::vector<double> timers = {},
                    std::function<void()> trg = {}, std::optional<std::string> mus = std::nullopt,
                    std::optional<std::string> voc = std::nullopt, int skipmus = 1);
  const std::vector<double>& cs_sub_timers() const { return cs_sub_timers_; }

 private:
  bool video_inprogress_ = false;

  // The video or cut-scene shown last. `run` tells its end or skip from a late one of an earlier
  // show (the video dialog keeps the earlier skip while it fades out); `finished` makes the end
  // and the skip count once. The fade-outs need no such check: a new show stops the fade of the
  // object it takes over, so that fade's end never runs.
  struct ShowRun {
    std::uint64_t run = 0;
    bool finished = true;
    std::string object;
    std::string name;
    std::function<void()> trg;
    std::optional<std::string> mus;
    std::optional<std::string> voc;
    int skipmus = 1;
    bool no_mus_after = false;
    // The room binding it was started under: its end runs under it (room_binding.hpp).
    std::shared_ptr<RoomBinding> binding;
  };
  ShowRun video_;
  ShowRun cutscene_;
  std::uint64_t runs_ = 0;
  std::vector<double> cs_sub_timers_;
  void ShowVideoStripes(bool no_stripes);
  void StopFullscreenVideo(std::uint64_t run, bool skip);
  // The end of a video that does not play (asked for by a room the player has left).
  void EndUnplayed(std::function<void()> trg);
  void PlayCutSceneSub(std::size_t i);
  void StopCutScene(std::uint64_t run, bool skip);
};

}  // namespace game
