/*
 * Runs the puzzle from two saved lists, one telling which pieces are unlocked and one which are
 * placed, and redraws tray and board from them. A drag goes through TakePazzle, DragPuzzle and
 * DropPuzzle, which share dragged_; it is nonzero just while a piece is held and bars a second
 * take. Dropping near the target writes the placed flag, and the last piece brings up the buttons.
 * ResetPicture clears the flags at once but redraws only when the board has faded out.
 */
#include "game/content/menu/rm_collectable2/rm_collectable2.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"

namespace game {

using engine::Json;

// Entry i - 1 is the target of piece i, in the same field coordinates that Cursor returns;
// reordering the table would send pieces to each other's places.
const std::array<engine::Point, RmCollectable2::kPieces> RmCollectable2::kTargets = {{
    {371, 503}, {587, 457}, {841, 265}, {224, 201}, {509, 131}, {759, 316}, {759, 209},
    {353, 296}, {691, 134}, {493, 546}, {858, 393}, {595, 87},  {244, 428}, {712, 385},
    {507, 378}, {392, 94},  {657, 527}, {503, 227}, {354, 410}, {772, 459}, {496, 301},
    {212, 354}, {615, 205}, {477, 473}, {622, 360}, {366, 175}, {235, 294}, {643, 282},
}};

namespace {
// Lets the callers treat a scene object as optional: a missing one is passed over without a log
// line.
void SetIfThere(engine::Scene& scene, const std::string& object, const Json& props) {
  if (scene.exists(object)) scene.set_many({{object, props}});
}
double AlphaOf(engine::Scene& scene, const std::string& object) {
  return scene.exists(object) ? scene.get_prop(object, "alpha").get<double>() : 0;
}
}  // namespace

RmCollectable2::RmCollectable2(Runtime& rt)
    : BonusRoomFrame(rt, {.room = kName,
                          .ambience = kAmbience,
                          .exit_focus = kExitFocus,
                          .bonus_widget_off = false,
                          .drag_mode_off = true}) {
  expose("TakePazzle", &RmCollectable2::TakePazzle, {.names = {"n"}, .required = 1});
  expose("DragPuzzle", &RmCollectable2::DragPuzzle);
  expose("DropPuzzle", &RmCollectable2::DropPuzzle);
  expose("FocusPazzle", &RmCollectable2::FocusPazzle, {.names = {"n", "inout"}, .required = 2});
  expose("FocusSaveButt", &RmCollectable2::FocusSaveButt, {.names = {"name", "inout"}, .required = 2});
  expose("SavePicture", &RmCollectable2::SavePicture);
  expose("ResetPicture", &RmCollectable2::ResetPicture);
}

void RmCollectable2::RoomInit() { dragged_ = 0; }

// The pointer leads into the saved state itself, so writing through it changes what is saved.
// Fetch it again rather than keep it, since a repair or ResetPicture replaces the list.
Json* RmCollectable2::PlacedFlags() {
  Json& vy = saved().root();
  if (!vy.is_object()) return nullptr;
  Json& list = vy["bonus_puzzle"];
  if (!list.is_array() || list.empty()) {
    list = Json(std::vector<int>(kPieces, 0));
    return &list;
  }
  // Only 28 flags of 0 or 1 name pieces; anything else in a stored list is set right here.
  Json repaired = Json::array();
  // A stored [1, 0, 1] keeps its three flags and gains 25 zeros; a list of 30 loses its last two
  // entries, and a value such as 2 becomes 0.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kPieces); ++i)
    repaired.push_back(i < list.size() && engine::to_int(list[i]) == 1 ? 1 : 0);
  if (repaired != list) {
    eng().log().debug("rm_collectable2: the saved placed flags " + list.dump() + " are not 28 flags of 0 or 1; now " +
                      repaired.dump());
    list = std::move(repaired);
  }
  return &list;
}

bool RmCollectable2::Placed(int i) {
  const Json* flags = PlacedFlags();
  return flags && i >= 1 && i <= kPieces && (*flags)[static_cast<std::size_t>(i - 1)] == 1;
}

// A list shorter than i means that piece i is still locked, so the unlock list need not have 28
// entries.
bool RmCollectable2::Unlocked(int i) {
  const Json& vy = saved().root();
  if (!vy.is_object() || i < 1) return false;
  auto it = vy.find("bonus");
  if (it == vy.end() || !it->is_array() || static_cast<std::size_t>(i) > it->size()) return false;
  return engine::to_int((*it)[static_cast<std::size_t>(i - 1)]) == 1;
}

bool RmCollectable2::AllPlaced() {
  for (int i = 1; i <= kPieces; ++i)
    if (!Placed(i)) return false;
  return true;
}

// Draw moves locked slots, so y must not be read from the scene a second time: a slot laid out at
// 100 is drawn at 96, and reading that back would put it at 92 on the next draw. The caller checks
// first that the slot exists.
double RmCollectable2::BaseY(int i) {
  auto& slot = base_y_[static_cast<std::size_t>(i)];
  if (!slot) {
    const auto& scene = eng().scene();
    // The slot's place in the layout, read once: a locked slot is drawn 4 pixels above it.
    slot = scene.get_prop(TraySlot(i), "y").get<double>();
  }
  return *slot;
}

// Can be called at any time to bring tray, board and buttons in line with the saved flags. Locked
// is tested before placed, so a locked piece shows the lock picture in the tray even if its placed
// flag is set.
void RmCollectable2::Draw() {
  auto& scene = eng().scene();
  PlacedFlags();
  for (int i = 1; i <= kPieces; ++i) {
    const std::string slot = TraySlot(i);
    if (scene.exists(slot)) {
      const double y = BaseY(i);
      if (!Unlocked(i)) scene.set_many({{slot, {{"picture", kLockPic}, {"input", false}, {"y", y + kLockedOffset}}}});
      else if (!Placed(i)) scene.set_many({{slot, {{"picture", kWaitingPic}, {"input", true}, {"y", y}}}});
      else scene.set_many({{slot, {{"picture", kPlacedPic}, {"input", false}, {"y", y}}}});
      scene.set_prop(slot, "alpha", 1);
    }
    SetIfThere(scene, Piece(i), {{"alpha", Placed(i) ? 1 : 0}});
  }
  const bool all = AllPlaced();
  SetIfThere(scene, kButtons, {{"alpha", all ? 1 : 0}, {"input", all}});
}

void RmCollectable2::RoomPreOpen() { Draw(); }

engine::Point RmCollectable2::Cursor() {
  const engine::Point p = eng().input().cursor();
  return {std::floor(p.x), std::floor(p.y)};
}

// Converts a field position to the space of the piece's present parent, so any attach must come
// before this call; done the other way round, the coordinates would belong to the old parent.
void RmCollectable2::PlacePieceAt(int n, engine::Point field) {
  auto& scene = eng().scene();
  const std::string piece = Piece(n);
  const engine::ObjectId parent = scene.find(scene.parent_of(piece));
  const engine::Point local = parent == engine::kNoObject ? field : scene.to_local(parent, field);
  scene.set_many({{piece, {{"x", local.x}, {"y", local.y}}}});
}

void RmCollectable2::TakePazzle(int n) {
  auto& E = eng();
  auto& scene = E.scene();
  if (n < 1 || n > kPieces) {
    E.log().debug("rm_collectable2.TakePazzle: no piece " + std::to_string(n) + " (1 to 28)");
    return;
  }
  // Only one piece can be held at a time, and it must be unlocked and not yet placed.
  if (dragged_ != 0 || !Unlocked(n) || Placed(n)) {
    E.log().debug("rm_collectable2.TakePazzle: piece " + std::to_string(n) + " is not waiting in the tray");
    return;
  }
  if (!scene.exists(Piece(n))) {
    scene.log().missing_object("TakePazzle", Piece(n));
    return;
  }
  cmn().PlayAudio("snd", kTake);
  scene.attach(Piece(n), kFly);
  PlacePieceAt(n, Cursor());
  scene.set_prop(Piece(n), "alpha", 1);
  SetIfThere(scene, TraySlot(n), {{"alpha", 0}});
  // Set before drag_start, because the failure branch below calls DropPuzzle, which refuses to act
  // while dragged_ is 0.
  dragged_ = n;
  // Brings the slot back from its hover scale and resets the cursor, since the piece has now left
  // the tray.
  FocusPazzle(n, 0);
  if (!E.input().drag_start(kDragObject)) {
    E.log().debug("rm_collectable2: the drag of piece " + std::to_string(n) + " did not start; it goes back");
    DropPuzzle();
  }
}

void RmCollectable2::DragPuzzle() {
  if (dragged_ != 0) PlacePieceAt(dragged_, Cursor());
}

void RmCollectable2::DropPuzzle() {
  auto& E = eng();
  auto& scene = E.scene();
  if (dragged_ == 0) {
    E.log().debug("rm_collectable2.DropPuzzle: no piece is being dragged");
    return;
  }
  const engine::Point p = Cursor();
  // Cleared before anything else is done with the piece, so a repeated drop ends at the check
  // above.
  const int n = std::exchange(dragged_, 0);
  scene.attach(Piece(n), kParts);
  const engine::Point t = kTargets[static_cast<std::size_t>(n - 1)];
  const double dx = p.x - t.x, dy = p.y - t.y;
  // Squared distances avoid a root. An offset of 18 and 24 gives 324 + 576 = 900 and still snaps;
  // 19 and 24 gives 937, and the piece goes back to the tray.
  if (dx * dx + dy * dy > kSnap2) {
    cmn().PlayAudio("snd", kDrop);
    scene.set_prop(Piece(n), "alpha", 0);
    SetIfThere(scene, TraySlot(n), {{"alpha", 1}});
    return;
  }
  // The flag has to be written before AllPlaced is asked below, because that reads the saved flags
  // and would otherwise miss the piece just dropped.
  if (Json* flags = PlacedFlags()) (*flags)[static_cast<std::size_t>(n - 1)] = 1;
  cmn().PlayAudio("snd", kInsert);
  PlacePieceAt(n, t);
  SetIfThere(scene, TraySlot(n), {{"alpha", 1}, {"picture", kPlacedPic}, {"input", false}});
  if (!AllPlaced()) return;
  cmn().PlayAudio("snd", kWin);
  SetIfThere(scene, kBlocker, {{"input", true}});
  if (!scene.exists(kButtons)) return;
  engine::Engine* e = &E;
  // The buttons stay invisible for half a second, fade in during the next half, and take input
  // only at the end, when the blocker is released too.
  E.anim().animate(kButtons, engine::Prop::Alpha, {{0, 0}, {0.5, 0}, {1, 1}}, false, [e] {
    e->scene().set_prop(kButtons, "input", true);
    if (e->scene().exists(kBlocker)) e->scene().set_prop(kBlocker, "input", false);
  });
}

void RmCollectable2::FocusPazzle(int n, int inout) {
  auto& E = eng();
  if (n < 1 || n > kPieces) {
    E.log().debug("rm_collectable2.FocusPazzle: no piece " + std::to_string(n) + " (1 to 28)");
    return;
  }
  const std::string slot = TraySlot(n);
  if (!E.scene().exists(slot)) return;
  const double s = E.scene().get_prop(slot, "scale_x").get<double>();
  const double to = inout != 0 ? kFocusScale : 1;
  // The time shrinks with the distance left, so the speed stays the same when a hover is cut
  // short: from 1.02 to 1.05 it is 0.03 / 0.05 * 0.3 = 0.18 seconds.
  const double time = std::abs(to - s) / (kFocusScale - 1) * kFocusTime;
  for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY}) {
    // Already at the wanted scale: a running animation is stopped so that it cannot carry the slot
    // away again, and the value is set directly.
    if (time <= 0) {
      E.anim().stop_prop(slot, p);
      E.scene().set_num(E.scene().find(slot), p, to);
    } else {
      E.anim().animate(slot, p, {{0, s}, {time, to, engine::kEaseOut}});
    }
  }
  E.cursors().set(inout != 0 ? CURSOR_GET : CURSOR_DEFAULT);
}

void RmCollectable2::FocusSaveButt(const std::string& name, int inout) {
  auto& E = eng();
  const std::string focus = ButtonFocus(name);
  E.cursors().set(inout != 0 ? CURSOR_HAND : CURSOR_DEFAULT);
  if (!E.scene().exists(focus)) {
    E.log().debug("rm_collectable2.FocusSaveButt: no focus sprite " + focus);
    return;
  }
  const double a = AlphaOf(E.scene(), focus);
  const double to = inout != 0 ? 1 : 0;
  // From above 0.8 the fade to 1 has no length of its own: the sprite takes full alpha at once.
  const double time = inout != 0 ? (0.8 - a) * kFocusTime : a * kFocusTime;
  // At alpha 0.5 entering takes 0.09 seconds and leaving 0.15; at 0.9 entering gives a negative
  // time and ends up here.
  if (time <= 0) {
    E.anim().stop_prop(focus, engine::Prop::Alpha);
    E.scene().set_prop(focus, "alpha", to);
    return;
  }
  E.anim().animate(focus, engine::Prop::Alpha, {{0, a}, {time, to, engine::kEaseOut}});
}

void RmCollectable2::SavePicture() {
  cmn().PlayAudio("snd", kClick);
  common().DialogWindowShow("common", kSaveDialog);
}

void RmCollectable2::ResetPicture() {
  auto& E = eng();
  auto& scene = E.scene();
  cmn().PlayAudio("snd", kClick);
  // The flags are cleared before the animation starts, so the state is already reset if the room
  // closes during the fade.
  if (Json& vy = saved().root(); vy.is_object()) vy["bonus_puzzle"] = Json(std::vector<int>(kPieces, 0));
  SetIfThere(scene, kBlocker, {{"input", true}});
  if (scene.exists(kButtons)) E.anim().animate(kButtons, engine::Prop::Alpha, {{0, AlphaOf(scene, kButtons)}, {0.3, 0}});
  // Without a board there is no fade to wait for, so the redraw happens at once and the blocker is
  // released again.
  if (!scene.exists(kBoard)) {
    Draw();
    SetIfThere(scene, kBlocker, {{"input", false}});
    return;
  }
  engine::Engine* e = &E;
  // The pieces are removed while the board is at alpha 0, so the player doesn't see them vanish
  // one by one. The blocker stays on for the 0.5 seconds out and the 0.3 back in.
  E.anim().animate(kBoard, engine::Prop::Alpha, {{0, 1}, {0.5, 0}}, false, [e] {
    auto* room = e->modules().get<RmCollectable2>(kName);
    if (room) room->Draw();
    e->anim().animate(kBoard, engine::Prop::Alpha, {{0, 0}, {0.3, 1}}, false, [e] {
      if (e->scene().exists(kBlocker)) e->scene().set_prop(kBlocker, "input", false);
    });
  });
}

void RmCollectable2::RoomPreClose() {
  // A piece still held when the room closes (the phone's back key) is let go here, so that it is
  // not left hanging on the cursor with every other take refused.
  if (dragged_ != 0) {
    engine::Input& input = eng().input();
    // If this object isn't being dragged, or the stop is refused, DropPuzzle is called directly.
    if (!(input.dragging() && input.dragged() == kDragObject && input.drag_stop())) DropPuzzle();
  }
}

}  // namespace game
