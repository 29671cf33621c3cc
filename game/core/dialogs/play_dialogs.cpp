/*
 * Fills the play-choice cards and the game-mode checks from the saved state and carries out what
 * their buttons ask. Register puts callbacks into the dialog registry, and button presses arrive
 * there as a name and a JSON parameter. Play and GameModeClose with "center" end alike: the
 * progress record gets gamestart, the menu flag is cleared, and MenuMorph is given a callback that
 * switches to the chapter. The mode being chosen is held in the scene alone: GameModeCheckDown
 * lights it and LitMode reads it back on closing.
 */
#include "game/core/dialogs/play_dialogs.hpp"

#include <array>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
constexpr const char* kPlayChoice = "playchoice";
constexpr const char* kGameMode = "gamemode";
constexpr std::array<const char*, 2> kCardTypes{"std", "ext"};
// Mode n has the name at position n.
constexpr std::array<const char*, 4> kModes{"casual", "advanced", "hardcore", "custom"};
// The x of the story card: 0 while it is the only card, -230 once the bonus card is shown too.
constexpr double kStoryCardAlone = 0;
constexpr double kStoryCardBeside = -230;
constexpr double kKnobLit = 17;
constexpr double kKnobUnlit = -16;
constexpr int kUsageChapterStart = 6;
constexpr int kUsageGameMode = 7;

std::string Card(const std::string& type) { return "obj_dialog_playchoice_" + type; }
std::string Light(const std::string& mode) { return "spr_dialog_gamemode_" + mode + "_check_light"; }
std::string Glow(const std::string& mode) { return "anm_dialog_gamemode_" + mode + "_light"; }
std::string Knob(const std::string& mode) { return "spr_dialog_gamemode_" + mode + "_check_butt"; }
}  // namespace

PlayDialogs::PlayDialogs(Common& common) : common_(common) {}

// The callbacks capture this, so the object must stay alive and in place as long as the registry
// can call them.
void PlayDialogs::Register() {
  DialogTable pc;
  pc.Open = [this](const std::string&, engine::Point) { PlayChoiceOpen(); };
  pc.ButtonMouseDown = [this](const std::string& button, const engine::Json& param) {
    const std::string type = param.is_string() ? param.get<std::string>() : "";
    if (button == "center") PlayChoiceClose();
    else if (button == "play") Play(type);
    else if (button == "reset") Reset(type);
  };
  pc.Close = [this](std::optional<std::string>) { PlayChoiceClose(); };
  common_.dialog[kPlayChoice] = std::move(pc);

  DialogTable gm;
  gm.Open = [this](const std::string& sender, engine::Point) { GameModeOpen(sender); };
  gm.ButtonMouseDown = [this](const std::string& button, const engine::Json& param) {
    // A parameter that is no string is turned into its JSON text, so the number 2 becomes "2",
    // matches no mode and shows up readably in the warning.
    if (button == "check") GameModeCheckDown(param.is_string() ? param.get<std::string>() : param.dump());
    else GameModeClose(button);
  };
  gm.Close = [this](std::optional<std::string> sender) { GameModeClose(std::move(sender)); };
  common_.dialog[kGameMode] = std::move(gm);
}

// --- play choice --------------------------------------------------------------------------------

void PlayDialogs::PlayChoiceOpen() {
  auto& E = common_.eng();
  auto& scene = E.scene();
  SavedState saved(E);
  const bool won = args::FieldIsTrue(saved.root(), "global_gamewin");
  scene.set_many({
      {Card("std"), {{"x", won ? kStoryCardBeside : kStoryCardAlone}}},
      {Card("ext"), {{"input", won}, {"visible", won}}},
      {"spr_dialog_playchoice_std", {{"visible", !won}}},
      {"spr_dialog_playchoice_ext", {{"visible", won}}},
  });
  // A save without this entry yields a JSON null, which is handed on to miniback_suffix as it is.
  const engine::Json minibacks = saved.root().value("rooms_minibacks", engine::Json());
  for (const char* type : kCardTypes) {
    const std::string t = type;
    const engine::Json* rec = saved.common_record(t);
    const bool started = args::FieldIsTrue(rec, "gamestart");
    std::string picture = "assets/levels/common/playchoice_" + t + "_miniback";
    if (started) {
      // A started progress shows the room it stands in: chapter "one", room "hall" and an empty
      // suffix give assets/levels/one/hall/miniback.
      const std::string room = saved.currentroom(t).value_or("");
      picture = "assets/levels/" + saved.chapter(t) + "/" + room + "/miniback" + SavedState::miniback_suffix(minibacks, room);
    }
    scene.set_many({
        {"txt_dialog_playchoice_" + t + "_button_play",
         {{"text", started ? "str_dialog_playchoice_continue" : "str_dialog_playchoice_play"}}},
        {"spr_dialog_playchoice_" + t + "_button_reset", {{"input", started}}},
        {"spr_dialog_playchoice_" + t + "_miniback", {{"picture", picture}}},
    });
  }
}

void PlayDialogs::Play(const std::string& type) {
  auto& E = common_.eng();
  SavedState saved(E);
  // "secret" is refused here even though it may count as a progress type, because the dialog has
  // cards for "std" and "ext" only. Every refusal ends as a null rec.
  engine::Json* rec = SavedState::is_progress_type(type) && type != "secret" ? saved.common_record(type) : nullptr;
  if (!rec) {
    E.log().warning("dialog playchoice: no progress '" + type + "' to play; nothing starts");
    return;
  }
  // A won progress returns here before anything is saved or hidden, so the play choice stays as it
  // was under the question.
  if (args::FieldIsTrue(rec, "gamewin")) {
    common_.DialogWindowShow("common", "reset2", true);
    return;
  }
  common_.DialogWindowHide(kPlayChoice);
  // The record is looked up afresh after this call instead of through rec, so nothing depends on
  // the earlier pointer surviving the change.
  saved.set_currentprogress(type);
  (*saved.common_record(type))["gamestart"] = true;
  E.cursors().set(CURSOR_DEFAULT);
  common_.cmn().is_inmenunow = false;
  const std::string chapter = saved.chapter(type);
  // The chapter is captured by value, since the local string is gone if the callback runs after
  // Play has returned.
  common_.MenuMorph([this, chapter] {
    auto& phone = common_.eng().phone();
    if (phone.in_devices()) phone.usage_event(kUsageChapterStart);
    common_.LevelSwitch(chapter);
  });
}

void PlayDialogs::Reset(const std::string& type) {
  // Stored before the question is shown, so that the type is already there for whoever handles the
  // answer.
  resetprogress = type;
  common_.DialogWindowShow("common", "reset", true);
}

void PlayDialogs::PlayChoiceClose() { common_.DialogWindowHide(kPlayChoice); }

// --- game mode ----------------------------------------------------------------------------------

void PlayDialogs::GameModeOpen(const std::string& sender) {
  const engine::Json layout = {{"newgame", {false, true, false}}, {"options", {true, false, true}}};
  common_.DialogButtonsSet(kGameMode, layout, sender);
  // The saved mode number is the index into kModes, so 2 lights "hardcore".
  GameModeCheckDown(kModes[static_cast<std::size_t>(SavedState(common_.eng()).gamemode())]);
}

void PlayDialogs::GameModeCheckDown(const std::string& mode) {
  auto& E = common_.eng();
  bool known = false;
  for (const char* m : kModes) known = known || mode == m;
  // An unknown name must leave before the loop below, which would otherwise unlight all four modes
  // and leave LitMode nothing to find.
  if (!known) {
    E.log().warning("dialog gamemode: no game mode '" + mode + "' to light; the lit mode stays");
    return;
  }
  // Every mode is written, not just the chosen one, which keeps exactly one light at alpha 1.
  for (const char* m : kModes) {
    const bool lit = mode == m;
    E.scene().set_many({
        {Light(m), {{"alpha", lit ? 1 : 0}}},
        {Glow(m), {{"active", lit}, {"visible", lit}}},
        {Knob(m), {{"x", lit ? kKnobLit : kKnobUnlit}}},
    });
    // The light and the knob are enough to show the choice; a mode without a glow object skips the
    // animation calls.
    if (!E.scene().exists(Glow(m))) continue;
    if (lit) {
      const engine::Json func = E.scene().get_prop(Glow(m), "frame_func");
      E.anim().play_frames(Glow(m), func.is_string() ? func.get<std::string>() : "", true);
    } else {
      // Stopped before the frame goes back to 0, so that the running animation cannot overwrite
      // the reset.
      E.anim().stop_prop(Glow(m), engine::Prop::Frame);
      E.scene().set_prop(Glow(m), "frame", 0);
    }
  }
}

// Depends on GameModeCheckDown writing exactly 1 for a lit check; a light that is missing or
// partly faded does not count.
std::optional<int> PlayDialogs::LitMode() {
  auto& scene = common_.eng().scene();
  for (std::size_t n = 0; n < kModes.size(); ++n) {
    const engine::Json alpha = scene.exists(Light(kModes[n])) ? scene.get_prop(Light(kModes[n]), "alpha") : engine::Json();
    if (alpha.is_number() && alpha.get<double>() == 1) return static_cast<int>(n);
  }
  return std::nullopt;
}

void PlayDialogs::GameModeClose(std::optional<std::string> sender) {
  auto& E = common_.eng();
  common_.DialogWindowHide(kGameMode);
  // Comparing an empty optional with "right" is false, so the phone back button passes this line
  // and still saves the lit mode.
  if (sender == "right") return;
  SavedState saved(E);
  if (const std::optional<int> mode = LitMode()) {
    saved.set_gamemode(*mode);
    common_.UpdateGameMode(*mode);
    if (E.phone().in_devices()) E.phone().usage_event(kUsageGameMode, engine::Json::array({kModes[static_cast<std::size_t>(*mode)]}));
  } else {
    E.log().warning("dialog gamemode: no mode is lit; the saved game mode stays " + std::to_string(saved.gamemode()));
  }
  // The mode is saved by now; without a sender there is no dialog or chapter to go on to.
  if (!sender) return;
  if (*sender == "left") {
    common_.options_dialogs().Open("gamemode");
  } else if (*sender == "center") {
    E.cursors().set(CURSOR_NULL);
    const std::string type = saved.currentprogress();
    if (engine::Json* rec = saved.common_record(type)) (*rec)["gamestart"] = true;
    common_.cmn().is_inmenunow = false;
    const std::string chapter = saved.chapter(type);
    common_.MenuMorph([this, chapter] { common_.LevelSwitch(chapter); });
  }
}

}  // namespace game
