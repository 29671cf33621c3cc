#pragma once
// The phrase chain of a character dialog, as the rooms run it beside the dialog buttons: each
// phrase shows its line, plays its voice (the previous voice fading out over 0.5 s) and runs
// the dialog's timer; the timer's end or a click on Continue, whichever comes first, starts
// the next phrase, and after the last one the dialog's end step runs.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class CommonImpl;

struct Phrase {
  std::string line;                // "dlg_<who><n>_phrase_<k>", shown as "bbt_<line>"
  std::string voice;               // the voice's path; empty: none
  double time = 0;                 // seconds until the next phrase starts by itself
  std::function<void()> on_start;  // what else the phrase does as it starts (a lip-sync video)
};

class PhraseChain {
 public:
  static constexpr double kVoiceFade = 0.5;

  // timer: the dialog's timer object (made under the timer container when the scene has
  // none). Throws std::invalid_argument for an empty timer name, no phrases, a phrase without
  // a line or a time that is not a finite number above 0.
  PhraseChain(CommonImpl& services, std::string timer, std::vector<Phrase> phrases, std::function<void()> on_end);

  // Starts with the first phrase (from the first again when the chain runs).
  void Start();
  // The next phrase, or the end step after the last: what the timer and Continue do. When
  // the chain does not run, it starts it.
  void Next();
  // Ends the chain without its end step (the room's Skip): the timer stops and Continue is
  // unbound. Nothing when the chain does not run.
  void Stop();
  bool running() const;
  // The phrase on now, from 1; 0 when the chain does not run.
  std::size_t phrase() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace game
