#pragma once
// A small search inside a zoom: items clicked in any order, their found flags kept in the
// record of the search's win event (PuzzleState: one page is a list of flags, several pages are
// {page, flags of page 1, flags of page 2, ...}). Each find holds the interface's input off
// until the last find animation in flight has ended; then the win test points the hint at the
// first missing item of the page and releases the input lock, turns to the next page, or wins.
// The zoom's close releases a hold still under way (its finds are drawn at the next opening),
// and every drawing leaves found items without input, so a load never lets one count twice.
//
//   search_.emplace(rt, ZoomSearchDesc{.record = "win_onbridge", .opener = "use_ldmonogram",
//       .pages = {7}, .item = [](int, int n) { return "spr_onbridge_miniho_item_" + std::to_string(n); },
//       .find = [this](Sequence& s, int, int n) { s.Animate(...); }, .won = [this] { ... }});
//   search_->Install(Zoom("zz_onbridge"));
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/scene_helpers.hpp"
#include "game/core/runtime.hpp"
#include "game/core/sequence.hpp"

namespace game {

struct SubroomTable;

struct ZoomSearchDesc {
  std::string record;  // the win event: "win_onbridge"
  std::string opener;  // the event that opens the search for play; empty: open from the start
  std::vector<int> pages;  // the items of each page
  // The clicked object of item n (from 1) of page p (from 1): the hint's place.
  std::function<std::string(int page, int n)> item;
  std::string click_sound = "assets/levels/common/audio/aud_game_miniho_click";  // empty: none
  // Points the hint at item n of page p; unset: the record's place becomes the item.
  std::function<void(int page, int n)> point;
  std::string counter;       // the text counting the page's items left; empty: none
  std::string counter_text;  // its string id, shown as "<text> x <left>"; empty: the number alone
  // The find's own steps, appended to the sequence whose end releases the hold.
  std::function<void(Sequence&, int page, int n)> find;
  // The look of a found item as the zoom opens (after its input went off).
  std::function<void(int page, int n)> draw_found;
  // After the found items are drawn, with the current page.
  std::function<void(int page)> drawn;
  // Page p (not the last) is complete; the next page is stored and the hint points into it.
  std::function<void(int page)> page_done;
  // Every item of the last page is found.
  std::function<void()> won;
};

class ZoomSearch : public RuntimeAccess, public SceneHelpers {
 public:
  // Throws std::invalid_argument for no record, no item names, or a page without items.
  ZoomSearch(Runtime& rt, ZoomSearchDesc desc);
  ZoomSearch(const ZoomSearch&) = delete;
  ZoomSearch& operator=(const ZoomSearch&) = delete;

  // The zoom's hooks: PreOpen draws until the win, Open runs the win test while the search is
  // under way, Close releases a hold still under way and then runs `closed`.
  void Install(SubroomTable& zoom, std::function<void()> closed = {});
  // Makes or repairs the saved state (the room's Load); true when it had to.
  bool Ensure();

  // The page shown now (from 1); 0 without a record.
  int page();
  // The flags of page p; empty without a record or for a page out of range.
  std::vector<int> flags(int page);
  // Items of page p still to find.
  int Left(int page);
  // Opener done, win not done and not winning.
  bool UnderWay();

  // The click on item n of the page shown: refused, logged, unless it is under way and the item
  // is there and not found yet. Answers whether it counts.
  bool Find(int n);
  // The opening's drawing of the page shown.
  void Draw();
  // The win test (above); nothing while the win runs.
  void Check();
  // Writes the counter for page p.
  void WriteCounter(int page);
  // The zoom closed: running finds stop, the hold ends and the interface's input comes back.
  void Release();
  // Find animations in flight.
  int in_flight() const { return in_flight_; }
  const std::string& record() const { return desc_.record; }
  std::string Item(int page, int n) const { return desc_.item(page, n); }

 private:
  std::optional<engine::Json> State();
  bool Store(int page, int n);
  void Hold();
  void Ended();
  void PointHint(int page, int n);
  bool Done(const std::string& event);

  ZoomSearchDesc desc_;
  std::optional<PuzzleState> state_;
  int in_flight_ = 0;
  bool winning_ = false;
  std::vector<SequenceHandle> finds_;
};

}  // namespace game
