// The phrase chain the rooms run on the character dialog buttons.
#include "game/services/dialogs.hpp"


#include <cmath>
#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"

namespace game {

// --- phrase chain ---------------------------------------------------------------------------------

struct PhraseChain::State {
  // Not owned; the services must outlive the chain's use of them.
  CommonImpl* services = nullptr;
  std::string timer;
  std::vector<Phrase> phrases;
  std::function<void()> on_end;
  std::size_t index = 0;   // the phrase on now, from 1; 0 when not running
  std::uint64_t turn = 0;  // moves on with every step, so a late timer end or click is ignored

  // The existence tests let a chain end after its timer or the buttons are already gone.
  void Unbind() {
    engine::Engine& E = services->eng();
    auto& scene = E.scene();
    if (scene.exists(timer)) {
      E.timers().stop(timer);
      E.timers().set_on_end(timer, {});
    }
    for (const char* b : {DialogButtons::kDialogContinue, DialogButtons::kDialogContinueArea})
      if (scene.exists(b)) scene.set_handler(b, engine::on::Up, engine::Handler{});
  }

  // Start, Next, the timer's end and a Continue click all come through here. With two phrases the
  // index goes 0, 1, 2, and the following step ends the chain.
  static void Advance(const std::shared_ptr<State>& self) {
    State& s = *self;
    ++s.turn;
    if (s.index != 0 && s.index >= s.phrases.size()) {
      s.Unbind();
      // Cleared before the end action, which then sees the chain as not running and may start it
      // again. A copy is called, so it survives the chain's destruction.
      s.index = 0;
      if (const auto end = s.on_end) end();
      return;
    }
    const bool first = s.index == 0;
    const Phrase& p = s.phrases[s.index++];
    CommonImpl& svc = *s.services;
    engine::Engine& E = svc.eng();
    svc.texts().ShowDlgBbt(p.line);
    // The first phrase skips this, as a voice playing then is not the chain's own.
    if (!first && !svc.sound().audio.voc.empty()) E.sound().stop_path(svc.sound().audio.voc, kVoiceFade);
    if (!p.voice.empty()) svc.sound().PlayAudio("voc", p.voice);
    const std::uint64_t turn = s.turn;
    if (p.on_start) p.on_start();
    if (s.turn != turn) return;  // the phrase's own action moved the chain on or stopped it

    auto& scene = E.scene();
    auto& timers = E.timers();
    if (!scene.exists(s.timer))
      timers.create(s.timer, scene.exists(Common::kTimerContainer) ? Common::kTimerContainer : engine::Scene::kLevelLayer);
    // The timer and buttons hold these callbacks, so a weak pointer keeps them from prolonging the
    // chain's life. If a click moves turn 3 to 4, a timer end made for turn 3 does nothing.
    std::weak_ptr<State> weak = self;
    auto advance = [weak, turn] {
      auto st = weak.lock();
      if (st && st->turn == turn && st->index != 0) Advance(st);
    };
    timers.set_duration(s.timer, p.time);
    timers.set_on_end(s.timer, advance);
    timers.start(s.timer);
    for (const char* b : {DialogButtons::kDialogContinue, DialogButtons::kDialogContinueArea})
      scene.set_handler(b, engine::on::Up, engine::Handler{"", [advance](const engine::InputEvent&) { advance(); }});
  }
};

PhraseChain::PhraseChain(CommonImpl& services, std::string timer, std::vector<Phrase> phrases,
                         std::function<void()> on_end)
    : state_(std::make_shared<State>()) {
  // Everything is checked before it is stored; the time test refuses NaN and infinity too.
  if (timer.empty()) throw std::invalid_argument("a phrase chain needs its dialog's timer");
  if (phrases.empty()) throw std::invalid_argument("a phrase chain needs at least one phrase");
  for (const Phrase& p : phrases) {
    if (p.line.empty()) throw std::invalid_argument("a phrase of the dialog timed by " + timer + " has no line");
    if (!std::isfinite(p.time) || p.time <= 0)
      throw std::invalid_argument("the phrase " + p.line + " needs a time above 0 s");
  }
  state_->services = &services;
  state_->timer = std::move(timer);
  state_->phrases = std::move(phrases);
  state_->on_end = std::move(on_end);
}

bool PhraseChain::running() const { return state_->index != 0; }
std::size_t PhraseChain::phrase() const { return state_->index; }

void PhraseChain::Start() {
  state_->index = 0;
  State::Advance(state_);
}

// On a chain that is not running this shows the first phrase, just as Start does.
void PhraseChain::Next() { State::Advance(state_); }

// Ends without calling on_end. The new turn also makes Advance return early when a phrase's
// on_start stops the chain.
void PhraseChain::Stop() {
  State& s = *state_;
  if (s.index == 0) return;
  ++s.turn;
  s.Unbind();
  s.index = 0;
}

}  // namespace game
