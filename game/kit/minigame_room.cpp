/*
 * Carries a mini-game room from load to win, with the saved record as the one store of the board.
 * Load and PreOpen settle that record before the board is drawn; Open then starts the story's
 * visit, the ending of a won game or the replay, and PreClose stops the music and takes the
 * buttons down. A win runs Win first and WinEnd second, and the done mark WinEnd sets is what the
 * win handlers, Refused and a later entry test.
 */
#include "game/kit/minigame_room.hpp"

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/achievements.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/menu_rooms.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

// Members are initialised in the order desc_, win_, board_: the name is read from desc_ because
// desc is already moved from, and board_ receives the finished win_. The lambdas call the game's
// virtuals, so they must not run before the derived game is constructed.
MiniGameRoom::MiniGameRoom(std::string name, Runtime& rt, MiniGameDesc desc)
    : RoomModule(std::move(name), rt),
      desc_(std::move(desc)),
      win_("win_" + desc_.game),
      board_(rt, win_, [this] { return StartRecord().value("state", engine::Json()); },
             [this](const engine::Json& board) { return ValidBoard(board); }) {}

// The story runs under "std" (chapters 1 to 3) or "ext" (the extra chapter); anything else is a replay.
bool MiniGameRoom::Replay() {
  const std::string& type = prg().current;
  return type != "std" && type != "ext";
}

engine::Json* MiniGameRoom::Record() {
  engine::Json* rec = saved().event(prg().current, win_);
  return rec && rec->is_object() ? rec : nullptr;
}

const engine::Json* MiniGameRoom::Board() {
  if (!Record()) {
    eng().log().debug(name() + ": no record " + win_ + " under the progress '" + prg().current + "'");
    return nullptr;
  }
  // A repaired board begins the game over: the whole start record, `skip` 0 with it.
  if (board_.Ensure()) StartConditions();
  return &(*Record())["state"];
}

bool MiniGameRoom::SetBoard(engine::Json board) {
  engine::Json* rec = Record();
  if (!rec || !ValidBoard(board)) {
    eng().log().debug(name() + ": the board " + board.dump() + " is not stored (" +
                      (rec ? "not a board of the game" : "no record " + win_) + ")");
    return false;
  }
  (*rec)["state"] = std::move(board);
  return true;
}

void MiniGameRoom::StartConditions() {
  engine::Json* rec = Record();
  if (!rec) {
    eng().log().debug(name() + ": no record " + win_ + " under the progress '" + prg().current +
                      "' for the start conditions");
    return;
  }
  (*rec)["skip"] = 0;
  // Only the keys StartRecord names are overwritten; other fields, such as `done`, stay as they
  // are. They are written after `skip`, so a `skip` of its own would win over the 0.
  const engine::Json start = StartRecord();
  for (auto it = start.begin(); it != start.end(); ++it) (*rec)[it.key()] = *it;
}

void MiniGameRoom::MarkSkipped() {
  cmn().Lock(1);
  if (engine::Json* rec = Record()) (*rec)["skip"] = 1;
}

// --- lifecycle ---------------------------------------------------------------------------------------

void MiniGameRoom::Register() {
  RegisterGame();
  Hint(win_, {.type = "win", .room = desc_.host_room, .zz = name(), .zz_gate = desc_.host_gate});
  if (!desc_.opened_by.empty()) HoldHint(win_, desc_.opened_by);
  // A chapter load queues the handlers of started events too: an unwon game stays untouched.
  for (WinHandler& h : WinHandlers())
    Handlers(win_, {{"", [this, fn = std::move(h.fn)] {
                       if (Done(win_)) fn();
                     },
                     Under::Event, h.place, h.place}});
}

void MiniGameRoom::Load() {
  if (!Record()) return eng().log().debug(name() + ": no record " + win_ + " to load the board from");
  // A replay short-circuits past Ensure, as its record is rewritten whatever board it holds; in
  // the story a usable board is kept and the game goes on where it stood.
  if (Replay() || board_.Ensure()) StartConditions();
}

void MiniGameRoom::PreOpen() {
  eng().phone().set_drag_mode(false);
  auto& sound = cmn().sound();
  sound.StopAllEnv(desc_.ambience);
  if (!sound.audio.env.contains(desc_.ambience)) sound.PlayAudio("env", desc_.ambience, 1);
  if (!Replay()) {
    common().SetPreviousRoom(desc_.host_room);
  } else {
    // Load has done this once, but a second replay without a load between would otherwise begin on
    // the board the last one left. It has to come before DrawScene, which draws the stored board.
    StartConditions();
    BindReplayExit();
  }
  DrawScene();
  // A won game re-entered (a quit during its ending) shows its board without live moves.
  if (!Replay() && Done(win_)) ControlsOff();
  Entered();
}

void MiniGameRoom::ControlsOff() {
  for (const std::string& o : desc_.controls)
    if (Exists(o)) SetInput(o, false);
}

void MiniGameRoom::BindReplayExit() {
  const std::string& gate = desc_.exit_gate;
  // The bindings are calls written out as text, so the sender needs its own quotes: a sender named
  // abc gives common_impl.GateMouseLeave('abc').
  const std::string sender = "'" + desc_.exit_sender + "'";
  Bind(gate, "down", "");
  Bind(gate, "up", std::string(module_name::kRmExtra) + ".GoToSecretroom()");
  Bind(gate, "enter",
       std::string(module_name::kRmExtra) + ".GateMouseEnter(" + sender + ", " + std::to_string(CURSOR_DOWN) + ", 'extra')");
  Bind(gate, "leave", "common_impl.GateMouseLeave(" + sender + ")");
  // WinEnd turns this gate's input off after a replay's win; without this line the next replay
  // could not be left through it.
  SetInput(gate, true);
}

void MiniGameRoom::Open() {
  if (!desc_.music.empty()) cmn().PlayAudio("mus", desc_.music, 1);
  if (Replay()) {
    if (auto* extra = module<ExtrasReplays>(module_name::kRmExtra)) extra->MiniGameShow(desc_.game);
    else eng().log().debug(name() + ": no extras room for the replay's buttons");
    return OpenReplay();
  }
  if (Done(win_)) {
    // As at the win: notices wait for an ending that shows them at its end.
    if (desc_.notices_at_end) cmn().achiev().PauseAchiev(1);
    OpenAfterWin();
    return Ending();
  }
  cmn().MiniGameShow(desc_.game);
  cmn().achiev().StartTimePassing(name());
  OpenGame();
}

void MiniGameRoom::PreClose() {
  cmn().sound().StopAllMus();
  eng().phone().set_drag_mode(true);
  if (!Replay()) cmn().sound().PlayBackgroundMusic();
  // Once the game is won there are no buttons to take down: Win has hidden them, and a story entry
  // into a won game does not show them.
  if (Done(win_)) return;
  if (!Replay()) {
    cmn().MiniGameHide(desc_.game);
  } else if (auto* extra = module<ExtrasReplays>(module_name::kRmExtra)) {
    extra->MiniGameHide(desc_.game);
  }
}

// --- the win -----------------------------------------------------------------------------------------

void MiniGameRoom::Win() {
  ControlsOff();
  if (!Replay()) {
    cmn().MiniGameHide(desc_.game);
    cmn().achiev().PauseAchiev(1);
    cmn().achiev().EndTimePassing(name());
    return;
  }
  if (auto* extra = module<ExtrasReplays>(module_name::kRmExtra)) extra->MiniGameHide(desc_.game);
  if (auto* clock = module<IntDialogSecretroom>(IntDialogSecretroom::kObject)) clock->StopTimer();
  else eng().log().debug(name() + ": no replay clock to stop");
}

void MiniGameRoom::WinEnd() {
  cmn().Lock(0);
  // The done mark must precede Fire: each win handler registered here tests Done(win_) and would
  // do nothing otherwise.
  MarkDone(win_);
  if (Replay()) {
    if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->ShowStarsWindow();
    else eng().log().debug(name() + ": no interface for the replay's result window");
    SetInput(desc_.exit_gate, false);
    return;
  }
  Fire(win_);
  cmn().achiev().NoSkipRule(desc_.game);
  // The set is made when missing: a win must always unlock its replay.
  engine::Json& vy = saved().root();
  // Indexing a missing key creates it as null, so a missing set is filled in silently, and only a
  // value of another type is logged before it is replaced.
  if (!vy["playedgames"].is_object()) {
    if (!vy["playedgames"].is_null())
      eng().log().debug(name() + ": playedgames " + vy["playedgames"].dump() + " is not a set; it starts empty");
    vy["playedgames"] = engine::Json::object();
  }
  vy["playedgames"][win_] = 1;
  // Gives back the PauseAchiev(1) of Win; with notices_at_end that is left to the game's ending.
  if (!desc_.notices_at_end) cmn().achiev().PauseAchiev(0);
  if (desc_.back_to_host) cmn().GotoRoom(desc_.host_room);
  else Ending();
}

// --- the game's hold -------------------------------------------------------------------------------

void MiniGameRoom::Hold() {
  // The hold is a flag, not a count: after two Hold calls the first Release ends both, so a step
  // run inside another's hold must not release it early.
  busy_ = true;
  cmn().Lock(1);
}

void MiniGameRoom::Release() {
  busy_ = false;
  cmn().Lock(0);
}

bool MiniGameRoom::Refused(const char* op) {
  const char* why = Done(win_)    ? "the game is won"
                    : busy_       ? "a move is under way"
                    : !Record()   ? "there is no record to play on"
                                  : nullptr;
  if (why) eng().log().debug(name() + "." + op + ": " + why);
  return why != nullptr;
}

}  // namespace game
