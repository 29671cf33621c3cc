/*
 * Wires the room's events to their handlers and drives its visits. Register resets the run flags
 * and installs the well, the pick-ups, the drops and the zooms; after that, PreOpen prepares the
 * look of a visit and Open runs the opening event, whose handler is FirstEntryAction. The bridge
 * and the eyepiece form a chain: the first use reveals the second's place, and the second brings
 * out the gate to the debris scene.
 */
#include "game/content/chapter4/rm_outsideluthershouse/rm_outsideluthershouse.hpp"

#include "engine/engine.hpp"
#include "game/services/collectables.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
using Room = RmOutsideluthershouse;
constexpr const char* kBridgePlace = "obj_outsideluthershouse_use_improvisedbridge";
constexpr const char* kEyepiecePlace = "obj_outsideluthershouse_use_unusualeyepiece";
constexpr const char* kBridge = "spr_outsideluthershouse_bridge";
constexpr const char* kEyepieceAnim = "anm_outsideluthershouse_use_eyepiece";
constexpr double kBridgeFade = 0.5;
constexpr double kGateFade = 0.5;
}  // namespace

RmOutsideluthershouse::RmOutsideluthershouse(Runtime& rt) : RoomModule(kName, rt, "opn_outsideluthershouse") {
  // The symbol number is required and must lie in 1 to kSymbols, so 1 to 10.
  ExposeChecked("ChooseSymbol", &RmOutsideluthershouse::ChooseSymbol,
                {.names = {"the symbol"}, .required = 1, .ranges = {{{1, kSymbols}}}});
}

// Clears the flags that outlive a visit. If planks_rising_ stayed set from a rise that was cut
// short, get_woodenplanks would go on refusing the take.
void RmOutsideluthershouse::Register() {
  anim_progress_ = false;
  anim_progress2_ = false;
  planks_rising_ = false;
  InitWell();
  RegisterPickUps();
  RegisterFence();
  RegisterWellUses();
  RegisterRoomUses();
  Handlers("opn_outsideluthershouse", {{"", [this] { FirstEntryAction(); }, Under::Event, kInstant}});
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  Closeups({{.zoom = kFence, .free_frame = true}, {.zoom = kWell, .free_frame = true}});
}

// The puzzle's saved state, made or repaired where it is read.
void RmOutsideluthershouse::Load() {
  if (well_ && well_->Ensure()) eng().log().debug(std::string(kName) + ": the well's pairs start with none found");
}

void RmOutsideluthershouse::PreOpen() {
  Ambience(kAmbience);
  // Only Register clears this flag, so coming back to the room does not start the 30 s cloud timer
  // again.
  if (!anim_progress_) {
    anim_progress_ = true;
    SetClouds();
  }
  // The well's pairs as saved, as its zoom's opening draws them, so a load looks as live play.
  if (well_ && !Done(kWin)) well_->Draw();
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmOutsideluthershouse::Open() {
  RunOpening({.event = "opn_outsideluthershouse", .music = "assets/levels/common/audio/aud_mus_env_5_mus"});
}

// --- the room's uses ------------------------------------------------------------------------------

void RmOutsideluthershouse::RegisterRoomUses() {
  // The task is set here, at the item's "_inv" step, but ShowGlobalTask waits in the use's "then",
  // behind the bridge's 0.5 s fade.
  Handlers("use_improvisedbridge", {{"_inv", [this] { GlobalTask(kBridgeTask); }, Under::Both, kInstant}});
  UsePlaceSteps("use_improvisedbridge", "inv_improvisedbridge", kBridgePlace, [this] {
    Show(kEyepiecePlace);
    SetAlpha(kBridge, 1);
  });
  // The gate's finished state: EyepieceUse sets only "active" and, with effects on, alpha, so
  // visibility and input come from here.
  UsePlaceSteps("use_unusualeyepiece", "inv_unusualeyepiece", kEyepiecePlace, [this] {
    DeleteIfPresent(kEyepieceAnim);
    if (Exists(kDebrisGate)) Set(kDebrisGate, {{"active", true}, {"visible", true}, {"alpha", 1}, {"input", true}});
  });
  // The debris scene's way in shows only once the eyepiece has uncovered it.
  HoldHint("win_insidedebris", "use_unusualeyepiece");
  Drops({{.function = "use_improvisedbridge",
          .item = "inv_improvisedbridge",
          .places = {{.target = kBridgePlace,
                      .action =
                          [this] {
                            Use({.event = "use_improvisedbridge",
                                 .sound = Sfx("aud_use_improvisedbridge"),
                                 .play = [](Sequence& s) { s.Animate(kBridge, engine::Prop::Alpha, {{0, 0}, {kBridgeFade, 1}}); },
                                 .then = [this] { ShowGlobalTask(); }});
                          },
                      .event = "use_improvisedbridge"}}},
         {.function = "use_unusualeyepiece",
          .item = "inv_unusualeyepiece",
          .places = {{.target = kEyepiecePlace,
                      .needs = {"use_improvisedbridge"},
                      .action = [this] { EyepieceUse(); },
                      .event = "use_unusualeyepiece"}}}});
}

// The eyepiece uncovers the gate, faded in where the scenes' effects are on.
void RmOutsideluthershouse::EyepieceUse() {
  // Read once, before the use starts, so the steps are built for one mode.
  const bool fade = HoEffectModes();
  Use({.event = "use_unusualeyepiece",
       .sound = Sfx("aud_use_unusualeyepiece"),
       .play = [this, fade](Sequence& s) {
         // The gate turns active only after the eyepiece's frames have played, and before its
         // alpha runs from 0 to 1 over kGateFade.
         s.Frames(kEyepieceAnim).Then([this] {
           if (Exists(kDebrisGate)) Set(kDebrisGate, {{"active", true}});
         });
         if (fade) s.Animate(kDebrisGate, engine::Prop::Alpha, {{0, 0}, {kGateFade, 1}});
       }});
}

}  // namespace game
