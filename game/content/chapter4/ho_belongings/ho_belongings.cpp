/*
 * Runs a word search over two screens, a note and the main view, where a word can be found only
 * while its own screen shows. The saved record holds one list of 0/1 flags per screen, indexed
 * like kWords. ItemFound sets a flag, parks the word's click area and passes the find to the
 * hidden-object service. CheckHint derives click areas, row tints and the note's visibility from
 * those flags and current_screen_, so it must run after either changes. The toothbrush is refused
 * until the pencil case is opened and its task unmarked.
 */
#include "game/kit/chapter_sounds.hpp"
#include "game/content/chapter4/ho_belongings/ho_belongings.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

// Where the toothbrush's picture is put before its flight, in its own coordinates.
constexpr double kToothbrushShift[2] = {1078, 428};


HoSceneDesc BelongingsDesc() {
  HoSceneDesc d;
  d.scene = HoBelongings::kScene;
  d.story_type = Level4::kPrgType;
  d.exit_room = HoBelongings::kParent;
  d.exit_gate = HoBelongings::kGate;
  d.ambience = "assets/levels/level4/audio/env/aud_ho_belongings_env";
  d.win_hint = {.type = "win", .room = HoBelongings::kParent, .zz = HoBelongings::kName, .zz_gate = HoBelongings::kHostGate};
  d.reward = "inv_axe";
  d.deleted_with_reward = {HoBelongings::kHostGate, "spr_townruins_lvl4tree_ho"};
  d.last_stage = 1;
  d.shadows = true;
  d.marked_tasks = {HoBelongings::kMarked};
  // Each word becomes one replay task with its sprite. Five words also have a second object, so
  // "lamp" lists spr_belongings_lamp and obj_belongings_lamp_2.
  for (const char* w : HoBelongings::kTasks) {
    const std::string word = w;
    HoReplayTask t{.task = word, .marked = word == HoBelongings::kMarked, .objects = {HoBelongings::Sprite(word)}};
    for (const char* second : {"compass", "lamp", "axe", "toothbrush", "mittens"})
      if (word == second) t.objects.push_back(HoBelongings::Area(word) + "_2");
    d.replay_tasks.push_back(std::move(t));
  }
  for (const char* w : {"tape", "compass", "axe"}) d.replay_shadows.push_back(HoBelongings::Shadow(w));
  d.replay_actions = {{HoBelongings::kPencilCase,
                       {HoBelongings::kPencilCaseArea, HoBelongings::kPencilCaseAnim, HoBelongings::Sprite(HoBelongings::kMarked)}}};
  return d;
}

}  // namespace

// A word's position here is the index of its saved flag: "hat" is fifth in the second list, so its
// flag is state[1][4]. Reordering a list would make existing saves credit other words.
const std::array<std::vector<const char*>, 2> HoBelongings::kWords = {{
    {"moon", "leaf"},
    {"tape", "compass", "lamp", "binoculars", "hat", "axe", "thermos", "toothbrush", "mittens", "rainbow"},
}};

// This order mixes the two screens and differs from kWords, so a panel row must come from RowOf
// and not from a flag's position: "hat" has flag index 4 but row 7.
const std::array<const char*, 12> HoBelongings::kTasks = {"tape",       "moon", "compass", "leaf",       "lamp",    "binoculars",
                                                          "hat",        "axe",  "thermos", "toothbrush", "mittens", "rainbow"};

HoBelongings::HoBelongings(Runtime& rt) : HoSceneFrame(rt, BelongingsDesc()) {
  ExposeChecked("ItemFound", &HoBelongings::ItemFound, {.names = {"the word"}});
  ExposeChecked("OpenNote", &HoBelongings::OpenNote, {.names = {"the note"}});
  ExposeChecked("CloseNote", &HoBelongings::CloseNote, {.names = {"the note"}});
  ExposeChecked("clk_holvl4pencilcase", &HoBelongings::clk_holvl4pencilcase);
}

int HoBelongings::RowOf(const std::string& word) {
  for (std::size_t i = 0; i < kTasks.size(); ++i)
    if (word == kTasks[i]) return static_cast<int>(i) + 1;
  return 0;
}

// --- the record -----------------------------------------------------------------------------------

void HoBelongings::RecordDefaults(engine::Json& rec) {
  // These sizes must match the ones State() tests, or a fresh record would be taken for a damaged
  // one. The words use indexes 0 to 9 of the second list.
  rec["state"] = engine::Json::array({engine::Json::array({0, 0}), engine::Json(std::vector<int>(kMainFlags, 0))});
}

engine::Json* HoBelongings::State() {
  // Null means there is no usable record, and callers have to test for it. Otherwise the result
  // points into the live record, so a write through it changes the record itself.
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return nullptr;
  engine::Json& state = (*rec)["state"];
  // Both lists must have their exact length and hold nothing but flags, because Found and
  // ItemFound index them without further checks.
  const bool sound = state.is_array() && state.size() == 2 && state[0].is_array() && state[0].size() == kWords[0].size() &&
                     state[1].is_array() && state[1].size() == kMainFlags &&
                     std::all_of(state[0].begin(), state[0].end(), IsFlag) && std::all_of(state[1].begin(), state[1].end(), IsFlag);
  if (sound) return &state;
  eng().log().debug("win_belongings: the saved state " + state.dump() + " is damaged; it is rebuilt from the finds");
  // The lists are zeroed first, then each recorded find whose object is a word's sprite sets its
  // flag again. A find of spr_belongings_leaf gives state[0][1] = 1.
  RecordDefaults(*rec);
  const engine::Json found = rec->value("found", engine::Json::array());
  for (const engine::Json& f : found.is_array() ? found : engine::Json::array()) {
    const std::string object = f.is_object() ? f.value("object", std::string()) : std::string();
    for (std::size_t s = 0; s < kWords.size(); ++s)
      for (std::size_t p = 0; p < kWords[s].size(); ++p)
        if (object == Sprite(kWords[s][p])) (*rec)["state"][s][p] = 1;
  }
  return &(*rec)["state"];
}

bool HoBelongings::Found(int screen, int pos) {
  // The screen counts from 1 and the position from 0, so Found(2, 4) reads state[1][4]. There is
  // no range check: positions must come from kWords. Without a record the word counts as not
  // found.
  engine::Json* s = State();
  return s && (*s)[screen - 1][pos] == 1;
}

bool HoBelongings::Locked(const std::string& word) {
  // The marked state lives in the hidden-object service, not in the flags here;
  // clk_holvl4pencilcase clears it. Every word but kMarked is ruled out before the service is
  // asked.
  return word == kMarked && !cmn().ho().IsUnmarkedTask(kScene, word);
}

bool HoBelongings::NoteComplete() {
  for (std::size_t p = 0; p < kWords[0].size(); ++p)
    if (!Found(kNoteScreen, static_cast<int>(p))) return false;
  return true;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoBelongings::RegisterScene() {
  Hint(kPencilCase, {.type = "click", .room = kParent, .zz = kName, .zz_gate = kHostGate, .use_place = kPencilCaseArea});
  // The open case, live and at a chapter load.
  Handlers(kPencilCase, {{"_end", [this] { CaseOpened(); }}});
}

void HoBelongings::CaseOpened() {
  // Sets the opened look directly, without playing the animation. The toothbrush may already have
  // been taken by then, hence the test before its sprite gets input.
  DeleteIfPresent(kPencilCaseArea);
  if (Exists(Sprite(kMarked))) SetInput(Sprite(kMarked), true);
  if (Exists(kPencilCaseAnim)) {
    SetInput(kPencilCaseAnim, true);
    SetFrame(kPencilCaseAnim, kOpenFrame);
  }
}

void HoBelongings::KeepFromFinds() {
  // A found word's click area waits on the holder, as its find left it.
  auto& sc = eng().scene();
  for (int s = kNoteScreen; s <= kMainScreen; ++s)
    for (std::size_t p = 0; p < kWords[s - 1].size(); ++p)
      if (const std::string w = kWords[s - 1][p]; Found(s, static_cast<int>(p)) && Exists(Area(w)) && Exists(kHints)) {
        sc.attach(Area(w), kHints);
        SetInput(Area(w), false);
      }
}

void HoBelongings::StoryEntry() {
  // A find of an earlier visit is gone with its shadow.
  KeepFromFinds();
  // The areas have to leave their sprites first: CheckHint hangs an unfound word's area on its
  // sprite, and this call deals with the sprites of earlier finds.
  cmn().ho().ProcessHoStart(kScene, true);
}

void HoBelongings::ReplayReset() {
  // A replay starts on the main screen with the note hidden. The sequences are cancelled before
  // the note is hidden, since a fade still under way would go on changing its alpha.
  current_screen_ = kMainScreen;
  note_seq_.Cancel();
  case_seq_.Cancel();
  if (Exists(kNote)) Show(kNote, 0, false);
}

void HoBelongings::Rewarded() {
  if (Exists("spr_townruins_lvl4tree_ho_after")) SetAlpha("spr_townruins_lvl4tree_ho_after", 1);
}

engine::Json HoBelongings::StageList(int /*n*/) {
  // The argument is ignored because the scene has a single stage: the twelve words form one list,
  // each needing one find, with only the toothbrush marked.
  StageRows rows(*this);
  for (const char* w : kTasks) rows.Task(w, {Area(w)}, 1, std::string(w) == kMarked);
  return rows.list();
}

// --- the screens ----------------------------------------------------------------------------------

void HoBelongings::CheckHint() {
  auto& sc = eng().scene();
  // Everything in this pass is computed afresh from the flags and the current screen, so it can be
  // repeated at will, and DrawScene uses it too.
  for (int s = kNoteScreen; s <= kMainScreen; ++s) {
    const bool shown = s == current_screen_;
    if (s == kNoteScreen && Exists(kNote)) Show(kNote, shown ? 1 : 0, shown);
    // Areas of the hidden screen need a place to wait: the note's words go to the small note, the
    // main screen's words to the general holder.
    const std::string parking = s == kNoteScreen ? kSmallNoteHolder : kHints;
    for (std::size_t p = 0; p < kWords[s - 1].size(); ++p) {
      const std::string w = kWords[s - 1][p];
      const bool found = Found(s, static_cast<int>(p));
      if (Exists(Area(w))) {
        // A found word's area is not put back on its sprite when its screen shows; it stays where
        // ItemFound or KeepFromFinds left it.
        if (shown && !found && Exists(Sprite(w))) sc.attach(Area(w), Sprite(w));
        else if (!shown && Exists(parking)) sc.attach(Area(w), parking);
      }
      // Rows of the hidden screen are tinted. With the note open, "hat" (row 7) is tinted and an
      // unfound "moon" (row 2) is not. Found and locked words keep the row look they have.
      if (!found && !Locked(w)) TintTaskRow(RowOf(w), !shown);
    }
  }
  CheckHintInput();
  if (Exists(kSmallNote)) SetInput(kSmallNote, !NoteComplete());
}

void HoBelongings::CheckHintInput() {
  for (int s = kNoteScreen; s <= kMainScreen; ++s) {
    const bool shown = s == current_screen_;
    for (std::size_t p = 0; p < kWords[s - 1].size(); ++p) {
      const std::string w = kWords[s - 1][p];
      if (!Exists(Area(w))) continue;
      // With the main screen up, an unfound "moon" keeps its input on the small note; with the
      // note up, "hat" loses its input until the note closes.
      const bool open = !Found(s, static_cast<int>(p)) && !Locked(w);
      // The note's words, parked on the small note while the main screen shows, lead the hint there.
      SetInput(Area(w), shown ? open : (current_screen_ == kMainScreen && s == kNoteScreen && open));
    }
  }
}

void HoBelongings::OpenNote(int n) {
  if (n != 1) return eng().log().debug("ho_belongings.OpenNote: there is no note " + std::to_string(n));
  if (current_screen_ == kNoteScreen || NoteComplete() || !Exists(kNote))
    return eng().log().debug("ho_belongings.OpenNote: the note cannot be opened now");
  // The screen changes before the fade starts, so a second call during the fade is refused by the
  // test above.
  current_screen_ = kNoteScreen;
  note_seq_.Cancel();
  // The note takes input before it fades in, and the room stays locked until its text is up.
  // CheckHint comes last because it moves the words' areas from the small note onto the note's
  // sprites.
  note_seq_ = Seq()
                  .Lock({.room = true})
                  .Sound(level4::kSounds.Sfx("aud_ho_belongings_paper_1"))
                  .Then([this] { SetInput(kNote, true); })
                  .Animate(kNote, engine::Prop::Alpha, {{0, 0}, {kNoteFade, 1}})
                  .Then([this] { cmn().texts().ShowBbt(kNote); })
                  .Unlock()
                  .Then([this] { CheckHint(); })
                  .Run();
}

void HoBelongings::CloseNote(int n) {
  if (n != 1) return eng().log().debug("ho_belongings.CloseNote: there is no note " + std::to_string(n));
  if (current_screen_ != kNoteScreen || !Exists(kNote)) return eng().log().debug("ho_belongings.CloseNote: the note is not open");
  // The main screen is current from here on, but its areas return to their sprites only when
  // CheckHint runs after the fade. The room lock covers the time between.
  current_screen_ = kMainScreen;
  note_seq_.Cancel();
  note_seq_ = Seq()
                  .Lock({.room = true})
                  .Sound(level4::kSounds.Sfx("aud_ho_belongings_paper_2"))
                  .Then([this] { SetInput(kNote, false); })
                  .Animate(kNote, engine::Prop::Alpha, {{0, 1}, {kNoteFade, 0}})
                  .Unlock()
                  .Then([this] { CheckHint(); })
                  .Run();
}

// --- finds and the pencil case --------------------------------------------------------------------

void HoBelongings::ItemFound(const std::string& word) {
  // A screen of 0 means the word is in neither list; the position is used only once a screen is
  // set.
  int screen = 0, pos = -1;
  for (int s = kNoteScreen; s <= kMainScreen && !screen; ++s)
    for (std::size_t p = 0; p < kWords[s - 1].size(); ++p)
      if (word == kWords[s - 1][p]) {
        screen = s;
        pos = static_cast<int>(p);
      }
  if (!screen) return eng().log().debug("ho_belongings.ItemFound: '" + word + "' is no word of the scene");
  // The State() test is needed besides Found, which also answers false when there is no record;
  // the write below dereferences the pointer.
  if (screen != current_screen_ || Found(screen, pos) || Locked(word) || !State() || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_belongings.ItemFound: '" + word + "' cannot be found now");
  (*State())[screen - 1][pos] = 1;
  auto& sc = eng().scene();
  // The area is taken off the sprite before the sprite is handed over as a find, and its input
  // goes off so the word cannot be clicked twice.
  if (Exists(Area(word))) {
    if (Exists(kHints)) sc.attach(Area(word), kHints);
    SetInput(Area(word), false);
  }
  DeleteIfPresent(Shadow(word));
  const std::string sprite = Sprite(word);
  if (screen == kNoteScreen) {
    cmn().ho().HoTaskFind(sprite, word, true);
  } else if (word == kMarked && Exists(sprite)) {
    // Its caption stands where it was seen; the picture flies from its own place.
    const engine::Point at = sc.field_position(sprite);
    // The seen position is read before this shift. A sprite at x 10, y 20 moves to 1088, 448,
    // while the caption still gets the old point.
    Set(sprite, {{"x", sc.get_prop(sprite, "x").get<double>() + kToothbrushShift[0]},
                 {"y", sc.get_prop(sprite, "y").get<double>() + kToothbrushShift[1]}});
    cmn().ho().HoTaskFind(sprite, word, true, at);
  } else if (Exists(sprite)) {
    FindFromBeside(sprite, word);
  } else {
    // With no sprite left to fly, the find is still reported to the service, as the flag is
    // already set.
    cmn().ho().HoTaskFind(sprite, word, true);
  }
  // The flag set above already counts, so finding the second of "moon" and "leaf" closes the note
  // by itself. The small note is shut off at once and does not wait for CheckHint after the fade.
  if (screen == kNoteScreen && current_screen_ == kNoteScreen && NoteComplete()) {
    if (Exists(kSmallNote)) SetInput(kSmallNote, false);
    CloseNote(1);
  }
}

void HoBelongings::clk_holvl4pencilcase() {
  // Done covers a case opened earlier; the running test covers a second click while the opening
  // still plays.
  if (Done(kPencilCase) || case_seq_.Running()) return eng().log().debug("ho_belongings.clk_holvl4pencilcase: the case is open already");
  case_seq_ = Use({.event = kPencilCase,
                   .sound = level4::kSounds.Sfx("aud_ho_belongings_pencilcase"),
                   .anim = kPencilCaseAnim,
                   .fire_inv = false,
                   .room_lock = true,
                   .then = [this] {
                     // Unmarking must come before CheckHint, which asks Locked: only then does the
                     // toothbrush's area get input and its row lose the tint when the main screen
                     // shows.
                     cmn().ho().UnmarkTask(kScene, kMarked);
                     if (Exists(Area(kMarked))) SetInput(Area(kMarked), true);
                     CheckHint();
                   }});
}

}  // namespace game
