// The Skip and Continue buttons of the character dialogs, the phrase chain the rooms run on
// them, and the table of the presentation services that layouts and text calls reach.
#include "game/levels/common/dialogs.hpp"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/shared/common.hpp"

namespace game {

namespace {

// Preferred parent for a phrase chain's timer; when the scene lacks it, the timer goes on the
// level layer instead.
constexpr const char* kTimerContainer = "cmn_timers";

bool IsDialogButton(const std::string& b) { return b == "skip" || b == "continue"; }
std::string FocusPicture(const std::string& b) { return "spr_character_dialog_" + b + "_focus"; }
std::string FocusText(const std::string& b) { return "txt_character_dialog_" + b + "_focus"; }

// Arguments of the exposed operations: absent or nil takes the default.
bool Absent(const engine::Args& a, std::size_t i) { return i >= a.size() || a[i].is_null(); }

// Reads a required argument: there is no fallback, so a missing, null or non-text value throws.
std::string Text(const engine::Args& a, std::size_t i, const char* what) {
  if (i < a.size() && a[i].is_string()) return a[i].get<std::string>();
  throw std::invalid_argument(std::string(what) + " must be a text");
}

// Only an absent or null argument gives an empty optional; an empty string still counts as given.
std::optional<std::string> OptText(const engine::Args& a, std::size_t i, const char* what) {
  if (Absent(a, i)) return std::nullopt;
  return Text(a, i, what);
}

double Number(const engine::Args& a, std::size_t i, double fallback, const char* what) {
  if (Absent(a, i)) return fallback;
  if (a[i].is_number() && std::isfinite(a[i].get<double>())) return a[i].get<double>();
  throw std::invalid_argument(std::string(what) + " must be a number");
}

int Integer(const engine::Args& a, std::size_t i, int fallback, const char* what) {
  if (Absent(a, i)) return fallback;
  if (const auto n = engine::to_int(a[i])) return *n;
  throw std::invalid_argument(std::string(what) + " must be a whole number within range");
}

// Numbers count as flags too: 0 is false and anything else, such as -1 or 0.5, is true. The text
// "true" throws.
bool Flag(const engine::Args& a, std::size_t i, bool fallback, const char* what) {
  if (Absent(a, i)) return fallback;
  if (a[i].is_boolean()) return a[i].get<bool>();
  if (a[i].is_number()) return a[i].get<double>() != 0;
  throw std::invalid_argument(std::string(what) + " must be true or false");
}

// A callback given as a call written as text; it is resolved through the registry when it runs.
std::function<void()> TextCallback(engine::Engine& E, const engine::Args& a, std::size_t i, const char* what) {
  if (Absent(a, i)) return {};
  const std::string text = Text(a, i, what);
  // The syntax is checked here, so malformed text fails when the operation is called and not
  // later, when the callback runs.
  if (!engine::parse_text_call(text)) throw std::invalid_argument(std::string(what) + " is not module.function(literals): " + text);
  // The text is copied but the engine is held by reference, so the engine must outlive the
  // callback.
  return [&E, text] { E.run_text_call(text); };
}

}  // namespace

// Guards names that are spliced into object names and into a text call: "room_1" passes, while
// "room-1", "a.b" and an empty name do not.
bool CommonImpl::IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold for non-ASCII bytes.
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Operations bound by member pointer are registered directly; the lambdas serve those with
// optional arguments, filling defaults by position. Those positions are the contract with callers,
// so reordering them breaks existing calls.
void CommonImpl::ExposePresentation() {
  expose("CharacterDialogButtonsShow", &CommonImpl::CharacterDialogButtonsShow);
  expose("CharacterDialogButtonsHide", &CommonImpl::CharacterDialogButtonsHide);
  expose("CharacterDialogButtonMouseEnter", &CommonImpl::CharacterDialogButtonMouseEnter);
  expose("CharacterDialogButtonMouseLeave", &CommonImpl::CharacterDialogButtonMouseLeave);
  expose("WrongApply", &CommonImpl::WrongApply);
  expose("ShowBbt", &CommonImpl::ShowBbt);
  expose("ShowDlgBbt", &CommonImpl::ShowDlgBbt);
  expose("ShowNote", &CommonImpl::ShowNote);
  expose("HideNote", [this](const engine::Args& a) {
    HideNote(Integer(a, 0, 1, "HideNote: hide_anm"), OptText(a, 1, "HideNote: the sound"),
             Flag(a, 2, false, "HideNote: no_cursor"));
    return engine::Json();
  });
  expose("GetCurrentNote", [this](const engine::Args&) { return engine::Json(GetCurrentNote()); });
  expose("TutorialShow", [this](const engine::Args& a) {
    TutorialShow(Text(a, 0, "TutorialShow: the event"), Flag(a, 1, true, "TutorialShow: input"),
                 Number(a, 2, 512, "TutorialShow: pos_x"), Number(a, 3, 384, "TutorialShow: pos_y"),
                 Absent(a, 4) ? engine::Json() : a[4]);
    return engine::Json();
  });
  expose("PlayFullscreenVideo", [this](const engine::Args& a) {
    // Every argument is converted before the call is made, so a bad one throws with no video
    // started.
    PlayFullscreenVideo(Text(a, 0, "PlayFullscreenVideo: the video"), TextCallback(eng(), a, 1, "PlayFullscreenVideo: trg"),
                        OptText(a, 2, "PlayFullscreenVideo: mus"), OptText(a, 3, "PlayFullscreenVideo: voc"),
                        Integer(a, 4, 1, "PlayFullscreenVideo: skipmus"),
                        Number(a, 5, 3.5, "PlayFullscreenVideo: skiptime"), Flag(a, 6, false, "PlayFullscreenVideo: no_stripes"),
                        Flag(a, 7, false, "PlayFullscreenVideo: no_mus_after"),
                        Flag(a, 8, false, "PlayFullscreenVideo: dont_stop_mus"));
    return engine::Json();
  });
  expose("PlayCutScene", [this](const engine::Args& a) {
    // An absent list leaves this empty, while a single element that is not a number rejects the
    // whole call.
    std::vector<double> times;
    if (!Absent(a, 2)) {
      if (!a[2].is_array()) throw std::invalid_argument("PlayCutScene: the times must be a list of seconds");
      for (const auto& t : a[2]) {
        if (!t.is_number()) throw std::invalid_argument("PlayCutScene: the times must be a list of seconds");
        times.push_back(t.get<double>());
      }
    }
    PlayCutScene(Text(a, 0, "PlayCutScene: the name"), Text(a, 1, "PlayCutScene: the animation"), std::move(times),
                 TextCallback(eng(), a, 3, "PlayCutScene: trg"), OptText(a, 4, "PlayCutScene: mus"),
                 OptText(a, 5, "PlayCutScene: voc"), Integer(a, 6, 1, "PlayCutScene: skipmus"));
    return engine::Json();
  });
}

void CommonImpl::PresentationInit() {
  // The button group's presence marks the layout as loaded, so a repeated call does not load it
  // again.
  if (!eng().scene().exists(kDialogButtons)) eng().layouts().load(kPresentationLayout, "");
}

// --- dialog buttons -------------------------------------------------------------------------------

double CommonImpl::WideShift() { return (eng().display().app_size().x - engine::Display::kFieldW) / 2; }

// Moves the one shared button group under the given dialog and slides it in. Only Skip is bound
// here; the Continue handlers come from a running PhraseChain.
void CommonImpl::CharacterDialogButtonsShow(const std::string& loc, const std::string& dlg, int buttons) {
  if (!IsPlainName(loc) || !IsPlainName(dlg)) {
    eng().log().debug("CharacterDialogButtonsShow: '" + loc + "' and '" + dlg +
                      "' must be a place and a dialog name (letters, digits, '_'); the buttons are not shown");
    return;
  }
  auto& scene = eng().scene();
  // For loc "hall" and dlg "anna" the holder is obj_hall_dialog_anna, and Skip will call
  // rm_hall.skip_dlg_anna().
  const std::string holder = "obj_" + loc + "_dialog_" + dlg;
  if (!scene.exists(holder)) {
    eng().log().missing_object("show the dialog buttons on", holder);
    return;
  }
  // Only the value 1 means Skip alone; any other number, 0 included, shows Continue as well.
  const bool with_continue = buttons != 1;
  // Both states are written in full because the buttons are reused: an earlier dialog may have
  // left Continue hidden or shown.
  scene.set_many({{kDialogContinue, {{"alpha", with_continue ? 1 : 0}, {"input", with_continue}}},
                  {kDialogContinueArea, {{"input", with_continue}}}});
  current_dialog = holder;
  scene.attach(kDialogButtons, holder);
  // Resolved through the registry when pressed: a room without that operation is logged.
  scene.set_handler(kDialogSkip, engine::on::Up, engine::Handler{"rm_" + loc + ".skip_dlg_" + dlg + "()", {}});
  // Half of the width beyond the field: a display 200 units wider shifts the group by 100, and one
  // of equal width by 0.
  const double shift = WideShift();
  engine::Engine* E = &eng();
  // The end callback turns input on, once the group has reached its shown position.
  eng().anim().animate(kDialogButtons, engine::Prop::X,
                       {{0, kDialogButtonsHiddenX + shift}, {kDialogButtonsSlide, kDialogButtonsShownX + shift, engine::kEaseOut}},
                       false, [E] { E->scene().set_prop(kDialogButtons, "input", true); });
}

void CommonImpl::CharacterDialogButtonsHide() {
  auto& scene = eng().scene();
  // Input goes off before the slide, so a button on its way out cannot be pressed.
  scene.set_prop(kDialogButtons, "input", false);
  const double shift = WideShift();
  engine::Engine* E = &eng();
  eng().anim().animate(kDialogButtons, engine::Prop::X,
                       {{0, kDialogButtonsShownX + shift}, {kDialogButtonsSlide, kDialogButtonsHiddenX + shift, engine::kEaseIn}},
                       false, [E] {
                         // Runs after the slide because the group must stay attached to its dialog
                         // while still in view. Clearing the handlers also drops those a phrase
                         // chain put on Continue.
                         auto& s = E->scene();
                         for (const char* b : {kDialogSkip, kDialogContinue, kDialogContinueArea})
                           s.set_handler(b, engine::on::Up, engine::Handler{});
                         s.detach(kDialogButtons);
                       });
}

// Fades the focus picture and its text together. Both start from the picture's alpha, which keeps
// them in step when a fade is reversed halfway.
void CommonImpl::FadeFocus(const std::string& button, bool in) {
  auto& scene = eng().scene();
  auto& anim = eng().anim();
  const std::string picture = FocusPicture(button);
  const engine::ObjectId id = scene.find(picture);
  if (id == engine::kNoObject) {
    eng().log().missing_object("fade the focus of", picture);
    return;
  }
  const double from = scene.num(id, engine::Prop::Alpha);
  const double to = in ? 1 : 0;
  // Time is scaled by the distance left, so the speed stays constant: from alpha 0.25, fading in
  // takes 0.75 of animtime and fading out 0.25.
  const double time = animtime * (in ? 1 - from : from);
  for (const std::string& obj : {picture, FocusText(button)}) {
    if (time > 0) {
      anim.animate(obj, engine::Prop::Alpha, {{0, from}, {time, to}});
    } else {
      // With no time to spend, a fade still running must be stopped first, or it could overwrite
      // the value set next.
      anim.stop_prop(obj, engine::Prop::Alpha);
      scene.set_prop(obj, "alpha", to);
    }
  }
}

void CommonImpl::CharacterDialogButtonMouseEnter(const std::string& butt_name) {
  if (!IsDialogButton(butt_name)) {
    eng().log().debug("CharacterDialogButtonMouseEnter: '" + butt_name + "' is not \"skip\" or \"continue\"");
    return;
  }
  // Reached only with a valid name, so a bad one leaves the cursor as it was.
  eng().cursors().set(CURSOR_HAND);
  FadeFocus(butt_name, true);
}

void CommonImpl::CharacterDialogButtonMouseLeave(const std::string& butt_name) {
  if (!IsDialogButton(butt_name)) {
    eng().log().debug("CharacterDialogButtonMouseLeave: '" + butt_name + "' is not \"skip\" or \"continue\"");
    return;
  }
  eng().cursors().set(CURSOR_DEFAULT);
  FadeFocus(butt_name, false);
}

// --- phrase chain ---------------------------------------------------------------------------------

struct PhraseChain::State {
  // Not owned: the services object must outlive the chain.
  CommonImpl* services = nullptr;
  std::string timer;
  // Never empty once constructed, and each time is finite and above 0; Advance relies on this
  // without checking again.
  std::vector<Phrase> phrases;
  std::function<void()> on_end;
  std::size_t index = 0;   // the phrase on now, from 1; 0 when not running
  std::uint64_t turn = 0;  // moves on with every step, so a late timer end or click is ignored

  // Silences the timer and both Continue targets. The existence checks allow for objects that have
  // already left the scene.
  void Unbind() {
    engine::Engine& E = services->eng();
    auto& scene = E.scene();
    if (scene.exists(timer)) {
      E.timers().stop(timer);
      E.timers().set_on_end(timer, {});
    }
    for (const char* b : {CommonImpl::kDialogContinue, CommonImpl::kDialogContinueArea})
      if (scene.exists(b)) scene.set_handler(b, engine::on::Up, engine::Handler{});
  }

  // Does one step: starts the first phrase, moves to the next or ends the chain. With three
  // phrases index goes 1, 2, 3, and the fourth call ends it. It takes the shared pointer so that
  // the callbacks can hold a weak one.
  static void Advance(const std::shared_ptr<State>& self) {
    State& s = *self;
    ++s.turn;
    if (s.index != 0 && s.index >= s.phrases.size()) {
      s.Unbind();
      // Reset before the callback, so on_end sees the chain as not running and may start it again.
      s.index = 0;
      // Runs a copy, so the function stays alive even if it destroys the chain that holds it; the
      // state is not touched afterwards.
      if (const auto end = s.on_end) end();
      return;
    }
    const bool first = s.index == 0;
    // The count from 1 doubles as the position of the next phrase: at index 1 this takes
    // phrases[1], the second, and leaves index at 2. So `first` has to be read beforehand.
    const Phrase& p = s.phrases[s.index++];
    CommonImpl& svc = *s.services;
    engine::Engine& E = svc.eng();
    svc.ShowDlgBbt(p.line);
    // The first phrase leaves a voice already playing alone; later ones fade out the previous
    // voice before starting their own.
    if (!first && !svc.audio.voc.empty()) E.sound().stop_path(svc.audio.voc, kVoiceFade);
    if (!p.voice.empty()) svc.PlayAudio("voc", p.voice);
    // Remembered before on_start, which may itself call Next or Stop. Without the comparison, this
    // outer step would overwrite the timer and handlers set by the inner one.
    const std::uint64_t turn = s.turn;
    if (p.on_start) p.on_start();
    if (s.turn != turn) return;  // the phrase's own action moved the chain on or stopped it

    auto& scene = E.scene();
    auto& timers = E.timers();
    if (!scene.exists(s.timer))
      timers.create(s.timer, scene.exists(kTimerContainer) ? kTimerContainer : engine::Scene::kLevelLayer);
    // The engine stores these callbacks, so a strong pointer would keep the state alive after its
    // chain is gone.
    std::weak_ptr<State> weak = self;
    auto advance = [weak, turn] {
      auto st = weak.lock();
      // If a click during turn 2 moves the chain to turn 3, the timer end that still holds 2 does
      // nothing, so a phrase is not skipped.
      if (st && st->turn == turn && st->index != 0) Advance(st);
    };
    timers.set_duration(s.timer, p.time);
    timers.set_on_end(s.timer, advance);
    timers.start(s.timer);
    // The button and its area share the timer's callback; whichever fires first wins the turn.
    for (const char* b : {CommonImpl::kDialogContinue, CommonImpl::kDialogContinueArea})
      scene.set_handler(b, engine::on::Up, engine::Handler{"", [advance](const engine::InputEvent&) { advance(); }});
  }
};

PhraseChain::PhraseChain(CommonImpl& services, std::string timer, std::vector<Phrase> phrases,
                         std::function<void()> on_end)
    : state_(std::make_shared<State>()) {
  if (timer.empty()) throw std::invalid_argument("a phrase chain needs its dialog's timer");
  if (phrases.empty()) throw std::invalid_argument("a phrase chain needs at least one phrase");
  for (const Phrase& p : phrases) {
    if (p.line.empty()) throw std::invalid_argument("a phrase of the dialog timed by " + timer + " has no line");
    // Finiteness is tested separately because NaN would pass the `<= 0` comparison.
    if (!std::isfinite(p.time) || p.time <= 0)
      throw std::invalid_argument("the phrase " + p.line + " needs a time above 0 s");
  }
  state_->services = &services;
  state_->timer = std::move(timer);
  state_->phrases = std::move(phrases);
  state_->on_end = std::move(on_end);
}

bool PhraseChain::running() const { return state_->index != 0; }
std::size_t PhraseChain::phrase() const { return state_->index; }

// Also restarts a running chain from its first phrase; the new turn makes the old callbacks stale.
void PhraseChain::Start() {
  state_->index = 0;
  State::Advance(state_);
}

// On a chain that is not running, this begins it just as Start does.
void PhraseChain::Next() { State::Advance(state_); }

// Ends the chain without calling on_end, and leaves the current line and voice as they are.
// Repeated calls do nothing.
void PhraseChain::Stop() {
  State& s = *state_;
  if (s.index == 0) return;
  ++s.turn;
  s.Unbind();
  s.index = 0;
}

}  // namespace game
