/*
 * Shows a note page by page and keeps its event's hint in step with the page. Open puts page 1 on,
 * Turn moves the page number at once and then plays the change under the input lock, and Close
 * resets the state but leaves the page objects as they are. While the event is undone, an open
 * note holds hint_dont_close_note up.
 */
#include "game/kit/note_pages.hpp"

#include <stdexcept>

#include "engine/engine.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"

namespace game {

NotePages::NotePages(Runtime& rt, NoteDesc desc) : RuntimeAccess(rt), desc_(std::move(desc)) {
  if (desc_.pages.empty()) throw std::invalid_argument("a note needs at least one page");
}

std::vector<std::string> NotePages::Numbered(const std::string& prefix, int count) {
  std::vector<std::string> pages;
  for (int n = 1; n <= count; ++n) pages.push_back(prefix + std::to_string(n));
  return pages;
}

void NotePages::Show(const std::string& object, double alpha, bool input) {
  if (!eng().scene().exists(object)) return eng().log().debug("note: no page " + object);
  eng().scene().set_many({{object, {{"alpha", alpha}, {"input", input}}}});
}

void NotePages::HintAt(const std::string& object) {
  if (desc_.event.empty() || object.empty() || cmn().flags().IsEventDone(desc_.event)) return;
  auto it = ctx().game->hint.find(desc_.event);
  // The record is changed in place, in the field that goes with its type: get_obj for "get",
  // use_place for the others.
  if (it == ctx().game->hint.end()) return eng().log().debug("note: no hint record " + desc_.event + " to follow the note");
  (it->second.type == "get" ? it->second.get_obj : it->second.use_place) = object;
}

void NotePages::Open() {
  page_ = 1;
  open_ = true;
  // watched_ keeps a reopened note from subscribing again to the same common module. The
  // subscription outlives Close, so the callback checks open_ before it touches the flag.
  if (!desc_.event.empty() && watched_ != &cmn()) {
    watched_ = &cmn();
    cmn().AddSubscriber(desc_.event, [this] {
      if (open_) cmn().hint_effects().hint_dont_close_note = false;
    }, "instant");
  }
  if (!desc_.event.empty() && !cmn().flags().IsEventDone(desc_.event)) {
    if (!desc_.hints.empty()) HintAt(desc_.hints[0]);
    cmn().hint_effects().hint_dont_close_note = true;
  }
  // All pages are set, not just the first, since an earlier visit may have left another one
  // showing.
  for (int n = 1; n <= static_cast<int>(desc_.pages.size()); ++n) Show(Page(n), n == 1 ? 1 : 0, n == 1);
}

bool NotePages::Turn(int from) {
  if (from == 0) from = page_;
  // The number passed in must be the page that is on, so a second click on a page already turning
  // is refused. With wrap and three pages, page 3 goes on to page 1.
  if (from != page_ || (last() && !desc_.wrap)) {
    eng().log().debug("note: page " + std::to_string(from) + " does not turn (page " + std::to_string(page_) + " of " +
                      std::to_string(desc_.pages.size()) + " is on)");
    return false;
  }
  const std::string left = Page(from);
  const int to = last() ? 1 : from + 1;
  const std::string next = Page(to);
  page_ = to;
  const double fade = desc_.fade;
  Sequence s(runtime());
  s.Lock();
  if (!desc_.turn_sound.empty()) s.Sound(desc_.turn_sound);
  const std::size_t index = static_cast<std::size_t>(from);
  if (!desc_.sheet.empty()) {
    // The sheet's animation turns it; the pages change beside it.
    s.Then([this, left, next, fade] {
      auto& sc = eng().scene();
      if (sc.exists(left)) eng().anim().animate(left, engine::Prop::Alpha, {{0, 1}, {fade, 0}});
      if (sc.exists(next)) eng().anim().animate(next, engine::Prop::Alpha, {{0, 0}, {fade, 1}});
    });
    // sheet_funcs counts from 0 and pages from 1: leaving page 2 plays entry 1, and a list too
    // short for it gives an empty name.
    s.Frames(desc_.sheet, index <= desc_.sheet_funcs.size() ? desc_.sheet_funcs[index - 1] : std::string(), 0);
  } else if (desc_.fade_out) {
    s.Then([this, next, fade] {
      if (eng().scene().exists(next)) eng().anim().animate(next, engine::Prop::Alpha, {{0, 0}, {fade, 1}});
    });
    s.Animate(left, engine::Prop::Alpha, {{0, 1}, {fade, 0}});
  } else {
    s.Animate(next, engine::Prop::Alpha, {{0, 0}, {fade, 1}});
  }
  const std::size_t hint = static_cast<std::size_t>(to - 1);
  // Input moves to the new page only after the change has played, and the names are captured by
  // value because this step can run after Turn has returned.
  s.Unlock().Then([this, left, next, hint] {
    if (!desc_.turned_text.empty()) cmn().texts().ShowBbt(desc_.turned_text);
    if (eng().scene().exists(left)) eng().scene().set_many({{left, {{"input", false}}}});
    if (eng().scene().exists(next)) eng().scene().set_many({{next, {{"input", true}}}});
    if (hint < desc_.hints.size()) HintAt(desc_.hints[hint]);
  });
  s.Run();
  return true;
}

void NotePages::Close() {
  page_ = 1;
  open_ = false;
  HintAt(desc_.closed_hint);
  cmn().hint_effects().hint_dont_close_note = false;
}

}  // namespace game
