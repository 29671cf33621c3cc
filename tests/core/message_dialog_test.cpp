// The message dialog: every message type with its text, its button row and the action of the
// button pressed, each in a fresh start; then re-opening, unknown types and the back key.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services.hpp"
#include "game/core/dialogs/play_dialogs.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "game/content/menu/rm_collectable2/rm_collectable2.hpp"
#include "game/content/menu/secretroom/rm_secretroom/rm_secretroom.hpp"
#include "harness/dialogs_fixture.hpp"

namespace message_dialog_test {
namespace {

using engine::Json;
namespace fs = std::filesystem;

// An extra asset root with the extras' media files, which the project does not ship, so that
// the save and install actions have something to copy. It lies in a temporary folder of its
// own (the game's assets are found under the asset root as ever) and is removed when the test
// program ends.
struct TempDir {
  // Owns the folder at this path. Copying a TempDir would give two destructors the same folder, so
  // the only instance is the static one in MediaRoot.
  std::string path;
  ~TempDir() {
    // The error_code overload reports a failure instead of throwing, which matters because an
    // exception leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Creates the folder on the first call and returns the same path on every later one, so all the
// fresh starts share one set of media files. The reference stays valid until the static is
// destroyed at program exit.
const std::string& MediaRoot() {
  static const TempDir root{[] {
    // mkdtemp needs a writable, null-terminated buffer and overwrites the six X characters in
    // place, so the pattern is a non-const string and holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "message-dialog-media-XXXXXX").string();
    // A throw here leaves the static uninitialised, so the next call of MediaRoot tries again.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create the media folder");
    const fs::path top = pattern;
    // The numbers match the choices the copying rows set: screen_scr 2, wallp_scr 3, cart_scr 5
    // and num_track 4. A row that copies another number needs its file added here.
    for (const char* file : {"menu/rm_extra/screensaver/screensaver_2/varnholt_qe.scr", "menu/rm_extra/wallpaper/wall_3",
                             "menu/rm_extra/concept_art/concept_5", "menu/rm_extra/music/soundtrack_4",
                             "menu/rm_collectable2/picture"}) {
      const fs::path p = top / "assets" / "levels" / file;
      fs::create_directories(p.parent_path());
      // Each file holds its own relative path as content, which keeps it from being empty. The
      // temporary stream is closed at the end of the statement, so the file is complete before the
      // game looks for it.
      std::ofstream(p) << file;
    }
    return top.string();
  }()};
  return root.path;
}

using Shown = dialogstest::DialogsWorld::Shown;

// Fixture for the tests below. GoogleTest builds a new object for each TEST_F, but the table test
// runs all its rows on a single object, so it calls fresh before each row to keep one row's state
// out of the next.
struct Messages : dialogstest::DialogsWorld {
  // A fresh start on the platform, in the room rm_a of a chapter with the profile "Tester".
  void fresh(const std::string& platform) {
    harness::HarnessOptions opts;
    opts.platform = platform;
    opts.extra_asset_roots = {MediaRoot()};
    // The reboot comes first because the room, the chapter and the profile are set up in the
    // engine it starts. Rooms a row adds in its setup belong to that start too.
    reboot(opts);
    add_room("rm_a");
    chapter();
    enter("rm_a");
  }
  bool closed() { return !on_stack("wnd_dialog_common"); }
  // Returned by reference, so a row can replace a dialog's Open as well as read its fields.
  game::DialogTable& table(const std::string& name) { return common().dialog[name]; }
  std::vector<std::string> profiles() { return E().profiles().list(); }
  void add_profiles(const std::vector<std::string>& names) {
    for (const auto& n : names) ASSERT_TRUE(E().profiles().add(n));
  }
  // An event of a progress type, saved to the profile file.
  void saved_event(const std::string& type, const std::string& event) {
    // Both entries are written in memory first and then saved together, so a later check that the
    // event is gone from the stored profile proves that the reset saved again. The gamewin mark is
    // what makes the progress a won one.
    vy()["progress"][type][event] = {{"done", true}};
    vy()["progress"][type]["common"]["gamewin"] = true;
    ASSERT_TRUE(E().profiles().save());
  }
  // False for a missing path and for a folder, so a folder created without the copy in it does not
  // pass.
  bool file(const std::string& path) { return fs::is_regular_file(path); }
  game::Game& level() { return *common().runtime().ctx->game; }
  game::RmSecretroom& secretroom() {
    // Loads and initialises the module only when it is not there yet. A row's setup and check
    // therefore get the same instance, and state set in the first can be compared in the second.
    if (!E().modules().find(game::RmSecretroom::kName)) E().load_module(game::RmSecretroom::kPath)->Init();
    return *E().modules().get<game::RmSecretroom>(game::RmSecretroom::kName);
  }
  // A stand-in chapter module: its start is recorded.
  void stand_in_level(const std::string& level) {
    // The factory runs later, when the level is started, so it takes the level name by value and
    // plain pointers to the runtime and the call list, not references to locals of this method.
    // For "level4" the module path is "assets/levels/level4/mod_level4".
    game::Runtime* rt = &common().runtime();
    auto* seen = &stand_in_calls;
    E().modules().add_factory("assets/levels/" + level + "/mod_" + level, [rt, seen, level] {
      return std::make_unique<flagstest::StandIn>(level, *rt, std::map<std::string, flagstest::StandIn::Op>{{"Start", nullptr}},
                                                  *seen);
    });
  }
  std::vector<std::string> opened_with(const std::string& dialog) {
    // What follows the mark is returned, one entry per matching log line in log order: "addprofile
    // command = new" gives "new". Comparing the whole list thus also checks that the dialog was
    // opened just once.
    std::vector<std::string> out;
    // The new-profile dialog traces its command; the stand-ins log theirs with a quote after it.
    const std::string mark = dialog == "addprofile" ? "addprofile command = " : "dialog " + dialog + ": not available yet (opened with '";
    for (const auto& line : E().log().lines())
      if (line.find(mark) != std::string::npos) out.push_back(line.substr(line.find(mark) + mark.size()));
    return out;
  }
};

// One row of the table. After a fresh start setup runs, the dialog is shown and compared with
// shown, the place in press is pressed, and check looks at the outcome.
struct Case {
  std::string type;
  std::string press;  // the place pressed
  Shown shown;        // text and labels; the text "" stands for str_dialog_common_<type>
  std::function<void(Messages&)> setup;
  std::function<void(Messages&)> check;
  // Last and with a default, so that only the rows for another platform need to name one.
  std::string platform = "pc";
};

// The members are the text and then the labels of the left, centre and right places; an empty
// label means that no button is shown there.
Shown Ok(const std::string& text = "") { return {text, "", "str_common_ok", ""}; }
Shown YesNo() { return {"", "str_common_yes", "", "str_common_no"}; }

// A plain file where the game would put the player's files.
void BlockFolder(const std::string& folder) {
  // With a plain file under the folder's name, neither the folder nor anything inside it can be
  // created, so the copy fails although the source file is there.
  fs::remove_all(folder);
  std::ofstream(folder) << "in the way";
}

// Nothing was saved: the warning is logged and the notice replaces the question.
void Told(Messages& w, const std::string& warning) {
  // Expects the same outcome for a choice out of range and for a failed copy: the window stays
  // open but now shows the type savefailed with a single OK.
  EXPECT_TRUE(w.h->log_has(warning)) << warning;
  EXPECT_FALSE(w.closed());
  EXPECT_EQ(w.table("common").fields["current"], "savefailed");
  EXPECT_EQ(w.message(), Ok("str_dialog_common_savefailed"));
  // The order of the three conditions matters. A plain file here is the one from BlockFolder and
  // has content, so is_empty would be false for it; and is_empty throws for a path that does not
  // exist, so that is ruled out before it is called.
  EXPECT_TRUE(fs::is_regular_file(w.E().profiles().documents_dir()) || !fs::exists(w.E().profiles().documents_dir()) ||
              fs::is_empty(w.E().profiles().documents_dir()));
}

// The check for buttons without an action. It demands an empty window list, so it does not fit a
// row that shows another dialog beneath the message.
void OnlyCloses(Messages& w) {
  EXPECT_TRUE(w.closed());
  EXPECT_TRUE(w.windows().empty());
  EXPECT_TRUE(w.profile_sets().empty());
  EXPECT_FALSE(w.E().restart_pending());
}

std::vector<Case> Cases() {
  const auto none = [](Messages&) {};
  std::vector<Case> cases{
      {"noaudio", "center", Ok(), [](Messages& w) { w.common().runtime().is_enabled_show_window = false; },
       [](Messages& w) {
         // The setup switched the flag off, so finding it on again shows that the button's action
         // ran and not just the closing.
         EXPECT_TRUE(w.closed());
         EXPECT_TRUE(w.common().runtime().is_enabled_show_window);
         EXPECT_EQ(w.profile_sets(), std::vector<std::string>{"Tester"});
       }},
      {"corrupt", "center", Ok(), none,
       [](Messages& w) {
         // The profile still exists, so it is selected again; the next row removes it first and
         // expects the new-profile dialog instead.
         EXPECT_TRUE(w.closed());
         EXPECT_EQ(w.profile_sets(), std::vector<std::string>{"Tester"});
       }},
      {"corrupt", "center", Ok(), [](Messages& w) { ASSERT_TRUE(w.E().profiles().remove("Tester")); },
       [](Messages& w) {
         EXPECT_TRUE(w.closed());
         EXPECT_TRUE(w.profile_sets().empty());
         EXPECT_EQ(w.windows(), std::vector<std::string>{"wnd_dialog_addprofile"});
         EXPECT_EQ(w.opened_with("addprofile"), std::vector<std::string>{"new"});
         // The dialog's home is the centre point here, while the row that deletes the last profile
         // expects the cursor position.
         EXPECT_EQ(w.stack().home("wnd_dialog_addprofile"), (engine::Point{512, 384})) << "from the centre";
       }},
      {"quit", "left", YesNo(), none,
       [](Messages& w) {
         EXPECT_TRUE(w.E().display().quit_requested());
         EXPECT_FALSE(w.closed()) << "the dialog stays while the application ends";
       }},
      {"quit", "left", YesNo(), none,
       [](Messages& w) {
         // On Android an exit request to the phone comes on top of the quit request that the row
         // before expects on its own.
         EXPECT_EQ(w.E().phone().requests(), std::vector<std::string>{"exit"});
         EXPECT_TRUE(w.E().display().quit_requested());
         EXPECT_FALSE(w.closed());
       },
       "android"},
      {"quit", "right", YesNo(), none,
       [](Messages& w) {
         OnlyCloses(w);
         EXPECT_FALSE(w.E().display().quit_requested());
       }},
      // Deleting the current profile selects the first of the list.
      {"delprofile", "left", YesNo(),
       [](Messages& w) {
         // An ASSERT in add_profiles returns only from that helper, so the test loop looks for
         // fatal failures after each setup.
         w.add_profiles({"Anna", "Bob"});
         // Replaces the profile dialog's Open with a recorder. The first entry comes from the show
         // in this setup and the second from the refill after the deletion, which gives the two
         // entries the check expects.
         w.table("profile").Open = [&w](const std::string&, engine::Point) { w.stand_in_calls.push_back("profile.Open"); };
         w.show("profile");
         // The slots count from 1. With the list Tester, Anna, Bob the mark 1 means Tester, and
         // after the deletion slot 1 holds Anna, who becomes the current profile.
         w.common().profile_dialogs().current = 1;
       },
       [](Messages& w) {
         EXPECT_EQ(w.profiles(), (std::vector<std::string>{"Anna", "Bob"}));
         EXPECT_EQ(w.profile_sets(), std::vector<std::string>{"Anna"});
         EXPECT_EQ(w.common().profile_dialogs().current, 1);
         for (const char* line : {"2 Tester", "2 Anna", "2 Bob"}) EXPECT_TRUE(w.h->log_has(line)) << line;
         EXPECT_EQ(w.effects("assets/levels/common/audio/aud_menu_delete_username"), 1);
         EXPECT_EQ(w.stand_in_calls, (std::vector<std::string>{"profile.Open", "profile.Open"})) << "refilled beneath";
         EXPECT_EQ(w.windows(), std::vector<std::string>{"wnd_dialog_profile"});
       }},
      // Deleting another profile keeps the current one selected and marked.
      {"delprofile", "left", YesNo(),
       [](Messages& w) {
         w.add_profiles({"Anna", "Bob"});
         // Bob is current in slot 3 and slot 1, Tester, is the one deleted. The list closes up to
         // Anna, Bob, so the mark has to end at 2 for Bob to stay selected. The mark is set after
         // the show so that it is the last value written.
         ASSERT_TRUE(w.E().profiles().set_current("Bob"));
         w.show("profile");
         w.common().profile_dialogs().current = 1;
       },
       [](Messages& w) {
         EXPECT_EQ(w.profiles(), (std::vector<std::string>{"Anna", "Bob"}));
         EXPECT_EQ(w.common().profile_dialogs().current, 2);
         EXPECT_EQ(w.profile_sets(), std::vector<std::string>{"Bob"});
       }},
      // Deleting the last profile asks for a new one, from the cursor.
      {"delprofile", "left", YesNo(), [](Messages& w) { w.show("profile"); },
       [](Messages& w) {
         EXPECT_TRUE(w.profiles().empty());
         EXPECT_TRUE(w.profile_sets().empty());
         EXPECT_EQ(w.common().profile_dialogs().is_fromdialogprofile, true);
         EXPECT_EQ(w.opened_with("addprofile"), std::vector<std::string>{"new"});
         // The list window stays open beneath, and is_fromdialogprofile records that the
         // new-profile dialog was reached from it.
         EXPECT_EQ(w.stack().home("wnd_dialog_addprofile"), w.E().input().cursor());
         EXPECT_EQ(w.windows(), (std::vector<std::string>{"wnd_dialog_profile", "wnd_dialog_addprofile"}));
       }},
      // A marked slot that holds no profile deletes nothing.
      {"delprofile", "left", YesNo(), [](Messages& w) { w.common().profile_dialogs().current = 4; },
       [](Messages& w) {
         // Only slot 1 is filled, so slot 4 is beyond the list. The dialog still closes, but no
         // profile is removed or selected.
         EXPECT_EQ(w.profiles(), std::vector<std::string>{"Tester"});
         EXPECT_TRUE(w.closed());
         EXPECT_TRUE(w.profile_sets().empty());
       }},
      {"delprofile", "right", YesNo(), none,
       [](Messages& w) {
         OnlyCloses(w);
         EXPECT_EQ(w.profiles(), std::vector<std::string>{"Tester"});
       }},
      // The play choice's reset: saved, marked for the custom game mode, on to the game mode.
      {"reset", "left", YesNo(),
       [](Messages& w) {
         // The type to reset is read from resetprogress, which the play choice would have set; the
         // row sets it by hand because it opens the message directly.
         w.saved_event("std", "get_coin");
         w.common().play_dialogs().resetprogress = "std";
         w.show("playchoice");
       },
       [](Messages& w) {
         // The event has to be gone both from the progress in memory and from the stored profile.
         EXPECT_TRUE(w.record("get_coin").is_null());
         EXPECT_TRUE(w.stored("/progress/std/get_coin").is_null()) << "saved";
         EXPECT_TRUE(w.impl().dialog_windows().dialog.is_reset);
         EXPECT_EQ(w.windows(), std::vector<std::string>{"wnd_dialog_gamemode"});
         EXPECT_TRUE(w.flag("dialog_gamemode_button_center", "visible")) << "its new-game form";
         EXPECT_FALSE(w.flag("dialog_gamemode_button_left", "visible")) << "its new-game form";
       }},
      {"reset", "right", YesNo(),
       [](Messages& w) {
         w.saved_event("std", "get_coin");
         w.common().play_dialogs().resetprogress = "std";
         w.show("playchoice");
       },
       [](Messages& w) {
         EXPECT_FALSE(w.record("get_coin").is_null());
         EXPECT_FALSE(w.impl().dialog_windows().dialog.is_reset);
         // Only the message closes; the play choice beneath it stays for another decision.
         EXPECT_EQ(w.windows(), std::vector<std::string>{"wnd_dialog_playchoice"});
       }},
      // Without a stored progress type nothing is reset.
      {"reset", "left", YesNo(), [](Messages& w) { w.saved_event("std", "get_coin"); },
       [](Messages& w) {
         EXPECT_FALSE(w.record("get_coin").is_null());
         EXPECT_FALSE(w.impl().dialog_windows().dialog.is_reset);
         EXPECT_TRUE(w.closed());
         EXPECT_FALSE(w.on_stack("wnd_dialog_gamemode"));
       }},
      // A won progress played again: yes resets it and offers the game mode ...
      {"reset2", "left", YesNo(),
       [](Messages& w) {
         // Two progress types are filled so that the check can tell a reset of the chosen one,
         // ext, from a reset of everything: get_key has to go and get_coin has to stay.
         w.saved_event("std", "get_coin");
         w.saved_event("ext", "get_key");
         w.common().dialog_playchoice_prg = "ext";
         w.show("playchoice");
       },
       [](Messages& w) {
         EXPECT_TRUE(w.record("get_key", "ext").is_null());
         EXPECT_FALSE(w.record("get_coin").is_null());
         EXPECT_TRUE(w.impl().dialog_windows().dialog.is_reset);
         EXPECT_EQ(w.windows(), std::vector<std::string>{"wnd_dialog_gamemode"});
       }},
      // ... and no enters its saved chapter without a reset.
      {"reset2", "right", YesNo(),
       [](Messages& w) {
         w.saved_event("ext", "get_key");
         w.vy()["progress"]["ext"]["common"]["chapter"] = "level4";
         w.common().dialog_playchoice_prg = "ext";
         w.stand_in_level("level4");
         w.show("playchoice");
       },
       [](Messages& w) {
         EXPECT_EQ(w.E().current_start().level, "level4");
         EXPECT_TRUE(w.E().current_start().param.is_null());
         EXPECT_EQ(w.stand_in_calls, std::vector<std::string>{"Start[null]"});
         // saved_event had set gamewin to true. Continuing clears it and sets gamestart, while the
         // event itself stays.
         EXPECT_EQ(w.vy()["progress"]["ext"]["common"]["gamewin"], false);
         EXPECT_EQ(w.vy()["progress"]["ext"]["common"]["gamestart"], true);
         EXPECT_EQ(w.vy()["currentprogress"], "ext");
         EXPECT_FALSE(w.record("get_key", "ext").is_null()) << "not reset";
       }},
      {"thxplaying", "center", Ok(), none,
       [](Messages& w) {
         EXPECT_EQ(w.E().current_start().level, "menu");
         EXPECT_EQ(w.E().current_start().param, "game");
       }},
      {"fpscheck", "left", YesNo(), none,
       [](Messages& w) {
         EXPECT_TRUE(w.E().display().performance_mode());
         EXPECT_EQ(w.prop("spr_dialog_options_perfmode_check_butt", "x"), -13);
         EXPECT_TRUE(w.closed());
       }},
      {"fpscheck", "right", YesNo(), none,
       [](Messages& w) {
         OnlyCloses(w);
         EXPECT_FALSE(w.E().display().performance_mode());
       }},
      {"secretroom_leave_challenge", "left", YesNo(), [](Messages& w) { w.stand_in("rm_extra", {{"GoToSecretroom_end", nullptr}}); },
       [](Messages& w) {
         EXPECT_TRUE(w.closed());
         EXPECT_EQ(w.stand_in_calls, std::vector<std::string>{"GoToSecretroom_end[]"});
       }},
      {"secretroom_leave_challenge", "right", YesNo(),
       [](Messages& w) {
         w.stand_in("rm_extra", {{"GoToSecretroom_end", nullptr}});
         // This row opens the message directly and not through the gate, so it pauses the level
         // itself; otherwise the check for a resumed level would pass without proving anything.
         w.E().display().set_level_paused(true);
       },
       [](Messages& w) {
         EXPECT_FALSE(w.E().display().level_paused());
         EXPECT_TRUE(w.closed());
         EXPECT_TRUE(w.stand_in_calls.empty());
       }},
      // Opened by the challenge's exit gate, which pauses the level.
      {"secretroom_leave_challenge2", "left", YesNo(),
       [](Messages& w) {
         w.add_room("rm_secretroom", {});
         w.records({}, "secret");
         // This call opens the dialog itself, so the test loop finds it on the stack and does not
         // show it a second time.
         w.secretroom().GoToSecretroom();
         EXPECT_TRUE(w.E().display().level_paused());
       },
       [](Messages& w) {
         EXPECT_TRUE(w.closed());
         EXPECT_FALSE(w.E().display().level_paused());
         // Straight after the press the progress in play is std. The room change needs time to
         // finish, and only after the second below is it secret again.
         EXPECT_EQ(w.progress_in_play(), "std");
         EXPECT_EQ(w.vy()["currentprogress"], "std");
         w.h->advance(1.0);
         EXPECT_EQ(w.screen(), "rm_secretroom");
         EXPECT_EQ(w.common().GetCurrentRoom(), "rm_a") << "not recorded";
         // The secret room runs under its own type again once it opens.
         EXPECT_EQ(w.progress_in_play(), "secret");
       }},
      {"secretroom_leave_challenge2", "right", YesNo(), [](Messages& w) { w.secretroom().GoToSecretroom(); },
       [](Messages& w) {
         EXPECT_TRUE(w.closed());
         EXPECT_FALSE(w.E().display().level_paused());
         // The wait is as long as in the yes row, so a room change started by mistake would show
         // here.
         w.h->advance(1.0);
         EXPECT_EQ(w.screen(), "rm_a");
       }},
      // The secret-room invitation inside a chapter: widgets off, close-up, subroom and map closed.
      {"dlg_open_bonusroom", "left", YesNo(),
       [](Messages& w) {
         w.add_room("rm_secretroom", {});
         w.add_room("rm_b", {}, {{{"name", "zz_b_box"}, {"visible", false}, {"input_rect", {-200, -150, 400, 300}}}});
         w.subroom().Define("zz_b_box");
         w.enter("rm_b");
         // The subroom takes time to open. The assertion after the wait makes sure that the row
         // really starts inside it, since the check later expects it to be closed.
         w.common().GotoSubRoom("zz_b_box");
         w.h->advance(1.0);
         ASSERT_TRUE(w.common().IsInSubRoom());
         ASSERT_TRUE(w.ui().WidgetAdd(game::widget::InterfaceWidget_BtnHint, 500));
         // Registered as a chapter registers them, below the window stack.
         ASSERT_TRUE(w.ui().WidgetAdd(game::widget::InterfaceWidget_Inventory, 3));
         ASSERT_TRUE(w.ui().CustomWidgetAdd(game::widget::InterfaceWidget_ComplexInv, game::IntComplexInv::kPath,
                                            game::IntComplexInv::kObject));
         w.closeup("lamp");
         w.open_closeup("lamp");
         w.stand_in("int_map_impl", {{"CloseLd", [&w](const engine::Args&) {
                                        w.impl().is_in_map = 0;  // as the map does when it closes
                                        return Json();
                                      }}});
         w.impl().is_in_map = 1;
         // Differs on purpose from the std progress in play, so the check can see that accepting
         // the invitation overwrites it.
         w.secretroom().SetCurProgress("ext");
       },
       [](Messages& w) {
         EXPECT_TRUE(w.closed());
         EXPECT_FALSE(w.flag(w.ui().WidgetName(game::widget::InterfaceWidget_BtnHint), "input"));
         EXPECT_FALSE(w.flag(game::IntInventory::kBar, "input"));
         EXPECT_TRUE(w.ui().inventory().GetCurrentComplexInv().empty());
         EXPECT_EQ(w.stand_in_calls, std::vector<std::string>{"CloseLd[]"});
         EXPECT_EQ(w.secretroom().cur_progress, "std");
         EXPECT_EQ(w.secretroom().secretroom_enter, "std");
         w.h->advance(1.0);
         EXPECT_FALSE(w.common().IsInSubRoom());
         EXPECT_EQ(w.screen(), "rm_secretroom");
         EXPECT_EQ(w.common().GetCurrentRoom(), "rm_b") << "not recorded";
       }},
      {"dlg_open_bonusroom", "right", YesNo(), none, OnlyCloses},
      // The extras' media: n is the extras room's choice at the moment of the click.
      {"setscr", "left", YesNo(), [](Messages& w) { w.level().screen_scr = 2; },
       [](Messages& w) {
         // The screensaver goes to a folder of its own, while wallpapers, concept art, music and
         // the picture are expected in the documents folder.
         EXPECT_TRUE(w.file(w.E().profiles().screensaver_dir() + "/varnholt_qe.scr"));
         EXPECT_TRUE(w.closed());
       }},
      {"setscr", "right", YesNo(), [](Messages& w) { w.level().screen_scr = 2; },
       [](Messages& w) {
         OnlyCloses(w);
         EXPECT_FALSE(w.file(w.E().profiles().screensaver_dir() + "/varnholt_qe.scr"));
       }},
      {"setwlp", "left", YesNo(), [](Messages& w) { w.level().wallp_scr = 3; },
       [](Messages& w) {
         EXPECT_TRUE(w.file(w.E().profiles().documents_dir() + "/wall_3"));
         EXPECT_TRUE(w.closed());
       }},
      // A choice outside the media there are, or a copy the platform refuses: a warning, and
      // the player is told that nothing was saved.
      {"setwlp", "left", YesNo(), [](Messages& w) { w.level().wallp_scr = 11; },
       [](Messages& w) { Told(w, "the extras' choice 11 is not one of 1 to 10"); }},
      {"setwlp", "left", YesNo(), [](Messages& w) { w.level().wallp_scr = 0; },
       [](Messages& w) { Told(w, "the extras' choice 0 is not one of 1 to 10"); }},
      {"savecart", "left", YesNo(), [](Messages& w) { w.level().cart_scr = 12; },
       [](Messages& w) { Told(w, "the extras' choice 12 is not one of 1 to 11"); }},
      {"savemusic", "left", YesNo(), [](Messages& w) { w.level().num_track = 6; },
       [](Messages& w) { Told(w, "the extras' choice 6 is not one of 1 to 5"); }},
      {"setscr", "left", YesNo(), [](Messages& w) { w.level().screen_scr = 3; },
       [](Messages& w) { Told(w, "the extras' choice 3 is not one of 1 to 2"); }},
      {"setwlp", "left", YesNo(),
       [](Messages& w) {
         w.level().wallp_scr = 3;
         // The choice 3 is valid and its file exists, so the only thing that can fail is the copy
         // to the blocked folder.
         BlockFolder(w.E().profiles().documents_dir());
       },
       [](Messages& w) { Told(w, "'assets/levels/menu/rm_extra/wallpaper/wall_3' was not copied"); }},
      {"savemusic", "left", YesNo(),
       [](Messages& w) {
         w.level().num_track = 4;
         BlockFolder(w.E().profiles().documents_dir());
       },
       [](Messages& w) { Told(w, "'assets/levels/menu/rm_extra/music/soundtrack_4' was not copied"); }},
      {"setscr", "left", YesNo(),
       [](Messages& w) {
         w.level().screen_scr = 2;
         BlockFolder(w.E().profiles().screensaver_dir());
       },
       [](Messages& w) { Told(w, "was not installed"); }},
      {"savefailed", "center", Ok(), none, OnlyCloses},
      {"savecart", "left", YesNo(), [](Messages& w) { w.level().cart_scr = 5; },
       [](Messages& w) { EXPECT_TRUE(w.file(w.E().profiles().documents_dir() + "/concept_5")); }},
      {"savemusic", "left", YesNo(), [](Messages& w) { w.level().num_track = 4; },
       [](Messages& w) { EXPECT_TRUE(w.file(w.E().profiles().documents_dir() + "/soundtrack_4")); }},
      // Opened by the picture-puzzle room's save button.
      {"savecart2", "left", YesNo(),
       [](Messages& w) {
         // The module has to be loaded before the text call can reach it. SavePicture opens the
         // dialog, and the click sound is counted before the press so that only the save button's
         // own sound is meant.
         w.E().load_module(game::RmCollectable2::kPath);
         w.E().run_text_call("rm_collectable2.SavePicture()");
         EXPECT_EQ(w.effects("assets/levels/common/audio/aud_menu_clk"), 1);
       },
       [](Messages& w) {
         EXPECT_TRUE(w.file(w.E().profiles().documents_dir() + "/picture"));
         EXPECT_TRUE(w.closed());
       }},
      // The confirmed skip reaches the puzzle on screen and recharges the skip button in full.
      {"skip_confirmation", "left", YesNo(), [](Messages& w) { ASSERT_TRUE(w.ui().WidgetAdd(game::widget::InterfaceWidget_BtnSkip, 500)); },
       [](Messages& w) {
         EXPECT_TRUE(w.closed());
         EXPECT_TRUE(w.h->log_has("RunPuzzleOp"));
         // A value of 1 is a full charge. The setup adds the skip widget so that there is a button
         // to recharge.
         EXPECT_NEAR(w.ui().buttons().ButtonSkipGetTime(), 1, 1e-9);
       }},
      {"skip_confirmation", "right", YesNo(), none,
       [](Messages& w) {
         OnlyCloses(w);
         EXPECT_FALSE(w.h->log_has("RunPuzzleOp"));
       }},
      // Personal data: show them (the same window, another type) or delete them.
      {"personaldata", "left", {"", "str_common_show", "str_common_delete", "str_common_no"}, none,
       [](Messages& w) {
         EXPECT_EQ(w.windows(), std::vector<std::string>{"wnd_dialog_common"});
         // The press replaces the row instead of closing the window, so the stack still holds one
         // entry and only the current type changes.
         EXPECT_EQ(w.table("common").fields["current"], "loaddata");
         EXPECT_EQ(w.message(), Ok("Personal Data Info"));
       }},
      {"personaldata", "left", {"", "str_common_show", "str_common_delete", "str_common_no"}, none,
       [](Messages& w) { EXPECT_EQ(w.message(), Ok(w.E().phone().personal_data())); }, "ios"},
      {"personaldata", "center", {"", "str_common_show", "str_common_delete", "str_common_no"},
       [](Messages& w) {
         // The intro room has to exist because the deletion ends there. Consent is given first, so
         // that finding it withdrawn afterwards means something.
         w.add_room("rm_intro", {});
         w.stand_in("rm_menu", {{"GDPRDeleteData", nullptr}});
         w.E().phone().set_consent(true);
       },
       [](Messages& w) {
         EXPECT_TRUE(w.closed());
         EXPECT_FALSE(w.E().phone().consent_given());
         EXPECT_EQ(w.stand_in_calls, std::vector<std::string>{"GDPRDeleteData[]"});
         w.h->advance(1.0);
         EXPECT_EQ(w.screen(), "rm_intro");
       },
       "android"},
      {"personaldata", "right", {"", "str_common_show", "str_common_delete", "str_common_no"}, none, OnlyCloses},
      {"loaddata", "center", Ok("Personal Data Info"), none, OnlyCloses},
  };
  // The rows that only tell something and close.
  for (const char* type : {"emptyfield", "existprofile", "secretroom_first", "bonus_level", "bonus_level_win", "extgame",
                           "needmorestars", "playhop", "playmg"})
    cases.push_back({type, "center", Ok(), none, OnlyCloses});
  return cases;
}

TEST_F(Messages, EveryTypeShowsItsTextAndButtonRowAndThePressedButtonRunsItsAction) {
  // Taken by value because the loop fills in the default text below. Each row is built once by
  // Cases and used for a single start.
  for (Case c : Cases()) {
    // Names the row in every failure message; the platform is included because some types appear
    // once per platform with the same button.
    SCOPED_TRACE(c.type + " " + c.press + " on " + c.platform);
    fresh(c.platform);
    c.setup(*this);
    // A failed ASSERT inside a setup or check leaves only that function, so the loop has to stop
    // here itself. Otherwise it would go on with a half-prepared start.
    if (HasFatalFailure()) return;
    // Some setups open the message through the game's own path. Showing it again would hide a
    // fault in that path, so for them only the time to finish opening is given.
    if (closed()) show("common", c.type);
    else h->advance(0.35);
    if (c.shown.text.empty()) c.shown.text = "str_dialog_common_" + c.type;
    EXPECT_EQ(message(), c.shown);
    EXPECT_EQ(table("common").fields["current"], c.type);
    // An assertion, since without a button at that place the check would judge an action that
    // never ran.
    ASSERT_TRUE(press(c.press));
    c.check(*this);
    if (HasFatalFailure()) return;
  }
}

TEST_F(Messages, ReopeningReplacesTheRowAndAPressRunsTheRowShownAtThatMoment) {
  show("common", "quit");
  // Called while the quit message is still open. The stack has to keep a single entry, and a press
  // on the left, a place both rows use, has to run the skip and not the quit.
  common().DialogWindowShow("common", "skip_confirmation");
  EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_common"});
  EXPECT_EQ(message(), (Shown{"str_dialog_common_skip_confirmation", "str_common_yes", "", "str_common_no"}));
  ASSERT_TRUE(press("left"));
  EXPECT_FALSE(E().display().quit_requested());
  EXPECT_TRUE(h->log_has("RunPuzzleOp"));
  EXPECT_TRUE(closed());

  // One button after three: the side places lose their handlers as well.
  show("common", "quit");
  common().DialogWindowShow("common", "noaudio");
  // The quit row uses the left place and the noaudio row only the centre, so a handler left over
  // here could still end the application from a button that is no longer shown.
  EXPECT_EQ(scene().handler(scene().find("dialog_common_button_left"), engine::on::Up), nullptr);
}

TEST_F(Messages, AnUnknownTypeOffersAnOkThatCloses) {
  // The start may already have logged warnings, so only the increase counts.
  const int warnings = E().log().warnings();
  show("common", "nosuchtype");
  EXPECT_GT(E().log().warnings(), warnings);
  // The text key is still built from the unknown name, with the usual single OK in the centre.
  EXPECT_EQ(message(), Ok("str_dialog_common_nosuchtype"));
  ASSERT_TRUE(press("center"));
  EXPECT_TRUE(closed());
}

TEST_F(Messages, TheBackKeyClosesWithoutTheRowsAction) {
  show("common", "noaudio");
  // This call stands for the back key: it returns true and the window is gone after it.
  EXPECT_EQ(stack().GetIntShown(), true);
  EXPECT_TRUE(closed());
  EXPECT_FALSE(dialog_open());
  // The OK of noaudio would have selected the profile again, so an empty list shows that closing
  // this way skips the action.
  EXPECT_TRUE(profile_sets().empty());
}

}  // namespace
}  // namespace message_dialog_test
