#include "engine/profiles.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "engine/engine.hpp"
#include "whole_file.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "profiles.json";
constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kProfilesFolder = "profiles";
constexpr std::size_t kSlugMax = 24;

// 64-bit FNV-1a: stable across runs and platforms, so a name always gives the same file.
std::uint64_t fnv1a(std::string_view s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// A readable, lower-case ASCII part of the file name; the hash makes it unique.
std::string slug_of(std::string_view name) {
  std::string slug;
  for (unsigned char c : name) {
    if (slug.size() >= kSlugMax) break;
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      slug += static_cast<char>(c);
    } else if (c >= 'A' && c <= 'Z') {
      slug += static_cast<char>(c - 'A' + 'a');
    } else if (!slug.empty() && slug.back() != '_') {
      slug += '_';
    }
  }
  while (!slug.empty() && slug.back() == '_') slug.pop_back();
  return slug.empty() ? "profile" : slug;
}

std::string hex16(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

bool valid_utf8(const std::string& s) {
  try {
    (void)Json(s).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

bool valid_name(const std::string& name) {
  return !name.empty() && name != Profiles::kNoProfiles && name != Profiles::kError && valid_utf8(name);
}

// A file name read back from the list: a plain name under profiles/, nothing that walks out.
bool safe_profile_file(const std::string& f) {
  if (f.empty() || f.size() > 128 || f.front() == '.' || f.find("..") != std::string::npos) return false;
  if (f.size() < 6 || f.compare(f.size() - 5, 5, ".json") != 0) return false;
  return std::all_of(f.begin(), f.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

// A name the player's folders may hold: no separators, no "..", no NUL.
bool plain_file_name(const std::string& f) {
  return !f.empty() && f != "." && f.find("..") == std::string::npos &&
         f.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// An asset path relative to the asset root that stays inside it.
bool safe_asset_path(const std::string& p) {
  if (p.empty() || p.find('\0') != std::string::npos || p.find('\\') != std::string::npos) return false;
  const fs::path path(p);
  if (path.is_absolute() || path.has_root_name()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return path.has_filename();
}

// Creates a folder and its missing parents with owner-only rights; false (with the reason) when
// that fails or the path is not a folder.
bool make_private_dirs(const std::string& path, std::string& error) {
  fs::path sofar;
  for (const fs::path& part : fs::path(path)) {
    sofar /= part;
    if (part.empty() || part == "/" || part == "." || part == "..") continue;
    if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::strerror(errno);
      return false;
    }
  }
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    error = "not a folder";
    return false;
  }
  return true;
}

// The atomic write's temporary files are "<target>.tmp-XXXXXX" (six letters or digits).
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffix = 6;

// The target a temporary file of the atomic write was made for; empty for any other name.
std::string temp_target(const std::string& f) {
  if (f.size() < kTempMark.size() + kTempSuffix + 1) return "";
  const std::size_t mark = f.size() - kTempSuffix - kTempMark.size();
  if (f.compare(mark, kTempMark.size(), kTempMark) != 0) return "";
  const bool unique = std::all_of(f.begin() + static_cast<std::ptrdiff_t>(f.size() - kTempSuffix), f.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
  return unique ? f.substr(0, mark) : "";
}

bool is_link(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool write_all(int fd, const std::string& content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The text of an errno value; safe on the writer thread (strerror is not).
std::string error_text(int err) { return std::generic_category().message(err); }

// Atomic replacement: the content goes to a new temporary file beside the target, created
// exclusively under a unique name (so a planted link is never followed), is flushed to the disk,
// renamed over the target, and the folder is synced so that the rename survives a power cut.
// A crash leaves the old or the new file. Answers "" or the reason of the failure. With
// `own_folder` the file's folder must be a folder, not a link (one put there since the store
// checked it is never followed).
std::string atomic_write(const std::string& path, const std::string& content, bool own_folder = false) {
  if (own_folder && is_link(fs::path(path).parent_path().string()))
    return "cannot write '" + path + "': its folder is a link, not a folder of the store";
  std::string tmp = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create a temporary file for '" + path + "': " + error_text(errno);
  bool ok = write_all(fd, content) && ::fdatasync(fd) == 0;
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return "cannot write '" + path + "': " + error_text(err);
  }
  const std::string folder = fs::path(path).parent_path().string();
  const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // EINVAL: a file system that cannot sync folders; the rename is then as safe as it can be.
  const bool synced = dfd >= 0 && (::fsync(dfd) == 0 || errno == EINVAL);
  err = errno;
  if (dfd >= 0) ::close(dfd);
  if (!synced) return "'" + path + "' was written but its folder could not be synced: " + error_text(err);
  return "";
}

}  // namespace

// One thread that performs the queued atomic writes in their order. It touches nothing but its
// own queue (under the mutex) and the files; failures wait in it until the store takes them.
// When the thread cannot be started, the writes are made at once on the thread that queues them.
class Profiles::Writer {
 public:
  struct Failure {
    std::string path;
    std::uint64_t seq;
    std::string error;  // empty: not tried, its save had failed before it
  };

  Writer(const Seams& seams, std::atomic<std::uint64_t>& done) : seams_(seams), done_(done) {}

  ~Writer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();  // the thread ends once the queue is empty
  }

  // `first`: the file's first write, which a list queued after it may name (never let go).
  // `own_folder`: the file's folder is one of the store's, never a link (atomic_write).
  void push(std::string path, std::shared_ptr<const std::string> content, std::uint64_t batch, std::uint64_t seq,
            bool first, bool own_folder) {
    std::unique_lock<std::mutex> lock(mutex_);
    const bool was_empty = queue_.empty();  // else the writer is awake or in its pause: no wake-up
    // Only the newest write of a file is kept: a queued older one of the same file is let go at
    // once and the new one goes last, so each file lands newest-last. A first write stays, so a
    // list queued behind it never lands before the file it names exists. So does a write with
    // more of its save queued behind it: whether those are written or passed over then depends
    // on its own outcome, never on how far the thread had come when the newer one arrived.
    const auto newest = std::find_if(queue_.rbegin(), queue_.rend(), [&](const Item& i) { return i.path == path; });
    if (newest != queue_.rend() && !newest->first) {
      const auto older = std::prev(newest.base());
      if (std::next(older) == queue_.end() || std::next(older)->batch != older->batch) queue_.erase(older);
    }
    queue_.push_back({std::move(path), std::move(content), batch, seq, first, own_folder});
    if (!thread_.joinable() && !at_once_) {
      try {
        auto body = [this] { run(); };
        thread_ = seams_.start_thread ? seams_.start_thread(body) : std::thread(body);
      } catch (const std::system_error& e) {
        at_once_ = true;
        refusal_ = e.what();
        refused_.store(true, std::memory_order_release);
      }
    }
    if (at_once_) {
      while (!queue_.empty()) write_front(lock);
      return;
    }
    lock.unlock();
    if (was_empty) work_.notify_one();
  }

  // Blocks until the queue is written; the writer skips its pause meanwhile.
  void drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++draining_;
    work_.notify_all();
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    --draining_;
  }

  // Blocks until the write numbered `seq` and every one before it are done (a write let go for a
  // newer one is done with that one); the writer skips its pause meanwhile.
  void wait_done(std::uint64_t seq) {
    if (done() >= seq) return;
    std::unique_lock<std::mutex> lock(mutex_);
    ++draining_;
    work_.notify_all();
    idle_.wait(lock, [&] { return done() >= seq || (queue_.empty() && !busy_); });
    --draining_;
  }

  // The number of the last write done (landed, failed or passed over); the writes are done in
  // the order of their numbers.
  std::uint64_t done() const { return done_.load(std::memory_order_acquire); }

  // The failures of the writes numbered up to `seq`, in their order; later ones stay.
  std::vector<Failure> take_failures(std::uint64_t seq) {
    if (!failed_.load(std::memory_order_acquire)) return {};  // the flag spares the lock
    std::lock_guard<std::mutex> lock(mutex_);
    const auto end = std::find_if(failures_.begin(), failures_.end(), [seq](const Failure& f) { return f.seq > seq; });
    std::vector<Failure> taken(std::make_move_iterator(failures_.begin()), std::make_move_iterator(end));
    failures_.erase(failures_.begin(), end);
    failed_.store(!failures_.empty(), std::memory_order_relaxed);
    return taken;
  }

  // Why the thread could not start, once; empty otherwise.
  std::string take_refusal() {
    if (!refused_.load(std::memory_order_acquire)) return {};  // asked at every step
    std::lock_guard<std::mutex> lock(mutex_);
    refused_.store(false, std::memory_order_relaxed);
    return std::exchange(refusal_, {});
  }

 private:
  struct Item {
    std::string path;
    std::shared_ptr<const std::string> content;
    std::uint64_t batch;
    std::uint64_t seq;
    bool first;
    bool own_folder;
  };

  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopped with every write done
      if (queue_.front().batch != failed_batch_)  // what is passed over goes at once
        work_.wait_until(lock, resume_, [this] { return stop_ || draining_ > 0; });
      write_front(lock);
      if (queue_.empty() || draining_ > 0) idle_.notify_all();
    }
  }

  // Takes the first queued write and makes it without the lock.
  void write_front(std::unique_lock<std::mutex>& lock) {
    Item item = std::move(queue_.front());
    queue_.pop_front();
    std::string error;
    // A save whose write failed writes nothing after it (no list naming a file not written).
    const bool passed_over = item.batch == failed_batch_;
    if (!passed_over) {
      busy_ = true;
      lock.unlock();
      if (seams_.before_write) seams_.before_write(item.path);
      error = atomic_write(item.path, *item.content, item.own_folder);
      lock.lock();
      busy_ = false;
      resume_ = std::chrono::steady_clock::now() + kWritePause;
    }
    if (passed_over || !error.empty()) {
      failures_.push_back({std::move(item.path), item.seq, std::move(error)});
      failed_.store(true, std::memory_order_release);
      failed_batch_ = item.batch;
    }
    done_.store(item.seq, std::memory_order_release);
  }

  const Seams& seams_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::deque<Item> queue_;
  std::vector<Failure> failures_;
  std::atomic<bool> failed_{false};  // failures_ holds something
  std::atomic<std::uint64_t>& done_;  // the store's, read at every step
  std::uint64_t failed_batch_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  int draining_ = 0;  // callers of drain waiting
  // A write waits until kWritePause after the last one, so a burst of saves of one file lands as
  // its last save; a save after a quiet spell is written at once.
  static constexpr std::chrono::milliseconds kWritePause{20};
  std::chrono::steady_clock::time_point resume_{};
  bool at_once_ = false;  // the thread was refused
  std::string refusal_;
  std::atomic<bool> refused_{false};  // refusal_ holds something
  std::thread thread_;                // started at the first write
};

Profiles::Profiles(Engine& engine) : engine_(engine) {}

Profiles::~Profiles() { wait_for_writes(); }

bool Profiles::wait_for_writes() {
  if (!writer_) return true;
  writer_->drain();
  due_.clear();
  const bool ok = settle(seq_);
  if (unwritten_.empty()) told_ = false;
  return ok;
}

bool Profiles::report_writes() {
  // A refusal is known when the write is queued, on this thread: told at the next step.
  if (writer_)
    if (const std::string refusal = writer_->take_refusal(); !refusal.empty())
      engine_.log().warning("profiles: the save writer cannot start (" + refusal + "); saves are written at once");
  bool ok = true;
  if (!due_.empty()) {
    const double now = engine_.clock().now();
    std::uint64_t upto = 0;
    for (; !due_.empty() && due_.front().at <= now; due_.pop_front()) upto = due_.front().seq;
    if (upto != 0) ok = settle(upto);
  }
  if (unwritten_.empty()) told_ = false;  // every save landed: a new failure is told again
  return ok;
}

bool Profiles::end_write_behind() {
  const bool ok = wait_for_writes();
  writer_.reset();
  return ok;
}

bool Profiles::settle(std::uint64_t seq) {
  if (!writer_) return true;
  // Only the outcome of each file's newest write is taken in (below): the step waits for those
  // up to `seq`, never for one a newer write of its file has taken over, so a burst of saves
  // still lands as one write while the game runs faster than the clock on the wall.
  std::uint64_t newest = 0;
  for (const auto& [path, u] : unwritten_)
    if (!u.failed && u.seq <= seq) newest = std::max(newest, u.seq);
  if (newest != 0) writer_->wait_done(newest);
  bool failed = false;
  for (const Writer::Failure& f : writer_->take_failures(seq)) {
    // Only a file's newest write counts: an older one may have been let go for it unwritten or
    // tried, as the thread's speed had it, and the newest one's own outcome follows.
    const auto it = unwritten_.find(f.path);
    if (it == unwritten_.end() || it->second.seq != f.seq) continue;
    it->second.failed = failed = true;
    if (!f.error.empty()) problem(f.error);
  }
  std::erase_if(unwritten_, [seq](const auto& u) { return !u.second.failed && u.second.seq <= seq; });
  note_failing();
  if (!failed) return true;
  // What the failed saves left unwritten is written again by the next one.
  written_list_.clear();
  return false;
}

void Profiles::note_failing() {
  failing_ = std::any_of(unwritten_.begin(), unwritten_.end(), [](const auto& u) { return u.second.failed; });
}

Read Profiles::read_stored(const std::string& path, std::string& text) const {
  // What a save wrote last is the truth, also while it is queued or after it failed.
  if (const auto it = unwritten_.find(path); it != unwritten_.end()) {
    text = *it->second.content;
    return Read::Ok;
  }
  return read_data_file(path, text);
}

std::string Profiles::profiles_dir() const { return dir_ + "/" + kProfilesFolder; }
std::string Profiles::list_path() const { return dir_ + "/" + kListFile; }
std::string Profiles::settings_path() const { return dir_ + "/" + kSettingsFile; }
std::string Profiles::documents_dir() const { return dir_ + "/documents"; }
std::string Profiles::screensaver_dir() const { return dir_ + "/screensaver"; }

void Profiles::problem(const std::string& text) {
  problems_.push_back(text);
  engine_.log().warning("profiles: " + text);
}

void Profiles::open(const std::string& requested_dir) {
  const std::string data_dir = requested_dir;  // the argument may be our own dir_
  wait_for_writes();  // the files are read back below
  if (engine_.options().write_behind && !writer_) writer_ = std::make_unique<Writer>(seams_, done_);
  // Saves that could not be written stay the truth for the same folder; another one starts afresh.
  if (data_dir != dir_) {
    unwritten_.clear();
    told_ = failing_ = false;
  }
  dir_.clear();
  entries_.clear();
  current_.reset();
  holder_.reset();
  list_damaged_ = false;
  written_list_.clear();
  blocked_.clear();
  settings_ = Json::object();
  problems_.clear();
  if (data_dir.empty()) {
    problem("no data directory; profiles and settings will not be stored");
    return;
  }
  std::string error;
  if (!make_private_dirs(data_dir, error) || !own_folder((fs::path(data_dir) / kProfilesFolder).string(), error, true)) {
    problem("cannot create the data directory '" + data_dir + "': " + error);
    return;
  }
  dir_ = data_dir;
  remove_stale_temporaries();
  read_list();
  read_settings();
}

bool Profiles::own_folder(const std::string& path, std::string& error, bool any) {
  // A link where the store keeps a folder of its own would lead its files elsewhere. With `any`, a
  // file, a FIFO or anything else there, which would make every save fail, is kept aside too.
  if (struct stat st {}; ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && (any || S_ISLNK(st.st_mode))) {
    const std::string what = S_ISLNK(st.st_mode) ? "a link" : "something else";
    if (set_aside(path, "damaged", "'" + path + "' is " + what + ", not a folder of the store").empty()) {
      error = what + " stands where the folder '" + path + "' belongs";
      return false;
    }
  }
  return make_private_dirs(path, error);
}

bool Profiles::own_folders() {
  if (struct stat st {}; ::lstat(profiles_dir().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  // Removed or replaced while the game runs (with the data folder, maybe): made again, with the
  // data folder, and what the store keeps in them written again by this save.
  std::string error;
  if (!own_folder(profiles_dir(), error, true)) {
    problem("cannot create '" + profiles_dir() + "': " + error);
    return false;
  }
  // Every listed profile gets its file back (an empty state where none is left or queued), so
  // the list written next names no missing file.
  for (Entry& e : entries_) e.unsaved = true;
  if (on_folders_made_) on_folders_made_();
  return true;
}

void Profiles::remove_stale_temporaries() {
  // The data folder is locked by this copy of the game, so no write of another one is under way:
  // what a killed run left of its atomic writes goes. Only regular files named as the atomic
  // write names them, beside a target the store writes there.
  struct Folder { std::string path; bool (*target_ok)(const std::string&); };
  const Folder folders[] = {
      {dir_, [](const std::string& t) { return t == kListFile || t == kSettingsFile; }},
      {profiles_dir(), safe_profile_file},
      {documents_dir(), plain_file_name},
      {screensaver_dir(), plain_file_name},
  };
  for (const Folder& folder : folders) {
    struct stat st {};
    if (::lstat(folder.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    std::error_code ec;
    std::vector<std::string> stale;
    for (fs::directory_iterator it(folder.path, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string f = it->path().filename().string();
      const std::string target = temp_target(f);
      if (target.empty() || !folder.target_ok(target)) continue;
      const std::string path = folder.path + "/" + f;
      if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) stale.push_back(path);
    }
    for (const std::string& path : stale) {
      if (::unlink(path.c_str()) == 0)
        engine_.log().debug("profiles: removed '" + path + "', left by a write that was cut off");
      else
        problem("cannot remove the stale temporary file '" + path + "': " + std::strerror(errno));
    }
  }
}

std::string Profiles::set_aside(const std::string& path, const std::string& tag, const std::string& why) {
  for (int n = 1; n < 100000; ++n) {
    const std::string target = path + "." + tag + "-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(target, ec) || ec) continue;
    fs::rename(path, target, ec);
    if (ec) break;
    problem(why + "; kept as '" + target + "'");
    return target;
  }
  blocked_.push_back(path);
  problem(why + "; it could not be moved aside and will not be written");
  return "";
}

void Profiles::read_list() {
  const std::string path = list_path();
  std::string text;
  switch (read_stored(path, text)) {
    case Read::Missing:
      return;
    case Read::Failed:
      list_damaged_ = true;
      blocked_.push_back(path);
      problem("cannot read the profile list '" + path + "'");
      return;
    case Read::NotRegular:
      list_damaged_ = true;
      if (!set_aside(path, "damaged", "the profile list '" + path + "' is not a regular file").empty()) rebuild_list();
      return;
    case Read::Ok:
      break;
  }
  const Json doc = parse_json(text);
  std::vector<Entry> entries;
  std::unordered_set<std::string_view> names, files;  // views into doc
  std::optional<std::string> current;
  bool ok = doc.is_object() && doc.contains("profiles") && doc["profiles"].is_array();
  if (ok) {
    for (const Json& item : doc["profiles"]) {
      const Json* name = item.is_object() && item.contains("name") ? &item["name"] : nullptr;
      const Json* file = item.is_object() && item.contains("file") ? &item["file"] : nullptr;
      if (!name || !file || !name->is_string() || !file->is_string()) {
        ok = false;
        break;
      }
      const std::string& n = name->get_ref<const std::string&>();
      const std::string& f = file->get_ref<const std::string&>();
      const bool dup = !names.insert(n).second || !files.insert(f).second;
      if (dup || !valid_name(n) || !safe_profile_file(f)) {
        ok = false;
        break;
      }
      entries.push_back({n, f});
    }
  }
  if (ok && doc.contains("current") && !doc["current"].is_null()) {
    const Json& c = doc["current"];
    ok = c.is_string() && names.count(c.get_ref<const std::string&>()) > 0;
    if (ok) current = c.get<std::string>();
  }
  std::string why = "the profile list '" + path + "' is damaged";
  if (ok) {
    // Each listed file must hold its profile: a file that is missing or names another profile
    // means the list itself was changed, and the files, which carry their names, know better.
    for (const Entry& e : entries) {
      const std::string file = profiles_dir() + "/" + e.file;
      std::string content;
      const Read r = read_stored(file, content);
      if (r == Read::Missing) {
        why = "the profile list '" + path + "' names the file '" + e.file + "' for '" + e.name + "', which does not exist";
        ok = false;
        break;
      }
      if (r != Read::Ok) continue;  // a damaged profile file is the load's to report
      const Json holder = parse_json(content);
      const Json* held = holder.is_object() && holder.contains("name") ? &holder["name"] : nullptr;
      if (held && held->is_string() && held->get_ref<const std::string&>() != e.name) {
        why = "the profile list '" + path + "' names the file '" + e.file + "' for '" + e.name +
              "', which holds another profile";
        ok = false;
        break;
      }
    }
  }
  if (!ok) {
    list_damaged_ = true;
    if (!set_aside(path, "damaged", why).empty()) rebuild_list();
    return;
  }
  entries_ = std::move(entries);
  current_ = std::move(current);
  written_list_ = std::move(text);
}

void Profiles::rebuild_list() {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(profiles_dir(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string f = it->path().filename().string();
    if (safe_profile_file(f)) files.push_back(std::move(f));
  }
  std::sort(files.begin(), files.end());
  std::vector<Entry> found;
  std::unordered_set<std::string> names;
  for (const std::string& f : files) {
    const std::string path = profiles_dir() + "/" + f;
    std::string text;
    if (read_stored(path, text) != Read::Ok) continue;
    const Json doc = parse_json(text);
    const Json* name = doc.is_object() && doc.contains("name") ? &doc["name"] : nullptr;
    if (!name || !name->is_string() || !valid_name(name->get<std::string>()) || !doc.contains("vy_global") ||
        !doc["vy_global"].is_object()) {
      engine_.log().debug("profiles: '" + path + "' is not a profile file; not listed");
      continue;
    }
    if (!names.insert(name->get<std::string>()).second) {
      problem("'" + path + "' names the profile '" + name->get<std::string>() + "' a second time; not listed");
      continue;
    }
    found.push_back({name->get<std::string>(), f});
  }
  if (found.empty()) return;  // nothing to recover: the list stays damaged
  ++batch_;
  entries_ = std::move(found);
  current_.reset();
  list_damaged_ = false;
  problem("the profile list was rebuilt from " + std::to_string(entries_.size()) +
          " profile files; no profile is current");
  write_list();
}

void Profiles::read_settings() {
  const std::string path = settings_path();
  std::string text;
  switch (read_stored(path, text)) {
    case Read::Missing:
      return;
    case Read::Failed:
      blocked_.push_back(path);
      problem("cannot read the settings '" + path + "'");
      return;
    case Read::NotRegular:
      set_aside(path, "damaged", "the settings file '" + path + "' is not a regular file");
      return;
    case Read::Ok:
      break;
  }
  Json doc = parse_json(text);
  if (!doc.is_object()) {
    set_aside(path, "damaged", "the settings file '" + path + "' is damaged");
    return;
  }
  settings_ = std::move(doc);
}

bool Profiles::write_file(const std::string& path, std::string content) {
  return write_shared(path, std::make_shared<const std::string>(std::move(content)));
}

bool Profiles::write_shared(const std::string& path, std::shared_ptr<const std::string> content) {
  if (dir_.empty()) {
    engine_.log().warning("profiles: no data directory; '" + path + "' not written");
    return false;
  }
  if (std::find(blocked_.begin(), blocked_.end(), path) != blocked_.end()) {
    problem("'" + path + "' holds a damaged file that could not be moved aside; not overwritten");
    return false;
  }
  // Only a regular file is replaced: a folder put there would make the write fail at every save,
  // and nothing else is overwritten either. It is kept aside, as the open keeps one.
  if (struct stat st {}; ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
                         set_aside(path, "damaged", "'" + path + "' is not a regular file").empty())
    return false;
  const bool profile_file = path.compare(0, profiles_dir().size() + 1, profiles_dir() + "/") == 0;
  // A profile file's first write: none queued (a failed one is not on the disk) and no file yet.
  auto first_write = [&] {
    const auto queued = unwritten_.find(path);
    struct stat st {};
    return (queued == unwritten_.end() || queued->second.failed) && ::lstat(path.c_str(), &st) != 0;
  };
  const bool first = writer_ && !direct_ && profile_file && first_write();
  // Kept until it is known to be on the disk: reads take it, and a failed write is made again.
  Unwritten& u = unwritten_[path];
  u = Unwritten{content, ++seq_, false};
  note_failing();
  if (writer_ && !direct_) {
    due_.push_back({u.seq, engine_.clock().now() + kOutcomeDelay});
    writer_->push(path, std::move(content), batch_, u.seq, first, profile_file);
    return true;
  }
  const std::string error = atomic_write(path, *content, profile_file);
  if (!error.empty()) {
    u.failed = failing_ = true;
    problem(error);
    return false;
  }
  unwritten_.erase(path);
  return true;
}

bool Profiles::retry_failed() {
  // Other profiles' files and the settings first, in the order they were queued; the list comes
  // after them, from write_list.
  std::vector<std::tuple<std::uint64_t, std::string, std::shared_ptr<const std::string>>> again;
  for (const auto& [path, u] : unwritten_)
    if (u.failed && path != list_path()) again.emplace_back(u.seq, path, u.content);
  std::sort(again.begin(), again.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  for (auto& [seq, path, content] : again)
    if (!write_shared(path, std::move(content))) return false;
  return true;
}

namespace {
// The JSON library's compact text of a value: a saved state is written at every event, and most
// of it is plain ASCII names and numbers, which are written here directly (fractions by the
// library's own routine); any other string is written by the library itself, so the text is the
// library's (and text that is not valid UTF-8 throws, as it does there).
class CompactText {
 public:
  // `max_depth`: the deepest nesting written; a deeper value is not descended into (too_deep).
  explicit CompactText(std::size_t expected, std::size_t max_depth = SIZE_MAX) : max_depth_(max_depth) {
    text_.reserve(expected);
  }

  std::string take() {
    flush();
    return std::move(text_);
  }

  void value(const Json& j) {
    switch (j.type()) {
      case Json::value_t::null: put("null", 4); return;
      case Json::value_t::boolean: return j.get_ref<const Json::boolean_t&>() ? put("true", 4) : put("false", 5);
      case Json::value_t::number_integer: return number(j.get_ref<const Json::number_integer_t&>());
      case Json::value_t::number_unsigned: return number(j.get_ref<const Json::number_unsigned_t&>());
      case Json::value_t::number_float: {  // null when not finite, as in the library
        const double d = j.get_ref<const Json::number_float_t&>();
        return std::isfinite(d) ? number(d) : put("null", 4);
      }
      case Json::value_t::string: string(j.get_ref<const std::string&>(), 0, 0); return;
      case Json::value_t::object: return object(*j.get_ptr<const Json::object_t*>());
      case Json::value_t::array: {
        const auto& items = *j.get_ptr<const Json::array_t*>();
        if (!enter()) return;
        if (items.empty()) {
          --depth_;
          return put("[]", 2);
        }
        char sep = '[';
        for (const Json& each : items) {
          put(sep);
          sep = ',';
          item(each);
        }
        put(']');
        --depth_;
        return;
      }
      default: exact = false; return library(j, 0, 0);  // binary, discarded: parsed as something else
    }
  }
  bool exact = true;  // the text parses back to the value (with the library's number types)
  bool too_deep = false;  // the value is nested deeper than max_depth: the text is cut short

  void put(const char* s, std::size_t k) {
    if (k > sizeof buf_) return flush({s, k});  // a long text goes to text_ directly
    std::memcpy(room(k), s, k);
    at_ += k;
  }
 private:
  char* room(std::size_t k) {  // at most sizeof buf_
    if (k > static_cast<std::size_t>(std::end(buf_) - at_)) [[unlikely]] flush();
    return at_;
  }
  [[gnu::noinline]] void flush(std::string_view more = {}) {
    text_.append(buf_, static_cast<std::size_t>(at_ - buf_)).append(more);
    at_ = buf_;
  }
  [[gnu::always_inline]] void put(char c) { *room(1) = c; ++at_; }
  // One level down; false (too_deep) past max_depth.
  bool enter() {
    if (depth_ < max_depth_) [[likely]] {
      ++depth_;
      return true;
    }
    too_deep = true;
    exact = false;
    return false;
  }
  void object(const Json::object_t& members) {
    if (!enter()) return;
    if (members.empty()) {
      --depth_;
      return put("{}", 2);
    }
    char sep = '{';
    for (const auto& [key, member] : members) {
      string(key, sep, ':');
      sep = ',';
      item(member);
    }
    put('}');
    --depth_;
  }
  // A member or an item: a one-digit number (a negative one wraps) or a string is written here without a
  // call, an object without the dispatch in value.
  [[gnu::always_inline]] void item(const Json& j) {
    using T = Json::value_t;
    const std::uint64_t digit = j.type() == T::number_unsigned  ? *j.get_ptr<const Json::number_unsigned_t*>()
                                : j.type() == T::number_integer ? *j.get_ptr<const Json::number_integer_t*>()
                                                                : 10;
    if (digit < 10) return put(static_cast<char>('0' + digit));
    if (j.type() == T::string) return string(*j.get_ptr<const std::string*>(), 0, 0);
    if (j.type() == T::object) return object(*j.get_ptr<const Json::object_t*>());
    value(j);
  }
  // Whole numbers as the library writes them, fractions by its own routine.
  template <class T>
  void number(T v) {
    char* p = room(64);
    if constexpr (std::is_floating_point_v<T>) p = nlohmann::detail::to_chars(p, p + 64, v);
    else p = std::to_chars(p, p + 64, v).ptr;
    at_ = p;
  }
  // `lead`, the quoted text, then `after` (each 0 for none). The text is copied 16 bytes at a time
  // (overlapping for the last ones) and looked at as it goes: a shorter one is read with the rest of
  // its string's room, which the usual libraries never make smaller than 16 bytes, so its terminating
  // zero is its first odd byte when it is plain. The library writes any other (and one too long for buf_).
  using Bytes = signed char __attribute__((vector_size(16)));
  static Bytes odd(Bytes v) { return (v < ' ') | (v == '"') | (v == '\\'); }  // bytes from 0x80 on are < 0
#ifdef __SSE2__  // lanes(b): bit i set when lane i is
  static unsigned lanes(Bytes b) { return __builtin_ia32_pmovmskb128(reinterpret_cast<char __attribute__((vector_size(16)))>(b)); }
#else
  static unsigned lanes(Bytes b) { unsigned m = 0; for (int i = 0; i < 16; ++i) m |= (b[i] & 1u) << i; return m; }
#endif
  [[gnu::always_inline]] void string(const std::string& text, char lead, char after) {
    const std::size_t k = text.size();
    if ((k < 16 && text.capacity() < 15) || k + 18 > sizeof buf_) return library(Json(text), lead, after);
    char* p = room(k + 18);
    *p = lead;
    p += (lead != 0) + 1;  // the text's place
    Bytes v, bad = {};
    if (k >= 16) {
      for (std::size_t i = 0;; i = std::min(i + 16, k - 16)) {
        std::memcpy(&v, text.data() + i, 16);
        std::memcpy(p + i, &v, 16);
        bad |= odd(v);
        if (i == k - 16) break;
      }
      if (lanes(bad) != 0) return library(Json(text), lead, after);
    } else {
      std::memcpy(&v, text.data(), 16);
      std::memcpy(p, &v, 16);
      if (static_cast<std::size_t>(__builtin_ctz(lanes(odd(v)))) != k) return library(Json(text), lead, after);
    }
    p[-1] = p[k] = '"';
    p[k + 1] = after;
    at_ = p + k + 1 + (after != 0);
  }
  [[gnu::noinline]] void library(const Json& j, char lead, char after) {
    if (lead) put(lead);
    const std::string text = j.dump();
    put(text.data(), text.size());
    if (after) put(after);
  }
  // The text is written in a few kilobytes, which stay in the nearest cache, and added to text_ when
  // they are full: text_ is neither filled ahead nor moved as it grows, as long as it is as expected.
  char buf_[4000];
  char* at_ = buf_;  // where the text goes on
  std::string text_;
  std::size_t depth_ = 0;  // the containers open where the text goes on
  std::size_t max_depth_;
};

// Gives the value the library parse's number types: whole from 0 up is unsigned, not finite is null.
void as_parsed(Json& j) {
  using T = Json::value_t;
  if (j.type() == T::number_integer && j.get_ref<Json::number_integer_t&>() >= 0) j = j.get<std::uint64_t>();
  else if (j.type() == T::number_float && !std::isfinite(j.get_ref<Json::number_float_t&>())) j = nullptr;
  else if (j.type() == T::object) for (auto& [key, member] : j.get_ref<Json::object_t&>()) as_parsed(member);
  else if (j.type() == T::array) for (Json& each : j.get_ref<Json::array_t&>()) as_parsed(each);
}

// A profile file's text up to its saved state.
std::string file_head(const std::string& name) { return "{\"name\":" + Json(name).dump() + ",\"vy_global\":"; }

// True when a save of `j` under `head` writes `text`; `j` is then what the parse of `text` gives.
bool writes(Json& j, std::string_view head, const std::string& text) {
  if (!within_depth(j, kMaxJsonDepth - 1)) return false;  // in the file one deeper: past what the parse takes
  CompactText out(text.size());
  out.put(head.data(), head.size());
  try {
    out.value(j);
  } catch (const Json::type_error&) {
    return false;  // text that is not valid UTF-8 is saved with replacements
  }
  out.put("}\n", 2);
  if (!out.exact || out.take() != text) return false;
  as_parsed(j);
  return true;
}

// The text of a file, indented.
std::string dump(const Json& j, int indent, Log& log) {
  try {
    return j.dump(indent);
  } catch (const Json::type_error&) {
    log.warning("profiles: the saved state holds text that is not valid UTF-8; it is stored with replacements");
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
  }
}

// A saved state's file: `head`, the state compact in one buffer, `tail`; none when the state is
// nested deeper than a load reads back (the state is then not walked past that depth).
std::optional<std::string> dump_state(const Json& j, Log& log, std::string_view head, std::string_view tail) {
  try {
    // The next save is about as long as the last one: its room is reserved at once.
    thread_local std::size_t last_size = 0;
    CompactText out(last_size + last_size / 32, Profiles::kMaxStateDepth);
    out.put(head.data(), head.size());
    out.value(j);
    if (out.too_deep) return std::nullopt;
    out.put(tail.data(), tail.size());
    std::string text = out.take();
    last_size = text.size();
    return text;
  } catch (const Json::type_error&) {
    if (!within_depth(j, Profiles::kMaxStateDepth)) return std::nullopt;
    log.warning("profiles: the saved state holds text that is not valid UTF-8; it is stored with replacements");
    return std::string(head) + j.dump(-1, ' ', false, Json::error_handler_t::replace) + std::string(tail);
  }
}
}  // namespace

bool Profiles::write_list() {
  // Every listed profile has its file: a new one that was never saved gets an empty state.
  for (Entry& e : entries_) {
    if (!e.unsaved) continue;
    const std::string file = profiles_dir() + "/" + e.file;
    struct stat st {};
    if (!unwritten_.count(file) && ::lstat(file.c_str(), &st) != 0 &&
        !write_file(file, "{\"name\":" + Json(e.name).dump() + ",\"vy_global\":{}}\n"))
      return false;
    e.unsaved = false;
  }
  if (!retry_failed()) return false;
  Json doc = Json::object();
  Json& arr = doc["profiles"] = Json::array();
  for (const Entry& e : entries_) arr.push_back({{"name", e.name}, {"file", e.file}});
  doc["current"] = current_ ? Json(*current_) : Json();
  std::string content = doc.dump(1);
  // Unchanged since it was read or written (or queued), and still there.
  if (content == written_list_) {
    struct stat st {};
    if (unwritten_.count(list_path()) || (::lstat(list_path().c_str(), &st) == 0 && S_ISREG(st.st_mode))) return true;
  }
  written_list_ = content;
  if (write_file(list_path(), std::move(content))) return true;
  written_list_.clear();
  return false;
}

const Profiles::Entry* Profiles::find(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

std::string Profiles::candidate_file(const std::string& name) const {
  const std::string base = slug_of(name) + "-" + hex16(fnv1a(name));
  auto taken = [&](const std::string& f) {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == f; });
  };
  std::string file = base + ".json";
  for (int n = 2; taken(file); ++n) file = base + "-" + std::to_string(n) + ".json";
  return file;
}

std::string Profiles::file_of(const std::string& name) const {
  const Entry* e = find(name);
  return profiles_dir() + "/" + (e ? e->file : candidate_file(name));
}

std::vector<std::string> Profiles::list() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

std::string Profiles::current() const {
  return list_damaged_ ? std::string(kError) : current_ ? *current_ : std::string(kNoProfiles);
}

bool Profiles::exists(const std::string& name) const { return find(name) != nullptr; }

bool Profiles::set_current(const std::string& name) {
  if (name == kNoProfiles) {
    current_.reset();
    return true;
  }
  if (name == kError && list_damaged_) {
    engine_.log().debug("profiles: the profile list is damaged; no profile selected");
    return false;
  }
  if (!find(name)) {
    engine_.log().warning("profiles: no profile named '" + name + "'");
    return false;
  }
  current_ = name;
  return true;
}

bool Profiles::add(const std::string& name) {
  if (!valid_name(name)) {
    engine_.log().warning("profiles: '" + Json(name).dump(-1, ' ', false, Json::error_handler_t::replace) +
                          "' cannot be a profile name");
    return false;
  }
  if (list_damaged_) {
    // The damaged list was moved aside at open; the game's repair starts a new one.
    list_damaged_ = false;
    entries_.clear();
    current_.reset();
  } else if (find(name)) {
    engine_.log().warning("profiles: a profile named '" + name + "' exists already");
    return false;
  }
  Entry e{name, candidate_file(name), true};
  // A file left there by an earlier list belongs to no listed profile: keep it, never reuse it.
  const std::string path = profiles_dir() + "/" + e.file;
  std::error_code ec;
  if (!dir_.empty() && fs::exists(path, ec))
    set_aside(path, "unlisted", "'" + path + "' belonged to no listed profile");
  entries_.push_back(std::move(e));
  return true;
}

bool Profiles::remove(const std::string& name) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  if (it == entries_.end()) {
    engine_.log().warning("profiles: no profile named '" + name + "' to delete");
    return false;
  }
  const Entry removed = *it;
  const auto pos = it - entries_.begin();
  const std::optional<std::string> was_current = current_;
  entries_.erase(it);
  if (current_ == name) current_.reset();
  if (holder_ == name) holder_.reset();
  // The list is written first, so a profile file never disappears while the list names it: at
  // once, after every queued write (none of which may land on the file once it is deleted).
  wait_for_writes();
  direct_ = true;
  const bool listed = write_list();
  direct_ = false;
  if (!listed) {
    entries_.insert(entries_.begin() + pos, removed);
    current_ = was_current;
    return false;
  }
  std::error_code ec;
  unwritten_.erase(profiles_dir() + "/" + removed.file);  // never written again
  note_failing();
  fs::remove(profiles_dir() + "/" + removed.file, ec);
  if (ec) problem("cannot delete '" + profiles_dir() + "/" + removed.file + "': " + ec.message());
  return true;
}

bool Profiles::load_current(const StateCheck& check) {
  // Whatever happens below, the state in memory is no longer known to be the current profile's
  // until a load succeeds: a failed load must never lead to that state being saved over it.
  holder_.reset();
  if (list_damaged_ || !current_) return false;
  // No wait for the queued writes: a save not yet on the disk is read from memory.
  const std::string path = file_of(*current_);
  std::string text;
  switch (read_stored(path, text)) {
    case Read::Missing:
      vy_global_ = Json::object();  // a new profile that was never saved
      holder_ = current_;
      return true;
    case Read::Failed:
      problem("cannot read the profile file '" + path + "'");
      return false;
    case Read::NotRegular:
      set_aside(path, "damaged", "the profile file '" + path + "' of '" + *current_ + "' is not a regular file");
      return false;
    case Read::Ok:
      break;
  }
  // The state kept at the restart when a save of it wrote this text (a level switch's), else the parse.
  Json held = std::move(held_);
  if (!held.is_object() || !writes(held, file_head(*current_), text)) {
    Json doc = parse_json(text);
    const bool ok = doc.is_object() && doc.contains("name") && doc["name"] == *current_ && doc.contains("vy_global") &&
                    doc["vy_global"].is_object();
    if (!ok) {
      set_aside(path, "damaged", "the profile file '" + path + "' of '" + *current_ + "' is damaged");
      return false;
    }
    held = std::move(doc["vy_global"]);
  }
  if (check) {
    if (const std::string why = check(held); !why.empty()) {
      set_aside(path, "damaged", "the profile file '" + path + "' of '" + *current_ + "' is damaged: " + why);
      return false;
    }
  }
  vy_global_ = std::move(held);
  holder_ = current_;
  return true;
}

void Profiles::adopt_for_current() { holder_ = current_; }

bool Profiles::save() {
  if (dir_.empty()) {
    engine_.log().warning("profiles: no data directory; nothing saved");
    return false;
  }
  if (list_damaged_) {
    engine_.log().debug("profiles: the profile list is damaged; nothing saved");
    return true;
  }
  ++batch_;
  // The profiles' folder is checked as the open checks it: a link or anything else put there
  // while the game runs is moved aside (a link's target never touched) and the folder made again.
  if (!own_folders()) return false;
  if (current_ && holder_ != current_) {
    engine_.log().debug("profiles: the saved state in memory is not " + *current_ + "'s; its file is left as it is");
  } else if (current_) {
    // Built as text so the saved state is not copied into a second JSON tree; the fields the
    // save rule names are swapped in for the dump and back out.
    Json fields = save_rule_ && vy_global_.is_object() ? save_rule_(vy_global_) : Json();
    std::vector<std::pair<std::string, bool>> swapped;  // each field named, and whether memory holds it
    if (fields.is_object())
      for (auto& [key, value] : fields.items()) {
        swapped.emplace_back(key, vy_global_.contains(key));
        std::swap(vy_global_[key], value);
      }
    std::optional<std::string> content = dump_state(vy_global_, engine_.log(), file_head(*current_), "}\n");
    for (const auto& [key, held] : swapped)
      if (held) std::swap(vy_global_[key], fields[key]);
      else vy_global_.erase(key);
    if (!content) {
      // The load would refuse the file and set the whole profile aside: the stored one stays.
      problem("the saved state of '" + *current_ + "' is nested deeper than " + std::to_string(kMaxStateDepth) +
              " levels, which its file cannot hold; the file is left as it was");
      return false;
    }
    if (!write_file(file_of(*current_), std::move(*content))) return false;
    // Written (or queued) before the list, so the list gives it no empty state after it.
    for (Entry& e : entries_)
      if (e.name == *current_) e.unsaved = false;
  }
  return write_list();
}

bool Profiles::save_settings() {
  if (dir_.empty()) {
    engine_.log().warning("profiles: no data directory; settings not saved");
    return false;
  }
  ++batch_;
  if (!own_folders()) return false;  // the data folder may have gone meanwhile
  return write_file(settings_path(), dump(settings_, 1, engine_.log()));
}

namespace {

// The file an asset path names, under the extra asset roots first, then the asset root. The game
// names its media without the file's extension: a path without one that names no file takes the
// one file of its folder that adds an extension to its last part ("wallpaper/wall_3" finds
// "wall_3.jpg"); several such files fit none. nullopt (and why) when no file fits.
std::optional<std::string> find_asset_file(const EngineOptions& options, const std::string& asset_path, std::string& why) {
  why = "no asset '" + asset_path + "' to copy";
  std::vector<fs::path> roots;
  for (const auto& root : options.extra_asset_roots) roots.emplace_back(root);
  roots.emplace_back(options.asset_root);
  const fs::path rel(asset_path);
  const std::string stem = rel.filename().string();
  std::error_code ec;
  for (const fs::path& root : roots) {
    const fs::path exact = root / rel;
    if (fs::is_regular_file(exact, ec)) return exact.string();
    if (rel.has_extension() || !fs::is_directory(exact.parent_path(), ec)) continue;
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(exact.parent_path(), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '.') continue;
      if (name.find('.', stem.size() + 1) != std::string::npos || !fs::is_regular_file(entry.path(), ec)) continue;
      found.push_back(entry.path());
    }
    if (found.size() == 1) return found.front().string();
    if (found.size() > 1) {
      why = "the asset '" + asset_path + "' names " + std::to_string(found.size()) +
            " files with different extensions; none is copied";
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

bool Profiles::copy_asset(const std::string& asset_path, const std::string& folder, const std::string& file_name) {
  if (dir_.empty()) {
    engine_.log().warning("profiles: no data directory; '" + asset_path + "' not copied");
    return false;
  }
  if (!safe_asset_path(asset_path)) {
    engine_.log().warning("profiles: '" + asset_path + "' is not an asset path");
    return false;
  }
  std::string why;
  wait_for_writes();  // the copy is written at once, after what was saved before it
  const std::optional<std::string> found = find_asset_file(engine_.options(), asset_path, why);
  if (!found) {
    engine_.log().warning("profiles: " + why);
    return false;
  }
  const fs::path source(*found);
  std::string error;
  if (!own_folder(folder, error)) {
    problem("cannot create '" + folder + "': " + error);
    return false;
  }
  // A name given without an extension takes the one of the file found, so the player's copy
  // opens with the right program.
  std::string target = folder + "/" + file_name;
  if (!fs::path(file_name).has_extension()) target += source.extension().string();
  std::string content;
  if (read_asset_file(source.string(), content) != Read::Ok) {
    problem("cannot read the asset '" + asset_path + "'");
    return false;
  }
  error = atomic_write(target, content);
  if (!error.empty()) {
    problem("cannot copy '" + asset_path + "' to '" + target + "': " + error);
    return false;
  }
  return true;
}

bool Profiles::copy_to_documents(const std::string& asset_path, const std::string& file_name) {
  if (!plain_file_name(file_name)) {
    engine_.log().warning("profiles: '" + file_name + "' is not a plain file name; not copied");
    return false;
  }
  return copy_asset(asset_path, documents_dir(), file_name);
}

bool Profiles::install_screensaver(const std::string& asset_path) {
  if (!safe_asset_path(asset_path)) {
    engine_.log().warning("profiles: '" + asset_path + "' is not an asset path");
    return false;
  }
  return copy_asset(asset_path, screensaver_dir(), fs::path(asset_path).filename().string());
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

bool DataDirLock::acquire(const std::string& data_dir, std::string& error) {
  if (!make_private_dirs(data_dir, error)) {
    error = "cannot create the data folder '" + data_dir + "': " + error;
    return false;
  }
  const auto taken = [&](int err) {
    return err == EWOULDBLOCK ? "another copy of the game is using the data folder '" + data_dir + "'"
                              : "cannot lock the data folder '" + data_dir + "': " + std::strerror(err);
  };
  // The folder's own lock first: it holds while the game runs whatever is removed from the folder.
  int dir_fd = ::open(data_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) {
    error = "cannot open the data folder '" + data_dir + "': " + std::strerror(errno);
    return false;
  }
  if (::flock(dir_fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(dir_fd);
    dir_fd = -1;
    // A file system that locks no folders: the lock file below is the lock then.
    if (err != EBADF && err != EINVAL && err != ENOLCK && err != EOPNOTSUPP) {
      error = taken(err);
      return false;
    }
  }
  const std::string path = data_dir + "/lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  int err = fd < 0 ? errno : 0;
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    err = errno;
    ::close(fd);
  }
  if (err != 0) {
    if (dir_fd >= 0) ::close(dir_fd);
    error = fd < 0 ? "cannot open the lock file '" + path + "': " + std::strerror(err) : taken(err);
    return false;
  }
  if (fd_ >= 0) ::close(fd_);
  if (dir_fd_ >= 0) ::close(dir_fd_);
  fd_ = fd;
  dir_fd_ = dir_fd;
  dir_ = data_dir;
  return true;
}

bool DataDirLock::renew(std::string& error) {
  if (dir_.empty()) return true;
  // What is locked: the folder, or the lock file where folders cannot be locked.
  const int held_fd = dir_fd_ >= 0 ? dir_fd_ : fd_;
  const std::string path = dir_fd_ >= 0 ? dir_ : dir_ + "/lock";
  struct stat held {}, there {};
  if (::fstat(held_fd, &held) == 0 && ::stat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
      held.st_ino == there.st_ino)
    return true;
  DataDirLock fresh;
  if (!fresh.acquire(dir_, error)) return false;
  std::swap(fd_, fresh.fd_);
  std::swap(dir_fd_, fresh.dir_fd_);
  return true;
}

}  // namespace engine
