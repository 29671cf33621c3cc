#pragma once
// The chapter module `level<N>`: the start every chapter shares. A chapter gives its modules
// (`ChapterDesc`) and its tables (`Tables`); `Start` brings up the chapter's interface, loads
// the bonus, inventory, end and credits modules, fills the tables of `game`, hands over to the
// chapter load and then marks the game as started, starts the music and removes the bonus
// objects and figurines already collected.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/core/hint_record.hpp"
#include "game/core/runtime.hpp"

namespace game {

// What a chapter start puts into `game` before the chapter load.
struct ChapterTables {
  std::vector<std::string> room_names;
  std::optional<std::vector<std::string>> dlg_witems_names;
  std::map<std::string, MapRoomRecord, std::less<>> map_rooms;
  std::vector<HintRow> progress_multyuse;
  std::vector<MultiObjectRow> progress_multyobj;
  std::vector<HintRow> progress_blockeduse;
  std::vector<std::string> progress_names;
  // Hint records the level gives itself; the rooms register theirs in their Init.
  std::map<std::string, HintRecord, std::less<>> hint;
};

struct ChapterDesc {
  std::string level;       // "level1"
  std::string prg_type = "std";
  std::string start_room;  // entered when no room is saved, and by a start with a parameter
  // The chapter's widget set (with the bonus rooms loaded in its middle).
  bool widgets = true;
  // Modules loaded and initialised before the chapter load, by path: the bonus rooms (between
  // the widgets), the chapter's inventory, then the end and credits rooms.
  std::vector<std::string> bonus_rooms;
  std::string inventory;
  std::vector<std::string> end_rooms;
  // Exposes `Test`, the developers' way to a "CHEATER" profile (chapters 2 to 4 have it).
  bool test_profile = false;

  // The achievements room and the end room.
  static constexpr const char* kAchievementsPath = "assets/levels/menu/rm_achievements/mod_achievements";
  static constexpr const char* kEndRoomPath = "assets/levels/menu/rm_endroom/mod_endroom";
  // The bonus, end and credits rooms every chapter of the story loads.
  static std::vector<std::string> StoryBonusRooms();
  static std::vector<std::string> StoryEndRooms();
  // A chapter of the story ("std"): the story's bonus, end and credits rooms and its inventory.
  static ChapterDesc Story(std::string level, std::string start_room, std::string inventory);
};

class ChapterModule : public GameModule {
 public:
  ChapterModule(Runtime& rt, ChapterDesc desc);

  // The level's start call; `param` is null when the saved progress is continued.
  virtual void Start(const engine::Json& param);
  // Set by Start; the credits room reads it through the exposed `in_progress`.
  bool in_progress = false;
  const ChapterDesc& desc() const { return desc_; }
  // Makes the profile "CHEATER" current, created with a new profile's defaults when missing.
  // A developer function: outside cheater mode it is refused with a log line.
  void Test();
  static constexpr const char* kTestProfile = "CHEATER";

 protected:
  virtual ChapterTables Tables() = 0;
  // Runs after the collected objects have left the scenes (the later chapters' map button).
  virtual void AfterStart() {}

 private:
  // Loads a module by path and calls its Init; a missing one is logged.
  void LoadAndInit(const std::string& path);
  void FillTables();

  ChapterDesc desc_;
};

}  // namespace game
