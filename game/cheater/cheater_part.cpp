/*
 * Gives each part a publisher that forwards to the panel; both hold the panel by reference, so it
 * must outlive its parts.
 */
#include "game/cheater/cheater_part.hpp"

#include "game/cheater/cheater.hpp"

namespace game {

CheaterPart::CheaterPart(Cheater& panel)
    : ModulePart(panel.eng(), [&panel](const std::string& op, engine::Module::Fn fn) { panel.Publish(op, std::move(fn)); }),
      panel_(panel) {}

engine::Engine& CheaterPart::eng() { return panel_.eng(); }

}  // namespace game
