/*
 * Turns a chapter's item tables into hint records, event handlers, drop places and exposed
 * functions. ComplexItems registers the parts of an item, then its result, then its touches. A
 * drop or RunPart leads to Play, which hands the part's steps to Use. The result is taken by a
 * click or by the close hook, both through Take, and its handler swaps the icon for the finished
 * item. The callbacks run long after registration, so they share ownership of their part, result
 * or touch.
 */
#include "game/levels/chapter/complex_item.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/levels/common/texts.hpp"
#include "game/shared/common.hpp"
#include "game/shared/exposed_args.hpp"
#include "game/shared/interface/int_complex_inv.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/module_names.hpp"

namespace game {

namespace {
// Cuts at the first underscore only: "obj_complex_hook_ropewithhook" gives
// "complex_hook_ropewithhook". A name without an underscore comes back whole.
std::string WithoutPrefix(const std::string& name) {
  const auto cut = name.find('_');
  return cut == std::string::npos ? name : name.substr(cut + 1);
}
}  // namespace

// Overwrites room, zz and zz_gate whatever the caller put there; the other fields of the record
// pass through unchanged.
void ChapterInventory::ComplexHint(const std::string& x, const std::string& event, HintRecord record) {
  record.room = kComplexRoom;
  record.zz = Closeup(x);
  record.zz_gate = Icon(x);
  Hint(event, std::move(record));
}

void ChapterInventory::StarLightSet(const std::string& x, bool on) { SetAlpha(StarLight(x), on ? 1 : 0); }

void ChapterInventory::InventoryAdd(const std::string& item, const std::string& from) {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->inventory().InventoryItemAdd(item, from);
}

void ChapterInventory::InventoryRemove(const std::string& item) {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->inventory().InventoryItemRemove(item);
}

std::string ChapterInventory::ShownCloseup() {
  auto* ui = module<Interface>(module_name::kInterface);
  return ui ? ui->inventory().GetCurrentComplexInv() : std::string();
}

// A missing window module counts as closed, and a state other than Hidden counts as open.
bool ChapterInventory::WindowClosed() {
  auto* window = module<IntComplexInv>(IntComplexInv::kObject);
  return !window || window->state() == IntComplexInv::State::Hidden;
}

void ChapterInventory::ComplexItems(std::vector<ComplexItem> items) {
  for (ComplexItem& item : items) {
    // The parts are moved out of the item, which RegisterResult can bear because it reads only
    // result, complete and before_close.
    for (ComplexPart& part : item.parts) RegisterPart(item.name, std::move(part));
    RegisterResult(item.name, item);
    for (ComplexTouch& touch : item.touches) RegisterTouch(std::move(touch));
  }
}

void ChapterInventory::RegisterPart(const std::string& x, ComplexPart p) {
  // Must be filled in before the part is shared, since the handlers, the hint and the drop place
  // all read it. Event "use_rope" of item "hook" gives "obj_complex_hook_use_rope".
  if (p.place.empty()) p.place = "obj_complex_" + x + "_" + p.event;
  const std::string closeup = Closeup(x);
  auto part = std::make_shared<ComplexPart>(std::move(p));
  // Events must be unique across all items, not just within one, because RunPart finds a part by
  // its event alone. A duplicate throws before its handlers, hint or drop are registered.
  if (!parts_.emplace(part->event, Registered{x, part}).second)
    throw std::invalid_argument(name() + ": the part " + part->event + " is listed twice");

  Handlers(part->event, {{"_beg",
                          [this, part] {
                            Delete(part->place);
                            if (part->beg) part->beg();
                          },
                          Under::Both, closeup, closeup},
                         {"_inv",
                          [this, part] {
                            // A part with an empty item leaves the inventory alone, but its own
                            // inv step still runs.
                            if (!part->item.empty()) InventoryRemove(part->item);
                            if (part->inv) part->inv();
                          },
                          Under::Both, kInstant, closeup},
                         {"_end",
                          [part] {
                            if (part->end) part->end();
                          },
                          Under::Both, closeup, closeup}});

  // The handlers above are registered in either case, so a part whose drops belong to a room still
  // has its steps when RunPart plays it.
  if (!part->own_drop) {
    ComplexHint(x, part->event, {.type = "use", .use_place = part->place, .inv_obj = part->item});
    return;
  }
  DropPlace at{.target = part->place,
               .needs = part->needs,
               .accepts = part->accepts,
               .action = [this, x, part] { Play(x, *part); },
               .refused = part->refused,
               .closeup = true,
               .event = part->event,
               .in_zoom = closeup,
               .gate = Icon(x),
               .room = kComplexRoom};
  Drops({{.function = part->function.empty() ? part->event : part->function, .item = part->item, .places = {at}}});
}

// Tests only needs; accepts and refused are left to the calling room, which has made its own test
// of the drop.
bool ChapterInventory::RunPart(const std::string& event) {
  auto it = parts_.find(event);
  if (it == parts_.end()) {
    eng().log().warning(name() + ": no composite item has the part " + event);
    return false;
  }
  for (const std::string& e : it->second.part->needs)
    if (!Done(e)) {
      eng().log().warning(name() + ": the part " + event + " needs " + e + " done first");
      return false;
    }
  Play(it->second.x, *it->second.part);
  return true;
}

// When steps is set, it is asked at each play and the part's fixed sound, anim, func, start and
// play are ignored. Event and place are written afterwards, so the chooser cannot redirect the
// use, and the part's then replaces the chooser's only when it is set.
SequenceHandle ChapterInventory::Play(const std::string& x, const ComplexPart& part) {
  UseSteps use;
  if (part.steps) {
    use = part.steps();
  } else {
    use.sound = part.sound;
    use.anim = part.anim;
    use.func = part.func;
    use.start = part.start;
    use.play = part.play;
  }
  use.event = part.event;
  use.place = Closeup(x);
  if (part.then) use.then = part.then;
  return Use(use);
}

void ChapterInventory::RegisterResult(const std::string& x, const ComplexItem& item) {
  auto result = std::make_shared<ComplexResult>(item.result);
  // The default sparkle for "obj_complex_hook_ropewithhook" is "gfx_complex_hook_ropewithhook".
  // The change is made to the shared copy, not to the caller's item.
  if (result->removes.empty()) result->removes = {"gfx_" + WithoutPrefix(result->from)};
  const std::string closeup = Closeup(x);
  ComplexHint(x, result->event, {.type = "get", .get_obj = result->from});

  // The result's one handler, at any place: the icon goes, the result flies in.
  Handlers(result->event, {{"",
                            [this, x, result] {
                              InventoryRemove(Icon(x));
                              InventoryAdd(result->item, result->from);
                              for (const std::string& o : result->removes) Delete(o);
                            },
                            Under::Event, kInstant}});

  // The take by a click on the finished object; the window's close hook then finds it taken.
  expose(result->event, [this, closeup, result](const engine::Args&) {
    if (Done(result->event)) return engine::Json();
    if (result->on_take) result->on_take();
    // Has to stay ahead of HideComplexItem: with the event still undone, the close hook could take
    // the result a second time.
    Take(result->event, closeup);
    cmn().flags().HideComplexItem();
    return engine::Json();
  });

  // Copied because item refers into the vector of ComplexItems, which is gone by the time the hook
  // runs.
  auto complete = item.complete;
  auto before = item.before_close;
  expose(closeup + "_close", [this, closeup, result, complete, before](const engine::Args&) {
    // Runs at each close, also when the result is already taken or parts are still undone, so it
    // must bear being repeated.
    if (before) before();
    if (Done(result->event)) return engine::Json();
    // One undone event leaves the item as it is. An empty list passes at once, so the first close
    // grants the result.
    for (const std::string& e : complete)
      if (!Done(e)) return engine::Json();
    Take(result->event, closeup);
    return engine::Json();
  });
}

void ChapterInventory::RegisterTouch(ComplexTouch t) {
  auto touch = std::make_shared<ComplexTouch>(std::move(t));
  expose(touch->function, [this, touch](const engine::Args& a) {
    const int n = args::Integer(a, 0, 1, (touch->function + ": the number").c_str());
    std::string text;
    // A single text serves every number. With two, 1 picks texts[0] and 0 or 2 picks texts[1];
    // further entries are not reached, and an empty list leaves the text empty.
    if (!touch->texts.empty()) text = touch->texts[n == 1 || touch->texts.size() == 1 ? 0 : 1];
    PlayTouch({.sound = touch->sound, .bbt = text, .anim = touch->anim});
    return engine::Json();
  });
}

}  // namespace game
