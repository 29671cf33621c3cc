#pragma once
// What the widgets tell and ask the cheat panel, which sits in the layer above them
// (game/cheater/): the panel module `cheater` implements it and is found by that name.
namespace game {

class CheatHooks {
 public:
  // The test bot is playing.
  virtual bool BotPlays() const = 0;
  // The bot's record that it pressed the hint button (set by the press, cleared when the hint
  // ends).
  virtual void SetBotHintDown(bool down) = 0;
  // The panel is marking a run of progress events done and running their handlers.
  virtual bool ProgressRunning() const = 0;

 protected:
  ~CheatHooks() = default;
};

}  // namespace game
