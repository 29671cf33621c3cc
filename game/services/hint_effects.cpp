// Hint effects: the comet that flies to a hinted object, the ring on the composite-item
// close-up's close button, the inventory highlight and the test whether a place inside a
// scrolling subroom is in view.
#include "game/services/hint_effects.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "game/core/subroom.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

constexpr const char* kLineResource = "assets/interface/resources/hint_effect/pfx_line2";
constexpr const char* kCircleResource = "assets/interface/resources/hint_effect/pfx_circle2";
constexpr const char* kCircleFunc = "func_pfx_circle2";

constexpr engine::Point kCometStart{940, 675};
constexpr double kHolderDepth = 555;
constexpr double kFlight = 1;
constexpr double kLineFadeEnd = 2;
constexpr double kHolderHold = 2;
// The inventory bar's target row.
constexpr double kBarY = 722;
constexpr double kBarMinX = 222;
constexpr double kBarMaxX = 792;
// Close-button ring.
constexpr double kRingGrow = 0.75;
// Inventory highlight.
constexpr double kInvFadeFrom = 2.5;
// Soft clear.
constexpr double kSoftFade = 0.25;
constexpr double kHalfWindow = SubroomScroll::kScrollWindow / 2;

std::string Holder(const std::string& key) { return "obj_hint_place_" + key; }

// A comet part's picture and position, set as a set by name sets them but without a JSON value
// each; a missing part logs every set, as by name.
void SetPicture(engine::Scene& scene, const std::string& name, const char* picture) {
  if (engine::Object* o = scene.get(scene.find(name))) o->picture = picture;
  else scene.set_prop(name, "picture", picture);
}
void SetPosition(engine::Scene& scene, const std::string& name, engine::Point at) {
  const engine::ObjectId id = scene.find(name);
  if (id == engine::kNoObject) {
    scene.set_prop(name, "x", at.x);
    scene.set_prop(name, "y", at.y);
    return;
  }
  scene.set_num(id, engine::Prop::X, at.x);
  scene.set_num(id, engine::Prop::Y, at.y);
}

}  // namespace

HintEffects::HintEffects(CommonImpl& owner) : ServiceComponent(owner) {
  expose("HintShowPlace", &HintEffects::HintShowPlace);
  expose("CheckScrollSubroomHintPos", [this](const engine::Args& a) {
    const auto orient = a.size() < 3 ? std::nullopt : engine::to_int(a[1]);
    if (!orient || !a[0].is_string() || !a[2].is_string())
      throw std::invalid_argument("common_impl.CheckScrollSubroomHintPos needs a subroom, an orientation and a place");
    const auto button = CheckScrollSubroomHintPos(a[0].get<std::string>(), *orient, a[2].get<std::string>());
    return button ? engine::Json(*button) : engine::Json(false);
  });
  expose("HintSoftClearSubroom", &HintEffects::HintSoftClearSubroom);
  expose("HintSoftClearRoom", &HintEffects::HintSoftClearRoom);
}

void HintEffects::HintInit() { show_hint = {{"dialog", false}}; }

std::string HintEffects::HintPlaceKey() {
  if (auto zz = common().GetCurrentSubRoom()) return *zz;
  const auto* rooms = module<Room>(module_name::kRoom);
  return rooms ? rooms->GetCurrent() : std::string();
}

void HintEffects::HintShowPlace(const std::string& place, const std::string& event, bool pair, bool silent) {
  auto& E = eng();
  auto& scene = E.scene();
  std::string key = HintPlaceKey();

  // The note fades with its sound; the cursor stays as it is.
  if (!hint_dont_close_note && !texts().GetCurrentNote().empty()) texts().HideNote(1, std::nullopt, true);

  const auto* complex_inv = module<IntComplexInv>(IntComplexInv::kObject);
  const bool window = complex_inv != nullptr;
  const bool close_up_on = window && complex_inv->IsOnScreen();
  const HintRecord* record = HintRecordOf(event);
  if (close_up_on && record && record->room == kComplexInvRoom) key = IntComplexInv::kObject;
  if (pair) key += kPairSuffix;

  auto* bot = module<Cheater>(module_name::kCheater);
  const bool bot_runs = bot && bot->autobot_is_start;
  const std::string holder = Holder(key);
  if (scene.exists(holder)) return;  // the key's comet still flies
  if (!scene.exists(place)) {
    if (!place.empty()) E.log().debug("hint: no place " + place + " to show" + (event.empty() ? "" : " for " + event));
    if (bot_runs && record && record->kind() == HintRecord::Kind::Win) bot->autobot_hint_mdown = false;
    return;
  }
  if (!scene.exists(kEffectsLayer)) {
    E.log().debug("common_impl: no hint effect layer " + std::string(kEffectsLayer) + "; no comet to " + place);
    return;
  }

  engine::Point target = HintPoint(place);
  bool circle = true;
  if (place == kComplexInvClose) {
    circle = false;
    if (close_up_on) HintRing(place, true);
  } else if (place.find("inv_") != std::string::npos && window) {
    const std::string name = Common::GetObjectName(place).value_or(place);
    auto* ui = module<Interface>(module_name::kInterface);
    const bool own_close_up = ui && ui->inventory().GetCurrentComplexInv() == "inv_complex_" + name;
    if (!close_up_on || !own_close_up) {
      // An item of the bar: the comet lands on the bar's row.
      target = {std::clamp(target.x, kBarMinX, kBarMaxX), kBarY};
      circle = false;
    }
  }

  E.log().debug("hint: comet to " + place + (event.empty() ? "" : " for " + event));
  const std::string line = "fx_hint_place_" + key;
  const engine::ObjectId holder_id = scene.create(holder, engine::Kind::Plain, kEffectsLayer);
  scene.set_z(holder_id, kHolderDepth);
  scene.create(line, engine::Kind::Particles, holder);
  SetPicture(scene, line, kLineResource);
  E.particles().play(line);
  // The flight is given on the field; the holder may sit in a moved or scaled layer.
  const engine::Point from = scene.to_local(holder_id, kCometStart);
  const engine::Point to = scene.to_local(holder_id, target);
  SetPosition(scene, line, from);
  if (circle) {
    const std::string ring = line + "_2";
    scene.create(ring, engine::Kind::FrameAnim, holder);
    SetPicture(scene, ring, kCircleResource);
    SetPosition(scene, ring, to);
    E.anim().play_frames(ring, kCircleFunc, true);
  }

  // The two axes always take different curves, which bends the path one way or the other.
  const bool x_in = random().Chance(0.5);
  const int x_curve = x_in ? engine::kEaseIn : engine::kEaseOut;
  const int y_curve = x_in ? engine::kEaseOut : engine::kEaseIn;
  if (!silent) sound().PlayAudio("snd", Sound::kHintMovesSound);

  auto& anim = E.anim();
  anim.animate(line, engine::Prop::X, {{0, from.x}, {kFlight, to.x, x_curve}});
  anim.animate(line, engine::Prop::Y, {{0, from.y}, {kFlight, to.y, y_curve}});
  anim.animate(line, engine::Prop::Alpha, {{0, 1}, {kFlight, 1}, {kLineFadeEnd, 0, engine::kEaseOut}});
  anim.animate(holder, engine::Prop::Alpha, {{0, 1}, {kHolderHold, 1}, {kCometLife, 0}}, false,
               [this, holder, pair] { HintCleanUp(holder, pair); });

  // At the bot's press at the ring: the other places there, and the exits of the room on screen.
  // A comet to a close-up's gate, the way to what the close-up holds, names no event of its own;
  // the places of the room are checked there too (a later gate over that very gate).
  const bool places = record != nullptr || Common::PrefixView(place) == "gzz";
  if (bot_runs && circle)
    bot->autobot_reach_others = [this, alive = std::weak_ptr<int>(alive_), key, place, event, bot, places] {
      if (alive.expired()) return;
      if (places) CheckUndonePlacesReach(*bot, key, place);
      CheckExitsReach(*bot, key, place, event);
    };
  if (bot_runs) {
    // A press must reach what the player takes or clicks (an item's drop needs only to meet its place).
    const bool pressed = record && (record->kind() == HintRecord::Kind::Get || record->kind() == HintRecord::Kind::Click ||
                                    record->kind() == HintRecord::Kind::Win);
    bot->autobot_hint_place = circle && pressed ? place : std::string();
    bot->autobot_hint_event = circle && pressed ? event : std::string();
    if (record && record->kind() == HintRecord::Kind::Use) {
      bot->autobot_drag_obj = record->inv_obj;
    } else if (record && record->kind() == HintRecord::Kind::Click && !record->drag_to.empty()) {
      bot->autobot_drag_obj = place;
      bot->autobot_drag_to = record->drag_to;
    } else if (event.empty() && pair && place.find("task_img") != std::string::npos &&
               Common::GetObjectPrefix(HintPlaceKey()) == "ho") {
      bot->autobot_drag_obj = place;
    }
  }
}

void HintEffects::CheckUndonePlacesReach(Cheater& bot, const std::string& key, const std::string& hinted) {
  // A character dialog or an open note lies over the room by design, until a press ends it.
  if (!ctx().game || !dialog_buttons().current_dialog.empty() || !texts().GetCurrentNote().empty()) return;
  const Game& g = *ctx().game;
  const auto& scene = eng().scene();
  // The records of the location as the hint search reads them: in a close-up or a mini-game by
  // their place, elsewhere by their room; a record inside a close-up of the room is reached
  // through the close-up's gate.
  const std::string_view prefix = Common::PrefixView(key);
  const bool by_zz = prefix == "zz" || prefix == "inv" || (prefix == "mg" && !g.map_rooms.contains(key));
  struct Place {
    std::string target, event;
    std::size_t order;
    bool kept_gate;  // a close-up's gate: its press must reach it over its whole area
  };
  std::vector<Place> places;
  std::set<engine::ObjectId> own;  // the own places of the undone events there (no gates)
  std::vector<std::string> undone;
  // Close-up gates by the first event they hold that the player can do now, in quest order: such
  // a gate lies over a later gate, which waits until the close-up is emptied.
  std::map<engine::ObjectId, std::size_t> held;
  std::size_t order = 0;
  const engine::Json* progress = flags().ProgressInPlay();  // the walk sets no flag
  const std::vector<HintSearch::HintedEvent>& quest = hint_search().HintedQuest();
  for (const std::size_t at : hint_search().HintedQuestAt(key, by_zz)) {
    const std::string& event = *quest[at].event;
    const HintRecord* r = quest[at].record;
    order = at + 1;
    const bool inside = !r->has_zz() || r->zz == key;
    // An item's drop needs only to meet its place, a win without a place shows nothing.
    if (inside && (r->kind() == HintRecord::Kind::Use || r->kind() == HintRecord::Kind::Other)) continue;
    const std::string& target = !inside ? r->zz_gate : r->kind() == HintRecord::Kind::Get ? r->get_obj : r->use_place;
    if (target.empty()) continue;
    const engine::ObjectId id = scene.find(target);
    // The progress records are read last: what shows no place there needs no look-up.
    if (id == engine::kNoObject || !scene.takes_input(id) || ProgressFlags::IsEventDoneIn(progress, event)) continue;
    undone.push_back(event);
    if (inside) own.insert(id);
    const bool kept_gate = !inside && Common::PrefixView(r->zz) == "zz";
    // An item of the bar is reached by the bar's scrolling; what waits for another event may lie
    // under what that event takes away.
    if (Common::PrefixView(target) == "inv" || !hint_search().HintEventAvailable(progress, event)) continue;
    places.push_back({target, event, order, kept_gate});
    if (kept_gate) held.emplace(id, order);
  }
  std::set<std::string> checked;
  for (const Place& p : places) {
    if (!checked.insert(p.target).second) continue;
    const engine::ObjectId id = scene.find(p.target);
    auto accepted = [&](engine::ObjectId hit) {
      for (engine::ObjectId o = hit; o != engine::kNoObject; o = scene.get(o) ? scene.get(o)->parent : engine::kNoObject) {
        if (own.contains(o)) return true;
        if (const auto h = held.find(o); h != held.end() && h->second < p.order) return true;
      }
      return std::any_of(undone.begin(), undone.end(), [&](const std::string& e) { return bot.bot().ActsFor(hit, id, e); });
    };
    // The hinted place is checked where the bot presses its ring. A point where the hit test
    // already reached the place needs no second one.
    if (p.target != hinted) {
      bool reached = false;
      const engine::Point at = HintPoint(p.target, false, &reached);
      bot.bot().CheckReach(p.target, p.event, at, reached, accepted);
    }
    // A close-up's gate kept for what it holds takes a press over its whole area, not only where
    // the comet lands: its centre is pressed too (the hinted one as well).
    if (p.kept_gate) {
      const engine::Rect b = scene.field_bounds(id);
      bot.bot().CheckReach(p.target, p.event, {b.x + b.w / 2, b.y + b.h / 2}, false, accepted);
    }
  }
}

void HintEffects::CheckExitsReach(Cheater& bot, const std::string& key, const std::string& hinted, const std::string& event) {
  // The room on screen with nothing over it by design: no close-up, character dialog or note.
  auto* rooms = module<Room>(module_name::kRoom);
  if (!rooms || rooms->GetCurrent() != key || common().GetCurrentSubRoom() || !dialog_buttons().current_dialog.empty() ||
      !texts().GetCurrentNote().empty())
    return;
  bot.bot().CheckExits(key, hinted, event);
}

engine::Point HintEffects::HintPoint(const std::string& place, bool log, bool* reached) {
  const auto& scene = eng().scene();
  if (reached) *reached = false;
  const engine::ObjectId id = scene.find(place);
  const engine::Point origin = scene.field_position(place);
  const engine::Object* o = scene.get(id);
  if (!o || !o->input_rect || !scene.takes_input(id)) return origin;
  auto reaches = [&](engine::Point p) {
    const engine::ObjectId h = scene.hit(p);
    return h != engine::kNoObject && scene.descends_from(h, id);
  };
  if (reaches(origin)) {
    if (reached) *reached = true;
    return origin;
  }
  // The place's area cut along the edges of every other object taking input over it: each cell
  // of the cut is reached or covered as a whole (up to a turned object's corners).
  const engine::Rect b = scene.field_bounds(id);
  std::vector<double> xs{b.x, b.x + b.w}, ys{b.y, b.y + b.h};
  scene.for_each_taking_input([&](engine::ObjectId other) {
    if (scene.descends_from(other, id)) return;
    const engine::Rect r = scene.field_bounds(other);
    if (r.x >= b.x + b.w || r.x + r.w <= b.x || r.y >= b.y + b.h || r.y + r.h <= b.y) return;
    for (double x : {r.x, r.x + r.w})
      if (x > b.x && x < b.x + b.w) xs.push_back(x);
    for (double y : {r.y, r.y + r.h})
      if (y > b.y && y < b.y + b.h) ys.push_back(y);
  });
  for (auto* cuts : {&xs, &ys}) {
    std::sort(cuts->begin(), cuts->end());
    cuts->erase(std::unique(cuts->begin(), cuts->end()), cuts->end());
  }
  struct Cell {
    double x0, y0, x1, y1;
    bool reached;
  };
  std::vector<Cell> cells;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const Cell c{xs[i], ys[j], xs[i + 1], ys[j + 1], false};
      cells.push_back({c.x0, c.y0, c.x1, c.y1, reaches({(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2})});
    }
  std::optional<engine::Point> best;
  double best_room = -1, best_off = 0;
  for (const Cell& c : cells) {
    if (!c.reached) continue;
    const engine::Point p{(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2};
    double room = std::min({p.x - b.x, b.x + b.w - p.x, p.y - b.y, b.y + b.h - p.y});
    for (const Cell& k : cells)
      if (!k.reached) {
        const double dx = std::max({k.x0 - p.x, 0.0, p.x - k.x1}), dy = std::max({k.y0 - p.y, 0.0, p.y - k.y1});
        room = std::min(room, std::max(dx, dy));
      }
    const double off = std::hypot(p.x - origin.x, p.y - origin.y);
    if (room > best_room || (room == best_room && off < best_off)) {
      best = p;
      best_room = room;
      best_off = off;
    }
  }
  if (!best) return origin;
  if (log) eng().log().debug("hint: " + place + " is covered at its position; the comet lands on its uncovered part");
  if (reached) *reached = true;  // only reached cells are picked
  return *best;
}

void HintEffects::HintRing(const std::string& button, bool silent) {
  auto& scene = eng().scene();
  const std::string holder = Holder(button);
  if (scene.exists(holder)) return;
  if (!silent) sound().PlayAudio("snd", Sound::kHintMovesSound);
  const std::string ring = "fx_hint_place_" + button + "_2";
  scene.create(holder, engine::Kind::Plain, button);
  scene.create(ring, engine::Kind::FrameAnim, holder);
  SetPicture(scene, ring, kCircleResource);
  auto& anim = eng().anim();
  anim.play_frames(ring, kCircleFunc, true);
  anim.animate(ring, engine::Prop::ScaleX, {{0, 0}, {kRingGrow, 1}});
  anim.animate(ring, engine::Prop::ScaleY, {{0, 0}, {kRingGrow, 1}});
  anim.animate(holder, engine::Prop::Alpha, {{0, 1}, {kRingGrow, 1}, {kRingLife, 0}}, false,
               [this, holder] { HintCleanUp(holder, false); });
}

void HintEffects::HintCleanUp(const std::string& holder, bool pair) {
  auto& scene = eng().scene();
  auto* bot = module<Cheater>(module_name::kCheater);
  if (bot && bot->autobot_is_start && !pair) {
    // The bot clicks where the comet landed, so it acts before the holder goes.
    const std::string name = Common::GetObjectName(holder).value_or(holder);
    const std::string line = "fx_" + name;
    auto& modules = eng().modules();
    modules.call(module_name::kCheater, "AutoBotWait");
    modules.call(module_name::kCheater, "AutoBotMClick", {scene.exists(line) ? line : line + "_2"});
  }
  if (scene.exists(holder)) scene.remove(holder);
}

void HintEffects::HintShowAnim(const std::string& item) {
  auto& E = eng();
  auto& scene = E.scene();
  if (show_hint.contains(item)) return;
  if (!scene.exists(item)) {
    E.log().debug("common_impl: no inventory item " + item + " to highlight");
    return;
  }
  // The timer ends the highlight; without one the highlight would stay registered for good.
  const std::string timer = "tmr_inv_" + item;
  auto& timers = E.timers();
  if (!timers.create(timer, Common::kTimerContainer)) {
    E.log().warning("common_impl: no timer " + timer + " for the highlight of " + item + "; none is shown");
    return;
  }
  show_hint[item] = true;
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->effects().InventoryShowObject(item);

  const std::string holder = "obj_hint_" + item;
  const std::string circle = "pfx_hint_" + item;
  scene.create(holder, engine::Kind::Plain, item);
  scene.create(circle, engine::Kind::FrameAnim, holder);
  SetPicture(scene, circle, kCircleResource);
  E.anim().play_frames(circle, kCircleFunc, true);
  E.anim().animate(circle, engine::Prop::Alpha, {{0, 1}, {kInvFadeFrom, 1}, {kInvHintLife, 0}});

  timers.set_duration(timer, kInvHintLife);
  timers.set_on_end(timer, [this, item, holder, timer] {
    auto& sc = eng().scene();
    sc.remove(timer);
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->effects().InventoryClose();
    if (sc.exists(holder)) sc.remove(holder);
    show_hint.erase(item);
  });
  timers.start(timer);
}

std::optional<std::string> HintEffects::CheckScrollSubroomHintPos(const std::string& subroom, int orient,
                                                                 const std::string& place) {
  return CheckScrollSubroomPos(subroom, orient, place);
}

std::optional<std::string> HintEffects::CheckScrollSubroomPos(const std::string& subroom, int orient,
                                                             const std::string& place) {
  auto& scene = eng().scene();
  const std::string name = Common::GetObjectName(subroom).value_or(subroom);
  const std::string plane = "obj_" + name + "_background";
  if (orient != 1 && orient != 2) throw std::invalid_argument("scroll orientation must be 1 or 2");
  if (!scene.exists(plane) || !scene.exists(place)) {
    eng().log().debug("common_impl: scroll test of " + place + " in " + subroom + ": plane or place missing; in view");
    return std::nullopt;
  }
  const engine::Point back = DrawnSize(scene, "spr_" + name + "_back");
  const engine::Point rel = scene.position_relative(place, plane);
  const bool horizontal = orient == 1;
  const double plane_pos = scene.get_prop(plane, horizontal ? "x" : "y").get<double>();
  const double p = horizontal ? rel.x : rel.y;
  const bool at_start = std::abs(plane_pos) < 0.5;
  const double w = SubroomScroll::kScrollWindow;
  if (horizontal) {
    if (at_start && p > kHalfWindow) return SubroomScroll::ScrollButton("right");
    if (!at_start && p <= back.x - kHalfWindow - w) return SubroomScroll::ScrollButton("left");
  } else {
    if (at_start && p < -kHalfWindow) return SubroomScroll::ScrollButton("top");
    if (!at_start && p >= -(back.y - kHalfWindow) + w) return SubroomScroll::ScrollButton("down");
  }
  return std::nullopt;
}

void HintEffects::HintSoftClearSubroom() {
  if (auto zz = common().GetCurrentSubRoom()) HintSoftClear(*zz);
}

void HintEffects::HintSoftClearRoom() {
  const auto* rooms = module<Room>(module_name::kRoom);
  if (rooms && !rooms->GetCurrent().empty()) HintSoftClear(rooms->GetCurrent());
}

void HintEffects::HintSoftClear(const std::string& key) {
  auto& scene = eng().scene();
  const std::string holder = Holder(key);
  if (!scene.exists(holder)) return;
  const double alpha = scene.get_prop(holder, "alpha").get<double>();
  // Replaces the holder's own fade, whose end step then never runs.
  eng().anim().animate(holder, engine::Prop::Alpha, {{0, alpha}, {kSoftFade, 0}}, false, [this, holder] {
    if (eng().scene().exists(holder)) eng().scene().remove(holder);
  });
}

const HintRecord* HintEffects::HintRecordOf(const std::string& event) {
  if (event.empty() || !ctx().game) return nullptr;
  const auto& records = ctx().game->hint;
  auto it = records.find(event);
  return it == records.end() ? nullptr : &it->second;
}

}  // namespace game
