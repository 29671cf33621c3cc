/*
 * Plays a chapter's outro video and then either switches to the next chapter or ends the story
 * with the credits. Both endings share PlayOutro and TintBlack, and their follow-up runs as the
 * callback handed to the video call. Progress is written to the saved state in that callback, so
 * it is not recorded before then.
 */
#include "game/kit/chapter_end.hpp"

#include <optional>

#include "game/kit/chapter_module.hpp"
#include "game/services/sound.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// An empty path stands for no music or no voice and is passed on as nullopt.
std::optional<std::string> Given(const std::string& path) {
  return path.empty() ? std::nullopt : std::optional<std::string>(path);
}
}  // namespace

void ChapterOutro::ResumeLook() {
  cmn().Lock(1);
  cmn().sound().StopAllEnv();
  TintBlack();
}

void ChapterOutro::PlayOutro(std::function<void()> then) {
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(outro_.video, std::move(then), Given(outro_.music), Given(outro_.voice));
}

void ChapterOutro::TintBlack() {
  auto& scene = eng().scene();
  if (!scene.exists(room_)) return eng().log().debug("chapter end: no room object " + room_ + " to tint");
  scene.set_many({{room_, {{"r", 0}, {"g", 0}, {"b", 0}}}});
}

// The base is initialised first, so it reads desc.room and desc.outro before desc is moved into
// desc_.
ChapterHandOver::ChapterHandOver(Runtime& rt, HandOverDesc desc)
    : ChapterOutro(rt, desc.room, desc.outro), desc_(std::move(desc)) {}

void ChapterHandOver::Play() {
  // The callback holds `this`, so the object has to live until the video has called it.
  PlayOutro([this] { Switch(); });
}

void ChapterHandOver::Resume() {
  cmn().Lock(0);
  Play();
}

void ChapterHandOver::Switch() {
  TintBlack();
  if (desc_.before_switch) desc_.before_switch();
  common().LevelSwitch(desc_.level, desc_.param);
  // The switch saves once this step has returned: what is written now is saved with it, so a
  // continued game starts in the next chapter.
  SavedState saved(eng());
  saved.set_chapter(desc_.prg_type, desc_.level);
  saved.set_currentroom(desc_.prg_type, desc_.start_room);
}

StoryEnd::StoryEnd(Runtime& rt, StoryEndDesc desc) : ChapterOutro(rt, desc.room, desc.outro), desc_(std::move(desc)) {}

void StoryEnd::Play(std::function<void()> then) {
  // The caller's step runs first, before the room is tinted and the widgets are hidden.
  PlayOutro([this, then = std::move(then)] {
    if (then) then();
    TintBlack();
    EndLevel();
  });
}

void StoryEnd::Resume() {
  cmn().Lock(0);
  Play();
}

void StoryEnd::EndLevel() {
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    // Input goes off for the whole set before the first widget is hidden.
    for (const char* id : kEndWidgets) ui->WidgetSetInput(id, false);
    for (const char* id : kEndWidgets) ui->WidgetSetVisible(id, false, false);
  } else {
    eng().log().debug("chapter end: the interface is not loaded; no widgets to hide");
  }
  SavedState saved(eng());
  // A missing record costs only the gamewin flag; the credits still follow.
  if (engine::Json* rec = saved.common_record(desc_.prg_type)) (*rec)["gamewin"] = true;
  else eng().log().debug("chapter end: the saved state has no common record of \"" + desc_.prg_type + "\"");
  if (desc_.prg_type == "std") saved.root()["global_gamewin"] = true;
  // A switch that records no room: the saved room stays the chapter's last one.
  cmn().GotoRoom(module_name::kRmCredits, 0, true);
}

void StoryEnd::ClearInProgress() {
  auto* chapter = module<ChapterModule>(desc_.level);
  if (!chapter) return eng().log().debug("chapter end: the chapter " + desc_.level + " is not loaded");
  chapter->in_progress = false;
}

}  // namespace game
