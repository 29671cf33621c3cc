/*
 * Builds a hidden-object scene from two tables, the objects to find and the tools that free them.
 * A drag runs from StartDrag to Drop; a hit comes back through ToolHit, which plays the tool's
 * action and then unmarks the freed object, and only then does ItemFound accept it. The base frame
 * calls the hooks for registration, entry, replay and closing. Story and replay visits share the
 * same objects, so snapshots taken in RegisterScene are put back when a replay begins, and
 * cur_progress_ remembers the type of the visit.
 */
#include "game/content/chapter3/ho_collection/ho_collection.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

constexpr const char* kTakeToolSound = "assets/levels/common/audio/aud_game_take_inventory";

// Gathers the fixed data for the base frame. There is a single stage, the host gate goes away with
// the reward, and every object starts out marked, so each needs its tool before it can be found.
HoSceneDesc CollectionDesc() {
  using C = HoCollection;
  HoSceneDesc d;
  d.scene = C::kScene;
  d.exit_room = C::kExitRoom;
  d.exit_gate = C::kGate;
  d.ambience = level3::kSounds.Env("aud_ho_collection_env");
  d.win_hint = {.type = "win", .room = C::kExitRoom, .zz = C::kName, .zz_gate = C::kHostGate};
  d.reward = C::kReward;
  d.deleted_with_reward = {C::kHostGate};
  d.last_stage = 1;
  d.shadows = true;
  for (const char* task : C::kTaskNames) d.marked_tasks.push_back(task);
  // Adds a replay entry for one object together with the scene objects that must return with it.
  // The lists differ because umbrella, hook and angel have no shadow, while horns, umbrella and
  // doll bring an extra obj_collection_ part.
  const auto row = [&](const char* task, std::vector<std::string> objects) {
    d.replay_tasks.push_back({task, 1, true, std::move(objects)});
  };
  // The second parts hang under their objects; a replay restores them after them (ReplayEntry).
  row("watch", {C::Sprite("watch"), C::Shadow("watch")});
  row("gloves", {C::Sprite("gloves"), C::Shadow("gloves")});
  row("horns", {C::Sprite("horns"), "obj_collection_horns_2", C::Shadow("horns")});
  row("umbrella", {C::Sprite("umbrella"), "obj_collection_umbrella_2"});
  row("butterfly", {C::Sprite("butterfly"), C::Shadow("butterfly")});
  row("boots", {C::Sprite("boots"), C::Shadow("boots")});
  row("picture", {C::Sprite("picture"), C::Shadow("picture")});
  row("doll", {C::Sprite("doll"), "obj_collection_doll_2", C::Shadow("doll")});
  row("shackles", {C::Sprite("shackles"), C::Shadow("shackles")});
  row("comb", {C::Sprite("comb"), C::Shadow("comb")});
  row("hook", {C::Sprite("hook")});
  row("angel", {C::Sprite("angel")});
  return d;
}

// The objects of a tool's action, as a replay restores them.
std::vector<std::string> ActionObjects(const HoCollection::Tool& t) {
  using C = HoCollection;
  // For "hammer" this gives obj_collection_use_hammer, spr_collection_hammer, its _sh shadow and
  // anm_collection_jar. For "glove" there is no animation, but obj_collection_glove_2 is added.
  std::vector<std::string> out{C::UsePlace(t), C::Sprite(t.name)};
  const std::string second = std::string("obj_collection_") + t.name + "_2";
  const std::string n = t.name;
  // These five tools have a second object in the scene. The table has no column for it, so a new
  // tool of this kind must be named here or a replay will not restore that object.
  if (n == "glove" || n == "horn" || n == "file" || n == "shovel" || n == "skull") out.push_back(second);
  if (t.shadow) out.push_back(C::ToolShadow(t));
  if (t.anim) out.push_back(t.anim);
  return out;
}

}  // namespace

// These names build the sprite names and are matched against the frees column of kTools, so a
// spelling changed here must change there too.
const std::array<const char*, 12> HoCollection::kTaskNames = {
    "watch", "gloves", "horns", "umbrella", "butterfly", "boots", "picture", "doll", "shackles", "comb", "hook", "angel"};

// Half the tools open a container and half, those with a null animation, fade in a second part.
// RegisterScene, FinalLook and ToolHit look at part_shadow only when the animation is null, so
// setting both in one row would leave that shadow unhandled there.
const std::array<HoCollection::Tool, 12> HoCollection::kTools = {{
    {"hammer", "anm_collection_jar", "watch", true, false},
    {"glove", nullptr, "gloves", true, false},
    {"horn", nullptr, "horns", true, true},
    {"key", "anm_collection_chest", "umbrella", true, false},
    {"file", "anm_collection_cage", "butterfly", true, false},
    {"boot", nullptr, "boots", true, false},
    {"paper", nullptr, "picture", true, false},
    {"amulet", "anm_collection_door", "doll", false, false},
    {"chain", nullptr, "shackles", true, true},
    {"shovel", "anm_collection_sack", "comb", true, false},
    {"skull", "anm_collection_skeleton", "hook", false, false},
    {"wing", nullptr, "angel", true, false},
}};

// Returns a pointer into the static table, or null for an unknown name. StartDrag checks for null;
// ToolHit and the _end handlers do not, because their names come from the table itself.
const HoCollection::Tool* HoCollection::FindTool(const std::string& name) {
  const auto it = std::find_if(kTools.begin(), kTools.end(), [&](const Tool& t) { return name == t.name; });
  return it == kTools.end() ? nullptr : &*it;
}

bool HoCollection::IsTask(const std::string& name) {
  return std::any_of(kTaskNames.begin(), kTaskNames.end(), [&](const char* t) { return name == t; });
}

HoCollection::HoCollection(Runtime& rt) : HoSceneFrame(rt, CollectionDesc()) {
  // A tool is dragged onto its place; a miss puts it back where it lay.
  PieceDragDesc drag{.fly = kFly, .holder = kName, .take_sound = kTakeToolSound, .back_to_rest = true};
  for (const Tool& t : kTools) {
    DragPiece p{.name = t.name, .object = Sprite(t.name), .place = UsePlace(t)};
    // The amulet and the skull lie without a shadow, so their pieces get none.
    if (t.shadow) p.shadows = {ToolShadow(t)};
    drag.pieces.push_back(std::move(p));
  }
  // The chain is carried turned.
  drag.taken = [this](const DragPiece& p) {
    // The chain turns from 0 to 1.5 in 0.15 seconds when taken. Drop has to undo this after a
    // miss, as the return to rest does not cover the angle.
    if (p.name == "chain") Animate(p.object, engine::Prop::Angle, 0, kChainTurn, kTurnSeconds);
    eng().cursors().set(CURSOR_DEFAULT);
  };
  drag.hit = [this](const DragPiece& p, engine::Point) { ToolHit(p); };
  tools_.emplace(rt, std::move(drag));

  ExposeChecked("StartDrag", &HoCollection::StartDrag, {.names = {"the tool"}, .required = 1});
  // Makes one script function per tool, use_hammer and so on. These are drop calls and differ from
  // the saved events, which are named like use_lvl3hohammer.
  for (const Tool& t : kTools) {
    const std::string tool = t.name;
    expose(std::string("use_") + t.name, [this, tool](const engine::Args&) {
      Drop(tool);
      return engine::Json();
    });
  }
  // Registered by hand because the second argument counts by its presence alone: whatever its
  // value, it becomes 1 and selects the find from beside. A first argument that is missing or not
  // a string is logged and ignored.
  expose("ItemFound", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) {
      eng().log().debug("ho_collection.ItemFound: expects an object of the scene; nothing is found");
      return engine::Json();
    }
    ItemFound(a[0].get<std::string>(), a.size() > 1 ? std::optional<int>(1) : std::nullopt);
    return engine::Json();
  });
}

// Hints follow the order of kTools, so reordering that table also changes which tool is suggested
// first.
std::vector<std::string> HoCollection::ho_hint_progress_names() const {
  std::vector<std::string> out;
  for (const Tool& t : kTools) out.push_back(Event(t));
  return out;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoCollection::RegisterScene() {
  cur_progress_ = "std";
  // Luther's room opens the gate into the scene with the bookcase.
  HoldHint(win_event(), kOpensGate);
  for (const Tool& t : kTools) {
    Hint(Event(t), {.type = "use", .room = kExitRoom, .zz = kName, .zz_gate = kHostGate, .use_place = UsePlace(t),
                    .inv_obj = Sprite(t.name)});
    const std::string tool = t.name;
    // The tool disappears as its action begins. At the end the final look is set and the freed
    // object takes input; the Exists test matters because that object may have been found and
    // removed already.
    Handlers(Event(t), {{"_beg", [this, tool] { tools_->Remove(tool); }},
                        {"_end", [this, tool] {
                           const Tool& u = *FindTool(tool);
                           FinalLook(u);
                           if (Exists(Sprite(u.frees))) SetInput(Sprite(u.frees), true);
                         }}});
  }
  // Cleared first so that registering again does not pile up entries. The action objects and the
  // second parts are kept apart because they are restored at different moments, in ReplayReset and
  // in ReplayEntry.
  actions_.Clear();
  parts_.Clear();
  for (const Tool& t : kTools) {
    for (const std::string& o : ActionObjects(t)) actions_.Keep(eng(), name(), o);
    // A tool with a container has no second part, so there is nothing more to keep for it.
    if (t.anim) continue;
    if (t.part_shadow) parts_.Keep(eng(), name(), PartShadow(t));
    parts_.Keep(eng(), name(), Part(t));
  }
}

void HoCollection::ReplayEntry() { parts_.Restore(eng().scene()); }

// Sets the end state of a tool's action at once, without animation: frame 300 for a container,
// alpha 1 for a part and its shadow. It has to agree with where ToolHit's fade ends, or the
// picture would jump when the handler runs.
void HoCollection::FinalLook(const Tool& t) {
  if (t.anim) {
    if (Exists(t.anim)) SetFrame(t.anim, kOpenedFrame);
    return;
  }
  if (Exists(Part(t))) SetAlpha(Part(t), 1);
  if (t.part_shadow && Exists(PartShadow(t))) SetAlpha(PartShadow(t), 1);
}

void HoCollection::StoryEntry() {
  cur_progress_ = "std";
  // The finds of an earlier visit: a found object's flight leaves it on its panel row. Each goes
  // with its shadows, the second part's too (its final look may have drawn it again).
  cmn().ho().ProcessHoStart(kScene, true);
  // Just the horn and the chain pass the first test, so this concerns spr_collection_horns_2_sh
  // and spr_collection_shackles_2_sh.
  for (const Tool& t : kTools)
    if (t.part_shadow && Found(t.frees) && Exists(PartShadow(t))) Delete(PartShadow(t));
}

// The running action is cancelled and the drag reset before anything is restored; otherwise an
// unfinished sequence could go on changing objects that were just put back.
void HoCollection::ReplayReset() {
  cur_progress_ = kSecret;
  tool_seq_.Cancel();
  tools_->Reset();
  // Every tool back in place, its event undone under the replay's progress only.
  for (const Tool& t : kTools) saved().set_event(prg().current, Event(t), {{"done", 0}, {"start", 0}});
  actions_.Restore(eng().scene());
}

// The stage number is ignored because the scene has one stage; the twelve rows come out in panel
// order.
engine::Json HoCollection::StageList(int /*n*/) {
  StageRows rows(*this);
  for (const char* task : kTaskNames) rows.Task(task, {Sprite(task)}, 1, true);
  return rows.list();
}

void HoCollection::SceneClose() {
  // Stops a tool action still playing when the player leaves, so its remaining steps do not run on
  // a closed scene.
  tool_seq_.Cancel();
  // Only a story visit that ended with the win shows the next task; a replay's exit has set the
  // progress back already, so the entry's type decides.
  if (cur_progress_ == "std" && Done(win_event()))
    ShowGlobalTask();
}

// Sets the next task without showing it; SceneClose shows it when a won story visit ends.
void HoCollection::Rewarded() { GlobalTask(kGlobalTask); }

// --- the record -----------------------------------------------------------------------------------

bool HoCollection::Found(const std::string& task) {
  // A record that is missing, is no object or holds a "found" that is no array counts as nothing
  // found. An entry matches when its "object" is the sprite name, as in spr_collection_watch for
  // "watch".
  const engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return false;
  const engine::Json found = rec->value("found", engine::Json::array());
  if (!found.is_array()) return false;
  const std::string object = Sprite(task);
  // The string test has to stay ahead of the comparison, which reads the key without a default.
  return std::any_of(found.begin(), found.end(), [&](const engine::Json& f) {
    return f.is_object() && f.value("object", engine::Json()).is_string() && f["object"] == object;
  });
}

// --- the tools ------------------------------------------------------------------------------------

void HoCollection::StartDrag(const std::string& tool) {
  if (!FindTool(tool)) return eng().log().debug("ho_collection.StartDrag: '" + tool + "' is no tool of the scene");
  tools_->Take(tool, true);
}

// Ends a drag. The tool's sprite is removed when its action begins, so a missing sprite means the
// tool is spent.
void HoCollection::Drop(const std::string& tool) {
  if (!Exists(Sprite(tool))) return eng().log().debug("ho_collection.use_" + tool + ": the " + tool + " is used already");
  // Read before tools_->Drop, which may end the carrying. Only a chain that was really in hand is
  // turned back, and from its current angle: released halfway at 0.75, it turns from 0.75 to 0.
  const bool carried = tools_->taken() && tools_->taken()->name == tool;
  // A missed chain turns back as its shadow fades in.
  if (!tools_->Drop(tool) && carried && tool == "chain" && Exists(Sprite(tool)))
    Animate(Sprite(tool), engine::Prop::Angle, Number(Sprite(tool), "angle"), 0, kTurnSeconds);
}

// Turns a hit into the tool's action. Unmarking the task comes last, through then, so the object
// cannot be taken while its container is still opening or its part is fading in.
void HoCollection::ToolHit(const DragPiece& piece) {
  const Tool& t = *FindTool(piece.name);
  const std::string frees = t.frees;
  ToolUse use{.event = Event(t), .place = kName, .sound = level3::kSounds.Sfx("aud_" + Event(t)),
              .then = [this, frees] { cmn().ho().UnmarkTask(kScene, frees); }};
  if (t.anim) {
    use.anim = t.anim;
    // Playback goes on from the frame the container shows now, so it does not jump back to its
    // start.
    use.start = Number(t.anim, "frame");
  } else {
    // An empty shadow name means the part has none. Otherwise shadow and part fade in together
    // over the same 0.3 seconds.
    const std::string part = Part(t), shadow = t.part_shadow ? PartShadow(t) : std::string();
    use.play = [this, part, shadow](Sequence& s) {
      s.Then([this, shadow] {
         if (!shadow.empty() && Exists(shadow)) FadeAlpha(shadow, 0, 1, kPartFade);
       })
          .Animate(part, engine::Prop::Alpha, {{0, 0}, {kPartFade, 1}});
    };
  }
  // The handle is kept so that SceneClose and ReplayReset can cancel the action.
  tool_seq_ = tools_->UseTool(use);
}

// --- finds ----------------------------------------------------------------------------------------

void HoCollection::ItemFound(const std::string& task, std::optional<int> beside) {
  // Accepts a find only if the name is known, no drag is in progress, the sprite is there and
  // takes input, the object is not in the record, its task is unmarked and the scene is
  // unfinished. A refusal is logged and changes nothing.
  if (!IsTask(task)) return eng().log().debug("ho_collection.ItemFound: '" + task + "' is no object of the scene");
  const std::string sprite = Sprite(task);
  // A release that ends a tool's drag over an object is no click on it; a marked object takes none.
  if (eng().input().dragging() || !Exists(sprite) || eng().scene().get_prop(sprite, "input") != true || Found(task) ||
      !cmn().ho().IsUnmarkedTask(kScene, task) || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_collection.ItemFound: '" + task + "' cannot be found now");
  // Input goes off before the find starts, so a second click on the same object fails the input
  // test above.
  SetInput(sprite, false);
  // Umbrella, hook and angel have no such shadow, hence the call that tolerates its absence.
  DeleteIfPresent(Shadow(task));
  // The same name PartShadow builds for the horn and the chain, spelled out from the task; a tool
  // added with part_shadow needs its object listed here as well.
  if ((task == "horns" || task == "shackles") && Exists(Sprite(task + "_2_sh"))) Delete(Sprite(task + "_2_sh"));
  if (beside) FindFromBeside(sprite, task);
  else cmn().ho().HoTaskFind(sprite, task, true);
}

}  // namespace game
