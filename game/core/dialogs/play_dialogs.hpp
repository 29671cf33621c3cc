#pragma once
// The dialogs that start a game from the main menu: the play choice `playchoice` (continue,
// restart or start the story or the bonus chapter) and the game-mode dialog `gamemode`.
#include <optional>
#include <string>

namespace game {

class Common;

class PlayDialogs {
 public:
  explicit PlayDialogs(Common& common);
  // Puts the two tables into the registry `dialog` of `common`.
  void Register();

  // The play choice: one card per progress type ("std", and "ext" once the story is won).
  void PlayChoiceOpen();
  // Continues or starts the progress of the type; a won one asks "reset2" first.
  void Play(const std::string& type);
  // Asks whether to reset the progress of the type.
  void Reset(const std::string& type);
  void PlayChoiceClose();

  // The game-mode dialog: sender "newgame" (start button) or "options" (confirm and back).
  void GameModeOpen(const std::string& sender);
  // The game-mode dialog: lights one mode ("casual", "advanced", "hardcore", "custom").
  void GameModeCheckDown(const std::string& mode);
  // "left" or "center" apply the lit mode ("center" then starts the chapter), "right" changes
  // nothing; none (the phone back button) applies the lit mode and only hides the window.
  void GameModeClose(std::optional<std::string> sender);

  // The progress type whose reset the play choice asked for; "" when none.
  std::string resetprogress;

 private:
  // The mode whose check light is lit, first in mode order; none when no light is lit.
  std::optional<int> LitMode();

  Common& common_;
};

}  // namespace game
