// Facades of the narration bar, the tutorial box and the video dialog. Each looks its widget's
// module up at the moment of the call and keeps what it was asked to show in `shown_`.
#include <stdexcept>

#include "game/shared/interface/interface.hpp"

namespace game {

namespace {
constexpr const char* kBlackBarText = "int_blackbartext";
constexpr const char* kTutorial = "int_tutorial";
constexpr const char* kDialogVideo = "int_dialog_video";
constexpr const char* kInventoryObject = "int_inventory";
constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

double number_or(const engine::Args& a, std::size_t i, double fallback) {
  return i < a.size() && a[i].is_number() ? a[i].get<double>() : fallback;
}
}  // namespace

bool Interface::ExposeTexts() {
  expose("BBTShow", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("interface.BBTShow needs a text id");
    BBTShow(a[0].get<std::string>(), a.size() > 1 ? a[1] : engine::Json());
    return engine::Json();
  });
  expose("BBTHide", &Interface::BBTHide);
  expose("TutorialShow", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("interface.TutorialShow needs a text id");
    const bool force = a.size() > 5 && (a[5].is_boolean() ? a[5].get<bool>() : number_or(a, 5, 0) != 0);
    TutorialShow(a[0].get<std::string>(), static_cast<int>(number_or(a, 1, 1)), number_or(a, 2, 512), number_or(a, 3, 384),
                 a.size() > 4 ? a[4] : engine::Json(), force);
    return engine::Json();
  });
  expose("TutorialHide", &Interface::TutorialHide);
  expose("DialogVideoHide", &Interface::DialogVideoHide);
  expose("DialogVideoSkip", &Interface::DialogVideoSkip);
  expose("DialogVideoSubtitleShow", &Interface::DialogVideoSubtitleShow);
  expose("DialogVideoSubtitleHide", &Interface::DialogVideoSubtitleHide);
  expose("GetDialogVideoActive", [this](const engine::Args&) {
    const std::string video = GetDialogVideoActive();
    return video.empty() ? engine::Json() : engine::Json(video);
  });
  return true;
}

void Interface::BBTShow(const std::string& text, const engine::Json& params) {
  shown_.bbt = text;
  shown_.bbt_params = params;
  eng().log().debug("bbt: " + text);
  eng().modules().call(kBlackBarText, "Show", {text, params});
}

void Interface::BBTHide() {
  shown_.bbt.clear();
  shown_.bbt_params = engine::Json();
  eng().modules().call(kBlackBarText, "Hide");
}

void Interface::TutorialShow(const std::string& text, int input_block, double x, double y, const engine::Json& arrows,
                             bool force) {
  shown_.tutorial = text;
  shown_.tutorial_input = input_block;
  shown_.tutorial_pos = {x, y};
  shown_.tutorial_arrows = arrows;
  eng().log().debug("tutorial: " + text);
  eng().modules().call(kTutorial, "Show", {text, input_block, x, y, arrows, force});
}

void Interface::TutorialHide(bool force) {
  shown_.tutorial.clear();
  shown_.tutorial_arrows = engine::Json();
  eng().modules().call(kTutorial, "Hide", {force});
}

void Interface::DialogVideoShow(const std::string& object, int input_block, std::function<void()> on_skip,
                                double skip_delay) {
  auto& scene = eng().scene();
  if (scene.exists(kInventoryObject)) scene.set_prop(kInventoryObject, "input", false);
  if (!shown_.video.empty()) return;
  shown_.video = object;
  shown_.video_input_block = input_block;
  const double delay = skip_delay > 0 ? skip_delay + kVideoSkipFade : 0;
  shown_.video_skip_at = eng().clock().now() + kVideoDialogFade + delay;
  video_skip_ = std::move(on_skip);
  eng().log().debug("video dialog: " + object);
  eng().modules().call(kDialogVideo, "Show", {object, input_block, skip_delay});
}

void Interface::DialogVideoHide() {
  auto& scene = eng().scene();
  if (scene.exists(kInventoryObject)) scene.set_prop(kInventoryObject, "input", true);
  if (shown_.video.empty()) return;
  shown_.video.clear();
  shown_.subtitle.clear();
  video_skip_ = nullptr;
  eng().modules().call(kDialogVideo, "Hide");
}

bool Interface::DialogVideoSkip() {
  if (shown_.video.empty() || !video_skip_) {
    eng().log().debug("video dialog: Skip without a video");
    return false;
  }
  // Compared with half a step of slack: the clock moves in whole steps.
  if (eng().clock().now() + eng().clock().step() / 2 < shown_.video_skip_at) {
    eng().log().debug("video dialog: Skip does not take clicks yet");
    return false;
  }
  eng().modules().call("common_impl", "PlayAudio", {"snd", kClickSound});
  // A copy: the callback hides the dialog, which drops the stored one.
  const auto skip = video_skip_;
  skip();
  return true;
}

void Interface::DialogVideoSubtitleShow(const std::string& text) {
  shown_.subtitle = text;
  eng().log().debug("subtitle: " + text);
  eng().modules().call(kDialogVideo, "SubtitleShow", {text});
}

void Interface::DialogVideoSubtitleHide() {
  shown_.subtitle.clear();
  eng().modules().call(kDialogVideo, "SubtitleHide");
}

std::string Interface::GetDialogVideoActive() {
  if (auto r = eng().modules().call(kDialogVideo, "GetDialogVideoActive")) return r->is_string() ? r->get<std::string>() : "";
  return shown_.video;
}

}  // namespace game
