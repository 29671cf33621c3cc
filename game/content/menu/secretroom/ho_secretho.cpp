/*
 * Drives a run of a hidden-object challenge, pair by pair. PreOpen restores the start look, sets
 * the record to stage 1 and plays the first intro. ItemFound then accepts clicks on the current
 * pair and hands each find to the hidden-object service; StageChange or win follows a completed
 * pair. The stage number is read from that service, while current_items_ counts the finds within
 * the pair. The animated steps run as a sequence held in run_, with input locked meanwhile.
 */
#include "game/content/menu/secretroom/ho_secretho.hpp"

#include <cstdio>
#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/interface_impl.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
constexpr const char* kResultWindow = "int_dialog_secretroom";
}  // namespace

// The base class is initialised first, so desc.n is read before desc is moved into desc_.
HoSecretho::HoSecretho(Runtime& rt, HoSecrethoDesc desc)
    : RoomModule("ho_secretho" + std::to_string(desc.n), rt), desc_(std::move(desc)) {
  // SetPair indexes the tags by stage without a check of its own and relies on this one: 10 items
  // need exactly 5 tag pairs. With 11 items, 11 / 2 = 5 stages would leave item 11 in none.
  if (desc_.items < 2 || desc_.items % 2 != 0 || static_cast<int>(desc_.tags.size()) != desc_.items / 2)
    throw std::invalid_argument(name() + ": a challenge holds pairs of items and one tag pair per stage");
  expose("ItemFound", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) {
      eng().log().debug(name() + ".ItemFound: expects an item name (\"item<k>\"); nothing is found");
      return engine::Json();
    }
    ItemFound(a[0].get<std::string>());
    return engine::Json();
  });
  expose("HoComplete", [this](const engine::Args&) {
    HoComplete();
    return engine::Json();
  });
  expose("win", [this](const engine::Args&) {
    win();
    return engine::Json();
  });
  // Ten items give stage_2 to stage_5; stage 1 has no entry because PreOpen starts it. s is
  // captured by value, so each entry keeps its own number.
  for (int s = 2; s <= stages(); ++s)
    expose("stage_" + std::to_string(s), [this, s](const engine::Args&) {
      StageChange(s);
      return engine::Json();
    });
}

// --- names ------------------------------------------------------------------------------------

std::string HoSecretho::Item(int k) const { return "spr_" + scene() + "_item" + std::to_string(k); }
std::string HoSecretho::Find(int k) const { return "obj_" + scene() + "_item" + std::to_string(k); }
std::string HoSecretho::TaskImg(int k) const { return Item(k) + "_task_img"; }
std::string HoSecretho::Container(int c) const { return "obj_" + scene() + "_item_con_" + std::to_string(c); }
std::string HoSecretho::Holder() const { return "obj_" + scene() + "_hoitems"; }
std::string HoSecretho::TaskHolder() const { return "obj_" + scene() + "_tasks_img"; }
std::string HoSecretho::StageAnim() const { return "anm_" + scene() + "_stage"; }
std::string HoSecretho::Gate() const { return "grm_" + scene() + "_secretroom"; }
std::string HoSecretho::Ambience() const {
  return "assets/levels/menu/secretroom/ho_" + scene() + "/audio/aud_ho_" + scene() + "_env";
}
// Pads to two digits: 7 gives "tag_glow_07", 10 gives "tag_glow_10".
std::string HoSecretho::Tag(int digits) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "tag_glow_%02d", digits);
  return buf;
}

std::vector<std::string> HoSecretho::tasks_img() const {
  std::vector<std::string> out;
  for (int k = 1; k <= desc_.items; ++k) out.push_back("item" + std::to_string(k));
  return out;
}

// Takes one or two digits after "item". With 10 items, "item7" and "item07" give 7, while "item",
// "item0", "item11" and "item123" give 0. The length limit also keeps k far from overflowing.
int HoSecretho::ItemNumber(const std::string& item) const {
  if (item.rfind("item", 0) != 0 || item.size() == 4 || item.size() > 6) return 0;
  int k = 0;
  for (std::size_t i = 4; i < item.size(); ++i) {
    if (item[i] < '0' || item[i] > '9') return 0;
    k = k * 10 + (item[i] - '0');
  }
  return k >= 1 && k <= desc_.items ? k : 0;
}

// May be null, so PreOpen tests the result before it uses it.
engine::Json* HoSecretho::Record() { return saved().event(prg().current, win_event()); }

// With no stage data for the scene the first stage is assumed.
int HoSecretho::CurrentStage() {
  const auto stage = cmn().ho().Stages(scene());
  return stage ? stage->current : 1;
}

// --- Init -------------------------------------------------------------------------------------

void HoSecretho::Register() {
  if (auto* rooms = module<Room>(module_name::kRoom); rooms && Exists(name())) rooms->Define(name());
  if (ctx().game && ctx().game->relations.is_object()) cmn().ho().SetExitRoom(scene(), kExitRoom);
  current_items_ = 0;
  // The start look of every find object and task picture, as the layout has it.
  start_.Clear();
  for (int k = 1; k <= desc_.items; ++k)
    for (const std::string& o : {Find(k), TaskImg(k)}) start_.Keep(eng(), name(), o);
}

void HoSecretho::CreateNewObjects() {
  // Needed before each run because ItemFound moves the find objects away from their places.
  start_.Restore(eng().scene());
}

// --- entering ---------------------------------------------------------------------------------

void HoSecretho::ResetScene() {
  current_items_ = 0;
  // Only the first pair takes input. The pictures start at alpha 0, and ItemFound fades one in
  // when it is found.
  for (int k = 1; k <= desc_.items; ++k) Show(Item(k), 0, k <= 2);
}

// Hangs the pair of stage s on the two containers, the odd item on 1 and the even one on 2, and
// gives the other items back to the holder. For s = 3 with tags {5, 6}, container 1 gets
// "tag_glow_05" and item 5, container 2 gets "tag_glow_06" and item 6.
void HoSecretho::SetPair(int s) {
  auto& sc = eng().scene();
  const auto [a, b] = desc_.tags[static_cast<std::size_t>(s - 1)];
  // The tag ties the container to the part of the stage animation of that name.
  for (const auto& [c, tag] : {std::pair{1, a}, std::pair{2, b}})
    if (engine::Object* con = Exists(Container(c)) ? sc.at(Container(c), name() + ": a container") : nullptr)
      con->data["anim_tag"] = Tag(tag);
  for (int k = 1; k <= desc_.items; ++k) {
    if (!Exists(Item(k))) continue;
    const bool in_pair = k == 2 * s - 1 || k == 2 * s;
    const std::string parent = in_pair ? Container(k % 2 == 1 ? 1 : 2) : Holder();
    if (Exists(parent)) sc.attach(Item(k), parent);
  }
}

// Not a mere query: from stage 2 on it also switches input. For s = 3, items 3 and 4 go off and 5
// and 6 go on; for stage 1 ResetScene has done it already.
engine::Json HoSecretho::StagesTask(int s) {
  StageRows rows(*this);
  for (int k : {2 * s - 1, 2 * s}) rows.Task("item" + std::to_string(k), {Item(k)});
  if (s >= 2) {
    for (int k : {2 * s - 3, 2 * s - 2}) SetInput(Item(k), false);
    for (int k : {2 * s - 1, 2 * s}) SetInput(Item(k), true);
  }
  return rows.list();
}

void HoSecretho::PreOpen() {
  // Steps left over from an earlier entry must not run on into the new one.
  run_.Cancel();
  auto& sound = cmn().sound();
  sound.StopAllEnv(Ambience());
  sound.PlayAudio("env", Ambience());
  CreateNewObjects();
  ResetScene();
  if (Interface* ui = module<Interface>(module_name::kInterface)) {
    ui->WidgetSetInput(widget::InterfaceWidget_BtnHint, true);
    ui->WidgetSetVisible(widget::InterfaceWidget_BtnHint, true, true);
  }
  SetInput(Gate(), true);
  engine::Json* rec = Record();
  // Leaves before the lock is taken, so input is not held by an intro that will not play.
  if (!rec) return eng().log().warning(name() + ": no record " + win_event() + " under " + prg().current + "; the run cannot start");
  // A missing "start" counts as 0, so the record is initialised unless it is an object whose start
  // is 1.
  if (!rec->is_object() || rec->value("start", engine::Json(0)) != 1) cmn().ho().InitHo(scene());
  // Fetched again because InitHo may have changed the record. The stage is written at every entry,
  // so a run begins with the first pair even if an earlier one got further; 10 items give current
  // 1, last 5.
  if ((rec = Record())) (*rec)["stage"] = {{"current", 1}, {"last", stages()}};
  const engine::Json list = StagesTask(1);
  SetPair(1);
  // Held through the intro; the last step of the sequence below releases it and starts the idle
  // loop.
  cmn().Lock(1, {.room = true});
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().TaskPanelShow(list);
  else eng().log().debug(name() + ": no task panel shows the first pair");
  run_ = Seq()
             .Frames(StageAnim(), desc_.intro(1))
             .Then([this] {
               cmn().Lock(0);
               if (Exists(StageAnim())) eng().anim().play_frames(StageAnim(), desc_.idle(1), true);
             })
             .Run();
}

void HoSecretho::Open() { cmn().sound().PlayAudio("mus", kMusic, 1); }

// --- finds --------------------------------------------------------------------------------------

void HoSecretho::ItemFound(const std::string& item) {
  // Items 2s-1 and 2s belong to stage s, hence (k + 1) / 2: 5 and 6 both give 3. A found picture
  // has lost its input, so a second click on it is refused and cannot count as the other half of
  // the pair.
  const int k = ItemNumber(item);
  const int s = CurrentStage();
  // Only an unfound item of the pair on screen.
  if (!k || (k + 1) / 2 != s || !Exists(Item(k)) || !eng().scene().get_prop(Item(k), "input").get<bool>())
    return eng().log().debug(name() + ".ItemFound: '" + item + "' cannot be found now");
  // Counted before the find is handed on, so the lock is already in force when the pair's second
  // find sets off.
  if (++current_items_ == 2) {
    current_items_ = 0;
    // The stage change or the win releases it.
    cmn().Lock(1, {.room = true});
  }
  // The place is read before the object is shifted, and the service gets the unshifted one: with x
  // at 300 the object is set to 471 while `at` still holds 300. Without a find object `at` stays
  // empty and the picture itself is handed over.
  auto& sc = eng().scene();
  std::optional<engine::Point> at;
  if (Exists(Find(k))) {
    at = sc.field_position(Find(k));
    Set(Find(k), {{"x", at->x + kShift}, {"y", at->y}});
  }
  cmn().ho().HoTaskFind(Exists(Find(k)) ? Find(k) : Item(k), item, false, at);
  SetInput(Item(k), false);
  FadeAlpha(Item(k), 0, 1, kFade);
}

void HoSecretho::HoComplete() {
  // From the last find on the way out is the result window.
  SetInput(Gate(), false);
}

// The result tells the caller whether a stage change began: with 5 stages, 1 and 6 give false and
// change nothing.
bool HoSecretho::Stage(int s) {
  if (s < 2 || s > stages()) return false;
  StageChange(s);
  return true;
}

// Clears stage s - 1 and brings in stage s. For s = 3, items 3 and 4 fade out and end(2) plays;
// SetPair(3) then swaps the pictures between the two clips, and only after intro(3) does the new
// list give items 5 and 6 their input.
void HoSecretho::StageChange(int s) {
  if (s < 2 || s > stages()) return eng().log().debug(name() + ": there is no stage " + std::to_string(s));
  const int a = 2 * s - 3, b = 2 * s - 2;
  cmn().Lock(1, {.room = true});
  // The first step only starts the fade of item a; item b's fade is the timed step, so both vanish
  // together before the end clip.
  run_ = Seq()
             .Then([this, a] { FadeAlpha(Item(a), 1, 0, kFade); })
             .Animate(Item(b), engine::Prop::Alpha, {{0, 1}, {kFade, 0}})
             .Frames(StageAnim(), desc_.end(s - 1))
             .Then([this, s] { SetPair(s); })
             .Frames(StageAnim(), desc_.intro(s))
             .Then([this, s] {
               // new_task_panel: the panel's fade-in releases the lock.
               const engine::Json list = StagesTask(s);
               // Without a panel there is no fade-in to release the lock, so it is released here.
               if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().TaskPanelSetNewTask(list);
               else cmn().Lock(0);
               if (Exists(StageAnim())) eng().anim().play_frames(StageAnim(), desc_.idle(s), true);
             })
             .Run();
}

void HoSecretho::win() {
  const int a = desc_.items - 1, b = desc_.items;
  cmn().Lock(1, {.room = true});
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().TaskPanelHide();
  // The win is marked and its handler called ahead of the closing animation, so neither depends on
  // the sequence, which Close may cancel.
  MarkDone(win_event());
  cmn().CallEventHandler(win_event());
  run_ = Seq()
             .Then([this, a] { FadeAlpha(Item(a), 1, 0, kFade); })
             .Animate(Item(b), engine::Prop::Alpha, {{0, 1}, {kFade, 0}})
             .Frames(StageAnim(), desc_.end(stages()))
             .Then([this] {
               // A missing result window is only logged; the lock below is released either way, or
               // the room would stay without input.
               if (!eng().modules().call(kResultWindow, "ShowAnim"))
                 eng().log().debug(name() + ": no result window to show the run's time");
               cmn().Lock(0);
             })
             .Run();
}

// --- leaving ------------------------------------------------------------------------------------

void HoSecretho::PreClose() {
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().TaskPanelHide();
  auto& sound = cmn().sound();
  sound.StopAllMus();
  // Outside the menu the background music returns, inside it the numbered extra track; without
  // game data that is track 1, "soundtrack_1".
  if (!cmn().is_inmenunow) {
    sound.PlayBackgroundMusic();
  } else {
    const int track = ctx().game ? ctx().game->num_track : 1;
    sound.PlayAudio("mus", kExtraTrack + std::to_string(track), 1);
  }
  SetInput(Gate(), false);
  // Takes back what PreOpen set on the hint button.
  if (Interface* ui = module<Interface>(module_name::kInterface)) {
    ui->WidgetSetInput(widget::InterfaceWidget_BtnHint, false);
    ui->WidgetSetVisible(widget::InterfaceWidget_BtnHint, false, true);
  }
}

void HoSecretho::Close() {
  // Stops an intro, stage change or win still under way, whose later steps would otherwise act on
  // a room already left.
  run_.Cancel();
  // A task picture the panel removed with its task comes back at the next entry.
  if (!Exists(TaskHolder())) return;
  for (int k = 1; k <= desc_.items; ++k)
    if (Exists(TaskImg(k))) eng().scene().attach(TaskImg(k), TaskHolder());
}

}  // namespace game
