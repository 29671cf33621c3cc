#pragma once
// A chapter's end: the outro video of its last room, then either the hand-over to the next
// chapter or the end of the story in the credits. A room that is entered with its end event
// already done (a chapter load from a save taken during the outro) shows itself black and locked
// and plays the same end again: `ResumeLook` in its PreOpen, `Resume` in its Open.
#include <array>
#include <functional>
#include <string>

#include "engine/value.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/runtime.hpp"

namespace game {

struct OutroVideo {
  std::string video;
  std::string music;
  std::string voice;
};

// The switch to the next chapter after the outro.
struct HandOverDesc {
  std::string room;  // the room object tinted black at the switch
  OutroVideo outro;
  std::string level;       // the next chapter, "level2"
  engine::Json param;      // given to its start (2: the chapter starts afresh)
  std::string start_room;  // saved as the current room, so a continued game starts there
  std::string prg_type = "std";
  // The room's own steps between the tint and the switch (a chapter's widget fade).
  std::function<void()> before_switch;
};

// The end of a story ("std": the main story, "ext": the bonus chapter) in the credits.
struct StoryEndDesc {
  std::string room;  // the room object tinted black before the credits
  OutroVideo outro;
  std::string level;  // the chapter whose `in_progress` the end clears, "level3"
  std::string prg_type = "std";
};

// The outro's common part: every ambience stops, the video plays, `then` runs at its end or skip.
class ChapterOutro : protected RuntimeAccess {
 public:
  ChapterOutro(Runtime& rt, std::string room, OutroVideo outro)
      : RuntimeAccess(rt), room_(std::move(room)), outro_(std::move(outro)) {}

  // The look of a room entered after its end: locked, silent and black.
  void ResumeLook();

 protected:
  void PlayOutro(std::function<void()> then);
  void TintBlack();

 private:
  std::string room_;
  OutroVideo outro_;
};

class ChapterHandOver : public ChapterOutro {
 public:
  ChapterHandOver(Runtime& rt, HandOverDesc desc);

  // The outro, then the switch.
  void Play();
  // The lock released and the outro played again, then the switch.
  void Resume();
  // The room tinted black, the level switch asked for and the next chapter and its start room
  // written into the saved state, which the switch saves.
  void Switch();

  const HandOverDesc& desc() const { return desc_; }

 private:
  HandOverDesc desc_;
};

class StoryEnd : public ChapterOutro {
 public:
  StoryEnd(Runtime& rt, StoryEndDesc desc);

  // The outro; at its end `then` (the room's last marks), the tint and `EndLevel`.
  void Play(std::function<void()> then = {});
  // The lock released and the outro played again, then the tint and `EndLevel`.
  void Resume();
  // The five widgets off and hidden, the story marked won (`gamewin` of its progress type, and
  // `global_gamewin` for the main story) and the credits entered without recording the room.
  void EndLevel();
  // Sets `in_progress` of the chapter false, so that leaving the credits goes to the main menu.
  void ClearInProgress();

  // The widgets the end switches off and hides, in this order.
  static constexpr std::array<const char*, 5> kEndWidgets = {
      widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint, widget::InterfaceWidget_BtnGuide,
      widget::InterfaceWidget_BtnMap, widget::InterfaceWidget_BtnMenu};

 private:
  StoryEndDesc desc_;
};

}  // namespace game
