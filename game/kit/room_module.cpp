/*
 * Turns a room's tables of pick-ups, drops, clicks, close-ups and paired uses into event
 * subscribers, hint records and functions that the layout calls by name. A player's action enters
 * through such a function, marks its event done and fires it, alone or with suffixes such as _inv,
 * _beg and _end; the subscribed steps then change the inventory and the scene. Close-up gates
 * follow the same progress: they are bound at entry, closed when their events are done and
 * reordered in depth by MarkDone. Register has to fill the tables before CloseCloseups reads them,
 * which is the order Init keeps.
 */
#include "game/kit/room_module.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/hint_search.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room_binding.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/subroom.hpp"

namespace game {

RoomModule::RoomModule(std::string name, Runtime& rt, std::string first_entry)
    : GameModule(name, rt), SceneHelpers(rt.engine, name), place_(std::move(name)),
      first_entry_(std::move(first_entry)) {
  expose("Load", [this](const engine::Args&) {
    Load();
    return engine::Json();
  });
  // What the entry starts (a first entry's sequence, a video, their ends) is the room's: bound to
  // the room entered, it shows and plays nothing once the player has switched to another.
  expose("PreOpen", [this](const engine::Args&) {
    // Settled before PreOpen runs, because an opening played there marks its event done and a
    // later question in the same entry would get the other answer.
    first_entry_now_ = !first_entry_.empty() && !Done(first_entry_);
    const RoomBound bound(runtime(), EntryBinding());
    PreOpen();
    // Gates are bound after PreOpen, so one that the room has deleted there is skipped, and the
    // depths are ordered last, on the scene as PreOpen left it.
    BindCloseupsAtEntry();
    OrderKeptGates();
    return engine::Json();
  });
  expose("Open", [this](const engine::Args&) {
    const RoomBound bound(runtime(), EntryBinding());
    Open();
    return engine::Json();
  });
  expose("PreClose", [this](const engine::Args&) {
    PreClose();
    return engine::Json();
  });
  expose("Close", [this](const engine::Args&) {
    Close();
    return engine::Json();
  });
}

void RoomModule::Init() {
  // Both lists are filled anew by Register. Without the clearing a second Init would throw, since
  // Closeups refuses a zoom it already holds.
  kept_gates_.clear();
  closeups_.clear();
  Register();
  CloseCloseups();
}

std::shared_ptr<RoomBinding> RoomModule::EntryBinding() {
  // Before a room has been entered the name is empty and the binding is null.
  const std::string& room = cmn().room_entered;
  return room.empty() ? nullptr : BindRoom(room);
}

void RoomModule::AddPuzzle(const std::string& table, MiniGameModule& puzzle) {
  // Only the puzzle's address is kept, so the puzzle has to live as long as the table is asked for
  // it.
  if (!puzzles_.emplace(table, &puzzle).second)
    throw std::logic_error(name() + ": a second puzzle under the table name " + table);
}

MiniGameModule* RoomModule::PuzzleTable(std::string_view table) {
  const auto it = puzzles_.find(table);
  return it == puzzles_.end() ? nullptr : it->second;
}

void RoomModule::CloseZoomIfDone(const std::string& zoom) {
  // The check on the current zoom keeps a late event from closing another close-up that the player
  // has opened since.
  if (cmn().current_zz == zoom && AllDone(ZoomEvents(zoom))) common().CloseSubRoom();
}

std::vector<std::string> RoomModule::ZoomEvents(const std::string& zoom) {
  if (!ctx().game) return {};
  return EventsInZoom(ctx().game->hint, place_, zoom);
}

// --- progress -------------------------------------------------------------------------------------

bool RoomModule::Done(const std::string& event) { return cmn().flags().IsEventDone(event); }

// An empty list counts as done; CloseZoomIfDone therefore closes a zoom that has no events listed.
bool RoomModule::AllDone(const std::vector<std::string>& events) {
  for (const std::string& e : events)
    if (!Done(e)) return false;
  return true;
}

void RoomModule::MarkDone(const std::string& event) {
  cmn().flags().SetEventDone(event);
  // A take may make a use inside a kept close-up possible, the last one empties it.
  OrderKeptGates();
}

bool RoomModule::Won(const std::string& win, const std::string& handler) {
  // A guard for the top of a handler: true means the win has happened and the caller should
  // return. `handler` serves the log line alone.
  if (!Done(win)) return false;
  eng().log().debug(name() + "." + handler + ": " + win + " is done; nothing happens");
  return true;
}

void RoomModule::Fire(const std::string& id, const std::string& place) {
  cmn().CallEventHandler(id, place.empty() ? place_ : place);
}

bool RoomModule::TutorialModes() {
  SavedState s = saved();
  const int mode = s.gamemode();
  // Mode 0 has tutorials regardless of the switch, mode 3 asks the saved custom switch, and other
  // modes have none.
  return mode == 0 || (mode == 3 && s.custom_switch("tutorial"));
}

bool RoomModule::HoEffectModes() {
  SavedState s = saved();
  const int mode = s.gamemode();
  return mode == 0 || (mode == 3 && s.custom_switch("fx_ho"));
}

// --- tables ---------------------------------------------------------------------------------------

void RoomModule::Handlers(const std::string& event, std::vector<Step> steps) {
  // Moving the place out is fine because event_place and step_place are separate strings, each
  // read at most once, in its own loop.
  auto where = [this](std::string& p) { return p.empty() ? place_ : std::move(p); };
  // A step's last subscription takes its handler; one under both ids copies it for the first.
  for (Step& s : steps)
    if (s.under != Under::Step)
      cmn().AddSubscriber(event, s.under == Under::Event ? std::move(s.fn) : s.fn, where(s.event_place));
  for (Step& s : steps)
    if (s.under != Under::Event) {
      // Without a suffix the step id would equal the event id, and the step would run for the
      // event itself.
      if (s.suffix.empty()) throw std::invalid_argument(name() + ": a step of " + event + " under its step id needs a suffix");
      cmn().AddSubscriber(event + s.suffix, std::move(s.fn), where(s.step_place));
    }
}

void RoomModule::Hint(const std::string& event, HintRecord record) {
  if (record.room.empty()) record.room = place_;
  // A second record for the same event replaces the first.
  ctx().game->hint[event] = std::move(record);
}

HintRow* RoomModule::BlockedUseRow(const std::string& event) {
  auto& rows = ctx().game->progress_blockeduse;
  // Only the first row of an event counts.
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const HintRow& r) { return r.event == event; });
  // The pointer leads into a vector that HoldHint may append to, so use it at once and do not
  // store it.
  return it == rows.end() ? nullptr : &*it;
}

void RoomModule::HoldHint(const std::string& event, const std::string& prerequisite) {
  // Changes the event's existing row or adds one, so repeated calls leave a single effective
  // prerequisite, the latest.
  if (HintRow* row = BlockedUseRow(event)) row->prerequisite = prerequisite;
  else ctx().game->progress_blockeduse.push_back({event, prerequisite});
}

void RoomModule::HoldHintUntil(const std::vector<std::string>& held, const std::vector<std::string>& parts) {
  if (held.empty() || parts.empty()) return;
  auto hold = [this, held, parts] {
    // The prerequisite is the first part not done. With parts a, b, c and a done, the held events
    // wait for b; when all are done they name c, which is done and so holds nothing back.
    std::string waiting = parts.back();
    for (const std::string& e : parts)
      if (!Done(e)) {
        waiting = e;
        break;
      }
    for (const std::string& event : held) HoldHint(event, waiting);
  };
  // Run once now for the parts that are done already, then again at the end step of each part.
  hold();
  for (const std::string& part : parts) Handlers(part, {{"_end", hold, Under::Both, kInstant, kInstant}});
}

SubroomTable& RoomModule::Zoom(const std::string& zoom) {
  auto* subroom = module<Subroom>(module_name::kSubroom);
  // The subroom module has to be loaded before a room defines its zooms.
  if (!subroom) throw std::logic_error(name() + ": the subroom module is not loaded; cannot define " + zoom);
  return subroom->Define(zoom);
}

void RoomModule::PickUps(std::vector<PickUp> pickups) {
  for (PickUp& p : pickups) {
    // Without a list two companions are removed: the object's name with _sh added, and gfx_ with
    // the name GetObjectName gives, or the full name when it gives none. The object itself is not
    // among them.
    if (p.removes.empty()) p.removes = {p.object + "_sh", "gfx_" + Common::GetObjectName(p.object).value_or(p.object)};
    // The record is built before the move two lines down, which leaves p empty.
    if (p.hint) Hint(p.event, {.type = "get", .zz = p.zoom, .zz_gate = p.gate, .get_obj = p.object});
    // One shared description serves the steps and the exposed function, which outlive the table
    // passed in.
    auto desc = std::make_shared<PickUp>(std::move(p));
    const bool staged = !desc->dialog.empty();
    auto remove = [this, desc] {
      for (const std::string& o : desc->removes)
        DeleteIfPresent(o);
    };
    // A staged take fires _inv as an id of its own, so the step listens there as well as under the
    // event; a plain take fires just the event.
    Step inv{"_inv",
             [this, desc] {
               // Taken after its use (a hand-over from a save with the taking undone): the item is
               // spent and gone from the bar's layout, so nothing comes.
               if (!desc->composite && !desc->item.empty() && !Exists(desc->item))
                 return eng().log().debug(name() + ": " + desc->item + " is spent; " + desc->event + " brings nothing");
               if (desc->composite) cmn().flags().InventoryComplexItemAdd(desc->item, desc->object);
               else if (auto* ui = module<Interface>(module_name::kInterface))
                 ui->inventory().InventoryItemAdd(desc->item, desc->object, desc->on_arrive);
               if (desc->on_inv) desc->on_inv();
             },
             staged ? Under::Both : Under::Event, kInstant};
    if (staged)
      Handlers(desc->event, {std::move(inv),
                             {"_mid", remove},
                             {"_end", [this, desc] {
                                Delete(desc->dialog);
                                if (desc->on_end) desc->on_end();
                              }}});
    else
      Handlers(desc->event, {std::move(inv), {"_end",
                                              [this, desc, remove] {
                                                remove();
                                                if (desc->on_end) desc->on_end();
                                              },
                                              Under::Event}});
    expose(desc->function.empty() ? desc->event : desc->function, [this, desc, staged](const engine::Args&) {
      // A repeated click stops here, so the item is not added a second time.
      if (Done(desc->event)) return eng().log().debug(name() + ": " + desc->event + " is taken already"), engine::Json();
      if (staged) TakeStaged(*desc);
      else {
        // on_take still sees the event as not done; on_taken, called from AfterTake, sees it done
        // with its handlers already fired.
        if (desc->on_take) desc->on_take();
        Take(desc->event);
        AfterTake(*desc);
      }
      return engine::Json();
    });
  }
}

void RoomModule::TakeStaged(const PickUp& p) {
  // Until the item is held out the click changes nothing, and it can be tried again later.
  if (p.offered && !p.offered()) return eng().log().debug(name() + ": " + p.event + " is not held out yet");
  if (p.on_take) p.on_take();
  // Marked before the steps fire, so a handler that asks Done gets the new state.
  MarkDone(p.event);
  Fire(p.event + "_inv");
  Fire(p.event + "_mid");
  cmn().PlayAudio("snd", kTakeSound);
  cmn().dialog_buttons().current_dialog = "";
  AfterTake(p);
  // _end waits for the fade because its handler deletes the dialog object being faded. The event
  // name is copied into the step, which runs later than this call.
  Seq()
      .Lock()
      .Animate(p.dialog, engine::Prop::Alpha, {{0, 1}, {p.fade, 0}})
      .Unlock()
      .Then([this, event = p.event] { Fire(event + "_end"); })
      .Run();
}

// on_taken runs at every take. The rest is reached only when the close_once events are done and,
// for last_in_zoom, nothing else in the zoom is left; an empty close_once holds nothing back.
void RoomModule::AfterTake(const PickUp& p) {
  if (p.on_taken) p.on_taken();
  for (const std::string& e : p.close_once)
    if (!Done(e)) return;
  if (p.last_in_zoom)
    for (const std::string& e : ZoomEvents(p.zoom))
      if (e != p.event && !Done(e)) return;
  // Events that come along with the take are marked and fired here, and those done before are
  // passed over so that they do not fire twice.
  for (const std::string& e : p.brings)
    if (!Done(e)) {
      MarkDone(e);
      Fire(e);
    }
  if (p.closes_zoom) common().CloseSubRoom();
}

void RoomModule::Drops(std::vector<Drop> drops) {
  for (Drop& d : drops) {
    // A place without an event, such as one that only opens a zoom, gets no hint record.
    for (const DropPlace& at : d.places)
      if (!at.event.empty())
        Hint(at.event, {.type = "use", .room = at.room, .zz = at.in_zoom, .zz_gate = at.gate, .use_place = at.target,
                        .inv_obj = d.item});
    auto desc = std::make_shared<Drop>(std::move(d));
    expose(desc->function, [this, desc](const engine::Args&) {
      Dispatch(*desc);
      return engine::Json();
    });
  }
}

bool RoomModule::Hits(const Drop& drop, const DropPlace& at) {
  auto& flags = cmn().flags();
  // A target deleted after its use can no longer be hit, so the drop goes on to the next place or
  // ends as a miss.
  if (!Exists(at.target)) return false;
  return at.closeup ? flags.ObjIntersectCheck(drop.item, at.target) : flags.ApplyObj(drop.item, at.target);
}

// Places are tried in their listed order and the first ready one under the item ends the search,
// so where targets overlap the order decides.
void RoomModule::Dispatch(const Drop& drop) {
  for (const DropPlace& at : drop.places) {
    if (!Hits(drop, at)) continue;
    // A zoom gate and a use place alike act only once their needs hold.
    bool ready = at.accepts ? at.accepts() : true;
    // Both conditions have to hold: accepts, when given, and every event in needs.
    for (const std::string& e : at.needs) ready = ready && Done(e);
    if (!ready) {
      // A place that is not ready lets the search go on, unless it has its own refusal, which uses
      // up the drop and keeps the wrong-use reaction from playing.
      if (!at.refused) continue;
      at.refused();
      return;
    }
    if (!at.zoom.empty()) {
      cmn().GotoSubRoom(at.zoom, std::nullopt, std::nullopt, at.free_frame);
      return;
    }
    if (at.action) at.action();
    return;
  }
  if (drop.on_miss) drop.on_miss();
  cmn().texts().WrongApply();
}

namespace {
// A click's hint record and its use steps' event, checked once at registration.
void PrepareClick(const std::string& room, Click& c) {
  // RunClick looks at the use steps first, so an action given beside them would never run.
  if (c.use && c.action) throw std::invalid_argument(room + ": the click " + c.event + " has an action and use steps");
  // Use steps without an event of their own complete the click's event.
  if (c.use && c.use->event.empty()) c.use->event = c.event;
}

// The numbered clicks behind one exposed function: the number picks the click.
struct NumberedClickRun {
  std::function<void(const Click&)> run;
  std::vector<Click> clicks;
  // The layout counts from 1: number 3 runs clicks[2]. `at` throws for a number beyond the list.
  void Run(int n) { run(clicks.at(static_cast<std::size_t>(n - 1))); }
};
}  // namespace

void RoomModule::RunClick(const Click& c) {
  // The release that ends a drag over the place is the drop's, not a click on it.
  if (eng().input().dragging()) return eng().log().debug(name() + ": no click on " + c.place + " under a dropped item");
  // A plain action runs at every click and has to guard itself; use steps are refused once their
  // event is done.
  if (!c.use) {
    if (c.action) c.action();
  } else if (Done(c.use->event)) {
    eng().log().debug(name() + ": " + c.use->event + " is done already");
  } else {
    Use(*c.use);
  }
}

void RoomModule::Clicks(std::vector<Click> clicks) {
  for (Click& c : clicks) {
    if (c.hint) Hint(c.event, {.type = "click", .zz = c.zoom, .zz_gate = c.gate, .use_place = c.place});
    PrepareClick(name(), c);
    auto desc = std::make_shared<Click>(std::move(c));
    expose(desc->function.empty() ? desc->event : desc->function, [this, desc](const engine::Args&) {
      RunClick(*desc);
      return engine::Json();
    });
  }
}

void RoomModule::NumberedClicks(ClickSet set) {
  if (set.function.empty() || set.clicks.empty())
    throw std::invalid_argument(name() + ": a set of numbered clicks needs its function and its clicks");
  for (std::size_t i = 0; i < set.clicks.size(); ++i) {
    Click& c = set.clicks[i];
    // Named before the hint and PrepareClick read it. With the function push_stone the third click
    // without a name becomes push_stone3.
    if (c.event.empty()) c.event = set.function + std::to_string(i + 1);
    // Numbered clicks are reached through the one shared function, so a name of their own would
    // never be exposed.
    if (!c.function.empty())
      throw std::invalid_argument(name() + ": the numbered click " + c.event + " has a function of its own");
    if (c.hint) Hint(c.event, {.type = "click", .zz = c.zoom, .zz_gate = c.gate, .use_place = c.place});
    PrepareClick(name(), c);
  }
  const double count = static_cast<double>(set.clicks.size());
  auto runner = std::make_shared<NumberedClickRun>(
      NumberedClickRun{[this](const Click& c) { RunClick(c); }, std::move(set.clicks)});
  // The range 1 to count is checked ahead of the call and keeps Run's index inside the list.
  ExposeChecked(set.function, runner, &NumberedClickRun::Run,
                {.names = {"the number"}, .required = 1, .ranges = {{{1, count}}}});
}

void RoomModule::Touches(std::vector<Touch> touches) {
  for (Touch& t : touches) {
    auto desc = std::make_shared<Touch>(std::move(t));
    expose(desc->function, [this, desc](const engine::Args&) {
      PlayTouch(*desc);
      return engine::Json();
    });
  }
}

void RoomModule::UsePairs(std::vector<UsePair> pairs) {
  for (UsePair& p : pairs) {
    auto desc = std::make_shared<UsePair>(std::move(p));
    // Each part is registered with the other as its partner, so the pair works in either order. If
    // A comes first, `next` waits for B; when B follows, `next` is set to wait for A, which is
    // done, and is free.
    for (const auto& [part, other] : {std::pair{desc->first, desc->second}, std::pair{desc->second, desc->first}}) {
      std::vector<Step> steps;
      if (!desc->next.empty())
        steps.push_back({"_inv", [this, desc, other] { HoldHint(desc->next, other); }, Under::Both, kInstant, desc->place});
      // `both` runs at the end of whichever part comes second, since at the first one the partner
      // is not done yet.
      if (desc->both)
        steps.push_back({"_end", [this, desc, other] {
                           if (Done(other)) desc->both();
                         }, Under::Both, kHere, desc->place});
      Handlers(part, std::move(steps));
    }
  }
}

void RoomModule::BindZoomGates(const std::vector<ZoomGate>& gates) {
  for (const ZoomGate& g : gates) {
    // A gate may have been deleted when its close-up closed for good, so a missing one is only
    // logged.
    if (!Exists(g.gate)) {
      eng().log().debug(name() + ": " + g.gate + " is gone; its zoom is not bound");
      continue;
    }
    // Press and release carry the same key. The names go into the call strings between single
    // quotes as they are, so they must not contain a quote.
    Bind(g.gate, "down", "common_impl.GotoSubRoomMDown('" + g.key + "')");
    Bind(g.gate, "up", "common_impl.GotoSubRoomMUp('" + g.key + "', '" + g.zoom + "', nil, " +
                           (g.free_frame ? "true" : "false") + ")");
  }
}

void RoomModule::Closeups(std::vector<Closeup> closeups) {
  const std::string room = place_.substr(place_.find('_') + 1);  // "rm_courtyard": "courtyard"
  for (Closeup& c : closeups) {
    if (CloseupOf(c.zoom)) throw std::logic_error(name() + ": the close-up " + c.zoom + " is declared twice");
    // For zz_desk in rm_courtyard the gate becomes gzz_courtyard_desk and the key courtyard_desk.
    // A name without the expected prefix is used whole.
    if (c.gate.empty()) c.gate = "gzz_" + room + "_" + c.zoom.substr(c.zoom.rfind("zz_", 0) == 0 ? 3 : 0);
    if (c.key.empty()) c.key = c.gate.substr(c.gate.rfind("gzz_", 0) == 0 ? 4 : 0);
    closeups_.push_back(std::move(c));
  }
}

// The pointer leads into closeups_ and is good only until the next Closeups call adds to it.
const Closeup* RoomModule::CloseupOf(const std::string& zoom) const {
  for (const Closeup& c : closeups_)
    if (c.zoom == zoom) return &c;
  return nullptr;
}

void RoomModule::BindGate(const Closeup& c, bool free_frame) { BindZoomGates({{c.gate, c.key, c.zoom, free_frame}}); }

void RoomModule::BindCloseup(const std::string& zoom, std::optional<bool> free_frame) {
  const Closeup* c = CloseupOf(zoom);
  if (!c) throw std::logic_error(name() + ": no close-up " + zoom + " to bind");
  // The value passed counts for this binding alone; the declared free_frame stays unchanged.
  BindGate(*c, free_frame.value_or(c->free_frame));
}

void RoomModule::BindCloseupsAtEntry() {
  // Close-ups with another binding stay unbound until the room calls BindCloseup for them.
  for (const Closeup& c : closeups_)
    if (c.bind == GateBinding::Entry) BindGate(c, c.free_frame);
}

void RoomModule::CloseCloseups() {
  if (closeups_.empty()) return;
  // The rows inside a close-up take its gate.
  if (ctx().game)
    for (auto& [event, record] : ctx().game->hint) {
      // The hint table is shared by the rooms, so rows of other rooms and rows outside a close-up
      // are left alone.
      if (record.room != place_ || !record.has_zz()) continue;
      const Closeup* c = CloseupOf(record.zz);
      if (!c) continue;
      // A row without a gate inherits the close-up's. One that names a different gate is a
      // contradiction in the tables and stops the registration.
      if (record.zz_gate.empty())
        record.zz_gate = c->gate;
      else if (record.zz_gate != c->gate)
        throw std::logic_error(name() + ": " + event + " lies in " + c->zoom + " behind " + record.zz_gate +
                               ", not its gate " + c->gate);
    }
  std::vector<GateClose> closes;
  for (const Closeup& c : closeups_) {
    if (!c.closes) continue;
    // The events come from the hint records, so each record has to be registered before this runs.
    closes.push_back({.gate = c.gate, .events = ZoomEvents(c.zoom), .remove = c.remove});
  }
  GateCloses(std::move(closes));
}

void RoomModule::GateCloses(std::vector<GateClose> closes) {
  for (GateClose& c : closes) {
    auto desc = std::make_shared<GateClose>(std::move(c));
    auto check = [this, desc] {
      // The check runs at the end step of every listed event, and only the one that finds all the
      // others done closes the gate.
      for (const std::string& e : desc->events)
        if (!Done(e)) return;
      if (!Exists(desc->gate)) return;
      // A gate that is not removed stays in the scene, inactive and invisible.
      if (desc->remove) Delete(desc->gate);
      else Set(desc->gate, {{"active", false}, {"visible", false}});
    };
    // A gate without events gets no subscriber and so is never closed from here.
    for (const std::string& e : desc->events) Handlers(e, {{"_end", check}});
    const engine::Object* gate = eng().scene().get(eng().scene().find(desc->gate));
    // The depth at registration is kept as the gate's layout depth, to which OrderKeptGates
    // returns it; 0 stands in when the gate is not in the scene.
    kept_gates_.push_back({desc, gate ? gate->num[static_cast<int>(engine::Prop::Z)] : 0.0});
  }
  // A new kept gate is no longer a rival of the others.
  for (KeptGate& k : kept_gates_) k.stamp = 0;
}

// Lifts a gate above the gates and exits that cover it while its close-up holds something the
// player can do now, and lowers it to its layout depth otherwise. The list of rivals is cached per
// gate and rebuilt when the siblings change, since this runs after each MarkDone.
void RoomModule::OrderKeptGates() {
  auto& sc = eng().scene();
  auto gate_or_exit = [](std::string_view name) {
    const std::string_view prefix = Common::PrefixView(name);
    return prefix == "gzz" || prefix == "gho" || prefix == "gmg" || prefix == "grm";
  };
  // Without the hint search an event that is not done is enough to count as something to do.
  auto* search = ctx().cmn.services.hint_search ? &ctx().cmn.hint_search() : nullptr;
  // The ordering sets no flag: the progress records are read once for every gate.
  const engine::Json* progress = kept_gates_.empty() ? nullptr : cmn().flags().ProgressInPlay();
  for (KeptGate& k : kept_gates_) {
    const engine::ObjectId id = sc.find(k.desc->gate);
    const engine::Object* kept = sc.get(id);
    const engine::Object* parent = kept ? sc.get(kept->parent) : nullptr;
    // A gate that is gone, has no parent or takes no input has nothing to be ordered against.
    if (!parent || !kept->input_rect) continue;
    // The cache holds as long as the gate's id, its parent and the parent's children stamp are all
    // the same; registering a new kept gate resets the stamp to force a rebuild.
    if (k.gate != id || k.parent != kept->parent || k.stamp != sc.children_stamp(kept->parent)) {
      // The siblings changed: the gates and exits among them that are not kept gates themselves
      // (kept gates keep the layout's order among themselves).
      k.gate = id;
      k.parent = kept->parent;
      k.stamp = sc.children_stamp(kept->parent);
      k.rivals.clear();
      bool after = false;  // a sibling after the gate at the same depth lies above it too
      for (const engine::ObjectId other : parent->children) {
        if (other == id) {
          after = true;
          continue;
        }
        const engine::Object* o = sc.get(other);
        if (!o || !gate_or_exit(o->name)) continue;
        if (std::any_of(kept_gates_.begin(), kept_gates_.end(), [&](const KeptGate& g) { return g.desc->gate == o->name; }))
          continue;
        k.rivals.emplace_back(other, after);
      }
    }
    // The depth above every rival over the gate. With none the gate keeps its layout depth
    // whatever it holds, so the progress is read only for a gate that lies under a rival.
    double above = k.z;
    std::optional<engine::Rect> b;
    for (const auto& [other, after] : k.rivals) {
      const engine::Object* o = sc.get(other);
      if (!o || !o->input_rect) continue;
      const double oz = o->num[static_cast<int>(engine::Prop::Z)];
      // Rivals are measured against the layout depth, not the depth set now, so a gate that was
      // lifted earlier gives the same answer on the next run. At equal depth only a later sibling
      // lies above.
      if ((oz < k.z || (oz == k.z && !after))) continue;
      // The gate's bounds are worked out once, and only if some rival lies above it.
      if (!b) b = sc.field_bounds(id);
      const engine::Rect r = sc.field_bounds(other);
      // Rectangles that merely touch do not overlap: a gate from x 100 with width 50 and a rival
      // starting at 150 leave each other alone.
      if (r.x >= b->x + b->w || r.x + r.w <= b->x || r.y >= b->y + b->h || r.y + r.h <= b->y) continue;
      // The highest covering rival decides: with rivals at depths 5 and 8 the gate goes to 8 plus
      // kAboveGate.
      above = std::max(above, oz + kAboveGate);
    }
    // What the close-up holds counts while the player can do it now: one that waits for an item
    // from behind the later gate leaves that gate on top.
    const bool holds = above != k.z && std::any_of(k.desc->events.begin(), k.desc->events.end(), [&](const std::string& e) {
      return !ProgressFlags::IsEventDoneIn(progress, e) && (!search || search->HintEventAvailable(progress, e));
    });
    const double z = holds ? above : k.z;
    // The depth is written only when it differs from the present one, so a run that changes
    // nothing leaves the scene untouched.
    if (kept->num[static_cast<int>(engine::Prop::Z)] != z) sc.set_z(id, z);
  }
}

void RoomModule::RoomsCloseForGood(std::vector<RoomsClose> closes) {
  for (RoomsClose& c : closes) {
    auto desc = std::make_shared<RoomsClose>(std::move(c));
    // Subscribed to the bare event, with an empty suffix, so it runs with the event itself and not
    // at one of its steps.
    Handlers(desc->event, {{"", [this, desc] { HandOverLeft(*desc); }, Under::Event, kInstant}});
  }
}

void RoomModule::HandOverLeft(const RoomsClose& close) {
  if (!ctx().game) return;
  // A copy: the handlers run below may change the tables.
  const std::vector<std::string> events = ctx().game->progress_names;
  for (const std::string& event : events) {
    const auto& hints = ctx().game->hint;
    const auto r = hints.find(event);
    // Events without a hint record cannot be traced to a room and are passed over, as are those
    // done already.
    if (r == hints.end() || Done(event)) continue;
    const HintRecord::Kind kind = r->second.kind();
    // Only items to get and uses to make are handed over; a click or another kind of record stays
    // undone.
    if (kind != HintRecord::Kind::Get && kind != HintRecord::Kind::Use) continue;
    const std::string room = r->second.room;
    auto listed = [&room](const std::vector<std::string>& rooms) {
      return std::find(rooms.begin(), rooms.end(), room) != rooms.end();
    };
    // `rooms` covers everything in a room, while closeups_of covers only what lies inside that
    // room's close-ups.
    const bool closed = listed(close.rooms) || (r->second.has_zz() && listed(close.closeups_of));
    if (!closed) continue;
    // A use is made for the player only where the hint would lead to it now (its item at hand,
    // its prerequisite done): one the quest has not come to stays as it is.
    if (kind == HintRecord::Kind::Use &&
        !(ctx().cmn.services.hint_search && ctx().cmn.hint_search().HintEventAvailable(event)))
      continue;
    // Copied before MarkDone and Fire, whose handlers may change the table that r points into.
    const std::string where = r->second.has_zz() ? r->second.zz : room;
    eng().log().debug(name() + ": " + event + " is handed over; " + where + " closes for good with " + close.event);
    // Its item comes (or, for a use, goes) at once; the steps bound to the closed place wait for
    // it as a chapter load's do.
    MarkDone(event);
    Fire(event, kInstant);
  }
}

void RoomModule::Take(const std::string& event, const std::string& place) {
  // Marked first, so handlers of the event that ask Done already see it taken.
  MarkDone(event);
  Fire(event, place);
  cmn().PlayAudio("snd", kTakeSound);
}

void RoomModule::TakeAlong(const std::string& event, const std::string& place) {
  // The event is listed even if it was done before; only the take itself is skipped then.
  runtime().taken_along.push_back(event);
  if (!Done(event)) Take(event, place);
}

void RoomModule::PickUpAlong(const std::string& event) {
  runtime().taken_along.push_back(event);
  // Goes through the exposed function, so on_take and AfterTake run as for a click. The event must
  // therefore be the function's name, as it is for a pick-up that sets none.
  if (!Done(event)) (void)eng().modules().call(name(), event);
}

void RoomModule::PlayTouch(const Touch& t) {
  if (eng().input().dragging()) return eng().log().debug(name() + ": no touch under a dropped item (" + t.anim + ")");
  // Its lock and text would release the dialog's interface and take its line's place.
  if (cmn().dialog_buttons().dialog_under_way())
    return eng().log().debug(name() + ": no touch while a character dialog runs (" + t.function + ")");
  // A touch may be limited to the time before an event; after that it is logged and does nothing.
  if (!t.until.empty() && Done(t.until))
    return eng().log().debug(name() + ": " + t.function + " is over, " + t.until + " is done");
  // The frame shown now is a valid start only while the animation keeps its function; with another
  // function named, playing starts from frame 0.
  const double from = t.from_current_frame && t.func.empty() && Exists(t.anim) ? eng().anim().shown_frame(t.anim) : 0;
  Sequence s = Seq();
  s.Lock({.room = t.room_lock});
  if (!t.sound.empty()) s.Sound(t.sound);
  s.Then([this, bbt = t.bbt] {
    if (!bbt.empty()) cmn().texts().ShowBbt(bbt);
  });
  // A later event may have taken the animation away (the barrel's wood, the altar's crystals);
  // the touch still answers with its sound and text.
  if (!t.anim.empty() && Exists(t.anim)) s.Frames(t.anim, t.func, from);
  else if (!t.anim.empty()) eng().log().debug(name() + ": " + t.function + " plays no animation, " + t.anim + " is gone");
  s.Unlock();
  if (!t.idle.empty())
    s.Then([this, anim = t.anim, idle = t.idle] {
      // Asked again, because the animation may have been deleted while the touch was playing.
      if (Exists(anim)) eng().anim().play_frames(anim, idle);
    });
  s.Run();
}

void RoomModule::Dialog(std::optional<CharacterDialog>& slot, CharacterDialogDesc desc) {
  // Built before desc is moved into the slot.
  const std::string skip = "skip_dlg_" + desc.dialog;
  slot.reset();
  slot.emplace(runtime(), std::move(desc));
  // The function refers to the slot and not to the dialog in it, so it stays usable when the slot
  // is emptied or refilled. The slot itself has to outlive this module's functions.
  expose(skip, [&slot](const engine::Args&) {
    if (slot) slot->Skip();
    return engine::Json();
  });
}

void RoomModule::UsePlaceSteps(UseHandlers use) {
  auto desc = std::make_shared<UseHandlers>(std::move(use));
  std::vector<Step> steps = {{"_beg", [this, desc] {
                                // The use places go at the start of the use, so another drop finds
                                // nothing to hit while it plays.
                                for (const std::string& p : desc->places) Delete(p);
                                if (desc->beg) desc->beg();
                              }}};
  if (!desc->item.empty() || desc->inv)
    steps.push_back({"_inv",
                     [this, desc] {
                       // An item shared by two uses names the other one in spent_with and leaves
                       // the bar only when that is done; without it the item goes at once.
                       if (!desc->item.empty() && (desc->spent_with.empty() || Done(desc->spent_with)))
                         RemoveItem(desc->item);
                       if (desc->inv) desc->inv();
                     },
                     Under::Both, kInstant});
  if (desc->end) steps.push_back({"_end", desc->end});
  Handlers(desc->event, std::move(steps));
}

void RoomModule::UsePlaceSteps(const std::string& event, const std::string& item, const std::string& place,
                               std::function<void()> end) {
  UsePlaceSteps({.event = event, .item = item, .places = {place}, .end = std::move(end)});
}

// Plays a use in a fixed order: _inv and _beg, the lock, the sound and action, the event marked
// done, then _end, `then` and the room switch. With a video, _end and what follows wait until the
// video is over.
SequenceHandle RoomModule::Use(const UseSteps& use) {
  const std::string where = use.place.empty() ? place_ : use.place;
  const bool animates = use.play || !use.anim.empty();
  const bool video = !use.video.empty();
  // A use that is nothing but a video takes no lock here; one that also animates is locked for the
  // animation.
  const bool lock = !video || animates;
  Sequence s = Seq();
  s.Then([this, use, where] {
    if (use.fire_inv) Fire(use.event + "_inv", where);
    Fire(use.event + "_beg", where);
  });
  if (lock) s.Lock({.room = use.room_lock});
  if (!use.sound.empty()) s.Sound(use.sound);
  if (use.play) use.play(s);
  else if (!use.anim.empty())
    s.Frames(use.anim, use.func,
             use.from_current_frame && Exists(use.anim) ? eng().anim().shown_frame(use.anim) : use.start);
  // What follows the end step: `then`, then the room switch.
  auto after = [this, use] {
    if (use.then) use.then();
    if (!use.room.empty()) cmn().GotoRoom(use.room);
  };
  // Progress is recorded before a video starts, so it does not depend on the video's end.
  s.Then([this, use, where, video] {
    MarkDone(use.event);
    if (!video) Fire(use.event + "_end", where);
    if (use.closes_zoom) common().CloseSubRoom();
  });
  // With keep_lock the lock stays raised after the sequence, and whoever asked for it has to
  // release it.
  if (lock && !use.keep_lock) s.Unlock();
  if (!video) s.Then(after);
  else
    s.Then([this, use, where, after] {
      // Environment sounds are stopped before the video; the room that follows has to start its
      // own again.
      cmn().sound().StopAllEnv();
      cmn().videos().PlayFullscreenVideo(
          use.video,
          [this, use, where, after] {
            Fire(use.event + "_end", where);
            after();
          },
          use.video_music.empty() ? std::nullopt : std::optional<std::string>(use.video_music));
    });
  return s.Run();
}

// --- scene ----------------------------------------------------------------------------------------

void RoomModule::AddItem(const std::string& item, const std::string& from) {
  // Without the interface module nothing is added and nothing is reported; RemoveItem behaves
  // alike.
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->inventory().InventoryItemAdd(item, from);
}

void RoomModule::RemoveItem(const std::string& item) {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->inventory().InventoryItemRemove(item);
}

// One value for all three channels darkens the room evenly: 0 is black, 1 leaves its colours as
// they are. It needs a scene object with the module's name.
void RoomModule::Tint(double c) { Set(name(), {{"r", c}, {"g", c}, {"b", c}}); }

void RoomModule::Ambience(const std::string& ambience) {
  cmn().sound().StopAllEnv(ambience);
  cmn().sound().PlayAudio("env", ambience);
}

void RoomModule::RandomLoop(const std::string& timer, int min, int max, std::function<void(Sequence&)> play) {
  auto& E = eng();
  if (!Exists(timer)) return E.log().missing_object("time the loop with", timer);
  // A new length between min and max is drawn for each round.
  E.timers().set_duration(timer, random().Int(min, max));
  E.timers().set_on_end(timer, [this, timer, min, max, play] {
    Sequence s = Seq();
    play(s);
    // The next round is timed only after this round's sequence has ended, so rounds do not
    // overlap. The loop stops by itself when the timer object is gone.
    s.Then([this, timer, min, max, play] { RandomLoop(timer, min, max, play); }).Run();
  });
  E.timers().start(timer);
}

void RoomModule::VideoToRoom(const std::string& video, const std::string& music, const std::string& room) {
  cmn().videos().PlayFullscreenVideo(
      video,
      [this, room] {
        // The room goes black before the switch, so that it does not show again between the video
        // and the next room.
        Tint(0);
        cmn().GotoRoom(room);
        cmn().sound().StopAllMus();
      },
      music);
}

void RoomModule::DarkEntry() {
  // Nothing in here releases this lock; the entry's own sequence has to, as RunOpening does when
  // its unlock is set.
  cmn().Lock(1);
  cmn().sound().StopAllEnv();
  Tint(0);
}

namespace {
// A room's first-entry text: "onfarm_open" for rm_onfarm.
std::string RoomOpenText(const std::string& room) {
  return (room.rfind("rm_", 0) == 0 ? room.substr(3) : room) + "_open";
}
}  // namespace

void RoomModule::EntryLook(const std::string& ambience, bool dark) {
  // A later entry takes no lock and just starts the ambience. A first entry is locked, and only
  // the dark one also silences and blackens the room.
  if (!FirstEntry()) return Ambience(ambience);
  if (dark) return DarkEntry();
  cmn().Lock(1);
}

bool RoomModule::RunOpening(const Opening& o) {
  if (Done(o.event)) return false;
  // Marked before the sequence starts, so entering again does not play the opening twice. The
  // event fires only after `play` has finished.
  MarkDone(o.event);
  Sequence s = Seq();
  if (o.play) o.play(s);
  s.Then([this, o] {
     Fire(o.event);
     cmn().texts().ShowBbt(o.text.empty() ? RoomOpenText(place()) : o.text);
     if (o.task_panel)
       if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->ShowGlobalTask("");
     if (!o.music.empty()) cmn().PlayAudio("mus", o.music, 0, false, o.music_time);
   });
  if (o.unlock) s.Unlock();
  s.Run();
  // True tells the caller that an opening is under way; false means it was done before and no lock
  // has been released here.
  return true;
}

void RoomModule::HoverFocus(const std::string& focus, bool in, const Hover& hover, std::function<void()> end) {
  eng().cursors().set(in ? hover.cursor : CURSOR_DEFAULT);
  const double a = Alpha(focus);
  // The length of a fade in is reckoned towards timed_in, while the alpha itself goes to `to`; the
  // two may differ. Starting from the present alpha keeps a quick in and out from jumping.
  FadeAlpha(focus, a, in ? hover.to : 0, FadeSeconds(a, in ? hover.timed_in : 0, hover.seconds), engine::kEaseOut, std::move(end));
}

void RoomModule::GlobalTask(int n) {
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->SetCurrentGlobalTask(n);
}

void RoomModule::ShowGlobalTask() {
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->ShowGlobalTask("");
}

std::string RoomModule::Call(const std::string& function, const std::string& args) const {
  // The arguments are inserted as they are, so a string needs its own quotes: Open with 'a' in
  // rm_x gives rm_x.Open('a').
  return name() + "." + function + "(" + args + ")";
}

}  // namespace game
