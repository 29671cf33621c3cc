/*
 * Runs the frame around a playable puzzle: it swaps the interface buttons, carries the skip
 * recharge from one visit to the next in the puzzle's win record, and sends a reset or skip press
 * to the puzzle on screen. Showing sets the start flag and hands the stored share to the skip
 * button; hiding reads the remaining share back from that button before the buttons change. Both
 * stop early without a win record, so the buttons stay as they were. When the interface is not
 * loaded, the record is still updated and only the button work is left out.
 */
#include "game/services/minigame_frame.hpp"

#include <cmath>

#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/interface_buttons.hpp"
#include "game/widgets/interface_inventory.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
constexpr double kFullRecharge = 1;
}  // namespace

MiniGameFrame::MiniGameFrame(CommonImpl& owner) : ServiceComponent(owner) {
  expose("MiniGameShow", &MiniGameFrame::MiniGameShow, {.names = {"name"}});
  expose("MiniGameHide", &MiniGameFrame::MiniGameHide, {.names = {"name"}});
}

// The pointer leads into the saved state, so callers change the record in place. An empty name is
// refused before the lookup, so a bare "win_" is not searched for; "dolls" looks up "win_dolls".
engine::Json* MiniGameFrame::WinRecord(const std::string& name, const char* operation) {
  engine::Json* rec = name.empty() ? nullptr : saved().event(prg().current, "win_" + name);
  if (!rec)
    eng().log().debug(std::string(operation) + ": the puzzle '" + name + "' has no record win_" + name +
                      " under the progress '" + prg().current + "'; the frame is left as it is");
  return rec;
}

bool MiniGameFrame::MiniGameShow(std::optional<std::string> name) {
  if (!name) {
    const auto subroom = common().GetCurrentSubRoom();
    name = Common::NamePartOf(subroom ? *subroom : common().CurrentPlace());
  }
  if (!WinRecord(*name, "MiniGameShow")) return false;
  const std::string event = "win_" + *name;
  bool first = false;
  // A first start writes the full share before the skip button is loaded below. Later shows find
  // the flag set and leave the share that MiniGameHide stored.
  if (!flags().IsEventStart(event)) {
    flags().SetEventStart(event);
    SetSkipTimer(*name, kFullRecharge);
    first = true;
  }
  ShowButtons(true);
  // Read after the first-start write: a new puzzle passes 1, while a return with 0.25 stored
  // resumes from 0.25.
  if (Interface* ui = interface()) ui->buttons().ButtonSkipReload(GetSkipTimer(*name), 1);
  return first;
}

bool MiniGameFrame::MiniGameHide(std::optional<std::string> name) {
  if (!name) name = Common::NamePartOf(common().CurrentPlace());
  if (!WinRecord(*name, "MiniGameHide")) return false;
  const std::string event = "win_" + *name;
  // A puzzle that was not started, or is already done, keeps its stored share and leaves the
  // buttons alone.
  if (!flags().IsEventStart(event) || flags().IsEventDone(event)) return false;
  Interface* ui = interface();
  // The share is taken while the skip button is still up, before ShowButtons hides it. Without an
  // interface there is nothing to read, so the next visit starts from a full recharge.
  SetSkipTimer(*name, ui ? ui->buttons().ButtonSkipGetTime() : kFullRecharge);
  ShowButtons(false);
  return true;
}

void MiniGameFrame::ShowButtons(bool puzzle) {
  Interface* ui = interface();
  if (!ui) {
    eng().log().debug("mini-game frame: the interface is not loaded; no buttons to swap");
    return;
  }
  ButtonsFacade& b = ui->buttons();
  if (puzzle) {
    b.ButtonHintHide();
    b.ButtonInfoShow();
    b.ButtonResetShow();
    b.ButtonSkipShow();
  } else {
    b.ButtonInfoHide();
    b.ButtonResetHide();
    b.ButtonSkipHide();
    b.ButtonHintShow();
  }
}

double MiniGameFrame::GetSkipTimer(const std::string& name) {
  engine::Json* rec = WinRecord(name, "GetSkipTimer");
  if (!rec) return kFullRecharge;
  const auto it = rec->find("skiptimer");
  if (it != rec->end() && it->is_number()) {
    const double v = it->get<double>();
    // Both ends count as valid. A value such as 1.5, a text or an absent entry falls through and
    // is replaced by 1, so the next read finds a valid share.
    if (std::isfinite(v) && v >= 0 && v <= 1) return v;
  }
  eng().log().debug("GetSkipTimer: skiptimer " + (it == rec->end() ? std::string("(none)") : it->dump()) +
                    " of win_" + name + " is not a share from 0 to 1; the recharge starts over");
  (*rec)["skiptimer"] = kFullRecharge;
  return kFullRecharge;
}

void MiniGameFrame::SetSkipTimer(const std::string& name, double fraction) {
  // The fraction is stored as given; GetSkipTimer checks the range when it is read.
  if (engine::Json* rec = WinRecord(name, "SetSkipTimer")) (*rec)["skiptimer"] = fraction;
}

bool MiniGameFrame::RunPuzzleOp(PuzzleOp op) {
  const char* op_name = op == PuzzleOp::Reset ? "Reset" : "Skip";
  auto run = [op](MiniGameModule& puzzle) {
    if (op == PuzzleOp::Reset) puzzle.Reset();
    else puzzle.Skip();
    return true;
  };
  auto nothing = [&](const std::string& why) {
    eng().log().debug(std::string("RunPuzzleOp: ") + op_name + " reaches nothing: " + why);
    return false;
  };
  auto table_of = [&](const std::string& module, const std::string& table) -> MiniGameModule* {
    // The cast gives null both for a module that is not found and for one that holds no tables, so
    // callers test a single result.
    auto* tables = dynamic_cast<PuzzleTables*>(eng().modules().find(module));
    return tables ? tables->PuzzleTable(table) : nullptr;
  };
  const std::string room = common().CurrentPlace();

  if (const auto subroom = common().GetCurrentSubRoom()) {
    // An open subroom settles the search: when it has no puzzle the answer is false, and the
    // room's own puzzle behind it is not touched.
    MiniGameModule* puzzle = table_of(room, *subroom);
    return puzzle ? run(*puzzle) : nothing("the room '" + room + "' holds no puzzle '" + *subroom + "'");
  }

  Interface* ui = interface();
  if (const std::string shown = ui ? ui->inventory().GetCurrentComplexInv() : ""; !shown.empty()) {
    // The chapter's digit names the inventory module; a stored chapter that is not one of the
    // progress type's falls back to the type's first chapter.
    SavedState s = saved();
    const std::string type = prg().current;
    if (!SavedState::is_progress_type(type)) return nothing("no progress type is in play");
    const engine::Json* common_rec = s.common_record(type);
    const engine::Json stored = common_rec ? common_rec->value("chapter", engine::Json()) : engine::Json();
    std::string chapter = stored.is_string() ? stored.get<std::string>() : "";
    if (!SavedState::is_chapter_of(type, chapter)) {
      chapter = SavedState::default_chapter(type);
      eng().log().debug("RunPuzzleOp: the chapter " + stored.dump() + " of the progress '" + type +
                        "' is not one of its chapters; using " + chapter);
    }
    const char digit = chapter.empty() ? '\0' : chapter.back();
    // The last character picks the module: a chapter ending in 2 gives "inventory2". An empty
    // chapter or another ending stops here.
    if (digit < '1' || digit > '4') return nothing("the progress '" + type + "' has no chapter inventory");
    const std::string inventory = std::string("inventory") + digit;
    const std::string table = Common::NamePartOf(shown);
    MiniGameModule* puzzle = table_of(inventory, table);
    return puzzle ? run(*puzzle) : nothing("the module '" + inventory + "' holds no puzzle '" + table + "'");
  }

  engine::Module* m = eng().modules().find(room);
  if (auto* puzzle = dynamic_cast<MiniGameModule*>(m)) return run(*puzzle);
  // A room that does not implement the puzzle interface can still offer the operation as an
  // exposed call named "Reset" or "Skip".
  if (m && m->has(op_name)) {
    m->call(op_name);
    return true;
  }
  return nothing("the room on screen '" + room + "' offers no " + op_name);
}

bool Cmn::MiniGameShow(std::optional<std::string> name) { return minigame().MiniGameShow(std::move(name)); }
bool Cmn::MiniGameHide(std::optional<std::string> name) { return minigame().MiniGameHide(std::move(name)); }

}  // namespace game
