#pragma once
// The scene data reaches a puzzle of a composite item through its inventory module's functions
// "complex_<x>_<operation>". A bad argument (missing, the wrong kind, out of range) is one log
// line and the call is ignored.
#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "engine/module.hpp"

namespace game {

template <class P, class R, class... A>
void PublishCall(engine::Module& owner, engine::Engine& E, P* puzzle, const std::string& op, R (P::*fn)(A...),
                 engine::ArgSignature signature = {}) {
  signature.op = op;
  signature.refuse = [&E, op](const std::string& why) { E.log().warning(op + ": " + why + "; ignored"); };
  owner.replace(op, engine::Module::bind(puzzle, fn, std::move(signature)));
}

}  // namespace game
