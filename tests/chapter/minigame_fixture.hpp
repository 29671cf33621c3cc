#pragma once
// A chapter's mini-game continued from a save: the game's record, a start from a fresh profile
// with every event before a given one done, and the puzzle steps the frame runs.
#include <map>
#include <string>

#include "game/services/common_impl.hpp"
#include "game/services/minigame_frame.hpp"
#include "harness/harness.hpp"

namespace chaptertest {

// `Chapter` is the chapter's fixture, `Game` the mini-game's room module (its `kName`
// "mg_<game>"; the frame keeps its record as "win_<game>").
template <class Chapter, class Game> struct MiniGameFixture : Chapter {
  using Events = std::map<std::string, engine::Json>;
  using Op = game::MiniGameFrame::PuzzleOp;

  // The game's record, not won, holding the board `state`.
  static engine::Json Unwon(const engine::Json& state, int skip = 0) {
    return {{"done", 0}, {"start", 1}, {"skip", skip}, {"state", state}};
  }

  // A fresh profile (advanced mode) with every event before `before` done and `more` on top,
  // continued in `room`. Each start is a profile of its own and clears the log (after the
  // harness's check of what came before), so that a test can start several cases.
  void continue_before(const std::string& before, const Events& more, const std::string& room) {
    this->h->add_fresh_profile(starts_++ == 0 ? "Tester" : "Tester" + std::to_string(starts_));
    this->h->clear_log();
    this->h->vy_global()["gamemode"] = 1;
    this->store_events(Chapter::Upto(before, more), room);
    this->enter_chapter();
  }

  Game& game() { return *this->E().modules().template get<Game>(Game::kName); }
  // The record under a progress type: the chapter's own unless named.
  engine::Json record() { return record(this->prg); }
  engine::Json record(const std::string& type) {
    return this->h->get("/progress/" + type + "/win_" + std::string(Game::kName).substr(3));
  }
  engine::Json state() { return record()["state"]; }
  engine::Json state(const std::string& type) { return record(type)["state"]; }
  bool run(Op op) { return this->services().minigame().RunPuzzleOp(op); }
  // A number property; -1 for a missing object or a value that is no number.
  double num(const std::string& o, const char* p) {
    const engine::Json v = this->prop(o, p);
    return v.is_number() ? v.get<double>() : -1;
  }

 private:
  int starts_ = 0;
};

}  // namespace chaptertest
