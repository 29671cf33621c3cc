/*
 * Hands the command line and the standard streams to sweep::main and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/sweep.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  return sweep::main(args, std::cout, std::cerr);
}
