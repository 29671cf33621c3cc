// Player profiles and storage on real files in a temporary data directory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <csignal>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "harness/files.hpp"

namespace profiles_test {
namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::EngineOptions;
using engine::Json;
using engine::Profiles;

using harness::read;
using harness::write;

// Every file under a folder, relative to it.
std::set<std::string> files_under(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).string());
  return out;
}

bool inside(const fs::path& file, const fs::path& folder) {
  const fs::path f = fs::weakly_canonical(file);
  const fs::path d = fs::weakly_canonical(folder);
  const auto [end, _] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
  return end == d.end();
}

// A value's text with the type of each number, which == and the text leave out (5 equals 5u);
// texts as they are, bytes that are not valid UTF-8 too.
std::string typed(const Json& j) {
  std::string out;
  switch (j.type()) {
    case Json::value_t::object:
      for (const auto& [key, member] : j.get_ref<const Json::object_t&>()) out += "'" + key + "':" + typed(member) + ",";
      return "{" + out + "}";
    case Json::value_t::array:
      for (const Json& each : j) out += typed(each) + ",";
      return "[" + out + "]";
    case Json::value_t::string: return "'" + j.get<std::string>() + "'";
    case Json::value_t::number_integer: return "signed " + j.dump();
    case Json::value_t::number_unsigned: return "unsigned " + j.dump();
    case Json::value_t::number_float: return "float " + j.dump();
    default: return j.dump();
  }
}

class ProfilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = fs::temp_directory_path() / ("profiles_test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets_root");
    data_ = root_ / "data";
    reopen();
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(root_);
  }

  // A fresh engine over the same data directory, as after an application restart.
  Profiles& reopen() {
    engine_.reset();
    EngineOptions opts;
    opts.asset_root = (root_ / "assets_root").string();
    engine_ = std::make_unique<Engine>(opts);
    engine_->profiles().open(data_.string());
    return engine_->profiles();
  }
  Profiles& p() { return engine_->profiles(); }
  // A store holding one saved, current profile "Anna" whose state names her.
  void SaveAnna() {
    ASSERT_TRUE(p().add("Anna"));
    ASSERT_TRUE(p().set_current("Anna"));
    p().vy_global() = {{"who", "Anna"}};
    p().adopt_for_current();
    ASSERT_TRUE(p().save());
  }
  // The same in a new, empty data folder.
  void SaveAnnaAfresh() {
    engine_.reset();
    fs::remove_all(data_);
    reopen();
    SaveAnna();
  }
  int warnings() { return engine_->log().warnings(); }

  fs::path root_;
  fs::path data_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(ProfilesTest, AddSetDeleteSurviveReopen) {
  EXPECT_EQ(p().current(), Profiles::kNoProfiles);
  EXPECT_FALSE(p().load_current());
  for (const char* n : {"Anna", "Bob", "Carl"}) EXPECT_TRUE(p().add(n));
  EXPECT_EQ(p().current(), Profiles::kNoProfiles);  // adding does not select
  EXPECT_TRUE(p().set_current("Bob"));
  p().vy_global() = {{"currentprogress", "std"}, {"progress", {{"std", {{"gamestart", true}}}}}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());

  reopen();
  EXPECT_EQ(p().list(), (std::vector<std::string>{"Anna", "Bob", "Carl"}));
  EXPECT_EQ(p().current(), "Bob");
  p().vy_global() = {{"platform", "default"}};
  p().adopt_for_current();
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global()["progress"]["std"]["gamestart"], true);
  EXPECT_EQ(p().vy_global()["currentprogress"], "std");

  // Deleting the current profile removes its file and leaves no profile current; the list is
  // written at once, so the deletion holds without a save.
  const fs::path bob = p().file_of("Bob");
  ASSERT_TRUE(fs::exists(bob));
  EXPECT_TRUE(p().remove("Bob"));
  EXPECT_FALSE(fs::exists(bob));
  EXPECT_EQ(p().current(), Profiles::kNoProfiles);
  EXPECT_FALSE(p().load_current());
  reopen();
  EXPECT_EQ(p().list(), (std::vector<std::string>{"Anna", "Carl"}));
  EXPECT_EQ(p().current(), Profiles::kNoProfiles);
  EXPECT_EQ(warnings(), 0);
}

TEST_F(ProfilesTest, RefusesBadRequestsWithAWarning) {
  ASSERT_TRUE(p().add("Anna"));
  const std::vector<std::string> bad_adds = {"", "Anna", Profiles::kNoProfiles, Profiles::kError,
                                             std::string("bad\xff\xfe", 5)};
  for (const auto& n : bad_adds) {
    const int before = warnings();
    EXPECT_FALSE(p().add(n)) << n;
    EXPECT_EQ(warnings(), before + 1) << n;
  }
  EXPECT_FALSE(p().set_current("Zed"));
  EXPECT_FALSE(p().remove("Zed"));
  EXPECT_EQ(p().list(), std::vector<std::string>{"Anna"});
  // The status the game passes back: "no profile" clears the selection.
  ASSERT_TRUE(p().set_current("Anna"));
  EXPECT_TRUE(p().set_current(Profiles::kNoProfiles));
  EXPECT_EQ(p().current(), Profiles::kNoProfiles);
}

TEST_F(ProfilesTest, NewProfileLoadsEmptyStateAndFailedLoadKeepsMemory) {
  p().vy_global() = {{"defaults", true}};
  p().adopt_for_current();
  EXPECT_FALSE(p().load_current());  // no current profile: nothing replaced
  EXPECT_EQ(p().vy_global(), (Json{{"defaults", true}}));

  ASSERT_TRUE(p().add("New"));
  ASSERT_TRUE(p().set_current("New"));
  EXPECT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), Json::object());
}

TEST_F(ProfilesTest, ProfileNamesNeverEscapeOrCollide) {
  const std::vector<std::string> names = {"../../x", "a/b", "a_b", "a\\b", "..", ".", "/etc/passwd", "Anna",
                                          "anna", "ANNA", "Иван", "Пётр", "con", std::string(300, 'z'),
                                          "x/../../../y", "a b", "a  b", "tab\there", "ctl\x01/..", "nl\n../x"};
  // A name's file does not depend on which other profiles exist.
  std::vector<std::string> alone;
  for (const auto& n : names) alone.push_back(p().file_of(n));
  std::set<std::string> files;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    ASSERT_TRUE(p().add(n)) << n;
    EXPECT_EQ(p().file_of(n), alone[i]) << n;
    ASSERT_TRUE(p().set_current(n));
    p().vy_global() = {{"who", n}};
    p().adopt_for_current();
    ASSERT_TRUE(p().save()) << n;
    const fs::path f = p().file_of(n);
    EXPECT_TRUE(inside(f, data_ / "profiles")) << n << " -> " << f;
    EXPECT_TRUE(files.insert(fs::weakly_canonical(f).string()).second) << n << " shares " << f;
  }
  // Nothing was written outside the data directory.
  EXPECT_EQ(files_under(root_).size(), files_under(data_).size());

  reopen();
  EXPECT_EQ(p().list(), names);
  for (const auto& n : names) {
    ASSERT_TRUE(p().set_current(n));
    ASSERT_TRUE(p().load_current()) << n;
    EXPECT_EQ(p().vy_global()["who"], n);
  }
}

TEST_F(ProfilesTest, TakenFileNameGetsAnotherOne) {
  // A list that already uses the file the name "Zed" would get: the new profile must not share it.
  const std::string zed_file = fs::path(p().file_of("Zed")).filename().string();
  write(data_ / "profiles" / zed_file, R"({"name": "Yan", "vy_global": {}})");
  write(data_ / "profiles.json",
        Json{{"profiles", {{{"name", "Yan"}, {"file", zed_file}}}}, {"current", "Yan"}}.dump());
  reopen();
  p().vy_global() = {{"who", "Yan"}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  ASSERT_TRUE(p().add("Zed"));
  EXPECT_NE(p().file_of("Zed"), p().file_of("Yan"));
  ASSERT_TRUE(p().set_current("Zed"));
  p().vy_global() = {{"who", "Zed"}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  reopen();
  for (const char* n : {"Yan", "Zed"}) {
    ASSERT_TRUE(p().set_current(n));
    ASSERT_TRUE(p().load_current());
    EXPECT_EQ(p().vy_global()["who"], n);
  }
}

// A damaged profile file is renamed aside with its content, reported, and a later save writes
// a new file instead of overwriting it.
class DamagedProfileFile : public ProfilesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedProfileFile, IsKeptAsideAndReported) {
  ASSERT_TRUE(p().add("Anna"));
  ASSERT_TRUE(p().set_current("Anna"));
  p().vy_global() = {{"a", 1}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  const fs::path file = p().file_of("Anna");
  write(file, GetParam());

  reopen();
  p().vy_global() = {{"defaults", true}};
  p().adopt_for_current();
  EXPECT_FALSE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"defaults", true}}));
  EXPECT_FALSE(p().problems().empty());
  EXPECT_GE(warnings(), 1);
  const fs::path aside = file.string() + ".damaged-1";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(read(aside), GetParam());
  EXPECT_EQ(p().current(), "Anna");  // the profile itself stays

  // After a failed load the state in memory is not the profile's: a save leaves the file alone
  // until the game makes a fresh state for it (its repair) and adopts it.
  EXPECT_FALSE(p().holds_current());
  ASSERT_TRUE(p().save());
  EXPECT_FALSE(fs::exists(file));
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  EXPECT_EQ(read(aside), GetParam());
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"defaults", true}}));

  // A second damage goes to a new name; the first one is not replaced.
  write(file, "second");
  EXPECT_FALSE(p().load_current());
  EXPECT_EQ(read(aside), GetParam());
  EXPECT_EQ(read(file.string() + ".damaged-2"), "second");
}

INSTANTIATE_TEST_SUITE_P(Contents, DamagedProfileFile,
                         ::testing::Values("{\"name\": \"Anna\", \"vy_gl", "", "[]", "null",
                                           R"({"name": "Anna", "vy_global": 3})", R"({"name": "Anna"})"));

// A damaged profile list is kept aside and rebuilt from the profile files, which carry their
// names; no profile is current then. Without a profile file to recover it gives "vy_error", and
// adding a profile starts a fresh list.
class DamagedList : public ProfilesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedList, IsKeptAsideAndRebuiltFromTheProfileFiles) {
  for (const char* n : {"Anna", "Bob"}) {
    ASSERT_TRUE(p().add(n));
    ASSERT_TRUE(p().set_current(n));
    p().vy_global() = {{"who", n}};
    p().adopt_for_current();
    ASSERT_TRUE(p().save());
  }
  const fs::path anna = p().file_of("Anna");
  const std::string anna_text = read(anna);
  // A copy that names a listed profile again, and a file that is no profile: neither is listed.
  write(data_ / "profiles" / "zz-copy.json", anna_text);
  write(data_ / "profiles" / "notes.json", "{}");
  write(data_ / "profiles.json", GetParam());

  reopen();
  EXPECT_EQ(read(data_ / "profiles.json.damaged-1"), GetParam());
  EXPECT_EQ(p().list(), (std::vector<std::string>{"Anna", "Bob"}));
  EXPECT_EQ(p().current(), Profiles::kNoProfiles);
  const auto& problems = p().problems();
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                          [](const std::string& t) { return t.find("rebuilt from 2 profile files") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                          [](const std::string& t) { return t.find("zz-copy.json") != std::string::npos; }));
  EXPECT_EQ(read(anna), anna_text);
  EXPECT_TRUE(fs::exists(data_ / "profiles" / "zz-copy.json"));

  // The rebuilt list was written at once: the next start reads it without a problem.
  reopen();
  EXPECT_TRUE(p().problems().empty());
  EXPECT_EQ(p().list(), (std::vector<std::string>{"Anna", "Bob"}));
  for (const char* n : {"Anna", "Bob"}) {
    ASSERT_TRUE(p().set_current(n));
    ASSERT_TRUE(p().load_current());
    EXPECT_EQ(p().vy_global()["who"], n);
  }
}

TEST_P(DamagedList, WithoutProfileFilesGivesErrorUntilAFreshListIsStarted) {
  // A file where Anna's would go that holds no profile: nothing can be recovered.
  const fs::path anna = p().file_of("Anna");
  write(anna, R"({"vy_global": {"old": true}})");
  const std::string anna_text = read(anna);
  write(data_ / "profiles.json", GetParam());

  reopen();
  EXPECT_EQ(p().current(), Profiles::kError);
  EXPECT_TRUE(p().list().empty());
  EXPECT_FALSE(p().problems().empty());
  EXPECT_FALSE(p().load_current());
  EXPECT_FALSE(p().set_current(Profiles::kError));
  EXPECT_EQ(read(data_ / "profiles.json.damaged-1"), GetParam());
  EXPECT_TRUE(p().save());  // nothing to write while damaged
  EXPECT_EQ(p().current(), Profiles::kError);
  EXPECT_EQ(read(anna), anna_text);

  // The repair: a new profile of the same name starts a fresh list; the old file is kept aside.
  ASSERT_TRUE(p().add("Anna"));
  EXPECT_EQ(p().current(), Profiles::kNoProfiles);
  ASSERT_TRUE(p().set_current("Anna"));
  p().vy_global() = {{"fresh", true}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  EXPECT_EQ(read(anna.string() + ".unlisted-1"), anna_text);
  EXPECT_FALSE(fs::exists(root_ / "evil.json"));

  reopen();
  EXPECT_EQ(p().list(), std::vector<std::string>{"Anna"});
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"fresh", true}}));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedList,
    ::testing::Values("garbage", "", R"({"profiles": 3})", R"({"profiles": [{"name": "Anna"}]})",
                      R"({"profiles": [{"name": "Anna", "file": "../../evil.json"}], "current": "Anna"})",
                      R"({"profiles": [{"name": "Anna", "file": "a.json"}, {"name": "Anna", "file": "b.json"}]})",
                      R"({"profiles": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "a.json"}]})",
                      R"({"profiles": [{"name": "A", "file": "a.json"}], "current": "B"})",
                      R"({"profiles": [{"name": "vy_error", "file": "a.json"}]})"));

// Anything but a regular file under a name the store reads (a FIFO would block the start for
// ever) counts as damaged: it is moved aside, never opened for reading.
TEST_F(ProfilesTest, NonRegularFilesCountAsDamaged) {
  enum class Kind { Fifo, Folder, Link };
  enum class Door { List, Settings, Profile };
  const fs::path target = root_ / "target.json";
  write(target, R"({"profiles": [], "current": null})");
  for (const Door door : {Door::List, Door::Settings, Door::Profile}) {
    for (const Kind kind : {Kind::Fifo, Kind::Folder, Kind::Link}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(door)) + "/" + std::to_string(static_cast<int>(kind)));
      ASSERT_NO_FATAL_FAILURE(SaveAnnaAfresh());
      const fs::path path = door == Door::List       ? data_ / "profiles.json"
                            : door == Door::Settings ? data_ / "settings.json"
                                                     : fs::path(p().file_of("Anna"));
      fs::remove(path);
      if (kind == Kind::Fifo) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      }
      if (kind == Kind::Folder) fs::create_directories(path);
      if (kind == Kind::Link) fs::create_symlink(target, path);

      // A reader blocked on the FIFO is let go after a while, so a fault fails instead of hanging.
      std::atomic<bool> done{false};
      std::thread unblock([&] {
        for (int i = 0; i < 300 && !done; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
          if (i < 150) continue;
          const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
        }
      });
      const auto t0 = std::chrono::steady_clock::now();
      reopen();
      const bool loaded = p().set_current("Anna") && p().load_current();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      done = true;
      unblock.join();
      EXPECT_LT(seconds, 1.0);

      const fs::path aside = path.string() + ".damaged-1";
      EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
      // The rebuilt list is written at once, as a regular file.
      EXPECT_EQ(fs::exists(fs::symlink_status(path)), door == Door::List);
      if (door == Door::List) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
      }
      EXPECT_FALSE(p().problems().empty());
      EXPECT_EQ(read(target), R"({"profiles": [], "current": null})");
      // The list is rebuilt from the profile file; a damaged profile file is not loaded.
      EXPECT_EQ(p().list(), std::vector<std::string>{"Anna"});
      EXPECT_EQ(loaded, door != Door::Profile);
      if (door == Door::Settings) {
        EXPECT_EQ(p().settings(), Json::object());
      }
    }
  }
}

// A link planted where a temporary file might go is never followed: the file it points at stays
// as it was, and the target becomes a regular file with the new content.
TEST_F(ProfilesTest, PlantedLinksAreNeverFollowed) {
  ASSERT_TRUE(p().add("Anna"));
  ASSERT_TRUE(p().set_current("Anna"));
  p().adopt_for_current();
  write(root_ / "assets_root" / "assets" / "w.jpg", "jpg");
  const fs::path victim = root_ / "victim.txt";
  write(victim, "keep me");
  struct Door {
    fs::path target;
    std::function<bool()> write;
  };
  const std::vector<Door> doors = {
      {p().file_of("Anna"), [&] { return p().save(); }},
      {data_ / "profiles.json", [&] {
         EXPECT_TRUE(p().add("Bob"));
         return p().save();
       }},
      {data_ / "settings.json", [&] { return p().save_settings(); }},
      {data_ / "documents" / "w.jpg", [&] { return p().copy_to_documents("assets/w.jpg", "w.jpg"); }},
  };
  fs::create_directories(data_ / "documents");
  for (const Door& d : doors) {
    SCOPED_TRACE(d.target.string());
    fs::create_symlink(victim, d.target.string() + ".tmp");
    ASSERT_TRUE(d.write());
    EXPECT_EQ(read(victim), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d.target)));
    EXPECT_NE(read(d.target), "keep me");
  }
}

TEST_F(ProfilesTest, TheDataFolderIsOwnerOnly) {
  const fs::path nested = root_ / "new" / "data";
  reopen();
  p().open(nested.string());
  for (const fs::path& f : {root_ / "new", nested, nested / "profiles"}) {
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0) << f;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
  }
  // A plain file where the folder should be is refused with a problem.
  write(root_ / "file", "x");
  p().open((root_ / "file").string());
  EXPECT_TRUE(p().data_dir().empty());
  EXPECT_FALSE(p().problems().empty());
}

TEST_F(ProfilesTest, TheDataFolderLockIsExclusive) {
  std::optional<engine::DataDirLock> first;
  first.emplace();
  engine::DataDirLock second;
  std::string why;
  ASSERT_TRUE(first->acquire(data_.string(), why)) << why;
  EXPECT_FALSE(second.acquire(data_.string(), why));
  EXPECT_NE(why.find("another copy of the game is using the data folder"), std::string::npos) << why;
  {
    engine::DataDirLock other;
    EXPECT_TRUE(other.acquire((root_ / "other").string(), why)) << why;
  }
  first.reset();  // released when the holder ends
  EXPECT_TRUE(second.acquire(data_.string(), why)) << why;
}

// The lock holds on the folder itself, not on its file; and when a save makes a removed data
// folder again, the game's lock is taken again there: a second copy is refused all along.
TEST_F(ProfilesTest, TheDataFolderLockHoldsWhateverIsRemovedFromIt) {
  engine::DataDirLock lock;
  std::string why;
  ASSERT_TRUE(lock.acquire(data_.string(), why)) << why;
  p().set_on_folders_made([&] { EXPECT_TRUE(lock.renew(why)) << why; });
  SaveAnna();
  const auto refused = [&] {
    engine::DataDirLock second;
    std::string reason;
    return !second.acquire(data_.string(), reason) &&
           reason.find("another copy of the game is using the data folder") != std::string::npos;
  };
  fs::remove(data_ / "lock");
  EXPECT_TRUE(refused()) << "with the lock file removed";
  fs::remove_all(data_);
  ASSERT_TRUE(p().save());
  EXPECT_TRUE(fs::is_directory(data_ / "profiles"));
  EXPECT_TRUE(refused()) << "with the data folder made again";
  EXPECT_TRUE(lock.renew(why)) << "the lock holds what is there";
}

TEST_F(ProfilesTest, WritesAreAtomicAndLeaveNoTemporaryFiles) {
  ASSERT_TRUE(p().add("Anna"));
  ASSERT_TRUE(p().set_current("Anna"));
  p().vy_global() = {{"n", 1}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  p().settings() = {{"gamma", 0.5}, {"volumes", {{"music", 70}}}};
  ASSERT_TRUE(p().save_settings());
  write(root_ / "assets_root" / "assets" / "w.jpg", "jpg");
  ASSERT_TRUE(p().copy_to_documents("assets/w.jpg", "w.jpg"));
  for (const auto& f : files_under(data_)) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;

  reopen();
  EXPECT_EQ(p().settings()["gamma"], 0.5);
  EXPECT_EQ(p().settings()["volumes"]["music"], 70);

  // Something planted at a fixed temporary name does not stop the write.
  const fs::path file = p().file_of("Anna");
  fs::create_directories(file.string() + ".tmp");
  p().vy_global() = {{"n", 2}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  EXPECT_EQ(read(file), "{\"name\":\"Anna\",\"vy_global\":{\"n\":2}}\n");
  fs::remove(file.string() + ".tmp");

  // A write that cannot complete (the file size limit) is reported and leaves the previous file
  // and no temporary file.
  const std::string before = read(file);
  p().vy_global() = {{"n", 3}};
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = p().save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(p().problems().empty());
  EXPECT_EQ(read(file), before);
  for (const auto& f : files_under(data_)) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
}

TEST_F(ProfilesTest, DamagedSettingsAreKeptAsideAndStartEmpty) {
  write(data_ / "settings.json", "{gamma");
  reopen();
  EXPECT_EQ(p().settings(), Json::object());
  EXPECT_FALSE(p().problems().empty());
  EXPECT_EQ(read(data_ / "settings.json.damaged-1"), "{gamma");
  EXPECT_EQ(p().current(), Profiles::kNoProfiles);  // the profile list is not affected
}

TEST_F(ProfilesTest, SavedStateWithInvalidTextIsStillSaved) {
  ASSERT_TRUE(p().add("Anna"));
  ASSERT_TRUE(p().set_current("Anna"));
  p().vy_global() = {{"text", std::string("cut\xd0", 4)}, {"n", 7}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  EXPECT_GE(warnings(), 1);
  reopen();
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global()["n"], 7);
}

// The saved state is written by a fast path of its own; the text must stay the JSON library's
// compact text, whatever the values.
TEST_F(ProfilesTest, TheSavedStateIsTheLibrarysCompactText) {
  ASSERT_TRUE(p().add("Anna"));
  ASSERT_TRUE(p().set_current("Anna"));
  Json state = {
      {"plain", "rm_street"},
      {"escapes", "a \"quote\", a back\\slash, a\nline, a\ttab, \x01 and \x7f"},
      {"utf8", "ёлка"},
      {"", ""},
      {"numbers", {0, -1, 9, 10, 42, 0u, 9u, 10u, std::numeric_limits<std::int64_t>::min(),
                   std::numeric_limits<std::uint64_t>::max()}},
      {"fractions", {0.1, 5.0, -0.0, 1e300, -2.5e-7, 123456.789, 1e21, 1e-5, std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::quiet_NaN(),
                     -std::numeric_limits<double>::infinity()}},
      {"flags", {true, false, nullptr}},
      {"nested", {{"empty_object", Json::object()}, {"empty_array", Json::array()}, {"deep", {{"a", {{"b", {1, "c"}}}}}}}},
      // Texts longer than the writer's few kilobytes of buffer, plain and not, as a value and a key.
      {"long", {std::string(5000, 'x'), std::string(4100, '"'), std::string(20000, 'y') + "\n"}},
      {std::string(9000, 'k'), 1},
  };
  // Texts are looked at several bytes at a time: each byte that needs the library, at every
  // place of texts of several lengths, in a value and in a key.
  Json placed = Json::object();
  for (const char* odd : {"\x01", "\x1f", "\"", "\\", "\n", "\xc3\xa9"})
    for (std::size_t length : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33})
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'k');
        text.replace(at, 1, odd);
        placed[std::to_string(length) + "/" + std::to_string(at) + text] = text;
      }
  for (std::size_t length = 0; length <= 33; ++length) placed[std::string(length, '~')] = std::string(length, ' ');
  state["placed"] = placed;
  p().vy_global() = state;
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  const auto files = files_under(data_ / "profiles");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(read(data_ / "profiles" / *files.begin()), "{\"name\":\"Anna\",\"vy_global\":" + state.dump() + "}\n");
}

TEST_F(ProfilesTest, CopiesAssetsIntoThePlayersFolders) {
  const fs::path assets = root_ / "assets_root";
  write(assets / "assets" / "extras" / "wall1.jpg", "wallpaper");
  write(assets / "assets" / "extras" / "saver.scr", "saver");
  write(root_ / "outside.txt", "secret");

  ASSERT_TRUE(p().copy_to_documents("assets/extras/wall1.jpg", "Wallpaper 1.jpg"));
  EXPECT_EQ(read(data_ / "documents" / "Wallpaper 1.jpg"), "wallpaper");
  ASSERT_TRUE(p().copy_to_documents("assets/extras/wall1.jpg", "Wallpaper 1.jpg"));  // again: replaced
  ASSERT_TRUE(p().install_screensaver("assets/extras/saver.scr"));
  EXPECT_EQ(read(data_ / "screensaver" / "saver.scr"), "saver");

  struct Case {
    std::string asset, name;
  };
  const std::vector<Case> refused = {
      {"assets/extras/wall1.jpg", "../w.jpg"}, {"assets/extras/wall1.jpg", "a/b.jpg"},
      {"assets/extras/wall1.jpg", ".."},       {"assets/extras/wall1.jpg", "."},
      {"assets/extras/wall1.jpg", ""},         {"assets/extras/wall1.jpg", "a\\b.jpg"},
      {"assets/extras/missing.jpg", "m.jpg"},  {"../outside.txt", "o.txt"},
      {(root_ / "outside.txt").string(), "o.txt"}, {"assets/extras", "dir.jpg"},
  };
  for (const auto& c : refused) {
    const int before = warnings();
    EXPECT_FALSE(p().copy_to_documents(c.asset, c.name)) << c.asset << " -> " << c.name;
    EXPECT_EQ(warnings(), before + 1) << c.asset << " -> " << c.name;
  }
  EXPECT_FALSE(p().install_screensaver("../outside.txt"));
  EXPECT_FALSE(p().install_screensaver("assets/extras/none.scr"));
  EXPECT_EQ(files_under(data_ / "documents"), std::set<std::string>{"Wallpaper 1.jpg"});
  EXPECT_EQ(files_under(data_ / "screensaver"), std::set<std::string>{"saver.scr"});
  EXPECT_EQ(files_under(root_).size(), files_under(data_).size() + files_under(assets).size() + 1);
}

TEST_F(ProfilesTest, DefaultsInMemoryNeverOverwriteAStoredProfile) {
  ASSERT_TRUE(p().add("Ann"));
  ASSERT_TRUE(p().set_current("Ann"));
  p().vy_global() = {{"progress", 42}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  // A new run: the game writes its level-start defaults before it loads the profile, and the
  // application closes before any load.
  reopen();
  p().vy_global() = {{"defaults", true}};
  EXPECT_FALSE(p().holds_current());
  EXPECT_TRUE(p().save());
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"progress", 42}}));
  EXPECT_TRUE(p().holds_current());
}

// A level switch saves, forgets whose state memory holds, writes its defaults there and loads: the
// load gives what parsing the stored text gives, number types included (the library reads a whole
// number from 0 up as unsigned, and writes one that is not finite as null), also when it takes the
// state kept at the switch instead of parsing.
TEST_F(ProfilesTest, ALevelSwitchLoadsWhatParsingItsSaveGives) {
  const Json cases[] = {
      Json(5), Json(0), Json(-7), Json(7u), Json(std::numeric_limits<std::int64_t>::min()),
      Json(std::numeric_limits<std::uint64_t>::max()), Json(5.0), Json(-0.0), Json(0.1), Json(1e300),
      Json(std::numeric_limits<double>::quiet_NaN()), Json(-std::numeric_limits<double>::infinity()), Json(true),
      Json(nullptr), Json("ёлка, \"quoted\"\n"), Json::object(), Json::array(),
      Json{{"nested", {1, -1, 2.5, {{"deep", {0, 3u, std::numeric_limits<double>::infinity()}}}}}},
      Json::binary({1, 2, 3}),              // the library's text of it reads back as an object
      Json(std::string("bad \xff text")),  // not valid UTF-8: stored with replacements
  };
  SaveAnna();
  const fs::path file = p().file_of("Anna");
  for (const Json& value : cases) {
    SCOPED_TRACE(typed(value));
    p().vy_global() = {{"value", value}, {"both", {value, {{"in", value}}}}};
    ASSERT_TRUE(p().save());
    p().drop_claim();
    p().vy_global() = {{"defaults", true}};
    ASSERT_TRUE(p().load_current());
    EXPECT_TRUE(p().holds_current());
    EXPECT_EQ(typed(p().vy_global()), typed(engine::parse_json(read(file))["vy_global"]));
  }
}

// A state nested as deep as the parse takes loads at a level switch as it does from the disk;
// one level deeper is not saved, and the switch loads what is stored.
TEST_F(ProfilesTest, ALevelSwitchLoadsADeepStateAsTheDiskDoes) {
  for (const std::size_t depth : {engine::kMaxJsonDepth - 2, engine::kMaxJsonDepth - 1}) {
    SCOPED_TRACE(depth);
    SaveAnnaAfresh();
    const Json stored = engine::parse_json(read(p().file_of("Anna")))["vy_global"];
    Json deep = Json::array();
    for (std::size_t i = 1; i < depth; ++i) deep = Json::array({deep});
    p().vy_global() = {{"value", deep}};  // in the file: the file's object, vy_global, then the value
    const bool fits = depth + 2 <= engine::kMaxJsonDepth;
    EXPECT_EQ(p().save(), fits);
    EXPECT_FALSE(engine::parse_json(read(p().file_of("Anna"))).is_discarded());
    p().drop_claim();
    p().vy_global() = {{"defaults", true}};
    ASSERT_TRUE(p().load_current());
    EXPECT_EQ(p().vy_global(), fits ? Json({{"value", deep}}) : stored);
  }
}

// The state kept at a level switch stands for the save just made only: whatever makes the stored
// text another one gives what is stored.
TEST_F(ProfilesTest, TheStateKeptAtALevelSwitchNeverStandsInForAnotherSave) {
  SaveAnna();
  const fs::path file = p().file_of("Anna");
  const std::function<void()> nothing = [] {};
  struct Case {
    const char* what;
    Json rule;                        // the fields the save rule writes, null for none
    std::function<void()> after_save;  // before the switch
    std::function<void()> after_switch;
    Json want;
  } cases[] = {
      {"nothing", nullptr, nothing, nothing, {{"n", 1}}},
      {"memory changed after the save", nullptr, [&] { p().vy_global()["n"] = 2; }, nothing, {{"n", 1}}},
      {"a save rule's field", {{"n", 4}}, nothing, nothing, {{"n", 4}}},
      {"saved again after the switch", nullptr, nothing,
       [&] {
         p().vy_global() = {{"n", 3}};
         p().adopt_for_current();
         ASSERT_TRUE(p().save());
       },
       {{"n", 3}}},
      {"the file changed after the switch", nullptr, nothing,
       [&] { write(file, "{\"name\":\"Anna\",\"vy_global\":{\"n\":5}}\n"); }, {{"n", 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p().set_save_rule([rule = c.rule](const Json&) { return rule; });
    p().vy_global() = {{"n", 1}};
    p().adopt_for_current();
    ASSERT_TRUE(p().save());
    c.after_save();
    p().drop_claim();
    c.after_switch();
    p().vy_global() = {{"defaults", true}};
    ASSERT_TRUE(p().load_current());
    EXPECT_EQ(p().vy_global(), c.want);
  }
}

// A list that names a file that is missing, or one that holds another profile, was changed itself
// (one flipped byte does it): it is damaged, and the list is rebuilt from the files, so no
// profile's progress is lost.
TEST_F(ProfilesTest, AListedFileThatIsMissingOrHoldsAnotherProfileMeansADamagedList) {
  struct Case {
    const char* what;
    std::function<void(Json& list)> change;
    std::vector<std::string> recovered;
  };
  const std::vector<Case> cases = {
      {"a file name that names no file", [](Json& l) { l["profiles"][0]["file"] = "anna-0000000000000000.json"; },
       {"Anna", "Bob"}},
      {"a name that is not the file's", [](Json& l) { l["profiles"][0]["name"] = "Anno"; }, {"Anna", "Bob"}},
      {"two files swapped", [](Json& l) { std::swap(l["profiles"][0]["file"], l["profiles"][1]["file"]); },
       {"Anna", "Bob"}},
      {"a profile file deleted", [this](Json&) { fs::remove(p().file_of("Bob")); }, {"Anna"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.reset();
    fs::remove_all(data_);
    reopen();
    for (const char* n : {"Anna", "Bob"}) {
      ASSERT_TRUE(p().add(n));
      ASSERT_TRUE(p().set_current(n));
      p().vy_global() = {{"who", n}};
      p().adopt_for_current();
      ASSERT_TRUE(p().save());
    }
    Json list = engine::parse_json(read(data_ / "profiles.json"));
    c.change(list);
    write(data_ / "profiles.json", list.dump(1));

    reopen();
    EXPECT_EQ(p().list(), c.recovered);
    EXPECT_EQ(p().current(), Profiles::kNoProfiles);
    EXPECT_TRUE(fs::exists(data_ / "profiles.json.damaged-1"));
    EXPECT_FALSE(p().problems().empty());
    EXPECT_GE(warnings(), 1);
    for (const std::string& n : c.recovered) {
      ASSERT_TRUE(p().set_current(n));
      ASSERT_TRUE(p().load_current()) << n;
      EXPECT_EQ(p().vy_global()["who"], n);
    }
  }
}

// No single-bit change of a list loses a profile: each one stays listed with its own progress.
// Every byte is changed in its lowest bit and in the bit that turns letters' case.
TEST_F(ProfilesTest, NoSingleBitChangeOfTheListLosesAProfile) {
  const std::vector<std::string> names = {"Anna", "Bob"};
  for (const std::string& n : names) {
    ASSERT_TRUE(p().add(n));
    ASSERT_TRUE(p().set_current(n));
    p().vy_global() = {{"who", n}};
    p().adopt_for_current();
    ASSERT_TRUE(p().save());
  }
  engine_.reset();
  const std::string list = read(data_ / "profiles.json");
  for (std::size_t byte = 0; byte < list.size(); ++byte) {
    for (const int bit : {0, 5}) {
      std::string changed = list;
      changed[byte] = static_cast<char>(changed[byte] ^ (1 << bit));
      engine_.reset();
      // Only the list and what the store put beside it change at an open.
      for (const auto& e : fs::directory_iterator(data_))
        if (e.path().filename().string().rfind("profiles.json", 0) == 0) fs::remove(e.path());
      write(data_ / "profiles.json", changed);
      reopen();
      const std::string where = "byte " + std::to_string(byte) + " bit " + std::to_string(bit);
      EXPECT_EQ(p().list(), names) << where;
      if (p().list() != names) continue;
      for (const std::string& n : names) {
        ASSERT_TRUE(p().set_current(n)) << where;
        EXPECT_TRUE(p().load_current()) << where << ": " << n;
        EXPECT_EQ(p().vy_global()["who"], n) << where;
      }
    }
  }
}

// What a run killed during a write leaves: the temporary files of the atomic write go at the
// next open; other files, links and folders stay, whatever their names.
TEST_F(ProfilesTest, StaleTemporaryFilesOfKilledRunsAreRemovedAtOpen) {
  ASSERT_NO_FATAL_FAILURE(SaveAnna());
  const std::string anna = fs::path(p().file_of("Anna")).filename().string();
  const fs::path victim = root_ / "victim.txt";
  write(victim, "keep me");
  engine_.reset();

  const std::vector<fs::path> stale = {
      data_ / "profiles.json.tmp-AbC123",       data_ / "settings.json.tmp-x1y2z3",
      data_ / "profiles" / (anna + ".tmp-QWERTY"), data_ / "documents" / "w.jpg.tmp-abcdef",
      data_ / "screensaver" / "s.scr.tmp-000000",
  };
  const std::vector<fs::path> kept = {
      data_ / "notes.txt.tmp-abcdef",                    // not a file the store writes there
      data_ / "profiles.json.tmp-abcde",                 // not the pattern: five characters
      data_ / "profiles.json.tmp-abcdefg",               // seven
      data_ / "profiles.json.tmp-abc-ef",                // not letters and digits
      data_ / "profiles" / "notes.txt.tmp-abcdef",       // not a profile file's name
      data_ / "documents" / "mine.txt",
  };
  for (const auto& f : stale) write(f, "half");
  for (const auto& f : kept) write(f, "mine");
  const fs::path link = data_ / "profiles" / (anna + ".tmp-LINK00");
  const fs::path folder = data_ / "profiles" / (anna + ".tmp-DIR000");
  fs::create_symlink(victim, link);
  fs::create_directories(folder);

  reopen();
  for (const auto& f : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(f))) << f;
  for (const auto& f : kept) EXPECT_EQ(read(f), "mine") << f;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read(victim), "keep me");
  EXPECT_TRUE(fs::is_directory(folder));
  // The profile itself is untouched.
  EXPECT_EQ(p().list(), std::vector<std::string>{"Anna"});
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global()["who"], "Anna");
}

// A link where the store keeps a folder of its own is moved aside, never followed: the store
// makes its own folder, and what the link pointed at stays as it was.
TEST_F(ProfilesTest, FolderLinksInTheDataFolderAreMovedAsideNotFollowed) {
  write(root_ / "assets_root" / "assets" / "w.jpg", "jpg");
  write(root_ / "assets_root" / "assets" / "s.scr", "scr");
  struct Door {
    const char* folder;
    std::function<bool(Profiles&)> use;
  };
  const std::vector<Door> doors = {
      {"profiles",
       [](Profiles& s) {
         // The list names a profile whose file lies only behind the link: nothing to recover.
         return s.current() == Profiles::kError && s.list().empty();
       }},
      {"documents", [](Profiles& s) { return s.copy_to_documents("assets/w.jpg", "w.jpg"); }},
      {"screensaver", [](Profiles& s) { return s.install_screensaver("assets/s.scr"); }},
  };
  for (const Door& d : doors) {
    SCOPED_TRACE(d.folder);
    ASSERT_NO_FATAL_FAILURE(SaveAnnaAfresh());
    engine_.reset();
    // The folder elsewhere, with a copy of what the store would have there.
    const fs::path elsewhere = root_ / (std::string("elsewhere-") + d.folder);
    fs::remove_all(elsewhere);
    if (fs::exists(data_ / d.folder)) fs::rename(data_ / d.folder, elsewhere);
    fs::create_directories(elsewhere);
    write(elsewhere / "planted.txt", "planted");
    const std::set<std::string> before = files_under(elsewhere);
    fs::create_directory_symlink(elsewhere, data_ / d.folder);

    reopen();
    EXPECT_TRUE(d.use(p()));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(data_ / d.folder)));
    EXPECT_TRUE(fs::is_symlink(data_ / (std::string(d.folder) + ".damaged-1")));
    EXPECT_EQ(files_under(elsewhere), before);
    EXPECT_EQ(read(elsewhere / "planted.txt"), "planted");
    EXPECT_FALSE(p().problems().empty());
  }
}

// The game's save rule changes what a save writes, never the state in memory, and the save at
// closing keeps it too.
TEST_F(ProfilesTest, TheSaveRuleChangesWhatIsWrittenNotWhatIsInMemory) {
  for (const bool by_close : {false, true}) {
    SCOPED_TRACE(by_close ? "close" : "save");
    reopen();
    if (!p().exists("Ann")) {
      ASSERT_TRUE(p().add("Ann"));
    }
    ASSERT_TRUE(p().set_current("Ann"));
    const Json in_memory = {{"type", "secret"}, {"kept", 1}};
    p().vy_global() = in_memory;
    p().adopt_for_current();
    p().set_save_rule([](const Json& vy) {
      return vy.value("type", "") == "secret" ? Json{{"type", "std"}, {"added", true}} : Json();
    });
    if (by_close) {
      engine_->close();
    } else {
      ASSERT_TRUE(p().save());
    }
    EXPECT_EQ(p().vy_global(), in_memory) << "memory as it was, nothing added";
    reopen();
    ASSERT_TRUE(p().set_current("Ann"));
    ASSERT_TRUE(p().load_current());
    EXPECT_EQ(p().vy_global(), (Json{{"type", "std"}, {"kept", 1}, {"added", true}}));
  }
  // A rule that names nothing writes the state as it is.
  p().vy_global() = {{"type", "ext"}};
  p().adopt_for_current();
  p().set_save_rule([](const Json&) { return Json(); });
  ASSERT_TRUE(p().save());
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"type", "ext"}}));
}

// With write-behind a save is queued and written by the writer thread in order; each way of
// ending the run, or reading back, finds every save on the disk.
class WriteBehindTest : public ProfilesTest {
 protected:
  Profiles& open_behind() {
    engine_.reset();
    EngineOptions opts;
    opts.asset_root = (root_ / "assets_root").string();
    opts.write_behind = true;
    engine_ = std::make_unique<Engine>(opts);
    engine_->profiles().open(data_.string());
    return engine_->profiles();
  }
};

TEST_F(WriteBehindTest, EverySaveLandsInOrderHoweverTheRunEnds) {
  enum class End { Close, Destroy, Reopen, LevelSwitch };
  for (const End end : {End::Close, End::Destroy, End::Reopen, End::LevelSwitch}) {
    SCOPED_TRACE(static_cast<int>(end));
    engine_.reset();
    fs::remove_all(data_);
    open_behind();
    for (int n = 1; n <= 10; ++n) {
      for (const char* who : {"Anna", "Bob"}) {
        if (n == 1) {
          ASSERT_TRUE(p().add(who));
        }
        ASSERT_TRUE(p().set_current(who));
        p().vy_global() = {{"who", who}, {"n", n}};
        p().adopt_for_current();
        ASSERT_TRUE(p().save());
      }
    }
    p().settings() = {{"gamma", 0.25}};
    ASSERT_TRUE(p().save_settings());
    if (end == End::Close) engine_->close();
    if (end == End::Destroy) engine_.reset();
    if (end == End::Reopen) p().open(data_.string());
    if (end == End::LevelSwitch) {
      // The next level's load reads the latest save, on the disk or not yet.
      engine_->request_restart("menu", Json(), [] {});
      p().vy_global() = Json::object();
      ASSERT_TRUE(p().load_current());
      EXPECT_EQ(p().vy_global(), (Json{{"who", "Bob"}, {"n", 10}}));
      EXPECT_TRUE(p().wait_for_writes());
    }
    for (const auto& f : files_under(data_)) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
    reopen();
    EXPECT_EQ(p().list(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(p().current(), "Bob");
    // Closing writes the engine's live settings over the saved ones.
    EXPECT_EQ(p().settings()["gamma"], end == End::Close ? 1.0 : 0.25);
    for (const char* who : {"Anna", "Bob"}) {
      ASSERT_TRUE(p().set_current(who));
      ASSERT_TRUE(p().load_current());
      EXPECT_EQ(p().vy_global(), (Json{{"who", who}, {"n", 10}}));
    }
    EXPECT_TRUE(p().problems().empty());
  }
}

// A load, a deletion and a copy wait for the queued writes: nothing reads a file before its save
// has landed, and no queued write brings a deleted profile's file back.
TEST_F(WriteBehindTest, ReadsAndDeletionsWaitForTheQueuedWrites) {
  open_behind();
  ASSERT_TRUE(p().add("Anna"));
  ASSERT_TRUE(p().add("Bob"));
  ASSERT_TRUE(p().set_current("Anna"));
  p().vy_global() = {{"n", 5}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  p().vy_global() = {{"n", 6}};  // not saved
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"n", 5}}));

  ASSERT_TRUE(p().set_current("Bob"));
  p().vy_global() = {{"n", 7}};
  p().adopt_for_current();
  ASSERT_TRUE(p().save());
  const std::string bob = p().file_of("Bob");
  ASSERT_TRUE(p().remove("Bob"));
  EXPECT_FALSE(fs::exists(bob));
  EXPECT_TRUE(p().wait_for_writes());
  EXPECT_FALSE(fs::exists(bob));

  write(root_ / "assets_root" / "assets" / "w.jpg", "jpg");
  ASSERT_TRUE(p().set_current("Anna"));
  ASSERT_TRUE(p().save());
  ASSERT_TRUE(p().copy_to_documents("assets/w.jpg", "w.jpg"));
  EXPECT_EQ(read(data_ / "documents" / "w.jpg"), "jpg");
  reopen();
  EXPECT_EQ(p().list(), std::vector<std::string>{"Anna"});
  EXPECT_EQ(p().current(), "Anna");
}

// A queued write that fails is reported (at a step, or by the wait), the rest of its save is not
// written (no list naming a file that is not there), and the next save writes it all.
TEST_F(WriteBehindTest, AFailedWriteIsReportedAndTheNextSaveRepairsIt) {
  for (const bool by_step : {true, false}) {
    SCOPED_TRACE(by_step ? "step" : "wait");
    engine_.reset();
    fs::remove_all(data_);
    open_behind();
    ASSERT_TRUE(p().add("Anna"));
    ASSERT_TRUE(p().set_current("Anna"));
    p().vy_global() = {{"n", 1}};
    p().adopt_for_current();
    ASSERT_TRUE(p().save());
    ASSERT_TRUE(p().wait_for_writes());
    const std::string anna = p().file_of("Anna");
    const std::string list_before = read(data_ / "profiles.json");
    // No write takes a byte (the file size limit), as on a full disk.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    ASSERT_TRUE(p().add("Bob"));
    p().vy_global() = {{"n", 2}};
    EXPECT_TRUE(p().save()) << "queued";
    if (by_step) {
      for (int i = 0; i < 5000 && p().problems().empty(); ++i) engine_->step();
      EXPECT_TRUE(p().wait_for_writes()) << "reported once only";
    } else {
      EXPECT_FALSE(p().wait_for_writes());
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    ASSERT_EQ(p().problems().size(), 1u);
    EXPECT_NE(p().problems()[0].find(anna), std::string::npos) << p().problems()[0];
    EXPECT_EQ(read(data_ / "profiles.json"), list_before);
    EXPECT_FALSE(fs::exists(p().file_of("Bob")));

    ASSERT_TRUE(p().save());
    engine_->close();
    reopen();
    EXPECT_EQ(p().list(), (std::vector<std::string>{"Anna", "Bob"}));
    ASSERT_TRUE(p().load_current());
    EXPECT_EQ(p().vy_global(), (Json{{"n", 2}}));
    ASSERT_TRUE(p().set_current("Bob"));
    EXPECT_TRUE(p().load_current());
    EXPECT_TRUE(p().problems().empty());
  }
}

// The writer held before each write while `hold` is set (at most 5 s), so a test sees its
// queue with a write in it. It keeps the files written, in their order.
struct HeldWriter {
  std::mutex mutex;
  std::condition_variable released;
  bool hold = false;
  std::atomic<int> waiting{0};  // writes held right now
  std::vector<std::string> written;

  Profiles::Seams seams() {
    Profiles::Seams s;
    s.before_write = [this](const std::string& path) {
      std::unique_lock<std::mutex> lock(mutex);
      written.push_back(fs::path(path).filename().string());
      ++waiting;
      released.wait_for(lock, std::chrono::seconds(5), [this] { return !hold; });
      --waiting;
    };
    return s;
  }
  void set(bool on) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      hold = on;
    }
    released.notify_all();
  }
  void wait_until_held() {
    for (int i = 0; i < 5000 && waiting == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(waiting.load(), 0);
  }
};

class WriteBehindSeamsTest : public ProfilesTest {
 protected:
  Profiles& open_behind(Profiles::Seams seams) {
    engine_.reset();
    EngineOptions opts;
    opts.asset_root = (root_ / "assets_root").string();
    opts.write_behind = true;
    engine_ = std::make_unique<Engine>(opts);
    engine_->profiles().set_seams(std::move(seams));
    engine_->profiles().open(data_.string());
    return engine_->profiles();
  }
  void save_anna(int n) {
    p().vy_global() = {{"n", n}};
    p().adopt_for_current();
    ASSERT_TRUE(p().save());
  }
  // Anna current, her first save on the disk; the writer's record starts after it.
  void start_anna(HeldWriter& writer) {
    open_behind(writer.seams());
    ASSERT_TRUE(p().add("Anna"));
    ASSERT_TRUE(p().set_current("Anna"));
    save_anna(1);
    ASSERT_TRUE(p().wait_for_writes());
    writer.written.clear();
  }
  std::string anna_text(int n) { return "{\"name\":\"Anna\",\"vy_global\":{\"n\":" + std::to_string(n) + "}}\n"; }
};

// A level switch does not wait for the disk: it goes on while its save is written, and the next
// level's load reads that save from memory, never the older file.
TEST_F(WriteBehindSeamsTest, ALevelSwitchGoesOnWhileItsSaveIsWritten) {
  HeldWriter writer;
  open_behind(writer.seams());
  ASSERT_TRUE(p().add("Anna"));
  ASSERT_TRUE(p().set_current("Anna"));
  save_anna(1);
  ASSERT_TRUE(p().wait_for_writes());
  const std::string file = p().file_of("Anna");

  writer.set(true);
  save_anna(2);
  writer.wait_until_held();
  const auto start = std::chrono::steady_clock::now();
  engine_->request_restart("menu", Json(), [] {});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "the switch waited for the disk";
  EXPECT_EQ(read(file), anna_text(1)) << "still being written";
  p().vy_global() = {{"defaults", true}};
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"n", 2}}));

  writer.set(false);
  EXPECT_TRUE(p().wait_for_writes());
  EXPECT_EQ(read(file), anna_text(2));
  EXPECT_TRUE(p().problems().empty());
}

// Saves queued behind a write land as the newest one of each file, newest last, also when two
// files take turns (the options dialog saves the profile, then the settings): the queue holds
// one write a file, however many saves wait.
TEST_F(WriteBehindSeamsTest, QueuedSavesLandAsTheNewestOfEachFile) {
  HeldWriter writer;
  start_anna(writer);
  const std::string anna = fs::path(p().file_of("Anna")).filename().string();

  writer.set(true);
  save_anna(2);
  writer.wait_until_held();
  for (int n = 3; n <= 40; ++n) {
    save_anna(n);
    p().settings() = {{"gamma", n}};
    ASSERT_TRUE(p().save_settings());
  }
  writer.set(false);
  ASSERT_TRUE(p().wait_for_writes());
  EXPECT_EQ(writer.written, (std::vector<std::string>{anna, anna, "settings.json"}));
  EXPECT_EQ(read(p().file_of("Anna")), anna_text(40));
  EXPECT_EQ(Json::parse(read(data_ / "settings.json")), (Json{{"gamma", 40}}));
  EXPECT_TRUE(p().problems().empty());
}

// A new profile's first write stays queued ahead of the list that names it, whatever saves of
// it follow: a list on the disk never names a file that is not there.
TEST_F(WriteBehindSeamsTest, ANewProfilesFirstWriteLandsBeforeTheListNamingIt) {
  HeldWriter writer;
  start_anna(writer);
  writer.set(true);
  save_anna(2);
  writer.wait_until_held();
  ASSERT_TRUE(p().add("Bob"));
  ASSERT_TRUE(p().set_current("Bob"));
  const std::string bob = fs::path(p().file_of("Bob")).filename().string();
  for (int n = 1; n <= 5; ++n) {
    p().vy_global() = {{"n", n}};
    p().adopt_for_current();
    ASSERT_TRUE(p().save());
  }
  writer.set(false);
  ASSERT_TRUE(p().wait_for_writes());
  const std::string anna = fs::path(p().file_of("Anna")).filename().string();
  EXPECT_EQ(writer.written, (std::vector<std::string>{anna, bob, "profiles.json", bob}));
  reopen();
  EXPECT_EQ(p().list(), (std::vector<std::string>{"Anna", "Bob"}));
  ASSERT_TRUE(p().set_current("Bob"));
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"n", 5}}));
  EXPECT_TRUE(p().problems().empty());
}

// Saves that follow a write closely wait out a short pause and land as one write.
TEST_F(WriteBehindSeamsTest, ABurstOfSavesIsOneWrite) {
  HeldWriter writer;
  start_anna(writer);
  for (int n = 2; n <= 6; ++n) save_anna(n);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  {
    std::lock_guard<std::mutex> lock(writer.mutex);
    EXPECT_EQ(writer.written.size(), 1u);
  }
  EXPECT_EQ(read(p().file_of("Anna")), anna_text(6));

  save_anna(7);
  ASSERT_TRUE(p().wait_for_writes());
  EXPECT_EQ(read(p().file_of("Anna")), anna_text(7));
  EXPECT_TRUE(p().problems().empty());
}

// A link put where the profiles' folder was while the game runs is met at the next save as the
// open meets it: moved aside, its target never written, and the save lands in a folder of its
// own; a write queued before the swap fails rather than follow the link, and the next save
// writes it.
TEST_F(WriteBehindSeamsTest, AProfilesFolderSwappedForALinkIsNeverWrittenThrough) {
  enum class Mode { AtOnce, Behind, SwappedWhileQueued };
  for (const Mode mode : {Mode::AtOnce, Mode::Behind, Mode::SwappedWhileQueued}) {
    SCOPED_TRACE(static_cast<int>(mode));
    engine_.reset();
    fs::remove_all(data_);
    fs::remove_all(root_ / "target");
    fs::remove_all(root_ / "moved");
    HeldWriter writer;
    if (mode == Mode::AtOnce) {
      reopen();
      ASSERT_TRUE(p().add("Anna"));
      ASSERT_TRUE(p().set_current("Anna"));
      save_anna(1);
    } else {
      start_anna(writer);
    }
    auto swap = [&] {
      fs::create_directories(root_ / "target");
      fs::rename(data_ / "profiles", root_ / "moved");
      fs::create_directory_symlink(root_ / "target", data_ / "profiles");
    };
    int last = 2;
    if (mode == Mode::SwappedWhileQueued) {
      writer.set(true);
      save_anna(2);
      writer.wait_until_held();
      swap();
      writer.set(false);
      EXPECT_FALSE(p().wait_for_writes()) << "the queued write is refused";
      EXPECT_TRUE(p().failing());
      last = 3;
    } else {
      swap();
    }
    save_anna(last);
    EXPECT_TRUE(p().wait_for_writes());
    EXPECT_TRUE(fs::is_empty(root_ / "target")) << "nothing written through the link";
    EXPECT_TRUE(fs::is_symlink(data_ / "profiles.damaged-1")) << "the link kept aside";
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(data_ / "profiles")));
    EXPECT_FALSE(p().failing());
    ASSERT_FALSE(p().problems().empty());
    const bool named = std::any_of(p().problems().begin(), p().problems().end(),
                                   [](const std::string& t) { return t.find("is a link") != std::string::npos; });
    EXPECT_TRUE(named);
    engine_->close();
    reopen();
    ASSERT_TRUE(p().set_current("Anna"));
    ASSERT_TRUE(p().load_current());
    EXPECT_EQ(p().vy_global(), (Json{{"n", last}}));
  }
}

// Files removed or replaced under a running game: the next save puts back what is missing (the
// data folder, the profiles' folder, the list naming every profile) and keeps aside what stands in
// the way, and the quit's save as well as a later start find every profile and the progress made.
TEST_F(WriteBehindSeamsTest, FilesRemovedOrReplacedWhileTheGameRunsArePutBackByTheNextSave) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& data, const fs::path& anna)> act;
    enum { None, Folder, File } aside;  // what is kept aside: the profiles' folder or Anna's file
    bool bob_kept;      // Bob's file is still there (else he starts again with an empty state)
  };
  const Case cases[] = {
      {"the profiles' folder replaced by a file",
       [](const fs::path& data, const fs::path&) {
         fs::remove_all(data / "profiles");
         write(data / "profiles", "not a folder");
       },
       Case::Folder, false},
      {"the profiles' folder replaced by a FIFO",
       [](const fs::path& data, const fs::path&) {
         fs::remove_all(data / "profiles");
         ASSERT_EQ(::mkfifo((data / "profiles").c_str(), 0600), 0);
       },
       Case::Folder, false},
      {"the profile's file replaced by a folder",
       [](const fs::path&, const fs::path& anna) {
         fs::remove(anna);
         fs::create_directories(anna / "inside");
       },
       Case::File, true},
      {"the profile list removed", [](const fs::path& data, const fs::path&) { fs::remove(data / "profiles.json"); },
       Case::None, true},
      {"the profiles' folder removed", [](const fs::path& data, const fs::path&) { fs::remove_all(data / "profiles"); },
       Case::None, false},
      {"the data folder removed", [](const fs::path& data, const fs::path&) { fs::remove_all(data); }, Case::None,
       false},
  };
  for (const bool behind : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (behind ? ", written behind" : ", written at once"));
      engine_.reset();
      fs::remove_all(data_);
      if (behind) open_behind({});
      else reopen();
      ASSERT_TRUE(p().add("Bob"));
      ASSERT_TRUE(p().set_current("Bob"));
      save_anna(7);  // Bob's state
      ASSERT_TRUE(p().add("Anna"));
      ASSERT_TRUE(p().set_current("Anna"));
      save_anna(1);
      ASSERT_TRUE(p().wait_for_writes());
      const fs::path anna = p().file_of("Anna");
      c.act(data_, anna);
      save_anna(2);  // a save during play
      EXPECT_TRUE(p().wait_for_writes());
      EXPECT_FALSE(p().failing());
      p().vy_global()["n"] = 3;  // the progress the quit saves
      engine_->close();
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(anna)));
      if (c.aside == Case::Folder) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(data_ / "profiles.damaged-1")));
        if (fs::is_regular_file(fs::symlink_status(data_ / "profiles.damaged-1"))) {
          EXPECT_EQ(read(data_ / "profiles.damaged-1"), "not a folder");
        }
      }
      if (c.aside == Case::File) {
        EXPECT_TRUE(fs::is_directory(anna.string() + ".damaged-1/inside"));
      }
      reopen();
      EXPECT_EQ(p().list(), (std::vector<std::string>{"Bob", "Anna"}));
      EXPECT_EQ(p().current(), "Anna");
      ASSERT_TRUE(p().load_current());
      EXPECT_EQ(p().vy_global(), (Json{{"n", 3}}));
      ASSERT_TRUE(p().set_current("Bob"));
      ASSERT_TRUE(p().load_current());
      EXPECT_EQ(p().vy_global(), c.bob_kept ? Json({{"n", 7}}) : Json::object());
    }
  }
}

// A writer thread that cannot start leaves the saves to the game's thread: each lands at once,
// with one warning, and nothing waits for a thread that never ran.
TEST_F(WriteBehindSeamsTest, AWriterThatCannotStartWritesAtOnce) {
  int starts = 0;
  Profiles::Seams seams;
  seams.start_thread = [&starts](std::function<void()>) -> std::thread {
    ++starts;
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  open_behind(seams);
  ASSERT_TRUE(p().add("Anna"));
  ASSERT_TRUE(p().set_current("Anna"));
  save_anna(1);
  const std::string file = p().file_of("Anna");
  EXPECT_EQ(read(file), anna_text(1));
  const int before = warnings();
  engine_->step();
  EXPECT_EQ(warnings(), before + 1);
  EXPECT_TRUE(engine_->log().contains("the save writer cannot start"));
  save_anna(2);
  EXPECT_EQ(read(file), anna_text(2));
  EXPECT_TRUE(p().wait_for_writes());
  engine_->step();
  EXPECT_EQ(warnings(), before + 1) << "told once";
  EXPECT_EQ(starts, 1) << "not tried again";
  engine_->close();
  engine_.reset();
  reopen();
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"n", 2}}));
}

// A game killed while a save waits in the writer's queue leaves the save before it whole: the
// next run loads it, with no temporary file left.
TEST_F(WriteBehindSeamsTest, AKillWhileASaveIsQueuedLeavesThePreviousOne) {
  engine_.reset();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HeldWriter writer;
    open_behind(writer.seams());
    if (!p().add("Anna") || !p().set_current("Anna")) ::_exit(3);
    p().vy_global() = {{"n", 1}};
    p().adopt_for_current();
    if (!p().save() || !p().wait_for_writes()) ::_exit(4);
    writer.set(true);
    if (!p().add("Bob")) ::_exit(7);
    p().vy_global() = {{"n", 2}, {"big", std::string(1 << 20, 'x')}};
    if (!p().save()) ::_exit(5);
    for (int i = 0; i < 5000 && writer.waiting == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(::getpid(), SIGKILL);
    ::_exit(6);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  reopen();
  EXPECT_EQ(p().list(), std::vector<std::string>{"Anna"});
  EXPECT_EQ(p().current(), "Anna");
  ASSERT_TRUE(p().load_current());
  EXPECT_EQ(p().vy_global(), (Json{{"n", 1}}));
  EXPECT_TRUE(p().problems().empty());
  for (const auto& f : files_under(data_)) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
}

}  // namespace
}  // namespace profiles_test
