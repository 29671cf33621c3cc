/*
 * Keeps a two-sided note on one flag, turned_, beside the page state inside NotePages. Open fades
 * the sheet and backdrop in under a lock, Turn sets the flag, and LeaveBack clears it and tells
 * the caller that the back was left. Shut puts the scene objects straight back to the front while
 * the event is not done, then closes the pages.
 */
#include "game/kit/photo_note.hpp"

#include <stdexcept>

#include "engine/engine.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"

namespace game {

// pages_ copies its description from desc_.note, the parameter being moved from by then, so desc_
// must stay declared before pages_.
PhotoNote::PhotoNote(Runtime& rt, PhotoNoteDesc desc)
    : RuntimeAccess(rt), desc_(std::move(desc)), pages_(rt, desc_.note) {
  if (desc_.note.pages.size() != 2) throw std::invalid_argument("a photo note has a front and a back");
  if (desc_.sheet.empty()) throw std::invalid_argument("a photo note needs its sheet");
}

void PhotoNote::Debug(const std::string& text) { eng().log().debug(desc_.owner + ": " + text); }

// Openness is read from the sheet's alpha, so a sheet still fading in already counts as open.
bool PhotoNote::IsOpen() {
  auto& sc = eng().scene();
  return sc.exists(desc_.sheet) && sc.num(sc.find(desc_.sheet), engine::Prop::Alpha) > 0;
}

void PhotoNote::FadeBackdrop(double from, double to) {
  if (!desc_.backdrop.empty() && eng().scene().exists(desc_.backdrop))
    eng().anim().animate(desc_.backdrop, engine::Prop::Alpha, {{0, from}, {desc_.note.fade, to}});
}

bool PhotoNote::CanOpen() {
  if (cmn().flags().IsEventDone(desc_.note.event) || !eng().scene().exists(desc_.sheet)) {
    Debug("the photo has been taken");
    return false;
  }
  if (IsOpen()) {
    Debug("the note is open");
    return false;
  }
  return true;
}

bool PhotoNote::Open() {
  if (!CanOpen()) return false;
  pages_.Open();
  eng().scene().set_many({{desc_.sheet, {{"input", true}}}});
  Sequence s(runtime());
  s.Lock();
  if (!desc_.open_sound.empty()) s.Sound(desc_.open_sound);
  s.Then([this] { FadeBackdrop(0, desc_.backdrop_alpha); })
      .Animate(desc_.sheet, engine::Prop::Alpha, {{0, 0}, {desc_.note.fade, 1}});
  if (!desc_.open_text.empty()) s.Then([this] { cmn().texts().ShowBbt(desc_.open_text); });
  s.Unlock().Run();
  return true;
}

bool PhotoNote::Turn() {
  if (turned_) {
    Debug("the note is turned");
    return false;
  }
  if (!IsOpen()) {
    Debug("the note is not open");
    return false;
  }
  // The flag follows an accepted turn only; a refused one leaves LeaveBack answering false.
  if (!pages_.Turn(1)) return false;
  turned_ = true;
  return true;
}

// Clearing the flag first makes a second call answer false, so one turn yields one take.
bool PhotoNote::LeaveBack() {
  if (!turned_) return false;
  turned_ = false;
  FadeBackdrop(desc_.backdrop_alpha, 0);
  return true;
}

void PhotoNote::Shut() {
  if (!cmn().flags().IsEventDone(desc_.note.event)) {
    auto& sc = eng().scene();
    auto set = [&sc](const std::string& object, engine::Json props) {
      if (!object.empty() && sc.exists(object)) sc.set_many({{object, std::move(props)}});
    };
    set(desc_.sheet, {{"alpha", 0.0}, {"input", false}});
    set(desc_.note.pages[0], {{"alpha", 1.0}, {"input", true}});
    set(desc_.note.pages[1], {{"alpha", 0.0}, {"input", false}});
    set(desc_.backdrop, {{"alpha", 0.0}});
  }
  pages_.Close();
}

void PhotoNote::Reset() { turned_ = false; }

}  // namespace game
