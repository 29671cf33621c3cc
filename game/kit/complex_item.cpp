/*
 * Turns a chapter's descriptions of composite items into hint records, event handlers and exposed
 * functions, and plays their steps. ComplexItems makes one shared block per item, then registers
 * its parts, results, opener and touches; the lambdas hold shared pointers or copies, so they
 * outlive the descriptions. A drop, a click or a room's RunPart call ends in Play, which finds any
 * prerequisite click in parts_ and hands the steps to Use. Progress is read through Done: it
 * decides whether the assembly follows and when the results can be taken, by a click or by closing
 * the window.
 */
#include "game/kit/complex_item.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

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

void ChapterInventory::PortFixes(const std::string& hub) {
  auto* port = module<Port>(module_name::kPort);
  if (!port) return eng().log().debug(name() + ": no porting layer is loaded");
  port->InventoryPopupInit(hub);
  port->VideoResizeInRoom(name());
  port->fixUI();
}

std::string ChapterInventory::ShownCloseup() {
  auto* ui = module<Interface>(module_name::kInterface);
  return ui ? ui->inventory().GetCurrentComplexInv() : std::string();
}

bool ChapterInventory::WindowClosed() {
  auto* window = module<IntComplexInv>(IntComplexInv::kObject);
  return !window || window->state() == IntComplexInv::State::Hidden;
}

// What an item's steps read of the item, shared by them.
struct ChapterInventory::Shared {
  std::string x;
  std::vector<std::string> complete;
  bool glow = false;
  ComplexAssembly assembly;
  std::vector<std::pair<std::string, std::string>> waiting;  // (event, got) of the parts with a pick-up
};

namespace {
// A drop has an `_inv` step in any case, to take its item out of the inventory. A click has one
// only for its own callback or under the glow rule, where the step must run to put the star light
// out even with no callback.
bool HasInv(bool glow, const ComplexPart& part) { return !part.click || part.inv || glow; }
}  // namespace

void ChapterInventory::ComplexItems(std::vector<ComplexItem> items) {
  for (ComplexItem& desc : items) {
    if (desc.results.empty()) throw std::invalid_argument(name() + ": the composite item " + desc.name + " has no result");
    auto item = std::make_shared<Shared>();
    item->x = desc.name;
    item->complete = desc.complete;
    item->glow = desc.glow;
    item->assembly = desc.assembly;
    // Gathered from all the parts before the next loop moves them out, since Glow compares a part
    // with its siblings. A part without a pick-up event never holds the glow.
    for (const ComplexPart& part : desc.parts)
      if (!part.got.empty()) item->waiting.emplace_back(part.event, part.got);
    for (ComplexPart& part : desc.parts) RegisterPart(item, std::move(part));
    RegisterResults(item, desc);
    RegisterOpener(desc.name, std::move(desc.opener));
    for (ComplexTouch& touch : desc.touches) RegisterTouch(std::move(touch));
  }
}

void ChapterInventory::RegisterPart(const std::shared_ptr<const Shared>& item, ComplexPart p) {
  const std::string& x = item->x;
  if (p.place.empty()) p.place = "obj_complex_" + x + "_" + p.event;
  const std::string closeup = Closeup(x);
  auto part = std::make_shared<ComplexPart>(std::move(p));
  const Registered at{item, part};
  // The key is the bare event, shared by all the items of this inventory, so two items cannot use
  // the same part event either.
  if (!parts_.emplace(part->event, at).second)
    throw std::invalid_argument(name() + ": the part " + part->event + " is listed twice");

  Step beg{"_beg",
           [this, part] {
             Delete(part->place);
             if (part->beg) part->beg();
           },
           Under::Both, closeup, closeup};
  Step inv{"_inv",
           [this, item, part] {
             if (!part->item.empty() && (!part->item_leaves || part->item_leaves())) InventoryRemove(part->item);
             if (item->glow) Glow(*item, *part);
             if (part->inv) part->inv();
           },
           Under::Both, kInstant, part->click ? kInstant : closeup};
  Step end{"_end",
           [part] {
             if (part->end) part->end();
           },
           Under::Both, closeup, closeup};
  if (!part->click) Handlers(part->event, {beg, inv, end});
  else if (HasInv(item->glow, *part)) Handlers(part->event, {inv, beg, end});
  else Handlers(part->event, {beg, end});

  if (part->click) {
    ComplexHint(x, part->event, {.type = "click", .use_place = part->place});
    if (!part->own_drop) return;
    expose(part->function.empty() ? part->event : part->function, [this, at](const engine::Args&) {
      if (Acts(*at.part)) Play(at);
      return engine::Json();
    });
    return;
  }
  if (!part->own_drop) {
    ComplexHint(x, part->event, {.type = "use", .use_place = part->place, .inv_obj = part->item});
    return;
  }
  DropPlace place{.target = part->place,
                  .needs = part->needs,
                  .accepts = part->accepts,
                  .action = [this, at] { Play(at); },
                  .refused = part->refused,
                  .closeup = true,
                  .event = part->event,
                  .in_zoom = closeup,
                  .gate = Icon(x),
                  .room = kComplexRoom};
  std::vector<DropPlace> places = {place};
  // Each extra area copies the whole place, with the same tests and the same Play: two areas in
  // `also` give three targets for one part.
  for (const std::string& area : part->also) {
    places.push_back(place);
    places.back().target = area;
    places.back().event.clear();  // one hint record, on the part's own place
  }
  Drops({{.function = part->function.empty() ? part->event : part->function, .item = part->item,
          .places = std::move(places)}});
}

// The gate for a click. Done is tested first so that a click on a finished step never runs
// `refused`, and `accepts` is asked only once all the needs hold.
bool ChapterInventory::Acts(const ComplexPart& part) {
  if (Done(part.event)) {
    eng().log().debug(name() + ": the step " + part.event + " is done already");
    return false;
  }
  bool needs_hold = true;
  for (const std::string& e : part.needs) needs_hold = needs_hold && Done(e);
  if (needs_hold && (!part.accepts || part.accepts())) return true;
  if (part.refused) part.refused();
  else eng().log().debug(name() + ": the step " + part.event + " cannot act yet");
  return false;
}

// `accepts` and `refused` are not consulted here, so the caller must make that test itself before
// it runs the part. True means the step was handed to Play, not that it has finished.
bool ChapterInventory::RunPart(const std::string& event) {
  auto it = parts_.find(event);
  if (it == parts_.end()) {
    eng().log().warning(name() + ": no composite item has the part " + event);
    return false;
  }
  if (it->second.part->click && Done(event)) {
    eng().log().warning(name() + ": the click " + event + " is done already");
    return false;
  }
  for (const std::string& e : it->second.part->needs)
    if (!Done(e)) {
      eng().log().warning(name() + ": the part " + event + " needs " + e + " done first");
      return false;
    }
  Play(it->second);
  return true;
}

void ChapterInventory::Glow(const Shared& item, const ComplexPart& part) {
  // Another part keeps the light on while its item has been picked up but not used. With parts a
  // and b, using a while b's item is in hand leaves the glow; if b's item has not been found yet,
  // the glow goes out. The part itself is skipped because in play its `_inv` fires before its
  // event is marked done.
  for (const auto& [event, got] : item.waiting)
    if (event != part.event && Done(got) && !Done(event)) return;
  StarLightSet(item.x, false);
}

// Fires by hand the opening events of a click that runs inside another part's sequence, as the
// UseSteps built in Play name only the main part. The lookup in parts_ is for the glow flag, which
// belongs to the item and helps decide whether there is an `_inv`.
void ChapterInventory::FireStart(const std::string& closeup, const ComplexPart& part) {
  auto it = parts_.find(part.event);
  const bool inv = it != parts_.end() && HasInv(it->second.item->glow, part);
  if (part.click) {
    Fire(part.event + "_beg", closeup);
    if (inv) Fire(part.event + "_inv", closeup);
  } else {
    Fire(part.event + "_inv", closeup);
    Fire(part.event + "_beg", closeup);
  }
}

void ChapterInventory::PlayOwn(Sequence& s, const ComplexPart& part) {
  UseSteps own;
  // With `steps` set, the part's fixed sound and animation fields are ignored altogether. The
  // function is called while the sequence is being built, not as one of its queued steps.
  if (part.steps) {
    own = part.steps();
  } else {
    own.sound = part.sound;
    own.anim = part.anim;
    own.func = part.func;
    own.start = part.start;
    own.from_current_frame = part.from_current_frame;
    own.play = part.play;
  }
  if (!own.sound.empty()) s.Sound(own.sound);
  if (own.play) own.play(s);
  else if (!own.anim.empty())
    s.Frames(own.anim, own.func,
             own.from_current_frame && Exists(own.anim) ? eng().anim().shown_frame(own.anim) : own.start);
}

SequenceHandle ChapterInventory::Play(const Registered& at) {
  const auto item = at.item;
  const auto part = at.part;
  const std::string closeup = Closeup(item->x);
  // The click that runs first, while it is not done.
  std::shared_ptr<const ComplexPart> first;
  // A `first` that is missing, is no click or belongs to another item is only logged, and the part
  // then plays without it. The lookup waits until now, so the parts may be listed in any order.
  if (!part->first.empty() && !Done(part->first)) {
    auto it = parts_.find(part->first);
    if (it == parts_.end() || !it->second.part->click || it->second.item != item)
      eng().log().warning(name() + ": " + part->first + " is no click of the item of " + part->event);
    else first = it->second.part;
  }
  // The assembly follows when the rest of its group is done (or done by the first click).
  const auto& group = item->assembly.group;
  // Decided before the steps play, so this part and its first click count as done without being
  // marked yet. With the group {a, b}, playing b after a gives the assembly, and playing a while b
  // is open does not.
  bool assemble = item->assembly.play && std::find(group.begin(), group.end(), part->event) != group.end();
  for (const std::string& e : group)
    if (e != part->event && !(first && e == first->event) && !Done(e)) assemble = false;

  // fire_inv is off for a click because its `_inv` comes after `_beg`; the play steps below fire
  // it themselves as their first entry.
  UseSteps use{.event = part->event, .place = closeup, .fire_inv = !part->click, .then = part->then};
  const bool click_inv = part->click && HasInv(item->glow, *part);
  use.play = [this, item, part, first, assemble, closeup, click_inv](Sequence& s) {
    if (click_inv) s.Then([this, part, closeup] { Fire(part->event + "_inv", closeup); });
    if (first) {
      s.Then([this, first, closeup] { FireStart(closeup, *first); });
      PlayOwn(s, *first);
      s.Then([this, first, closeup] {
        // Marked before `_end` fires, so that handlers asking Done see the click as finished while
        // the main part is still to play.
        MarkDone(first->event);
        Fire(first->event + "_end", closeup);
      });
    }
    PlayOwn(s, *part);
    if (assemble) {
      if (!item->assembly.sound.empty()) s.Sound(item->assembly.sound);
      item->assembly.play(s, part->event);
    }
  };
  return Use(use);
}

void ChapterInventory::RegisterResults(const std::shared_ptr<const Shared>& item, const ComplexItem& desc) {
  const std::string x = item->x;
  const std::string closeup = Closeup(x);
  // One copy shared by the lambdas below, which refer to a result by its index; desc itself is
  // gone once ComplexItems returns.
  auto results = std::make_shared<std::vector<ComplexResult>>(desc.results);
  for (ComplexResult& r : *results)
    if (r.removes.empty()) r.removes = {"gfx_" + Common::GetObjectName(r.from).value_or(r.from)};
  auto all_taken = [this, results] {
    for (const ComplexResult& r : *results)
      if (!Done(r.event)) return false;
    return true;
  };

  for (std::size_t i = 0; i < results->size(); ++i) {
    const ComplexResult& r = (*results)[i];
    ComplexHint(x, r.event, {.type = "get", .get_obj = r.from});
    // The result's one handler, at any place: the icon goes with the last result, the result flies in.
    Handlers(r.event, {{"",
                        [this, x, results, i, all_taken] {
                          const ComplexResult& res = (*results)[i];
                          if (all_taken()) InventoryRemove(Icon(x));
                          InventoryAdd(res.item, res.from);
                          for (const std::string& o : res.removes) Delete(o);
                          if (res.given) res.given();
                        },
                        Under::Event, kInstant}});
    // The take by a click on the finished object; the last one closes the window, whose close
    // hook then finds them taken.
    expose(r.event, [this, closeup, results, i, all_taken, complete = desc.complete](const engine::Args&) {
      const ComplexResult& res = (*results)[i];
      if (Done(res.event)) return engine::Json();
      for (const std::string& e : complete)
        if (!Done(e)) {
          eng().log().warning(name() + ": " + res.event + " waits for " + e + "; the item is not finished");
          return engine::Json();
        }
      if (res.on_take) res.on_take();
      if (res.collect) {
        // Marked first, so neither a second click nor the close hook gives it again.
        MarkDone(res.event);
        Sequence s = Seq();
        s.Lock();
        res.collect(s);
        s.Unlock()
            .Then([this, closeup, event = res.event, all_taken] {
              Fire(event, closeup);
              cmn().PlayAudio("snd", kTakeSound);
              if (all_taken()) cmn().flags().HideComplexItem();
            })
            .Run();
        return engine::Json();
      }
      Take(res.event, closeup);
      if (all_taken()) cmn().flags().HideComplexItem();
      return engine::Json();
    });
  }

  auto complete = desc.complete;
  HoldResultHints(results, complete);
  auto before = desc.before_close;
  expose(closeup + "_close", [this, closeup, results, complete, before, all_taken](const engine::Args&) {
    if (before) before();
    // With all taken the hook stops here, so the close caused by the last take does not play the
    // take sound a second time.
    if (all_taken()) return engine::Json();
    // An empty `complete` holds nothing back: the first close then gives the results.
    for (const std::string& e : complete)
      if (!Done(e)) return engine::Json();
    for (const ComplexResult& r : *results)
      if (!Done(r.event)) {
        // Marking and firing go one result at a time: with two results left, the first handler
        // finds all_taken false and keeps the icon, and the second finds it true and removes it.
        // If all were marked first, both handlers would try to remove it.
        MarkDone(r.event);
        Fire(r.event, closeup);
      }
    cmn().PlayAudio("snd", kTakeSound);
    return engine::Json();
  });
}

// The results are there only once the item is complete, so the hints of those the chapter's
// tables do not hold themselves wait for every part, whatever order the parts come in.
void ChapterInventory::HoldResultHints(const std::shared_ptr<std::vector<ComplexResult>>& results,
                                       const std::vector<std::string>& complete) {
  if (!ctx().game) return;
  std::vector<std::string> held;
  for (const ComplexResult& r : *results)
    if (!BlockedUseRow(r.event)) held.push_back(r.event);
  HoldHintUntil(held, complete);
}

void ChapterInventory::RegisterOpener(const std::string& x, ComplexOpener opener) {
  if (opener.function.empty()) return;
  auto op = std::make_shared<ComplexOpener>(std::move(opener));
  expose(op->function, [this, x, op](const engine::Args&) {
    // Read before ShowComplexItem changes the window, so that `before` and `after` get the same
    // answer.
    const bool opens = WindowClosed();
    if (op->before) op->before(opens);
    cmn().flags().ShowComplexItem(x);
    if (op->after) op->after(opens);
    return engine::Json();
  });
}

void ChapterInventory::RegisterTouch(ComplexTouch t) {
  auto touch = std::make_shared<ComplexTouch>(std::move(t));
  expose(touch->function, [this, touch](const engine::Args& a) {
    const int n = args::Integer(a, 0, 1, (touch->function + ": the number").c_str());
    std::string text;
    // With two texts, 1 gives texts[0] and 2 or 7 gives texts[1]; a single text serves every
    // number, which keeps the index inside the list.
    if (!touch->texts.empty()) text = touch->texts[n == 1 || touch->texts.size() == 1 ? 0 : 1];
    if (touch->plays && !touch->plays()) PlayTouch({.bbt = text});
    else PlayTouch({.sound = touch->sound, .bbt = text, .anim = touch->anim, .from_current_frame = touch->from_current_frame});
    return engine::Json();
  });
}

}  // namespace game
