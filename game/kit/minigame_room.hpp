#pragma once
// The base of a chapter's mini-game rooms: a room module of its own, entered from a host room,
// with the mini-game buttons in place of the hint button, played under a story progress type ("std",
// or "ext" for the extra chapter) or replayed under "secret".
//
// The saved record is "win_<game>" of the progress type in play: `done`, `start`, `skiptimer`
// (the frame's buttons keep those), `skip` (1 once Skip ran), `state` (the board, laid out as the
// game says) and, for games with stages, `stage`. The board is read and written through the record
// at every call, so every move is in the saved state at once and a record replaced by a load never
// leaves a stale copy behind.
//
// The frame does the part every game shares:
//   Init   the win's hint record (pointing at the host room's gate) and the win handlers, each
//          acting only once the win is done (a chapter load also replays started events);
//   Load   the start record when the record has no board (or, with one log line, a board the
//          game cannot use), and always under "secret";
//   PreOpen the phone's drag mode off, the game's ambience, the host room as the previous room in
//          the story; in a replay the start record again and the exit gate bound to the extras
//          room's leave question; then the board drawn;
//   Open   the game's music; in the story while unwon the mini-game buttons, the visit timing and
//          the game's opening, once won the game's steps after the win and its ending again (the
//          board drawn by PreOpen with its controls dead); in a replay the replay's buttons and
//          the game's replay steps;
//   PreClose the music off, drag mode back on, the background music in the story, the buttons
//          taken down while unwon;
//   Win / WinEnd the two halves of the win sequence (buttons down, notices held, visit ended or the
//          replay clock stopped; then the win marked, fired, the no-skip and played sets written,
//          notices shown and the switch back to the host room; in a replay the result window).
// A game supplies its start board, its drawing, its win test and its own Reset and Skip.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/room_module.hpp"
#include "game/services/minigame_module.hpp"

namespace game {

struct MiniGameDesc {
  std::string game;         // the short name: the record is "win_<game>", the rules text "info_<game>"
  std::string host_room;    // the room the story enters the game from
  std::string host_gate;    // the game's gate in the host room (the hint points at it)
  std::string exit_gate;    // the game's gate back
  std::string exit_sender;  // the exit gate's sender name
  std::string ambience;
  std::string music;         // looped from Open; empty: the game starts its music itself
  bool back_to_host = true;  // a story win switches to the host room
  std::string opened_by;     // the host's event that opens the game: the win's hint waits for it
  // A story win leaves the achievement notices held: the game's own ending (a video before the
  // switch back) shows them at its end.
  bool notices_at_end = false;
  // The objects that take the game's moves (its buttons, its board): from the win on they take no
  // input, also on a story entry into the won game.
  std::vector<std::string> controls;
};

// A win handler bound to a place: the game's own, the host room's, or "instant".
struct WinHandler {
  std::string place;
  std::function<void()> fn;
};

// The stages of a staged game as one list, in place of a switch over the stage number in each of
// its operations. Entry k (counted from 1) names stage k's start look, its drawing from the stored
// state, its Reset, and Skip's finish of it, which ends in `then` (the game's way on). A stage
// without an entry (an end room) has none of them.
template <class Game, class State>
class GameStages {
 public:
  struct Stage {
    void (Game::*start)() = nullptr;
    void (Game::*draw)(const State&) = nullptr;
    void (Game::*reset)(const State&) = nullptr;
    void (Game::*skip)(const State&, std::function<void()> then) = nullptr;
  };

  GameStages(Game& game, std::vector<Stage> stages) : game_(game), stages_(std::move(stages)) {}

  int size() const { return static_cast<int>(stages_.size()); }
  // Every stage's start look, in order.
  void StartAll() const {
    for (const Stage& s : stages_)
      if (s.start) (game_.*s.start)();
  }
  // Stage k's part of the operation; false, with nothing run, when the stage has none.
  bool Draw(int k, const State& state) const { return Run(At(k, &Stage::draw), state); }
  bool Reset(int k, const State& state) const { return Run(At(k, &Stage::reset), state); }
  bool Skip(int k, const State& state, std::function<void()> then) const {
    const auto skip = At(k, &Stage::skip);
    if (skip) (game_.*skip)(state, std::move(then));
    return skip != nullptr;
  }

 private:
  template <class Op>
  Op At(int k, Op Stage::*op) const {
    return k >= 1 && k <= size() ? stages_[static_cast<std::size_t>(k - 1)].*op : nullptr;
  }
  bool Run(void (Game::*op)(const State&), const State& state) const {
    if (op) (game_.*op)(state);
    return op != nullptr;
  }

  Game& game_;
  std::vector<Stage> stages_;
};

class MiniGameRoom : public RoomModule, public MiniGameModule {
 public:
  MiniGameRoom(std::string name, Runtime& rt, MiniGameDesc desc);

  const MiniGameDesc& desc() const { return desc_; }
  const std::string& win_event() const { return win_; }
  // True while the game runs as a replay (any progress type but the story's "std" and "ext").
  bool Replay();

  // The board of the record in play, read through the game's PuzzleState: a missing board or one
  // the game cannot draw (logged once) is the start record again. Null (logged) when the record
  // is missing.
  const engine::Json* Board();
  // Writes the board into the record; refused, logged, when the record is missing or the board
  // is one the game cannot use.
  bool SetBoard(engine::Json board);
  // The record "win_<game>" of the progress type in play; null when there is none (or it is no record).
  engine::Json* Record();

 protected:
  // --- what the game supplies ---
  // Its own tables and handlers registered before the frame's (Init).
  virtual void RegisterGame() {}
  // The win handlers in subscription order; the frame runs each only once the win is done.
  virtual std::vector<WinHandler> WinHandlers() = 0;
  // The start record's fields besides `skip` 0: at least {"state": ...}, and {"stage": 1} for a
  // staged game.
  virtual engine::Json StartRecord() = 0;
  // Whether a stored board can be drawn; a board that fails is replaced by the start record.
  virtual bool ValidBoard(const engine::Json& board) = 0;
  // Draws the stored board.
  virtual void DrawScene() = 0;
  // Runs at the end of PreOpen, after the board is drawn (replay: after the start record).
  virtual void Entered() {}
  // The game's own opening steps in the story while unwon (end of Open).
  virtual void OpenGame() {}
  // Open's steps in the story once the game is won (an entry after the win), before Ending.
  virtual void OpenAfterWin() {}
  // The story's steps after the win is marked (a video, then the way out), for a game that does
  // not go back to its host room at once: WinEnd runs them, and an entry into the won game runs
  // them again, so an ending cut short by a quit plays again.
  virtual void Ending() {}
  // Open's steps in a replay, after the replay's buttons.
  virtual void OpenReplay() {}

  // --- what the frame gives the game ---
  // Writes the start record: `skip` 0 and StartRecord's fields.
  void StartConditions();
  // The first step of every Skip: the input lock up and `skip` 1.
  void MarkSkipped();
  // The two halves of the win sequence.
  void Win();
  void WinEnd();
  // The game's own hold of the input while a move, Reset, Skip or the win runs: busy with the
  // input lock up, and both given back together.
  void Hold();
  void Release();
  bool Busy() const { return busy_; }
  // Also busy, the lock left as it is (raised by MarkSkipped, dropped by WinEnd).
  void SetBusy(bool busy) { busy_ = busy; }
  // True, with one debug line "<game>.<op>: <why>", while a call of the player's may not run:
  // the game is won, it is busy, or there is no record to play on.
  bool Refused(const char* op);

  // The frame's hooks; a game that overrides one calls the frame's first.
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

 private:
  MiniGameDesc desc_;
  std::string win_;
  PuzzleState board_;
  bool busy_ = false;
  void BindReplayExit();
  void ControlsOff();
};

}  // namespace game
