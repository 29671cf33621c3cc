// The treehouse's items: once the wooden parts are in, nine items are dragged onto their own
// places in any order. Four little houses open, each when its items are all placed; the ninth
// item opens the treehouse's door, the zoom closes and Oliver's dialog follows. The placed flags
// are the state of win_treehouse, stored at each placement; no reset, no skip.
#include <array>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/timers.hpp"
#include "game/content/chapter3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// How an item shows once placed: the bird on house 3, its own placing animation, or nothing.
enum class Placed { Bird, Anim, Gone };
struct TreeItem {
  int house;  // 0: opens no house
  int sound;
  bool shadow;
  bool own_holder;  // a miss returns it to its own holder, not the panel
  Placed look;
};
constexpr std::array<TreeItem, RmAtsheriffhouse::kTreehouseItems> kItems = {{{3, 2, true, false, Placed::Bird},
                                                                             {2, 4, true, false, Placed::Anim},
                                                                             {2, 5, false, true, Placed::Anim},
                                                                             {4, 8, true, false, Placed::Anim},
                                                                             {4, 7, true, true, Placed::Anim},
                                                                             {4, 1, false, false, Placed::Anim},
                                                                             {1, 10, false, true, Placed::Gone},
                                                                             {0, 11, true, true, Placed::Anim},
                                                                             {0, 11, true, false, Placed::Anim}}};
constexpr int kHouses = 4;
constexpr std::array<int, kHouses> kHouseSounds = {0, 6, 3, 9};
constexpr int kSecondHouseSound = 3;
constexpr int kDoorSound = 12;
constexpr double kSecondSoundAfter = 0.5;
constexpr double kBirdFade = 0.3;
constexpr double kBarDrop = 120;
constexpr double kBarSlide = 0.6;
constexpr const char* kPanel = "obj_treehouse_items";
constexpr const char* kBar = "obj_treehouse_miniho_interface";
constexpr const char* kDoor = "anm_treehouse_housedoor";
constexpr const char* kFront = "obj_treehouse_layer_1";
constexpr const char* kTimer = "tmr_treehouse_timer";
constexpr const char* kBird = "spr_treehouse_house_3_bird";

const TreeItem& ItemOf(int n) { return kItems[static_cast<std::size_t>(n - 1)]; }
std::string Num(int n) { return std::to_string(n); }
std::string Item(int n) { return "spr_treehouse_item_" + Num(n); }
std::string Place(int n) { return "obj_treehouse_use_place_" + Num(n); }
std::string House(int h) { return "anm_treehouse_house_" + Num(h); }
std::string PlacedAnim(int n) { return "anm_treehouse_item_" + Num(n); }
std::string TreeSfx(int number) { return RmAtsheriffhouse::kSounds.Sfx("aud_mmg_zz_treehouse_" + Num(number)); }
}  // namespace

void RmAtsheriffhouse::RegisterTreehouseItems() {
  std::vector<DragPiece> pieces;
  for (int n = 1; n <= kTreehouseItems; ++n) {
    const TreeItem& it = ItemOf(n);
    pieces.push_back({.name = Num(n),
                      .object = Item(n),
                      .place = Place(n),
                      .shadows = it.shadow ? std::vector<std::string>{Item(n) + "_sh"} : std::vector<std::string>{},
                      .holder = it.own_holder ? "obj_treehouse_item_" + Num(n) : "",
                      .group = it.house});
  }
  treehouse_drag_.reset();
  treehouse_drag_.emplace(runtime(),
                          PieceDragDesc{.pieces = std::move(pieces),
                                        .fly = "obj_treehouse_fly",
                                        .holder = kPanel,
                                        .take_sound = kSounds.Sfx("aud_mmg_zz_treehouse_take"),
                                        .miss_sound = kSounds.Sfx("aud_mmg_zz_treehouse_drop"),
                                        .miss_text_only = true,
                                        .back_to_rest = true,
                                        .placed =
                                            [this](const DragPiece& p) {
                                              const auto f = treehouse_flags();
                                              const auto i = static_cast<std::size_t>(std::stoi(p.name) - 1);
                                              return i < f.size() && f[i] == 1;
                                            },
                                        .hit = [this](const DragPiece& p, engine::Point) {
                                          // A record gone from the saved state: the item goes back as after a miss.
                                          if (!treehouse_->Find(std::stoi(p.name)))
                                            treehouse_drag_->Return(p, [this] { cmn().Lock(0); });
                                        },
                                        // The drop's lock ends once the item is back.
                                        .missed = [this](const DragPiece&) { cmn().Lock(0); }});

  treehouse_.reset();
  treehouse_.emplace(runtime(), ZoomSearchDesc{.record = kTreehouseWin,
                                               .opener = "use_woodenpart",
                                               .pages = {kTreehouseItems},
                                               .item = [](int, int n) { return Item(n); },
                                               .click_sound = "",
                                               .point = [this](int, int n) { PointTreehouseHint(n); },
                                               .counter = "txt_treehouse_miniho_task",
                                               .counter_text = "tsk_treehouse_miniho_1",
                                               .find = [this](Sequence& s, int, int n) { PlaceItem(s, n); },
                                               .draw_found = [this](int, int n) { DrawPlaced(n); },
                                               .drawn = [this](int) { OpenHouses(); },
                                               .won = [this] { TreehouseWon(); }});
  treehouse_->Install(Zoom(kTreehouse), [this] {
    if (DialogDue()) StartDialog();
  });
  PointTreehouseHint(1);
  // The yard's view of the treehouse; a load after the win shows the puzzle as its end left it.
  Handlers(kTreehouseWin, {{"",
                            [this] {
                              if (!Done(kTreehouseWin)) return;
                              for (const char* o : {"spr_atsheriffhouse_treehouse_door_closed", "spr_atsheriffhouse_treehouse_miniho_1"})
                                DeleteIfPresent(o);
                              SetAlpha("spr_atsheriffhouse_treehouse_door_open", 1);
                              SetAlpha("spr_atsheriffhouse_treehouse_miniho_2", 1);
                              for (int n = 1; n <= kTreehouseItems; ++n) {
                                treehouse_drag_->Remove(Num(n));
                                PlacedLook(n);
                              }
                              for (int h = 1; h <= kHouses; ++h) OpenHouse(h);
                              Set(kBar, {{"y", kBarDrop}});
                              SetFrame(kDoor, 400, "func_open_door");
                              SetAlpha(kFront, 0);
                            },
                            Under::Event}});
  ExposeChecked("StartDrag", &RmAtsheriffhouse::StartDrag,
                {.names = {"the item"}, .required = 1, .ranges = {{{1, kTreehouseItems}}}});
  ExposeChecked("use_item", &RmAtsheriffhouse::UseItem, {.names = {"the item"}, .required = 1, .ranges = {{{1, kTreehouseItems}}}});
}

// The hint marks the item in the zoom and its place.
void RmAtsheriffhouse::PointTreehouseHint(int n) {
  Hint(kTreehouseWin, {.type = "use", .zz = kTreehouse, .zz_gate = kTreehouseGate, .use_place = Place(n), .inv_obj = Item(n)});
}

void RmAtsheriffhouse::StartDrag(int n) {
  if (!treehouse_->UnderWay()) return eng().log().debug("rm_atsheriffhouse: the treehouse's items cannot be taken now");
  treehouse_drag_->Take(Num(n), true);
}

void RmAtsheriffhouse::UseItem(int n) {
  const DragPiece* taken = treehouse_drag_->taken();
  if (!treehouse_->UnderWay() || !taken || taken->name != Num(n) || !Exists(taken->object))
    return eng().log().debug("rm_atsheriffhouse: no treehouse item " + Num(n) + " was dropped");
  // Locked until the placing, and a house's opening, or the item's return has ended.
  cmn().Lock(1);
  treehouse_drag_->Drop(taken->name);
}

// A placed item's steps, after the search has stored it and written the counter.
void RmAtsheriffhouse::PlaceItem(Sequence& s, int n) {
  const TreeItem& it = ItemOf(n);
  s.Then([this, n, it] {
    for (const std::string& o : {Item(n), Item(n) + "_sh"})
      DeleteIfPresent(o);
    cmn().PlayAudio("snd", TreeSfx(it.sound));
  });
  if (it.look == Placed::Bird) {
    s.Then([this] { FadeAlpha(std::string(kBird) + "_sh", 0, 1, kBirdFade); });
    s.Animate(kBird, engine::Prop::Alpha, {{0, 0}, {kBirdFade, 1}});
  } else if (it.look == Placed::Anim) {
    s.Then([this, n] { SetAlpha(PlacedAnim(n), 1); }).Frames(PlacedAnim(n), "", 0);
  }
  s.Then([this, n] {
    DeleteIfPresent(Place(n));
  });
  if (it.house == 0 || !treehouse_drag_->GroupPlaced(it.house)) return;
  const std::string house = House(it.house);
  s.Then([this, house, h = it.house] {
    cmn().PlayAudio("snd", TreeSfx(kHouseSounds[static_cast<std::size_t>(h - 1)]));
    SetInput(house, true);
    auto& E = eng();
    if (!Exists(kTimer)) return E.log().missing_object("time the house's second sound with", kTimer);
    E.timers().set_duration(kTimer, kSecondSoundAfter);
    E.timers().set_on_end(kTimer, [this] { cmn().PlayAudio("snd", TreeSfx(kSecondHouseSound)); });
    E.timers().start(kTimer);
  });
  s.Frames(house, "", 0);
}

// A placed item as a load or a reopening shows it.
void RmAtsheriffhouse::DrawPlaced(int n) {
  const auto flags = treehouse_flags();
  if (static_cast<std::size_t>(n) > flags.size() || flags[static_cast<std::size_t>(n - 1)] != 1) return;
  treehouse_drag_->Remove(Num(n));
  PlacedLook(n);
}

void RmAtsheriffhouse::PlacedLook(int n) {
  const TreeItem& it = ItemOf(n);
  if (it.look == Placed::Bird) {
    SetAlpha(kBird, 1);
    SetAlpha(std::string(kBird) + "_sh", 1);
  } else if (it.look == Placed::Anim) {
    SetAlpha(PlacedAnim(n), 1);
    SetFrame(PlacedAnim(n), 400);
  }
}

void RmAtsheriffhouse::OpenHouses() {
  for (int h = 1; h <= kHouses; ++h)
    if (treehouse_drag_->GroupPlaced(h)) OpenHouse(h);
}

void RmAtsheriffhouse::OpenHouse(int h) {
  SetInput(House(h), true);
  SetFrame(House(h), 400);
}

// The ninth item: the bar slides away, the door opens, the win is marked and the zoom closes.
// The lock stays up: the zoom's close starts Oliver's dialog, whose start releases it.
void RmAtsheriffhouse::TreehouseWon() {
  cmn().Lock(1);
  Seq()
      .Animate(kBar, engine::Prop::Y, {{0, 0}, {kBarSlide, kBarDrop}})
      .Sound(TreeSfx(kDoorSound))
      .Then([this] { SetAlpha(kFront, 0); })
      .Frames(kDoor, "func_open_door", 0)
      .Then([this] {
        MarkDone(kTreehouseWin);
        Fire(kTreehouseWin);
        common().CloseSubRoom();
      })
      .Run();
}

}  // namespace game
