#pragma once
// A room's character dialog: its layout fades in over the room, its phrases run on the dialog
// buttons (PhraseChain) with the speaker's lip-sync videos, and it ends either after its last
// phrase or by Skip. What every dialog does at its end and at its skip is here; the room adds
// its own closing steps (a hand-over animation, the layout's fade-out) and what follows.
// A player who leaves the room (an exit, a zoom) while it runs ends it as Skip does, without
// the lock: its closing steps and finish run, the interface takes input at once, and out of the
// room what they record (and a switch to the story's next room) is kept while nothing they show
// or play (texts, sounds, music, ambience, a video) follows him: they run bound to the dialog's
// room (room_binding.hpp), and so does whatever they start.
//
// The objects come by name from the place and the dialog ("onhighway", "farmer1"):
//   obj_onhighway_dialog_farmer1        the layout, attached to rm_onhighway as it opens
//   obj_onhighway_dialog_farmer1_head   the head, under which each lip-sync video is attached
//   anm_onhighway_dialog_farmer1_head   the head picture, hidden while a lip-sync video plays
//   tmr_onhighway_dialog_farmer1_timer  the phrase timer
// A phrase of a second speaker names that speaker's head (`DialogPhrase::anchor`, `still`); the
// ends show every speaker's still picture again.
//
//   farmer1_.emplace(rt, CharacterDialogDesc{.place = "onhighway", .dialog = "farmer1", .phrases = {...},
//       .closing = [this](Sequence& s, bool) { farmer1_->FadeOut(s); },
//       .finish = [this](bool skipped) { Fire("clk_startdialogue_end"); }});
//   ... farmer1_->Open();                         // the room's start, after its own steps
// A room makes it with RoomModule::Dialog, which also exposes skip_dlg_farmer1 (the name the
// dialog buttons' Skip calls) running its Skip.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/runtime.hpp"
#include "game/core/sequence.hpp"

namespace game {

struct DialogPhrase {
  std::string line;     // shown as the dialog text "bbt_<line>"
  std::string voice;    // the voice's path; empty: none
  double time = 0;      // seconds until the next phrase starts by itself
  std::string lipsync;  // the speaker's lip-sync video of the phrase; empty: the head picture shows
  // The room's own step as the phrase starts (after its line, voice, timer and lip-sync), such as
  // a phrase that locks the input so that it cannot be cut short; empty: none.
  std::function<void()> begin;
  // A second speaker's phrase names its own head: the object its lip-sync video is attached under
  // and its still picture, hidden while the video plays; empty: the dialog's head and picture.
  std::string anchor;
  std::string still;
};

struct CharacterDialogDesc {
  std::string place;   // the room's name without "rm_"
  std::string dialog;  // the dialog's name, also in "skip_dlg_<dialog>"
  std::vector<DialogPhrase> phrases;
  int buttons = 2;  // 1: Skip alone; else Skip and Continue
  // The room's own steps after the common end or skip (skipped: after the skip), appended to the
  // finishing sequence.
  std::function<void(Sequence&, bool skipped)> closing;
  // Runs last: after the end has turned the interface's input on again, or the skip has
  // released its lock, and the dialog under way is cleared.
  std::function<void(bool skipped)> finish;
  // Why a Skip is refused at this moment (a phrase that must play out), logged; empty or unset:
  // the skip goes on.
  std::function<std::string()> skip_refused;
};

class CharacterDialog : public RuntimeAccess {
 public:
  static constexpr double kFadeIn = 0.5;
  static constexpr double kFadeOut = 0.6;
  static constexpr double kEndVoiceFade = 0.5;
  static constexpr double kSkipVoiceFade = 1;
  static constexpr const char* kSkipSound = "assets/levels/common/audio/aud_menu_clk";

  // Throws std::invalid_argument for a place or dialog that is not a plain name, no phrases,
  // or a phrase without a line or a time above 0.
  CharacterDialog(Runtime& rt, CharacterDialogDesc desc);
  // Its steps refer to it: a room keeps it in place (std::optional, emplace).
  CharacterDialog(const CharacterDialog&) = delete;
  CharacterDialog& operator=(const CharacterDialog&) = delete;

  // Locks the input, attaches the layout to the room and fades it in; then Begin. Asked for by
  // steps of its room after the player has left it, it ends at once as a dialog he left does.
  void Open();
  // Releases the lock, turns the interface's input off, shows the dialog buttons and starts the
  // first phrase.
  void Begin();
  // The Skip button: refused (logged) while the room's `skip_refused` gives a reason, and unless
  // the phrases run.
  void Skip();
  // The player leaves for the room `to` (empty: a zoom of the dialog's room): the phrases end as
  // Skip ends them, without its lock, and the interface's input comes back at once; an end under
  // way goes on. Out of the room nothing its end shows or plays follows him and no dialog mark of
  // this dialog stays set. Nothing unless the dialog runs.
  void Leave(const std::string& to = "");
  // A closing step: the layout's fade, alpha 1 to 0 in 0.6 s.
  void FadeOut(Sequence& s) const;

  std::string layout() const { return Name("obj_", ""); }
  std::string head() const { return Name("obj_", "_head"); }
  std::string head_picture() const { return Name("anm_", "_head"); }
  std::string timer() const { return Name("tmr_", "_timer"); }
  std::string room() const { return "rm_" + desc_->place; }
  // Where the phrase's lip-sync video plays, and the still picture it hides.
  std::string AnchorOf(const DialogPhrase& p) const { return p.anchor.empty() ? head() : p.anchor; }
  std::string StillOf(const DialogPhrase& p) const { return p.still.empty() ? head_picture() : p.still; }
  // The lip-sync video playing now; empty when none.
  const std::string& lipsync() const;
  // The phrase on now, from 1; 0 outside the phrases.
  std::size_t phrase() const;
  // From Begin until the finish has run.
  bool running() const;

 private:
  struct State;
  std::string Name(const char* prefix, const char* suffix) const {
    return prefix + desc_->place + "_dialog_" + desc_->dialog + suffix;
  }
  // The steps both ends share: lip-sync video deleted, text and buttons hidden, voice faded,
  // timer stopped, head picture shown.
  void CommonEnd(double voice_fade);
  void Finish(bool skipped);
  void StartPhrase(const DialogPhrase& p);
  void StartLipsync(const DialogPhrase& p);
  void SetProp(const std::string& object, const char* prop, double value);

  std::shared_ptr<const CharacterDialogDesc> desc_;
  // Every speaker's still picture, in the order the phrases first name them.
  std::vector<std::string> stills_;
  std::shared_ptr<State> state_;
};

}  // namespace game
