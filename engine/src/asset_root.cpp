/*
 * Answers the asset root that the macro ENGINE_DEFAULT_ASSET_ROOT gives at compile time.
 */
#include "engine/engine.hpp"

namespace engine {

std::string default_asset_root() { return ENGINE_DEFAULT_ASSET_ROOT; }

}  // namespace engine
