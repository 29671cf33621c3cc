// The hint place search: which quest event the player can do now in a location, by the quest
// order and the chapter's prerequisite tables, and how that event is shown (the action's own
// objects, a gate, the subroom's close button or a scroll button of the subroom frame).
#include "game/services/hint_search.hpp"

#include <unordered_map>
#include <string_view>

#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

// Event -> position of its first row; later rows for the same event are never read.
template <class Row>
std::size_t IndexFirstRows(const std::vector<Row>& rows, std::unordered_map<std::string, std::size_t>& index) {
  index.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) index.emplace(rows[i].event, i);
  return rows.size();
}

template <class Row>
const Row* Lookup(const std::vector<Row>& rows, const std::unordered_map<std::string, std::size_t>& index,
                  const std::string& event) {
  const auto it = index.find(event);
  return it == index.end() ? nullptr : &rows[it->second];
}

// An inventory item as the hint reads one: "in", one more character and an underscore.
bool IsInventoryItem(std::string_view name) {
  return name.size() >= 4 && name[0] == 'i' && name[1] == 'n' && name[3] == '_';
}

}  // namespace

HintSearch::HintSearch(CommonImpl& owner) : ServiceComponent(owner) {
  expose("HintIndexTables", &HintSearch::HintIndexTables);
  expose("FindCurrentHintPlace", &HintSearch::FindCurrentHintPlace, {.names = {"the location"}, .required = 1});
}

void HintSearch::HintIndexTables() {
  hint_index_ = HintTableIndex{};
  if (!ctx().game) return;
  const Game& g = *ctx().game;
  hint_index_.multyuse_rows = IndexFirstRows(g.progress_multyuse, hint_index_.multyuse);
  hint_index_.multyobj_rows = IndexFirstRows(g.progress_multyobj, hint_index_.multyobj);
  hint_index_.blockeduse_rows = IndexFirstRows(g.progress_blockeduse, hint_index_.blockeduse);
  hint_index_.built = true;
  hinted_.built = false;
}

const std::vector<HintSearch::HintedEvent>& HintSearch::HintedQuest() {
  if (!ctx().game) {
    hinted_ = HintedQuestList{};
    hinted_at_.clear();
    return hinted_.events;
  }
  const Game& g = *ctx().game;
  const std::vector<std::string>& names = g.progress_names;
  if (hinted_.built && hinted_.names == names.data() && hinted_.names_size == names.size() &&
      hinted_.records == g.hint.size())
    return hinted_.events;
  hinted_.events.clear();
  hinted_at_.clear();
  for (const std::string& event : names)
    if (const auto it = event.empty() ? g.hint.end() : g.hint.find(event); it != g.hint.end())
      hinted_.events.push_back({&it->first, &it->second});
  hinted_.names = names.data();
  hinted_.names_size = names.size();
  hinted_.records = g.hint.size();
  hinted_.built = true;
  return hinted_.events;
}

const std::vector<std::size_t>& HintSearch::HintedQuestAt(const std::string& key, bool by_zz) {
  const std::vector<HintedEvent>& quest = HintedQuest();  // first: a list made anew drops the kept answers
  const auto [it, made] = hinted_at_.try_emplace({key, by_zz});
  if (!made) return it->second;
  for (std::size_t i = 0; i < quest.size(); ++i) {
    const HintRecord& r = *quest[i].record;
    if (r.room != kComplexInvRoom && (by_zz ? r.zz : r.room) == key) it->second.push_back(i);
  }
  return it->second;
}

// The index follows the tables as the level load left them; chapter code may still rewrite a
// row's prerequisite (read through the index) or add rows (a table of another size: indexed anew).
const HintRow* HintSearch::FirstMultiUse(const std::string& event) {
  const auto& rows = ctx().game->progress_multyuse;
  if (!hint_index_.built || rows.size() != hint_index_.multyuse_rows) HintIndexTables();
  return Lookup(rows, hint_index_.multyuse, event);
}
const MultiObjectRow* HintSearch::FirstMultiObject(const std::string& event) {
  const auto& rows = ctx().game->progress_multyobj;
  if (!hint_index_.built || rows.size() != hint_index_.multyobj_rows) HintIndexTables();
  return Lookup(rows, hint_index_.multyobj, event);
}
const HintRow* HintSearch::FirstBlockedUse(const std::string& event) {
  const auto& rows = ctx().game->progress_blockeduse;
  if (!hint_index_.built || rows.size() != hint_index_.blockeduse_rows) HintIndexTables();
  return Lookup(rows, hint_index_.blockeduse, event);
}

bool HintSearch::DropsRefusedAt(const std::string& location) {
  if (dialog_buttons().current_dialog.empty()) return false;
  const std::optional<std::string> zz = common().GetCurrentSubRoom();
  return location == common().GetCurrentRoom() || (zz && location == *zz);
}

bool HintSearch::HintEventAvailable(const std::string& event, bool drops_refused) {
  return HintEventAvailable(flags().ProgressInPlay(), event, drops_refused);
}

bool HintSearch::HintEventAvailable(const engine::Json* progress, const std::string& event, bool drops_refused) {
  auto done = [progress](const std::string& e) { return ProgressFlags::IsEventDoneIn(progress, e); };
  // A composite item's steps wait for the item: its close-up opens only from the bar.
  if (const HintRecord* r = hint_effects().HintRecordOf(event); r && r->room == kComplexInvRoom) {
    const auto* bar = module<IntInventory>(IntInventory::kObject);
    if (bar && !bar->HasObject(r->zz_gate)) {
      eng().log().debug("hint: " + event + " waits for " + r->zz_gate + " in the bar");
      return false;
    }
  }
  if (Common::PrefixView(event) != "use") {
    const HintRow* block = FirstBlockedUse(event);
    return !block || done(block->prerequisite);
  }
  if (drops_refused) return false;
  bool item = false;
  if (const MultiObjectRow* parts = FirstMultiObject(event)) {
    item = input_lock().CheckMultiObject(std::string(Common::NamePartOf(event)), parts->parts);
  } else if (const HintRow* source = FirstMultiUse(event)) {
    item = done(source->prerequisite);
  } else {
    item = done("get_" + std::string(Common::NamePartOf(event)));
  }
  if (!item) return false;
  const HintRow* block = FirstBlockedUse(event);
  return !block || done(block->prerequisite);
}

std::optional<std::string> HintSearch::FindCurrentHintPlace(const std::string& location) {
  if (!ctx().game || location.empty()) return std::nullopt;
  const Game& g = *ctx().game;
  const std::string_view prefix = Common::PrefixView(location);
  // In a subroom, a composite item's close-up or a mini-game that is not a map room the
  // records' places are compared; everywhere else their rooms.
  const bool by_zz = prefix == "zz" || prefix == "inv" || (prefix == "mg" && !g.map_rooms.contains(location));
  auto here = [&](const HintRecord& r) { return (by_zz ? r.zz : r.room) == location; };
  const bool drops_refused = DropsRefusedAt(location);
  // The search changes no flag: the progress records are read once for both passes.
  const engine::Json* progress = flags().ProgressInPlay();
  auto done = [progress](const std::string& event) { return ProgressFlags::IsEventDoneIn(progress, event); };

  // First pass: the first undone event of the location decides.
  const std::vector<HintedEvent>& quest = HintedQuest();
  std::size_t first = quest.size();
  for (std::size_t i = 0; i < quest.size(); ++i) {
    const HintedEvent& e = quest[i];
    if (!here(*e.record) || done(*e.event)) continue;
    if (HintEventAvailable(progress, *e.event, drops_refused)) return *e.event;
    first = i;
    break;
  }
  // Second pass: any available use of the location (a name beginning with "use_"). Every event
  // of the location before the first undone one is done, so the pass starts there.
  for (std::size_t i = first; i < quest.size(); ++i) {
    const HintedEvent& e = quest[i];
    if (e.event->starts_with("use_") && here(*e.record) && !done(*e.event) &&
        HintEventAvailable(progress, *e.event, drops_refused))
      return *e.event;
  }
  // Third pass: the parallel actions, matched by their room.
  if (g.progress_exeptions) {
    for (const HintRow& row : *g.progress_exeptions) {
      const HintRecord* r = hint_effects().HintRecordOf(row.event);
      if (r && r->room == location && !flags().IsEventDone(row.event) && flags().IsEventDone(row.prerequisite)) return row.event;
    }
  }
  return std::nullopt;
}

void HintSearch::CheckHintType(const std::string& event, bool scrolling) {
  const HintRecord* found = hint_effects().HintRecordOf(event);
  if (!found) {
    eng().log().debug("CheckHintType: " + event + " has no hint record; nothing is shown");
    return;
  }
  // Copies: the comets below may run code that rewrites the record.
  const HintRecord r = *found;
  const HintRecord::Kind kind = r.kind();
  if (kind == HintRecord::Kind::Other) {
    eng().log().debug("CheckHintType: " + event + " has the unknown hint type '" + r.type + "'; nothing is shown");
    return;
  }
  if (scrolling && r.has_zz()) {
    const std::string& target = kind == HintRecord::Kind::Get ? r.get_obj : r.use_place;
    if (auto button = hint_effects().CheckScrollSubroomPos(r.zz, scroll().GetScrollSubroomOrient(r.zz), target)) {
      // The place lies outside the visible part: only the way to it is shown.
      hint_effects().HintShowPlace(*button);
      return;
    }
  }
  switch (kind) {
    case HintRecord::Kind::Use:
      InventoryOpenForHint();
      if (IsInventoryItem(r.inv_obj)) hint_effects().HintShowAnim(r.inv_obj);
      else hint_effects().HintShowPlace(r.inv_obj, "", true);
      hint_effects().HintShowPlace(r.use_place, event);
      break;
    case HintRecord::Kind::Get:
      hint_effects().HintShowPlace(r.get_obj, event);
      break;
    case HintRecord::Kind::Click:
    case HintRecord::Kind::Win:
      // A win without a place shows nothing, but still counts as a hint given.
      hint_effects().HintShowPlace(r.use_place, event);
      break;
    case HintRecord::Kind::Other:
      return;
  }
  RestartHintRecharge();
}

void HintSearch::CheckRoomState(const std::string& event, const std::string& location, bool scrolling) {
  const HintRecord* r = hint_effects().HintRecordOf(event);
  if (!r) {
    eng().log().debug("CheckRoomState: " + event + " has no hint record; nothing is shown");
    return;
  }
  if (location == r->zz) {
    CheckHintType(event, scrolling);
  } else if (Common::PrefixView(location) == "zz") {
    hint_effects().HintShowPlace(HintButton::kFrameSubroomClose);
  } else {
    hint_effects().HintShowPlace(r->zz_gate);
  }
}

void HintSearch::RestartHintRecharge() {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->buttons().ButtonHintReload(1);
}

void HintSearch::InventoryOpenForHint() {
  if (!eng().modules().call(module_name::kInterface, "InventoryOpen"))
    eng().log().debug("hint: the interface offers no InventoryOpen; the inventory bar is not opened");
}

}  // namespace game
