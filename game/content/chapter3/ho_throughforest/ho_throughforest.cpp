/*
 * Runs a hidden-object scene of eight stages whose finds are kept as flags in one saved array. The
 * constructor gives the frame the scene's description and exposes the operations the layout calls.
 * A find enters through ItemFound, which checks it against kFinds and the current stage, writes
 * its flag, reports it with HoTaskFind and fades the item into the picture. DrawScene works the
 * other way and sets sprites, touch areas and zoom from the stage and the flags, so a changed find
 * effect has to be changed in both. State repairs the array when it is damaged.
 */
#include "game/content/chapter3/ho_throughforest/ho_throughforest.hpp"

#include <algorithm>
#include <cstring>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

constexpr const char* kMusic = "assets/levels/common/audio/aud_ho_mg_scare_mus";

// How a find is made: 1 a single item put into the scene, 2 a pruner half, 3 a plank, 4 the
// branches; 0 the marked branch of stage 3 (its sprite flies itself).
struct FindRule {
  const char* item;
  int stage;
  int typ;
  const char* task;
};
// The task is the panel row that a find counts for, so pruner1 and pruner2 share one row whose
// count in kStageTasks is 2. The net and the ways have no row here, and ItemFound refuses them.
constexpr FindRule kFinds[] = {
    {"rope", 1, 1, "rope"},       {"hook", 1, 1, "hook"},       {"pruner1", 2, 2, "pruner"},
    {"pruner2", 2, 2, "pruner"},  {"branch", 3, 0, "branch"},   {"stone", 4, 1, "stone"},
    {"machete", 4, 1, "machete"}, {"bark", 4, 1, "bark"},       {"stick", 6, 1, "stick"},
    {"scarf", 6, 1, "scarf"},     {"plank1", 8, 3, "planks"},   {"plank2", 8, 3, "planks"},
    {"bone", 8, 1, "bone"},       {"ivy", 8, 1, "ivy"},         {"branches", 8, 4, "branches"},
};

const FindRule* RuleOf(const std::string& item) {
  for (const FindRule& r : kFinds)
    if (item == r.item) return &r;
  return nullptr;
}

// A type-1 find's sound and placed picture (with its "_sh" when `shadow`).
struct Placed {
  const char* item;
  const char* sound;
  const char* picture;
  bool shadow;
};
// Has a row for each of the nine type-1 items of kFinds. A new type-1 item without one would still
// be found, but ItemFound would return before its sound and picture.
constexpr Placed kPlaced[] = {
    {"rope", "aud_ho_throughforest_1_stage_rope", "anm_throughforest_scene_1_rope", false},
    {"hook", "aud_ho_throughforest_1_stage_hook", "spr_throughforest_animitem_hook", false},
    {"machete", "aud_ho_throughforest_3_stage_put", "anm_throughforest_machete", false},
    {"bark", "aud_ho_throughforest_3_stage_put", "spr_throughforest_animitem_bark", true},
    {"stone", "aud_ho_throughforest_3_stage_put", "spr_throughforest_animitem_stone", true},
    {"stick", "aud_ho_throughforest_4_stage_put_stick", "spr_throughforest_animitem_stick", true},
    {"scarf", "aud_ho_throughforest_4_stage_put_rag", "spr_throughforest_animitem_scarf", false},
    {"bone", "aud_ho_throughforest_4_stage_put_ground", "spr_throughforest_scene_4_animitems_bone", true},
    {"ivy", "aud_ho_throughforest_4_stage_put_rope", "spr_throughforest_scene_4_animitems_ivy", true},
};

const Placed* PlacedOf(const std::string& item) {
  for (const Placed& p : kPlaced)
    if (item == p.item) return &p;
  return nullptr;
}

std::string AnimItem(const std::string& item) { return "spr_throughforest_scene_4_animitems_" + item; }
// The pruner's half that a found piece shows: the first piece is the second half.
std::string PrunerPart(const std::string& half) {
  return half == "pruner1" ? "spr_throughforest_pruner_part_2" : "spr_throughforest_pruner_part_1";
}


HoSceneDesc ThroughforestDesc() {
  HoSceneDesc d;
  d.scene = HoThroughforest::kScene;
  d.exit_room = HoThroughforest::kExitRoom;
  d.exit_gate = HoThroughforest::kGate;
  d.ambience = level3::kSounds.Env("aud_ho_throughforest_env");
  d.music = kMusic;
  d.win_hint = {.type = "win", .room = HoThroughforest::kExitRoom, .zz = HoThroughforest::kName,
                .zz_gate = HoThroughforest::kHostGate};
  d.deleted_with_reward = {HoThroughforest::kHostGate};
  d.last_stage = HoThroughforest::kLastStage;
  d.shadows = true;
  // Has to name the same tasks as the rows of kStageTasks whose marked is true.
  d.marked_tasks = {"branch", "branches"};
  d.win_room = HoThroughforest::kWinRoom;
  using T = HoThroughforest;
  const auto row = [&](const char* task, std::vector<std::string> objects, bool shadow) {
    // The shadow's name comes from the first object: "obj_throughforest_net" loses "obj_" and
    // becomes "spr_throughforest_net_shadow". Rows with several objects pass false, as the others
    // would get no shadow. This has to run before the next line moves the list away.
    if (shadow) d.replay_shadows.push_back("spr_" + objects.front().substr(std::strlen("obj_")) + "_shadow");
    d.replay_tasks.push_back({task, 1, false, std::move(objects)});
  };
  row("net", {T::Object("net")}, true);
  row("rope", {T::Object("rope")}, true);
  row("hook", {T::Object("hook")}, true);
  row("pruner", {T::Object("pruner1"), T::Object("pruner2")}, false);
  row("branch", {T::Object("branch")}, false);
  row("stone", {T::Object("stone")}, true);
  row("machete", {T::Object("machete")}, true);
  row("bark", {T::Object("bark")}, true);
  row("findway1", {T::Object("way1_get"), T::Object("way2_get"), T::Object("way3_get")}, false);
  row("stick", {T::Object("stick")}, true);
  row("scarf", {T::Object("scarf")}, true);
  row("findway2", {T::Object("way2"), T::Object("way3")}, false);
  row("planks", {T::Object("plank1"), T::Object("plank2")}, false);
  row("bone", {T::Object("bone")}, true);
  row("ivy", {T::Object("ivy")}, false);
  row("branches", {T::kBranchGet}, false);
  return d;
}

}  // namespace

// The order is part of the saved format, because the record stores the flags by position. Moving a
// name would make an existing save credit another item. DrawScene also splits the list at scarf,
// so the items before it and those from it on are redrawn by different rules.
const std::array<const char*, HoThroughforest::kItems> HoThroughforest::kTaskNames = {
    "net",   "rope",  "hook",  "pruner1", "pruner2", "machete", "bark",    "stone",
    "stick", "scarf", "bone",  "plank1",  "plank2",  "ivy",     "branches"};

// A count of 2 means two finds for one row, as with the pruner's halves and the planks; the hints
// then name both sprites. The findway rows count 1 though they hint at several paths.
const std::vector<HoThroughforest::StageTask> HoThroughforest::kStageTasks = {
    {1, "net", 1, false, {"obj_throughforest_net"}},
    {1, "rope", 1, false, {"obj_throughforest_rope"}},
    {1, "hook", 1, false, {"obj_throughforest_hook"}},
    {2, "pruner", 2, false, {"spr_throughforest_pruner1", "spr_throughforest_pruner2"}},
    {3, "branch", 1, true, {"spr_throughforest_branch"}},
    {4, "stone", 1, false, {"spr_throughforest_stone"}},
    {4, "machete", 1, false, {"obj_throughforest_machete"}},
    {4, "bark", 1, false, {"spr_throughforest_bark"}},
    {5, "findway1", 1, false, {"obj_throughforest_way1", "obj_throughforest_way2", "obj_throughforest_way3"}},
    {6, "stick", 1, false, {"spr_throughforest_stick"}},
    {6, "scarf", 1, false, {"spr_throughforest_scarf"}},
    {7, "findway2", 1, false, {"obj_throughforest_way2", "obj_throughforest_way3"}},
    {8, "planks", 2, false, {"spr_throughforest_plank1", "spr_throughforest_plank2"}},
    {8, "bone", 1, false, {"spr_throughforest_bone"}},
    {8, "ivy", 1, false, {"spr_throughforest_ivy"}},
    {8, "branches", 1, true, {kBranchGet}},
};

// Counts from 1, so "net" gives 1, "scarf" 10 and "branches" 15. The result 0 may be passed on to
// Flag and SetFlag, which treat it as no item.
int HoThroughforest::IndexFind(const std::string& name) {
  for (std::size_t i = 0; i < kTaskNames.size(); ++i)
    if (name == kTaskNames[i]) return static_cast<int>(i) + 1;
  return 0;
}

// Stages 2 and 3 share picture 2, and the stages from 5 on share picture 4; values outside 1 to 8
// fall to the nearest end.
int HoThroughforest::SceneOfStage(int stage) {
  if (stage <= 1) return 1;
  if (stage <= 3) return 2;
  if (stage == 4) return 3;
  return 4;
}

HoThroughforest::HoThroughforest(Runtime& rt) : HoSceneFrame(rt, ThroughforestDesc()) {
  // The two tools lie in the scene; a miss puts each back on its plane.
  PieceDragDesc drag{.fly = kFly, .holder = kName, .take_sound = "assets/levels/common/audio/aud_game_take_inventory",
                     .back_to_rest = true};
  drag.pieces.push_back({.name = "pruner", .object = kPruner, .place = kPrunerPlace,
                         .shadows = {"spr_throughforest_pruner_part_1_sh", "spr_throughforest_pruner_part_2_sh"},
                         .holder = ScenePicture(2)});
  drag.pieces.push_back({.name = "axe", .object = kAxe, .place = kAxePlace, .shadows = {"spr_throughforest_axe_sh"},
                         .holder = kSecondPlane});
  drag.hit = [this](const DragPiece& tool, engine::Point) { ToolHit(tool); };
  tools_.emplace(rt, std::move(drag));

  expose("ItemFound", [this](const engine::Args& a) {
    // Reads an optional argument as an integer: 2 and 2.0 give 2, while 2.5, text or an absent
    // argument gives none. ItemFound then applies its own rule for an absent type.
    const auto whole = [&](std::size_t i) -> std::optional<int> {
      if (a.size() <= i || !a[i].is_number()) return std::nullopt;
      const double v = a[i].get<double>();
      return v == static_cast<int>(v) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    };
    if (a.empty() || !a[0].is_string()) {
      eng().log().debug("ho_throughforest.ItemFound: expects an item of the scene; nothing is found");
      return engine::Json();
    }
    const std::optional<double> an = a.size() > 3 && a[3].is_number() ? std::optional<double>(a[3].get<double>()) : std::nullopt;
    ItemFound(a[0].get<std::string>(), whole(1), whole(2), an);
    return engine::Json();
  });
  ExposeChecked("use_net", &HoThroughforest::use_net);
  ExposeChecked("clk_wayfirst", &HoThroughforest::clk_wayfirst, {.names = {"the way"}});
  ExposeChecked("clk_way", &HoThroughforest::clk_way, {.names = {"the way"}});
  ExposeChecked("StartDrag", &HoThroughforest::StartDrag, {.names = {"the tool"}});
  ExposeChecked("use_pruner", &HoThroughforest::use_pruner);
  ExposeChecked("use_axe", &HoThroughforest::use_axe);
  // Exposes stage_2 to stage_8, each bound to its own n by the by-value capture. There is no
  // stage_1, as a turn leads into a later stage.
  for (int n = 2; n <= kLastStage; ++n)
    expose("stage_" + std::to_string(n), [this, n](const engine::Args&) {
      StageTurn(n);
      return engine::Json();
    });
  expose("win", [this](const engine::Args&) {
    Win();
    return engine::Json();
  });
}

// --- the record -----------------------------------------------------------------------------------

void HoThroughforest::RecordDefaults(engine::Json& rec) {
  // Makes fifteen zero flags and, as the sixteenth entry, the nested pair for ways 2 and 3. State
  // accepts exactly this shape.
  engine::Json state = engine::Json::array();
  for (int i = 0; i < kItems; ++i) state.push_back(0);
  state.push_back({0, 0});
  rec["state"] = std::move(state);
}

// Returns a pointer into the record, not a copy, so the setters write straight into it; null when
// the scene has no record. The flag and way accessors all come through here, so the first of them
// to meet a damaged array repairs it.
engine::Json* HoThroughforest::State() {
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return nullptr;
  engine::Json& state = (*rec)["state"];
  bool sound = state.is_array() && state.size() == kWaysEntry;
  for (int i = 0; sound && i < kItems; ++i) sound = IsIntegerFlag(state[i]);
  if (sound) {
    const engine::Json& ways = state[kWaysEntry - 1];
    sound = ways.is_array() && ways.size() == 2 && IsIntegerFlag(ways[0]) && IsIntegerFlag(ways[1]);
  }
  if (sound) return &state;
  // A damaged state is rebuilt from the finds the record lists; the ways from the stage reached.
  eng().log().debug("win_throughforest: the saved state " + state.dump() + " is damaged; it is rebuilt from the finds");
  RecordDefaults(*rec);
  const engine::Json found = rec->value("found", engine::Json::array());
  for (const engine::Json& f : found.is_array() ? found : engine::Json::array()) {
    // An entry without a text object reads as empty and matches no item. For
    // "obj_throughforest_hook" the loop matches at i = 3 and sets state[2].
    const std::string object = f.is_object() && f.value("object", engine::Json()).is_string() ? f["object"].get<std::string>() : "";
    for (int i = 1; i <= kItems; ++i)
      if (object == Object(kTaskNames[i - 1]) || (i == kItems && object == Object("branches"))) (*rec)["state"][i - 1] = 1;
    if (object == Object("net")) (*rec)["state"][0] = 1;
  }
  // The tried ways are not read from the finds. Past stage 7 both count as tried; a rebuild during
  // stage 7 starts them at 0, and the player tries them again.
  if (CurrentStage() > 7) (*rec)["state"][kWaysEntry - 1] = {1, 1};
  return &(*rec)["state"];
}

// Takes the 1-based index from IndexFind. An unknown name arrives as 0 and reads as not found, as
// does any item when there is no record.
bool HoThroughforest::Flag(int i) {
  engine::Json* s = State();
  return s && i >= 1 && i <= kItems && (*s)[i - 1] == 1;
}

// Ways 2 and 3 sit at positions 0 and 1 of the pair, hence k - 2. Way 1 has no entry and reads as
// untried.
bool HoThroughforest::WayTried(int k) {
  engine::Json* s = State();
  return s && (k == 2 || k == 3) && (*s)[kWaysEntry - 1][k - 2] == 1;
}

void HoThroughforest::SetFlag(int i) {
  if (engine::Json* s = State(); s && i >= 1 && i <= kItems) (*s)[i - 1] = 1;
}

void HoThroughforest::SetWayTried(int k) {
  if (engine::Json* s = State(); s && (k == 2 || k == 3)) (*s)[kWaysEntry - 1][k - 2] = 1;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoThroughforest::RegisterScene() { InitMarked(); }

void HoThroughforest::ReplayReset() {
  // The sequences stop first, so that no step of the earlier run can act on the objects restored
  // below.
  action_seq_.Cancel();
  stage_seq_.Cancel();
  tool_seq_.Cancel();
  tools_->Reset();
  // The tool uses of an earlier run undone, their objects back as the scene had them.
  for (const char* ev : {kPrunerUse, kAxeUse}) saved().set_event(prg().current, ev, {{"done", 0}, {"start", 0}});
  actions_.Restore(eng().scene());
}

void HoThroughforest::SceneClose() {
  action_seq_.Cancel();
  stage_seq_.Cancel();
  tool_seq_.Cancel();
}

engine::Json HoThroughforest::StageList(int n) {
  StageRows rows(*this);
  for (const StageTask& t : kStageTasks)
    if (t.stage == n) rows.Task(t.task, std::vector<std::string>(t.hints.begin(), t.hints.end()), t.count, t.marked);
  return rows.list();
}

bool HoThroughforest::PanelWaits() { return !Done(kOpened); }

// --- finds ----------------------------------------------------------------------------------------

void HoThroughforest::FadeOut(const std::string& object, double seconds) {
  if (Exists(object)) FadeAlpha(object, 1, 0, seconds, engine::kEaseOut);
}

void HoThroughforest::PlaceFade(const std::string& object) {
  // The keys are alpha 0 at 0 s, still 0 at 0.15 s and 1 at 0.3 s. The wait is as long as the 0.15
  // s FadeOut that ItemFound gives the sprite, so the placed picture starts to appear when the
  // sprite has gone.
  if (Exists(object)) Animate(object, engine::Prop::Alpha, {{0, 0}, {0.15, 0}, {0.3, 1, engine::kEaseOut}});
}

void HoThroughforest::ItemFound(const std::string& item, std::optional<int> typ, std::optional<int> needpos,
                                std::optional<double> an) {
  const FindRule* rule = RuleOf(item);
  // A call without a type counts as type 0, which in kFinds belongs to branch alone. The layout
  // therefore has to pass the type for the other items: pruner1 without its 2 is refused.
  if (!rule || (typ ? *typ : 0) != rule->typ)
    return eng().log().debug("ho_throughforest.ItemFound: '" + item + "' with type " + (typ ? std::to_string(*typ) : "none") +
                             " is no find of the scene");
  // The marked branch has no entry in kTaskNames, so i is 0 and no flag guards it. Its sprite's
  // input takes that role: a find needs it on and switches it off, which blocks a second one.
  const int i = IndexFind(item);
  const bool marked = rule->typ == 0 || rule->typ == 4;
  const std::string sprite = Sprite(item);
  // A release that ends a tool's drag over an item is no click on it.
  if (eng().input().dragging() || CurrentStage() != rule->stage || !State() || !cmn().ho().IsUnfinished(kScene) ||
      (i > 0 && Flag(i)) || (marked && !cmn().ho().IsUnmarkedTask(kScene, rule->task)) ||
      (rule->typ == 0 && (!Exists(sprite) || eng().scene().get_prop(sprite, "input") != true)))
    return eng().log().debug("ho_throughforest.ItemFound: '" + item + "' cannot be found now");
  if (Exists(Shadow(item))) SetAlpha(Shadow(item), 0);
  // The flying object, moved first onto where its sprite lies when the layout asks.
  const std::string flying = rule->typ == 0 ? sprite : rule->typ == 4 ? Object("branches") : Object(item);
  std::optional<engine::Point> at;
  if (needpos == 1 && Exists(sprite) && Exists(flying)) {
    // The position is read before the object moves. The x gets kBesideShift added, then both
    // values are multiplied by an, or by 1 without it: for y = 50 and an = 2 the object goes to y
    // = 100. HoTaskFind still receives the unscaled point.
    at = eng().scene().field_position(sprite);
    const double k = an.value_or(1);
    Set(flying, {{"x", (at->x + kBesideShift) * k}, {"y", at->y * k}});
  }
  auto& sound = cmn().sound();
  switch (rule->typ) {
    case 0:
      SetInput(sprite, false);
      cmn().ho().HoTaskFind(sprite, rule->task, true, at);
      return;
    case 4:
      SetFlag(i);
      SetInput(Object("branches"), false);
      cmn().ho().HoTaskFind(Object("branches"), rule->task, true, at);
      FadeOut(kBranchAnim, 0.15);
      sound.PlayAudio("snd", level3::kSounds.Sfx("aud_ho_throughforest_4_stage_put_ground"));
      PlaceFade(AnimItem("branches"));
      PlaceFade("spr_throughforest_scene_4_animitems_branches1_sh");
      return;
    default:
      break;
  }
  SetFlag(i);
  SetInput(sprite, false);
  cmn().ho().HoTaskFind(flying, rule->task, true, at);
  FadeOut(sprite, 0.15);
  if (rule->typ == 2) {
    PlaceFade(PrunerPart(item));
    PlaceFade(PrunerPart(item) + "_sh");
    return;
  }
  if (rule->typ == 3) {
    FadeOut(sprite + "_sh", 0.15);
    sound.PlayAudio("snd", level3::kSounds.Sfx("aud_ho_throughforest_4_stage_put_ground"));
    PlaceFade(AnimItem(item));
    PlaceFade(AnimItem(item) + "_sh");
    return;
  }
  const Placed* p = PlacedOf(item);
  if (!p) return;
  // The rag is wound round the stick only when the stick lies there.
  if (item != "scarf" || Flag(IndexFind("stick"))) sound.PlayAudio("snd", level3::kSounds.Sfx(p->sound));
  PlaceFade(p->picture);
  if (p->shadow) PlaceFade(std::string(p->picture) + "_sh");
  // The rope's touch area is live between the two finds: rope first switches it on and the hook
  // switches it off, while hook first leaves it off when the rope follows. DrawScene computes the
  // same rule from the flags.
  if (item == "rope" && !Flag(IndexFind("hook"))) SetInput("obj_throughforest_scene_1_touch_rope", true);
  if (item == "hook") SetInput("obj_throughforest_scene_1_touch_rope", false);
  // Whichever of the three comes last switches the tree's area off. Its own flag was set further
  // up, so the test already counts it.
  if ((item == "machete" || item == "bark" || item == "stone") && Flag(IndexFind("machete")) && Flag(IndexFind("bark")) &&
      Flag(IndexFind("stone")))
    SetInput("obj_throughforest_touch_tree", false);
}

// --- the redraw -----------------------------------------------------------------------------------

void HoThroughforest::DrawScene() {
  // The first draw marks the event before it starts Opening, so the next draw goes on to the
  // redraw instead of playing it again.
  if (!Done(kOpened)) {
    MarkDone(kOpened);
    return Opening();
  }
  if (Replaying()) RedrawReset();
  const int stage = CurrentStage();
  if (stage >= 6) {
    ShowWays(false, {1, 2, 3});
    SetInput(kFirstPlane, true);
  }
  if (stage >= 7) {
    Set(ScenePicture(4), {{"x", kZoomX}, {"y", kZoomY}, {"scale_x", kZoomScaleX}, {"scale_y", kZoomScaleY}});
    Set(kLeftPlane, {{"x", kLeftX}, {"y", kLeftY}, {"scale_x", kPlaneScale}, {"scale_y", kPlaneScale}, {"input", false}});
    Set(kRightPlane, {{"x", kRightX}, {"y", kRightY}, {"scale_x", kPlaneScale}, {"scale_y", kPlaneScale}, {"input", false}});
    // Both ways are shown and bound first, and those already tried are hidden afterwards; the
    // other order would bring a tried way back.
    ShowWays(true, {2, 3});
    BindWays("clk_way");
    for (const std::string& o : {Sprite("scarf"), Shadow("scarf"), std::string("spr_throughforest_animitem_stick"),
                                std::string("spr_throughforest_animitem_stick_sh")})
      if (Exists(o)) Show(o, 0, false);
    if (WayTried(2)) {
      SetFrame("anm_throughforest_scene_4_trap", kEndFrame);
      ShowWays(false, {2});
    }
    if (WayTried(3)) {
      SetFrame("anm_throughforest_scene_4_hole", kEndFrame);
      ShowWays(false, {3});
    }
  }
  if (stage >= 7 && Exists("anm_throughforest_scene_4_torch")) {
    // The torch burns from stage 7 on.
    SetAlpha("anm_throughforest_scene_4_torch", 1);
    SetFrame("anm_throughforest_scene_4_torch", kEndFrame, "func_fire_use");
  }
  if (stage >= 8) {
    SetFrame("anm_throughforest_scene_4_trap", kEndFrame);
    SetFrame("anm_throughforest_scene_4_hole", kEndFrame);
    SetInput(kSecondPlane, true);
    // Undoes the ShowWays of the stage 7 block, which has also run for stage 8.
    ShowWays(false, {2, 3});
    if (Exists(kAxe)) SetInput(kAxe, true);
  }
  const int shown = SceneOfStage(std::min(stage, kLastStage));
  // At stage 4 the shown picture is 3: pictures 1 and 2 are hidden, 3 is shown, and 4 is left as
  // it is, since later pictures are not touched.
  for (int n = 1; n <= 4; ++n) {
    if (!Exists(ScenePicture(n))) continue;
    if (n == shown) Show(ScenePicture(n), 1, true);
    else if (n < shown) Show(ScenePicture(n), 0, false);
  }
  if (stage == 1) {
    if (Exists(kWolf)) {
      if (Flag(1)) {
        SetFrame(kWolf, 0);
        eng().anim().play_frames(kWolf, "func_wolf_in_net");
      } else {
        SetAlpha(kWolf, 1);
        eng().anim().play_frames(kWolf, "func_wolf_anm");
      }
    }
  }
  if (Flag(IndexFind("scarf"))) SetAlpha("spr_throughforest_animitem_scarf", 1);
  // Every find of an earlier stage lies hidden too, as live play left it.
  for (int i = 1; i < IndexFind("scarf"); ++i) {
    if (!Flag(i)) continue;
    const std::string item = kTaskNames[i - 1];
    if (Exists(Sprite(item))) Show(Sprite(item), 0, false);
    if (Exists(Shadow(item))) SetAlpha(Shadow(item), 0);
  }
  for (int i = IndexFind("scarf"); i <= kItems; ++i) {
    if (!Flag(i)) continue;
    const std::string item = kTaskNames[i - 1];
    if (item == "branches") {
      if (Exists(Object("branches"))) Show(Object("branches"), 0, false);
    } else {
      if (Exists(Sprite(item))) Show(Sprite(item), 0, false);
      if (Exists(Shadow(item))) SetAlpha(Shadow(item), 0);
    }
    // The scarf's placed picture does not follow the AnimItem name and was set further up.
    if (item == "scarf") continue;
    if (Exists(AnimItem(item))) SetAlpha(AnimItem(item), 1);
    if (Exists(AnimItem(item) + "_sh")) SetAlpha(AnimItem(item) + "_sh", 1);
  }
  // Placed pictures for the items up to the scarf are restored for the stage in play. Stage 3
  // lists the pruner's halves found in stage 2, because both stages play in picture 2.
  std::vector<std::string> current;
  if (stage == 1) current = {"net", "rope", "hook"};
  else if (stage == 2 || stage == 3) current = {"pruner1", "pruner2"};
  else if (stage == 4) current = {"machete", "bark", "stone"};
  else if (stage == 6) current = {"stick", "scarf"};
  for (const std::string& item : current) {
    if (!Flag(IndexFind(item))) continue;
    if (Exists(Sprite(item))) Show(Sprite(item), 0, false);
    if (Exists(Shadow(item))) SetAlpha(Shadow(item), 0);
    if (item == "net") continue;
    std::vector<std::string> placed;
    if (item == "rope") placed = {"anm_throughforest_scene_1_rope"};
    else if (item == "machete") placed = {"anm_throughforest_machete"};
    else if (item == "pruner1" || item == "pruner2") placed = {PrunerPart(item), PrunerPart(item) + "_sh"};
    else placed = {"spr_throughforest_animitem_" + item, "spr_throughforest_animitem_" + item + "_sh"};
    for (const std::string& o : placed)
      if (Exists(o)) SetAlpha(o, 1);
  }
  if (Flag(IndexFind("pruner1")) && Flag(IndexFind("pruner2")) && Exists(kPruner)) SetInput(kPruner, true);
  // The touch areas follow the finds, as live play leaves them.
  if (Flag(1)) SetInput("obj_throughforest_scene_1_touch_wolf", false);
  SetInput("obj_throughforest_scene_1_touch_rope", Flag(IndexFind("rope")) && !Flag(IndexFind("hook")));
  if (Flag(IndexFind("machete")) && Flag(IndexFind("bark")) && Flag(IndexFind("stone")))
    SetInput("obj_throughforest_touch_tree", false);
}

}  // namespace game
