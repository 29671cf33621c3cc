// Progress flags of the progress type in play, the setter of that type and the menu's records
// for the replays; the hub aliases of the flags.
#include <stdexcept>

#include "game/levels/common/common_impl.hpp"
#include "game/levels/common/port.hpp"
#include "game/shared/common.hpp"

namespace game {

namespace {
// A saved 0/1 flag; true counts as 1.
double flag_value(const engine::Json& rec, const char* key) {
  auto it = rec.find(key);
  // A missing key reads as 0, as does a value that is neither boolean nor number, so old or
  // damaged records count as "not set" instead of raising an error.
  if (it == rec.end()) return 0;
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  return it->is_number() ? it->get<double>() : 0;
}

// Used by the hand-written wrappers below, which get raw arguments; a missing or non-text argument
// throws with the operation's name in the message.
std::string text_arg(const engine::Args& a, std::size_t i, const char* what) {
  if (i >= a.size() || !a[i].is_string()) throw std::invalid_argument(std::string(what) + " must be a text");
  return a[i].get<std::string>();
}
}  // namespace

void CommonImpl::ExposeFlags() {
  expose("SetEventDone", &CommonImpl::SetEventDone);
  expose("IsEventDone", &CommonImpl::IsEventDone);
  expose("SetEventStart", &CommonImpl::SetEventStart);
  expose("IsEventStart", &CommonImpl::IsEventStart);
  expose("SetCurrentProgress", &CommonImpl::SetCurrentProgress);
  expose("CreateMenuProgress", &CommonImpl::CreateMenuProgress);
  expose("ShowComplexItem", &CommonImpl::ShowComplexItem);
  expose("HideComplexItem", &CommonImpl::HideComplexItem);
  // Wrapped by hand because the second argument is optional: when it is missing or not a text, ""
  // is passed on.
  expose("InventoryComplexItemAdd", [this](const engine::Args& a) {
    InventoryComplexItemAdd(text_arg(a, 0, "InventoryComplexItemAdd: the item"),
                            a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "");
    return engine::Json();
  });
  expose("ObjIntersectCheck", &CommonImpl::ObjIntersectCheck);
  expose("ApplyObj", &CommonImpl::ApplyObj);
  expose("GetObjectPostfix", [](const engine::Args& a) {
    return engine::Json(GetObjectPostfix(text_arg(a, 0, "GetObjectPostfix: the name")));
  });
  expose("FindStringLastSub", [](const engine::Args& a) {
    return engine::Json(FindStringLastSub(text_arg(a, 0, "FindStringLastSub: the text"),
                                          text_arg(a, 1, "FindStringLastSub: the separator")));
  });
  expose("ShowCursor", &CommonImpl::ShowCursor);
  // Any number but 0 becomes state 1, so 0.5 locks too. The options are read only from an object
  // as second argument, and a key it lacks counts as false.
  expose("Lock", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_number()) throw std::invalid_argument("Lock needs a state number");
    Cmn::LockOptions options;
    if (a.size() > 1 && a[1].is_object()) {
      options.room = a[1].value("room", false);
      options.interface = a[1].value("interface", false);
    }
    Lock(a[0].get<double>() == 0 ? 0 : 1, options);
    return engine::Json();
  });
  expose("GetMultyObject", &CommonImpl::GetMultyObject);
  expose("CheckMultiObject", &CommonImpl::CheckMultiObject);
}

// --- progress flags -------------------------------------------------------------------------------

engine::Json* CommonImpl::EventRecord(const std::string& event) {
  // An empty name has no record, so the readers answer false and the setters warn and change
  // nothing.
  if (event.empty()) return nullptr;
  // The lookup goes through the progress type in play, so one event name can have separate flags
  // under each type. The pointer leads into the saved state: writing through it is what stores a
  // flag.
  return saved().event(prg().current, event);
}

// For the setters only: a missing record is logged here with the operation's name, while the
// readers call EventRecord directly and stay silent.
engine::Json* CommonImpl::EventRecordForWrite(const std::string& event, const char* operation) {
  engine::Json* rec = EventRecord(event);
  if (!rec)
    eng().log().warning(std::string(operation) + ": the event '" + event + "' has no record under the progress '" +
                        prg().current + "'; nothing is changed");
  return rec;
}

void CommonImpl::SetEventDone(const std::string& event) {
  engine::Json* rec = EventRecordForWrite(event, "SetEventDone");
  if (!rec) return;
  (*rec)["done"] = 1;

  // The flag is already set at this point, so a missing port module or a desktop only skips the
  // usage event.
  Port* port = module<Port>("port");
  if (!port || port->inDevices() != 1) return;
  // Split at the first underscore: "opn_old_door" gives "opn" and "old_door", sent as event 13,
  // while "get_key" sends "key" as event 16. Other prefixes send nothing. The old value of the
  // flag isn't looked at, so a repeated call sends the event again.
  const auto cut = event.find('_');
  if (cut == std::string::npos) return;
  const std::string prefix = event.substr(0, cut), rest = event.substr(cut + 1);
  if (prefix == "opn") port->LogEvent(13, engine::Json::array({rest}));
  else if (prefix == "get") port->LogEvent(16, engine::Json::array({rest}));
}

bool CommonImpl::IsEventDone(const std::string& event) {
  const engine::Json* rec = EventRecord(event);
  // Must be exactly 1, unlike the start flag below, where any value above 0 counts: a stored 2
  // means started but not done.
  return rec && flag_value(*rec, "done") == 1;
}

void CommonImpl::SetEventStart(const std::string& event) {
  if (engine::Json* rec = EventRecordForWrite(event, "SetEventStart")) (*rec)["start"] = 1;
}

bool CommonImpl::IsEventStart(const std::string& event) {
  const engine::Json* rec = EventRecord(event);
  return rec && flag_value(*rec, "start") > 0;
}

// --- progress type and the menu's records ---------------------------------------------------------

void CommonImpl::SetCurrentProgress(const std::string& type) {
  // An unknown type is refused because every flag lookup uses `current`; the type in play stays as
  // it was.
  if (!SavedState::is_progress_type(type)) {
    eng().log().warning("SetCurrentProgress: '" + type + "' is not a progress type; '" + prg().current +
                        "' stays in play");
    return;
  }
  prg().current = type;
}

void CommonImpl::CreateMenuProgress(const std::string& type) {
  // Without a list of progress names there is nothing to create, so this isn't worth a warning.
  if (!ctx().game || ctx().game->progress_names.empty()) return;
  SavedState s = saved();
  if (!SavedState::is_progress_type(type) || !s.progress(type)) {
    eng().log().warning("CreateMenuProgress: the saved state holds no progress record '" + type +
                        "'; no records are made");
    return;
  }
  for (const std::string& event : ctx().game->progress_names) {
    if (event.empty() || event == "common") {
      eng().log().warning("CreateMenuProgress: '" + event + "' cannot be a progress event; skipped");
      continue;
    }
    // Only missing records are made. Flags already saved under this type survive a second call,
    // and a name listed twice does no harm.
    if (!s.event(type, event)) s.set_event(type, event, {{"done", 0}, {"start", 0}});
  }
}

// --- hub aliases ----------------------------------------------------------------------------------

void Cmn::SetEventDone(const std::string& event) { CommonImpl::Of(*rt).SetEventDone(event); }
bool Cmn::IsEventDone(const std::string& event) { return CommonImpl::Of(*rt).IsEventDone(event); }
void Cmn::SetEventStart(const std::string& event) { CommonImpl::Of(*rt).SetEventStart(event); }
bool Cmn::IsEventStart(const std::string& event) { return CommonImpl::Of(*rt).IsEventStart(event); }

}  // namespace game
