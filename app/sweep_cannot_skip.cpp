// The quest events a player cannot leave undone: the skip search expects their cases to fail and
// lists them with the reason instead of passing over them.
#include "app/sweep.hpp"

namespace sweep {

std::vector<std::pair<std::string, std::string>> game_cannot_skip() {
  std::vector<std::pair<std::string, std::string>> rows;
  // Chapter 3's collection is won only once all twelve finds are placed: a save with the scene won
  // and one find not placed is no state of play.
  for (const char* find : {"hammer", "glove", "horn", "key", "file", "boot", "paper", "amulet", "chain", "shovel", "skull", "wing"})
    rows.push_back({std::string("use_lvl3ho") + find, "the collection's win needs every find placed"});
  return rows;
}

}  // namespace sweep
