#include "game/content/chapter2/ho_ruins/ho_ruins.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

constexpr const char* kGasMaskTask = "gasmask";

HoSceneDesc RuinsDesc() {
  HoSceneDesc d;
  d.scene = HoRuins::kScene;
  d.exit_room = HoRuins::kExitRoom;
  d.exit_gate = HoRuins::kGate;
  d.ambience = level2::kSounds.Env("aud_ho_ruins_env");
  d.win_hint = {.type = "win", .room = HoRuins::kExitRoom, .zz = HoRuins::kName, .zz_gate = HoRuins::kHostGate};
  d.reward = HoRuins::kReward;
  d.deleted_with_reward = {HoRuins::kHostGate, "spr_neartown_ho_before", "anm_skarrow_ho_crow"};
  d.last_stage = HoRuins::kGasMaskStage;
  d.shadows = true;
  d.item_panel_stages = 1;
  for (const HoRuins::Item& item : HoRuins::kItemList) {
    if (item.freed_by) d.marked_tasks.push_back(item.name);
    HoReplayTask task{item.name, 1, item.freed_by != nullptr, {HoRuins::Sprite(item.name)}};
    if (const std::string area = HoRuins::SecondArea(item.name); !area.empty()) task.objects.push_back(area);
    d.replay_tasks.push_back(std::move(task));
  }
  d.replay_tasks.push_back({kGasMaskTask, 1, false, {HoRuins::kGasMask, "obj_ruins_gasmask_2"}});
  return d;
}

}  // namespace

const std::array<HoRuins::Item, HoRuins::kItems> HoRuins::kItemList = {{
    {"boot", nullptr},
    {"chapelt", nullptr},
    {"comb", nullptr},
    {"diskette", "clk_holvl2toaster"},
    {"feather", "clk_holvl2raven"},
    {"flashlight", "clk_holvl2case"},
    {"flask", "use_holvl2axe"},
    {"helmet", nullptr},
    {"lizard", nullptr},
    {"pot", nullptr},
    {"scarf", nullptr},
    {"toy", nullptr},
}};

const std::array<HoRuins::Action, 4> HoRuins::kActions = {{
    {"use_holvl2axe", HoRuins::kAxePlace, "aud_ho_ruins_use_axe", "anm_ruins_axe_use", "flask"},
    {"clk_holvl2toaster", "obj_ruins_clk_toaster", "aud_ho_ruins_toaster", "anm_ruins_toaster", "diskette"},
    {"clk_holvl2case", "obj_ruins_clk_case", "aud_ho_ruins_case", "anm_ruins_case", "flashlight"},
    {"clk_holvl2raven", "obj_ruins_clk_raven", "aud_ho_ruins_raven", HoRuins::kFeather, "feather"},
}};

std::string HoRuins::SecondArea(const std::string& item) {
  return item == "lizard" || item == "pot" || item == "toy" ? "obj_ruins_" + item + "_2" : std::string();
}

const HoRuins::Item* HoRuins::FindItem(const std::string& item) {
  const auto it = std::find_if(kItemList.begin(), kItemList.end(), [&](const Item& i) { return item == i.name; });
  return it == kItemList.end() ? nullptr : &*it;
}

HoRuins::HoRuins(Runtime& rt) : HoSceneFrame(rt, RuinsDesc()) {
  // The axe is dragged onto the flask's lock; a miss puts it back where it lay.
  axe_.emplace(rt, PieceDragDesc{.pieces = {{.name = "axe", .object = kAxe, .place = kAxePlace, .shadows = {kAxeShadow}}},
                                 .fly = kFly,
                                 .holder = kName,
                                 .take_sound = kTakeToolSound,
                                 .back_to_rest = true,
                                 .hit = [this](const DragPiece&, engine::Point) { AxeHit(); }});
  ExposeChecked("ItemFound", &HoRuins::ItemFound, {.names = {"the item", "the position flag"}, .required = 1});
  ExposeChecked("GasMaskFound", &HoRuins::GasMaskFound);
  ExposeChecked("ClickAxe", &HoRuins::ClickAxe);
  ExposeChecked("use_axe", &HoRuins::use_axe);
  expose("stage_2", [this](const engine::Args&) {
    StageTurn(kGasMaskStage);
    return engine::Json();
  });
}

std::vector<std::string> HoRuins::ho_hint_progress_names() const {
  std::vector<std::string> out;
  for (const Action& a : kActions) out.push_back(a.event);
  return out;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoRuins::RegisterScene() {
  for (const Action& a : kActions) {
    const bool axe = a.place == std::string(kAxePlace);
    Hint(a.event, {.type = axe ? "use" : "click", .room = kExitRoom, .zz = kName, .zz_gate = kHostGate,
                   .use_place = a.place, .inv_obj = axe ? kAxe : ""});
  }
  // The axe's use: its objects go as it hits, the flask's lock once it has cut.
  const Action& axe = kActions[0];
  Handlers(axe.event, {{"_beg", [this] { axe_->Remove("axe"); }}, {"_end", [this, &axe] { Freed(axe); }}});
  // The three clicks play their standard use steps under the room lock.
  std::vector<Click> clicks;
  for (std::size_t i = 1; i < kActions.size(); ++i) {
    const Action& a = kActions[i];
    UseSteps use{.event = a.event, .sound = level2::kSounds.Sfx(a.sound), .anim = a.anim, .fire_inv = false, .room_lock = true,
                 .then = [this, &a] { cmn().ho().UnmarkItem(kScene, a.frees); }};
    // The raven flies off: the feather's animation plays in its place.
    if (a.anim == std::string(kFeather))
      use.play = [this](Sequence& s) {
        s.Then([this] {
           if (Exists(kRaven)) SetAlpha(kRaven, 0);
           if (Exists(kFeather)) SetAlpha(kFeather, 1);
         }).Frames(kFeather);
      };
    clicks.push_back({.event = a.event, .place = a.place, .hint = false, .use = std::move(use)});
    Handlers(a.event, {{"_end", [this, &a] { Freed(a); }}});
  }
  Clicks(std::move(clicks));
  TakeFurtherSnapshots();
}

// The look of a done action, live and at a chapter load: its place and the item's lock gone, the
// item findable, the animation at its end.
void HoRuins::Freed(const Action& a) {
  for (const std::string& o : {LockOf(a.frees), std::string(a.place)})
    DeleteIfPresent(o);
  if (a.anim == std::string(kFeather) && Exists(kRaven)) Delete(kRaven);
  if (Exists(Sprite(a.frees))) SetInput(Sprite(a.frees), true);
  if (Exists(a.anim)) {
    SetFrame(a.anim, kOpenedFrame);
    Show(a.anim);
  }
}

void HoRuins::TakeFurtherSnapshots() {
  for (SceneSnapshot* s : {&action_snapshot_, &shadow_snapshot_, &picture_snapshot_}) s->Clear();
  auto keep = [&](SceneSnapshot& into, const std::string& o) { into.Keep(eng(), name(), o); };
  for (const Action& a : kActions)
    for (const std::string& o : {std::string(a.anim), std::string(a.place), LockOf(a.frees)}) keep(action_snapshot_, o);
  for (const char* o : {kRaven, kAxe, kAxeShadow, kGasMaskAnim}) keep(action_snapshot_, o);
  for (const Item& item : kItemList) {
    if (item.name != std::string("diskette")) keep(shadow_snapshot_, Shadow(item.name));
    keep(picture_snapshot_, Picture(item.name));
  }
  keep(shadow_snapshot_, kGasMaskShadow);
}

void HoRuins::StoryEntry() {
  // A find of an earlier visit is gone with its shadow.
  cmn().ho().ProcessHoStart(kScene, true);
}

void HoRuins::ReplayReset() {
  action_seq_.Cancel();
  stage_seq_.Cancel();
  axe_->Reset();
  // The actions of an earlier run undone, their objects back as the scene had them.
  for (const Action& a : kActions) saved().set_event(prg().current, a.event, {{"done", 0}, {"start", 0}});
  action_snapshot_.Restore(eng().scene());
}

void HoRuins::ReplayEntry() {
  // A shadow comes back only when it is gone; the panel's pictures go back into their holder.
  shadow_snapshot_.RestoreMissing(eng().scene());
  picture_snapshot_.RestoreInto(eng().scene(), kItemPictures);
}

engine::Json HoRuins::StageList(int n) {
  StageRows rows(*this);
  if (n == 1) {
    for (const Item& item : kItemList) rows.ItemIfPresent(item.name, Sprite(item.name), Locked(item));
  } else if (n == kGasMaskStage) {
    rows.OpenTask(kGasMaskTask, {kGasMask});
  }
  return rows.list();
}

void HoRuins::DrawScene() {
  // From stage 2 on the gas mask lies revealed.
  if (CurrentStage() < kGasMaskStage || !Exists(kGasMaskAnim)) return;
  SetFrame(kGasMaskAnim, kOpenedFrame);
  SetInput(kGasMaskAnim, true);
}

bool HoRuins::Locked(const Item& item) {
  // A done action frees its item also when the record's unmark entry is lost.
  return item.freed_by && !Done(item.freed_by) && !cmn().ho().IsUnmarkedTask(kScene, item.name);
}

void HoRuins::Rewarded() {
  GlobalTask(12);
  static_assert(kGlobalTask == 12, "the win's global task");
  if (Exists(kHostAfter)) Show(kHostAfter, 1, true);
}

// --- finds ------------------------------------------------------------------------------------------

void HoRuins::ItemFound(const std::string& item, std::optional<int> beside) {
  const Item* it = FindItem(item);
  if (!it) return eng().log().debug("ho_ruins.ItemFound: '" + item + "' is no item of the scene");
  const std::string sprite = Sprite(item);
  // A release that ends the axe's drag over an item is no click on it.
  // Its click object takes input only while it is on the panel and not locked.
  if (eng().input().dragging() || CurrentStage() != 1 || !Exists(sprite) || Locked(*it) ||
      eng().scene().get_prop(sprite, "input") != true || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_ruins.ItemFound: '" + item + "' cannot be found now");
  DeleteIfPresent(Shadow(item));
  if (beside == 1) FindItemFromBeside(sprite);
  else cmn().ho().HoItemFind(sprite, true);
}

void HoRuins::GasMaskFound() {
  if (CurrentStage() != kGasMaskStage || !Exists(kGasMask) || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_ruins.GasMaskFound: the gas mask cannot be found now");
  DeleteIfPresent(kGasMaskShadow);
  FindFromBeside(kGasMask, kGasMaskTask);
}

// --- the axe ----------------------------------------------------------------------------------------

void HoRuins::ClickAxe() { axe_->Take("axe", true); }

void HoRuins::use_axe() {
  if (!Exists(kAxe)) return eng().log().debug("ho_ruins.use_axe: the axe is used already");
  axe_->Drop("axe");
}

void HoRuins::AxeHit() {
  const Action& a = kActions[0];
  action_seq_ = axe_->UseTool({.event = a.event, .place = kName, .sound = level2::kSounds.Sfx(a.sound), .anim = a.anim,
                               .then = [this, &a] { cmn().ho().UnmarkItem(kScene, a.frees); }});
}

// --- stage 2 ----------------------------------------------------------------------------------------

bool HoRuins::StageTurn(int n) {
  if (n != kGasMaskStage) return false;
  // The gas mask is revealed, then the item panel gives way to the task panel.
  stage_seq_.Cancel();
  stage_seq_ = Seq()
                   .Lock({.room = true})
                   .Sound(level2::kSounds.Sfx("aud_ho_ruins_win"))
                   .Frames(kGasMaskAnim)
                   .Then([this] {
                     if (Exists(kGasMaskAnim)) SetFrame(kGasMaskAnim, kOpenedFrame);
                     ItemPanelToTaskPanel(kGasMaskStage);
                   })
                   .Unlock()
                   .Then([this] {
                     if (Exists(kGasMaskAnim)) SetInput(kGasMaskAnim, true);
                   })
                   .Run();
  return true;
}

}  // namespace game
