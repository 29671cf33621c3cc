// The message dialog `common` (window "wnd_dialog_common"): a text and up to three buttons for
// every yes/no or OK question of the game. A message type selects a row of the table's
// `buttons`, which gives each button place a label and the action it runs.
#include "engine/profiles.hpp"
#include "engine/scene.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/play_dialogs.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
// Key of this dialog in the `dialog` map and the name DialogWindowShow and DialogWindowHide take.
// The click handler that Open installs spells "common" out again in its string, so the two must
// stay equal.
constexpr const char* kName = "common";
constexpr const char* kText = "txt_dialog_common";
// Each place serves both as a key in a row and as the suffix of a widget name, so renaming one
// means changing the rows and the scene objects together.
constexpr const char* kPlaces[] = {"left", "center", "right"};
constexpr const char* kDeleteSound = "assets/levels/common/audio/aud_menu_delete_username";
constexpr const char* kPerfModeKnob = "spr_dialog_options_perfmode_check_butt";
constexpr double kPerfModeKnobOff = -13;
constexpr const char* kExtrasDir = "assets/levels/menu/rm_extra/";
// The extras room's media: screensavers, wallpapers, concept art and soundtracks.
constexpr int kScreensavers = 2;
// The media counts are inclusive upper bounds of a choice that starts at 1: with 10 wallpapers, 1
// to 10 pass extras_choice, while 0 and 11 are refused.
constexpr int kWallpapers = 10;
constexpr int kConceptArt = 11;
constexpr int kSoundtracks = 5;
constexpr const char* kPicturePuzzlePicture = "assets/levels/menu/rm_collectable2/picture";

// A button entry {text, func}; an empty label means no button in that place.
engine::Json Button(const char* text, const char* func) { return {{"text", text}, {"func", func}}; }
// Sets only the centre place; Open hides a place that the row leaves out, so left and right need
// no empty entries.
engine::Json Ok(const char* func) { return {{"center", Button("ok", func)}}; }
engine::Json YesNo(const char* yes, const char* no) { return {{"left", Button("yes", yes)}, {"right", Button("no", no)}}; }

// The row table: message type -> {left, center, right} of {text, func}.
engine::Json Rows() {
  // The type also forms the text id "str_dialog_common_" + type, so a new row needs a string of
  // that name. The func is matched with a key of `actions` at the click, case included: "Reset2"
  // and "Reset_close" are separate actions.
  return {
      {"noaudio", Ok("NoAudio")},
      {"corrupt", Ok("Corrupt")},
      {"quit", YesNo("Quit", "Close")},
      {"emptyfield", Ok("Close")},
      {"existprofile", Ok("Close")},
      {"delprofile", YesNo("DelProfile", "Close")},
      {"reset", YesNo("Reset", "Close")},
      {"reset2", YesNo("Reset2", "Reset_close")},
      {"thxplaying", Ok("ThxPlaying")},
      {"fpscheck", YesNo("PerfModeOff", "Close")},
      {"secretroom_first", Ok("Close")},
      {"secretroom_leave_challenge", YesNo("GoToSecretroom", "GoToSecretroomClose")},
      {"secretroom_leave_challenge2", YesNo("GoToSecretroom2", "GoToSecretroomClose")},
      {"bonus_level", Ok("Close")},
      {"bonus_level_win", Ok("Close")},
      {"dlg_open_bonusroom", YesNo("goto_secretroom", "Close")},
      {"extgame", Ok("Close")},
      {"needmorestars", Ok("Close")},
      {"playhop", Ok("Close")},
      {"playmg", Ok("Close")},
      {"setscr", YesNo("Setscr", "Close")},
      {"setwlp", YesNo("Setwlp", "Close")},
      {"savecart", YesNo("Savecart", "Close")},
      {"savemusic", YesNo("Savemusic", "Close")},
      {"savecart2", YesNo("Savecart2", "Close")},
      {"savefailed", Ok("Close")},
      {"nosave", Ok("Close")},
      {"skip_confirmation", YesNo("skip_mg", "Close")},
      {"personaldata",
       {{"left", Button("show", "LoadData")}, {"center", Button("delete", "DeleteData")}, {"right", Button("no", "Close")}}},
      {"loaddata", Ok("Close")},
  };
}

// The button and its label are two scene objects: for "left" they are dialog_common_button_left
// and txt_dialog_common_button_left.
std::string PlaceButton(const std::string& place) { return std::string("dialog_common_button_") + place; }
std::string PlaceLabel(const std::string& place) { return std::string("txt_dialog_common_button_") + place; }
}  // namespace

// Builds the table in a local and stores it in `dialog` as the last step. Open records the message
// type in `current`; a click passes its place to ButtonMouseDown, which finds the row by that
// type, then the func by place, then the action by func. The callbacks look up dialog[kName] when
// they run, because the local is gone by then.
void Common::AddMessageDialog() {
  DialogTable t;
  t.fields["buttons"] = Rows();
  t.fields["current"] = "";

  t.Open = [this](const std::string& type, engine::Point) {
    auto& E = eng();
    auto& scene = E.scene();
    DialogTable& self = dialog[kName];
    self.fields["current"] = type;
    // An unknown type yields a null value here, not an exception, and the object test below
    // catches it.
    engine::Json row = self.fields["buttons"].value(type, engine::Json());
    if (!row.is_object()) {
      // The player must still be able to leave the window.
      E.log().warning("message dialog: no row for the type '" + type + "'; only OK is offered");
      // This row is not stored in the table. ButtonMouseDown falls back to the same Ok("Close")
      // for an unknown type, so the click on OK still finds its action; change both together.
      row = Ok("Close");
    }
    std::string text = "str_dialog_common_" + type;
    // The personal data is the message itself, so for this one type it takes the place of the
    // string id.
    if (type == "loaddata") text = E.phone().in_devices() ? E.phone().personal_data() : "Personal Data Info";
    scene.set_many({{kText, {{"text", text}, {"visible", true}}}});
    for (const char* place : kPlaces) {
      const std::string button = PlaceButton(place);
      const auto entry = row.find(place);
      if (entry == row.end()) {
        // The buttons are shared by all message types, so a hidden one also loses the handler of
        // an earlier type. After "quit" (left and right) comes "corrupt" (centre), and both side
        // buttons are cleared.
        scene.set_handler(button, engine::on::Up, engine::Handler{});
        scene.set_many({{button, {{"visible", false}, {"input", false}}}});
        continue;
      }
      scene.set_prop(PlaceLabel(place), "text", "str_common_" + entry->value("text", std::string()));
      scene.set_many({{button, {{"visible", true}, {"input", true}}}});
      // The handler carries the place and not the action, so the same string suits each type that
      // uses this button.
      scene.set_handler(button, engine::on::Up,
                        engine::Handler{std::string("common.DialogButtonMouseDown(\"common\", \"") + place + "\")", {}});
    }
  };

  // The row of the type on screen at the moment of the click decides.
  t.ButtonMouseDown = [this](const std::string& place, const engine::Json&) {
    DialogTable& self = dialog[kName];
    // A value that is not a string counts as the empty type, which keeps get<std::string>() from
    // throwing.
    const engine::Json current = self.fields.value("current", engine::Json(""));
    const std::string type = current.is_string() ? current.get<std::string>() : "";
    const engine::Json row = self.fields["buttons"].value(type, Ok("Close"));
    const engine::Json entry = row.value(place, engine::Json());
    if (!entry.is_object() || !entry.contains("func") || !entry["func"].is_string()) {
      eng().log().warning("message dialog " + type + ": no button in the place '" + place + "'");
      return;
    }
    const std::string func = entry["func"].get<std::string>();
    const auto action = self.actions.find(func);
    // An entry may exist with an empty function, and calling that would throw; it is treated like
    // a missing action.
    if (action == self.actions.end() || !action->second) {
      eng().log().warning("message dialog " + type + ": no action '" + func + "'");
      return;
    }
    // A copy: the action may rebuild the table.
    const auto run = action->second;
    run();
  };

  t.Close = [this](std::optional<std::string>) { DialogWindowHide(kName); };

  auto close = [this] { DialogWindowHide(kName); };
  auto& a = t.actions;
  a["Close"] = close;

  // Answers the notice of SoundDeviceCheck, which turned the window flag off and left defaults in
  // memory with the claim dropped. The flag goes back on, then the profile's check loads the
  // stored state over those defaults.
  a["NoAudio"] = [this, close] {
    close();
    rt_.is_enabled_show_window = true;
    SelectProfile(eng().profiles().current());
  };

  a["Corrupt"] = [this, close] {
    // Closing comes first: selecting a profile that is still damaged makes ProfileCheck show
    // "corrupt" in this same window, and a later close would hide it.
    close();
    auto& profiles = eng().profiles();
    if (profiles.list().empty()) {
      cmn().LogTrace({"message dialog corrupt: no profile is left; the new-profile dialog opens"});
      DialogWindowShow("addprofile", "new", false);
      return;
    }
    SelectProfile(profiles.current());
  };

  a["DelProfile"] = [this, close] {
    auto& E = eng();
    auto& profiles = E.profiles();
    std::vector<std::string> list = profiles.list();
    const std::string current = profiles.current();
    const int marked = profile_dialogs().current;
    // The marked slot counts from 1: with three profiles 1 to 3 are valid, and slot 1 is list[0].
    if (marked < 1 || marked > static_cast<int>(list.size())) {
      E.log().warning("message dialog delprofile: the marked slot " + std::to_string(marked) +
                      " holds no profile; nothing is deleted");
      close();
      return;
    }
    const std::string deleted = list[marked - 1];
    // Compared before the removal, while `current` and the list still describe the same state.
    const bool was_current = deleted == current;
    for (const std::string& name : list) cmn().LogTrace({"2 " + name});
    if (!profiles.remove(deleted)) E.log().warning("message dialog delprofile: the profile '" + deleted + "' cannot be deleted");
    close();
    // Read again from the store, so the steps below follow what is really there, even when the
    // removal was refused.
    list = profiles.list();
    if (list.empty()) {
      profile_dialogs().is_fromdialogprofile = true;
      DialogWindowShow("addprofile", "new", true);
    } else {
      // If the current profile was deleted, the first one left takes over. Otherwise the current
      // one stays selected at its new position: from A, B, C with C current, deleting A leaves B,
      // C, and C is found at index 1, slot 2. If it isn't found, slot 1 stands.
      int slot = 1;
      if (!was_current)
        for (std::size_t i = 0; i < list.size(); ++i)
          if (list[i] == current) {
            slot = static_cast<int>(i) + 1;
            break;
          }
      profile_dialogs().current = slot;
      SelectProfile(list[slot - 1]);
    }
    cmn().PlayAudio("snd", kDeleteSound);
    // Called directly, after the list and the marked slot have their new values, so the profile
    // dialog opens on the state after the deletion.
    if (const auto it = dialog.find("profile"); it != dialog.end() && it->second.Open) it->second.Open("", kDialogCentre);
  };

  // Resets a progress type, saves, and offers the game mode for the fresh start.
  auto reset = [this, close](const std::string& type) {
    auto& E = eng();
    if (!SavedState::is_progress_type(type)) {
      E.log().warning("message dialog: no progress type '" + type + "' to reset; nothing is reset");
      close();
      return;
    }
    SavedState saved(E);
    std::optional<engine::Json> previous;
    // `rec` points into the saved state that is about to be reset; the copy keeps the old values
    // apart from it. Without a record, ProgressReset gets an empty optional.
    if (const engine::Json* rec = saved.common_record(type)) previous = *rec;
    ProgressReset(type, previous);
    // A failed save is only logged: the reset stands in memory and the new-game choice still
    // opens.
    if (!E.profiles().save()) E.log().warning("message dialog: the profiles were not saved after the reset of " + type);
    if (DialogServices* ds = dialog_services()) ds->SetDialogReset(true);
    close();
    DialogWindowHide("playchoice");
    DialogWindowShow("gamemode", "newgame", false);
  };
  // Reset and Reset2 differ in where the progress type comes from; both read it at the click, not
  // when the table is built.
  a["Reset"] = [this, reset] {
    reset(play_dialogs().resetprogress);
  };
  a["Reset2"] = [this, reset] { reset(dialog_playchoice_prg); };

  // The "no" of reset2 keeps the progress and continues it: the record is marked as started and
  // not won, then the level switches to its stored chapter.
  a["Reset_close"] = [this, close] {
    auto& E = eng();
    close();
    DialogWindowHide("playchoice");
    const std::string type = dialog_playchoice_prg;
    SavedState saved(E);
    if (!SavedState::is_progress_type(type) || !saved.common_record(type)) {
      E.log().warning("message dialog reset2: no saved progress '" + type + "' to continue");
      return;
    }
    (*saved.common_record(type))["gamewin"] = false;
    saved.set_currentprogress(type);
    engine::Json& rec = *saved.common_record(type);
    // MenuPlay tests this field: once it is true, Play opens "playchoice" instead of the new-game
    // mode choice.
    if (!rec.value("gamestart", false)) rec["gamestart"] = true;
    E.cursors().set(CURSOR_DEFAULT);
    cmn().is_inmenunow = false;
    const std::string chapter = saved.chapter(type);
    // The chapter is captured by value, since `saved` and the other locals may be gone when the
    // morph runs the callback.
    MenuMorph([this, chapter] { LevelSwitch(chapter); });
  };

  a["PerfModeOff"] = [this, close] {
    eng().display().set_performance_mode(true);
    eng().scene().set_prop(kPerfModeKnob, "x", kPerfModeKnobOff);
    close();
  };

  // Calls an operation of a room module that another part of the game builds.
  auto room_call = [this](const std::string& module, const std::string& op, const engine::Args& args = {}) {
    // The target module may not be loaded or may lack the operation; the click then logs a warning
    // and the rest of the action goes on.
    if (!eng().modules().has_op(module, op)) {
      eng().log().warning("message dialog: " + module + "." + op + " is not available");
      return;
    }
    eng().modules().call(module, op, args);
  };
  a["GoToSecretroom"] = [close, room_call] {
    close();
    room_call("rm_extra", "GoToSecretroom_end");
  };
  a["GoToSecretroom2"] = [close, room_call] {
    close();
    room_call("rm_secretroom", "GoToSecretroom_end");
  };
  // The "no" of both leave-challenge questions: the player stays, so the level pause is lifted.
  a["GoToSecretroomClose"] = [this, close] {
    eng().display().set_level_paused(false);
    close();
  };

  a["goto_secretroom"] = [this, close, room_call] {
    auto& E = eng();
    close();
    if (auto* ui = module<InterfaceCalls>(module_name::kInterface)) ui->WidgetsOffForBonusRoom();
    if (IsInSubRoom()) CloseSubRoom();
    if (DialogServices* ds = dialog_services(); ds && ds->MapOpen()) room_call("int_map_impl", "CloseLd");
    // The secret room receives the current progress type in both calls below before GotoRoom opens
    // it; keep that order.
    const std::string progress = SavedState(E).currentprogress();
    room_call("rm_secretroom", "SetCurProgress", {progress});
    room_call("rm_secretroom", "SetSecretroomEnter", {progress});
    GotoRoom("rm_secretroom", std::nullopt, true);
  };

  auto switch_to = [this](const std::string& room) {
    if (auto* rooms = module<Room>(module_name::kRoom)) rooms->Switch(room);
    else eng().log().warning("message dialog: no room module to switch to " + room);
  };
  a["secretpuzzle_close"] = [close, switch_to] {
    close();
    switch_to("rm_extra");
  };
  // Returns to the recorded current room, where secretpuzzle_close goes to the fixed room
  // rm_extra.
  a["secretpuzzle_close2"] = [this, close, switch_to] {
    close();
    if (const auto room = GetCurrentRoom()) switch_to(*room);
    else eng().log().warning("message dialog: no recorded room to go back to");
  };

  a["skip_mg"] = [this, close] {
    close();
    DialogServices* ds = dialog_services();
    if (!ds || !ds->SkipPuzzle()) eng().log().warning("message dialog skip_confirmation: no puzzle on screen to skip");
    // Runs whether or not a puzzle was skipped.
    if (auto* ui = module<InterfaceCalls>(module_name::kInterface)) ui->ButtonSkipReload(1);
  };

  // Left on the screen while the application ends.
  a["Quit"] = [this] {
    if (eng().display().platform() == "android") eng().phone().exit_app();
    else eng().display().quit();
  };

  // The extras' media go to the player; n is the extras room's choice at the moment of the click,
  // one of the pages or tracks there are. A copy the platform refuses is told to the player.
  auto extras_choice = [this](int Game::*field, int count) -> std::optional<int> {
    if (!ctx().game) {
      eng().log().warning("message dialog: no level tables; the extras' choice is unknown");
      return std::nullopt;
    }
    // The member pointer lets one range check serve all four choices, and the field is read at the
    // click.
    const int n = (*ctx().game).*field;
    if (n < 1 || n > count) {
      eng().log().warning("message dialog: the extras' choice " + std::to_string(n) + " is not one of 1 to " +
                          std::to_string(count) + "; nothing is saved");
      return std::nullopt;
    }
    return n;
  };
  auto hand_over = [this](const std::string& asset) {
    // Keeps the part after the last slash: ".../wallpaper/wall_3" is copied as "wall_3". Without a
    // slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string file = asset.substr(asset.rfind('/') + 1);
    if (eng().profiles().copy_to_documents(asset, file)) return true;
    eng().log().warning("message dialog: '" + asset + "' was not copied to the documents folder");
    return false;
  };
  auto saved_or_told = [this, close](bool saved) {
    // The failure message uses this same window, so the question must be closed before it is
    // shown.
    close();
    if (!saved) DialogWindowShow(kName, "savefailed", false);
  };
  a["Setscr"] = [this, extras_choice, saved_or_told] {
    bool saved = false;
    if (const auto n = extras_choice(&Game::screen_scr, kScreensavers)) {
      const std::string asset = std::string(kExtrasDir) + "screensaver/screensaver_" + std::to_string(*n) + "/varnholt_qe.scr";
      saved = eng().profiles().install_screensaver(asset);
      if (!saved) eng().log().warning("message dialog: the screensaver '" + asset + "' was not installed");
    }
    // A refused choice leaves `saved` false, so the player gets the same "savefailed" message as
    // for a failed installation.
    saved_or_told(saved);
  };
  a["Setwlp"] = [extras_choice, hand_over, saved_or_told] {
    const auto n = extras_choice(&Game::wallp_scr, kWallpapers);
    // The && stops at an empty choice, so *n is read only when it holds a number; an empty choice
    // reports as a failed save.
    saved_or_told(n && hand_over(std::string(kExtrasDir) + "wallpaper/wall_" + std::to_string(*n)));
  };
  a["Savecart"] = [extras_choice, hand_over, saved_or_told] {
    const auto n = extras_choice(&Game::cart_scr, kConceptArt);
    saved_or_told(n && hand_over(std::string(kExtrasDir) + "concept_art/concept_" + std::to_string(*n)));
  };
  // One fixed picture, so there is no choice to check.
  a["Savecart2"] = [hand_over, saved_or_told] { saved_or_told(hand_over(kPicturePuzzlePicture)); };
  // The engine copies sound files like any other file.
  a["Savemusic"] = [extras_choice, hand_over, saved_or_told] {
    const auto n = extras_choice(&Game::num_track, kSoundtracks);
    saved_or_told(n && hand_over(std::string(kExtrasDir) + "music/soundtrack_" + std::to_string(*n)));
  };

  a["LoadData"] = [this] {
    // Hidden and shown again under the type "loaddata": Open then replaces the three buttons with
    // a single OK that closes.
    DialogWindowHide(kName);
    DialogWindowShow(kName, "loaddata", false);
  };
  a["DeleteData"] = [this, room_call] {
    auto& E = eng();
    DialogWindowHide(kName);
    if (E.phone().in_devices()) {
      E.phone().delete_personal_data();
      E.phone().set_consent(false);
    }
    // The menu's own cleanup is called before GotoRoom leaves for the intro, and it runs without a
    // device as well.
    room_call("rm_menu", "GDPRDeleteData");
    GotoRoom("rm_intro");
  };

  // Replaces any table stored earlier under this name, along with its fields and actions. The
  // lambdas hold `this`, so the table must not outlive this object.
  dialog[kName] = std::move(t);
}

// Passing false makes ProfileSet run ProfileCheck, which loads the stored state and may open
// another window. The actions here therefore close their own message before calling this.
void Common::SelectProfile(const std::string& name) {
  eng().log().debug("message dialog: the profile '" + name + "' is selected with its check");
  ProfileSet(name, false);
}

}  // namespace game
