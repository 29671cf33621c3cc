#pragma once
// The options dialog `options` (volumes, gamma, screen modes, system cursor, performance mode,
// version and game-mode texts, links) and the screen-mode notice `togglescreen`.
#include <string>
#include <vector>

namespace game {

class Common;

class OptionsDialogs {
 public:
  explicit OptionsDialogs(Common& common);
  // Puts the two tables into the registry `dialog` of `common`.
  void Register();

  // Options: refills the dialog ("menu", "game" or "gamemode").
  void Open(const std::string& sender);
  // Redraws the named checks from the engine's state.
  void CheckSet(const std::vector<std::string>& checks);
  // The menu click, then the phone bridge's page.
  void TermsDown();
  void SupportDown();
  void PolicyDown();

  // True from Open to Close.
  bool is_open = false;
  // Screen-mode notice: true while the options dialog's setter for the wide-screen check runs.
  bool is_changed_widescreen = false;

 private:
  Common& common_;
};

}  // namespace game
