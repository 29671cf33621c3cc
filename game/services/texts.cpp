// Black-bar texts with the reaction to a wrong item use, the close-up notes and the tutorials.
#include "game/services/texts.hpp"

#include "engine/animation.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

constexpr const char* kTutorialModule = "int_tutorial";
constexpr double kNoteBackAlpha = 0.5;
constexpr double kTutorialTextScale = 0.5;
constexpr double kTutorialButtonX = 137;



}  // namespace

Texts::Texts(CommonImpl& owner) : ServiceComponent(owner) {
  expose("WrongApply", &Texts::WrongApply);
  expose("ShowBbt", &Texts::ShowBbt);
  expose("ShowDlgBbt", &Texts::ShowDlgBbt);
  expose("ShowNote", &Texts::ShowNote);
  expose("HideNote", &Texts::HideNote, {.names = {"hide_anm", "the sound", "no_cursor"}, .defaults = {1}});
  expose("GetCurrentNote", &Texts::GetCurrentNote);
  expose("TutorialShow", &Texts::TutorialShow,
         {.names = {"the event", "input", "pos_x", "pos_y", "arrows"}, .required = 1, .defaults = {nullptr, true, 512, 384}});
}

// Only mode 3 looks at the switch; in any other mode texts are on.
bool Texts::TextsOff() { return saved().gamemode() == 3 && !saved().custom_switch("texts"); }

// --- black-bar texts ------------------------------------------------------------------------------

void Texts::WrongApply(bool no_sound) {
  // Texts being off skips the text and the lock, but not the sound at the end.
  if (!TextsOff()) {
    if (Interface* ui = interface()) ui->video().BBTShow("bbt_wrongapply");
    // The text above goes straight to the interface and not through ShowBbt, so a lock still held
    // from an earlier wrong use does not stop it.
    wrongapply_bbt_lock_ = true;
    // Comes first because the calls below address the timer by name, and its end callback detaches
    // it after a run.
    sound().EnsureTimer(kWrongApplyTimer);
    auto& timers = eng().timers();
    timers.set_duration(kWrongApplyTimer, kWrongApplyLock);
    timers.set_on_end(kWrongApplyTimer, [this] {
      wrongapply_bbt_lock_ = false;
      eng().scene().detach(kWrongApplyTimer);
    });
    timers.start(kWrongApplyTimer);
  }
  if (!no_sound) sound().PlayAudio("snd", kWrongApplySound);
}

void Texts::ShowBbt(const std::string& id) {
  if (DroppedAway("ShowBbt: bbt_" + id)) return;
  // A narration that comes while the lock holds is lost, not kept for later.
  if (TextsOff() || wrongapply_bbt_lock_) return;
  if (Interface* ui = interface()) ui->video().BBTShow("bbt_" + id);
}

void Texts::ShowDlgBbt(const std::string& id, std::optional<int> character, bool no_prefix) {
  if (DroppedAway("ShowDlgBbt: " + id)) return;
  Interface* ui = interface();
  if (!ui) return;
  // Neither the texts switch nor the wrong-use lock is asked here. The test on character is
  // whether one was given, so number 0 is passed on as well.
  ui->video().BBTShow(no_prefix ? id : "bbt_" + id, character ? engine::Json{{"character", *character}} : engine::Json());
}

// --- notes ----------------------------------------------------------------------------------------

void Texts::RestoreNote(const std::string& note) {
  auto& scene = eng().scene();
  // Puts back the mouse-up that HideNote set aside, then empties the store so that the next hide
  // saves afresh. The enter handler is not saved: the note gets the hand cursor each time.
  if (note_mup_) scene.set_handler(note, engine::on::Up, *note_mup_);
  note_mup_.reset();
  engine::Engine* E = &eng();
  scene.set_handler(note, engine::on::Enter,
                    engine::Handler{"", [E](const engine::InputEvent&) { E->cursors().set(CURSOR_HAND); }});
}

void Texts::ShowNote(const std::string& note, bool /*in_diary*/, std::optional<std::string> sound,
                          bool /*no_black*/, bool no_bbt) {
  auto& scene = eng().scene();
  auto& anim = eng().anim();
  // Looked up before anything changes, so a refused note leaves the open one as it was.
  const engine::ObjectId id = scene.find(note);
  if (id == engine::kNoObject) {
    eng().log().missing_object("show the note", note);
    return;
  }
  if (!note_.empty() && note_ != note) HideNote(0);  // one note at a time
  // Shown again while its hide fades: the fade's end, which would give the note its own
  // mouse-up back, is replaced by this fade-in.
  note_hide_.Cancel();
  // A saved mouse-up at this point means the note was caught during its fade-out and still has the
  // empty handler; without this it would show again but not react to a click.
  if (note_ == note && note_mup_) RestoreNote(note);

  std::string place = common().GetCurrentSubRoom().value_or("");
  if (place.empty()) {
    const auto* rooms = module<Room>(module_name::kRoom);
    place = rooms ? rooms->GetCurrent() : std::string();
  }
  // The backing goes to the open subroom, else to the current room, and to the note's own parent
  // when that name is empty or has no object.
  if (place.empty() || !scene.exists(place)) place = scene.parent_of(note);

  note_ = note;
  if (!no_bbt)
    if (Interface* ui = interface()) ui->video().BBTShow("bbt_" + note);
  this->sound().PlayAudio("snd", sound.value_or(kNoteShowSound));

  if (!place.empty()) scene.attach(kNoteBack, place);
  const engine::ObjectId back = scene.find(kNoteBack);
  // One below the note: a note at z 10 puts the backing at 9.
  scene.set_z(back, scene.num(id, engine::Prop::Z) - 1);
  // Both fades start from 0, even for a note shown again while partly faded.
  anim.animate(kNoteBack, engine::Prop::Alpha, {{0, 0}, {kNoteFade, kNoteBackAlpha}});
  anim.animate(note, engine::Prop::Alpha, {{0, 0}, {kNoteFade, 1}});
  scene.set_prop(note, "input", true);
}

void Texts::HideNote(int hide_anm, std::optional<std::string> sound, bool no_cursor) {
  if (note_.empty()) return;
  // A copy, because note_ is cleared below while the name is still needed, and the fade's end
  // callback keeps it too.
  const std::string note = note_;
  auto& scene = eng().scene();
  auto& anim = eng().anim();
  const engine::ObjectId id = scene.find(note);
  if (id == engine::kNoObject) {
    // The note went with its room: nothing is left to fade.
    eng().log().debug("HideNote: the note " + note + " no longer exists");
    note_hide_.Cancel();
    note_.clear();
    // Dropped without being put back, as its object is gone. Left here, it would stop the next
    // note's handler from being saved and would be given to that note instead.
    note_mup_.reset();
    scene.detach(kNoteBack);
    return;
  }
  // Saved once per hide. A second HideNote during the fade would otherwise find the empty handler
  // set below and lose the real one. A note without a mouse-up saves an empty handler, which still
  // counts as saved.
  if (!note_mup_) {
    const engine::Handler* up = scene.handler(id, engine::on::Up);
    note_mup_ = up ? *up : engine::Handler{};
  }
  engine::Engine* E = &eng();

  // Needed for both ways of hiding: otherwise the end of an earlier fade could still run its
  // callback after this hide.
  note_hide_.Cancel();
  if (hide_anm != 1) {
    // The fades of ShowNote may still be running, so each is stopped before its alpha is set to 0.
    anim.stop_prop(kNoteBack, engine::Prop::Alpha);
    scene.set_prop(kNoteBack, "alpha", 0);
    scene.detach(kNoteBack);
    anim.stop_prop(note, engine::Prop::Alpha);
    scene.set_many({{note, {{"alpha", 0}, {"input", false}}}});
    RestoreNote(note);
    note_.clear();
    return;
  }

  if (!no_cursor) E->cursors().set(CURSOR_DEFAULT);
  this->sound().PlayAudio("snd", sound.value_or(kNoteHideSound));
  // The note keeps its input until the fade ends, so its mouse-up is emptied to keep a click from
  // running it again, and entering it sets the default cursor instead of the hand.
  scene.set_handler(note, engine::on::Up, engine::Handler{});
  scene.set_handler(note, engine::on::Enter,
                    engine::Handler{"", [E](const engine::InputEvent&) { E->cursors().set(CURSOR_DEFAULT); }});
  // Both fade out from where they stand, in the same time.
  auto alpha = [&scene](const std::string& o) { return scene.num(scene.find(o), engine::Prop::Alpha); };
  // If the hide comes while the backing has only reached 0.2, it fades from 0.2 and does not jump
  // to 0.5 first.
  anim.animate(kNoteBack, engine::Prop::Alpha, {{0, alpha(kNoteBack)}, {kNoteFade, 0}});
  note_hide_ = Sequence(rt_)
                   .Animate(note, engine::Prop::Alpha, {{0, alpha(note)}, {kNoteFade, 0}})
                   .Then([this, note] {
                     auto& sc = eng().scene();
                     sc.detach(kNoteBack);
                     sc.set_prop(note, "input", false);
                     RestoreNote(note);
                     // The name is cleared only if it is still this note's, so a note shown since
                     // would keep its own.
                     if (note_ == note) note_.clear();
                   })
                   .Run();
}

// --- tutorials ------------------------------------------------------------------------------------

void Texts::TutorialShow(const std::string& event, bool /*input*/, double pos_x, double pos_y,
                              const engine::Json& arrows) {
  SavedState s = saved();
  if (event.empty() || !s.event(prg().current, event) || flags().IsEventDone(event)) return;

  const int mode = s.gamemode();
  // Mode 0 has tutorials on, mode 3 goes by its switch, and any other mode counts as off.
  const bool tutorials_on = mode == 0 || (mode == 3 && saved().custom_switch("tutorial"));
  if (!tutorials_on) {
    // Skipped for good: it does not come back after a change of mode.
    if (engine::Json* rec = s.event(s.currentprogress(), event)) (*rec)["done"] = 1;
    return;
  }
  auto& E = eng();
  if (owner().is_in_map == 1) E.modules().call("int_map_impl", "CloseLd");
  // Set after the mode check, so a skipped tutorial does not become the current one.
  tutorial.current = event;

  auto& scene = E.scene();
  // The event tutor_enable leaves the buttons as they stand.
  if (event != "tutor_enable" && E.modules().find(kTutorialModule)) {
    // OK and Skip in place of the box's yes / no / some, until the next level start.
    const auto set = [&scene](const char* obj, const engine::Json& props) {
      if (scene.exists(obj)) scene.set_many({{obj, props}});
    };
    set("txt_int_tutorial_buttons_left", {{"text", "str_int_tutorial_ok"}});
    set("txt_int_tutorial_buttons_right", {{"text", "str_int_tutorial_skip"}});
    set("spr_int_tutorial_buttons_left_text", {{"scale_x", kTutorialTextScale}});
    set("spr_int_tutorial_buttons_right_text", {{"scale_x", kTutorialTextScale}});
    set("obj_int_tutorial_buttons_center", {{"active", false}, {"visible", false}, {"input", false}});
    engine::Engine* Ep = &E;
    // With the centre button hidden, the other two sit evenly about 0, at -137 for ok and 137 for
    // skip.
    for (const auto& [button, x, answer] : {std::tuple{"obj_int_tutorial_buttons_left", -kTutorialButtonX, "ok"},
                                            std::tuple{"obj_int_tutorial_buttons_right", kTutorialButtonX, "skip"}}) {
      if (!scene.exists(button)) continue;
      scene.set_prop(button, "x", x);
      // An own string for the handler to capture, which runs long after this loop.
      const std::string id = answer;
      scene.set_handler(button, engine::on::Down, engine::Handler{"", [Ep, id](const engine::InputEvent&) {
                          Ep->modules().call(module_name::kCommonImpl, "PlayAudio", {"snd", kTutorialClickSound});
                          Ep->modules().call(kTutorialModule, "MouseDown", {id});
                        }});
    }
  }

  // A blocker is optional: for an event "map" it would be "obj_tutorial_map", and without such an
  // object the box still shows.
  const std::string blocker = "obj_tutorial_" + event;
  if (scene.exists(blocker)) scene.set_prop(blocker, "input", true);

  engine::Json box_arrows = arrows;
  if (!arrows.is_null() && !arrows.is_array()) {
    E.log().debug("TutorialShow: the arrows of " + event + " are not a list; the box shows without them");
    box_arrows = engine::Json();
  }
  // Showing the box does not mark the event done here; only the branch for tutorials being off
  // writes that.
  if (Interface* ui = interface()) ui->tutorial().TutorialShow("str_" + event, 1, pos_x, pos_y, box_arrows);
}

// --- hub aliases ----------------------------------------------------------------------------------

}  // namespace game
