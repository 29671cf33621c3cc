// The cracker and the matches that draw the lady worker out of the reception, and the blockade
// of the square's zooms while she stands outside.
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter2/rm_neararchive/rm_neararchive.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr const char* kCrackerPlace = "obj_neararchive_use_improvisedcracker";
constexpr const char* kMatchesPlace = "obj_neararchive_use_matches1";
constexpr const char* kLady = "anm_neararchive_margaret";
constexpr const char* kLadyOutside = "anm_neararchive_margaret_2";
constexpr const char* kHeadlights = "anm_neararchive_headlights";
constexpr const char* kPetards2 = "anm_neararchive_petards_2";
constexpr const char* kKitchen = "rm_kitchen";
constexpr const char* kStoveGate = "gzz_kitchen_stove";
constexpr const char* kStove = "zz_stove";
constexpr const char* kStovePlace = "obj_stove_use_matches2";
}  // namespace

void RmNeararchive::RegisterCracker() {
  Drops({{.function = "use_improvisedcracker",
          .item = "inv_improvisedcracker",
          .places = {{.target = kCrackerPlace,
                      .action =
                          [this] {
                            Use({.event = "use_improvisedcracker", .sound = Sfx("aud_use_improvisedcracker"),
                                 .anim = "anm_neararchive_petards_1"});
                          },
                      .event = "use_improvisedcracker"}}},
         {.function = "use_matches",
          .item = "inv_matches",
          .places = {{.target = kMatchesPlace,
                      .needs = {"use_improvisedcracker"},
                      .action = [this] { LightThePetards(); },
                      .event = "use_matches1"},
                     // The kitchen's stove: its gate opens the zoom, its place takes the second use,
                     // whose steps belong to the kitchen.
                     {.target = kStoveGate, .zoom = kStove},
                     {.target = kStovePlace,
                      .action =
                          [this] {
                            Use({.event = "use_matches2", .sound = Sfx("aud_use_matches2"), .anim = "anm_stove_matches",
                                 .from_current_frame = true, .place = kKitchen});
                          }}}}});
  UsePlaceSteps("use_improvisedcracker", "inv_improvisedcracker", kCrackerPlace, [this] {
    Delete("anm_neararchive_petards_1");
    Show(kMatchesPlace);
    SetAlpha(kPetards2, 1);
  });
  // The matches stay in the bar for the kitchen's stove.
  Handlers("use_matches1", {{"_beg", [this] { Delete(kMatchesPlace); }},
                            {"_end", [this] {
                               BindRoomGate(kReceptionGate, "neararchive_reception", "rm_reception");
                               SetFrame(kPetards2, 500);
                               SetAlpha(kHeadlights, 1);
                             }}});
  Hint("opn_neararchivecracker", {.type = "click", .use_place = "obj_neararchive_unactive_bbt"});
  Handlers("opn_neararchivecracker",
           {{"",
             [this] {
               // From the lady's run on, the archive door's wheels wait for the hiding in the wardrobe.
               HoldHint("use_codewheel", "clk_hidinginwardrobe");
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom("rm_reception");
             },
             Under::Event, kInstant},
            {"",
             [this] {
               Delete("anm_neararchive_undercar_fireworks");
               if (!Done("clk_hidinginwardrobe")) Blockade();
               SetFrame(kLady, 0);
               SetAlpha(kLadyOutside, 1);
             },
             Under::Event},
            // The reception's look before the lady left it goes at its next entry.
            {"", [this] { Delete("spr_reception_sleeping_before"); }, Under::Event, "rm_reception"}});
}

// The reception's hiding in the wardrobe lifts the blockade (its handler on this room); the
// square's entry binds the three gates again from then on.
bool RmNeararchive::Blockaded() { return Done("opn_neararchivecracker") && !Done("clk_hidinginwardrobe"); }

std::vector<const char*> RmNeararchive::BlockadeZooms() const { return {kFountain, kScaffolds, kMemorial}; }

// While the lady stands outside, three gates only warn and the space under the car is out of sight.
void RmNeararchive::Blockade() {
  for (const char* zoom : BlockadeZooms()) {
    const std::string& gate = CloseupOf(zoom)->gate;
    if (!Exists(gate)) continue;
    Bind(gate, "down", "");
    Bind(gate, "up", "common_impl.ShowBbt('reception_act_quickly')");
  }
  if (Exists(kUndercarGate)) Set(kUndercarGate, {{"active", false}, {"alpha", 0}, {"input", false}});
  if (Exists("obj_neararchive_unactive_bbt")) SetInput("obj_neararchive_unactive_bbt", true);
}

void RmNeararchive::BindRoomGate(const std::string& gate, const std::string& key, const std::string& room) {
  if (!Exists(gate)) return;
  Bind(gate, "down", "common_impl.GotoRoomMDown('" + key + "')");
  Bind(gate, "up", "common_impl.GotoRoomMUp('" + key + "', '" + room + "')");
}

void RmNeararchive::LightThePetards() {
  Seq()
      .Then([this] { Fire("use_matches1_beg"); })
      .Lock()
      .Sound(Sfx("aud_use_matches1"))
      .Frames(kPetards2)
      .Then([this] {
        // The lock stays up until the lady's run has ended.
        MarkDone("use_matches1");
        FadeAlpha(kUndercarGate, 1, 0, 0.3);
        Set(kHeadlights, {{"alpha", 1}, {"frame", 0}});
        LadyRuns();
      })
      .Run();
}

// The lady runs out of the reception at the bang; also on entry after a load taken during it.
void RmNeararchive::LadyRuns() {
  if (!Done("use_matches1") || Done("opn_neararchivecracker")) return;
  MarkDone("opn_neararchivecracker");
  Seq()
      .Frames(kLady)
      .Then([this] {
        Fire("use_matches1_end");
        Fire("opn_neararchivecracker");
        cmn().texts().ShowBbt("neararchive_road_clear");
        SetFrame(kLadyOutside, 0);
      })
      .Unlock()
      .Run();
}

}  // namespace game
