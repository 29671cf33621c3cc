/*
 * Runs the game on the standard streams, between setting up signal handling and ending by a caught
 * signal.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "app/signals.hpp"

int main(int argc, char** argv) {
  app::handle_signals();
  app::guard_outputs();
  const std::vector<std::string> args(argv, argv + argc);
  const int rc = app::run_game(args, std::cin, std::cout, std::cerr);
  app::end_by_signal();
  return rc;
}
