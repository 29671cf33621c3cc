// The menu level's start: the profile repair of the menu loader, intro or main menu, the start
// checks of the first main-menu opening, the profile setter and check, and the main menu's
// entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "game/widgets/int_window.hpp"
#include "game/core/messages.hpp"
#include "harness/files.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace menu_start_test {
namespace {

namespace fs = std::filesystem;

using harness::read;
using harness::write;

// A stored profile "Anna" in anna.json, current, with progress and a game mode but no project record.
const char* kAnnaList = R"({"profiles": [{"name": "Bob", "file": "bob.json"}, {"name": "Anna", "file": "anna.json"}],
                           "current": "Anna"})";
const char* kAnnaState = R"({"name": "Anna", "vy_global": {"gamemode": 2, "currentprogress": "std",
  "progress": {"std": {"common": {"chapter": "level1", "gamestart": true}, "win_fx": {"done": 1, "start": 1}}}}})";

// The list above, with Bob's file (a profile never played): every listed profile has its file.
void write_anna_list(const fs::path& d) {
  write(d / "profiles.json", kAnnaList);
  write(d / "profiles" / "bob.json", R"({"name": "Bob", "vy_global": {}})");
}

class MenuStart : public ::testing::Test {
 protected:
  // Boots the game; seed runs first with the data directory (files to put there) and the engine.
  void Boot(std::function<void(const fs::path&, engine::Engine&)> seed = {}, harness::HarnessOptions opts = {}) {
    opts.before_boot = [seed](engine::Engine& e) {
      if (seed) seed(e.data_dir(), e);
    };
    h = std::make_unique<harness::Harness>(opts);
    Record();
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Runtime& rt() { return common().runtime(); }
  fs::path dir() { return E().profiles().data_dir(); }
  std::string room() {
    auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }

  // Every standard dialog this start opens is recorded as "name:param".
  void Record() {
    for (const char* name : {"common", "addprofile", "togglescreen", "gamemode", "playchoice", "options", "profile"})
      common().dialog[name].Open = [this, n = std::string(name)](const std::string& param, engine::Point start) {
        opened.push_back(n + ":" + param);
        opened_from = start;
      };
  }
  // The intro as a player hurries through it: the still pressed during its hold, both videos
  // skipped; the main menu opens after its fade.
  void ToMainMenu() {
    ASSERT_EQ(room(), "rm_intro");
    h->advance(1.5);
    ASSERT_TRUE(h->click("obj_intro_logo"));
    h->advance(2);
    ASSERT_TRUE(h->click("obj_intro_video_skip"));
    h->advance(1.5);
    ASSERT_TRUE(h->click("obj_int_dialog_video_skip"));
    h->advance(1.7);
    ASSERT_EQ(room(), "rm_menu");
  }

  std::unique_ptr<harness::Harness> h;
  std::vector<std::string> opened;
  // Where the last dialog opened grew from.
  engine::Point opened_from{};
};

TEST_F(MenuStart, AFreshDataDirectoryEndsAtTheNewProfileDialogWithDefaultsInMemory) {
  Boot();
  EXPECT_EQ(room(), "rm_intro");
  EXPECT_TRUE(E().log().contains("public.Start Проверка профилей: текущий поврежден."));
  EXPECT_FALSE(rt().is_enabled_show_window) << "off from the cold start until the main menu opens";
  EXPECT_TRUE(rt().ctx->cmn.is_inmenunow);
  EXPECT_TRUE(opened.empty());

  ToMainMenu();
  EXPECT_TRUE(rt().is_enabled_show_window);
  EXPECT_TRUE(common().is_sounddevicechecked());
  EXPECT_EQ(opened, (std::vector<std::string>{"addprofile:new"}));
  EXPECT_EQ(E().profiles().current(), engine::Profiles::kNoProfiles);
  EXPECT_EQ(h->get("/gamemode"), 0);
  EXPECT_EQ(h->get("/currentprogress"), "std");
  EXPECT_TRUE(h->get("/project").is_object());
  EXPECT_TRUE(fs::is_empty(dir() / "profiles")) << "no profile is stored without a name";
  // The frame-rate timer waits for a loaded profile.
  EXPECT_TRUE(E().scene().exists(game::Common::kFpsTimer));
  EXPECT_FALSE(common().fps().is_checkdone);
}

TEST_F(MenuStart, AnExistingProfileIsLoadedItsModeAppliedAndStoredBackWithItsProject) {
  Boot([](const fs::path& d, engine::Engine&) {
    write_anna_list(d);
    write(d / "profiles" / "anna.json", kAnnaState);
  });
  std::vector<int> modes;
  E().bus().subscribe(game::msg::Interface_GameMode, [&](const engine::Json& p) {
    modes.push_back(p["mode"].get<int>());
    return engine::Json();
  });
  // Loaded at the menu start, the state missing its project record has it filled.
  EXPECT_EQ(h->get("/progress/std/win_fx/done"), 1);
  EXPECT_EQ(h->get("/project/name"), E().strings().get("window_title_qe"));
  EXPECT_EQ(h->get("/project/version"), E().config().text("project_version"));

  ToMainMenu();
  EXPECT_EQ(opened, std::vector<std::string>{}) << "no dialog for a sound profile";
  EXPECT_EQ(modes, std::vector<int>{2});
  EXPECT_EQ(common().profile_dialogs().current, 2) << "Anna's slot in the list";
  EXPECT_EQ(h->get("/progress/std/win_fx/done"), 1);
  const engine::Json stored = engine::parse_json(read(dir() / "profiles" / "anna.json"));
  EXPECT_EQ(stored["vy_global"]["progress"]["std"]["win_fx"]["done"], 1);
  EXPECT_EQ(stored["vy_global"]["gamemode"], 2);
  EXPECT_EQ(stored["vy_global"]["project"]["version"], E().config().text("project_version"));
  // The frame-rate check runs once, 1 s after the load, and takes its timer away.
  h->advance(1.1);
  EXPECT_TRUE(common().fps().is_checkdone);
  EXPECT_FALSE(E().scene().exists(game::Common::kFpsTimer));
}

TEST_F(MenuStart, ADamagedCurrentProfileIsSetUpAfreshAtOnceAndTheDamagedFileKeptAside) {
  Boot([](const fs::path& d, engine::Engine&) {
    write_anna_list(d);
    write(d / "profiles" / "anna.json", "{ not json");
  });
  // Before the intro: the defaults are stored under Anna in a new file, the old one kept.
  EXPECT_EQ(room(), "rm_intro");
  EXPECT_TRUE(E().log().contains("public.Start Проверка профилей: текущий поврежден."));
  EXPECT_EQ(read(dir() / "profiles" / "anna.json.damaged-1"), "{ not json");
  const engine::Json stored = engine::parse_json(read(dir() / "profiles" / "anna.json"));
  EXPECT_EQ(stored["name"], "Anna");
  EXPECT_EQ(stored["vy_global"]["gamemode"], 0);
  EXPECT_TRUE(stored["vy_global"]["project"].is_object());

  ToMainMenu();
  EXPECT_EQ(opened, std::vector<std::string>{}) << "the player is not told";
  EXPECT_EQ(E().profiles().current(), "Anna");
  EXPECT_EQ(E().scene().get_prop("anm_menu_scarecrow", "visible"), true);
  EXPECT_EQ(E().scene().get_prop("anm_menu_skarrow", "visible"), false);
  EXPECT_EQ(read(dir() / "profiles" / "anna.json.damaged-1"), "{ not json");
}

TEST_F(MenuStart, ADamagedProfileListStoresNothingAndLeadsToTheCorruptMessage) {
  Boot([](const fs::path& d, engine::Engine& e) {
    write(d / "profiles.json", "{ \"profiles\": 7");
    write(d / "profiles" / "anna.json", "{ not json");
    e.profiles().vy_global() = {{"marker", 1}};
  });
  ASSERT_EQ(E().profiles().current(), engine::Profiles::kError);
  // The loader sets up no profile under the status: nothing made, nothing saved, no message yet.
  EXPECT_EQ(h->get("/marker"), 1);
  EXPECT_FALSE(E().log().contains("the profile list is damaged; nothing saved"));
  EXPECT_TRUE(opened.empty());

  ToMainMenu();
  EXPECT_EQ(opened, (std::vector<std::string>{"common:corrupt"}));
  EXPECT_EQ(read(dir() / "profiles.json.damaged-1"), "{ \"profiles\": 7");
  EXPECT_FALSE(fs::exists(dir() / "profiles.json"));
  EXPECT_EQ(read(dir() / "profiles" / "anna.json"), "{ not json");
}

// The core's start puts game mode 1 (advanced) into the saved state before any profile loads;
// a loaded profile's own mode replaces it.
TEST_F(MenuStart, TheCoreStartsInAdvancedModeUntilAProfileBringsItsOwn) {
  struct Case {
    const char* label;
    const char* list;  // nullptr: none
    int mode;
  };
  const Case cases[] = {{"a fresh data directory", nullptr, 1},
                        {"a damaged list with nothing to recover", "{ \"profiles\": 7", 1},
                        {"a loaded profile", kAnnaList, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Boot([&c](const fs::path& d, engine::Engine& e) {
      e.profiles().vy_global() = {{"gamemode", 3}};  // what the platform handed over
      if (c.list == kAnnaList) {
        write_anna_list(d);
        write(d / "profiles" / "anna.json", kAnnaState);
      } else if (c.list) {
        write(d / "profiles.json", c.list);
      }
    });
    ASSERT_EQ(room(), "rm_intro");
    EXPECT_EQ(h->get("/gamemode"), c.mode);
  }
}

// A list rebuilt from the profile files names no current profile: the first recovered one
// becomes current and is loaded, with no new-profile dialog forced on the player.
TEST_F(MenuStart, ARebuiltProfileListMakesTheFirstRecoveredProfileCurrent) {
  Boot([](const fs::path& d, engine::Engine&) {
    write(d / "profiles.json", "{ \"profiles\": 7");
    write(d / "profiles" / "anna.json", kAnnaState);
    write(d / "profiles" / "bob.json", R"({"name": "Bob", "vy_global": {"gamemode": 1}})");
  });
  ASSERT_EQ(E().profiles().list(), (std::vector<std::string>{"Anna", "Bob"}));
  ASSERT_EQ(E().profiles().current(), engine::Profiles::kNoProfiles);
  ToMainMenu();
  EXPECT_EQ(opened, std::vector<std::string>{}) << "no throwaway profile asked for";
  EXPECT_EQ(E().profiles().current(), "Anna");
  EXPECT_EQ(h->get("/progress/std/win_fx/done"), 1) << "Anna's own state";
  EXPECT_EQ(h->get("/gamemode"), 2);
  EXPECT_EQ(common().profile_dialogs().current, 1);
  EXPECT_EQ(engine::parse_json(read(dir() / "profiles.json"))["current"], "Anna");
  EXPECT_EQ(engine::parse_json(read(dir() / "profiles" / "anna.json"))["vy_global"]["progress"]["std"]["win_fx"]["done"], 1)
      << "nothing of Anna's progress is lost";
  // The player may still choose another one.
  E().guard([&] { common().ProfileSet("Bob"); });
  EXPECT_EQ(E().profiles().current(), "Bob");
  EXPECT_EQ(h->get("/gamemode"), 1);
}

TEST_F(MenuStart, ADamagedProfileListOnAReturnFromAChapterOpensTheCorruptMessageAtOnce) {
  Boot([](const fs::path& d, engine::Engine&) { write(d / "profiles.json", "[]"); });
  ASSERT_TRUE(h->start_level("menu", "game"));
  EXPECT_EQ(room(), "rm_menu");
  EXPECT_EQ(common().dialog["common"].fields.value("current", ""), "corrupt");
  const auto& stack = E().modules().get<game::IntWindow>(game::IntWindow::kObject)->stack();
  EXPECT_NE(std::find(stack.begin(), stack.end(), "wnd_dialog_common"), stack.end());
  EXPECT_FALSE(E().log().contains("the profile list is damaged; nothing saved"));
  EXPECT_FALSE(fs::exists(dir() / "profiles.json"));
}

TEST_F(MenuStart, StartChecksRunInOrderAndAReturnFromAChapterRunsNone) {
  struct Case {
    bool forced_full_screen;
    bool sound_device;
    std::vector<std::string> first;  // what the main menu's opening shows
    std::vector<std::string> after_notice;  // once the screen-mode notice has closed
  };
  const Case cases[] = {
      {false, true, {"addprofile:new"}, {}},
      {false, false, {"common:noaudio"}, {}},
      {true, true, {"togglescreen:"}, {"addprofile:new"}},
      {true, false, {"togglescreen:"}, {"common:noaudio"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forced " << c.forced_full_screen << ", device " << c.sound_device);
    opened.clear();
    Boot([&c](const fs::path&, engine::Engine& e) {
      e.display().set_full_screen_forced(c.forced_full_screen);
      e.sound().set_device_ok(c.sound_device);
    });
    ToMainMenu();
    EXPECT_EQ(opened, c.first);
    EXPECT_EQ(common().is_sounddevicechecked(), !c.forced_full_screen);
    if (c.forced_full_screen) {
      opened.clear();
      E().guard([&] { common().SoundDeviceCheck(); });  // the notice's closing
      EXPECT_EQ(opened, c.after_notice);
    }
    // The no-audio notice holds the show-window switch off until its OK.
    EXPECT_EQ(rt().is_enabled_show_window, c.sound_device);

    // Back from a chapter: straight to the main menu, no notice whatever the machine.
    opened.clear();
    ASSERT_TRUE(h->start_level("menu", "game"));
    Record();
    h->advance(1.1);
    EXPECT_EQ(room(), "rm_menu");
    EXPECT_EQ(opened, std::vector<std::string>{});
    EXPECT_TRUE(rt().is_enabled_show_window);
  }
}

TEST_F(MenuStart, TheNoAudioDefaultsAreNeverSavedOverTheStoredProfile) {
  Boot([](const fs::path& d, engine::Engine& e) {
    write_anna_list(d);
    write(d / "profiles" / "anna.json", kAnnaState);
    e.sound().set_device_ok(false);
  });
  ToMainMenu();
  ASSERT_EQ(opened, (std::vector<std::string>{"common:noaudio"}));
  EXPECT_EQ(h->get("/gamemode"), 0) << "defaults in memory";
  E().guard([&] { E().profiles().save(); });
  EXPECT_EQ(engine::parse_json(read(dir() / "profiles" / "anna.json"))["vy_global"]["gamemode"], 2);
  // The notice's OK selects the profile again: its stored state comes back.
  E().guard([&] { common().ProfileSet(E().profiles().current()); });
  EXPECT_EQ(h->get("/gamemode"), 2);
  EXPECT_EQ(h->get("/progress/std/win_fx/done"), 1);
}

TEST_F(MenuStart, ProfileSetOfANewProfileStoresTheDefaultsAndOfAnExistingOneItsOwnState) {
  Boot([](const fs::path& d, engine::Engine&) {
    write_anna_list(d);
    write(d / "profiles" / "anna.json", kAnnaState);
  });
  auto& p = E().profiles();
  E().guard([&] {
    ASSERT_TRUE(p.add("Cleo"));
    common().ProfileSet("Cleo", true);  // the new-profile dialog's way
  });
  EXPECT_EQ(p.current(), "Cleo");
  const engine::Json cleo = engine::parse_json(read(p.file_of("Cleo")));
  EXPECT_EQ(cleo["vy_global"]["gamemode"], 0);
  EXPECT_FALSE(cleo["vy_global"]["progress"]["std"].contains("win_fx"));

  E().guard([&] { common().ProfileSet("Anna"); });  // the profile dialog's OK
  EXPECT_EQ(p.current(), "Anna");
  EXPECT_EQ(h->get("/progress/std/win_fx/done"), 1);
  EXPECT_EQ(engine::parse_json(read(dir() / "profiles" / "anna.json"))["vy_global"]["gamemode"], 2);
}

TEST_F(MenuStart, ProfileNameTrimTakesSpacesOnlyFromBothEnds) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Anna  ", "Anna"}, {"    ", ""}, {"", ""}, {"\tAnna ", "\tAnna"}, {"A  B", "A  B"}, {"Anna", "Anna"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(game::Common::ProfileNameTrim(in), out) << '"' << in << '"';
}

TEST_F(MenuStart, TheMainMenusEntryPointsOpenTheirDialogsAndRooms) {
  Boot();
  ToMainMenu();
  struct Case {
    const char* entry;
    std::string dialog;  // recorded Open, or empty
    std::string to_room;  // room on screen afterwards, or empty
  };
  const Case cases[] = {
      {"MenuPlay", "gamemode:newgame", ""},
      {"MenuOptions", "options:menu", ""},
      {"MenuQuit", "common:quit", ""},
      {"MenuProfile", "profile:", ""},
      {"MenuCredits", "", "rm_credits"},
      {"MenuExtra", "", "rm_extra"},
  };
  for (const Case& c : cases) {
    opened.clear();
    E().guard([&] { E().modules().call("common", c.entry); });
    h->advance(1.1);
    if (!c.dialog.empty()) {
      EXPECT_EQ(opened, std::vector<std::string>{c.dialog}) << c.entry;
    }
    if (!c.to_room.empty()) {
      EXPECT_EQ(room(), c.to_room) << c.entry;
    }
  }
  // With the story started, Play offers the play choice.
  h->vy_global()["progress"]["std"]["common"]["gamestart"] = true;
  opened.clear();
  E().input().move({200, 300});
  E().guard([&] { common().MenuPlay(); });
  EXPECT_EQ(opened, std::vector<std::string>{"playchoice:"});
  EXPECT_EQ(opened_from.x, 200);
  EXPECT_EQ(opened_from.y, 300);
}

TEST_F(MenuStart, ARepairOnAReturnFromAChapterLeavesTheLastMenuLevelsRoomsAlone) {
  Boot([](const fs::path& d, engine::Engine&) {
    write_anna_list(d);
    write(d / "profiles" / "anna.json", kAnnaState);
  });
  ToMainMenu();
  // The profile is damaged while a chapter runs; the menu it returns to repairs it.
  write(dir() / "profiles" / "anna.json", "{ not json");
  E().profiles().open(dir().string());
  ASSERT_TRUE(h->start_level("menu", "game"));
  h->advance(1.1);
  EXPECT_EQ(room(), "rm_menu");
  EXPECT_EQ(engine::parse_json(read(dir() / "profiles" / "anna.json"))["vy_global"]["gamemode"], 0);
}

TEST_F(MenuStart, AChapterFillsTheProjectRecordOfTheProfileItLoads) {
  Boot([](const fs::path& d, engine::Engine& e) {
    write_anna_list(d);
    write(d / "profiles" / "anna.json", kAnnaState);
    fixture::install(e, fixture::ChapterPlan{});
  });
  write(dir() / "profiles" / "anna.json", kAnnaState);  // stored again without the record
  ASSERT_TRUE(h->start_level("level1"));
  ASSERT_EQ(E().current_start().level, "level1");
  EXPECT_EQ(h->get("/project/version"), E().config().text("project_version"));
  EXPECT_EQ(h->get("/progress/std/win_fx/done"), 1);
}

}  // namespace
}  // namespace menu_start_test
