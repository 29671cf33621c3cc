#pragma once
// The dialogs that start a game from the main menu: the play choice `playchoice` (continue,
// restart or start the story or the bonus chapter) and the game-mode dialog `gamemode`.
#include <string>

namespace game {

class Common;

class PlayDialogs {
 public:
  explicit PlayDialogs(Common& common);
  // Puts the two tables into the registry `dialog` of `common`.
  void Register();

  // The game-mode dialog: lights one mode ("casual", "advanced", "hardcore", "custom").
  void GameModeCheckDown(const std::string& mode);

  // The progress type whose reset the play choice asked for; "" when none.
  std::string resetprogress;

 private:
  Common& common_;
};

}  // namespace game
