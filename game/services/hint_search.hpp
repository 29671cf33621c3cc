#pragma once
// The hint place search over the chapter's tables, and the showing of the hint found.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/services/service_component.hpp"

namespace game {

class HintSearch : public ServiceComponent {
 public:
  explicit HintSearch(CommonImpl& owner);

  // An event of the chapter the player can do now in the location (a room, a subroom, a
  // mini-game or a close-up "inv_complex_<item>"), by the quest order and the prerequisite
  // tables (no use where a character dialog refuses drops); none when there is nothing.
  // Changes nothing.
  std::optional<std::string> FindCurrentHintPlace(const std::string& location);
  // Indexes the first row of every event in the chapter's prerequisite tables; the level load
  // calls it once the chapter's tables are filled.
  void HintIndexTables();

  // An event of the quest order that has a hint record: the record's name and the record.
  struct HintedEvent {
    const std::string* event;
    const HintRecord* record;
  };
  // The quest order without its events that have no hint record, for the walks over the quest:
  // they read the records through it instead of looking each name up. It is made anew by the
  // level load (HintIndexTables) and whenever the quest order is replaced or changes length or a
  // record is added or removed; a record's fields are read through it as they are now.
  const std::vector<HintedEvent>& HintedQuest();
  // The positions in HintedQuest of the events whose records lie at `key` (by their close-up or
  // mini-game when `by_zz`, else by their room; never the composite items' room), in quest order.
  // Kept for each location until the quest list is made anew: the walks at every hint press over
  // one location read only these.
  const std::vector<std::size_t>& HintedQuestAt(const std::string& key, bool by_zz);

  // Shows the event's action where the player is; restarts the recharge for every known type.
  // scrolling: the open subroom scrolls, so a place out of view gets its scroll button instead.
  void CheckHintType(const std::string& event, bool scrolling = false);
  // For an event with a `zz`: the action inside it, else the subroom's close button or the gate.
  void CheckRoomState(const std::string& event, const std::string& location, bool scrolling = false);

  void RestartHintRecharge();
  void InventoryOpenForHint();

  // Whether the event's prerequisites are met (item, parts, block); a use also needs drops to be
  // taken at the place (`drops_refused` false).
  bool HintEventAvailable(const std::string& event, bool drops_refused = false);
  // The same against the progress records in play as a walk that sets no flag read them once.
  bool HintEventAvailable(const engine::Json* progress, const std::string& event, bool drops_refused = false);

 private:
  // Event -> position of its first row, with the table sizes the index was built for.
  struct HintTableIndex {
    std::unordered_map<std::string, std::size_t> multyuse, multyobj, blockeduse;
    std::size_t multyuse_rows = 0, multyobj_rows = 0, blockeduse_rows = 0;
    bool built = false;
  };
  HintTableIndex hint_index_;
  struct HintedQuestList {
    std::vector<HintedEvent> events;
    const std::string* names = nullptr;  // the quest order it was made from
    std::size_t names_size = 0, records = 0;
    bool built = false;
  };
  HintedQuestList hinted_;
  // HintedQuestAt's answers for the list in hinted_, by location and whether by close-up.
  std::map<std::pair<std::string, bool>, std::vector<std::size_t>, std::less<>> hinted_at_;
  const HintRow* FirstMultiUse(const std::string& event);
  const MultiObjectRow* FirstMultiObject(const std::string& event);
  const HintRow* FirstBlockedUse(const std::string& event);
  // A character dialog is under way in the location (the room on screen or its open subroom):
  // every drop there is refused.
  bool DropsRefusedAt(const std::string& location);
};

}  // namespace game
