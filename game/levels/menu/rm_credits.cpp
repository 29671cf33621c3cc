/*
 * Decides where the player goes after the credits: to the menu level or back into the running
 * chapter. Exit weighs the menu flag, the level's own answer, the win flag of the current progress
 * type and the recorded room.
 */
#include "game/levels/menu/rm_credits.hpp"

#include "engine/services.hpp"
#include "game/levels/common/sound.hpp"
#include "game/shared/common.hpp"
#include "game/shared/exposed_args.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/module_names.hpp"

namespace game {

RmCredits::RmCredits(Runtime& rt) : GameModule(module_name::kRmCredits, rt) { expose("Exit", &RmCredits::Exit); }

void RmCredits::Exit() {
  auto& E = eng();
  cmn().sound().StopAllMus();
  if (cmn().is_inmenunow) return common().LevelSwitch("menu", "game");

  // A chapter's level module tells through `in_progress` that its story goes on after the credits.
  const std::string level = E.current_start().level;
  bool in_progress = false;
  // The operation is optional, so it is looked for before the call. The answers true and 1 count
  // as yes; false, 0, no result or any other type count as no.
  if (E.modules().has_op(level, "in_progress")) {
    const auto r = E.modules().call(level, "in_progress");
    in_progress = r && (r->is_boolean() ? r->get<bool>() : r->is_number() && r->get<double>() != 0);
  }
  const bool won = args::FieldIsTrue(saved().common_record(prg().current), "gamewin");
  const std::optional<std::string> room = common().GetCurrentRoom();
  // A won game with in_progress true goes back to its room, and so does a game not yet won.
  // Without a recorded room the menu is the only target.
  if ((won && !in_progress) || !room) return common().LevelSwitch("menu", "game");
  common().GotoRoom(*room);
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    ui->InterfaceSetVisible(true);
    ui->InterfaceSetInput(true);
  }
  // Needed because all music was stopped at the top of Exit.
  cmn().sound().PlayBackgroundMusic();
}

}  // namespace game
