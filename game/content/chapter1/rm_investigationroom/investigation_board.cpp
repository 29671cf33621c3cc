// The investigation room's board: tile 4, and the sheriff's notebook and the red thread whose
// second pin replaces the board's zoom by the case-files game and starts it.
#include "engine/engine.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter1/rm_investigationroom/rm_investigationroom.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr const char* kBoardZoom = "zz_investigationboard";
constexpr const char* kThreadPlace = "obj_investigationboard_use_redthread";
}  // namespace

void RmInvestigationroom::RegisterBoard() {
  const char* gate = kBoardGate;
  PickUps({{.event = "get_tile4", .item = "inv_tile", .object = "spr_investigationboard_tile4", .zoom = kBoardZoom,
            .removes = {"gfx_investigationboard_tile4", "spr_investigationboard_tile4_sh",
                        "spr_investigationroom_investigationboard_tile4"},
            .on_arrive = [this] { cmn().input_lock().GetMultyObject("tile", 5); }}});

  // Both items name the board's gate in the room and a spot of their own inside the zoom. Just the
  // spot carries an action, so a drop on the gate pins nothing yet.
  Drops({{.function = "use_sheriffnotebook",
          .item = "inv_sheriffnotebook",
          .places = {{.target = gate, .zoom = kBoardZoom},
                     {.target = "obj_investigationboard_use_sheriffnotebook",
                      .action = [this] { Pin("use_sheriffnotebook", "use_redthread"); },
                      .event = "use_sheriffnotebook",
                      .in_zoom = kBoardZoom}}},
         {.function = "use_redthread",
          .item = "inv_redthread",
          .places = {{.target = gate, .zoom = kBoardZoom},
                     {.target = kThreadPlace, .action = [this] { Pin("use_redthread", "use_sheriffnotebook"); },
                      .event = "use_redthread", .in_zoom = kBoardZoom}}}});

  UsePlaceSteps("use_sheriffnotebook", "inv_sheriffnotebook", "obj_investigationboard_use_sheriffnotebook", [this] {
    SetFrame("anm_investigationboard_diary", 300);
    SetAlpha("spr_investigationroom_investigationboard_notebook", 1);
    // Whichever of the two is pinned second finds the other done and opens the case-files gate.
    // With the notebook first, the thread's spot is given input instead; the thread's own step
    // below has no such branch.
    if (Done("use_redthread")) CasefilesState();
    else SetInput(kThreadPlace, true);
  });
  UsePlaceSteps("use_redthread", "inv_redthread", kThreadPlace, [this] {
    SetFrame("anm_investigationboard_thread", 300);
    SetAlpha("spr_investigationroom_investigationboard_thread", 1);
    if (Done("use_sheriffnotebook")) CasefilesState();
  });
}

// The board's gate goes by GateCloses, once tile 4 is taken too.
void RmInvestigationroom::CasefilesState() {
  Set(kCasefilesGate, {{"alpha", 1}, {"input", true}, {"active", true}});
}

// Shared by both pins: the sound and animation follow from event, while other names the pin that
// must already be done. For example, Pin("use_redthread", "use_sheriffnotebook") plays the
// thread's animation and goes on to the case files if the notebook is up.
void RmInvestigationroom::Pin(const std::string& event, const std::string& other) {
  const bool notebook = event == "use_sheriffnotebook";
  // The callback captures other by value, since the strings made for the drop actions are
  // temporaries that end when Pin returns.
  Use({.event = event,
       .sound = Sfx(notebook ? "aud_use_sheriffnotebook" : "aud_use_redthread"),
       .anim = notebook ? "anm_investigationboard_diary" : "anm_investigationboard_thread",
       .then =
           [this, other] {
             // After the first pin the zoom stays open for the second.
             if (!Done(other)) return;
             // The board's zoom closes for good: tile 4, if still there, comes along.
             TakeAlong("get_tile4");
             common().CloseSubRoom();
             cmn().GotoRoom("mg_casefiles");
           }});
}

}  // namespace game
