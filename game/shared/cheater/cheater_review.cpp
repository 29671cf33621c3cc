/*
 * The panel goes to the base, and review mode starts off.
 */
#include "game/shared/cheater/cheater_review.hpp"

namespace game {

CheaterReview::CheaterReview(Cheater& panel) : CheaterPart(panel) {}

void CheaterReview::Init() {}

}  // namespace game
