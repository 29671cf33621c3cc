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
  // Chapter 3's bookcase puzzle needs the figurine set, which needs the worktop's search, the
  // workpiece and the sketches, which need the jaw opened and the ball, the sphere and the hourglass
  // in: with the puzzle won, none of these can have been left undone.
  for (const char* step : {"clk_bookcasejaw", "use_baseballball", "get_workpiece", "use_sphere", "use_hourglass",
                           "get_sketches", "use_figurineset"})
    rows.push_back({step, "the bookcase puzzle's win needs it done"});
  // A search opens only with its uses made: won, it cannot lack them.
  for (const char* opener : {"use_workpiece", "use_sketches"})
    rows.push_back({opener, "the worktop's search opens only once it is made"});
  rows.push_back({"use_card", "the old car's search opens only once it is made"});
  // A click that every later step of its place needs: chapter 1's tiles go into the opened trunk,
  // chapter 2's items into the opened cupboard (a drop there opens it too) and the pot onto the lit
  // stove.
  rows.push_back({"clk_opentrunk", "the tiles' use in the trunk needs it done"});
  rows.push_back({"clk_opendoors", "the cupboard's pot and items need it done, a drop there does it"});
  rows.push_back({"clk_lightfire", "the pot's use on the stove needs it done"});
  return rows;
}

}  // namespace sweep
