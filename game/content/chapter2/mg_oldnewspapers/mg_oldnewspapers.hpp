#pragma once
// The old newspapers on the archive's computer: three screens in turn, each cut into strips (5, 6
// and 8) that show one of two to four pictures. A click turns a strip to its next picture; a screen
// whose every strip shows picture 1 gets its solved mark and the next one slides in from below.
// After the third screen the window opens, the article is printed and taken, and the player is
// back in the archive.
//
// The board is the record's `state`: {screen, strips}, the screen 1 to 3 (4 once the third is
// solved) and the picture each strip of that screen shows (all 1 after the third). Each screen is
// a cycle puzzle whose right look is picture 1.
#include <functional>
#include <string>
#include <vector>

#include "game/kit/cycle_puzzle.hpp"
#include "game/kit/minigame_room.hpp"

namespace game {

class MgOldnewspapers : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mg_oldnewspapers/mod_oldnewspapers";
  static constexpr const char* kName = "mg_oldnewspapers";
  static constexpr int kScreens = 3;
  static constexpr int kWonScreen = 4;
  static constexpr double kSlide = 700;  // a screen's vertical offset before it slides in, and after it leaves
  static constexpr const char* kScene = "obj_oldnewspapers_scene";
  static constexpr const char* kMonitor = "obj_oldnewspapers_monitor";
  static constexpr const char* kMarker = "spr_oldnewspapers_markerprint";
  static constexpr const char* kWindow = "anm_oldnewspapers_window";
  static constexpr const char* kFiles = "anm_oldnewspapers_window_files";
  static constexpr const char* kPrintButton = "obj_oldnewspapers_clk_print";
  static constexpr const char* kButtonOk = "spr_oldnewspapers_buttonok";
  static constexpr const char* kPrinting = "anm_oldnewspapers_printing";
  static constexpr const char* kArticleGroup = "obj_oldnewspapers_newspaperarticle";
  static constexpr const char* kArticleShadowGroup = "obj_oldnewspapers_newspaperarticle_sh2";
  static constexpr const char* kArticle = "spr_oldnewspapers_newspaperarticle";
  static constexpr const char* kTimer = "tmr_oldnewspapers_timer";
  static constexpr const char* kExit = "grm_oldnewspapers_archive";
  static constexpr const char* kHostRoom = "rm_archive";
  static constexpr const char* kHostGate = "gmg_archive_oldnewspapers";
  static constexpr double kEndFrame = 400;  // the window's and the printer's end look
  // The view once printed.
  static constexpr double kPrintedX = 886, kPrintedY = -222, kPrintedScale = 0.75;

  // The screens as cycle puzzles (screen 1 to 3).
  static const CycleBoard& Screen(int screen);
  static std::string Stage(int screen) { return "obj_oldnewspapers_stage_" + std::to_string(screen); }
  static std::string Mark(int screen) { return "spr_oldnewspapers_stage_" + std::to_string(screen); }
  static std::string Part(int screen, int strip, int picture) {
    return Mark(screen) + "_part_" + std::to_string(strip) + "_" + std::to_string(picture);
  }
  static std::string Focus(int screen, int strip, int picture) { return Part(screen, strip, picture) + "_focus"; }

  explicit MgOldnewspapers(Runtime& rt);

  // The scene's public operations (the layout binds them).
  void FocusNewspaperPart(int strip, bool in);
  void ClickNewspaperPart(int strip);
  void ClkPrint();
  void GetNewspaperArticle();
  void Reset() override;
  void Skip() override;

  // The stored board: the screen (0 without a record) and its strips.
  int ScreenNow();
  Looks Strips();

 protected:
  void RegisterGame() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;

 private:
  void Store(int screen, const Looks& strips);
  CyclePictures Pictures(int screen);
  void CheckWin();
  void ScreenChange(int screen, std::function<void()> then);
  void WinSequence();
  void WindowOpens();
  void SkipScreen();
  void RestoreStartLook();
  bool Playable(const char* op);
  void Sound(const std::string& name);
};

}  // namespace game
