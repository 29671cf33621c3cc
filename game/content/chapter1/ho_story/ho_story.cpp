/*
 * Runs a hidden-object scene on the pages of a diary: four spreads with three words each, then a
 * last spread with a pencil. ItemFound sets the word's flag in the record's voice_found and
 * reports the find under the spread's phrase, while the stage calls lead through StageTurn to
 * TurnPage or LastPage, which fade one spread into the next. The phrase line is borrowed from the
 * task panel: SetNewTask moves it onto the page and SetOldTask gives it back, so the two must stay
 * paired. The running turn is held in turn_ and cancelled on a replay and on closing.
 */
#include "game/content/chapter1/ho_story/ho_story.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/gates.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
constexpr const char* kLine = "obj_int_taskpanel_task_1";
constexpr const char* kLineText = "txt_int_taskpanel_task_1";
constexpr const char* kLineHome = "obj_int_taskpanel_tasks_line_1";
constexpr const char* kPanelLook = "int_taskpanel_impl";
constexpr const char* kFonts = "assets/fonts/";
// Red, green and blue from 0 to 1, used by StyleLine for the phrase while it stands on the page.
constexpr double kInk[3] = {0.129412, 0.141177, 0.376471};

std::string Word(const std::string& w) { return std::string("spr_story_") + w; }
// Sides are 1 and 2, so the second page of spread 3 is "obj_story_page_3_2".
std::string Page(int spread, int side) {
  return "obj_story_page_" + std::to_string(spread) + "_" + std::to_string(side);
}

HoSceneDesc StoryDesc() {
  HoSceneDesc d;
  d.scene = HoStory::kScene;
  d.exit_room = HoStory::kDefaultExit;
  d.exit_gate = HoStory::kGate;
  d.ambience = "assets/levels/level1/audio/env/aud_ho_story_env";
  d.win_hint = {.type = "win", .room = "int_complex_inv", .zz = "inv_complex_diary", .zz_gate = "inv_diary"};
  d.reward = "inv_pencil";
  d.leaves_inventory = {"inv_diary"};
  d.deleted_with_reward = {"gho_neartowngates_story"};
  d.last_stage = HoStory::kPencilStage;
  // The first object of an entry is the word's own sprite and the rest are further parts. PartsOf
  // hands this order on, and ItemFound relies on it when it deletes from index 1.
  d.replay_tasks = {{"journalist", 1, false, {"spr_story_journalist"}},
                    {"terrorized", 1, false, {"spr_story_terrorized"}},
                    {"hook", 1, false, {"spr_story_hook", "obj_story_hook_2", "obj_story_hook_3"}},
                    {"disappearing", 1, false, {"spr_story_disappearing"}},
                    {"following", 1, false, {"spr_story_following"}},
                    {"farm", 1, false, {"spr_story_farm"}},
                    {"smarter", 1, false, {"spr_story_smarter", "obj_story_smarter_2"}},
                    {"eyes", 1, false, {"spr_story_eyes"}},
                    {"victim", 1, false, {"spr_story_victim", "obj_story_victim_2", "obj_story_victim_3", "obj_story_victim_4"}},
                    {"sheriff", 1, false, {"spr_story_sheriff"}},
                    {"backturn", 1, false, {"spr_story_backturn"}},
                    {"woods", 1, false, {"spr_story_woods"}},
                    {"pencil", 1, false, {"spr_story_pencil", "spr_story_pencil_shadow"}}};
  return d;
}
}  // namespace

// One row per spread. The place of a word is also its place in the saved voice_found: "farm" is
// spread 2, word 2, so voice_found[1][1]. Reordering would make saved flags point at other words.
const std::array<std::array<const char*, 3>, HoStory::kSpreads> HoStory::kWords = {{
    {"hook", "terrorized", "journalist"},
    {"following", "farm", "disappearing"},
    {"eyes", "victim", "smarter"},
    {"woods", "backturn", "sheriff"},
}};

// One entry per spread for the phrase line. x and y place kTask, while font, size and wrap width
// go to StyleLine.
const std::array<HoStory::TaskPos, HoStory::kSpreads> HoStory::kTaskPos = {{
    {255, 193, 22, 450, "times"},
    {774, 183, 22, 470, "times"},
    {272, 178, 24, 450, "dadhand_regular"},
    {783, 227, 24, 450, "dadhand_regular"},
}};

HoStory::HoStory(Runtime& rt) : HoSceneFrame(rt, StoryDesc()) {
  ExposeChecked("ItemFound", &HoStory::ItemFound, {.names = {"the word of the spreads"}, .required = 1});
  ExposeChecked("PencilFind", &HoStory::PencilFind);
  // Stage 1 gets no call because the scene opens on it without a page turn. n is captured by
  // value, so each call keeps its own stage.
  for (int n = 2; n <= kPencilStage; ++n)
    expose("stage_" + std::to_string(n), [this, n](const engine::Args&) {
      StageTurn(n);
      return engine::Json();
    });
}

std::vector<std::vector<std::string>> HoStory::voice_tasks() const {
  std::vector<std::vector<std::string>> out;
  for (const auto& spread : kWords) out.push_back({spread.begin(), spread.end()});
  return out;
}

// Gives the sprite first and then the further parts: "smarter" yields "spr_story_smarter" and
// "obj_story_smarter_2". An unknown word gives an empty list, so loops over it do nothing.
std::vector<std::string> HoStory::PartsOf(const std::string& word) const {
  for (const HoReplayTask& t : desc().replay_tasks)
    if (t.task == word) return t.objects;
  return {};
}

// The name must start with "rm_" and be in the list. The prefix matters beyond the check, because
// StoryEntry cuts off the first three characters to get the place.
std::string HoStory::ChapterRoomOr(const std::string& room, const std::vector<std::string>& rooms) {
  const bool chapter_room =
      room.rfind("rm_", 0) == 0 && std::find(rooms.begin(), rooms.end(), room) != rooms.end();
  return chapter_room ? room : std::string(kDefaultExit);
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoStory::RecordDefaults(engine::Json& rec) {
  // One row of three zeros per spread, in the order of kWords. Running this again clears the words
  // found so far.
  rec["voice_found"] = engine::Json::array();
  for (int p = 0; p < kSpreads; ++p) rec["voice_found"].push_back({0, 0, 0});
}

void HoStory::RegisterScene() {
  // The diary shows open from the first opening on, also after every chapter load.
  cmn().AddSubscriber("opn_story", [this] {
    // Until the event is done the diary keeps its closed look.
    if (!Done("opn_story")) return;
    DeleteIfPresent("inv_diary1");
    if (Exists("inv_diary2")) SetAlpha("inv_diary2", 1);
  }, kInstant);
}

void HoStory::Load() {
  // A story visit gets an exit room in its record before the base class loads the scene. A room
  // that is already saved is kept, and a replay leaves the story record alone.
  if (prg().current != kSecret) {
    engine::Json* rec = saved().event("std", win_event());
    if (rec && !rec->contains("exitroom")) (*rec)["exitroom"] = kDefaultExit;
  }
  HoSceneFrame::Load();
}

void HoStory::StoryEntry() {
  cur_progress_ = "std";
  // The phrase mode follows the saved stage before the panel shows the stage's list: the pencil
  // has no phrase.
  const bool pencil = CurrentStage() >= kPencilStage;
  hop_type_ = pencil ? "" : "voice2";
  change_stage_anim_type_ = pencil ? "" : "alp";
  engine::Json* rec = SceneRecord();
  // A missing or non-string entry becomes an empty name, which ChapterRoomOr replaces with the
  // default exit.
  std::string saved_exit = rec && rec->is_object() ? rec->value("exitroom", engine::Json()).is_string()
                                                          ? (*rec)["exitroom"].get<std::string>()
                                                          : std::string()
                                                    : std::string();
  // The saved name leads the gate and the return: only a room of the chapter is taken.
  const std::vector<std::string> rooms = ctx().game ? ctx().game->room_names : std::vector<std::string>{};
  const std::string exit = ChapterRoomOr(saved_exit, rooms);
  if (exit != saved_exit) {
    eng().log().debug("ho_story: the saved exit room '" + saved_exit + "' is no room of the chapter; the diary returns to " +
                      exit);
    // The replacement is saved too, so the next entry finds a valid room.
    if (rec) (*rec)["exitroom"] = exit;
  }
  SetExitRoom(exit);
  // "rm_street" becomes "street", the form that the gate's mouse-enter call takes.
  const std::string place = exit.substr(3);
  if (!Exists(kGate)) return eng().log().debug("ho_story: the exit gate " + std::string(kGate) + " is missing");
  auto& sc = eng().scene();
  const std::string sender = kSender;
  // The gate's target depends on the saved exit, so its handlers are set on entry. They capture
  // the strings by value because these locals end with the function.
  sc.set_handler(kGate, engine::on::Down,
                 engine::Handler{.fn = [this, sender](const engine::InputEvent&) { cmn().gates().GotoRoomMDown(sender); }});
  sc.set_handler(kGate, engine::on::Up, engine::Handler{.fn = [this, sender, exit](const engine::InputEvent&) {
    cmn().gates().GotoRoomMUp(sender, exit);
  }});
  sc.set_handler(kGate, engine::on::Enter, engine::Handler{.fn = [this, sender, place](const engine::InputEvent&) {
    cmn().gates().GateMouseEnter(sender, CURSOR_DOWN, place);
  }});
  sc.set_handler(kGate, engine::on::Leave,
                 engine::Handler{.fn = [this, sender](const engine::InputEvent&) { cmn().gates().GateMouseLeave(sender); }});
}

void HoStory::ReplayReset() {
  // A replay starts again at the phrases, so it takes the phrase mode even if the last visit ended
  // at the pencil.
  cur_progress_ = kSecret;
  hop_type_ = "voice2";
  change_stage_anim_type_ = "alp";
  turn_.Cancel();
}

// The last page turn leaves kTask at alpha 0, where the first phrase of a replay would be
// invisible.
void HoStory::ReplayEntry() { SetAlpha(kTask, 1); }

engine::Json HoStory::StageList(int n) {
  StageRows rows(*this);
  if (n >= 1 && n <= kSpreads) {
    std::vector<std::string> words;
    for (const char* w : kWords[n - 1]) words.push_back(Word(w));
    // The task name must be the one ItemFound reports: spread 2 gives "phrase2" with three words
    // to find. A stage outside the known ones yields an empty list.
    rows.OpenTask("phrase" + std::to_string(n), words, 3);
  } else if (n == kPencilStage) {
    rows.OpenTask("pencil", {kPencil});
  }
  return rows.list();
}

// Both numbers count from 1. A missing record, a wrong type or a list that is too short counts as
// not found, so callers can ask without checking the record.
bool HoStory::WordFound(int spread, int k) {
  const engine::Json* rec = SceneRecord();
  // The key is tested first because reading a missing key through a const JSON object is not
  // allowed.
  if (!rec || !rec->contains("voice_found")) return false;
  const engine::Json& vf = (*rec)["voice_found"];
  if (!vf.is_array() || spread < 1 || static_cast<std::size_t>(spread) > vf.size()) return false;
  const engine::Json& row = vf[spread - 1];
  return row.is_array() && k >= 1 && static_cast<std::size_t>(k) <= row.size() && row[k - 1] == 1;
}

// Rebuilds the picture from the record: the phrase for the stage, then the deletion of found words
// with all their parts, then the visible spread. At the pencil stage the phrase line is not moved.
void HoStory::DrawScene() {
  const int current = CurrentStage();
  if (current < kPencilStage) {
    SetNewTask(current);
    Set(kTask, {{"x", kTaskPos[current - 1].x}, {"y", kTaskPos[current - 1].y}});
  }
  for (int p = 1; p <= kSpreads; ++p)
    for (int k = 1; k <= 3; ++k)
      if (WordFound(p, k))
        for (const std::string& o : PartsOf(kWords[p - 1][k - 1]))
          DeleteIfPresent(o);
  ShowSpread(current);
}

void HoStory::ShowSpread(int current) {
  // The loop also covers the pencil's spread. Pages other than the current ones lose their input
  // as well as their alpha, so a hidden page catches no clicks.
  for (int s = 1; s <= kPencilStage; ++s)
    for (int side = 1; side <= 2; ++side)
      if (Exists(Page(s, side))) Show(Page(s, side), s == current ? 1 : 0, s == current);
}

// --- the phrase on the page ---------------------------------------------------------------------

void HoStory::StyleLine(const std::string& font, double size, double width, bool ink) {
  engine::Object* text = eng().scene().at(kLineText, "ho_story: the phrase line");
  if (!text) return;
  text->data["font"] = font;
  text->data["font_size"] = size;
  text->data["wrap_w"] = width;
  // Ink on paper goes without outline and shadow; the panel's white text gets both.
  text->data["outline"] = !ink;
  text->data["shadow"] = !ink;
  text->data["color"] = ink ? engine::Json::array({kInk[0], kInk[1], kInk[2]}) : engine::Json::array({1, 1, 1});
  // Works on a copy and writes it back through set_prop below. Only the first three entries
  // change, and a shorter list goes back as it was.
  engine::Json params = text->text_params;
  if (params.is_array() && params.size() >= 3)
    for (int i = 0; i < 3; ++i) params[i] = ink ? engine::Json(kInk[i]) : engine::Json("");
  eng().scene().set_prop(kLineText, "text_params", params);
}

void HoStory::SetNewTask(int spread) {
  if (spread < 1 || spread > kSpreads) return;
  if (!Exists(kLine) || !Exists(kTask)) return eng().log().debug("ho_story: no phrase line to move onto the page");
  // The line is attached to kTask, so it moves and fades with that object during the page turns.
  eng().scene().attach(kLine, kTask);
  const TaskPos& at = kTaskPos[spread - 1];
  StyleLine(std::string(kFonts) + at.font, at.size, at.width, true);
  if (!Exists(kPanelLook)) return;
  // What the look had before comes back with the line (its input is the panel's own business).
  if (!look_before_) {
    // Read on the first move only. On later spreads the look is already hidden by the Show below,
    // so reading again would store 0 and false and lose the real values.
    const engine::Json alpha = eng().scene().get_prop(kPanelLook, "alpha"), input = eng().scene().get_prop(kPanelLook, "input");
    look_before_ = LookState{alpha.is_number() ? alpha.get<double>() : 1, input.is_boolean() && input.get<bool>()};
  }
  Show(kPanelLook, 0, false);
}

void HoStory::SetOldTask() {
  if (!Exists(kLine) || !Exists(kLineHome)) return eng().log().debug("ho_story: no phrase line to give back to the panel");
  eng().scene().attach(kLine, kLineHome);
  StyleLine("assets/fonts/robotomedium", 20, 650, false);
  if (Exists(kPanelLook) && look_before_) Show(kPanelLook, look_before_->alpha, look_before_->input);
  // Cleared so that the next SetNewTask reads the panel's state afresh, and so that a second call
  // here doesn't apply an old one.
  look_before_.reset();
}

// --- finds ----------------------------------------------------------------------------------------

void HoStory::ItemFound(const std::string& word) {
  // Both count from 1 and 0 means no match; the inner break leaves one loop and a set spread ends
  // the other. "victim" gives spread 3, place 2, so its flag is voice_found[2][1].
  int spread = 0, place = 0;
  for (int p = 1; p <= kSpreads && !spread; ++p)
    for (int k = 1; k <= 3; ++k)
      if (word == kWords[p - 1][k - 1]) {
        spread = p;
        place = k;
        break;
      }
  if (!spread) return eng().log().debug("ho_story.ItemFound: '" + word + "' is no word of the spreads");
  // Only a word of the spread on screen, found once.
  if (spread != CurrentStage() || WordFound(spread, place))
    return eng().log().debug("ho_story.ItemFound: '" + word + "' cannot be found now");
  engine::Json* rec = SceneRecord();
  if (!rec) return eng().log().debug("ho_story.ItemFound: no record " + win_event());
  engine::Json& vf = (*rec)["voice_found"];
  // A missing or short list is replaced by zeros first, so that the row written below exists.
  if (!vf.is_array() || vf.size() < kSpreads) RecordDefaults(*rec);
  (*rec)["voice_found"][spread - 1][place - 1] = 1;
  // The further parts of the word go; the word itself flies into the line.
  const auto parts = PartsOf(word);
  // Starts at 1 because entry 0 is the word's own sprite, which HoTaskFind still needs.
  for (std::size_t i = 1; i < parts.size(); ++i)
    DeleteIfPresent(parts[i]);
  cmn().ho().HoTaskFind(Word(word), "phrase" + std::to_string(spread), true);
}

void HoStory::PencilFind() {
  // The second condition refuses a click once the pencil is gone.
  if (CurrentStage() != kPencilStage || !Exists(kPencil))
    return eng().log().debug("ho_story.PencilFind: the pencil cannot be found now");
  DeleteIfPresent("spr_story_pencil_shadow");
  cmn().ho().HoTaskFind(kPencil, "pencil", true);
}

// --- page turns -----------------------------------------------------------------------------------

bool HoStory::StageTurn(int n) {
  if (n < 2 || n > kPencilStage) return false;
  // Stages before the pencil turn to another phrase. The last one has no phrase and needs its own
  // steps.
  if (n == kPencilStage) LastPage();
  else TurnPage(n);
  return true;
}

// Moves from spread n - 1 to spread n in one second: the pages cross-fade while the phrase fades
// out, is restyled unseen and fades in again.
void HoStory::TurnPage(int n) {
  auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl);
  // Captures by value, because for spread 2 the timer calls it after this function has returned.
  // Without the interface module it does nothing.
  auto swap = [this, impl, n] {
    if (impl) impl->panels().TaskPanelSetNewTask(StageList(n));
  };
  if (n > 2) swap();
  // Two pages per spread make the numbers even: n = 2 gives "func_page2_change", n = 3 page 4 and
  // n = 4 page 6. LastPage continues with page 8.
  const std::string func = "func_page" + std::to_string(2 * n - 2) + "_change";
  auto& anim = eng().anim();
  cmn().sound().PlayAudio("snd", kTurnSound);
  cmn().Lock(1, {.room = true});
  if (Exists(kChange)) {
    Set(kChange, {{"alpha", 1}, {"frame", 0}, {"frame_func", func}});
    anim.play_frames(kChange, func, false);
  }
  // Both key lists hold still for the first half second and then cross over, so the old spread is
  // gone just as the new one is fully there.
  const std::vector<engine::Key> out = {{0, 1}, {0.5, 1}, {1.0, 0}}, in = {{0, 0}, {0.5, 0}, {1.0, 1}};
  for (int side = 1; side <= 2; ++side) {
    if (Exists(Page(n - 1, side))) {
      // The old page stops taking clicks before it starts to fade; the new one gets its input only
      // when the turn ends.
      SetInput(Page(n - 1, side), false);
      anim.animate(Page(n - 1, side), engine::Prop::Alpha, out);
    }
    if (Exists(Page(n, side))) anim.animate(Page(n, side), engine::Prop::Alpha, in);
  }
  if (Exists(kChange)) anim.animate(kChange, engine::Prop::Alpha, out);
  if (Exists(kTask)) anim.animate(kTask, engine::Prop::Alpha, {{0, 1}, {0.2, 1}, {0.5, 0}, {0.9, 0}});
  // The list swap at 0.2 (spread 2 only: the later spreads swapped at once above).
  if (n == 2) {
    auto& timers = eng().timers();
    if (timers.create(kTimer, name())) {
      timers.stop(kTimer);
      timers.set_duration(kTimer, 0.2);
      timers.set_on_end(kTimer, swap);
      timers.start(kTimer);
    } else {
      // Without a timer the list is swapped at once, so the panel still gets the new phrase.
      swap();
    }
  }
  // Held in turn_ so that SceneClose and ReplayReset can stop the remaining steps.
  turn_ = Seq()
              .Wait(0.9)
              .Then([this, n] {
                // At 0.9 kTask has been at alpha 0 since 0.5, so the new text, font and position
                // don't show as a jump. The fade-in lasts until 1.2, while the lock ends at 1.0.
                SetNewTask(n);
                Set(kTask, {{"x", kTaskPos[n - 1].x}, {"y", kTaskPos[n - 1].y}});
                if (Exists(kTask)) eng().anim().animate(kTask, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
              })
              .Wait(0.1)
              .Then([this, n] {
                cmn().Lock(0);
                for (int side = 1; side <= 2; ++side)
                  if (Exists(Page(n, side))) Show(Page(n, side), 1, true);
                SetAlpha(kChange, 0);
              })
              .Run();
}

void HoStory::LastPage() {
  // The same empty modes that StoryEntry sets for a save at the pencil stage, so playing on and
  // loading agree.
  hop_type_.clear();
  change_stage_anim_type_.clear();
  auto& anim = eng().anim();
  cmn().sound().PlayAudio("snd", kTurnSound);
  cmn().Lock(1, {.room = true});
  const std::string func = "func_page8_change";
  if (Exists(kChange)) {
    Set(kChange, {{"alpha", 1}, {"frame", 0}, {"frame_func", func}});
    anim.play_frames(kChange, func, false);
  }
  const std::vector<engine::Key> out = {{0, 1}, {0.5, 1}, {1.0, 0}}, in = {{0, 0}, {0.5, 0}, {1.0, 1}};
  for (int side = 1; side <= 2; ++side) {
    if (Exists(Page(4, side))) {
      SetInput(Page(4, side), false);
      anim.animate(Page(4, side), engine::Prop::Alpha, out);
    }
    if (Exists(Page(5, side))) anim.animate(Page(5, side), engine::Prop::Alpha, in);
  }
  if (Exists(kChange)) anim.animate(kChange, engine::Prop::Alpha, out);
  // Unlike in TurnPage the phrase doesn't come back, and the panel's list is changed at 0.5, when
  // the line has just vanished.
  if (Exists(kTask)) anim.animate(kTask, engine::Prop::Alpha, {{0, 1}, {0.2, 1}, {0.5, 0}});
  turn_ = Seq()
              .Wait(0.5)
              .Then([this] {
                if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl))
                  impl->panels().TaskPanelSetNewTask(StageList(kPencilStage));
              })
              .Wait(0.5)
              .Then([this] {
                // The line returns to the panel, with its look, only after the fade and before the
                // lock is lifted.
                SetOldTask();
                cmn().Lock(0);
                Show(Page(5, 1), 1, true);
                Show(Page(5, 2), 1, true);
                SetAlpha(kChange, 0);
              })
              .Run();
}

// --- tutorials and leaving ------------------------------------------------------------------------

void HoStory::StoryTutorials() {
  auto& texts = cmn().texts();
  // One tutorial per call and in this order: the second is not offered until the first is done,
  // and once both are done nothing is shown.
  if (!Done("tutor_6")) {
    texts.TutorialShow("tutor_6", true, 512, 450);
  } else if (!Done("tutor_7")) {
    texts.TutorialShow("tutor_7", true, 600, 420,
                       engine::Json::array({{{"pos_x", 280}, {"pos_y", 180}, {"ang", -2.6}}}));
  }
}

void HoStory::SceneClose() {
  // Comes first, because a pending step could call SetNewTask and take the line onto the page
  // again after it was given back.
  turn_.Cancel();
  if (engine::Object* text = eng().scene().at(kLineText, "ho_story: the phrase line")) text->data["font_size"] = 20;
  // Read under cur_progress_, so a story visit and a replay each look at their own record. A
  // missing stage counts as 1, which leads to giving the line back.
  engine::Json* rec = saved().event(cur_progress_, win_event());
  const auto stage = rec && rec->contains("stage") && (*rec)["stage"].is_object() ? (*rec)["stage"].value("current", 1) : 1;
  // Before the pencil stage the line is still on the page and must return to the panel. At the
  // pencil stage DrawScene leaves it there and LastPage hands it back itself.
  if (stage < kPencilStage) SetOldTask();
}

}  // namespace game
