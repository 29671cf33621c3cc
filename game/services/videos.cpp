// Full-screen videos and frame-animation cut-scenes in the video dialog, with their music,
// voice, Skip and subtitles.
#include "game/services/videos.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/core/room_binding.hpp"
#include "game/services/common_impl.hpp"
#include "game/widgets/interface.hpp"

namespace game {

namespace {

constexpr double kVideoScale = 2.68;
constexpr double kVideoZ = 1000;
constexpr double kVideoFadeOut = 0.5;
constexpr double kVoiceFade = 0.5;
constexpr double kStripeAlpha = 0.6;
constexpr double kStripeSlide = 1;
constexpr double kCutSceneSkipDelay = 3.5;
constexpr double kCutSceneFadeOut = 0.4;
constexpr double kCutSceneTimerLinger = 0.7;
constexpr const char* kCutSceneFunc = "DoAnim";

struct Stripe {
  const char* name;
  double out_y;  // out of view
  double in_y;
};
constexpr Stripe kStripes[] = {{Videos::kStripeTop, -416, -352}, {Videos::kStripeBot, 417, 353}};

}  // namespace

Videos::Videos(CommonImpl& owner) : ServiceComponent(owner) {
  expose("PlayFullscreenVideo", &Videos::PlayFullscreenVideo,
         {.names = {"the video", "trg", "mus", "voc", "skipmus", "skiptime", "no_stripes", "no_mus_after", "dont_stop_mus"},
          .required = 1,
          .defaults = {nullptr, nullptr, nullptr, nullptr, 1, 3.5}});
  expose("PlayCutScene", &Videos::PlayCutScene,
         {.names = {"the name", "the animation", "the times", "trg", "mus", "voc", "skipmus"},
          .required = 2,
          .defaults = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1}});
}

// The stripes belong to the video dialog's look; without it there are none to move.
void Videos::ShowVideoStripes(bool no_stripes) {
  auto& scene = eng().scene();
  for (const Stripe& s : kStripes) {
    if (!scene.exists(s.name)) continue;
    scene.set_many({{s.name, {{"y", s.out_y}, {"alpha", no_stripes ? 0 : kStripeAlpha}}}});
    if (no_stripes) eng().anim().stop_prop(s.name, engine::Prop::Y);
    else eng().anim().animate(s.name, engine::Prop::Y, {{0, s.out_y}, {kStripeSlide, s.in_y, engine::kEaseOut}});
  }
}

// --- full-screen video ----------------------------------------------------------------------------

void Videos::PlayFullscreenVideo(const std::string& vidname, std::function<void()> trg, std::optional<std::string> mus,
                                     std::optional<std::string> voc, int skipmus, double skiptime, bool no_stripes,
                                     bool no_mus_after, bool dont_stop_mus) {
  auto& E = eng();
  if (vidname.empty()) {
    E.log().debug("PlayFullscreenVideo: no video given; nothing plays");
    return;
  }
  if (!video_.finished) {
    E.log().debug("PlayFullscreenVideo: " + vidname + " is refused while " + video_.name + " plays");
    return;
  }
  // Asked for by a room the player has left: nothing plays, and its end follows as after its skip
  // (what it records is kept, what it shows is dropped in turn).
  if (DroppedAway("PlayFullscreenVideo " + vidname)) return EndUnplayed(std::move(trg));
  auto& scene = E.scene();
  if (!scene.exists(kVideoObject)) {
    E.log().missing_object("play the full-screen video", kVideoObject);
    return;
  }
  if (!std::isfinite(skiptime) || skiptime < 0) {
    E.log().debug("PlayFullscreenVideo: the Skip delay of " + vidname + " is not a time; 3.5 s is used");
    skiptime = 3.5;
  }
  const std::uint64_t run = ++runs_;
  video_ = ShowRun{run, false, kVideoObject, vidname, std::move(trg), mus, voc, skipmus, no_mus_after};
  video_.binding = CurrentRoomBinding(runtime());

  video_inprogress_ = true;
  if (Interface* ui = interface()) ui->video().BBTHide();
  ShowVideoStripes(no_stripes);
  E.anim().stop_prop(kVideoObject, engine::Prop::Alpha);  // the fade-out of the video before
  scene.set_many({{kVideoObject,
                   {{"picture", vidname}, {"x", 512}, {"y", 384}, {"z", kVideoZ}, {"input", true}, {"active", true},
                    {"visible", true}, {"alpha", 1}, {"scale_x", kVideoScale}, {"scale_y", kVideoScale}}}});
  if (mus) sound().PlayAudio("vid_mus", *mus, 0, dont_stop_mus);
  if (voc) sound().PlayAudio("voc", *voc);
  if (Interface* ui = interface())
    // The dialog's catcher takes the clicks beside the video too (black bars, wide screens).
    ui->video().DialogVideoShow(kVideoObject, 1, [this, run] { StopFullscreenVideo(run, true); }, skiptime);
  E.video().play(kVideoObject, false, [this, run] { StopFullscreenVideo(run, false); });
}

void Videos::EndUnplayed(std::function<void()> trg) {
  if (!trg) return;
  // On the next clock step, under the binding it was asked under: a room switch in progress (the
  // one that left the room) ends first, so a switch the end makes is not overtaken by it.
  auto& E = eng();
  const int start = E.starts();
  E.clock().after(0, [this, start, binding = CurrentRoomBinding(runtime()), trg = std::move(trg)] {
    if (eng().starts() != start || eng().restart_pending()) return;
    const RoomBound bound(runtime(), binding);
    trg();
  });
}

void Videos::StopFullscreenVideo(std::uint64_t run, bool skip) {
  if (run != video_.run || video_.finished) return;  // finished once; the later of end and skip is ignored
  video_.finished = true;
  const ShowRun v = video_;
  const RoomBound bound(runtime(), v.binding);
  auto& E = eng();
  if (skip) {
    if (v.skipmus == 1) sound().StopAllMus(true, true);
    if (v.voc) E.sound().stop_path(*v.voc, kVoiceFade);
  }
  engine::Engine* Ep = &E;
  E.anim().animate(kVideoObject, engine::Prop::Alpha, {{0, 1}, {kVideoFadeOut, 0}}, false, [this, Ep] {
    Ep->video().stop(kVideoObject);
    // At rest the object takes no clicks, wherever the dialog left it.
    Ep->scene().set_many({{kVideoObject, {{"input", false}, {"active", false}}}});
    video_inprogress_ = false;
  });
  if (Interface* ui = interface()) ui->video().DialogVideoHide();
  if (!v.no_mus_after && sound().additional_music().empty() && (!skip || v.skipmus == 1 || sound().GetCurrentMusic().empty()))
    sound().PlayBackgroundMusic(true);
  if (v.trg) v.trg();
}

// --- cut-scene ------------------------------------------------------------------------------------

void Videos::PlayCutScene(const std::string& name, const std::string& vidname, std::vector<double> timers,
                              std::function<void()> trg, std::optional<std::string> mus, std::optional<std::string> voc,
                              int skipmus) {
  auto& E = eng();
  if (!DialogButtons::IsPlainName(name)) {
    E.log().debug("PlayCutScene: '" + name + "' is not a cut-scene name (letters, digits, '_'); nothing plays");
    return;
  }
  if (!cutscene_.finished) {
    E.log().debug("PlayCutScene: " + name + " is refused while " + cutscene_.name + " plays");
    return;
  }
  if (DroppedAway("PlayCutScene " + name)) return EndUnplayed(std::move(trg));
  for (std::size_t i = 0; i < timers.size(); ++i) {
    if (!std::isfinite(timers[i]) || timers[i] < 0 || (i > 0 && timers[i] < timers[i - 1])) {
      E.log().debug("PlayCutScene: the subtitle times of " + name +
                    " must be seconds that do not decrease; it plays without subtitles");
      timers.clear();
      break;
    }
  }
  auto& scene = E.scene();
  auto& anim = E.anim();
  const std::string object = "cs_" + name;
  // A layout may hold the animation object with its frame lengths; otherwise it is made here.
  if (scene.exists(object)) {
    anim.stop_object(object);
  } else {
    scene.create(object, engine::Kind::FrameAnim, engine::Scene::kInterfaceLayer);
  }
  scene.set_many({{object,
                   {{"picture", vidname}, {"x", -171}, {"y", 0}, {"z", kVideoZ}, {"input", true}, {"active", true},
                    {"visible", true}, {"alpha", 1}, {"frame_func", kCutSceneFunc},
                    {"input_rect", {0, 0, 1366, 768}}}}});

  const std::uint64_t run = ++runs_;
  cutscene_ = ShowRun{run, false, object, name, std::move(trg), mus, voc, skipmus, false};
  cutscene_.binding = CurrentRoomBinding(runtime());
  cs_sub_timers_ = std::move(timers);
  if (mus) sound().PlayAudio("vid_mus", *mus);
  if (voc) sound().PlayAudio("voc", *voc);
  ShowVideoStripes(false);
  if (Interface* ui = interface())
    ui->video().DialogVideoShow(object, 1, [this, run] { StopCutScene(run, true); }, kCutSceneSkipDelay);
  anim.play_frames(object, kCutSceneFunc, false, [this, run] { StopCutScene(run, false); });

  sound().EnsureTimer(kCutSceneTimer);
  if (!cs_sub_timers_.empty()) {
    auto& t = E.timers();
    t.set_duration(kCutSceneTimer, cs_sub_timers_.front());
    t.set_on_end(kCutSceneTimer, [this] { PlayCutSceneSub(1); });
    t.start(kCutSceneTimer);
  }
}

// A step on the timer, whose end the cut-scene's finish replaces: no step reaches a later one.
void Videos::PlayCutSceneSub(std::size_t i) {
  if (cutscene_.finished || i == 0 || i > cs_sub_timers_.size()) return;
  if (Interface* ui = interface()) {
    ui->video().DialogVideoSubtitleHide();
    ui->video().DialogVideoSubtitleShow("s_cs_" + cutscene_.name + "_" + std::to_string(i));
  }
  if (i == cs_sub_timers_.size()) return;  // the last stays until the end
  auto& t = eng().timers();
  t.set_duration(kCutSceneTimer, cs_sub_timers_[i] - cs_sub_timers_[i - 1]);
  t.set_on_end(kCutSceneTimer, [this, i] { PlayCutSceneSub(i + 1); });
  t.start(kCutSceneTimer);
}

void Videos::StopCutScene(std::uint64_t run, bool skip) {
  if (run != cutscene_.run || cutscene_.finished) return;
  cutscene_.finished = true;
  const ShowRun c = cutscene_;
  const RoomBound bound(runtime(), c.binding);
  auto& E = eng();
  auto& anim = E.anim();
  if (skip) {
    if (c.skipmus == 1) sound().StopAllMus();
    if (c.voc) E.sound().stop_path(*c.voc, kVoiceFade);
    anim.stop_prop(c.object, engine::Prop::Frame);
  }
  engine::Engine* Ep = &E;
  anim.animate(c.object, engine::Prop::Alpha, {{0, 1}, {kCutSceneFadeOut, 0}}, false,
               [Ep, object = c.object] { Ep->scene().remove(object); });
  if (Interface* ui = interface()) {
    ui->video().DialogVideoSubtitleHide();
    ui->video().DialogVideoHide();
  }
  if (!skip || c.skipmus == 1 || sound().GetCurrentMusic().empty()) sound().PlayBackgroundMusic();
  // The subtitle steps end before the callback runs, so a cut-scene it starts keeps its own.
  cs_sub_timers_.clear();
  sound().EnsureTimer(kCutSceneTimer);
  auto& t = E.timers();
  t.set_duration(kCutSceneTimer, kCutSceneTimerLinger);
  t.set_on_end(kCutSceneTimer, [Ep] { Ep->scene().detach(kCutSceneTimer); });
  t.start(kCutSceneTimer);
  if (c.trg) c.trg();
}

}  // namespace game
