#pragma once
// Accessors over the current profile's saved state `vy_global`. The record belongs to the
// engine's profile store and is replaced by every profile load and profile creation, so these
// accessors resolve it at each call and hand out pointers only for immediate use.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.hpp"

namespace engine {
class Engine;
}

namespace game {

// A look-up key for the saved records' maps, which are ordered by std::less<>: it orders as the
// stored names do (bytewise, unsigned), comparing eight bytes at a time read as one number, since
// a progress record's event names often share their first eight letters and a look-up walks
// about ten of them.
struct RecordKey {
  std::string_view name;
};

inline int CompareRecordKeys(std::string_view a, std::string_view b) {
  static_assert(std::endian::native == std::endian::little);
  const std::size_t n = std::min(a.size(), b.size());
  auto differ = [&](std::size_t at) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + at, 8);
    std::memcpy(&y, b.data() + at, 8);
    return x == y ? 0 : __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  };
  if (n >= 8) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
      if (const int c = differ(i)) return c;
    // The last eight bytes of the common length: those before `i` are equal already.
    if (i < n)
      if (const int c = differ(n - 8)) return c;
  } else {
    for (std::size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
inline bool operator<(const std::string& a, RecordKey b) { return CompareRecordKeys(a, b.name) < 0; }
inline bool operator<(RecordKey a, const std::string& b) { return CompareRecordKeys(a.name, b) < 0; }

struct AchievementDef {
  const char* id;
  int target;
};

class SavedState {
 public:
  // The progress types, in the order profile creation resets them.
  static constexpr std::array<const char*, 3> kProgressTypes{"std", "ext", "secret"};
  // The achievements in the order they are set up (the saved map itself keeps no order).
  static const std::array<AchievementDef, 27> kAchievements;

  explicit SavedState(engine::Engine& engine) : engine_(engine) {}

  engine::Json& root();

  // "std" when the stored value is missing or not a progress type.
  std::string currentprogress();
  // Throws std::invalid_argument for a value that is not a progress type.
  void set_currentprogress(const std::string& type);

  // progress[type] and progress[type].common; null when missing or not a record.
  engine::Json* progress(const std::string& type);
  engine::Json* common_record(const std::string& type);

  std::optional<std::string> currentroom(const std::string& type);
  // nullopt removes the field. Throws for an unknown type or an empty room name.
  void set_currentroom(const std::string& type, std::optional<std::string> room);
  // The stored chapter when it is one of the type's chapters, else the type's default.
  std::string chapter(const std::string& type);
  // Throws for an unknown type or a level that is not a chapter of that type.
  void set_chapter(const std::string& type, const std::string& level);
  // The suffix of a room's miniature picture "miniback<suffix>" from `rooms_minibacks`: a text
  // as it stands, a number in decimal; false, absent or anything else gives none.
  static std::string miniback_suffix(const engine::Json& minibacks, const std::string& room);

  // progress[type][id]; null when there is no record (or it is not one).
  engine::Json* event(const std::string& type, const std::string& id);
  // Throws for an unknown type, an empty id, the id "common" or a record that is not an object.
  // Replacing a stored value that is no record (damaged) writes a debug-log line.
  void set_event(const std::string& type, const std::string& id, engine::Json record);

  // 0 to 3; 0 when absent or out of range.
  int gamemode();
  // A switch of the custom game mode: on unless `custom_gamemode` holds 0 or false for it.
  bool custom_switch(std::string_view name);
  // Throws for a mode outside 0 to 3.
  void set_gamemode(int mode);

  // Checks what the game later uses as a name or an index: currentprogress, gamemode, each
  // progress type's record, its chapter and its current room. Every fallback writes one
  // debug-log line. A current room must be one of known_rooms (when that list is not empty);
  // that check applies to rooms_type, by default the progress type in play, since the other
  // types' rooms belong to other chapters. Answers whether anything was repaired.
  bool validate(const std::vector<std::string>& known_rooms,
                const std::optional<std::string>& rooms_type = std::nullopt);

  // Why a stored state is damaged, "" when it is sound: a progress event's record whose `done`
  // or `start` is anything but the integer 0 or 1 that the game writes. The profile load refuses
  // such a state as it refuses a file that does not parse, since no reading of such a flag can be
  // trusted. (An entry that is no record at all is made afresh by the chapter load.)
  static std::string damage(const engine::Json& vy);

  static bool is_progress_type(std::string_view type);
  static bool is_chapter_of(std::string_view type, std::string_view level);
  // "level1" for "std", "level4" for "ext", "level" for "secret".
  static std::string default_chapter(const std::string& type);

  // Fresh values.
  static engine::Json fresh_custom_gamemode();
  static engine::Json fresh_achievements();
  // {count, seen, target} of one achievement.
  static engine::Json achievement_record(int count, int seen, int target);
  // A progress record as a full reset leaves it: only its `common` record.
  static engine::Json fresh_progress(const std::string& type, bool gamewin = false);
  static engine::Json fresh_common(const std::string& type, bool gamewin = false);
  static engine::Json fresh_secretroom();
  static engine::Json fresh_bonus_tutors_shown();

  // The record in `slot`, made by `fresh` only when missing or damaged (then logged under
  // `field`): records are written at every event and are almost always there.
  template <class Fresh>
  engine::Json& record_for_write(engine::Json& slot, const std::string& field, Fresh&& fresh) {
    if (slot.is_object()) return slot;
    // A value of another kind where a record belongs is damaged: replaced, and said so.
    if (!slot.is_null()) repaired(field, slot, "a fresh record is used");
    slot = fresh();
    return slot;
  }

 private:
  // progress[type] of a known type, made (fresh) when missing; throws for an unknown type.
  engine::Json& progress_for_write(const std::string& type);
  engine::Json& common_for_write(const std::string& type);
  void repaired(const std::string& field, const engine::Json& bad, const std::string& now);

  engine::Engine& engine_;
};

}  // namespace game
