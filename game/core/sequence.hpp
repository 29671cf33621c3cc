#pragma once
// A timed sequence of steps over the engine clock, written as one chain instead of nested
// callbacks:
//
//   seq_ = Sequence(rt).Lock().Sound("snd_door").Animate("obj_door", engine::Prop::Alpha, {{0.5, 0}})
//              .Wait(0.2).Then([this] { ... }).Unlock().Run();
//
// Steps run in order. Lock, Unlock, Sound and Then take no time: Run performs every step up to the
// first that does at once, and a later one right after the step before it. Wait takes clock time.
// Animate starts the animation and goes on at its end, in the clock step the animation's own end
// callback would run (later while a level pause holds it). It also waits on time and on
// `Animator::running`, so an animation that another one of the same property replaces, or that is
// stopped, never calls its end and lets the sequence go on on the clock step after its last key
// (or at once when it has stopped by then); an animation the engine refuses takes no time.
//
// Cancel (through the handle) stops it as a whole: no later step runs, and a lock it took and has
// not given back is released (Lock(0)), so a cancelled sequence never leaves the scene locked. A
// level restart ends it too: nothing of it runs after a restart has been asked for, and nothing
// (not even the release) reaches the new level. A step that throws ends the sequence like Cancel,
// and the exception goes on to the engine's callback boundary. A sequence run while a room binding
// is current (room_binding.hpp) runs every later step under it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "game/core/hubs.hpp"

namespace game {

class Runtime;
struct SequenceState;

// The running sequence. Copies refer to the same sequence; dropping every handle lets it run on.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  // Stops the sequence (see above); nothing for an ended one or an empty handle.
  void Cancel();
  // True until its last step has run or it was cancelled or ended by a restart.
  bool Running() const;

 private:
  friend class Sequence;
  explicit SequenceHandle(std::shared_ptr<SequenceState> state) : state_(std::move(state)) {}
  std::shared_ptr<SequenceState> state_;
};

class Sequence {
 public:
  explicit Sequence(Runtime& rt);

  // The input lock of the game services (cmn Lock 1 with the options; Unlock is Lock 0).
  Sequence& Lock(Cmn::LockOptions options = {});
  Sequence& Unlock();
  // cmn PlayAudio of the sound on the kind's channel ("snd", "env", "voc", "mus").
  Sequence& Sound(const std::string& sound, const std::string& type = "snd");
  // Animates one property along its keys and waits for it (see above).
  Sequence& Animate(const std::string& object, engine::Prop prop, std::vector<engine::Key> keys);
  // Plays the object's frame function (empty: the one it has) from the start frame and waits
  // for its end, as Animate does.
  Sequence& Frames(const std::string& object, const std::string& func = "", double start = 0);
  Sequence& Wait(double seconds);
  Sequence& Then(std::function<void()> fn);
  // Starts the steps; the sequence can be run once.
  SequenceHandle Run();

 private:
  std::shared_ptr<SequenceState> state_;
};

}  // namespace game
