#pragma once
// Player profiles and storage: a profile list and one JSON file per profile under the data
// directory, holding its saved state `vy_global`. Writes are atomic (a fresh temporary file
// created exclusively, flush, rename, folder sync). A damaged file, or anything there that is
// not a regular file, is moved aside (never overwritten) and reported; so is a link where the
// store keeps a folder, and anything but a folder where the profiles' folder belongs. A save
// puts back what was removed while the game ran: the data folder, the profiles' folder, the
// list, every listed profile's file (the current one with its state, others empty if lost).
// A run killed during a write leaves "<target>.tmp-XXXXXX" files, which the next open removes.
//
// With write-behind on (EngineOptions::write_behind, the executable's mode) a save captures the
// content at once and one writer thread performs the atomic writes in their order, so a step
// never waits on the disk; a file's queued write gives way to its next one, which goes last. What a save wrote is kept in memory until it is on the disk: the
// store's reads (a load, the list) take it from there, so a level switch goes on while its save
// is written. Opening, copies, deletion, closing and the engine's end wait for the queued
// writes. What became of a queued write (landed, or failed and why) is taken in at the first step
// at least kOutcomeDelay of game time after it was queued, that step waiting for the writer if it
// has not got there, or at a wait: the game sees a failing disk at the same step whatever the
// thread's speed, so the same input on the same data folder plays the same way. Failures are
// taken in, reported and written again in the order their writes were queued.
// A write that fails (a full disk) stays the truth and is made again by every later save; the
// memory is never replaced by the older file.
//
// Layout of the data directory:
//   profiles.json          {"profiles": [{"name", "file"}...], "current": name or null}
//   settings.json          the engine settings (kept as they are; the engine fills and applies them)
//   profiles/<file>        {"name": ..., "vy_global": {...}}, file = "<slug>-<hash>.json"
//   documents/, screensaver/   files handed to the player
//   lock                   held by the running copy of the game (DataDirLock)
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/value.hpp"

namespace engine {

class Engine;
enum class Read;

class Profiles {
 public:
  static constexpr const char* kNoProfiles = "vy_noprofiles";
  static constexpr const char* kError = "vy_error";
  // The deepest saved state a profile's file holds: the file keeps it one level down, and a
  // file nested deeper than kMaxJsonDepth is refused when read. A save refuses a deeper one.
  static constexpr std::size_t kMaxStateDepth = kMaxJsonDepth - 1;

  explicit Profiles(Engine& engine);
  ~Profiles();  // waits for the queued writes
  Profiles(const Profiles&) = delete;
  Profiles& operator=(const Profiles&) = delete;

  // Reads the profile list and the settings from the data directory (creating it, owner-only).
  // A damaged list (also one that names a file that is missing or holds another profile) is
  // moved aside and the list rebuilt from the profile files, which carry their names (no
  // profile is current then); with none to recover it stays damaged. Forgets
  // the list, settings and problems of a directory opened before; vy_global is kept. With an
  // empty path nothing is stored (reported; every save then answers false).
  void open(const std::string& data_dir);
  const std::string& data_dir() const { return dir_; }

  std::vector<std::string> list() const;
  // The current profile's name, kNoProfiles when there is none (also after the current
  // profile was deleted while others remain), kError while the list is damaged.
  std::string current() const;
  // Makes a listed profile current. kNoProfiles clears the current profile; kError (the
  // status passed back by the game) changes nothing and answers false.
  bool set_current(const std::string& name);
  // false when the name is empty, not valid UTF-8, one of the two status names or taken.
  // Adding while the list is damaged starts a fresh list. Does not make the profile current.
  // The profile's file is written with the list at the latest (an empty state until saved).
  bool add(const std::string& name);
  // Removes the profile from the list (written at once) and deletes its file; the current
  // profile becomes none when it is the one removed.
  bool remove(const std::string& name);
  bool exists(const std::string& name) const;

  // The saved state the game reads and writes. The platform provides one before the game
  // starts; load_current replaces it with the current profile's.
  Json& vy_global() { return vy_global_; }
  // Replaces vy_global with the current profile's stored state (what its last save wrote, on
  // the disk or not yet); a listed profile without a file yet loads an empty object. false (vy_global left as it was) when there is no current
  // profile, the list is damaged, or the file is damaged (then it is moved aside and reported).
  // `check`, when given, answers why a state that parses is damaged all the same (a field of a
  // type or range the game never writes), or "" for a sound one: such a file is damaged too.
  using StateCheck = std::function<std::string(const Json& vy_global)>;
  bool load_current(const StateCheck& check = {});
  // Declares that vy_global now holds the current profile's state (the game made a fresh one
  // for it). Only a state loaded for, or declared for, the current profile is ever written to
  // that profile's file, so defaults in memory never overwrite stored progress.
  void adopt_for_current();
  bool holds_current() const { return current_ && holder_ == current_; }
  // Forgets whose state vy_global holds; the engine calls it at every restart, after the
  // restart hook, since the next level start writes its defaults into memory before its load.
  // That load takes a copy of the state kept here when a save of it wrote what is stored.
  void drop_claim() { held_ = holds_current() ? vy_global_ : Json(); holder_.reset(); }
  // Writes the current profile's vy_global (when there is one) and the list, and again what
  // earlier saves failed to write; false on an I/O failure (what failed is kept and written by
  // the next save), and when vy_global is nested deeper than kMaxStateDepth (reported; its file
  // is left as it was, memory as it is). While the list is damaged nothing is written. With write-behind the content is
  // captured now and the answer is true once queued; a failure is reported later (see
  // wait_for_writes), and a write that fails drops the rest of its save, as here.
  bool save();
  // The game's rule for what a save writes: given vy_global, it answers the top-level fields to
  // write in their place (an object; null or empty writes vy_global as it is). Memory is left
  // as it is. Every save goes through it, the one at closing too.
  using SaveRule = std::function<Json(const Json& vy_global)>;
  void set_save_rule(SaveRule rule) { save_rule_ = std::move(rule); }
  Json& settings() { return settings_; }
  bool save_settings();

  // Game time from queueing a write to the step that takes in its outcome. Far longer than a
  // write takes, so no step of a game played in real time waits for the disk.
  static constexpr double kOutcomeDelay = 2.0;
  // Blocks until every queued write has landed, then reports what failed since the last report;
  // false when something did. Without write-behind there is nothing to wait for (true).
  bool wait_for_writes();
  // Takes in the outcome of the queued writes whose delay has passed (waiting for the writer when
  // it has not done them yet) and reports their failures; false when one failed. The engine calls
  // it at every step. With nothing unwritten it clears the told flag.
  bool report_writes();
  // A save could not be written and is kept in memory until a later save writes it.
  bool failing() const { return failing_; }
  // The player has not yet been told that progress cannot be saved (failing, and not told
  // since the saves last landed); told() records that the game has told them.
  bool notice_due() const { return !told_ && !unwritten_.empty() && failing(); }
  void told() { told_ = true; }
  // Waits for the queued writes, then writes at once from now on (closing: the quit waits for
  // the disk anyway); the next open turns write-behind on again. false when a queued write failed.
  bool end_write_behind();

  // Files handed to the player: <data dir>/documents and <data dir>/screensaver.
  std::string documents_dir() const;
  std::string screensaver_dir() const;
  // Copies an asset (a path under the asset root) to documents/<file_name>. false when the
  // asset is missing or the file name is not a plain name (separators, "..").
  bool copy_to_documents(const std::string& asset_path, const std::string& file_name);
  // Copies an asset into screensaver/ under its own file name.
  bool install_screensaver(const std::string& asset_path);

  // What went wrong (damaged files moved aside, I/O errors), for the "vy_error" path.
  const std::vector<std::string>& problems() const { return problems_; }
  // The file that holds a profile: the listed file, or the one add would choose.
  std::string file_of(const std::string& name) const;

  // Test seams. `start_thread` starts the save writer's thread (a refused start throws
  // std::system_error, as std::thread does: the writes are then made at once); `before_write`
  // runs before each write the writer makes, on its thread. Set before open.
  struct Seams {
    std::function<std::thread(std::function<void()>)> start_thread;
    std::function<void(const std::string& path)> before_write;
  };
  void set_seams(Seams seams) { seams_ = std::move(seams); }

  // Runs after a save made the data folder's folders again (they had been removed or replaced
  // while the game ran); the executable takes its lock again there (DataDirLock::renew).
  void set_on_folders_made(std::function<void()> fn) { on_folders_made_ = std::move(fn); }

 private:
  struct Entry {
    std::string name;
    std::string file;  // plain file name under profiles/
    bool unsaved = false;  // added since the list was last written; its file may not exist yet
  };

  std::string profiles_dir() const;
  std::string list_path() const;
  std::string settings_path() const;
  const Entry* find(const std::string& name) const;
  std::string candidate_file(const std::string& name) const;
  void read_list();
  // After a damaged list was moved aside: lists every profile file that names its profile.
  void rebuild_list();
  void read_settings();
  // Makes sure a folder of the store is a folder of its own: a link there (with `any`, anything that
  // is not a folder) is moved aside (never followed) and the folder made. false with the reason
  // when that fails.
  bool own_folder(const std::string& path, std::string& error, bool any = false);
  // Before a save: the profiles' folder (and the data folder) made again when missing or not a
  // folder, reported when that fails.
  bool own_folders();
  // Removes what killed runs left of the atomic writes (regular files by their name pattern).
  void remove_stale_temporaries();
  bool write_list();
  bool write_file(const std::string& path, std::string content);
  bool write_shared(const std::string& path, std::shared_ptr<const std::string> content);
  // Writes again what failed to be written (other than the list, which write_list writes).
  bool retry_failed();
  // A stored file's content: what a save wrote last when it is not known to be on the disk.
  Read read_stored(const std::string& path, std::string& text) const;
  // Renames a file to "<file>.<tag>-<n>" and reports it; answers the new path or "".
  std::string set_aside(const std::string& path, const std::string& tag, const std::string& why);
  bool copy_asset(const std::string& asset_path, const std::string& folder, const std::string& file_name);
  void problem(const std::string& text);

  class Writer;  // the write-behind thread and its queue

  Engine& engine_;
  std::string dir_;
  std::vector<Entry> entries_;
  std::optional<std::string> current_;
  std::optional<std::string> holder_;  // whose saved state vy_global holds
  bool list_damaged_ = false;
  std::string written_list_;  // the list file's content as last read or written
  std::vector<std::string> blocked_;  // damaged files that could not be moved aside
  Json vy_global_ = Json::object();
  Json held_;  // the current profile's state at the last restart
  SaveRule save_rule_;
  Json settings_ = Json::object();
  std::vector<std::string> problems_;
  // A write not yet known to be on the disk (queued, or failed), by path.
  struct Unwritten {
    std::shared_ptr<const std::string> content;  // shared with the writer's queue
    std::uint64_t seq = 0;                        // the write's number
    bool failed = false;                          // written again by the next save
  };
  std::map<std::string, Unwritten> unwritten_;
  std::uint64_t seq_ = 0;     // the last write's number
  std::atomic<std::uint64_t> done_{0};  // the writer's last done write, kept by the writer
  // The queued writes whose outcome is not taken in yet: each number with the game time from
  // which it is (in the order queued, so in the order of those times).
  struct Due {
    std::uint64_t seq;
    double at;
  };
  std::deque<Due> due_;
  bool told_ = false;         // the player knows that saves fail
  // Takes in the outcome of every queued write numbered up to `seq`, waiting for the writer.
  bool settle(std::uint64_t seq);
  bool failing_ = false;     // an unwritten write failed: note_failing looks after every change
  void note_failing();
  Seams seams_;
  std::function<void()> on_folders_made_;
  std::unique_ptr<Writer> writer_;  // only with write-behind
  std::uint64_t batch_ = 0;         // the save the queued writes belong to
  bool direct_ = false;             // write now, also with write-behind
};

// An exclusive lock on a data directory, held while the object lives, so that two copies of the
// game never share one. It is taken on the folder itself, which no file removed from it can
// undo, and on "<dir>/lock" as well, the file earlier builds lock. On a file system that cannot
// lock a folder (some network ones) the file's lock alone holds.
class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  // Creates the directory when missing. false with a one-line reason when it cannot be
  // created or another process holds the lock.
  bool acquire(const std::string& data_dir, std::string& error);
  // Takes the lock again when what it holds is no longer at its path (the data folder, or on a
  // file system without folder locks the lock file, removed and made again); true when the lock
  // holds what is there. false with a reason when another process took the new one first.
  bool renew(std::string& error);

 private:
  std::string dir_;
  int fd_ = -1;      // the lock file
  int dir_fd_ = -1;  // the folder
};

}  // namespace engine
