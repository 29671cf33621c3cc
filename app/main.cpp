#include <iostream>
#include <string>
#include <vector>

#include "app/runner.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  return app::run_game(args, std::cin, std::cout, std::cerr);
}
