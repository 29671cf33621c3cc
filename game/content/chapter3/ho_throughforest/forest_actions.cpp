// The forest walk's in-scene actions (the net, the flavour touches, the two way searches, the
// pruner and the axe), its stage turns and its ending.
#include "engine/engine.hpp"
#include "game/services/interface_impl.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/port.hpp"
#include "game/content/chapter3/ho_throughforest/ho_throughforest.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

constexpr const char* kTrap4 = "anm_throughforest_scene_4_trap";
constexpr const char* kHole4 = "anm_throughforest_scene_4_hole";
constexpr const char* kTorch = "anm_throughforest_scene_4_torch";
constexpr const char* kBats = "anm_throughforest_scene_4_cave_bats";
constexpr const char* kTree = "anm_throughforest_stage_3_tree";
constexpr const char* kMachete = "anm_throughforest_machete";
constexpr const char* kRopeAnim = "anm_throughforest_scene_1_rope";
constexpr const char* kAnimItems = "obj_throughforest_scene_4_animitems";
constexpr const char* kBridge = "spr_throughforest_scene_4_bridge";
constexpr const char* kIvyBinding = "spr_throughforest_scene_4_animitems_ivy_use";
// Seconds for one camera-like move. ChangeScene writes its vertical keys out up to 1.6, so a new
// value here alone would make the scaling and the sway end at different times.
constexpr double kSceneStep = 1.6;

std::string Way(int k) { return "obj_throughforest_way" + std::to_string(k); }

}  // namespace

// --- registrations --------------------------------------------------------------------------------

void HoThroughforest::InitMarked() {
  // Both hints point from the exit room into this scene through the host gate, and pair a tool
  // with the place where it is used.
  Hint(kPrunerUse, {.type = "use", .room = kExitRoom, .zz = kName, .zz_gate = kHostGate, .use_place = kPrunerPlace,
                    .inv_obj = kPruner});
  Hint(kAxeUse, {.type = "use", .room = kExitRoom, .zz = kName, .zz_gate = kHostGate, .use_place = kAxePlace,
                 .inv_obj = kAxe});
  // ToolHit runs the use under this event name and plays func_trap_1 on the trap. The "_end" step
  // sets that function's end frame itself, so the final look does not depend on the animation
  // having been played. It also opens the branch for input, which RedrawReset closes again for a
  // replay.
  Handlers(kPrunerUse, {{"_beg", [this] { tools_->Remove("pruner"); }},
                        {"_end", [this] {
                           SetInput(Sprite("branch"), true);
                           if (Exists(kTrap2)) {
                             SetInput(kTrap2, true);
                             SetFrame(kTrap2, kEndFrame, "func_trap_1");
                           }
                         }}});
  // Same pattern as the pruner: the tool leaves the drag set at the start, and the end step sets
  // the last frame of func_axe_use and lets the cut branch be taken.
  Handlers(kAxeUse, {{"_beg", [this] { tools_->Remove("axe"); }},
                     {"_end", [this] {
                        SetInput(kBranchGet, true);
                        if (Exists(kBranchAnim)) SetFrame(kBranchAnim, kEndFrame, "func_axe_use");
                      }}});
  // Each touch holds the room lock while it plays. The wolf, the rope and the trap name a click
  // function and an idle one. The roots and the branches name neither; RedrawReset puts
  // func_tree_clk and func_branch_clk on their animations.
  Touches({{.function = "touch_wolf", .sound = level3::kSounds.Sfx("aud_xx_ho_throughforest_1_stage_wolf"),
            .bbt = "obj_throughforest_use_net", .anim = kWolf, .func = "func_wolf_clk", .idle = "func_wolf_anm",
            .room_lock = true},
           {.function = "touch_rope", .sound = level3::kSounds.Sfx("aud_xx_ho_throughforest_1_stage_rope"),
            .bbt = "obj_throughforest_use_hook", .anim = kRopeAnim, .func = "func_rope_clk", .idle = "func_rope",
            .room_lock = true},
           {.function = "touch_sc2trap", .sound = level3::kSounds.Sfx("aud_xx_ho_throughforest_2_stage_rope"),
            .bbt = "obj_throughforest_use_pruner", .anim = kTrap2, .func = "func_trap_1_clk", .idle = "func_trap_1_anm",
            .room_lock = true},
           {.function = "touch_roots", .sound = level3::kSounds.Sfx("aud_xx_ho_throughforest_3_stage_thickets"),
            .bbt = "obj_throughforest_use_machete", .anim = kTree, .room_lock = true},
           {.function = "touch_branches", .sound = level3::kSounds.Sfx("aud_xx_ho_throughforest_4_tree"),
            .bbt = "obj_throughforest_use_axe", .anim = kBranchAnim, .room_lock = true}});
  // What the tool uses change, as the scene had it at load, for the replay.
  actions_.Clear();
  // An object newly changed by a tool use has to join this list or be set in RedrawReset, or a
  // replay would start with its used look.
  for (const char* o : {kPrunerPlace, kPruner, "spr_throughforest_branch", kTrap2, "spr_throughforest_pruner_part_1",
                        "spr_throughforest_pruner_part_1_sh", "spr_throughforest_pruner_part_2",
                        "spr_throughforest_pruner_part_2_sh", kAxePlace, kAxe, "spr_throughforest_axe_sh",
                        "obj_throughforest_branches", kBranchGet, kBranchAnim})
    actions_.Keep(eng(), name(), o);
}

void HoThroughforest::Rewarded() {
  // Without the exit there is nothing to light either, so the whole step is left out. A missing
  // port module further down skips just the light; the exit is already open by then.
  if (!Exists(kHostExit)) return eng().log().debug(name() + ": no exit " + std::string(kHostExit) + " to open");
  Show(kHostExit, 1, true);
  if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn(std::string(kHostExit) + "_focus");
}

void HoThroughforest::HoComplete() {
  // A replay keeps the exit room it was started with. On a first run the room is set ahead of the
  // base call, so the completion steps already find the new one.
  if (!Replaying()) SetExitRoom(kWinRoom);
  HoSceneFrame::HoComplete();
}

// --- the net and the ways -------------------------------------------------------------------------

void HoThroughforest::use_net() {
  if (CurrentStage() != 1 || Flag(1) || !State() || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_throughforest.use_net: the net cannot be used now");
  // Marked before anything plays, so a second use during the animation is stopped by the Flag(1)
  // test above.
  SetFlag(1);
  if (Exists(Shadow("net"))) SetAlpha(Shadow("net"), 0);
  cmn().ho().HoTaskFind(Object("net"), "net", true);
  // This sequence has no Unlock step. Reporting the net may complete stage 1 and start
  // StageTurn(2), which takes a lock of its own; a plain unlock at the end would then open the
  // room in the middle of that turn. The last step therefore asks stage_seq_ first.
  action_seq_ = Seq()
                    .Lock({.room = true})
                    .Animate(Sprite("net"), engine::Prop::Alpha, {{0, 1}, {0.3, 0, engine::kEaseOut}})
                    .Sound(level3::kSounds.Sfx("aud_ho_throughforest_1_stage_trap_wolf"))
                    .Then([this] {
                      SetInput(Sprite("net"), false);
                      SetInput("obj_throughforest_scene_1_touch_wolf", false);
                    })
                    .Frames(kWolf, "func_net_use")
                    .Then([this] {
                      if (Exists(kWolf)) eng().anim().play_frames(kWolf, "func_wolf_in_net");
                      // A stage turn begun meanwhile keeps its own lock.
                      if (!stage_seq_.Running()) cmn().Lock(0);
                    })
                    .Run();
}

// Switches the three properties together, so a hidden way cannot be clicked and a shown one can.
// Ways that are not in the scene are skipped.
void HoThroughforest::ShowWays(bool on, std::initializer_list<int> ways) {
  for (int k : ways)
    if (Exists(Way(k))) Set(Way(k), {{"active", on}, {"visible", on}, {"input", on}});
}

void HoThroughforest::BindWays(const std::string& op) {
  // The handler is text that names the function and its argument: for k = 2 and op "clk_way" it
  // ends in ".clk_way('way2')". Way 1 is left out because clk_way accepts just ways 2 and 3.
  for (int k : {2, 3}) Bind(Way(k), "up", std::string(kName) + "." + op + "('way" + std::to_string(k) + "')");
}

void HoThroughforest::clk_wayfirst(const std::string& way) {
  // Here each of the three ways is a right answer; the choice decides only which "_get" object is
  // reported for the task.
  const int k = way == "way1" ? 1 : way == "way2" ? 2 : way == "way3" ? 3 : 0;
  if (!k) return eng().log().debug("ho_throughforest.clk_wayfirst: '" + way + "' is no way of the scene");
  if (CurrentStage() != 5 || !cmn().ho().IsUnfinished(kScene) || !Exists(Way(k)) ||
      eng().scene().get_prop(Way(k), "input") != true)
    return eng().log().debug("ho_throughforest.clk_wayfirst: no way is looked for now");
  // The only task of its stage: the next stage's new list releases the lock.
  cmn().Lock(1, {.room = true});
  // With the input off on all three, a further click fails the input test above and the task
  // cannot be reported twice.
  for (int w : {1, 2, 3}) SetInput(Way(w), false);
  cmn().ho().HoTaskFind(Object(way + "_get"), "findway1", false);
}

// Stage 7 asks for both remaining ways, in either order. If way 3 is tried first, its animation
// plays, the room is unlocked and way 3 disappears; way 2 then completes the task "findway2" and
// is the object reported for it.
void HoThroughforest::clk_way(const std::string& way) {
  const int k = way == "way2" ? 2 : way == "way3" ? 3 : 0;
  if (!k) return eng().log().debug("ho_throughforest.clk_way: '" + way + "' is no way of the scene");
  // The running test is needed because a way is marked as tried only after its animation. Until
  // then WayTried(k) is still false and would let a repeated click through.
  if (CurrentStage() != 7 || WayTried(k) || action_seq_.Running() || !State() || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_throughforest.clk_way: '" + way + "' cannot be tried now");
  const bool left = k == 2;
  action_seq_ = Seq()
                    .Lock({.room = true})
                    .Sound(level3::kSounds.Sfx(left ? "aud_ho_throughforest_4_stage_click_left_trap"
                                            : "aud_ho_throughforest_4_stage_click_right_trap"))
                    .Then([this, k] { SetInput(Way(k), false); })
                    .Frames(left ? kTrap4 : kHole4)
                    .Then([this, k, way] {
                      // Marked once its animation has played, with the find it may complete: a
                      // save taken meanwhile holds the way untried, as it is drawn again.
                      SetWayTried(k);
                      const bool both = WayTried(2) && WayTried(3);
                      // The second way ends the stage: the next stage's new list releases the lock.
                      if (both) cmn().ho().HoTaskFind(Object(way), "findway2", false);
                      else cmn().Lock(0);
                      // The way goes after the lock or the find has been settled; its input was
                      // already taken away before the animation began.
                      ShowWays(false, {k});
                    })
                    .Run();
}

// --- the tools ------------------------------------------------------------------------------------

void HoThroughforest::StartDrag(const std::string& tool) {
  // A name that is not among the tools gives null here and is refused before the piece is read.
  const DragPiece* piece = tools_->Find(tool);
  if (!piece) return eng().log().debug("ho_throughforest.StartDrag: '" + tool + "' is no tool of the scene");
  // The input flag doubles as the permission to drag: StageTurn turns it on for the pruner at
  // stage 3 and for the axe at stage 8.
  if (!Exists(piece->object) || eng().scene().get_prop(piece->object, "input") != true)
    return eng().log().debug("ho_throughforest.StartDrag: the " + tool + " cannot be moved now");
  tools_->Take(tool, true);
}

void HoThroughforest::use_pruner() {
  // The tool's presence in the scene stands for "not used yet", so a late call after the use just
  // logs.
  if (!Exists(kPruner)) return eng().log().debug("ho_throughforest.use_pruner: the pruner is used already");
  tools_->Drop("pruner");
}

void HoThroughforest::use_axe() {
  if (!Exists(kAxe)) return eng().log().debug("ho_throughforest.use_axe: the axe is used already");
  tools_->Drop("axe");
}

void HoThroughforest::ToolHit(const DragPiece& tool) {
  // Any name other than "pruner" is handled as the axe, so a third tool would need its own case in
  // each choice below.
  const bool pruner = tool.name == "pruner";
  const std::string task = pruner ? "branch" : "branches";
  // The animation functions here must match the ones InitMarked sets in its "_end" steps;
  // otherwise the picture would jump when the use finishes. The pruner clears the mark of the task
  // "branch", the axe that of "branches".
  tool_seq_ = tools_->UseTool({.event = pruner ? kPrunerUse : kAxeUse,
                               .place = kName,
                               .sound = level3::kSounds.Sfx(pruner ? "aud_ho_throughforest_2_stage_cut_rope"
                                                           : "aud_ho_throughforest_4_stage_cut_tree"),
                               .anim = pruner ? kTrap2 : kBranchAnim,
                               .func = pruner ? "func_trap_1" : "func_axe_use",
                               .then = [this, task] { cmn().ho().UnmarkTask(kScene, task); }});
}

// --- the opening and the stage turns --------------------------------------------------------------

void HoThroughforest::Opening() {
  // Opening and StageTurn share this handle, so whichever starts later stops the earlier sequence
  // instead of running beside it.
  stage_seq_.Cancel();
  stage_seq_ = Seq()
                   .Lock({.room = true})
                   .Sound(level3::kSounds.Sfx("aud_ho_throughforest_1_stage_wolf"))
                   .Frames(kWolf)
                   .Then([this] {
                     // The list appears only when the wolf's entrance has played. The idle
                     // animation is started by a direct call and not as a sequence step, so the
                     // unlock does not wait for it.
                     ShowStageList();
                     if (Exists(kWolf)) eng().anim().play_frames(kWolf, "func_wolf_anm");
                   })
                   .Unlock()
                   .Run();
}

void HoThroughforest::NewList(int n) {
  // StageTurn leaves the room locked and counts on the panel's new list to release it. With no
  // panel nothing else would, so the other branch unlocks the room.
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().TaskPanelSetNewTask(StageList(n));
  else {
    eng().log().debug(name() + ": no task panel takes the list of stage " + std::to_string(n));
    cmn().Lock(0);
  }
}

void HoThroughforest::ChangeScene(Sequence& s, int from, int to) {
  // The names are built now and copied into the steps, because those run after this function has
  // returned.
  const std::string old = ScenePicture(from), next = ScenePicture(to);
  // The old picture grows and sways while the cover, started right after, stays clear for 1 second
  // and is opaque at 1.5. The pictures are swapped behind it, and it clears again in 0.5 seconds.
  // The old picture may be left enlarged, which RedrawReset undoes.
  s.Then([this, old] {
     if (!Exists(old)) return;
     Animate(old, engine::Prop::ScaleX, 1, 1.3, kSceneStep, engine::kEaseInOut);
     Animate(old, engine::Prop::ScaleY, 1, 1.3, kSceneStep, engine::kEaseInOut);
     Animate(old, engine::Prop::Y,
             {{0, 384}, {0.4, 374, engine::kEaseInOut}, {0.8, 394, engine::kEaseInOut}, {1.2, 374, engine::kEaseInOut},
              {1.6, 384, engine::kEaseInOut}});
   })
      .Animate(kCover, engine::Prop::Alpha, {{0, 0}, {1, 0}, {1.5, 1}})
      .Then([this, old, next] {
        // The new picture is attached to the scene before it is shown, and the old one loses its
        // input along with its visibility.
        if (Exists(next)) Attach(next, kName);
        if (Exists(old)) Show(old, 0, false);
        if (Exists(next)) Show(next, 1, true);
      })
      .Animate(kCover, engine::Prop::Alpha, {{0, 1}, {0.5, 0}});
}

bool HoThroughforest::StageTurn(int n) {
  // Stage 1 has no turn; its start is Opening. For a number outside 2 to kLastStage the running
  // sequence is left untouched and the caller gets false.
  if (n < 2 || n > kLastStage) return false;
  stage_seq_.Cancel();
  // The cases only add steps; nothing plays until Run at the end. Turns 2, 4 and 5 also change the
  // scene picture, while 3, 6, 7 and 8 stay in the one already shown.
  Sequence s = Seq();
  s.Lock({.room = true});
  switch (n) {
    case 2:
      s.Sound(level3::kSounds.Sfx("aud_ho_throughforest_1_stage_trap_wolf_2"))
          .Then([this] {
            if (Exists(kRopeAnim)) SetAlpha(kRopeAnim, 0);
          })
          .Frames(kWolf, "func_wolf_in_trap")
          .Then([this] {
            if (Exists(kWolf)) eng().anim().play_frames(kWolf, "func_wolf_in_trap_anm");
          });
      ChangeScene(s, 1, 2);
      break;
    case 3:
      // No animation here: the pruner becomes draggable, which StartDrag checks by this input.
      s.Then([this] { SetInput(kPruner, true); });
      break;
    case 4:
      s.Sound(level3::kSounds.Sfx("aud_ho_throughforest_2_stage_wood_trap")).Frames("anm_throughforest_scene_2_trap_2");
      ChangeScene(s, 2, 3);
      break;
    case 5:
      // The order tells the action: the stone fades, the machete plays, the bark and machete fade,
      // the tree is cut, and only then does the picture change.
      s.Sound(level3::kSounds.Sfx("aud_ho_throughforest_3_stage_scrape_cut"))
          .Then([this] {
            FadeOut("spr_throughforest_animitem_stone", 0.1);
            FadeOut("spr_throughforest_animitem_stone_sh", 0.1);
          })
          .Frames(kMachete)
          .Then([this] {
            FadeOut("spr_throughforest_animitem_bark", 0.1);
            FadeOut("spr_throughforest_animitem_bark_sh", 0.1);
            FadeOut(kMachete, 0.2);
          })
          .Frames(kTree, "func_machete_use");
      ChangeScene(s, 3, 4);
      break;
    case 6:
      // All three ways are withdrawn, including the ones not chosen at stage 5. Turn 7 brings back
      // ways 2 and 3.
      s.Sound(level3::kSounds.Sfx("aud_xx_ho_throughforest_4_stage_bats")).Frames(kBats).Then([this] {
        ShowWays(false, {1, 2, 3});
        SetInput(kFirstPlane, true);
      });
      break;
    case 7:
      s.Sound(level3::kSounds.Sfx("aud_ho_throughforest_4_stage_anim_bats"))
          .Then([this] {
            FadeOut("spr_throughforest_animitem_stick", 0.1);
            FadeOut("spr_throughforest_animitem_stick_sh", 0.1);
            SetAlpha(kTorch, 1);
          })
          .Frames(kTorch)
          .Frames(kTorch, "func_fire_use")
          .Then([this] {
            // These moves start together and do not hold the sequence. The horizontal move that
            // follows is a sequence step of the same length, so it makes the next step wait until
            // the whole zoom is over and the ways do not become clickable while still moving.
            const int io = engine::kEaseInOut;
            const std::string scene4 = ScenePicture(4);
            Animate(scene4, engine::Prop::ScaleX, 1, kZoomScaleX, kSceneStep, io);
            Animate(scene4, engine::Prop::ScaleY, 1, kZoomScaleY, kSceneStep, io);
            Animate(scene4, engine::Prop::Y, 384, kZoomY, kSceneStep, io);
            for (const char* plane : {kLeftPlane, kRightPlane}) {
              Animate(plane, engine::Prop::ScaleX, 1, kPlaneScale, kSceneStep, io);
              Animate(plane, engine::Prop::ScaleY, 1, kPlaneScale, kSceneStep, io);
            }
            Animate(kLeftPlane, engine::Prop::X, 0, kLeftX, kSceneStep, io);
            Animate(kLeftPlane, engine::Prop::Y, 0, kLeftY, kSceneStep, io);
            Animate(kRightPlane, engine::Prop::X, 0, kRightX, kSceneStep, io);
            Animate(kRightPlane, engine::Prop::Y, 0, kRightY, kSceneStep, io);
          })
          .Animate(ScenePicture(4), engine::Prop::X, {{0, 512}, {kSceneStep, kZoomX, engine::kEaseInOut}})
          .Then([this] {
            // From here a click on these ways goes to clk_way; the stage 5 handler would refuse it
            // because of the stage number.
            ShowWays(true, {2, 3});
            BindWays("clk_way");
            SetInput(kLeftPlane, false);
            SetInput(kRightPlane, false);
          });
      break;
    case 8:
      s.Then([this] {
        // The list mixes constants and built names, so the constants are turned into strings to
        // give it one type. The axe's input is what lets StartDrag accept it from this stage on.
        for (const std::string& o : {std::string(kSecondPlane), Sprite("bone"), Sprite("plank1"), Sprite("plank2"),
                                    std::string(kAxe)})
          if (Exists(o)) SetInput(o, true);
      });
      break;
  }
  // Shared last step of each turn: the new list comes after the pictures have settled, and it also
  // ends the lock taken at the start.
  s.Then([this, n] { NewList(n); });
  stage_seq_ = s.Run();
  return true;
}

// --- the ending -----------------------------------------------------------------------------------

void HoThroughforest::WinSteps(Sequence& s) {
  // Timed as a chain of cross-fades: the loose ivy is gone by 0.15 seconds, and the binding rises
  // from 0.15 to 0.3. Then the items fade for 0.3 seconds and the bridge rises from 0.3 to 0.6.
  // The bridge's shadow has the same keys and is the step the sequence waits for.
  s.Sound(level3::kSounds.Sfx("aud_ho_throughforest_4_stage_bind"))
      .Then([this] {
        FadeOut("spr_throughforest_scene_4_animitems_ivy", 0.15);
        FadeOut("spr_throughforest_scene_4_animitems_ivy_sh", 0.15);
      })
      .Animate(kIvyBinding, engine::Prop::Alpha, {{0, 0}, {0.15, 0}, {0.3, 1}})
      .Then([this] {
        FadeOut(kAnimItems, 0.3);
        Animate(kBridge, engine::Prop::Alpha, {{0, 0}, {0.3, 0}, {0.6, 1}});
      })
      .Animate(std::string(kBridge) + "_sh", engine::Prop::Alpha, {{0, 0}, {0.3, 0}, {0.6, 1}});
}

// --- the replay's start look ----------------------------------------------------------------------

void HoThroughforest::RedrawReset() {
  // Undoes what the finds, the turns and the ending changed; a new change made there needs its
  // counterpart here. Position and scale are reset too, since ChangeScene leaves pictures enlarged
  // and turn 7 moves the fourth one.
  for (int n = 1; n <= 4; ++n) {
    if (!Exists(ScenePicture(n))) continue;
    Set(ScenePicture(n), {{"alpha", n == 1 ? 1 : 0}, {"input", n == 1}, {"scale_x", 1}, {"scale_y", 1}, {"x", 512}, {"y", 384}});
  }
  SetAlpha(kCover, 0);
  // use_net switches this touch off once the wolf is caught, so a replay has to switch it on
  // again.
  SetInput("obj_throughforest_scene_1_touch_wolf", true);
  SetInput("obj_throughforest_scene_1_touch_rope", false);
  SetInput(Sprite("branch"), false);
  SetFrame("anm_throughforest_scene_2_trap_2", 0);
  // The trap goes back to the idle animation it has before the pruner is used, in place of the end
  // frame set by that use.
  if (Exists(kTrap2)) {
    SetInput(kTrap2, false);
    SetFrame(kTrap2, 0, "func_trap_1_anm");
    eng().anim().play_frames(kTrap2, "func_trap_1_anm");
  }
  SetFrame(kTree, 0, "func_tree_clk");
  SetInput("obj_throughforest_touch_tree", true);
  for (int i = 1; i <= kItems; ++i) {
    const std::string item = kTaskNames[i - 1];
    // This item is shown through its object; the others have a sprite and a shadow.
    if (item == "branches") {
      Show(Object("branches"), 1, true);
    } else {
      Show(Sprite(item), 1, true);
      SetAlpha(Shadow(item), 1);
    }
  }
  // These pieces belong to the stage animations and start unseen.
  for (const char* o : {kRopeAnim, "spr_throughforest_animitem_hook", kMachete, "spr_throughforest_animitem_bark",
                        "spr_throughforest_animitem_bark_sh", "spr_throughforest_animitem_stone",
                        "spr_throughforest_animitem_stone_sh", "spr_throughforest_animitem_stick",
                        "spr_throughforest_animitem_stick_sh", "spr_throughforest_animitem_scarf",
                        "spr_throughforest_pruner_part_1", "spr_throughforest_pruner_part_1_sh",
                        "spr_throughforest_pruner_part_2", "spr_throughforest_pruner_part_2_sh"})
    SetAlpha(o, 0);
  for (const char* item : {"bone", "plank1", "plank2", "ivy", "branches"}) {
    SetAlpha("spr_throughforest_scene_4_animitems_" + std::string(item), 0);
    // The branches have no shadow under this name pattern; theirs ends in "branches1_sh" and is
    // cleared in the last loop.
    if (std::string(item) != "branches") SetAlpha("spr_throughforest_scene_4_animitems_" + std::string(item) + "_sh", 0);
  }
  SetInput(kPruner, false);
  SetInput(kFirstPlane, false);
  // Reverses turn 7, which scales and shifts both planes and takes their input away.
  for (const char* plane : {kLeftPlane, kRightPlane})
    Set(plane, {{"input", true}, {"x", 0}, {"y", 0}, {"scale_x", 1}, {"scale_y", 1}});
  Set(kSecondPlane, {{"input", false}, {"scale_x", 0.78}, {"scale_y", 0.78}});
  SetFrame(kTrap4, 0);
  SetFrame(kHole4, 0);
  // All three ways return for stage 5. Ways 2 and 3 must also be bound back, because turn 7 gave
  // them clk_way, which refuses clicks outside stage 7.
  ShowWays(true, {1, 2, 3});
  BindWays("clk_wayfirst");
  SetFrame(kBats, 0, "func_cave_clk");
  if (Exists(kTorch)) {
    SetAlpha(kTorch, 0);
    SetFrame(kTorch, 0, "func_torch_with_tar");
  }
  SetFrame(kBranchAnim, 0, "func_branch_clk");
  // WinSteps faded this holder out, so it has to be visible again; the bridge, its shadow and the
  // ivy binding, which the ending brought in, are hidden below.
  SetAlpha(kAnimItems, 1);
  for (const char* o : {kBridge, "spr_throughforest_scene_4_bridge_sh", "spr_throughforest_scene_4_animitems_branches1_sh",
                        kIvyBinding})
    SetAlpha(o, 0);
}

}  // namespace game
