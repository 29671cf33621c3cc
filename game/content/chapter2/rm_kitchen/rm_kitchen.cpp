#include "game/content/chapter2/rm_kitchen/rm_kitchen.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kDoors = "anm_kitchencupboard_doors";
constexpr const char* kDollsPlace = "obj_kitchencupboard_use_russiandollset";
constexpr const char* kPiecePlace = "obj_kitchencupboard_use_hintpiece";
}  // namespace

RmKitchen::RmKitchen(Runtime& rt)
    : RoomModule(kName, rt, "opn_kitchen"),
      end_(rt, {.room = kName,
                .outro = {kOutroVideo, kOutroMusic, kOutroVoice},
                .level = kNextLevel,
                .param = kNextLevelParam,
                .start_room = kNextRoom,
                .before_switch = [this] { WidgetsOut(); }}) {
  ExposeChecked("touch_kitchencupboard_box", &RmKitchen::TouchBox, {.names = {"the number"}});
}

// --- registration ---------------------------------------------------------------------------------

void RmKitchen::Register() {
  RegisterHerbs();
  RegisterRoom();
  RegisterCupboard();
  RegisterStove();
  RegisterEnd();
  // A gate goes for good only once nothing is left inside its zoom: the cupboard's with both
  // items in (the second takes the pot along), the stove's once the amulet is taken too, the
  // table's once the hint piece is taken too.
  // The layout binds the gates.
  Closeups({{.zoom = kCupboard, .bind = GateBinding::Layout},
            {.zoom = kStove, .bind = GateBinding::Layout},
            {.zoom = kTable, .bind = GateBinding::Layout, .remove = false}});
}

void RmKitchen::RegisterRoom() {
  Handlers("opn_kitchen", {{"",
                            [this] {
                              if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                            },
                            Under::Event, kInstant},
                           // The parrot stops eating, seen as the living room is next entered.
                           {"",
                            [this] {
                              Delete("anm_livingroom_parrot_cage_eat");
                              SetAlpha("anm_livingroom_parrot_cage", 1);
                            },
                            Under::Event, "rm_livingroom"}});
  Handlers("opn_kitchenvoc", {{"", [this] { GlobalTask(20); }, Under::Event, kInstant}});
  Touches({{.function = "touch_faucet", .sound = Sfx("aud_xx_rm_kithcen_faucet"), .bbt = "obj_kitchen_faucet_nowater",
            .anim = "anm_kitchen_faucet"}});
}

void RmKitchen::RegisterCupboard() {
  const char* gate = kCupboardGate;
  PickUps({{.event = "get_cookingpot", .item = "inv_cookingpot", .object = "spr_kitchencupboard_cookingpot",
            .zoom = kCupboard,
            .removes = {"gfx_kitchencupboard_cookingpot", "spr_kitchencupboard_cookingpot_sh",
                        "spr_kitchen_kitchencupboard_pot"}},
           {.event = "get_hintpiece", .item = "inv_hintpiece", .object = "spr_kitchentable_hintpiece", .zoom = kTable,
            .removes = {"gfx_kitchentable_hintpiece", "spr_kitchentable_hintpiece_sh",
                        "spr_kitchen_kitchentable_hintpiece"}}});
  Clicks({{.event = "clk_opendoors",
           .place = "obj_kitchencupboard_clk_opendoors",
           .action =
               [this] {
                 if (Done("clk_opendoors")) return eng().log().debug("rm_kitchen: the cupboard is open");
                 auto s = Seq();
                 OpenDoors(s);
                 s.Unlock().Run();
               },
           .zoom = kCupboard}});
  const auto place = [gate](const char* target, const char* event, std::function<void()> action) {
    return DropPlace{.target = target, .action = std::move(action), .event = event, .in_zoom = kCupboard};
  };
  Drops({{.function = "use_russiandollset",
          .item = "inv_russiandollset",
          .places = {{.target = gate, .zoom = kCupboard, .free_frame = true},
                     place(kDollsPlace, "use_russiandollset", [this] { PutIn(true); })}},
         {.function = "use_hintpiece",
          .item = "inv_hintpiece",
          .places = {{.target = gate, .zoom = kCupboard, .free_frame = true},
                     place(kPiecePlace, "use_hintpiece", [this] { PutIn(false); })}}});

  Handlers("clk_opendoors", {{"_beg", [this] { Delete("obj_kitchencupboard_clk_opendoors"); }},
                             {"_end", [this] {
                                Delete({kDoors, "spr_kitchen_kitchencupboard_doors_closed"});
                                SetAlpha("spr_kitchen_kitchencupboard_doors_open", 1);
                                SetInput("spr_kitchencupboard_cookingpot", true);
                                for (const char* p : {kDollsPlace, kPiecePlace}) Show(p);
                              }}});
  UsePlaceSteps("use_russiandollset", "inv_russiandollset", kDollsPlace, [this] {
    SetAlpha("spr_kitchen_kitchencupboard_dolls_2", 1);
    SetFrame("anm_kitchencupboard_dolls", 400);
  });
  UsePlaceSteps("use_hintpiece", "inv_hintpiece", kPiecePlace,
                [this] { SetFrame("anm_kitchencupboard_hintpiece", 400); });
  // The items rest in the cupboard; the second of the two opens the way into the dolls (the
  // cupboard's gate goes through GateCloses), and the dolls' hint waits for both.
  UsePairs({{.first = "use_russiandollset", .second = "use_hintpiece", .next = "win_dolls",
             .both = [this] { Set(kDollsGate, {{"alpha", 1}, {"input", true}, {"active", true}}); }}});
}

// The doors open inside a sequence under its lock: a click, or a drop on the closed cupboard.
void RmKitchen::OpenDoors(Sequence& s) {
  s.Then([this] { Fire("clk_opendoors_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_opendoors"))
      .Frames(kDoors)
      .Then([this] {
        MarkDone("clk_opendoors");
        Fire("clk_opendoors_end");
      });
}

void RmKitchen::PutIn(bool dolls) {
  const std::string event = dolls ? "use_russiandollset" : "use_hintpiece";
  const std::string other = dolls ? "use_hintpiece" : "use_russiandollset";
  const bool last = Done(other);
  Use({.event = event,
       .play =
           [this, dolls, other](Sequence& s) {
             if (!Done("clk_opendoors")) OpenDoors(s);
             s.Sound(Sfx(dolls ? "aud_use_russiandollset" : "aud_use_hintpiece"))
                 .Then([this, other] {
                   // The second item takes the pot along if it still stands inside.
                   if (Done(other)) TakeAlong("get_cookingpot");
                 })
                 .Frames(dolls ? "anm_kitchencupboard_dolls" : "anm_kitchencupboard_hintpiece");
           },
       .keep_lock = last,
       .then = [this, last] {
         if (last) CupboardFull();
       }});
}

// Both items are in: the zoom closes and the dolls begin; the lock holds until the switch.
void RmKitchen::CupboardFull() {
  common().CloseSubRoom();
  cmn().GotoRoom(kDolls);
  cmn().Lock(0);
}

// The text names its use place "obj_<zoom>_<use>".
std::string RmKitchen::TouchText(const std::string& text) {
  const auto at = text.find("_use_");
  return at != std::string::npos && Done(text.substr(at + 1)) ? "" : text;
}

// A text that names a use place is not shown once that use is done.
void RmKitchen::TouchBox(int n) {
  if (eng().input().dragging()) return eng().log().debug("rm_kitchen: no touch under a dropped item (the box)");
  PlayTouch({.sound = Sfx("aud_xx_zz_kitchencupboard_box"),
             .bbt = n == 1   ? TouchText("obj_kitchencupboard_use_russiandollset")
                    : n == 2 ? TouchText("obj_kitchencupboard_use_hintpiece")
                             : "",
             .anim = "anm_kitchencupboard_dollsbox"});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmKitchen::Load() {
  if (herb_state_) herb_state_->Ensure();
}

void RmKitchen::PreOpen() {
  Ambience(kAmbience);
  if (Done("opn_livingroomdlg") && !Done("use_padlock")) cmn().sound().PlayAudio("env", kDoorAmbience);
  if (Done("use_padlock") && !Done("get_sealofpast")) AfterDialog();
  if (Done("get_sealofpast")) end_.ResumeLook();
  else Tint(1);
  // The medium's voice on the way in from the living room holds the lock until its timer ends.
  if (Done("opn_livingroomdlg") && !Done("opn_kitchenvoc")) cmn().Lock(1);
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmKitchen::Open() {
  if (!RunOpening({.event = "opn_kitchen", .task_panel = false, .unlock = false}) && Done("opn_livingroomdlg") &&
      !Done("opn_kitchenvoc"))
    MediumVoice();
  if (Done("get_sealofpast")) end_.Resume();
}

void RmKitchen::MediumVoice() {
  MarkDone("opn_kitchenvoc");
  cmn().texts().ShowDlgBbt("kitchen_medium_voc");
  cmn().sound().PlayAudio("voc", kMediumVoice);
  After(kVoiceTimer, kVoiceTime, [this] {
    cmn().Lock(0);
    Fire("opn_kitchenvoc");
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
    ShowGlobalTask();
  });
}

}  // namespace game
