#pragma once
// Black-bar texts, notes and tutorials.
#include <optional>
#include <string>

#include "game/services/service_component.hpp"
#include "game/core/sequence.hpp"

namespace game {

class Texts : public ServiceComponent {
 public:
  explicit Texts(CommonImpl& owner);

  // The open note's name; empty when none is open (it stays set until its fade-out ends).
  std::string GetCurrentNote() const { return note_; }

  // Black-bar texts (texts.cpp).
  static constexpr const char* kWrongApplyTimer = "tmr_common_wrongapply_bbt_lock";
  static constexpr const char* kWrongApplySound = "assets/levels/common/audio/aud_game_use_stuff_wrong";
  static constexpr double kWrongApplyLock = 0.3;
  // "bbt_wrongapply" (unless the custom mode has texts off), then narrations are dropped for
  // 0.3 s; the wrong-use sound unless no_sound.
  void WrongApply(bool no_sound = false);
  // Narration "bbt_<id>": dropped when the custom mode has texts off or within 0.3 s of a
  // wrong-use text.
  void ShowBbt(const std::string& id = "");
  // Dialog line "bbt_<id>" (id alone with no_prefix), always shown; character: the speaker's
  // picture number beside it.
  void ShowDlgBbt(const std::string& id = "", std::optional<int> character = std::nullopt, bool no_prefix = false);
  bool wrongapply_bbt_lock() const { return wrongapply_bbt_lock_; }
  // Both are dropped (logged) for steps bound to a room the player has left (room_binding.hpp):
  // the end of a dialog he has walked away from shows nothing in the room he is in.

  // Notes (texts.cpp). The backing "spr_common_note_back" fades to 0.5 under the note.
  static constexpr const char* kNoteBack = "spr_common_note_back";
  static constexpr const char* kNoteShowSound = "assets/levels/common/audio/aud_game_paper_1";
  static constexpr const char* kNoteHideSound = "assets/levels/common/audio/aud_game_paper_2";
  static constexpr double kNoteFade = 0.3;
  // in_diary and no_black are accepted and change nothing. A note that does not exist is
  // refused, logged.
  void ShowNote(const std::string& note, bool in_diary = false, std::optional<std::string> sound = std::nullopt,
                bool no_black = false, bool no_bbt = false);
  // hide_anm 1: a 0.3 s fade; any other number: at once, silent. Nothing without an open note.
  void HideNote(int hide_anm = 1, std::optional<std::string> sound = std::nullopt, bool no_cursor = false);

  // Tutorials (texts.cpp): `current` names the tutorial shown last.
  struct TutorialRecord {
    std::string current;
  };
  TutorialRecord tutorial;
  static constexpr const char* kTutorialClickSound = "assets/levels/common/audio/aud_menu_clk";
  // Shows "str_<event>" in the tutorial box unless the event is done or has no record; in a
  // mode with tutorials off the event is marked done instead. `input` is accepted and the box
  // always blocks input. arrows: [{pos_x, pos_y, ang}] relative to the box.
  void TutorialShow(const std::string& event, bool input = true, double pos_x = 512, double pos_y = 384,
                    const engine::Json& arrows = engine::Json());

 private:
  std::string note_;

  // The open note's own mouse-up handler while a hide takes it away.
  std::optional<engine::Handler> note_mup_;
  // The open note's hide fade; a show or an immediate hide takes its place.
  SequenceHandle note_hide_;
  bool wrongapply_bbt_lock_ = false;
  // Narrations are off in the custom mode with its `texts` switch 0.
  bool TextsOff();

  void RestoreNote(const std::string& note);
};

}  // namespace game
