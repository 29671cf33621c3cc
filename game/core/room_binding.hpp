#pragma once
// Steps bound to a room. What a room's steps show and play (black-bar texts, sounds, music and
// ambience, full-screen videos) belongs on that room's screen, yet some of them go on after the
// player has switched to another room: the end of a character dialog he walked out of, a first
// entry's sequence, a video's end. While a binding is current, a sequence run and a full-screen
// video started carry it into their later steps and their end; the game services drop (logged)
// what such a step would show or play while the player is in another room, and a full-screen video
// started then plays nothing and runs its end at once, as its skip does. What the steps record
// (events, items, tasks, the room's own objects) goes on as usual, and so does a room switch they
// make: the story's hand-over to the next room is kept as the skip keeps it (a room it closes for
// good must not strand the player), and the binding goes along with it.
//
//   RoomBound bound(runtime(), BindRoom("rm_study"));   // the steps run now are the study's
//   if (AwayFromBoundRoom(runtime())) ...               // the player is in another room
#include <memory>
#include <string>

namespace game {

class Runtime;

struct RoomBinding {
  std::string room;  // "rm_study"
};

inline std::shared_ptr<RoomBinding> BindRoom(std::string room) {
  return std::make_shared<RoomBinding>(RoomBinding{std::move(room)});
}

// Makes `binding` the current one for its scope (null: none), and the one before it current again
// at its end.
class RoomBound {
 public:
  RoomBound(Runtime& rt, std::shared_ptr<RoomBinding> binding);
  ~RoomBound();
  RoomBound(const RoomBound&) = delete;
  RoomBound& operator=(const RoomBound&) = delete;

 private:
  Runtime& rt_;
  std::shared_ptr<RoomBinding> before_;
  bool set_ = false;
};

// The binding of the steps running now; null when none.
std::shared_ptr<RoomBinding> CurrentRoomBinding(Runtime& rt);
// The room of the steps running now when the player has switched to another room since they
// were bound; empty otherwise (no binding, or no switch seen in this start).
std::string AwayFromBoundRoom(Runtime& rt);
// Every room switch, as it starts (Room::Switch, and the level's GotoRoom before its hooks): the
// player is in `room` from now on. Bound steps that make the switch take their binding along (a
// room's own video that ends in the next room plays its music there).
void RoomSwitched(Runtime& rt, const std::string& room);

}  // namespace game
