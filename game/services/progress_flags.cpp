// Progress flags of the progress type in play, the setter of that type and the menu's records
// for the replays; the hub aliases of the flags.
#include "game/services/progress_flags.hpp"

#include <stdexcept>
#include <string_view>

#include "game/services/common_impl.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

// ProgressInPlay, IsEventDoneIn and UseItem are not published here: they deal in raw record
// pointers or C++ functions, so they serve C++ callers.
ProgressFlags::ProgressFlags(CommonImpl& owner) : ServiceComponent(owner) {
  expose("SetEventDone", &ProgressFlags::SetEventDone);
  expose("IsEventDone", &ProgressFlags::IsEventDone);
  expose("SetEventStart", &ProgressFlags::SetEventStart);
  expose("IsEventStart", &ProgressFlags::IsEventStart);
  expose("SetCurrentProgress", &ProgressFlags::SetCurrentProgress);
  expose("CreateMenuProgress", &ProgressFlags::CreateMenuProgress);
  expose("ShowComplexItem", &ProgressFlags::ShowComplexItem);
  expose("HideComplexItem", &ProgressFlags::HideComplexItem);
  expose("InventoryComplexItemAdd", &ProgressFlags::InventoryComplexItemAdd, {.names = {"the item", "from", "on_arrive"}, .required = 1});
  expose("ObjIntersectCheck", &ProgressFlags::ObjIntersectCheck);
  expose("ApplyObj", &ProgressFlags::ApplyObj);
  expose("GetObjectPostfix", &ProgressFlags::GetObjectPostfix, {.names = {"the name"}, .required = 1});
  expose("FindStringLastSub", &ProgressFlags::FindStringLastSub, {.names = {"the text", "the separator"}, .required = 2});
  expose("ShowCursor", &ProgressFlags::ShowCursor);
}



// --- progress flags -------------------------------------------------------------------------------

engine::Json* ProgressFlags::EventRecord(const std::string& event) {
  // An empty name counts as an event without a record, so it reads as not started and a write to
  // it is refused with the warning.
  if (event.empty()) return nullptr;
  return saved().event(prg().current, event);
}

engine::Json* ProgressFlags::EventRecordForWrite(const std::string& event, const char* operation) {
  engine::Json* rec = EventRecord(event);
  if (!rec)
    eng().log().warning(std::string(operation) + ": the event '" + event + "' has no record under the progress '" +
                        prg().current + "'; nothing is changed");
  return rec;
}

void ProgressFlags::SetEventDone(const std::string& event) {
  engine::Json* rec = EventRecordForWrite(event, "SetEventDone");
  if (!rec) return;
  (*rec)["done"] = 1;
  // Set only after the record was found, so a refused write leaves the earlier name; set before
  // the device test below, so it does not depend on the device.
  runtime().last_done_event = event;

  Port* port = module<Port>(module_name::kPort);
  if (!port || port->inDevices() != 1) return;
  // Only the first underscore cuts: "opn_door_key" gives "opn" and "door_key". A name without an
  // underscore, or with another prefix, still has its flag set but sends no usage event.
  const auto cut = event.find('_');
  if (cut == std::string::npos) return;
  const std::string prefix = event.substr(0, cut), rest = event.substr(cut + 1);
  if (prefix == "opn") port->LogEvent(13, engine::Json::array({rest}));
  else if (prefix == "get") port->LogEvent(16, engine::Json::array({rest}));
}

bool ProgressFlags::IsEventDone(const std::string& event) { return IsEventDoneIn(ProgressInPlay(), event); }

const engine::Json* ProgressFlags::ProgressInPlay() { return saved().progress(prg().current); }

bool ProgressFlags::IsEventDoneIn(const engine::Json* progress, const std::string& event) {
  // The records' map is searched directly: walks ask this for each event of the quest.
  // "common" is compared as a view: its length first, no strlen at every look-up.
  if (!progress || !progress->is_object() || event.empty() || std::string_view(event) == "common") return false;
  // The object test above has to come first, as get_ref throws when the value is of another type.
  const auto& events = progress->get_ref<const engine::Json::object_t&>();
  const auto it = events.find(RecordKey{event});
  if (it == events.end() || !it->second.is_object()) return false;
  // "done" is nearly always the record's first field: read there without a search.
  const auto& fields = it->second.get_ref<const engine::Json::object_t&>();
  // The emptiness test guards begin(), which must not be read on an empty record. Such a record,
  // or one that starts with another field, goes through the look-up by name.
  if (fields.empty() || fields.begin()->first != std::string_view("done")) return args::FieldNumber(it->second, "done") == 1;
  const engine::Json& done = fields.begin()->second;
  // True, 1 and 1.0 count as done; 2, a string or null do not. The type tests come before get,
  // which would throw on a string.
  return done.is_boolean() ? done.get<bool>() : done.is_number() && done.get<double>() == 1;
}

void ProgressFlags::SetEventStart(const std::string& event) {
  if (engine::Json* rec = EventRecordForWrite(event, "SetEventStart")) (*rec)["start"] = 1;
}

bool ProgressFlags::IsEventStart(const std::string& event) {
  const engine::Json* rec = EventRecord(event);
  // Any start above 0 counts, while done must equal 1: a start of 2 reads as started, a done of 2
  // as not done.
  return rec && args::FieldNumber(*rec, "start") > 0;
}

// --- progress type and the menu's records ---------------------------------------------------------

void ProgressFlags::SetCurrentProgress(const std::string& type) {
  // Tested before the assignment because current is the key under which the event flags are read
  // and written.
  if (!SavedState::is_progress_type(type)) {
    eng().log().warning("SetCurrentProgress: '" + type + "' is not a progress type; '" + prg().current +
                        "' stays in play");
    return;
  }
  prg().current = type;
}

void ProgressFlags::CreateMenuProgress(const std::string& type) {
  if (!ctx().game || ctx().game->progress_names.empty()) return;
  SavedState s = saved();
  // The record of the type itself must exist already; only event records are made in it.
  if (!SavedState::is_progress_type(type) || !s.progress(type)) {
    eng().log().warning("CreateMenuProgress: the saved state holds no progress record '" + type +
                        "'; no records are made");
    return;
  }
  for (const std::string& event : ctx().game->progress_names) {
    // IsEventDoneIn answers false for both names whatever they hold, so a record under them could
    // never read as done.
    if (event.empty() || event == "common") {
      eng().log().warning("CreateMenuProgress: '" + event + "' cannot be a progress event; skipped");
      continue;
    }
    // A second call finds the records of the first and leaves them, so an event at done 1 is not
    // set back to 0.
    if (!s.event(type, event)) s.set_event(type, event, {{"done", 0}, {"start", 0}});
  }
}

// --- hub aliases ----------------------------------------------------------------------------------

}  // namespace game
