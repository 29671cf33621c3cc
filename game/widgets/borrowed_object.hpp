#pragma once
// An object a widget borrows from its owner for a while (a video, a speaker's picture), the
// handlers of items a widget takes over, and the input rectangle of a button around its label.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/value.hpp"

namespace game {

// Hangs an object in a widget's root and later detaches it (a speaker handed back would show
// again in its room) or gives it back to the parent and z it had before. Either way an object
// its owner has moved on meanwhile stays there, and nothing is ever deleted.
class BorrowedObject {
 public:
  // Remembers the object's parent and z, then hangs it under `host` with the z. The object
  // must exist. One borrowed before is forgotten, not given back: GiveBack it first.
  void Take(engine::Scene& scene, const std::string& object, const std::string& host, double z);
  // Gives the object back and forgets it; nothing when none is borrowed. One deleted meanwhile
  // leaves only a debug line of `who`.
  void GiveBack(engine::Scene& scene, engine::Log& log, std::string_view who);
  // Detaches the object and forgets it; nothing when none is borrowed.
  void Release(engine::Scene& scene, engine::Log& log, std::string_view who);
  // The borrowed object; empty when none.
  const std::string& name() const { return object_; }
  bool empty() const { return object_.empty(); }
  // Forgets the object where it hangs.
  void Clear();

 private:
  std::string object_, host_, parent_;
  double z_ = 0;
};

// The pointer handlers (drag start, drop, enter, leave) of the items a strip of slots holds:
// while an item sits in the strip its own handlers are kept aside and the strip's run in their
// place; the strip runs the kept ones from its own and gives them back when the item leaves.
class BorrowedHandlers {
 public:
  static constexpr std::array<const char*, 4> kEvents = {engine::on::DragStart, engine::on::Drop, engine::on::Enter,
                                                        engine::on::Leave};
  // The strip's own handlers, in the order of kEvents.
  using Own = std::array<std::function<void()>, 4>;
  // Keeps the item's handlers (the item must exist) and sets `own` in their place. The drop in
  // their place runs only for the item's own drop, never for another item dropped onto it.
  void Keep(engine::Scene& scene, const std::string& item, const Own& own);
  // Puts the kept handlers back on the item, when it still exists, and forgets them.
  void GiveBack(engine::Scene& scene, const std::string& item);
  // Runs the item's kept handler of the event (text call or function) as the engine would.
  void Run(engine::Engine& E, const std::string& item, std::string_view event) const;
  void Forget(const std::string& item) { kept_.erase(item); }
  void Clear() { kept_.clear(); }

 private:
  std::map<std::string, std::array<engine::Handler, 4>, std::less<>> kept_;
};

// The input rectangle of a button around its label of the drawn size: from the label's width
// plus a pad left of the anchor to a pad right of it, the label's height plus a pad high.
engine::Json LabelInputRect(engine::Point label);

}  // namespace game
