// The traps' zooms: opening and closing with the nine-slice frame, the action test, every trap's
// step sequence and reactions, the stage change and the win.
#include <algorithm>
#include <cmath>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/sound.hpp"
#include "game/content/chapter3/mg_traps/mg_traps.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_frame_subroom.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr double kZoomTime = 0.4, kBackdrop = 0.6;
constexpr const char* kPool = "obj_traps_zz_pool";  // where closed zooms and the action bar wait
constexpr double kEnd = 300;                        // the frame that shows an action's end look

std::string N(const char* prefix, int n, const char* rest = "") { return prefix + std::to_string(n) + rest; }

// What the zoom plays when a wrong action is tried on a given step: a sound and the object's own
// animation.
struct Reaction {
  int trap, step;
  const char* sound;
  const char* object;
};
// Traps 5, 8 and 10, step 2 of trap 7 and step 1 of trap 12 have no entry, so a wrong action there
// only pulses the button. Trap 1 and step 2 of trap 6 do react, but RunReaction handles them
// itself.
constexpr Reaction kReactions[] = {
    {2, 1, "aud_xx_mg_traps_safe", "anm_traps2_door"},
    {3, 1, "aud_xx_mg_traps_skeleton_hand", "anm_traps3_skeleton"},
    {3, 2, "aud_xx_mg_traps_screw_key", "anm_traps3_key"},
    {4, 1, "aud_xx_mg_traps_door_metal_1", "anm_traps4_door"},
    {6, 1, "aud_xx_mg_traps_wood_door", "anm_traps6_door"},
    {7, 1, "aud_xx_mg_traps_tube_screw", "anm_traps7_pipe"},
    {9, 1, "aud_xx_mg_traps_trap_2_rope", "anm_traps9_rope"},
    {9, 2, "aud_xx_mg_traps_skull", "anm_traps9_amulet"},
    {11, 1, "aud_xx_mg_traps_cage", "anm_traps11_door"},
    {12, 2, "aud_xx_mg_traps_lock_door_final", "anm_traps12_lock"},
    {12, 3, "aud_xx_mg_traps_lock_door_final_2", "anm_traps12_door"},
};

// The looping animations of a zoom: they end when the zoom closes.
std::vector<std::string> Loops(int trap) {
  switch (trap) {
    case 1: return {"anm_traps1_fireball"};
    case 5: return {"anm_traps5_trap"};
    case 6: return {"anm_traps6_bats"};
    case 12: return {"anm_traps12_fire_1", "anm_traps12_fire_2", "anm_traps12_fire_3", "anm_traps12_fire_4", "anm_traps12_fire"};
    default: return {};
  }
}

// The take pulse's alpha: held, then gone.
const std::vector<engine::Key> kTakeAlpha{{0, 1}, {0.8, 1}, {1.2, 0}};
// Two swells to 1.1 that end at 0.8 seconds, exactly when the alpha keys begin their fade to 0.
const std::vector<engine::Key> kTakeScale{{0, 1}, {0.2, 1.1}, {0.4, 1}, {0.6, 1.1}, {0.8, 1}};
}  // namespace

Sequence MgTraps::Step(const std::string& sound) { return Seq().Sound(level3::kSounds.Sfx(sound)); }

// An empty follow-up is replaced by Release, so CloseSubroom always receives one from here.
// Without it, its busy test would refuse the close, because a running step holds the lock.
std::function<void()> MgTraps::Close(std::function<void()> then) {
  if (!then) then = [this] { Release(); };
  return [this, then = std::move(then)] { CloseSubroom(then); };
}

// The object's own alpha is not touched: callers chain that animation with kTakeAlpha as a step of
// their sequence, so the zoom's closing comes after it.
void MgTraps::TakePulse(const std::string& object, const std::string& shadow) {
  Animate(object, engine::Prop::ScaleX, kTakeScale);
  Animate(object, engine::Prop::ScaleY, kTakeScale);
  if (!shadow.empty()) Animate(shadow, engine::Prop::Alpha, kTakeAlpha);
}

// Rick's picture shows the new item, rising in with the take pulse.
void MgTraps::GiveCarried(int item) {
  // The picture stays invisible until 0.8 seconds and is full at 1.2, so it appears while the
  // taken object disappears.
  Set(kCarried, {{"alpha", 0}, {"picture", ItemPicture(item)}});
  Animate(kCarried, engine::Prop::Alpha, {{0, 0}, {0.8, 0}, {1.2, 1}});
}

// --- the zoom -----------------------------------------------------------------------------------------

void MgTraps::ConstructSubroom(int trap) {
  // Opens the zoom of any trap of the current stage, not only the one underfoot: trap 2's step
  // uses it to show trap 4. The lock must already be held; the end of the opening releases it
  // unless no_block_ is set.
  const int s = Stage();
  const int c = current_person_;
  current_zz_ = trap;
  Sound("aud_mg_traps_click_zz");
  // The inverse of TrapOf: in stage 2, trap 9 belongs to place 9 - 6 = 3. The zoom grows out of
  // that place's position.
  const int place = trap - Offset(s);
  const engine::Point p = Position(s, place, ThreeSlots(s, place) ? (c ? c : 1) : 1);
  const engine::Point from{std::trunc(p.x), std::trunc(p.y)};

  const auto* look = module<IntFrameSubroomImpl>(IntFrameSubroomImpl::kObject);
  const IntFrameSubroomImpl::FrameGrid g = look ? look->frame : IntFrameSubroomImpl::FrameGrid{};
  if (auto* ui = module<Interface>(module_name::kInterface))
    ui->FrameGridSet(kFrame, {kZoomSize + g.border_w, kZoomSize + g.border_h, g.corner_w, g.corner_h, g.mid_w, g.mid_h});
  else eng().log().debug(name() + ": no interface module; the zoom's frame is not laid out");

  const std::string zoom = Zoom(trap);
  // Only the selected character's three pictures move into the buttons. PutAway must have returned
  // the previous ones, or two characters' pictures would share a holder.
  for (int i = 1; i <= 3; ++i) Attach(ActionPicture(c, i), Holder(i));
  Attach(kBar, Anchor(trap));
  Attach(kFrameGrid, zoom);
  Attach(zoom, name());
  Show(zoom);
  // Character 1's first action uses the carried item, so that button is dead while nothing is
  // carried. ChooseAction makes the same test for calls that do not come through the button.
  SetInput(Button(1), !(c == 1 && Item() == 0));
  SetInput(Button(2), true);
  SetInput(Button(3), true);
  SetInput(kBlack, true);
  FadeAlpha(kBlack, 0, kBackdrop, kZoomTime, engine::kEaseIn);
  Set(zoom, {{"x", from.x}, {"y", from.y}, {"z", kZoomZ}, {"scale_x", 0}, {"scale_y", 0}});
  // Drawn while the zoom still has scale 0, so the change to the current look is not seen.
  DrawZZ(trap);
  motion_ = Seq()
                .Then([this, zoom, from] {
                  Animate(zoom, engine::Prop::ScaleX, 0, 1, kZoomTime, engine::kEaseIn);
                  Animate(zoom, engine::Prop::ScaleY, 0, 1, kZoomTime, engine::kEaseIn);
                  Fly(zoom, from, {kZoomX, kZoomY}, kZoomTime, {});
                })
                .Wait(kZoomTime)
                .Then([this, trap] {
                  // Trap 2's sequence sets no_block_ to keep the player locked out while it shows
                  // trap 4's zoom.
                  if (!no_block_) Release();
                  switch (trap) {
                    case 1: Env("aud_mg_traps_fire_head_env"); break;
                    case 3: Env("aud_mg_traps_chains_env"); break;
                    case 10:
                      StopExtraEnv();
                      Env("aud_mg_traps_zz_fire_env");
                      break;
                    case 7:
                      StopExtraEnv();
                      Env("aud_mg_traps_2_loc_fire_env");
                      Env("aud_mg_traps_zz_steam_env");
                      break;
                    case 12:
                      // The gas loop is played only before the first step, since the fires are out
                      // from value 2 on.
                      if (TrapValue(12) == 1) Env("aud_mg_traps_gas_fire_env");
                      break;
                    default: break;
                  }
                })
                .Run();
  // Trap 5 moves from the moment the zoom opens, so its chain of passes starts beside the opening
  // and occupies step_.
  if (trap == 5) Trap5Pass();
}

// The follow-up decides who releases the lock: if one is given, it must do so itself or pass the
// duty on; with none, the closing releases at its end.
void MgTraps::CloseSubroom(std::function<void()> then) {
  const int t = current_zz_;
  if (!t) return eng().log().debug(name() + ".CloseSubroom: no zoom is open");
  // The frame's own close button acts only on an idle zoom.
  if (!then && Busy()) return eng().log().debug(name() + ".CloseSubroom: a step is under way");
  Hold();
  // Cleared before the animation, so callbacks that test for the open zoom, such as Trap5Pass,
  // stop at once and a second close is refused.
  current_zz_ = 0;
  step_.Cancel();
  for (const std::string& loop : Loops(t))
    if (Exists(loop)) eng().anim().stop_prop(loop, engine::Prop::Frame);
  if (t == 1 || t == 3 || t == 7 || t == 10 || t == 12) StopExtraEnv();
  // The board's own loop returns only if the trap is still untouched, judged by the stored value.
  // ChooseAction and Reset store before the zoom closes, so the choice already reflects their
  // change.
  if (t == 10 && TrapValue(10) == 1) Env("aud_mg_traps_2_loc_fire_env");
  if (t == 7 && TrapValue(7) == 1) {
    Env("aud_mg_traps_2_loc_fire_env");
    Env("aud_mg_traps_2_loc_steam_env");
  }
  const std::string zoom = Zoom(t);
  SetInput(kBlack, false);
  FadeAlpha(kBlack, Alpha(kBlack), 0, kZoomTime, engine::kEaseIn);
  motion_ = Seq()
                .Then([this, zoom] {
                  // Starts from the present scale instead of 1, so a zoom closed while still
                  // opening shrinks from where it is.
                  Animate(zoom, engine::Prop::ScaleX, Number(zoom, "scale_x"), 0, kZoomTime, engine::kEaseIn);
                  Animate(zoom, engine::Prop::ScaleY, Number(zoom, "scale_y"), 0, kZoomTime, engine::kEaseIn);
                })
                .Wait(kZoomTime)
                .Then([this, zoom, then] {
                  // The zoom is put away before the follow-up runs, because that may open another
                  // zoom needing the same bar and pictures.
                  PutAway(zoom);
                  if (then) return then();
                  Release();
                })
                .Run();
}

// The zoom and the action bar go back to the pool, every action picture under its holder.
void MgTraps::PutAway(const std::string& zoom) {
  // The bar is moved out first, as it hangs under the zoom's anchor and is shared by all twelve
  // zooms. All nine action pictures go back, whoever was selected.
  Attach(kBar, kPool);
  Attach(zoom, kPool);
  for (int c = 1; c <= 3; ++c)
    for (int i = 1; i <= 3; ++i) Attach(ActionPicture(c, i), kPull);
}

// The zoom goes at once, its steps and loops with it, and the lock is given back.
void MgTraps::DropZoom() {
  // Both handles are cancelled first, so none of their later steps can run against a zoom that is
  // being put away.
  step_.Cancel();
  motion_.Cancel();
  no_block_ = false;
  trap5_flag_ = false;
  if (const int t = current_zz_) {
    for (const std::string& loop : Loops(t))
      if (Exists(loop)) eng().anim().stop_prop(loop, engine::Prop::Frame);
    PutAway(Zoom(t));
    current_zz_ = 0;
    Show(kBlack, 0, false);
  }
  if (Busy()) Release();
}

// Sets the zoom's objects to the look of the step to do next, undoing what an earlier visit or a
// Reset left behind. Every object a step animates needs its starting state here.
void MgTraps::DrawZZ(int trap) {
  const int v = TrapValue(trap);
  auto loop = [this](const std::string& o, const std::string& func) {
    if (Exists(o)) eng().anim().play_frames(o, func, true);
  };
  // Trap and value form one key: trap 3 at value 2 gives 32, trap 12 at value 3 gives 123. A
  // disarmed trap ends in 0 and matches no case, so its pictures stay as they are.
  switch (trap * 10 + v) {
    case 11:
      Show("anm_traps1_explosion", 0, false);
      SetFrame("anm_traps1_explosion", 0);
      Show("anm_traps1_shield", 0, false);
      SetFrame("anm_traps1_shield", 0);
      Show("anm_traps1_fireball", 1, false);
      loop("anm_traps1_fireball", "func_fireball_cycle");
      return;
    case 21:
      SetFrame("anm_traps2_switch", 0);
      SetFrame("anm_traps2_door", 0, "func_door_xx");
      return;
    case 31:
    case 32:
      Show("anm_traps3_drop", v == 1 ? 1 : 0, false);
      SetFrame("anm_traps3_drop", 0);
      SetAlpha("spr_traps3_key", 1);
      Set("spr_traps3_key", {{"scale_x", 1}, {"scale_y", 1}});
      SetAlpha("anm_traps3_key", 1);
      SetFrame("anm_traps3_key", 0, v == 1 ? "func_key" : "func_key_xx");
      // -488 is where step 1's animation leaves the layer, so a zoom reopened at value 2 looks as
      // it did when that step ended.
      Set("obj_traps3_layer_1", {{"y", v == 1 ? 0 : -488}});
      return;
    case 41:
      SetFrame("anm_traps4_vent", 0);
      SetFrame("anm_traps4_door", 0, "func_door_xx");
      return;
    case 51:
      SetFrame("anm_traps5_trap", 0, "func_trap_cycle");
      return;
    case 61:
    case 62:
      Set("anm_traps6_bats", {{"z", 2}});
      loop("anm_traps6_bats", "func_bats_cycle");
      // At value 2 the door is put on the last look of its opening animation by asking for a frame
      // as late as kEnd.
      SetFrame("anm_traps6_door", v == 1 ? 0 : kEnd, v == 1 ? "func_door_xx" : "func_door_opens");
      SetFrame("anm_traps6_scream", 0);
      return;
    case 71:
    case 72:
      SetFrame("anm_traps7_pipe", v == 1 ? 0 : kEnd, v == 1 ? "func_pipe_xx" : "func_handcuffs_use");
      // The values for the second step equal the end of the smoke animation in step 71; change
      // them together.
      SetAlpha("anm_traps7_smoke_1", v == 1 ? 1 : 0.5);
      SetAlpha("anm_traps7_smoke_2", v == 1 ? 1 : 0);
      SetFrame("anm_traps7_bucket", 0);
      SetAlpha("anm_traps7_p_water", 1);
      return;
    case 81:
      Set("spr_traps8_bucket", {{"alpha", 1}, {"scale_x", 1}, {"scale_y", 1}});
      SetAlpha("spr_traps8_bucket_sh", 1);
      // The same point as the first keys of the sweep in step 81, so the darkness does not jump
      // when the step begins.
      Set("spr_traps8_dark", {{"x", 436}, {"y", 30}});
      return;
    case 91:
    case 92:
      Set("spr_traps9_amulet", {{"alpha", 1}, {"scale_x", 1}, {"scale_y", 1}});
      SetAlpha("spr_traps9_amulet_sh", 1);
      SetFrame("anm_traps9_amulet", 0, "func_amulet_xx");
      Show("anm_traps9_shoot", 0, false);
      SetFrame("anm_traps9_shoot", 0);
      SetFrame("anm_traps9_rope", v == 1 ? 0 : kEnd, v == 1 ? "func_rope_xx" : "func_pistol_use");
      return;
    case 101:
      Set("spr_traps10_pickaxe", {{"alpha", 1}, {"scale_x", 1}, {"scale_y", 1}});
      Show("anm_traps10_bucket", 0, false);
      SetFrame("anm_traps10_bucket", 0);
      for (const char* o : {"anm_traps10_fire", "anm_traps10_smoke", "anm_traps10_p_light"}) SetAlpha(o, 1);
      for (const char* o : {"spr_traps10_back2", "spr_traps10_fire_bl_2"}) SetAlpha(o, 0);
      return;
    case 111:
      SetFrame("anm_traps11_switch", 0);
      SetFrame("anm_traps11_door", 0, "func_door_xx");
      return;
    case 121:
    case 122:
    case 123:
      // The four small fires loop only before the first step; later they rest at the end of their
      // explosion and the single remaining fire loops instead.
      for (int k = 1; k <= 4; ++k) {
        const std::string fire = N("anm_traps12_fire_", k);
        if (v == 1) loop(fire, "func_fire_1_cycle");
        else SetFrame(fire, kEnd, "func_explosion_fx");
      }
      SetAlpha("anm_traps12_p_light", v == 1 ? 1 : 0);
      Show("anm_traps12_fire", v == 1 ? 0 : 1, false);
      if (v != 1) loop("anm_traps12_fire", "func_fire_2_cycle");
      SetFrame("anm_traps12_lock", v == 3 ? kEnd : 0, v == 3 ? "func_lock_opens" : "func_lock_xx");
      SetFrame("anm_traps12_door", 0, "func_latch_xx");
      return;
    default: return;
  }
}

// --- the actions --------------------------------------------------------------------------------------

void MgTraps::ChooseAction(int i) {
  if (Refused("ChooseAction")) return;
  const int t = current_zz_, c = current_person_;
  if (!t || !c) return eng().log().debug(name() + ".ChooseAction: no trap's zoom is open");
  if (i == 1 && c == 1 && Item() == 0) return eng().log().debug(name() + ".ChooseAction: Rick carries nothing");
  const int v = TrapValue(t);
  const std::vector<StepDef>& steps = Steps(t);
  // A value of 0 means disarmed, and the zoom of such a trap accepts no action.
  if (v < 1 || v > static_cast<int>(steps.size()))
    return eng().log().debug(name() + ".ChooseAction: trap " + std::to_string(t) + " is disarmed");
  Hold();
  Sound("aud_mg_traps_click_object_zz");
  const StepDef& step = steps[static_cast<std::size_t>(v - 1)];
  const bool rick_item = c == 1 && i == 1;
  // The item counts only for character 1's first action. On step 2 of trap 9, which needs item 4,
  // that action with item 3 in hand is wrong and the item is kept.
  const bool right = c == step.character && i == step.action && (!rick_item || Item() == step.item);
  // The callback hangs on one of the two scale animations only, so it runs once.
  auto pulse = [this, i](std::function<void()> end) {
    Animate(Holder(i), engine::Prop::ScaleY, {{0, 1}, {0.15, 0.75}, {0.3, 1}});
    Animate(Holder(i), engine::Prop::ScaleX, {{0, 1}, {0.15, 0.75}, {0.3, 1}}, std::move(end));
  };
  if (!right) {
    // When a reaction follows, it owns the release, so the pulse gets no callback. Otherwise the
    // end of the pulse releases.
    const bool reacts = (t == 1 && v == 1) || (t == 6 && v == 2) ||
                        std::any_of(std::begin(kReactions), std::end(kReactions),
                                    [&](const Reaction& r) { return r.trap == t && r.step == v; });
    if (!reacts) return pulse([this] { Release(); });
    pulse({});
    return RunReaction(t, v);
  }
  // Trap 12 goes 1, 2, 3 and then 0. Storing before the sequence means that leaving the scene
  // halfway loses only the animation, not the step.
  SetTrap(t, v == static_cast<int>(steps.size()) ? 0 : v + 1);
  // Trap 3's only step for character 2 is the taking of the key, so no test of the step number is
  // needed.
  if (c == 2 && t == 3) SetItem(1);
  if (rick_item) {
    // The used item is replaced or spent: trap 7 turns item 2 into 3, trap 10 turns 3 into 4, trap
    // 9 turns 4 into 5. Traps 6 and 12 leave nothing, so the button is switched off as well.
    SetItem(t == 7 ? 3 : t == 9 ? 5 : t == 10 ? 4 : 0);
    if (t != 7 && t != 9 && t != 10) SetInput(Button(1), false);
  }
  if (c == 1 && i == 2 && t == 8) SetItem(2);
  // Disarming trap 4 carries character 2 on to place 2, the place that this trap kept closed. The
  // figure itself follows later, in step 41.
  if (c == 2 && t == 4) SetPlace(2, 2);
  if (rick_item) FadeAlpha(kCarried, 1, 0, kFade, engine::kEaseLinear, [this] { Set(kCarried, {{"picture", ""}}); });
  else pulse({});
  RunStep(t, v);
}

// Also reached from step 61 after a correct action, when the opened door lets the bats out. Every
// path ends in Release.
void MgTraps::RunReaction(int trap, int step) {
  if (trap == 1) {
    step_ = Step("aud_xx_mg_traps_click_fire_hits")
                .Then([this] {
                  // The burst plays once and its callback resumes the loop, but only if trap 1's
                  // zoom is still open by then.
                  if (Exists("anm_traps1_fireball"))
                    eng().anim().play_frames("anm_traps1_fireball", "func_fireball", false, [this] {
                      if (current_zz_ == 1 && Exists("anm_traps1_fireball"))
                        eng().anim().play_frames("anm_traps1_fireball", "func_fireball_cycle", true);
                    });
                  // The two X animations last 1.4 seconds, the same as the wait below, so the lock
                  // is released when both layers are back in place.
                  Animate("obj_traps1_layer_1", engine::Prop::X, {{0, 0}, {0.2, 0}, {0.6, -140}, {1, -140}, {1.4, 0}});
                  Animate("spr_traps1_wall", engine::Prop::X, {{0, 315}, {0.2, 315}, {0.6, 140}, {1, 140}, {1.4, 315}});
                })
                .Wait(1.4)
                .Then([this] { Release(); })
                .Run();
    return;
  }
  if (trap == 6 && step == 2) {
    step_ = Step("aud_xx_mg_traps_bats")
                .Frames("anm_traps6_bats", "func_bats_xx")
                .Then([this] {
                  // Here the release comes first and the loop afterwards, because the loop has no
                  // end to wait for.
                  Release();
                  if (Exists("anm_traps6_bats")) eng().anim().play_frames("anm_traps6_bats", "func_bats_cycle", true);
                })
                .Run();
    return;
  }
  for (const Reaction& r : kReactions) {
    if (r.trap != trap || r.step != step) continue;
    step_ = Step(r.sound).Frames(r.object).Then([this] { Release(); }).Run();
    return;
  }
  // A pair without an entry must still give back the lock that ChooseAction took.
  Release();
}

// Plays one pass and calls itself again from the end of it, rather than using a looping animation,
// so that the baton step can begin exactly between two passes. Each pass picks its sound anew.
void MgTraps::Trap5Pass() {
  const char* trap = "anm_traps5_trap";
  // Ends the chain once the zoom has closed.
  if (current_zz_ != 5) return;
  if (!Exists(trap)) return eng().log().debug(name() + ": trap 5's loop has no animation to play");
  step_ = Seq()
              .Sound(level3::kSounds.Sfx(random().Variant("aud_mg_traps_env_trap_1_", 3)))
              .Frames(trap, "func_trap_cycle")
              .Then([this, trap] {
                // ChooseAction sets the flag through RunStep in the middle of a pass. It is
                // cleared before the baton plays, which then closes the zoom and lights place 6,
                // kept closed by trap 5.
                if (!trap5_flag_) return Trap5Pass();
                trap5_flag_ = false;
                step_ = Step("aud_mg_traps_use_stick")
                            .Frames(trap, "func_baton_use")
                            .Then(Close([this] { LightMarker(6, kFade, [this] { Release(); }); }))
                            .Run();
              })
              .Run();
}

// Plays the step that ChooseAction has already stored. Steps that open places add them to lights_
// now and fade their markers in after the zoom closes; these places must agree with kBlockers.
// Each case has to end in Release, by itself or through the closing.
void MgTraps::RunStep(int trap, int step) {
  auto light = [this](int p) {
    // Adds to the list without duplicates and draws nothing; a place without a later LightMarker
    // would be accepted by ChoosePlace but not shown.
    if (std::find(lights_.begin(), lights_.end(), p) == lights_.end()) lights_.push_back(p);
  };
  auto release = [this] { Release(); };
  auto play = [this](const std::string& o, const std::string& func = "") {
    if (Exists(o)) eng().anim().play_frames(o, func);
  };
  switch (trap * 10 + step) {
    case 11:
      light(4);
      step_ = Step("aud_mg_traps_fire_head_hit")
                  .Then([this, play] {
                    // The loop is stopped and hidden before the shield and the explosion appear in
                    // its place.
                    eng().anim().stop_prop("anm_traps1_fireball", engine::Prop::Frame);
                    Show("anm_traps1_fireball", 0, false);
                    Show("anm_traps1_shield", 1, false);
                    Show("anm_traps1_explosion", 1, false);
                    play("anm_traps1_explosion");
                  })
                  .Frames("anm_traps1_shield")
                  .Then([this] {
                    StopExtraEnv();
                    SetAlpha("anm_traps1_shield", 0);
                    CloseSubroom([this] { LightMarker(4, kFade, [this] { Release(); }); });
                  })
                  .Run();
      return;
    // Shows the effect in a second zoom: trap 2's closes, trap 4's opens to show its door sliding,
    // and that closes too. no_block_ keeps the lock through the whole chain.
    case 21:
      no_block_ = true;
      for (int p : {3, 5, 7}) light(p);
      step_ = Step("aud_mg_traps_open_safe")
                  .Frames("anm_traps2_door", "func_pin_use")
                  .Frames("anm_traps2_switch")
                  .Then(Close([this] {
                    ConstructSubroom(4);
                    // The wait of 0.5 seconds outlasts the zoom's opening of 0.4, so the door
                    // moves only once the zoom stands still.
                    step_ = Seq()
                                .Wait(0.5)
                                .Sound(level3::kSounds.Sfx("aud_mg_traps_metal_door_slides"))
                                .Frames("anm_traps4_door", "func_door_opens")
                                .Then(Close([this] {
                                  no_block_ = false;
                                  LightMarker(5, kFade);
                                  LightMarker(7, kFade);
                                  // Three markers fade in together for the same time, and only
                                  // this last one carries the release.
                                  LightMarker(3, kFade, [this] { Release(); });
                                }))
                                .Run();
                  }))
                  .Run();
      return;
    // The zoom stays open after this step, ready for the key to be taken, so the sequence ends in
    // Release and not in Close.
    case 31:
      step_ = Step("aud_mg_traps_shoot_chain")
                  .Frames("anm_traps3_shoot")
                  .Frames("anm_traps3_drop")
                  .Then([this] {
                    Show("anm_traps3_drop", 0, false);
                    SetFrame("anm_traps3_drop", 0);
                    SetFrame("anm_traps3_shoot", 0);
                  })
                  .Animate("obj_traps3_layer_1", engine::Prop::Y, {{0, 0}, {0.6, -488, engine::kEaseOut}})
                  .Frames("anm_traps3_key")
                  .Then([this] {
                    Release();
                    SetFrame("anm_traps3_key", 0, "func_key_xx");
                  })
                  .Run();
      return;
    case 32:
      // Character 2 is acting, so character 1's picture is not in the buttons and can be set at
      // once, without the rise of GiveCarried.
      step_ = Step("aud_mg_traps_take_key")
                  .Then([this] { Set(kCarried, {{"alpha", 1}, {"picture", ItemPicture(1)}}); })
                  .Frames("anm_traps3_key", "func_key_taken")
                  .Then([this] { TakePulse("spr_traps3_key"); })
                  .Animate("spr_traps3_key", engine::Prop::Alpha, kTakeAlpha)
                  .Then(Close({}))
                  .Run();
      return;
    // Place 4 is lit because character 2 has just left it. Its figure fades out behind the zoom,
    // is moved while invisible, and fades in after the closing.
    case 41:
      light(4);
      step_ = Step("aud_mg_traps_click_ventilation_grid")
                  .Then([this] {
                    LightMarker(4, kFade);
                    FadeAlpha(Person(2), 1, 0, kFade);
                  })
                  .Frames("anm_traps4_vent")
                  .Then(Close([this] {
                    PlaceFigure(2);
                    FadeAlpha(Person(2), 0, 1, kFade, engine::kEaseLinear, [this] { Release(); });
                  }))
                  .Run();
      return;
    case 51:
      // Taken at the end of the loop's pass under way, the lock held until then.
      trap5_flag_ = true;
      // No sequence is started here: the pass already running in step_ finds the flag at its end
      // and carries on from there.
      light(6);
      return;
    // The door's opening passes into the bats' reaction, which releases the lock. The zoom stays
    // open for step 2.
    case 61:
      step_ = Step("aud_mg_traps_open_wood_door")
                  .Frames("anm_traps6_door", "func_door_opens")
                  .Then([this] { RunReaction(6, 2); })
                  .Run();
      return;
    // The bats are raised to z 10 for their flight and put back to 2 before the closing. Given the
    // order of the traps this is always the last step of stage 1, so CheckWin follows and not a
    // plain release.
    case 62:
      step_ = Step("aud_mg_traps_dismiss_bats")
                  .Frames("anm_traps6_scream")
                  .Then([this] { Set("anm_traps6_bats", {{"z", 10}}); })
                  .Frames("anm_traps6_bats", "func_bats_flyaway")
                  .Then([this] {
                    Set("anm_traps6_bats", {{"z", 2}});
                    CloseSubroom([this] { CheckWin(); });
                  })
                  .Run();
      return;
    // Only the first of trap 7's two steps opens places 2 and 4, so their markers and the board's
    // new picture come here, after the zoom has closed.
    case 71:
      light(2);
      light(4);
      StopExtraEnv();
      Env("aud_mg_traps_2_loc_fire_env");
      step_ = Step("aud_mg_traps_tube_handcuffs")
                  .Then([this] {
                    Animate("anm_traps7_smoke_1", engine::Prop::Alpha, {{0, 1}, {0.75, 1}, {1, 0.5}});
                    Animate("anm_traps7_smoke_2", engine::Prop::Alpha, {{0, 1}, {0.75, 1}, {1, 0}});
                  })
                  .Frames("anm_traps7_pipe", "func_handcuffs_use")
                  .Then(Close([this] {
                    FadeAlpha("spr_traps_stage_2_trap_7_1", 1, 0, kFade);
                    FadeAlpha("anm_traps_stage_2_trap_7", 1, 0, kFade);
                    FadeAlpha("spr_traps_stage_2_trap_7_2", 0, 1, kFade);
                    LightMarker(4, kFade);
                    LightMarker(2, kFade, [this] { Release(); });
                  }))
                  .Run();
      return;
    case 72:
      step_ = Step("aud_mg_traps_put_bucket")
                  .Then([this] { Animate("anm_traps7_p_water", engine::Prop::Alpha, {{0, 1}, {0.4, 1}, {0.6, 0}}); })
                  .Frames("anm_traps7_bucket")
                  .Then([this] { Set(kCarried, {{"alpha", 0}, {"picture", ItemPicture(3)}}); })
                  .Animate(kCarried, engine::Prop::Alpha, {{0, 0}, {kFade, 1}})
                  .Then(Close({}))
                  .Run();
      return;
    // The darkness moves along a path made of two animations with the same times, Y started beside
    // the sequence and X as its step. Both end at 1.6 seconds, before the bucket is taken.
    case 81:
      step_ = Step("aud_mg_traps_find_light")
                  .Then([this] {
                    Animate("spr_traps8_dark", engine::Prop::Y,
                            {{0, 30}, {0.4, -19, engine::kEaseOut}, {0.8, 2, engine::kEaseOut}, {1.2, 149, engine::kEaseOut},
                             {1.6, 174, engine::kEaseOut}});
                  })
                  .Animate("spr_traps8_dark", engine::Prop::X,
                           {{0, 436}, {0.4, 106, engine::kEaseOut}, {0.8, -6, engine::kEaseOut}, {1.2, 79, engine::kEaseOut},
                            {1.6, -114, engine::kEaseOut}})
                  .Then([this] {
                    TakePulse("spr_traps8_bucket", "spr_traps8_bucket_sh");
                    GiveCarried(2);
                  })
                  .Animate("spr_traps8_bucket", engine::Prop::Alpha, kTakeAlpha)
                  .Then(Close({}))
                  .Run();
      return;
    case 91:
      step_ = Step("aud_mg_traps_shoot_rope")
                  .Then([this, play] {
                    Show("anm_traps9_shoot", 1, false);
                    play("anm_traps9_shoot");
                  })
                  .Frames("anm_traps9_rope", "func_pistol_use")
                  .Then(release)
                  .Run();
      return;
    case 92:
      step_ = Step("aud_mg_traps_break_stull")
                  .Frames("anm_traps9_amulet", "func_pickaxe_use")
                  .Then([this] {
                    TakePulse("spr_traps9_amulet", "spr_traps9_amulet_sh");
                    GiveCarried(5);
                  })
                  .Animate("spr_traps9_amulet", engine::Prop::Alpha, kTakeAlpha)
                  .Then(Close({}))
                  .Run();
      return;
    case 101:
      light(3);
      light(5);
      StopExtraEnv();
      step_ = Step("aud_mg_traps_off_fire")
                  .Then([this, play] {
                    Show("anm_traps10_bucket", 1, false);
                    // Fire and fire-out pictures cross over between 0.9 and 2.7 seconds, so one
                    // set fades exactly as the other appears.
                    for (const char* o : {"anm_traps10_fire", "anm_traps10_smoke", "anm_traps10_p_light"})
                      Animate(o, engine::Prop::Alpha, {{0, 1}, {0.9, 1}, {2.7, 0}});
                    for (const char* o : {"spr_traps10_back2", "spr_traps10_fire_bl_2"})
                      Animate(o, engine::Prop::Alpha, {{0, 0}, {0.9, 0}, {2.7, 1}});
                  })
                  .Frames("anm_traps10_bucket")
                  .Then([this] {
                    TakePulse("spr_traps10_pickaxe");
                    FadeAlpha("anm_traps_stage_2_trap_10", 1, 0, kFade);
                    GiveCarried(4);
                  })
                  .Animate("spr_traps10_pickaxe", engine::Prop::Alpha, kTakeAlpha)
                  .Then(Close([this] {
                    LightMarker(5, kFade);
                    LightMarker(3, kFade, [this] { Release(); });
                  }))
                  .Run();
      return;
    case 111:
      light(6);
      step_ = Step("aud_mg_traps_open_cage")
                  .Frames("anm_traps11_switch")
                  .Then([this] {
                    // The board's switch picture changes while the zoom is still open, so it is
                    // already right when the zoom closes.
                    FadeAlpha("spr_traps_stage_2_trap_11_2", 0, 1, kFade);
                    FadeAlpha("spr_traps_stage_2_trap_11_1", 1, 0, kFade);
                  })
                  .Frames("anm_traps11_door", "func_door_opens")
                  .Then(Close([this] { LightMarker(6, kFade, [this] { Release(); }); }))
                  .Run();
      return;
    case 121: {
      StopExtraEnv();
      Sequence seq = Step("aud_mg_traps_shoot_gas_fire");
      // The fires go off 0.6 seconds apart, and each takes a quarter of the light: 1 to 0.75, then
      // 0.5, 0.25 and 0. The fourth is left out of the loop's play call because the sequence plays
      // it as its own step and continues from its end.
      for (int k = 1; k <= 4; ++k) {
        seq.Then([this, k, play] {
          if (k < 4) play(N("anm_traps12_fire_", k), "func_explosion_fx");
          FadeAlpha("anm_traps12_p_light", 1 - 0.25 * (k - 1), 1 - 0.25 * k, 0.5);
          if (k == 4) FadeAlpha("anm_traps_stage_2_trap_12", 1, 0, 0.5);
        });
        if (k < 4) seq.Wait(0.6);
      }
      step_ = seq.Frames("anm_traps12_fire_4", "func_explosion_fx")
                  .Then([this, play] {
                    Release();
                    Show("anm_traps12_fire", 1, false);
                    if (Exists("anm_traps12_fire")) eng().anim().play_frames("anm_traps12_fire", "func_fire_2_cycle", true);
                  })
                  .Run();
      return;
    }
    case 122:
      step_ = Step("aud_mg_traps_lock_door_final_open").Frames("anm_traps12_lock", "func_lock_opens").Then(release).Run();
      return;
    // Needs the amulet from trap 9 and a place opened by trap 11, which in turn rest on the other
    // traps, so this step always completes stage 2.
    case 123:
      step_ = Step("aud_mg_traps_lock_door_final_open_2")
                  .Frames("anm_traps12_door", "func_amulet_use")
                  .Then(Close([this] { CheckWin(); }))
                  .Run();
      return;
    // A trap and step without a case must still free the lock.
    default:
      Release();
      return;
  }
}

// --- the stage change and the win ----------------------------------------------------------------------

void MgTraps::CheckWin() {
  const int s = Stage();
  bool complete = s != 0;
  for (int t = Offset(s) + 1; complete && t <= Offset(s) + kTraps; ++t) complete = TrapValue(t) == 0;
  if (!complete) return Release();
  Hold();
  if (const int former = current_person_) FadeAlpha(Ring(former), 1, 0, kFade, engine::kEaseOut);
  current_person_ = 0;
  lights_.clear();
  // Completing stage 1 is not a win; it only leads on to stage 2. The selection is cleared before
  // either path.
  if (s == 1) return StageChange();
  Win();
  After(kTimer, 1, [this] { FinishWin(); });
}

// Stores the new stage before the fade, so leaving during it resumes in stage 2. The carried item
// is not reset: the key was spent on trap 6, which leaves it at 0.
void MgTraps::StageChange() {
  Store([](engine::Json& b) {
    b[2] = 2;
    b[3] = engine::Json::array({1, 1, 1});
  });
  motion_ = Seq()
                .Animate(kBlack, engine::Prop::Alpha, {{0, 0}, {0.5, 0}, {1, 1}})
                .Then([this] { DrawScene(); })
                .Animate(kBlack, engine::Prop::Alpha, {{0, 1}, {0.5, 0}})
                .Then([this] {
                  Release();
                  Env("aud_mg_traps_2_loc_fire_env");
                })
                .Run();
}

// Runs one second after Win. A replay ends here without the move to the next room.
void MgTraps::FinishWin() {
  SetBusy(false);
  WinEnd();
  if (!Replay()) cmn().GotoRoom(kNextRoom);
}

}  // namespace game
