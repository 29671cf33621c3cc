#include "game/kit/character_dialog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/core/room_binding.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/dialogs.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

struct CharacterDialog::State {
  bool running = false;
  bool ending = false;  // the end or the skip has begun
  bool left = false;    // the player has left the dialog meanwhile
  bool away = false;    // ... for another room
  bool skip_lock = false;  // the skip's lock is held for the closing steps
  std::uint64_t token = 0;  // the dialog buttons' record of this run
  std::string lipsync;
  std::string still;  // the still picture the lip-sync video hides
  std::optional<PhraseChain> chain;
  SequenceHandle closing;
  // The dialog's room for the steps of its end and all they start: once the player has switched
  // to another room, nothing of them shows or plays there.
  std::shared_ptr<RoomBinding> binding;
};

CharacterDialog::CharacterDialog(Runtime& rt, CharacterDialogDesc desc)
    : RuntimeAccess(rt), state_(std::make_shared<State>()) {
  if (!DialogButtons::IsPlainName(desc.place) || !DialogButtons::IsPlainName(desc.dialog))
    throw std::invalid_argument("a character dialog needs a place and a name of letters, digits and '_' ('" +
                                desc.place + "', '" + desc.dialog + "')");
  if (desc.phrases.empty()) throw std::invalid_argument("the dialog " + desc.dialog + " has no phrases");
  for (const DialogPhrase& p : desc.phrases)
    if (p.line.empty() || !std::isfinite(p.time) || p.time <= 0)
      throw std::invalid_argument("a phrase of the dialog " + desc.dialog + " needs a line and a time above 0 s");
  desc_ = std::make_shared<const CharacterDialogDesc>(std::move(desc));
  for (const DialogPhrase& p : desc_->phrases)
    if (std::find(stills_.begin(), stills_.end(), StillOf(p)) == stills_.end()) stills_.push_back(StillOf(p));
}

const std::string& CharacterDialog::lipsync() const { return state_->lipsync; }
bool CharacterDialog::running() const { return state_->running; }

std::size_t CharacterDialog::phrase() const { return state_->chain ? state_->chain->phrase() : 0; }

void CharacterDialog::SetProp(const std::string& object, const char* prop, double value) {
  auto& scene = eng().scene();
  if (!scene.exists(object)) return eng().log().missing_object(std::string("set ") + prop + " of", object);
  scene.set_prop(object, prop, value);
}

void CharacterDialog::Open() {
  auto& E = eng();
  const std::string obj = layout(), rm = room();
  if (!E.scene().exists(obj) || !E.scene().exists(rm)) {
    E.log().missing_object("open the dialog " + desc_->dialog + " with", E.scene().exists(obj) ? rm : obj);
    return;
  }
  // Opened by steps of its room after the player has left it (a first entry's sequence): it ends
  // at once as if he had left during its phrases, without a phrase, a lock or the interface's.
  if (const std::string left = AwayFromBoundRoom(runtime()); !left.empty()) {
    E.log().debug("the dialog " + desc_->dialog + " of " + left + " does not open: the player has left the room");
    State& s = *state_;
    s.running = s.ending = s.left = s.away = true;
    s.skip_lock = false;
    s.token = 0;
    s.binding = BindRoom(rm);
    Finish(true);
    return;
  }
  E.scene().attach(obj, rm);
  std::weak_ptr<State> weak = state_;
  Sequence(runtime())
      .Lock()
      .Animate(obj, engine::Prop::Alpha, {{0, 0}, {kFadeIn, 1}})
      .Then([this, weak] {
        if (weak.lock()) Begin();
      })
      .Run();
}

void CharacterDialog::Begin() {
  auto* services = module<CommonImpl>(module_name::kCommonImpl);
  if (!services) throw std::logic_error("the dialog " + desc_->dialog + " needs the game services");
  State& s = *state_;
  s.running = true;
  s.ending = false;
  s.left = false;
  s.away = false;
  s.skip_lock = false;
  s.lipsync.clear();
  s.still.clear();
  s.binding = BindRoom(room());
  cmn().Lock(0);
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(false);
  cmn().dialog_buttons().CharacterDialogButtonsShow(desc_->place, desc_->dialog, desc_->buttons);
  std::weak_ptr<State> weak = state_;
  s.token = cmn().dialog_buttons().DialogUnderWay(room(), [this, weak](const std::string& to) {
    if (weak.lock()) Leave(to);
  });

  std::vector<Phrase> phrases;
  for (const DialogPhrase& p : desc_->phrases)
    phrases.push_back({p.line, p.voice, p.time, [this, &p] { StartPhrase(p); }});
  s.chain.emplace(*services, timer(), std::move(phrases), [this, weak] {
    auto st = weak.lock();
    if (!st || st->ending) return;
    st->ending = true;
    CommonEnd(kEndVoiceFade);
    Finish(false);
  });
  s.chain->Start();
}

void CharacterDialog::StartPhrase(const DialogPhrase& p) {
  StartLipsync(p);
  if (p.begin) p.begin();
}

void CharacterDialog::StartLipsync(const DialogPhrase& p) {
  auto& scene = eng().scene();
  State& s = *state_;
  // The video of the phrase before goes; a new one plays under its speaker's head in place of
  // that speaker's still picture, and a speaker who no longer talks shows the still again.
  if (!s.lipsync.empty() && s.lipsync != p.lipsync && scene.exists(s.lipsync)) scene.remove(s.lipsync);
  s.lipsync = p.lipsync;
  const std::string anchor = AnchorOf(p), still = StillOf(p);
  if (!s.still.empty() && s.still != still) SetProp(s.still, "alpha", 1);
  s.still.clear();
  if (p.lipsync.empty()) {
    SetProp(still, "alpha", 1);
    return;
  }
  if (!scene.exists(p.lipsync) || !scene.exists(anchor)) {
    eng().log().missing_object("play the lip-sync video of " + p.line, scene.exists(anchor) ? p.lipsync : anchor);
    s.lipsync.clear();
    return;
  }
  scene.attach(p.lipsync, anchor);
  eng().video().play(p.lipsync);
  SetProp(still, "alpha", 0);
  s.still = still;
}

void CharacterDialog::CommonEnd(double voice_fade) {
  auto& E = eng();
  State& s = *state_;
  if (s.chain) s.chain->Stop();
  if (!s.lipsync.empty() && E.scene().exists(s.lipsync)) E.scene().remove(s.lipsync);
  s.lipsync.clear();
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
  cmn().dialog_buttons().CharacterDialogButtonsHide();
  const std::string& voice = cmn().sound().audio.voc;
  if (!voice.empty()) E.sound().stop_path(voice, voice_fade);
  if (E.scene().exists(timer())) E.timers().stop(timer());
  s.still.clear();
  for (const std::string& still : stills_) SetProp(still, "alpha", 1);
}

void CharacterDialog::Finish(bool skipped) {
  // The closing steps, the finish and whatever they start (a video, its end) are the room's.
  const RoomBound bound(runtime(), state_->binding);
  Sequence seq(runtime());
  if (desc_->closing) desc_->closing(seq, skipped);
  std::weak_ptr<State> weak = state_;
  auto desc = desc_;
  seq.Then([this, weak, desc, skipped] {
    auto st = weak.lock();
    if (!st) return;
    auto& buttons = cmn().dialog_buttons();
    buttons.DialogOver(st->token);
    const bool left = st->left, away = st->away;
    st->running = false;
    st->ending = false;
    st->left = false;
    st->away = false;
    st->skip_lock = false;
    if (left) {
      // Neither the lock nor the interface is this dialog's any more.
      if (buttons.current_dialog == layout()) buttons.current_dialog.clear();
      if (!desc->finish) return;
      if (!away) return desc->finish(skipped);
      // What it records is kept; what it shows or plays is dropped while he is elsewhere (the
      // sequence's room binding).
      desc->finish(skipped);
      // A mark the room sets for its hand-over would refuse the drops of the room he is in.
      if (buttons.current_dialog == layout()) buttons.current_dialog.clear();
      return;
    }
    if (skipped) cmn().Lock(0);
    else if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
    buttons.current_dialog.clear();
    if (desc->finish) desc->finish(skipped);
  });
  state_->closing = seq.Run();
}

void CharacterDialog::Skip() {
  if (desc_->skip_refused)
    if (const std::string why = desc_->skip_refused(); !why.empty())
      return eng().log().debug("skip_dlg_" + desc_->dialog + ": " + why);
  State& s = *state_;
  if (!s.running || s.ending || !s.chain || !s.chain->running()) {
    eng().log().debug("skip_dlg_" + desc_->dialog + ": the dialog's phrases do not run; nothing is skipped");
    return;
  }
  s.ending = true;
  if (s.chain) s.chain->Stop();
  cmn().PlayAudio("snd", kSkipSound);
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
  cmn().Lock(1);
  s.skip_lock = true;
  CommonEnd(kSkipVoiceFade);
  Finish(true);
}

void CharacterDialog::Leave(const std::string& to) {
  State& s = *state_;
  if (!s.running || s.left) return;
  s.left = true;
  s.away = !to.empty() && to != room();
  auto& buttons = cmn().dialog_buttons();
  if (buttons.current_dialog == layout()) buttons.current_dialog.clear();
  if (s.skip_lock) cmn().Lock(0);  // a switch made while the skip's steps run
  s.skip_lock = false;
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
  if (s.ending) return;  // its end is under way and finishes quietly
  s.ending = true;
  if (s.chain) s.chain->Stop();
  CommonEnd(kSkipVoiceFade);
  Finish(true);
}

void CharacterDialog::FadeOut(Sequence& s) const {
  s.Animate(layout(), engine::Prop::Alpha, {{0, 1}, {kFadeOut, 0}});
}

}  // namespace game
