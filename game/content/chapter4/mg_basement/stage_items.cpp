// Stage 4 of the basement walk: four items swapped into their own slots by select-then-click on
// the kit's swap board. The list is piece -> slot; an item on its own slot moves no more.
#include "engine/engine.hpp"
#include "game/content/chapter4/mg_basement/mg_basement.hpp"

namespace game {

namespace {
constexpr double kMove = 0.5;

// Saved piece -> slot, held slot -> piece; {4, 3, 1, 2} is its own inverse.
const SwapBoard& Board4() {
  static const SwapBoard board({.start = {3, 4, 2, 1}, .solved = {1, 2, 3, 4}, .lock_solved = true,
                                .saved = SwapOrder::PieceToSlot});
  return board;
}
// Turns the held slot -> piece order into the saved piece -> slot list. For {3, 4, 2, 1}, item 1
// stands on slot 4, item 2 on slot 3, item 3 on slot 1 and item 4 on slot 2, so the result is {4,
// 3, 1, 2}.
std::vector<int> SlotsOfItems(const Slots& board) {
  std::vector<int> out;
  for (int n = 1; n <= static_cast<int>(board.size()); ++n) out.push_back(SwapBoard::SlotOf(board, n));
  return out;
}
}  // namespace

// Slots count from 1; a number outside 1 to kItems gives the point of slot 1 instead of reading
// past the table.
engine::Point MgBasement::SlotPoint(int slot) {
  static const engine::Point slots[kItems] = {{-446, -77}, {-150, 27}, {160, 25}, {439, -77}};
  return slots[slot >= 1 && slot <= kItems ? slot - 1 : 0];
}

void MgBasement::PlaceItem(int n, int slot) {
  const engine::Point p = SlotPoint(slot);
  Set(Item(n), {{"x", p.x}, {"y", p.y}});
}

void MgBasement::StartItems() {
  const std::vector<int> start = StartList(4);
  for (int n = 1; n <= kItems; ++n) {
    PlaceItem(n, start[static_cast<std::size_t>(n - 1)]);
    Show(Item(n));
    SetAlpha(ItemSelect(n), 0);
    SetAlpha(ItemRight(n), 0);
  }
  Show(kItemGroup);
  SetAlpha(kKnightsItems, 0);
  SetFrame(kKnightsItems, 0);
  KnightsBack(4);
}

// Lays out the start first and puts the saved list over it, which clears highlights left from an
// earlier state. An unsolved list needs one entry per item, as it is indexed by item.
void MgBasement::DrawItems(const std::vector<int>& list) {
  StartItems();
  if (list == WinRow(4)) {
    SetAlpha(kKnightsItems, 1);
    SetFrame(kKnightsItems, kKnightsEnd);
    Show(kItemGroup, 0, false);
    return KnightsAtEnd(4);
  }
  for (int n = 1; n <= kItems; ++n) {
    const int slot = list[static_cast<std::size_t>(n - 1)];
    PlaceItem(n, slot);
    if (slot != n) continue;
    SetInput(Item(n), false);
    SetAlpha(ItemRight(n), 1);
  }
  // The selection lives in selected_ and not in the list, so a redraw has to light it again.
  if (selected_ >= 1 && selected_ <= kItems) SetAlpha(ItemSelect(selected_), 1);
}

// The first click selects an item, a second on the same item drops the selection, and one on
// another item swaps the two. An unreadable list or an item that may not move ends the call before
// Hold, so no lock is left behind.
void MgBasement::SwapItem(int n) {
  if (StageRefused("SwapItem", 4)) return;
  const std::vector<int> list = List();
  const auto board = Board4().Read(engine::Json(list));
  if (!board || !Board4().Movable(*board, list[static_cast<std::size_t>(n - 1)]))
    return eng().log().debug("mg_basement.SwapItem: item " + std::to_string(n) + " stays where it is");
  Hold();
  if (selected_ == 0 || selected_ == n) {
    const bool on = selected_ == 0;
    selected_ = on ? n : 0;
    Sound("4_stage_click");
    FadeAlpha(ItemSelect(n), on ? 0 : 1, on ? 1 : 0, kFade, engine::kEaseLinear, [this] { Release(); });
    return;
  }
  const int a = selected_;
  Sound("4_stage_change");
  FadeAlpha(ItemSelect(a), 1, 0, kFade);
  const engine::Point from = SlotPoint(list[static_cast<std::size_t>(a - 1)]), to = SlotPoint(list[static_cast<std::size_t>(n - 1)]);
  // Both flights take kMove, so one callback, on the second, is enough. The list is not stored
  // yet: ItemsSwapped still needs the old slots.
  Fly(Item(a), from, to, kMove, {});
  Fly(Item(n), to, from, kMove, [this, a, n] { ItemsSwapped(a, n); });
}

void MgBasement::ItemsSwapped(int a, int b) {
  selected_ = 0;
  const std::vector<int> list = List();
  Slots board = Board4().Read(engine::Json(list)).value_or(Board4().start());
  // Swap is given slots, not items. With {4, 3, 1, 2}, items 1 and 4 stand on slots 4 and 2;
  // afterwards the list is {2, 3, 1, 4} and only item 4 is right.
  Board4().Swap(board, list[static_cast<std::size_t>(a - 1)], list[static_cast<std::size_t>(b - 1)]);
  const std::vector<int> now = SlotsOfItems(board);
  StoreList(now);
  bool right = false;
  for (int n : {a, b}) {
    if (now[static_cast<std::size_t>(n - 1)] != n) continue;
    right = true;
    SetInput(Item(n), false);
    FadeAlpha(ItemRight(n), 0, 1, kFade);
  }
  if (!right) return Release();
  Sound("4_stage_right");
  // The lock taken in SwapItem is still held: an unsolved board releases it after this wait, a
  // solved one keeps it through the knights' play.
  After(kTimer, kFade, [this] {
    if (List() != WinRow(4)) return Release();
    for (int n = 1; n <= kItems; ++n) FadeAlpha(ItemRight(n), 1, 0, kFade);
    After(kTimer, kFade, [this] {
      Sound("4_stage_pass");
      SetAlpha(kKnightsItems, 1);
      if (Exists(kKnightsItems)) eng().anim().play_frames(kKnightsItems, "");
      Show(kItemGroup, 0, false);
      PlayKnights(4, [this] { CheckWin(); });
    });
  });
}

void MgBasement::ResetItems(const std::vector<int>& list) {
  const std::vector<int> start = StartList(4);
  if (list == WinRow(4)) {
    Hold();
    HideWays(4, kFade);
    KnightsWrongWay(4);
    FadeAlpha(kKnightsItems, 1, 0, kFade, engine::kEaseLinear, [this] {
      StartItems();
      SetAlpha(kItemGroup, 0);
      FadeAlpha(kItemGroup, 0, 1, kFade);
      SetInput(Ways(4), false);
      CommonResetEnd();
    });
    return;
  }
  std::vector<int> moved;
  for (int n = 1; n <= kItems; ++n)
    if (list[static_cast<std::size_t>(n - 1)] != start[static_cast<std::size_t>(n - 1)]) moved.push_back(n);
  const bool had_selection = selected_ != 0;
  // Leaves before Hold, since with nothing to fade no callback would follow to release it.
  if (moved.empty() && !had_selection) return;
  Hold();
  if (had_selection) {
    FadeAlpha(ItemSelect(selected_), 1, 0, kFade);
    selected_ = 0;
  }
  if (moved.empty()) return After(kTimer, kFade, [this] { Release(); });
  for (int n : moved) FadeAlpha(Item(n), 1, 0, kFade);
  // Items change place only while they are faded out; those already on their start slot are left
  // alone.
  After(kTimer, kFade, [this, moved, start] {
    for (int n : moved) {
      PlaceItem(n, start[static_cast<std::size_t>(n - 1)]);
      SetInput(Item(n), true);
      SetAlpha(ItemRight(n), 0);
      FadeAlpha(Item(n), 0, 1, kFade);
    }
    After(kTimer, kFade, [this] { CommonResetEnd(); });
  });
}

void MgBasement::SkipItems(const std::vector<int>& list, std::function<void()> walk) {
  if (list == WinRow(4)) return walk();
  if (selected_) SetAlpha(ItemSelect(selected_), 0);
  selected_ = 0;
  SetInput(kItemGroup, false);
  FadeAlpha(kItemGroup, 1, 0, kFade);
  // The keys hold the knights at 0 for the first kFade, while the item group fades out, and bring
  // them in during the second.
  Animate(kKnightsItems, engine::Prop::Alpha, {{0, 0}, {kFade, 0}, {2 * kFade, 1}}, [this, walk] {
    Sound("4_stage_pass");
    SkipWays(4);
    if (Exists(kKnightsItems)) eng().anim().play_frames(kKnightsItems, "");
    PlayKnights(4, walk);
  });
}

}  // namespace game
