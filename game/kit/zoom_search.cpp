/*
 * Runs a search for items inside a zoom, with the found flags in a saved record as the source for
 * drawing, counting and testing. A click that counts takes a hold on the interface, stores its
 * flag and starts a sequence; when the last running sequence ends, the hold is dropped and the
 * check points the hint, turns the page or wins. The zoom's hooks draw before opening, check on
 * opening and cancel what still runs on closing.
 */
#include "game/kit/zoom_search.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {

// The length must match exactly, because Find and Store index the list by item number without
// looking at its size.
bool IsFlags(const engine::Json& v, int count) {
  if (!v.is_array() || v.size() != static_cast<std::size_t>(count)) return false;
  return std::all_of(v.begin(), v.end(), [](const engine::Json& f) { return f.is_number() && (f == 0 || f == 1); });
}

}  // namespace

// The base class reads desc.record before desc is moved into desc_, since bases are initialised
// before members.
ZoomSearch::ZoomSearch(Runtime& rt, ZoomSearchDesc desc)
    : RuntimeAccess(rt), SceneHelpers(rt.engine, desc.record), desc_(std::move(desc)) {
  if (desc_.record.empty() || !desc_.item) throw std::invalid_argument("a zoom search needs its record and its items");
  if (desc_.pages.empty() || std::any_of(desc_.pages.begin(), desc_.pages.end(), [](int n) { return n < 1; }))
    throw std::invalid_argument("the search " + desc_.record + " needs pages of at least one item");
  const std::vector<int> pages = desc_.pages;
  auto start = [pages] {
    auto flags = [](int n) { return engine::Json(std::vector<int>(static_cast<std::size_t>(n), 0)); };
    if (pages.size() == 1) return flags(pages[0]);
    // Pages {2, 3} start as {1, {0, 0}, {0, 0, 0}}, while a single page of 3 is just {0, 0, 0}
    // with no page number.
    engine::Json s = engine::Json::array({1});
    for (int n : pages) s.push_back(flags(n));
    return s;
  };
  auto valid = [pages](const engine::Json& s) {
    if (pages.size() == 1) return IsFlags(s, pages[0]);
    if (!s.is_array() || s.size() != pages.size() + 1 || !s[0].is_number_integer()) return false;
    const int page = s[0].get<int>();
    // The stored page number is later used as an index into the record and the page list, so one
    // out of range makes the whole state invalid.
    if (page < 1 || page > static_cast<int>(pages.size())) return false;
    for (std::size_t p = 0; p < pages.size(); ++p)
      if (!IsFlags(s[p + 1], pages[p])) return false;
    return true;
  };
  state_.emplace(rt, desc_.record, start, valid);
}

// The hooks capture this, so the search must outlive their use by the zoom.
void ZoomSearch::Install(SubroomTable& zoom, std::function<void()> closed) {
  zoom.PreOpen = [this] {
    if (!Done(desc_.record)) Draw();
  };
  zoom.Open = [this] {
    if (UnderWay()) Check();
  };
  zoom.Close = [this, closed] {
    // The hold ends first, so closed runs with the finds already cancelled.
    Release();
    if (closed) closed();
  };
}

bool ZoomSearch::Ensure() { return state_->Ensure(); }

bool ZoomSearch::Done(const std::string& event) { return cmn().flags().IsEventDone(event); }

bool ZoomSearch::UnderWay() {
  // winning_ refuses finds between the last item and the moment the win event counts as done.
  return (desc_.opener.empty() || Done(desc_.opener)) && !Done(desc_.record) && !winning_;
}

std::optional<engine::Json> ZoomSearch::State() { return state_->Get(); }

int ZoomSearch::page() {
  const auto s = State();
  if (!s) return 0;
  return desc_.pages.size() == 1 ? 1 : (*s)[0].get<int>();
}

std::vector<int> ZoomSearch::flags(int p) {
  const auto s = State();
  std::vector<int> out;
  if (!s || p < 1 || p > static_cast<int>(desc_.pages.size())) return out;
  // Entry 0 of a record with several pages is the page number, so the flags of page p sit at index
  // p.
  const engine::Json& list = desc_.pages.size() == 1 ? *s : (*s)[static_cast<std::size_t>(p)];
  for (const engine::Json& f : list) out.push_back(f.get<int>());
  return out;
}

int ZoomSearch::Left(int p) {
  const auto f = flags(p);
  return static_cast<int>(std::count(f.begin(), f.end(), 0));
}

// Neither p nor n is checked here; Find has tested both against the page list before it calls.
bool ZoomSearch::Store(int p, int n) {
  auto s = State();
  if (!s) return false;
  engine::Json& list = desc_.pages.size() == 1 ? *s : (*s)[static_cast<std::size_t>(p)];
  list[static_cast<std::size_t>(n - 1)] = 1;
  return state_->Set(std::move(*s));
}

void ZoomSearch::WriteCounter(int p) {
  if (desc_.counter.empty()) return;
  if (!Exists(desc_.counter)) return eng().log().debug(desc_.record + ": no counter " + desc_.counter + " to write");
  const std::string left = std::to_string(Left(p));
  const std::string text = desc_.counter_text.empty() ? left : eng().strings().get(desc_.counter_text) + " x " + left;
  Set(desc_.counter, {{"text", text}});
}

void ZoomSearch::Draw() {
  const int p = page();
  if (p == 0) return;
  const auto f = flags(p);
  for (int n = 1; n <= static_cast<int>(f.size()); ++n) {
    if (f[static_cast<std::size_t>(n - 1)] != 1) continue;
    if (Exists(Item(p, n))) SetInput(Item(p, n), false);
    if (desc_.draw_found) desc_.draw_found(p, n);
  }
  if (desc_.drawn) desc_.drawn(p);
  WriteCounter(p);
}

bool ZoomSearch::Find(int n) {
  if (!UnderWay()) {
    eng().log().debug(desc_.record + ": the search is not under way; no find");
    return false;
  }
  const int p = page();
  if (p == 0) {
    eng().log().debug(desc_.record + ": no record holds the search; no find");
    return false;
  }
  if (n < 1 || n > desc_.pages[static_cast<std::size_t>(p - 1)]) {
    eng().log().debug(desc_.record + ": page " + std::to_string(p) + " has no item " + std::to_string(n));
    return false;
  }
  const std::string item = Item(p, n);
  // The flag is set at the click and not at the end of the animation, so a second click while the
  // item is still flying is refused here.
  if (flags(p)[static_cast<std::size_t>(n - 1)] == 1 || !Exists(item)) {
    eng().log().debug(desc_.record + ": item " + std::to_string(n) + " is found already");
    return false;
  }
  Hold();
  if (!desc_.click_sound.empty()) cmn().PlayAudio("snd", desc_.click_sound);
  // The counter is worked out from the record, so the flag has to be stored before it is written.
  Store(p, n);
  WriteCounter(p);
  SetInput(item, false);
  Sequence s = Sequence(runtime());
  if (desc_.find) desc_.find(s, p, n);
  // The end counts the find as over, also when its pictures went meanwhile.
  s.Then([this] { Ended(); });
  // Handles of finished finds are dropped, which keeps the list from growing with each find;
  // Release cancels those that remain.
  std::erase_if(finds_, [](const SequenceHandle& h) { return !h.Running(); });
  finds_.push_back(s.Run());
  return true;
}

void ZoomSearch::Hold() {
  // Only the first of several overlapping finds turns the input off: with two, the count goes 1,
  // 2, 1, 0 and the input returns once, at 0.
  if (++in_flight_ == 1)
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(false);
}

void ZoomSearch::Ended() {
  // The test keeps the count from going below zero, which would upset the first-find test in Hold.
  if (in_flight_ > 0) --in_flight_;
  if (in_flight_ > 0) return;
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
  Check();
}

void ZoomSearch::Release() {
  // With no find in flight there is no hold to give back, so the interface is left alone.
  if (in_flight_ == 0) return;
  eng().log().debug(desc_.record + ": the zoom closed during a find; the interface takes input again");
  // Cancelling loses no find, since the flags were stored at the click. Release does not run the
  // check itself; the next opening does.
  for (SequenceHandle& h : finds_) h.Cancel();
  finds_.clear();
  in_flight_ = 0;
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
}

void ZoomSearch::PointHint(int page, int n) {
  if (desc_.point) desc_.point(page, n);
  else HintTo(desc_.record, Item(page, n));
}

void ZoomSearch::Check() {
  const int p = page();
  if (winning_) return;
  // Without a record there is nothing to test, but the input lock is still released.
  if (p == 0) return cmn().Lock(0);
  const auto f = flags(p);
  for (int n = 1; n <= static_cast<int>(f.size()); ++n)
    if (f[static_cast<std::size_t>(n - 1)] == 0) {
      PointHint(p, n);
      return cmn().Lock(0);
    }
  if (p < static_cast<int>(desc_.pages.size())) {
    // The next page is stored at once, so a game left now reopens on it.
    auto s = State();
    (*s)[0] = p + 1;
    state_->Set(std::move(*s));
    // The hint goes to the first item of the new page without reading that page's flags.
    PointHint(p + 1, 1);
    if (desc_.page_done) desc_.page_done(p);
    return;
  }
  // Set before the win steps, so a Check called while they run returns at once. The input lock is
  // left as it stands for them.
  winning_ = true;
  if (desc_.won) desc_.won();
}

}  // namespace game
